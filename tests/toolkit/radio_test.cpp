// Radio choices raise their click once per change, whether code or the user
// makes it, and nothing for the choice already made.

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QRadioButton>
#include <QStyle>
#include <memory>

#include "support/widget_test.h"
#include "toolkit/form.h"
#include "toolkit/radio_button.h"
#include "toolkit/radio_group.h"

namespace {

// Fixture: a form holding a three-column group and, on the same form, two separate buttons. Each
// OnClick appends to a vector, so a test compares the exact sequence of clicks; the group's
// handler records ItemIndex at the time of the click.
struct Radios : ::testing::Test {
    void SetUp() override {
        form = std::make_unique<TForm>(nullptr);
        form->SetBounds(0, 0, 400, 300);
        group = new TRadioGroup(form.get());
        group->SetParent(form.get());
        group->SetBounds(8, 8, 241, 41);
        group->SetColumns(3);
        group->SetItems({"Pull Up", "Unbiased", "Pull Down"});
        // Set before OnClick is assigned, so this first choice is never recorded.
        group->SetItemIndex(0);
        group->OnClick = [this](TObject*) { groupClicks.push_back(group->ItemIndex()); };
        usb = new TRadioButton(form.get());
        usb->SetParent(form.get());
        usb->SetBounds(8, 60, 129, 17);
        // Also set before the handlers, so both click vectors start empty.
        usb->SetChecked(true);
        external = new TRadioButton(form.get());
        external->SetParent(form.get());
        external->SetBounds(8, 84, 129, 17);
        usb->OnClick = [this](TObject*) { buttonClicks.push_back("usb"); };
        external->OnClick = [this](TObject*) { buttonClicks.push_back("external"); };
        form->Show();
        // Clicks are sent only once the window is exposed; a failure here stops the test before
        // its body runs.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form->Widget()));
    }
    // A widget gets a test's click at once: nothing to wait for.
    void UserClick(TWinControl& c) { QTest::mouseClick(c.Widget(), Qt::LeftButton, {}, QPoint(6, c.Height() / 2)); }
    std::unique_ptr<TForm> form;
    TRadioGroup* group = nullptr;
    TRadioButton* usb = nullptr;
    TRadioButton* external = nullptr;
    std::vector<int> groupClicks;
    std::vector<String> buttonClicks;
};

// Trace: setting 2 from code records 2. Setting 2 again and clicking item 2 record nothing.
// Clicking item 1 records 1. Setting -1 records -1 and leaves every item unchecked.
TEST_F(Radios, GroupIndexFromCodeAndFromTheUser) {
    group->SetItemIndex(2);
    group->SetItemIndex(2);        // the current value: nothing
    UserClick(*group->Button(2));  // the selected item: nothing
    UserClick(*group->Button(1));
    group->SetItemIndex(-1);
    EXPECT_EQ(groupClicks, (std::vector<int>{2, 1, -1}));
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(group->Button(i)->Checked());
}

TEST_F(Radios, ButtonsOfOneParentExcludeEachOther) {
    // A change made from code raises the click, giving the first "external" entry.
    external->SetChecked(true);
    EXPECT_FALSE(usb->Checked());
    EXPECT_FALSE(static_cast<QRadioButton*>(usb->Widget())->isChecked());
    // Checking the already-checked button again, from code or by a click, records nothing.
    external->SetChecked(true);
    UserClick(*external);
    UserClick(*usb);
    EXPECT_TRUE(usb->Checked());
    EXPECT_FALSE(external->Checked());
    EXPECT_EQ(buttonClicks, (std::vector<String>{"external", "usb"}));
    usb->SetChecked(false);  // unchecking raises nothing and leaves none checked
    EXPECT_FALSE(static_cast<QRadioButton*>(usb->Widget())->isChecked());
    EXPECT_EQ(buttonClicks.size(), 2u);
}

// Each item must end inside the group and be wide enough for the indicator, the label spacing and
// the caption's advance in the font that stands in for Tahoma.
TEST_F(Radios, ItemsFitTheirColumnsInTheSubstituteFont) {
    group->Font().SetName("Tahoma");
    group->Font().SetHeight(-11);
    for (int i = 0; i < group->ButtonCount(); ++i) {
        TRadioButton* b = group->Button(i);
        QStyle* style = b->Widget()->style();
        int needed = style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth) +
                     style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing) +
                     QFontMetrics(b->Font().ToQFont()).horizontalAdvance(QString::fromStdString(b->Caption()));
        // Streaming the caption names the item that fails.
        EXPECT_LE(b->Left() + b->Width(), group->Width()) << b->Caption();
        EXPECT_LE(needed, b->Width()) << b->Caption();
    }
}

}  // namespace
