#include "toolkit/resources.h"

#include <QFileInfo>
#include <QResource>
#include <stdexcept>

namespace {

QString PathOf(const String& name) { return QStringLiteral(":/resources/") + QString::fromStdString(name); }

}  // namespace

String ReadResource(const String& name) {
    // Straight from where the executable holds it (no file, no read buffer):
    // the one copy made is the one returned.
    const QString path = PathOf(name);
    const QResource resource(path);
    if (!resource.isValid() || !QFileInfo(path).isFile())
        throw std::runtime_error("Embedded resource not found: " + name);
    const QByteArray bytes = resource.uncompressedData();
    return String(bytes.constData(), std::size_t(bytes.size()));
}
