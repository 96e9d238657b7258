// Numbers in a window definition stay within what each kind of value can
// mean; a number at the integer limits is refused by name and line rather
// than overflowing the arithmetic on bounds, anchors and fonts.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "toolkit/components/definition_loader.h"
#include "toolkit/components/publisher.h"
#include "toolkit/controls/label.h"
#include "toolkit/controls/panel.h"
#include "toolkit/forms/form.h"

namespace {

class TRangeForm : public TForm {
public:
    using TForm::TForm;
    String ClassName() const override { return "TRangeForm"; }
};

struct DefinitionRanges : ::testing::Test {
    // Registered once for the suite so the root object's class name TRangeForm can be built.
    static void SetUpTestSuite() { TPublisher<TRangeForm>("TRangeForm", "TForm", false).Register(); }
    // A form holding a panel with a label, the given line among the label's values.
    static std::string Page(const std::string& formLine, const std::string& labelLine) {
        return "object Form1: TRangeForm\n" + formLine +
               "\n"
               "  object Panel1: TPanel\n"
               "    object Label1: TLabel\n" +
               labelLine +
               "\n"
               "    end\n"
               "  end\n"
               "end\n";
    }
};

// The ranges shown are positions -32768 to 32767, sizes 0 to 32767, Font.Height -256 to 256 and
// TextHeight 0 to 256. Values at or past the 32-bit limits, such as 9999999999, must be refused
// with the number as written, not wrapped into range.
TEST_F(DefinitionRanges, NumbersPastTheirRangeAreRefusedByName) {
    struct Case {
        std::string form, label;
        int line;
        const char* says;
    };
    const Case cases[] = {
        {"", "      Left = 2147483647", 5, "Left = 2147483647 is out of range (-32768 to 32767)"},
        {"", "      Top = -32769", 5, "Top = -32769 is out of range"},
        {"", "      Height = -2147483648", 5, "Height = -2147483648 is out of range (0 to 32767)"},
        {"", "      Width = -1", 5, "Width = -1 is out of range"},
        {"", "      Width = 9999999999", 5, "Width = 9999999999 is out of range"},
        {"", "      Font.Height = -2147483648", 5, "Font.Height = -2147483648 is out of range (-256 to 256)"},
        {"  Font.Height = 1001", "", 2, "Font.Height = 1001 is out of range"},
        {"  ClientWidth = 40000", "", 2, "ClientWidth = 40000 is out of range"},
        {"  TextHeight = -13", "", 2, "TextHeight = -13 is out of range (0 to 256)"},
        {"  Left = -2147483648", "", 2, "Left = -2147483648 is out of range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form + c.label);
        auto form = std::make_unique<TRangeForm>(nullptr);
        try {
            form->LoadDefinition(Page(c.form, c.label));
            ADD_FAILURE() << "loaded";
        } catch (const definition::Error& e) {
            EXPECT_EQ(e.line(), c.line);
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }
}

// Each limit is used exactly, and AutoSize is off so the label's bounds are expected just as
// written.
TEST_F(DefinitionRanges, TheLimitsThemselvesLoad) {
    auto form = std::make_unique<TRangeForm>(nullptr);
    form->LoadDefinition(Page("  ClientWidth = 0\n  Font.Height = -256\n  TextHeight = 0",
                              "      Left = -32768\n      Top = 32767\n      Width = 32767\n      Height = 0\n"
                              "      Font.Height = 256\n      AutoSize = False"));
    auto* label = dynamic_cast<TLabel*>(form->FindComponent("Label1"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->BoundsRect(), Bounds(-32768, 32767, 32767, 0));
    EXPECT_EQ(label->Font().Height(), 256);
    EXPECT_EQ(form->Font().Height(), -256);
}

TEST_F(DefinitionRanges, BoundsScaledForTheMeasuredFontKeepToTheLimits) {
    // A line designed as 1 pixel and measured at hundreds multiplies every
    // position and size; panels stacked by alignment then overflowed an int.
    std::string page = "object Form1: TRangeForm\n  Font.Height = -256\n  TextHeight = 1\n";
    // Seventy panels at the largest height already add up to 70 × 32767 = 2,293,690 before any
    // scaling, far past the position limit. The stacked tops must therefore be held inside the
    // range.
    for (int i = 0; i < 70; ++i)
        page += "  object P" + std::to_string(i) + ": TPanel\n    Height = 32767\n    Align = alTop\n  end\n";
    auto form = std::make_unique<TRangeForm>(nullptr);
    form->LoadDefinition(page + "end\n");
    for (int i = 0; i < 70; ++i) {
        auto* panel = dynamic_cast<TPanel*>(form->FindComponent("P" + std::to_string(i)));
        ASSERT_NE(panel, nullptr);
        // Each scaled height is expected to be held at the size maximum, not grown past it.
        EXPECT_EQ(panel->Height(), SizeRange.Max);
        EXPECT_GE(panel->Top(), PositionRange.Min);
        EXPECT_LE(panel->Top(), PositionRange.Max);
    }
}

}  // namespace
