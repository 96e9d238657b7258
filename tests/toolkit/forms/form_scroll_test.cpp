// A form scrolls when its client area is smaller than the children it holds.

#include <gtest/gtest.h>

#include <QScrollArea>
#include <QScrollBar>
#include <memory>

#include "support/widget_test.h"
#include "toolkit/controls/panel.h"
#include "toolkit/forms/form.h"

namespace {

struct FormScroll : ::testing::Test {
    // A 400 x 300 form holding a red panel at (20, 10).
    void Make(bool autoScroll, int panelWidth, int panelHeight) {
        ParkCursor();
        form = std::make_unique<TForm>(nullptr);
        form->SetAutoScroll(autoScroll);
        form->SetBounds(0, 0, 400, 300);
        panel = new TPanel(form.get());
        panel->SetParent(form.get());
        panel->SetColor(clRed);
        panel->SetBounds(20, 10, panelWidth, panelHeight);
        form->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form->Widget()));
        scroller = form->Widget()->findChild<QScrollArea*>();
        ASSERT_NE(scroller, nullptr);
    }
    bool BarsShown(bool horizontal, bool vertical) const {
        return scroller->horizontalScrollBar()->isVisible() == horizontal &&
               scroller->verticalScrollBar()->isVisible() == vertical;
    }
    // The panel's far corner in the viewport's coordinates.
    QPoint FarCorner() const {
        return form->ClientWidget()->mapTo(scroller->viewport(),
                                           QPoint(panel->Left() + panel->Width(), panel->Top() + panel->Height()));
    }
    std::unique_ptr<TForm> form;
    TPanel* panel = nullptr;
    QScrollArea* scroller = nullptr;
};

TEST_F(FormScroll, ScrollingReachesTheFarEdgeOfAChildLargerThanTheClientArea) {
    Make(true, 600, 500);
    EXPECT_TRUE(QTest::qWaitFor([&] { return BarsShown(true, true); }, 2000));
    QWidget* viewport = scroller->viewport();
    EXPECT_LT(viewport->width(), 600);
    scroller->horizontalScrollBar()->setValue(scroller->horizontalScrollBar()->maximum());
    scroller->verticalScrollBar()->setValue(scroller->verticalScrollBar()->maximum());
    EXPECT_EQ(FarCorner(), QPoint(viewport->width(), viewport->height()));
    // The screen shows the panel's far corner (inside its bevel) in the viewport's corner.
    Settle();
    QImage shot = viewport->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(PixelAt(shot, viewport->width() - 5, viewport->height() - 5), clRed);
    // Client coordinates still name the same spot on the screen once scrolled.
    EXPECT_EQ(form->ClientToScreen({620, 510}).X, viewport->mapToGlobal(QPoint(viewport->width(), 0)).x());
}

TEST_F(FormScroll, NoScrollBarsWhenEverythingFitsOrAutoScrollIsOff) {
    struct Case {
        const char* name;
        bool autoScroll;
        int width, height;
    };
    for (Case c : {Case{"fits", true, 300, 200}, Case{"fits to the last pixel", true, 380, 290},
                   Case{"too large, AutoScroll off", false, 600, 500}}) {
        SCOPED_TRACE(c.name);
        Make(c.autoScroll, c.width, c.height);
        Settle();
        EXPECT_TRUE(BarsShown(false, false));
        // The client widget is exactly the client area, as without a scroller.
        EXPECT_EQ(form->ClientWidget()->geometry(), QRect(0, 0, form->ClientWidth(), form->ClientHeight()));
        EXPECT_EQ(form->ClientWidget()->mapTo(form->Widget(), QPoint(0, 0)), QPoint(0, 0));
    }
}

// Regression: a window shrunk by the user (not through SetBounds) cut its content off.
TEST_F(FormScroll, ShrinkingTheWindowBringsTheBarsAndGrowingItRemovesThem) {
    Make(true, 300, 200);
    EXPECT_TRUE(BarsShown(false, false));
    form->Widget()->resize(250, 150);
    EXPECT_TRUE(QTest::qWaitFor([&] { return BarsShown(true, true); }, 2000));
    scroller->horizontalScrollBar()->setValue(scroller->horizontalScrollBar()->maximum());
    EXPECT_EQ(FarCorner().x(), scroller->viewport()->width());
    form->Widget()->resize(400, 300);
    EXPECT_TRUE(QTest::qWaitFor([&] { return BarsShown(false, false); }, 2000));
    EXPECT_EQ(FarCorner(), QPoint(320, 210));
}

// A child that moves past the edge after showing widens the range too.
TEST_F(FormScroll, MovingAChildPastTheEdgeBringsTheBar) {
    Make(true, 100, 100);
    EXPECT_TRUE(BarsShown(false, false));
    panel->SetLeft(350);
    EXPECT_TRUE(QTest::qWaitFor([&] { return BarsShown(true, false); }, 2000));
    panel->SetLeft(20);
    EXPECT_TRUE(QTest::qWaitFor([&] { return BarsShown(false, false); }, 2000));
}

}  // namespace
