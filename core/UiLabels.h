/*
 * Texts that also serve as lookup keys in TabMap and PageMap, which match them exactly.
 */
#pragma once

namespace UiLabels {
constexpr char MixTab14[] = "1-12";
constexpr char MixTab8[] = "1-6";
constexpr char DigitalTab[] = "Digital";
constexpr char Mix[] = "MIX";
constexpr char Route[] = "ROUTE";
constexpr char Presets[] = "PRESETS";
constexpr char Equalizer[] = "EQUALIZER";
} // namespace UiLabels
