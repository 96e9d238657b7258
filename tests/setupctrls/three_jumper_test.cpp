/*
 * Tests for the three-pin jumper control. They check the sizes its geometry function derives from
 * a width and height, how a click steps its state with and without the open state allowed, and
 * that setters refuse that state without raising OnClick. A fixture parents a jumper to a coloured
 * radio panel on a shown form and reads painted pixels back, checking the pins, the cap, the
 * border, the borrowed background and each orientation. A quarter turn only marks a size exchange
 * that happens at the next paint, so those tests wait for SwapPending to clear before looking. A
 * last test loads jumpers from a definition text.
 */
#include "setupctrls/three_jumper.h"

#include <gtest/gtest.h>

#include <memory>

#include "setupctrls/radio_panel.h"
#include "support/case_row.h"
#include "support/widget_test.h"
#include "toolkit/controls/panel.h"
#include "toolkit/forms/form.h"

namespace {

TEST(JumperGeometry, WorkedSizes) {
    struct Case {
        int w, h, inset, cx, cy, radius, reach;
    };
    // The drawing test below puts the pins at PinInset, CX and width minus PinInset: 10, 21 and 33
    // for 43 wide, and 21, 45 and 69 for 90 wide.
    const Case cases[] = {
        {43, 18, 10, 21, 9, 3, 6},
        {90, 30, 21, 45, 15, 6, 13},
        {90, 20, 21, 45, 10, 4, 13},  // round(4.5) goes to the even 4
    };
    for (const Case& c : cases) {
        TJumperGeometry g = JumperGeometry(c.w, c.h);
        EXPECT_EQ(g.PinInset, c.inset);
        EXPECT_EQ(g.CX, c.cx);
        EXPECT_EQ(g.CY, c.cy);
        EXPECT_EQ(g.PinRadius, c.radius);
        EXPECT_EQ(g.CapReach, c.reach);
    }
}

TEST(ThreeJumper, ClickCycles) {
    struct Case {
        bool allowOpen;
        TJumperState start;
        std::vector<TJumperState> after;
    };
    using enum TJumperState;
    // With open allowed, a click goes open, left, right and back to open; without it the jumper
    // only flips between left and right. Each list holds the state after each of its clicks, read
    // inside OnClick.
    const Case cases[] = {
        {true, jsOpen, {jsLeft, jsRight, jsOpen, jsLeft}},
        {false, jsLeft, {jsRight, jsLeft, jsRight}},
    };
    for (const Case& c : cases) {
        TThreeJumper j(nullptr);
        j.SetJumperState(c.start);
        j.SetAllowOpen(c.allowOpen);
        std::vector<TJumperState> seen;
        j.OnClick = [&](TObject*) { seen.push_back(j.JumperState()); };  // the new state is there already
        // Click is called once per expected state, so seen matches after only if every click
        // raised OnClick exactly once.
        for (std::size_t i = 0; i < c.after.size(); ++i) j.Click();
        EXPECT_EQ(seen, c.after);
    }
}

TEST(ThreeJumper, SettersRefuseTheOpenStateWithoutRaisingClick) {
    TThreeJumper j(nullptr);
    int clicks = 0;
    j.OnClick = [&](TObject*) { ++clicks; };
    // A new jumper is 43 by 18 and open.
    EXPECT_EQ(j.Width(), 43);
    EXPECT_EQ(j.Height(), 18);
    EXPECT_EQ(j.JumperState(), TJumperState::jsOpen);
    // Forbidding open moves an open jumper to left, and a later attempt to set open is ignored.
    // Allowing open again does not restore it. None of these changes, nor the final setter, fires
    // OnClick; the previous test shows that Click does.
    j.SetAllowOpen(false);
    EXPECT_EQ(j.JumperState(), TJumperState::jsLeft);
    j.SetJumperState(TJumperState::jsOpen);
    EXPECT_EQ(j.JumperState(), TJumperState::jsLeft);
    j.SetAllowOpen(true);
    EXPECT_EQ(j.JumperState(), TJumperState::jsLeft);
    j.SetJumperState(TJumperState::jsRight);
    EXPECT_EQ(clicks, 0);
}

// The jumper is owned by the form but parented to the panel at (5, 5) with its default 43 by 18
// size. The panel's colour is one no default colour matches, so a pixel showing it proves the
// background came from the panel.
struct JumperOnPanel : ::testing::Test {
    void SetUp() override {
        form = std::make_unique<TForm>(nullptr);
        form->SetBounds(0, 0, 300, 200);
        panel = new TRadioPanel(form.get());
        panel->SetParent(form.get());
        panel->SetBounds(0, 0, 200, 100);
        panel->SetColor(RGB(10, 20, 30));
        panel->Show();
        jumper = new TThreeJumper(form.get());
        jumper->SetParent(panel);
        jumper->SetBounds(5, 5, 43, 18);
        form->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form->Widget()));
    }
    // Grab paints the panel on the spot: a change shows without waiting.
    TColor At(int x, int y) { return PixelAt(Grab(*panel), jumper->Left() + x, jumper->Top() + y); }
    std::unique_ptr<TForm> form;
    TRadioPanel* panel = nullptr;
    TThreeJumper* jumper = nullptr;
};

