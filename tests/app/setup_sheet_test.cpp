// The setup sheet: the board as it must be set for the page's choices,
// following them while it is open, and its printed, saved and copied forms.

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cstdio>

#include "app/main_form.h"
#include "app/setup_sheet.h"
#include "app/setup_sheet_form.h"
#include "setupctrls/board_image.h"
#include "setupctrls/radio_panel.h"
#include "support/case_row.h"
#include "support/real_page.h"
#include "toolkit/controls/button.h"
#include "toolkit/controls/page_preview.h"
#include "toolkit/controls/panel.h"
#include "toolkit/controls/print_page.h"
#include "toolkit/controls/radio_button.h"
#include "toolkit/controls/radio_group.h"
#include "toolkit/core/clipboard.h"
#include "toolkit/forms/application.h"
#include "toolkit/forms/file_dialogs.h"
#include "toolkit/forms/menus.h"

namespace {

using enum TJumperState;

// Text placed before range values in the expected rows, the copied text and the searched PDF text,
// so that these compare equal to what the sheet itself writes.
const String PlusMinus = "\xC2\xB1";

// Every test starts with the page shown and the sheet opened through its File menu entry, with the
// day fixed so that subtitles and the copied heading can be compared exactly.
struct Sheet : RealPage {
    void SetUp() override {
        RealPage::SetUp();
        ShowPage();
        ASSERT_NE(SheetEntry(), nullptr);
        SheetEntry()->Click();
        // The form is read from MainForm only after the click, so the menu entry is what brings it
        // up. The asserts stop the test if the entry or the form is missing.
        sheet = MainForm->SetupSheet;
        ASSERT_NE(sheet, nullptr);
        // Today is replaced and then Refresh is called so the page is rebuilt with the fixed day.
        // Without Refresh, the page built when the sheet opened would keep the clock's day.
        sheet->Today = [] { return String("2024-05-17"); };
        sheet->Refresh();
        Settle();
    }
    void TearDown() override {
        // The dialog hooks are cleared so that a stub set by one test, or by one case of a loop
        // that calls TearDown and SetUp itself, cannot answer a dialog in the next.
        TSaveDialog::ExecuteHook = nullptr;
        PrintDialogHook = nullptr;
        RealPage::TearDown();
    }
    // Matches the caption exactly, including its accelerator ampersand and ellipsis. It returns
    // nullptr when no item matches, so callers can assert on it.
    static TMenuItem* SheetEntry() {
        TMenuItem& file = Page<TMenuItem>("File1");
        for (int i = 0; i < file.Count(); ++i)
            if (file.Items(i)->Caption() == "Setup S&heet\u2026") return file.Items(i);
        return nullptr;
    }
    // The popup's menu entry, pinned open, its panel painted.
    static TRadioPanel& OpenPopup(const String& entry, const String& panel) {
        // Items(1) is the second top-level menu. Every entry whose caption matches is clicked. The
        // wait gives the panel up to 2000 ms to show, and a timeout is reported with the entry's
        // caption while the panel is still returned.
        TMenuItem* settings = Page<TMainMenu>("MainMenu1").Items()->Items(1);
        for (int i = 0; i < settings->Count(); ++i)
            if (settings->Items(i)->Caption() == entry) settings->Items(i)->Click();
        TRadioPanel& p = Page<TRadioPanel>(panel);
        EXPECT_TRUE(QTest::qWaitFor([&] { return p.Showing(); }, 2000)) << entry;
        return p;
    }
    TSetupSheetForm* sheet = nullptr;
};

// Runs a command and gives what it wrote to its standard output.
String Output(const String& command) {
    // Reads the pipe until fread returns 0. If popen fails, the result is empty, so the callers'
    // regex asserts fail instead of crashing. Only standard output is read, which is why callers
    // add 2>&1.
    String out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
        pclose(pipe);
    }
    return out;
}

