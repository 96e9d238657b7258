// The hover, click and pin state machine of a highlight group and its popup,
// and the highlight menus, driven on the real page.

#include <gtest/gtest.h>

#include <QWindow>
#include <functional>

#include "app/main_form.h"
#include "setupctrls/board_highlight.h"
#include "setupctrls/board_image.h"
#include "setupctrls/popup_form.h"
#include "setupctrls/radio_panel.h"
#include "support/case_row.h"
#include "support/real_page.h"
#include "toolkit/controls/button.h"
#include "toolkit/controls/memo.h"
#include "toolkit/controls/status_bar.h"
#include "toolkit/forms/application.h"
#include "toolkit/forms/menus.h"

namespace {

using State = TPopupState;

// Turns a state into its printable name, so every assertion compares strings and a failure prints
// names rather than numbers.
std::string Name(State s) { return std::string(PopupStateName(s)); }

// Each test starts from the base fixture's setup with the page then shown. The state-table test
// tears down and sets up again for each row, so every row begins on a fresh page with nothing
// pinned or checked.
struct Popups : RealPage {
    void SetUp() override {
        RealPage::SetUp();
        ShowPage();
    }

    TBoardImage& Board() const { return Page<TBoardImage>("BoardImage1"); }
    // Searches the main menu bar by caption, including its & marker (for example "&Settings").
    // Returns nullptr when no section matches.
    TMenuItem* Section(const String& caption) const {
        TMenuItem* bar = Page<TMainMenu>("MainMenu1").Items();
        for (int i = 0; i < bar->Count(); ++i)
            if (bar->Items(i)->Caption() == caption) return bar->Items(i);
        return nullptr;
    }
    // The `s &&` in the loop condition makes an unknown section give nullptr instead of reading
    // through a null pointer.
    TMenuItem* Entry(const String& section, const String& title) const {
        TMenuItem* s = Section(section);
        for (int j = 0; s && j < s->Count(); ++j)
            if (s->Items(j)->Caption() == title) return s->Items(j);
        return nullptr;
    }
    // Integer halves of the size, so odd sizes round down: Left 100 and Width 21 give x 110.
    TPoint Centre(const TBoardHighlight& h) const { return {h.Left() + h.Width() / 2, h.Top() + h.Height() / 2}; }

