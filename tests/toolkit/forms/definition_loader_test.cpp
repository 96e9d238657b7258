// Building components from a window definition: values, references, events
// and the errors a bad definition gets.

#include "toolkit/components/definition_loader.h"
#include "toolkit/components/publisher.h"
#include "toolkit/forms/form.h"

#include <gtest/gtest.h>

#include <memory>

#include "toolkit/controls/label.h"
#include "toolkit/controls/panel.h"
#include "toolkit/controls/radio_group.h"
#include "toolkit/forms/menus.h"

namespace {

// A form with published handlers and a component that refers to another.
class TSampleForm : public TForm {
public:
    explicit TSampleForm(TComponent* owner) : TForm(owner) {
        // Handlers are published by name so a definition's OnClick = LabelClick can find them; a
        // name never published gives the "has no handler named" error.
        Publish("LabelClick", &TSampleForm::LabelClick);
        // FormClose has a signature other than an OnClick handler's, so binding it to OnClick lets
        // the test check the mismatch error.
        Publish("FormClose", &TSampleForm::FormClose);
    }
    String ClassName() const override { return "TSampleForm"; }
    void LabelClick(TObject* sender) { clicked = sender; }
    void FormClose(TObject*, TCloseAction&) {}
    TObject* clicked = nullptr;
};

class TPointer : public TComponent {
public:
    using TComponent::TComponent;
    String ClassName() const override { return "TPointer"; }
    // The caption is recorded at the moment of the call, which shows whether the target's values
    // had been applied before the reference was set.
    void SetTarget(TLabel* target) {
        target_ = target;
        targetCaptionWhenSet = target ? target->Caption() : "";
    }
    TLabel* target_ = nullptr;
    String targetCaptionWhenSet;
};

struct Loader : ::testing::Test {
    static void SetUpTestSuite() {
        // Registration happens once for the whole suite, before any test loads a definition.
        TPublisher<TSampleForm>("TSampleForm", "TForm", false).Register();
        // Target is published as a reference taking a TLabel*, so a component of another class
        // named there, such as a TPointer, is refused.
        TPublisher<TPointer>("TPointer", "TComponent").Ref("Target", &TPointer::SetTarget).Register();
    }
    // Each test gets its own form with no owner; the unique_ptr destroys it after the test.
    std::unique_ptr<TSampleForm> form = std::make_unique<TSampleForm>(nullptr);
    void Load(const std::string& text) { form->LoadDefinition(text); }
};

// Each kind of value gets one line here: a quoted string, a colour name, dotted Font sub-values,
// sets in brackets, negative and hex numbers, an enum, a Boolean, an escape in a string, and an
// event bound to a published handler.
TEST_F(Loader, AppliesValuesOfEveryKind) {
    Load(R"(object Sample: TSampleForm
  Caption = "Setup"
  Color = clWhite
  Font.Name = "Tahoma"
  Font.Height = -11
  Font.Style = [fsBold]
  object Panel1: TPanel
    Left = -56
    Top = 8
    Width = 249
    Height = 73
    Anchors = [akLeft, akBottom]
    BevelOuter = bvNone
    Visible = False
    Color = 0x00FF0000
    object Label1: TLabel
      Caption = "\u00B110V"
      Alignment = taRightJustify
      AutoSize = False
      OnClick = LabelClick
    end
  end
end
)");
    EXPECT_EQ(form->Name(), "Sample");
    EXPECT_EQ(form->Caption(), "Setup");
    EXPECT_EQ(form->Color(), clWhite);
    EXPECT_EQ(form->Font().Style(), fsBold);
    auto* panel = dynamic_cast<TPanel*>(form->FindComponent("Panel1"));
    ASSERT_NE(panel, nullptr);
    // Bounds takes left, top, width and height, so the negative Left written in the panel must
    // come through unchanged.
    EXPECT_EQ(panel->BoundsRect(), Bounds(-56, 8, 249, 73));
    EXPECT_EQ(panel->Anchors(), akLeft | akBottom);
    EXPECT_EQ(panel->BevelOuter(), TBevelCut::bvNone);
    EXPECT_FALSE(panel->Visible());
    EXPECT_EQ(panel->Color(), clBlue);
    auto* label = dynamic_cast<TLabel*>(form->FindComponent("Label1"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->Parent(), panel);
    EXPECT_EQ(label->Owner(), form.get());
    EXPECT_EQ(label->Caption(), "\xC2\xB1"
                                "10V");
    EXPECT_EQ(label->Font().Name(), "Tahoma");  // inherited through the panel
    // Once the load returns, no component is still marked as loading.
    EXPECT_FALSE(label->IsLoading());
    // Clicking goes through the OnClick bound by name, so the published LabelClick records the
    // label as the sender.
    label->Click();
    EXPECT_EQ(form->clicked, label);
}

// Label9 is declared after the pointer that names it, so SetTarget can only succeed if references
// are resolved after the whole tree is built. Its recorded caption "late" shows that Label9's
// values were also applied by then.
TEST_F(Loader, ReferencesToLaterComponentsWaitForTheWholeTree) {
    Load(R"(object Sample: TSampleForm
  object Pointer1: TPointer
    Target = Label9
  end
  object Label9: TLabel
    Caption = "late"
  end
end
)");
    auto* pointer = dynamic_cast<TPointer*>(form->FindComponent("Pointer1"));
    ASSERT_NE(pointer, nullptr);
    EXPECT_EQ(pointer->target_, form->FindComponent("Label9"));
    EXPECT_EQ(pointer->targetCaptionWhenSet, "late");
}

// Menu items are reached through Items() rather than as plain components, and nested items through
// their parent item: two at the top, with Exit2 under File1.
TEST_F(Loader, MenuItemsNestUnderTheirMenu) {
    Load(R"(object Sample: TSampleForm
  object MainMenu1: TMainMenu
    object File1: TMenuItem
      Caption = "&File"
      object Exit2: TMenuItem
        Caption = "&Exit"
      end
    end
    object Help1: TMenuItem
      Caption = "&Help"
    end
  end
end
)");
    auto* menu = dynamic_cast<TMainMenu*>(form->FindComponent("MainMenu1"));
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->Items()->Count(), 2);
    EXPECT_EQ(menu->Items()->Items(0)->Caption(), "&File");
    EXPECT_EQ(menu->Items()->Items(0)->Items(0)->Name(), "Exit2");
    EXPECT_EQ(menu->Items()->Items(1)->Caption(), "&Help");
}

TEST_F(Loader, ABadDefinitionNamesItsLine) {
    struct Case {
        const char* text;
        int line;
        const char* says;
    };
    const Case cases[] = {
        {"object Sample: TOtherForm\nend\n", 1, "not a TSampleForm"},
        {"object Sample: TSampleForm\n  object X: TNoSuchClass\n  end\nend\n", 2, "unknown class \"TNoSuchClass\""},
        {"object Sample: TSampleForm\n  object X: TLabel\n    Colour = clRed\n  end\nend\n", 3,
         "TLabel has no property \"Colour\""},
        {"object Sample: TSampleForm\n  object X: TLabel\n    Left = \"ten\"\n  end\nend\n", 3,
         "Left: expected a whole number"},
        {"object Sample: TSampleForm\n  object X: TLabel\n    Alignment = taMiddle\n  end\nend\n", 3,
         "Alignment: unknown value \"taMiddle\""},
        {"object Sample: TSampleForm\n  object X: TLabel\n    OnClick = Nothing\n  end\nend\n", 3,
         "OnClick: TSampleForm has no handler named \"Nothing\""},
        {"object Sample: TSampleForm\n  object X: TLabel\n    OnClick = FormClose\n  end\nend\n", 3, "shape"},
        {"object Sample: TSampleForm\n  object P: TPointer\n    Target = Nobody\n  end\nend\n", 3,
         "Target: no component named \"Nobody\""},
        {"object Sample: TSampleForm\n  object P: TPointer\n    Target = P\n  end\nend\n", 3,
         "Target: P is a TPointer, which does not fit here"},
        {"object Sample: TSampleForm\n  object X: TLabel\n  end\n  object X: TLabel\n  end\nend\n", 4,
         "already exists"},
        {"object Sample: TSampleForm\n  object X: TPanel\n    Left = 1\n", 3, "missing 'end'"},
        // Hints that lead to the fix: the nearest name, the values allowed.
        {"object Sample: TSampleForm\n  object X: TLabl\n  end\nend\n", 2,
         "unknown class \"TLabl\"; did you mean \"TLabel\"?"},
        {"object Sample: TSampleForm\n  object X: TLabel\n    Hieght = 5\n  end\nend\n", 3,
         "TLabel has no property \"Hieght\"; did you mean \"Height\"?"},
        {"object Sample: TSampleForm\n  object X: TLabel\n    caption = \"a\"\n  end\nend\n", 3,
         "did you mean \"Caption\"?"},
        {"object Sample: TSampleForm\n  object X: TLabel\n    Align = alClent\n  end\nend\n", 3,
         "Align: unknown value \"alClent\"; did you mean \"alClient\"?; one of alNone, alTop, alBottom, alLeft, "
         "alRight, alClient"},
        {"object Sample: TSampleForm\n  object X: TLabel\n    Color = clYelow\n  end\nend\n", 3,
         "Color: unknown value \"clYelow\"; did you mean \"clYellow\"?"},
        {"object Sample: TSampleForm\n  object X: TRadioGroup\n    ItemIndex = 2\n    Items = (\"a\" \"b\")\n"
         "  end\nend\n",
         3, "ItemIndex: 2 is not an item of the group, which has 2 (-1 for none)"},
    };
    // A fresh form per case keeps a half-loaded tree from an earlier case from affecting the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto fresh = std::make_unique<TSampleForm>(nullptr);
        try {
            fresh->LoadDefinition(c.text);
            ADD_FAILURE() << "no error";
        } catch (const definition::Error& e) {
            EXPECT_EQ(e.line(), c.line);
            // Only a part of the message is matched, so the tests do not depend on the rest of its
            // wording.
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }
}

}  // namespace
