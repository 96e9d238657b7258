#include "toolkit/graphics/canvas.h"

#include <cstring>

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "toolkit/graphics/graphic.h"
#include "toolkit/graphics/qt_color_p.h"

namespace {

// An image drawn into a rectangle; at its own size it is copied, not scaled.
void DrawInto(QPainter& p, const QRect& target, const QImage& image) {
    if (target.size() == image.deviceIndependentSize().toSize()) p.drawImage(target.topLeft(), image);
    else p.drawImage(target, image);
}

// A target may hold several device pixels per logical one (a back buffer at
// the screen's device pixel ratio); the canvas speaks logical pixels.
QSize LogicalSize(const QImage& image) { return image.deviceIndependentSize().toSize(); }

// The device pixels covering logical pixel x: from First(x) up to First(x + 1).
int First(int x, qreal dpr) { return dpr == 1.0 ? x : int(std::floor(x * dpr + 1e-9)); }

// Logical pixel (x, y), known to lie on the image: every device pixel of it,
// so drawn lines stay solid.
void PutPixel(QImage& image, int x, int y, QRgb rgb) {
    const qreal dpr = image.devicePixelRatio();
    if (dpr == 1.0) {
        image.setPixel(x, y, rgb);
        return;
    }
    const int right = std::min(First(x + 1, dpr), image.width());
    const int bottom = std::min(First(y + 1, dpr), image.height());
    for (int dy = First(y, dpr); dy < bottom; ++dy)
        for (int dx = First(x, dpr); dx < right; ++dx) image.setPixel(dx, dy, rgb);
}

// A stroke a logical pixel wide centred on the pixel's middle covers exactly
// that pixel's device pixels; at one to one the cosmetic pen does.
qreal StrokeShift(const QImage* target) { return target && target->devicePixelRatio() != 1.0 ? 0.5 : 0.0; }

}  // namespace

// ---- TCanvas -----------------------------------------------------------

TCanvas::TCanvas() = default;

TCanvas::TCanvas(QImage* target) : FTarget(target) {}

TCanvas::~TCanvas() { Flush(); }

void TCanvas::Flush() const {
    if (FPainter) {
        FPainter->end();
        FPainter.reset();
    }
}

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
    FClip = {clip.Left + FOrigin.X, clip.Top + FOrigin.Y, clip.Right + FOrigin.X, clip.Bottom + FOrigin.Y};
    FHasClip = true;
}

TRect TCanvas::ClipRect() const {
    if (FHasClip)
        return {FClip.Left - FOrigin.X, FClip.Top - FOrigin.Y, FClip.Right - FOrigin.X, FClip.Bottom - FOrigin.Y};
    if (!FTarget) return {};
    const QSize size = LogicalSize(*FTarget);
    return {-FOrigin.X, -FOrigin.Y, size.width() - FOrigin.X, size.height() - FOrigin.Y};
}

void TCanvas::ApplyPen(QPainter& p) const {
    if (Pen.Style == TPenStyle::psClear) {
        p.setPen(Qt::NoPen);
        return;
    }
    QPen pen(ToQColor(Pen.Color));
    // 0: one exact pixel; with several device pixels to the logical one, a
    // logical pixel's width (placed by StrokeShift).
    pen.setWidth(Pen.Width <= 1 && FTarget->devicePixelRatio() == 1.0 ? 0 : std::max(1, Pen.Width));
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
    p.fillRect(QRect(r.Left, r.Top, r.Width(), r.Height()), ToQColor(Brush.Color));
}

