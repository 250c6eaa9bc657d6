/*
 * Finds the DataParser member function for a line in a prefix table and calls it on the shared
 * parser. The lookup is an exact match, so a table prefix of any length other than the dispatch
 * key's would never be found.
 */
#include "device/ParserMap.h"

#include "core/Constants.h"
#include "device/DataParser.h"

#include <QMap>

namespace ParserMap {

namespace {
// "KV3T7RTO05" is looked up as "KV3T7RT"; the eighth character plays no part in the choice.
constexpr int DispatchKeyLength = 7;

// Built on first use, so that no other static's initialisation order matters.
const QMap<QString, Parser> &parserTable()
{
    static const QMap<QString, Parser> table = {
        {QLatin1String(Constants::SettingsPrefix), &DataParser::parseSettingsResponse},
        {QLatin1String(Constants::InputLevelPrefix), &DataParser::parseInputLevelResponse},
        {QLatin1String(Constants::RoutingPrefix), &DataParser::parseRoutingResponse},
        {QLatin1String(Constants::PresetPrefix), &DataParser::parsePresetResponse},
        {QLatin1String(Constants::RemoteControlPrefix), &DataParser::parseRemoteControlResponse},
    };
    return table;
}
} // namespace

void parse(const QString &line)
{
    const QMap<QString, Parser> &table = parserTable();
    // left() returns a shorter line whole, so such a line matches no seven-character key.
    const auto it = table.constFind(line.left(DispatchKeyLength));
    if (it == table.constEnd())
        return;
    (DataParser::getInstance()->*it.value())(line);
}

} // namespace ParserMap
