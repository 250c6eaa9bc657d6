/*
 * Hands single response lines straight to ParserMap::parse and checks what comes out: the
 * published keys and their order, the fields of the object, the two flags in DeviceType and the
 * setting type the parser remembers. That type and the flags outlive a line, so the cases put them
 * into a known state before they parse. The remembered type is not read directly but inferred from
 * how many publications a further line causes. The last cases check the table from type to key and
 * feed damaged or huge lines.
 */
#include "core/DeviceType.h"
#include "device/DataParser.h"
#include "device/ParserMap.h"
#include "device/SettingKeyMap.h"

#include <QMetaProperty>
#include <QSignalSpy>
#include <QtTest>

namespace {
// "name=value" of every property the parsed-data class declares, in order.
QString describe(const QObject *object)
{
    QStringList parts;
    const QMetaObject *meta = object->metaObject();
    // Starting at propertyOffset() leaves out what is inherited, such as QObject's objectName, so
    // the text holds just the fields of the parsed line.
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        parts << QStringLiteral("%1=%2").arg(QLatin1String(property.name()), property.read(object).toString());
    }
    return parts.join(QLatin1Char(' '));
}

QStringList keysOf(const QSignalSpy &spy)
{
    QStringList keys;
    for (const QList<QVariant> &args : spy)
        keys << args.at(1).toString();
    return keys;
}

// The pointer is borrowed: the shared pointer stored in the spy keeps the object alive, so it must
// not be used after the spy is cleared or destroyed.
QObject *objectOf(const QSignalSpy &spy, int i)
{
    return spy.at(i).at(0).value<QSharedPointer<QObject>>().data();
}

// Makes the parser's last setting type known: after this it is `type`.
void primeLastType(int type)
{
    // This publishes like any other line, and type 15 would also set the model flag, so call it
    // before resetFlags() and before a spy is created.
    ParserMap::parse(QStringLiteral("KV3T7EN1=%1,0,0,0,0").arg(type));
}

// Reads the parser's last setting type back: only a change of type is announced.
bool lastTypeIs(int type)
{
    // With 3 remembered, asking for 3 publishes once, under the type's key; asking for 5 adds the
    // "settingvalue" announcement and makes two. The question itself changes the state: afterwards
    // `type` is the remembered one, so a second call with the same number returns true.
    QSignalSpy spy(DataParser::getInstance(), &DataParser::publishData);
    ParserMap::parse(QStringLiteral("KV3T7EN1=%1,0,0,0,0").arg(type));
    return spy.count() == 1;
}

void resetFlags()
{
    // Both flags live in a shared object and stay set from one row to the next, so a leftover true
    // would hide whether the line under test set it.
    DeviceType::getInstance()->setDanteState(false);
    DeviceType::getInstance()->setVarneVersion(false);
}
} // namespace

// Qt Test runs the private slots in the order of their declaration, so moving one changes the
// parser state that the following ones start from.
class TestResponseParser : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    // Must stay first: it sees the parser as started.
    void firstTrebleAfterStartIsNotAnnounced();

    void responses_data();
    void responses();
    void danteFlagSetEveryTime();
    void modelFlagWrittenOnlyWhileClear();
    void flagsSetBeforePublication();
    void keyTable_data();
    void keyTable();
    void garbageNeverCrashes_data();
    void garbageNeverCrashes();
};

void TestResponseParser::initTestCase()
{
    qRegisterMetaType<QSharedPointer<QObject>>("QSharedPointer<QObject>");
}

void TestResponseParser::firstTrebleAfterStartIsNotAnnounced()
{
    QSignalSpy spy(DataParser::getInstance(), &DataParser::publishData);
    // There is no "settingvalue" before the treble key, which shows that the parser starts out
    // with type 2 as its last type. Any setting line parsed earlier would overwrite that start
    // value.
    ParserMap::parse(QStringLiteral("KV3T7EN4=2,3,0,1,0"));
    QCOMPARE(keysOf(spy), QStringList{SettingKeyMap::TrebleValue});
}

