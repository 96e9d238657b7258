// Painting on a screen with two device pixels to the logical one.

#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <memory>
#include <set>

#include "support/widget_test.h"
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

}  // namespace
