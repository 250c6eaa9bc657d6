#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>

#include <atomic>

class QQuickWindow;

// Holds a window's OpenGL frames to the display's refresh rate. A swap
// normally waits for the display; without vsync (a virtual X server, some
// drivers) Qt Quick draws as fast as it can while anything animates, and its
// animations and QML timers, which advance one refresh period per frame, run
// ahead of the clock. With vsync the swaps keep the pace and this never
// waits. While the user works the window (and for a moment after), frames
// are not held: the GUI thread waits for the drawing thread at each frame,
// and a held frame would hold back the next pointer move and its command.
// A software scene graph is left alone: it draws on a timer.
class FramePacer : public QObject
{
    Q_OBJECT
public:
    explicit FramePacer(QQuickWindow *window);

    // The frame period for a screen's refresh rate, in nanoseconds; 60 Hz
    // where the screen reports nothing usable.
    static qint64 periodFor(qreal refreshRate);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // In the thread that draws the frames.
    void onFrameSwapped();

    QPointer<QQuickWindow> m_window;
    QElapsedTimer m_clock;
    qint64 m_periodNs;
    qint64 m_nextNs = 0;
    std::atomic<qint64> m_lastInputNs{-1};
    bool m_checked = false;
    bool m_active = true;
};
