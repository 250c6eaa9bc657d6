#include "controls/mix/ChannelMaps.h"

#include "core/DeviceType.h"

namespace {
bool isVarne8()
{
    return DeviceType::getInstance()->varneVersion();
}

bool hasDante()
{
    return DeviceType::getInstance()->danteState();
}

// The only keys the Varne-8 has a device channel for: inputs 1-6, output 1
// and USB. It has Dante channels, but no channel number on the wire for them.
bool isVarne8Channel(int key)
{
    return (key >= 1 && key <= 6) || key == 14 || key == 17 || key == 18;
}
} // namespace

bool isChannelAvailable(int key)
{
    if (!isVarne8()) {
        if (key <= 18)
            return true;
        return key <= 22 && hasDante();
    }
    // A control the mixer cannot be told about must not look operable.
    return isVarne8Channel(key);
}

bool isOutputButtonAvailable(int key, int output)
{
    if (!isVarne8())
        return isChannelAvailable(key);
    // One output, fed by the inputs and USB.
    return output == 14 && key != 14 && isVarne8Channel(key);
}

std::optional<int> deviceChannelForKey(int key, SendMap map)
{
    Q_UNUSED(map) // the maps agree on every key that has a Varne-8 channel
    if (!isVarne8())
        return key;
    // 2k - 1 for the inputs 7 to 12 would be 13 (the setting-type selection),
    // 15 (output 1), 17 and 19 (USB): they get nothing.
    if (key >= 1 && key <= 6)
        return 2 * key - 1;
    switch (key) {
    case 14:
        return 15;
    case 17:
        return 17;
    case 18:
        return 19;
    default:
        return std::nullopt;
    }
}

std::optional<int> keyForDeviceChannel(int channel, ReceiveMap map)
{
    if (!isVarne8())
        return channel;
    if (channel == 15)
        return 14;
    if (map == ReceiveMap::OutputReceive)
        return std::nullopt;
    if (channel >= 1 && channel <= 11 && channel % 2 == 1)
        return (channel + 1) / 2;
    if (channel == 17)
        return 17;
    if (channel == 19)
        return 18;
    if (channel == 13 && map == ReceiveMap::InputLevelReceive)
        return 7;
    return std::nullopt;
}
