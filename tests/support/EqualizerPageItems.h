#pragma once

#include <QList>

class QObject;
class QQuickItem;

// The EQUALIZER page's band strips as the user sees them, for scene and
// end-to-end tests. The list rebuilds its strips on every change of output,
// so they are looked up afresh through the list, never by name alone.
namespace EqualizerPageItems {

// The band strips the list "bandList" below `from` shows, left to right.
QList<QQuickItem *> shownStrips(QObject *from);
// The strip's slider ("bandSlider_<band>") and its grip.
QQuickItem *sliderOf(QQuickItem *strip);
QQuickItem *gripOf(QQuickItem *strip);
// The band element the strip shows.
QObject *elementOf(QQuickItem *strip);
// The values the shown strips' sliders stand at, left to right.
QList<int> shownValues(QObject *from);

} // namespace EqualizerPageItems
