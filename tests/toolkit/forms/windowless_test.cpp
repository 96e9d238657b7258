// Windowless controls get enter, leave and click from their windowed parent.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <memory>

#include "support/widget_test.h"
#include "toolkit/controls/panel.h"
#include "toolkit/forms/form.h"

namespace {

class TProbe : public TGraphicControl {
public:
    TProbe(TComponent* owner, std::vector<String>& log, String tag) : TGraphicControl(owner), FLog(log), FTag(tag) {}
    void MouseEntered() override { FLog.push_back("enter " + FTag); }
    void MouseLeft() override { FLog.push_back("leave " + FTag); }
    void Click() override { FLog.push_back("click " + FTag); }

protected:
    void Paint() override {
        Canvas().Brush.Color = FTag == "A" ? clRed : clBlue;
        Canvas().FillRect(ClientRect());
    }

private:
    std::vector<String>& FLog;
    String FTag;
};

struct Fixture : ::testing::Test {
    void SetUp() override {
        ParkCursor();
        form = std::make_unique<TForm>(nullptr);
        form->SetBounds(0, 0, 200, 200);
        panel = new TPanel(form.get());
        panel->SetParent(form.get());
        panel->SetBounds(0, 0, 100, 100);
        a = new TProbe(form.get(), log, "A");
        a->SetParent(panel);
        a->SetBounds(0, 0, 20, 20);
        b = new TProbe(form.get(), log, "B");
        b->SetParent(panel);
        b->SetBounds(10, 10, 20, 20);
        form->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form->Widget()));
    }
    std::vector<String> log;
    std::unique_ptr<TForm> form;
    TPanel* panel = nullptr;
    TProbe* a = nullptr;
    TProbe* b = nullptr;
};

TEST_F(Fixture, TheTopmostChildGetsEnterAfterTheOldOneGotLeave) {
    MoveMouse(*panel, 5, 5);
    MoveMouse(*panel, 15, 15);
    a->BringToFront();
    MoveMouse(*panel, 16, 16);
    MoveMouse(*panel, 60, 60);
    EXPECT_EQ(log, (std::vector<String>{"enter A", "leave A", "enter B", "leave B", "enter A", "leave A"}));
    EXPECT_EQ(panel->MouseControl(), nullptr);
}

TEST_F(Fixture, LeavingTheWindowedParentEndsTheCurrentChild) {
    MoveMouse(*panel, 5, 5);
    MoveMouse(*form, 150, 150);
    EXPECT_EQ(log, (std::vector<String>{"enter A", "leave A"}));
}

TEST_F(Fixture, AClickNeedsPressAndReleaseOnTheSameChild) {
    QTest::mousePress(panel->ClientWidget(), Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(panel->ClientWidget(), Qt::LeftButton, {}, QPoint(6, 6));
    QTest::mousePress(panel->ClientWidget(), Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(panel->ClientWidget(), Qt::LeftButton, {}, QPoint(25, 25));
    EXPECT_TRUE(QTest::qWaitFor([&] { return std::find(log.begin(), log.end(), "click A") != log.end(); }, 2000));
    std::vector<String> clicks;
    for (auto& entry : log)
        if (entry.rfind("click", 0) == 0) clicks.push_back(entry);
    EXPECT_EQ(clicks, (std::vector<String>{"click A"}));
}

TEST_F(Fixture, ChildrenPaintOverTheParentInListOrder) {
    QImage shot = Grab(*panel);
    EXPECT_EQ(PixelAt(shot, 5, 5), clRed);
    EXPECT_EQ(PixelAt(shot, 15, 15), clBlue);
    a->BringToFront();
    EXPECT_TRUE(QTest::qWaitFor([&] { return PixelAt(Grab(*panel), 15, 15) == clRed; }, 2000));
}

// The colour the screen shows at a point of a windowed control's client:
// what reached the screen, not what a fresh paint of the control would make.
TColor OnScreen(const TWinControl& control, int x, int y) {
    const QImage screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    const QPoint origin = control.ClientWidget()->mapToGlobal(QPoint(0, 0));
    return PixelAt(screen, origin.x() + x, origin.y() + y);
}

// The part of a client an opaque child window leaves is painted rectangle by
// rectangle: each of them, whether composed with a windowless child or
// filled with the colour, must reach the screen.
TEST(PaintRegion, EveryRectangleAroundAChildWindowIsPainted) {
    ParkCursor();
    std::vector<String> log;
    auto form = std::make_unique<TForm>(nullptr);
    form->SetBounds(0, 0, 200, 200);
    form->SetColor(RGB(0, 128, 0));
    auto* panel = new TPanel(form.get());
    panel->SetParent(form.get());
    panel->SetBounds(0, 0, 100, 100);
    auto* probe = new TProbe(form.get(), log, "A");
    probe->SetParent(form.get());
    probe->SetBounds(120, 10, 20, 20);
    form->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form->Widget()));
    Settle();
    auto at = [&](int x, int y) { return OnScreen(*form, x, y); };
    EXPECT_EQ(at(130, 20), clRed);           // beside the panel, with the windowless child
    EXPECT_EQ(at(180, 50), RGB(0, 128, 0));  // beside the panel, plain
    EXPECT_EQ(at(50, 150), RGB(0, 128, 0));  // below the panel
    EXPECT_EQ(at(199, 199), RGB(0, 128, 0));
}

// A windowless child that paints whatever colour it is given, when asked.
class TSwatch : public TGraphicControl {
public:
    using TGraphicControl::TGraphicControl;
    TColor Colour = clRed;

protected:
    void Paint() override {
        Canvas().Brush.Color = Colour;
        Canvas().FillRect(ClientRect());
    }
};

