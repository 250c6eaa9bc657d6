/*
 * Configures the wheel base class for outputs 14 and 15; the inverted scale takes -25 as maximum
 * and 20 as minimum.
 */
#include "controls/mix/LimiterSettingsControl.h"

#include "device/SettingKeyMap.h"

namespace {
std::atomic<int> s_instances{0};
}

LimiterSettingsControl::LimiterSettingsControl(QObject *parent)
    : WheelSettingsControl({"LimiterSettingsControl", &s_instances, SettingKeyMap::LimiterValue, ReceiveMap::OutputReceive},
                           {5, -25, 20, -3, {14, 15}, Deleter::Immediate}, parent)
{}
