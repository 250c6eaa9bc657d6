#include "app/FramePacer.h"

#include <QElapsedTimer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QScreen>
#include <QtTest>

#include <atomic>

namespace {
// A spinner that never stops, and a QML timer to compare with the wall clock.
const char SpinningScene[] = R"(import QtQuick 2.0
Rectangle {
    width: 320; height: 240
    color: "black"
    property bool fired: false
    Rectangle {
        anchors.centerIn: parent
        width: 60; height: 60
        color: "white"
        NumberAnimation on rotation { from: 0; to: 360; duration: 1200; loops: Animation.Infinite }
    }
    Timer { objectName: "timer"; interval: 1000; onTriggered: parent.fired = true }
}
)";

struct Window
{
    QQuickView view;
    QQmlComponent component{view.engine()};
    QQuickItem *root = nullptr;
    std::atomic<int> frames{0};

    explicit Window(bool paced)
    {
        if (paced)
            new FramePacer(&view);
        // Counted in whichever thread draws.
        QObject::connect(&view, &QQuickWindow::frameSwapped, &view, [this] { ++frames; }, Qt::DirectConnection);
        component.setData(SpinningScene, QUrl());
        root = qobject_cast<QQuickItem *>(component.create());
        if (root)
            root->setParentItem(view.contentItem());
        view.resize(320, 240);
    }
    ~Window() { delete root; }
};
} // namespace

// The OpenGL scene graph under a display without vsync draws as fast as it
// can while anything animates, and advances its animations and QML timers
// by one refresh period per frame drawn.
class TestFramePacer : public QObject
{
    Q_OBJECT
private slots:
    void period_data();
    void period();
    void holdsFramesToTheRefreshRate();
};

void TestFramePacer::period_data()
{
    QTest::addColumn<qreal>("rate");
    QTest::addColumn<qint64>("periodNs");

    QTest::newRow("60 Hz") << qreal(60) << qint64(16666666);
    QTest::newRow("144 Hz") << qreal(144) << qint64(6944444);
    QTest::newRow("59.94 Hz") << qreal(59.94) << qint64(16683350);
    QTest::newRow("unknown") << qreal(0) << qint64(16666666);
    QTest::newRow("nonsense") << qreal(1e6) << qint64(16666666);
}

void TestFramePacer::period()
{
    QFETCH(qreal, rate);
    QFETCH(qint64, periodNs);
    QCOMPARE(FramePacer::periodFor(rate), periodNs);
}

void TestFramePacer::holdsFramesToTheRefreshRate()
{
    const qreal rate = QGuiApplication::primaryScreen()->refreshRate();
    const int allowed = int(std::max<qreal>(rate, 1) * 1.15) + 2;
    const auto framesInASecond = [](Window &w) {
        w.view.show();
        if (!QTest::qWaitForWindowExposed(&w.view))
            return -1;
        QTest::qWait(200);
        const int before = w.frames;
        QTest::qWait(1000);
        return w.frames - before;
    };

    {
        Window unpaced(false);
        if (unpaced.view.rendererInterface()->graphicsApi() != QSGRendererInterface::OpenGL)
            QSKIP("needs the OpenGL scene graph");
        const int frames = framesInASecond(unpaced);
        QVERIFY(frames >= 0);
        if (frames <= allowed)
            QSKIP("this display keeps the pace itself (vsync): nothing to hold");
    }

    Window paced(true);
    QElapsedTimer wall;
    wall.start();
    QObject *timer = paced.root ? paced.root->findChild<QObject *>(QStringLiteral("timer")) : nullptr;
    QVERIFY(timer);
    QMetaObject::invokeMethod(timer, "start");
    const int frames = framesInASecond(paced);
    QVERIFY2(frames <= allowed, qPrintable(QStringLiteral("%1 frames in a second at %2 Hz").arg(frames).arg(rate)));
    // Still drawing: a loaded machine draws fewer, not none.
    QVERIFY(frames >= 5);
    // The QML timer keeps to the wall clock (it fired no earlier than its second).
    QTRY_VERIFY_WITH_TIMEOUT(paced.root->property("fired").toBool(), 5000);
    QVERIFY2(wall.elapsed() >= 950, qPrintable(QStringLiteral("fired after %1 ms").arg(wall.elapsed())));
}

QTEST_MAIN(TestFramePacer)
#include "tst_framepacer.moc"
