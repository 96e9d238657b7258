#include "toolkit/core/resources.h"

#include <QFileInfo>
#include <QResource>
#include <stdexcept>

namespace {

QString PathOf(const String& name) { return QStringLiteral(":/resources/") + QString::fromStdString(name); }

}  // namespace

String ReadResource(const String& name) {
    // A file, not a folder of them (which a resource lookup takes as valid).
    const QString path = PathOf(name);
    if (!QFileInfo(path).isFile()) throw std::runtime_error("Embedded resource not found: " + name);
    // Straight from where the executable holds it (no file, no read buffer):
    // the one copy made is the one returned.
    const QByteArray bytes = QResource(path).uncompressedData();
    return String(bytes.constData(), std::size_t(bytes.size()));
}
