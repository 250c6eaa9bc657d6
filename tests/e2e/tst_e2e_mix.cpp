#include "controls/shell/QmlAttributes.h"
#include "core/DeviceType.h"
#include "device/ParserSelector.h"
#include "support/AppSession.h"
#include "support/ShellScene.h"

#include <QQuickItem>
#include <QQuickView>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QtMath>
#include <QtTest>

// The MIX page of the real app against the fake mixer playing a Varne-14 with
// Dante and a Varne-8 without: the user's moves arrive at the mixer as exact
// lines, and the mixer's reports show on the page.
class TestEndToEndMix : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void varne14FaderMuteAndTypedLevel();
    void varne14WheelButtonAndPan();
    void varne14LabelEditSendsNothing();
    void varne14DanteAndOutputs();
    void varne14ReportsShowOnThePage();
    void varne14Screenshot();
    void reportWhileDraggingMovesNothing();
    void slowDragFollowsThePointer_data();
    void slowDragFollowsThePointer();
    void varne8SendsToItsOwnChannels();
    void varne8ReportsShowOnThePage();
    void varne8Screenshot();
    void varne8DanteColumnsTakeNothing();
    void cleanupTestCase();

private:
    QQuickItem *column(const QString &name) const { return m_session.findItem(name); }
    static QQuickItem *in(QQuickItem *column, const char *name)
    {
        return qobject_cast<QQuickItem *>(ShellScene::findIn(column, QString::fromLatin1(name)));
    }
    static QString text(QQuickItem *column, const char *name) { return in(column, name)->property("text").toString(); }
    // The lines the mixer received since the last clear, without the link's
    // keep-alive and the remote-control enabler's answer to it.
    QStringList commands() const;
    bool expectCommands(const QStringList &expected);
    bool settle() const;
    void clickColumn(QQuickItem *column);
    // Opens the column with clicks, first closing the one that hides it.
    void open(QQuickItem *column);
    void clickTab(const QString &name);
    void typeInto(QQuickItem *editor, const QString &typed);
    // On the Digital tab: the Dante 1 column is dimmed, and its mute, fader
    // and level text take nothing.
    void danteColumnTakesNothing();
    // Presses the item's centre, moves once to the point (in the item's
    // coordinates) and releases there.
    void dragTo(QQuickItem *item, const QPointF &to);
    // Closes every open column of the shown list and the output panel.
    void closeAll();
    // A slow drag: presses the item's centre, moves by `by` scene pixels
    // `steps` times with a frame drawn after each move; the last point.
    QPoint pressAndMove(QQuickItem *item, const QPoint &by, int steps);
    QPoint moveInSteps(QPoint at, const QPoint &by, int steps);
    void release(const QPoint &at) { QTest::mouseRelease(m_session.view(), Qt::LeftButton, Qt::NoModifier, at); }
    // The values of the lines after `selection` that all start with
    // `prefix`; false (with the lines in `why`) when another line came.
    static bool valuesSent(const QStringList &lines, const QString &selection, const QString &prefix,
                           QList<int> &values, QString &why);
    void report(const QByteArray &line) { m_session.mixer().send(line + '\r'); }

    AppSession m_session;
};

void TestEndToEndMix::initTestCase()
{
    APP_SESSION_REQUIRE_PRIVATE_NETWORK();
    QVERIFY(m_session.start());
    QVERIFY(m_session.connectAs(AppSession::Model::Varne14, true));
    QVERIFY(settle());
}

QStringList TestEndToEndMix::commands() const
{
    QStringList out;
    for (const QString &line : const_cast<AppSession &>(m_session).mixer().lineTexts()) {
        if (line != QLatin1String("KV3T7DRI=1") && line != QLatin1String("KV3T7CS1=0"))
            out << line;
    }
    return out;
}

bool TestEndToEndMix::expectCommands(const QStringList &expected)
{
    (void)QTest::qWaitFor([&] { return commands().size() >= expected.size(); }, 3000);
    QTest::qWait(100); // nothing more may follow
    if (commands() != expected)
        qWarning() << "received" << commands() << "expected" << expected;
    const bool same = commands() == expected;
    m_session.mixer().clearLines();
    return same;
}

bool TestEndToEndMix::settle() const
{
    // The lists place their columns when the scene is next drawn.
    QSignalSpy drawn(m_session.view(), &QQuickWindow::frameSwapped);
    m_session.view()->update();
    return drawn.wait(2000);
}

