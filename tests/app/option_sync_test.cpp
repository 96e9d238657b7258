// Radio choices and drawn jumpers stay in step, whichever the user changes.

#include <gtest/gtest.h>

#include "app/main_form.h"
#include "setupctrls/radio_panel.h"
#include "setupctrls/three_jumper.h"
#include "support/case_row.h"
#include "support/real_page.h"
#include "toolkit/controls/button.h"
#include "toolkit/controls/image.h"
#include "toolkit/controls/label.h"
#include "toolkit/controls/panel.h"
#include "toolkit/controls/radio_button.h"
#include "toolkit/controls/radio_group.h"
#include "toolkit/forms/application.h"
#include "toolkit/forms/menus.h"

namespace {

using enum TJumperState;

// Colours of a drawn jumper: a pixel under a cap reads Maroon and a bare pin reads Gray, the same
// maroon that ClicksOnTheDrawnJumperInItsPopup checks.
const TColor Maroon = RGB(128, 0, 0), Gray = RGB(128, 128, 128);

struct Options : RealPage {
    // The entry of that title in any section of the menu bar.
    static TMenuItem* Entry(const String& title) {
        // Searches two levels only, each top-level section and then its entries, and returns the
        // first entry whose caption matches exactly, so a title such as "&Power" must keep its
        // ampersand.
        TMenuItem* bar = Page<TMainMenu>("MainMenu1").Items();
        for (int i = 0; i < bar->Count(); ++i)
            for (int j = 0; j < bar->Items(i)->Count(); ++j)
                if (bar->Items(i)->Items(j)->Caption() == title) return bar->Items(i)->Items(j);
        return nullptr;
    }
    // Opens the panel's popup from the menu, pinned.
    static bool OpenFromMenu(const String& title, TRadioPanel& panel) {
        // A missing entry gives false rather than a crash, so the caller's ASSERT can name the
        // row.
        TMenuItem* entry = Entry(title);
        if (!entry) return false;
        entry->Click();
        // Waits up to 2000 ms for the popup to show; false on timeout.
        return QTest::qWaitFor([&] { return panel.Showing(); }, 2000);
    }
    // The drawn jumper's pixel at (x, y) of its own box, as the popup shows it.
    static TColor JumperPixel(TRadioPanel& panel, const TThreeJumper& jumper, int x, int y) {
        // The jumper's Left and Top are added to (x, y) because the grab covers the whole panel
        // and the jumper sits inside it.
        return PixelAt(Grab(panel), jumper.Left() + x, jumper.Top() + y);
    }
};

TEST_F(Options, ThePageStartsInAgreement) {
    TMainForm& f = *MainForm;
    EXPECT_TRUE(f.USBPowerRadio->Checked());
    EXPECT_FALSE(f.ExternalPowerRadio->Checked());
    EXPECT_EQ(f.PowerJumper->JumperState(), jsRight);
    EXPECT_FALSE(f.PowerJumper->AllowOpen());
    EXPECT_FALSE(f.ExternalPowerPanel->Visible());
    EXPECT_EQ(f.PullRadios0->ItemIndex(), 0);
    EXPECT_EQ(f.PullRadios1->ItemIndex(), 0);
    EXPECT_EQ(f.PullJumper0->JumperState(), jsLeft);
    EXPECT_EQ(f.PullJumper1->JumperState(), jsLeft);
    // Index 5 is "±10V", which the mapping gives as polarity jsRight and gain jsOpen, matching the
    // three jumpers checked below.
    EXPECT_EQ(f.RangeRadios->ItemIndex(), 5);
    EXPECT_EQ(f.RangeJumperPolarity0->JumperState(), jsRight);
    EXPECT_EQ(f.RangeJumperPolarity1->JumperState(), jsRight);
    EXPECT_EQ(f.RangeJumperGain->JumperState(), jsOpen);  // stored nowhere: the class's own start
    EXPECT_EQ(f.RangeRadios->Items()[5], "\xC2\xB1"
                                         "10V");  // the plus-minus sign itself
    EXPECT_EQ(f.PullRadios1->Caption(), " Digital Bits 4-7 ");
    EXPECT_EQ(f.PullRadios1->Columns(), 3);
    EXPECT_EQ(Page<TImage>("Image1").BoundsRect(), Bounds(8, 0, 112, 48));
    EXPECT_EQ(Page<TImage>("Image1").Picture().Width(), 112);
}

// Walks every component of the main form but counts and measures only the labels.
TEST_F(Options, EveryLabelFitsItsBoxInTheSubstituteFont) {
    int labels = 0;
    for (int i = 0; i < MainForm->ComponentCount(); ++i) {
        auto* label = dynamic_cast<TLabel*>(MainForm->Components(i));
        if (!label) continue;
        ++labels;
        TPoint extent = label->TextExtent();
        EXPECT_LE(extent.X, label->Width()) << label->Name() << " " << label->Caption();
        EXPECT_LE(extent.Y, label->Height()) << label->Name() << " " << label->Caption();
    }
    // The count pins the page at eleven labels, so adding or removing one also fails here, not
    // only a label that overflows.
    EXPECT_EQ(labels, 11);
}

TEST_F(Options, PullBiasBothWays) {
    TMainForm& f = *MainForm;
    // Both pull pairs start at index 0 and jsLeft; three clicks cycle a jumper Left, Right, Open
    // and back to Left, so the second loop starts from where the first began.
    for (auto [jumper, radios] : {std::pair{f.PullJumper0, f.PullRadios0}, std::pair{f.PullJumper1, f.PullRadios1}}) {
        std::vector<std::pair<TJumperState, int>> seen;
        for (int i = 0; i < 3; ++i) {
            jumper->Click();
            seen.emplace_back(jumper->JumperState(), radios->ItemIndex());
        }
        // "Pull Up" -> "Pull Down" -> "Unbiased" -> "Pull Up"
        EXPECT_EQ(seen, (std::vector<std::pair<TJumperState, int>>{{jsRight, 2}, {jsOpen, 1}, {jsLeft, 0}}));
        // The reverse direction: setting the radio index drives the jumper through the same
        // index-to-cap table.
        for (auto [index, state] : {std::pair{2, jsRight}, std::pair{1, jsOpen}, std::pair{0, jsLeft}}) {
            radios->SetItemIndex(index);
            EXPECT_EQ(jumper->JumperState(), state);
        }
    }
}

TEST_F(Options, AnalogRangeFromTheChoice) {
    TMainForm& f = *MainForm;
    // These two arrays restate the six rows of RangeJumpersOf, indexed by choice.
    const TJumperState polarity[] = {jsLeft, jsLeft, jsLeft, jsRight, jsRight, jsRight};
    const TJumperState gain[] = {jsLeft, jsRight, jsOpen, jsLeft, jsRight, jsOpen};
    for (int i : {0, 1, 2, 3, 4, 5}) {
        f.RangeRadios->SetItemIndex(i);
        EXPECT_EQ(f.RangeJumperPolarity0->JumperState(), polarity[i]) << i;
        EXPECT_EQ(f.RangeJumperPolarity1->JumperState(), polarity[i]) << i;
        EXPECT_EQ(f.RangeJumperGain->JumperState(), gain[i]) << i;
    }
}

TEST_F(Options, AnalogRangeFromTheJumpers) {
    TMainForm& f = *MainForm;
    // One polarity jumper moves the other through the choice it changes.
    f.RangeJumperPolarity1->Click();
    EXPECT_EQ(f.RangeRadios->ItemIndex(), 2);  // "0-10V"
    EXPECT_EQ(f.RangeJumperPolarity0->JumperState(), jsLeft);
    EXPECT_EQ(f.RangeJumperGain->JumperState(), jsOpen);
    // The gain jumper keeps the polarity: 2.5 V, 5 V, 10 V.
    std::vector<int> indexes;
    for (int i = 0; i < 3; ++i) {
        // Gain cycles jsOpen to jsLeft, then jsRight, then jsOpen, giving choices 0, 1 and 2 while
        // the polarity stays unipolar.
        f.RangeJumperGain->Click();
        indexes.push_back(f.RangeRadios->ItemIndex());
    }
    EXPECT_EQ(indexes, (std::vector<int>{0, 1, 2}));
    // Polarity0 goes from jsLeft to jsRight, so the setup is bipolar with gain still open (choice
    // 5). The gain click then moves jsOpen to jsLeft, which is choice 3, and Polarity1 follows to
    // jsRight.
    f.RangeJumperPolarity0->Click();
    f.RangeJumperGain->Click();
    EXPECT_EQ(f.RangeRadios->ItemIndex(), 3);  // "±2.5V"
    EXPECT_EQ(f.RangeJumperPolarity1->JumperState(), jsRight);
}

TEST_F(Options, PowerSourceBothWays) {
    TMainForm& f = *MainForm;
    int radioHandlerRuns = 0;
    // Both radios are wrapped in one counting closure that forwards to the external radio's
    // original handler, so handler runs can be counted whichever radio changes.
    auto handler = f.ExternalPowerRadio->OnClick;
    f.ExternalPowerRadio->OnClick = f.USBPowerRadio->OnClick = [&](TObject* s) {
        ++radioHandlerRuns;
        handler(s);
    };
    f.PowerJumper->Click();
    EXPECT_EQ(f.PowerJumper->JumperState(), jsLeft);
    EXPECT_TRUE(f.ExternalPowerRadio->Checked());
    EXPECT_FALSE(f.USBPowerRadio->Checked());
    EXPECT_TRUE(f.ExternalPowerPanel->Visible());
    // AllowOpen is false for this jumper, so the second click goes from jsLeft back to jsRight
    // rather than to jsOpen.
    f.PowerJumper->Click();
    EXPECT_TRUE(f.USBPowerRadio->Checked());
    EXPECT_FALSE(f.ExternalPowerPanel->Visible());
    // Each jumper click checks a radio, and each check runs the handler once.
    EXPECT_EQ(radioHandlerRuns, 2);

    f.ExternalPowerRadio->SetChecked(true);
    EXPECT_EQ(f.PowerJumper->JumperState(), jsLeft);
    EXPECT_TRUE(f.ExternalPowerPanel->Visible());
    // Checking a radio that is already checked changes nothing and runs no handler, so the count
    // stays at 3.
    f.ExternalPowerRadio->SetChecked(true);  // already selected: nothing runs
    EXPECT_EQ(radioHandlerRuns, 3);
}

TEST_F(Options, ClicksOnTheDrawnJumperInItsPopup) {
    TMainForm& f = *MainForm;
    ShowPage();
    // The second top-level menu section; its first entry opens the analog-range popup.
    TMenuItem* settings = Page<TMainMenu>("MainMenu1").Items()->Items(1);
    settings->Items(0)->Click();  // "&Analog Range", pinned
    TRadioPanel& panel = Page<TRadioPanel>("AnalogRangePanel");
    ASSERT_TRUE(QTest::qWaitFor([&] { return panel.Showing(); }, 2000));
    TThreeJumper& gain = *f.RangeJumperGain;
    // (5, 9) lies on the left pair of the gain jumper. With both polarities still jsRight from the
    // start, gain jsLeft makes choice 3.
    ClickAt(panel, gain.Left() + 5, gain.Top() + 9);
    EXPECT_EQ(gain.JumperState(), jsLeft);
    EXPECT_EQ(f.RangeRadios->ItemIndex(), 3);
    QImage shot = Grab(panel);
    EXPECT_EQ(PixelAt(shot, gain.Left() + 5, gain.Top() + 9), RGB(128, 0, 0));  // the cap is drawn
    // A pixel beside the cap keeps its own colour, so the cap is drawn over its pair only.
    EXPECT_EQ(PixelAt(shot, gain.Left() + 10, gain.Top() + 9), RGB(255, 255, 0));
}

TEST_F(Options, AChoiceOutlivesItsPopup) {
    TMainForm& f = *MainForm;
    ShowPage();
    struct Case {
        const char* entry;
        TRadioPanel* panel;
        TRadioButton* choice;  // clicked by the user
        TThreeJumper* jumper;
        TJumperState cap;
        TPoint capPixel, basePixel;  // in the jumper's box
    };
    const Case cases[] = {
        // "External Power": the cap on VEXT, the left pair.
        {"&Power", &Page<TRadioPanel>("PowerPanel"), f.ExternalPowerRadio, f.PowerJumper, jsLeft, {5, 9}, {38, 9}},
        // "0-5V": unipolar, the gain cap on the right pair.
        {"&Analog Range",
         &Page<TRadioPanel>("AnalogRangePanel"),
         f.RangeRadios->Button(1),
         f.RangeJumperGain,
         jsRight,
         {38, 9},
         {5, 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        // CheckRow runs each row in its own lambda, so a failed ASSERT leaves only that lambda and
        // the next row still runs.
        CheckRow([&] {
            TRadioPanel& panel = *c.panel;
            ASSERT_TRUE(OpenFromMenu(c.entry, panel));
            // The row is only valid if the choice starts unchecked: power starts on USB and the
            // range at index 5.
            ASSERT_FALSE(c.choice->Checked());
            ClickAt(*c.choice, 6, c.choice->Height() / 2);
            ASSERT_TRUE(QTest::qWaitFor([&] { return c.choice->Checked(); }, 2000));
            EXPECT_EQ(c.jumper->JumperState(), c.cap);

            auto* popup = dynamic_cast<TForm*>(panel.Parent());
            ASSERT_NE(popup, nullptr);
            // Closing through the popup's DoneButton, then reopening, shows that the choice and
            // the drawn cap outlive the popup.
            static_cast<TButton*>(popup->FindComponent("DoneButton"))->Click();
            ASSERT_TRUE(QTest::qWaitFor([&] { return !panel.Showing(); }, 2000));

            ASSERT_TRUE(OpenFromMenu(c.entry, panel));
            EXPECT_TRUE(c.choice->Checked());
            EXPECT_EQ(c.jumper->JumperState(), c.cap);
            EXPECT_EQ(JumperPixel(panel, *c.jumper, c.capPixel.X, c.capPixel.Y), Maroon);
            EXPECT_EQ(JumperPixel(panel, *c.jumper, c.basePixel.X, c.basePixel.Y), Gray);
        });
    }
    // Both rows leave their choices in place: external power shows its panel, and "0-5V" leaves
    // Polarity0 unipolar.
    EXPECT_TRUE(f.ExternalPowerPanel->Visible());
    EXPECT_EQ(f.RangeRadios->ItemIndex(), 1);
    EXPECT_EQ(f.RangeJumperPolarity0->JumperState(), jsLeft);
}

}  // namespace
