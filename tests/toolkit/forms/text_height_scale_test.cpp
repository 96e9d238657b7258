#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "toolkit/forms/form.h"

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

TEST(TextHeightScale, APageWhoseFontMeasuresOtherwiseIsScaledOnLoading) {
    // At 11 pixels the font's line is the designed 13; at 15 it is not.
    for (int fontHeight : {-11, -15}) {
        TForm form(nullptr);
        form.LoadDefinition(std::string(R"(object Page: TForm
  ClientWidth = 130
  ClientHeight = 65
  Font.Name = "Tahoma"
  Font.Height = )") + std::to_string(fontHeight) +
                            R"(
  TextHeight = 13
  object Panel1: TPanel
    Left = 26
    Top = 13
    Width = 52
    Height = 39
  end
end
)");
        const int measured = form.MeasuredTextHeight();
        if (fontHeight == -15) {
            ASSERT_NE(measured, 13) << "the larger font must measure otherwise";
        }
        auto scaled = [&](int v) { return TForm::ScaleByTextHeight(v, measured, 13); };
        TControl* panel = form.Controls(0);
        EXPECT_EQ(panel->BoundsRect(),
                  (TRect{scaled(26), scaled(13), scaled(26) + scaled(52), scaled(13) + scaled(39)}))
            << fontHeight << " measures " << measured;
        EXPECT_EQ(form.ClientWidth(), scaled(130)) << fontHeight;
        EXPECT_EQ(form.ClientHeight(), scaled(65)) << fontHeight;
    }
}

}  // namespace