void TestEndToEndMix::clickColumn(QQuickItem *column)
{
    QVERIFY(settle());
    QQuickItem *strip = in(column, "inputStripColumn");
    if (!strip)
        strip = in(column, "outputStripColumn");
    QTest::mouseClick(m_session.view(), Qt::LeftButton, Qt::NoModifier,
                      strip->mapToScene(QPointF(4, strip->height() * 0.45)).toPoint());
    QVERIFY(settle());
}

void TestEndToEndMix::open(QQuickItem *column)
{
    QVERIFY(column);
    QVERIFY(settle());
    // A column hidden by the open one of its list shows once that one is closed.
    const QString list = column->objectName().section(QLatin1Char('_'), 0, 0);
    for (int i = 0; !column->isVisible() && i < 12; ++i) {
        QQuickItem *other = m_session.findItem(QStringLiteral("%1_%2").arg(list).arg(i));
        if (other && other->property("isOpen").toBool())
            clickColumn(other);
    }
    if (!column->property("isOpen").toBool())
        clickColumn(column);
    QTRY_VERIFY(column->property("isOpen").toBool());
}

void TestEndToEndMix::clickTab(const QString &name)
{
    AppSession::click(m_session.findItem(QStringLiteral("tab_") + name));
    QVERIFY(settle());
}

void TestEndToEndMix::typeInto(QQuickItem *editor, const QString &typed)
{
    AppSession::click(editor);
    QVERIFY(editor->hasActiveFocus());
    for (const QChar c : typed)
        QTest::keyClick(m_session.view(), c.toLatin1());
    QTest::keyClick(m_session.view(), Qt::Key_Return);
}

void TestEndToEndMix::dragTo(QQuickItem *item, const QPointF &to)
{
    const QPointF centre(item->width() / 2, item->height() / 2);
    m_session.drag(item, centre, to, 1);
}

void TestEndToEndMix::closeAll()
{
    for (const char *list : {"analogColumn", "digitalColumn", "outputColumn"}) {
        for (int i = 0; i < 12; ++i) {
            QQuickItem *other = column(QStringLiteral("%1_%2").arg(QLatin1String(list)).arg(i));
            if (other && other->isVisible() && other->property("isOpen").toBool())
                clickColumn(other);
        }
    }
}

QPoint TestEndToEndMix::pressAndMove(QQuickItem *item, const QPoint &by, int steps)
{
    const QPoint at = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    QTest::mousePress(m_session.view(), Qt::LeftButton, Qt::NoModifier, at);
    return moveInSteps(at, by, steps);
}

QPoint TestEndToEndMix::moveInSteps(QPoint at, const QPoint &by, int steps)
{
    for (int i = 0; i < steps; ++i) {
        at += by;
        QTest::mouseMove(m_session.view(), at);
        (void)settle();
    }
    return at;
}

bool TestEndToEndMix::valuesSent(const QStringList &lines, const QString &selection, const QString &prefix,
                                 QList<int> &values, QString &why)
{
    why = lines.join(QLatin1Char(' '));
    if (lines.value(0) != selection)
        return false;
    for (const QString &line : lines.mid(1)) {
        if (!line.startsWith(prefix))
            return false;
        values << line.mid(prefix.size()).toInt();
    }
    return true;
}

void TestEndToEndMix::varne14FaderMuteAndTypedLevel()
{
    m_session.mixer().clearLines();
    QQuickItem *input3 = column(QStringLiteral("analogColumn_2"));
    QVERIFY(input3);
    QQuickItem *grip = in(input3, "sliderGrip");

    // To the top in one move, then back down in many.
    dragTo(grip, QPointF(grip->width() / 2, -in(input3, "stripFader")->height()));
    QVERIFY(expectCommands({"KV3T7EN13=1", "KV3T7EN3=45"}));
    QCOMPARE(text(input3, "stripLevelText"), QStringLiteral("15 dB"));
    // The touched column opened.
    QVERIFY(input3->property("isOpen").toBool());

    QVERIFY(settle());
    const double height = in(input3, "stripFader")->height();
    m_session.drag(grip, QPointF(grip->width() / 2, grip->height() / 2),
                   QPointF(grip->width() / 2, grip->height() / 2 + height + 20), 15);
    (void)QTest::qWaitFor([&] { return commands().contains(QStringLiteral("KV3T7EN3=0")); }, 3000);
    QStringList lines = commands();
    QCOMPARE(lines.value(0), QStringLiteral("KV3T7EN13=1"));
    int last = 46;
    for (const QString &line : lines.mid(1)) {
        QVERIFY2(line.startsWith(QLatin1String("KV3T7EN3=")), qPrintable(line));
        const int value = line.mid(9).toInt();
        QVERIFY2(value < last, qPrintable(lines.join(' ')));
        last = value;
    }
    QCOMPARE(last, 0);
    QCOMPARE(text(input3, "stripLevelText"), QStringLiteral("-oo dB"));
    m_session.mixer().clearLines();

    // Mute on another input: its selection, then the mute itself.
    QQuickItem *input8 = column(QStringLiteral("analogColumn_7"));
    QVERIFY(settle());
    AppSession::click(in(input8, "stripMuteArea"));
    QVERIFY(expectCommands({"KV3T7EN13=1", "KV3T7EN8MU=1"}));
    AppSession::click(in(input8, "stripMuteArea"));
    QVERIFY(expectCommands({"KV3T7EN13=1", "KV3T7EN8MU=0"}));

    // A typed level.
    QQuickItem *input2 = column(QStringLiteral("analogColumn_1"));
    QVERIFY(settle());
    typeInto(in(input2, "stripLevelText"), QStringLiteral("-12"));
    QVERIFY(expectCommands({"KV3T7EN13=1", "KV3T7EN2=18"}));
    QCOMPARE(text(input2, "stripLevelText"), QStringLiteral("-12 dB"));
    typeInto(in(input2, "stripLevelText"), QStringLiteral("-62"));
    QVERIFY(expectCommands({"KV3T7EN13=1", "KV3T7EN2=1"}));
    QCOMPARE(text(input2, "stripLevelText"), QStringLiteral("-63 dB"));
}

