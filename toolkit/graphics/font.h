#pragma once
// Fonts as controls and canvases carry them: a face, a height, a colour and
// style bits, with a change notification.

#include <cstdint>
#include <functional>

#include "toolkit/core/types.h"

class QFont;

// Loads the system's font configuration on a worker thread, so that it is
// ready by the time the first text is measured; the program starts it
// before it connects to the display. Measuring text waits for it first, and
// so does whatever lets Qt measure or draw text of its own (the menu bar's
// height, the first showing): else Qt would start a second set-up beside it.
// The worker calls into the font configuration library only (which is
// thread-safe) and touches no Qt object.
void StartFontSetup();
void FinishFontSetup();

enum TFontStyle : std::uint8_t { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using TFontStyles = std::uint8_t;

class TFont {
public:
    TFont();
    const String& Name() const { return FName; }
    void SetName(const String& name);
    // Negative: character height in pixels without internal leading (the
    // usual way a definition states it); positive: cell height.
    int Height() const { return FHeight; }
    void SetHeight(int height);
    void SetSize(int points);  // points at 96 dpi
    TColor Color() const { return FColor; }
    void SetColor(TColor color);
    TFontStyles Style() const { return FStyle; }
    void SetStyle(TFontStyles style);
    int Charset() const { return FCharset; }
    void SetCharset(int charset) { FCharset = charset; }

    void Assign(const TFont& other);
    QFont ToQFont() const;

    std::function<void()> OnChange;

private:
    void Changed();
    String FName = "Tahoma";
    int FHeight = -11;
    TColor FColor = clWindowText;
    TFontStyles FStyle = 0;
    int FCharset = 1;
};
