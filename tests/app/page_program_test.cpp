// The real program given a page on its command line: a broken page ends it
// with exit code 2 and one line on standard error naming the file, the line
// and the fault, before any window exists.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <fstream>
#include <iterator>

#include "toolkit/core/types.h"

namespace {

String ReadFile(const String& path) {
    std::ifstream in(path, std::ios::binary);
    return String(std::istreambuf_iterator<char>(in), {});
}

int LineOf(const String& text, const String& needle) {
    const auto at = text.find(needle);
    if (at == String::npos) throw std::logic_error("the page has no \"" + needle + "\"");
    return int(std::count(text.begin(), text.begin() + long(at), '\n')) + 1;
}

// The page with the one occurrence of `from` replaced.
String Edited(String text, const String& from, const String& to) {
    const auto at = text.find(from);
    if (at == String::npos || text.find(from, at + 1) != String::npos)
        throw std::logic_error("the page does not hold exactly one \"" + from + "\"");
    return text.replace(at, from.size(), to);
}

// How every message on standard error begins.
const String Said = "zk-wave-410-settings: ";

struct Outcome {
    int exitCode = -1;
    String out, err;
};

struct Program : ::testing::Test {
    void SetUp() override { ASSERT_TRUE(folder.isValid() && runtime.isValid()); }
    String Path(const String& name) const { return folder.filePath(QString::fromStdString(name)).toStdString(); }
    void Write(const String& name, const String& bytes) {
        std::ofstream(Path(name), std::ios::binary | std::ios::trunc) << bytes;
    }
    // Runs the program in the folder on the test's offscreen platform, or
    // with no display at all. One that does not end has shown its window: it
    // is stopped and fails.
    enum class TDisplay { Offscreen, None };
    // Without a runtime folder, the program names the one Qt would make, in
    // the test's own temporary folder.
    enum class TRuntime { Given, None };
    Outcome Run(const QStringList& args, TDisplay display = TDisplay::Offscreen, TRuntime given = TRuntime::Given) {
        QProcess process;
        process.setWorkingDirectory(folder.path());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_RUNTIME_DIR", runtime.path());
        if (given == TRuntime::None) {
            env.remove("XDG_RUNTIME_DIR");
            env.insert("TMPDIR", runtime.path());
        }
        if (display == TDisplay::None)
            for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) env.remove(name);
        process.setProcessEnvironment(env);
        process.start(SETTINGS_PROGRAM, args);
        Outcome o;
        if (!process.waitForFinished(60000)) {
            process.kill();
            process.waitForFinished();
            ADD_FAILURE() << "the program still ran after 60 s";
        } else if (process.exitStatus() == QProcess::NormalExit) {
            o.exitCode = process.exitCode();
        }
        o.out = process.readAllStandardOutput().toStdString();
        o.err = process.readAllStandardError().toStdString();
        return o;
    }
    QTemporaryDir folder, runtime;
    const String page = ReadFile(String(RESOURCE_DIR) + "/main_form.def");
};

