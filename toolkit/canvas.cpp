/*
 * Draws on a QImage through one QPainter, which Painter opens lazily and Flush closes. Callers
 * give coordinates relative to the origin. On every call Painter re-applies the origin as a
 * translation and re-applies the clip, which is stored in target coordinates, so changes made
 * between draws take effect. Pixel reads and writes, one-pixel LineTo and CopyRect's read of the
 * source work on the image directly, so they flush the painter first. The drawing methods do
 * nothing without a target or with an empty box.
 */
#include "toolkit/canvas.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <cstdlib>

#include "toolkit/graphic.h"
#include "toolkit/qt_color_p.h"

namespace {

// An image drawn into a rectangle; at its own size it is copied, not scaled.
void DrawInto(QPainter& p, const QRect& target, const QImage& image) {
    if (target.size() == image.size()) p.drawImage(target.topLeft(), image);
    else p.drawImage(target, image);
}

}  // namespace

// ---- TCanvas -----------------------------------------------------------

TCanvas::TCanvas() = default;

TCanvas::TCanvas(QImage* target) : FTarget(target) {}

TCanvas::~TCanvas() { Flush(); }

// Const so const readers such as Pixel can end painting; the painter pointer is therefore changed
// through a const method.
void TCanvas::Flush() const {
    if (FPainter) {
        FPainter->end();
        FPainter.reset();
    }
}

// Opened on first use; pen, brush and composition mode stay on the painter between calls, while
// transform and clip are set afresh below.
QPainter& TCanvas::Painter() const {
    if (!FPainter) {
        FPainter = std::make_unique<QPainter>(FTarget);
        FPainter->setRenderHint(QPainter::Antialiasing, false);
        FPainter->setRenderHint(QPainter::TextAntialiasing, true);
        FPainter->setRenderHint(QPainter::SmoothPixmapTransform, false);
    }
    FPainter->resetTransform();
    FPainter->translate(FOrigin.X, FOrigin.Y);
    if (FHasClip)
        FPainter->setClipRect(QRect(FClip.Left - FOrigin.X, FClip.Top - FOrigin.Y, FClip.Width(), FClip.Height()));
    else FPainter->setClipping(false);
    return *FPainter;
}

void TCanvas::SetOrigin(TPoint origin) { FOrigin = origin; }

void TCanvas::SetClip(const TRect& clip) {
    // Stored in target coordinates, so a later SetOrigin does not move the clip on the image: with
    // origin (10,5), SetClip(0,0,20,20) stores (10,5,30,25).
    FClip = {clip.Left + FOrigin.X, clip.Top + FOrigin.Y, clip.Right + FOrigin.X, clip.Bottom + FOrigin.Y};
    FHasClip = true;
}

TRect TCanvas::ClipRect() const {
    if (FHasClip)
        return {FClip.Left - FOrigin.X, FClip.Top - FOrigin.Y, FClip.Right - FOrigin.X, FClip.Bottom - FOrigin.Y};
    // Without a clip this is the whole target in origin-relative terms; without a target, an empty
    // rectangle.
    if (!FTarget) return {};
    return {-FOrigin.X, -FOrigin.Y, FTarget->width() - FOrigin.X, FTarget->height() - FOrigin.Y};
}

void TCanvas::ApplyPen(QPainter& p) const {
    if (Pen.Style == TPenStyle::psClear) {
        p.setPen(Qt::NoPen);
        return;
    }
    QPen pen(ToQColor(Pen.Color));
    // Widths 0 and 1 both give Qt's cosmetic pen.
    pen.setWidth(Pen.Width <= 1 ? 0 : Pen.Width);  // 0: one exact pixel
    pen.setStyle(Pen.Style == TPenStyle::psDash  ? Qt::DashLine
                 : Pen.Style == TPenStyle::psDot ? Qt::DotLine
                                                 : Qt::SolidLine);
    p.setPen(pen);
}

void TCanvas::ApplyBrush(QPainter& p) const {
    if (Brush.Style == TBrushStyle::bsClear) p.setBrush(Qt::NoBrush);
    else p.setBrush(ToQColor(Brush.Color));
}

void TCanvas::FillRect(const TRect& r) {
    if (!FTarget || r.Width() <= 0 || r.Height() <= 0) return;
    QPainter& p = Painter();
    // Uses the brush colour even when the brush style is bsClear, and draws no outline.
    p.fillRect(QRect(r.Left, r.Top, r.Width(), r.Height()), ToQColor(Brush.Color));
}

void TCanvas::Rectangle(int left, int top, int right, int bottom) {
    if (!FTarget || right <= left || bottom <= top) return;
    QPainter& p = Painter();
    // A clear pen fills the full box and draws no outline. A clear pen with a clear brush draws
    // nothing.
    if (Pen.Style == TPenStyle::psClear) {
        if (Brush.Style != TBrushStyle::bsClear)
            p.fillRect(QRect(left, top, right - left, bottom - top), ToQColor(Brush.Color));
        return;
    }
    ApplyPen(p);
    ApplyBrush(p);
    // A one-pixel outline drawn on the box's own edge pixels.
    p.drawRect(QRect(left, top, right - left - 1, bottom - top - 1));
}

