// Channel labels and their settings store, isolated in a temporary folder.
#include "core/LabelMap.h"

#include <QDate>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

namespace {
using Labels = QMap<int, QString>;

// The caller owns the returned object. The names come from LabelMap itself, so the helpers read
// and write the store under the names the class publishes.
QSettings *openStore()
{
    return new QSettings(QSettings::NativeFormat, QSettings::UserScope, QString::fromLatin1(LabelMap::organizationName()),
                         QString::fromLatin1(LabelMap::applicationName()));
}

// The store's content as key=value lines, sorted; today's date as <today>.
QStringList storeContent()
{
    // A new QSettings on each call still sees what the table has saved, because QSettings objects
    // on the same store in one process share their data.
    QScopedPointer<QSettings> s(openStore());
    QStringList out;
    const QStringList keys = s->allKeys();
    for (const QString &k : keys) {
        const QVariant v = s->value(k);
        QString text = v.toString();
        // Only a value still typed as a date is replaced, and only if it is today's. QDate(2020,
        // 1, 2) stays "date=2020-01-02", which lets a test tell an untouched date from one
        // rewritten by a save.
        if (v.userType() == QMetaType::QDate && v.toDate() == QDate::currentDate())
            text = QStringLiteral("<today>");
        out << k + QLatin1Char('=') + text;
    }
    // Whole lines are sorted as text, so "18=Mix R" comes before "1=Lead": the second characters
    // are '8' and '=', and '8' has the lower code. Expected lists must be written in this order.
    out.sort();
    return out;
}

void writeStore(const QVariantMap &content)
{
    QScopedPointer<QSettings> s(openStore());
    // Without this, keys from an earlier write would survive. It also makes writeStore({}) the way
    // to empty the store.
    s->clear();
    for (auto it = content.constBegin(); it != content.constEnd(); ++it)
        s->setValue(it.key(), it.value());
    s->sync();
}

// Deleting the table is how it saves.
void dropTable()
{
    // Any pointer taken from getInstance() before this call dangles afterwards, so tests must
    // fetch the table again.
    delete LabelMap::getInstance();
}
} // namespace