// These are the rows at the page's start, one per option, each with its jumper and cap pairs. The
// last field stays empty while the choice is the factory one. In the cases below it holds the
// factory choice once the row differs, for example "USB Power" after external power is chosen.
const std::vector<TSheetRow> DefaultRows = {
    {"Power", "USB Power", {{"JP1", "VUSB"}}, ""},
    {"Analog Range",
     PlusMinus + "10V",
     {{"JP3, upper", "BIP"}, {"JP3, lower", "BIP"}, {"Gain, below JP3", "open (10V)"}},
     ""},
    {"DIO Bias bits 0-3", "Pull Up", {{"JP2, lower", "5V"}}, ""},
    {"DIO Bias bits 4-7", "Pull Up", {{"JP2, upper", "5V"}}, ""},
};

// Esc only hides the form. The pointer comparison after the second click shows that the same form
// is reused, not rebuilt.
TEST_F(Sheet, TheFileMenuOpensItAndEscClosesIt) {
    ASSERT_NE(SheetEntry(), nullptr);

    EXPECT_EQ(sheet->Caption(), "Setup Sheet");
    EXPECT_EQ(sheet->Owner(), MainForm);
    EXPECT_TRUE(sheet->Widget()->isVisible());
    EXPECT_EQ(sheet->BorderStyle(), TFormBorderStyle::bsSizeable);
    QTest::keyClick(sheet->Widget(), Qt::Key_Escape);
    Settle();
    EXPECT_FALSE(sheet->Widget()->isVisible());
    SheetEntry()->Click();  // the same window again, kept while hidden
    EXPECT_EQ(MainForm->SetupSheet, sheet);
    EXPECT_TRUE(sheet->Widget()->isVisible());
}

