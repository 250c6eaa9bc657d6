#include "app/WindowPlacement.h"

#include <QWindow>

namespace WindowPlacement {

bool needsMaximise(const QRect &available)
{
    return available.width() < MinimumWidth || available.height() < MinimumHeight;
}

QPoint centredFramePosition(const QRect &available, const QSize &frameSize)
{
    // QRect's right/bottom are left + width - 1 and top + height - 1; integer
    // division truncates toward zero, as the placement expects.
    const QPoint centre((available.left() + available.right()) / 2,
                        (available.top() + available.bottom()) / 2);
    return centre - QPoint(frameSize.width() / 2, frameSize.height() / 2);
}

void place(QWindow *window, const QRect &available)
{
    window->setMinimumSize(QSize(MinimumWidth, MinimumHeight));
    if (needsMaximise(available))
        window->showMaximized();
    else
        window->resize(MinimumWidth, MinimumHeight);
    window->setFramePosition(centredFramePosition(available, window->frameGeometry().size()));
}

} // namespace WindowPlacement
