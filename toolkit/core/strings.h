#pragma once
// An ordered list of strings (a description text, radio items, menu texts).

#include <string_view>
#include <vector>

#include "toolkit/core/types.h"

// Whether the bytes are well-formed UTF-8.
bool IsUtf8(std::string_view text);
// A caption as it reads: "&" marks dropped, "&&" read as one "&".
String WithoutMnemonics(const String& caption);
// The text without white space at either end: spaces and tabs, and the
// rest of Unicode's (a no-break space, an ideographic space…).
String Trimmed(const String& text);
// UTF-8 text of more than maxBytes cut to at most that many, not inside a
// character, and the ellipsis added; shorter text as it is.
String Shortened(std::string_view text, std::size_t maxBytes, std::string_view ellipsis);

// A name from a page, a driver or a file (a company's, a card's, a file's),
// ready to go into the program's own single-line texts, where it stays
// inert: each control character and line or paragraph separator shown as a
// visible symbol (a line break as "␊"), its directional formatting (marks,
// embeddings, overrides, isolates) dropped, and, where it holds
// right-to-left text, the whole set apart between first-strong and pop
// directional isolates (U+2068, U+2069). Nothing in it can then close that
// isolate or reorder the words around it.
String InsertedName(const String& name);
// The same without the isolates, for a file's name: a slash shown as "∕" too.
String FileNamePart(const String& name);

class TStrings {
public:
    TStrings() = default;
    TStrings(std::initializer_list<String> lines) : FLines(lines) {}

    int Count() const { return int(FLines.size()); }
    const String& operator[](int index) const { return FLines.at(std::size_t(index)); }
    void Add(const String& line) { FLines.push_back(line); }
    // Copies the strings; the list object itself stays the same.
    void Assign(const TStrings& other) {
        if (&other != this) FLines = other.FLines;
    }
    // Lines joined with "\n".
    String Text() const;

    auto begin() const { return FLines.begin(); }
    auto end() const { return FLines.end(); }
    friend bool operator==(const TStrings&, const TStrings&) = default;

private:
    std::vector<String> FLines;
};