// QtTest calls init() before every data row, so each row starts with an empty store and no edits.
// The folder is a member so that it outlives all the slots, including the last save in
// cleanupTestCase(), and is removed with the test object.
class TestLabels : public QObject
{
    Q_OBJECT
    QTemporaryDir dir;

private slots:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        // setPath() affects only QSettings objects created later, so this has to come before the
        // first openStore() and the first use of the table.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
        QScopedPointer<QSettings> s(openStore());
        // On platforms where the native format has no file path to redirect, setPath() has no
        // effect. Failing here stops QtTest from running the tests, and with them init(), which
        // would otherwise clear the user's real settings.
        QVERIFY2(s->fileName().startsWith(dir.path()), qPrintable(s->fileName()));
    }

    void init()
    {
        // The table goes first because deleting it can save. In the other order, edits left by the
        // previous test would land in the store just emptied.
        dropTable();
        writeStore({});
    }

    void cleanupTestCase() { dropTable(); }

    // The rows probe the ends of each run of keys and the gaps between them. Output labels count
    // from key 14 (15 - 13 = 2) and DANTE labels from key 19 (22 - 18 = 4). A key without a
    // channel gives an empty text, not an error.
    void defaults_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("label");
        QTest::newRow("1") << 1 << "Input 1";
        QTest::newRow("7") << 7 << "Input 7";
        QTest::newRow("12") << 12 << "Input 12";
        QTest::newRow("13 does not exist") << 13 << "";
        QTest::newRow("14") << 14 << "Output 1";
        QTest::newRow("15") << 15 << "Output 2";
        QTest::newRow("16 does not exist") << 16 << "";
        QTest::newRow("17") << 17 << "USB L";
        QTest::newRow("18") << 18 << "USB R";
        QTest::newRow("19") << 19 << "DANTE 1";
        QTest::newRow("22") << 22 << "DANTE 4";
        QTest::newRow("0") << 0 << "";
        QTest::newRow("23") << 23 << "";
    }

    void defaults()
    {
        QFETCH(int, key);
        QFETCH(QString, label);
        // Nothing has been loaded or edited at this point, so the label can only be the default.
        QCOMPARE(LabelMap::getInstance()->getLabel(key), label);
    }

    // An edit shows at once and is saved, with "ip" and "date", when the
    // table is deleted; an ignored one changes nothing and saves nothing.
    void setLabel_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QStringList>("stored");

        QTest::newRow("input") << 3 << "Kick 3" << "Kick 3" << QStringList{"3=Kick 3", "date=<today>", "ip=10.0.0.5"};
        QTest::newRow("dante") << 22 << "Mic 4" << "Mic 4" << QStringList{"22=Mic 4", "date=<today>", "ip=10.0.0.5"};
        // An empty label does not blank the channel: the default stays visible and, as no edit is
        // recorded, not even "ip" or "date" is written.
        QTest::newRow("empty label") << 3 << "" << "Input 3" << QStringList{};
        // Editing a key that has no channel must not create one, so the label still reads as empty
        // afterwards.
        QTest::newRow("missing key 13") << 13 << "X" << "" << QStringList{};
        QTest::newRow("missing key 23") << 23 << "X" << "" << QStringList{};
    }

    void setLabel()
    {
        QFETCH(int, key);
        QFETCH(QString, label);
        QFETCH(QString, shown);
        QFETCH(QStringList, stored);

        LabelMap *table = LabelMap::getInstance();
        // The store is empty, so this brings in no labels. It gives the table the address that is
        // later saved as "ip".
        table->loadLabels(QStringLiteral("10.0.0.5"));
        table->setLabel(key, label);
        QCOMPARE(table->getLabel(key), shown);
        // The save happens here, so the store can only be checked after this line, and the local
        // pointer must not be used again.
        dropTable();
        QCOMPARE(storeContent(), stored);
        // The next use starts from the defaults.
        QCOMPARE(LabelMap::getInstance()->getLabel(3), QStringLiteral("Input 3"));
    }

    void latestEditOfEachKeyIsSavedWithToday()
    {
        LabelMap *table = LabelMap::getInstance();
        table->loadLabels(QStringLiteral("192.168.1.20"));
        table->setLabel(18, QStringLiteral("Mix R"));
        table->setLabel(1, QStringLiteral("Vox"));
        // The second edit of key 1 replaces the first, so "Vox" must not appear in the store.
        table->setLabel(1, QStringLiteral("Lead"));
        dropTable();

        QCOMPARE(storeContent(), (QStringList{"18=Mix R", "1=Lead", "date=<today>", "ip=192.168.1.20"}));
    }

    // Loading from the store: only for the address it was saved for; any key
    // that is not a channel key changes nothing; loaded labels are not edits.
    void loadLabels_data()
    {
        QTest::addColumn<QVariantMap>("store");
        QTest::addColumn<QString>("address");
        QTest::addColumn<Labels>("expected");

        // Besides two real channels, the store holds keys that must be ignored: 0, 13 and 99 are
        // numbers without a channel, and "abc" is no number. The old date would turn into <today>
        // if a load caused a save.
        const QVariantMap forA{{"ip", "10.0.0.1"},  {"date", QDate(2020, 1, 2)}, {"1", "Kick"},
                               {"22", "Talk"},      {"0", "zero"},               {"13", "none"},
                               {"99", "far"},       {"abc", "text"}};
        // Key 2 is not stored and keeps its default. Key 13 stays empty although the store has
        // "none" for it.
        QTest::newRow("same address") << forA << "10.0.0.1" << Labels{{1, "Kick"}, {22, "Talk"}, {2, "Input 2"}, {13, ""}};
        QTest::newRow("other address") << forA << "10.0.0.2" << Labels{{1, "Input 1"}, {22, "DANTE 4"}};
        // Stored and requested address are equal here, yet nothing is applied: an empty address
        // never counts as a match.
        QTest::newRow("empty address") << QVariantMap{{"ip", ""}, {"1", "Kick"}} << ""
                                       << Labels{{1, "Input 1"}};
        QTest::newRow("no ip stored") << QVariantMap{{"1", "Kick"}} << "10.0.0.1" << Labels{{1, "Input 1"}};
    }

    void loadLabels()
    {
        QFETCH(QVariantMap, store);
        QFETCH(QString, address);
        QFETCH(Labels, expected);
        writeStore(store);
        // Taken through the same formatting as the later check, so the two lists differ only if
        // the store itself changed.
        const QStringList storedBefore = storeContent();

        LabelMap *table = LabelMap::getInstance();
        table->loadLabels(address);
        for (auto it = expected.constBegin(); it != expected.constEnd(); ++it)
            QCOMPARE(table->getLabel(it.key()), it.value());
        dropTable();
        // Nothing was edited, so nothing was written, not even the date.
        QCOMPARE(storeContent(), storedBefore);
    }

    void emptyStoredValueRemovesKeyOnMatchingLoad()
    {
        writeStore({{"ip", "10.0.0.1"}, {"1", "Kick"}, {"2", ""}});
        LabelMap::getInstance()->loadLabels(QStringLiteral("10.0.0.2"));
        // The address does not match, so the load leaves the store alone, including the empty
        // value of key 2.
        QCOMPARE(storeContent(), (QStringList{"1=Kick", "2=", "ip=10.0.0.1"}));

        LabelMap::getInstance()->loadLabels(QStringLiteral("10.0.0.1"));
        // Checked while the table is still alive, which shows that the load itself removes the
        // empty key, not the save on deletion. No "date" appears, so this clean-up does not count
        // as an edit.
        QCOMPARE(storeContent(), (QStringList{"1=Kick", "ip=10.0.0.1"}));
        QCOMPARE(LabelMap::getInstance()->getLabel(1), QStringLiteral("Kick"));
        QCOMPARE(LabelMap::getInstance()->getLabel(2), QStringLiteral("Input 2"));
    }

    // Mixer A's labels come back for A only, across tables.
    void labelsFollowTheirMixer()
    {
        LabelMap::getInstance()->loadLabels(QStringLiteral("10.0.0.1"));
        LabelMap::getInstance()->setLabel(5, QStringLiteral("Bass"));
        dropTable();

        LabelMap::getInstance()->loadLabels(QStringLiteral("10.0.0.2"));
        QCOMPARE(LabelMap::getInstance()->getLabel(5), QStringLiteral("Input 5"));
        dropTable();

        LabelMap::getInstance()->loadLabels(QStringLiteral("10.0.0.1"));
        QCOMPARE(LabelMap::getInstance()->getLabel(5), QStringLiteral("Bass"));
    }

    // Saving for the stored address adds to its labels; saving for another
    // address drops the old mixer's labels, which would otherwise be applied
    // to the new one.
    void saveForAnotherAddress_data()
    {
        QTest::addColumn<QString>("second");
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QString>("label1");
        QTest::newRow("same mixer") << "10.0.0.1" << QStringList{"1=Kick", "2=Snare", "date=<today>", "ip=10.0.0.1"}
                                    << "Kick";
        QTest::newRow("other mixer") << "10.0.0.2" << QStringList{"2=Snare", "date=<today>", "ip=10.0.0.2"}
                                     << "Input 1";
    }

    void saveForAnotherAddress()
    {
        QFETCH(QString, second);
        QFETCH(QStringList, stored);
        QFETCH(QString, label1);

        LabelMap::getInstance()->loadLabels(QStringLiteral("10.0.0.1"));
        LabelMap::getInstance()->setLabel(1, QStringLiteral("Kick"));
        dropTable();

        LabelMap::getInstance()->loadLabels(second);
        LabelMap::getInstance()->setLabel(2, QStringLiteral("Snare"));
        dropTable();
        QCOMPARE(storeContent(), stored);

        // A fresh table reads back what the second save left. Key 2 is found in both rows because
        // the store now belongs to this address; key 1 is found only if the address never changed.
        LabelMap::getInstance()->loadLabels(second);
        QCOMPARE(LabelMap::getInstance()->getLabel(1), label1);
        QCOMPARE(LabelMap::getInstance()->getLabel(2), QStringLiteral("Snare"));
    }

    // A table that outlives a connection: loading for another address starts
    // from the defaults and forgets the edits made for the previous one; a
    // load for the same address keeps them.
    void reloadOnLiveTable_data()
    {
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("label1");
        QTest::addColumn<QString>("label2");
        QTest::addColumn<QStringList>("stored");
        QTest::newRow("same mixer") << "10.0.0.1" << "Kick" << "Vox"
                                    << QStringList{"1=Kick", "2=Vox", "date=<today>", "ip=10.0.0.1"};
        // Nothing left to save: the store is as it was.
        QTest::newRow("other mixer") << "10.0.0.2" << "Input 1" << "Input 2"
                                     << QStringList{"1=Kick", "date=2020-01-02", "ip=10.0.0.1"};
        // Loading with an empty address also resets the table and drops the pending edit, just
        // like a different address.
        QTest::newRow("no address") << "" << "Input 1" << "Input 2"
                                    << QStringList{"1=Kick", "date=2020-01-02", "ip=10.0.0.1"};
    }

    void reloadOnLiveTable()
    {
        QFETCH(QString, second);
        QFETCH(QString, label1);
        QFETCH(QString, label2);
        QFETCH(QStringList, stored);
        // The old date shows whether a save took place: it stays 2020-01-02 if the edit was
        // forgotten and becomes <today> if it was kept.
        writeStore({{"ip", "10.0.0.1"}, {"date", QDate(2020, 1, 2)}, {"1", "Kick"}});

        LabelMap *table = LabelMap::getInstance();
        table->loadLabels(QStringLiteral("10.0.0.1"));
        // This edit is still unsaved when the second load arrives. For the same address it
        // survives and is written on deletion next to the stored "1=Kick".
        table->setLabel(2, QStringLiteral("Vox"));
        table->loadLabels(second);
        QCOMPARE(table->getLabel(1), label1);
        QCOMPARE(table->getLabel(2), label2);
        dropTable();
        QCOMPARE(storeContent(), stored);
    }
};

// Runs on a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestLabels)
#include "tst_labels.moc"
