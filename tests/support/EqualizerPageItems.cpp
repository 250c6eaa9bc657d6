/*
 * Finds the visible band strips by walking from the list's content item through its cells to the
 * items their loaders hold. The other lookups start from such a strip, and shownValues() combines
 * them into one number per strip. Nothing is cached, so each call reflects the scene as it is
 * then.
 */
#include "support/EqualizerPageItems.h"

#include "support/ShellScene.h"

#include <QQuickItem>

#include <algorithm>

namespace EqualizerPageItems {

QList<QQuickItem *> shownStrips(QObject *from)
{
    QList<QQuickItem *> out;
    auto *list = qobject_cast<QQuickItem *>(ShellScene::findIn(from, QStringLiteral("bandList")));
    auto *content = list ? list->property("contentItem").value<QQuickItem *>() : nullptr;
    if (!content)
        return out;
    QList<QQuickItem *> cells = content->childItems();
    // Child order need not follow screen position, so the cells are sorted by x.
    std::sort(cells.begin(), cells.end(), [](QQuickItem *a, QQuickItem *b) { return a->x() < b->x(); });
    for (QQuickItem *cell : qAsConst(cells)) {
        if (!cell->isVisible())
            continue;
        for (QQuickItem *loader : cell->childItems()) {
            // A child without an "item" property, or a Loader that holds nothing, yields null and
            // is passed over.
            if (auto *strip = loader->property("item").value<QQuickItem *>())
                out.append(strip);
        }
    }
    return out;
}

QQuickItem *sliderOf(QQuickItem *strip)
{
    if (!strip)
        return nullptr;
    // The slider's name ends in the strip's channel: channel 3 gives "bandSlider_3".
    return qobject_cast<QQuickItem *>(
        ShellScene::findIn(strip, QStringLiteral("bandSlider_") + strip->property("channel").toString()));
}

QQuickItem *gripOf(QQuickItem *strip)
{
    return qobject_cast<QQuickItem *>(ShellScene::findIn(sliderOf(strip), QStringLiteral("sliderGrip")));
}

QObject *elementOf(QQuickItem *strip)
{
    return strip ? strip->property("settingschannelstripcontrol").value<QObject *>() : nullptr;
}

QList<int> shownValues(QObject *from)
{
    QList<int> values;
    for (QQuickItem *strip : shownStrips(from)) {
        QQuickItem *slider = sliderOf(strip);
        // A strip without a slider gives -99 rather than being left out, so the values stay
        // aligned with shownStrips().
        values.append(slider ? slider->property("value").toInt() : -99);
    }
    return values;
}

} // namespace EqualizerPageItems