    // The group's state as the code keeps it, once the popup, the look and
    // the menu entry are seen to show it; what they show otherwise.
    std::string StateOf(TBoardHighlight& h, const String& section) const {
        // Linked highlights share one popup held by only one of them. When h holds none, the
        // board's controls are searched for a linked highlight that does, and that highlight's
        // state counts as h's.
        TBoardHighlight* owner = h.Popup() ? &h : nullptr;
        for (int i = 0; !owner && i < Board().ControlCount(); ++i) {
            auto* other = dynamic_cast<TBoardHighlight*>(Board().Controls(i));
            if (other && other->IsLinkedTo(h) && other->Popup()) owner = other;
        }
        // A group whose popup was never built counts as Closed.
        const State kept = owner ? owner->PopupState() : State::Closed;
        const bool shown = owner && owner->Popup()->Widget()->isVisible();
        // The menu entry is looked up by h's title in the given section, so the section must hold
        // an entry with exactly that caption.
        const bool checked = Entry(section, h.Title())->Checked();
        // The popup's visibility, h's light and the entry's check must each match what IsOpen and
        // EntryChecked say of the kept state. Any mismatch adds a suffix after the name, so an
        // EXPECT_EQ against the bare name fails and prints what was really shown.
        if (shown == IsOpen(kept) && h.Lit() == IsOpen(kept) && checked == EntryChecked(kept)) return Name(kept);
        // std::to_string of a bool goes through the int overload, so the suffix reads 1 or 0.
        return Name(kept) + " shown as: popup shown " + std::to_string(shown) + ", lit " + std::to_string(h.Lit()) +
               ", entry checked " + std::to_string(checked);
    }
};

// What a person does, on the "&Analog Range" group.
struct Action {
    // Printed in SCOPED_TRACE so a failing row names the step.
    const char* name;
    std::function<void(Popups&)> run;
};

// The circle every action targets. The linked-highlights test shows that hovering it builds the
// group's popup on this highlight.
TBoardHighlight& Gain() { return Page<TBoardHighlight>("AnalogRangeHighlight1"); }

// Either linked highlight may hold the shared popup, so the other highlight is asked first and
// Gain second. The result is nullptr when neither holds one.
TPopupForm* AnyPopup() {
    if (TPopupForm* p = Page<TBoardHighlight>("AnalogRangeHighlight0").Popup()) return p;
    return Gain().Popup();
}

void EnterCircle(Popups& p) {
    TPoint c = p.Centre(Gain());
    // MoveMouse takes board client coordinates, which is what Centre gives.
    MoveMouse(p.Board(), c.X, c.Y);
}
// A fixed board point that the state table treats as "elsewhere": leaving a hovering group there
// closes it.
void LeaveToBoard(Popups& p) { MoveMouse(p.Board(), 250, 150); }
void LeaveIntoPopup(Popups&) {
    TPopupForm* popup = AnyPopup();
    // Popup Left and Top are already screen coordinates (see the placement test), which
    // QCursor::setPos expects. Settle lets the resulting enter and leave events run before the
    // state is read.
    QCursor::setPos(popup->Left() + popup->Width() / 2, popup->Top() + popup->Height() / 2);
    Settle();
}
void LeavePopup(Popups& p) {
    // The offscreen platform sends the pointer to the first window under it;
    // go to the popup's window directly, then away.
    TPopupForm* popup = AnyPopup();
    QTest::mouseMove(popup->Widget()->windowHandle(), QPoint(20, 20));
    Settle();
    // QCursor::setPos works in screen coordinates, so the board point used by LeaveToBoard is
    // converted first.
    TPoint away = p.Board().ClientToScreen({250, 150});
    QCursor::setPos(away.X, away.Y);
    Settle();
}
void ClickCircle(Popups& p) {
    TPoint c = p.Centre(Gain());
    ClickAt(p.Board(), c.X, c.Y);
}
// The entry toggles. Unchecked, it opens the group's popup pinned. Checked, it closes it. The
// table's rows from Hovering, Pinned and Closed rely on both halves.
void ChooseEntry(Popups& p) {
    p.Entry("&Settings", "&Analog Range")->Click();
    Settle();
}
void PressDone(Popups&) {
    // The button is found by component name, and the cast takes it to be a TButton.
    static_cast<TButton*>(AnyPopup()->FindComponent("DoneButton"))->Click();
    Settle();
}
void CloseBox(Popups&) {
    // Closes the popup's top-level widget the way its window close box does, rather than through
    // the form's own Close.
    AnyPopup()->Widget()->close();
    Settle();
}
void OpenFirst(Popups& p) {
    // The board handles the message by opening the first highlight pinned (the last table row).
    // Settle runs what that posts.
    p.Board().Perform(WM_OPENFIRSTHIGHLIGHT, 0, 0);
    Settle();
}

TEST_F(Popups, EveryTransitionOfTheStateTable) {
    // The steps that take a fresh page to each starting state. Entered is reached by hovering
    // first and then moving into the popup that hovering opened.
    const std::vector<std::pair<State, std::vector<Action>>> reach = {
        {State::Closed, {}},
        {State::Hovering, {{"enter", EnterCircle}}},
        {State::Entered, {{"enter", EnterCircle}, {"into popup", LeaveIntoPopup}}},
        {State::Pinned, {{"enter", EnterCircle}, {"click", ClickCircle}}},
    };
    struct Row {
        State from;
        Action event;
        State to;
    };
    // One row per transition. The two Pinned rows that end in Pinned show that neither leaving the
    // circle nor clicking it again unpins. Done and the close box close from any open state.
    const Row rows[] = {
        {State::Closed, {"enter a circle", EnterCircle}, State::Hovering},
        {State::Hovering, {"leave into the popup", LeaveIntoPopup}, State::Entered},
        {State::Hovering, {"leave elsewhere", LeaveToBoard}, State::Closed},
        {State::Hovering, {"click the circle", ClickCircle}, State::Pinned},
        {State::Hovering, {"choose the unchecked entry", ChooseEntry}, State::Pinned},
        {State::Entered, {"leave the popup", LeavePopup}, State::Closed},
        {State::Pinned, {"leave the circle", LeaveToBoard}, State::Pinned},
        {State::Pinned, {"click the circle again", ClickCircle}, State::Pinned},
        {State::Hovering, {"Done", PressDone}, State::Closed},
        {State::Entered, {"close box", CloseBox}, State::Closed},
        {State::Pinned, {"choose the checked entry", ChooseEntry}, State::Closed},
        {State::Pinned, {"Done", PressDone}, State::Closed},
        {State::Closed, {"choose the entry", ChooseEntry}, State::Pinned},
        {State::Closed, {"open-first-highlight message", OpenFirst}, State::Pinned},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(Name(row.from) + " + " + row.event.name);
        CheckRow([&] {
            // Each row starts over on a new page. Pins, checked entries and moved popups left by
            // the previous row would otherwise change where the next row starts.
            TearDown();
            SetUp();
            // Replays the steps of the one reach entry whose state matches the row's starting
            // state.
            for (const auto& [state, actions] : reach) {
                if (state != row.from) continue;
                for (const Action& a : actions) a.run(*this);
            }
            // An ASSERT stops the row when its starting state was not reached, so a failure points
            // at the setup steps rather than at the event under test.
            ASSERT_EQ(StateOf(Gain(), "&Settings"), Name(row.from));
            row.event.run(*this);
            EXPECT_EQ(StateOf(Gain(), "&Settings"), Name(row.to));
        });
    }
}

// Found by the random-input run: with the pointer left resting on the circle
// after its popup was closed from the menu, a click checked the menu entry of
// the hidden popup. It opens the popup pinned instead.
TEST_F(Popups, AClickOnTheCircleUnderARestingPointerReopensItsPopup) {
    EnterCircle(*this);
    ClickCircle(*this);
    ChooseEntry(*this);
    ASSERT_EQ(StateOf(Gain(), "&Settings"), Name(State::Closed));
    // No pointer move happens after the menu choice, so the pointer is still over the circle when
    // this click lands.
    ClickCircle(*this);
    EXPECT_EQ(StateOf(Gain(), "&Settings"), Name(State::Pinned));
}

TEST_F(Popups, LinkedHighlightsShareOnePopupThatKeepsItsPlace) {
    EnterCircle(*this);
    // Hovering Gain builds the popup on Gain itself.
    TPopupForm* popup = Gain().Popup();
    ASSERT_NE(popup, nullptr);
    // The caption is the group title without its & marker.
    EXPECT_EQ(popup->Caption(), "Analog Range");
    EXPECT_EQ(popup->Tag(), 1);
    EXPECT_EQ(popup->Highlight, &Gain());
    // Both circles of the group light while either is hovered.
    EXPECT_TRUE(Page<TBoardHighlight>("AnalogRangeHighlight0").Lit());
    LeaveToBoard(*this);
    EXPECT_FALSE(popup->Widget()->isVisible());
    EXPECT_FALSE(Page<TBoardHighlight>("AnalogRangeHighlight0").Lit());

    // Moves the popup 30 left and 20 up and makes it 40 wider. The later checks then show that the
    // same popup reappears with this geometry instead of being rebuilt or placed again.
    popup->SetBounds(popup->Left() - 30, popup->Top() - 20, popup->Width() + 40, popup->Height());
    TRect moved = popup->BoundsRect();
    TPoint other = Centre(Page<TBoardHighlight>("AnalogRangeHighlight0"));
    MoveMouse(Board(), other.X, other.Y);  // the other circle of the group
    // Hovering the other circle builds no second popup; it shows Gain's.
    EXPECT_EQ(Page<TBoardHighlight>("AnalogRangeHighlight0").Popup(), nullptr);
    EXPECT_TRUE(popup->Widget()->isVisible());
    EXPECT_EQ(popup->BoundsRect(), moved);
    EXPECT_TRUE(Gain().Lit());
}

TEST_F(Popups, APopupBesideItsFeatureHostsThePanel) {
    TRadioPanel& panel = Page<TRadioPanel>("AnalogRangePanel");
    EnterCircle(*this);
    TPopupForm& popup = *Gain().Popup();
    // The panel is moved from the page into the popup and made visible there.
    EXPECT_EQ(panel.Parent(), &popup);
    EXPECT_TRUE(panel.Hosted());
    EXPECT_TRUE(panel.Visible());
    EXPECT_EQ(panel.BoundsRect(), Bounds(0, 0, 193, 121));
    // The panel is 193 wide but the client is 194, the popup's minimum outer width.
    EXPECT_EQ(popup.ClientWidth(), 194);  // 193 wide, then the minimum outer width
    // The 51 below the memo is 1 row above the memo, 6 between memo and buttons, 25 of buttons and
    // 19 of status bar. The layout test shows the same with a 9-row panel.
    EXPECT_EQ(popup.ClientHeight(), 121 + 58 + 51);
    // The panel's place in the page (584, 624), moved as far as the board has
    // moved (from 150, 186), in screen coordinates.
    TPoint client = MainForm->ClientToScreen({0, 0});
    // For example, with the board moved to 160 and the client origin at screen x 10, Left is 584 +
    // 10 + 10 = 604.
    EXPECT_EQ(popup.Left(), 584 + Board().Left() - 150 + client.X);
    EXPECT_EQ(popup.Top(), 624 + Board().Top() - 186 + client.Y);
    auto* memo = static_cast<TMemo*>(popup.FindComponent("StatusMemo"));
    ASSERT_NE(memo, nullptr);
    // The panel writes its status through the popup's memo, and both hold the same lines.
    EXPECT_EQ(panel.Memo(), memo);
    EXPECT_TRUE(memo->ReadOnly());
    EXPECT_EQ(memo->Lines(), panel.Lines());
    EXPECT_EQ(popup.PopupStatus, popup.FindComponent("PopupStatus"));
    // The popup's status bar is reachable both by field and by name, and it has a single panel.
    EXPECT_EQ(popup.PopupStatus->PanelCount(), 1);
}

TEST(PopupLayout, ForA186By9Panel) {
    // Client 186 x (9 + 58 + 51): panel rows 0-8, memo 10-67, buttons 74-98, status 99-117.
    TPopupLayout l = LayOutPopup(186, 118, 58);
    // The memo is inset 6 on each side (186 - 12 = 174) and starts one row below the panel.
    EXPECT_EQ(l.Memo, Bounds(6, 10, 174, 58));
    // Three 58-wide buttons sit side by side from x 6 to 180. Their top, 74, is the memo's bottom
    // (68) plus 6. The status bar starts right under them at 99 and fills the width to the
    // client's bottom, 118.
    EXPECT_EQ(l.Previous, Bounds(6, 74, 58, 25));
    EXPECT_EQ(l.Next, Bounds(64, 74, 58, 25));
    EXPECT_EQ(l.Done, Bounds(122, 74, 58, 25));
    EXPECT_EQ(l.Status, Bounds(0, 99, 186, 19));
}

TEST(PopupLayout, ClampingMovesButNeverShrinks) {
    const TRect screen{0, 0, 1280, 1024};
    struct Case {
        TRect window;
        TPoint expected;
    };
    // Only the offending edge is pulled in. 1200 + 194 passes 1280, so x becomes 1086. 950 + 141
    // passes 1024, so y becomes 883. A window wider than the screen starting at 50 has its right
    // edge pulled to 1280, giving -120. Starting at -10, its left edge is pulled to 0 instead.
    const Case cases[] = {
        {Bounds(-72, 10, 194, 141), {0, 10}},
        {Bounds(1200, -5, 194, 141), {1086, 0}},
        {Bounds(100, 950, 194, 141), {100, 883}},
        {Bounds(50, 50, 1400, 141), {-120, 50}},  // wider than the screen: only moved
        {Bounds(-10, 50, 1400, 141), {0, 50}},
        {Bounds(10, 10, 194, 141), {10, 10}},
    };
    // ClampToArea returns only a top-left point, so the size cannot change.
    for (const Case& c : cases) EXPECT_EQ(ClampToArea(c.window, screen), c.expected);
}

TEST_F(Popups, ExplanationOnlyPopupsMeetTheMinimumSize) {
    TBoardHighlight& usb = Page<TBoardHighlight>("USBHighlight");
    MoveMouse(Board(), Centre(usb).X, Centre(usb).Y);
    TPopupForm& popup = *usb.Popup();
    // A popup with no panel gets exactly its minimum size.
    EXPECT_EQ(popup.Width(), 194);
    EXPECT_EQ(popup.Height(), 122);
    EXPECT_EQ(popup.MinWidth(), 194);
    EXPECT_EQ(popup.MinHeight(), 122);
    // Measured against the 194 x 122 client the minimum gave it.
    EXPECT_EQ(popup.FindComponent("DoneButton")
                  ? static_cast<TControl*>(popup.FindComponent("DoneButton"))->BoundsRect()
                  : TRect{},
              Bounds(130, 78, 58, 25));
    // Done's 130 is 194 - 6 - 58. Next's left of 68 puts its centre, 97, at half the client width.
    EXPECT_EQ(static_cast<TControl*>(popup.FindComponent("NextButton"))->Left(), 68);
    EXPECT_EQ(static_cast<TControl*>(popup.FindComponent("StatusMemo"))->BoundsRect(), Bounds(6, 14, 182, 58));
    // -56 in the page, 206 left of the board's current left edge.
    EXPECT_EQ(popup.Left(), Board().Left() - 206 + MainForm->ClientToScreen({0, 0}).X);

    // Resizing keeps Next's centre at the same fraction and Done at the right.
    popup.SetBounds(popup.Left(), popup.Top(), 388, 122);
    // Settle lets the resize reach the popup's layout before the controls are measured.
    Settle();
    EXPECT_EQ(static_cast<TControl*>(popup.FindComponent("DoneButton"))->Left(), 388 - 64);
    // Next's centre stays at half the width: 388 / 2 = 194, less half of 58, gives 165.
    EXPECT_EQ(static_cast<TControl*>(popup.FindComponent("NextButton"))->Left(), 165);  // centre 97 -> 194
    EXPECT_EQ(static_cast<TControl*>(popup.FindComponent("StatusMemo"))->Width(), 388 - 12);
}

TEST_F(Popups, MenuSectionsAndEntriesInPageOrder) {
    TMenuItem* bar = Page<TMainMenu>("MainMenu1").Items();
    std::vector<String> captions;
    for (int i = 0; i < bar->Count(); ++i) captions.push_back(bar->Items(i)->Caption());
    // Captions keep their & markers, and the order is the bar's order.
    EXPECT_EQ(captions, (std::vector<String>{"&File", "&Settings", "&Options", "&Help"}));
    auto entries = [&](const String& section) {
        std::vector<String> list;
        for (int j = 0; j < Section(section)->Count(); ++j)
            list.push_back(Section(section)->Items(j)->Caption() + " " + Section(section)->Items(j)->Name());
        return list;
    };
    EXPECT_EQ(Section("&Settings")->Name(), "Settings1");
    EXPECT_EQ(Section("&Options")->Name(), "Options1");
    EXPECT_EQ(entries("&Settings"),
              (std::vector<String>{"&Analog Range AnalogRange1", "&DIO Bias(Pull) DIOBiasPull1", "&Power Power1"}));
    EXPECT_EQ(entries("&Options"),
              (std::vector<String>{"&USB Connector USBConnector1", "&Sub USB Connector SubUSBConnector1",
                                   "&LED Light LEDLight1", "&Connectors Connectors1"}));
    // Entries are components of the main form, not of the menu or a popup.
    EXPECT_EQ(MainForm->FindComponent("Power1")->Owner(), MainForm);
}

TEST_F(Popups, NextAndPreviousWalkTheSectionWithWrapAround) {
    // Power is the last entry of its section, so Next from it wraps to the first, Analog Range.
    Entry("&Settings", "&Power")->Click();
    Settle();
    TPopupForm* power = Page<TBoardHighlight>("PowerJumperHighlight").Popup();
    ASSERT_NE(power, nullptr);
    static_cast<TButton*>(power->FindComponent("NextButton"))->Click();
    Settle();
    // Moving on hides the popup left behind and unchecks its entry.
    EXPECT_FALSE(power->Widget()->isVisible());
    EXPECT_FALSE(Entry("&Settings", "&Power")->Checked());
    EXPECT_TRUE(Entry("&Settings", "&Analog Range")->Checked());
    EXPECT_TRUE(AnyPopup()->Widget()->isVisible());

    // Previous from the first entry wraps back to the last, and the popup it opens is pinned.
    static_cast<TButton*>(AnyPopup()->FindComponent("PreviousButton"))->Click();
    Settle();
    EXPECT_TRUE(power->Widget()->isVisible());
    EXPECT_TRUE(Page<TBoardHighlight>("PowerJumperHighlight").Pinned());
    EXPECT_FALSE(Entry("&Settings", "&Analog Range")->Checked());
}

TEST_F(Popups, AnEntryOwnedByOneHighlightOpensThePopupAnotherBuilt) {
    // The "&Connectors" entry belongs to the first-painted of three highlights.
    TPoint c = Centre(Page<TBoardHighlight>("AnalogConnHighlight"));
    MoveMouse(Board(), c.X, c.Y);
    TPopupForm* popup = Page<TBoardHighlight>("AnalogConnHighlight").Popup();
    ASSERT_NE(popup, nullptr);
    Entry("&Options", "&Connectors")->Click();  // hovering: pins it
    Settle();
    EXPECT_TRUE(Page<TBoardHighlight>("AnalogConnHighlight").Pinned());
    EXPECT_TRUE(Entry("&Options", "&Connectors")->Checked());
    Entry("&Options", "&Connectors")->Click();  // checked: closes it
    Settle();
    EXPECT_FALSE(popup->Widget()->isVisible());
    EXPECT_FALSE(Entry("&Options", "&Connectors")->Checked());
    // Another of the three highlights never built a popup of its own.
    EXPECT_EQ(Page<TBoardHighlight>("DIOGateConnHighlight").Popup(), nullptr);
}

TEST_F(Popups, ChoicesInAPopupSurviveClosing) {
    Entry("&Settings", "&Analog Range")->Click();
    Settle();
    TPopupForm* popup = AnyPopup();
    TRadioPanel* panel = &Page<TRadioPanel>("AnalogRangePanel");
    // Closed without Settle. The next menu click must still find the same form.
    popup->Close();
    Entry("&Settings", "&Analog Range")->Click();
    Settle();
    // Reopening reuses the popup object, and the panel keeps its parent and bounds in it.
    EXPECT_EQ(AnyPopup(), popup);
    EXPECT_EQ(panel->Parent(), popup);
    EXPECT_EQ(panel->BoundsRect(), Bounds(0, 0, 193, 121));
}

}  // namespace
