#include "toolkit/core/types.h"

#include <gtest/gtest.h>

#include <QTextLayout>

#include "toolkit/core/strings.h"

namespace {

TEST(Rect, IntersectsUnitedAndIntersected) {
    struct Case {
        const char* what;
        TRect a, b;
        bool intersects;
        TRect united, intersected;
    };
    const Case cases[] = {
        {"overlapping", {0, 0, 10, 10}, {5, 5, 15, 15}, true, {0, 0, 15, 15}, {5, 5, 10, 10}},
        {"one inside the other", {0, 0, 10, 10}, {2, 3, 4, 5}, true, {0, 0, 10, 10}, {2, 3, 4, 5}},
        {"one shared corner pixel", {0, 0, 5, 5}, {4, 4, 6, 6}, true, {0, 0, 6, 6}, {4, 4, 5, 5}},
        // Right and bottom lie outside: side by side shares no pixel.
        {"side by side", {0, 0, 10, 10}, {10, 0, 20, 10}, false, {0, 0, 20, 10}, {10, 0, 10, 10}},
        {"one above the other", {0, 0, 10, 10}, {0, 10, 10, 20}, false, {0, 0, 10, 20}, {0, 10, 10, 10}},
        {"apart", {0, 0, 5, 5}, {7, 8, 9, 9}, false, {0, 0, 9, 9}, {7, 8, 5, 5}},
    };
    for (const Case& c : cases) {
        for (bool swapped : {false, true}) {
            const TRect& a = swapped ? c.b : c.a;
            const TRect& b = swapped ? c.a : c.b;
            EXPECT_EQ(a.Intersects(b), c.intersects) << c.what;
            EXPECT_EQ(a.United(b), c.united) << c.what;
            EXPECT_EQ(a.Intersected(b), c.intersected) << c.what;
            EXPECT_EQ(a.Intersected(b).Width() > 0 && a.Intersected(b).Height() > 0, c.intersects) << c.what;
        }
    }
}

// Screen readers read captions without their mnemonic marks.
// Names set apart only where they could reorder what surrounds them, their
// controls always shown as symbols, their directional formatting dropped;
// a file's name loses its slashes too.
TEST(InsertedName, IsolatesWhatCouldMoveItsSurroundingsAndShowsControls) {
    const String fsi = "\u2068", pdi = "\u2069";
    const std::pair<String, String> cases[] = {
        {"ZK-WAVE-410", "ZK-WAVE-410"},
        {"ZK\u202E410", "ZK410"},                                      // right-to-left override
        {"bench\u2069\u202Eabc", "benchabc"},                          // a pop of the isolate, then an override
        {"\u05D0\u05D1", fsi + "\u05D0\u05D1" + pdi},                  // Hebrew letters
        {"\U0001E900\U0001E901", fsi + "\U0001E900\U0001E901" + pdi},  // Adlam, beyond 16 bits
        {"\u2067\u05D0\u200F", fsi + "\u05D0" + pdi},                  // an isolate and a mark of its own
        {"a\nb\tc", "a\u240Ab\u2409c"},                                // line feed, tab
        {"x\x7Fy\u0085z", "x\u2421y\uFFFDz"},                          // DEL, a C1 control
        {"one\u2028two\u2029three", "one\u2424two\u00B6three"},        // line and paragraph separators
    };
    for (const auto& [name, shown] : cases) EXPECT_EQ(InsertedName(name), shown) << name;
    EXPECT_EQ(FileNamePart("ZK\u202E410/\u2068\n"), "ZK410\u2215\u240A");
}

// Whatever a name holds, the program's words on either side of it keep
// their order as a line of text lays them out.
TEST(InsertedName, TheWordsAroundItKeepTheirOrderWhenLaidOut) {
    const QString before = "Setup file ", after = " \u2013 was saved";
    const char* names[] = {
        "bench-3",
        "\u05D1\u05D3\u05D9\u05E7\u05D4",  // Hebrew
        "bench\u2069\u202Eabc",
        "\U0001E900\U0001E901\U0001E902 7",  // Adlam
        "one\u2028two",
        "\u2067\u05D0 12",  // an isolate it opens itself
        "\u202B\u05D0\u202C\u202E",
    };
    for (const char* name : names) {
        SCOPED_TRACE(name);
        const QString text = before + QString::fromStdString(InsertedName(name)) + after;
        QTextLayout layout(text);
        QTextOption option;
        option.setTextDirection(Qt::LeftToRight);
        layout.setTextOption(option);
        layout.beginLayout();
        int lines = 0;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(1e6);
            ++lines;
        }
        layout.endLayout();
        ASSERT_EQ(lines, 1);
        const QTextLine line = layout.lineAt(0);
        // Positions between two characters of the program's own words.
        std::vector<int> ours;
        for (int i = 1; i < before.size(); ++i) ours.push_back(i);
        for (int i = int(text.size() - after.size()) + 1; i < text.size(); ++i) ours.push_back(i);
        for (std::size_t k = 1; k < ours.size(); ++k)
            EXPECT_LT(line.cursorToX(ours[k - 1]), line.cursorToX(ours[k])) << "at " << ours[k];
    }
}

TEST(Caption, ReadsWithoutMnemonics) {
    const std::pair<String, String> cases[] = {
        {"&Power", "Power"},
        {"H&ow to use", "How to use"},
        {"Volts && Amps", "Volts & Amps"},
        {"&&&Both", "&Both"},
        {"trailing&", "trailing"},
        {"", ""},
        {" Digital Bits 0-3 ", " Digital Bits 0-3 "},
    };
    for (const auto& [caption, read] : cases) EXPECT_EQ(WithoutMnemonics(caption), read) << caption;
}

// Cut to five bytes at most, never inside a character ("\u00B1" is two
// bytes, "\u2013" three).
TEST(Shortened, CutsBetweenCharactersOnly) {
    const std::pair<String, String> cases[] = {
        {"", ""},
        {"abcde", "abcde"},
        {"abcdef", "abcde~"},
        {"abc\u00B1x", "abc\u00B1~"},  // the cut falls just after a whole character
        {"abcd\u00B1", "abcd~"},       // inside one: it goes
        {"ab\u2013\u2013", "ab\u2013~"},
        {"\u2013\u2013", "\u2013~"},
    };
    for (const auto& [text, shown] : cases) EXPECT_EQ(Shortened(text, 5, "~"), shown) << text;
}

}  // namespace
