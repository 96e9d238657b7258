#pragma once
// Colours crossing into Qt and back; a system colour is resolved through the
// application palette on the way in.

#include <QColor>

#include "toolkit/core/types.h"

inline QRgb ToQRgb(TColor color) {
    TColor rgb = ColorToRGB(color);
    return qRgb(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
}

inline QColor ToQColor(TColor color) { return QColor(ToQRgb(color)); }

inline TColor FromQRgb(QRgb c) { return RGB(qRed(c), qGreen(c), qBlue(c)); }