// Each case changes one option on a fresh page. The expected table is DefaultRows with just that
// row replaced: for example, external power replaces row 0 and leaves rows 1 to 3 as they are.
TEST_F(Sheet, TheTableFollowsEachOption) {
    EXPECT_EQ(sheet->Rows(), DefaultRows);
    struct Case {
        const char* what;
        std::function<void(TMainForm&)> change;
        std::size_t row;
        TSheetRow shown;
    };
    const Case cases[] = {
        {"external power",
         [](TMainForm& f) { f.ExternalPowerRadio->SetChecked(true); },
         0,
         {"Power", "External Power", {{"JP1", "VEXT"}}, "USB Power"}},
        {"0-5V chosen",
         [](TMainForm& f) { f.RangeRadios->SetItemIndex(1); },
         1,
         {"Analog Range",
          "0-5V",
          {{"JP3, upper", "UNI"}, {"JP3, lower", "UNI"}, {"Gain, below JP3", "5V"}},
          PlusMinus + "10V"}},
        {"the gain jumper clicked",
         [](TMainForm& f) { f.RangeJumperGain->Click(); },
         1,
         {"Analog Range",
          PlusMinus + "2.5V",
          {{"JP3, upper", "BIP"}, {"JP3, lower", "BIP"}, {"Gain, below JP3", "2.5V"}},
          PlusMinus + "10V"}},
        {"bits 0-3 pulled down",
         [](TMainForm& f) { f.PullRadios0->SetItemIndex(2); },
         2,
         {"DIO Bias bits 0-3", "Pull Down", {{"JP2, lower", "GND"}}, "Pull Up"}},
        {"bits 4-7 unbiased by their jumper",
         [](TMainForm& f) {
             // Two clicks step the jumper on from its starting cap position to the one the row
             // expects: Unbiased, with JP2 upper open.
             f.PullJumper1->Click();
             f.PullJumper1->Click();
         },
         3,
         {"DIO Bias bits 4-7", "Unbiased", {{"JP2, upper", "open"}}, "Pull Up"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Restarting the fixture gives each case a fresh page and a reopened sheet, so that no
        // earlier change leaks into the comparison with DefaultRows.
        TearDown();
        SetUp();
        c.change(*MainForm);
        std::vector<TSheetRow> expected = DefaultRows;
        expected[c.row] = c.shown;
        EXPECT_EQ(sheet->Rows(), expected);
        // The page shown and printed has the new choice too.
        const auto& cells = sheet->Page().Rows;
        // The page's rows are lists of cell strings, and cell 1 holds the choice. Finding the new
        // choice there shows that the printed page was rebuilt, not only Rows().
        EXPECT_NE(std::find_if(cells.begin(), cells.end(), [&](const auto& r) { return r[1] == c.shown.Choice; }),
                  cells.end());
    }
}

// What differs from the factory settings is marked in words, not by colour,
// and the sheet names the setup file it shows and when that was saved.
TEST_F(Sheet, MarksWhatDiffersFromTheFactoryAndNamesTheSetupFile) {
    // With nothing changed there are four columns. A fifth column, "Factory setting", appears once
    // any choice differs.
    EXPECT_EQ(sheet->Page().Columns.size(), 4u);  // nothing differs: no marks, no column for them
    EXPECT_EQ(sheet->Page().Subtitle, "Options and jumper caps as chosen on 2024-05-17");

    QTemporaryDir dir;
    const String path = dir.filePath("bench-3.zksetup").toStdString();
    MainForm->RangeRadios->SetItemIndex(1);
    // Saving adds a second subtitle line that names the file and its save time. The regex checks
    // only the minute-precision format, since the time itself varies.
    MainForm->Document().Save(path);
    const TPrintPage& page = sheet->Page();
    EXPECT_EQ(page.Columns.back(), "Factory setting");
    const std::vector<String> range = {"Analog Range *", "0-5V", "JP3, upper", "UNI", PlusMinus + "10V"};
    const std::vector<String> power = {"Power", "USB Power", "JP1", "VUSB", ""};
    // Even an unchanged row has five cells once the factory column exists: unmarked, with an empty
    // last cell. The changed row gets a " *" after its option and shows its factory value.
    EXPECT_EQ(page.Rows[1], range);
    EXPECT_EQ(page.Rows[0], power);
    EXPECT_NE(page.Note.find("Options marked with * differ from the factory settings"), String::npos) << page.Note;
    const QRegularExpression named("^Options and jumper caps as chosen on 2024-05-17\n"
                                   R"(Setup file bench-3.zksetup, saved \d{4}-\d\d-\d\d \d\d:\d\d$)");
    EXPECT_TRUE(named.match(QString::fromStdString(page.Subtitle)).hasMatch()) << page.Subtitle;
    // The tab-separated text carries the same mark and the same factory column as the page.
    EXPECT_NE(sheet->Text().find("Analog Range *\t0-5V\tJP3, upper\tUNI\t" + PlusMinus + "10V\n"), String::npos);

    // No Refresh is called here: the open sheet updates as soon as the choice changes. Because the
    // saved file no longer matches, the subtitle gains ", with changes made since".
    MainForm->PullRadios1->SetItemIndex(2);  // the open sheet follows, and says the file is behind
    EXPECT_EQ(sheet->Page().Rows.back()[0], "DIO Bias bits 4-7 *");
    EXPECT_NE(sheet->Page().Subtitle.find(", with changes made since"), String::npos) << sheet->Page().Subtitle;
    // Going back to the factory settings gives exactly the starting rows again, with no marks left
    // behind.
    MainForm->Document().ToFactory();
    EXPECT_EQ(sheet->Rows(), DefaultRows);
}

// Paper holds more than the screen: the sheet's photo is drawn from the
// photo with twice the pixels, pixel for pixel, even where the screen did
// not need it.
TEST_F(Sheet, ThePhotoIsPrintedFromTheSharpestPictureThereIs) {
    TBoardImage& board = Page<TBoardImage>("BoardImage1");
    // The screen's picture is 600 by 446. The sharpest one has twice the pixels each way but still
    // reports a Width of 600, so only its pixel count differs.
    ASSERT_EQ(board.Picture().Graphic()->Image().size(), QSize(600, 446));  // this screen's
    const TGraphic* sharpest = board.Picture().Sharpest();
    ASSERT_EQ(sharpest->Image().size(), QSize(1200, 892));
    EXPECT_EQ(sharpest->Width(), 600);
    const QImage& printed = sheet->Page().Picture->Image();
    ASSERT_EQ(printed.size(), QSize(1200, 892));
    // The three points lie in different parts of the picture, so a crop or an offset in the
    // printed copy would show at one of them at least.
    for (QPoint at : {QPoint(1000, 100), QPoint(300, 600), QPoint(1100, 850)})
        EXPECT_EQ(printed.pixel(at), sharpest->Image().pixel(at)) << at.x() << ", " << at.y();
}

TEST_F(Sheet, CopyPutsTheTableOnTheClipboard) {
    // The clipboard is filled first, so the check also shows that the copy replaced what was
    // there.
    SetClipboardText("something else");
    sheet->CopyButton->Click();
    // After the heading and the column names, each jumper gets one line. A row's second and third
    // jumpers leave the option and setting cells empty.
    EXPECT_EQ(ClipboardText(), "ZK-WAVE-410 Setup Sheet, 2024-05-17\n"
                               "Option\tSetting\tJumper\tCap position\n"
                               "Power\tUSB Power\tJP1\tVUSB\n"
                               "Analog Range\t" +
                                   PlusMinus +
                                   "10V\tJP3, upper\tBIP\n"
                                   "\t\tJP3, lower\tBIP\n"
                                   "\t\tGain, below JP3\topen (10V)\n"
                                   "DIO Bias bits 0-3\tPull Up\tJP2, lower\t5V\n"
                                   "DIO Bias bits 4-7\tPull Up\tJP2, upper\t5V\n");
}

// The sheet finds the board by its class wherever the page nests it: a
// board moved into a panel still gives the sheet its photo.
TEST_F(Sheet, FindsTheBoardNestedInAPanel) {
    TBoardImage& board = Page<TBoardImage>("BoardImage1");
    EXPECT_EQ(MainForm->SheetBoard(), &board);
    // The panel is owned by the form. The board is put back on the form before the panel is
    // deleted, leaving the page as the other tests expect it.
    auto* holder = new TPanel(MainForm);
    holder->SetParent(MainForm);
    board.SetParent(holder);
    EXPECT_EQ(MainForm->SheetBoard(), &board);
    board.SetParent(MainForm);
    delete holder;
}

// Every pixel of a popup's jumper drawing, its panel's background aside,
// stands the same on the sheet's photo: same caps, same drawing.
TEST_F(Sheet, ThePhotosJumpersAreThePopupsJumpers) {
    TMainForm& f = *MainForm;
    const std::vector<std::pair<const char*, std::function<void()>>> states = {
        {"the page's start", [] {}},
        {"every option changed",
         [&] {
             f.ExternalPowerRadio->SetChecked(true);
             f.RangeRadios->SetItemIndex(1);
             f.PullRadios0->SetItemIndex(2);
             f.PullRadios1->SetItemIndex(1);
         }},
    };
    // The popups are opened once, before both states, and stay open while the options change under
    // them.
    TRadioPanel* panels[] = {&OpenPopup("&Power", "PowerPanel"), &OpenPopup("&Analog Range", "AnalogRangePanel"),
                             &OpenPopup("&DIO Bias(Pull)", "PullPanel")};
    for (const auto& [what, change] : states) {
        SCOPED_TRACE(what);
        CheckRow([&] {
            change();
            for (TRadioPanel* panel : panels) Grab(*panel);  // painted now, in the current state
            const TThreeJumper* jumpers[] = {f.PowerJumper,     f.RangeJumperPolarity0, f.RangeJumperPolarity1,
                                             f.RangeJumperGain, f.PullJumper0,          f.PullJumper1};
            // The places come out in the same order as the jumpers array, so places[i] is where
            // jumpers[i] sits on the photo.
            const std::vector<TPhotoJumper> places = PhotoJumpers(f.SheetState(), f.SheetJumperLooks());
            ASSERT_TRUE(sheet->Page().Picture);
            const QImage& photo = sheet->Page().Picture->Image();
            for (std::size_t i = 0; i < std::size(jumpers); ++i) {
                SCOPED_TRACE(jumpers[i]->Name());
                const QImage& drawn = jumpers[i]->OutputBitmap().Image();
                // Each jumper's drawing is 43 by 18 pixels, the size of the box the photo is
                // compared over.
                ASSERT_EQ(drawn.size(), QSize(43, 18));
                const TRect box = SheetJumperBox(places[i].X, places[i].Y);
                const TColor panel = ColorToRGB(jumpers[i]->Parent()->Color());
                // The parent's colour goes through ColorToRGB before the bytes are split out, so
                // that a system colour becomes the RGB the drawing actually shows.
                const QRgb background = qRgb(GetRValue(panel), GetGValue(panel), GetBValue(panel));
                int compared = 0, differing = 0;
                for (int y = 0; y < 18; ++y)
                    for (int x = 0; x < 43; ++x) {
                        if (drawn.pixel(x, y) == background) continue;
                        ++compared;
                        if (photo.pixel(box.Left + x, box.Top + y) != drawn.pixel(x, y)) ++differing;
                    }
                // 43 times 18 is 774 pixels, and three quarters of that in integer arithmetic is
                // 580. More than 580 compared pixels keeps a drawing that is mostly background
                // from passing with zero differences.
                EXPECT_GT(compared, 43 * 18 * 3 / 4);
                EXPECT_EQ(differing, 0);
            }
        });
    }
}

TEST_F(Sheet, SavedAndPrintedFilesAreOnePageOfThePapersSize) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    struct Case {
        const char* what;
        TRadioButton* paper;
        String typed;  // the name given to the dialog; empty: printed to a PDF file instead
        // Both type indexes appear with typed extensions, and a typed extension decides the format
        // either way. Only "letter", typed with no extension and index 1, is written as a PNG.
        int typeIndex;
        String written;
        // The PNG sizes are 150 pixels per inch: 8.5 by 11 inches gives 1275 by 1650 for Letter.
        double width, height;  // whole points for a PDF (as Qt writes A4), pixels for a PNG
    };
    const Case cases[] = {
        {"PDF on A4", sheet->A4Radio, "a4.pdf", 1, "a4.pdf", 595, 842},
        {"PDF on Letter", sheet->LetterRadio, "letter.pdf", 0, "letter.pdf", 612, 792},
        {"PNG on A4", sheet->A4Radio, "a4.png", 0, "a4.png", 1240, 1754},
        {"PNG on Letter, typed without its extension", sheet->LetterRadio, "letter", 1, "letter.png", 1275, 1650},
        {"printed into a PDF file", sheet->A4Radio, "", 0, "printed.pdf", 595, 842},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CheckRow([&] {
            c.paper->SetChecked(true);
            const String path = dir.filePath(QString::fromStdString(c.written)).toStdString();
            if (c.typed.empty()) {
                PrintDialogHook = [&](String& output) {
                    output = path;
                    return true;
                };
                // A mouse click at a point inside the button, so the button reacts as it does for
                // a user.
                ClickAt(*sheet->PrintButton, 10, 10);
            } else {
                TSaveDialog::ExecuteHook = [&](TSaveDialog& d) {
                    d.FileName = dir.filePath(QString::fromStdString(c.typed)).toStdString();
                    d.FileTypeIndex = c.typeIndex;
                    return true;
                };
                ClickAt(*sheet->SaveButton, 10, 10);
            }
            if (c.written.ends_with(".png")) {
                QImage picture(QString::fromStdString(path));
                ASSERT_FALSE(picture.isNull());
                EXPECT_EQ(picture.size(), QSize(int(c.width), int(c.height)));
                // All of it within the paper: the bottom margin is blank, the photo is there.
                const int margin = int(c.width / 8.5 * 0.45);
                int inked = 0;
                for (int y = picture.height() - margin; y < picture.height(); ++y)
                    for (int x = 0; x < picture.width(); ++x) inked += picture.pixel(x, y) != 0xFFFFFFFF;
                EXPECT_EQ(inked, 0);
                EXPECT_NE(picture.pixel(picture.width() / 2, picture.height() / 3), 0xFFFFFFFF);
            } else {
                // pdfinfo prints the page count and "Page size: W x H pts". Exact equality holds
                // because the expected sizes are the whole numbers the files carry.
                const QString info = QString::fromStdString(Output("pdfinfo '" + path + "' 2>&1"));
                EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+1\\n"))) << info.toStdString();
                const auto size = QRegularExpression("Page size:\\s+([0-9.]+) x ([0-9.]+) pts").match(info);
                ASSERT_TRUE(size.hasMatch()) << info.toStdString();
                EXPECT_EQ(size.captured(1).toDouble(), c.width);
                EXPECT_EQ(size.captured(2).toDouble(), c.height);
                // The table is text in it, not a picture of text.
                const String text = Output("pdftotext '" + path + "' - 2>&1");
                EXPECT_NE(text.find("ZK-WAVE-410 Setup Sheet"), String::npos) << text;
                EXPECT_NE(text.find(PlusMinus + "10V"), String::npos) << text;
            }
        });
    }
}

// Save proposes the folder Print to File proposes: the current one within
// the home folder, the home folder from anywhere else.
TEST_F(Sheet, SaveStartsWherePrintToFileDoes) {
    const QString home = QDir::homePath(), before = QDir::currentPath();
    QTemporaryDir inside(home + "/sheet-test-XXXXXX");
    // From the root folder the proposal is the home folder. From a folder inside home it is that
    // folder itself.
    for (const auto& [from, folder] : {std::pair{QDir::rootPath(), home}, std::pair{inside.path(), inside.path()}}) {
        SCOPED_TRACE(from.toStdString());
        QDir::setCurrent(from);
        String proposed;
        TSaveDialog::ExecuteHook = [&](TSaveDialog& d) {
            proposed = d.FileName;
            return false;
        };
        // The name is cleared so that the button computes a new proposal instead of keeping one
        // from earlier.
        sheet->SaveDialog->FileName.clear();
        ClickAt(*sheet->SaveButton, 10, 10);
        // An rfind starting at position 0 returns 0 only for a prefix, so this checks the folder
        // and the start of the proposed name.
        EXPECT_EQ(proposed.rfind(folder.toStdString() + "/ZK-WAVE-410 setup sheet ", 0), 0u) << proposed;
        EXPECT_EQ(PrintFileFolder(), folder.toStdString());
    }
    // The current folder is restored so that later tests see the one they started in.
    QDir::setCurrent(before);
}

TEST_F(Sheet, AFileThatCannotBeWrittenIsReportedAndCancelWritesNothing) {
    std::vector<String> reports;
    // Each message box's text is recorded and answered with IDOK, so the test can count the
    // reports.
    Application->MessageBoxHook = [&](const String& text, const String&, unsigned) {
        reports.push_back(text);
        return IDOK;
    };
    TSaveDialog::ExecuteHook = [](TSaveDialog& d) {
        d.FileName = "/nonexistent-folder/sheet.pdf";
        return true;
    };
    // The folder does not exist. The report must name both the file and its missing folder, and
    // exactly one report is expected.
    ClickAt(*sheet->SaveButton, 10, 10);  // as a user does: the error reaches the report
    Settle();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find(
                  "/nonexistent-folder/sheet.pdf: cannot be written: its folder /nonexistent-folder does not exist"),
              String::npos)
        << reports[0];

    QTemporaryDir dir;
    const String path = dir.filePath("kept.pdf").toStdString();
    // Returning false acts as Cancel: nothing may be written, and no further report may appear.
    TSaveDialog::ExecuteHook = [&](TSaveDialog& d) {
        d.FileName = path;
        return false;
    };
    ClickAt(*sheet->SaveButton, 10, 10);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(path)));
    EXPECT_EQ(reports.size(), 1u);
}

}  // namespace
