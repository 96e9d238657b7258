#include "toolkit/core/strings.h"

#include <QString>

namespace {

// U+200E, U+200F, U+202A to U+202E and U+2066 to U+2069: marks that move
// the text around them.
bool IsDirectionalFormatting(char16_t c) {
    return c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

// The name with each C0 control as its Control Pictures symbol, DEL as "␡"
// and each C1 control as "�"; for a file's name also a slash as "∕" (a slash
// would name a folder), and its directional formatting dropped.
QString VisibleControls(const String& name, bool forFileName) {
    QString out;
    for (const QChar c : QString::fromStdString(name)) {
        const char16_t u = c.unicode();
        if (u < 0x20) out += QChar(char16_t(0x2400 + u));
        else if (u == 0x7F) out += QChar(char16_t(0x2421));
        else if (u >= 0x80 && u <= 0x9F) out += QChar(char16_t(0xFFFD));
        else if (forFileName && u == '/') out += QChar(char16_t(0x2215));
        else if (!(forFileName && IsDirectionalFormatting(u))) out += c;
    }
    return out;
}

// Whether anything in the text can change the order of what stands around
// it: right-to-left letters and digits, or directional formatting.
bool MovesItsSurroundings(const QString& text) {
    for (const QChar c : text) {
        switch (c.direction()) {
        case QChar::DirR:
        case QChar::DirAL:
        case QChar::DirAN:
        case QChar::DirRLE:
        case QChar::DirRLO:
        case QChar::DirLRE:
        case QChar::DirLRO:
        case QChar::DirPDF:
        case QChar::DirLRI:
        case QChar::DirRLI:
        case QChar::DirFSI:
        case QChar::DirPDI: return true;
        default: break;
        }
    }
    return false;
}

}  // namespace

String InsertedName(const String& name) {
    const QString shown = VisibleControls(name, false);
    // A name of left-to-right text alone needs no isolates, and gets none:
    // screen readers and copies read it as it is.
    if (!MovesItsSurroundings(shown)) return shown.toStdString();
    return (QChar(char16_t(0x2068)) + shown + QChar(char16_t(0x2069))).toStdString();
}

String FileNamePart(const String& name) { return VisibleControls(name, true).toStdString(); }

String TStrings::Text() const {
    String text;
    for (std::size_t i = 0; i < FLines.size(); ++i) {
        if (i) text += '\n';
        text += FLines[i];
    }
    return text;
}

String Trimmed(const String& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == String::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

String Shortened(std::string_view text, std::size_t maxBytes, std::string_view ellipsis) {
    if (text.size() <= maxBytes) return String(text);
    std::size_t cut = maxBytes;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;  // a continuation byte
    return String(text.substr(0, cut)) + String(ellipsis);
}

String WithoutMnemonics(const String& caption) {
    String text;
    text.reserve(caption.size());
    for (std::size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&') {
            if (i + 1 < caption.size() && caption[i + 1] == '&') text += '&';
            ++i;
            if (i < caption.size() && caption[i] != '&') text += caption[i];
            continue;
        }
        text += caption[i];
    }
    return text;
}
