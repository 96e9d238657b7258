#pragma once
// JPEG pictures, decoded with libjpeg's default (accurate) settings so the
// pixels are what any viewer shows.

#include <memory>
#include <string>
#include <string_view>

#include "toolkit/graphics/graphic.h"

// Whether the bytes begin as a JPEG file does.
inline bool IsJpegData(std::string_view bytes) { return bytes.substr(0, 2) == "\xFF\xD8"; }

// The scale, in eighths, libjpeg decodes a width x height picture at to
// cover wantWidth x wantHeight pixels: the smallest that reaches both, or 8
// (the whole picture) when none smaller does or nothing is wanted.
int JpegScaleEighths(int width, int height, int wantWidth, int wantHeight);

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
    // A picture of more than DecodeAtOnceMaxPixels is likely shown smaller
    // than it is: only the pixels shown are decoded, for the place expected
    // (when given) or once ShowAt (or FinishLoading) says.
    // Pixels made at pixelRatio to the picture's own (a NAME@2x.jpg) are
    // likewise decoded for their place, made to fit it exactly, larger or
    // smaller; decoded without one, their image has that ratio.
    void StartLoading(std::string_view bytes, TDeviceSize expected = {}, double pixelRatio = 1.0);
    // The same with bytes shared rather than copied.
    void StartLoading(std::shared_ptr<const std::string> bytes, TDeviceSize expected = {}, double pixelRatio = 1.0);
    // Whether what it is decoding is what StartLoading with that expected
    // place would decode: the whole picture, or a large one for that place.
    bool LoadingAsFor(TDeviceSize expected) const;
    static constexpr long long DecodeAtOnceMaxPixels = 4LL << 20;
    // Whether StartLoading decodes the picture only for its place (the
    // above); throws as it would on a damaged header.
    static bool DecodedForPlace(std::string_view bytes, double pixelRatio = 1.0);
    // A large picture is decoded at the smallest scale libjpeg offers that
    // covers the place, and reduced to it exactly with a smoothing filter,
    // on a worker; its image then has the place's pixel ratio. A decoding
    // begun for another place is stopped and started again.
    void ShowAt(TDeviceSize shown) override;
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
    // The picture's own size, which its image may hold fewer or more pixels of.
    int FWidth = 0, FHeight = 0;
};