void TCanvas::RoundRect(int left, int top, int right, int bottom, int cornerWidth, int cornerHeight) {
    if (!FTarget || right <= left || bottom <= top) return;
    QPainter& p = Painter();
    ApplyPen(p);
    ApplyBrush(p);
    // Qt takes corner radii while the corner sizes given here are whole widths, hence the halving;
    // the box shrinks by one as in Rectangle.
    p.drawRoundedRect(QRectF(left, top, right - left - 1, bottom - top - 1), cornerWidth / 2.0, cornerHeight / 2.0);
}

void TCanvas::Ellipse(int left, int top, int right, int bottom) {
    if (!FTarget || right <= left || bottom <= top) return;
    QPainter& p = Painter();
    ApplyPen(p);
    ApplyBrush(p);
    // Right and bottom are exclusive, as in Rectangle, so the box passed to Qt is one pixel
    // smaller each way.
    p.drawEllipse(QRect(left, top, right - left - 1, bottom - top - 1));
}

void TCanvas::LineTo(int x, int y) {
    TPoint from = FPenPos;
    // The pen position moves even when nothing is drawn.
    FPenPos = {x, y};
    if (!FTarget || Pen.Style == TPenStyle::psClear) return;
    // Wide lines are drawn by Qt.
    if (Pen.Width > 1) {
        QPainter& p = Painter();
        ApplyPen(p);
        p.drawLine(from.X, from.Y, x, y);
        return;
    }
    // Bresenham without the end point, so joined lines never double a pixel.
    Flush();
    // Coordinates are origin-relative, since SetPixel adds the origin and applies the clip. From
    // (0,0) to (3,1): dx=3, dy=-1, err=2, so (0,0), (1,0) and (2,1) are set and the loop stops at
    // (3,1), which the next line starts on.
    int dx = std::abs(x - from.X), sx = from.X < x ? 1 : -1;
    int dy = -std::abs(y - from.Y), sy = from.Y < y ? 1 : -1;
    int err = dx + dy;
    int cx = from.X, cy = from.Y;
    while (cx != x || cy != y) {
        SetPixel(cx, cy, Pen.Color);
        int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            cx += sx;
        }
        if (e2 <= dx) {
            err += dx;
            cy += sy;
        }
    }
}

// Takes target coordinates; a point outside the image is out whatever the clip says.
bool TCanvas::InClip(int x, int y) const {
    if (!FTarget || x < 0 || y < 0 || x >= FTarget->width() || y >= FTarget->height()) return false;
    return !FHasClip || FClip.Contains({x, y});
}

TColor TCanvas::Pixel(int x, int y) const {
    int tx = x + FOrigin.X, ty = y + FOrigin.Y;
    // clInvalid for any point outside the image or the clip.
    if (!InClip(tx, ty)) return clInvalid;
    Flush();
    return FromQRgb(FTarget->pixel(tx, ty));
}

void TCanvas::SetPixel(int x, int y, TColor color) {
    int tx = x + FOrigin.X, ty = y + FOrigin.Y;
    if (!InClip(tx, ty)) return;
    Flush();
    FTarget->setPixel(tx, ty, ToQRgb(color));
}

void TCanvas::TextOut(int x, int y, const String& text) {
    if (!FTarget) return;
    QPainter& p = Painter();
    QFont f = Font.ToQFont();
    p.setFont(f);
    QFontMetrics m(f);
    if (Brush.Style != TBrushStyle::bsClear)
        p.fillRect(QRect(x, y, m.horizontalAdvance(QString::fromStdString(text)), m.height()), ToQColor(Brush.Color));
    p.setPen(ToQColor(Font.Color()));
    // drawText takes the baseline, so the ascent is added to make y the top of the text.
    p.drawText(x, y + m.ascent(), QString::fromStdString(text));
}

int TCanvas::TextWidth(const String& text) const {
    return QFontMetrics(Font.ToQFont()).horizontalAdvance(QString::fromStdString(text));
}

// The font's line height; the text does not change it.
int TCanvas::TextHeight(const String&) const { return QFontMetrics(Font.ToQFont()).height(); }

void TCanvas::Draw(int x, int y, const TGraphic& graphic) {
    if (!FTarget || graphic.Empty()) return;
    // Drawn at the image's own size with no scaling.
    Painter().drawImage(QPoint(x, y), graphic.Image());
}

void TCanvas::StretchDraw(const TRect& dest, const TGraphic& graphic) {
    if (!FTarget || graphic.Empty() || dest.Width() == 0 || dest.Height() == 0) return;
    const QImage& image = graphic.Image();  // may end a painting; the painter comes after
    DrawInto(Painter(), QRect(dest.Left, dest.Top, dest.Width(), dest.Height()), image);
}

void TCanvas::CopyRect(const TRect& dest, const TCanvas& source, const TRect& sourceRect) {
    if (!FTarget || !source.FTarget) return;
    // The source's pending painting must reach its image before pixels are copied from it.
    source.Flush();
    QRect from(sourceRect.Left + source.FOrigin.X, sourceRect.Top + source.FOrigin.Y, sourceRect.Width(),
               sourceRect.Height());
    QImage piece = source.FTarget->copy(from);  // outside the source reads as black
    QRect to(dest.Left, dest.Top, dest.Width(), dest.Height());
    QPainter& p = Painter();
    // Source mode replaces the destination pixels rather than blending over them; the normal mode
    // is put back so later draws blend as before.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    DrawInto(p, to, piece);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
}
