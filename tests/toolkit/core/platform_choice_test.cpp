#include "toolkit/core/platform_choice.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The platform asked of Qt, and whether there is anything to show windows on.
TEST(PlatformChoice, XWaylandUnlessTheUserChose) {
    struct Case {
        const char* what;
        TPlatformSession session;
        const char* expected;
        bool noDisplay = false;
    };
    const Case cases[] = {
        {"Wayland offering X11", {"", "wayland-0", ":0", "wayland", false}, "xcb;wayland"},
        {"Wayland display alone names the session", {"", "wayland-0", ":0", "", false}, "xcb;wayland"},
        {"session type alone names it", {"", "", ":1", "wayland", false}, "xcb;wayland"},
        {"Wayland only: Qt runs natively", {"", "wayland-0", "", "wayland", false}, ""},
        {"X11 session", {"", "", ":0", "x11", false}, ""},
        {"no display at all", {"", "", "", "", false}, "", true},
        {"no display, a platform chosen", {"offscreen", "", "", "", false}, ""},
        {"no display, a platform argument", {"", "", "", "", true}, ""},
        {"the user's variable stands", {"wayland", "wayland-0", ":0", "wayland", false}, ""},
        {"so does the user's argument", {"", "wayland-0", ":0", "wayland", true}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ChoosePlatform(c.session), c.expected);
        EXPECT_EQ(NoDisplay(c.session), c.noDisplay);
    }
}

TEST(PlatformChoice, ArgumentReadAsQtReadsIt) {
    struct Case {
        std::vector<const char*> args;
        bool expected;
    };
    const Case cases[] = {
        {{"prog", "-platform", "wayland"}, true},
        {{"prog", "--platform", "xcb"}, true},
        {{"prog", "-platform"}, false},  // no name: Qt ignores it
        {{"prog", "--page", "x", "-style", "fusion"}, false},
        {{"-platform", "xcb"}, false},  // the program's own name
        {{"prog"}, false},
    };
    for (const Case& c : cases) {
        std::vector<char*> argv;
        for (const char* a : c.args) argv.push_back(const_cast<char*>(a));
        EXPECT_EQ(HasPlatformArgument(int(argv.size()), argv.data()), c.expected) << c.args.size() << " words";
    }
}

}  // namespace
