/*
 * Hosts a single QML element in a small page written to a temporary file, so that the element
 * finds the names it expects around it. The constructor writes and loads the page, load() then
 * puts an element into its Loader, and the setters change the page properties that the element
 * reads. Input goes to the page's window, while sent() turns recorded bus deliveries into short
 * text for comparison.
 */
#include "support/ElementHost.h"

#include "core/UpdatedMuteValue.h"
#include "core/UpdatedSettingValues.h"
#include "support/BusRecorder.h"

#include <QFile>
#include <QQuickWindow>
#include <QtTest>

namespace {
// Loaded elements resolve the ids, while C++ reaches the same items by objectName, which differs
// for mMixControl ("mixControl"). A selection index of -1 matches no column, so nothing starts out
// selected.
const char HostDocument[] = R"(import QtQuick 2.0

Item {
    id: host
    objectName: "elementHost"

    property int index: 0
    property int outputSelectedIndex: -1

    function load(url, properties, w, h) {
        elementLoader.width = w
        elementLoader.height = h
        elementLoader.setSource(url, properties)
        return elementLoader.item
    }

    anchors.fill: parent

    Item { id: analogMix; objectName: "analogMix"; property int inputSelectedIndex: -1 }
    Item { id: digitalMix; objectName: "digitalMix"; property int inputSelectedIndex: -1 }
    Item { id: mMixControl; objectName: "mixControl"; property string activeTab: "1-12" }

    Loader { id: elementLoader; objectName: "elementLoader"; x: 20; y: 20 }
}
)";
} // namespace

ElementHost::ElementHost()
{
    const QString path = m_dir.filePath(QStringLiteral("ElementHost.qml"));
    QFile file(path);
    m_ready = file.open(QIODevice::WriteOnly) && file.write(HostDocument) > 0;
    // Closing flushes the buffered text to disk before the scene reads the file.
    file.close();
    // A failed write skips the scene load, and load() then returns null.
    m_ready = m_ready && m_scene.loadInShell(QUrl::fromLocalFile(path).toString());
}

QQuickItem *ElementHost::root() const
{
    return m_scene.document();
}

QQuickWindow *ElementHost::window() const
{
    // view() is called through a const_cast so that window() can stay const.
    return const_cast<ShellScene &>(m_scene).view().rootObject()->window();
}

QQuickItem *ElementHost::load(const QString &url, const QVariantMap &properties, const QSizeF &size)
{
    if (!m_ready)
        return nullptr;
    QVariant result;
    // QML functions without declared types take and return QVariant, so each argument is wrapped.
    // The page sizes the Loader before setting its source, so the element is created at its final
    // size.
    QMetaObject::invokeMethod(root(), "load", Q_RETURN_ARG(QVariant, result), Q_ARG(QVariant, url),
                              Q_ARG(QVariant, properties), Q_ARG(QVariant, size.width()),
                              Q_ARG(QVariant, size.height()));
    return qobject_cast<QQuickItem *>(result.value<QObject *>());
}

void ElementHost::setIndex(int index)
{
    root()->setProperty("index", index);
}

void ElementHost::select(int index, const QString &list)
{
    if (QObject *mix = find(list))
        mix->setProperty("inputSelectedIndex", index);
}

void ElementHost::setActiveTab(const QString &tab)
{
    if (QObject *control = find(QStringLiteral("mixControl")))
        control->setProperty("activeTab", tab);
}

QPoint ElementHost::scenePoint(QQuickItem *item, qreal x, qreal y) const
{
    return item->mapToScene(QPointF(x, y)).toPoint();
}

QPoint ElementHost::centreOf(QQuickItem *item) const
{
    // At the default 128 by 640 this is the item's own point (64, 320), then mapped to the scene.
    return scenePoint(item, item->width() / 2, item->height() / 2);
}

void ElementHost::type(const QString &text) const
{
    // A character outside Latin-1 becomes 0 here, so only Latin-1 text can be typed.
    for (const QChar c : text)
        QTest::keyClick(window(), c.toLatin1());
}

QStringList ElementHost::sent(const BusRecorder &bus)
{
    QStringList out;
    for (const BusRecorder::Delivery &d : bus.deliveries) {
        // Deliveries of other types are skipped, so the result can be shorter than the log.
        if (auto *value = qobject_cast<UpdatedSettingValues *>(d.data.data()))
            out << QStringLiteral("%1=%2").arg(value->channelNumber()).arg(value->settingValue());
        else if (auto *mute = qobject_cast<UpdatedMuteValue *>(d.data.data()))
            out << QStringLiteral("%1MU=%2").arg(mute->channelNumber()).arg(mute->muteStatus() ? 1 : 0);
    }
    return out;
}