void TestEndToEndMix::varne14WheelButtonAndPan()
{
    QQuickItem *input1 = column(QStringLiteral("analogColumn_0"));
    open(input1);
    m_session.mixer().clearLines();

    // The treble knob from the top (0 dB) to 200 degrees: step 1.
    QQuickItem *treble = in(input1, "inputWheel_0");
    QQuickItem *knob = in(treble, "wheelKnob");
    QQuickItem *handle = in(treble, "wheelHandle");
    const QPointF target = knob->mapToItem(handle, AppSession::knobRimPoint(knob, 200));
    dragTo(handle, target);
    QVERIFY(expectCommands({"KV3T7EN13=2", "KV3T7EN1=1"}));
    QCOMPARE(text(treble, "wheelValueText"), QStringLiteral("2 dB"));

    // The compressor knob near its end: index 15 is -25 dBu.
    QQuickItem *compressor = in(input1, "inputWheel_3");
    knob = in(compressor, "wheelKnob");
    handle = in(compressor, "wheelHandle");
    dragTo(handle, knob->mapToItem(handle, AppSession::knobRimPoint(knob, 312)));
    QVERIFY(expectCommands({"KV3T7EN13=6", "KV3T7EN1=15"}));
    QCOMPARE(text(compressor, "wheelValueText"), QStringLiteral("-25 dBu"));

    // Priority on, then auto-mixing on.
    AppSession::click(in(in(input1, "inputPriority"), "onOffButtonRect"));
    QVERIFY(expectCommands({"KV3T7EN13=8", "KV3T7EN1=1"}));
    AppSession::click(in(in(input1, "inputAutomix"), "onOffButtonRect"));
    QVERIFY(expectCommands({"KV3T7EN13=7", "KV3T7EN1=1"}));

    // The pan to its right end and to its left end.
    QQuickItem *pan = in(input1, "inputPan");
    QQuickItem *panGrip = in(pan, "panSliderGrip");
    dragTo(panGrip, QPointF(pan->width() * 0.6, panGrip->height() / 2));
    QVERIFY(expectCommands({"KV3T7EN13=9", "KV3T7EN1=14"}));
    QVERIFY(settle());
    dragTo(panGrip, QPointF(-pan->width() * 0.9, panGrip->height() / 2));
    QVERIFY(expectCommands({"KV3T7EN13=9", "KV3T7EN1=-14"}));
    QVERIFY(input1->property("isOpen").toBool());
}

void TestEndToEndMix::varne14LabelEditSendsNothing()
{
    QQuickItem *input5 = column(QStringLiteral("analogColumn_4"));
    open(input5);
    m_session.mixer().clearLines();
    typeInto(in(input5, "stripLabel"), QStringLiteral("Vox"));
    QCOMPARE(text(input5, "stripLabel"), QStringLiteral("Vox 5"));
    QVERIFY(expectCommands({}));
}

