// The EQUALIZER page of the real app against the fake mixer, on both models:
// the mixer's band reports (with the active-output query and its answer) on
// the right output's sliders, output selection, drags and Restore All as the
// exact lines the mixer receives.
#include "support/AppSession.h"
#include "support/EqualizerPageItems.h"
#include "support/ShellScene.h"

#include <QQuickItem>
#include <QtTest>

namespace {
const int Timeout = 5000;
// Long enough for a line that should not come to have come.
const int QuietMs = 300;

// A band report of the mixer for one device channel.
QByteArray report(int channel, int settingType, int value)
{
    return QStringLiteral("KV3T7EN%1=%2,%3,0,0,0\r").arg(channel).arg(settingType).arg(value).toLatin1();
}

QList<int> zeros(int count)
{
    return QVector<int>(count, 0).toList();
}

QStringList zeroLines(const QList<int> &channels)
{
    QStringList lines;
    for (int channel : channels)
        lines.append(QStringLiteral("KV3T7EN%1=0").arg(channel));
    return lines;
}
} // namespace

class TestE2eEqualizer : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void varne14();
    void varne8();
    void cleanup();
    void cleanupTestCase();

private:
    void openPage(AppSession::Model model);
    // The "EN" lines the mixer received since the last clear (keep-alive and
    // input-level traffic left out).
    QStringList settingLines();
    // Waits for exactly these lines, and a moment more for any extra one.
    bool waitForLines(const QStringList &expected);
    QQuickItem *button(int output);
    void selectOutput(int output, const QString &line);
    // Drags the band's grip up by `values` slider steps.
    void dragBand(int index, int values);
    void restoreAll(int output, const QStringList &lines);

    AppSession m_session;
};

void TestE2eEqualizer::initTestCase()
{
    APP_SESSION_REQUIRE_PRIVATE_NETWORK();
    QVERIFY(m_session.start());
}

// Back to a new device list, for the next model.
void TestE2eEqualizer::cleanup()
{
    if (m_session.find(QStringLiteral("mainWindowControl")))
        QVERIFY(m_session.disconnectToDeviceList());
}

void TestE2eEqualizer::cleanupTestCase()
{
    m_session.shutdown();
}

QStringList TestE2eEqualizer::settingLines()
{
    QStringList lines;
    for (const QString &line : m_session.mixer().lineTexts()) {
        if (line.startsWith(QLatin1String("KV3T7EN")))
            lines.append(line);
    }
    return lines;
}

bool TestE2eEqualizer::waitForLines(const QStringList &expected)
{
    if (!QTest::qWaitFor([&] { return settingLines().size() >= expected.size(); }, Timeout))
        return false;
    QTest::qWait(QuietMs);
    if (settingLines() != expected) {
        qWarning().noquote() << "received" << settingLines().join(' ') << "expected" << expected.join(' ');
        return false;
    }
    return true;
}

QQuickItem *TestE2eEqualizer::button(int output)
{
    return m_session.findItem(output == 1 ? QStringLiteral("out1button") : QStringLiteral("out2button"));
}

void TestE2eEqualizer::openPage(AppSession::Model model)
{
    QVERIFY(m_session.connectAs(model, false));
    QVERIFY(m_session.selectTab(QStringLiteral("EQUALIZER")));
    QTRY_VERIFY(m_session.visibleOnScreen(m_session.findItem(QStringLiteral("equalizerSettings"))));
    const bool varne8 = model == AppSession::Model::Varne8;
    QQuickItem *out1 = button(1);
    QQuickItem *out2 = button(2);
    QVERIFY(out1 && out2);
    QCOMPARE(ShellScene::findIn(out1, QStringLiteral("selectButtonText"))->property("text").toString(),
             varne8 ? QStringLiteral("Equalizer Low") : QStringLiteral("Output 1"));
    QCOMPARE(ShellScene::findIn(out2, QStringLiteral("selectButtonText"))->property("text").toString(),
             varne8 ? QStringLiteral("Equalizer High") : QStringLiteral("Output 2"));
    // The lit button is the output whose bands are shown.
    QVERIFY(out1->property("on").toBool());
    QVERIFY(!out2->property("on").toBool());
    QTRY_COMPARE(EqualizerPageItems::shownStrips(m_session.view()->rootObject()).size(), varne8 ? 6 : 12);
}

void TestE2eEqualizer::selectOutput(int output, const QString &line)
{
    m_session.mixer().clearLines();
    AppSession::click(button(output));
    QVERIFY(waitForLines({line}));
    QVERIFY(button(output)->property("on").toBool());
    QVERIFY(!button(3 - output)->property("on").toBool());
}

void TestE2eEqualizer::dragBand(int index, int values)
{
    QQuickItem *strip = EqualizerPageItems::shownStrips(m_session.view()->rootObject()).value(index);
    QQuickItem *grip = EqualizerPageItems::gripOf(strip);
    QQuickItem *slider = EqualizerPageItems::sliderOf(strip);
    QVERIFY(grip && slider);
    const QPointF from(grip->width() / 2, grip->height() / 2);
    const QPointF to = from - QPointF(0, values * slider->height() / 14.0);
    m_session.drag(grip, from, to, 4 * qAbs(values));
}

void TestE2eEqualizer::restoreAll(int output, const QStringList &lines)
{
    m_session.mixer().clearLines();
    AppSession::click(qobject_cast<QQuickItem *>(ShellScene::findIn(button(output), QStringLiteral("restoreAllPart"))));
    QVERIFY(waitForLines(lines));
    QObject *root = m_session.view()->rootObject();
    QTRY_COMPARE(EqualizerPageItems::shownValues(root), zeros(lines.size()));
}