void TCanvas::Rectangle(int left, int top, int right, int bottom) {
    if (!FTarget || right <= left || bottom <= top) return;
    QPainter& p = Painter();
    if (Pen.Style == TPenStyle::psClear) {
        if (Brush.Style != TBrushStyle::bsClear)
            p.fillRect(QRect(left, top, right - left, bottom - top), ToQColor(Brush.Color));
        return;
    }
    ApplyPen(p);
    ApplyBrush(p);
    // A one-pixel outline drawn on the box's own edge pixels.
    if (FTarget->devicePixelRatio() != 1.0 && Pen.Width <= 1 && Pen.Style == TPenStyle::psSolid) {
        // Whole logical pixels, so the edge stays as sharp as at one to one.
        const QColor edge = ToQColor(Pen.Color);
        if (Brush.Style != TBrushStyle::bsClear && right - left > 2 && bottom - top > 2)
            p.fillRect(QRect(left + 1, top + 1, right - left - 2, bottom - top - 2), ToQColor(Brush.Color));
        p.fillRect(QRect(left, top, right - left, 1), edge);
        p.fillRect(QRect(left, bottom - 1, right - left, 1), edge);
        p.fillRect(QRect(left, top, 1, bottom - top), edge);
        p.fillRect(QRect(right - 1, top, 1, bottom - top), edge);
        return;
    }
    p.drawRect(QRect(left, top, right - left - 1, bottom - top - 1));
}

void TCanvas::RoundRect(int left, int top, int right, int bottom, int cornerWidth, int cornerHeight) {
    if (!FTarget || right <= left || bottom <= top) return;
    QPainter& p = Painter();
    ApplyPen(p);
    ApplyBrush(p);
    const qreal shift = StrokeShift(FTarget);
    p.drawRoundedRect(QRectF(left + shift, top + shift, right - left - 1, bottom - top - 1), cornerWidth / 2.0,
                      cornerHeight / 2.0);
}

void TCanvas::Ellipse(int left, int top, int right, int bottom) {
    if (!FTarget || right <= left || bottom <= top) return;
    QPainter& p = Painter();
    ApplyPen(p);
    ApplyBrush(p);
    const qreal shift = StrokeShift(FTarget);
    if (shift == 0) p.drawEllipse(QRect(left, top, right - left - 1, bottom - top - 1));
    else p.drawEllipse(QRectF(left + shift, top + shift, right - left - 1, bottom - top - 1));
}

