// A board's setup as a file: saved and opened again exactly, refused whole
// with one message naming the line when anything in it is wrong, saved
// without ever leaving a file half written, and the window telling which
// setup it shows.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <fstream>
#include <iterator>

#include "app/main_form.h"
#include "app/page_setup.h"
#include "app/setup_file.h"
#include "support/case_row.h"
#include "support/real_page.h"
#include "toolkit/controls/panel.h"
#include "toolkit/controls/radio_button.h"
#include "toolkit/controls/radio_group.h"
#include "toolkit/forms/file_dialogs.h"
#include "toolkit/forms/menus.h"

namespace {

using enum TJumperState;
using namespace std::string_literals;

// Binary mode keeps CR bytes, BOMs and NUL bytes as they are on disk. A file that cannot be opened
// reads as an empty string.
String ReadFile(const String& path) {
    std::ifstream in(path, std::ios::binary);
    return String(std::istreambuf_iterator<char>(in), {});
}

// Truncates, and writes in binary so the cases' own line ends reach the disk unchanged.
void WriteFile(const String& path, const String& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The text with the one occurrence of `from` replaced.
String Edited(String text, const String& from, const String& to) {
    // Exactly one match is required. A case built on text that no longer holds its anchor, or
    // holds it twice, throws instead of quietly testing the unedited file. For example,
    // Edited("a=1\na=2", "a=", "b=") throws.
    const auto at = text.find(from);
    if (at == String::npos || text.find(from, at + 1) != String::npos)
        throw std::logic_error("the text does not hold exactly one \"" + from + "\"");
    return text.replace(at, from.size(), to);
}

// The shortest accepted preamble. Cases append after it, so their faulty line is the file's third.
const String Head = "format = zk-wave-410-setup 1\nboard = B\n";

TEST(SetupFile, ItsTextReadsBackAsWritten) {
    TBoardSetup setup;
    setup.Board = "ZK-WAVE-410 Series";
    // The literal is split after the escapes because a hex escape would also swallow the following
    // digit 5.
    setup.Options = {{"RangeRadios", "\xC2\xB1"
                                     "5V"},
                     {"PowerPanel", ""},
                     {"PullRadios0", "Pull Up"}};
    setup.Jumpers = {{"PowerJumper", "left"}, {"RangeJumperGain", "open"}};
    const String text = SetupText(setup);
    EXPECT_EQ(text.substr(0, text.find('\n')), "format = zk-wave-410-setup 1");
    // Writing and parsing again gives an equal setup, including the empty PowerPanel choice and
    // the open jumper.
    EXPECT_EQ(ParseSetup("s", text), setup);
    // A BOM, Windows line ends, blanks around the words and comments change nothing.
    String loose = "\xEF\xBB\xBF"
                   "format = zk-wave-410-setup 1\r\n# saved by hand\r\n\r\n";
    loose += "  board =   ZK-WAVE-410 Series  \r\noption RangeRadios=\xC2\xB1"
             "5V\r\noption  PowerPanel =\r\n";
    loose += "option PullRadios0 = Pull Up\r\njumper PowerJumper = left\r\njumper RangeJumperGain = open";
    EXPECT_EQ(ParseSetup("s", loose), setup);
    // A line break in a choice would end its line early: refused, not written.
    setup.Options[0].Value = "two\nlines";
    // A choice containing a newline makes SetupText throw rather than write a file that would read
    // back differently.
    EXPECT_THROW(SetupText(setup), std::runtime_error);
}

// Every case is parsed under the file name "s", so messages start with "s:" and then the line.
// Faults of the file as a whole, such as a NUL byte or no board line, carry no line number.
TEST(SetupFile, AFileOfTheWrongFormIsRefusedNamingItsLine) {
    struct Case {
        const char* what;
        String text;
        String message;
    };
    const Case cases[] = {
        {"empty", "", "s:1: is not a setup file: a setup begins with \"format = zk-wave-410-setup 1\""},
        {"another format", "format = other 1\n",
         "s:1: is not a setup file: a setup begins with \"format = zk-wave-410-setup 1\""},
        {"newer", "format = zk-wave-410-setup 2\n",
         "s:1: was saved by a newer version of the program (setup format 2; this one reads format 1 and older)"},
        {"no version", "format = zk-wave-410-setup x\n", "s:1: the format's version \"x\" is not a version number"},
        {"NUL byte", Head + "option A = x\0y"s, "s: is not a text file"},
        {"not UTF-8", Head + "option A = \xFF\n", "s:3: is not UTF-8 text"},
        {"no board", "format = zk-wave-410-setup 1\noption A = x\n",
         "s: names no board (a line \"board = NAME\" is missing)"},
        {"two boards", Head + "board = C\n", "s:3: the board is named twice (first on line 2)"},
        {"no equals", Head + "option A x\n",
         "s:3: expected \"option NAME = CHOICE\", \"jumper NAME = CAP\" or \"board = NAME\", not \"option A x\""},
        {"unknown kind", Head + "switch A = on\n",
         "s:3: expected \"option NAME = CHOICE\", \"jumper NAME = CAP\" or \"board = NAME\", not \"switch A = on\""},
        {"bad name", Head + "option A-B = x\n",
         "s:3: expected \"option NAME = CHOICE\", \"jumper NAME = CAP\" or \"board = NAME\", not \"option A-B = x\""},
        {"bad cap", Head + "jumper J = up\n", "s:3: the cap of jumper J is left, right or open, not \"up\""},
        {"twice", Head + "option A = x\n\noption A = y\n", "s:5: option A is given twice (first on line 3)"},
        // A quoted piece is cut short, and cannot reorder the message around it.
        {"long and right-to-left", Head + "option A\xE2\x80\xAE" + String(100, 'x') + "\n",
         "s:3: expected \"option NAME = CHOICE\", \"jumper NAME = CAP\" or \"board = NAME\", not "
         "\"option A" +
             String(49, 'x') + "\xE2\x80\xA6\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            ParseSetup("s", c.text);
            // Reached only when ParseSetup returns normally, so an accepted file fails the case.
            ADD_FAILURE() << "accepted";
        } catch (const ESetupError& e) {
            EXPECT_EQ(String(e.what()), c.message);
        }
    }
}

// Files that are not setups at all are refused before any of them is read whole.
TEST(SetupFile, WhatCannotBeReadIsRefusedUnread) {
    QTemporaryDir dir;
    const String folder = dir.path().toStdString();
    // The file is larger than MaxSetupBytes by the length of Head, while its start is still a
    // valid preamble.
    WriteFile(folder + "/large.zksetup", Head + String(MaxSetupBytes, '#'));
    // A named pipe, so the path exists but is not a regular file.
    ASSERT_EQ(mkfifo((folder + "/pipe.zksetup").c_str(), 0600), 0);
    const std::pair<String, String> cases[] = {
        {folder + "/missing.zksetup", "cannot open it: No such file or directory"},
        {folder, "is a folder, not a file"},
        {folder + "/pipe.zksetup", "is not a regular file"},
        {folder + "/large.zksetup", "it is larger than 256 KB"},
    };
    for (const auto& [path, says] : cases) {
        SCOPED_TRACE(path);
        try {
            ReadSetupFile(path);
            ADD_FAILURE() << "read";
        } catch (const ESetupError& e) {
            // Each message is the path, then ": ", then the reason.
            EXPECT_EQ(String(e.what()), path + ": " + says);
        }
    }
}

// The built-in page, with a folder for its files.
struct Setup : RealPage {
    void SetUp() override {
        RealPage::SetUp();
        // Without a valid temporary folder, no file in the test could be written.
        ASSERT_TRUE(dir.isValid());
    }
    void TearDown() override {
        // The hooks are lambdas that capture test locals by reference. They are reset so no later
        // test calls them after those locals are gone.
        TSaveDialog::ExecuteHook = nullptr;
        TOpenDialog::ExecuteHook = nullptr;
        RealPage::TearDown();
    }
    String Path(const String& name) const { return dir.filePath(QString::fromStdString(name)).toStdString(); }
    // As a user chooses: power, range, bias 0-3, bias 4-7.
    static void Choose(int power, int range, int bias0, int bias1) {
        (power ? MainForm->ExternalPowerRadio : MainForm->USBPowerRadio)->SetChecked(true);
        // Indexes into the radio groups' items. Power instead picks between two separate radio
        // buttons, 0 for USB and 1 for external.
        MainForm->RangeRadios->SetItemIndex(range);
        MainForm->PullRadios0->SetItemIndex(bias0);
        MainForm->PullRadios1->SetItemIndex(bias1);
    }
    static std::vector<TJumperState> Caps() {
        // The six jumpers in a fixed order, so two captures compare cap by cap.
        return {MainForm->PowerJumper->JumperState(),          MainForm->RangeJumperPolarity0->JumperState(),
                MainForm->RangeJumperPolarity1->JumperState(), MainForm->RangeJumperGain->JumperState(),
                MainForm->PullJumper0->JumperState(),          MainForm->PullJumper1->JumperState()};
    }
    // What a person sees of the setup: the choices, the caps, the external
    // power's panel, and the title.
    struct Shown {
        TBoardSetup Setup;
        std::vector<TJumperState> Caps;
        bool Panel;
        // The title is compared too, so a wrong file name or change mark shows up as a difference.
        String Caption;
        // Defaulted, so every field takes part in Shown equality.
        bool operator==(const Shown&) const = default;
    };
    static Shown Seen() {
        return {MainForm->Document().Current(), Caps(), MainForm->ExternalPowerPanel->Visible(), MainForm->Caption()};
    }
    static TMenuItem& FileEntry(const String& caption) {
        // Found by caption, so the ellipsis character and & marker must match exactly. An unknown
        // caption throws rather than handing back a null reference.
        TMenuItem* entry = Page<TMenuItem>("File1").Find(caption);
        if (!entry) throw std::logic_error("the File menu has no " + caption);
        return *entry;
    }
    QTemporaryDir dir;
};

// Every state a person can click to opens again as it was saved, and the
// same whatever setup was shown before it: the factory one, or another.
TEST_F(Setup, EveryCombinationOfChoicesOpensAgainAsSavedOverAnyOther) {
    const String path = Path("bench-3.zksetup");
    // Each file is opened over four prior setups. -1 in the first slot means the factory setup;
    // the other rows are passed to Choose.
    const int starts[][4] = {{-1, 0, 0, 0}, {1, 0, 2, 1}, {0, 3, 1, 2}, {1, 5, 0, 0}};  // -1: factory
    // 2 powers × 6 ranges × 3 × 3 biases give 108 files, each opened over 4 starts: 432 opens.
    for (int power = 0; power < 2; ++power)
        for (int range = 0; range < 6; ++range)
            for (int bias0 = 0; bias0 < 3; ++bias0)
                for (int bias1 = 0; bias1 < 3; ++bias1) {
                    // The four digits run together, so "1402" is external power, range 4, biases 0
                    // and 2.
                    SCOPED_TRACE(::testing::Message() << power << range << bias0 << bias1);
                    CheckRow([&] {
                        Choose(power, range, bias0, bias1);
                        MainForm->Document().Save(path);
                        // Taken after the save, so the title holds the file name without a change
                        // mark, as it should again after Open.
                        const Shown clicked = Seen();
                        for (const auto& start : starts) {
                            SCOPED_TRACE(::testing::Message()
                                         << "over " << start[0] << start[1] << start[2] << start[3]);
                            if (start[0] < 0) MainForm->Document().ToFactory();
                            else Choose(start[0], start[1], start[2], start[3]);
                            MainForm->Document().Open(path);
                            EXPECT_EQ(Seen(), clicked);
                            // A freshly opened file has no changes, whatever was shown before it.
                            EXPECT_FALSE(MainForm->Document().Modified());
                        }
                    });
                }
}

// What differs from a saved file in form only opens as it was saved, over
// another setup with a change not saved.
TEST_F(Setup, AFileDifferentInFormOnlyOpensAsSaved) {
    // External power, range 4, Pull Down on PullRadios0 and Unbiased on PullRadios1. Only
    // PullRadios0's line then contains "= Pull Down", as Edited needs.
    Choose(1, 4, 2, 1);
    MainForm->Document().Save(Path("good.zksetup"));
    const String text = ReadFile(Path("good.zksetup"));
    const Shown saved = Seen();
    auto ends = [](String t, const String& end) {
        // The scan steps past what it inserted. Replacing a newline with "\r\n" leaves a newline
        // one place on, which would otherwise be found again forever.
        for (std::size_t at = 0; (at = t.find('\n', at)) != String::npos; at += end.size()) t.replace(at, 1, end);
        return t;
    };
    const std::pair<const char*, String> cases[] = {
        {"comments and blank lines above the format", "# bench 3\n\n  # as set on Monday\n" + text},
        {"the format line spaced otherwise",
         Edited(text, "format = zk-wave-410-setup 1", "format=zk-wave-410-setup   1 \t")},
        {"Windows line ends", ends(text, "\r\n")},
        {"old Mac line ends", ends(text, "\r")},
        {"a no-break space after a choice", Edited(text, "= Pull Down", "= Pull Down\u00A0")},
    };
    const String path = Path("same.zksetup");
    for (const auto& [what, bytes] : cases) {
        SCOPED_TRACE(what);
        CheckRow([&] {
            // Each row first saves another file and then changes a choice without saving, so Open
            // works over a different file in use that has unsaved changes.
            Choose(0, 1, 0, 2);
            MainForm->Document().Save(Path("other.zksetup"));
            MainForm->RangeRadios->SetItemIndex(2);
            WriteFile(path, bytes);
            MainForm->Document().Open(path);
            // Compared piece by piece without the title, which names same.zksetup rather than
            // good.zksetup.
            EXPECT_EQ(Seen().Setup, saved.Setup);
            EXPECT_EQ(Seen().Caps, saved.Caps);
            EXPECT_EQ(Seen().Panel, saved.Panel);
            EXPECT_EQ(MainForm->Document().FileName(), path);
        });
    }
}

TEST_F(Setup, TheFileNamesEveryOptionAndJumperInThePagesWords) {
    // External power, range 4, Unbiased and Pull Down. The expected text shows each choice with
    // the cap it implies: Unbiased leaves PullJumper0 open and Pull Down puts PullJumper1 right.
    Choose(1, 4, 1, 2);
    MainForm->Document().Save(Path("bench-3.zksetup"));
    // The whole text is compared, so the line order and the two comment lines are fixed as well.
    EXPECT_EQ(ReadFile(Path("bench-3.zksetup")),
              "format = zk-wave-410-setup 1\n"
              "board = ZK-WAVE-410 Series\n"
              "# Each option by its name on the page, with the choice made.\n"
              "option PowerPanel = External Power\n"
              "option PullRadios1 = Pull Down\n"
              "option PullRadios0 = Unbiased\n"
              "option RangeRadios = \xC2\xB1"
              "5V\n"
              "# Where each jumper's cap goes for those choices (left, right or open).\n"
              "jumper PowerJumper = left\n"
              "jumper PullJumper1 = right\n"
              "jumper PullJumper0 = open\n"
              "jumper RangeJumperPolarity0 = right\n"
              "jumper RangeJumperPolarity1 = right\n"
              "jumper RangeJumperGain = right\n");
}

// Each bad file is refused with one message naming the file, its line and
// the fault, and leaves the page as it was: choices, caps, and the file in use.
TEST_F(Setup, ABadFileChangesNothingAndSaysWhereItIsWrong) {
    Choose(1, 1, 2, 0);
    const String good = Path("good.zksetup");
    MainForm->Document().Save(good);
    const String text = ReadFile(good);
    Choose(0, 3, 1, 1);  // changes not saved yet, which must stay too
    const Shown before = Seen();
    auto utf16 = [](const String& utf8, bool bom) {
        // Little-endian UTF-16: each code unit's low byte, then its high byte, with FF FE in front
        // when a mark is wanted.
        String bytes = bom ? "\xFF\xFE" : "";
        for (const QChar c : QString::fromStdString(utf8)) bytes += {char(c.unicode() & 0xFF), char(c.unicode() >> 8)};
        return bytes;
    };
    auto oldMac = [](String t) {
        // Every line ends in a bare CR.
        std::replace(t.begin(), t.end(), '\n', '\r');
        return t;
    };

    struct Case {
        const char* what;
        String text;
        // The full report is the file's path followed by this.
        String message;  // after "bad.zksetup"
    };
    const Case cases[] = {
        {"another board", Edited(text, "board = ZK-WAVE-410 Series", "board = ZK-WAVE-800"),
         ":2: is a setup for \"ZK-WAVE-800\", not for this board, \"ZK-WAVE-410 Series\""},
        {"unknown option", Edited(text, "option PullRadios0 =", "option PullRadios9 ="),
         ":6: this page has no option PullRadios9"},
        {"a jumper as an option", Edited(text, "option PullRadios0 =", "option PullJumper0 ="),
         ":6: PullJumper0 is a jumper: its line is \"jumper PullJumper0 = CAP\""},
        {"unknown jumper", Edited(text, "jumper PullJumper0", "jumper PullJumper7"),
         ":11: this page has no jumper PullJumper7"},
        {"a choice the option lacks", Edited(text, "= 0-5V", "= 0-7V"),
         ":7: option RangeRadios has no choice \"0-7V\" (its choices: \"0-2.5V\", \"0-5V\", \"0-10V\", \"\xC2\xB1"
         "2.5V\", \"\xC2\xB1"
         "5V\", \"\xC2\xB1"
         "10V\")"},
        {"an option left out", Edited(text, "option PullRadios1 = Pull Up\n", ""),
         ": has no line for option PullRadios1"},
        {"a jumper left out", Edited(text, "jumper RangeJumperGain = right\n", ""),
         ": has no line for jumper RangeJumperGain"},
        {"a cap against its choice", Edited(text, "jumper RangeJumperGain = right", "jumper RangeJumperGain = left"),
         ":14: jumper RangeJumperGain = left contradicts option RangeRadios = \"0-5V\" (line 7)"},
        {"a cap against the power choice", Edited(text, "jumper PowerJumper = left", "jumper PowerJumper = right"),
         ":9: jumper PowerJumper = right contradicts option PowerPanel = \"External Power\" (line 4)"},
        {"a jumper that cannot be open", Edited(text, "jumper PowerJumper = left", "jumper PowerJumper = open"),
         ":9: jumper PowerJumper cannot be left open"},
        {"newer", Edited(text, "zk-wave-410-setup 1", "zk-wave-410-setup 7"),
         ":1: was saved by a newer version of the program (setup format 7; this one reads format 1 and older)"},
        {"not text", text + "\0"s, ": is not a text file"},
        {"UTF-16", utf16(text, true), ": is UTF-16 text; a setup file is UTF-8 text (save it again as UTF-8)"},
        {"UTF-16 without its mark", utf16(text, false),
         ": is UTF-16 text; a setup file is UTF-8 text (save it again as UTF-8)"},
        // No click takes a choice away.
        {"no power choice", Edited(text, "option PowerPanel = External Power", "option PowerPanel ="),
         ":4: option PowerPanel needs a choice (its choices: \"USB Power\", \"External Power\")"},
        {"no bias choice", Edited(text, "option PullRadios0 = Pull Down", "option PullRadios0 =\t"),
         ":6: option PullRadios0 needs a choice (its choices: \"Pull Up\", \"Unbiased\", \"Pull Down\")"},
        {"no range choice, the caps unipolar", Edited(text, "option RangeRadios = 0-5V", "option RangeRadios="),
         ":7: option RangeRadios needs a choice (its choices: \"0-2.5V\", \"0-5V\", \"0-10V\", \"\u00B12.5V\", "
         "\"\u00B15V\", \"\u00B110V\")"},
        // One line a key, however it is spaced.
        {"repeated with a tab", text + "option\tRangeRadios = 0-5V\n",
         ":15: option RangeRadios is given twice (first on line 7)"},
        {"repeated with two spaces", text + "option  RangeRadios = 0-2.5V\n",
         ":15: option RangeRadios is given twice (first on line 7)"},
        {"repeated after a blank", text + " jumper \t PowerJumper = left\n",
         ":15: jumper PowerJumper is given twice (first on line 9)"},
        {"a cap against its choice, old Mac line ends",
         oldMac(Edited(text, "jumper PullJumper0 = right", "jumper PullJumper0 = left")),
         ":11: jumper PullJumper0 = left contradicts option PullRadios0 = \"Pull Down\" (line 6)"},
    };
    std::vector<String> reports;
    // Asked first about the changes not saved, the user lets them go; the
    // bad file then leaves them all the same.
    Application->MessageBoxHook = [&](const String& message, const String& caption, unsigned flags) -> int {
        // The question about unsaved changes is told to discard and is not recorded. Any other box
        // counts as the open's error, and its caption and icon are checked.
        if ((flags & 0xF) == MB_SAVEDISCARDCANCEL) return IDDISCARD;
        reports.push_back(message);
        EXPECT_EQ(caption, "Open Setup");
        EXPECT_EQ(flags & 0xF0, unsigned(MB_ICONERROR));
        return IDOK;
    };
    const String bad = Path("bad.zksetup");
    TOpenDialog::ExecuteHook = [&](TOpenDialog& d) {
        // The dialog is never shown; the hook stands in for the user picking the bad file.
        d.FileName = bad;
        return true;
    };
    TMenuItem& open = FileEntry("&Open Setup\u2026");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CheckRow([&] {
            WriteFile(bad, c.text);
            reports.clear();
            open.Click();
            // One error box per bad file, never one per fault.
            ASSERT_EQ(reports.size(), 1u);
            EXPECT_EQ(reports[0], "The setup was not opened; nothing has changed.\n\n" + bad + c.message);
            // Everything shown is unchanged, the title included, and the file in use is still the
            // good one.
            EXPECT_EQ(Seen(), before);
            EXPECT_EQ(MainForm->Document().FileName(), good);
        });
    }
    // A name that would turn the words after it around is quoted inert.
    const String hostile = Path("bench\u2069\u202Eabc.zksetup");
    WriteFile(hostile, "not a setup\n");
    TOpenDialog::ExecuteHook = [&](TOpenDialog& d) {
        d.FileName = hostile;
        return true;
    };
    reports.clear();
    open.Click();
    ASSERT_EQ(reports.size(), 1u);
    // The reported path has those characters stripped, leaving "benchabc".
    EXPECT_EQ(reports[0], "The setup was not opened; nothing has changed.\n\n" + Path("benchabc.zksetup") +
                              ":1: is not a setup file: a setup begins with \"format = zk-wave-410-setup 1\"");
    // Cancelling the dialog changes nothing either.
    TOpenDialog::ExecuteHook = [](TOpenDialog&) { return false; };
    reports.clear();
    open.Click();
    // A cancelled dialog shows no box. With the discard answer, the page is also unchanged.
    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(Seen(), before);
}

TEST_F(Setup, TheFileMenuOpensSavesAndGoesBackToTheFactorySettings) {
    TMenuItem& file = Page<TMenuItem>("File1");
    std::vector<std::pair<String, String>> entries;
    // Separators appear with the caption "-" and no shortcut.
    for (int i = 0; i < file.Count(); ++i) entries.push_back({file.Items(i)->Caption(), file.Items(i)->ShortCut()});
    const std::vector<std::pair<String, String>> expected = {{"&Open Setup\u2026", "Ctrl+O"},
                                                             {"&Save Setup\u2026", "Ctrl+S"},
                                                             {"-", ""},
                                                             {"&Factory Settings", ""},
                                                             {"-", ""},
                                                             {"Setup S&heet\u2026", ""},
                                                             {"-", ""},
                                                             {"&Exit", ""}};
    EXPECT_EQ(entries, expected);

    // The keys reach the entries from the main window.
    ShowPage();
    // The window must be active before the key clicks reach its shortcuts.
    MainForm->Widget()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(MainForm->Widget()));
    int opened = 0, saved = 0;
    // Each hook counts its call and cancels, so the shortcuts are shown to reach both entries
    // without opening or saving anything.
    TOpenDialog::ExecuteHook = [&](TOpenDialog&) { return ++opened, false; };
    TSaveDialog::ExecuteHook = [&](TSaveDialog&) { return ++saved, false; };
    QTest::keyClick(MainForm->Widget(), Qt::Key_O, Qt::ControlModifier);
    QTest::keyClick(MainForm->Widget(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(saved, 1);

    // Taken on the fresh page before any choice, so this is the factory setup.
    const TBoardSetup factory = MainForm->Document().Current();
    Choose(1, 0, 2, 2);
    String proposed;
    TSaveDialog::ExecuteHook = [&](TSaveDialog& d) {
        proposed = d.FileName;
        // No extension is given here. The assertion below shows that .zksetup is added.
        d.FileName = Path("bench-3");  // the type's extension is added
        return true;
    };
    FileEntry("&Save Setup\u2026").Click();
    // With no file in use, the proposed name is the board name followed by " setup.zksetup".
    EXPECT_NE(proposed.find("/ZK-WAVE-410 Series setup.zksetup"), String::npos) << proposed;
    ASSERT_EQ(MainForm->Document().FileName(), Path("bench-3.zksetup"));
    EXPECT_TRUE(QFile::exists(QString::fromStdString(Path("bench-3.zksetup"))));

    FileEntry("&Factory Settings").Click();
    EXPECT_EQ(MainForm->Document().Current(), factory);
    // Going back to factory settings moves the caps with the choices and hides the external power
    // panel.
    EXPECT_EQ(MainForm->PowerJumper->JumperState(), jsRight);  // the jumpers follow
    EXPECT_FALSE(MainForm->ExternalPowerPanel->Visible());
    // The factory setup differs from the saved file, so it counts as unsaved.
    EXPECT_TRUE(MainForm->Document().Modified());

    // Saving again proposes the file in use.
    FileEntry("&Save Setup\u2026").Click();
    EXPECT_EQ(proposed, Path("bench-3.zksetup"));
}

TEST_F(Setup, TheTitleNamesTheSetupAndMarksChangesNotSaved) {
    ShowPage();
    // With no file in use, the title is just "Setup".
    EXPECT_EQ(MainForm->Caption(), "Setup");
    MainForm->Document().Save(Path("bench-3.zksetup"));
    // The title names the file without folder or extension.
    EXPECT_EQ(MainForm->Caption(), "bench-3 \u2013 Setup");
    MainForm->PullRadios0->SetItemIndex(2);  // as a click in the popup does
    EXPECT_EQ(MainForm->Caption(), "*bench-3 \u2013 Setup");
    MainForm->PullJumper0->Click();  // the cap on round, open, then 5V: back as saved
    EXPECT_EQ(MainForm->Caption(), "*bench-3 \u2013 Setup");
    // The second click brings the choice back to what was saved. The change mark goes, which shows
    // Modified compares with the saved setup rather than tracking whether anything changed.
    MainForm->PullJumper0->Click();
    EXPECT_EQ(MainForm->PullRadios0->ItemIndex(), 0);
    EXPECT_EQ(MainForm->Caption(), "bench-3 \u2013 Setup");
    // A name's own directional formatting cannot turn the title around.
    MainForm->Document().Save(Path("bench\u2069\u202Eabc.zksetup"));
    EXPECT_EQ(MainForm->Caption(), "benchabc \u2013 Setup");
}

// Closing by any means asks about changes not saved to the file in use, and
// only then; Cancel keeps the window, and a save that fails keeps it too.
TEST_F(Setup, ClosingWithChangesNotSavedAsksFirst) {
    ShowPage();
    int asked = 0;
    int answer = IDCANCEL;
    std::vector<String> errors;
    Application->MessageBoxHook = [&](const String& text, const String&, unsigned flags) -> int {
        if ((flags & 0xF) == MB_SAVEDISCARDCANCEL) {
            ++asked;
            EXPECT_NE(text.find("bench-3.zksetup"), String::npos) << text;
            return answer;
        }
        errors.push_back(text);
        return IDOK;
    };
    // The answer starts as Cancel, but with no file in use no question is asked and the
    // application ends.
    MainForm->Close();  // no file in use: no question
    EXPECT_EQ(asked, 0);
    EXPECT_TRUE(Application->Terminated());

    const String path = Path("bench-3.zksetup");
    MainForm->Document().Save(path);
    const String saved = ReadFile(path);
    MainForm->Close();  // nothing changed since: no question
    EXPECT_EQ(asked, 0);

    MainForm->RangeRadios->SetItemIndex(0);
    ShowPage();
    // Cancel keeps the window open and leaves the file as saved.
    MainForm->Widget()->close();  // as the window's close button does
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(ReadFile(path), saved);

    // Save, where the file cannot be written now: reported, and the window stays.
    ASSERT_TRUE(QFile::remove(QString::fromStdString(path)));
    // A folder now stands at the file's path, so the save chosen next cannot write there.
    ASSERT_TRUE(QDir().mkdir(QString::fromStdString(path)));
    answer = IDSAVE;
    MainForm->Close();
    EXPECT_EQ(asked, 2);
    ASSERT_EQ(errors.size(), 1u);
    // rfind from 0 returning 0 means the message starts with this prefix. The system's reason that
    // follows is not fixed.
    EXPECT_EQ(errors[0].rfind("The setup was not saved.\n\n" + path + ": cannot be written: ", 0), 0u) << errors[0];
    EXPECT_TRUE(MainForm->Document().Modified());

    // With the folder gone, the same answer saves successfully. The file then holds the changed
    // range and the document is unmodified.
    ASSERT_TRUE(QDir().rmdir(QString::fromStdString(path)));
    MainForm->Close();
    EXPECT_EQ(asked, 3);
    EXPECT_FALSE(MainForm->Document().Modified());
    EXPECT_NE(ReadFile(path), saved);

    MainForm->RangeRadios->SetItemIndex(1);
    answer = IDDISCARD;
    MainForm->Close();
    EXPECT_EQ(asked, 4);
    // Discarding closes with no save and no further error box.
    EXPECT_EQ(errors.size(), 1u);
}

// Whoever runs the test, the folder is one the writer may not change: as
// root, the write is tried by a child that gave up root first.
String SaveFailure(const String& path, const TBoardSetup& setup) {
    // Without root, the folder's permission bits already refuse the write, so the message comes
    // directly. An empty string means the write succeeded.
    if (geteuid() != 0) {
        try {
            WriteSetupFile(path, setup);
        } catch (const std::exception& e) {
            return e.what();
        }
        return "";
    }
    int out[2];
    // The child reports its message through this pipe.
    if (pipe(out) != 0) return "no pipe";
    const pid_t child = fork();
    if (child == 0) {
        close(out[0]);
        String message;
        // The group is dropped first, since after setuid to a non-root user the process could no
        // longer change its group.
        if (setgid(65534) != 0 || setuid(65534) != 0) message = "could not give up root";
        else try {
                WriteSetupFile(path, setup);
            } catch (const std::exception& e) {
                message = e.what();
            }
        // The message is sent even when empty, so the parent sees an empty string for success.
        [[maybe_unused]] const auto n = write(out[1], message.data(), message.size());
        // _exit ends the child without running atexit handlers or flushing stdio buffers copied
        // from the test process.
        _exit(0);
    }
    // The parent closes its own write end; otherwise read would never see end of file after the
    // child exits.
    close(out[1]);
    String message;
    char buffer[512];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) message.append(buffer, std::size_t(n));
    close(out[0]);
    // Reaps the child before returning.
    waitpid(child, nullptr, 0);
    return message;
}

TEST_F(Setup, ASaveThatFailsIsReportedAndTheFileThereStaysWhole) {
    const String folder = Path("read-only");
    ASSERT_TRUE(QDir().mkdir(QString::fromStdString(folder)));
    const String path = folder + "/kept.zksetup";
    const String old = "format = zk-wave-410-setup 1\nboard = the old one\n";
    WriteFile(path, old);
    // The folder becomes read-only while the old file inside it stays in place.
    ASSERT_EQ(chmod(folder.c_str(), 0555), 0);
    ASSERT_EQ(chmod(dir.path().toStdString().c_str(), 0755), 0);  // the child may pass through
    // The folder is what refuses: the new file is made there first.
    EXPECT_EQ(SaveFailure(path, MainForm->Document().Current()),
              path + ": cannot be written: no file can be made in its folder " + folder + " (Permission denied)");
    // The old file keeps its exact bytes.
    EXPECT_EQ(ReadFile(path), old);
    // Hidden files are counted too, so a leftover temporary file would make two.
    EXPECT_EQ(QDir(QString::fromStdString(folder)).entryList(QDir::Files | QDir::Hidden).size(), 1);
    // Write permission is restored so the temporary folder can be removed.
    chmod(folder.c_str(), 0755);

    // From the menu, onto a folder: one message, and no file in use.
    std::vector<String> reports;
    Application->MessageBoxHook = [&](const String& text, const String&, unsigned) {
        reports.push_back(text);
        return IDOK;
    };
    TSaveDialog::ExecuteHook = [&](TSaveDialog& d) {
        d.FileName = folder + ".zksetup";
        return true;
    };
    // A folder stands where the chosen file would go, so the save from the menu must fail.
    ASSERT_TRUE(QDir().mkdir(QString::fromStdString(folder + ".zksetup")));
    FileEntry("&Save Setup\u2026").Click();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].rfind("The setup was not saved.\n\n" + folder + ".zksetup: cannot be written: ", 0), 0u)
        << reports[0];
    // A failed first save leaves no file in use, and the title stays plain.
    EXPECT_EQ(MainForm->Document().FileName(), "");
    EXPECT_EQ(MainForm->Caption(), "Setup");
}