void TestEndToEndMix::varne14DanteAndOutputs()
{
    clickTab(QStringLiteral("Digital"));
    m_session.mixer().clearLines();
    QQuickItem *dante1 = column(QStringLiteral("digitalColumn_2"));
    QVERIFY(dante1->isVisible());
    QQuickItem *grip = in(dante1, "sliderGrip");
    dragTo(grip, QPointF(grip->width() / 2, -in(dante1, "stripFader")->height()));
    QVERIFY(expectCommands({"KV3T7EN13=1", "KV3T7EN19=45"}));

    // The balance of Out 2 and the mute of Out 1.
    QQuickItem *out2 = column(QStringLiteral("outputColumn_1"));
    QVERIFY(settle());
    QQuickItem *balance = in(out2, "outputBalance");
    QQuickItem *balanceGrip = in(balance, "panSliderGrip");
    dragTo(balanceGrip, QPointF(-balance->width() * 0.6, balanceGrip->height() / 2));
    QVERIFY(expectCommands({"KV3T7EN13=9", "KV3T7EN15=-14"}));
    QVERIFY(out2->property("isOpen").toBool());

    QQuickItem *out1 = column(QStringLiteral("outputColumn_0"));
    QVERIFY(settle());
    AppSession::click(in(out2, "stripMuteArea"));
    QVERIFY(expectCommands({"KV3T7EN13=1", "KV3T7EN15MU=1"}));
    // A mute change closes the open output.
    QVERIFY(!out2->property("isOpen").toBool());
    QVERIFY(settle());
    QVERIFY(out1->isVisible());
    clickTab(QStringLiteral("1-12"));
}

void TestEndToEndMix::varne14ReportsShowOnThePage()
{
    m_session.mixer().clearLines();
    QmlAttributes attributes;
    // Level 33, muted, peak on.
    report("KV3T7EN4=1,33,1,0,1");
    QQuickItem *input4 = column(QStringLiteral("analogColumn_3"));
    QTRY_COMPARE(text(input4, "stripLevelText"), QStringLiteral("3 dB"));
    QCOMPARE(in(input4, "stripFader")->property("value").toInt(), 33);
    QCOMPARE(in(input4, "toggleImage")->property("source").toString(), attributes.getImage(QmlAttributes::AudioOff));
    QCOMPARE(in(input4, "stripPeak")->property("color").value<QColor>(), QColor("#da1f26"));
    // The column whose value changed opened.
    QVERIFY(input4->property("isOpen").toBool());

    // Beyond the fader's range: shown at its top, and never sent back.
    report("KV3T7EN6=1,46,0,0,0");
    QQuickItem *input6 = column(QStringLiteral("analogColumn_5"));
    QTRY_COMPARE(in(input6, "stripFader")->property("value").toInt(), 45);
    QCOMPARE(text(input6, "stripLevelText"), QStringLiteral("15 dB"));
    report("KV3T7EN9=9,99,0,0,0");
    QQuickItem *input9 = column(QStringLiteral("analogColumn_8"));
    QTRY_COMPARE(in(in(input9, "inputPan"), "panSlider")->property("value").toInt(), 14);

    // Input level 7 of 14: half the fader's height.
    report("KV3T7CS3=7,0,1,0");
    QQuickItem *input3 = column(QStringLiteral("analogColumn_2"));
    QTRY_COMPARE(in(input3, "stripInputLevel")->height(), in(input3, "stripFader")->height() / 2);

    // A wheel and a button of Out 1.
    report("KV3T7EN14=3,-5,0,0,0");
    QQuickItem *out1 = column(QStringLiteral("outputColumn_0"));
    QTRY_COMPARE(text(in(out1, "outputWheel_1"), "wheelValueText"), QStringLiteral("-10 dB"));
    QVERIFY(out1->property("isOpen").toBool());
    report("KV3T7EN2=8,1,0,0,0");
    QQuickItem *input2 = column(QStringLiteral("analogColumn_1"));
    QTRY_VERIFY(in(input2, "inputPriority")->property("autoMixingStatus").toBool());
    QVERIFY(input2->property("isOpen").toBool());
    QVERIFY(!out1->property("isOpen").toBool());

    // USB L belongs to the digital list, which is hidden: nothing opens here.
    report("KV3T7EN17=1,20,0,0,0");
    QQuickItem *usbL = column(QStringLiteral("digitalColumn_0"));
    QTRY_COMPARE(text(usbL, "stripLevelText"), QStringLiteral("-10 dB"));
    QVERIFY(input2->property("isOpen").toBool());
    QVERIFY(!usbL->property("isOpen").toBool());

    QVERIFY(expectCommands({}));
}

