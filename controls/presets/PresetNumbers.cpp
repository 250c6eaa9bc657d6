/*
 * Converts between preset keys and device numbers in both directions.
 */
#include "controls/presets/PresetNumbers.h"

namespace PresetNumbers {

int deviceNumberForKey(int key, bool varne8)
{
    return varne8 ? 2 * key - 1 : key;
}

std::optional<int> keyForDeviceNumber(int deviceNumber, bool varne8)
{
    if (varne8) {
        // The last valid number is 11, so 7 goes on to give key 4, while 8 and 13 give nothing.
        if (deviceNumber < 1 || deviceNumber > 2 * Varne8Presets - 1 || deviceNumber % 2 == 0)
            return std::nullopt;
        return (deviceNumber + 1) / 2;
    }
    if (deviceNumber < 1 || deviceNumber > Varne14Presets)
        return std::nullopt;
    return deviceNumber;
}

int pollStep(bool varne8)
{
    return varne8 ? 2 : 1;
}

} // namespace PresetNumbers
