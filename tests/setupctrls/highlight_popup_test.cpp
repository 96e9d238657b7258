// Popups of highlights on a small board of their own.

#include <gtest/gtest.h>

#include <QCursor>
#include <QWindow>

#include "board_view_fixture.h"
#include "setupctrls/popup_form.h"
#include "toolkit/controls/button.h"
#include "toolkit/controls/memo.h"

namespace {

using NoMenu = BoardFixture;

TEST_F(NoMenu, APopupWithoutPanelOrMenuStillWorks) {
    auto* h = AddHighlight("H", Bounds(10, 10, 20, 20), "&Lone");
    ShowBoard();
    MoveMouse(*board, 20, 20);
    TPopupForm* popup = h->Popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->Width(), 194);
    EXPECT_EQ(popup->Height(), 141);
    // At the board's left edge, 38 pixels below its bottom edge.
    EXPECT_EQ(popup->Left(), board->Left());
    EXPECT_EQ(popup->Top(), board->Top() + board->Height() + 38);
    auto* done = static_cast<TButton*>(popup->FindComponent("DoneButton"));
    EXPECT_TRUE(done->Focused());
    EXPECT_EQ(static_cast<TMemo*>(popup->FindComponent("StatusMemo"))->Lines().Count(), 0);

    h->Pin();
    static_cast<TButton*>(popup->FindComponent("PreviousButton"))->Click();
    EXPECT_TRUE(popup->Widget()->isVisible());  // no menu: Previous does nothing
    done->Click();
    EXPECT_FALSE(popup->Widget()->isVisible());
    EXPECT_FALSE(h->Lit());
}

TEST_F(NoMenu, AWindowWithTheSameCaptionAndTagStandsForTheGroupsPopup) {
    auto* h = AddHighlight("H", Bounds(10, 10, 20, 20), "&Power");
    TForm stranger(nullptr);
    stranger.SetCaption("Power");
    stranger.SetTag(long(THighlightType::htSettings));
    h->ShowPopup();
    EXPECT_EQ(h->Popup(), nullptr);
    stranger.SetTag(long(THighlightType::htOptions));
    h->ShowPopup();
    EXPECT_NE(h->Popup(), nullptr);
}

using PanelPopup = BoardFixture;

TEST_F(PanelPopup, TakesThePanelHiddenWithItsFinalAnchorsAndActivationHandlers) {
    auto* h = AddHighlight("H", Bounds(10, 10, 20, 20), "&Range");
    auto* panel = new TRadioPanel(form.get());
    panel->SetParent(form.get());
    const TAnchors all = akLeft | akTop | akRight | akBottom;
    panel->SetFinalAnchors(all);
    ASSERT_EQ(panel->Anchors(), akLeft | akTop);  // not hosted yet: the final anchors wait
    int activations = 0, deactivations = 0;
    panel->OnActivate = [&](TObject*) { ++activations; };
    panel->OnDeactivate = [&](TObject*) { ++deactivations; };
    h->SetRadioPanel(panel);
    ShowBoard();
    // The panel moves out hidden: shown in the main window on its way, it
    // would be laid out and hit-tested there, and leave a hole to repaint.
    struct ShowWatch : QObject {
        QWidget* mainWindow = nullptr;
        int shownThere = 0;
        bool eventFilter(QObject* o, QEvent* e) override {
            if (e->type() == QEvent::Show && static_cast<QWidget*>(o)->window() == mainWindow) ++shownThere;
            return false;
        }
    } watch;
    watch.mainWindow = form->Widget();
    panel->Widget()->installEventFilter(&watch);
    MoveMouse(*board, 20, 20);
    TPopupForm* popup = h->Popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(panel->Parent(), popup);
    EXPECT_EQ(panel->Anchors(), all);
    EXPECT_TRUE(panel->Widget()->isVisible());
    EXPECT_EQ(watch.shownThere, 0);
    panel->Widget()->removeEventFilter(&watch);

    // The popup raises the panel's handlers as its own.
    EXPECT_TRUE(QTest::qWaitFor([&] { return activations == 1; }, 2000));
    EXPECT_EQ(deactivations, 0);
    form->SetFocus();
    EXPECT_TRUE(QTest::qWaitFor([&] { return deactivations == 1; }, 2000));
    EXPECT_EQ(activations, 1);
}

