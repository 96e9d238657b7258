#pragma once
// The windowing platform the program asks Qt for.
//
// On Wayland the compositor places every top-level window: a popup cannot
// open beside its circle, nor a window centre itself. So in a Wayland
// session that also offers X11 (XWayland), the program runs as an X11
// client, where windows place themselves. A Wayland-only session is left
// to Qt, which runs natively there; a platform the user chose always stands.

#include "toolkit/core/types.h"

// What the choice looks at.
struct TPlatformSession {
    String QtPlatform;        // QT_QPA_PLATFORM
    String WaylandDisplay;    // WAYLAND_DISPLAY
    String XDisplay;          // DISPLAY
    String SessionType;       // XDG_SESSION_TYPE
    String PlatformArgument;  // NAME of "-platform NAME" (or "--platform NAME") on the command line
};

// The value for QT_QPA_PLATFORM, or empty to leave Qt's own choice.
String ChoosePlatform(const TPlatformSession& session);

// Nothing to show windows on: no platform chosen, and neither an X display
// nor a Wayland one named. Qt would abort at start-up.
bool NoDisplay(const TPlatformSession& session);

// The platform the command line names the way Qt reads it; empty for none.
String PlatformArgument(int argc, char** argv);

// The session as the environment and the command line give it.
TPlatformSession CurrentSession(int argc, char** argv);

// The platform Qt runs on, as its plugin is named ("xcb", "wayland",
// "offscreen"…): the one named on the command line, else in QT_QPA_PLATFORM
// (the first of a list), else the one chosen for the session, else Qt's
// own choice (Wayland in a Wayland session, X11 otherwise).
String PlatformInUse(const TPlatformSession& session);

// Qt wants a private runtime folder, and warns on standard error where the
// session names none (XDG_RUNTIME_DIR): a cron job or an ssh login. Then the
// folder Qt would take itself is made and named for it, so that only real
// faults reach standard error. Call it before the application object exists.
void NameRuntimeFolder();

// Sets QT_QPA_PLATFORM when a choice is made for the session. Call it
// before the application object exists.
void ApplyPlatformChoice(const TPlatformSession& session);
