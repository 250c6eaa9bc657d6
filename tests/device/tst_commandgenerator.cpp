/*
 * Checks the text lines the command generator emits for the mixer, without a real connection. A
 * test sets the link state by hand, publishes a message on the KeyMapper bus or calls the
 * generator directly, and reads the lines from a spy on TCPWrite. Generator, bus and adaptor are
 * shared instances, so state carries over between tests: init() restores the link each time, and
 * the test that deletes the generator is declared last.
 */
#include "core/KeyMapper.h"
#include "core/PublishKeys.h"
#include "core/UpdatedMuteValue.h"
#include "core/UpdatedRoutingValue.h"
#include "core/UpdatedSettingValues.h"
#include "device/CommandGenerator.h"
#include "device/TcpAdaptor.h"
#include "support/BusRecorder.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QtTest>

namespace {
enum class Message { Setting, Mute, Routing, Direct };
}
// This macro must stand at global scope, which is why the unnamed namespace is closed before it
// and reopened after it.
Q_DECLARE_METATYPE(Message)

namespace {
// Reports a state to the adaptor as if its socket had changed. No socket is opened, and
// isConnected() then answers by this state.
void setLink(QAbstractSocket::SocketState state)
{
    TcpAdaptor::getInstance()->socketState(state);
}

// Publishes the message of a table row, or makes the direct call it names.
void send(Message kind, const QString &key, int a, int b, int c)
{
    // What a, b and c mean depends on the kind: a setting takes channel and value, a mute reads b
    // as on or off, and only routing uses all three.
    CommandGenerator *generator = CommandGenerator::getInstance();
    switch (kind) {
    case Message::Setting:
        // The object has no parent, so the shared pointer is its only owner and frees it once the
        // last receiver lets go.
        KeyMapper::getInstance()->publish(QSharedPointer<QObject>(new UpdatedSettingValues(a, b)), key);
        break;
    case Message::Mute:
        KeyMapper::getInstance()->publish(QSharedPointer<QObject>(new UpdatedMuteValue(a, b != 0)), key);
        break;
    case Message::Routing:
        KeyMapper::getInstance()->publish(QSharedPointer<QObject>(new UpdatedRoutingValue(a, b, c)), key);
        break;
    case Message::Direct:
        // For a direct call, the key column holds a method name instead of a bus key.
        if (key == QLatin1String("requestInputLevels"))
            generator->requestInputLevels();
        else if (key == QLatin1String("releaseInputLevels"))
            generator->releaseInputLevels();
        else if (key == QLatin1String("requestDanteState"))
            generator->requestDanteState();
        else
            QFAIL("unknown direct call");
        break;
    }
}

// Returns the first argument of each recorded emission in order, so comparing the whole list also
// catches extra, missing or swapped lines.
QList<QByteArray> written(const QSignalSpy &spy)
{
    QList<QByteArray> lines;
    for (const QList<QVariant> &args : spy)
        lines << args.at(0).toByteArray();
    return lines;
}

// Two tests walk this list, one for silence without a link and one for unsubscribing. A key newly
// handled by the generator must be added here or neither test covers it.
const QStringList &generatorKeys()
{
    // Built on the first call, when the tests are already running, so it does not depend on the
    // order in which static objects are initialised.
    static const QStringList keys = {
        PublishKeys::ChangedLevel, PublishKeys::ChangedMuteStatus, PublishKeys::GetRoutingStatus,
        PublishKeys::UpdatedRoutingValues, PublishKeys::GetPresetStatus, PublishKeys::LoadPreset,
        PublishKeys::DeletePreset, PublishKeys::SavePreset, PublishKeys::FactoryReset, PublishKeys::ActiveOutput};
    return keys;
}
} // namespace

class TestCommandGenerator : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void commandLines_data();
    void commandLines();
    void nothingWhileNotConnected_data();
    void nothingWhileNotConnected();
    void initialStateSequence();
    void deletionUnsubscribesEveryKey();
};

void TestCommandGenerator::initTestCase()
{
    // The generator subscribes when it is created. Without this, the first published message could
    // find no receiver.
    CommandGenerator::getInstance();
}

void TestCommandGenerator::init()
{
    // The tests for a missing connection leave the link down, which would silence every test after
    // them.
    setLink(QAbstractSocket::ConnectedState);
    QVERIFY(TcpAdaptor::getInstance()->isConnected());
}

