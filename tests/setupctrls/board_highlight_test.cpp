/*
 * Checks TBoardHighlight, the tinted circle that marks a spot on a board picture. The title is
 * turned into plain and identifier forms, and the highlight type picks a ring colour and tint
 * levels. On the first paint it makes its looks by tinting an ellipse over whatever pixels lie
 * beneath it at that moment. Board cases check which look the lit and popup-active flags select,
 * how highlights sharing title, type and board light and come to the front as a group, and that a
 * radio panel serves only one group. Each expected image is rebuilt through TintEllipse from
 * pixels the test knows lay below.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <cmath>

#include "board_view_fixture.h"
#include "support/case_row.h"

namespace {

// Each row gives a title, its plain form and its identifier form. A single & is dropped, and
// "a&&b" also gives "ab". The identifier also loses spaces and punctuation ("_a b" gives "_ab"). A
// title of digits only gives an empty identifier.
TEST(HighlightTitle, PlainAndIdentifierForms) {
    struct Case {
        const char* title;
        const char* plain;
        const char* ident;
    };
    const Case cases[] = {
        {"&DIO Bias(Pull)", "DIO Bias(Pull)", "DIOBiasPull"},
        {"&USB Connector", "USB Connector", "USBConnector"},
        {"Abc", "Abc", "Abc"},
        {"_a b", "_a b", "_ab"},
        {"123", "123", ""},
        {"a&&b", "ab", "ab"},
        {"", "", ""},
    };
    // One highlight is reused for every row, so each SetTitle must replace the earlier derived
    // forms entirely.
    TBoardHighlight h(nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        h.SetTitle(c.title);
        EXPECT_EQ(h.Title(), c.title);
        EXPECT_EQ(h.PlainTitle(), c.plain);
        EXPECT_EQ(h.TitleIdent(), c.ident);
    }
}

// The levels are compared as exact floats, so each type must yield exactly these values.
TEST(HighlightType, ChoosesColourAndLevels) {
    TBoardHighlight h(nullptr);
    EXPECT_EQ(h.HighlightType(), THighlightType::htSettings);
    EXPECT_EQ(h.RingColor(), RGB(255, 255, 0));
    EXPECT_EQ(h.Width(), 65);
    h.SetHighlightType(THighlightType::htOptions);
    EXPECT_EQ(h.RingColor(), RGB(0, 0, 255));
    EXPECT_EQ(h.RestLevel(), 0.25f);
    EXPECT_EQ(h.LitLevel(), 0.5f);
    EXPECT_EQ(h.PeakLevel(), 1.0f);
    h.SetHighlightType(THighlightType::htCalibration);
    EXPECT_EQ(h.RingColor(), RGB(255, 0, 0));
    EXPECT_EQ(h.RestLevel(), 0.5f);
    EXPECT_EQ(h.LitLevel(), 0.75f);
}

using HighlightOnBoard = BoardFixture;

// Low covers board (10,10) to (49,39) and High covers (30,20) to (70,50), so High overlaps Low's
// lower right part. High's look is right only if Low's look was already on screen when High made
// its own.
TEST_F(HighlightOnBoard, FirstPaintRendersTheLooksOverWhatLiesBelow) {
    auto* low = AddHighlight("Low", Bounds(10, 10, 40, 30), "&Low");
    auto* high = AddHighlight("High", Bounds(30, 20, 41, 31), "&High", THighlightType::htOptions);
    ShowBoard();
    ASSERT_TRUE(low->Prepared());
    ASSERT_TRUE(high->Prepared());

    // The lower highlight was drawn over the plain picture...
    TBitmap expected(40, 30);
    const TGraphic& picture = *board->Picture().Graphic();
    // Drawing the picture at (-10,-10) puts Low's top-left board pixel at the bitmap origin, so
    // the bitmap holds exactly the 40 by 30 area Low covers.
    expected.Canvas().Draw(-10, -10, picture);
    expected.Canvas().Flush();
    // The false argument is the glint that only the peak look uses.
    TintEllipse(expected, low->RestLevel(), low->RingColor(), false);
    // Nine samples: the corners, edge midpoints and centre of Low's box.
    for (int y : {0, 15, 29})
        for (int x : {0, 20, 39}) EXPECT_EQ(low->RestImage().ScanLine(y)[x], expected.ScanLine(y)[x]);

    // ...and the later one over the picture and the lower one's look.
    QImage shot = Grab(*board);
    // Every fifth pixel of High's box: board pixel (30+x, 20+y) is High's local (x, y), because
    // its bounds start at (30,20).
    for (int y = 0; y < 31; y += 5)
        for (int x = 0; x < 41; x += 5) EXPECT_EQ(shot.pixel(30 + x, 20 + y), high->RestImage().ScanLine(y)[x]);
    // Rebuilds what lay under High: the picture shifted by High's position, then Low's look
    // shifted by the difference of their positions, (10-30, 10-20) = (-20, -10).
    TBitmap under(41, 31);
    under.Canvas().Draw(-30, -20, picture);
    under.Canvas().Draw(-20, -10, low->RestImage());
    under.Canvas().Flush();
    TintEllipse(under, high->RestLevel(), high->RingColor(), false);
    // Local (5,15) is board (35,35), inside Low's box, so it matches only if High tinted Low's
    // look rather than the bare picture.
    EXPECT_EQ(high->RestImage().ScanLine(15)[5], under.ScanLine(15)[5]);
}

// At any ratio of device pixels to logical ones the look is the tint of the
// very device pixels below the circle, with the same arithmetic per pixel as
// at one to one, and lands back on exactly those pixels: nothing around it
// moves, so the circle stays on what it marks.
TEST_F(HighlightOnBoard, TheLookIsMadeOnDevicePixelsAndStaysAligned) {
    // The odd offset and size (bounds 13,7 to 54,36) make the logical edges fall between device
    // pixels at fractional ratios.
    auto* circle = AddHighlight("Circle", Bounds(13, 7, 41, 29), "&Circle");
    const TRect r = circle->BoundsRect();
    for (double ratio : {1.0, 1.25, 1.5, 2.0, 3.0}) {
        SCOPED_TRACE(ratio);
        // The checks run in a lambda, so a failed ASSERT or the return after the first bad pixel
        // ends only this ratio's row.
        CheckRow([&] {
            // A surface of the board's size at that ratio, every device pixel its own colour.
            const int width = int(std::ceil(100 * ratio)), height = int(std::ceil(60 * ratio));
            QImage surface(width, height, QImage::Format_RGB32);
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x) surface.setPixel(x, y, qRgb(x * 7 % 256, y * 11 % 256, (x + y) % 256));
            surface.setDevicePixelRatio(ratio);
            // This untouched copy is the source of the expected look and of every pixel outside
            // the circle.
            const QImage before = surface.copy();

            TCanvas canvas(&surface);
            // The origin at the circle's top-left and a clip of its logical size paint it as if
            // placed there on the board.
            canvas.SetOrigin({r.Left, r.Top});
            canvas.SetClip({0, 0, r.Width(), r.Height()});
            circle->PaintOn(canvas);  // its first paint: the look is made from what is below
            canvas.Flush();

            // The device pixels of the circle's logical box.
            const auto first = [&](int v) { return int(std::floor(v * ratio + 1e-9)); };
            const QRect box(QPoint(first(r.Left), first(r.Top)), QPoint(first(r.Right) - 1, first(r.Bottom) - 1));
            TBitmap expected;
            TCanvas beforeCanvas(const_cast<QImage*>(&before));
            expected.CopyFrom(beforeCanvas, r);
            // The copy of logical rect r must cover exactly the device pixels of that box, no more
            // and no fewer.
            ASSERT_EQ(QSize(expected.Width(), expected.Height()), box.size());
            TintEllipse(expected, circle->RestLevel(), circle->RingColor(), false);
            EXPECT_EQ(circle->RestImage().Image(), expected.Image());
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x) {
                    // Inside the box the surface must now hold the look. Outside it, the original
                    // pixel must be unchanged, so nothing around the circle moved.
                    const QRgb want = box.contains(x, y) ? QRgb(expected.ScanLine(y - box.top())[x - box.left()])
                                                         : before.pixel(x, y);
                    if (surface.pixel(x, y) != want) {
                        ADD_FAILURE() << "device pixel " << x << ", " << y;
                        return;
                    }
                }
        });
        // A fresh highlight for the next ratio, since a look is made only at the first paint and
        // would otherwise be kept from the previous ratio.
        delete circle;
        circle = AddHighlight("Circle", r, "&Circle");
    }
}

// The look is made while the window is being mapped; should what lies below
// change before the first frame, the frame shows the look over what is there.
TEST_F(HighlightOnBoard, ALookMadeAheadIsMadeAgainWhenWhatLiesBelowChangesBeforeTheFirstFrame) {
    auto* h = AddHighlight("H", Bounds(10, 10, 40, 30), "&H");
    // With popups off, the test sees only painting.
    h->CreatePopup = false;
    // Shown without settling, so the look is already made before any frame is drawn.
    form->Show();
    ASSERT_TRUE(h->Prepared());
    auto plain = std::make_unique<TBitmap>(300, 200);
    plain->Canvas().Brush.Color = RGB(10, 20, 30);
    plain->Canvas().FillRect({0, 0, 300, 200});
    // The picture changes after the look was made but before the first frame. Settle then draws
    // that frame.
    board->Picture().SetGraphic(std::move(plain));
    Settle();
    // The expected look is the uniform fill, tinted.
    TBitmap expected(40, 30);
    expected.Canvas().Brush.Color = RGB(10, 20, 30);
    expected.Canvas().FillRect({0, 0, 40, 30});
    expected.Canvas().Flush();
    TintEllipse(expected, h->RestLevel(), h->RingColor(), false);
    for (int y : {0, 15, 29})
        for (int x : {0, 20, 39}) EXPECT_EQ(h->RestImage().ScanLine(y)[x], expected.ScanLine(y)[x]);
}

// The first paint shows only the resting look; the lit and peak looks come
// later, and must be what they would have been had they been made then.
TEST_F(HighlightOnBoard, TheLaterLooksAreMadeFromTheFirstPaint) {
    auto* h = AddHighlight("H", Bounds(10, 10, 40, 30), "&H");
    h->CreatePopup = false;
    ShowBoard();
    // The pixels under H at its first paint: picture pixels 10 to 49 across and 10 to 39 down.
    TBitmap background(40, 30);
    background.Canvas().Draw(-10, -10, *board->Picture().Graphic());
    background.Canvas().Flush();
    // Kept from before the type change below, since the later looks must use the first paint's
    // level and colour.
    const float lit = h->LitLevel(), peak = h->PeakLevel();
    const TColor ring = h->RingColor();
    // Changes after the first paint reach none of the looks.
    board->Picture().SetGraphic(std::make_unique<TBitmap>(300, 200));
    h->SetHighlightType(THighlightType::htOptions);
    Settle();
    struct Case {
        const char* look;
        const TBitmap& image;
        float level;
        bool glint;
    };
    // The lit look uses the lit level without glint; the peak look uses the peak level with glint.
    const Case cases[] = {{"lit", h->LitImage(), lit, false}, {"peak", h->PeakImage(), peak, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.look);
        CheckRow([&] {
            TBitmap expected(40, 30);
            expected.Canvas().Draw(0, 0, background);
            expected.Canvas().Flush();
            TintEllipse(expected, c.level, ring, c.glint);
            ASSERT_EQ(c.image.Width(), 40);
            ASSERT_EQ(c.image.Height(), 30);
            // Every pixel is compared on its low 24 bits only, so the top byte is ignored.
            for (int y = 0; y < 30; ++y)
                for (int x = 0; x < 40; ++x)
                    ASSERT_EQ(c.image.ScanLine(y)[x] & 0xFFFFFF, expected.ScanLine(y)[x] & 0xFFFFFF) << x << "," << y;
        });
    }
}

// From the rows: neither flag selects the rest look, either one the lit look, and both the peak
// look.
TEST_F(HighlightOnBoard, TheFlagsChooseTheLook) {
    auto* h = AddHighlight("H", Bounds(10, 10, 40, 30), "&H");
    h->CreatePopup = false;
    ShowBoard();
    struct Case {
        bool lit, active;
        const TBitmap* look;
    };
    const Case cases[] = {{false, false, &h->RestImage()},
                          {true, false, &h->LitImage()},
                          {false, true, &h->LitImage()},
                          {true, true, &h->PeakImage()}};
    for (const Case& c : cases) {
        // Each row starts unlit, so no row carries state into the next.
        h->ClearLit();
        if (c.lit) h->MouseEnter(true);
        h->SetPopupActive(c.active, false);
        EXPECT_EQ(&h->CurrentLook(), c.look);
        Settle();
        // Board (13,25) is local (3,15) for a box starting at (10,10), so the screen must show the
        // chosen look after a repaint.
        EXPECT_EQ(Grab(*board).pixel(13, 25), c.look->ScanLine(15)[3]);
    }
}

// A, B and C share title, type and the board. D differs only in type and E only in the case of its
// title.
TEST_F(HighlightOnBoard, EnteringOneLightsItsLinkedHighlightsOnly) {
    auto* a = AddHighlight("A", Bounds(0, 0, 20, 20), "&Connectors", THighlightType::htOptions);
    auto* b = AddHighlight("B", Bounds(30, 0, 20, 20), "&Connectors", THighlightType::htOptions);
    auto* c = AddHighlight("C", Bounds(60, 0, 20, 20), "&Connectors", THighlightType::htOptions);
    auto* otherType = AddHighlight("D", Bounds(90, 0, 20, 20), "&Connectors", THighlightType::htSettings);
    auto* otherTitle = AddHighlight("E", Bounds(120, 0, 20, 20), "&connectors", THighlightType::htOptions);
    for (auto* h : {a, b, c, otherType, otherTitle}) h->CreatePopup = false;  // lighting alone
    ShowBoard();
    // Board (40,10) lies inside B (30 to 49 across), so only B is entered directly.
    MoveMouse(*board, 40, 10);
    EXPECT_TRUE(a->Lit() && b->Lit() && c->Lit());
    EXPECT_FALSE(otherType->Lit() || otherTitle->Lit());
    // Without a popup, leaving keeps the group lit: only a popup's closing clears it.
    MoveMouse(*board, 200, 150);
    EXPECT_TRUE(a->Lit() && b->Lit() && c->Lit());
    // IsLinkedTo follows the same rule as the lighting: a linked highlight needs the same type as
    // well as the same title.
    EXPECT_TRUE(a->IsLinkedTo(*c));
    EXPECT_FALSE(a->IsLinkedTo(*otherType));
}

// A and B share title, type and parent, but that parent is a panel, not the board; entering A is
// expected to leave B unlit.
TEST_F(HighlightOnBoard, UnderAnotherParentAHighlightActsAlone) {
    auto* panel = new TRadioPanel(form.get());
    panel->SetParent(form.get());
    panel->Show();
    auto* a = AddHighlight("A", Bounds(0, 0, 20, 20), "&Same", THighlightType::htSettings, panel);
    auto* b = AddHighlight("B", Bounds(30, 0, 20, 20), "&Same", THighlightType::htSettings, panel);
    a->CreatePopup = b->CreatePopup = false;
    a->MouseEnter(false);
    EXPECT_TRUE(a->Lit());
    EXPECT_FALSE(b->Lit());
}

// The three "&A" highlights are spread between X and Y, so the order shows whether the whole group
// moves.
TEST_F(HighlightOnBoard, PopupActiveLookReachesTheGroupAndBringsItToTheFront) {
    auto* a1 = AddHighlight("A1", Bounds(0, 0, 20, 20), "&A");
    auto* x = AddHighlight("X", Bounds(30, 0, 20, 20), "&X");
    auto* a2 = AddHighlight("A2", Bounds(60, 0, 20, 20), "&A");
    auto* y = AddHighlight("Y", Bounds(90, 0, 20, 20), "&Y");
    auto* a3 = AddHighlight("A3", Bounds(120, 0, 20, 20), "&A");
    a2->SetPopupActive(true, true);
    std::vector<TControl*> order;
    for (int i = 0; i < board->ControlCount(); ++i) order.push_back(board->Controls(i));
    // The controls outside the group keep their order at the start, and the group follows: A2
    // first, then A1 and A3 in their own order.
    EXPECT_EQ(order, (std::vector<TControl*>{x, y, a2, a1, a3}));
    EXPECT_TRUE(a1->PopupActive() && a2->PopupActive() && a3->PopupActive());
    EXPECT_FALSE(x->PopupActive() || y->PopupActive());
}

TEST_F(HighlightOnBoard, APanelServesOnlyOneGroup) {
    int boxes = 0;
    String boxText;
    // Counts each message box and keeps its text, answering OK.
    Application->MessageBoxHook = [&](const String& text, const String&, unsigned) {
        ++boxes;
        boxText = text;
        return IDOK;
    };
    auto* power0 = AddHighlight("Power0", Bounds(0, 0, 20, 20), "&Power");
    auto* power1 = AddHighlight("Power1", Bounds(30, 0, 20, 20), "&Power");
    auto* conn = AddHighlight("Conn", Bounds(60, 0, 20, 20), "&Connectors", THighlightType::htOptions);
    auto* powerOption = AddHighlight("PowerOpt", Bounds(90, 0, 20, 20), "&Power", THighlightType::htOptions);
    auto* powerPanel = new TRadioPanel(form.get());
    powerPanel->SetName("PowerPanel");
    auto* connPanel = new TRadioPanel(form.get());

    // Both Power settings highlights belong to one group, so both may take the same panel.
    power0->SetRadioPanel(powerPanel);
    power1->SetRadioPanel(powerPanel);
    EXPECT_EQ(power1->RadioPanel(), powerPanel);
    conn->SetRadioPanel(connPanel);
    // Conn already holds connPanel, and taking a panel held by another group is refused, so Conn
    // keeps connPanel.
    conn->SetRadioPanel(powerPanel);
    EXPECT_EQ(conn->RadioPanel(), connPanel);
    // Same title but another type makes PowerOpt a different group, so it is refused as well.
    powerOption->SetRadioPanel(powerPanel);
    EXPECT_EQ(powerOption->RadioPanel(), nullptr);
    conn->SetRadioPanel(nullptr);
    EXPECT_EQ(conn->RadioPanel(), nullptr);
    EXPECT_EQ(boxes, 0);  // refusals are silent at run time

    // In design mode a refusal also shows a box naming the panel and the highlight that first took
    // it.
    board->SetDesigning(true);
    conn->SetRadioPanel(powerPanel);
    EXPECT_EQ(boxes, 1);
    EXPECT_EQ(boxText, "PowerPanel has already been assigned to Power0.");
}

}  // namespace