// A page of its own, with option controls the built-in one lacks: radio
// buttons in a panel of their own, another radio group, and a jumper no
// option moves, whose cap is a setting of its own.
TEST(OtherPage, EveryCombinationOfItsOwnControlsOpensAgainAsSaved) {
    String page = ReadFile(String(RESOURCE_DIR) + "/main_form.def");
    // The extra text ends with the MainMenu1 line it replaces, so the panel goes in just before
    // the menu and the menu itself is kept.
    const String extra = R"(  object ClockPanel: TPanel
    Left = 700
    Top = 0
    Width = 200
    Height = 120
    object ClockInternal: TRadioButton
      Left = 8
      Top = 8
      Width = 150
      Height = 17
      Caption = "&Internal clock"
      Checked = True
    end
    object ClockExternal: TRadioButton
      Left = 8
      Top = 30
      Width = 150
      Height = 17
      Caption = "E&xternal clock"
    end
    object FilterRadios: TRadioGroup
      Left = 8
      Top = 50
      Width = 150
      Height = 60
      Items = ("None" "Low pass" "Band pass")
    end
    object SpareJumper: TThreeJumper
      Left = 160
      Top = 8
      Width = 21
      Height = 21
    end
  end
  object MainMenu1: TMainMenu
)";
    page = Edited(page, "  object MainMenu1: TMainMenu\n", extra);
    // Builds the main form from the edited definition text instead of the built-in page.
    Application->CreateForm(MainForm, TDefinitionSource::FromText(page));
    QTemporaryDir dir;
    const String path = dir.filePath("other.zksetup").toStdString();
    auto& internal = dynamic_cast<TRadioButton&>(*MainForm->FindComponent("ClockInternal"));
    auto& external = dynamic_cast<TRadioButton&>(*MainForm->FindComponent("ClockExternal"));
    auto& filter = dynamic_cast<TRadioGroup&>(*MainForm->FindComponent("FilterRadios"));
    auto& spare = dynamic_cast<TThreeJumper&>(*MainForm->FindComponent("SpareJumper"));
    // 2 clocks × 4 filter choices (-1 is none) × 3 caps give 24 rounds.
    for (int clock = 0; clock < 2; ++clock)
        for (int filterChoice = -1; filterChoice < 3; ++filterChoice)
            for (TJumperState cap : {jsOpen, jsLeft, jsRight}) {
                SCOPED_TRACE(::testing::Message() << clock << filterChoice << int(cap));
                (clock ? external : internal).SetChecked(true);
                filter.SetItemIndex(filterChoice);
                spare.SetJumperState(cap);
                // Also moves a built-in option, through indexes 0 to 4, so the page's own controls
                // are saved alongside the new ones.
                MainForm->RangeRadios->SetItemIndex(clock + filterChoice + 1);
                const TBoardSetup saved = MainForm->Document().Current();
                MainForm->Document().Save(path);
                // Going to factory first means Open must actually change every control back.
                MainForm->Document().ToFactory();
                MainForm->Document().Open(path);
                EXPECT_EQ(MainForm->Document().Current(), saved);
                EXPECT_EQ(spare.JumperState(), cap);
                EXPECT_EQ(filter.ItemIndex(), filterChoice);
                EXPECT_EQ(external.Checked(), clock == 1);
            }
    // The last round saved external clock, "Band pass" and a right cap, and that file is what is
    // read here.
    const String text = ReadFile(path);
    // The two radio buttons are saved as one option under their panel's name, using the checked
    // button's caption without its & marker.
    EXPECT_NE(text.find("option ClockPanel = External clock\n"), String::npos) << text;
    EXPECT_NE(text.find("option FilterRadios = Band pass\n"), String::npos) << text;
    EXPECT_NE(text.find("jumper SpareJumper = right\n"), String::npos) << text;

    // The factory settings are the page's own.
    MainForm->Document().ToFactory();
    // These are the values the definition text gives the controls.
    EXPECT_TRUE(internal.Checked());
    EXPECT_EQ(filter.ItemIndex(), -1);
    EXPECT_EQ(spare.JumperState(), jsOpen);
    // The form and the idle handler are cleared so nothing from this page remains for later tests.
    delete MainForm;
    MainForm = nullptr;
    Application->OnIdle = nullptr;
}

