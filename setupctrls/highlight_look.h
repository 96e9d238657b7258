#pragma once
// How a highlight circle looks: the tint over the photograph, and the ring
// colour and strengths each kind of highlight uses at rest, lit and at its
// peak (lit while its popup is the active window).

#include "setupctrls/highlight_type.h"
#include "toolkit/graphics/bitmap.h"

// Blends an ellipse inscribed in the bitmap towards a colour: a faint inner
// disc and a ring that peaks at 0.875 of the half-axes; with the glint the
// ring gets a white core. Bitmaps narrower or lower than 2 pixels stay as
// they are.
void TintEllipse(TBitmap& image, float level, TColor color, bool glint);

struct THighlightLook {
    TColor Ring = 0;
    float Rest = 0, Lit = 0, Peak = 0;

    bool operator==(const THighlightLook&) const = default;

    static THighlightLook Of(THighlightType type);
};
