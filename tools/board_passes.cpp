/*
 * Renders a made-up photograph of a populated circuit board in passes over one RGB image.
 * photographBoard fills the laminate and copper, mottles the mask, and lets populate fill the
 * layer queues. It then composites a softened silkscreen, runs the pad, low and high queues,
 * sprinkles dust and applies the camera finish. Drawing passes work in layout units under a scale
 * transform, and pixel passes divide positions by scale, so features keep their layout places at
 * any resolution. Every random value comes from the one Rng, in a fixed order of calls.
 */
#include "board_passes.h"

#include "drawing_kit.h"

#include <QRadialGradient>

#include <algorithm>
#include <cmath>

// Order matters. Pours go first. Then wider laminate strokes cut a gap 1.8 units wide on each side
// of every trace, and a disc of radius 4.6 around each via. Last, the traces themselves are drawn
// into those gaps at their true width.
void drawCopper(QPainter& p, const std::vector<Trace>& traces, const std::vector<QPolygonF>& pours,
                const std::vector<QPointF>& vias) {
    p.setPen(Qt::NoPen);
    p.setBrush(kCopper);
    for (const QPolygonF& poly : pours) p.drawPolygon(poly);
    // Isolation gap around traces inside the pours.
    for (const Trace& t : traces) {
        QPen pen(kLaminate, t.width + 3.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawPath(polyline(t.points));
    }
    for (QPointF v : vias) {
        p.setPen(Qt::NoPen);
        p.setBrush(kLaminate);
        p.drawEllipse(v, 4.6, 4.6);
    }
    for (const Trace& t : traces) {
        QPen pen(kCopper, t.width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        p.setPen(pen);
        p.drawPath(polyline(t.points));
    }
    // Mask ridge over the copper edge catches the light on the upper side.
    for (const Trace& t : traces) {
        QPen pen(QColor(120, 200, 130, 40), 0.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        p.setPen(pen);
        QPainterPath path = polyline(t.points);
        // Shifted up and left by 0.3 of the trace width, so a trace 10 units wide gets its ridge 3
        // units up and 3 units left.
        path.translate(-t.width * 0.3, -t.width * 0.3);
        p.drawPath(path);
    }
    // Tented vias: mask over a copper ring with the plugged hole in the middle.
    for (QPointF v : vias) {
        p.setPen(Qt::NoPen);
        // A copper ring of radius 2.8, shaded as a dome lit from the upper left: green at the
        // focus, copper at the rim. The dark disc of radius 1.2 drawn next is the plugged hole.
        litDome(p, v, 2.8, QPointF(-0.8, -0.8), {{0.0, QColor(96, 160, 96)}, {1.0, kCopper}});
        p.setBrush(QColor(18, 56, 30));
        p.drawEllipse(v, 1.2, 1.2);
    }
}

namespace {

// Weighted 3x3 mean around (x, y), weights 1-2-1 in each direction; the border pixels repeat outwards.
template <typename Real, typename Sample>
Real mean121(int x, int y, int width, int height, Sample sample) {
    // The weights total 16 (4 in the centre, 2 on each edge, 1 in each corner). Dividing by wsum
    // keeps a flat image flat.
    Real sum = 0;
    Real wsum = 0;
    for (int dy = -1; dy <= 1; ++dy) {
        const int yy = std::clamp(y + dy, 0, height - 1);
        for (int dx = -1; dx <= 1; ++dx) {
            const int xx = std::clamp(x + dx, 0, width - 1);
            const Real w = (dx == 0 ? 2 : 1) * (dy == 0 ? 2 : 1);
            sum += w * sample(xx, yy);
            wsum += w;
        }
    }
    return sum / wsum;
}

// Value noise: a bilinear blend of the four grid samples around (x, y), using the smoothstep
// 3f²-2f³ so cells join without creases. f=0.5 weighs 0.5 and f=0.25 weighs 0.15625. Truncation
// equals floor only for x and y of 0 or more, and x0+1 and y0+1 must lie inside the grid.
double smoothNoise(const std::vector<double>& grid, int gw, double x, double y) {
    const int x0 = static_cast<int>(x);
    const int y0 = static_cast<int>(y);
    const double fx = x - x0;
    const double fy = y - y0;
    const double sx = fx * fx * (3 - 2 * fx);
    const double sy = fy * fy * (3 - 2 * fy);
    auto g = [&](int i, int j) { return grid[static_cast<std::size_t>(j * gw + i)]; };
    const double a = g(x0, y0) + (g(x0 + 1, y0) - g(x0, y0)) * sx;
    const double b = g(x0, y0 + 1) + (g(x0 + 1, y0 + 1) - g(x0, y0 + 1)) * sx;
    return a + (b - a) * sy;
}

}  // namespace

void mottleMask(QImage& img, Rng& rng, double scale) {
    const int width = img.width();
    const int height = img.height();
    struct Octave {
        double cell;
        double amount;
    };
    // Cell sizes are in layout units and amounts are fractions of brightness. Each noise value
    // lies in -1..1, so together they move brightness by at most ±0.105.
    const Octave octaves[] = {{60.0, 0.05}, {14.0, 0.035}, {4.0, 0.02}};
    std::vector<double> field(static_cast<std::size_t>(width * height), 0.0);
    for (const Octave& o : octaves) {
        const double cell = o.cell * scale;
        // Three extra cells leave room for the x0+1 lookup at the last pixel. Width 100 with cell
        // 60 gives gw 4, and x=99 reads columns 1 and 2.
        const int gw = static_cast<int>(width / cell) + 3;
        const int gh = static_cast<int>(height / cell) + 3;
        std::vector<double> grid(static_cast<std::size_t>(gw * gh));
        // The grid values are drawn in order, so each octave consumes gw*gh values from rng.
        for (double& v : grid) v = rng.range(-1.0, 1.0);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                field[static_cast<std::size_t>(y * width + x)] += o.amount * smoothNoise(grid, gw, x / cell, y / cell);
    }
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < width; ++x) {
            // Each channel is multiplied by 1+field and clamped to 0..255. qRgb writes the pixel
            // as opaque.
            const double f = 1.0 + field[static_cast<std::size_t>(y * width + x)];
            const QRgb c = line[x];
            line[x] = qRgb(std::clamp(static_cast<int>(qRed(c) * f), 0, 255),
                           std::clamp(static_cast<int>(qGreen(c) * f), 0, 255),
                           std::clamp(static_cast<int>(qBlue(c) * f), 0, 255));
        }
    }
}

void photographicFinish(QImage& img, Rng& rng, double scale) {
    const int width = img.width();
    const int height = img.height();
    // Reads come from a copy, so the softening sees the original neighbours and not pixels already
    // written in this pass.
    const QImage src = img.copy();
    for (int y = 0; y < height; ++y) {
        auto* out = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < width; ++x) {
            // Light 3x3 softening, mixed in partly.
            const auto softened = [&](int (*channel)(QRgb)) {
                return mean121<double>(x, y, width, height, [&](int xx, int yy) {
                    return channel(reinterpret_cast<const QRgb*>(src.constScanLine(yy))[xx]);
                });
            };
            const QRgb c = reinterpret_cast<const QRgb*>(src.constScanLine(y))[x];
            // The result is 45% softened and 55% original.
            const double soft = 0.45;
            double rgb[3] = {qRed(c) * (1 - soft) + softened(qRed) * soft,
                             qGreen(c) * (1 - soft) + softened(qGreen) * soft,
                             qBlue(c) * (1 - soft) + softened(qBlue) * soft};

            const double u = static_cast<double>(x) / width;
            const double v = static_cast<double>(y) / height;
            // A brightness tilt from 1.09 at the top left to 0.89 at the bottom right, with x
            // weighing 0.6 and y 0.4.
            const double gradient = 1.09 - 0.2 * (0.6 * u + 0.4 * v);
            const double du = u - 0.5;
            const double dv = v - 0.5;
            // 1 at the centre and 0.78 in the corners, where du²+dv² is 0.5, times 2, times 0.22.
            const double vignette = 1.0 - 0.22 * (du * du + dv * dv) * 2.0;
            const double gain = gradient * vignette;
            // A lamp reflection centred on layout point (190, 120). Dividing by scale keeps it in
            // place at any resolution. It is a Gaussian of sigma 150, narrower vertically by the
            // factor 1.6, that adds up to 16 levels.
            const double hx = x / scale - 190.0;
            const double hy = y / scale - 120.0;
            const double sheen = 16.0 * std::exp(-(hx * hx + hy * hy * 1.6) / (2.0 * 150.0 * 150.0));
            // One grain value is shared by all three channels, and each channel adds its own
            // chroma term, so rng is drawn four times per pixel in a fixed order.
            const double grain = rng.gauss() * 1.6;
            for (int k = 0; k < 3; ++k) {
                const double chroma = rng.gauss() * 0.6;
                // The sheen is warm: blue gets 0.82 of it and green 0.97.
                const double warmth[3] = {1.0, 0.97, 0.82};
                rgb[k] = rgb[k] * gain + sheen * warmth[k] + grain + chroma;
            }
            out[x] = qRgb(std::clamp(static_cast<int>(std::lround(rgb[0])), 0, 255),
                          std::clamp(static_cast<int>(std::lround(rgb[1])), 0, 255),
                          std::clamp(static_cast<int>(std::lround(rgb[2])), 0, 255));
        }
    }
}

