// The program's own options, read from what Qt leaves of the command line.

#include "app/command_line.h"

#include <gtest/gtest.h>

#include <QProcess>

namespace {

TEST(CommandLine, ReadsThePageAndHelpAndRefusesTheRest) {
    struct Case {
        std::vector<String> args;
        bool help;
        std::optional<String> page;
        String error;
        std::optional<String> setup = std::nullopt;
        std::optional<String> sheet = std::nullopt;
    };
    const Case cases[] = {
        {{}, false, std::nullopt, ""},
        {{"bench-3.zksetup"}, false, std::nullopt, "", "bench-3.zksetup"},
        {{"--sheet", "out.pdf", "--page", "p.def", "b.zksetup"}, false, "p.def", "", "b.zksetup", "out.pdf"},
        {{"--sheet=out.png"}, false, std::nullopt, "", std::nullopt, "out.png"},
        {{"--", "-odd.zksetup"}, false, std::nullopt, "", "-odd.zksetup"},
        {{"a.zksetup", "b.zksetup"},
         false,
         std::nullopt,
         "only one setup FILE can be opened, not also b.zksetup",
         "a.zksetup"},
        {{"--sheet"}, false, std::nullopt, "--sheet needs an OUT file"},
        {{"--sheet", "a.pdf", "--sheet", "b.pdf"},
         false,
         std::nullopt,
         "--sheet is given more than once",
         std::nullopt,
         "a.pdf"},
        {{"--page", "my page.def"}, false, "my page.def", ""},
        {{"--page=dir/p.def"}, false, "dir/p.def", ""},
        {{"--page", "-odd.def"}, false, "-odd.def", ""},  // the value is taken as given
        {{"--help"}, true, std::nullopt, ""},
        {{"-h"}, true, std::nullopt, ""},
        // Help is answered whatever else the line holds.
        {{"--bogus", "--help"}, true, std::nullopt, "unknown option --bogus"},
        {{"--bogus"}, false, std::nullopt, "unknown option --bogus"},
        {{"-page", "p.def"}, false, std::nullopt, "unknown option -page", "p.def"},
        {{"--page"}, false, std::nullopt, "--page needs a FILE"},
        {{"--page="}, false, std::nullopt, "--page needs a FILE"},
        {{"--page", "a.def", "--page", "b.def"}, false, "a.def", "--page is given more than once"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        const TCommandLine got = ParseCommandLine(c.args);
        EXPECT_EQ(got.Help, c.help);
        EXPECT_EQ(got.Page, c.page);
        EXPECT_EQ(got.Error, c.error);
        EXPECT_EQ(got.Setup, c.setup);
        EXPECT_EQ(got.Sheet, c.sheet);
    }
}

// What a real QApplication leaves of the arguments on that platform.
std::vector<String> QtLeaves(const std::vector<String>& args, const String& platform) {
    QProcess qt;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", QString::fromStdString(platform));
    qt.setProcessEnvironment(environment);
    QStringList arguments;
    for (const String& arg : args) arguments << QString::fromStdString(arg);
    qt.start(QT_ARGUMENTS_PROGRAM, arguments);
    if (!qt.waitForFinished(20000) || qt.exitCode() != 0)
        throw std::runtime_error("QApplication did not start: " + qt.readAllStandardError().toStdString());
    std::vector<String> left;
    for (const QByteArray& word : qt.readAllStandardOutput().split('\n'))
        if (!word.isEmpty()) left.push_back(word.toStdString());
    return left;
}

// The program reads what Qt leaves, before Qt exists: its list of Qt's
// options takes out exactly what a QApplication takes on the platform in
// use, each option with and without its value, with one dash and two.
// Offscreen here; on X11 as well when run in an X session of the test's own
// (QtOptionsUnderX).
TEST(CommandLine, LeavesExactlyWhatQtLeaves) {
    std::vector<String> platforms = {"offscreen"};
    if (qEnvironmentVariableIsSet("SETTINGS_TEST_XCB")) platforms.push_back("xcb");
    // QGuiApplication's, QApplication's and the X11 platform's, and some
    // that Qt 5 took and Qt 6 no longer does.
    const char* documented[] = {"platform",
                                "platformpluginpath",
                                "platformtheme",
                                "plugin",
                                "qwindowgeometry",
                                "qwindowicon",
                                "qwindowtitle",
                                "reverse",
                                "session",
                                "style",
                                "stylesheet",
                                "widgetcount",
                                "testability",
                                "qmljsdebugger",
                                "qdevel",
                                "qdebug",
                                "geometry",
                                "title",
                                "icon",
                                "display",
                                "name",
                                "visual",
                                "dograb",
                                "nograb",
                                "sync",
                                "fn",
                                "bg",
                                "graphicssystem"};
    for (const String& platform : platforms)
        for (const String option : documented) {
            // A value Qt can live with, where the option is acted on.
            const String value = option == "platform"  ? platform
                                 : option == "display" ? qgetenv("DISPLAY").toStdString()
                                 : option == "visual"  ? "33"
                                 : option == "geometry" || option == "qwindowgeometry" ? "300x200"
                                                                                       : "fusion";
            if (option == "display" && value.empty()) continue;
            const std::vector<std::vector<String>> lines = {
                {"-" + option, value, "bench.zksetup"},
                {"--" + option, value, "bench.zksetup"},
                {"-" + option + "=" + value, "bench.zksetup"},
                {"bench.zksetup", "-" + option},
                {"bench.zksetup", "--" + option},
            };
            for (const std::vector<String>& args : lines) {
                SCOPED_TRACE(platform + ": " + ::testing::PrintToString(args));
                EXPECT_EQ(WithoutQtOptions(args, platform), QtLeaves(args, platform));
            }
        }
}

}  // namespace
