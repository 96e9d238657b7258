#pragma once
// ASCII character classes for the readers and for names made from titles.
// Locale-free on purpose: <cctype> depends on the locale and takes no
// negative chars, and every byte of UTF-8 text outside ASCII is negative.

constexpr bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
constexpr bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }
constexpr bool IsIdentStart(char c) { return IsAsciiLetter(c) || c == '_'; }
constexpr bool IsIdentChar(char c) { return IsIdentStart(c) || IsAsciiDigit(c); }

// 0-15 for a hexadecimal digit, -1 for anything else.
constexpr int HexDigitValue(char c) {
    if (IsAsciiDigit(c)) return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
