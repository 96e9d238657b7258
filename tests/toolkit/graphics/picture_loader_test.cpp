// Reading picture files: what a header claims is checked before anything is
// sized by it, and a refused file says why.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <stdexcept>
#include <string>

#include "support/case_row.h"
#include "toolkit/graphics/bitmap.h"
#include "toolkit/graphics/jpeg_image.h"

namespace {

std::string ReadResourceFile(const std::string& name) {
    std::ifstream in(std::string(RESOURCE_DIR) + "/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void PutBE16(std::string& d, std::size_t at, unsigned v) {
    d[at] = char(v >> 8);
    d[at + 1] = char(v);
}

void PutLE32(std::string& d, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) d[at + std::size_t(i)] = char(v >> (8 * i));
}

// The board photo with its frame header claiming another size.
std::string PhotoClaiming(unsigned width, unsigned height) {
    std::string d = ReadResourceFile("board_photo.jpg");
    // Marker segments up to the frame header: FF, marker, two bytes of length.
    for (std::size_t i = 2; i + 9 < d.size();) {
        const auto marker = static_cast<unsigned char>(d[i + 1]);
        if (marker == 0xC0 || marker == 0xC1 || marker == 0xC2) {
            PutBE16(d, i + 5, height);
            PutBE16(d, i + 7, width);
            return d;
        }
        i += 2 + (static_cast<unsigned char>(d[i + 2]) << 8 | static_cast<unsigned char>(d[i + 3]));
    }
    throw std::logic_error("the photo has no frame header");
}

// The DC-jack symbol with its info header claiming another size.
std::string BitmapClaiming(std::int32_t width, std::int32_t height) {
    std::string d = ReadResourceFile("dc_jack.bmp");
    PutLE32(d, 18, std::uint32_t(width));
    PutLE32(d, 22, std::uint32_t(height));
    return d;
}

TEST(PictureLoading, HeadersClaimingAnAbsurdSizeAreRefusedWithTheSize) {
    struct Case {
        const char* what;
        std::function<void()> load;
        const char* says;  // nullptr: loads
    };
    auto jpeg = [](std::string bytes) { return [bytes] { TJPEGImage().LoadFromBytes(bytes); }; };
    auto bitmap = [](std::string bytes) { return [bytes] { TBitmap().LoadFromBytes(bytes); }; };
    // Refused before a worker is started: one that failed there would go unseen here.
    auto jpegStarted = [](std::string bytes) { return [bytes] { TJPEGImage().StartLoading(bytes); }; };
    const Case cases[] = {
        {"JPEG as it is", jpeg(PhotoClaiming(600, 446)), nullptr},
        {"JPEG 60000 x 60000", jpeg(PhotoClaiming(60000, 60000)), "JPEG picture of 60000 x 60000 pixels is too large"},
        {"JPEG one past a side", jpeg(PhotoClaiming(16385, 8)), "16385 x 8 pixels is too large"},
        {"JPEG too many pixels", jpeg(PhotoClaiming(16384, 4097)), "16384 x 4097 pixels is too large"},
        {"JPEG cut short", jpeg(ReadResourceFile("board_photo.jpg").substr(0, 100)), "JPEG error"},
        {"JPEG in the background 60000 x 60000", jpegStarted(PhotoClaiming(60000, 60000)),
         "JPEG picture of 60000 x 60000 pixels is too large"},
        {"JPEG in the background too many pixels", jpegStarted(PhotoClaiming(16384, 4097)),
         "16384 x 4097 pixels is too large"},
        {"bitmap as it is", bitmap(BitmapClaiming(112, 48)), nullptr},
        {"bitmap top-down", bitmap(BitmapClaiming(112, -48)), nullptr},
        {"bitmap one past a side", bitmap(BitmapClaiming(16385, 1)), "Bitmap picture of 16385 x 1 pixels is too large"},
        {"bitmap top-down, too tall", bitmap(BitmapClaiming(1, -20000)), "1 x 20000 pixels is too large"},
        {"bitmap at the int limits", bitmap(BitmapClaiming(2147483647, -2147483647 - 1)),
         "2147483647 x 2147483648 pixels is too large"},
        {"bitmap no width", bitmap(BitmapClaiming(0, 48)), "no pixels"},
        {"bitmap negative width", bitmap(BitmapClaiming(-112, 48)), "no pixels"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CheckRow([&] {
            try {
                c.load();
                EXPECT_EQ(c.says, nullptr) << "loaded";
            } catch (const std::runtime_error& e) {
                ASSERT_NE(c.says, nullptr) << e.what();
                EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
            }
        });
    }
}

TEST(PictureLoading, LoadedPicturesHaveEveryPixel) {
    TJPEGImage photo;
    photo.LoadFromBytes(ReadResourceFile("board_photo.jpg"));
    EXPECT_EQ(photo.Image().size(), QSize(600, 446));

    // Rows stored top-down read the same as the usual bottom-up ones.
    std::string bottomUp = ReadResourceFile("dc_jack.bmp"), topDown = BitmapClaiming(112, -48);
    const std::size_t pixels = 1078, stride = 112;
    for (std::size_t row = 0; row < 48; ++row)
        topDown.replace(pixels + row * stride, stride, bottomUp, pixels + (47 - row) * stride, stride);
    TBitmap a, b;
    a.LoadFromBytes(bottomUp);
    b.LoadFromBytes(topDown);
    EXPECT_EQ(a.Image(), b.Image());
    EXPECT_EQ(a.Image().size(), QSize(112, 48));
}

// A picture larger than where it is shown is decoded at the smallest scale
// libjpeg offers that covers the place, reduced to it exactly.
TEST(PictureLoading, ALargeJpegIsDecodedAtTheScaleOfItsPlace) {
    struct Case {
        int width, height, wantWidth, wantHeight, eighths;
    };
    const Case cases[] = {
        {4800, 3568, 600, 446, 1},   // exactly an eighth
        {4800, 3568, 601, 446, 2},   // a pixel more: the next scale
        {4800, 3568, 1200, 892, 2},  // at two device pixels to one
        {4800, 3568, 750, 558, 2},   // at 1.25, reduced from 1200 x 892
        {4801, 3569, 601, 447, 1},   // libjpeg rounds up
        {600, 446, 1200, 892, 8},    // never more than the whole picture
        {4800, 3568, 0, 0, 8},       // no place: the whole picture
    };
    for (const Case& c : cases)
        EXPECT_EQ(JpegScaleEighths(c.width, c.height, c.wantWidth, c.wantHeight), c.eighths)
            << c.width << " x " << c.height << " for " << c.wantWidth << " x " << c.wantHeight;

    // One-pixel black and white columns, over the size decoded at once.
    QImage stripes(3200, 2400, QImage::Format_RGB32);
    for (int y = 0; y < stripes.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(stripes.scanLine(y));
        for (int x = 0; x < stripes.width(); ++x) row[x] = x % 2 ? 0xFFFFFFFF : 0xFF000000;
    }
    QByteArray encoded;
    QBuffer buffer(&encoded);
    ASSERT_TRUE(stripes.save(&buffer, "JPG", 90));
    const std::string bytes = encoded.toStdString();
    ASSERT_GT(3200LL * 2400, TJPEGImage::DecodeAtOnceMaxPixels);

    struct Place {
        const char* what;
        TDeviceSize expected, shown;
        QSize pixels;
        double ratio;
    };
    const Place places[] = {
        {"shown at an eighth", {}, {400, 300, 1.0}, {400, 300}, 1.0},
        {"at 1.5 device pixels to one", {}, {600, 450, 1.5}, {600, 450}, 1.5},
        {"expected elsewhere, then shown", {800, 600, 2.0}, {400, 300, 1.0}, {400, 300}, 1.0},
        {"never placed: all of it", {}, {}, {3200, 2400}, 1.0},
    };
    for (const Place& p : places) {
        SCOPED_TRACE(p.what);
        CheckRow([&] {
            TJPEGImage photo;
            photo.StartLoading(bytes, p.expected);
            photo.ShowAt(p.shown);
            const QImage& image = photo.Image();
            EXPECT_EQ(photo.Width(), 3200);  // the picture's own size, whatever is decoded
            EXPECT_EQ(image.size(), p.pixels);
            EXPECT_EQ(image.devicePixelRatio(), p.ratio);
            if (p.pixels.width() == 3200) return;
            // Averaged, not picked: the stripes read as grey, never as black or white.
            for (int x = 0; x < 8; ++x) EXPECT_NEAR(qGray(image.pixel(x, image.height() / 2)), 128, 24) << x;
        });
    }
}

}  // namespace