void TestE2eEqualizer::varne14()
{
    openPage(AppSession::Model::Varne14);
    if (QTest::currentTestFailed())
        return;
    QObject *root = m_session.view()->rootObject();
    FakeMixer &mixer = m_session.mixer();
    const QList<int> values{-7, -5, -3, -1, 0, 1, 3, 5, 7, 2, -2, 4};

    // The report of the mixer's active output waits for the answer to the query.
    mixer.clearLines();
    QByteArray bands;
    for (int band = 1; band <= 12; ++band)
        bands += report(band, 13, values.at(band - 1));
    mixer.send(bands);
    QVERIFY(waitForLines({"KV3T7EN14?"}));
    QCOMPARE(EqualizerPageItems::shownValues(root), zeros(12));
    mixer.send(report(14, 13, 0));
    QTRY_VERIFY(button(2)->property("on").toBool());
    QVERIFY(!button(1)->property("on").toBool());
    QTRY_COMPARE(EqualizerPageItems::shownValues(root), values);
    QVERIFY(m_session.screenshot(QStringLiteral("equalizer-varne14.png")));

    // Output 1 has had no report: its bands are still 0.
    selectOutput(1, QStringLiteral("KV3T7EN14=1"));
    QTRY_COMPARE(EqualizerPageItems::shownValues(root), zeros(12));
    mixer.clearLines();
    dragBand(2, 3);
    QVERIFY(waitForLines({"KV3T7EN3=1", "KV3T7EN3=2", "KV3T7EN3=3"}));
    QCOMPARE(EqualizerPageItems::shownValues(root).value(2), 3);
    restoreAll(1, zeroLines({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));

    selectOutput(2, QStringLiteral("KV3T7EN15=1"));
    QTRY_COMPARE(EqualizerPageItems::shownValues(root), values);
    mixer.clearLines();
    dragBand(11, -2);
    QVERIFY(waitForLines({"KV3T7EN12=3", "KV3T7EN12=2"}));
    restoreAll(2, zeroLines({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));

    // A later report the mixer names Output 1 for lights Output 1 and shows there.
    mixer.clearLines();
    mixer.send(report(1, 13, 6) + report(2, 13, -6));
    QVERIFY(waitForLines({"KV3T7EN14?"}));
    mixer.send(report(14, 13, 1));
    QTRY_VERIFY(button(1)->property("on").toBool());
    QTRY_COMPARE(EqualizerPageItems::shownValues(root).mid(0, 3), (QList<int>{6, -6, 0}));
}

void TestE2eEqualizer::varne8()
{
    openPage(AppSession::Model::Varne8);
    if (QTest::currentTestFailed())
        return;
    QObject *root = m_session.view()->rootObject();
    FakeMixer &mixer = m_session.mixer();
    const QList<int> low{-6, -3, 0, 2, 4, 7};
    const QList<int> high{5, 3, 1, -1, -3, -5};

    // Each half comes as its own setting type, on the odd device channels.
    mixer.clearLines();
    QByteArray upper;
    for (int band = 1; band <= 6; ++band)
        upper += report(2 * band - 1, 14, high.at(band - 1));
    mixer.send(upper);
    QTRY_VERIFY(button(2)->property("on").toBool());
    QTRY_COMPARE(EqualizerPageItems::shownValues(root), high);
    QByteArray lower;
    for (int band = 1; band <= 6; ++band)
        lower += report(2 * band - 1, 13, low.at(band - 1));
    mixer.send(lower);
    QTRY_VERIFY(button(1)->property("on").toBool());
    QTRY_COMPARE(EqualizerPageItems::shownValues(root), low);
    QVERIFY(m_session.screenshot(QStringLiteral("equalizer-varne8.png")));
    // No active-output query on the Varne-8.
    QVERIFY(waitForLines({}));

    mixer.clearLines();
    dragBand(1, 2);
    QVERIFY(waitForLines({"KV3T7EN3=-2", "KV3T7EN3=-1"}));
    restoreAll(1, zeroLines({1, 3, 5, 7, 9, 11}));

    selectOutput(2, QStringLiteral("KV3T7EN13=14"));
    QTRY_COMPARE(EqualizerPageItems::shownValues(root), high);
    mixer.clearLines();
    dragBand(5, 1);
    QVERIFY(waitForLines({"KV3T7EN11=-4"}));
    restoreAll(2, zeroLines({1, 3, 5, 7, 9, 11}));

    selectOutput(1, QStringLiteral("KV3T7EN13=13"));
    QCOMPARE(EqualizerPageItems::shownValues(root), zeros(6));

    // Back on the page, its tab has selected the lower half: the page lights
    // and shows the lower half at once, not the upper one it left on, even
    // though this mixer never answers the selection.
    selectOutput(2, QStringLiteral("KV3T7EN13=14"));
    mixer.send(upper);
    QTRY_COMPARE(EqualizerPageItems::shownValues(root), high);
    QVERIFY(m_session.selectTab(QStringLiteral("MIX")));
    QVERIFY(m_session.selectTab(QStringLiteral("EQUALIZER")));
    QCOMPARE(settingLines(), QStringList{QStringLiteral("KV3T7EN13=13")});
    QVERIFY(button(1)->property("on").toBool());
    QVERIFY(!button(2)->property("on").toBool());
    QTRY_COMPARE(EqualizerPageItems::shownValues(root), zeros(6));
    // A move and Restore All now land on the half that is lit.
    mixer.clearLines();
    dragBand(0, 1);
    QVERIFY(waitForLines({"KV3T7EN1=1"}));
    QCOMPARE(EqualizerPageItems::shownValues(root).value(0), 1);
    restoreAll(1, zeroLines({1, 3, 5, 7, 9, 11}));
}

QTEST_MAIN(TestE2eEqualizer)
#include "tst_e2e_equalizer.moc"
