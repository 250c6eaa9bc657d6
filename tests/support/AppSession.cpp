/*
 * Runs the real app against a fake mixer and a fake discovery responder on loopback, and operates
 * its window as a user would. start() opens the ports, prepares the answers and shows the window,
 * so it comes first; connectAs() then finds the mixer's row, connects and waits for the app's
 * opening requests. The tab methods compare the lines that the mixer received with fixed lists, in
 * order. Waiting goes through QTest, which keeps the event loop turning so that the app can
 * proceed. A step that fails mostly returns false with a warning that says what was missing.
 */
#include "support/AppSession.h"

#include "core/Constants.h"
#include "core/DeviceType.h"
#include "device/ParserSelector.h"
#include "support/ShellScene.h"

#include <QDir>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickView>
#include <QtMath>
#include <QtTest>

namespace {
constexpr quint16 MixerPort = 50000;
constexpr quint16 DiscoveryPort = 51000;
constexpr int DanteChannel = 21;
constexpr int PresetType8 = 15;

// The rows come 2400 ms after a discovery starts.
constexpr int DiscoveryWaitMs = 6000;
constexpr int ConnectWaitMs = 10000;
constexpr int SelectionWaitMs = 5000;
constexpr int ChainEndWaitMs = 2000;

const QString MainWindow = QStringLiteral("mainWindowControl");
const QString DiscoveryPage = QStringLiteral("discoveryPage");

// A fixed command line as the mixer receives it: without its carriage return.
QString received(const char *command)
{
    // Cuts the last character whatever it is, so the command must end with its carriage return.
    return QString::fromLatin1(command).chopped(1);
}

// The start of a line by which the app selects a setting type; what follows the '=' is the type,
// such as "9".
QString selectionPrefix()
{
    return QLatin1String(Constants::SettingsPrefix) + QLatin1String("13=");
}

// An "EN" answer for the channel and setting type: value 0, all flags off.
QByteArray settingsAnswer(int channel, int settingType)
{
    // For channel 21 and type 2 this is the prefix, then "21=2,0,0,0,0" and a carriage return.
    return QByteArray(Constants::SettingsPrefix) + QByteArray::number(channel) + '=' +
           QByteArray::number(settingType) + ",0,0,0,0\r";
}

void warn(const QString &what)
{
    qWarning().noquote() << "AppSession:" << what;
}
} // namespace

// Has to happen before the first Qt Quick window, since Qt reads the variable when it sets up
// rendering. A value already set is kept, which lets a caller choose another loop.
AppSession::AppSession()
{
    // QML timers follow the wall clock only with the basic render loop.
    if (!qEnvironmentVariableIsSet("QSG_RENDER_LOOP"))
        qputenv("QSG_RENDER_LOOP", "basic");
}

AppSession::~AppSession()
{
    // Ends the app while the fake mixer and the responder, as members, still exist.
    shutdown();
}

QHostAddress AppSession::mixerAddress()
{
    return QHostAddress(QStringLiteral("127.0.0.1"));
}

QString AppSession::deviceTypeText(Model model)
{
    return model == Model::Varne8 ? QStringLiteral("Varne-8") : QStringLiteral("Varne-14");
}

// The setting types that the app is expected to select when a tab opens, in the order of its
// requests. The comparison is exact, so a request that is added or moved in the app needs the same
// change here. Only PRESETS depends on the model.
QStringList AppSession::tabSelections(const QString &tab, Model model)
{
    if (tab == QLatin1String("MIX"))
        return {"9", "7", "8", "2", "3", "4", "6", "5", "10", "1"};
    if (tab == QLatin1String("ROUTE"))
        return {"12", "11"};
    if (tab == QLatin1String("PRESETS"))
        return {model == Model::Varne8 ? "15" : "14"};
    if (tab == QLatin1String("EQUALIZER"))
        return {"13"};
    warn(QStringLiteral("no tab %1").arg(tab));
    return {};
}