void TestResponseParser::responses_data()
{
    // A row gives the type remembered before, the line, the expected keys in order, the fields as
    // describe() prints them, both flags and the type remembered afterwards. For a dropped line
    // the two types are equal.
    QTest::addColumn<int>("lastType");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("fields");
    QTest::addColumn<bool>("dante");
    QTest::addColumn<bool>("varne8");
    QTest::addColumn<int>("lastTypeAfter");

    // A dropped line publishes no object, so its fields are never compared and may stay empty.
    const QString none;
    const QStringList dropped;
    const QString sv = QStringLiteral("settingvalue");
    // Builds the text describe() gives for a SettingsParsedData, so the names here must follow the
    // order in which that class declares its properties.
    auto settings = [](int ch, int type, int value, bool mute, bool on, bool peak) {
        return QStringLiteral("channelNumber=%1 channelSettings=%2 settingValue=%3 muteStatus=%4 onStatus=%5 "
                              "peakStatus=%6")
            .arg(ch).arg(type).arg(value)
            .arg(mute ? "true" : "false", on ? "true" : "false", peak ? "true" : "false");
    };

    // Setting responses
    QTest::newRow("type change announced first") << 2 << "KV3T7EN5=1,30,0,1,0" << QStringList{sv, "LevelValue"}
                                                 << settings(5, 1, 30, false, true, false) << false << false << 1;
    // Type 1 is already the last one, so the announcement is left out. The flags 1,0,1 read as
    // muted, not on, peak.
    QTest::newRow("same type once") << 1 << "KV3T7EN5=1,30,1,0,1" << QStringList{"LevelValue"}
                                    << settings(5, 1, 30, true, false, true) << false << false << 1;
    QTest::newRow("treble -7") << 2 << "KV3T7EN3=2,-7,0,1,0" << QStringList{"TrebleValue"}
                               << settings(3, 2, -7, false, true, false) << false << false << 2;
    QTest::newRow("two-digit value") << 9 << "KV3T7EN12=9,-14,0,0,0" << QStringList{"PanBalanceValue"}
                                     << settings(12, 9, -14, false, false, false) << false << false << 9;
    // The step from 11 to 12 is a change, so "settingvalue" comes first.
    QTest::newRow("routing to USB") << 11 << "KV3T7EN17=12,1,0,1,0" << QStringList{sv, "RoutingToUSB"}
                                    << settings(17, 12, 1, false, true, false) << false << false << 12;
    QTest::newRow("equalizer band") << 13 << "KV3T7EN1=13,7,0,0,0" << QStringList{"EqualizerValue"}
                                    << settings(1, 13, 7, false, false, false) << false << false << 13;
    QTest::newRow("type 14 preset") << 2 << "KV3T7EN6=14,1,0,0,0" << QStringList{sv, "preset"}
                                    << settings(6, 14, 1, false, false, false) << false << false << 14;
    QTest::newRow("type 15 marks Varne-8") << 2 << "KV3T7EN3=15,1,0,0,0" << QStringList{sv, "Varne8Preset"}
                                           << settings(3, 15, 1, false, false, false) << false << true << 15;
    // The channel alone sets this flag; the line is otherwise an ordinary level report.
    QTest::newRow("channel 21 marks Dante") << 1 << "KV3T7EN21=1,0,0,0,0" << QStringList{"LevelValue"}
                                            << settings(21, 1, 0, false, false, false) << true << false << 1;
    // A type outside 1 to 15 has no key of its own but is not dropped: it is announced, published
    // and remembered.
    QTest::newRow("type 16 under empty key") << 2 << "KV3T7EN3=16,1,0,0,0" << QStringList{sv, ""}
                                             << settings(3, 16, 1, false, false, false) << false << false << 16;
    QTest::newRow("type 0 under empty key") << 2 << "KV3T7EN3=0,1,0,0,0" << QStringList{sv, ""}
                                            << settings(3, 0, 1, false, false, false) << false << false << 0;
    // The value may have two digits, as -14 above, but not three. The line names type 2, yet 3
    // stays remembered because it never matched.
    QTest::newRow("value -100") << 3 << "KV3T7EN3=2,-100,0,1,0" << dropped << none << false << false << 3;
    QTest::newRow("flag 2") << 3 << "KV3T7EN3=2,7,0,1,2" << dropped << none << false << false << 3;
    QTest::newRow("three-digit channel") << 3 << "KV3T7EN100=2,7,0,1,0" << dropped << none << false << false << 3;
    // There must be exactly five fields; four here and six in the next row are both dropped.
    QTest::newRow("missing field") << 3 << "KV3T7EN3=2,7,0,1" << dropped << none << false << false << 3;
    QTest::newRow("extra field") << 3 << "KV3T7EN3=2,7,0,1,0,0" << dropped << none << false << false << 3;
    // Channel 21 and type 15 would each set a flag, but one field is missing: nothing may be
    // changed before the whole line has matched.
    QTest::newRow("dropped type 15 sets nothing") << 3 << "KV3T7EN21=15,1,0,0" << dropped << none << false << false << 3;
    QTest::newRow("without =") << 3 << "KV3T7EN5" << dropped << none << false << false << 3;
    QTest::newRow("EN query echo") << 3 << "KV3T7EN21?" << dropped << none << false << false << 3;

    // Input levels
    const QStringList level{"inputlevel"};
    // Input levels are published without an announcement and leave the remembered type at 3,
    // although this line carries type 9.
    QTest::newRow("input level") << 3 << "KV3T7CS4=9,0,1,0" << level << settings(4, 9, 0, false, true, false)
                                 << false << false << 3;
    // The first field is the type, the third the on status and the fourth the peak status. The
    // second, 5 here, shows up neither in the value nor in the mute status, and the fifth is
    // ignored.
    QTest::newRow("input level peak, extra fields") << 3 << "KV3T7CS13=14,5,0,1,9" << level
                                                    << settings(13, 14, 0, false, false, true) << false << false << 3;
    // Unlike setting responses, input levels are not checked field by field: what is not a number
    // reads as 0 and the line is still published.
    QTest::newRow("input level garbled fields read 0") << 3 << "KV3T7CSx=a,b,c,d" << level
                                                       << settings(0, 0, 0, false, false, false) << false << false << 3;
    QTest::newRow("input level three fields") << 3 << "KV3T7CS4=9,0,1" << dropped << none << false << false << 3;
    QTest::newRow("input level without =") << 3 << "KV3T7CS4" << dropped << none << false << false << 3;
    QTest::newRow("input level empty") << 3 << "KV3T7CS" << dropped << none << false << false << 3;
    // This is the app's own request for input levels; with one field instead of four it cannot be
    // taken for a report.
    QTest::newRow("input level request echo") << 3 << "KV3T7CS1=0" << dropped << none << false << false << 3;

    // Routing, presets, remote control
    QTest::newRow("routing") << 3 << "KV3T7RTO3=2,1" << QStringList{"RoutingValue"}
                             << "channelNumber=3 routingValue=2 danteValue=1" << false << false << 3;
    QTest::newRow("routing 12") << 3 << "KV3T7RTO12=3,0" << QStringList{"RoutingValue"}
                                << "channelNumber=12 routingValue=3 danteValue=0" << false << false << 3;
    // The routing value is a single digit, so 3 passes in the row above and 10 does not.
    QTest::newRow("routing value 10") << 3 << "KV3T7RTO12=10,0" << dropped << none << false << false << 3;
    // The third letter of the prefix counts too; RT alone is not enough.
    QTest::newRow("RTX prefix") << 3 << "KV3T7RTX3=2,1" << dropped << none << false << false << 3;
    // The first flag is presetStatus and the second configStatus, so 0,1 reads as false and true.
    QTest::newRow("preset") << 3 << "KV3T7PRE10=0,1" << QStringList{"PresetValue"}
                            << "presetNumber=10 presetStatus=false configStatus=true" << false << false << 3;
    QTest::newRow("preset 12 loaded") << 3 << "KV3T7PRE12=1,1" << QStringList{"PresetValue"}
                                      << "presetNumber=12 presetStatus=true configStatus=true" << false << false << 3;
    QTest::newRow("preset flag 2") << 3 << "KV3T7PRE1=2,0" << dropped << none << false << false << 3;
    QTest::newRow("PRX prefix") << 3 << "KV3T7PRX1=1,1" << dropped << none << false << false << 3;
    QTest::newRow("remote control on") << 3 << "KV3T7DRI=1" << QStringList{"RemoteControlValue"}
                                       << "remoteControlStatus=true" << false << false << 3;
    QTest::newRow("remote control off") << 3 << "KV3T7DRI=0" << QStringList{"RemoteControlValue"}
                                        << "remoteControlStatus=false" << false << false << 3;
    QTest::newRow("remote control 2") << 3 << "KV3T7DRI=2" << dropped << none << false << false << 3;
    // A line has to match from its first character, so a line feed left over from the line before
    // spoils it.
    QTest::newRow("leading line feed") << 3 << "\nKV3T7DRI=1" << dropped << none << false << false << 3;

    // Dispatch
    QTest::newRow("short prefix") << 3 << "KV3T7E" << dropped << none << false << false << 3;
    QTest::newRow("unknown prefix") << 3 << "KV3T7XY1=0" << dropped << none << false << false << 3;
    QTest::newRow("empty line") << 3 << "" << dropped << none << false << false << 3;
    QTest::newRow("lower case") << 3 << "kv3t7dri=1" << dropped << none << false << false << 3;
}

