#pragma once

#include <QString>

class AppInitializer;
class QQuickView;
class QmlAttributes;

// The application's window and link objects, created and torn down in a
// fixed order. main() and the end-to-end test both run it.
class Application
{
public:
    Application() = default;
    ~Application();
    Application(const Application &) = delete;
    Application &operator=(const Application &) = delete;

    // The name of the single-instance server.
    static QString instanceName();

    // Registers the QML types, loads the root document, places the window and
    // creates the link with its command generator. The window is not shown.
    void start();

    // The scene goes first, so that the pages' last commands still reach the
    // mixer; then the attributes object; then the link-side objects.
    void shutdown();

    QQuickView *view() const { return m_view; }

private:
    QQuickView *m_view = nullptr;
    QmlAttributes *m_attributes = nullptr;
    AppInitializer *m_initializer = nullptr;
};
