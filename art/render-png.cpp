// Renders the bitmap images from the SVG drawings beside this file.
// Build and run from the repository's top folder:
//   g++ -std=c++17 -fPIC art/render-png.cpp -o /tmp/render-png $(pkg-config --cflags --libs Qt5Svg Qt5Gui)
//   QT_QPA_PLATFORM=offscreen /tmp/render-png
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

static bool render(const QString &svg, const QString &png, QSize size)
{
    QSvgRenderer renderer(svg);
    if (!renderer.isValid())
        return false;
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    renderer.render(&painter);
    painter.end();
    return image.save(png);
}

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    // The splash's lettering is set in the bundled free face.
    QFontDatabase::addApplicationFont(QStringLiteral("Fonts/FreeSansBold.otf"));
    bool ok = render(QStringLiteral("art/splash.svg"), QStringLiteral("Images/splash.png"), {1024, 768});
    ok = render(QStringLiteral("art/busy.svg"), QStringLiteral("Images/busy.png"), {128, 128}) && ok;
    ok = render(QStringLiteral("art/Error.svg"), QStringLiteral("Images/Error.png"), {64, 64}) && ok;
    return ok ? 0 : 1;
}