void TestResponseParser::responses()
{
    QFETCH(int, lastType);
    QFETCH(QString, line);
    QFETCH(QStringList, keys);
    QFETCH(QString, fields);
    QFETCH(bool, dante);
    QFETCH(bool, varne8);
    QFETCH(int, lastTypeAfter);

    // The order matters: priming publishes and may set a flag, the reset clears that, and the spy
    // comes last so that it counts the tested line alone.
    primeLastType(lastType);
    resetFlags();
    QSignalSpy spy(DataParser::getInstance(), &DataParser::publishData);
    ParserMap::parse(line);

    QCOMPARE(keysOf(spy), keys);
    for (int i = 0; i < spy.count(); ++i) {
        QObject *object = objectOf(spy, i);
        QVERIFY(object);
        // The shared pointer is the owner; a QObject parent would delete the object a second time.
        QCOMPARE(object->parent(), nullptr);
        QCOMPARE(describe(object), fields);
        // Both announcements carry the one object.
        QCOMPARE(object, objectOf(spy, 0));
    }
    QCOMPARE(DeviceType::getInstance()->danteState(), dante);
    QCOMPARE(DeviceType::getInstance()->varneVersion(), varne8);
    // This parses another line, which may set flags itself, so it has to follow the flag checks.
    QVERIFY(lastTypeIs(lastTypeAfter));
}

