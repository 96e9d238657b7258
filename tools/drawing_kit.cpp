/*
 * Shared drawing helpers for the board pictures: a silkscreen font, gradient builders, a separable
 * box blur and drop shadow, path builders, and small shaded primitives such as pads, solder,
 * plastic bodies, header posts, silkscreen text and outlines. The primitives set the pen and brush
 * they need and leave them set. drawInFrame, and silkText through it, and dropShadow restore the
 * painter's state afterwards. Gradients get their stops through withStops, and lit faces fill
 * through fillRoundedRect.
 */
#include "drawing_kit.h"

#include <QLinearGradient>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>

// With hinting off, glyph outlines are not snapped to the pixel grid, so text scales evenly with
// the painter.
QFont silkFont(int pixelSize, bool bold) {
    QFont f("DejaVu Sans");
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

namespace {

// Takes the gradient by value and returns it with each stop's colour set at its position.
template <typename Gradient>
Gradient withStops(Gradient g, GradientStops stops) {
    for (const QGradientStop& stop : stops) g.setColorAt(stop.first, stop.second);
    return g;
}

// Leaves the pen off and the brush set, as the drawers expect after a filled face.
void fillRoundedRect(QPainter& p, const QRectF& r, double radius, const QBrush& brush) {
    p.setPen(Qt::NoPen);
    p.setBrush(brush);
    p.drawRoundedRect(r, radius, radius);
}

}  // namespace

// Translates, then rotates by angle in degrees, so draw sees the origin at `at`. save and restore
// bring back the caller's transform, pen, brush and font.
void drawInFrame(QPainter& p, QPointF at, double angle, const std::function<void(QPainter&)>& draw) {
    p.save();
    p.translate(at);
    p.rotate(angle);
    draw(p);
    p.restore();
}

QLinearGradient linearGradient(QPointF from, QPointF to, GradientStops stops) {
    return withStops(QLinearGradient(from, to), stops);
}

QRadialGradient radialGradient(QPointF centre, double radius, GradientStops stops) {
    return withStops(QRadialGradient(centre, radius), stops);
}

QRadialGradient radialGradient(QPointF centre, double radius, QPointF focus, GradientStops stops) {
    return withStops(QRadialGradient(centre, radius, focus), stops);
}

// Three rounds of a running mean 2r+1 wide, first along rows and then along columns, with edges
// clamped. Each round ends by writing back into buf. A radius of 0 or less leaves buf unchanged.
void boxBlur(std::vector<float>& buf, int w, int h, int radius) {
    if (radius <= 0) return;
    std::vector<float> tmp(buf.size());
    const float norm = 1.0f / static_cast<float>(2 * radius + 1);
    auto pass = [&](const std::vector<float>& src, std::vector<float>& dst, bool horizontal) {
        const int lines = horizontal ? h : w;
        const int len = horizontal ? w : h;
        for (int l = 0; l < lines; ++l) {
            auto at = [&](int i) -> float {
                i = std::clamp(i, 0, len - 1);
                return horizontal ? src[static_cast<std::size_t>(l * w + i)] : src[static_cast<std::size_t>(i * w + l)];
            };
            float sum = 0;
            for (int i = -radius; i <= radius; ++i) sum += at(i);
            for (int i = 0; i < len; ++i) {
                const std::size_t idx = horizontal ? static_cast<std::size_t>(l * w + i)
                                                   : static_cast<std::size_t>(i * w + l);
                dst[idx] = sum * norm;
                // Slides the window: adds the clamped sample entering at i+r+1 and drops the one
                // leaving at i-r.
                sum += at(i + radius + 1) - at(i - radius);
            }
        }
    };
    // Each box of width n has variance (n²-1)/12, so three rounds give (n²-1)/4 per direction:
    // radius 2, n=5, gives 6.
    for (int k = 0; k < 3; ++k) {
        pass(buf, tmp, true);
        pass(tmp, buf, false);
    }
}

// Works in device pixels. The shape is mapped through the world transform, filled into an alpha
// mask with a margin for the blur, blurred and tinted. It is then drawn with the transform reset,
// so offset is in device pixels.
void dropShadow(QPainter& p, const QPainterPath& shape, double blur, QPointF offset, double opacity) {
    const QPainterPath dev = p.worldTransform().map(shape);
    // The margin is 3*blur+2, rounded up: blur 2 gives 8 pixels.
    const int margin = static_cast<int>(std::ceil(blur * 3)) + 2;
    const QRect box = dev.boundingRect().toAlignedRect().adjusted(-margin, -margin, margin, margin);
    QImage mask(box.size(), QImage::Format_Alpha8);
    mask.fill(0);
    {
        QPainter mp(&mask);
        mp.setRenderHint(QPainter::Antialiasing);
        mp.translate(-box.topLeft());
        mp.fillPath(dev, Qt::black);
    }
    const int w = box.width();
    const int h = box.height();
    std::vector<float> a(static_cast<std::size_t>(w * h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) a[static_cast<std::size_t>(y * w + x)] = mask.constScanLine(y)[x] / 255.0f;
    // The radius is blur/1.7 rounded, and at least 1: blur 5 gives radius 3.
    boxBlur(a, w, h, std::max(1, static_cast<int>(std::lround(blur / 1.7))));
    QImage shadow(box.size(), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(shadow.scanLine(y));
        for (int x = 0; x < w; ++x) {
            // The blurred coverage is scaled by opacity and rounded with +0.5.
            const int alpha = std::clamp(
                static_cast<int>(a[static_cast<std::size_t>(y * w + x)] * opacity * 255.0 + 0.5), 0, 255);
            line[x] = qRgba(0, 8, 0, alpha);
        }
    }
    p.save();
    p.resetTransform();
    p.drawImage(QPointF(box.topLeft()) + offset, shadow);
    p.restore();
}

// A radius of 0 or less gives a plain rectangle.
QPainterPath rectPath(const QRectF& r, double radius) {
    QPainterPath path;
    if (radius > 0) path.addRoundedRect(r, radius, radius);
    else path.addRect(r);
    return path;
}

QPainterPath circlePath(QPointF c, double r) {
    QPainterPath path;
    path.addEllipse(c, r, r);
    return path;
}

// Routes through the waypoints using only horizontal, vertical and 45° segments. Between points
// that are not aligned it inserts a corner so the straight run comes first and the diagonal
// finishes. From (0,0) to (10,4) the straight run is 10-4=6 along x, giving (6,0), then the
// diagonal reaches (10,4).
std::vector<QPointF> octilinear(std::initializer_list<QPointF> waypoints) {
    std::vector<QPointF> out;
    for (QPointF b : waypoints) {
        if (out.empty()) {
            out.push_back(b);
            continue;
        }
        const QPointF a = out.back();
        const double dx = b.x() - a.x();
        const double dy = b.y() - a.y();
        const double adx = std::abs(dx);
        const double ady = std::abs(dy);
        // Differences under 0.01 count as aligned, so nearly straight or nearly diagonal steps get
        // no extra corner.
        if (adx > 0.01 && ady > 0.01 && std::abs(adx - ady) > 0.01) {
            const double straight = std::abs(adx - ady);
            if (adx > ady) out.emplace_back(a.x() + std::copysign(straight, dx), a.y());
            else out.emplace_back(a.x(), a.y() + std::copysign(straight, dy));
        }
        out.push_back(b);
    }
    return out;
}

// pts must hold at least one point, because front() is read first.
QPainterPath polyline(const std::vector<QPointF>& pts) {
    QPainterPath path;
    path.moveTo(pts.front());
    for (std::size_t i = 1; i < pts.size(); ++i) path.lineTo(pts[i]);
    return path;
}

// A diagonal gradient from the top left to the bottom right, so the first stop is the lit corner.
void litFace(QPainter& p, const QRectF& r, double radius, GradientStops stops) {
    fillRoundedRect(p, r, radius, linearGradient(r.topLeft(), r.bottomRight(), stops));
}

// A vertical gradient from the top to the bottom edge, for sides that curve away from the viewer.
void roundedSides(QPainter& p, const QRectF& r, double radius, GradientStops stops) {
    fillRoundedRect(p, r, radius, linearGradient(r.topLeft(), r.bottomLeft(), stops));
}

// The gradient's focus is moved from the centre by highlight, so stop 0 sits off-centre like a
// specular spot.
void litDome(QPainter& p, QPointF c, double r, QPointF highlight, GradientStops stops) {
    p.setPen(Qt::NoPen);
    p.setBrush(radialGradient(c, r, c + highlight, stops));
    p.drawEllipse(c, r, r);
}

void tinnedPad(QPainter& p, const QRectF& r, double radius) {
    litFace(p, r, radius, {{0.0, QColor(236, 236, 230)}, {0.45, QColor(196, 197, 192)}, {1.0, QColor(142, 143, 140)}});
}

// The highlight sits 0.35r to the left and 0.4r up from the centre.
void solderDome(QPainter& p, QPointF c, double r) {
    litDome(p, c, r, QPointF(-r * 0.35, -r * 0.4),
            {{0.0, QColor(252, 252, 248)},
             {0.35, QColor(206, 207, 202)},
             {0.85, QColor(140, 141, 138)},
             {1.0, QColor(105, 106, 104)}});
}

// Text is placed in a 400-by-100 box around the frame origin. Left alignment starts at the origin,
// right alignment ends there, and any other alignment is centred. Vertical centring is always
// added.
void silkText(QPainter& p, QPointF at, const QString& text, int px, Qt::Alignment align, bool bold, double angle) {
    drawInFrame(p, at, angle, [&](QPainter&) {
        p.setFont(silkFont(px, bold));
        p.setPen(kSilk);
        const QRectF box(-200, -50, 400, 100);
        QRectF target = box;
        // Horizontal flags decide the box; vertical flags given by the caller are dropped in
        // favour of AlignVCenter.
        if (align & Qt::AlignLeft) target = QRectF(0, -50, 400, 100);
        else if (align & Qt::AlignRight) target = QRectF(-400, -50, 400, 100);
        p.drawText(target, static_cast<int>((align & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter), text);
    });
}

// Square caps and mitred joins give outlines crisp corners.
QPen silkPen(double width) {
    QPen pen(kSilk, width);
    pen.setCapStyle(Qt::SquareCap);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

void silkOutline(QPainter& p) {
    p.setPen(silkPen(1.0));
    p.setBrush(Qt::NoBrush);
}

// A shade from grey(base+22) down to grey(base-16), floored at 0.
void plasticBlock(QPainter& p, const QRectF& r, double radius, int base) {
    litFace(p, r, radius, {{0.0, grey(base + 22)}, {0.5, grey(base)}, {1.0, grey(std::max(0, base - 16))}});
    // Bevel: lit upper edge, dark lower edge.
    p.setBrush(Qt::NoBrush);
    // The corner radius is passed as the inset, so the bevel lines stop where the corners start to
    // round.
    edgeLines(p, r, radius, grey(140, 90), grey(0, 120));
}

// Each line lies half a unit inside the edge, so a stroke 1 unit wide stays within the rectangle.
// The inset keeps the lines off the corners.
void edgeLines(QPainter& p, const QRectF& r, double inset, const QColor& upperLeft, const QColor& lowerRight) {
    p.setPen(QPen(upperLeft, 1.0));
    p.drawLine(QPointF(r.left() + inset, r.top() + 0.5), QPointF(r.right() - inset, r.top() + 0.5));
    p.drawLine(QPointF(r.left() + 0.5, r.top() + inset), QPointF(r.left() + 0.5, r.bottom() - inset));
    p.setPen(QPen(lowerRight, 1.0));
    p.drawLine(QPointF(r.left() + inset, r.bottom() - 0.5), QPointF(r.right() - inset, r.bottom() - 0.5));
    p.drawLine(QPointF(r.right() - 0.5, r.top() + inset), QPointF(r.right() - 0.5, r.bottom() - inset));
}

// A 3-unit square post: a translucent black copy offset by (0.8, 0.9) as its shadow, the gold
// gradient face, then a pale 1.2-unit highlight just up and left of the centre.
void headerPost(QPainter& p, QPointF c) {
    const double s = 3.0;
    QRectF outer(c.x() - s / 2, c.y() - s / 2, s, s);
    const QLinearGradient g = linearGradient(
        outer.topLeft(), outer.bottomRight(),
        {{0.0, QColor(255, 240, 170)}, {0.5, QColor(212, 170, 72)}, {1.0, QColor(120, 88, 30)}});
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 110));
    p.drawRect(outer.translated(0.8, 0.9));
    p.setBrush(g);
    p.drawRect(outer);
    p.setBrush(QColor(255, 246, 200, 200));
    p.drawRect(QRectF(c.x() - 0.7, c.y() - 0.7, 1.2, 1.2));
}
