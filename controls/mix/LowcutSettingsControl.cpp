/*
 * Configures the wheel base class for low-cut reports with maximum 150, minimum 0 and step 10;
 * outputs 14 and 15 are not listed.
 */
#include "controls/mix/LowcutSettingsControl.h"

#include "device/SettingKeyMap.h"

namespace {
std::atomic<int> s_instances{0};
}

LowcutSettingsControl::LowcutSettingsControl(QObject *parent)
    : WheelSettingsControl({"LowcutSettingsControl", &s_instances, SettingKeyMap::LowCutValue, ReceiveMap::CommonReceive},
                           {4, 150, 0, 10, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 17, 18, 19, 20, 21, 22}, Deleter::Immediate}, parent)
{}
