#pragma once
// The program's own command-line options. Qt takes its options (such as
// -platform) out of the arguments first; what is left is read here.

#include <optional>
#include <vector>

#include "toolkit/core/types.h"

struct TCommandLine {
    bool Help = false;
    std::optional<String> Page;  // --page FILE: the window's definition from that file
    String Error;                // a usage error, when not empty
};

// The arguments after the program's name. --help wins over everything else,
// so it is answered whatever else the line holds.
TCommandLine ParseCommandLine(const std::vector<String>& args);
std::vector<String> ArgumentsOf(int argc, char** argv);

String HelpText(const String& program);
String UsageText(const String& program);
