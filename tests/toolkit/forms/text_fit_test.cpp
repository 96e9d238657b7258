// A text box knows the height that shows all of its text, measured before
// it is shown as it lays the text out once shown; a window grows by it, within
// the screen's work area, taller first and then wider.

#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>
#include <QTextEdit>
#include <memory>
#include <string>

#include "support/widget_test.h"
#include "toolkit/controls/memo.h"
#include "toolkit/controls/rich_edit.h"
#include "toolkit/forms/form.h"

namespace {

const String OneLine = "One line.";
const String Paragraph =
    "A paragraph long enough to wrap over several lines at each of the widths tried here, with words of "
    "every length: a, an, the, configuration, jumpers, informational.";
// The doubled "\r\n" puts an empty line between the two paragraphs.
const String Paragraphs = "First paragraph.\r\n\r\nThe third line, after an empty one, long enough to wrap at least "
                          "once in the narrower of the boxes.";

// Appends a space after every copy, so the result ends in a space; zero times gives an empty
// string.
String Repeated(const String& text, int times) {
    String all;
    for (int i = 0; i < times; ++i) all += text + " ";
    return all;
}

// Both TMemo and TRichEdit are reached through their widget as a scroll area, for the scroll bar
// and the viewport.
QAbstractScrollArea& AreaOf(const TWinControl& box) { return *static_cast<QAbstractScrollArea*>(box.Widget()); }

// MakeBox sets exactly one of memo and rich; the form owns whichever control it is.
struct Box {
    std::unique_ptr<TForm> form = std::make_unique<TForm>(nullptr);
    TMemo* memo = nullptr;
    TRichEdit* rich = nullptr;
};

// A 700 x 700 form holding a read-only, word-wrapped box with a vertical
// scroll bar at (10, 10), not yet shown.
Box MakeBox(bool richText, const String& text) {
    ParkCursor();
    Box b;
    b.form->SetBounds(0, 0, 700, 700);
    if (richText) {
        b.rich = new TRichEdit(b.form.get());
        b.rich->SetParent(b.form.get());
        b.rich->SetScrollBars(TScrollStyle::ssVertical);
        b.rich->SetReadOnly(true);
        // A bold 16-point Verdana title (RTF \fs counts half-points) comes before the 12-point
        // body. The rich box therefore holds two sizes of text, unlike the memo.
        b.rich->LoadRtf("{\\rtf1\\ansi{\\fonttbl{\\f0 Verdana;}}\\f0\\fs32{\\b " + OneLine + "}\\par\\fs24 " + text +
                        "\\par}");
    } else {
        b.memo = new TMemo(b.form.get());
        b.memo->SetParent(b.form.get());
        b.memo->SetScrollBars(TScrollStyle::ssVertical);
        b.memo->SetReadOnly(true);
        b.memo->SetText(text);
    }
    return b;
}

// Sized to the height it asks for before it is shown, a box shows all of its
// text once shown; a pixel lower, it does not.
TEST(TextFit, ABoxOfTheHeightItAsksForShowsAllOfItsTextAndAPixelLessDoesNot) {
    struct Case {
        const char* what;
        bool richText;
        String text;
    };
    const Case cases[] = {
        {"empty memo", false, ""},
        {"memo, one line", false, OneLine},
        {"memo, a wrapped paragraph", false, Paragraph},
        {"memo, paragraphs and an empty line", false, Paragraphs},
        {"rich text, a wrapped paragraph", true, Paragraph},
        {"rich text, long", true, Repeated(Paragraph, 4)},
    };
    for (const Case& c : cases) {
        for (int width : {120, 305}) {
            SCOPED_TRACE(std::string(c.what) + " at " + std::to_string(width));
            Box b = MakeBox(c.richText, c.text);
            TWinControl& box = b.memo ? static_cast<TWinControl&>(*b.memo) : *b.rich;
            // Measured before Show, which is the claim under test: the height asked for in advance
            // must match the layout done after showing.
            const int need = b.memo ? b.memo->HeightToShowAll(width) : b.rich->HeightToShowAll(width);
            box.SetBounds(10, 10, width, need);
            b.form->Show();
            Settle();
            QAbstractScrollArea& area = AreaOf(box);
            // A maximum of 0 means there is nothing to scroll, so all the text is visible.
            EXPECT_EQ(area.verticalScrollBar()->maximum(), 0);

            box.SetBounds(10, 10, width, need - 1);
            Settle();
            // A memo's overflow shows in its scroll bar; a rich box's shows as a document taller
            // than its viewport.
            if (b.memo) EXPECT_GT(area.verticalScrollBar()->maximum(), 0);
            else EXPECT_GT(b.rich->Document()->size().height(), area.viewport()->height());
        }
    }
}

TEST(TextFit, AWindowGrowsForItsTextTallerFirstThenWiderWithinTheWorkArea) {
    // Growth is bounded by the primary screen's available area, not its full size.
    const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
    enum class Grows { No, Taller, TallerAndWider, AsFarAsItCan };
    struct Case {
        const char* what;
        bool richText;
        String text;
        Grows grows;
    };
    const Case cases[] = {
        {"a line", false, OneLine, Grows::No},
        {"paragraphs", false, Repeated(Paragraph, 4), Grows::Taller},
        {"a page of text", false, Repeated(Paragraph, 60), Grows::TallerAndWider},
        {"more than a screen holds", false, Repeated(Paragraph, 400), Grows::AsFarAsItCan},
        {"rich text, a paragraph", true, Repeated(Paragraph, 2), Grows::Taller},
        {"rich text, a page", true, Repeated(Paragraph, 40), Grows::TallerAndWider},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Box b = MakeBox(c.richText, c.text);
        // Starts at 325 x 150; the box fills the client area less a 10-pixel margin on each side.
        b.form->SetBounds(0, 0, 325, 150);
        TWinControl& box = b.memo ? static_cast<TWinControl&>(*b.memo) : *b.rich;
        box.SetBounds(10, 10, b.form->ClientWidth() - 20, b.form->ClientHeight() - 20);
        // The anchors make the box follow the window as it grows, which the checks after growing
        // confirm.
        box.SetAnchors(akLeft | akTop | akRight | akBottom);
        auto need = [&](int width) { return b.memo ? b.memo->HeightToShowAll(width) : b.rich->HeightToShowAll(width); };
        const TPoint before{b.form->Width(), b.form->Height()};
        if (b.memo) b.form->GrowToShowText(*b.memo);
        else b.form->GrowToShowText(*b.rich);
        const TPoint after{b.form->Width(), b.form->Height()};

        // The box followed the window's edges.
        EXPECT_EQ(box.Width(), b.form->ClientWidth() - 20);
        EXPECT_EQ(box.Height(), b.form->ClientHeight() - 20);
        // Whatever the text, the window never exceeds the work area.
        EXPECT_LE(after.X, work.width());
        EXPECT_LE(after.Y, work.height());
        // Taller: the width is kept and the height becomes exactly the need. TallerAndWider: the
        // height hits the work area and the width is the least that fits, so one pixel narrower
        // would need more height. AsFarAsItCan: both dimensions hit the work area and the text
        // still overflows.
        switch (c.grows) {
        case Grows::No: EXPECT_EQ(after, before); break;
        case Grows::Taller:
            EXPECT_EQ(after.X, before.X);
            EXPECT_GT(after.Y, before.Y);
            EXPECT_EQ(box.Height(), need(box.Width()));  // just enough
            break;
        case Grows::TallerAndWider:
            EXPECT_EQ(after.Y, work.height());
            EXPECT_GT(after.X, before.X);
            EXPECT_LE(need(box.Width()), box.Height());
            EXPECT_GT(need(box.Width() - 1), box.Height());  // no wider than it must be
            break;
        case Grows::AsFarAsItCan:
            EXPECT_EQ(after, (TPoint{work.width(), work.height()}));
            EXPECT_GT(need(box.Width()), box.Height());
            break;
        }
    }
}

}  // namespace
