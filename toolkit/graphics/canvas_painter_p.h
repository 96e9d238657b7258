#pragma once
// Qt's own drawing (laid-out text, the style's frames) on a canvas: a painter
// on the canvas's target, moved to its origin and held inside its clip.

#include <QImage>
#include <QPainter>

#include "toolkit/graphics/canvas.h"

class TCanvasPainter : public QPainter {
public:
    // The canvas's own painting ends first, so the two never overlap.
    explicit TCanvasPainter(const TCanvas& canvas) : QPainter((canvas.Flush(), canvas.Target())) {
        const TPoint origin = canvas.Origin();
        const TRect clip = canvas.ClipRect();
        translate(origin.X, origin.Y);
        setClipRect(QRect(clip.Left, clip.Top, clip.Width(), clip.Height()));
    }
};
