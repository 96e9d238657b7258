#include "app/command_line.h"

#include <set>

TCommandLine ParseCommandLine(const std::vector<String>& args) {
    TCommandLine result;
    auto fail = [&](const String& message) {
        if (result.Error.empty()) result.Error = message;
    };
    auto setPage = [&](const String& file) {
        if (result.Page) fail("--page is given more than once");
        else if (file.empty()) fail("--page needs a FILE");
        else result.Page = file;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const String& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            result.Help = true;
        } else if (arg == "--page") {
            if (i + 1 < args.size()) setPage(args[++i]);
            else fail("--page needs a FILE");
        } else if (arg.rfind("--page=", 0) == 0) {
            setPage(arg.substr(7));
        } else if (arg.size() > 1 && arg[0] == '-') {
            fail("unknown option " + arg);
        } else {
            fail("unexpected argument " + arg);
        }
    }
    return result;
}

namespace {

// Qt's options, as its application objects read them: with one dash or
// two, those in the first list followed by a value or joined to it by "=".
const std::set<String> QtOptionsWithValue = {"platform",        "platformpluginpath", "platformtheme", "plugin",
                                             "qwindowgeometry", "qwindowicon",        "qwindowtitle",  "session",
                                             "style",           "stylesheet",         "display",       "geometry",
                                             "qmljsdebugger"};
const std::set<String> QtOptions = {"reverse", "widgetcount", "nograb", "dograb", "sync"};

}  // namespace

std::vector<String> WithoutQtOptions(const std::vector<String>& args) {
    std::vector<String> kept;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const String& arg = args[i];
        String name = arg.rfind("--", 0) == 0 ? arg.substr(2) : arg.rfind("-", 0) == 0 ? arg.substr(1) : String();
        const bool joined = name.find('=') != String::npos;
        if (joined) name.erase(name.find('='));
        if (QtOptionsWithValue.contains(name)) {
            // Qt takes the next word as the value, and ignores the option without one.
            if (!joined) ++i;
            continue;
        }
        if (!joined && QtOptions.contains(name)) continue;
        kept.push_back(arg);
    }
    return kept;
}

std::vector<String> ProgramArguments(int argc, char** argv) {
    std::vector<String> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return WithoutQtOptions(args);
}

String UsageText(const String& program) {
    return "Usage: " + program +
           " [--page FILE]\n"
           "Try '" +
           program + " --help' for more.\n";
}

String HelpText(const String& program) {
    return "Usage: " + program +
           " [--page FILE]\n"
           "Shows the board's photograph with its setup spots.\n"
           "\n"
           "  --page FILE   build the window from the page definition in FILE instead\n"
           "                of the built-in one; a picture it names as\n"
           "                resource(\"name\") is the file of that name beside FILE\n"
           "  -h, --help    show this help and exit\n"
           "\n"
           "Without --page the built-in page is shown. A page that cannot be built\n"
           "ends the program with exit code 2 and one message on standard error\n"
           "naming its file, line and fault; a picture that cannot be read is\n"
           "reported there and the page is shown without it.\n"
           "Qt's own options, such as -platform, are accepted too.\n";
}
