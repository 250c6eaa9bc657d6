/*
 * Configures the wheel base class for outputs 14 and 15 alone, with reports mapped through
 * OutputReceive and deferred element deletion.
 */
#include "controls/mix/DelaySettingsControl.h"

#include "device/SettingKeyMap.h"

namespace {
std::atomic<int> s_instances{0};
}

DelaySettingsControl::DelaySettingsControl(QObject *parent)
    : WheelSettingsControl({"DelaySettingsControl", &s_instances, SettingKeyMap::DelayValue, ReceiveMap::OutputReceive},
                           {10, 75, 0, 1, {14, 15}, Deleter::Deferred}, parent)
{}