void TestEndToEndMix::varne14Screenshot()
{
    // A desk in use: levels, meters, a peak, a mute, pans, and Input 1 open.
    const int levels[] = {34, 30, 27, 31, 25, 36, 22, 28, 33, 26, 30, 24};
    for (int ch = 1; ch <= 12; ++ch) {
        report(QByteArray("KV3T7EN") + QByteArray::number(ch) + "=1," + QByteArray::number(levels[ch - 1]) +
               (ch == 8 ? ",1,0,0" : ch == 6 ? ",0,1,1" : ",0,1,0"));
        report(QByteArray("KV3T7CS") + QByteArray::number(ch) + '=' + QByteArray::number((ch * 5) % 13 + 1) +
               (ch == 6 ? ",0,1,1" : ",0,1,0"));
    }
    report("KV3T7EN14=1,32,0,0,0");
    report("KV3T7EN15=1,32,0,0,0");
    report("KV3T7CS14=11,0,1,0");
    report("KV3T7CS15=10,0,1,0");
    QQuickItem *input12 = column(QStringLiteral("analogColumn_11"));
    QTRY_COMPARE(in(input12, "stripFader")->property("value").toInt(), 24);
    // The mixer's lines for one channel are passed on newest only, 100 ms apart.
    QQuickItem *input1 = column(QStringLiteral("analogColumn_0"));
    const struct { const char *line; const char *wheel; const char *shown; } settings[] = {
        {"KV3T7EN1=2,2,0,0,0", "inputWheel_0", "4 dB"},
        {"KV3T7EN1=3,-1,0,0,0", "inputWheel_1", "-2 dB"},
        {"KV3T7EN1=4,8,0,0,0", "inputWheel_2", "80 Hz"},
        {"KV3T7EN1=6,4,0,0,0", "inputWheel_3", "8 dBu"},
    };
    for (const auto &setting : settings) {
        report(setting.line);
        QTRY_COMPARE(text(in(input1, setting.wheel), "wheelValueText"), QString::fromLatin1(setting.shown));
    }
    report("KV3T7EN3=9,-6,0,0,0");
    report("KV3T7EN4=9,6,0,0,0");
    QTRY_COMPARE(in(in(column(QStringLiteral("analogColumn_3")), "inputPan"), "panSlider")->property("value").toInt(), 6);
    open(input1);
    QVERIFY(m_session.screenshot(QStringLiteral("mix-varne14.png")));
}

// The mixer reports a change of a closed column while the user drags Input 3's
// fader: the column stays closed and nothing moves under the held grip.
void TestEndToEndMix::reportWhileDraggingMovesNothing()
{
    closeAll();
    QQuickItem *input3 = column(QStringLiteral("analogColumn_2"));
    QQuickItem *input8 = column(QStringLiteral("analogColumn_7"));
    report("KV3T7EN3=1,10,0,0,0");
    QTRY_COMPARE(in(input3, "stripFader")->property("value").toInt(), 10);
    QVERIFY(input3->property("isOpen").toBool());
    QVERIFY(settle());
    m_session.mixer().clearLines();

    QQuickItem *grip = in(input3, "sliderGrip");
    QPoint at = pressAndMove(grip, QPoint(0, -2), 6);
    const QPointF gripBefore = grip->mapToScene(QPointF(0, 0));
    report("KV3T7EN8=1,20,0,0,0");
    const bool reached = QTest::qWaitFor([&] { return in(input8, "stripFader")->property("value").toInt() == 20; }, 3000);
    const bool drawn = settle();
    const QPointF gripAfter = grip->mapToScene(QPointF(0, 0));
    const bool input8Opened = input8->property("isOpen").toBool();
    at = moveInSteps(at, QPoint(0, -2), 6);
    release(at);

    QVERIFY(reached);
    QVERIFY(drawn);
    QVERIFY(!input8Opened);
    QCOMPARE(gripAfter, gripBefore);
    QVERIFY(input3->property("isOpen").toBool());
    (void)QTest::qWaitFor([&] { return commands().size() >= 3; }, 3000);
    QTest::qWait(100); // nothing more may follow
    QList<int> values;
    QString lines;
    QVERIFY2(valuesSent(commands(), QStringLiteral("KV3T7EN13=1"), QStringLiteral("KV3T7EN3="), values, lines),
             qPrintable(lines));
    // 24 pixels up at the open column's pixels per step, one step at a time.
    const double perStep = in(input3, "stripFader")->height() / 45;
    QVERIFY2(!values.isEmpty(), qPrintable(lines));
    for (int i = 0; i < values.size(); ++i)
        QVERIFY2(values.at(i) == 11 + i, qPrintable(lines));
    QVERIFY2(values.size() >= qFloor(24 / perStep) && values.size() <= qCeil(24 / perStep), qPrintable(lines));
    // Released, the page still leaves Input 8 closed.
    QVERIFY(settle());
    QVERIFY(!input8->property("isOpen").toBool());
    m_session.mixer().clearLines();
}

