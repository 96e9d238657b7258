// The highlights' sections and entries in a board's menu, on a small board
// of its own.

#include <gtest/gtest.h>

#include "board_view_fixture.h"
#include "setupctrls/popup_form.h"
#include "toolkit/controls/button.h"
#include "toolkit/forms/menus.h"

namespace {

struct Menus : BoardFixture {
    void SetUp() override {
        BoardFixture::SetUp();
        menu = new TMainMenu(form.get());
        for (const char* caption : {"&File", "&Options", "&Help"}) {
            auto* item = new TMenuItem(form.get());
            item->SetCaption(caption);
            menu->Items()->Add(item);
        }
        auto* taken = new TComponent(form.get());
        taken->SetName("Settings1");
        board->SetMenu(menu);
    }
    std::vector<String> Bar() const {
        std::vector<String> captions;
        for (int i = 0; i < menu->Items()->Count(); ++i)
            captions.push_back(menu->Items()->Items(i)->Caption() + " " + menu->Items()->Items(i)->Name());
        return captions;
    }
    TMainMenu* menu = nullptr;
};

TEST_F(Menus, ANewSectionGoesBeforeTheSectionsThatFollowIt) {
    auto* power0 = AddHighlight("P0", Bounds(0, 0, 20, 20), "&Power");
    auto* power1 = AddHighlight("P1", Bounds(30, 0, 20, 20), "&Power");
    AddHighlight("Digits", Bounds(60, 0, 20, 20), "123");
    AddHighlight("Untitled", Bounds(90, 0, 20, 20), "", THighlightType::htCalibration);
    ShowBoard();
    EXPECT_EQ(Bar(), (std::vector<String>{"&File ", "&Settings Settings2", "&Calibration Calibration1", "&Options ",
                                          "&Help "}));
    TMenuItem* settings = menu->Items()->Items(1);
    ASSERT_EQ(settings->Count(), 2);  // the linked "&Power" pair has one entry
    EXPECT_EQ(settings->Items(0)->Name(), "Power1");
    EXPECT_EQ(settings->Items(1)->Name(), "Entry1");  // a title without letters
    EXPECT_EQ(menu->Items()->Items(2)->Count(), 0);   // an empty title adds only the section

    // The entry's handler is the first-painted highlight's: it opens the group.
    settings->Items(0)->Click();
    EXPECT_NE(power0->Popup(), nullptr);
    EXPECT_EQ(power1->Popup(), nullptr);
    EXPECT_TRUE(power1->Lit());
    EXPECT_TRUE(settings->Items(0)->Checked());
}

// The section is in the bar from the first paint, the entry comes after it:
// a popup pinned in between has its entry checked once it comes.
TEST_F(Menus, AnEntryComingAfterItsPopupWasPinnedIsChecked) {
    auto* h = AddHighlight("H", Bounds(0, 0, 20, 20), "&Power");
    form->Show();
    TMenuItem* settings = menu->Items()->Items(1);
    ASSERT_EQ(settings->Caption(), "&Settings");
    EXPECT_EQ(settings->Count(), 0);
    h->MouseEnter(false);
    h->Pin();
    Settle();
    ASSERT_EQ(settings->Count(), 1);
    EXPECT_TRUE(settings->Items(0)->Checked());
}

// Two entries, so that a walk from the stale "&Power" entry would open the other one.
TEST_F(Menus, ATitleChangedAfterTheFirstPaintLosesItsEntry) {
    auto* h = AddHighlight("H", Bounds(0, 0, 20, 20), "&Power");
    auto* ground = AddHighlight("G", Bounds(30, 0, 20, 20), "&Ground");
    ShowBoard();
    h->SetTitle("&Other");
    h->MouseEnter(false);
    h->Pin();
    TMenuItem* settings = menu->Items()->Items(1);
    ASSERT_EQ(settings->Count(), 2);
    EXPECT_EQ(settings->Items(0)->Caption(), "&Power");
    EXPECT_FALSE(settings->Items(0)->Checked());
    TPopupForm* popup = h->Popup();
    static_cast<TButton*>(popup->FindComponent("NextButton"))->Click();
    Settle();
    EXPECT_TRUE(popup->Widget()->isVisible());  // no entry found: the walk does nothing
    EXPECT_EQ(ground->Popup(), nullptr);
    EXPECT_FALSE(ground->Lit());
}

}  // namespace
