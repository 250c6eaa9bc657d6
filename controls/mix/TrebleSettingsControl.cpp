/*
 * Passes the wheel base its setting type 2, a range of -14 to 14, twenty channel keys and an
 * instance counter for the traces.
 */
#include "controls/mix/TrebleSettingsControl.h"

#include "device/SettingKeyMap.h"

namespace {
std::atomic<int> s_instances{0};
}

TrebleSettingsControl::TrebleSettingsControl(QObject *parent)
    : WheelSettingsControl({"TrebleSettingsControl", &s_instances, SettingKeyMap::TrebleValue, ReceiveMap::CommonReceive},
                           {2, 14, -14, 2, {1, 2, 3, 4, 5, 6, 14, 7, 8, 9, 10, 11, 12, 15, 17, 18, 22, 21, 20, 19}, Deleter::Deferred}, parent)
{}
