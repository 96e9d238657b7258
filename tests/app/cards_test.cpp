// The installed-cards window on the real page, with a card-listing handler
// assigned. Runs with the stand-in driver on the loader's path; its card
// count comes from TRAXDRV_TEST_CARDS.

#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QScrollBar>
#include <cstdlib>
#include <stdexcept>

#include "app/main_form.h"
#include "driver/lltraxdrv.h"
#include "setupctrls/help_form.h"
#include "setupctrls/pci_form.h"
#include "setupctrls/setup_supporter.h"
#include "support/case_row.h"
#include "support/real_page.h"
#include "toolkit/components/timer.h"
#include "toolkit/controls/button.h"
#include "toolkit/controls/label.h"
#include "toolkit/controls/rich_edit.h"
#include "toolkit/forms/application.h"
#include "toolkit/forms/menus.h"

namespace {

// SetUp routes every message box into reports and answers IDOK, so an error shows up as text and
// no dialog blocks the test.
struct Cards : RealPage {
    void SetUp() override {
        RealPage::SetUp();
        sup = MainForm->SetSup;
        Application->MessageBoxHook = [this](const String& text, const String&, unsigned) {
            reports.push_back(text);
            return IDOK;
        };
    }
    void TearDown() override {
        RealPage::TearDown();
        // The card count is cleared so the next test starts without it.
        unsetenv("TRAXDRV_TEST_CARDS");
    }
    // The handler names cards by a table; the driver reports `count` cards.
    void Build(int count, std::vector<String> names) {
        // Set before the form is shown, since the listing happens at its first idle moment.
        setenv("TRAXDRV_TEST_CARDS", std::to_string(count).c_str(), 1);
        sup->OnGetCardString = [names](TObject*, std::int32_t index) -> String {
            // Indexes past the table give an empty name: with count 3 and {"A", "", "C"} the list
            // is A and C, and the unnamed card is left out.
            return index < std::int32_t(names.size()) ? names[std::size_t(index)] : String();
        };
        Start();
    }
    // Shown and past the first idle moment, whose handler empties the slot.
    static void Start() {
        MainForm->Show();
        // Waits up to five seconds for the idle handler to clear itself.
        ASSERT_TRUE(QTest::qWaitFor([] { return !Application->OnIdle; }, 5000));
    }
    // The window is held through a base pointer; the cast reaches its memo's lines.
    TStrings List() const { return static_cast<TPCIForm*>(sup->PCIForm)->PCIMemo->Lines(); }
    std::vector<String> FileEntries() const {
        std::vector<String> captions;
        TMenuItem& file = Page<TMenuItem>("File1");
        for (int i = 0; i < file.Count(); ++i) captions.push_back(file.Items(i)->Caption());
        return captions;
    }
    TSetupSupporter* sup = nullptr;
    std::vector<String> reports;
};

TEST_F(Cards, TheListHoldsTheNamedCards) {
    struct Case {
        const char* what;
        int count;
        std::vector<String> names;
        TStrings list;
        bool series;
        const char* header;
    };
    // With no named card the list reads No Card Found whatever the count, a negative count
    // included; a name with a line break fills two lines.
    const Case cases[] = {
        {"three cards, one unnamed", 3, {"A", "", "C"}, {"A", "C"}, true, "ZK-WAVE-410 Series Settings Program"},
        {"two unnamed cards", 2, {"", ""}, {"No Card Found"}, true, "No ZK-WAVE-410 Series Card Found"},
        {"unnamed, no series", 2, {"", ""}, {"No Card Found"}, false, "No ZK-WAVE-410 Found"},
        {"a negative count", -3, {"A"}, {"No Card Found"}, true, "No ZK-WAVE-410 Series Card Found"},
        {"a name over two lines",
         1,
         {"Slot 1\r\nBase 0x300"},
         {"Slot 1", "Base 0x300"},
         true,
         "ZK-WAVE-410 Series Settings Program"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CheckRow([&] {
            // Each row rebuilds the fixture, so the page, the environment and reports start fresh.
            TearDown();
            SetUp();
            sup->bSeries = c.series;
            // bSeries is set before Build so the header chosen at start-up reflects it.
            Build(c.count, c.names);
            ASSERT_NE(sup->PCIForm, nullptr);
            EXPECT_TRUE(DriverBound);
            EXPECT_EQ(List(), c.list);
            EXPECT_EQ(sup->HeaderLabel()->Caption(), c.header);
            EXPECT_TRUE(sup->PCIForm->Widget()->isVisible());  // opens at once, during start-up
        });
    }
}

// A list longer than the window's page size makes it taller, the button
// still under the list, and shows every card.
TEST_F(Cards, AListLongerThanThePageShowsEveryCard) {
    std::vector<String> names;
    for (int i = 1; i <= 12; ++i) names.push_back("ZK-WAVE-410 in slot " + std::to_string(i) + ", base 0x300");
    Build(12, names);
    TPCIForm& form = *static_cast<TPCIForm*>(sup->PCIForm);
    Settle();
    // Width stays at 305 while height grows past the 122 of a short list; the list ends 33 above
    // the bottom and the button sits 25 above it, as 97 = 122 - 25 in the short case.
    EXPECT_EQ(form.ClientWidth(), 305);
    EXPECT_GT(form.ClientHeight(), 122);
    EXPECT_EQ(form.PCIMemo->BoundsRect(), Bounds(0, 0, 305, form.ClientHeight() - 33));
    EXPECT_EQ(form.CloseButton->Top(), form.ClientHeight() - 25);
    // A scroll maximum of 0 means every line fits without scrolling.
    EXPECT_EQ(static_cast<QPlainTextEdit*>(form.PCIMemo->Widget())->verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(List().Count(), 12);
}

// The File menu as the program fills it on any page.
const std::vector<String> ProgramFileEntries = {
    "&Open Setup\u2026", "&Save Setup\u2026", "-", "&Factory Settings", "-", "Setup S&heet\u2026", "-", "&Exit"};

TEST_F(Cards, TheWindowAndTheMenuEntry) {
    sup->UseCardNameB = true;
    sup->CardNameB = "ZK-B";
    Build(1, {"A"});
    TPCIForm& form = *static_cast<TPCIForm*>(sup->PCIForm);
    // UseCardNameB puts CardNameB into the caption, the header, the help text and the menu entry.
    EXPECT_EQ(form.Caption(), "ZK-B Cards installed");
    EXPECT_EQ(form.ClientWidth(), 305);
    EXPECT_EQ(form.ClientHeight(), 122);
    EXPECT_EQ(form.PCIMemo->BoundsRect(), Bounds(0, 0, 305, 89));
    EXPECT_EQ(form.CloseButton->BoundsRect(), Bounds(115, 97, 73, 25));  // one left of centre, as built
    EXPECT_EQ(sup->HeaderLabel()->Caption(), "ZK-B Series Settings Program");
    EXPECT_NE(sup->HelpForm->HelpRich->PlainText().find("click \"Display ZK-B Cards Installed\" under the File menu"),
              String::npos);

    std::vector<String> entries = ProgramFileEntries;
    // The entry goes first in the File menu, ahead of the program's own entries.
    entries.insert(entries.begin(), "Display ZK-B Cards Installed");
    EXPECT_EQ(FileEntries(), entries);
    TMenuItem* entry = Page<TMenuItem>("File1").Items(0);
    EXPECT_EQ(entry->Name(), "DisplayPCI");
    EXPECT_EQ(entry->Owner(), &Page<TMenuItem>("File1"));
    form.CloseButton->Click();
    EXPECT_FALSE(form.Widget()->isVisible());
    entry->Click();
    EXPECT_TRUE(form.Widget()->isVisible());
    form.Close();
    // Both the menu entry and DisplayClick reopen a hidden window.
    MainForm->DisplayClick(nullptr);
    EXPECT_TRUE(form.Widget()->isVisible());
}

TEST_F(Cards, NoEntryWithoutAFileMenuToHoldIt) {
    // Renaming the menu to File is enough to stop the entry from being added.
    Page<TMenuItem>("File1").SetCaption("File");
    Build(1, {"A"});
    EXPECT_EQ(FileEntries(), ProgramFileEntries);
    EXPECT_NE(sup->PCIForm, nullptr);  // the window is built all the same

    TearDown();
    SetUp();
    // With no main menu at all the listing still fills the window.
    MainForm->SetMenu(nullptr);
    Build(1, {"A"});
    EXPECT_EQ(FileEntries(), ProgramFileEntries);
    EXPECT_EQ(List(), (TStrings{"A"}));
}

TEST_F(Cards, AnErrorFromTheHandlerLeavesTheRestUndoneAndIsReported) {
    setenv("TRAXDRV_TEST_CARDS", "2", 1);
    // The handler throws on its first call, so no card is listed.
    sup->OnGetCardString = [](TObject*, std::int32_t) -> String { throw std::runtime_error("Card 0 does not answer"); };
    MainForm->Show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !reports.empty(); }, 5000));
    // Exactly one report, carrying the exception's own text.
    EXPECT_EQ(reports, (std::vector<String>{"Card 0 does not answer"}));
    // After the error the header stays empty, help is not left pending and the timer is stopped.
    EXPECT_EQ(sup->HeaderLabel()->Caption(), "");
    EXPECT_FALSE(sup->ShowHelpPending());
    EXPECT_FALSE(sup->Timer().Active());
}

}  // namespace