void TCanvas::LineTo(int x, int y) {
    TPoint from = FPenPos;
    FPenPos = {x, y};
    if (!FTarget || Pen.Style == TPenStyle::psClear) return;
    if (Pen.Width > 1) {
        QPainter& p = Painter();
        ApplyPen(p);
        const qreal shift = StrokeShift(FTarget);
        if (shift == 0) p.drawLine(from.X, from.Y, x, y);
        else p.drawLine(QPointF(from.X + shift, from.Y + shift), QPointF(x + shift, y + shift));
        return;
    }
    // Bresenham without the end point, so joined lines never double a pixel.
    Flush();
    // Worked out once a line: a system colour's lookup costs more than a pixel.
    const QRgb rgb = ToQRgb(Pen.Color);
    const QSize size = LogicalSize(*FTarget);
    int dx = std::abs(x - from.X), sx = from.X < x ? 1 : -1;
    int dy = -std::abs(y - from.Y), sy = from.Y < y ? 1 : -1;
    int err = dx + dy;
    int cx = from.X, cy = from.Y;
    while (cx != x || cy != y) {
        const int tx = cx + FOrigin.X, ty = cy + FOrigin.Y;
        if (InClip(tx, ty, size)) PutPixel(*FTarget, tx, ty, rgb);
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

bool TCanvas::InClip(int x, int y) const { return FTarget && InClip(x, y, LogicalSize(*FTarget)); }

bool TCanvas::InClip(int x, int y, QSize size) const {
    if (x < 0 || y < 0 || x >= size.width() || y >= size.height()) return false;
    return !FHasClip || FClip.Contains({x, y});
}

TColor TCanvas::Pixel(int x, int y) const {
    int tx = x + FOrigin.X, ty = y + FOrigin.Y;
    if (!InClip(tx, ty)) return clInvalid;
    Flush();
    // The device pixel at the logical pixel's top-left corner.
    const qreal dpr = FTarget->devicePixelRatio();
    return FromQRgb(FTarget->pixel(First(tx, dpr), First(ty, dpr)));
}

void TCanvas::SetPixel(int x, int y, TColor color) {
    int tx = x + FOrigin.X, ty = y + FOrigin.Y;
    if (!InClip(tx, ty)) return;
    Flush();
    PutPixel(*FTarget, tx, ty, ToQRgb(color));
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
    p.drawText(x, y + m.ascent(), QString::fromStdString(text));
}

int TCanvas::TextWidth(const String& text) const {
    return QFontMetrics(Font.ToQFont()).horizontalAdvance(QString::fromStdString(text));
}

int TCanvas::TextHeight(const String&) const { return QFontMetrics(Font.ToQFont()).height(); }

void TCanvas::Draw(int x, int y, const TGraphic& graphic) {
    if (!FTarget || graphic.Empty()) return;
    const QImage& image = graphic.Image();
    const qreal dpr = FTarget->devicePixelRatio();
    const bool opaqueRows = image.format() == QImage::Format_RGB32 &&
                            (FTarget->format() == QImage::Format_RGB32 ||
                             FTarget->format() == QImage::Format_ARGB32_Premultiplied);
    if (image.devicePixelRatio() != dpr || !opaqueRows) {
        Painter().drawImage(QPoint(x, y), image);
        return;
    }
    // Pixels made for this target (what lay below, tinted) go back onto the
    // very device pixels they came from, whatever the ratio: a painter would
    // round a position a quarter or half a device pixel off the other way.
    // Copied, they need no painter either, which a page of a thousand
    // circles would begin a thousand times.
    Flush();
    const QPoint at(First(x + FOrigin.X, dpr), First(y + FOrigin.Y, dpr));
    QRect into = QRect(at, image.size()).intersected(FTarget->rect());
    if (FHasClip)
        into = into.intersected(QRect(QPoint(First(FClip.Left, dpr), First(FClip.Top, dpr)),
                                      QPoint(First(FClip.Right, dpr) - 1, First(FClip.Bottom, dpr) - 1)));
    for (int row = into.top(); row <= into.bottom(); ++row)
        std::memcpy(FTarget->scanLine(row) + into.left() * 4,
                    image.constScanLine(row - at.y()) + (into.left() - at.x()) * 4, std::size_t(into.width()) * 4);
}

void TCanvas::StretchDraw(const TRect& dest, const TGraphic& graphic) {
    if (!FTarget || graphic.Empty() || dest.Width() == 0 || dest.Height() == 0) return;
    const QImage& image = graphic.Image();  // may end a painting; the painter comes after
    DrawInto(Painter(), QRect(dest.Left, dest.Top, dest.Width(), dest.Height()), image);
}

void TCanvas::SmoothStretchDraw(const TRect& dest, const TGraphic& graphic) {
    if (!FTarget || graphic.Empty() || dest.Width() == 0 || dest.Height() == 0) return;
    const QImage& image = graphic.Image();
    QPainter& p = Painter();
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    DrawInto(p, QRect(dest.Left, dest.Top, dest.Width(), dest.Height()), image);
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
}

QImage TCanvas::DevicePixels(const TRect& area) const {
    if (!FTarget) return {};
    Flush();
    const qreal dpr = FTarget->devicePixelRatio();
    const int left = area.Left + FOrigin.X, top = area.Top + FOrigin.Y;
    const QRect from(First(left, dpr), First(top, dpr), First(left + area.Width(), dpr) - First(left, dpr),
                     First(top + area.Height(), dpr) - First(top, dpr));
    QImage pixels = FTarget->copy(from);  // outside the target reads as black
    pixels.setDevicePixelRatio(dpr);
    return pixels;
}

void TCanvas::CopyRect(const TRect& dest, const TCanvas& source, const TRect& sourceRect) {
    if (!FTarget || !source.FTarget) return;
    const QImage piece = source.DevicePixels(sourceRect);
    QPainter& p = Painter();
    p.setCompositionMode(QPainter::CompositionMode_Source);
    DrawInto(p, QRect(dest.Left, dest.Top, dest.Width(), dest.Height()), piece);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
}
