// A window's sizes and place under a frame that is not the one first known:
// what was set holds, the client size or the outer one, and the frame stands
// where the window was placed.

#include <gtest/gtest.h>

#include <QWidget>
#include <memory>

#include "support/widget_test.h"
#include "toolkit/forms/form.h"

namespace {

// The offscreen platform draws no frame: the tests say which one there is.
struct FormFrame : ::testing::Test {
    void SetUp() override {
        ParkCursor();
        TForm::AssumeFrame(TFrameMargins{1, 20, 1, 5});
    }
    void TearDown() override {
        form.reset();
        TForm::AssumeFrame(std::nullopt);
    }
    // The window manager turns out to draw another frame, and the window
    // hears of it with its next move.
    void FrameBecomes(TFrameMargins margins) {
        TForm::AssumeFrame(margins);
        QWidget* window = form->Widget();
        window->move(window->pos() + QPoint(1, 0));
        Settle();
    }
    std::unique_ptr<TForm> form = std::make_unique<TForm>(nullptr);
};

TEST_F(FormFrame, EachSideKeepsTheSizeItWasGivenUnderAnotherFrame) {
    struct Case {
        const char* name;
        bool clientWidth, clientHeight;  // given as the client size, or as the outer one
    };
    for (const Case& c : {Case{"client sizes", true, true}, Case{"outer sizes", false, false},
                          Case{"a client width and an outer height", true, false}}) {
        SCOPED_TRACE(c.name);
        TForm::AssumeFrame(TFrameMargins{1, 20, 1, 5});
        form = std::make_unique<TForm>(nullptr);
        if (c.clientWidth) form->SetClientWidth(305);
        else form->SetWidth(307);
        if (c.clientHeight) form->SetClientHeight(122);
        else form->SetHeight(147);
        form->Show();
        Settle();
        ASSERT_EQ(form->ClientWidth(), 305);
        ASSERT_EQ(form->ClientHeight(), 122);

        FrameBecomes(TFrameMargins{5, 29, 5, 5});
        EXPECT_EQ(form->ClientWidth(), c.clientWidth ? 305 : 307 - 10);
        EXPECT_EQ(form->Width(), c.clientWidth ? 305 + 10 : 307);
        EXPECT_EQ(form->ClientHeight(), c.clientHeight ? 122 : 147 - 34);
        EXPECT_EQ(form->Height(), c.clientHeight ? 122 + 34 : 147);
        EXPECT_EQ(form->Widget()->size(), QSize(form->ClientWidth(), form->ClientHeight()));
    }
}

// Regression: a window whose native window was made before it was placed
// (the help window: made to belong to the main window, then centred) had its
// client area put where its frame should stand, a title bar too high.
TEST_F(FormFrame, AWindowMadeBeforeItIsPlacedHasItsFrameWhereItWasPlaced) {
    form->SetClientWidth(305);
    form->SetClientHeight(122);
    form->Widget()->createWinId();
    form->SetBounds(100, 200, form->Width(), form->Height());
    form->Show();
    Settle();
    EXPECT_EQ(form->Widget()->geometry().topLeft(), QPoint(100 + 1, 200 + 20));
    EXPECT_EQ(form->Left(), 100);
    EXPECT_EQ(form->Top(), 200);
}

}  // namespace
