#pragma once

#include <optional>

// Preset keys (the page's rows, 1 to 12) and the numbers the mixer uses for
// them: the same on the Varne-14; on the Varne-8 key k is preset 2k - 1.
namespace PresetNumbers {

constexpr int Varne14Presets = 12;
constexpr int Varne8Presets = 6;
// The status poll and the reset-all sequence end after this number.
constexpr int LastDeviceNumber = 12;

int deviceNumberForKey(int key, bool varne8);
// Empty when the model has no preset of that number.
std::optional<int> keyForDeviceNumber(int deviceNumber, bool varne8);
// Distance between two device numbers the status poll asks in turn.
int pollStep(bool varne8);

} // namespace PresetNumbers
