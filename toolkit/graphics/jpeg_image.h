#pragma once
// JPEG pictures, decoded with libjpeg's default (accurate) settings so the
// pixels are what any viewer shows.

#include <string_view>

#include "toolkit/graphics/graphic.h"

class TJPEGImage : public TGraphic {
public:
    TJPEGImage();
    ~TJPEGImage() override;
    String ClassName() const override { return "TJPEGImage"; }

    // Throws std::runtime_error with libjpeg's message on damaged data.
    void LoadFromBytes(std::string_view bytes);
    // The same in two halves, so the decoding overlaps other start-up work:
    // the size is read at once (a damaged header throws here) and the pixels
    // are decoded on a worker thread. FinishLoading waits for them and throws
    // what decoding failed with, on the calling thread; Image() finishes too.
    void StartLoading(std::string_view bytes);
    void FinishLoading() const;
    bool Loading() const { return FPending != nullptr; }

    int Width() const override;
    int Height() const override;
    const QImage& Image() const override;
    std::unique_ptr<TGraphic> Clone() const override;
    // libjpeg's first warning about the data, once the pixels are decoded.
    String Damage() const override {
        FinishLoading();
        return FDamage;
    }

private:
    struct TPending;
    std::unique_ptr<QImage> FImage;
    mutable std::unique_ptr<TPending> FPending;
    mutable String FDamage;
};
