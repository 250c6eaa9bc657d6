#pragma once

#include "app/Application.h"
#include "support/FakeMixer.h"
#include "support/FakeResponder.h"
#include "support/NetworkNamespace.h"

#include <QHostAddress>
#include <QPointF>
#include <QString>
#include <QStringList>

class QObject;
class QQuickItem;
class QQuickView;

// Skips the whole test case outside a private network namespace: the real
// application broadcasts its discovery on every interface. For initTestCase().
#define APP_SESSION_REQUIRE_PRIVATE_NETWORK()                                                           \
    do {                                                                                              \
        if (!NetworkNamespace::isIsolated())                                                          \
            QSKIP("discovery broadcasts on every interface: runs only in a private network namespace"); \
    } while (false)

// The real application driven end to end: a fake mixer on 127.0.0.1:50000
// with its discovery responder on UDP 51000, and the app's own window.
// connectAs() makes the mixer play a model and brings the app to its main
// layout with the MIX refresh chain done. Every wait is bounded; the bool
// results say whether the state was reached (the reason goes to the log).
class AppSession
{
public:
    enum class Model { Varne14, Varne8 };

    AppSession();
    ~AppSession();
    AppSession(const AppSession &) = delete;
    AppSession &operator=(const AppSession &) = delete;

    static QHostAddress mixerAddress(); // 127.0.0.1
    // The text the mixer's discovery reply carries, and the device list shows.
    static QString deviceTypeText(Model model);
    // The setting types ("KV3T7EN13=<type>") the tab shell selects when the
    // tab becomes current; for "MIX" with its whole refresh chain.
    static QStringList tabSelections(const QString &tab, Model model);

    // Opens the mixer and the responder (answering as a Varne-14 without
    // Dante until connectAs() says otherwise, and playing its routing, so
    // that the ROUTE page's output cells get their rows' answers), starts
    // the app and shows its window. Refuses outside a private network namespace.
    bool start();
    // Tears the app down; the destructor does it too.
    void shutdown();

    // Sets the mixer's discovery reply and its answers to the connection
    // sequence so that it plays the model, clicks its row in the device list
    // (refreshing the list while the row is missing or shows another type)
    // and waits for the main layout, the finished MIX refresh chain and the
    // app's model and Dante flags (a new device list clears both). The
    // mixer's received lines are cleared before the click.
    bool connectAs(Model model, bool dante);
    // Clicks the connection indicator (once the answers already received
    // have been parsed) and waits until the mixer is let go and a new device
    // list runs a discovery.
    bool disconnectToDeviceList();

    // Clicks the tab ("MIX", "ROUTE", "PRESETS", "EQUALIZER") and waits for
    // exactly its selections (none when it is current already) and, for
    // MIX, the end of the refresh chain. The mixer's lines are cleared first.
    bool selectTab(const QString &tab);
    QString activeTab() const;

    // The selected setting types received since the mixer's last clearLines().
    QStringList selections() const;
    // True when exactly these selections have arrived and no more follow at once.
    bool waitForSelections(const QStringList &expected, int timeoutMs = 5000);

    QObject *find(const QString &objectName) const;
    QQuickItem *findItem(const QString &objectName) const;
    // The device-list row showing this address, if any.
    QQuickItem *rowFor(const QString &address) const;
    bool visibleOnScreen(QQuickItem *item) const;

    // Clicks the centre of the item.
    static void click(QQuickItem *item);
    // Presses at `from`, moves in `steps` even steps to `to` and releases
    // there, with the left button; points are in the item's coordinates.
    void drag(QQuickItem *item, const QPointF &from, const QPointF &to, int steps = 10);
    // A point on a wheel's knob rim, in the knob's coordinates: the angle in
    // degrees clockwise from straight down.
    static QPointF knobRimPoint(QQuickItem *knob, double angle);

    // Saves the window to VARNE_SCREENSHOT_DIR/name when that is set; true
    // when it is not set or the picture was saved.
    bool screenshot(const QString &name) const;

    FakeMixer &mixer() { return m_mixer; }
    FakeResponder &responder() { return m_responder; }
    Application &app() { return m_app; }
    QQuickView *view() const { return m_app.view(); }
    // The context property "qQmlAttributes" (its isVARNE8, for instance).
    QObject *attributes() const;
    // The model last asked of connectAs().
    Model model() const { return m_model; }

private:
    void playModel(Model model, bool dante);
    bool showDeviceRow(const QString &typeText);
    bool waitForMixChain(const QStringList &selections);

    FakeMixer m_mixer;
    FakeResponder m_responder;
    Application m_app;
    Model m_model = Model::Varne14;
};