void TestResponseParser::danteFlagSetEveryTime()
{
    resetFlags();
    QSignalSpy changed(DeviceType::getInstance(), &DeviceType::danteStateChanged);
    ParserMap::parse(QStringLiteral("KV3T7EN21=1,0,0,0,0"));
    ParserMap::parse(QStringLiteral("KV3T7EN21=1,0,0,0,0"));
    // The setter runs for each line and its signal fires even though the flag is already true
    // after the first.
    QCOMPARE(changed.count(), 2);
    QVERIFY(DeviceType::getInstance()->danteState());
}

// A second Varne-8 answer leaves the model flag alone: no write, no signal.
void TestResponseParser::modelFlagWrittenOnlyWhileClear()
{
    resetFlags();
    QSignalSpy changed(DeviceType::getInstance(), &DeviceType::varneVersionChanged);
    // The two lines come from different channels, 3 and 5: the type marks the model, not the
    // channel.
    ParserMap::parse(QStringLiteral("KV3T7EN3=15,1,0,0,0"));
    ParserMap::parse(QStringLiteral("KV3T7EN5=15,0,0,0,0"));
    QCOMPARE(changed.count(), 1);
    QVERIFY(DeviceType::getInstance()->varneVersion());
}

// A subscriber that gets the object already sees the flags its line sets.
void TestResponseParser::flagsSetBeforePublication()
{
    // With 2 remembered, type 15 is a change, so both publications happen and both are looked at.
    primeLastType(2);
    resetFlags();
    QStringList seen;
    // The direct connection runs the lambda inside the emit. A queued one would read the flags
    // only after parse() had returned and could not tell whether they were set too late.
    QMetaObject::Connection c = connect(DataParser::getInstance(), &DataParser::publishData, this,
                                        [&seen](QSharedPointer<QObject>, QString key) {
                                            seen << QStringLiteral("%1 %2 %3").arg(key).arg(
                                                DeviceType::getInstance()->varneVersion()).arg(
                                                DeviceType::getInstance()->danteState());
                                        },
                                        Qt::DirectConnection);
    // One line sets both flags: channel 21 the first, type 15 the other.
    ParserMap::parse(QStringLiteral("KV3T7EN21=15,1,0,0,0"));
    // DataParser outlives this function, while the lambda refers to the local list, so the
    // connection must end here.
    disconnect(c);
    QCOMPARE(seen, (QStringList{"settingvalue 1 1", "Varne8Preset 1 1"}));
}

void TestResponseParser::keyTable_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("key");
    const char *keys[] = {"LevelValue",    "TrebleValue",     "BassValue",       "LowCutValue",
                          "LimiterValue",  "CompressorValue", "AutoMixingValue", "PriorityValue",
                          "PanBalanceValue", "DelayValue",    "RoutingToRecValue", "RoutingToUSB",
                          "EqualizerValue", "preset",         "Varne8Preset"};
    // Type 1 is at index 0 and type 15 at index 14. A new type needs an entry at the end of the
    // array and a higher bound here.
    for (int type = 1; type <= 15; ++type)
        QTest::addRow("%d", type) << type << QString::fromLatin1(keys[type - 1]);
    // Numbers just outside the table, on either side, must give an empty key and not read past its
    // ends.
    QTest::newRow("0") << 0 << QString();
    QTest::newRow("16") << 16 << QString();
    QTest::newRow("-1") << -1 << QString();
}

