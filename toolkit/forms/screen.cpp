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

TRect TScreen::MonitorRect(TPoint p) const {
    QScreen* s = QGuiApplication::screenAt(QPoint(p.X, p.Y));
    if (!s) s = QGuiApplication::primaryScreen();
    if (!s) return {};
    QRect g = s->geometry();
    return Bounds(g.x(), g.y(), g.width(), g.height());
}

void TScreen::AddForm(TForm* form) { FForms.push_back(form); }

void TScreen::RemoveForm(TForm* form) { FForms.erase(std::remove(FForms.begin(), FForms.end(), form), FForms.end()); }

TPoint GetCursorPos() {
    QPoint p = QCursor::pos();
    return {p.x(), p.y()};
}

bool MouseButtonsHeld() { return window_manager::ButtonsHeld(); }
