#include "toolkit/core/platform_choice.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstring>

String ChoosePlatform(const TPlatformSession& session) {
    if (!session.QtPlatform.empty() || !session.PlatformArgument.empty()) return {};
    const bool wayland = !session.WaylandDisplay.empty() || session.SessionType == "wayland";
    if (!wayland || session.XDisplay.empty()) return {};
    // Should the X server not answer after all, Qt goes on to Wayland.
    return "xcb;wayland";
}

bool NoDisplay(const TPlatformSession& session) {
    return session.QtPlatform.empty() && session.PlatformArgument.empty() && session.WaylandDisplay.empty() &&
           session.XDisplay.empty();
}

String PlatformArgument(int argc, char** argv) {
    // Qt takes "-platform NAME" and "--platform NAME"; without a name it ignores the word.
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0) return argv[i + 1];
    return {};
}

TPlatformSession CurrentSession(int argc, char** argv) {
    TPlatformSession session;
    session.QtPlatform = qgetenv("QT_QPA_PLATFORM").toStdString();
    session.WaylandDisplay = qgetenv("WAYLAND_DISPLAY").toStdString();
    session.XDisplay = qgetenv("DISPLAY").toStdString();
    session.SessionType = qgetenv("XDG_SESSION_TYPE").toStdString();
    session.PlatformArgument = PlatformArgument(argc, argv);
    return session;
}

void ApplyPlatformChoice(const TPlatformSession& session) {
    const String platform = ChoosePlatform(session);
    if (!platform.empty()) qputenv("QT_QPA_PLATFORM", QByteArray::fromStdString(platform));
}

String PlatformInUse(const TPlatformSession& session) {
    String named = !session.PlatformArgument.empty() ? session.PlatformArgument
                   : !session.QtPlatform.empty()     ? session.QtPlatform
                                                     : ChoosePlatform(session);
    if (named.empty()) named = !session.WaylandDisplay.empty() || session.SessionType == "wayland" ? "wayland" : "xcb";
    // "xcb;wayland" is a list to try in turn; "offscreen:configfile=…" has options.
    return named.substr(0, named.find_first_of(";:"));
}

void NameRuntimeFolder() {
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) return;
    const passwd* user = ::getpwuid(::getuid());
    const QString folder = QDir::tempPath() + "/runtime-" +
                           (user ? QString::fromLocal8Bit(user->pw_name) : QString::number(::getuid()));
    const QByteArray path = QFile::encodeName(folder);
    // Qt checks that the folder is the user's own, and says so if it is not.
    if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST) return;
    qputenv("XDG_RUNTIME_DIR", path);
}