bool AppSession::start()
{
    if (!NetworkNamespace::isIsolated()) {
        warn(QStringLiteral("not in a private network namespace: the app is not started"));
        return false;
    }
    // The ports are open and the answers in place before the app starts, so its first discovery
    // already finds a mixer.
    if (!m_mixer.listen(MixerPort, mixerAddress()) || !m_responder.listen(DiscoveryPort)) {
        warn(QStringLiteral("cannot open the mixer's ports"));
        return false;
    }
    playModel(Model::Varne14, false);
    m_mixer.playRouting(true);
    m_app.start();
    if (!view())
        return false;
    view()->show();
    return QTest::qWaitForWindowExposed(view());
}

void AppSession::shutdown()
{
    m_app.shutdown();
}

// Sets what the mixer and the responder answer from now on. It can be called again for another
// model: answers that do not fit the new one are removed, as those of the previous call would
// otherwise remain. A row already on screen changes only with a new discovery.
void AppSession::playModel(Model model, bool dante)
{
    m_model = model;
    m_responder.setReply(mixerAddress(), '[' + deviceTypeText(model).toLatin1() + ']');
    // The remote-control answer is the request's own text.
    m_mixer.setAutoAnswer(received(Constants::RemoteControlRequest), Constants::RemoteControlRequest);
    const QString danteQuery = received(Constants::QueryDanteChannel);
    if (dante)
        m_mixer.setAutoAnswer(danteQuery, settingsAnswer(DanteChannel, 2));
    else
        m_mixer.removeAutoAnswer(danteQuery);
    // Only the Varne-8 reports presets as setting type 15.
    const QString modelTest = received(Constants::SelectPresetType8);
    if (model == Model::Varne8)
        m_mixer.setAutoAnswer(modelTest, settingsAnswer(1, PresetType8));
    else
        m_mixer.removeAutoAnswer(modelTest);
}

bool AppSession::showDeviceRow(const QString &typeText)
{
    const QString address = mixerAddress().toString();
    // Looks the row up anew on each call, because a discovery can replace the rows while a wait is
    // running. Empty when no type text is found.
    const auto typeShown = [this, &address]() -> QString {
        QObject *type = ShellScene::findIn(rowFor(address), QStringLiteral("deviceTypeText"));
        return type ? type->property("text").toString() : QString();
    };
    const auto matches = [&] { return typeShown() == typeText; };
    // A row of another type, or "No Device Found!", stays until a new discovery.
    const auto stale = [&] {
        return !typeShown().isEmpty() || visibleOnScreen(findItem(QStringLiteral("noDeviceItem")));
    };
    if (!QTest::qWaitFor([&] { return find(DiscoveryPage); }, DiscoveryWaitMs)) {
        warn(QStringLiteral("no device list"));
        return false;
    }
    (void)QTest::qWaitFor([&] { return matches() || stale(); }, DiscoveryWaitMs);
    // Starts a new discovery up to twice, and not at all if the right row is already there.
    // Refresh is preferred; Try Again serves when Refresh is not visible.
    for (int attempt = 0; attempt < 2 && !matches(); ++attempt) {
        QQuickItem *refresh = findItem(QStringLiteral("refreshButton"));
        if (!visibleOnScreen(refresh))
            refresh = findItem(QStringLiteral("tryAgainButton"));
        if (!visibleOnScreen(refresh)) {
            warn(QStringLiteral("neither Refresh nor Try Again is shown"));
            return false;
        }
        click(refresh);
        (void)QTest::qWaitFor(matches, DiscoveryWaitMs);
    }
    if (!matches())
        warn(QStringLiteral("row of %1 shows \"%2\", not \"%3\"").arg(address, typeShown(), typeText));
    return matches();
}

