#pragma once
// A multi-line text box.

#include "toolkit/controls/win_control.h"
#include "toolkit/core/strings.h"

enum class TScrollStyle : std::uint8_t { ssNone, ssHorizontal, ssVertical, ssBoth };

class TMemo : public TWinControl {
public:
    explicit TMemo(TComponent* owner);
    String ClassName() const override { return "TMemo"; }
    // Publishes the class to window definitions.
    static void Register();

    // A copy of the text, one string a line.
    TStrings Lines() const;
    void SetLines(const TStrings& lines);
    // The whole text; CR LF or LF end a line.
    void SetText(const String& text);
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool readOnly);
    TScrollStyle ScrollBars() const { return FScrollBars; }
    void SetScrollBars(TScrollStyle style);
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool wrap);
    // The height the box needs at the given width to show all of its text
    // without scrolling: wrapped as the box wraps it, in its font, with its
    // frame, margins and scroll bars.
    int HeightToShowAll(int width) const;

protected:
    void ColorChanged() override;

private:
    bool FReadOnly = false;
    TScrollStyle FScrollBars = TScrollStyle::ssNone;
    bool FWordWrap = true;
};