// The offscreen platform draws no frame: these popups are given one, so that
// their outer rectangle reaches past the client area.
struct FramedPopup : BoardFixture {
    void SetUp() override {
        TForm::AssumeFrame(TFrameMargins{4, 20, 4, 4});
        BoardFixture::SetUp();
    }
    void TearDown() override {
        BoardFixture::TearDown();
        TForm::AssumeFrame(std::nullopt);
    }
    // A lone highlight hovered: its popup, shown.
    TPopupForm* HoveredPopup() {
        auto* h = AddHighlight("H", Bounds(10, 10, 20, 20), "&Lone");
        ShowBoard();
        MoveMouse(*board, 20, 20);
        return h->Popup();
    }
    // The pointer goes from the circle into the popup's client area.
    static void EnterClientArea(TPopupForm& popup) {
        TPoint inside = popup.ClientToScreen({popup.ClientWidth() / 2, popup.ClientHeight() / 2});
        QCursor::setPos(inside.X, inside.Y);
        Settle();
        ASSERT_TRUE(popup.CloseOnLeave());
        // Offscreen the pointer goes to the first window under it: hand it to the popup.
        QTest::mouseMove(popup.Widget()->windowHandle(), QPoint(20, 20));
        Settle();
    }
    // A point on the frame below the client area.
    static TPoint OnFrame(TPopupForm& popup) {
        return popup.ClientToScreen({popup.ClientWidth() / 2, popup.ClientHeight() + 2});
    }
};

// Regression: a popup the pointer had entered stayed open when the pointer
// left through its frame, since the platform reports only the client area.
TEST_F(FramedPopup, AnEnteredPopupClosesOnceThePointerLeavesThroughTheFrame) {
    struct Path {
        const char* name;
        bool throughClient;  // into the client area first, or straight from the circle onto the frame
        int x;               // where the path's own circle stands
    };
    for (const Path& path : {Path{"through the client area", true, 10}, Path{"straight onto the frame", false, 60}}) {
        SCOPED_TRACE(path.name);
        auto* h = AddHighlight(path.throughClient ? "A" : "B", Bounds(path.x, 10, 20, 20), path.name);
        ShowBoard();
        MoveMouse(*board, path.x + 10, 20);
        TPopupForm* popup = h->Popup();
        ASSERT_NE(popup, nullptr);
        TPoint frame = OnFrame(*popup);
        ASSERT_TRUE(popup->OuterContains(frame));
        ASSERT_FALSE(popup->ClientContains(frame));
        if (path.throughClient) {
            ASSERT_NO_FATAL_FAILURE(EnterClientArea(*popup));
        }
        QCursor::setPos(frame.X, frame.Y);
        Settle();
        EXPECT_TRUE(popup->CloseOnLeave());
        EXPECT_TRUE(popup->WatchingFrame());
        // Over the frame the popup stays open, however long the pointer rests.
        QTest::qWait(150);
        EXPECT_TRUE(popup->Widget()->isVisible());
        EXPECT_TRUE(popup->WatchingFrame());

        ParkCursor();  // no leave is reported for this step
        EXPECT_TRUE(QTest::qWaitFor([&] { return !popup->Widget()->isVisible(); }, 2000));
        EXPECT_FALSE(popup->WatchingFrame());
        EXPECT_FALSE(h->Lit());
        EXPECT_FALSE(popup->CloseOnLeave());
    }
}

TEST_F(FramedPopup, BackInTheClientAreaTheWatchEndsAndThePopupStays) {
    TPopupForm* popup = HoveredPopup();
    ASSERT_NE(popup, nullptr);
    TPoint frame = OnFrame(*popup);
    QCursor::setPos(frame.X, frame.Y);
    Settle();
    ASSERT_TRUE(popup->WatchingFrame());
    TPoint inside = popup->ClientToScreen({10, 10});
    QCursor::setPos(inside.X, inside.Y);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !popup->WatchingFrame(); }, 2000));
    EXPECT_TRUE(popup->Widget()->isVisible());
    EXPECT_TRUE(popup->CloseOnLeave());
}

