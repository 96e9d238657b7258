#include "toolkit/graphics/bitmap.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <climits>
#include <cstdint>
#include <stdexcept>

namespace {

std::uint32_t ReadLE(std::string_view bytes, std::size_t at, int size) {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes[at + std::size_t(i)]);
    return value;
}

// The size a bitmap file's header claims, checked before the file is read:
// a damaged header may claim any size. Rows may run bottom-up (a positive
// height) or top-down (a negative one). A header too short to tell is left
// to the reader, which refuses it.
void CheckHeaderSize(std::string_view bytes) {
    constexpr std::size_t kInfoStart = 14;  // after the file header
    if (bytes.size() < kInfoStart + 4) return;
    const std::uint32_t infoSize = ReadLE(bytes, kInfoStart, 4);
    long long width, height;
    if (infoSize == 12) {  // the oldest header: 16-bit sizes
        if (bytes.size() < kInfoStart + 8) return;
        width = std::int16_t(ReadLE(bytes, kInfoStart + 4, 2));
        height = std::int16_t(ReadLE(bytes, kInfoStart + 6, 2));
    } else {
        if (bytes.size() < kInfoStart + 12) return;
        width = std::int32_t(ReadLE(bytes, kInfoStart + 4, 4));
        height = std::int32_t(ReadLE(bytes, kInfoStart + 8, 4));
    }
    CheckPictureSize("Bitmap", width, height < 0 ? -height : height);
}

}  // namespace

TBitmap::TBitmap() : FImage(std::make_unique<QImage>()) {}

TBitmap::TBitmap(int width, int height) : TBitmap() { SetSize(width, height); }

TBitmap::~TBitmap() = default;

int TBitmap::Width() const { return FImage->width(); }
int TBitmap::Height() const { return FImage->height(); }

void TBitmap::SetSize(int width, int height) {
    if (width == Width() && height == Height() && PixelRatio() == 1.0) return;
    if (FCanvas) FCanvas->Flush();
    if (width <= 0 || height <= 0) {
        *FImage = QImage();
        return;
    }
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    *FImage = std::move(image);
}

double TBitmap::PixelRatio() const { return FImage->devicePixelRatio(); }

void TBitmap::CopyFrom(const TCanvas& canvas, const TRect& area) {
    if (FCanvas) FCanvas->Flush();
    QImage pixels = canvas.DevicePixels(area);
    // Rows of opaque 0xFFRRGGBB, whatever the target stores.
    if (!pixels.isNull() && pixels.format() != QImage::Format_RGB32)
        pixels = pixels.convertToFormat(QImage::Format_RGB32);
    *FImage = std::move(pixels);
}

void TBitmap::Assign(const TBitmap& source) {
    if (&source == this) return;
    if (FCanvas) FCanvas->Flush();
    *FImage = source.Image();
}

TBitmapRow TBitmap::ScanLine(int row) {
    if (row < 0 || row >= Height()) throw std::out_of_range("scan line out of range");
    if (FCanvas) FCanvas->Flush();
    return TBitmapRow(reinterpret_cast<std::uint32_t*>(FImage->scanLine(row)));
}

const std::uint32_t* TBitmap::ScanLine(int row) const {
    if (row < 0 || row >= Height()) throw std::out_of_range("scan line out of range");
    if (FCanvas) FCanvas->Flush();
    return reinterpret_cast<const std::uint32_t*>(FImage->constScanLine(row));
}

TCanvas& TBitmap::Canvas() {
    if (!FCanvas) FCanvas = std::make_unique<TCanvas>(FImage.get());
    return *FCanvas;
}

void TBitmap::LoadFromBytes(std::string_view bytes) {
    CheckHeaderSize(bytes);
    if (bytes.size() > std::size_t(INT_MAX)) throw std::runtime_error("Bitmap image is not valid");
    QByteArray data = QByteArray::fromRawData(bytes.data(), qsizetype(bytes.size()));
    QBuffer device(&data);
    device.open(QIODevice::ReadOnly);
    QImageReader reader(&device, "bmp");
    // Qt's own reader, and no other: asking each image plugin whether it
    // knows the data first loads every plugin, a millisecond at start-up.
    reader.setAutoDetectImageFormat(false);
    QImage image = reader.read();
    if (image.isNull()) throw std::runtime_error("Bitmap image is not valid");
    const int width = image.width(), height = image.height();
    image.convertTo(QImage::Format_RGB32);
    if (image.isNull()) throw std::runtime_error(PictureTooLargeMessage("Bitmap", width, height));
    if (FCanvas) FCanvas->Flush();
    *FImage = std::move(image);
}

const QImage& TBitmap::Image() const {
    if (FCanvas) FCanvas->Flush();
    return *FImage;
}

std::unique_ptr<TGraphic> TBitmap::Clone() const {
    auto copy = std::make_unique<TBitmap>();
    *copy->FImage = Image().copy();
    copy->SetTransparent(Transparent());
    return copy;
}
