// Popups of highlights on a small board of their own.

#include <gtest/gtest.h>

#include "board_view_fixture.h"
#include "setupctrls/popup_form.h"
#include "toolkit/button.h"
#include "toolkit/memo.h"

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

TEST_F(PanelPopup, TakesThePanelWithItsFinalAnchorsAndActivationHandlers) {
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
    MoveMouse(*board, 20, 20);
    TPopupForm* popup = h->Popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(panel->Parent(), popup);
    EXPECT_EQ(panel->Anchors(), all);

    // The popup raises the panel's handlers as its own.
    EXPECT_TRUE(QTest::qWaitFor([&] { return activations == 1; }, 2000));
    EXPECT_EQ(deactivations, 0);
    form->SetFocus();
    EXPECT_TRUE(QTest::qWaitFor([&] { return deactivations == 1; }, 2000));
    EXPECT_EQ(activations, 1);
}

}  // namespace
