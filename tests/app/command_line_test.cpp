// The program's own options, read from what Qt leaves of the command line.

#include "app/command_line.h"

#include <gtest/gtest.h>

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

// Qt's own options are Qt's: the program reads what is left, before Qt exists.
TEST(CommandLine, LeavesQtsOptionsToQt) {
    const std::pair<std::vector<String>, std::vector<String>> cases[] = {
        {{"-platform", "offscreen", "--page", "p.def"}, {"--page", "p.def"}},
        {{"--platform", "xcb", "-style=fusion", "-reverse"}, {}},
        {{"-stylesheet", "s.qss", "-qwindowtitle", "T", "--bogus"}, {"--bogus"}},
        {{"--page", "p.def", "-display", ":1"}, {"--page", "p.def"}},
        {{"-platform"}, {}},  // no value: Qt ignores it
        {{"-reverse=1", "-platformx"}, {"-reverse=1", "-platformx"}},
    };
    for (const auto& [args, kept] : cases) EXPECT_EQ(WithoutQtOptions(args), kept) << ::testing::PrintToString(args);
}

}  // namespace
