// Start-up on the real page: the supporter's one-time build at the first
// idle moment, the help shown once by the timer, the Help menu commands.

#include <gtest/gtest.h>

#include <QTextBlock>
#include <QTextDocument>

#include <functional>
#include <utility>
#include <vector>

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include "app/main_form.h"
#include "app/setup_sheet_form.h"
#include "driver/lltraxdrv.h"
#include "setupctrls/board_highlight.h"
#include "setupctrls/help_form.h"
#include "setupctrls/pci_form.h"
#include "setupctrls/popup_form.h"
#include "setupctrls/setup_supporter.h"
#include "setupctrls/tech_form.h"
#include "support/real_page.h"
#include "support/text_runs.h"
#include "toolkit/components/timer.h"
#include "toolkit/controls/button.h"
#include "toolkit/controls/label.h"
#include "toolkit/controls/rich_edit.h"
#include "toolkit/forms/application.h"
#include "toolkit/forms/menus.h"
#include "toolkit/graphics/rtf.h"

namespace {

struct Startup : RealPage {
    void SetUp() override {
        RealPage::SetUp();
        sup = MainForm->SetSup;
    }
    int Named(const String& name) const {
        int n = 0;
        for (int i = 0; i < MainForm->ComponentCount(); ++i) n += MainForm->Components(i)->Name() == name;
        return n;
    }
    // Shown and past the first idle moment, whose handler empties the slot.
    static void Start() {
        MainForm->Show();
        ASSERT_TRUE(QTest::qWaitFor([] { return !Application->OnIdle; }, 5000));
    }
    static int VisibleWindows() {
        int n = 0;
        for (QWidget* window : QApplication::topLevelWidgets()) n += window->isVisible();
        return n;
    }
    TSetupSupporter* sup = nullptr;
};

// Watches the main window's own creation handler run.
class TWatchedMainForm : public TMainForm {
public:
    using TMainForm::TMainForm;
    static TWatchedMainForm* reference;
    bool referenceSetDuringCreate = false;
    bool applicationKnewItDuringCreate = true;
    void Loaded() override {
        TMainForm::Loaded();
        TNotifyEvent formCreate = OnCreate;
        OnCreate = [this, formCreate](TObject* sender) {
            referenceSetDuringCreate = reference == this;
            applicationKnewItDuringCreate = Application->MainForm() == this;
            formCreate(sender);
        };
    }
};
TWatchedMainForm* TWatchedMainForm::reference = nullptr;

TEST(Creation, TheReferenceIsSetBeforeFormCreateAndTheApplicationLearnsOfItAfter) {
    TForm* previous = Application->MainForm();
    ASSERT_EQ(previous, nullptr);
    Application->CreateForm(TWatchedMainForm::reference, MainFormDefinition);
    TWatchedMainForm* form = TWatchedMainForm::reference;
    EXPECT_TRUE(form->referenceSetDuringCreate);
    EXPECT_FALSE(form->applicationKnewItDuringCreate);
    EXPECT_EQ(Application->MainForm(), form);
    EXPECT_TRUE(bool(Application->OnIdle));  // FormCreate ran
    delete form;
    Application->OnIdle = nullptr;
}

TEST_F(Startup, TheSupporterBuildsOnceAtTheFirstIdleMoment) {
    EXPECT_EQ(sup->CompanyName, "ZELKOR");
    EXPECT_EQ(sup->CardName(), "ZK-WAVE-410");
    EXPECT_EQ(sup->Channels, 4);
    EXPECT_TRUE(bool(Application->OnIdle));  // armed by FormCreate
    // Nothing built yet: the Help menu's commands show nothing.
    const int shown = VisibleWindows();
    Page<TMenuItem>("Howtousethisprogram1").Click();
    MainForm->DisplayClick(nullptr);
    EXPECT_EQ(VisibleWindows(), shown);
    EXPECT_EQ(sup->HelpForm, nullptr);

    const int loads = DriverLoadAttempts();
    Start();
    EXPECT_EQ(DriverLoadAttempts(), loads);  // no card-listing handler: the driver stays unloaded
    EXPECT_FALSE(bool(Application->OnIdle));
    ASSERT_NE(sup->HelpForm, nullptr);
    ASSERT_NE(sup->TechForm, nullptr);
    EXPECT_EQ(sup->PCIForm, nullptr);
    ASSERT_NE(sup->HeaderLabel(), nullptr);
    EXPECT_EQ(sup->HeaderLabel()->Caption(), "ZK-WAVE-410 Series Settings Program");
    EXPECT_EQ(sup->HeaderLabel()->Align(), TAlign::alTop);
    EXPECT_EQ(sup->HeaderLabel()->Width(), MainForm->ClientWidth());
    EXPECT_TRUE(sup->HeaderLabel()->Font().Style() & fsBold);
    EXPECT_TRUE(sup->ShowHelpPending());
    EXPECT_TRUE(sup->Timer().Active());
    EXPECT_EQ(sup->Timer().Interval(), 100);

    // The timer's first tick shows the help; the idle moments on the way build nothing more.
    ASSERT_TRUE(QTest::qWaitFor([&] { return sup->HelpForm->Widget()->isVisible(); }, 2000));
    EXPECT_FALSE(sup->ShowHelpPending());
    EXPECT_FALSE(sup->Timer().Active());
    EXPECT_EQ(Named("HelpForm"), 1);
    EXPECT_EQ(Named("TechForm"), 1);
    EXPECT_EQ(Named("HeaderLabel"), 1);

    // No installed-cards window on this page.
    const int withHelp = VisibleWindows();
    MainForm->DisplayClick(nullptr);
    EXPECT_EQ(VisibleWindows(), withHelp);
}

TEST_F(Startup, TheLooksNotOnTheFirstPaintAreMadeAtTheIdleMomentsAfterIt) {
    std::vector<TBoardHighlight*> highlights;
    for (int i = 0; i < MainForm->ComponentCount(); ++i)
        if (auto* h = dynamic_cast<TBoardHighlight*>(MainForm->Components(i))) highlights.push_back(h);
    ASSERT_EQ(highlights.size(), 11u);
    Start();
    auto made = [&] {
        for (TBoardHighlight* h : highlights)
            if (!h->Prepared() || h->LaterLooksPending()) return false;
        return true;
    };
    // Made without anyone asking for them (asking would make them at once).
    EXPECT_TRUE(QTest::qWaitFor(made, 2000));
}

TEST_F(Startup, WithoutTheDriverTheCardListSaysNoCard) {
    sup->OnGetCardString = [](TObject*, std::int32_t) -> String { return "never asked"; };
    Start();
    EXPECT_FALSE(DriverBound);
    EXPECT_EQ(GetNumCards, nullptr);
    ASSERT_NE(sup->PCIForm, nullptr);
    EXPECT_EQ(static_cast<TPCIForm*>(sup->PCIForm)->PCIMemo->Lines(), (TStrings{"No Card Found"}));
    EXPECT_EQ(sup->HeaderLabel()->Caption(), "No ZK-WAVE-410 Series Card Found");
}

TEST_F(Startup, WithoutSeriesTheHeaderNamesTheCardAlone) {
    sup->bSeries = false;
    Start();
    EXPECT_EQ(sup->HeaderLabel()->Caption(), "ZK-WAVE-410 Settings Program");
}

// A name holding a right-to-left override or a line break, which the
// program puts into its own words, cannot reorder or break them: it is set
// apart between isolates, its break shown as a symbol.
TEST_F(Startup, ANameCannotReorderTheWordsAroundIt) {
    // An override of its own is dropped; its Hebrew letter is set apart.
    const String rlo = "\u202E", fsi = "\u2068", pdi = "\u2069", alef = "\u05D0";
    sup->CardNameA = "ZK" + rlo + "410" + alef;
    sup->CompanyName = "Zel\nkor";
    Start();
    EXPECT_EQ(sup->HeaderLabel()->Caption(), fsi + "ZK410" + alef + pdi + " Series Settings Program");
    QTextDocument help;
    ReadRtf(ComposeHelpDocument({sup->CompanyName, sup->CardNameA, " Series", false, false}), help);
    const QString first = help.begin().text();
    EXPECT_EQ(first.toStdString(), "Zel\u240Akor " + fsi + "ZK410" + alef + pdi + " Series Settings Program");
}

TEST_F(Startup, TheTimerShowsTheHelpOnceAndTheMenuAgain) {
    Start();
    THelpForm& help = *sup->HelpForm;
    EXPECT_FALSE(help.Widget()->isVisible());
    sup->Timer().Tick();
    EXPECT_TRUE(help.Widget()->isVisible());
    EXPECT_FALSE(sup->ShowHelpPending());
    EXPECT_FALSE(sup->Timer().Active());
    // Centred on the main window at its first showing.
    EXPECT_EQ(help.Left(), MainForm->Left() + (MainForm->Width() - help.Width()) / 2);
    EXPECT_EQ(help.Top(), MainForm->Top() + (MainForm->Height() - help.Height()) / 2);
    EXPECT_TRUE(QTest::qWaitFor([&] { return help.StartButton->Focused(); }, 2000));

    help.SetBounds(10, 20, help.Width(), help.Height());
    help.Close();
    EXPECT_FALSE(help.Widget()->isVisible());
    Page<TMenuItem>("Howtousethisprogram1").Click();
    EXPECT_TRUE(help.Widget()->isVisible());
    EXPECT_EQ(help.Left(), 10);  // it keeps its place
    MainForm->Closehelpdialog1Click(nullptr);
    EXPECT_FALSE(help.Widget()->isVisible());
}

TEST_F(Startup, StartEnterAndEscOpenTheFirstSpotPinned) {
    Start();
    THelpForm& help = *sup->HelpForm;
    // The rows run in turn on one start-up: each begins where the one before
    // ended (the popup closed), so a failing row ends the table on purpose.
    for (int key : {0, int(Qt::Key_Return), int(Qt::Key_Escape)}) {
        SCOPED_TRACE(key);
        Page<TMenuItem>("Howtousethisprogram1").Click();
        ASSERT_TRUE(QTest::qWaitFor([&] { return help.StartButton->Focused(); }, 2000));
        if (key) QTest::keyClick(help.StartButton->Widget(), Qt::Key(key));
        else help.StartButton->Click();
        TBoardHighlight& first = Page<TBoardHighlight>("AnalogRangeHighlight0");
        ASSERT_TRUE(QTest::qWaitFor([&] { return first.Popup() && first.Popup()->Widget()->isVisible(); }, 2000));
        EXPECT_FALSE(help.Widget()->isVisible());
        EXPECT_TRUE(first.Pinned());
        EXPECT_TRUE(Page<TBoardHighlight>("AnalogRangeHighlight1").Lit());
        first.Popup()->Close();
        ASSERT_FALSE(first.Popup()->Widget()->isVisible());  // or the next key would prove nothing
    }
}

TEST_F(Startup, HelpAndSupportWindowGeometry) {
    Start();
    THelpForm& help = *sup->HelpForm;
    EXPECT_EQ(help.Caption(), "Instructions for Settings utility");
    EXPECT_EQ(help.FormStyle(), TFormStyle::fsStayOnTop);
    // The test screen is 1280 x 1024: scaled by 1.6 from 305 x 138, then
    // taller by what the text needs in our fonts (window_text_test.cpp); the
    // text follows every edge, the button the bottom one.
    EXPECT_EQ(help.ClientWidth(), 488);
    const int helpTaller = help.ClientHeight() - 221;
    EXPECT_GE(helpTaller, 0);
    EXPECT_EQ(help.HelpRich->BoundsRect(), Bounds(0, 24, 488, 73 + 83 + helpTaller));
    EXPECT_EQ(help.StartButton->BoundsRect(), Bounds(157, 105 + 83 + helpTaller, 173, 25));  // still centred
    EXPECT_LE(help.HelpLabel->Height(), 24);
    EXPECT_EQ(help.HelpLabel->Caption(), "How to use this program");
    EXPECT_NE(help.HelpRich->PlainText().find("ZELKOR ZK-WAVE-410 Series Settings Program"), String::npos);

    TTechForm& tech = *sup->TechForm;
    EXPECT_EQ(tech.Caption(), "Technical Support");
    EXPECT_EQ(tech.ClientWidth(), 305);
    const int techTaller = tech.ClientHeight() - 122;
    EXPECT_GE(techTaller, 0);
    EXPECT_EQ(tech.TechMemo->BoundsRect(), Bounds(0, 0, 305, 89 + techTaller));
    EXPECT_EQ(tech.CloseButton->BoundsRect(), Bounds(116, 97 + techTaller, 73, 25));
    TStrings lines = tech.TechMemo->Lines();
    ASSERT_EQ(lines.Count(), 3);
    EXPECT_EQ(lines[1], "");
    EXPECT_NE(lines[0].find("and ZELKOR stands ready"), String::npos);
    EXPECT_NE(lines[0].find("You can call us " + sup->CallHow + " for any of your product questions."), String::npos);
    EXPECT_NE(sup->CallHow.find("555-01"), String::npos);
    EXPECT_EQ(lines[2].rfind("In order to provide", 0), 0u);

    Page<TMenuItem>("TechnicalSupport1").Click();
    EXPECT_TRUE(tech.Widget()->isVisible());
    tech.CloseButton->Click();
    EXPECT_FALSE(tech.Widget()->isVisible());
}

// The whole help document the page composes, as the help window reads it:
// the coloured and bold runs carry exactly their words.
TEST_F(Startup, TheHelpShowsItsColouredRuns) {
    Start();
    const QColor grey(64, 64, 64), yellow(255, 255, 64), blue(64, 64, 255), red(255, 64, 64);
    std::vector<TextRun> marked;
    for (const TextRun& run : Runs(*sup->HelpForm->HelpRich->Document())) {
        EXPECT_TRUE(run.colour.isValid()) << run;  // the colour table's first entry is grey, not "auto"
        if (run.colour != grey || run.bold) marked.push_back(run);
    }
    EXPECT_EQ(marked, (std::vector<TextRun>{
                          {"ZELKOR ZK-WAVE-410 Series Settings Program", grey, true},
                          {"Yellow circles", yellow, true},
                          {"Blue circles", blue, true},
                          {"Red circles", red, true},
                          {"setup circles", yellow, false},
                          {"calibration circles", red, false},
                          {"setup", yellow, false},
                          {"features", blue, false},
                          {"calibration", red, false},
                      }));
    EXPECT_EQ(QString::fromStdString(sup->HelpForm->HelpRich->PlainText()),
              "ZELKOR ZK-WAVE-410 Series Settings Program\n\n"
              "This program will help you configure the option jumpers and settings associated with this product. "
              "You should have the product in-hand when first using this program.\n\n"
              "Yellow circles provide information on configuring jumpers and switches.\n\n"
              "Blue circles are informational only. They provide information on standard and optional features of "
              "the product family.\n\n"
              "Red circles handle calibration and types of configuration that require actually controlling the "
              "hardware device. Run this settings program again once the card is installed. Repeat the setup "
              "circles (using the same settings) to configure this program, then perform the calibration circles."
              "\n\n"
              "Mouse over the highlight circles to see configuration or information popups for setup, features, and "
              "calibration. Click a highlight circle to make its popup remain on-screen. You can have all or as many "
              "of these popups onscreen at the same time as you desire.\n\n");
}

}  // namespace

