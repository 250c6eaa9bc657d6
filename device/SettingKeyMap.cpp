/*
 * Translates the setting type number of a response into the bus key DataParser publishes it under,
 * using a constant table.
 */
#include "device/SettingKeyMap.h"

#include <QMap>

namespace SettingKeyMap {

namespace {
// Built on first use, so that no other static's initialisation order matters.
const QMap<int, QString> &keyTable()
{
    // DataParser tests for type 15 through its own constant, so renumbering that entry means
    // changing both places.
    static const QMap<int, QString> table = {
        {1, QLatin1String(LevelValue)},
        {2, QLatin1String(TrebleValue)},
        {3, QLatin1String(BassValue)},
        {4, QLatin1String(LowCutValue)},
        {5, QLatin1String(LimiterValue)},
        {6, QLatin1String(CompressorValue)},
        {7, QLatin1String(AutoMixingValue)},
        {8, QLatin1String(PriorityValue)},
        {9, QLatin1String(PanBalanceValue)},
        {10, QLatin1String(DelayValue)},
        {11, QLatin1String(RoutingToRecValue)},
        {12, QLatin1String(RoutingToUSB)},
        {13, QLatin1String(EqualizerValue)},
        {14, QLatin1String(Preset)},
        {15, QLatin1String(Varne8Preset)},
    };
    return table;
}
} // namespace

QString keyForSetting(int settingType)
{
    // value() inserts nothing: 1 gives "LevelValue", while 16 gives an empty string.
    return keyTable().value(settingType);
}

} // namespace SettingKeyMap
