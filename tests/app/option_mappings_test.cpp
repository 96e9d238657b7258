// Every radio choice of the option panels against the jumper caps it stands
// for, both ways, without a window.

#include "app/option_mappings.h"

#include <gtest/gtest.h>

namespace {

using enum TJumperState;

TEST(OptionMappings, PullBias) {
    struct Case {
        int choice;
        TJumperState cap;
    };
    const Case cases[] = {{0, jsLeft}, {1, jsOpen}, {2, jsRight}};  // "Pull Up", "Unbiased", "Pull Down"
    for (const Case& c : cases) {
        SCOPED_TRACE(c.choice);
        EXPECT_EQ(PullCapOf(c.choice), c.cap);
        EXPECT_EQ(PullChoiceOf(c.cap), c.choice);
        EXPECT_EQ(PullChoiceOf(*PullCapOf(c.choice)), c.choice);
    }
    // No item chosen, or past the last: the jumper is left alone.
    for (int choice : {-1, 3, 100}) EXPECT_EQ(PullCapOf(choice), std::nullopt) << choice;
}

TEST(OptionMappings, AnalogRange) {
    struct Case {
        int choice;
        TJumperState polarity, gain;
        const char* item;
    };
    const Case cases[] = {
        {0, jsLeft, jsLeft, "0-2.5V"},
        {1, jsLeft, jsRight, "0-5V"},
        {2, jsLeft, jsOpen, "0-10V"},
        {3, jsRight, jsLeft,
         "\xC2\xB1"
         "2.5V"},
        {4, jsRight, jsRight,
         "\xC2\xB1"
         "5V"},
        {5, jsRight, jsOpen,
         "\xC2\xB1"
         "10V"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        TRangeJumpers jumpers = RangeJumpersOf(c.choice);
        EXPECT_EQ(jumpers.Polarity, c.polarity);
        EXPECT_EQ(jumpers.Gain, c.gain);
        EXPECT_EQ(RangeChoiceOf(c.polarity, c.gain), c.choice);
        EXPECT_EQ(RangeChoiceOf(jumpers.Polarity, *jumpers.Gain), c.choice);
    }
}

TEST(OptionMappings, AnalogRangeOutsideTheItems) {
    // No choice (-1, what a cleared radio group reports): the polarity jumpers
    // still go to unipolar while the gain jumper stays.
    for (int choice : {-1, -4}) {
        TRangeJumpers jumpers = RangeJumpersOf(choice);
        EXPECT_EQ(jumpers.Polarity, jsLeft) << choice;
        EXPECT_EQ(jumpers.Gain, std::nullopt) << choice;
    }
    // Past the last item the spans count on in threes, still bipolar.
    TRangeJumpers seventh = RangeJumpersOf(6);
    EXPECT_EQ(seventh.Polarity, jsRight);
    EXPECT_EQ(seventh.Gain, jsLeft);
    // An open polarity cap counts as unipolar.
    EXPECT_EQ(RangeChoiceOf(jsOpen, jsRight), 1);
}

TEST(OptionMappings, PowerSource) {
    EXPECT_EQ(PowerCapOf(true), jsLeft);    // VEXT
    EXPECT_EQ(PowerCapOf(false), jsRight);  // VUSB
    for (bool external : {true, false}) EXPECT_EQ(PowerIsExternal(PowerCapOf(external)), external);
    EXPECT_FALSE(PowerIsExternal(jsOpen));
}

}  // namespace