// A repaint of part of a windowless child changes the screen there and
// nowhere else, though the child is composed whole.
TEST(PaintRegion, ARepaintOfPartOfAChildChangesNothingOutsideThatPart) {
    ParkCursor();
    auto form = std::make_unique<TForm>(nullptr);
    form->SetBounds(0, 0, 200, 200);
    auto* swatch = new TSwatch(form.get());
    swatch->SetParent(form.get());
    swatch->SetBounds(20, 20, 40, 40);
    form->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form->Widget()));
    Settle();
    auto at = [&](int x, int y) { return OnScreen(*form, x, y); };
    ASSERT_EQ(at(50, 50), clRed);
    swatch->Colour = clBlue;  // not invalidated: only what is repainted may show it
    form->ClientWidget()->update(QRect(20, 20, 10, 10));
    Settle();
    EXPECT_EQ(at(25, 25), clBlue);
    EXPECT_EQ(at(35, 35), clRed);
    EXPECT_EQ(at(50, 50), clRed);
}

// A windowed control that paints nothing of its own: where no windowless
// child lies, its client is filled with its colour in place.
class TPlainHolder : public TWindowlessHost {
public:
    explicit TPlainHolder(TComponent* owner) : TWindowlessHost(owner) { SetTabStop(true); }
};

class TStop : public TGraphicControl {
public:
    using TGraphicControl::TGraphicControl;
    bool KeyboardReachable() const override { return true; }
};

// The ring reaches past its child: a repaint of only that margin must still
// compose it rather than fill it with the plain colour.
TEST(PaintRegion, TheFocusRingSurvivesARepaintOfItsMarginAlone) {
    ParkCursor();
    auto form = std::make_unique<TForm>(nullptr);
    form->SetBounds(0, 0, 200, 200);
    auto* holder = new TPlainHolder(form.get());
    holder->SetParent(form.get());
    holder->SetBounds(0, 0, 120, 120);
    holder->SetColor(RGB(0, 128, 0));
    auto* stop = new TStop(form.get());
    stop->SetParent(holder);
    stop->SetBounds(40, 40, 20, 20);
    form->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form->Widget()));
    form->Widget()->activateWindow();
    holder->SetFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return holder->Focused(); }, 2000));
    holder->SetCurrentControl(stop, true);
    ASSERT_TRUE(holder->FocusRingShown());
    Settle();
    auto ringAt = [&](int x, int y) { return OnScreen(*holder, x, y); };
    ASSERT_EQ(ringAt(37, 50), clBlack);
    // Only the strip left of the child, where the ring's left side runs.
    holder->ClientWidget()->update(QRect(35, 35, 4, 30));
    Settle();
    EXPECT_EQ(ringAt(37, 50), clBlack);
    EXPECT_EQ(ringAt(30, 50), RGB(0, 128, 0));
}

// Asks to paint ahead until it has painted; notes each paint and what lay
// below its corner then.
class TAheadProbe : public TGraphicControl {
public:
    using TGraphicControl::TGraphicControl;
    struct TSeen {
        bool ahead;
        TColor below;
    };
    std::vector<TSeen> Seen;
    bool WantsPaintAhead() const override { return Seen.empty(); }

protected:
    void Paint() override {
        Seen.push_back({PaintingAhead(), Canvas().Pixel(0, 0)});
        Canvas().Brush.Color = clBlue;
        Canvas().FillRect(ClientRect());
    }
};

TEST(PaintAhead, AChildThatAsksPaintsOnceBeforeTheFirstFrameOverWhatLiesBelow) {
    std::vector<String> log;
    TForm form(nullptr);
    form.SetBounds(0, 0, 200, 200);
    auto* outer = new TPanel(&form);
    outer->SetParent(&form);
    outer->SetBounds(0, 0, 150, 150);
    auto* panel = new TPanel(&form);  // a windowed child's children too
    panel->SetParent(outer);
    panel->SetBounds(0, 0, 100, 100);
    auto* low = new TProbe(&form, log, "A");  // red, and asks nothing
    low->SetParent(panel);
    low->SetBounds(0, 0, 20, 20);
    auto* high = new TAheadProbe(&form);
    high->SetParent(panel);
    high->SetBounds(10, 10, 20, 20);
    auto* hidden = new TPanel(&form);
    hidden->SetParent(outer);
    hidden->SetBounds(0, 100, 40, 40);
    hidden->SetVisible(false);
    auto* unseen = new TAheadProbe(&form);
    unseen->SetParent(hidden);
    unseen->SetBounds(0, 0, 10, 10);

    form.Show();  // no event handled yet: the window is not on screen
    ASSERT_EQ(high->Seen.size(), 1u);
    EXPECT_TRUE(high->Seen[0].ahead);
    EXPECT_EQ(high->Seen[0].below, clRed);
    EXPECT_TRUE(unseen->Seen.empty());

    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.Widget()));
    Settle();
    ASSERT_GE(high->Seen.size(), 2u);
    EXPECT_FALSE(high->Seen[1].ahead);
    EXPECT_EQ(high->Seen[1].below, clRed);
    EXPECT_EQ(OnScreen(*panel, 15, 15), clBlue);
    EXPECT_TRUE(unseen->Seen.empty());
}

TEST_F(Fixture, AChildDestroyedWhileUnderTheMouseIsForgotten) {
    MoveMouse(*panel, 5, 5);
    delete a;
    MoveMouse(*panel, 15, 15);
    EXPECT_EQ(log, (std::vector<String>{"enter A", "enter B"}));
}

}  // namespace
