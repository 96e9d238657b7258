// Radio choices raise their click once per change, whether code or the user
// makes it, and nothing for the choice already made. A group's frame
// surrounds its items, with its caption in the top edge.

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QRadioButton>
#include <QRect>
#include <QStyle>
#include <memory>
#include <string>

#include "support/case_row.h"
#include "support/widget_test.h"
#include "toolkit/controls/radio_button.h"
#include "toolkit/controls/radio_group.h"
#include "toolkit/forms/form.h"

namespace {

struct Radios : ::testing::Test {
    void SetUp() override {
        form = std::make_unique<TForm>(nullptr);
        form->SetBounds(0, 0, 400, 300);
        group = new TRadioGroup(form.get());
        group->SetParent(form.get());
        group->SetBounds(8, 8, 241, 41);
        group->SetColumns(3);
        group->SetItems({"Pull Up", "Unbiased", "Pull Down"});
        group->SetItemIndex(0);
        group->OnClick = [this](TObject*) { groupClicks.push_back(group->ItemIndex()); };
        usb = new TRadioButton(form.get());
        usb->SetParent(form.get());
        usb->SetBounds(8, 60, 129, 17);
        usb->SetChecked(true);
        external = new TRadioButton(form.get());
        external->SetParent(form.get());
        external->SetBounds(8, 84, 129, 17);
        usb->OnClick = [this](TObject*) { buttonClicks.push_back("usb"); };
        external->OnClick = [this](TObject*) { buttonClicks.push_back("external"); };
        form->Show();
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
    external->SetChecked(true);
    EXPECT_FALSE(usb->Checked());
    EXPECT_FALSE(static_cast<QRadioButton*>(usb->Widget())->isChecked());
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

TEST_F(Radios, ItemsFitTheirColumnsInTheSubstituteFont) {
    group->Font().SetName("Tahoma");
    group->Font().SetHeight(-11);
    for (int i = 0; i < group->ButtonCount(); ++i) {
        TRadioButton* b = group->Button(i);
        QStyle* style = b->Widget()->style();
        int needed = style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth) +
                     style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing) +
                     QFontMetrics(b->Font().ToQFont()).horizontalAdvance(QString::fromStdString(b->Caption()));
        EXPECT_LE(b->Left() + b->Width(), group->Width()) << b->Caption();
        EXPECT_LE(needed, b->Width()) << b->Caption();
    }
}

// What a shot of a group shows besides the group's own colour: the frame,
// the caption and the items.
struct GroupShot {
    QImage image;
    TColor background;
    bool Ink(int x, int y) const { return PixelAt(image, x, y) != background; }
    // Text is drawn dark; the frame's etched lines are not.
    bool Text(int x, int y) const { return qGray(image.pixel(x, y)) < 96; }
};

// Regression: a group without a caption drew its frame from below its first
// item, and the items stood partly outside it on the left.
TEST(RadioGroupFrame, FrameSurroundsEveryItemWithTheCaptionInItsTopEdge) {
    struct Case {
        String caption;
        int width, height, columns;
        TStrings items;
    };
    const TStrings ranges{"0-2.5V", "0-5V", "0-10V", "\u00B12.5V", "\u00B15V", "\u00B110V"};
    const TStrings pulls{"Pull Up", "Unbiased", "Pull Down"};
    const Case cases[] = {
        {"", 73, 113, 1, ranges},
        {" Range ", 73, 113, 1, ranges},
        {"", 241, 41, 3, pulls},
        {" Digital Bits 4-7 ", 241, 41, 3, pulls},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("caption '" + c.caption + "', " + std::to_string(c.width) + " x " + std::to_string(c.height));
        CheckRow([&] {
            auto form = std::make_unique<TForm>(nullptr);
            form->SetBounds(0, 0, 300, 200);
            auto* group = new TRadioGroup(form.get());
            group->SetParent(form.get());
            group->Font().SetName("Tahoma");
            group->Font().SetHeight(-11);
            group->SetBounds(8, 8, c.width, c.height);
            group->SetColumns(c.columns);
            group->SetItems(c.items);
            group->SetCaption(c.caption);
            QRect items;
            for (int i = 0; i < group->ButtonCount(); ++i) {
                TRadioButton* b = group->Button(i);
                items |= QRect(b->Left(), b->Top(), b->Width(), b->Height());
            }
            const GroupShot shot{Grab(*group), ColorToRGB(group->Color())};
            const int w = group->Width(), h = group->Height();
            ASSERT_TRUE(QRect(0, 0, w, h).contains(items));

            // Each side's line is the first mark met coming in from that edge, and
            // it runs the whole length of the items beside it.
            const int midY = group->Button(0)->Top() + group->Button(0)->Height() / 2;
            int left = 0, right = w - 1, top = 0, bottom = h - 1;
            while (left < w - 1 && !shot.Ink(left, midY)) ++left;
            while (right > 0 && !shot.Ink(right, midY)) --right;
            while (top < h - 1 && !shot.Ink(items.right() - 1, top)) ++top;
            while (bottom > 0 && !shot.Ink(items.center().x(), bottom)) --bottom;
            EXPECT_LT(left, items.left());
            EXPECT_GT(right, items.right());
            EXPECT_LT(top, items.top());
            EXPECT_GT(bottom, items.bottom());
            for (int y = items.top(); y <= items.bottom(); ++y) {
                ASSERT_TRUE(shot.Ink(left, y)) << "left line broken at y " << y;
                ASSERT_TRUE(shot.Ink(right, y)) << "right line broken at y " << y;
            }
            for (int x = items.left(); x <= items.right(); ++x)
                ASSERT_TRUE(shot.Ink(x, bottom)) << "bottom line broken at x " << x;

            // The caption's text straddles the top line, which breaks only for it.
            QRect caption;
            for (int y = 0; y < items.top(); ++y)
                for (int x = 0; x < w; ++x)
                    if (shot.Text(x, y)) caption |= QRect(x, y, 1, 1);
            if (c.caption.empty()) {
                EXPECT_TRUE(caption.isNull()) << "text above the items";
            } else {
                ASSERT_FALSE(caption.isNull()) << "no caption";
                EXPECT_LT(caption.top(), top);
                EXPECT_GT(caption.bottom(), top);
                EXPECT_GT(caption.left(), left);
            }
            const int spaceRoom = 8;  // the caption's own spaces and a little
            for (int x = left + 1; x < right; ++x) {
                if (shot.Ink(x, top)) continue;
                ASSERT_TRUE(!caption.isNull() && x >= caption.left() - spaceRoom && x <= caption.right() + spaceRoom)
                    << "top line broken at x " << x;
            }
        });
    }
}

}  // namespace
