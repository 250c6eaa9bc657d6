/*
 * Tests the KeyMapper bus by running short scripts of subscribe, unsubscribe and publish steps and
 * comparing the deliveries with the expected text. Two Recorder objects write to one shared log,
 * so the order between receivers shows as well. The bus is shared by the whole process, so each
 * script uses its own key and removes its subscriptions at the end. A separate test sends a shared
 * pointer from a worker thread to this one through a queued connection.
 */
#include "core/KeyMapper.h"

#include <QSignalSpy>
#include <QThread>
#include <QtTest>

namespace {

// Records every delivery as "<name><slot>" together with the object it got.
class Recorder : public QObject
{
    Q_OBJECT
public:
    // The log and object list belong to the caller and must outlive the recorder.
    Recorder(const QString &name, QStringList *log, QList<QObject *> *objects)
        : m_name(name), m_log(log), m_objects(objects) {}

    void slot1(QSharedPointer<QObject> data) { record(QStringLiteral("1"), data); }
    void slot2(QSharedPointer<QObject> data) { record(QStringLiteral("2"), data); }

private:
    void record(const QString &slot, const QSharedPointer<QObject> &data)
    {
        m_log->append(m_name + slot);
        // Stores only the address, so recording does not keep the message alive. The pointers may
        // be compared only while the publisher still holds it.
        m_objects->append(data.data());
    }

    QString m_name;
    QStringList *m_log;
    QList<QObject *> *m_objects;
};

class Emitter : public QObject
{
    Q_OBJECT
signals:
    void carry(QSharedPointer<QObject> data);
};

class Sink : public QObject
{
    Q_OBJECT
public:
    // Holds a share of the object, so it stays alive after the sending thread has dropped its own.
    QSharedPointer<QObject> received;
    QThread *deliveredIn = nullptr;
public slots:
    void take(QSharedPointer<QObject> data)
    {
        received = data;
        deliveredIn = QThread::currentThread();
    }
};

} // namespace

class TestBus : public QObject
{
    Q_OBJECT
private slots:
    void sequences_data();
    void sequences();
    void queuedDeliveryAcrossThreads();
};

void TestBus::sequences_data()
{
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("deliveries");
    // This column and the count describe the key after the last step, not after each publish.
    QTest::addColumn<bool>("present");
    QTest::addColumn<int>("count");

    // Steps: sXn subscribes receiver X's slot n, uXn unsubscribes it, p publishes.
    // Deliveries: one group per publish, separated by "|".
    QTest::newRow("no subscriber") << "p" << "" << false << 0;
    QTest::newRow("two receivers in order") << "sA1 sB1 p" << "A1 B1" << true << 2;
    // The first publish gives "A1". One unsubscribe then undoes both subscribe steps, so the
    // second gives an empty group and the joined text is "A1|".
    QTest::newRow("same slot twice counts once") << "sA1 sA1 p uA1 p" << "A1|" << false << 0;
    QTest::newRow("two slots of one receiver") << "sA1 sA2 p" << "A1 A2" << true << 2;
    QTest::newRow("unsubscribe from absent key") << "uA1 sA1 p" << "A1" << true << 1;
    QTest::newRow("stray unsubscribe keeps subscribers") << "sA1 uB1 p" << "A1" << true << 1;
    QTest::newRow("repeated unsubscribe keeps others") << "sA1 sB1 uA1 uA1 p" << "B1" << true << 1;
    QTest::newRow("last unsubscribe drops key") << "sA1 uA1 p" << "" << false << 0;
    // The first publish finds nobody and gives an empty group, the second gives "B1", hence "|B1".
    QTest::newRow("fresh relay after removal") << "sA1 uA1 p sB1 p" << "|B1" << true << 1;
    QTest::newRow("unsubscribe other slot only") << "sA1 sA2 uA2 p" << "A1" << true << 1;
}

