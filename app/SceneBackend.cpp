#include "app/SceneBackend.h"

#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QQuickWindow>
#include <QSGRendererInterface>

#ifdef VARNE_HAVE_XCB
#include <xcb/xcb.h>
#include <cstdlib>
#include <cstring>
#endif

namespace {
// Mesa's rasterisers (llvmpipe, softpipe, the classic swrast, OpenSWR) and
// Windows' own OpenGL 1.1 and WARP.
const char *const SoftwareRasterisers[] = {"llvmpipe", "softpipe", "software rasterizer", "swr",
                                           "gdi generic", "basic render"};

// Whether the X server offers a way to draw on a GPU (Mesa's DRI, NVIDIA's
// GLX). Without one OpenGL can only be a software rasteriser, and asking it
// would load the rasteriser for nothing (tens of MiB and of milliseconds).
bool xServerMayRenderDirectly()
{
#ifdef VARNE_HAVE_XCB
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return true;
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    bool direct = true; // a server that cannot be asked is asked through OpenGL
    if (!xcb_connection_has_error(connection)) {
        direct = false;
        for (const char *name : {"DRI3", "DRI2", "NV-GLX"}) {
            const xcb_query_extension_cookie_t cookie = xcb_query_extension(connection, uint16_t(strlen(name)), name);
            xcb_query_extension_reply_t *reply = xcb_query_extension_reply(connection, cookie, nullptr);
            direct = direct || (reply && reply->present);
            free(reply);
        }
    }
    xcb_disconnect(connection);
    return direct;
#else
    return true;
#endif
}

// The renderer of a context made for the purpose, empty when OpenGL fails.
QString openGlRenderer()
{
    QOpenGLContext context;
    if (!context.create())
        return QString();
    QOffscreenSurface surface;
    surface.setFormat(context.format());
    surface.create();
    if (!context.makeCurrent(&surface))
        return QString();
    const auto *name = reinterpret_cast<const char *>(context.functions()->glGetString(GL_RENDERER));
    const QString renderer = QString::fromLatin1(name ? name : "");
    context.doneCurrent();
    return renderer;
}
} // namespace

bool SceneBackend::isSoftwareRasteriser(const QString &renderer)
{
    const auto letterAt = [&renderer](int i) { return i >= 0 && i < renderer.size() && renderer.at(i).isLetter(); };
    for (const char *name : SoftwareRasterisers) {
        const QString n = QLatin1String(name);
        // Whole words only: "swr" may be part of another name.
        for (int at = renderer.indexOf(n, 0, Qt::CaseInsensitive); at >= 0;
             at = renderer.indexOf(n, at + 1, Qt::CaseInsensitive)) {
            if (!letterAt(at - 1) && !letterAt(at + n.size()))
                return true;
        }
    }
    return false;
}

bool SceneBackend::prefersSoftware()
{
    if (qEnvironmentVariableIsSet("QT_QUICK_BACKEND") || qEnvironmentVariableIsSet("QMLSCENE_DEVICE"))
        return false;
    if (!xServerMayRenderDirectly())
        return true;
    const QString renderer = openGlRenderer();
    return renderer.isEmpty() || isSoftwareRasteriser(renderer);
}

bool SceneBackend::choose()
{
    static const bool software = [] {
        if (!prefersSoftware())
            return false;
        QQuickWindow::setSceneGraphBackend(QSGRendererInterface::Software);
        return true;
    }();
    return software;
}
