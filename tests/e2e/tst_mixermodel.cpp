// The stateful mixer behind the fake mixer: what it keeps of the lines it
// receives, what it answers, and the lines it has no place for.
#include "support/FakeMixer.h"
#include "support/MixerModel.h"

#include <QTcpSocket>
#include <QtTest>

// Each test speaks to the model as a real client would, over a local TCP socket. The same fixture
// then looks at both ends: the state the model holds, and the answer lines that come back to the
// client.
class TestMixerModel : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs this before each test function and each data row, and cleanup() after it, so no
    // row sees values or faults left by another.
    void init();
    void cleanup();

    void linesItHasNoPlaceFor_data();
    void linesItHasNoPlaceFor();
    void valuesLandOnTheSelectedType();
    void selectionIsAnsweredOnceTheLinkIsQuiet();
    void equalizerPerOutputAndPerHalf();
    void routingAndPresets();

private:
    void write(const QStringList &lines);
    // Lines the client has received so far, cut at CR.
    QStringList answers();

    FakeMixer *m_mixer = nullptr;
    MixerModel *m_model = nullptr;
    QTcpSocket *m_client = nullptr;
    QByteArray m_received;
};

void TestMixerModel::init()
{
    // The order is fixed by what each step needs: the mixer must listen before its port can be
    // used, the model takes a reference to the mixer, and the client connects last.
    m_mixer = new FakeMixer;
    QVERIFY(m_mixer->listen());
    m_model = new MixerModel(*m_mixer);
    m_client = new QTcpSocket;
    m_client->connectToHost(QHostAddress::LocalHost, m_mixer->port());
    QVERIFY(m_client->waitForConnected(5000));
    QVERIFY(m_mixer->waitForConnection());
    // One test object serves the whole run, so bytes left from the previous test would otherwise
    // be counted as answers in this one.
    m_received.clear();
}

void TestMixerModel::cleanup()
{
    // Reverse of init(): the model was built on a reference to the mixer, so it goes before the
    // mixer does.
    delete m_client;
    m_client = nullptr;
    delete m_model;
    m_model = nullptr;
    delete m_mixer;
    m_mixer = nullptr;
}

// Returns once the mixer has taken in as many new lines as were sent, so a test can look at the
// model's state right after it. Answers may still be on their way, which is why those are awaited
// separately.
void TestMixerModel::write(const QStringList &lines)
{
    // The mixer's list also holds lines of earlier calls. With 7 there already and 3 to send, the
    // wait ends at 10.
    const int before = m_mixer->lines().size();
    for (const QString &line : lines)
        m_client->write(line.toLatin1() + '\r');
    m_client->flush();
    QVERIFY(QTest::qWaitFor([&] { return m_mixer->lines().size() >= before + lines.size(); }, 5000));
}

// Gives all lines since m_received was last cleared and consumes none, so the QTRY macros can call
// it again and again while the list grows.
QStringList TestMixerModel::answers()
{
    m_received += m_client->readAll();
    QStringList lines = QString::fromLatin1(m_received).split(QLatin1Char('\r'));
    // "A\rB\rC" splits into A, B and C, and the unfinished C is dropped from the result only. It
    // stays in m_received and shows up once its CR has arrived. With nothing received, the single
    // empty part goes and the list is empty.
    lines.removeLast(); // what follows the last CR
    return lines;
}

