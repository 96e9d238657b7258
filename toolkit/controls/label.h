/*
 * Declares a windowless caption control whose alignment, vertical layout, auto-sizing, wrapping
 * and transparency are plain fields read back by inline getters, with the setters defined out of
 * line. A caption change calls AdjustSize directly.
 */
#pragma once
// A windowless text label.

#include "toolkit/controls/control.h"

class TLabel : public TGraphicControl {
public:
    explicit TLabel(TComponent* owner);
    String ClassName() const override { return "TLabel"; }
    // Publishes the class to window definitions.
    static void Register();

    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment alignment);
    TTextLayout Layout() const { return FLayout; }
    void SetLayout(TTextLayout layout);
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool autoSize);
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool wrap);
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool transparent);

    // The size the caption needs in the current font.
    TPoint TextExtent() const;
    // Read out as its text.
    TAccessibleRole AccessibleRole() const override { return TAccessibleRole::arStaticText; }
    String AccessibleName() const override;
    void Loaded() override;

protected:
    void Paint() override;
    // Every caption change runs AdjustSize at once, whatever the other settings.
    void CaptionChanged() override { AdjustSize(); }
    void FontChanged() override;

private:
    void AdjustSize();
    // Defaults: left-justified, top of the box, auto-sized, unwrapped, opaque.
    TAlignment FAlignment = TAlignment::taLeftJustify;
    TTextLayout FLayout = TTextLayout::tlTop;
    bool FAutoSize = true;
    bool FWordWrap = false;
    bool FTransparent = false;
};
