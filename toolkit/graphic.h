#pragma once
// The base of every picture format: a size and the pixels to draw.

#include <memory>

#include "toolkit/types.h"

class QImage;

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

private:
    bool FTransparent = false;
};
