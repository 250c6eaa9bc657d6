/*
 * Shows QML documents in a real window and lets a test find, inspect and click their items. The
 * constructor registers the types and sets the context property before a document can load.
 * loadRoot() then makes a document the root itself, while loadInShell() writes the small shell
 * document to a temporary directory, makes that the root and hands the wanted document to its
 * Loader. Lookups start at the root object, so they find nothing until one of the two has run.
 */
#include "support/ShellScene.h"

#include "app/QmlTypes.h"
#include "controls/shell/QmlAttributes.h"

#include <QFile>
#include <QQmlContext>
#include <QQmlEngine>
#include <QtTest>

namespace {
void registerOnce()
{
    // A function-local static is initialised once per process, so the types are registered a
    // single time however many scenes a test program creates.
    static const bool done = [] {
        registerQmlTypes();
        return true;
    }();
    Q_UNUSED(done)
}

const char ShellDocument[] = R"(import QtQuick 2.0
import "qrc:/UI/Qml/Strings" as Globals

// Documents in the loader reach quitConnection() through the root's scope, as
// they do in the splash screen.
Item {
    id: mSplashScreen
    objectName: "shellSplash"

    property bool isQuit: false
    property int quitCount: 0

    signal quitConnection()

    anchors.fill: parent
    onQuitConnection: quitCount++

    Globals.Font { id: globalFonts; objectName: "globalFonts" }
    Globals.Colors { id: globalColors; objectName: "globalColors" }
    Globals.Sizes { id: globalSizes; objectName: "globalSizes" }
    Globals.Strings { id: globalStrings; objectName: "globalStrings" }

    Item { id: mBusyIndicator; objectName: "shellBusyIndicator" }
    Loader { id: loader; objectName: "shellLoader"; anchors.fill: parent }
}
)";
} // namespace

ShellScene::ShellScene()
{
    // QML timers and animations follow the animation driver. The threaded
    // render loop advances it by one assumed 60 Hz frame per frame drawn, so
    // without vsync (a virtual X server) QML time runs ahead of the wall clock.
    // The basic loop keeps it on the wall clock, which timing checks need.
    if (!qEnvironmentVariableIsSet("QSG_RENDER_LOOP"))
        qputenv("QSG_RENDER_LOOP", "basic");
    registerOnce();
    m_attributes = std::make_unique<QmlAttributes>();
    m_view = std::make_unique<QQuickView>();
    m_view->rootContext()->setContextProperty(QStringLiteral("qQmlAttributes"), m_attributes.get());
    m_view->setResizeMode(QQuickView::SizeRootObjectToView);
    m_view->resize(1024, 768);
}

ShellScene::~ShellScene()
{
    // The scene goes first: its documents still reach the attributes object.
    m_view.reset();
    m_attributes.reset();
}

bool ShellScene::show()
{
    if (m_view->status() != QQuickView::Ready) {
        for (const QQmlError &e : m_view->errors())
            qWarning().noquote() << e.toString();
        return false;
    }
    m_view->show();
    return QTest::qWaitForWindowExposed(m_view.get());
}

bool ShellScene::loadRoot(const QUrl &url)
{
    m_view->setSource(url);
    return show();
}

bool ShellScene::loadInShell(const QString &documentUrl)
{
    const QString path = m_dir.filePath(QStringLiteral("Shell.qml"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(ShellDocument) < 0)
        return false;
    // Closed before the view reads it, so that the buffered text is in the file.
    file.close();
    m_view->setSource(QUrl::fromLocalFile(path));
    if (!show())
        return false;
    setShellSource(documentUrl);
    QObject *loader = find(QStringLiteral("shellLoader"));
    // Loader.Ready is 1. The status is read right after the source is set, without waiting, so a
    // document that is still loading counts as failed.
    return loader && loader->property("status").toInt() == 1 && document();
}

QQuickItem *ShellScene::document() const
{
    QObject *loader = find(QStringLiteral("shellLoader"));
    return loader ? loader->property("item").value<QQuickItem *>() : nullptr;
}

void ShellScene::setShellSource(const QString &documentUrl)
{
    if (QObject *loader = find(QStringLiteral("shellLoader")))
        loader->setProperty("source", documentUrl.isEmpty() ? QUrl() : QUrl(documentUrl));
}

QObject *ShellScene::shell() const
{
    return find(QStringLiteral("shellSplash"));
}

// Depth first, the object itself before its children, and the first match wins; with repeated
// names the result depends on the tree order.
QObject *ShellScene::findIn(QObject *from, const QString &objectName)
{
    if (!from)
        return nullptr;
    if (from->objectName() == objectName)
        return from;
    for (QObject *child : from->children()) {
        if (QObject *found = findIn(child, objectName))
            return found;
    }
    // Delegates and created pages are reached through the item tree.
    if (auto *item = qobject_cast<QQuickItem *>(from)) {
        for (QQuickItem *child : item->childItems()) {
            // An item whose QObject parent is also its visual parent was already searched among
            // children().
            if (child->parent() == from)
                continue;
            if (QObject *found = findIn(child, objectName))
                return found;
        }
    }
    return nullptr;
}

QObject *ShellScene::find(const QString &objectName) const
{
    return findIn(root(), objectName);
}

namespace {
// Walks both trees as findIn() does, but visits everything. An image without a source counts as
// not loaded too and adds an empty string.
void collectNotLoaded(QObject *from, QStringList &out)
{
    // Image.Ready and FontLoader.Ready are both 1.
    if (from->inherits("QQuickImageBase") || from->inherits("QQuickFontLoader")) {
        if (from->property("status").toInt() != 1)
            out.append(from->property("source").toUrl().toString());
    }
    for (QObject *child : from->children())
        collectNotLoaded(child, out);
    if (auto *item = qobject_cast<QQuickItem *>(from)) {
        for (QQuickItem *child : item->childItems()) {
            if (child->parent() != from)
                collectNotLoaded(child, out);
        }
    }
}
} // namespace

QStringList ShellScene::resourcesNotLoaded() const
{
    QStringList out;
    if (root())
        collectNotLoaded(root(), out);
    return out;
}

QQuickItem *ShellScene::findItem(const QString &objectName) const
{
    return qobject_cast<QQuickItem *>(find(objectName));
}

void ShellScene::click(QQuickItem *item)
{
    // A failed check leaves only this function: the test is marked as failed, but the caller
    // carries on.
    QVERIFY(item);
    QVERIFY(item->window());
    // The scene starts at the window's origin, so scene coordinates serve as window coordinates
    // for the click.
    const QPoint centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    QTest::mouseClick(item->window(), Qt::LeftButton, Qt::NoModifier, centre);
}