bool AppSession::connectAs(Model model, bool dante)
{
    if (!view()) {
        warn(QStringLiteral("connectAs() before start()"));
        return false;
    }
    // Before the search for the row, so that a refresh there already brings the new model's type.
    playModel(model, dante);
    if (!showDeviceRow(deviceTypeText(model)))
        return false;

    // Leaves only the lines of this connection for the comparison below.
    m_mixer.clearLines();
    click(qobject_cast<QQuickItem *>(ShellScene::findIn(rowFor(mixerAddress().toString()),
                                                         QStringLiteral("connectButton"))));
    if (!QTest::qWaitFor([this] { return find(MainWindow); }, ConnectWaitMs)) {
        warn(QStringLiteral("no main layout; the mixer received %1").arg(m_mixer.lineTexts().join(' ')));
        return false;
    }
    // The model test's selection, type 2, then the MIX page's.
    if (!waitForMixChain(QStringList{"15", "2"} + tabSelections(QStringLiteral("MIX"), model)))
        return false;

    DeviceType *device = DeviceType::getInstance();
    const bool varne8 = model == Model::Varne8;
    QObject *attributesObject = attributes();
    const auto shownAsVarne8 = [attributesObject] {
        return attributesObject && attributesObject->property("isVARNE8").toBool();
    };
    // The flags are polled, as they may follow a moment after the last selection. All three must
    // agree: the two in DeviceType and the one that the QML side sees.
    const bool flagsFollow = QTest::qWaitFor(
        [&] { return device->varneVersion() == varne8 && device->danteState() == dante && shownAsVarne8() == varne8; },
        ChainEndWaitMs);
    if (!flagsFollow)
        warn(QStringLiteral("flags: Varne-8 %1, Dante %2, isVARNE8 %3")
                 .arg(device->varneVersion())
                 .arg(device->danteState())
                 .arg(shownAsVarne8()));
    return flagsFollow;
}

bool AppSession::disconnectToDeviceList()
{
    QQuickItem *indicator = findItem(QStringLiteral("connectionIndicator"));
    if (!indicator) {
        warn(QStringLiteral("no connection indicator"));
        return false;
    }
    // Answers already received still reach the parser after the connection
    // ends (they are passed on in batches) and would set the model flag again
    // under the new device list: let them through first.
    QTest::qWait(ParserSelector::FlushIntervalMs + 50);
    // Counted before the click, so that a query sent while the page changes is still seen as new.
    const int queriesBefore = m_responder.queries().size();
    click(indicator);
    if (!m_mixer.waitForDisconnection(ConnectWaitMs)) {
        warn(QStringLiteral("the mixer is still connected"));
        return false;
    }
    // Both conditions are needed: the new page may exist while the old one is still there.
    if (!QTest::qWaitFor([this] { return find(DiscoveryPage) && !find(MainWindow); }, DiscoveryWaitMs)) {
        warn(QStringLiteral("no new device list"));
        return false;
    }
    if (!QTest::qWaitFor([&] { return m_responder.queries().size() > queriesBefore; }, DiscoveryWaitMs)) {
        warn(QStringLiteral("the new device list runs no discovery"));
        return false;
    }
    return true;
}

QString AppSession::activeTab() const
{
    QObject *control = find(MainWindow);
    return control ? control->property("activeTab").toString() : QString();
}

bool AppSession::selectTab(const QString &tab)
{
    QQuickItem *button = findItem(QStringLiteral("tab_") + tab);
    if (!button) {
        warn(QStringLiteral("no tab %1").arg(tab));
        return false;
    }
    // Worked out before the click changes the current tab. A click on the tab that is already open
    // must send no selection.
    const QStringList expected = activeTab() == tab ? QStringList() : tabSelections(tab, m_model);
    m_mixer.clearLines();
    click(button);
    if (!QTest::qWaitFor([&] { return activeTab() == tab; }, SelectionWaitMs)) {
        warn(QStringLiteral("tab %1 not current: %2").arg(tab, activeTab()));
        return false;
    }
    if (tab == QLatin1String("MIX") && !expected.isEmpty())
        return waitForMixChain(expected);
    return waitForSelections(expected, SelectionWaitMs);
}

// The MIX page sends its selections as a chain behind a busy indicator, so the page is ready only
// when the lines are right and the indicator is gone.
bool AppSession::waitForMixChain(const QStringList &selections)
{
    if (!waitForSelections(selections, SelectionWaitMs))
        return false;
    QQuickItem *busy = findItem(QStringLiteral("mainBusyIndicator"));
    if (!busy || !QTest::qWaitFor([busy] { return !busy->isVisible(); }, ChainEndWaitMs)) {
        warn(QStringLiteral("the busy indicator stays after the refresh chain"));
        return false;
    }
    return true;
}

