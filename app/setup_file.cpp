#include "app/setup_file.h"

#include <QSaveFile>
#include <QStringDecoder>
#include <algorithm>
#include <map>

#include "toolkit/core/strings.h"

namespace {

constexpr const char* Blanks = " \t";

bool IsUtf8(const String& line) {
    QStringDecoder decode(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    [[maybe_unused]] const QString text = decode(QByteArrayView(line.data(), qsizetype(line.size())));
    return !decode.hasError();
}

bool IsName(const String& name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](unsigned char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    });
}

const String FormatKey = "format";
const String Expected = "\"option NAME = CHOICE\", \"jumper NAME = CAP\" or \"board = NAME\"";

class TSetupReader {
public:
    TSetupReader(const String& fileName, TBoardSetup& setup) : FFile(fileName), FSetup(setup) {}

    void Read(String text) {
        if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
        if (text.find('\0') != String::npos) Fail(0, "is not a text file");
        std::size_t start = 0;
        for (int line = 1; start <= text.size(); ++line) {
            std::size_t end = text.find('\n', start);
            if (end == String::npos) end = text.size();
            String content = text.substr(start, end - start);
            if (!content.empty() && content.back() == '\r') content.pop_back();
            if (!IsUtf8(content)) Fail(line, "is not UTF-8 text");
            if (line == 1) ReadFormat(content);
            else ReadLine(line, Trimmed(content));
            start = end + 1;
        }
        if (!FSetup.BoardLine) Fail(0, "names no board (a line \"board = NAME\" is missing)");
    }

private:
    [[noreturn]] void Fail(int line, const String& message) const { throw ESetupError(FFile, line, message); }

    void ReadFormat(const String& content) {
        const String begin = FormatKey + " = " + SetupFormatName + " ";
        const String newest = std::to_string(SetupFormatVersion);
        if (content.rfind(begin, 0) != 0)
            Fail(1, "is not a setup file: a setup begins with \"" + begin + newest + "\"");
        const String version = content.substr(begin.size());
        const bool number = !version.empty() && version.size() < 9 && version[0] != '0' &&
                            version.find_first_not_of("0123456789") == String::npos;
        if (!number) Fail(1, "the format's version " + QuotedPiece(version) + " is not a version number");
        if (std::stoi(version) > SetupFormatVersion)
            Fail(1, "was saved by a newer version of the program (setup format " + version +
                        "; this one reads format " + newest + " and older)");
    }

    void ReadLine(int line, const String& content) {
        if (content.empty() || content[0] == '#') return;
        const auto equals = content.find('=');
        if (equals == String::npos) Fail(line, "expected " + Expected + ", not " + QuotedPiece(content));
        const String key = Trimmed(content.substr(0, equals));
        const String value = Trimmed(content.substr(equals + 1));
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
        if (kind == "jumper" && value != "left" && value != "right" && value != "open")
            Fail(line, "the cap of jumper " + name + " is left, right or open, not " + QuotedPiece(value));
        const auto [seen, fresh] = FLines.try_emplace(key, line);
        if (!fresh)
            Fail(line, kind + " " + name + " is given twice (first on line " + std::to_string(seen->second) + ")");
        (kind == "option" ? FSetup.Options : FSetup.Jumpers).push_back({name, value, line});
    }

    const String& FFile;
    TBoardSetup& FSetup;
    std::map<String, int> FLines;
};

// Lines "kind name = value", or "kind = value" for an unnamed one.
void WriteLines(String& text, const String& kind, const std::vector<TSetupLine>& lines) {
    for (const TSetupLine& l : lines) {
        const String key = l.Name.empty() ? kind : kind + " " + l.Name;
        // A line break would end the line early and the file would not open again.
        if (l.Value.find_first_of("\r\n") != String::npos)
            throw std::runtime_error("The setup cannot be saved: " + key + " has a line break in its words");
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

void WriteSetupFile(const String& path, const TBoardSetup& setup) {
    const String text = SetupText(setup);
    QSaveFile file(QString::fromStdString(path));
    auto fail = [&] { throw std::runtime_error("Cannot save " + path + ": " + file.errorString().toStdString()); };
    if (!file.open(QIODevice::WriteOnly)) fail();
    if (file.write(text.data(), qint64(text.size())) != qint64(text.size())) fail();
    if (!file.commit()) fail();
}
