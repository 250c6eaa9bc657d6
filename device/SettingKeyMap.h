#pragma once

#include <QString>

// Bus keys of the parsed responses, and the key of each setting type of an
// "EN" response.
namespace SettingKeyMap {

constexpr char LevelValue[] = "LevelValue";
constexpr char TrebleValue[] = "TrebleValue";
constexpr char BassValue[] = "BassValue";
constexpr char LowCutValue[] = "LowCutValue";
constexpr char LimiterValue[] = "LimiterValue";
constexpr char CompressorValue[] = "CompressorValue";
constexpr char AutoMixingValue[] = "AutoMixingValue";
constexpr char PriorityValue[] = "PriorityValue";
constexpr char PanBalanceValue[] = "PanBalanceValue";
constexpr char DelayValue[] = "DelayValue";
constexpr char RoutingToRecValue[] = "RoutingToRecValue";
constexpr char RoutingToUSB[] = "RoutingToUSB";
constexpr char EqualizerValue[] = "EqualizerValue";
constexpr char Preset[] = "preset";
constexpr char Varne8Preset[] = "Varne8Preset";

constexpr char InputLevel[] = "inputlevel";
constexpr char RoutingValue[] = "RoutingValue";
constexpr char PresetValue[] = "PresetValue";
constexpr char RemoteControlValue[] = "RemoteControlValue";

// The bus key of a setting type 1 to 15; an empty text for any other type.
QString keyForSetting(int settingType);

} // namespace SettingKeyMap
