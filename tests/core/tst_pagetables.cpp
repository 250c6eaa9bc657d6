/*
 * Looks up one text in two separate tables and compares the page path each returns, with an empty
 * path meaning no entry. The tables are not interchangeable: the recording page is "ROUTING TO
 * REC." in PageMap but "ROUTE" in TabMap, and each name is unknown to the other table.
 */
#include "core/PageMap.h"
#include "core/TabMap.h"

#include <QtTest>

class TestPageTables : public QObject
{
    Q_OBJECT
private slots:
    void lookups_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("pageOfName");
        QTest::addColumn<QString>("pageOfTab");

        QTest::newRow("MIX") << "MIX" << "qrc:/UI/Qml/Environments/MixEnvironment.qml"
                             << "qrc:/UI/Qml/Environments/MixEnvironment.qml";
        QTest::newRow("ROUTE") << "ROUTE" << "" << "qrc:/UI/Qml/Screens/RoutingToRecSettings.qml";
        QTest::newRow("PRESETS") << "PRESETS" << "" << "qrc:/UI/Qml/Environments/PresetEnvironment.qml";
        QTest::newRow("EQUALIZER") << "EQUALIZER" << "qrc:/UI/Qml/Screens/EqualizerSettings.qml"
                                   << "qrc:/UI/Qml/Screens/EqualizerSettings.qml";
        QTest::newRow("ROUTING TO REC.") << "ROUTING TO REC." << "qrc:/UI/Qml/Screens/RoutingToRecSettings.qml" << "";
        QTest::newRow("Store / Preset") << "Store / Preset" << "qrc:/UI/Qml/Environments/PresetEnvironment.qml"
                                        << "";
        // A text that neither table knows yields an empty path from both.
        QTest::newRow("Digital") << "Digital" << "" << "";
        // Lookups are case-sensitive: "MIX" has a page in both tables, "mix" in neither.
        QTest::newRow("mix") << "mix" << "" << "";
        QTest::newRow("empty") << "" << "" << "";
    }

    void lookups()
    {
        QFETCH(QString, name);
        QFETCH(QString, pageOfName);
        QFETCH(QString, pageOfTab);
        // A text built here, not the constant the tables were filled from.
        const QString key = QString::fromUtf8(name.toUtf8());
        QCOMPARE(PageMap::pagePath(key), pageOfName);
        QCOMPARE(TabMap::pagePathForTab(key), pageOfTab);
    }
};

QTEST_GUILESS_MAIN(TestPageTables)
#include "tst_pagetables.moc"
