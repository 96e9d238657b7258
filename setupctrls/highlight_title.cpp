/*
 * Derives the two forms a highlight title takes: the popup caption without its accelerator marks,
 * and an identifier used to name menu entries.
 */
#include "setupctrls/highlight_title.h"

#include "toolkit/core/char_class.h"

String StripAccelerators(const String& title) {
    String plain;
    for (char ch : title)
        if (ch != '&') plain += ch;
    return plain;
}

String MakeIdentifier(const String& title) {
    // An empty title counts as valid and comes back empty, just like a title with no letter or
    // underscore.
    bool valid = title.empty() || IsIdentStart(title[0]);
    for (std::size_t i = 1; valid && i < title.size(); ++i) valid = IsIdentChar(title[i]);
    if (valid) return title;
    std::size_t start = 0;
    while (start < title.size() && !IsIdentStart(title[start])) ++start;
    if (start == title.size()) return {};
    String ident(1, title[start]);
    for (std::size_t i = start + 1; i < title.size(); ++i)
        if (IsIdentChar(title[i])) ident += title[i];
    return ident;
}
