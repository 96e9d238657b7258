/*
 * Checks TBoardImage: where its picture is drawn under Stretch and Center, how it centres in its
 * parent while keeping its defined position, and how design mode and AutoSize set its size. Also
 * covered are its defaults and the message that opens the first highlight. Board photos are loaded
 * from definition text through a resource callback that returns an in-memory JPEG, with and
 * without reading ahead, and must be decoded for the size they are shown at. Last come
 * TRadioPanel's defaults, its delayed anchors and its copying of lines.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <optional>

#include "board_view_fixture.h"
#include "support/case_row.h"
#include "toolkit/components/definition_source.h"

namespace {

using BoardImage = BoardFixture;

// The fixture's board is 300 by 200. Without Stretch, Center puts left at (300 - width) div 2, so
// width 290 gives 5 and width 305 gives -2 (division truncating toward zero). The height equals
// the board's, so top stays 0.
TEST_F(BoardImage, DestinationRect) {
    struct Case {
        bool stretch, center;
        int pictureWidth;
        TRect expected;
    };
    const Case cases[] = {
        {true, true, 300, {0, 0, 300, 200}},    // Center has no effect under Stretch
        {false, true, 305, {-2, 0, 303, 200}},  // (300 - 305) div 2 = -2
        {false, true, 290, {5, 0, 295, 200}},
        {false, false, 305, {0, 0, 305, 200}},
    };
    // One board serves all rows, so each row sets all three inputs.
    for (const Case& c : cases) {
        board->Picture().SetGraphic(Gradient(c.pictureWidth, 200));
        board->SetStretch(c.stretch);
        board->SetCenter(c.center);
        EXPECT_EQ(board->DestinationRect(), c.expected);
    }
}

// Centring uses the parent's outer 928 by 818: left (928 - 600) / 2 = 164 and top (818 - 446) / 2
// = 186.
TEST_F(BoardImage, CentresOnTheParentsOuterSizeAndRemembersWhereItWas) {
    board->SetBounds(150, 186, 600, 446);
    ShowBoard();
    // The defined position is kept even though the board has moved.
    EXPECT_EQ(board->InitialLeft(), 150);
    EXPECT_EQ(board->InitialTop(), 186);
    EXPECT_EQ(board->Left(), 164);
    EXPECT_EQ(board->Top(), 186);
    // Smaller than the photo, the window shows it from its top-left corner,
    // where scrolling reaches all of it.
    struct Case {
        int parentWidth, parentHeight, left, top;
    };
    // Width 929 still gives 164, so half a pixel rounds down. Any parent smaller than 600 by 446
    // in a direction gives 0 there, and 1280 gives (1280 - 600) / 2 = 340.
    for (Case c : {Case{929, 818, 164, 186}, Case{500, 818, 0, 186}, Case{499, 818, 0, 186}, Case{1280, 818, 340, 186},
                   Case{420, 320, 0, 0}, Case{1280, 400, 340, 0}}) {
        form->SetBounds(0, 0, c.parentWidth, c.parentHeight);
        Settle();
        EXPECT_EQ(board->Left(), c.left) << c.parentWidth << " x " << c.parentHeight;
        EXPECT_EQ(board->Top(), c.top) << c.parentWidth << " x " << c.parentHeight;
    }
    // Nor under a header aligned to the top.
    auto* header = new TPanel(form.get());
    header->SetParent(form.get());
    header->SetHeight(40);
    header->SetAlign(TAlign::alTop);
    form->SetBounds(0, 0, 420, 320);
    Settle();
    // In a 420 by 320 parent the board would sit at top 0, but the header takes the top 40, so the
    // board starts below it.
    EXPECT_EQ(board->Top(), 40);
    EXPECT_EQ(board->InitialLeft(), 150);
}

// In design mode the defined position stays, and the height follows the width and the picture's
// ratio instead of the defined 100.
TEST_F(BoardImage, DesignModeNeitherCentresNorKeepsItsOwnHeight) {
    board->Picture().SetGraphic(Gradient(600, 446));
    board->SetDesigning(true);
    board->SetBounds(20, 30, 300, 100);
    ShowBoard();
    EXPECT_EQ(board->Left(), 20);
    EXPECT_EQ(board->Top(), 30);
    EXPECT_EQ(board->Height(), 223);  // 300 x 446 / 600 = 223.0
}

// The fixture turns AutoSize off and sets bounds 300 by 200, so only turning it on lets the
// picture set the size.
TEST_F(BoardImage, AutoSizeTakesThePicturesSize) {
    EXPECT_EQ(board->BoundsRect(), Bounds(150, 186, 300, 200));  // AutoSize off: stays as defined
    board->SetAutoSize(true);
    board->Picture().SetGraphic(Gradient(600, 446));
    EXPECT_EQ(board->BoundsRect(), Bounds(150, 186, 600, 446));
    // The ratio is height over width, 446 / 600.
    EXPECT_DOUBLE_EQ(board->AspectRatio(), 446.0 / 600.0);
    board->Picture().SetGraphic(nullptr);  // an empty picture keeps the last ratio
    EXPECT_DOUBLE_EQ(board->AspectRatio(), 446.0 / 600.0);
}

// A board with no owner or picture: 105 by 105, ratio 1 and an empty destination.
TEST_F(BoardImage, NewImageDefaults) {
    TBoardImage image(nullptr);
    EXPECT_EQ(image.Width(), 105);
    EXPECT_EQ(image.Height(), 105);
    EXPECT_TRUE(image.AutoSize());
    EXPECT_TRUE(image.CenterOnForm());
    EXPECT_TRUE(image.Scale());
    EXPECT_FALSE(image.Stretch());
    EXPECT_EQ(image.AspectRatio(), 1.0);
    EXPECT_EQ(image.DestinationRect(), (TRect{0, 0, 0, 0}));
}

// Popups stay on and H shares the board, yet with no first highlight set, the message must click,
// light and open nothing.
TEST_F(BoardImage, OpenFirstHighlightMessageWithoutFirstDoesNothing) {
    auto* h = AddHighlight("H", Bounds(0, 0, 20, 20), "&Analog Range");  // popups on: one would show
    int clicks = 0;
    h->OnClick = [&](TObject*) { ++clicks; };
    ShowBoard();
    board->Perform(WM_OPENFIRSTHIGHLIGHT, 0, 0);
    Settle();
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(h->Lit());
    EXPECT_EQ(h->Popup(), nullptr);
}

// Perform delivers the message straight away, so no settling is needed. Clicking the first
// highlight lights Linked too, because it shares the title.
TEST_F(BoardImage, OpenFirstHighlightMessageClicksFirstAndLightsItsGroup) {
    auto* first = AddHighlight("First", Bounds(0, 0, 20, 20), "&Analog Range");
    auto* linked = AddHighlight("Linked", Bounds(40, 0, 20, 20), "&Analog Range");
    first->CreatePopup = linked->CreatePopup = false;
    int clicks = 0;
    first->OnClick = [&](TObject*) { ++clicks; };
    board->SetFirst(first);
    board->Perform(WM_OPENFIRSTHIGHLIGHT, 0, 0);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(first->Lit());
    EXPECT_TRUE(linked->Lit());
}

// A photo far larger than its place is decoded for the place: the pixels
// drawn, not the photo's own, as the page lays it out (its size before
// the picture, stretched) or, failing that, as it ends up.
TEST(BoardPhoto, ALargePhotoIsDecodedForWhereItIsShown) {
    // A 3200 by 2400 photo is encoded as JPEG in memory. Every resource request in the rows below
    // gets these bytes.
    QImage large(3200, 2400, QImage::Format_RGB32);
    large.fill(Qt::darkGreen);
    QByteArray encoded;
    QBuffer buffer(&encoded);
    ASSERT_TRUE(large.save(&buffer, "JPG"));
    struct Case {
        const char* what;
        String properties;
        QSize decoded;
    };
    // The decoded size follows Width and Height whether they come before or after Picture. With no
    // size stated, the photo is decoded at its own size.
    const Case cases[] = {
        {"its size before the picture",
         "Width = 600\n    Height = 446\n    AutoSize = False\n    "
         "Picture = resource(\"big.jpg\")\n    Stretch = True\n",
         {600, 446}},
        {"its size after the picture",
         "AutoSize = False\n    Picture = resource(\"big.jpg\")\n    Stretch = True\n"
         "    Width = 400\n    Height = 300\n",
         {400, 300}},
        {"at its own size", "Picture = resource(\"big.jpg\")\n", {3200, 2400}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TForm form(nullptr);
        const String text = "object Form1: TForm\n  object Board: TBoardImage\n    " + c.properties + "  end\nend\n";
        form.LoadDefinition(TDefinitionSource("page.def", text, [&](const String&) { return encoded.toStdString(); }));
        auto& board = dynamic_cast<TBoardImage&>(*form.FindComponent("Board"));
        // The picture still reports the photo's own width however small it was decoded.
        EXPECT_EQ(board.Picture().Width(), 3200);
        EXPECT_EQ(board.Picture().Graphic()->Image().size(), c.decoded);
    }
}

// Read before the display opens, a large photo is read once, and shows as
// it would have: decoded for the board's place, whether the ratio it was
// read ahead for is the screen's or not. A board without a stated size has
// nothing read ahead.
TEST(BoardPhoto, ALargePhotoReadAheadShowsAsOneReadThen) {
    // The varied pattern makes any difference in decoding change the pixels.
    QImage large(3200, 2400, QImage::Format_RGB32);
    for (int y = 0; y < large.height(); ++y)
        for (int x = 0; x < large.width(); ++x) large.setPixel(x, y, qRgb(x % 256, y % 256, (x / 16) % 256));
    QByteArray encoded;
    QBuffer buffer(&encoded);
    ASSERT_TRUE(large.save(&buffer, "JPG"));
    const String sized = "Width = 600\n    Height = 446\n    AutoSize = False\n    ";
    struct Case {
        const char* what;
        String properties;
        std::optional<double> aheadRatio;
        int readAhead;
    };
    // Reads counts calls to the resource callback, both ahead of loading and while loading.
    const Case cases[] = {
        {"not read ahead", sized, std::nullopt, 0},
        {"read ahead for the screen's ratio", sized, 1.0, 1},
        {"read ahead for another ratio", sized, 2.0, 1},
        {"no size stated", "", 1.0, 0},
    };
    QImage expected;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CheckRow([&] {
            int reads = 0;
            TDefinitionSource source("page.def",
                                     "object Form1: TForm\n  object Board: TBoardImage\n    " + c.properties +
                                         "Picture = resource(\"big.jpg\")\n    Stretch = True\n  end\nend\n",
                                     [&](const String&) {
                                         ++reads;
                                         return encoded.toStdString();
                                     });
            // Reading ahead happens before any form exists, for the given device pixel ratio.
            if (c.aheadRatio) source.ReadPicturesAhead(*c.aheadRatio);
            EXPECT_EQ(reads, c.readAhead);
            TForm form(nullptr);
            form.LoadDefinition(source);
            // Whether or not the photo was read ahead, after loading it has been read exactly
            // once.
            EXPECT_EQ(reads, 1);
            // Without a stated size nothing was read ahead, so this row has no shown image to
            // compare.
            if (c.properties.empty()) return;
            const QImage shown = dynamic_cast<TBoardImage&>(*form.FindComponent("Board")).Picture().Graphic()->Image();
            ASSERT_EQ(shown.size(), QSize(600, 446));
            // The first row's image, read without reading ahead, is the reference that every later
            // row must equal pixel for pixel.
            if (expected.isNull()) expected = shown;
            EXPECT_EQ(shown, expected);
        });
    }
}

// A new panel is hidden, without bevel or caption.
TEST(RadioPanel, NewPanelAndItsAnchors) {
    TRadioPanel panel(nullptr);
    EXPECT_EQ(panel.Width(), 194);
    EXPECT_EQ(panel.Height(), 100);
    EXPECT_FALSE(panel.Visible());
    EXPECT_EQ(panel.BevelOuter(), TBevelCut::bvNone);
    EXPECT_EQ(panel.Caption(), "");
    EXPECT_EQ(panel.MemoHeight(), 58);
    EXPECT_EQ(panel.FinalAnchors(), akLeft | akTop);

    const TAnchors all = akLeft | akTop | akRight | akBottom;
    panel.SetFinalAnchors(all);
    // Before the panel is hosted, final anchors are stored but not applied.
    EXPECT_EQ(panel.Anchors(), akLeft | akTop);  // not hosted yet
    panel.SetHosted(true);
    panel.SetFinalAnchors(akLeft | akBottom);
    EXPECT_EQ(panel.Anchors(), akLeft | akBottom);

    TStrings lines{"one"};
    // SetLines copies: adding to the source afterwards leaves the panel with one line.
    panel.SetLines(lines);
    lines.Add("two");
    EXPECT_EQ(panel.Lines().Count(), 1);
}

}  // namespace
