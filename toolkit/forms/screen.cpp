/*
 * Answers questions about the desktop through Qt's screens: the primary screen's size, and the
 * area and work area of the monitor holding a point. It keeps the list of open forms changed by
 * AddForm and RemoveForm, and reports the pointer and held buttons.
 */
#include "toolkit/forms/screen.h"

#include "toolkit/forms/window_manager_p.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

TScreen* Screen = nullptr;

TScreen::TScreen() = default;
TScreen::~TScreen() = default;

int TScreen::Width() const {
    QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->geometry().width() : 0;
}

int TScreen::Height() const {
    QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->geometry().height() : 0;
}

namespace {

// With no screen under the point, the primary screen is used; that may be null too when Qt has no
// screens, so callers check.
QScreen* ScreenAt(TPoint p) {
    QScreen* s = QGuiApplication::screenAt(QPoint(p.X, p.Y));
    return s ? s : QGuiApplication::primaryScreen();
}

TRect RectOf(const QRect& r) { return Bounds(r.x(), r.y(), r.width(), r.height()); }

}  // namespace

TRect TScreen::MonitorRect(TPoint p) const {
    QScreen* s = ScreenAt(p);
    return s ? RectOf(s->geometry()) : TRect{};
}

TRect TScreen::WorkAreaRect(TPoint p) const {
    QScreen* s = ScreenAt(p);
    return s ? RectOf(s->availableGeometry()) : TRect{};
}

void TScreen::AddForm(TForm* form) { FForms.push_back(form); }

// Drops every copy of the form; a form not in the list leaves it unchanged.
void TScreen::RemoveForm(TForm* form) { FForms.erase(std::remove(FForms.begin(), FForms.end(), form), FForms.end()); }

TPoint GetCursorPos() {
    QPoint p = QCursor::pos();
    return {p.x(), p.y()};
}

// Asks the X server where possible, so that a button held during a move or resize by the window
// manager is seen.
bool MouseButtonsHeld() { return window_manager::ButtonsHeld(); }
