#include "app/FramePacer.h"

#include <QEvent>
#include <QQuickWindow>
#include <QScreen>
#include <QSGRendererInterface>
#include <QThread>

#include <algorithm>

namespace {
constexpr qreal DefaultRefreshRate = 60;
// Below this a wait is left out: it is the jitter of a display that keeps the pace itself.
constexpr qint64 LeastWaitNs = 1000000;
// How long after the user's last input frames go unheld: longer than the
// gaps between the moves of a drag, short after a click.
constexpr qint64 InputGraceNs = 100000000;
} // namespace

FramePacer::FramePacer(QQuickWindow *window)
    : QObject(window)
    , m_window(window)
    , m_periodNs(periodFor(window->screen() ? window->screen()->refreshRate() : 0))
{
    m_clock.start();
    connect(window, &QQuickWindow::frameSwapped, this, &FramePacer::onFrameSwapped, Qt::DirectConnection);
    window->installEventFilter(this);
}

bool FramePacer::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        m_lastInputNs = m_clock.nsecsElapsed();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

qint64 FramePacer::periodFor(qreal refreshRate)
{
    const qreal rate = refreshRate >= 1 && refreshRate <= 1000 ? refreshRate : DefaultRefreshRate;
    return qint64(1e9 / rate);
}

void FramePacer::onFrameSwapped()
{
    if (!m_checked) {
        m_checked = true;
        QSGRendererInterface *renderer = m_window ? m_window->rendererInterface() : nullptr;
        m_active = renderer && renderer->graphicsApi() == QSGRendererInterface::OpenGL;
    }
    if (!m_active)
        return;
    qint64 now = m_clock.nsecsElapsed();
    const qint64 lastInput = m_lastInputNs;
    if (lastInput >= 0 && now - lastInput < InputGraceNs) {
        m_nextNs = now + m_periodNs;
        return;
    }
    const qint64 wait = m_nextNs - now;
    if (wait >= LeastWaitNs) {
        QThread::usleep(static_cast<unsigned long>(wait / 1000));
        now = m_clock.nsecsElapsed();
    }
    m_nextNs = std::max(m_nextNs, now) + m_periodNs;
}