void TestEndToEndMix::slowDragFollowsThePointer_data()
{
    QTest::addColumn<bool>("varne8");
    QTest::addColumn<QString>("tab");
    QTest::addColumn<QString>("columnName");
    QTest::addColumn<bool>("pan");
    QTest::addColumn<int>("channel");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("pixels");

    // Faders 12 pixels up, pan and balance sliders 6 pixels right, 2 at a time.
    QTest::newRow("Varne-14 Input 3, top row") << false << "1-12" << "analogColumn_2" << false << 3 << 10 << 12;
    QTest::newRow("Varne-14 Input 2, bottom row") << false << "1-12" << "analogColumn_1" << false << 2 << 7 << 12;
    QTest::newRow("Varne-14 Input 12, opens to the left") << false << "1-12" << "analogColumn_11" << false << 12 << 10 << 12;
    QTest::newRow("Varne-14 USB L, digital list") << false << "Digital" << "digitalColumn_0" << false << 17 << 10 << 12;
    QTest::newRow("Varne-14 Out 1") << false << "1-12" << "outputColumn_0" << false << 14 << 10 << 12;
    QTest::newRow("Varne-14 Out 2") << false << "1-12" << "outputColumn_1" << false << 15 << 10 << 12;
    QTest::newRow("Varne-14 Out 2 balance") << false << "1-12" << "outputColumn_1" << true << 15 << -4 << 6;
    QTest::newRow("Varne-14 Input 1 pan") << false << "1-12" << "analogColumn_0" << true << 1 << 3 << 6;
    QTest::newRow("Varne-8 Input 2") << true << "1-6" << "analogColumn_1" << false << 3 << 10 << 12;
    QTest::newRow("Varne-8 Input 6, opens to the left") << true << "1-6" << "analogColumn_5" << false << 11 << 10 << 12;
    QTest::newRow("Varne-8 USB L, digital list") << true << "Digital" << "digitalColumn_0" << false << 17 << 10 << 12;
    QTest::newRow("Varne-8 Out 1") << true << "1-6" << "outputColumn_0" << false << 15 << 10 << 12;
    QTest::newRow("Varne-8 Out 1 balance") << true << "1-6" << "outputColumn_0" << true << 15 << -4 << 6;
    QTest::newRow("Varne-8 Input 1 pan") << true << "1-6" << "analogColumn_0" << true << 1 << 3 << 6;
}

// A slow drag on a closed column (the input pans show only in an open one):
// the column opens on the first value, and the values the mixer gets follow
// the pointer's movement one step at a time, however the column moves.
void TestEndToEndMix::slowDragFollowsThePointer()
{
    QFETCH(bool, varne8);
    QFETCH(QString, tab);
    QFETCH(QString, columnName);
    QFETCH(bool, pan);
    QFETCH(int, channel);
    QFETCH(int, start);
    QFETCH(int, pixels);

    if (varne8 != (m_session.model() == AppSession::Model::Varne8)) {
        QVERIFY(m_session.disconnectToDeviceList());
        QVERIFY(m_session.connectAs(varne8 ? AppSession::Model::Varne8 : AppSession::Model::Varne14, !varne8));
        QVERIFY(settle());
    }
    clickTab(tab);
    QQuickItem *col = column(columnName);
    QVERIFY(col);
    const QByteArray prefix = "KV3T7EN" + QByteArray::number(channel) + '=';
    QQuickItem *slider = in(col, pan ? "panSlider" : "stripFader");
    // A change, so that its arrival shows: a report arriving during the drag
    // would move the value under it.
    QVERIFY(slider->property("value").toInt() != start);
    // Sooner after the last case's moves of this setting, the report would be
    // taken as one that crossed them on the wire.
    QTest::qWait(ParserSelector::CrossingWindowMs + 50);
    report(prefix + (pan ? "9," : "1,") + QByteArray::number(start) + ",0,0,0");
    QTRY_COMPARE(slider->property("value").toInt(), start);
    closeAll();
    const bool inputPan = pan && columnName.startsWith(QLatin1String("analog"));
    if (inputPan)
        open(col);
    QVERIFY(col->isVisible());
    QVERIFY(settle());
    m_session.mixer().clearLines();

    QQuickItem *grip = in(col, pan ? "panSliderGrip" : "sliderGrip");
    const auto perStep = [&] {
        return pan ? (slider->width() - grip->width()) / 28 : slider->height() / 45;
    };
    const double perStepBefore = perStep();
    const QPoint by = pan ? QPoint(2, 0) : QPoint(0, -2);
    release(pressAndMove(grip, by, pixels / 2));

    (void)QTest::qWaitFor([&] { return commands().size() >= 2; }, 3000);
    QTest::qWait(100); // nothing more may follow
    QList<int> values;
    QString lines;
    QVERIFY2(valuesSent(commands(), QLatin1String(pan ? "KV3T7EN13=9" : "KV3T7EN13=1"),
                        QString::fromLatin1(prefix), values, lines),
             qPrintable(lines));
    // Up or right, one step at a time, as far as the pixels moved go at the
    // column's pixels per step before and after it opened.
    QVERIFY2(!values.isEmpty(), qPrintable(lines));
    for (int i = 0; i < values.size(); ++i)
        QVERIFY2(values.at(i) == start + 1 + i, qPrintable(lines));
    const double perStepAfter = perStep();
    const int fewest = qMax(1, qFloor(pixels / qMax(perStepBefore, perStepAfter)));
    const int most = qCeil(pixels / qMin(perStepBefore, perStepAfter));
    QVERIFY2(values.size() >= fewest && values.size() <= most,
             qPrintable(QStringLiteral("%1 (%2 to %3 steps)").arg(lines).arg(fewest).arg(most)));
    QVERIFY(col->property("isOpen").toBool());
    // Released, the grip sits on the value sent.
    const int last = values.last();
    QCOMPARE(slider->property("value").toInt(), last);
    if (pan)
        QCOMPARE(grip->x(), (last + 14) * (slider->width() - grip->width()) / 28);
    else
        QCOMPARE(slider->height() - (grip->y() + grip->height() / 2), last * slider->height() / 45);
    m_session.mixer().clearLines();
}