void TestBus::sequences()
{
    QFETCH(QString, steps);
    QFETCH(QString, deliveries);
    QFETCH(bool, present);
    QFETCH(int, count);

    // The row name serves as the key, so rows do not share subscribers.
    const QString key = QString::fromLatin1(QTest::currentDataTag());
    QStringList log;
    QList<QObject *> objects;
    Recorder a(QStringLiteral("A"), &log, &objects);
    Recorder b(QStringLiteral("B"), &log, &objects);
    KeyMapper *bus = KeyMapper::getInstance();

    QStringList groups;
    for (const QString &step : steps.split(QLatin1Char(' '))) {
        if (step == QLatin1String("p")) {
            log.clear();
            objects.clear();
            QSharedPointer<QObject> message(new QObject);
            bus->publish(message, key);
            // Delivered synchronously, every slot seeing the one object.
            for (QObject *seen : qAsConst(objects))
                QCOMPARE(seen, message.data());
            groups.append(log.join(QLatin1Char(' ')));
            continue;
        }
        // Reads a step by position: "uB1" is unsubscribe, receiver B, slot 1. Letters are not
        // validated; anything but A means B, and anything but 1 means slot 2.
        Recorder *receiver = step.at(1) == QLatin1Char('A') ? &a : &b;
        auto slot = step.at(2) == QLatin1Char('1') ? &Recorder::slot1 : &Recorder::slot2;
        if (step.at(0) == QLatin1Char('s'))
            bus->subscribeToKey(receiver, slot, key);
        else
            bus->unsubscribeFromKey(receiver, slot, key);
    }

    QCOMPARE(groups.join(QLatin1Char('|')), deliveries);
    QCOMPARE(KeyMapper::contains(key), present);
    // A key without subscribers may have no relay at all, which counts as 0.
    HelperSignalObject *relay = KeyMapper::value(key);
    QCOMPARE(relay ? relay->subscriberCount() : 0, count);

    // Leave the map as found for the next row.
    bus->unsubscribeFromKey(&a, &Recorder::slot1, key);
    bus->unsubscribeFromKey(&a, &Recorder::slot2, key);
    bus->unsubscribeFromKey(&b, &Recorder::slot1, key);
    QVERIFY(!KeyMapper::contains(key));
}

void TestBus::queuedDeliveryAcrossThreads()
{
    // Subscribing registers the message type that queued connections need.
    QStringList log;
    QList<QObject *> objects;
    Recorder recorder(QStringLiteral("R"), &log, &objects);
    KeyMapper::getInstance()->subscribeToKey(&recorder, &Recorder::slot1, QStringLiteral("queued"));

    Sink sink;
    Emitter emitter;
    QThread worker;
    // Moved before the thread starts, so that the lambda below, which has the emitter as its
    // context, runs in the worker.
    emitter.moveToThread(&worker);
    // The default connection type is resolved at emit time: the worker emits and the sink lives in
    // this thread, so the call is queued.
    connect(&emitter, &Emitter::carry, &sink, &Sink::take);
    QObject *sent = nullptr;
    connect(&worker, &QThread::started, &emitter, [&] {
        QSharedPointer<QObject> data(new QObject);
        sent = data.data();
        // The local pointer goes away when the lambda returns; the copy in the queued call keeps
        // the object alive until take() stores it.
        emit emitter.carry(data);
    });
    worker.start();
    // Keeps running this thread's event loop while it polls, without which the queued call would
    // never be delivered.
    QTRY_VERIFY_WITH_TIMEOUT(sink.received, 5000);
    QCOMPARE(sink.received.data(), sent);
    QCOMPARE(sink.deliveredIn, QThread::currentThread());
    worker.quit();
    // The thread must have finished before its QThread object is destroyed at the end of the
    // function.
    QVERIFY(worker.wait(5000));
    KeyMapper::getInstance()->unsubscribeFromKey(&recorder, &Recorder::slot1, QStringLiteral("queued"));
}

QTEST_GUILESS_MAIN(TestBus)
#include "tst_bus.moc"
