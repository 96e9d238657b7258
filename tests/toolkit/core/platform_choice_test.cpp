/*
 * Checks how the Qt platform is chosen from a session. ChoosePlatform gives the platform to
 * request, or empty when none is forced. NoDisplay tells whether there is nothing to show windows
 * on, and PlatformInUse names the platform Qt ends up with. PlatformArgument reads a -platform or
 * --platform option from argv.
 */
#include "toolkit/core/platform_choice.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The platform asked of Qt, and whether there is anything to show windows on.
TEST(PlatformChoice, XWaylandUnlessTheUserChose) {
    struct Case {
        const char* what;
        // As the cases fill it: the user's platform variable, the Wayland display, the X display,
        // the session type and a platform argument.
        TPlatformSession session;
        const char* expected;
        const char* inUse;
        bool noDisplay = false;
    };
    // With both a Wayland and an X display and nothing chosen, "xcb;wayland" is requested, so xcb
    // is in use; with a Wayland display alone nothing is requested and wayland is used.
    const Case cases[] = {
        {"Wayland offering X11", {"", "wayland-0", ":0", "wayland", ""}, "xcb;wayland", "xcb"},
        {"Wayland display alone names the session", {"", "wayland-0", ":0", "", ""}, "xcb;wayland", "xcb"},
        {"session type alone names it", {"", "", ":1", "wayland", ""}, "xcb;wayland", "xcb"},
        {"Wayland only: Qt runs natively", {"", "wayland-0", "", "wayland", ""}, "", "wayland"},
        {"X11 session", {"", "", ":0", "x11", ""}, "", "xcb"},
        {"no display at all", {"", "", "", "", ""}, "", "xcb", true},
        {"no display, a platform chosen", {"offscreen", "", "", "", ""}, "", "offscreen"},
        {"no display, a platform argument", {"", "", "", "", "xcb"}, "", "xcb"},
        {"the user's variable stands", {"wayland", "wayland-0", ":0", "wayland", ""}, "", "wayland"},
        {"so does the user's argument", {"", "wayland-0", ":0", "wayland", "xcb"}, "", "xcb"},
        {"a list, the first tried first", {"wayland;xcb", "wayland-0", ":0", "", ""}, "", "wayland"},
        {"a platform with options", {"offscreen:configfile=/s.json", "", "", "", ""}, "", "offscreen"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ChoosePlatform(c.session), c.expected);
        EXPECT_EQ(NoDisplay(c.session), c.noDisplay);
        EXPECT_EQ(PlatformInUse(c.session), c.inUse);
    }
}

TEST(PlatformChoice, ArgumentReadAsQtReadsIt) {
    struct Case {
        std::vector<const char*> args;
        String expected;
    };
    // A -platform with no name after it gives empty, and so does one in argv[0], which is the
    // program's name.
    const Case cases[] = {
        {{"prog", "-platform", "wayland"}, "wayland"},
        {{"prog", "--platform", "xcb"}, "xcb"},
        {{"prog", "-platform"}, ""},  // no name: Qt ignores it
        {{"prog", "--page", "x", "-style", "fusion"}, ""},
        {{"-platform", "xcb"}, ""},  // the program's own name
        {{"prog"}, ""},
    };
    for (const Case& c : cases) {
        std::vector<char*> argv;
        // Built as mutable pointers, because PlatformArgument takes a char** as main does.
        for (const char* a : c.args) argv.push_back(const_cast<char*>(a));
        EXPECT_EQ(PlatformArgument(int(argv.size()), argv.data()), c.expected) << c.args.size() << " words";
    }
}

}  // namespace
