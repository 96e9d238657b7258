// A Windows bitmap file read as a page's picture would be, then drawn.

#include <QImage>
#include <cstdlib>
#include <exception>

#include "fuzz_support.h"
#include "toolkit/graphics/bitmap.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TBitmap bitmap;
    try {
        bitmap.LoadFromBytes(AsText(data, size));
    } catch (const std::exception&) {
        return 0;
    }
    // What loads is a whole picture: every row there to read and write.
    if (bitmap.Width() <= 0 || bitmap.Height() <= 0) std::abort();
    volatile std::uint32_t corner = bitmap.ScanLine(bitmap.Height() - 1)[bitmap.Width() - 1];
    (void)corner;
    // and drawn, as an image control shows it.
    TBitmap target(32, 32);
    target.Canvas().StretchDraw({0, 0, 32, 32}, bitmap);
    target.Canvas().Flush();
    return 0;
}