void TestCommandGenerator::commandLines_data()
{
    QTest::addColumn<Message>("kind");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::addColumn<int>("c");
    QTest::addColumn<QByteArray>("line");

    const QString level = PublishKeys::ChangedLevel;
    QTest::newRow("level") << Message::Setting << level << 3 << 30 << 0 << QByteArray("KV3T7EN3=30\r");
    // The channel follows the fixed prefix, then "=", the value and a carriage return: channel 5
    // with -7 gives EN5=-7. The sign is passed on as it is.
    QTest::newRow("negative value") << Message::Setting << level << 5 << -7 << 0 << QByteArray("KV3T7EN5=-7\r");
    QTest::newRow("select type 9") << Message::Setting << level << 13 << 9 << 0 << QByteArray("KV3T7EN13=9\r");
    QTest::newRow("select type 15") << Message::Setting << level << 13 << 15 << 0 << QByteArray("KV3T7EN13=15\r");
    QTest::newRow("eq output 1") << Message::Setting << level << 14 << 1 << 0 << QByteArray("KV3T7EN14=1\r");
    QTest::newRow("eq output 2") << Message::Setting << level << 15 << 1 << 0 << QByteArray("KV3T7EN15=1\r");
    QTest::newRow("mute") << Message::Mute << QString(PublishKeys::ChangedMuteStatus) << 15 << 1 << 0
                          << QByteArray("KV3T7EN15MU=1\r");
    QTest::newRow("unmute") << Message::Mute << QString(PublishKeys::ChangedMuteStatus) << 15 << 0 << 0
                            << QByteArray("KV3T7EN15MU=0\r");
    // Only the channel reaches the line; 14 and 3 are filled in because the message type requires
    // them.
    QTest::newRow("routing query") << Message::Routing << QString(PublishKeys::GetRoutingStatus) << 5 << 14 << 3
                                   << QByteArray("KV3T7RTO5?\r");
    QTest::newRow("routing set, out channel not sent")
        << Message::Routing << QString(PublishKeys::UpdatedRoutingValues) << 5 << 14 << 3 << QByteArray("KV3T7RTO5=3\r");
    QTest::newRow("preset state") << Message::Setting << QString(PublishKeys::GetPresetStatus) << 7 << 0 << 0
                                  << QByteArray("KV3T7PRE7?\r");
    // The 1 in the line is fixed by the key, not taken from the message, whose value is 0 here.
    QTest::newRow("load preset") << Message::Setting << QString(PublishKeys::LoadPreset) << 7 << 0 << 0
                                 << QByteArray("KV3T7PRE7=1\r");
    // Saving and deleting differ only in the last digit: "0,1" saves and "0,0" deletes.
    QTest::newRow("save preset") << Message::Setting << QString(PublishKeys::SavePreset) << 7 << 0 << 0
                                 << QByteArray("KV3T7PRE7=0,1\r");
    QTest::newRow("delete preset") << Message::Setting << QString(PublishKeys::DeletePreset) << 4 << 0 << 0
                                   << QByteArray("KV3T7PRE4=0,0\r");
    // The line has the same form as a deletion, here with number 12 from the message.
    QTest::newRow("factory reset") << Message::Setting << QString(PublishKeys::FactoryReset) << 12 << 0 << 0
                                   << QByteArray("KV3T7PRE12=0,0\r");
    // The message carries channel 0, yet the query asks for 14: for this key the channel is not
    // used.
    QTest::newRow("active output") << Message::Setting << QString(PublishKeys::ActiveOutput) << 0 << 0 << 0
                                   << QByteArray("KV3T7EN14?\r");
    QTest::newRow("request input levels") << Message::Direct << QStringLiteral("requestInputLevels") << 0 << 0 << 0
                                          << QByteArray("KV3T7CS1=0\r");
    QTest::newRow("release input levels") << Message::Direct << QStringLiteral("releaseInputLevels") << 0 << 0 << 0
                                          << QByteArray("KV3T7CS1=0\r");
    QTest::newRow("dante query") << Message::Direct << QStringLiteral("requestDanteState") << 0 << 0 << 0
                                 << QByteArray("KV3T7EN21?\r");
}

void TestCommandGenerator::commandLines()
{
    QFETCH(Message, kind);
    QFETCH(QString, key);
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(int, c);
    QFETCH(QByteArray, line);

    QSignalSpy spy(CommandGenerator::getInstance(), &ICommandGenerator::TCPWrite);
    send(kind, key, a, b, c);
    // Read straight after sending, with no event loop in between, so the line must be emitted
    // during the publish call itself.
    QCOMPARE(written(spy), QList<QByteArray>{line});
}

