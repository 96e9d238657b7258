#pragma once
// The program's own command-line options, read before anything needs a
// display: Qt's own options (such as -platform) are set aside for Qt, and
// what is left is read here.

#include <optional>
#include <vector>

#include "toolkit/core/types.h"

struct TCommandLine {
    bool Help = false;
    std::optional<String> Page;   // --page FILE: the window's definition from that file
    std::optional<String> Setup;  // FILE: the setup to start with
    std::optional<String> Sheet;  // --sheet OUT: write the setup sheet there and exit
    bool Check = false;           // --check: check the page and the setup whole, and exit
    String Error;                 // a usage error, when not empty
};

// The arguments after the program's name. --help wins over everything else,
// so it is answered whatever else the line holds.
TCommandLine ParseCommandLine(const std::vector<String>& args);
// The arguments without Qt's own options and their values, exactly as Qt
// takes them out on that platform ("xcb", "wayland", "offscreen"…):
// "-style fusion", "-style=fusion", "-reverse", and on X11 "-title T",
// "-display :1" and the like.
std::vector<String> WithoutQtOptions(const std::vector<String>& args, const String& platform);
// The arguments after the program's name, Qt's own options left out.
std::vector<String> ProgramArguments(int argc, char** argv, const String& platform);

String HelpText(const String& program);
String UsageText(const String& program);