const TColor Maroon = RGB(128, 0, 0), Yellow = RGB(255, 255, 0), Gray = RGB(128, 128, 128);

// Pixels are in the jumper's own coordinates; row 9 is CY for a height of 18.
TEST_F(JumperOnPanel, DrawsTheWorkedGeometry) {
    // Open: the panel's colour around a black-edged gray base and three pins.
    EXPECT_EQ(At(0, 0), RGB(10, 20, 30));
    EXPECT_EQ(At(1, 9), clBlack);
    EXPECT_EQ(At(4, 9), Gray);
    for (int x : {10, 21, 33}) EXPECT_EQ(At(x, 9), Yellow) << x;
    EXPECT_EQ(At(15, 9), Gray);

    // The left cap spans from 0 to CX + CapReach, 21 + 6 = 27. Its outline's right column is
    // therefore 26, and column 27 already shows the gray base.
    jumper->SetJumperState(TJumperState::jsLeft);
    EXPECT_EQ(At(0, 0), clBlack);   // the cap's outline reaches the corner
    EXPECT_EQ(At(26, 9), clBlack);  // its right edge: rectangle (0, 0, 27, 18)
    EXPECT_EQ(At(25, 9), Maroon);
    EXPECT_EQ(At(27, 9), Gray);
    for (int x : {10, 21, 33}) EXPECT_EQ(At(x, 9), Yellow) << x;  // pins lie on the cap

    // The right cap starts at CX - CapReach, 21 - 6 = 15, and runs to the jumper's right edge at
    // 43.
    jumper->SetJumperState(TJumperState::jsRight);
    EXPECT_EQ(At(15, 9), clBlack);  // rectangle (15, 0, 43, 18)
    EXPECT_EQ(At(16, 9), Maroon);
    EXPECT_EQ(At(14, 9), Gray);
    EXPECT_EQ(At(42, 17), clBlack);

    // At 90 by 30 the geometry gives CY 15 and a left cap ending at 45 + 13 = 58.
    jumper->SetBounds(5, 5, 90, 30);
    jumper->SetJumperState(TJumperState::jsLeft);
    for (int x : {21, 45, 69}) EXPECT_EQ(At(x, 15), Yellow) << x;
    EXPECT_EQ(At(57, 15), clBlack);  // cap (0, 0, 58, 30)
    EXPECT_EQ(At(58, 15), Gray);
}

// With no border, column 1 shows the base gray instead of a black edge, while the cap keeps its
// black outline.
TEST_F(JumperOnPanel, BorderStyleNoneLeavesOnlyTheCapOutlined) {
    jumper->SetBorderStyle(TBorderStyle::bsNone);
    jumper->SetJumperState(TJumperState::jsRight);
    EXPECT_EQ(At(1, 9), Gray);
    EXPECT_EQ(At(15, 9), clBlack);
}

// The jumper is moved onto a plain panel coloured red. Its corner then shows the button face
// colour rather than red.
TEST_F(JumperOnPanel, OnlyAnExactRadioPanelLendsItsColour) {
    auto* plain = new TPanel(form.get());
    plain->SetParent(form.get());
    plain->SetBounds(200, 0, 100, 100);
    plain->SetColor(RGB(200, 0, 0));
    jumper->SetParent(plain);
    EXPECT_EQ(PixelAt(Grab(*plain), jumper->Left(), jumper->Top()), ColorToRGB(clBtnFace));
}

