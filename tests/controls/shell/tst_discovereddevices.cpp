// The device list against a real discovery (fake responder) and a real link
// (fake mixer on 127.0.0.1:50000), inside the test's private network namespace.
#include "controls/shell/DiscoveredDevicesControl.h"
#include "core/DeviceType.h"
#include "core/KeyMapper.h"
#include "core/LabelMap.h"
#include "device/CommandGenerator.h"
#include "device/TcpAdaptor.h"
#include "device/UDPSocketManager.h"
#include "support/FakeMixer.h"
#include "support/FakeResponder.h"
#include "support/NetworkNamespace.h"

#include <QElapsedTimer>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Upper bound of 6400 ms for one wait in waitForDiscovery; a wait normally ends sooner, as soon as
// the counter moves.
constexpr int ResultTimeoutMs = 2400 + 4000;

QHostAddress addr(const char *text)
{
    return QHostAddress(QString::fromLatin1(text));
}

QStringList rows(const DiscoveredDevicesControl &c)
{
    QStringList out;
    for (int r = 0; r < c.rowCount(); ++r) {
        const QModelIndex i = c.index(r);
        out << c.data(i, DiscoveredDevicesControl::DeviceIPRole).toString() + QLatin1Char('|')
                   + c.data(i, DiscoveredDevicesControl::DeviceTypeRole).toString();
    }
    return out;
}

// Replaces the whole label store. It must run after initTestCase has redirected the settings path,
// because clear() would otherwise wipe the user's own store.
void writeLabelStore(const QVariantMap &content)
{
    QSettings s(QSettings::NativeFormat, QSettings::UserScope, QString::fromLatin1(LabelMap::organizationName()),
                QString::fromLatin1(LabelMap::applicationName()));
    // Keys written by an earlier case must not survive into this one.
    s.clear();
    for (auto it = content.constBegin(); it != content.constEnd(); ++it)
        s.setValue(it.key(), it.value());
    // Writes the values out now, so that a QSettings object opened later finds them.
    s.sync();
}

// The model's change announcements, in order, as short texts.
class ModelLog : public QObject
{
public:
    // The "about to" signals carry the row range and the completed ones add a bare word, so
    // removing two rows logs "remove 0-1", "removed". Connecting with this as context ends the
    // logging when the log is destroyed.
    explicit ModelLog(QAbstractItemModel *m)
    {
        connect(m, &QAbstractItemModel::rowsAboutToBeRemoved, this,
                [this](const QModelIndex &, int first, int last) { events << QStringLiteral("remove %1-%2").arg(first).arg(last); });
        connect(m, &QAbstractItemModel::rowsRemoved, this, [this] { events << QStringLiteral("removed"); });
        connect(m, &QAbstractItemModel::rowsAboutToBeInserted, this,
                [this](const QModelIndex &, int first, int last) { events << QStringLiteral("insert %1-%2").arg(first).arg(last); });
        connect(m, &QAbstractItemModel::rowsInserted, this, [this] { events << QStringLiteral("inserted"); });
        connect(m, &QAbstractItemModel::modelReset, this, [this] { events << QStringLiteral("reset"); });
    }
    QStringList events;
};
} // namespace

// The cases share process-wide singletons, one responder and one discovery counter. Creating a
// DiscoveredDevicesControl starts a discovery, so each case that creates one also waits for that
// discovery to end; a result left pending would be counted in the next case.
class TestDiscoveredDevices : public QObject
{
    Q_OBJECT
    QTemporaryDir dir;
    // Created only after the isolation check, so it stays null when the run is skipped.
    FakeResponder *responder = nullptr;

    // Rises for either outcome, devices found or none, and is never reset. Cases therefore copy it
    // before they start a discovery and compare against the copy.
    int discoveriesEnded = 0;

    // Waits for the end of the discovery that began after `ended` results.
    bool waitForDiscovery(int ended)
    {
        QElapsedTimer t;
        t.start();
        // qWait runs the event loop, without which the slots that raise the counter could not be
        // reached by socket and timer events.
        while (discoveriesEnded <= ended && t.elapsed() < ResultTimeoutMs)
            QTest::qWait(20);
        // Exactly one result must have arrived. With ended = 3, a count of 4 passes, while 3
        // (timeout) and 5 (a stray second result) both fail.
        return discoveriesEnded == ended + 1;
    }

private slots:
    void initTestCase()
    {
        if (!NetworkNamespace::isIsolated())
            QSKIP("discovery broadcasts on every interface: run inside a private network namespace (unshare -n)");
        QVERIFY(dir.isValid());
        // Both formats go to the temporary directory before any settings object is created, since
        // setPath does not affect existing ones.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
        responder = new FakeResponder(this);
        // The responder has to be listening before the first list is created, because the
        // constructor already broadcasts.
        QVERIFY(responder->listen(UDPSocketManager::SendPort));
        connect(UDPSocketManager::getInstance(), &UDPSocketManager::broadcastDataRecieved, this,
                [this] { ++discoveriesEnded; });
        connect(UDPSocketManager::getInstance(), &UDPSocketManager::noDeviceFound, this, [this] { ++discoveriesEnded; });
        // As the application wires them.
        connect(CommandGenerator::getInstance(), &ICommandGenerator::TCPWrite, TcpAdaptor::getInstance(),
                &ITcpAdaptor::sendToServer, Qt::UniqueConnection);
    }

