#pragma once
// The base of every picture format: a size and the pixels to draw.

#include <cmath>
#include <memory>

#include "toolkit/core/types.h"

class QImage;

// The largest picture a file may hold: a header that claims more is refused
// before anything is sized by it. 64 megapixels take 256 MB as 32-bit pixels.
constexpr long long MaxPictureSide = 16384;
constexpr long long MaxPicturePixels = 64LL << 20;

// Throws std::runtime_error naming the format and the size when a header's
// size is empty, negative or past the limits above.
void CheckPictureSize(const char* format, long long width, long long height);
String PictureTooLargeMessage(const char* format, long long width, long long height);

// Where a picture is drawn, in device pixels, and the device pixels to the
// logical one there; empty when unknown.
struct TDeviceSize {
    int Width = 0, Height = 0;
    double PixelRatio = 1.0;
    bool Empty() const { return Width <= 0 || Height <= 0; }
    bool operator==(const TDeviceSize&) const = default;
    // A place of width x height logical pixels on a screen of that ratio;
    // empty where the place is.
    static TDeviceSize OfLogical(int width, int height, double pixelRatio) {
        if (width <= 0 || height <= 0) return {};
        return {int(std::ceil(width * pixelRatio)), int(std::ceil(height * pixelRatio)), pixelRatio};
    }
};

class TGraphic {
public:
    virtual ~TGraphic() = default;
    virtual String ClassName() const = 0;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    bool Empty() const { return Width() <= 0 || Height() <= 0; }
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool transparent) { FTransparent = transparent; }
    // The pixels to draw, as a 32-bit image.
    virtual const QImage& Image() const = 0;
    virtual std::unique_ptr<TGraphic> Clone() const = 0;
    // What was wrong with data that still decoded (a file cut short, say):
    // the picture shows as far as it was read. Empty for sound data.
    virtual String Damage() const { return {}; }
    // Where the pixels will be drawn: a format that can decode fewer pixels
    // than it holds, for a picture shown smaller than that, may. Width and
    // Height stay the picture's own.
    virtual void ShowAt(TDeviceSize /*shown*/) {}

private:
    bool FTransparent = false;
};
