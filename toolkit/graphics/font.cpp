#include "toolkit/graphics/font.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QStringList>
#include <algorithm>
#include <future>
#include <map>

extern "C" {
#include <fontconfig/fontconfig.h>
}

#include "toolkit/core/background_work.h"

namespace {

// The GUI thread's only; the application waits for it at the latest when it ends.
std::future<void> FontSetup;

// A family this machine lacks goes by its stand-in's name (the application
// names one for each Windows font a page may use): the font matcher then
// finds it at once instead of searching for a likeness first.
QString InstalledFamily(const String& name) {
    static std::map<String, QString> known;  // the GUI thread's only
    auto it = known.find(name);
    if (it != known.end()) return it->second;
    FinishFontSetup();
    QString family = QString::fromStdString(name);
    // Not hasFamily(): for a missing family it asks fontconfig for an alias,
    // a full substitution pass that costs as much as loading a font.
    if (!QFontDatabase::families().contains(family, Qt::CaseInsensitive)) family = QFont::substitute(family);
    known.emplace(name, family);
    return family;
}

}  // namespace

void StartFontSetup() {
    if (FontSetup.valid()) return;
    // Qt loads the same configuration when it first needs a font; by then
    // this has done it, and Qt's load finds it done.
    FontSetup = InBackground([] { FcInit(); });
}

void FinishFontSetup() {
    if (FontSetup.valid()) FontSetup.get();
}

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
    bool differs = FName != other.FName || FHeight != other.FHeight || FColor != other.FColor || FStyle != other.FStyle;
    FName = other.FName;
    FHeight = other.FHeight;
    FColor = other.FColor;
    FStyle = other.FStyle;
    FCharset = other.FCharset;
    if (differs) Changed();
}

QFont TFont::ToQFont() const {
    QFont font(InstalledFamily(FName));
    if (FHeight < 0) {
        font.setPixelSize(-FHeight);
    } else if (FHeight > 0) {
        // A cell height includes the internal leading; take the em part of it.
        QFont probe = font;
        probe.setPixelSize(FHeight);
        QFontMetrics m(probe);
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
