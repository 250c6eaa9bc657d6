#pragma once

#include "support/ShellScene.h"

#include <QPoint>
#include <QSizeF>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariantMap>

class BusRecorder;
class QQuickWindow;

// One element document in a real scene, inside a stand-in for the MIX page:
// the names the element documents read from their page (index,
// outputSelectedIndex, analogMix, digitalMix, mMixControl.activeTab).
class ElementHost
{
public:
    ElementHost();

    // Creates the document with its initial properties, at the given size.
    QQuickItem *load(const QString &url, const QVariantMap &properties, const QSizeF &size = QSizeF(128, 640));

    QQuickItem *root() const;
    QQuickWindow *window() const;
    QObject *find(const QString &objectName) const { return m_scene.find(objectName); }
    QQuickItem *item(const QString &objectName) const { return m_scene.findItem(objectName); }

    // The stand-in page's state: the column's index, the selection index of
    // one input list, the sub-tab.
    void setIndex(int index);
    void select(int index, const QString &list = QStringLiteral("analogMix"));
    void setActiveTab(const QString &tab);

    QPoint scenePoint(QQuickItem *item, qreal x, qreal y) const;
    QPoint centreOf(QQuickItem *item) const;
    static void click(QQuickItem *item) { ShellScene::click(item); }
    // Types the text into the focused item, key by key.
    void type(const QString &text) const;

    // The element messages on the bus as the text after "KV3T7EN" of their
    // commands: "13=1" for a selection, "3=45" for a value, "15MU=1" for mute.
    static QStringList sent(const BusRecorder &bus);

private:
    ShellScene m_scene;
    QTemporaryDir m_dir;
    bool m_ready = false;
};