// Keeps the type from each selection line the mixer received, in order, and passes over all other
// lines.
QStringList AppSession::selections() const
{
    const QString prefix = selectionPrefix();
    QStringList types;
    const QStringList lines = m_mixer.lineTexts();
    for (const QString &line : lines) {
        if (line.startsWith(prefix))
            types.append(line.mid(prefix.size()));
    }
    return types;
}

bool AppSession::waitForSelections(const QStringList &expected, int timeoutMs)
{
    (void)QTest::qWaitFor([&] { return selections().size() >= expected.size(); }, timeoutMs);
    // With an empty list the wait above ends at once, so this pause is the whole time in which an
    // unwanted selection can show up.
    QTest::qWait(50); // nothing more may follow at once
    const QStringList got = selections();
    if (got != expected)
        warn(QStringLiteral("selections %1, expected %2").arg(got.join(','), expected.join(',')));
    return got == expected;
}

QObject *AppSession::find(const QString &objectName) const
{
    return view() ? ShellScene::findIn(view()->rootObject(), objectName) : nullptr;
}

QQuickItem *AppSession::findItem(const QString &objectName) const
{
    return qobject_cast<QQuickItem *>(find(objectName));
}

// Relies on rows numbered from 0 without gaps: the first missing number ends the search, and at
// most eight rows are looked at.
QQuickItem *AppSession::rowFor(const QString &address) const
{
    for (int i = 0; i < 8; ++i) {
        QObject *row = find(QStringLiteral("deviceRow_%1").arg(i));
        if (!row)
            break;
        QObject *ip = ShellScene::findIn(row, QStringLiteral("deviceIPText"));
        if (ip && ip->property("text").toString() == address)
            return qobject_cast<QQuickItem *>(row);
    }
    return nullptr;
}

bool AppSession::visibleOnScreen(QQuickItem *item) const
{
    return item && item->isVisible() && item->window() == view();
}

void AppSession::click(QQuickItem *item)
{
    ShellScene::click(item);
}

// Takes both points in the item's own coordinates and moves in even steps: from x 0 to 100 in 4
// steps goes to 25, 50, 75 and 100. A failed QVERIFY leaves only this function, so the caller goes
// on with the test marked as failed.
void AppSession::drag(QQuickItem *item, const QPointF &from, const QPointF &to, int steps)
{
    QVERIFY(item);
    QVERIFY(item->window());
    QVERIFY(steps > 0);
    QWindow *window = item->window();
    const QPointF start = item->mapToScene(from);
    const QPointF end = item->mapToScene(to);
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, start.toPoint());
    for (int i = 1; i <= steps; ++i)
        QTest::mouseMove(window, (start + (end - start) * i / steps).toPoint());
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, end.toPoint());
}

// Angle 0 is at the bottom and angles grow clockwise, on a circle 4 pixels inside the edge. For a
// knob of 60 by 60 the radius is 26: 90 degrees gives (4, 30) at the left and 180 gives (30, 4) at
// the top.
QPointF AppSession::knobRimPoint(QQuickItem *knob, double angle)
{
    const double r = knob->width() / 2 - 4;
    const double rad = qDegreesToRadians(angle);
    return QPointF(knob->width() / 2 - r * qSin(rad), knob->height() / 2 + r * qCos(rad));
}

// Without the directory variable nothing is saved and the result is still true, so a test can
// check it in every run.
bool AppSession::screenshot(const QString &name) const
{
    const QString dir = qEnvironmentVariable("VARNE_SCREENSHOT_DIR");
    if (dir.isEmpty())
        return true;
    QDir().mkpath(dir);
    const bool saved = view() && view()->grabWindow().save(dir + QLatin1Char('/') + name);
    if (!saved)
        warn(QStringLiteral("cannot save %1 in %2").arg(name, dir));
    return saved;
}

QObject *AppSession::attributes() const
{
    return view() ? view()->rootContext()->contextProperty(QStringLiteral("qQmlAttributes")).value<QObject *>()
                  : nullptr;
}
