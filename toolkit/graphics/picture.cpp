/*
 * Loads a picture's bytes into one graphic, chosen by their first two bytes: a JPEG, decoded now
 * or on a worker, or a Windows bitmap. Loading ends in SetGraphic, which drops any sharper copy
 * and raises OnChange. A decoding begun ahead by TPictureAhead::Start is taken over only if it
 * matches the place this picture expects; otherwise the bytes are decoded again. After a
 * background start, FinishLoading waits for the pixels and clears the graphic if decoding failed.
 */
#include "toolkit/graphics/picture.h"

#include <stdexcept>

#include "toolkit/graphics/bitmap.h"
#include "toolkit/graphics/jpeg_image.h"

TPicture::TPicture() = default;
TPicture::~TPicture() = default;

void TPicture::Changed() {
    if (OnChange) OnChange(nullptr);
}

void TPicture::SetGraphic(std::unique_ptr<TGraphic> graphic) {
    FGraphic = std::move(graphic);
    // A sharper copy goes with the graphic it was made for, so a new graphic must not keep the old
    // one's.
    FSharper.reset();
    Changed();
}

void TPicture::Assign(const TPicture& other) {
    if (&other == this) {
        Changed();
        return;
    }
    FGraphic = other.FGraphic ? other.FGraphic->Clone() : nullptr;
    Changed();
}

void TPicture::LoadFromBytes(std::string_view bytes) { Load(bytes, false); }

const TGraphic* TPicture::Sharpest() {
    if (!FSharper && SharperSource && FGraphic) {
        try {
            FSharper = SharperSource();
        } catch (const std::exception&) {
            // Unreadable or damaged: the picture as shown will do.
        }
        // Cleared even after a throw, so a failing source is not read again; later calls return
        // FGraphic.
        SharperSource = nullptr;  // asked once
    }
    return FSharper ? FSharper.get() : FGraphic.get();
}

void TPicture::StartLoadFromBytes(std::string_view bytes, double pixelRatio) { Load(bytes, true, pixelRatio); }

void TPicture::StartLoadFromBytes(std::shared_ptr<const std::string> bytes, double pixelRatio) {
    // The view is taken before the pointer moves into Load; the shared pointer keeps the bytes
    // alive for the worker.
    const std::string_view view = *bytes;
    Load(view, true, pixelRatio, std::move(bytes));
}

TPictureAhead TPictureAhead::Start(std::shared_ptr<const std::string> bytes, TDeviceSize expected) {
    TPictureAhead ahead{std::move(bytes), nullptr};
    // Without a place, or for anything but JPEG, only the bytes are returned, and StartLoadAhead
    // loads from them.
    if (expected.Empty() || !IsJpegData(*ahead.Bytes)) return ahead;
    try {
        if (!TJPEGImage::DecodedForPlace(*ahead.Bytes)) return ahead;
        auto jpeg = std::make_unique<TJPEGImage>();
        jpeg->StartLoading(ahead.Bytes, expected);
        ahead.Started = std::move(jpeg);
    } catch (const std::exception&) {
        // Damaged: said when the picture is loaded.
    }
    return ahead;
}

void TPicture::StartLoadAhead(TPictureAhead ahead) {
    const auto* jpeg = dynamic_cast<const TJPEGImage*>(ahead.Started.get());
    if (jpeg && jpeg->LoadingAsFor(ExpectedPlace ? ExpectedPlace() : TDeviceSize{}))
        SetGraphic(std::move(ahead.Started));
    else StartLoadFromBytes(std::move(ahead.Bytes));  // what was begun stops
}

void TPicture::FinishLoading() {
    auto* jpeg = dynamic_cast<TJPEGImage*>(FGraphic.get());
    if (!jpeg) return;
    try {
        jpeg->FinishLoading();
    } catch (...) {
        // Nothing half-loaded stays behind, as when decoding fails on the spot.
        SetGraphic(nullptr);
        throw;
    }
}

void TPicture::Load(std::string_view bytes, bool background, double pixelRatio,
                    std::shared_ptr<const std::string> shared) {
    if (IsJpegData(bytes)) {
        auto jpeg = std::make_unique<TJPEGImage>();
        const TDeviceSize expected = ExpectedPlace ? ExpectedPlace() : TDeviceSize{};
        // The shared bytes are passed on rather than the view, so the worker never copies them.
        if (background && shared) jpeg->StartLoading(std::move(shared), expected, pixelRatio);
        else if (background) jpeg->StartLoading(bytes, expected, pixelRatio);
        else jpeg->LoadFromBytes(bytes);
        SetGraphic(std::move(jpeg));
    } else if (bytes.substr(0, 2) == "BM") {
        auto bitmap = std::make_unique<TBitmap>();
        bitmap->LoadFromBytes(bytes);
        SetGraphic(std::move(bitmap));
    } else {
        throw std::runtime_error("Unknown picture file format");
    }
}