TEST_F(Program, ABrokenPageEndsItWithOneMessage) {
    const String photo = ReadFile(String(RESOURCE_DIR) + "/board_photo.jpg");
    const String lastEnd = "  end\nend\n";
    struct Case {
        const char* what;
        String text;  // the page's bytes
        String says;  // the whole of standard error, without its line break
    };
    auto at = [&](const String& needle) { return "page.def:" + std::to_string(LineOf(page, needle)) + ": "; };
    const Case cases[] = {
        {"unknown class", Edited(page, "object USBHighlight: TBoardHighlight", "object USBHighlight: TBoardHighlite"),
         at("object USBHighlight: TBoardHighlight") +
             "unknown class \"TBoardHighlite\"; did you mean \"TBoardHighlight\"?"},
        {"unknown property", Edited(page, "      RadioPanel = USBPanel\n", "      Wibble = 1\n"),
         at("RadioPanel = USBPanel\n") + "TBoardHighlight has no property \"Wibble\""},
        {"value of the wrong kind", Edited(page, "    Left = 150\n", "    Left = \"150\"\n"),
         at("Left = 150\n") + "Left: expected a whole number"},
        {"reference to no component", Edited(page, "RadioPanel = USBPanel\n", "RadioPanel = USBPanell\n"),
         at("RadioPanel = USBPanel\n") + "RadioPanel: no component named \"USBPanell\""},
        {"reference to the wrong class", Edited(page, "RadioPanel = USBPanel\n", "RadioPanel = MainMenu1\n"),
         at("RadioPanel = USBPanel\n") + "RadioPanel: MainMenu1 is a TMainMenu, which does not fit here"},
        {"handler the program lacks", Edited(page, "OnClick = PowerJumperClick", "OnClick = PowerJumperClik"),
         at("OnClick = PowerJumperClick") + "OnClick: TMainForm has no handler named \"PowerJumperClik\""},
        {"component the program needs", Edited(page, "object SetSup: TSetupSupporter", "object Sup: TSetupSupporter"),
         "page.def: no component named \"SetSup\", which TMainForm needs"},
        {"truncated", page.substr(0, page.size() - 4),  // its last "end"
         "page.def:" + std::to_string(LineOf(page, lastEnd)) +
             ": missing 'end' for object \"MainForm\" opened on line " +
             std::to_string(LineOf(page, "object MainForm"))},
        {"truncated mid-line", page.substr(0, page.find("\"Tahoma\"") + 4), at("\"Tahoma\"") + "unterminated string"},
        {"empty", "", "page.def:1: definition is empty"},
        {"binary: a photo", photo, "page.def:1: not text: byte 0xFF is not UTF-8"},
        {"a NUL byte", Edited(page, "\"Tahoma\"", String("\"Tah\0oma\"", 9)),
         at("\"Tahoma\"") + "not text: a NUL byte"},
        {"Latin-1, not UTF-8", Edited(page, "\"Tahoma\"", "\"Tah\xE9oma\""),
         at("\"Tahoma\"") + "not text: byte 0xE9 is not UTF-8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Write("page.def", c.text);
        const Outcome o = Run({"--page", "page.def"});
        EXPECT_EQ(o.exitCode, 2);
        EXPECT_EQ(o.err, Said + c.says + "\n");
        EXPECT_EQ(o.out, "");
    }
}

TEST_F(Program, APageThatCannotBeReadEndsItWithOneMessage) {
    QDir(folder.path()).mkdir("pages");
    // Nothing writes to the pipe: a program that waited on it would never end.
    ASSERT_EQ(mkfifo(Path("pipe.def").c_str(), 0600), 0);
    const std::pair<const char*, String> cases[] = {
        {"missing.def", "missing.def: cannot open it: No such file or directory"},
        {"pages", "pages: is a folder, not a file"},
        {"pipe.def", "pipe.def: is not a regular file"},
        {"/dev/zero", "/dev/zero: is not a regular file"},
    };
    for (const auto& [path, says] : cases) {
        SCOPED_TRACE(path);
        const Outcome o = Run({"--page", path});
        EXPECT_EQ(o.exitCode, 2);
        EXPECT_EQ(o.err, Said + says + "\n");
    }
}

TEST_F(Program, HelpNamesEveryOptionAndAnUnknownOptionGetsTheUsage) {
    const Outcome help = Run({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    for (const char* option : {"--page PAGE", "\n  FILE ", "--sheet OUT", "OUT.pdf", "OUT.png", "--help"})
        EXPECT_NE(help.out.find(option), String::npos) << option << " in\n" << help.out;
    EXPECT_EQ(help.err, "");

    for (const QStringList& args :
         {QStringList{"--bogus"}, QStringList{"a.zksetup", "b.zksetup"}, QStringList{"--page"}}) {
        SCOPED_TRACE(args.join(' ').toStdString());
        const Outcome o = Run(args);
        EXPECT_EQ(o.exitCode, 2);
        EXPECT_EQ(o.err.rfind("zk-wave-410-settings: ", 0), 0u) << o.err;
        EXPECT_NE(o.err.find("Usage: zk-wave-410-settings [--page PAGE] [FILE]"), String::npos) << o.err;
    }
}

// A setup that names the built-in board, as File > Save Setup writes it:
// bits 0-3 pulled down and the range 0-5V, the rest as the page has them.
const String GoodSetup = "format = zk-wave-410-setup 1\n"
                         "board = ZK-WAVE-410 Series\n"
                         "option PowerPanel = USB Power\n"
                         "option PullRadios1 = Pull Up\n"
                         "option PullRadios0 = Pull Down\n"
                         "option RangeRadios = 0-5V\n"
                         "jumper PowerJumper = right\n"
                         "jumper PullJumper1 = left\n"
                         "jumper PullJumper0 = right\n"
                         "jumper RangeJumperPolarity0 = left\n"
                         "jumper RangeJumperPolarity1 = left\n"
                         "jumper RangeJumperGain = right\n";

// With no display, what needs none is still answered as with one: help,
// usage errors, and a page and a setup checked whole, with the messages a
// display would give; only the window says there is nowhere to show it,
// naming the way out. --check answers the same with or without one.
TEST_F(Program, WithoutADisplayTheCommandLineAndThePageAreStillAnswered) {
    for (const char* picture : {"board_photo.jpg", "dc_jack.bmp"})
        Write(picture, ReadFile(String(RESOURCE_DIR) + "/" + picture));
    Write("page.def", page);
    Write("broken.def", page.substr(0, page.size() - 4));
    Write("misspelt.def", Edited(page, "      HighlightType = htOptions\n      RadioPanel = USBPanel",
                                 "      HighlihgtType = htOptions\n      RadioPanel = USBPanel"));
    Write("misnamed.def", Edited(page, "resource(\"board_photo.jpg\")", "resource(\"board_foto.jpg\")"));
    Write("other.zksetup", Edited(GoodSetup, "ZK-WAVE-410 Series", "ZK-WAVE-800"));
    const String misspelt =
        "misspelt.def:" + std::to_string(LineOf(page, "      HighlightType = htOptions\n      RadioPanel = USBPanel")) +
        ": TBoardHighlight has no property \"HighlihgtType\"; did you mean \"HighlightType\"?\n";
    const String misnamed = "misnamed.def:" + std::to_string(LineOf(page, "resource(\"board_photo.jpg\")")) +
                            ": picture \"board_foto.jpg\" is left out: cannot open it: No such file or directory; did "
                            "you mean \"board_photo.jpg\"?\n";
    struct Case {
        QStringList args;
        TDisplay display;
        int exitCode;
        String err;  // whole, or its start where it ends in "…"
    };
    const Case cases[] = {
        {{"--help"}, TDisplay::None, 0, ""},
        {{"--bogus"}, TDisplay::None, 2, Said + "unknown option --bogus\nUsage:…"},
        {{"--page", "missing.def"}, TDisplay::None, 2, Said + "missing.def: cannot open it…"},
        {{"--page", "broken.def"}, TDisplay::None, 2, Said + "broken.def:…"},
        {{"--page", "broken.def", "missing.zksetup"}, TDisplay::None, 2, Said + "broken.def:…"},  // the page's first
        {{"--page", "misspelt.def"}, TDisplay::None, 2, Said + misspelt},
        {{"--page", "misspelt.def", "--check"}, TDisplay::None, 2, Said + misspelt},
        {{"--page", "misspelt.def", "--check"}, TDisplay::Offscreen, 2, Said + misspelt},
        {{"--check", "other.zksetup"}, TDisplay::None, 2, Said + "other.zksetup:2: is a setup for…"},
        {{"other.zksetup"}, TDisplay::None, 2, Said + "other.zksetup:2: is a setup for…"},
        {{"--page", "misnamed.def", "--check"}, TDisplay::None, 2, Said + misnamed},
        {{"--page", "misnamed.def"}, TDisplay::None, 1, Said + misnamed + Said + "there is no display…"},
        {{"--page", "page.def", "--check"}, TDisplay::None, 0, ""},
        {{"--check"}, TDisplay::Offscreen, 0, ""},
        {{"--check", "--sheet", "s.pdf"}, TDisplay::None, 2, Said + "--check and --sheet do not go together\n…"},
        {{}, TDisplay::None, 1, Said + "there is no display to show the window on…"},
        {{"--page", "page.def"}, TDisplay::None, 1, Said + "there is no display…"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const Outcome o = Run(c.args, c.display);
        EXPECT_EQ(o.exitCode, c.exitCode) << o.err;
        const String ellipsis = "\u2026";
        if (c.err.ends_with(ellipsis))
            EXPECT_EQ(o.err.rfind(c.err.substr(0, c.err.size() - ellipsis.size()), 0), 0u) << o.err;
        else EXPECT_EQ(o.err, c.err);
    }
}

// A setup FILE the program cannot use ends it with code 2 and the one line
// that names the file, the line and the fault, before any window opens; what
// the file's text alone shows is told even without a display.
TEST_F(Program, ASetupFileIsCheckedBeforeAnyWindowOpens) {
    Write("other.zksetup", Edited(GoodSetup, "ZK-WAVE-410 Series", "ZK-WAVE-800"));
    Write("new.zksetup", Edited(GoodSetup, "setup 1", "setup 2"));
    Write("odd.zksetup",
          Edited(GoodSetup, "= right\njumper RangeJumperPolarity0", "= left\njumper RangeJumperPolarity0"));
    struct Case {
        QStringList args;
        TDisplay display;
        int exitCode;
        String err;
    };
    const Case cases[] = {
        {{"other.zksetup"},
         TDisplay::Offscreen,
         2,
         "other.zksetup:2: is a setup for \"ZK-WAVE-800\", not for this board, \"ZK-WAVE-410 Series\"\n"},
        {{"odd.zksetup"},
         TDisplay::Offscreen,
         2,
         "odd.zksetup:9: jumper PullJumper0 = left contradicts option PullRadios0 = \"Pull Down\" (line 5)\n"},
        {{"new.zksetup"},
         TDisplay::None,
         2,
         "new.zksetup:1: was saved by a newer version of the program (setup format 2; this one reads format 1 and "
         "older)\n"},
        {{"missing.zksetup"}, TDisplay::None, 2, "missing.zksetup: cannot open it: No such file or directory\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const Outcome o = Run(c.args, c.display);
        EXPECT_EQ(o.exitCode, c.exitCode);
        EXPECT_EQ(o.err, Said + c.err);
    }
}

// --sheet writes the sheet and ends, with no display and no window: the
// setup's choices, its differences from the factory settings, and its name.
TEST_F(Program, TheSheetIsWrittenWithoutADisplay) {
    Write("bench-3.zksetup", GoodSetup);
    Write("other.zksetup", Edited(GoodSetup, "ZK-WAVE-410 Series", "ZK-WAVE-800"));
    // As from a cron job: no runtime folder, and Qt's X11 options on the line.
    const Outcome pdf = Run({"--sheet", "bench-3.pdf", "-title", "Foo", "-name", "x", "-reverse", "bench-3.zksetup"},
                            TDisplay::None, TRuntime::None);
    ASSERT_EQ(pdf.exitCode, 0) << pdf.err;
    EXPECT_EQ(pdf.err, "");
    QProcess text;
    text.start("pdftotext", {"-layout", QString::fromStdString(Path("bench-3.pdf")), "-"});
    ASSERT_TRUE(text.waitForFinished(30000));
    const String read = text.readAllStandardOutput().toStdString();
    for (const char* shown : {"ZK-WAVE-410 Setup Sheet", "bench-3.zksetup, saved ", "Factory setting", "Analog Range *",
                              "DIO Bias bits 0-3 *", "Pull Down"})
        EXPECT_NE(read.find(shown), String::npos) << shown << " in\n" << read;
    EXPECT_EQ(read.find("Power *"), String::npos) << read;  // as the factory has it: not marked

    const Outcome png = Run({"--sheet", "factory.PNG"}, TDisplay::None);
    EXPECT_EQ(png.exitCode, 0) << png.err;
    EXPECT_FALSE(QImage(QString::fromStdString(Path("factory.PNG")), "PNG").isNull());

    struct Case {
        QStringList args;
        String err;
    };
    const Case refused[] = {
        {{"--sheet", "sheet.txt"},
         Said + "sheet.txt: the sheet is written as a PDF (OUT.pdf) or a PNG picture (OUT.png)\n"},
        {{"--sheet", "no/such/folder/sheet.pdf"},
         "zk-wave-410-settings: no/such/folder/sheet.pdf: cannot be written: "},
        {{"--sheet", "sheet.pdf", "other.zksetup"}, Said + "other.zksetup:2: is a setup for"},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const Outcome o = Run(c.args, TDisplay::None);
        EXPECT_EQ(o.exitCode, 2);
        EXPECT_EQ(o.err.rfind(c.err, 0), 0u) << o.err;
        EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 1) << o.err;
        EXPECT_FALSE(QFile::exists(QString::fromStdString(Path("sheet.pdf"))));
    }
}

// The peak memory of the program given a page, in KiB, read from the
// finished process: it runs on the test's offscreen platform for `seconds`
// (a page that loads shows its window and is then stopped), or until it
// ends. Sets `ended` and `exitCode` when it ended by itself.
long PeakMemoryKiB(const String& page, int seconds, bool& ended, int& exitCode) {
    const pid_t child = fork();
    if (child == 0) {
        const int devnull = open("/dev/null", O_WRONLY);
        dup2(devnull, STDOUT_FILENO);
        dup2(devnull, STDERR_FILENO);
        execl(SETTINGS_PROGRAM, SETTINGS_PROGRAM, "--page", page.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    ended = false;
    for (int tenth = 0; tenth < seconds * 10 && !ended; ++tenth) {
        ended = wait4(child, &status, WNOHANG, &usage) == child;
        if (!ended) usleep(100000);
    }
    if (!ended) {
        kill(child, SIGKILL);
        wait4(child, &status, 0, &usage);
    }
    exitCode = ended && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return usage.ru_maxrss;
}

// Values a page may give that once took gigabytes: each loads within the
// memory any page gets, or is refused on its line with the limit.
TEST_F(Program, NoPageTakesMoreThanItsShareOfMemory) {
    constexpr long BoundKiB = 300 * 1024;
    struct Case {
        const char* what;
        String text;
        int exitCode;  // 0: it loads and shows its window
        String says;
    };
    const Case cases[] = {
        {"a font a screen can show", Edited(page, "  Font.Height = -11\n", "  Font.Height = 256\n"), 0, ""},
        {"a line of one pixel", Edited(page, "  TextHeight = 13\n", "  TextHeight = 1\n"), 0, ""},
        {"a window of 32767 square",
         Edited(Edited(Edited(page, "  Width = 928\n", "  Width = 32767\n"), "  Height = 818\n", "  Height = 32767\n"),
                "  WindowState = wsMaximized\n", "  WindowState = wsNormal\n"),
         0, ""},
        {"a font of 1000 pixels", Edited(page, "  Font.Height = -11\n", "  Font.Height = 1000\n"), 2,
         "Font.Height = 1000 is out of range (-256 to 256)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Write("page.def", c.text);
        bool ended = false;
        int exitCode = 0;
        const long peak = PeakMemoryKiB(Path("page.def"), 6, ended, exitCode);
        EXPECT_LT(peak, BoundKiB);
        EXPECT_EQ(ended, c.exitCode != 0);
        if (c.exitCode != 0) {
            EXPECT_EQ(exitCode, c.exitCode);
            EXPECT_NE(Run({"--page", "page.def"}).err.find(c.says), String::npos);
        }
    }
}

}  // namespace
