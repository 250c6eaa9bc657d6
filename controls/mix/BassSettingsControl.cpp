/*
 * Configures the wheel base class for bass reports, listing both outputs, 14 and 15, beside the
 * input, USB and Dante keys.
 */
#include "controls/mix/BassSettingsControl.h"

#include "device/SettingKeyMap.h"

namespace {
std::atomic<int> s_instances{0};
}

BassSettingsControl::BassSettingsControl(QObject *parent)
    : WheelSettingsControl({"BassSettingsControl", &s_instances, SettingKeyMap::BassValue, ReceiveMap::CommonReceive},
                           {3, 14, -14, 2, {1, 2, 3, 4, 5, 6, 14, 7, 8, 9, 10, 11, 12, 15, 17, 18, 19, 20, 21, 22}, Deleter::Immediate}, parent)
{}
