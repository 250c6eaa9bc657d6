/*
 * Configures the on/off base class for auto-mixing reports and lists its channel keys, which
 * include output 14 but not output 15.
 */
#include "controls/mix/AutoMixingSettingsControl.h"

#include "device/SettingKeyMap.h"

namespace {
std::atomic<int> s_instances{0};
}

AutoMixingSettingsControl::AutoMixingSettingsControl(QObject *parent)
    : OnOffSettingsControl({"AutoMixingSettingsControl", &s_instances, SettingKeyMap::AutoMixingValue, ReceiveMap::CommonReceive}, 7,
                           {1, 2, 3, 4, 5, 6, 14, 7, 8, 9, 10, 11, 12, 17, 18, 19, 20, 21, 22}, parent)
{
}
