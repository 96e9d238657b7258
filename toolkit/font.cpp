/*
 * Holds a font's name, height, colour, style and charset, calls OnChange when name, height, colour
 * or style changes, and builds a QFont. A negative height means a pixel size; a positive one means
 * a full cell height.
 */
#include "toolkit/font.h"

#include <QFont>
#include <QFontMetrics>
#include <algorithm>

TFont::TFont() = default;

void TFont::Changed() {
    if (OnChange) OnChange();
}

void TFont::SetName(const String& name) {
    if (name == FName) return;
    FName = name;
    Changed();
}

void TFont::SetHeight(int height) {
    if (height == FHeight) return;
    FHeight = height;
    Changed();
}

// Points convert at 96 per inch and are stored negated: 12 points gives 16, so height -16.
void TFont::SetSize(int points) { SetHeight(-RoundHalfEven(points * 96.0 / 72.0)); }

void TFont::SetColor(TColor color) {
    if (color == FColor) return;
    FColor = color;
    Changed();
}

void TFont::SetStyle(TFontStyles style) {
    if (style == FStyle) return;
    FStyle = style;
    Changed();
}

void TFont::Assign(const TFont& other) {
    if (&other == this) return;
    // Charset is copied but not compared, so a charset-only change does not call Changed.
    bool differs = FName != other.FName || FHeight != other.FHeight || FColor != other.FColor || FStyle != other.FStyle;
    FName = other.FName;
    FHeight = other.FHeight;
    FColor = other.FColor;
    FStyle = other.FStyle;
    FCharset = other.FCharset;
    if (differs) Changed();
}

QFont TFont::ToQFont() const {
    QFont font(QString::fromStdString(FName));
    if (FHeight < 0) {
        font.setPixelSize(-FHeight);
    } else if (FHeight > 0) {
        // A cell height includes the internal leading; take the em part of it.
        QFont probe = font;
        probe.setPixelSize(FHeight);
        QFontMetrics m(probe);
        // Em size is height squared over measured height: 20 with a measured 25 gives 16 pixels;
        // the max calls keep zero out.
        int em = std::max(1, FHeight * FHeight / std::max(1, m.height()));
        font.setPixelSize(em);
    }
    font.setBold(FStyle & fsBold);
    font.setItalic(FStyle & fsItalic);
    font.setUnderline(FStyle & fsUnderline);
    font.setStrikeOut(FStyle & fsStrikeOut);
    font.setStyleStrategy(QFont::PreferDefault);
    return font;
}
