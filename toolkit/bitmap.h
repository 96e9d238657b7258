#pragma once
// Bitmaps with row access and a canvas of their own.

#include <cstdint>
#include <memory>
#include <string_view>

#include "toolkit/canvas.h"
#include "toolkit/graphic.h"

// A 32-bit bitmap. Each row is Width() pixels of 0x00RRGGBB
// (bytes blue, green, red, unused), top row first.
class TBitmap : public TGraphic {
public:
    TBitmap();
    TBitmap(int width, int height);
    ~TBitmap() override;
    String ClassName() const override { return "TBitmap"; }

    int Width() const override;
    int Height() const override;
    void SetSize(int width, int height);  // new pixels are white
    std::uint32_t* ScanLine(int row);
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
