/*
 * Checks the small objects that carry values between the program's parts. Outgoing messages must
 * return what their constructors were given. The parsed-data classes are checked through Qt's
 * property system: each table row supplies a factory and the expected defaults, and one generic
 * test walks the properties. The device flags live in a shared instance, so their test has to
 * leave them as it found them.
 */
#include "core/DeviceType.h"
#include "core/PresetParsedData.h"
#include "core/RemoteControlParsedData.h"
#include "core/RoutingParsedData.h"
#include "core/SettingsParsedData.h"
#include "core/UpdatedMuteValue.h"
#include "core/UpdatedRoutingValue.h"
#include "core/UpdatedSettingValues.h"

#include <QMetaProperty>
#include <QSignalSpy>
#include <QtTest>
#include <functional>
#include <memory>

using Factory = std::function<QObject *()>;
// Needed so that a table column can hold a factory and QFETCH can read it back.
Q_DECLARE_METATYPE(Factory)

class TestMessages : public QObject
{
    Q_OBJECT
private slots:
    void outgoingMessages();
    void parsedDataDefaultsAndNotify_data();
    void parsedDataDefaultsAndNotify();
    void deviceFlags();
};

void TestMessages::outgoingMessages()
{
    const UpdatedSettingValues setting(13, 7);
    QCOMPARE(setting.channelNumber(), 13);
    QCOMPARE(setting.settingValue(), 7.0);
    QCOMPARE(setting.parent(), nullptr);

    const UpdatedMuteValue mute(15, true);
    QCOMPARE(mute.channelNumber(), 15);
    QVERIFY(mute.muteStatus());

    const UpdatedRoutingValue routing(5, 14, 3);
    QCOMPARE(routing.channelNumber(), 5);
    QCOMPARE(routing.outChannel(), 14);
    QCOMPARE(routing.routingValue(), 3);
}

void TestMessages::parsedDataDefaultsAndNotify_data()
{
    QTest::addColumn<Factory>("make");
    QTest::addColumn<QVariantMap>("defaults");

    // The row stores a function, not an object, so the object is built only when its row runs and
    // has a single owner there.
    QTest::newRow("settings") << Factory([] { return new SettingsParsedData; })
                              << QVariantMap{{"channelNumber", 1}, {"channelSettings", 1}, {"settingValue", 0.0},
                                             {"muteStatus", false}, {"onStatus", false}, {"peakStatus", false}};
    QTest::newRow("routing") << Factory([] { return new RoutingParsedData; })
                             << QVariantMap{{"channelNumber", 1}, {"routingValue", 0}, {"danteValue", 0}};
    QTest::newRow("preset") << Factory([] { return new PresetParsedData; })
                            << QVariantMap{{"presetNumber", 1}, {"presetStatus", false}, {"configStatus", false}};
    QTest::newRow("remote control") << Factory([] { return new RemoteControlParsedData; })
                                    << QVariantMap{{"remoteControlStatus", false}};
}

void TestMessages::parsedDataDefaultsAndNotify()
{
    QFETCH(Factory, make);
    QFETCH(QVariantMap, defaults);

    std::unique_ptr<QObject> data(make());
    QCOMPARE(data->parent(), nullptr);
    const QMetaObject *meta = data->metaObject();
    // Subtracting the offset leaves out inherited properties such as objectName. With the check by
    // name below, a property added to a class without a default here fails the test.
    QCOMPARE(meta->propertyCount() - meta->propertyOffset(), defaults.size());
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        const QString name = QString::fromLatin1(property.name());
        QVERIFY2(defaults.contains(name), qPrintable(name));
        QCOMPARE(property.read(data.get()), defaults.value(name));

        // Writing the value it already holds still notifies.
        QVERIFY(property.hasNotifySignal());
        QSignalSpy spy(data.get(), property.notifySignal());
        QVERIFY(property.write(data.get(), defaults.value(name)));
        QCOMPARE(spy.count(), 1);
    }
}

void TestMessages::deviceFlags()
{
    DeviceType *flags = DeviceType::getInstance();
    QCOMPARE(flags, DeviceType::getInstance());
    QVERIFY(!flags->varneVersion());
    QVERIFY(!flags->danteState());

    QSignalSpy model(flags, &DeviceType::varneVersionChanged);
    QSignalSpy dante(flags, &DeviceType::danteStateChanged);
    flags->setDanteState(true);
    flags->setDanteState(true);
    // The flag is already false, yet one notification is expected, as with the repeated true
    // above.
    flags->setVarneVersion(false);
    QCOMPARE(dante.count(), 2);
    QCOMPARE(model.count(), 1);
    QVERIFY(flags->danteState());
    // Puts the shared flag back to its initial value.
    flags->setDanteState(false);
}

QTEST_GUILESS_MAIN(TestMessages)
#include "tst_messages.moc"
