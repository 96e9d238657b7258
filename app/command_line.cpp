/*
 * Reads the program's own options from its command line once Qt's options are taken out.
 * ProgramArguments drops the program name, and WithoutQtOptions uses the QtOptions table, through
 * QtTakes, to remove each Qt option and its value as Qt does on the given platform.
 * ParseCommandLine then walks what is left once and fills a TCommandLine, keeping only the first
 * usage error. UsageText and HelpText build on the same usage lines.
 */
#include "app/command_line.h"

#include "app/setup_file.h"

#include <string_view>

TCommandLine ParseCommandLine(const std::vector<String>& args) {
    TCommandLine result;
    // Only the first message is kept, so a later fault never hides the one that came first; the
    // walk still goes on to the end.
    auto fail = [&](const String& message) {
        if (result.Error.empty()) result.Error = message;
    };
    // A repeated option or an empty value is a fault: "--page=" gives "--page needs a FILE", and a
    // second "--sheet x" gives "--sheet is given more than once".
    auto set = [&](std::optional<String>& option, const String& name, const String& what, const String& value) {
        if (option) fail(name + " is given more than once");
        else if (value.empty()) fail(name + " needs " + what);
        else option = value;
    };
    // A second file name is refused rather than replacing the first, so "a b" keeps "a" and
    // reports "b".
    auto setSetup = [&](const String& file) {
        if (result.Setup) fail("only one setup FILE can be opened, not also " + file);
        else if (file.empty()) fail("the setup FILE is an empty name");
        else result.Setup = file;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const String& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            result.Help = true;
        } else if (arg == "--check") {
            result.Check = true;
        } else if (arg == "--page" || arg == "--sheet") {
            auto& option = arg == "--page" ? result.Page : result.Sheet;
            const String what = arg == "--page" ? "a FILE" : "an OUT file";
            // The next word is taken whatever it is, so "--page --check" makes "--check" the
            // page's file name rather than an option.
            if (i + 1 < args.size()) set(option, arg, what, args[++i]);
            else fail(arg + " needs " + what);
        } else if (arg.rfind("--page=", 0) == 0) {
            set(result.Page, "--page", "a FILE", arg.substr(7));
        } else if (arg.rfind("--sheet=", 0) == 0) {
            set(result.Sheet, "--sheet", "an OUT file", arg.substr(8));
        } else if (arg == "--") {
            // Whatever follows is a file, even one whose name starts with "-".
            for (++i; i < args.size(); ++i) setSetup(args[i]);
        } else if (arg.size() > 1 && arg[0] == '-') {
            // A lone "-" is not caught here because of the size test, so it reaches setSetup as a
            // file name.
            fail("unknown option " + arg);
        } else {
            setSetup(arg);
        }
    }
    // This test runs after the walk, so the two options clash in either order on the line.
    if (result.Check && result.Sheet) fail("--check and --sheet do not go together");
    return result;
}

namespace {

// How Qt 6 takes each of its options out of the arguments, with one dash or
// two, as QApplication does it on each platform (the command line's tests
// hold this table to a real QApplication).
enum TQtTakes : unsigned {
    qtWord = 0,      // the option alone
    qtValue = 1,     // and the word after it; without one, the option is left…
    qtEvenLast = 2,  // …but for these, taken alone when it is the last word
    qtJoined = 4,    // "-name=value" too
    qtOnX11 = 8,     // only on X11 ("xcb")
};

// Looked up by exact name. For example, "-style=fusion" is removed because style has qtJoined, but
// "-platform=xcb" is kept because platform has no qtJoined.
constexpr std::pair<std::string_view, unsigned> QtOptions[] = {
    {"platform", qtValue | qtEvenLast},
    {"platformpluginpath", qtValue | qtEvenLast},
    {"platformtheme", qtValue | qtEvenLast},
    {"plugin", qtValue | qtEvenLast},
    {"qwindowgeometry", qtValue | qtEvenLast},
    {"qwindowicon", qtValue | qtEvenLast},
    {"qwindowtitle", qtValue | qtEvenLast},
    {"session", qtValue},
    {"style", qtValue | qtJoined},
    {"stylesheet", qtValue | qtJoined},
    {"qmljsdebugger", qtValue | qtJoined},
    {"reverse", qtWord},
    {"widgetcount", qtWord},
    {"testability", qtWord},
    {"qdevel", qtWord},
    {"qdebug", qtWord},
    {"geometry", qtValue | qtEvenLast | qtOnX11},
    {"title", qtValue | qtEvenLast | qtOnX11},
    {"icon", qtValue | qtEvenLast | qtOnX11},
    {"display", qtValue | qtOnX11},
    {"name", qtValue | qtOnX11},
    {"visual", qtValue | qtOnX11},
    {"dograb", qtWord | qtOnX11},
    {"nograb", qtWord | qtOnX11},
};

// How Qt takes the option named, on that platform; nothing when it is not Qt's there.
std::optional<unsigned> QtTakes(std::string_view name, const String& platform) {
    for (const auto& [option, takes] : QtOptions)
        if (option == name) {
            // On another platform, an X11-only option counts as not Qt's and stays, so
            // ParseCommandLine reports "-display" there as an unknown option.
            if ((takes & qtOnX11) && platform != "xcb") return std::nullopt;
            return takes;
        }
    return std::nullopt;
}

}  // namespace