// Each row turns the jumper and waits for any pending exchange to finish. It then checks the size,
// one cap pixel, one bare-base pixel, and that the output bitmap has the new size.
TEST_F(JumperOnPanel, EachTurnDrawsTheCapOnItsSide) {
    struct Case {
        TOrientationType orientation;
        int width, height;
        TPoint cap, base;  // a pixel of the cap and one of the bare base
        const char* what;
    };
    using enum TOrientationType;
    // In this order each lying turn follows an upright one, or another lying one.
    const Case cases[] = {
        {otUp, 43, 18, {1, 9}, {38, 9}, "upright: the left cap on the left"},
        {otDown, 43, 18, {41, 9}, {4, 9}, "half turn: the left cap is on the right"},
        {otLeft, 18, 43, {9, 41}, {9, 2}, "quarter turn anticlockwise: the cap at the bottom"},
        {otRight, 18, 43, {9, 1}, {9, 40}, "quarter turn clockwise: the cap at the top"},
    };
    // The state is set to left once, before the loop, so the place of the cap in each row depends
    // only on the turn.
    jumper->SetJumperState(TJumperState::jsLeft);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // CheckRow lets a timed-out wait end just this row.
        CheckRow([&] {
            jumper->SetOrientation(c.orientation);
            ASSERT_TRUE(QTest::qWaitFor([&] { return !jumper->SwapPending(); }, 2000));
            EXPECT_EQ(jumper->Width(), c.width);
            EXPECT_EQ(jumper->Height(), c.height);
            EXPECT_EQ(At(c.cap.X, c.cap.Y), Maroon);
            EXPECT_EQ(At(c.base.X, c.base.Y), Gray);
            EXPECT_EQ(jumper->OutputBitmap().Width(), c.width);
            EXPECT_EQ(jumper->OutputBitmap().Height(), c.height);
        });
    }
}

// After a first paint, a half turn changes nothing. A quarter turn only sets SwapPending and
// leaves the size as it is until the next paint turns 43 by 18 into 18 by 43.
TEST_F(JumperOnPanel, TurningExchangesTheSizeAtTheNextPaintOfAPaintedJumper) {
    jumper->SetOrientation(TOrientationType::otDown);
    ASSERT_TRUE(QTest::qWaitFor([&] { return jumper->PaintedOnce() && !jumper->SwapPending(); }, 2000));
    EXPECT_EQ(jumper->Width(), 43);  // a half turn keeps the size

    jumper->SetOrientation(TOrientationType::otLeft);
    EXPECT_TRUE(jumper->SwapPending());
    EXPECT_EQ(jumper->Width(), 43);  // the setter only marks it
    ASSERT_TRUE(QTest::qWaitFor([&] { return !jumper->SwapPending(); }, 2000));
    EXPECT_EQ(jumper->Width(), 18);
    EXPECT_EQ(jumper->Height(), 43);

    // Back to the upright pair between two paints still exchanges.
    jumper->SetOrientation(TOrientationType::otRight);
    // otRight is another lying turn, so on its own it would not exchange. The otUp that follows
    // before any paint must still swap back to 43 by 18.
    jumper->SetOrientation(TOrientationType::otUp);
    EXPECT_TRUE(jumper->SwapPending());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !jumper->SwapPending(); }, 2000));
    EXPECT_EQ(jumper->Width(), 43);
    EXPECT_EQ(jumper->Height(), 18);
}

// A: a stored AllowOpen of False leaves it on left. B: JumperState is applied after AllowOpen, so
// jsRight survives. C: a lying orientation stored with its already-exchanged size is painted
// without exchanging again.
TEST(ThreeJumperDefinition, StoredValuesApplyInPublishedOrder) {
    const char* text = R"(object Form1: TForm
  object Panel1: TRadioPanel
    object A: TThreeJumper
      AllowOpen = False
    end
    object B: TThreeJumper
      AllowOpen = False
      JumperState = jsRight
    end
    object C: TThreeJumper
      Width = 18
      Height = 43
      Orientation = otLeft
    end
  end
end
)";
    // The static casts rely on the classes the text names for A, B, C and Panel1.
    TForm form(nullptr);
    form.LoadDefinition(text);
    auto* a = static_cast<TThreeJumper*>(form.FindComponent("A"));
    auto* b = static_cast<TThreeJumper*>(form.FindComponent("B"));
    auto* c = static_cast<TThreeJumper*>(form.FindComponent("C"));
    EXPECT_EQ(a->JumperState(), TJumperState::jsLeft);
    EXPECT_EQ(b->JumperState(), TJumperState::jsRight);
    form.Show();
    static_cast<TRadioPanel*>(form.FindComponent("Panel1"))->Show();
    EXPECT_TRUE(QTest::qWaitFor([&] { return c->PaintedOnce(); }, 2000));
    EXPECT_EQ(c->Width(), 18);  // no exchange for an orientation stored with its size
    EXPECT_EQ(c->Height(), 43);
}

}  // namespace
