#include "toolkit/core/platform_choice.h"

#include <QByteArray>
#include <cstring>

String ChoosePlatform(const TPlatformSession& session) {
    if (!session.QtPlatform.empty() || session.PlatformArgument) return {};
    const bool wayland = !session.WaylandDisplay.empty() || session.SessionType == "wayland";
    if (!wayland || session.XDisplay.empty()) return {};
    // Should the X server not answer after all, Qt goes on to Wayland.
    return "xcb;wayland";
}

bool NoDisplay(const TPlatformSession& session) {
    return session.QtPlatform.empty() && !session.PlatformArgument && session.WaylandDisplay.empty() &&
           session.XDisplay.empty();
}

bool HasPlatformArgument(int argc, char** argv) {
    // Qt takes "-platform NAME" and "--platform NAME"; without a name it ignores the word.
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0) return true;
    return false;
}

TPlatformSession CurrentSession(int argc, char** argv) {
    TPlatformSession session;
    session.QtPlatform = qgetenv("QT_QPA_PLATFORM").toStdString();
    session.WaylandDisplay = qgetenv("WAYLAND_DISPLAY").toStdString();
    session.XDisplay = qgetenv("DISPLAY").toStdString();
    session.SessionType = qgetenv("XDG_SESSION_TYPE").toStdString();
    session.PlatformArgument = HasPlatformArgument(argc, argv);
    return session;
}

void ApplyPlatformChoice(const TPlatformSession& session) {
    const String platform = ChoosePlatform(session);
    if (!platform.empty()) qputenv("QT_QPA_PLATFORM", QByteArray::fromStdString(platform));
}
