#include "app/Application.h"

#include "app/AppInitializer.h"
#include "app/QmlTypes.h"
#include "app/WindowPlacement.h"
#include "controls/shell/QmlAttributes.h"
#include "core/PagePaths.h"
#include "device/CommandGenerator.h"
#include "device/TcpAdaptor.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QQmlContext>
#include <QQuickView>
#include <QScreen>

Application::~Application()
{
    shutdown();
}

QString Application::instanceName()
{
    return QStringLiteral("com.zorvin.varneremote");
}

void Application::start()
{
    registerQmlTypes();

    m_view = new QQuickView;
    // The attributes object is the first user of the device flags, so they
    // belong to the GUI thread.
    m_attributes = new QmlAttributes;
    m_view->rootContext()->setContextProperty(QStringLiteral("qQmlAttributes"), m_attributes);
    m_view->setResizeMode(QQuickView::SizeRootObjectToView);
    m_view->setSource(QUrl(QLatin1String(PagePaths::ParentWindow)));

    if (QScreen *screen = QGuiApplication::primaryScreen())
        WindowPlacement::place(m_view, screen->availableGeometry());

    TcpAdaptor *link = TcpAdaptor::getInstance();
    CommandGenerator *generator = CommandGenerator::getInstance();
    m_initializer = new AppInitializer(nullptr, link, generator);
}

void Application::shutdown()
{
    delete m_view;
    m_view = nullptr;
    // The pages' elements that are freed later: no event loop runs any more.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    delete m_attributes;
    m_attributes = nullptr;
    delete m_initializer;
    m_initializer = nullptr;
}