void TestMixerModel::linesItHasNoPlaceFor_data()
{
    QTest::addColumn<bool>("varne8");
    QTest::addColumn<bool>("dante");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("fault"); // empty: none

    // Value 45 is the top of the range and has to pass; the row "level out of range" sends 46 to
    // pin the other side of the limit.
    QTest::newRow("Varne-14 levels") << false << false << QStringList{"KV3T7EN13=1", "KV3T7EN12=45", "KV3T7EN18=0"}
                                     << QString();
    QTest::newRow("Varne-14 Dante level without Dante")
        << false << false << QStringList{"KV3T7EN13=1", "KV3T7EN19=3"} << "device channel 19 has no setting";
    // Counterpart of the row above: the Dante flag alone decides whether channels from 19 on take
    // a level.
    QTest::newRow("Varne-14 Dante level with Dante") << false << true << QStringList{"KV3T7EN13=1", "KV3T7EN22=3"}
                                                     << QString();
    QTest::newRow("Varne-8 even channel") << true << false << QStringList{"KV3T7EN13=1", "KV3T7EN4=10"}
                                          << "device channel 4 has no setting";
    QTest::newRow("Varne-8 mute of channel 0") << true << true << QStringList{"KV3T7EN0MU=1"}
                                               << "no device channel 0 to mute";
    QTest::newRow("level out of range") << false << false << QStringList{"KV3T7EN13=1", "KV3T7EN3=46"}
                                        << "out of the range 0..45";
    QTest::newRow("delay of an input") << false << false << QStringList{"KV3T7EN13=10", "KV3T7EN3=5"}
                                       << "device channel 3 has no setting of type 10";
    QTest::newRow("limiter of an output") << false << false << QStringList{"KV3T7EN13=5", "KV3T7EN15=5"}
                                          << QString();
    QTest::newRow("a line without a value") << false << false << QStringList{"KV3T7EN13=1", "KV3T7EN3"}
                                                    << "not a command";
    // Type 14 can be selected here, but a value sent under it is refused. On the Varne-8 the same
    // type carries equalizer bands, as equalizerPerOutputAndPerHalf() shows.
    QTest::newRow("Varne-14 presets take no values") << false << false << QStringList{"KV3T7EN13=14", "KV3T7EN2=1"}
                                                     << "setting type 14 takes no values";
    QTest::newRow("Varne-8 routing mask 2") << true << false << QStringList{"KV3T7RTO3=2"} << "no routing mask 2";
    QTest::newRow("Varne-8 routing of Dante") << true << true << QStringList{"KV3T7RTO21=3"}
                                              << "no routing of device channel 21";
    QTest::newRow("Varne-14 equalizer output") << false << false << QStringList{"KV3T7EN13=13", "KV3T7EN15=1"}
                                               << QString();
    // One fault is expected for three lines, so the repeated EN13 line has to pass and only
    // channel 16 is refused.
    QTest::newRow("Varne-14 band 13") << false << false << QStringList{"KV3T7EN13=13", "KV3T7EN13=13", "KV3T7EN16=2"}
                                      << "no equalizer band on device channel 16";
    QTest::newRow("Varne-8 preset 2") << true << false << QStringList{"KV3T7PRE2=0,1"} << "no preset 2";
    // Storing preset 2 is a fault in the row above, while the same line with 0,0, which deletes,
    // is accepted.
    QTest::newRow("Varne-8 resets preset 2") << true << false << QStringList{"KV3T7PRE2=0,0"} << QString();
    QTest::newRow("Varne-8 asks the active output") << true << false << QStringList{"KV3T7EN14?"}
                                                    << "no equalizer outputs";
}

void TestMixerModel::linesItHasNoPlaceFor()
{
    QFETCH(bool, varne8);
    QFETCH(bool, dante);
    QFETCH(QStringList, lines);
    QFETCH(QString, fault);
    // Comes before any line is sent, since the variant and the Dante flag decide which channels
    // and types are accepted.
    m_model->reset(varne8, dante);
    write(lines);
    const QStringList faults = m_model->faults();
    if (fault.isEmpty()) {
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    } else {
        // Exactly one fault also proves that the lines leading up to the bad one, such as the type
        // selection, were accepted.
        QCOMPARE(faults.size(), 1);
        QVERIFY2(faults.first().contains(fault), qPrintable(faults.first()));
    }
}

void TestMixerModel::valuesLandOnTheSelectedType()
{
    m_model->reset(true, false);
    // EN13 selects the type for the values behind it: -2 goes to type 3 on channel 5, 14 to type 9
    // on channel 15, and 1 to type 11 on channel 19. The MU line sets a mute, not a value.
    write({"KV3T7EN13=3", "KV3T7EN5=-2", "KV3T7EN13=9", "KV3T7EN15=14", "KV3T7EN15MU=1", "KV3T7EN13=11",
           "KV3T7EN19=1"});
    QCOMPARE(m_model->value(3, 5), -2);
    QCOMPARE(m_model->value(9, 15), 14);
    // Channel 15 was written while type 9 was selected, so its value under type 3 must still be 0.
    QCOMPARE(m_model->value(3, 15), 0);
    QVERIFY(m_model->muted(15));
    QCOMPARE(m_model->value(11, 19), 1);
    QCOMPARE(m_model->selectedType(), 11);
    QVERIFY(m_model->faults().isEmpty());
}

void TestMixerModel::selectionIsAnsweredOnceTheLinkIsQuiet()
{
    m_model->reset(false, false);
    // The values right behind a selection are in its answer.
    write({"KV3T7EN13=9", "KV3T7EN3=-6"});
    QTRY_VERIFY(m_model->answersSent());
    QTRY_COMPARE(answers().size(), 16);
    QStringList got = answers();
    // The answer carries the selected type first and the channel's value second: 9, then the -6
    // sent after the selection.
    QCOMPARE(got.at(2), QStringLiteral("KV3T7EN3=9,-6,0,0,0"));
    // Index 2 is channel 3, yet index 12 is channel 14 and not 13, the number that selects the
    // type.
    QCOMPARE(got.at(12), QStringLiteral("KV3T7EN14=9,0,0,0,0"));
    m_received.clear();

    // Two selections in a row: both answered, in their order; the Varne-14
    // answers nothing for the Varne-8's preset type.
    write({"KV3T7EN13=15", "KV3T7EN13=10", "KV3T7EN13=5"});
    // Type 15 adds no line; types 10 and 5 bring two each, for channels 14 and 15, which makes 4.
    QTRY_COMPARE(answers().size(), 4);
    QCOMPARE(answers(), (QStringList{"KV3T7EN14=10,0,0,0,0", "KV3T7EN15=10,0,0,0,0", "KV3T7EN14=5,0,0,0,0",
                                     "KV3T7EN15=5,0,0,0,0"}));

    // The mixer's own report changes what it holds.
    m_received.clear();
    // The report names type 1 although type 5 is still selected. Its fields are type 1, level 0
    // and mute 1.
    QCOMPARE(m_model->reportMute(4, true), QStringLiteral("KV3T7EN4=1,0,1,0,0"));
    QTRY_COMPARE(answers(), QStringList{"KV3T7EN4=1,0,1,0,0"});
    QVERIFY(m_model->muted(4));
}

