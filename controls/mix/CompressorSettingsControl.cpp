#include "controls/mix/CompressorSettingsControl.h"

#include "device/SettingKeyMap.h"

namespace {
std::atomic<int> s_instances{0};
}

CompressorSettingsControl::CompressorSettingsControl(QObject *parent)
    : WheelSettingsControl({"CompressorSettingsControl", &s_instances, SettingKeyMap::CompressorValue, ReceiveMap::CommonReceive},
                           {6, -25, 20, -3, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 17, 18, 19, 20, 21, 22}, Deleter::Immediate}, parent)
{
    // USB R's compressor starts at 0 dBu: its wheel runs 0 down to -24.
    getChannelObject(18)->setSliderMin(0);
}
