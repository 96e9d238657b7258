#include "toolkit/components/definition_source.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <utility>

#include "toolkit/core/resources.h"

namespace {

String WithLine(const String& file, int line, const String& message) {
    return line > 0 ? file + ":" + std::to_string(line) + ": " + message : file + ": " + message;
}

// Reads a regular file in pieces, so one larger than the limit is refused
// without first reading or allocating all of it. Anything else (a named
// pipe, a device, a socket) is refused unread: it is opened without waiting,
// so a pipe nobody writes to cannot hold the program, and the open file is
// what is looked at, whatever the name points to meanwhile.
String ReadLimited(const QString& path, long long limit) {
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) throw std::runtime_error(std::string("cannot open it: ") + std::strerror(errno));
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        const bool folder = S_ISDIR(info.st_mode);
        ::close(fd);
        throw std::runtime_error(folder ? "is a folder, not a file" : "is not a regular file");
    }
    // A regular file never blocks; reads go on as usual.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        throw std::runtime_error("cannot open it: " + file.errorString().toStdString());
    }
    String bytes;
    char chunk[64 * 1024];
    for (;;) {
        const qint64 n = file.read(chunk, sizeof chunk);
        if (n < 0) throw std::runtime_error("cannot read it: " + file.errorString().toStdString());
        if (n == 0) break;
        bytes.append(chunk, std::size_t(n));
        if ((long long)bytes.size() > limit)
            throw std::runtime_error("it is larger than " + std::to_string(limit >> 20) + " MB");
    }
    return bytes;
}

}  // namespace

EDefinitionError::EDefinitionError(const String& file, int line, const String& message)
    : std::runtime_error(WithLine(file, line, message)), FFile(file), FLine(line), FMessage(message) {}

TDefinitionSource::TDefinitionSource(String name, String text, TReader readNamed)
    : FName(std::move(name)), FText(std::move(text)), FReadNamed(std::move(readNamed)) {}

TDefinitionSource TDefinitionSource::Embedded(const String& name) {
    String text;
    try {
        text = ReadResource(name);
    } catch (const std::exception&) {
        throw EDefinitionError(name, 0, "no such definition is built in");
    }
    return TDefinitionSource(name, std::move(text), ReadResource);
}

TDefinitionSource TDefinitionSource::FromText(String text) {
    return TDefinitionSource("definition", std::move(text), ReadResource);
}

TDefinitionSource TDefinitionSource::FromFile(const String& path) {
    const QString qpath = QString::fromStdString(path);
    String text;
    try {
        text = ReadLimited(qpath, MaxPageBytes);
    } catch (const std::exception& e) {
        throw EDefinitionError(path, 0, e.what());
    }
    const QDir folder = QFileInfo(qpath).dir();
    return TDefinitionSource(path, std::move(text), [folder](const String& name) {
        // A page carries its pictures beside it: a path would reach elsewhere.
        if (name == "." || name == ".." || name.find_first_of("/\\") != String::npos)
            throw std::runtime_error("a picture is named by its file name alone, beside the page");
        return ReadLimited(folder.filePath(QString::fromStdString(name)), MaxPictureBytes);
    });
}