    void init()
    {
        // Drops the shared label map, so labels loaded by one case are not seen by the next; a
        // later getInstance() call starts afresh.
        delete LabelMap::getInstance();
        writeLabelStore({});
        responder->setReplies({});
        // Lifts the limit of 0 that resultsReplaceRows sets, which would otherwise silence the
        // responder for later cases.
        responder->setAnswerLimit(-1);
    }

    // A failed case must not leave the link connected for the next one.
    void cleanup()
    {
        if (TcpAdaptor::getInstance()->isConnected())
            emit TcpAdaptor::getInstance()->terminateConnection();
        // Termination completes asynchronously, so this keeps processing events until the link
        // reports itself down, for at most 5 seconds.
        QTRY_VERIFY_WITH_TIMEOUT(!TcpAdaptor::getInstance()->isConnected(), 5000);
    }

    void cleanupTestCase()
    {
        delete LabelMap::getInstance();
        delete CommandGenerator::getInstance();
        delete TcpAdaptor::getInstance();
    }

    void roles()
    {
        const int ended = discoveriesEnded;
        DiscoveredDevicesControl c;
        const QHash<int, QByteArray> names = c.roleNames();
        QCOMPARE(names.size(), 2);
        // 257 is Qt::UserRole + 1. The literal numbers and names pin what QML delegates bind to,
        // so reordering or renaming the roles fails here.
        QCOMPARE(names.value(257), QByteArray("deviceIP"));
        QCOMPARE(names.value(258), QByteArray("deviceType"));
        QVERIFY(waitForDiscovery(ended));
    }

    // Only the list listens for "sendresponse": once it is gone, so is the key.
    void destructionUnsubscribes()
    {
        const QString key = QStringLiteral("sendresponse");
        const int ended = discoveriesEnded;
        QVERIFY(!KeyMapper::contains(key));
        auto *c = new DiscoveredDevicesControl;
        QVERIFY(KeyMapper::contains(key));
        delete c;
        QVERIFY(!KeyMapper::contains(key));
        // The discovery belongs to the shared socket manager and not to the list, so it still
        // ends, and is still counted, after the list is deleted.
        QVERIFY(waitForDiscovery(ended));
    }

    // A new list clears the model and Dante flags and runs a discovery of its
    // own; its rows come in address-text order.
    void constructorDiscovers()
    {
        // Both flags start as true, so reading false below proves that the constructor cleared
        // them.
        DeviceType::getInstance()->setVarneVersion(true);
        DeviceType::getInstance()->setDanteState(true);
        responder->setReplies({{addr("127.0.0.9"), "[Varne-8]"}, {addr("127.0.0.10"), "[Varne-14]"},
                               {addr("127.0.0.2"), "[Varne-14]"}});
        const int ended = discoveriesEnded;
        DiscoveredDevicesControl c;
        QCOMPARE(DeviceType::getInstance()->varneVersion(), false);
        QCOMPARE(DeviceType::getInstance()->danteState(), false);
        // Still empty here, because replies can only be handled once the event loop runs.
        QCOMPARE(c.rowCount(), 0);
        QVERIFY(waitForDiscovery(ended));
        QCOMPARE(rows(c), (QStringList{"127.0.0.10|Varne-14", "127.0.0.2|Varne-14", "127.0.0.9|Varne-8"}));
        QCOMPARE(c.data(c.index(0), Qt::DisplayRole), QVariant());
        // Three rows end at index 2, so index 3 is out of range and yields an invalid QVariant.
        QCOMPARE(c.data(c.index(3), DiscoveredDevicesControl::DeviceIPRole), QVariant());
    }

