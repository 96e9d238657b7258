#include "toolkit/graphics/jpeg_image.h"

#include <QImage>
#include <atomic>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <future>
#include <stdexcept>

extern "C" {
#include <jpeglib.h>
}

#include "toolkit/core/background_work.h"

namespace {

// libjpeg's working memory for one picture (a progressive file keeps all its
// coefficients). Past it the decoder stops with an error instead of asking
// the system for whatever a damaged header claims.
constexpr long kMaxDecoderMemory = 512L << 20;

// The bytes of an opaque QRgb in memory: the decoder writes the image's rows
// directly, with the alpha byte set.
constexpr J_COLOR_SPACE kQRgbBytes = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRA : JCS_EXT_ARGB;

struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
    char warning[JMSG_LENGTH_MAX];  // the first sign of damaged data, if any
};

extern "C" void OnJpegError(j_common_ptr info) {
    auto* err = reinterpret_cast<ErrorManager*>(info->err);
    (*info->err->format_message)(info, err->message);
    std::longjmp(err->jump, 1);
}

// libjpeg goes on past damaged data (cut short, say), filling in what is
// missing; the first such warning is kept to report. Traces stay silent.
extern "C" void OnJpegMessage(j_common_ptr info, int level) {
    auto* err = reinterpret_cast<ErrorManager*>(info->err);
    if (level < 0 && err->warning[0] == '\0') (*info->err->format_message)(info, err->warning);
}

// One decoding, in steps the caller runs in turn. Each step that calls into
// libjpeg sets its own return point and keeps no C++ object with a
// destructor on its frame, so an error's jump skips nothing that needs one.
struct Decoder {
    jpeg_decompress_struct info;
    ErrorManager err;

    Decoder() {
        std::memset(&info, 0, sizeof info);  // nothing to free until created
        info.err = jpeg_std_error(&err.base);
        err.base.error_exit = OnJpegError;
        err.base.emit_message = OnJpegMessage;
        err.message[0] = '\0';
        err.warning[0] = '\0';
    }
    ~Decoder() { jpeg_destroy_decompress(&info); }
    Decoder(const Decoder&) = delete;
    Decoder& operator=(const Decoder&) = delete;

    [[noreturn]] void Fail() const { throw std::runtime_error(std::string("JPEG error: ") + err.message); }
};

bool ReadHeader(Decoder& d, const unsigned char* data, unsigned long size) {
    if (setjmp(d.err.jump)) return false;
    jpeg_create_decompress(&d.info);
    d.info.mem->max_memory_to_use = kMaxDecoderMemory;
    jpeg_mem_src(&d.info, data, size);
    jpeg_read_header(&d.info, TRUE);
    d.info.out_color_space = kQRgbBytes;  // defaults otherwise: integer IDCT, smooth upsampling
    return true;
}

bool Start(Decoder& d) {
    if (setjmp(d.err.jump)) return false;
    jpeg_start_decompress(&d.info);
    return true;
}

// Decodes every row into the image, which has the output's size, unless
// told to stop between rows.
bool ReadRows(Decoder& d, QImage& image, const std::atomic<bool>* stop) {
    if (setjmp(d.err.jump)) return false;
    while (d.info.output_scanline < d.info.output_height) {
        const int y = int(d.info.output_scanline);
        if (stop && stop->load(std::memory_order_relaxed)) {
            std::snprintf(d.err.message, sizeof d.err.message, "abandoned at row %d", y);
            return false;
        }
        JSAMPROW rows[1] = {image.scanLine(y)};
        if (jpeg_read_scanlines(&d.info, rows, 1) != 1) {
            std::snprintf(d.err.message, sizeof d.err.message, "no more rows after row %d", y);
            return false;
        }
    }
    jpeg_finish_decompress(&d.info);
    return true;
}

const unsigned char* BytesOf(std::string_view bytes) { return reinterpret_cast<const unsigned char*>(bytes.data()); }