// A board whose name starts with blanks is written and read trimmed, as
// every line of a setup is, and its files open on its own page.
TEST(OtherPage, ABoardNamedWithBlanksOpensItsOwnFiles) {
    String page = ReadFile(String(RESOURCE_DIR) + "/main_form.def");
    // Each anchor must occur exactly once, or Edited throws.
    page = Edited(page, "CardNameA = \"ZK-WAVE-410\"", "CardNameA = \"  ZK-WAVE-410\"");
    page = Edited(page, "CardNameB = \"ZK-WAVE-410\"", "CardNameB = \"  ZK-WAVE-410\"");
    Application->CreateForm(MainForm, TDefinitionSource::FromText(page));
    QTemporaryDir dir;
    const String path = dir.filePath("blanks.zksetup").toStdString();
    MainForm->RangeRadios->SetItemIndex(1);
    MainForm->Document().Save(path);
    // The saved board line carries no leading blanks.
    EXPECT_NE(ReadFile(path).find("\nboard = ZK-WAVE-410 Series\n"), String::npos);
    MainForm->Document().ToFactory();
    // Opening compares the trimmed board name, so the page's own file is accepted.
    EXPECT_NO_THROW(MainForm->Document().Open(path));
    EXPECT_EQ(MainForm->RangeRadios->ItemIndex(), 1);
    delete MainForm;
    MainForm = nullptr;
    Application->OnIdle = nullptr;
}

}  // namespace
