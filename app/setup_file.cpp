/*
 * Converts a TBoardSetup to file text and back, and reads and writes the file. SetupText writes
 * the format line, the board line, then the option and jumper lines with a comment line before
 * each group. ParseSetup runs a single TSetupReader over the text: it checks the encoding, splits
 * the text into lines and fills the setup one line at a time, checking form only. The reader keeps
 * two pieces of state: FFormatLine, which requires the first non-comment line to be the format
 * line, and FLines, which catches keys given twice.
 */
#include "app/setup_file.h"

#include <algorithm>
#include <map>

#include "toolkit/core/files.h"
#include "toolkit/core/strings.h"

namespace {

constexpr const char* Blanks = " \t";

bool IsName(const String& name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](unsigned char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    });
}

const String FormatKey = "format";
const String Expected = "\"option NAME = CHOICE\", \"jumper NAME = CAP\" or \"board = NAME\"";

// Text in two bytes a character: a byte order mark, or a first character
// with a zero byte beside it.
bool IsUtf16(std::string_view text) {
    if (text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF")) return true;
    // UTF-16 text without a byte order mark has exactly one zero byte in its first pair when it
    // starts with an ASCII character, e.g. 'f','\0'. When both bytes are zero, the zero-byte check
    // in Read reports the file instead.
    return text.size() >= 2 && (text[0] == '\0') != (text[1] == '\0');
}

class TSetupReader {
public:
    TSetupReader(const String& fileName, TBoardSetup& setup) : FFile(fileName), FSetup(setup) {}

    void Read(std::string_view text) {
        // A UTF-8 byte order mark is dropped first, so a file saved with one still reads.
        if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
        if (IsUtf16(text)) Fail(0, "is UTF-16 text; a setup file is UTF-8 text (save it again as UTF-8)");
        if (text.find('\0') != String::npos) Fail(0, "is not a text file");
        int line = 0;
        // Lines end with a line feed, a carriage return, or both.
        for (std::size_t start = 0; start <= text.size();) {
            std::size_t end = text.find_first_of("\r\n", start);
            if (end == String::npos) end = text.size();
            const String content(text.substr(start, end - start));
            ++line;
            if (!IsUtf8(content)) Fail(line, "is not UTF-8 text");
            ReadLine(line, Trimmed(content));
            start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
        }
        // No non-comment line at all is reported at the last line counted.
        if (!FFormatLine) Fail(line, FormatExpected());
        if (!FSetup.BoardLine) Fail(0, "names no board (a line \"board = NAME\" is missing)");
    }

private:
    [[noreturn]] void Fail(int line, const String& message) const { throw ESetupError(FFile, line, message); }

    static String FormatExpected() {
        return "is not a setup file: a setup begins with \"" + FormatKey + " = " + SetupFormatName + " " +
               std::to_string(SetupFormatVersion) + "\"";
    }

    // "format = NAME VERSION", the first line that is not a comment.
    void ReadFormat(int line, const String& key, const String& value) {
        const auto blank = value.find_first_of(Blanks);
        const String name = value.substr(0, blank);
        const String version = blank == String::npos ? String() : Trimmed(value.substr(blank));
        if (key != FormatKey || name != SetupFormatName) Fail(line, FormatExpected());
        // Only digits, no leading zero and at most 8 of them, so std::stoi cannot overflow:
        // 99999999 fits in an int.
        const bool number = !version.empty() && version.size() < 9 && version[0] != '0' &&
                            version.find_first_not_of("0123456789") == String::npos;
        if (!number) Fail(line, "the format's version " + QuotedPiece(version) + " is not a version number");
        // Older or equal versions are accepted; only a higher number is refused.
        if (std::stoi(version) > SetupFormatVersion)
            Fail(line, "was saved by a newer version of the program (setup format " + version +
                           "; this one reads format " + std::to_string(SetupFormatVersion) + " and older)");
        FFormatLine = line;
    }

    void ReadLine(int line, const String& content) {
        if (content.empty() || content[0] == '#') return;
        const auto equals = content.find('=');
        const String key = Trimmed(content.substr(0, equals));
        const String value = equals == String::npos ? String() : Trimmed(content.substr(equals + 1));
        // Until the format line is read, every non-comment line goes to ReadFormat. A line without
        // '=' passes an empty key there, which fails as not a setup file.
        if (!FFormatLine) return ReadFormat(line, equals == String::npos ? String() : key, value);
        if (equals == String::npos) Fail(line, "expected " + Expected + ", not " + QuotedPiece(content));
        // "board" is matched before the key is split, and a second board line is refused.
        if (key == "board") {
            if (FSetup.BoardLine)
                Fail(line, "the board is named twice (first on line " + std::to_string(FSetup.BoardLine) + ")");
            FSetup.Board = value;
            FSetup.BoardLine = line;
            return;
        }
        const auto space = key.find_first_of(Blanks);
        const String kind = key.substr(0, space);
        const String name = space == String::npos ? String() : Trimmed(key.substr(space));
        if ((kind != "option" && kind != "jumper") || !IsName(name))
            Fail(line, "expected " + Expected + ", not " + QuotedPiece(content));
        // Jumper caps are checked here, but option values are not: they may be empty, and the page
        // checks them.
        if (kind == "jumper" && value != "left" && value != "right" && value != "open")
            Fail(line, "the cap of jumper " + name + " is left, right or open, not " + QuotedPiece(value));
        // One key a line, however it is spaced.
        const String said = kind + " " + name;
        const auto [seen, fresh] = FLines.try_emplace(said, line);
        if (!fresh) Fail(line, said + " is given twice (first on line " + std::to_string(seen->second) + ")");
        (kind == "option" ? FSetup.Options : FSetup.Jumpers).push_back({name, value, line});
    }

    const String& FFile;
    TBoardSetup& FSetup;
    int FFormatLine = 0;
    std::map<String, int> FLines;
};

// Lines "kind name = value", or "kind = value" for an unnamed one.
void WriteLines(String& text, const String& kind, const std::vector<TSetupLine>& lines) {
    for (const TSetupLine& l : lines) {
        // The board line passes an empty name, so its key is just "board".
        const String key = l.Name.empty() ? kind : kind + " " + l.Name;
        // A line break would end the line early and the file would not open again.
        if (l.Value.find_first_of("\r\n") != String::npos)
            throw std::runtime_error("The setup cannot be saved: " + key + " has a line break in its words");
        // The value is trimmed as the reader trims it, so a file reopens equal to what was saved.
        text += key + " = " + Trimmed(l.Value) + "\n";
    }
}

}  // namespace

String QuotedPiece(const String& text) { return "\"" + InsertedName(Shortened(text, 60, "\u2026")) + "\""; }

String SetupText(const TBoardSetup& setup) {
    String text = FormatKey + " = " + SetupFormatName + " " + std::to_string(SetupFormatVersion) + "\n";
    WriteLines(text, "board", {{String(), setup.Board}});
    text += "# Each option by its name on the page, with the choice made.\n";
    WriteLines(text, "option", setup.Options);
    text += "# Where each jumper's cap goes for those choices (left, right or open).\n";
    WriteLines(text, "jumper", setup.Jumpers);
    return text;
}

TBoardSetup ParseSetup(const String& fileName, const String& text) {
    TBoardSetup setup;
    TSetupReader(fileName, setup).Read(text);
    return setup;
}

TBoardSetup ReadSetupFile(const String& path) {
    String text;
    try {
        text = ReadRegularFile(path, MaxSetupBytes);
    } catch (const std::exception& e) {
        throw ESetupError(path, 0, e.what());
    }
    return ParseSetup(path, text);
}

void WriteSetupFile(const String& path, const TBoardSetup& setup) { WriteWholeFile(path, SetupText(setup)); }