// A word without a leading dash is always kept. One or two dashes are stripped alike, so "--style"
// and "-style" are matched the same way. A bare "--" leaves an empty name, which no table entry
// matches, so it is kept.
std::vector<String> WithoutQtOptions(const std::vector<String>& args, const String& platform) {
    std::vector<String> kept;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const String& arg = args[i];
        std::string_view name = arg;
        if (name.starts_with("--")) name.remove_prefix(2);
        else if (name.starts_with("-")) name.remove_prefix(1);
        else {
            kept.push_back(arg);
            continue;
        }
        // The joined form is removed whole only for options with qtJoined; any other word with "="
        // is kept as it is.
        if (const auto equals = name.find('='); equals != std::string_view::npos) {
            const auto takes = QtTakes(name.substr(0, equals), platform);
            if (!takes || !(*takes & qtJoined)) kept.push_back(arg);
            continue;
        }
        // For example, in "-style fusion" the value is skipped along with the option. A trailing
        // "-platform" is dropped alone through qtEvenLast, while a trailing "-session" is kept.
        const auto takes = QtTakes(name, platform);
        if (!takes) kept.push_back(arg);
        else if (!(*takes & qtValue)) continue;
        else if (i + 1 < args.size()) ++i;
        else if (!(*takes & qtEvenLast)) kept.push_back(arg);
    }
    return kept;
}

// Starts at 1 to leave out argv[0], the program's name.
std::vector<String> ProgramArguments(int argc, char** argv, const String& platform) {
    std::vector<String> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return WithoutQtOptions(args, platform);
}

namespace {

String UsageLines(const String& program) {
    // The three forms: running the window, writing a sheet, and checking.
    return "Usage: " + program + " [--page PAGE] [FILE]\n" + "       " + program +
           " [--page PAGE] --sheet OUT.pdf|OUT.png [FILE]\n" + "       " + program + " [--page PAGE] --check [FILE]\n";
}

}  // namespace

String UsageText(const String& program) { return UsageLines(program) + "Try '" + program + " --help' for more.\n"; }

String HelpText(const String& program) {
    return UsageLines(program) +
           "Shows the board's photograph with its setup spots.\n"
           "\n"
           "  FILE            start with the board setup saved in FILE (a ." +
           SetupExtension +
           " file,\n"
           "                  as File > Save Setup writes it)\n"
           "  --sheet OUT     write the setup sheet of FILE, or of the factory settings\n"
           "                  without FILE, to OUT as a PDF document (OUT.pdf) or a PNG\n"
           "                  picture (OUT.png), and exit; no window is shown and no\n"
           "                  display is needed\n"
           "  --page PAGE     build the window from the page definition in PAGE instead\n"
           "                  of the built-in one; a picture it names as\n"
           "                  resource(\"name\") is the file of that name beside PAGE\n"
           "  --check         build the page, and set FILE on it, off screen, and exit:\n"
           "                  0 when all of it can be used, 2 with every fault named;\n"
           "                  no window is shown and no display is needed\n"
           "  -h, --help      show this help and exit\n"
           "\n"
           "Without --page the built-in page is shown. A page or a setup FILE that\n"
           "cannot be used, or an OUT that cannot be written, ends the program with\n"
           "exit code 2 and one message on standard error naming the file, the line\n"
           "and the fault, before any window opens (started from a file manager or a\n"
           "menu, in a message box too); without a display, the page and FILE are\n"
           "checked whole first. A picture that cannot be read is reported there and\n"
           "the page is shown without it.\n"
           "Qt's own options, such as -platform, are accepted too.\n";
}