// Reads the header and refuses what it claims before anything is sized by
// it: a damaged header may claim any size.
void ReadCheckedHeader(Decoder& d, std::string_view bytes) {
    if (bytes.empty()) throw std::runtime_error("JPEG error: empty data");
    if (!ReadHeader(d, BytesOf(bytes), static_cast<unsigned long>(bytes.size()))) d.Fail();
    CheckPictureSize("JPEG", d.info.image_width, d.info.image_height);
}

// The size the pixels will have, from the header alone; throws as a
// decoding would at that point.
void ReadSize(std::string_view bytes, int& width, int& height) {
    Decoder d;
    ReadCheckedHeader(d, bytes);
    width = int(d.info.image_width);
    height = int(d.info.image_height);
}

struct TDecoded {
    QImage Image;
    String Damage;
};

// Runs on the GUI thread or a worker: touches nothing but its arguments.
// For the place shown; the whole picture where that is empty. Pixels made at
// a ratio (pixelRatio > 1) are fitted to the place either way; others are
// only ever reduced. A decoding nobody waits for any more is told to stop.
TDecoded DecodeImage(std::string_view bytes, TDeviceSize shown = {}, double pixelRatio = 1.0,
                     const std::atomic<bool>* stop = nullptr) {
    Decoder d;
    ReadCheckedHeader(d, bytes);
    d.info.scale_num = unsigned(
        JpegScaleEighths(int(d.info.image_width), int(d.info.image_height), shown.Width, shown.Height));
    d.info.scale_denom = 8;
    if (!Start(d)) d.Fail();
    const int width = int(d.info.output_width), height = int(d.info.output_height);
    if (d.info.output_components != 4) throw std::runtime_error("JPEG error: unexpected colour components");
    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull()) throw std::runtime_error(PictureTooLargeMessage("JPEG", width, height));
    if (!ReadRows(d, image, stop)) d.Fail();
    const QSize place(shown.Width, shown.Height);
    const bool fit = pixelRatio != 1.0 ? image.size() != place : width > place.width() || height > place.height();
    // Area-averaged, so fine detail (a board's silkscreen) stays legible.
    if (!shown.Empty() && fit) image = image.scaled(place, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    image.setDevicePixelRatio(!shown.Empty() && image.size() == place ? shown.PixelRatio : pixelRatio);
    return {image, d.err.warning};
}

}  // namespace

int JpegScaleEighths(int width, int height, int wantWidth, int wantHeight) {
    if (wantWidth <= 0 || wantHeight <= 0) return 8;
    // libjpeg's output is the picture's size times the scale, rounded up.
    auto covers = [](long long side, int eighths, int want) { return (side * eighths + 7) / 8 >= want; };
    for (int eighths = 1; eighths < 8; ++eighths)
        if (covers(width, eighths, wantWidth) && covers(height, eighths, wantHeight)) return eighths;
    return 8;
}

struct TJPEGImage::TPending {
    std::future<TDecoded> Result;
    // Set once nobody will wait for the decoding under way.
    std::shared_ptr<std::atomic<bool>> Abandoned = std::make_shared<std::atomic<bool>>(false);
    // The bytes of a picture decoded for its place (a large one, or one made
    // at a pixel ratio), kept until that is known, and the place its
    // decoding under way is for.
    std::shared_ptr<const std::string> ForPlace;
    TDeviceSize DecodingFor;
    double PixelRatio = 1.0;

    TPending() = default;
    TPending(const TPending&) = delete;
    TPending& operator=(const TPending&) = delete;
    ~TPending() { Abandon(); }
    void Abandon() const {
        if (Result.valid()) Abandoned->store(true, std::memory_order_relaxed);
    }
};

TJPEGImage::TJPEGImage() : FImage(std::make_unique<QImage>()) {}
// A decode still running stops at its next row, on the worker, which holds
// nothing of ours but its share of the bytes.
TJPEGImage::~TJPEGImage() = default;