void TestMixerModel::equalizerPerOutputAndPerHalf()
{
    m_model->reset(false, false);
    // EN15=1 makes output 2 the active one, so EN4=3 goes to band 4 of output 2 and leaves output
    // 1 at 0.
    write({"KV3T7EN13=13", "KV3T7EN15=1", "KV3T7EN4=3", "KV3T7EN14?"});
    QCOMPARE(m_model->equalizerOutput(), 2);
    QCOMPARE(m_model->band(2, 4), 3);
    QCOMPARE(m_model->band(1, 4), 0);
    // The query is answered at once, the bands of output 2 once the link is quiet.
    QTRY_COMPARE(answers().size(), 13);
    QCOMPARE(answers().first(), QStringLiteral("KV3T7EN14=13,0,0,0,0"));
    // The answer to the query takes index 0, which puts band 4 at index 4 of the 13 lines.
    QCOMPARE(answers().at(4), QStringLiteral("KV3T7EN4=13,3,0,0,0"));

    m_model->reset(true, false);
    m_received.clear();
    // On the Varne-8 the type picks the half, 14 for the second and 13 for the first, and only odd
    // channels carry bands: channel 3 is band 2, channel 11 is band 6.
    write({"KV3T7EN13=14", "KV3T7EN3=-5", "KV3T7EN13=13", "KV3T7EN11=7"});
    QCOMPARE(m_model->band(2, 2), -5);
    QCOMPARE(m_model->band(1, 6), 7);
    QCOMPARE(m_model->equalizerOutput(), 1);
    // Two selections with six bands each: type 14 fills indexes 0 to 5 and type 13 fills 6 to 11.
    QTRY_COMPARE(answers().size(), 12);
    QCOMPARE(answers().at(1), QStringLiteral("KV3T7EN3=14,-5,0,0,0"));
    QCOMPARE(answers().at(11), QStringLiteral("KV3T7EN11=13,7,0,0,0"));
    QVERIFY(m_model->faults().isEmpty());
}

void TestMixerModel::routingAndPresets()
{
    m_model->reset(false, false);
    // The preset is stored between the two levels, so it holds 20 while the current level moves on
    // to 30. Without that last change, loading could not be told from doing nothing.
    write({"KV3T7RTO3=2", "KV3T7RTO3?", "KV3T7EN13=1", "KV3T7EN3=20", "KV3T7PRE4=0,1", "KV3T7EN3=30"});
    QCOMPARE(m_model->routing(3), 2);
    QVERIFY(m_model->presetStored(4));
    QTRY_VERIFY(answers().contains(QStringLiteral("KV3T7RTO3=2,0")));
    QTRY_VERIFY(answers().contains(QStringLiteral("KV3T7PRE4=0,1")));

    // Loading brings back what was stored; deleting the loaded preset leaves none loaded.
    write({"KV3T7RTO3=0", "KV3T7PRE4=1"});
    QCOMPARE(m_model->value(1, 3), 20);
    QCOMPARE(m_model->routing(3), 2);
    QCOMPARE(m_model->loadedPreset(), 4);
    QTRY_VERIFY(answers().contains(QStringLiteral("KV3T7PRE4=1,1")));
    write({"KV3T7PRE4=0,0", "KV3T7PRE4?"});
    QCOMPARE(m_model->loadedPreset(), 0);
    // The delete and the query each give this same line, hence two. Earlier answers for preset 4
    // read 0,1 and 1,1 and do not add to the count.
    QTRY_VERIFY(answers().count(QStringLiteral("KV3T7PRE4=0,0")) == 2);
    QVERIFY(m_model->faults().isEmpty());

    // The Varne-8 keeps its masks 1 and 3 and starts with 1 (output 1 off).
    m_model->reset(true, false);
    QCOMPARE(m_model->routing(5), 1);
    write({"KV3T7RTO5=3"});
    QCOMPARE(m_model->routing(5), 3);
}

// Needs no display: this main sets up a QCoreApplication, whose event loop is enough for the
// sockets and the waits.
QTEST_GUILESS_MAIN(TestMixerModel)
#include "tst_mixermodel.moc"