// Regression: sizes computed with the guessed frame were kept once the real
// one was known, so the outer and minimum sizes depended on the theme.
TEST_F(FramedPopup, ANewFrameReappliesTheOuterAndMinimumSize) {
    TPopupForm* popup = HoveredPopup();
    ASSERT_NE(popup, nullptr);
    QWidget* client = popup->Widget();
    ASSERT_EQ(client->size(), QSize(194 - 8, 141 - 24));
    ASSERT_EQ(client->minimumSize(), QSize(194 - 8, 141 - 24));

    // The window manager turns out to draw another frame.
    TForm::AssumeFrame(TFrameMargins{2, 30, 2, 6});
    client->move(client->pos() + QPoint(1, 0));
    EXPECT_TRUE(QTest::qWaitFor([&] { return client->size() == QSize(194 - 4, 141 - 36); }, 2000));
    EXPECT_EQ(client->minimumSize(), QSize(194 - 4, 141 - 36));
    EXPECT_EQ(popup->Width(), 194);
    EXPECT_EQ(popup->Height(), 141);
    EXPECT_EQ(popup->MinWidth(), 194);
    EXPECT_EQ(popup->ClientWidth(), 190);
    // The controls follow the client area: Done stays at the right edge.
    auto* done = static_cast<TButton*>(popup->FindComponent("DoneButton"));
    EXPECT_EQ(done->Left() + done->Width(), 190 - 6);
}

// Regression: a window manager that drew another frame than it announced
// (mutter announces a normal window's for every kind) left the popup with
// the client area and the minimum of the announced frame, placed by it.
TEST_F(FramedPopup, UnderAnotherFrameThanAnnouncedThePopupIsSizedAndPlacedByItsRuleAgain) {
    auto* h = AddHighlight("H", Bounds(10, 10, 20, 20), "&Range");
    auto* panel = new TRadioPanel(form.get());
    panel->SetParent(form.get());
    panel->SetBounds(20, 300, 190, 100);
    h->SetRadioPanel(panel);
    ShowBoard();
    MoveMouse(*board, 20, 20);
    TPopupForm* popup = h->Popup();
    ASSERT_NE(popup, nullptr);
    // With the frame it was built for: the client area fits the panel.
    ASSERT_EQ(popup->ClientWidth(), 190);
    ASSERT_EQ(popup->ClientHeight(), 100 + 32 + 58 + 19);

    TForm::AssumeFrame(TFrameMargins{0, 35, 0, 0});
    QWidget* window = popup->Widget();
    window->move(window->pos() + QPoint(1, 0));
    // 190 wide with no side borders is under the 194 a popup has at least.
    EXPECT_TRUE(QTest::qWaitFor([&] { return popup->Width() == 194; }, 2000));
    EXPECT_EQ(popup->ClientWidth(), 194);
    EXPECT_EQ(popup->ClientHeight(), 209);
    EXPECT_EQ(popup->Height(), 209 + 35);
    EXPECT_EQ(popup->MinWidth(), 194);
    EXPECT_EQ(popup->MinHeight(), 209 + 35);
    EXPECT_EQ(window->size(), QSize(194, 209));

    // Resized by its user, a popup under yet another frame keeps its client area.
    window->resize(260, 240);
    EXPECT_TRUE(QTest::qWaitFor([&] { return popup->ClientWidth() == 260; }, 2000));
    TForm::AssumeFrame(TFrameMargins{5, 29, 5, 5});
    window->move(window->pos() + QPoint(1, 0));
    EXPECT_TRUE(QTest::qWaitFor([&] { return popup->Width() == 270; }, 2000));
    EXPECT_EQ(popup->ClientWidth(), 260);
    EXPECT_EQ(popup->ClientHeight(), 240);
}

// Regression: a popup the pointer had entered closed while its user dragged
// it by its title bar: the window manager (openbox, xfwm4) tells where it
// went only once the button is let go, so the pointer seemed outside.
TEST_F(FramedPopup, APopupBeingMovedByItsFrameStaysOpenUntilThePointerIsOutsideAfterTheMove) {
    TPopupForm* popup = HoveredPopup();
    ASSERT_NE(popup, nullptr);
    ASSERT_NO_FATAL_FAILURE(EnterClientArea(*popup));
    TPoint frame = OnFrame(*popup);
    QCursor::setPos(frame.X, frame.Y);
    Settle();
    ASSERT_TRUE(popup->WatchingFrame());

    // The button goes down on the frame and the pointer goes far away with it.
    QTest::mousePress(popup->Widget()->windowHandle(), Qt::LeftButton, {}, QPoint(2, 2));
    QCursor::setPos(1000, 100);
    QTest::qWait(200);
    EXPECT_TRUE(popup->Widget()->isVisible());

    // Let go there, outside the popup (which this platform did not move): it closes.
    QTest::mouseRelease(popup->Widget()->windowHandle(), Qt::LeftButton, {}, QPoint(2, 2));
    QCursor::setPos(1000, 100);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !popup->Widget()->isVisible(); }, 2000));
    EXPECT_FALSE(popup->WatchingFrame());
}

}  // namespace
