/*
 * Resolves colour values to plain RGB, looking system colours up in the application's current
 * palette.
 */
#include "toolkit/core/types.h"

#include <QApplication>
#include <QPalette>

TColor ColorToRGB(TColor color) {
    // Without the top bit only the low 24 bits stay: 0x12FF0000 becomes 0xFF0000.
    if (!(color & clSystemColor)) return color & 0xFFFFFF;
    QPalette palette = QApplication::palette();
    QColor c;
    // The low byte picks the palette role; any other index, such as clScrollBar's 0, takes the
    // window colour.
    switch (color & 0xFF) {
    case 5: c = palette.color(QPalette::Base); break;
    case 8: c = palette.color(QPalette::WindowText); break;
    case 13: c = palette.color(QPalette::Highlight); break;
    case 14: c = palette.color(QPalette::HighlightedText); break;
    case 15: c = palette.color(QPalette::Button); break;
    case 16: c = palette.color(QPalette::Mid); break;
    case 17: c = palette.color(QPalette::Disabled, QPalette::WindowText); break;
    case 18: c = palette.color(QPalette::ButtonText); break;
    case 20: c = palette.color(QPalette::Light); break;
    case 24: c = palette.color(QPalette::ToolTipBase); break;
    default: c = palette.color(QPalette::Window); break;
    }
    return RGB(c.red(), c.green(), c.blue());
}
