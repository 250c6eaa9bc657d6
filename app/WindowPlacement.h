#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWindow;

namespace WindowPlacement {

constexpr int MinimumWidth = 1024;
constexpr int MinimumHeight = 768;

// A screen smaller than the window's minimum shows it maximised.
bool needsMaximise(const QRect &available);

// Frame position that centres a frame of that size on the available area.
QPoint centredFramePosition(const QRect &available, const QSize &frameSize);

// Sizes (or maximises) and centres the window on the available area.
void place(QWindow *window, const QRect &available);

} // namespace WindowPlacement
