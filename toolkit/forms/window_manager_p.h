#pragma once
// What an X11 window manager tells its clients through the EWMH hints, asked
// directly over Qt's own connection to the X server. On other platforms
// there is nobody to ask and every answer is empty.

#include <QMargins>
#include <QPoint>
#include <cstdint>
#include <optional>

class QWindow;

namespace window_manager {

// What can be learnt of the frames windows will get before they are mapped.
enum class TFrameSource : std::uint8_t {
    None,             // nobody to ask: not X11, or a window manager that does not answer
    NoWindowManager,  // nothing frames windows on this X server
    Request,          // the window manager answers frame requests (FrameOf)
};
TFrameSource FrameSource();

// The frame the window manager will put around a top-level window: read
// from the window, or asked for before the window is mapped and waited for
// briefly. Ask only where FrameSource() says Request. Empty when no answer
// came in time; such a window manager is not asked again.
std::optional<QMargins> FrameOf(QWindow& window);

// The frame the window manager says it drew around the window, read from
// the window; empty before it has framed it, or where it cannot be asked.
std::optional<QMargins> DrawnFrame(QWindow& window);

// Where the window's client area stands on the screen now, asked from the X
// server: a window manager that moves it may tell the program only once the
// move has ended. Empty where it cannot be asked.
std::optional<QPoint> ClientOrigin(QWindow& window);

// A mouse button is held down anywhere on the display, also while the
// window manager holds the pointer (a window moved by its title bar), when
// the program itself sees no button.
bool ButtonsHeld();

}  // namespace window_manager