void TestCommandGenerator::nothingWhileNotConnected_data()
{
    // The state is kept as a plain int and cast back in the test, so the column needs no type
    // registration.
    QTest::addColumn<int>("state");
    QTest::newRow("connecting") << int(QAbstractSocket::ConnectingState);
    QTest::newRow("connection lost") << int(QAbstractSocket::UnconnectedState);
}

void TestCommandGenerator::nothingWhileNotConnected()
{
    QFETCH(int, state);
    // Overrides the connected state that init() has just set.
    setLink(QAbstractSocket::SocketState(state));
    QVERIFY(!TcpAdaptor::getInstance()->isConnected());

    CommandGenerator *generator = CommandGenerator::getInstance();
    QSignalSpy spy(generator, &ICommandGenerator::TCPWrite);
    BusRecorder ready({PublishKeys::SendResponse});
    // The message type is picked from the key's text, because each subscriber expects a particular
    // class. A key matching neither pattern is sent as a setting.
    for (const QString &key : generatorKeys())
        send(key.startsWith(QLatin1String("changedmute")) ? Message::Mute
             : key.contains(QLatin1String("routing"))     ? Message::Routing
                                                          : Message::Setting,
             key, 3, 1, 1);
    generator->requestInputLevels();
    generator->releaseInputLevels();
    generator->requestDanteState();
    generator->requestInitialState();
    // Even a finished line handed straight to sendCommand() must be held back, not only those
    // built from messages.
    generator->sendCommand(QStringLiteral("KV3T7DRI=1\r"));
    QCOMPARE(spy.count(), 0);

    // The user interface is still let in: nothing waits for the mixer.
    QTRY_COMPARE_WITH_TIMEOUT(ready.count(), 1, 3000);
    // Counted again after the wait, so a command sent late by a timer would be noticed as well.
    QCOMPARE(spy.count(), 0);
}

void TestCommandGenerator::initialStateSequence()
{
    CommandGenerator *generator = CommandGenerator::getInstance();
    QSignalSpy spy(generator, &ICommandGenerator::TCPWrite);
    // Must be listening before the request, or the notice could be missed.
    BusRecorder ready({PublishKeys::SendResponse});
    QElapsedTimer clock;
    clock.start();
    generator->requestInitialState();
    // These three lines leave during the call and in this order. The notice must not have arrived
    // yet, as the next check confirms.
    QCOMPARE(written(spy),
             (QList<QByteArray>{"KV3T7DRI=1\r", "KV3T7EN21?\r", "KV3T7EN13=15\r"}));
    QCOMPARE(ready.count(), 0);

    QTRY_COMPARE_WITH_TIMEOUT(ready.count(), 1, 3000);
    // The clock was started before the request, so this proves the notice is held back for at
    // least half a second after it.
    QVERIFY2(clock.elapsed() >= 500, qPrintable(QString::number(clock.elapsed())));
    // This is a static cast that shares ownership but does not check the type, so it relies on the
    // notice being an UpdatedSettingValues.
    const auto notice = qSharedPointerCast<UpdatedSettingValues>(ready.deliveries.at(0).data);
    QCOMPARE(notice->channelNumber(), 0);
    QCOMPARE(notice->settingValue(), 0.0);
    // The shared pointer alone owns it.
    QCOMPARE(notice->parent(), nullptr);
    // Still three: nothing more was sent while waiting for the notice.
    QCOMPARE(spy.count(), 3);
}

void TestCommandGenerator::deletionUnsubscribesEveryKey()
{
    // Proves that the keys were subscribed in the first place; otherwise their absence after the
    // deletion would mean nothing.
    for (const QString &key : generatorKeys())
        QVERIFY2(KeyMapper::contains(key), qPrintable(key));
    // Invalidates the instance created in initTestCase(). QtTest runs slots in the order they are
    // declared, so no later test is affected.
    delete CommandGenerator::getInstance();
    for (const QString &key : generatorKeys())
        QVERIFY2(!KeyMapper::contains(key), qPrintable(key));

    // A new generator takes the keys again and works.
    CommandGenerator *generator = CommandGenerator::getInstance();
    QSignalSpy spy(generator, &ICommandGenerator::TCPWrite);
    send(Message::Setting, PublishKeys::ChangedLevel, 1, 45, 0);
    QCOMPARE(written(spy), QList<QByteArray>{"KV3T7EN1=45\r"});
    // The replacement is deleted too, so no generator is left subscribed when the program ends.
    delete generator;
}

QTEST_GUILESS_MAIN(TestCommandGenerator)
#include "tst_commandgenerator.moc"
