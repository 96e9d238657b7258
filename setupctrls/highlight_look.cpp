#include "setupctrls/highlight_look.h"

#include <cmath>
#include <vector>

namespace {

// Each step is computed exactly in double, then rounded once to single
// precision, which is what "a single-precision step" means here.
float Single(double value) { return static_cast<float>(value); }

// RoundHalfEven for 0 <= value < 2^52 without a library call: a sum of 2^52
// keeps no fraction bits, so the addition itself rounds, half to even.
// Every blend of two channel values is in that range.
int RoundChannel(double value) { return int((value + 0x1p52) - 0x1p52); }

}  // namespace

void TintEllipse(TBitmap& image, float level, TColor color, bool glint) {
    const int w = image.Width(), h = image.Height();
    if (w < 2 || h < 2) return;  // the normalisation below would divide by zero
    const float sx = Single(2.0 / (w - 1));
    const float sy = Single(2.0 / (h - 1));
    const int kr = GetRValue(color), kg = GetGValue(color), kb = GetBValue(color);
    // x² is the same for every row (exact in double, as a float squared is).
    std::vector<double> xx(static_cast<std::size_t>(w));
    for (int c = 0; c < w; ++c) {
        const float x = Single(double(c) * sx - 1.0);
        xx[std::size_t(c)] = double(x) * x;
    }
    // The inner disc has one strength, so its blend depends on the channel's
    // value alone: worked out once per value instead of once per pixel,
    // where the disc has more pixels than there are values.
    const float discWeight = Single(double(0.16f) * level);
    const float discRest = Single(1.0 - discWeight);
    auto discBlend = [&](int p, int k) {
        return std::uint32_t(RoundChannel(p * double(discRest) + k * double(discWeight)));
    };
    const bool table = w * h > 256;
    std::uint32_t disc[3][256];
    for (int p = 0; table && p < 256; ++p) {
        disc[0][p] = discBlend(p, kr) << 16;
        disc[1][p] = discBlend(p, kg) << 8;
        disc[2][p] = discBlend(p, kb);
    }
    for (int r = 0; r < h; ++r) {
        TBitmapRow row = image.ScanLine(r);
        const float y = Single(double(r) * sy - 1.0);
        const double yy = double(y) * y;
        for (int c = 0; c < w; ++c) {
            const float q = Single(xx[std::size_t(c)] + yy);
            if (q >= 1.0) continue;
            std::uint32_t pixel = row[c];
            if (q < 0.5929) {
                const int pr = int((pixel >> 16) & 0xFF), pg = int((pixel >> 8) & 0xFF), pb = int(pixel & 0xFF);
                row[c] = table ? disc[0][pr] | disc[1][pg] | disc[2][pb]
                               : discBlend(pr, kr) << 16 | discBlend(pg, kg) << 8 | discBlend(pb, kb);
                continue;
            }
            // The ring.
            const float d = Single(std::sqrt(double(q)));
            float s = Single(1.0 - 8.0 * std::fabs(double(d) - 0.875));
            if (glint) {
                s = Single(2.0 * s);
                if (s > 1.0f) {
                    pixel = 0xFFFFFF;
                    s = Single(2.0 - s);
                }
            }
            const float wgt = Single(double(s) * level);
            const float m = Single(1.0 - wgt);
            auto blend = [&](int p, int k) { return RoundChannel(p * double(m) + k * double(wgt)); };
            const int pr = int((pixel >> 16) & 0xFF), pg = int((pixel >> 8) & 0xFF), pb = int(pixel & 0xFF);
            row[c] = (std::uint32_t(blend(pr, kr)) << 16) | (std::uint32_t(blend(pg, kg)) << 8) |
                     std::uint32_t(blend(pb, kb));
        }
    }
}

THighlightLook THighlightLook::Of(THighlightType type) {
    switch (type) {
    case THighlightType::htOptions: return {RGB(0, 0, 255), 0.25f, 0.5f, 1.0f};
    case THighlightType::htCalibration: return {RGB(255, 0, 0), 0.5f, 0.75f, 1.0f};
    case THighlightType::htSettings: break;
    }
    return {RGB(255, 255, 0), 0.5f, 0.75f, 1.0f};
}