// Closing the main window used to hide it only: a pinned popup or the support
// window kept the run loop, and the process, going. The setup sheet is open too.
TEST_F(Startup, ClosingTheMainWindowEndsTheRunWhateverElseIsOpen) {
    const std::vector<std::pair<const char*, std::function<void()>>> closings = {
        {"close request", [] { MainForm->Widget()->close(); }},
        {"File > Exit", [] { Page<TMenuItem>("Exit2").Click(); }},
    };
    for (const auto& [how, closeMain] : closings) {
        SCOPED_TRACE(how);
        if (!MainForm) Application->CreateForm(MainForm, MainFormDefinition);
        bool othersOpen = false;
        // Once the supporter has built its windows: the support window, the
        // help window and the first spot's popup, pinned, then the close.
        QTimer driver;
        driver.setInterval(10);
        QObject::connect(&driver, &QTimer::timeout, [&] {
            TSetupSupporter* s = MainForm->SetSup;
            if (Application->OnIdle || !s->HelpForm) return;
            driver.stop();
            Page<TMenuItem>("TechnicalSupport1").Click();
            s->HelpForm->StartButton->Click();
            Page<TMenuItem>("Howtousethisprogram1").Click();
            MainForm->SetupSheetClick(nullptr);
            TBoardHighlight& first = Page<TBoardHighlight>("AnalogRangeHighlight0");
            othersOpen = first.Pinned() && first.Popup()->Widget()->isVisible() && s->TechForm->Widget()->isVisible() &&
                         s->HelpForm->Widget()->isVisible() && MainForm->SetupSheet->Widget()->isVisible();
            closeMain();
        });
        driver.start();
        QTimer watchdog;  // a run that does not end fails instead of hanging
        watchdog.setSingleShot(true);
        QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(1); });
        watchdog.start(5000);
        EXPECT_EQ(Application->Run(), 0);
        EXPECT_TRUE(othersOpen);
        EXPECT_TRUE(Application->Terminated());
        delete MainForm;
        MainForm = nullptr;
        Application->OnIdle = nullptr;
    }
}