void TJPEGImage::LoadFromBytes(std::string_view bytes) {
    FPending.reset();
    TDecoded decoded = DecodeImage(bytes);
    *FImage = std::move(decoded.Image);
    FDamage = std::move(decoded.Damage);
    FWidth = FImage->width();
    FHeight = FImage->height();
}

namespace {
// See TJPEGImage::DecodedForPlace.
bool DecodesForItsPlace(int width, int height, double pixelRatio) {
    return (long long)width * height > TJPEGImage::DecodeAtOnceMaxPixels || pixelRatio != 1.0;
}
}  // namespace

bool TJPEGImage::DecodedForPlace(std::string_view bytes, double pixelRatio) {
    int width = 0, height = 0;
    ReadSize(bytes, width, height);
    return DecodesForItsPlace(width, height, pixelRatio);
}

void TJPEGImage::StartLoading(std::string_view bytes, TDeviceSize expected, double pixelRatio) {
    StartLoading(std::make_shared<const std::string>(bytes), expected, pixelRatio);
}

void TJPEGImage::StartLoading(std::shared_ptr<const std::string> bytes, TDeviceSize expected, double pixelRatio) {
    FPending.reset();
    *FImage = QImage();
    FDamage.clear();
    FWidth = FHeight = 0;
    auto pending = std::make_unique<TPending>();
    // A damaged or oversized header is refused here, before any worker starts.
    ReadSize(*bytes, FWidth, FHeight);
    const bool forPlace = DecodesForItsPlace(FWidth, FHeight, pixelRatio);
    pending->PixelRatio = pixelRatio;
    FWidth = int(std::ceil(FWidth / pixelRatio));
    FHeight = int(std::ceil(FHeight / pixelRatio));
    if (!forPlace)
        pending->Result = InBackground(
            [bytes = std::move(bytes), stop = pending->Abandoned] { return DecodeImage(*bytes, {}, 1.0, stop.get()); });
    else pending->ForPlace = std::move(bytes);
    FPending = std::move(pending);
    if (forPlace && !expected.Empty()) ShowAt(expected);
}

bool TJPEGImage::LoadingAsFor(TDeviceSize expected) const {
    if (!FPending) return false;
    if (!FPending->ForPlace) return true;  // all of it, wherever it is shown
    return !expected.Empty() && FPending->Result.valid() && FPending->DecodingFor == expected;
}

void TJPEGImage::ShowAt(TDeviceSize shown) {
    if (!FPending || !FPending->ForPlace || shown.Empty()) return;
    if (FPending->Result.valid() && FPending->DecodingFor == shown) return;
    FPending->Abandon();
    FPending->Abandoned = std::make_shared<std::atomic<bool>>(false);
    FPending->DecodingFor = shown;
    FPending->Result = InBackground(
        [bytes = FPending->ForPlace, shown, ratio = FPending->PixelRatio, stop = FPending->Abandoned] {
            return DecodeImage(*bytes, shown, ratio, stop.get());
        });
}

void TJPEGImage::FinishLoading() const {
    if (!FPending) return;
    // Done with, whether the worker succeeded or failed.
    std::unique_ptr<TPending> pending = std::move(FPending);
    // Nobody said where it is shown: all of it, here and now.
    TDecoded decoded = pending->Result.valid() ? pending->Result.get()
                                               : DecodeImage(*pending->ForPlace, {}, pending->PixelRatio);
    *FImage = std::move(decoded.Image);
    FDamage = std::move(decoded.Damage);
}

int TJPEGImage::Width() const { return FWidth; }
int TJPEGImage::Height() const { return FHeight; }

const QImage& TJPEGImage::Image() const {
    FinishLoading();
    return *FImage;
}

std::unique_ptr<TGraphic> TJPEGImage::Clone() const {
    auto copy = std::make_unique<TJPEGImage>();
    *copy->FImage = Image();  // implicitly shared, never written
    copy->FDamage = FDamage;
    copy->FWidth = FWidth;
    copy->FHeight = FHeight;
    copy->SetTransparent(Transparent());
    return copy;
}
