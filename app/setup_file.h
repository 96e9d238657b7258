#pragma once
// A board's setup as a file a person can read, diff and share: UTF-8 text,
// one line per option, opened again exactly as it was saved.
//
//   format = zk-wave-410-setup 1
//   board = ZK-WAVE-410 Series
//   option RangeRadios = ±10V
//   jumper RangeJumperGain = open
//
// The first line names the format and its version, the second the board.
// Each option of the page follows by its component name with the chosen
// item in the page's own words (empty when none is chosen), then each drawn
// jumper with its cap (left, right or open), which must agree with the
// options. Lines starting with "#" and empty lines are comments.

#include <vector>

#include "toolkit/core/files.h"

constexpr const char* SetupFormatName = "zk-wave-410-setup";
constexpr int SetupFormatVersion = 1;
constexpr const char* SetupExtension = "zksetup";
// A setup of any page is a few hundred bytes; a file far larger is not one.
constexpr long long MaxSetupBytes = 256LL << 10;

// A setup file at fault: "bench-3.zksetup:4: what is wrong".
class ESetupError : public EFileError {
public:
    using EFileError::EFileError;
};

struct TSetupLine {
    String Name;
    String Value;
    int Line = 0;  // where it was read; 0 for a setup taken from the page
    bool operator==(const TSetupLine& other) const { return Name == other.Name && Value == other.Value; }
};

struct TBoardSetup {
    String Board;
    int BoardLine = 0;
    std::vector<TSetupLine> Options;  // in the page's order
    std::vector<TSetupLine> Jumpers;  // caps: "left", "right", "open"
    // The same board and the same choices and caps; where they were read does not count.
    bool operator==(const TBoardSetup& other) const {
        return Board == other.Board && Options == other.Options && Jumpers == other.Jumpers;
    }
};

// A piece of a file quoted in a message: short, between quotes, and unable
// to disguise the message around it.
String QuotedPiece(const String& text);

// The file's text.
String SetupText(const TBoardSetup& setup);
// Reads a setup's text, checking its form only: the page checks the rest.
// Throws ESetupError naming fileName and the line at fault.
TBoardSetup ParseSetup(const String& fileName, const String& text);
// Reads and parses a file; throws ESetupError.
TBoardSetup ReadSetupFile(const String& path);
// Writes the file whole or not at all; throws EFileError ("bench.zksetup:
// cannot be written: why"), or std::runtime_error for a setup that cannot
// be written as a file (a line break in a choice's words).
void WriteSetupFile(const String& path, const TBoardSetup& setup);
