#include "toolkit/core/types.h"

#include <gtest/gtest.h>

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
// controls always shown as symbols; a file's name loses its directional marks.
TEST(InsertedName, IsolatesWhatCouldMoveItsSurroundingsAndShowsControls) {
    const String fsi = "\xE2\x81\xA8", pdi = "\xE2\x81\xA9";
    const std::pair<String, String> cases[] = {
        {"ZK-WAVE-410", "ZK-WAVE-410"},
        {"ZK\xE2\x80\xAE"
         "410",
         fsi +
             "ZK\xE2\x80\xAE"
             "410" +
             pdi},                                             // right-to-left override
        {"\xD7\x90\xD7\x91", fsi + "\xD7\x90\xD7\x91" + pdi},  // Hebrew letters
        {"a\nb\tc", "a\xE2\x90\x8A"
                    "b\xE2\x90\x89"
                    "c"},                                    // line feed, tab
        {"x\x7Fy\xC2\x85z", "x\xE2\x90\xA1y\xEF\xBF\xBDz"},  // DEL, a C1 control
    };
    for (const auto& [name, shown] : cases) EXPECT_EQ(InsertedName(name), shown) << name;
    EXPECT_EQ(FileNamePart("ZK\xE2\x80\xAE"
                           "410\xE2\x81\xA8\n"),
              "ZK410\xE2\x90\x8A");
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
