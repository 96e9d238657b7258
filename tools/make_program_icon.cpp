// Renders the program's icon, the installed scalable one
// (resources/org.zkwave410.settings.svg), at one size in pixels as a PNG: the
// program embeds a few sizes for the window system, which takes pixels, and
// reads them without an SVG renderer of its own.
//
//   make_program_icon <size> <output.png>

#include "tool_output.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <string>

int main(int argc, char** argv) {
    int size = 0;
    if (argc == 3) {
        try {
            size = std::stoi(argv[1]);
        } catch (...) {
        }
        argv[1] = argv[0];
        --argc;
        ++argv;
    }
    if (size < 1 || size > 1024) argc = 0;  // the usage
    return runPictureGenerator(argc, argv, "<size> <output.png>", [size](const std::string& path, std::string* error) {
        QSvgRenderer svg(QStringLiteral(SETTINGS_ICON_SVG));
        if (!svg.isValid()) {
            *error = "cannot read " SETTINGS_ICON_SVG;
            return false;
        }
        QImage icon(size, size, QImage::Format_ARGB32_Premultiplied);
        icon.fill(Qt::transparent);
        QPainter painter(&icon);
        svg.render(&painter);
        painter.end();
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        if (!icon.convertToFormat(QImage::Format_ARGB32).save(&buffer, "PNG")) {
            *error = "cannot encode the icon as PNG";
            return false;
        }
        return writeWholeFile(path, png.constData(), std::size_t(png.size()), error);
    });
}
