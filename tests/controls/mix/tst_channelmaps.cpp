// The availability rule and the Varne-8 channel maps over every model, Dante
// state and channel key in one table, read from the live model flags.
#include "controls/mix/ChannelMaps.h"
#include "core/DeviceType.h"

#include <QtTest>

namespace {
// The four combinations of the two device flags that the channel rules read.
enum Model { Varne14, Varne14Dante, Varne8, Varne8Dante };

void setModel(Model model)
{
    // Sets both flags every time, because they sit in a shared singleton and would otherwise carry
    // over from the previous row.
    DeviceType::getInstance()->setVarneVersion(model == Varne8 || model == Varne8Dante);
    DeviceType::getInstance()->setDanteState(model == Varne14Dante || model == Varne8Dante);
}

constexpr int None = -1; // no device channel, or the line is dropped

// Lets the tables hold "no value" in a plain int column, and QCOMPARE print both sides as numbers
// on a failure.
int orNone(const std::optional<int> &value)
{
    return value ? *value : None;
}
} // namespace

// Needed for Model to serve as a test data column. The macro has to stand at global scope, outside
// the unnamed namespace.
Q_DECLARE_METATYPE(Model)

class TestChannelMaps : public QObject
{
    Q_OBJECT
private slots:
    void availability_data();
    void availability();
    void sendMaps_data();
    void sendMaps();
    void receiveMaps_data();
    void receiveMaps();
    void rulesFollowTheFlagsAtOnce();
};

void TestChannelMaps::availability_data()
{
    // Each list names the keys that must be accepted; every other key from 1 to 30 must be
    // refused.
    QTest::addColumn<Model>("model");
    QTest::addColumn<QList<int>>("available");
    QTest::addColumn<QList<int>>("outputOne"); // keys a routing button of output 1 takes
    QTest::addColumn<QList<int>>("outputTwo");

    const QList<int> all14{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18};
    const QList<int> dante{19, 20, 21, 22};
    // The Varne-8 keeps inputs 1 to 6, output 1 (key 14) and USB (17 and 18). Its routing list
    // drops 14, and its output 2 list is empty.
    const QList<int> all8{1, 2, 3, 4, 5, 6, 14, 17, 18};
    const QList<int> out8{1, 2, 3, 4, 5, 6, 17, 18};
    QTest::newRow("Varne-14") << Varne14 << all14 << all14 << all14;
    QTest::newRow("Varne-14 with Dante") << Varne14Dante << all14 + dante << all14 + dante << all14 + dante;
    QTest::newRow("Varne-8") << Varne8 << all8 << out8 << QList<int>{};
    // The Varne-8 has no device channel for its Dante channels: a control
    // for them could show a change the mixer never gets.
    QTest::newRow("Varne-8 with Dante") << Varne8Dante << all8 << out8 << QList<int>{};
}

void TestChannelMaps::availability()
{
    QFETCH(Model, model);
    QFETCH(QList<int>, available);
    QFETCH(QList<int>, outputOne);
    QFETCH(QList<int>, outputTwo);
    setModel(model);
    // Runs past 22, the highest key in the lists, so unknown keys are checked for refusal as well.
    for (int key = 1; key <= 30; ++key) {
        const QByteArray what = "key " + QByteArray::number(key);
        // Comparing with == checks both directions: a listed key that is refused fails, and so
        // does an unlisted key that is accepted.
        QVERIFY2(isChannelAvailable(key) == available.contains(key), what);
        QVERIFY2(isOutputButtonAvailable(key, 14) == outputOne.contains(key), what + " output 1");
        QVERIFY2(isOutputButtonAvailable(key, 15) == outputTwo.contains(key), what + " output 2");
        // Whatever is operable reaches the mixer.
        if (isChannelAvailable(key)) {
            // Only the presence of a channel is checked here; sendMaps() checks which one it is.
            QVERIFY2(deviceChannelForKey(key, SendMap::StripSend), what);
            QVERIFY2(deviceChannelForKey(key, SendMap::ButtonSend), what);
        }
        // Either output is enough, since the routing map takes only the key and not the output.
        if (isOutputButtonAvailable(key, 14) || isOutputButtonAvailable(key, 15))
            QVERIFY2(deviceChannelForKey(key, SendMap::RoutingSend), what);
    }
}

void TestChannelMaps::sendMaps_data()
{
    QTest::addColumn<Model>("model");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("channel"); // the same for the strip, button and routing maps

    // On the Varne-14 key and channel are equal. On the Varne-8 input n goes to channel 2n - 1, so
    // input 5 goes to 9 and input 6 to 11, while output 1 moves from key 14 to 15 and USB R from
    // 18 to 19.
    QTest::newRow("Varne-14 input 9") << Varne14 << 9 << 9;
    QTest::newRow("Varne-14 output 2") << Varne14 << 15 << 15;
    QTest::newRow("Varne-14 Dante 4") << Varne14Dante << 22 << 22;
    QTest::newRow("Varne-8 input 1") << Varne8 << 1 << 1;
    QTest::newRow("Varne-8 input 5") << Varne8 << 5 << 9;
    QTest::newRow("Varne-8 input 6") << Varne8 << 6 << 11;
    QTest::newRow("Varne-8 output 1") << Varne8 << 14 << 15;
    QTest::newRow("Varne-8 USB L") << Varne8 << 17 << 17;
    QTest::newRow("Varne-8 USB R") << Varne8 << 18 << 19;
    // Keys the Varne-8 has no channel for must never reach another channel
    // (13 is its setting-type selection, 15 its output 1, 17 and 19 its USB).
    QTest::newRow("Varne-8 input 7") << Varne8 << 7 << None;
    QTest::newRow("Varne-8 input 8") << Varne8 << 8 << None;
    QTest::newRow("Varne-8 input 9") << Varne8 << 9 << None;
    QTest::newRow("Varne-8 input 10") << Varne8 << 10 << None;
    QTest::newRow("Varne-8 band 12") << Varne8 << 12 << None;
    QTest::newRow("Varne-8 key 13") << Varne8 << 13 << None;
    QTest::newRow("Varne-8 key 0") << Varne8 << 0 << None;
    QTest::newRow("Varne-8 output 2") << Varne8 << 15 << None;
    QTest::newRow("Varne-8 key 16") << Varne8 << 16 << None;
    // These rows turn the Dante flag on, to show that it gives the Varne-8 no channels either.
    QTest::newRow("Varne-8 Dante 1") << Varne8Dante << 19 << None;
    QTest::newRow("Varne-8 Dante 2") << Varne8Dante << 20 << None;
    QTest::newRow("Varne-8 Dante 4") << Varne8Dante << 22 << None;
}

