#include "toolkit/core/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <cerrno>
#include <cstring>

#include "toolkit/core/files_p.h"
#include "toolkit/core/strings.h"

namespace {

String WithLine(const String& file, int line, const String& message) {
    return line > 0 ? file + ":" + std::to_string(line) + ": " + message : file + ": " + message;
}

String SizeInWords(long long bytes) {
    return bytes >= (1LL << 20) ? std::to_string(bytes >> 20) + " MB" : std::to_string(bytes >> 10) + " KB";
}

}  // namespace

EFileError::EFileError(const String& file, int line, const String& message)
    : std::runtime_error(WithLine(file, line, message)), FFile(file), FLine(line), FMessage(message) {}

String EFileError::Shown() const { return WithLine(InsertedName(FFile), FLine, FMessage); }

namespace {

QFileInfo InfoOf(const String& path) { return QFileInfo(QString::fromStdString(path)); }

}  // namespace

String FileNameOf(const String& path) { return InfoOf(path).fileName().toStdString(); }
String BaseNameOf(const String& path) { return InfoOf(path).completeBaseName().toStdString(); }
String FolderOf(const String& path) { return InfoOf(path).absolutePath().toStdString(); }

std::time_t ModifiedAt(const String& path) {
    const QDateTime at = InfoOf(path).lastModified();
    return at.isValid() ? std::time_t(at.toSecsSinceEpoch()) : 0;
}

String ShownFault(const std::exception& fault) {
    const auto* file = dynamic_cast<const EFileError*>(&fault);
    return file ? file->Shown() : fault.what();
}

// Read in pieces, so that the limit is met before all is allocated; opened
// without waiting, so a pipe nobody writes to cannot hold the program, and
// the open file itself is looked at, whatever the name points to meanwhile.
String ReadRegularFile(const String& path, long long limit) {
    const QByteArray name = QFile::encodeName(QString::fromStdString(path));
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
    // Room for what the file says it holds, within the limit: read in one
    // piece after another without moving what came before.
    bytes.reserve(std::size_t(std::clamp<long long>(info.st_size, 0, limit) + 1));
    char chunk[64 * 1024];
    for (;;) {
        const qint64 n = file.read(chunk, sizeof chunk);
        if (n < 0) throw std::runtime_error("cannot read it: " + file.errorString().toStdString());
        if (n == 0) break;
        bytes.append(chunk, std::size_t(n));
        if ((long long)bytes.size() > limit) throw std::runtime_error("it is larger than " + SizeInWords(limit));
    }
    return bytes;
}

namespace {

// Why the file could not be saved, given the reason the writer gave: the
// folder's own, when the folder takes no new file.
String WhyNotSaved(const String& path, const String& reason) {
    const QByteArray folder = QFile::encodeName(InfoOf(path).absolutePath());
    if (::access(folder.constData(), W_OK | X_OK) == 0) return reason;
    const String shown = InsertedName(QFile::decodeName(folder).toStdString());
    if (errno == ENOENT || errno == ENOTDIR) return "its folder " + shown + " does not exist";
    return "no file can be made in its folder " + shown + " (" + std::strerror(errno) + ")";
}

}  // namespace

void WriteWholeFile(const String& path, const std::function<void(QIODevice& file)>& write) {
    QSaveFile file(QString::fromStdString(path));
    auto fail = [&] {
        throw EFileError(path, 0, "cannot be written: " + WhyNotSaved(path, file.errorString().toStdString()));
    };
    if (!file.open(QIODevice::WriteOnly)) fail();
    write(file);  // what it throws cancels the temporary file with it
    if (!file.commit()) fail();
}

void WriteWholeFile(const String& path, const String& bytes) {
    WriteWholeFile(path, [&](QIODevice& file) {
        if (file.write(bytes.data(), qint64(bytes.size())) != qint64(bytes.size()))
            throw EFileError(path, 0, "cannot be written: " + file.errorString().toStdString());
    });
}
