#pragma once

#include <QPointer>
#include <QQuickItem>
#include <QQuickView>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>

#include <memory>

class QmlAttributes;

// A real window with what start-up provides to the documents: the QML types
// and the "qQmlAttributes" context property.
class ShellScene
{
public:
    ShellScene();
    ~ShellScene();

    // Loads a document as the view's root, as start-up does with the parent window.
    bool loadRoot(const QUrl &url);

    // Loads a document into a stand-in for the splash screen: the four global
    // objects, and mSplashScreen with its loader and spinner. The stand-in
    // counts quitConnection() in its property "quitCount".
    bool loadInShell(const QString &documentUrl);

    // The document loaded by loadInShell(), or null once it is gone.
    QQuickItem *document() const;
    // Replaces the document in the stand-in's loader; an empty URL removes it.
    void setShellSource(const QString &documentUrl);
    QObject *shell() const;

    QQuickView &view() { return *m_view; }
    QmlAttributes &attributes() { return *m_attributes; }
    QQuickItem *root() const { return m_view->rootObject(); }

    // Searches the object and item trees below the root.
    QObject *find(const QString &objectName) const;
    QQuickItem *findItem(const QString &objectName) const;

    // The images and font loaders below the root that have not loaded, each
    // named by its source.
    QStringList resourcesNotLoaded() const;

    // Clicks the centre of an item.
    static void click(QQuickItem *item);

    static QObject *findIn(QObject *from, const QString &objectName);

private:
    bool show();

    std::unique_ptr<QmlAttributes> m_attributes;
    std::unique_ptr<QQuickView> m_view;
    QTemporaryDir m_dir;
};