QImage renderSilkscreen(const Layers& layers, QSize size, double scale) {
    // Sized with the same lround(size*scale) as photographBoard, so drawing the ink at (0, 0)
    // lines it up with the board pixel for pixel.
    const int width = static_cast<int>(std::lround(size.width() * scale));
    const int height = static_cast<int>(std::lround(size.height() * scale));
    QImage ink(width, height, QImage::Format_ARGB32_Premultiplied);
    ink.fill(Qt::transparent);
    {
        QPainter p(&ink);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.scale(scale, scale);
        for (const auto& step : layers.silk) step(p);
    }
    // Float planes of the unsoftened ink, so every output pixel averages the original neighbours.
    std::vector<float> ch[4];
    for (auto& c : ch) c.resize(static_cast<std::size_t>(width * height));
    for (int y = 0; y < height; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(ink.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            const std::size_t i = static_cast<std::size_t>(y * width + x);
            ch[0][i] = qRed(line[x]);
            ch[1][i] = qGreen(line[x]);
            ch[2][i] = qBlue(line[x]);
            ch[3][i] = qAlpha(line[x]);
        }
    }
    QImage out(width, height, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < width; ++x) {
            float v[4];
            for (int k = 0; k < 4; ++k) {
                const float mean = mean121<float>(x, y, width, height, [&](int xx, int yy) {
                    return ch[k][static_cast<std::size_t>(yy * width + xx)];
                });
                const float centre = ch[k][static_cast<std::size_t>(y * width + x)];
                // Half centre and half 1-2-1 mean, then 0.9 on all four channels. The ink is at
                // most 90% opaque, and because colour and alpha are scaled together, colour never
                // exceeds alpha.
                v[k] = (0.5f * centre + 0.5f * mean) * 0.9f;
            }
            // Adding 0.5 before truncating rounds these non-negative values to the nearest
            // integer.
            line[x] = qRgba(static_cast<int>(v[0] + 0.5f), static_cast<int>(v[1] + 0.5f), static_cast<int>(v[2] + 0.5f),
                            static_cast<int>(v[3] + 0.5f));
        }
    }
    return out;
}

