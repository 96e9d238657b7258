// What a screen reader is told about the real page, read through Qt's
// accessibility interfaces, which the platform's bridge reads in turn.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QWidget>
#include <algorithm>
#include <vector>

#include "app/main_form.h"
#include "app/setup_sheet_form.h"
#include "setupctrls/board_highlight.h"
#include "setupctrls/board_image.h"
#include "setupctrls/help_form.h"
#include "setupctrls/popup_form.h"
#include "setupctrls/radio_panel.h"
#include "setupctrls/setup_supporter.h"
#include "setupctrls/tech_form.h"
#include "support/case_row.h"
#include "support/real_page.h"
#include "toolkit/controls/memo.h"
#include "toolkit/controls/radio_button.h"
#include "toolkit/controls/radio_group.h"
#include "toolkit/controls/rich_edit.h"
#include "toolkit/forms/menus.h"

namespace {

// Each test starts from the real page, already shown.
struct Accessibility : RealPage {
    void SetUp() override {
        RealPage::SetUp();
        ShowPage();
    }
    // The interface for a windowed control's client widget; null when Qt has none.
    static QAccessibleInterface* Of(const TWinControl& control) {
        return QAccessible::queryAccessibleInterface(control.ClientWidget());
    }
    // The children that have no widget: the windowless controls.
    static std::vector<QAccessibleInterface*> Windowless(QAccessibleInterface* parent) {
        std::vector<QAccessibleInterface*> found;
        // Children backed by a widget carry a QObject; those without one are the windowless
        // controls, kept in the order the board reports them.
        for (int i = 0; i < parent->childCount(); ++i)
            if (QAccessibleInterface* c = parent->child(i); c && !c->object()) found.push_back(c);
        return found;
    }
    // Searches depth-first by role and name and returns the first match in child order; a null
    // child ends that branch.
    static QAccessibleInterface* Find(QAccessibleInterface* root, QAccessible::Role role, const QString& name) {
        if (!root) return nullptr;
        if (root->role() == role && root->text(QAccessible::Name) == name) return root;
        for (int i = 0; i < root->childCount(); ++i)
            if (QAccessibleInterface* found = Find(root->child(i), role, name)) return found;
        return nullptr;
    }
    // Fails unless the press action is offered, then runs it and calls Settle before the caller
    // checks anything.
    static void Press(QAccessibleInterface* iface) {
        ASSERT_TRUE(iface->actionInterface());
        ASSERT_TRUE(iface->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
        iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        Settle();
    }
    static TBoardImage& Board() { return Page<TBoardImage>("BoardImage1"); }
};

TEST_F(Accessibility, TheBoardListsEverySpotAsAButtonWhereItLiesInPageOrder) {
    struct Spot {
        const char* component;
        const char* name;
        const char* description;
    };
    // Listed in page order; the two Power spots and the three Connectors spots share names, so
    // only their order tells them apart.
    const Spot spots[] = {
        {"USBHighlight", "USB Connector", "Feature explained"},
        {"AnalogRangeHighlight0", "Analog Range", "Jumper to set"},
        {"PullHighlight", "DIO Bias(Pull)", "Jumper to set"},
        {"PowerJumperHighlight", "Power", "Jumper to set"},
        {"PowerDCInHighlight", "Power", "Jumper to set"},
        {"SubUSBHighlight", "Sub USB Connector", "Feature explained"},
        {"LedHighlight", "LED Light", "Feature explained"},
        {"DIOGateConnHighlight", "Connectors", "Feature explained"},
        {"GateConnHighlight", "Connectors", "Feature explained"},
        {"AnalogConnHighlight", "Connectors", "Feature explained"},
        {"AnalogRangeHighlight1", "Analog Range", "Jumper to set"},
    };
    QAccessibleInterface* board = Of(Board());
    ASSERT_TRUE(board);
    EXPECT_EQ(board->role(), QAccessible::Pane);
    EXPECT_EQ(board->text(QAccessible::Name), "Board photograph");
    EXPECT_TRUE(board->state().focusable);
    // A popup's activation brings its group to the front of the board's
    // list; a screen reader's list keeps the page's order all the same.
    Press(Windowless(board).at(3));
    ASSERT_NE(Board().IndexOfControl(&Page<TBoardHighlight>("PowerJumperHighlight")), 3);

    std::vector<QAccessibleInterface*> children = Windowless(board);
    ASSERT_EQ(children.size(), std::size(spots));
    for (std::size_t i = 0; i < children.size(); ++i) {
        QAccessibleInterface* child = children[i];
        const TBoardHighlight& h = Page<TBoardHighlight>(spots[i].component);
        SCOPED_TRACE(spots[i].component);
        EXPECT_EQ(child->role(), QAccessible::Button);
        EXPECT_EQ(child->text(QAccessible::Name), spots[i].name);
        EXPECT_EQ(child->text(QAccessible::Description), spots[i].description);
        // The accessible rectangle is in screen coordinates: the highlight's place on the board
        // mapped to the screen, at its own size.
        const TPoint at = Board().ClientToScreen({h.Left(), h.Top()});
        EXPECT_EQ(child->rect(), QRect(at.X, at.Y, h.Width(), h.Height()));
        EXPECT_EQ(child->parent(), board);
        // Windowless children come last among the board's children: with 11 spots among N
        // children, spot i sits at N - 11 + i.
        EXPECT_EQ(board->indexOfChild(child), board->childCount() - int(children.size()) + int(i));
        EXPECT_TRUE(child->state().focusable);
        EXPECT_FALSE(child->state().invisible);
    }
    // Hit testing finds the circle under a point, as a reader's mouse review does.
    const QRect gate = children[8]->rect();
    EXPECT_EQ(board->childAt(gate.center().x(), gate.center().y()), children[8]);
}

// PowerDCInHighlight shares the popup that PowerJumperHighlight owns, so that row checks a press
// on a member that did not build the popup.
TEST_F(Accessibility, PressingASpotOpensItsGroupsPopupPinned) {
    struct Case {
        const char* pressed;
        const char* owner;  // the highlight whose popup the group shows
        const char* section;
        const char* entry;
    };
    for (const Case& c : {Case{"PullHighlight", "PullHighlight", "&Settings", "&DIO Bias(Pull)"},
                          Case{"PowerDCInHighlight", "PowerJumperHighlight", "&Settings", "&Power"}}) {
        SCOPED_TRACE(c.pressed);
        CheckRow([&] {
            // The group's popup is built by the first of the group to open it.
            if (std::string(c.owner) != c.pressed) Page<TBoardHighlight>(c.owner).MenuEntryClick(MainForm);
            // Any popup already open is closed, so only the press below can make it visible.
            if (TPopupForm* built = Page<TBoardHighlight>(c.owner).Popup()) built->Close();
            Settle();
            const std::vector<TControl*> order = Board().WindowlessControls();
            // The pressed spot's position in the board's current list selects the accessible child
            // to press.
            const auto at = std::find(order.begin(), order.end(), &Page<TBoardHighlight>(c.pressed));
            Press(Windowless(Of(Board())).at(std::size_t(at - order.begin())));
            TBoardHighlight& owner = Page<TBoardHighlight>(c.owner);
            ASSERT_TRUE(owner.Popup());
            EXPECT_TRUE(owner.Popup()->Widget()->isVisible());
            EXPECT_TRUE(owner.Pinned());
            bool checked = false;
            TMenuItem* bar = Page<TMainMenu>("MainMenu1").Items();
            // The inner loop runs only under the section whose caption matches; checked ends up as
            // the Checked state of the matching entry.
            for (int i = 0; i < bar->Count(); ++i)
                for (int j = 0; bar->Items(i)->Caption() == c.section && j < bar->Items(i)->Count(); ++j)
                    if (bar->Items(i)->Items(j)->Caption() == c.entry) checked = bar->Items(i)->Items(j)->Checked();
            EXPECT_TRUE(checked);
        });
    }
}

TEST_F(Accessibility, TheHeaderGroupsTextBoxesAndWindowsAreNamed) {
    // The supporter's windows and header come at the first idle moment.
    ASSERT_TRUE(QTest::qWaitFor([] { return MainForm->SetSup->HelpForm != nullptr; }, 5000));
    QAccessibleInterface* client = Of(*MainForm);
    ASSERT_TRUE(Find(client, QAccessible::StaticText, "ZK-WAVE-410 Series Settings Program"));
    // The form's own widget reads as a window, while its client holds the header text.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(MainForm->Widget())->role(), QAccessible::Window);

    TBoardHighlight& pull = Page<TBoardHighlight>("PullHighlight");
    // Opening the popup through its menu entry builds it, so Popup() is set for the queries below.
    pull.MenuEntryClick(&pull);
    Settle();
    QAccessibleInterface* popup = QAccessible::queryAccessibleInterface(pull.Popup()->Widget());
    EXPECT_EQ(popup->role(), QAccessible::Window);
    EXPECT_EQ(popup->text(QAccessible::Name), "DIO Bias(Pull)");
    for (const char* caption : {"Digital Bits 4-7", "Digital Bits 0-3"}) {
        SCOPED_TRACE(caption);
        CheckRow([&] {
            QAccessibleInterface* group = Find(popup, QAccessible::Grouping, caption);
            ASSERT_TRUE(group);
            QAccessibleInterface* up = Find(group, QAccessible::RadioButton, "Pull Up");
            ASSERT_TRUE(up);
            // Both groups read Pull Up as checked on the page as loaded.
            EXPECT_TRUE(up->state().checked);
        });
    }
    for (const char* button : {"Previous", "Next", "Done"})
        EXPECT_TRUE(Find(popup, QAccessible::Button, button)) << button;
    QAccessibleInterface* description = Find(popup, QAccessible::EditableText, "Description");
    ASSERT_TRUE(description);
    ASSERT_TRUE(description->textInterface());
    // The description box holds the radio panel's text, read whole through the text interface and
    // compared with the panel's first line.
    EXPECT_EQ(description->textInterface()->text(0, description->textInterface()->characterCount()),
              QString::fromStdString(Page<TRadioPanel>("PullPanel").Lines()[0]));

    // The help document and the support text read as named text.
    struct Text {
        TWinControl* box;
        const char* name;
        const char* opening;
    };
    for (const Text& t : {Text{MainForm->SetSup->HelpForm->HelpRich, "How to use this program", "ZELKOR ZK-WAVE-410"},
                          Text{MainForm->SetSup->TechForm->TechMemo, "Support", "There are several ways"}}) {
        SCOPED_TRACE(t.name);
        CheckRow([&] {
            // Queried from the box's own widget, not from its client widget.
            QAccessibleInterface* box = QAccessible::queryAccessibleInterface(t.box->Widget());
            EXPECT_EQ(box->text(QAccessible::Name), t.name);
            ASSERT_TRUE(box->textInterface());
            EXPECT_TRUE(box->textInterface()->text(0, box->textInterface()->characterCount()).startsWith(t.opening));
        });
    }
}

TEST_F(Accessibility, JumpersTellWhereTheirCapIsAndAPressClicksThem) {
    TThreeJumper& power = Page<TThreeJumper>("PowerJumper");
    QAccessibleInterface* panel = Of(Page<TRadioPanel>("PowerPanel"));
    // This jumper has a name of its own, yet its description still uses the end labels.
    QAccessibleInterface* jumper = Find(panel, QAccessible::Button, "Power jumper");
    ASSERT_TRUE(jumper);
    EXPECT_EQ(jumper->text(QAccessible::Description), "Cap on VUSB");
    Press(jumper);
    // Pressing from the right pair lands on the left, so this jumper has AllowOpen off, and the
    // matching radio button follows the jumper.
    EXPECT_EQ(power.JumperState(), TJumperState::jsLeft);
    EXPECT_TRUE(Page<TRadioButton>("ExternalPowerRadio").Checked());
    EXPECT_EQ(jumper->text(QAccessible::Description), "Cap on VEXT");

    // Without a name of its own a jumper is named by the labels at its ends,
    // the nearest above or below it, and its cap is told by them too.
    struct Case {
        const char* jumper;
        TOrientationType orientation;
        const char* name;
        const char* description;
    };
    // RangeJumperPolarity0 turned otLeft gets no labels; Cap on the top pins means its cap sits on
    // the right pair.
    const Case cases[] = {
        {"PullJumper1", TOrientationType::otUp, "Jumper, 5V or GND", "Cap on 5V"},             // labels 22 pixels below
        {"RangeJumperPolarity1", TOrientationType::otUp, "Jumper, UNI or BIP", "Cap on BIP"},  // above beats below
        {"RangeJumperGain", TOrientationType::otUp, "Jumper, 2.5V or 5V", "No cap"},
        {"PowerJumper", TOrientationType::otUp, "Jumper, VEXT or VUSB", "Cap on VEXT"},
        {"PullJumper0", TOrientationType::otDown, "Jumper, 5V or GND", "Cap on GND"},  // turned: left pair on the right
        {"RangeJumperPolarity0", TOrientationType::otLeft, "Jumper", "Cap on the top pins"},
    };
    for (const Case& c : cases) {
        TThreeJumper& j = Page<TThreeJumper>(c.jumper);
        // Clearing the set name makes AccessibleName build one from the labels.
        j.SetAccessibleName("");
        // Orientation is changed without painting; here it matters only through the pins' axis and
        // CapSide. The rows run after the press above, so PowerJumper has its cap on the left
        // pair.
        j.SetOrientation(c.orientation);
        EXPECT_EQ(j.AccessibleName(), c.name) << c.jumper;
        EXPECT_EQ(j.AccessibleDescription(), c.description) << c.jumper;
    }
}

TEST_F(Accessibility, TheSetupSheetReadsAsItsTableAndFollowsTheChoices) {
    TMenuItem& file = Page<TMenuItem>("File1");
    for (int i = 0; i < file.Count(); ++i)
        if (file.Items(i)->Caption() == "Setup S&heet\u2026") file.Items(i)->Click();
    TSetupSheetForm* sheet = MainForm->SetupSheet;
    ASSERT_TRUE(sheet);
    Settle();
    // The sheet's preview is found as a graphic whose description is the sheet's whole text.
    QAccessibleInterface* preview = Find(Of(*sheet), QAccessible::Graphic, "Setup sheet");
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->text(QAccessible::Description), QString::fromStdString(sheet->Text()));
    const QString before = preview->text(QAccessible::Description);
    Page<TRadioGroup>("RangeRadios").SetItemIndex(0);
    // Refresh is called by hand after the range change, before the description is read again.
    sheet->Refresh();
    EXPECT_NE(preview->text(QAccessible::Description), before);
    EXPECT_EQ(preview->text(QAccessible::Description), QString::fromStdString(sheet->Text()));
}

}  // namespace