void TestEndToEndMix::varne8SendsToItsOwnChannels()
{
    QVERIFY(m_session.disconnectToDeviceList());
    QVERIFY(m_session.connectAs(AppSession::Model::Varne8, false));
    QVERIFY(settle());
    m_session.mixer().clearLines();

    // Input 2 is device channel 3.
    QQuickItem *input2 = column(QStringLiteral("analogColumn_1"));
    QVERIFY(input2);
    QVERIFY(!column(QStringLiteral("analogColumn_6")));
    QVERIFY(!column(QStringLiteral("outputColumn_1")));
    // The label edited on the first mixer comes back for the same address.
    QCOMPARE(text(column(QStringLiteral("analogColumn_4")), "stripLabel"), QStringLiteral("Vox 5"));
    QQuickItem *grip = in(input2, "sliderGrip");
    dragTo(grip, QPointF(grip->width() / 2, -in(input2, "stripFader")->height()));
    QVERIFY(expectCommands({"KV3T7EN13=1", "KV3T7EN3=45"}));

    // Auto-mixing of Input 1 (device channel 1) and the bass of Input 3 (5).
    QQuickItem *input1 = column(QStringLiteral("analogColumn_0"));
    open(input1);
    m_session.mixer().clearLines();
    AppSession::click(in(in(input1, "inputAutomix"), "onOffButtonRect"));
    QVERIFY(expectCommands({"KV3T7EN13=7", "KV3T7EN1=1"}));
    QQuickItem *input3 = column(QStringLiteral("analogColumn_2"));
    open(input3);
    m_session.mixer().clearLines();
    QQuickItem *bass = in(input3, "inputWheel_1");
    QQuickItem *knob = in(bass, "wheelKnob");
    QQuickItem *handle = in(bass, "wheelHandle");
    dragTo(handle, knob->mapToItem(handle, AppSession::knobRimPoint(knob, 160)));
    QVERIFY(expectCommands({"KV3T7EN13=3", "KV3T7EN5=-1"}));

    // Out 1 is device channel 15: its balance and its mute.
    QQuickItem *out1 = column(QStringLiteral("outputColumn_0"));
    QQuickItem *balance = in(out1, "outputBalance");
    QQuickItem *balanceGrip = in(balance, "panSliderGrip");
    dragTo(balanceGrip, QPointF(balance->width() * 0.6, balanceGrip->height() / 2));
    QVERIFY(expectCommands({"KV3T7EN13=9", "KV3T7EN15=14"}));
    QVERIFY(settle());
    AppSession::click(in(out1, "stripMuteArea"));
    QVERIFY(expectCommands({"KV3T7EN13=1", "KV3T7EN15MU=1"}));

    // Without Dante the Dante columns take nothing; USB R is device channel 19.
    clickTab(QStringLiteral("Digital"));
    danteColumnTakesNothing();
    QVERIFY(!QTest::currentTestFailed());
    QQuickItem *usbR = column(QStringLiteral("digitalColumn_1"));
    typeInto(in(usbR, "stripLevelText"), QStringLiteral("0"));
    QVERIFY(expectCommands({"KV3T7EN13=1", "KV3T7EN19=30"}));
    clickTab(QStringLiteral("1-6"));
}

