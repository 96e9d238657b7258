// The rich-text box shows loaded RTF on its own background, wraps at its
// width and refuses typing while read-only.

#include <gtest/gtest.h>

#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <memory>

#include "support/help_rtf.h"
#include "support/widget_test.h"
#include "toolkit/controls/rich_edit.h"
#include "toolkit/forms/form.h"

namespace {

// Each test gets a fresh 500 x 400 form holding a 400 x 300 rich edit loaded with kHelp. The form
// is shown and waited on until exposed, so grabs show painted pixels.
struct RichEdit : ::testing::Test {
    void SetUp() override {
        form = std::make_unique<TForm>(nullptr);
        form->SetBounds(0, 0, 500, 400);
        edit = new TRichEdit(form.get());
        edit->SetParent(form.get());
        edit->SetBounds(8, 8, 400, 300);
        edit->LoadRtf(kHelp);
        form->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form->Widget()));
    }
    // Casts the control's widget to QTextEdit to reach its viewport and focus state.
    QTextEdit* Box() const { return static_cast<QTextEdit*>(edit->Widget()); }
    // Corners of the viewport inside the document margin, where no text goes.
    std::vector<TColor> MarginPixels() const {
        // Grabs the whole control, then samples one pixel in from the viewport's top-left and
        // bottom-right corners.
        QImage image = Grab(*edit);
        QRect viewport = Box()->viewport()->geometry();
        return {PixelAt(image, viewport.left() + 1, viewport.top() + 1),
                PixelAt(image, viewport.right() - 1, viewport.bottom() - 1)};
    }
    std::unique_ptr<TForm> form;
    TRichEdit* edit = nullptr;
};

TEST_F(RichEdit, ShowsTheLoadedTextOnItsBackgroundColour) {
    EXPECT_NE(edit->PlainText().find("Yellow circles provide information."), String::npos);
    const TColor grey = RGB(221, 221, 221);
    for (TColor c : MarginPixels()) ASSERT_NE(c, grey);  // or the check below proves nothing

    edit->SetColor(grey);
    // The new colour is painted later, so the test polls for up to 2000 ms until both corners turn
    // grey. The loop below re-checks each pixel to report which one failed.
    EXPECT_TRUE(QTest::qWaitFor([&] { return MarginPixels() == std::vector<TColor>{grey, grey}; }, 2000));
    for (TColor c : MarginPixels()) EXPECT_EQ(c, grey);

    // The text is drawn: dark pixels on the light background.
    QImage image = Grab(*edit);
    QRect viewport = Box()->viewport()->geometry();
    int dark = 0;
    for (int y = viewport.top(); y <= viewport.bottom(); ++y)
        for (int x = viewport.left(); x <= viewport.right(); ++x) dark += qGray(image.pixel(x, y)) < 128;
    EXPECT_GT(dark, 200);
}

TEST_F(RichEdit, LoadingReplacesTheContent) {
    // Loads twice to check that the second load replaces the first. The \par leaves the trailing
    // newline, and no "first" remains.
    edit->LoadRtf("{\\rtf1 first}");
    edit->LoadRtf("{\\rtf1 second\\par}");
    EXPECT_EQ(edit->PlainText(), "second\n");
}

TEST_F(RichEdit, WrapsAtItsWidth) {
    // Narrowing the box is laid out asynchronously, so the test waits until the document fits the
    // 120-pixel-wide viewport.
    edit->SetBounds(8, 8, 120, 300);
    EXPECT_TRUE(QTest::qWaitFor([&] { return edit->Document()->size().width() <= Box()->viewport()->width(); }, 2000));
    QTextBlock block = edit->Document()->findBlock(0);
    ASSERT_TRUE(block.isValid());
    EXPECT_GT(block.layout()->lineCount(), 1);  // the title
    EXPECT_LE(edit->Document()->size().width(), Box()->viewport()->width());
}

TEST_F(RichEdit, ReadOnlyRefusesTyping) {
    edit->SetReadOnly(true);
    // Waits for focus so the box takes the keys the way it would from a user.
    edit->SetFocus();
    EXPECT_TRUE(QTest::qWaitFor([&] { return Box()->hasFocus(); }, 2000));
    const String before = edit->PlainText();
    QTest::keyClicks(Box(), "xyz");
    QTest::keyClick(Box(), Qt::Key_Delete);
    QTest::keyClick(Box(), Qt::Key_Return);
    // Lets queued events run before the text is compared.
    Settle();
    EXPECT_EQ(edit->PlainText(), before);
    EXPECT_TRUE(edit->ReadOnly());

    edit->SetReadOnly(false);  // the same keys do change a writable box
    QTest::keyClicks(Box(), "xyz");
    // The writable box's change may arrive late, hence the wait.
    EXPECT_TRUE(QTest::qWaitFor([&] { return edit->PlainText() != before; }, 2000));
}

}  // namespace
