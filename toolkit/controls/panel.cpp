/*
 * Implements the panel. Each bevel, border and alignment setter ignores an unchanged value and
 * otherwise stores it and invalidates, so Paint reads the fields afresh. Paint fills the client
 * area, draws the outer bevel, insets by the border width, draws the inner bevel, then places the
 * caption by alignment and centres it vertically in what remains. The accessible name falls back
 * to the caption.
 */
#include "toolkit/controls/panel.h"

#include "toolkit/components/publisher.h"
#include "toolkit/core/strings.h"

TCustomPanel::TCustomPanel(TComponent* owner) : TCustomControl(owner) {
    StoreBounds(0, 0, 185, 41);
    SetColor(clBtnFace);
}

String TCustomPanel::AccessibleName() const {
    // A non-empty name from the base class wins; otherwise the caption, with its mnemonic markers
    // removed, is read out.
    if (!TCustomControl::AccessibleName().empty()) return TCustomControl::AccessibleName();
    return WithoutMnemonics(Caption());
}

void TCustomPanel::SetBevelOuter(TBevelCut bevel) {
    if (bevel == FBevelOuter) return;
    FBevelOuter = bevel;
    Invalidate();
}

void TCustomPanel::SetBevelInner(TBevelCut bevel) {
    if (bevel == FBevelInner) return;
    FBevelInner = bevel;
    Invalidate();
}

void TCustomPanel::SetBevelWidth(int width) {
    if (width == FBevelWidth) return;
    FBevelWidth = width;
    Invalidate();
}

void TCustomPanel::SetBorderWidth(int width) {
    if (width == FBorderWidth) return;
    FBorderWidth = width;
    Invalidate();
}

void TCustomPanel::SetBorderStyle(TBorderStyle style) {
    if (style == FBorderStyle) return;
    FBorderStyle = style;
    Invalidate();
}

void TCustomPanel::SetAlignment(TAlignment alignment) {
    if (alignment == FAlignment) return;
    FAlignment = alignment;
    Invalidate();
}

void TCustomPanel::Paint() {
    TCanvas& c = Canvas();
    TRect r = ClientRect();
    c.Brush.Style = TBrushStyle::bsSolid;
    c.Brush.Color = Color();
    c.FillRect(r);
    // Draws FBevelWidth nested one-pixel frames, shrinking r by one on every side after each, so r
    // ends inside the bevel.
    auto bevel = [&](TBevelCut cut) {
        if (cut == TBevelCut::bvNone) return;
        for (int i = 0; i < FBevelWidth; ++i) {
            TColor topLeft = cut == TBevelCut::bvRaised ? clBtnHighlight : clBtnShadow;
            TColor bottomRight = cut == TBevelCut::bvRaised ? clBtnShadow : clBtnHighlight;
            // A space bevel uses the panel colour for both sides: it takes up room but shows
            // nothing.
            if (cut == TBevelCut::bvSpace) topLeft = bottomRight = Color();
            c.Pen.Color = topLeft;
            c.MoveTo(r.Left, r.Bottom - 1);
            c.LineTo(r.Left, r.Top);
            c.LineTo(r.Right - 1, r.Top);
            c.Pen.Color = bottomRight;
            c.LineTo(r.Right - 1, r.Bottom - 1);
            c.LineTo(r.Left, r.Bottom - 1);
            r = {r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1};
        }
    };
    bevel(FBevelOuter);
    // The border is a plain gap of FBorderWidth pixels between the two bevels.
    r = {r.Left + FBorderWidth, r.Top + FBorderWidth, r.Right - FBorderWidth, r.Bottom - FBorderWidth};
    bevel(FBevelInner);
    if (Caption().empty()) return;
    c.Brush.Style = TBrushStyle::bsClear;
    int w = c.TextWidth(Caption()), h = c.TextHeight(Caption());
    // With r from 2 to 182 and a 40-pixel caption, the text starts at 2 when left-justified, at
    // 142 when right-justified and at 72 when centred.
    int x = FAlignment == TAlignment::taLeftJustify    ? r.Left
            : FAlignment == TAlignment::taRightJustify ? r.Right - w
                                                       : (r.Left + r.Right - w) / 2;
    c.TextOut(x, (r.Top + r.Bottom - h) / 2, Caption());
}

void TCustomPanel::Register() {
    TPublisher<TCustomPanel>("TCustomPanel", "TCustomControl", false)
        .ControlBasics()
        .Enum("BevelInner", BevelCutValues, &TCustomPanel::SetBevelInner)
        .Enum("BevelOuter", BevelCutValues, &TCustomPanel::SetBevelOuter)
        .Int("BevelWidth", &TCustomPanel::SetBevelWidth, SizeRange)
        .Int("BorderWidth", &TCustomPanel::SetBorderWidth, SizeRange)
        .Enum("BorderStyle", BorderStyleValues, &TCustomPanel::SetBorderStyle)
        .Enum("Alignment", AlignmentValues, &TCustomPanel::SetAlignment)
        .Bool("FullRepaint", &TCustomPanel::SetFullRepaint)
        .Ignored("Ctl3D")
        .Ignored("ParentCtl3D")
        .MouseEvents()
        .Register();
}

// TPanel publishes under its own name with TCustomPanel as its parent and adds no properties.
void TPanel::Register() { TPublisher<TPanel>("TPanel", "TCustomPanel").Register(); }
