/*
 * Holds the pixels in a QImage that is always either null or Format_RGB32, and creates a TCanvas
 * on it only on first use. Every method that reads, hands out or replaces the pixels first calls
 * Flush on that canvas. This lets painting still held in its QPainter reach the image, and no
 * image is swapped under an open painter.
 */
#include "toolkit/bitmap.h"

#include <QImage>
#include <stdexcept>

TBitmap::TBitmap() : FImage(std::make_unique<QImage>()) {}

TBitmap::TBitmap(int width, int height) : TBitmap() { SetSize(width, height); }

TBitmap::~TBitmap() = default;

int TBitmap::Width() const { return FImage->width(); }
int TBitmap::Height() const { return FImage->height(); }

void TBitmap::SetSize(int width, int height) {
    // The same size keeps the pixels and does not flush.
    if (width == Width() && height == Height()) return;
    if (FCanvas) FCanvas->Flush();
    // Zero or a negative value in either dimension leaves a null image, so Width and Height then
    // return 0.
    if (width <= 0 || height <= 0) {
        *FImage = QImage();
        return;
    }
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    *FImage = std::move(image);
}

TBitmapRow TBitmap::ScanLine(int row) {
    if (row < 0 || row >= Height()) throw std::out_of_range("scan line out of range");
    if (FCanvas) FCanvas->Flush();
    // An RGB32 row is Width() 32-bit words, so the byte pointer Qt returns is read as words.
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
    QImage image;
    // The bytes are read as BMP whatever they hold; any depth Qt decodes is converted to RGB32
    // below.
    if (!image.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), int(bytes.size()), "BMP"))
        throw std::runtime_error("Bitmap image is not valid");
    if (FCanvas) FCanvas->Flush();
    *FImage = image.convertToFormat(QImage::Format_RGB32);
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
