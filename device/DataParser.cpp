/*
 * Turns one response line into a parsed-data object and emits it together with the bus key it is
 * published under. The usual path is a pattern check, then the number from the text before the
 * first "=", then the values from the comma-separated text after it. Settings lines also raise
 * flags on the shared DeviceType and update the remembered setting type, so the order in which
 * they are parsed affects what is emitted.
 */
#include "device/DataParser.h"

#include "core/Constants.h"
#include "core/DeviceType.h"
#include "core/PresetParsedData.h"
#include "core/PublishKeys.h"
#include "core/RemoteControlParsedData.h"
#include "core/RoutingParsedData.h"
#include "core/SettingsParsedData.h"
#include "device/SettingKeyMap.h"

#include <QVector>

namespace {
// Setting type of the last well-formed "EN" line; the main window selects 2 first.
// Touched by the worker thread only.
int s_lastSettingType = 2;

constexpr int ShortPrefix = 7; // "KV3T7EN", "KV3T7CS"
constexpr int LongPrefix = 8;  // "KV3T7RTO", "KV3T7PRE"
// Minimum field count for an input level line, because the highest index its parser reads is 3.
constexpr int InputLevelFields = 4;
constexpr int DanteChannel = 21;
constexpr int Varne8PresetType = 15;

// The number in the head (the text before the first "="), after the prefix.
int headNumber(const QString &line, int equals, int prefixLength)
{
    // For the head "KV3T7EN05" and prefix length 7, equals is 9, so the two characters "05" are
    // read as 5. Without a "=" the whole line counts as the head. An empty or non-numeric
    // remainder gives 0.
    const int headLength = equals < 0 ? line.size() : equals;
    if (headLength <= prefixLength)
        return 0;
    return line.midRef(prefixLength, headLength - prefixLength).toInt();
}

// The value list: the text after the first "=", split at every ",".
QVector<QStringRef> valueFields(const QString &line, int equals)
{
    // The fields are references into the line, so they must not outlive it. If equals is -1, the
    // split starts at the beginning of the line, so callers have to rule that out first.
    return line.midRef(equals + 1).split(QLatin1Char(','));
}

bool flag(const QStringRef &field)
{
    // Any non-zero number is true; text that is not a number converts to 0 and is therefore false.
    return field.toInt() != 0;
}

bool matches(const QRegularExpression &pattern, const QString &line)
{
    return pattern.match(line).hasMatch();
}
} // namespace

DataParser::DataParser(QObject *parent)
    : QObject(parent)
{
}

DataParser *DataParser::getInstance()
{
    // The language guarantees that this static is initialised once even if two threads ask
    // together.
    static DataParser *instance = new DataParser;
    return instance;
}

void DataParser::parseSettingsResponse(const QString &line)
{
    DeviceType *device = DeviceType::getInstance();
    // This check is the only guard for the fixed reads below: at(4) needs five fields, so a looser
    // pattern would also need a size check.
    if (!matches(Constants::settingsPattern(), line))
        return;
    auto *data = new SettingsParsedData;
    const QSharedPointer<QObject> object(data);
    const int equals = line.indexOf(QLatin1Char('='));
    const QVector<QStringRef> fields = valueFields(line, equals);

    const int channel = headNumber(line, equals, ShortPrefix);
    // Here the flag is only ever raised: a line for another channel leaves it as it is. It is set
    // before the emit, so it is already up to date when subscribers get the object.
    if (channel == DanteChannel)
        device->setDanteState(true);
    data->setChannelNumber(channel);

    const int type = fields.at(0).toInt();
    if (type == Varne8PresetType && !device->varneVersion())
        device->setVarneVersion(true);
    data->setChannelSettings(type);
    data->setSettingValue(fields.at(1).toInt());
    data->setMuteStatus(flag(fields.at(2)));
    data->setOnStatus(flag(fields.at(3)));
    data->setPeakStatus(flag(fields.at(4)));

    // A change of type is announced under the general key before the type's own key, with the same
    // object. After type 2, a first type 1 line emits SettingValue and then LevelValue; a second
    // type 1 line emits LevelValue alone.
    if (type != s_lastSettingType) {
        s_lastSettingType = type;
        static const QString settingValueKey = QLatin1String(PublishKeys::SettingValue);
        emit publishData(object, settingValueKey);
    }
    emit publishData(object, SettingKeyMap::keyForSetting(type));
}

void DataParser::parseInputLevelResponse(const QString &line)
{
    // No pattern guards this kind: a line without "=" or with too few fields
    // is dropped rather than read past its end.
    const int equals = line.indexOf(QLatin1Char('='));
    if (equals < 0)
        return;
    const QVector<QStringRef> fields = valueFields(line, equals);
    // "KV3T7CS05=1,0,1,0" just passes with four fields; with three, at(3) below would be out of
    // range.
    if (fields.size() < InputLevelFields)
        return;
    auto *data = new SettingsParsedData;
    const QSharedPointer<QObject> object(data);
    data->setChannelNumber(headNumber(line, equals, ShortPrefix));
    data->setChannelSettings(fields.at(0).toInt());
    // Field 1 is skipped, so unlike a setting response this object gets no setting value here.
    data->setOnStatus(flag(fields.at(2)));
    data->setPeakStatus(flag(fields.at(3)));
    static const QString inputLevelKey = QLatin1String(SettingKeyMap::InputLevel);
    emit publishData(object, inputLevelKey);
}

void DataParser::parseRoutingResponse(const QString &line)
{
    if (!matches(Constants::routingPattern(), line))
        return;
    auto *data = new RoutingParsedData;
    const QSharedPointer<QObject> object(data);
    const int equals = line.indexOf(QLatin1Char('='));
    const QVector<QStringRef> fields = valueFields(line, equals);
    // The number starts one character after the seven used for dispatch. "KV3T7RTO05" gives 5,
    // whereas the short prefix would leave "O05", which converts to 0.
    data->setChannelNumber(headNumber(line, equals, LongPrefix));
    data->setRoutingValue(fields.at(0).toInt());
    data->setDanteValue(fields.at(1).toInt());
    static const QString routingKey = QLatin1String(SettingKeyMap::RoutingValue);
    emit publishData(object, routingKey);
}

void DataParser::parsePresetResponse(const QString &line)
{
    // The pattern has to ensure two fields, since at(1) is read without a size check.
    if (!matches(Constants::presetPattern(), line))
        return;
    auto *data = new PresetParsedData;
    const QSharedPointer<QObject> object(data);
    const int equals = line.indexOf(QLatin1Char('='));
    const QVector<QStringRef> fields = valueFields(line, equals);
    data->setPresetNumber(headNumber(line, equals, LongPrefix));
    data->setPresetStatus(flag(fields.at(0)));
    data->setConfigStatus(flag(fields.at(1)));
    static const QString presetKey = QLatin1String(SettingKeyMap::PresetValue);
    emit publishData(object, presetKey);
}

void DataParser::parseRemoteControlResponse(const QString &line)
{
    if (!matches(Constants::remoteControlPattern(), line))
        return;
    auto *data = new RemoteControlParsedData;
    const QSharedPointer<QObject> object(data);
    const int equals = line.indexOf(QLatin1Char('='));
    // Splitting at "=" again keeps only the text up to a second "=": after the first one, "1=0" is
    // read as 1, while converting the whole text would fail and give 0.
    data->setRemoteControlStatus(line.midRef(equals + 1).split(QLatin1Char('=')).at(0).toInt() != 0);
    static const QString remoteControlKey = QLatin1String(SettingKeyMap::RemoteControlValue);
    emit publishData(object, remoteControlKey);
}
