#pragma once
// Bitmaps with row access and a canvas of their own.

#include <cstdint>
#include <memory>
#include <string_view>

#include "toolkit/graphics/canvas.h"
#include "toolkit/graphics/graphic.h"

// A pixel of a bitmap row: reads give the stored 0xFFRRGGBB; a write stores
// the colour with the top byte set, whatever the value held there. This is
// the one place a pixel is written directly (the canvas only paints opaque
// colours): a compositor that honours the alpha byte shows a pixel without
// it as something else, where X11 ignores it.
class TBitmapPixel {
public:
    explicit TBitmapPixel(std::uint32_t* at) : FAt(at) {}
    TBitmapPixel(const TBitmapPixel&) = default;
    operator std::uint32_t() const { return *FAt; }
    TBitmapPixel& operator=(std::uint32_t rgb) {
        *FAt = rgb | 0xFF000000u;
        return *this;
    }
    TBitmapPixel& operator=(const TBitmapPixel& other) { return *this = std::uint32_t(other); }

private:
    std::uint32_t* FAt;
};

// A writable row of a bitmap.
class TBitmapRow {
public:
    explicit TBitmapRow(std::uint32_t* pixels) : FPixels(pixels) {}
    TBitmapPixel operator[](int x) const { return TBitmapPixel(FPixels + x); }

private:
    std::uint32_t* FPixels;
};

// A 32-bit bitmap. Each row is Width() pixels of 0xFFRRGGBB (bytes blue,
// green, red, 0xFF: every pixel opaque), top row first.
class TBitmap : public TGraphic {
public:
    TBitmap();
    TBitmap(int width, int height);
    ~TBitmap() override;
    String ClassName() const override { return "TBitmap"; }

    // Its pixels; drawn, PixelRatio of them make a logical pixel.
    int Width() const override;
    int Height() const override;
    double PixelRatio() const;
    void SetSize(int width, int height);  // new pixels are white, at a ratio of 1
    // The pixels a canvas's target has under an area, at the target's ratio.
    void CopyFrom(const TCanvas& canvas, const TRect& area);
    // Takes the other bitmap's size and pixels (copied when either is next written).
    void Assign(const TBitmap& source);
    TBitmapRow ScanLine(int row);
    const std::uint32_t* ScanLine(int row) const;
    // A canvas on the whole bitmap; painting through it ends with Canvas().Flush().
    TCanvas& Canvas();

    // Windows bitmap files (any depth Qt reads); throws on bad data.
    void LoadFromBytes(std::string_view bytes);

    const QImage& Image() const override;
    std::unique_ptr<TGraphic> Clone() const override;

private:
    std::unique_ptr<QImage> FImage;
    std::unique_ptr<TCanvas> FCanvas;
};