void TestChannelMaps::sendMaps()
{
    QFETCH(Model, model);
    QFETCH(int, key);
    QFETCH(int, channel);
    setModel(model);
    QCOMPARE(orNone(deviceChannelForKey(key, SendMap::StripSend)), channel);
    QCOMPARE(orNone(deviceChannelForKey(key, SendMap::ButtonSend)), channel);
    QCOMPARE(orNone(deviceChannelForKey(key, SendMap::RoutingSend)), channel);
}

void TestChannelMaps::receiveMaps_data()
{
    QTest::addColumn<Model>("model");
    QTest::addColumn<int>("channel");
    // The expected key in each of the three receive maps, which agree on the Varne-14 but not on
    // the Varne-8.
    QTest::addColumn<int>("common");
    QTest::addColumn<int>("output");
    QTest::addColumn<int>("inputLevel");

    QTest::newRow("Varne-14 channel 13") << Varne14 << 13 << 13 << 13 << 13;
    QTest::newRow("Varne-14 channel 16") << Varne14 << 16 << 16 << 16 << 16;
    QTest::newRow("Varne-14 channel 22") << Varne14Dante << 22 << 22 << 22 << 22;
    QTest::newRow("Varne-8 channel 1") << Varne8 << 1 << 1 << None << 1;
    // The reverse of the send rule: channel 3 is input (3 + 1) / 2 = 2, and channel 11 is input 6.
    // The output map has no key for input channels.
    QTest::newRow("Varne-8 channel 3") << Varne8 << 3 << 2 << None << 2;
    QTest::newRow("Varne-8 channel 11") << Varne8 << 11 << 6 << None << 6;
    // The one channel where the input level map goes further than the common one: it gives key 7,
    // from (13 + 1) / 2, while the other two drop the line.
    QTest::newRow("Varne-8 channel 13") << Varne8 << 13 << None << None << 7;
    QTest::newRow("Varne-8 channel 15") << Varne8 << 15 << 14 << 14 << 14;
    QTest::newRow("Varne-8 channel 17") << Varne8 << 17 << 17 << None << 17;
    QTest::newRow("Varne-8 channel 19") << Varne8Dante << 19 << 18 << None << 18;
    // Even channels, channels past 19 and values below 1 have no key in any map, so such a line is
    // dropped instead of landing on a neighbouring strip.
    QTest::newRow("Varne-8 channel 4") << Varne8 << 4 << None << None << None;
    QTest::newRow("Varne-8 channel 14") << Varne8 << 14 << None << None << None;
    QTest::newRow("Varne-8 channel 21") << Varne8Dante << 21 << None << None << None;
    QTest::newRow("Varne-8 channel 0") << Varne8 << 0 << None << None << None;
    QTest::newRow("Varne-8 channel -1") << Varne8 << -1 << None << None << None;
    QTest::newRow("Varne-8 channel 99") << Varne8 << 99 << None << None << None;
}

void TestChannelMaps::receiveMaps()
{
    QFETCH(Model, model);
    QFETCH(int, channel);
    QFETCH(int, common);
    QFETCH(int, output);
    QFETCH(int, inputLevel);
    setModel(model);
    QCOMPARE(orNone(keyForDeviceChannel(channel, ReceiveMap::CommonReceive)), common);
    QCOMPARE(orNone(keyForDeviceChannel(channel, ReceiveMap::OutputReceive)), output);
    QCOMPARE(orNone(keyForDeviceChannel(channel, ReceiveMap::InputLevelReceive)), inputLevel);
}

// Nothing is cached: the model detected after a reconnect applies at the next use.
void TestChannelMaps::rulesFollowTheFlagsAtOnce()
{
    setModel(Varne14);
    QVERIFY(isChannelAvailable(10));
    QCOMPARE(orNone(deviceChannelForKey(5, SendMap::StripSend)), 5);
    // Changes a single flag with no other call in between. Key 10 disappears and key 5 moves from
    // channel 5 to 9 at the very next lookup.
    DeviceType::getInstance()->setVarneVersion(true);
    QVERIFY(!isChannelAvailable(10));
    QCOMPARE(orNone(deviceChannelForKey(5, SendMap::StripSend)), 9);
    QVERIFY(!isChannelAvailable(20));
    // The Dante flag alone does not make key 20 available while the model is a Varne-8. It stays
    // set, so switching back to the Varne-14 below brings the key in at once.
    DeviceType::getInstance()->setDanteState(true);
    QVERIFY(!isChannelAvailable(20));
    DeviceType::getInstance()->setVarneVersion(false);
    QVERIFY(isChannelAvailable(20));
    QCOMPARE(orNone(deviceChannelForKey(20, SendMap::RoutingSend)), 20);
}

QTEST_GUILESS_MAIN(TestChannelMaps)
#include "tst_channelmaps.moc"