    // A result replaces all rows: first the removal of every old row, then one
    // insertion at the end per device; a discovery without devices changes
    // nothing but reports it.
    void resultsReplaceRows()
    {
        responder->setReplies({{addr("127.0.0.1"), "[A]"}, {addr("127.0.0.2"), "[B]"}});
        int ended = discoveriesEnded;
        DiscoveredDevicesControl c;
        // Attached before the event loop runs, so the first result's insertions are logged too.
        ModelLog log(&c);
        QSignalSpy none(&c, &DiscoveredDevicesControl::noDeviceFound);
        QVERIFY(waitForDiscovery(ended));
        QCOMPARE(log.events, (QStringList{"insert 0-0", "inserted", "insert 1-1", "inserted"}));

        log.events.clear();
        responder->setReplies({{addr("127.0.0.3"), "[C]"}});
        ended = discoveriesEnded;
        c.startBroadcast();
        QVERIFY(waitForDiscovery(ended));
        QCOMPARE(log.events, (QStringList{"remove 0-1", "removed", "insert 0-0", "inserted"}));
        QCOMPARE(rows(c), QStringList{"127.0.0.3|C"});
        QCOMPARE(none.count(), 0);

        log.events.clear();
        responder->setAnswerLimit(0);
        ended = discoveriesEnded;
        c.startBroadcast();
        QVERIFY(waitForDiscovery(ended));
        QCOMPARE(none.count(), 1);
        QCOMPARE(log.events, QStringList{});
        QCOMPARE(rows(c), QStringList{"127.0.0.3|C"});
    }

    // Connecting: the link connects to the mixer; "Connected" loads the labels
    // stored for that address and sends the connection sequence, but the page
    // hears of it only with "sendresponse" 500 ms later.
    void connectPath_data()
    {
        QTest::addColumn<QString>("storedFor");
        QTest::addColumn<QString>("label1");
        QTest::newRow("labels of this mixer") << "127.0.0.1" << "Kick";
        QTest::newRow("labels of another mixer") << "127.0.0.2" << "Input 1";
    }

    void connectPath()
    {
        QFETCH(QString, storedFor);
        QFETCH(QString, label1);
        // Has to be in place before connecting, since the labels are loaded when the link reports
        // "Connected".
        writeLabelStore({{"ip", storedFor}, {"1", "Kick"}});

        FakeMixer mixer;
        QVERIFY(mixer.listen(50000, addr("127.0.0.1")));
        const int ended = discoveriesEnded;
        DiscoveredDevicesControl c;
        QStringList announced;
        QElapsedTimer sinceConnected;
        // Stays negative if "Connected" is never announced, which makes the 450 ms check fail.
        qint64 readyAfter = -1;
        connect(&c, &DiscoveredDevicesControl::connectionStateChanged, this, [&] {
            announced << c.connectionState();
            if (c.connectionState() == QLatin1String("Connected"))
                readyAfter = sinceConnected.elapsed();
        });
        connect(TcpAdaptor::getInstance(), &TcpAdaptor::connectionStateChanged, this, [&](const QString &s) {
            if (s == QLatin1String("Connected"))
                sinceConnected.start();
        });

        c.connectToDevice(QStringLiteral("127.0.0.1"));
        QVERIFY(mixer.waitForConnection());
        // This is the last line of the sequence, so once it has arrived the two before it have as
        // well.
        QVERIFY(mixer.waitForLine(QStringLiteral("KV3T7EN13=15")));
        QCOMPARE(mixer.lineTexts(), (QStringList{"KV3T7DRI=1", "KV3T7EN21?", "KV3T7EN13=15"}));
        QCOMPARE(c.connectionState(), QStringLiteral("Connected"));
        // The property already reads "Connected" while the signal has only announced "Connecting";
        // this gap is what keeps the page waiting.
        QCOMPARE(announced, QStringList{"Connecting"});
        QCOMPARE(LabelMap::getInstance()->getLabel(1), label1);

        QTRY_COMPARE_WITH_TIMEOUT(announced, (QStringList{"Connecting", "Connected"}), 5000);
        // The limit is 500 ms less a tenth, which leaves room for a timer firing slightly early.
        QVERIFY2(readyAfter >= 450, qPrintable(QString::number(readyAfter)));

        // The same state again changes nothing: no announcement, no second
        // sequence.
        c.setConnectionState(QStringLiteral("Connected"));
        QSignalSpy changes(&c, &DiscoveredDevicesControl::connectionStateChanged);
        // 900 ms outlasts the 500 ms delay, so a wrongly repeated announcement would still be
        // caught.
        QVERIFY(!changes.wait(900));
        QCOMPARE(mixer.count(QStringLiteral("KV3T7EN21?")), 1);

        emit TcpAdaptor::getInstance()->terminateConnection();
        QVERIFY(changes.wait(5000));
        QCOMPARE(c.connectionState(), QStringLiteral("ConnectionLost"));
        QCOMPARE(announced.last(), QStringLiteral("ConnectionLost"));
        QVERIFY(mixer.waitForDisconnection());
        // The constructor's discovery ran alongside the connection; ended was copied before it
        // began, so it counts even if it finished long ago.
        QVERIFY(waitForDiscovery(ended));
    }
};

QTEST_GUILESS_MAIN(TestDiscoveredDevices)
#include "tst_discovereddevices.moc"
