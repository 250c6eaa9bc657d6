#pragma once

#include "controls/mix/ChannelMaps.h"

// What every element publishes for the command generator: the selection of
// its setting type, and a value or mute state for its channel. A channel the
// connected model does not have sends nothing.
namespace ElementMessages {

// "KV3T7EN13=<type>": the mixer applies the following values to that type.
void selectSettingType(int settingType);
void sendValue(int channelKey, SendMap map, int value);
void sendMute(int channelKey, SendMap map, bool mute);

} // namespace ElementMessages