void TestEndToEndMix::varne8ReportsShowOnThePage()
{
    m_session.mixer().clearLines();
    // Device channel 3 is Input 2; even channels are not the Varne-8's.
    report("KV3T7EN3=1,30,0,0,0");
    QQuickItem *input2 = column(QStringLiteral("analogColumn_1"));
    QTRY_COMPARE(text(input2, "stripLevelText"), QStringLiteral("0 dB"));
    report("KV3T7EN4=1,10,0,0,0");
    report("KV3T7EN15=1,20,1,0,0");
    QQuickItem *out1 = column(QStringLiteral("outputColumn_0"));
    QTRY_COMPARE(text(out1, "stripLevelText"), QStringLiteral("-10 dB"));
    for (int i = 0; i < 6; ++i)
        QVERIFY(text(column(QStringLiteral("analogColumn_%1").arg(i)), "stripLevelText") != QLatin1String("-36 dB"));
    QmlAttributes attributes;
    QCOMPARE(in(out1, "toggleImage")->property("source").toString(), attributes.getImage(QmlAttributes::AudioOff));

    // Input level of device channel 13 belongs to key 7, which the page does not show.
    report("KV3T7CS1=14,0,1,0");
    QQuickItem *input1 = column(QStringLiteral("analogColumn_0"));
    QTRY_COMPARE(in(input1, "stripInputLevel")->height(), in(input1, "stripFader")->height());
    QVERIFY(expectCommands({}));
}

void TestEndToEndMix::varne8Screenshot()
{
    const int levels[] = {33, 28, 30, 35, 26, 31};
    for (int key = 1; key <= 6; ++key) {
        const QByteArray ch = QByteArray::number(2 * key - 1);
        report("KV3T7EN" + ch + "=1," + QByteArray::number(levels[key - 1]) +
               (key == 4 ? ",1,0,0" : key == 2 ? ",0,1,1" : ",0,1,0"));
        report("KV3T7CS" + ch + '=' + QByteArray::number((key * 4) % 11 + 2) + (key == 2 ? ",0,1,1" : ",0,1,0"));
    }
    report("KV3T7EN15=1,34,0,0,0");
    report("KV3T7CS15=12,0,1,0");
    report("KV3T7EN17=1,29,0,0,0");
    report("KV3T7EN19=1,29,0,0,0");
    report("KV3T7EN15=3,2,0,0,0");
    report("KV3T7EN15=10,12,0,0,0");
    QQuickItem *out1 = column(QStringLiteral("outputColumn_0"));
    QTRY_COMPARE(text(in(out1, "outputWheel_2"), "wheelValueText"), QStringLiteral("12 m"));
    open(out1);
    QVERIFY(m_session.screenshot(QStringLiteral("mix-varne8.png")));
}

// With Dante neither: the Varne-8 has no device channel for them.
void TestEndToEndMix::varne8DanteColumnsTakeNothing()
{
    QVERIFY(m_session.disconnectToDeviceList());
    QVERIFY(m_session.connectAs(AppSession::Model::Varne8, true));
    QVERIFY(settle());
    clickTab(QStringLiteral("Digital"));
    danteColumnTakesNothing();
}

void TestEndToEndMix::danteColumnTakesNothing()
{
    m_session.mixer().clearLines();
    QQuickItem *dante1 = column(QStringLiteral("digitalColumn_2"));
    QVERIFY(dante1);
    QCOMPARE(in(dante1, "stripFaderArea")->opacity(), 0.5);
    QCOMPARE(in(dante1, "stripMute")->opacity(), 0.5);
    AppSession::click(in(dante1, "stripMuteArea"));
    QmlAttributes attributes;
    QCOMPARE(in(dante1, "toggleImage")->property("source").toString(), attributes.getImage(QmlAttributes::AudioOn));
    QQuickItem *grip = in(dante1, "sliderGrip");
    dragTo(grip, QPointF(grip->width() / 2, -in(dante1, "stripFader")->height()));
    AppSession::click(in(dante1, "stripLevelText"));
    QVERIFY(!in(dante1, "stripLevelText")->hasActiveFocus());
    QVERIFY(!dante1->property("isOpen").toBool());
    QVERIFY(expectCommands({}));
}

void TestEndToEndMix::cleanupTestCase()
{
    m_session.shutdown();
}

QTEST_MAIN(TestEndToEndMix)
#include "tst_e2e_mix.moc"
