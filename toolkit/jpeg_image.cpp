#include "toolkit/jpeg_image.h"

#include <QImage>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <vector>

extern "C" {
#include <jpeglib.h>
}

namespace {

// libjpeg's working memory for one picture (a progressive file keeps all its
// coefficients). Past it the decoder stops with an error instead of asking
// the system for whatever a damaged header claims.
constexpr long kMaxDecoderMemory = 512L << 20;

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
    d.info.out_color_space = JCS_RGB;  // defaults otherwise: integer IDCT, smooth upsampling
    return true;
}

bool Start(Decoder& d) {
    if (setjmp(d.err.jump)) return false;
    jpeg_start_decompress(&d.info);
    return true;
}

// Decodes every row through `row` (RGB, 3 bytes a pixel) into the image,
// which has the output's size.
bool ReadRows(Decoder& d, unsigned char* row, QImage& image) {
    if (setjmp(d.err.jump)) return false;
    const int width = int(d.info.output_width);
    while (d.info.output_scanline < d.info.output_height) {
        const int y = int(d.info.output_scanline);
        JSAMPROW rows[1] = {row};
        if (jpeg_read_scanlines(&d.info, rows, 1) != 1) {
            std::snprintf(d.err.message, sizeof d.err.message, "no more rows after row %d", y);
            return false;
        }
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        const unsigned char* in = row;
        for (int x = 0; x < width; ++x, in += 3) out[x] = qRgb(in[0], in[1], in[2]);
    }
    jpeg_finish_decompress(&d.info);
    return true;
}

}  // namespace

TJPEGImage::TJPEGImage() : FImage(std::make_unique<QImage>()) {}
TJPEGImage::~TJPEGImage() = default;

void TJPEGImage::LoadFromBytes(std::string_view bytes) {
    if (bytes.empty()) throw std::runtime_error("JPEG error: empty data");
    Decoder d;
    if (!ReadHeader(d, reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned long>(bytes.size())))
        d.Fail();
    // Before anything is sized by it: a damaged header may claim any size.
    CheckPictureSize("JPEG", d.info.image_width, d.info.image_height);
    if (!Start(d)) d.Fail();
    const int width = int(d.info.output_width), height = int(d.info.output_height);
    if (d.info.output_components != 3) throw std::runtime_error("JPEG error: unexpected colour components");
    std::vector<unsigned char> row(std::size_t(width) * 3);
    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull()) throw std::runtime_error(PictureTooLargeMessage("JPEG", width, height));
    if (!ReadRows(d, row.data(), image)) d.Fail();
    *FImage = std::move(image);
}

int TJPEGImage::Width() const { return FImage->width(); }
int TJPEGImage::Height() const { return FImage->height(); }
const QImage& TJPEGImage::Image() const { return *FImage; }

std::unique_ptr<TGraphic> TJPEGImage::Clone() const {
    auto copy = std::make_unique<TJPEGImage>();
    *copy->FImage = *FImage;  // implicitly shared, never written
    copy->SetTransparent(Transparent());
    return copy;
}