void sprinkleDust(QPainter& p, Rng& rng, QSize area) {
    const int width = area.width();
    const int height = area.height();
    p.setPen(Qt::NoPen);
    // 40 pale specks, each with a radius of 0.35..0.9 and an alpha of 40..110, in layout units.
    for (int i = 0; i < 40; ++i) {
        const QPointF c(rng.range(0, width), rng.range(0, height));
        const double r = rng.range(0.35, 0.9);
        p.setBrush(QColor(230, 232, 220, static_cast<int>(rng.range(40, 110))));
        p.drawEllipse(c, r, r);
    }
    // Five faint scuffs. Each starts at least 80 from the sides and 60 from the top and bottom.
    for (int i = 0; i < 5; ++i) {
        const QPointF a(rng.range(80, width - 80), rng.range(60, height - 60));
        const double angle = rng.range(0, 2 * M_PI);
        const double len = rng.range(15, 45);
        QPainterPath scuff;
        scuff.moveTo(a);
        // The control point is at half length, 0.3 radians off the end direction, so each scuff
        // bends slightly; the end is at full length.
        scuff.quadTo(a + QPointF(std::cos(angle + 0.3) * len / 2, std::sin(angle + 0.3) * len / 2),
                     a + QPointF(std::cos(angle) * len, std::sin(angle) * len));
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(220, 240, 220, 22), 0.7));
        p.drawPath(scuff);
        p.setPen(Qt::NoPen);
    }
}

QImage photographBoard(QSize size, Rng& rng, const std::vector<Trace>& traces, const std::vector<QPolygonF>& pours,
                       const std::vector<QPointF>& vias, const std::function<void(Layers&)>& populate, double scale) {
    // Pixel size is lround(size*scale), the same rounding renderSilkscreen uses.
    QImage img(static_cast<int>(std::lround(size.width() * scale)),
               static_cast<int>(std::lround(size.height() * scale)), QImage::Format_RGB32);
    img.fill(kLaminate);
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(scale, scale);
        drawCopper(p, traces, pours, vias);
    }
    // Mottling comes after the copper, so the blotches cover copper and laminate alike, and before
    // the parts, which stay free of them.
    mottleMask(img, rng, scale);

    Layers layers;
    // populate runs after mottleMask has taken its values from rng.
    populate(layers);
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        // Drawn before the scale because the silkscreen image is already at pixel size.
        p.drawImage(0, 0, renderSilkscreen(layers, size, scale));
        p.scale(scale, scale);
        // Pads first, then low parts, then tall parts, so taller parts overlap lower ones.
        for (const auto& step : layers.pads) step(p);
        for (const auto& step : layers.low) step(p);
        for (const auto& step : layers.high) step(p);
        sprinkleDust(p, rng, size);
    }
    // The finish runs last and covers everything, dust included.
    photographicFinish(img, rng, scale);
    return img;
}
