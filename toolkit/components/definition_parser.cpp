/*
 * Turns a window definition's text into a tree of Node values. checkText first rejects anything
 * that is not UTF-8 text. Lexer then splits the text into tokens, with line breaks as tokens of
 * their own, and records each token's line and column. Parser reads exactly one root 'object'
 * through its 'end', recursing for nested objects under depth and count caps, and gathers each
 * object's properties while rejecting duplicates. Every failure is thrown as Error with a line
 * number, and indentation is consulted only to point at a likely missing 'end'.
 */
#include "toolkit/components/definition_parser.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <unordered_map>

#include "toolkit/core/char_class.h"
#include "toolkit/core/strings.h"

namespace definition {

// The full text reads "line N: message", while line() and the bare message stay available on their
// own.
Error::Error(int line, const std::string& message)
    : std::runtime_error("line " + std::to_string(line) + ": " + message), line_(line), message_(message) {}

namespace {

// Real definitions nest a handful of levels; the cap keeps garbage input from
// exhausting the stack through recursion.
constexpr int kMaxDepth = 200;
// Real pages hold a few hundred objects. The cap keeps the sums laying them
// out (sizes stacked by alignment, each at most 32767) inside an int.
constexpr int kMaxObjects = 10000;

// Bytes outside printable ASCII are shown by value so messages stay readable.
std::string describeChar(char c) {
    const auto u = static_cast<unsigned char>(c);
    // Space (0x20) falls outside this range, so a space is reported as "byte 0x20" rather than as
    // a quoted blank.
    if (u > 0x20 && u < 0x7F) return std::string("'") + c + "'";
    char buf[16];
    std::snprintf(buf, sizeof buf, "byte 0x%02X", static_cast<unsigned>(u));
    return buf;
}

// Encodes the code point in 1 to 4 bytes. For example, U+00E9 gives extra=1, then lead
// 0xC0|(0xE9>>6)=0xC3, then 0x80|(0xE9&0x3F)=0xA9. codePoint keeps its values at or below
// 0x10FFFF, which the 4-byte form covers.
void appendUtf8(std::string& out, std::uint32_t cp) {
    static constexpr unsigned char kLead[] = {0x00, 0xC0, 0xE0, 0xF0};
    const int extra = cp < 0x80 ? 0 : cp < 0x800 ? 1 : cp < 0x10000 ? 2 : 3;
    out += static_cast<char>(kLead[extra] | (cp >> (6 * extra)));
    for (int i = extra - 1; i >= 0; --i) out += static_cast<char>(0x80 | ((cp >> (6 * i)) & 0x3F));
}

// A definition is UTF-8 text: a NUL, another control byte or a broken
// UTF-8 sequence means the file is something else (a picture, a binary, a
// text in another encoding), reported on its line before anything is read.
void checkText(std::string_view text) {
    // Counted only so that errors can name the line; a '\n' is below 0x80 and takes the ASCII
    // path.
    int line = 1;
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\n') ++line;
        if (c < 0x80) {
            if (c == 0) throw Error(line, "not text: a NUL byte");
            // Tab, LF and CR are the only control bytes allowed; DEL (0x7F) is rejected like the
            // others.
            if ((c < 0x20 && c != '\n' && c != '\r' && c != '\t') || c == 0x7F)
                throw Error(line, "not text: control " + describeChar(static_cast<char>(c)));
            ++i;
            continue;
        }
        // Lead byte: sequence length and the least code point it may carry.
        const int extra = c >= 0xC2 && c <= 0xDF ? 1 : c >= 0xE0 && c <= 0xEF ? 2 : c >= 0xF0 && c <= 0xF4 ? 3 : 0;
        // Keeps the lead's payload bits: 0x1F for two bytes, 0x0F for three and 0x07 for four.
        std::uint32_t cp = c & (0x3F >> extra);
        // The last continuation byte sits at i+extra, so it must lie inside the text, or the
        // sequence counts as broken.
        bool valid = extra > 0 && i + size_t(extra) < text.size();
        for (int k = 1; valid && k <= extra; ++k) {
            const auto b = static_cast<unsigned char>(text[i + k]);
            valid = (b & 0xC0) == 0x80;
            cp = (cp << 6) | (b & 0x3F);
        }
        static constexpr std::uint32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
        // Rejects overlong forms (E0 80 80 decodes to 0, below 0x800), values past U+10FFFF and
        // UTF-16 surrogates.
        if (!valid || cp < kLeast[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            throw Error(line, "not text: " + describeChar(static_cast<char>(c)) + " is not UTF-8");
        i += size_t(extra) + 1;
    }
}

enum class Tok { Name, Integer, String, Punct, Newline, End };

struct Token {
    Tok kind = Tok::End;
    std::string text;  // Name, decoded String, or the Punct character
    long long integer = 0;
    int line = 0;
    // Because blanks are skipped before this is taken, the first token's column is its line's
    // indentation, counted in bytes.
    int column = 0;  // where it starts on its line: the line's indentation for the first
};

// Text for error messages; a string's contents are not echoed back.
std::string describe(const Token& t) {
    switch (t.kind) {
    case Tok::Name: return "\"" + t.text + "\"";
    case Tok::Integer: return "number " + std::to_string(t.integer);
    case Tok::String: return "a string";
    case Tok::Punct: return "'" + t.text + "'";
    case Tok::Newline: return "end of line";
    case Tok::End: return "end of input";
    }
    return "?";
}

// A Punct token always holds exactly one character, so text[0] exists.
bool isPunct(const Token& t, char c) { return t.kind == Tok::Punct && t.text[0] == c; }
bool isWord(const Token& t, std::string_view word) { return t.kind == Tok::Name && t.text == word; }

class Lexer {
public:
    explicit Lexer(std::string_view text) : text_(text) {
        // A leading UTF-8 byte order mark is skipped; otherwise next() would reject it as an
        // unexpected character.
        if (text_.substr(0, 3) == "\xEF\xBB\xBF") pos_ = 3;
    }

    int line() const { return line_; }

    // Line breaks are tokens, so this skips only spaces, CRs and comments.
    void skipBlank() {
        while (pos_ < text_.size()) {
            const char c = text_[pos_];
            if (c == ' ' || c == '\t' || c == '\r') {
                ++pos_;
            } else if (c == '#') {
                while (pos_ < text_.size() && text_[pos_] != '\n') ++pos_;
            } else {
                break;
            }
        }
    }

    // Also true at the end of the text. It does not consume the '\n', which the next next() call
    // returns as a Newline token.
    bool atLineEnd() {
        skipBlank();
        return pos_ == text_.size() || text_[pos_] == '\n';
    }

    // Returns '\0' only at the end, since checkText has already rejected NUL bytes in the text.
    char peekChar() {
        skipBlank();
        return pos_ < text_.size() ? text_[pos_] : '\0';
    }

    // The unread remainder of the current line, shortened for messages.
    std::string restOfLine() const {
        // find gives npos on the last line, and min turns that into the text's end.
        const size_t eol = std::min(text_.find('\n', pos_), text_.size());
        std::string_view rest = text_.substr(pos_, eol - pos_);
        while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t' || rest.back() == '\r'))
            rest.remove_suffix(1);
        return Shortened(rest, 40, "...");
    }

    // Each call skips blanks and comments, then returns a single token, or an End token at the
    // end, which it returns every time it is called there.
    Token next() {
        skipBlank();
        Token t;
        t.line = line_;
        // Taken after skipBlank, so leading spaces and tabs count toward the column.
        t.column = int(pos_ - lineStart_);
        if (pos_ == text_.size()) {
            // A final line break ends the last line rather than starting a new one.
            if (pos_ > 0 && text_[pos_ - 1] == '\n' && line_ > 1) t.line = line_ - 1;
            return t;
        }
        const char c = text_[pos_];
        // Starting a new line resets lineStart_, and columns then count from there.
        if (c == '\n') {
            ++pos_;
            ++line_;
            lineStart_ = pos_;
            t.kind = Tok::Newline;
        } else if (IsIdentStart(c)) {
            t.kind = Tok::Name;
            t.text = name();
        } else if (IsAsciiDigit(c) || c == '-' || c == '+') {
            t.kind = Tok::Integer;
            t.integer = number();
        } else if (c == '"') {
            t.kind = Tok::String;
            t.text = string();
        } else if (std::string_view("=:[](),").find(c) != std::string_view::npos) {
            ++pos_;
            t.kind = Tok::Punct;
            t.text = c;
        } else {
            throw Error(line_, "unexpected character " + describeChar(c));
        }
        return t;
    }

private:
    bool at(size_t i, char c) const { return i < text_.size() && text_[i] == c; }

    // An identifier, possibly dotted ("Font.Name").
    std::string name() {
        // Takes the whole dotted run as one name, as in "Font.Name". A dot must be followed by an
        // identifier start, so "Font." and "Font..X" fail.
        const size_t start = pos_;
        for (;;) {
            while (pos_ < text_.size() && IsIdentChar(text_[pos_])) ++pos_;
            if (!at(pos_, '.')) return std::string(text_.substr(start, pos_ - start));
            if (pos_ + 1 >= text_.size() || !IsIdentStart(text_[pos_ + 1]))
                throw Error(line_, "expected identifier after '.' in \"" +
                                       std::string(text_.substr(start, pos_ + 1 - start)) + "\"");
            ++pos_;
        }
    }

    long long number() {
        const size_t start = pos_;
        const bool negative = text_[pos_] == '-';
        if (text_[pos_] == '-' || text_[pos_] == '+') {
            ++pos_;
            if (pos_ == text_.size() || !IsAsciiDigit(text_[pos_]))
                throw Error(line_, std::string("expected digits after '") + text_[start] + "'");
        }
        unsigned base = 10;
        if (at(pos_, '0') && (at(pos_ + 1, 'x') || at(pos_ + 1, 'X'))) {
            base = 16;
            pos_ += 2;
        }
        // The negative limit is one larger, so that -9223372036854775808 (LLONG_MIN) can be read.
        const unsigned long long limit = negative ? (1ULL << 63) : (1ULL << 63) - 1;
        unsigned long long magnitude = 0;
        bool overflow = false;
        const size_t digitsStart = pos_;
        for (; pos_ < text_.size(); ++pos_) {
            const int d = base == 16 ? HexDigitValue(text_[pos_])
                                     : (IsAsciiDigit(text_[pos_]) ? text_[pos_] - '0' : -1);
            if (d < 0) break;
            // This is magnitude*base+d > limit rewritten so it cannot wrap. Digits are still
            // consumed after an overflow, so the message quotes the whole literal.
            if (magnitude > (limit - d) / base) overflow = true;
            else magnitude = magnitude * base + d;
        }
        // Catches "0x" with no digits after it, as well as digits running into letters or dots,
        // like "12px" or "1.5". The whole word is reported as an invalid number.
        if (pos_ == digitsStart || (pos_ < text_.size() && (IsIdentChar(text_[pos_]) || text_[pos_] == '.'))) {
            size_t end = pos_;
            while (end < text_.size() && (IsIdentChar(text_[end]) || text_[end] == '.')) ++end;
            throw Error(line_, "invalid number \"" + std::string(text_.substr(start, end - start)) + "\"");
        }
        if (overflow) throw Error(line_, "integer out of range: " + std::string(text_.substr(start, pos_ - start)));
        if (!negative) return static_cast<long long>(magnitude);
        // Negating 2^63 as a long long would overflow, so that one case returns LLONG_MIN
        // directly.
        return magnitude == (1ULL << 63) ? LLONG_MIN : -static_cast<long long>(magnitude);
    }

    // A string never spans lines; a CR ends it as well as a LF.
    bool atStringBreak() const { return pos_ == text_.size() || text_[pos_] == '\n' || text_[pos_] == '\r'; }

    std::string string() {
        ++pos_;  // opening quote
        std::string out;
        for (;;) {
            if (atStringBreak()) throw Error(line_, "unterminated string");
            const char c = text_[pos_++];
            if (c == '"') return out;
            if (c != '\\') {
                out += c;
                continue;
            }
            if (atStringBreak()) throw Error(line_, "unterminated string");
            const char e = text_[pos_++];
            switch (e) {
            case '"':
            case '\\': out += e; break;
            case 'n': out += '\n'; break;
            case 't': out += '\t'; break;
            case 'u': appendUtf8(out, codePoint('u', 4)); break;
            case 'U': appendUtf8(out, codePoint('U', 8)); break;
            default:
                throw Error(line_,
                            "unknown escape \\" +
                                (describeChar(e)[0] == '\'' ? std::string(1, e) : " followed by " + describeChar(e)) +
                                " in string");
            }
        }
    }

    // Needs exactly `digits` hex digits. Values above U+10FFFF and surrogate values are rejected,
    // so appendUtf8 only ever receives encodable code points.
    std::uint32_t codePoint(char escape, int digits) {
        const std::string name = std::string("\\") + escape;
        std::uint32_t cp = 0;
        for (int i = 0; i < digits; ++i, ++pos_) {
            const int d = pos_ < text_.size() ? HexDigitValue(text_[pos_]) : -1;
            if (d < 0) throw Error(line_, "escape " + name + " needs " + std::to_string(digits) + " hex digits");
            cp = cp * 16 + static_cast<std::uint32_t>(d);
        }
        if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            throw Error(line_, "escape " + name + std::string(text_.substr(pos_ - digits, digits)) +
                                   " is not a valid code point");
        return cp;
    }

    // A view, not a copy: the text must outlive the Lexer, which Parse provides by keeping the
    // Parser local to its call.
    std::string_view text_;
    size_t pos_ = 0;
    size_t lineStart_ = 0;
    int line_ = 1;
};

class Parser {
public:
    explicit Parser(std::string_view text) : lex_(text) {}

    // Blank lines may come before and after the root. The text must hold exactly one root object
    // and nothing after its 'end'.
    Node parseDefinition() {
        Token t = nextSkippingBlankLines();
        if (t.kind == Tok::End) throw Error(t.line, "definition is empty");
        if (!isWord(t, "object")) throw Error(t.line, "expected 'object' at start of definition");
        Node root = parseObject(t, 1);
        t = nextSkippingBlankLines();
        if (t.kind != Tok::End) throw Error(t.line, "text after the root object's 'end'");
        return root;
    }

private:
    Token nextSkippingBlankLines() {
        Token t = lex_.next();
        while (t.kind == Tok::Newline) t = lex_.next();
        return t;
    }

    // Leaves the line break unread; the caller's nextSkippingBlankLines consumes it.
    void expectLineEnd(const char* after) {
        if (!lex_.atLineEnd())
            throw Error(lex_.line(), std::string("unexpected text after ") + after + ": " + lex_.restOfLine());
    }

    // Object and class names are plain identifiers; keywords are reserved.
    std::string plainName(const char* what, const char* after) {
        Token t = lex_.next();
        if (t.kind != Tok::Name || t.text.find('.') != std::string::npos || t.text == "object" || t.text == "end")
            throw Error(t.line, std::string("expected ") + what + " after " + after + ", found " + describe(t));
        return std::move(t.text);
    }

    // The line a property of that name was first set on in the node, if it
    // was. Objects hold a handful of properties; past a few dozen, a map
    // keeps a hostile one with thousands from taking quadratic time.
    class SeenProperties {
    public:
        // Returns the line where p's name was first set in this object, or nullopt if it is new.
        // Up to 31 earlier properties are scanned; from 32 on, the map is filled once from
        // `before` and then tracks every later name too.
        std::optional<int> Add(const Property& p, const std::vector<Property>& before) {
            if (before.size() < kScanned) {
                for (const Property& q : before)
                    if (q.name == p.name) return q.line;
                return std::nullopt;
            }
            if (map_.empty())
                for (const Property& q : before) map_.emplace(q.name, q.line);
            const auto [it, fresh] = map_.emplace(p.name, p.line);
            return fresh ? std::nullopt : std::optional<int>(it->second);
        }

    private:
        static constexpr std::size_t kScanned = 32;
        std::unordered_map<std::string, int> map_;
    };

    // Called just after the 'object' keyword; consumes through the matching 'end'.
    Node parseObject(const Token& keyword, int depth) {
        const int line = keyword.line;
        if (depth > kMaxDepth)
            throw Error(line, "objects nested more than " + std::to_string(kMaxDepth) + " levels deep");
        if (++objects_ > kMaxObjects)
            throw Error(line, "more than " + std::to_string(kMaxObjects) + " objects in one definition");
        Node node;
        node.line = line;
        node.name = plainName("object name", "'object'");
        const Token colon = lex_.next();
        if (!isPunct(colon, ':')) throw Error(colon.line, "expected ':' after object name \"" + node.name + "\"");
        node.className = plainName("class name", "':'");
        expectLineEnd("object header");

        SeenProperties seen;
        // Any later line at or left of the object's header column, while the body sat deeper,
        // marks a suspect spot for a missing 'end'.
        int inside = -1;  // the indentation of the object's first line within
        for (;;) {
            Token t = nextSkippingBlankLines();
            // At end of input, the first recorded suspect line is named in preference to the
            // innermost open object, because the 'end' most likely went missing there.
            if (t.kind == Tok::End) {
                // The end went missing where a line stands out of its object.
                if (lostEnd_)
                    throw Error(lostEnd_->line, "missing 'end' for object \"" + lostEnd_->name + "\" opened on line " +
                                                    std::to_string(lostEnd_->opened) +
                                                    ": this line is indented as if it were closed");
                throw Error(t.line, "missing 'end' for object \"" + node.name + "\" opened on line " +
                                        std::to_string(node.line));
            }
            if (isWord(t, "end")) {
                expectLineEnd("'end'");
                return node;
            }
            // For example, with a header at column 2 and a body at column 4, a line at column 2 is
            // recorded. Only the first such line in the whole definition is kept, and it matters
            // only if the text then ends without an 'end'.
            if (inside < 0) inside = t.column;
            else if (inside > keyword.column && t.column <= keyword.column && !lostEnd_)
                lostEnd_ = TLostEnd{node.name, node.line, t.line};
            if (isWord(t, "object")) {
                node.children.push_back(parseObject(t, depth + 1));
                continue;
            }
            if (t.kind != Tok::Name)
                throw Error(t.line, "expected property name, 'object' or 'end', found " + describe(t));
            Property p = parseProperty(std::move(t));
            // Checked before the push, so `before` holds only the earlier properties.
            if (const std::optional<int> first = seen.Add(p, node.properties))
                throw Error(p.line,
                            "duplicate property \"" + p.name + "\" (first set on line " + std::to_string(*first) + ")");
            node.properties.push_back(std::move(p));
        }
    }

    // The name may be dotted. The value must sit on the same line as the '=', and nothing may
    // follow it except a list's continuation lines.
    Property parseProperty(Token&& name) {
        Property p;
        p.name = std::move(name.text);
        p.line = name.line;
        const Token eq = lex_.next();
        if (!isPunct(eq, '=')) throw Error(eq.line, "expected '=' after property name \"" + p.name + "\"");
        p.value = parseValue(p.name);
        expectLineEnd("value");
        return p;
    }

    Value parseValue(const std::string& property) {
        Token t = lex_.next();
        Value v;
        v.line = t.line;
        if (t.kind == Tok::Integer) {
            v.kind = Value::Kind::Integer;
            v.integer = t.integer;
        } else if (t.kind == Tok::String) {
            v.kind = Value::Kind::String;
            v.text = std::move(t.text);
        } else if (t.kind == Tok::Name && t.text == "resource" && lex_.peekChar() == '(') {
            v.kind = Value::Kind::Resource;
            v.text = parseResource();
        } else if (t.kind == Tok::Name) {
            v.kind = Value::Kind::Identifier;
            v.text = std::move(t.text);
        } else if (isPunct(t, '[')) {
            v.kind = Value::Kind::Set;
            v.items = parseSet();
        } else if (isPunct(t, '(')) {
            v.kind = Value::Kind::StringList;
            v.items = parseList(t.line);
        } else if (t.kind == Tok::Newline || t.kind == Tok::End) {
            throw Error(t.line, "missing value for property \"" + property + "\"");
        } else {
            throw Error(t.line, "expected a value for property \"" + property + "\", found " + describe(t));
        }
        return v;
    }

    std::string parseResource() {
        // Consumes the '(' that peekChar only looked at.
        lex_.next();  // '(' already seen by peekChar
        const Token name = lex_.next();
        if (name.kind != Tok::String)
            throw Error(name.line, "expected a quoted name in resource(...), found " + describe(name));
        // An empty name such as resource("") is rejected here rather than at load time.
        if (name.text.empty()) throw Error(name.line, "empty resource name");
        const Token close = lex_.next();
        if (!isPunct(close, ')')) throw Error(close.line, "expected ')' after resource name, found " + describe(close));
        return name.text;
    }

    // Sets stay on one line; only string lists may span lines.
    std::vector<std::string> parseSet() {
        std::vector<std::string> items;
        Token t = lex_.next();
        if (isPunct(t, ']')) return items;
        for (;;) {
            if (t.kind != Tok::Name || t.text.find('.') != std::string::npos)
                throw Error(t.line, "expected identifier in set, found " + describe(t));
            items.push_back(t.text);
            t = lex_.next();
            if (isPunct(t, ']')) return items;
            if (!isPunct(t, ',')) throw Error(t.line, "expected ',' or ']' in set, found " + describe(t));
            t = lex_.next();
        }
    }

    // Line breaks between items are skipped. Items are separated by spaces or lines only, so a ','
    // fails as an unexpected token.
    std::vector<std::string> parseList(int openLine) {
        std::vector<std::string> items;
        const std::string opened = "list opened on line " + std::to_string(openLine);
        for (;;) {
            const Token t = lex_.next();
            if (t.kind == Tok::String) items.push_back(t.text);
            else if (isPunct(t, ')')) return items;
            else if (t.kind == Tok::End) throw Error(t.line, "unterminated " + opened);
            else if (t.kind != Tok::Newline)
                throw Error(t.line, "expected string or ')' in " + opened + ", found " + describe(t));
        }
    }

    Lexer lex_;
    // Counts objects across all nesting levels, checked against kMaxObjects.
    int objects_ = 0;
    // The first object a line stood out of, indented no deeper than the
    // object's own header although its lines before were: where an 'end'
    // most likely went missing, should the text end with one missing.
    struct TLostEnd {
        std::string name;
        int opened;
        int line;
    };
    std::optional<TLostEnd> lostEnd_;
};

}  // namespace

Node Parse(std::string_view text) {
    checkText(text);
    return Parser(text).parseDefinition();
}

}  // namespace definition