void TestResponseParser::keyTable()
{
    QFETCH(int, type);
    QFETCH(QString, key);
    QCOMPARE(SettingKeyMap::keyForSetting(type), key);
}

void TestResponseParser::garbageNeverCrashes_data()
{
    // The second column counts publications, so 0 means dropped. The rows with 1 are input level
    // lines, which accept broken fields.
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("published");

    const QString nines(100000, QLatin1Char('9'));
    QTest::newRow("huge EN") << QStringLiteral("KV3T7EN") + nines << 0;
    QTest::newRow("huge EN value") << QStringLiteral("KV3T7EN1=1,") + nines + QStringLiteral(",0,0,0") << 0;
    QTest::newRow("huge CS channel") << QStringLiteral("KV3T7CS") + nines + QStringLiteral("=1,2,3,4") << 1;
    // 50000 commas make 50001 empty fields; the surplus is ignored and the line is published once.
    QTest::newRow("CS with 50000 fields") << QStringLiteral("KV3T7CS1=") + QString(50000, QLatin1Char(',')) << 1;
    // Three commas make four empty fields, which is just enough, while the bare "=" in the next
    // row leaves one field.
    QTest::newRow("CS empty fields") << QStringLiteral("KV3T7CS=,,,") << 1;
    QTest::newRow("CS only =") << QStringLiteral("KV3T7CS=") << 0;
    // Both numbers are beyond the range of a 32-bit int, and the line must still be published.
    QTest::newRow("CS overflowing fields") << QStringLiteral("KV3T7CS1=99999999999,-99999999999,1,1") << 1;
    // Only three fields follow the first equals sign, one short of the four needed.
    QTest::newRow("CS double =") << QStringLiteral("KV3T7CS1==1,2,3") << 0;
    QTest::newRow("DRI double =") << QStringLiteral("KV3T7DRI==1") << 0;
    // A minus sign is accepted in the value but not in the channel.
    QTest::newRow("EN negative channel") << QStringLiteral("KV3T7EN-5=1,30,0,1,0") << 0;
    QTest::newRow("EN trailing comma") << QStringLiteral("KV3T7EN5=1,30,0,1,0,") << 0;
    QTest::newRow("EN embedded NUL") << QStringLiteral("KV3T7EN5=1,3") + QChar(0) + QStringLiteral("0,0,1,0") << 0;
    // The NUL spoils one field but not the count of four, so the line is still published; in the
    // setting response above it breaks the match.
    QTest::newRow("CS embedded NUL") << QStringLiteral("KV3T7CS5=1,") + QChar(0) + QStringLiteral(",0,1") << 1;
    QTest::newRow("lone surrogate") << QStringLiteral("KV3T7RTO1=") + QChar(0xD800) + QStringLiteral(",1") << 0;
    // U+0661 is a digit in Unicode, but only ASCII digits count as a preset number.
    QTest::newRow("non-ASCII digits") << QStringLiteral("KV3T7PRE\u0661=1,1") << 0;
    QTest::newRow("only prefix RTO") << QStringLiteral("KV3T7RTO") << 0;
    QTest::newRow("spaces") << QStringLiteral("KV3T7EN 5=1,30,0,1,0") << 0;
    QTest::newRow("line feeds") << QStringLiteral("KV3T7EN5=1,30,0,1,0\n\n") << 0;
    QTest::newRow("commas only") << QString(4096, QLatin1Char(',')) << 0;
}

void TestResponseParser::garbageNeverCrashes()
{
    QFETCH(QString, line);
    QFETCH(int, published);
    resetFlags();
    QSignalSpy spy(DataParser::getInstance(), &DataParser::publishData);
    // The remembered type is not primed here, because the lines that do get published are input
    // levels, whose number of publications does not depend on it.
    ParserMap::parse(line);
    QCOMPARE(spy.count(), published);
    QVERIFY(!DeviceType::getInstance()->danteState());
    QVERIFY(!DeviceType::getInstance()->varneVersion());
}

QTEST_GUILESS_MAIN(TestResponseParser)
#include "tst_responseparser.moc"
