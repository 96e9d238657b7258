#include "toolkit/core/strings.h"

#include <QString>
#include <QStringDecoder>

namespace {

// The characters that steer the bidirectional order (Bidi_Control): marks,
// embeddings, overrides and isolates. Inside a name they could close the
// program's own isolate, or reorder the words after it.
bool IsDirectionalFormatting(char32_t c) {
    return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

// The name with each C0 control as its Control Pictures symbol, DEL as "␡",
// each C1 control as "�", a line separator as "␤" and a paragraph separator
// as "¶" (each would end the line or the isolate), and its directional
// formatting dropped; for a file's name also a slash as "∕" (a slash would
// name a folder). Read by code point, so that letters beyond the first
// 65,536 count for what they are.
std::u32string VisibleCharacters(const String& name, bool forFileName) {
    std::u32string out;
    for (const char32_t c : QString::fromStdString(name).toStdU32String()) {
        if (c < 0x20) out += char32_t(0x2400 + c);
        else if (c == 0x7F) out += U'\u2421';
        else if (c >= 0x80 && c <= 0x9F) out += U'\uFFFD';
        else if (c == 0x2028) out += U'\u2424';
        else if (c == 0x2029) out += U'\u00B6';
        else if (forFileName && c == '/') out += U'\u2215';
        else if (!IsDirectionalFormatting(c)) out += c;
    }
    return out;
}

// Whether anything in the text can change the order of what stands around
// it: right-to-left letters, or Arabic digits (directional formatting is
// gone by now).
bool MovesItsSurroundings(const std::u32string& text) {
    for (const char32_t c : text) {
        switch (QChar::direction(c)) {
        case QChar::DirR:
        case QChar::DirAL:
        case QChar::DirAN: return true;
        default: break;
        }
    }
    return false;
}

String Utf8(const std::u32string& text) { return QString::fromStdU32String(text).toStdString(); }

}  // namespace

String InsertedName(const String& name) {
    const std::u32string shown = VisibleCharacters(name, false);
    // A name of left-to-right text alone needs no isolates, and gets none:
    // screen readers and copies read it as it is.
    if (!MovesItsSurroundings(shown)) return Utf8(shown);
    return Utf8(U'\u2068' + shown + U'\u2069');
}

String FileNamePart(const String& name) { return Utf8(VisibleCharacters(name, true)); }

bool IsUtf8(std::string_view text) {
    QStringDecoder decode(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    [[maybe_unused]] const QString decoded = decode(QByteArrayView(text.data(), qsizetype(text.size())));
    return !decode.hasError();
}

String TStrings::Text() const {
    String text;
    for (std::size_t i = 0; i < FLines.size(); ++i) {
        if (i) text += '\n';
        text += FLines[i];
    }
    return text;
}

namespace {

// Unicode's white space, line ends aside (a line is read without its end).
constexpr std::string_view Blanks[] = {" ",      "\t",     "\v",     "\f",     "\u0085", "\u00A0", "\u1680", "\u2000",
                                       "\u2001", "\u2002", "\u2003", "\u2004", "\u2005", "\u2006", "\u2007", "\u2008",
                                       "\u2009", "\u200A", "\u2028", "\u2029", "\u202F", "\u205F", "\u3000"};

std::size_t BlankAtStart(std::string_view text) {
    for (const std::string_view blank : Blanks)
        if (text.starts_with(blank)) return blank.size();
    return 0;
}

std::size_t BlankAtEnd(std::string_view text) {
    for (const std::string_view blank : Blanks)
        if (text.ends_with(blank)) return blank.size();
    return 0;
}

}  // namespace

String Trimmed(const String& text) {
    std::string_view rest(text);
    while (const std::size_t n = BlankAtStart(rest)) rest.remove_prefix(n);
    while (const std::size_t n = BlankAtEnd(rest)) rest.remove_suffix(n);
    return String(rest);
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
