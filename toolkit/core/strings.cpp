#include "toolkit/core/strings.h"

#include <QString>

namespace {

// The name with each C0 control as its Control Pictures symbol, DEL as "␡"
// and each C1 control as "�"; other bytes, UTF-8 or not, as they were.
String VisibleControls(const String& name, bool dropDirectional) {
    String out;
    out.reserve(name.size());
    for (std::size_t i = 0; i < name.size(); ++i) {
        const auto c = static_cast<unsigned char>(name[i]);
        if (c < 0x20) {
            out += "\xE2\x90";
            out += char(0x80 + c);
        } else if (c == 0x7F) {
            out += "\xE2\x90\xA1";
        } else if (c == 0xC2 && i + 1 < name.size() && static_cast<unsigned char>(name[i + 1]) >= 0x80 &&
                   static_cast<unsigned char>(name[i + 1]) <= 0x9F) {
            out += "\xEF\xBF\xBD";
            ++i;
        } else if (dropDirectional && c == '/') {
            out += "\xE2\x88\x95";  // a slash would name a folder
        } else if (dropDirectional && c == 0xE2 && i + 2 < name.size() &&
                   ((name[i + 1] == '\x80' && static_cast<unsigned char>(name[i + 2]) >= 0x8E &&
                     static_cast<unsigned char>(name[i + 2]) <= 0xAE &&
                     (static_cast<unsigned char>(name[i + 2]) <= 0x8F ||
                      static_cast<unsigned char>(name[i + 2]) >= 0xAA)) ||
                    (name[i + 1] == '\x81' && static_cast<unsigned char>(name[i + 2]) >= 0xA6 &&
                     static_cast<unsigned char>(name[i + 2]) <= 0xA9))) {
            i += 2;  // U+200E, U+200F, U+202A to U+202E, U+2066 to U+2069
        } else {
            out += char(c);
        }
    }
    return out;
}

// Whether anything in the text can change the order of what stands around
// it: right-to-left letters and digits, or directional formatting.
bool MovesItsSurroundings(const String& text) {
    for (const QChar c : QString::fromStdString(text)) {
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
    const String shown = VisibleControls(name, false);
    // A name of left-to-right text alone needs no isolates, and gets none:
    // screen readers and copies read it as it is.
    return MovesItsSurroundings(shown) ? "\xE2\x81\xA8" + shown + "\xE2\x81\xA9" : shown;
}

String FileNamePart(const String& name) { return VisibleControls(name, true); }

String TStrings::Text() const {
    String text;
    for (std::size_t i = 0; i < FLines.size(); ++i) {
        if (i) text += '\n';
        text += FLines[i];
    }
    return text;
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
