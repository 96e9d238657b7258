// Painting on a screen with two device pixels to the logical one.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>

#include "support/widget_test.h"
#include "toolkit/components/definition_source.h"
#include "toolkit/controls/image.h"
#include "toolkit/controls/paint_box.h"
#include "toolkit/controls/panel.h"
#include "toolkit/forms/form.h"

namespace {

struct HighDpi : ::testing::Test {
    void SetUp() override {
        form = std::make_unique<TForm>(nullptr);
        form->SetBounds(0, 0, 200, 200);
        panel = new TPanel(form.get());
        panel->SetParent(form.get());
        panel->SetBounds(0, 0, 100, 100);
        box = new TPaintBox(form.get());
        box->SetParent(panel);
        box->SetBounds(10, 10, 60, 40);
        box->OnPaint = [this](TObject*) {
            TCanvas& c = box->Canvas();
            c.Brush.Color = clWhite;
            c.FillRect(box->ClientRect());
            c.Pen.Color = clBlack;
            c.MoveTo(2, 5);
            c.LineTo(50, 5);  // across
            c.MoveTo(5, 8);
            c.LineTo(30, 30);  // slanted
            c.Brush.Color = clRed;
            c.Rectangle(35, 10, 50, 25);
            c.Ellipse(10, 20, 30, 38);
            seen = c.Pixel(10, 5);
        };
        form->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form->Widget()));
        ASSERT_EQ(panel->ClientWidget()->devicePixelRatio(), 2.0);
    }
    std::unique_ptr<TForm> form;
    TPanel* panel = nullptr;
    TPaintBox* box = nullptr;
    TColor seen = clInvalid;
};

// A back buffer at one device pixel per logical pixel showed lines and
// outlines blown up; drawn at the screen's ratio they keep hard edges.
TEST_F(HighDpi, LinesAndOutlinesAreDrawnAtDevicePixelsWithoutIntermediateColours) {
    const QPixmap shot = panel->ClientWidget()->grab();
    EXPECT_EQ(shot.devicePixelRatio(), 2.0);
    const QImage image = shot.toImage();
    ASSERT_EQ(image.width(), 200);
    std::set<QRgb> colours;
    for (int y = 20; y < 100; ++y)
        for (int x = 20; x < 140; ++x) colours.insert(image.pixel(x, y));
    EXPECT_EQ(colours, (std::set<QRgb>{0xFF000000, 0xFFFFFFFF, 0xFFFF0000}));
    // The horizontal line at logical row 15 of the panel covers both device rows
    // 30 and 31, and nothing above or below.
    for (int x = 2 * 13; x < 2 * 60; ++x) {
        EXPECT_EQ(image.pixel(x, 29), 0xFFFFFFFFu) << x;
        EXPECT_EQ(image.pixel(x, 30), 0xFF000000u) << x;
        EXPECT_EQ(image.pixel(x, 31), 0xFF000000u) << x;
        EXPECT_EQ(image.pixel(x, 32), 0xFFFFFFFFu) << x;
    }
    // The rectangle's outline is one logical pixel: two device pixels.
    EXPECT_EQ(image.pixel(100, 40), 0xFF000000u);
    EXPECT_EQ(image.pixel(100, 41), 0xFF000000u);
    EXPECT_EQ(image.pixel(100, 42), 0xFFFF0000u);
    EXPECT_EQ(image.pixel(89, 50), 0xFFFFFFFFu);
    EXPECT_EQ(image.pixel(90, 50), 0xFF000000u);
    EXPECT_EQ(image.pixel(91, 50), 0xFF000000u);
    EXPECT_EQ(image.pixel(92, 50), 0xFFFF0000u);
    // Reads stay in logical pixels.
    EXPECT_EQ(seen, clBlack);
}

// Into a 32-bit image, as on screen, the panel is composed straight in the
// image's pixels; into any other it is composed in a buffer drawn there
// afterwards. Both must show the same, pixel for pixel.
TEST_F(HighDpi, CompositionInPlaceMatchesTheBufferedOne) {
    Settle();
    auto rendered = [this](QImage::Format format) {
        QImage image(200, 200, format);
        image.setDevicePixelRatio(2.0);
        image.fill(Qt::green);
        panel->ClientWidget()->render(&image);
        return image.convertToFormat(QImage::Format_RGB32);
    };
    const QImage inPlace = rendered(QImage::Format_RGB32);
    const QImage buffered = rendered(QImage::Format_RGB888);
    EXPECT_EQ(inPlace.pixel(20, 20), 0xFFFFFFFFu);  // the box, not the fill colour
    EXPECT_EQ(inPlace, buffered);
}

// A page's picture NAME.jpg with a NAME@2x.jpg beside it is shown from the
// latter here, at the same size in logical pixels; without one, or with one
// that cannot be decoded, from the picture named.
TEST(HighDpiPicture, APictureWithTwiceThePixelsBesideItIsShownFromThat) {
    auto jpeg = [](int width, int height, Qt::GlobalColor colour) {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(colour);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        image.save(&buffer, "JPG", 95);
        return bytes.toStdString();
    };
    const std::string plain = jpeg(60, 40, Qt::red), doubled = jpeg(120, 80, Qt::blue);
    struct Case {
        const char* what;
        std::map<String, std::string> files;
        QSize pixels;
        QRgb colour;
    };
    const Case cases[] = {
        {"beside it", {{"p.jpg", plain}, {"p@2x.jpg", doubled}}, {120, 80}, qRgb(0, 0, 255)},
        {"none beside it", {{"p.jpg", plain}}, {60, 40}, qRgb(255, 0, 0)},
        {"a damaged one", {{"p.jpg", plain}, {"p@2x.jpg", doubled.substr(0, 200)}}, {60, 40}, qRgb(255, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TForm form(nullptr);
        form.LoadDefinition(TDefinitionSource(
            "page.def", "object Form1: TForm\n  object Img: TImage\n    Picture = resource(\"p.jpg\")\n  end\nend\n",
            [&](const String& name) {
                if (!c.files.contains(name)) throw std::runtime_error("no such file");
                return c.files.at(name);
            }));
        auto& image = dynamic_cast<TImage&>(*form.FindComponent("Img"));
        EXPECT_EQ(image.Picture().Width(), 60);
        EXPECT_EQ(image.Picture().Height(), 40);
        const QImage& pixels = image.Picture().Graphic()->Image();
        EXPECT_EQ(pixels.size(), c.pixels);
        EXPECT_EQ(pixels.deviceIndependentSize().toSize(), QSize(60, 40));
        const QRgb middle = pixels.pixel(pixels.width() / 2, pixels.height() / 2);
        EXPECT_NEAR(qRed(middle), qRed(c.colour), 8);
        EXPECT_NEAR(qBlue(middle), qBlue(c.colour), 8);
    }
}

}  // namespace
