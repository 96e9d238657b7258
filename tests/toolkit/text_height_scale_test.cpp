#include <gtest/gtest.h>

#include "toolkit/form.h"

namespace {

TEST(TextHeightScale, ScalesByTheRatioOfMeasuredToDesignedLineHeight) {
    struct Case {
        int value, measured, designed, expected;
    };
    const Case cases[] = {
        {100, 13, 13, 100},                    // the designed font: unchanged
        {100, 15, 13, 115},                    // 115.38
        {100, 16, 13, 123},                    // 123.08
        {7, 15, 13, 8},                        // 8.08
        {13, 12, 13, 12},   {5, 12, 13, 5},    // 4.62 rounds up
        {13, 26, 13, 26},   {-8, 15, 13, -9},  // offsets scale symmetrically (-9.23)
        {1, 19, 13, 1},                        // 1.46
        {1, 20, 13, 2},                        // 1.54
        {100, 0, 13, 100},                     // nothing measured: unchanged
        {100, 15, 0, 100},                     // nothing designed: unchanged
    };
    for (const Case& c : cases)
        EXPECT_EQ(TForm::ScaleByTextHeight(c.value, c.measured, c.designed), c.expected)
            << c.value << " * " << c.measured << " / " << c.designed;
}

// The main page is designed with a 13-pixel line (TextHeight) in an 11-pixel
// font whose face is substituted here; its measured line decides the scale.
TEST(TextHeightScale, MainPageFontMeasuredAtNinetySixDpi) {
    TForm form(nullptr);
    form.Font().SetName("Tahoma");
    form.Font().SetHeight(-11);
    const int measured = form.MeasuredTextHeight();
    RecordProperty("MeasuredLineHeight", measured);
    std::printf("line height of Tahoma at -11 px here: %d (designed 13)\n", measured);
    EXPECT_GT(measured, 0);
}

}  // namespace
