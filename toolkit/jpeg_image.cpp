#include "toolkit/jpeg_image.h"

#include <QImage>
#include <csetjmp>
#include <cstdio>
#include <future>
#include <stdexcept>
#include <vector>

extern "C" {
#include <jpeglib.h>
}

namespace {

struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

extern "C" void OnJpegError(j_common_ptr info) {
    auto* err = reinterpret_cast<ErrorManager*>(info->err);
    (*info->err->format_message)(info, err->message);
    std::longjmp(err->jump, 1);
}

extern "C" void OnJpegMessage(j_common_ptr, int) {}  // warnings stay silent

// Decodes into `pixels` (RGB, 3 bytes a pixel). No C++ object with a
// destructor lives between setjmp and the calls that may jump back to it.
bool Decode(const unsigned char* data, unsigned long size, std::vector<unsigned char>& pixels, int& width, int& height,
            char* message) {
    jpeg_decompress_struct info;
    ErrorManager err;
    info.err = jpeg_std_error(&err.base);
    err.base.error_exit = OnJpegError;
    err.base.emit_message = OnJpegMessage;
    err.message[0] = '\0';
    if (setjmp(err.jump)) {
        std::snprintf(message, JMSG_LENGTH_MAX, "%s", err.message);
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, size);
    jpeg_read_header(&info, TRUE);
    info.out_color_space = JCS_RGB;  // defaults otherwise: integer IDCT, smooth upsampling
    jpeg_start_decompress(&info);
    width = int(info.output_width);
    height = int(info.output_height);
    pixels.resize(std::size_t(width) * std::size_t(height) * 3);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = &pixels[std::size_t(info.output_scanline) * std::size_t(width) * 3];
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

// Reads only the header, for the size. Same error handling as Decode.
bool ReadSize(const unsigned char* data, unsigned long size, int& width, int& height, char* message) {
    jpeg_decompress_struct info;
    ErrorManager err;
    info.err = jpeg_std_error(&err.base);
    err.base.error_exit = OnJpegError;
    err.base.emit_message = OnJpegMessage;
    err.message[0] = '\0';
    if (setjmp(err.jump)) {
        std::snprintf(message, JMSG_LENGTH_MAX, "%s", err.message);
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, size);
    jpeg_read_header(&info, TRUE);
    width = int(info.image_width);
    height = int(info.image_height);
    jpeg_destroy_decompress(&info);
    return true;
}

const unsigned char* BytesOf(std::string_view bytes) { return reinterpret_cast<const unsigned char*>(bytes.data()); }

// Runs on the GUI thread or a worker: touches nothing but its arguments.
QImage DecodeImage(std::string_view bytes) {
    std::vector<unsigned char> pixels;
    int width = 0, height = 0;
    char message[JMSG_LENGTH_MAX];
    if (bytes.empty()) throw std::runtime_error("JPEG error: empty data");
    if (!Decode(BytesOf(bytes), static_cast<unsigned long>(bytes.size()), pixels, width, height, message))
        throw std::runtime_error(std::string("JPEG error: ") + message);
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        const unsigned char* in = &pixels[std::size_t(y) * std::size_t(width) * 3];
        for (int x = 0; x < width; ++x, in += 3) out[x] = qRgb(in[0], in[1], in[2]);
    }
    return image;
}

}  // namespace

struct TJPEGImage::TPending {
    std::future<QImage> Result;
    int Width = 0, Height = 0;
};

TJPEGImage::TJPEGImage() : FImage(std::make_unique<QImage>()) {}
// A decode still running is waited for (by the future); the worker holds
// nothing of ours but its own copy of the bytes.
TJPEGImage::~TJPEGImage() = default;

void TJPEGImage::LoadFromBytes(std::string_view bytes) {
    FPending.reset();
    *FImage = DecodeImage(bytes);
}

void TJPEGImage::StartLoading(std::string_view bytes) {
    FPending.reset();
    *FImage = QImage();
    if (bytes.empty()) throw std::runtime_error("JPEG error: empty data");
    auto pending = std::make_unique<TPending>();
    char message[JMSG_LENGTH_MAX];
    if (!ReadSize(BytesOf(bytes), static_cast<unsigned long>(bytes.size()), pending->Width, pending->Height, message))
        throw std::runtime_error(std::string("JPEG error: ") + message);
    pending->Result = std::async(std::launch::async, [data = std::string(bytes)] { return DecodeImage(data); });
    FPending = std::move(pending);
}

void TJPEGImage::FinishLoading() const {
    if (!FPending) return;
    // Done with, whether the worker succeeded or failed.
    std::unique_ptr<TPending> pending = std::move(FPending);
    *FImage = pending->Result.get();
}

int TJPEGImage::Width() const { return FPending ? FPending->Width : FImage->width(); }
int TJPEGImage::Height() const { return FPending ? FPending->Height : FImage->height(); }

const QImage& TJPEGImage::Image() const {
    FinishLoading();
    return *FImage;
}

std::unique_ptr<TGraphic> TJPEGImage::Clone() const {
    auto copy = std::make_unique<TJPEGImage>();
    *copy->FImage = Image();  // implicitly shared, never written
    copy->SetTransparent(Transparent());
    return copy;
}
