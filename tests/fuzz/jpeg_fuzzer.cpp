// A JPEG picture decoded as a page's photo would be.

#include <QImage>
#include <cstdlib>
#include <exception>

#include "fuzz_support.h"
#include "toolkit/graphics/jpeg_image.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TJPEGImage jpeg;
    try {
        jpeg.LoadFromBytes(AsText(data, size));
    } catch (const std::exception&) {
        return 0;
    }
    // What loads is a whole picture: every pixel there to read.
    const QImage& image = jpeg.Image();
    if (image.isNull() || image.width() != jpeg.Width() || image.height() != jpeg.Height()) std::abort();
    volatile QRgb corner = image.pixel(image.width() - 1, image.height() - 1);
    (void)corner;
    // Damage is said in one line of libjpeg's, whatever the data.
    const String damage = jpeg.Damage();
    if (damage.size() > 200 || damage.find('\n') != String::npos) std::abort();
    return 0;
}
