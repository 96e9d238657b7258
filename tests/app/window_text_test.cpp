// Every window of the page shows all of its text at the default font: the
// sizes the page gives cut the words of some in our fonts, which then grow,
// within the screen; the others keep the page's size.

#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTextEdit>
#include <cmath>
#include <functional>
#include <vector>

#include "app/main_form.h"
#include "setupctrls/board_highlight.h"
#include "setupctrls/help_form.h"
#include "setupctrls/popup_form.h"
#include "setupctrls/setup_supporter.h"
#include "setupctrls/tech_form.h"
#include "support/case_row.h"
#include "support/real_page.h"
#include "toolkit/controls/memo.h"
#include "toolkit/controls/rich_edit.h"
#include "toolkit/forms/menus.h"
#include "toolkit/forms/screen.h"

namespace {

struct WindowText : RealPage {
    void SetUp() override {
        RealPage::SetUp();
        MainForm->Show();
        // Past the first idle moment: the supporter has built its windows.
        ASSERT_TRUE(QTest::qWaitFor([] { return !Application->OnIdle; }, 5000));
        Settle();
    }
    static TMenuItem* Entry(const String& section, const String& title) {
        TMenuItem* bar = Page<TMainMenu>("MainMenu1").Items();
        for (int i = 0; i < bar->Count(); ++i) {
            TMenuItem* s = bar->Items(i);
            for (int j = 0; s->Caption() == section && j < s->Count(); ++j)
                if (s->Items(j)->Caption() == title) return s->Items(j);
        }
        return nullptr;
    }
};

// How far down the text reaches in the box's viewport, laid out as the box
// shows it from the top; and the viewport's height.
struct TextExtent {
    int text = 0, viewport = 0, scrollRange = 0;
};
TextExtent ExtentOf(const TWinControl& box) {
    auto* area = qobject_cast<QAbstractScrollArea*>(box.Widget());
    EXPECT_TRUE(area);
    if (!area) return {};
    TextExtent e;
    if (auto* plain = qobject_cast<QPlainTextEdit*>(area)) {
        QTextCursor end(plain->document());
        end.movePosition(QTextCursor::End);
        e.text = plain->cursorRect(end).bottom() + 1;
    } else if (auto* rich = qobject_cast<QTextEdit*>(area)) {
        e.text = int(std::ceil(rich->document()->size().height()));
    }
    e.viewport = area->viewport()->height();
    e.scrollRange = area->verticalScrollBar()->maximum();
    return e;
}

TEST_F(WindowText, EveryWindowShowsAllOfItsTextAndGrowsOnlyWhereItMust) {
    TSetupSupporter& sup = *MainForm->SetSup;
    struct Case {
        const char* window;
        std::function<TForm*()> open;  // shows the window, answers it
        const char* box;               // its text box
        TPoint pageClient;             // the client size the page gives it on this screen
        bool grows;                    // the page's size cuts its text in our fonts
    };
    auto popup = [](const char* section, const char* title) {
        return [=]() -> TForm* {
            Entry(section, title)->Click();
            for (int i = 0; i < Screen->FormCount(); ++i)
                if (auto* p = dynamic_cast<TPopupForm*>(Screen->Forms(i)); p && p->Widget()->isVisible()) return p;
            return nullptr;
        };
    };
    const Case cases[] = {
        {"help",
         [&] {
             sup.HelpForm->SetVisible(true);
             return sup.HelpForm;
         },
         "HelpRich",
         {488, 221},
         true},
        {"support",
         [&] {
             Page<TMenuItem>("TechnicalSupport1").Click();
             return sup.TechForm;
         },
         "TechMemo",
         {305, 122},
         true},
        {"Analog Range", popup("&Settings", "&Analog Range"), "StatusMemo", {194, 121 + 58 + 51}, false},
        {"DIO Bias(Pull)", popup("&Settings", "&DIO Bias(Pull)"), "StatusMemo", {257, 161 + 58 + 51}, false},
        {"Power", popup("&Settings", "&Power"), "StatusMemo", {249, 129 + 58 + 51}, true},
        {"USB Connector", popup("&Options", "&USB Connector"), "StatusMemo", {194, 122}, false},
        {"Sub USB Connector", popup("&Options", "&Sub USB Connector"), "StatusMemo", {194, 122}, false},
        {"LED Light", popup("&Options", "&LED Light"), "StatusMemo", {194, 122}, false},
        {"Connectors", popup("&Options", "&Connectors"), "StatusMemo", {194, 122}, true},
    };
    const QRect workArea = QGuiApplication::primaryScreen()->availableGeometry();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        CheckRow([&] {
            TForm* form = c.open();
            ASSERT_TRUE(form && form->Widget()->isVisible());
            Settle();
            auto* box = dynamic_cast<TWinControl*>(form->FindComponent(c.box));
            ASSERT_TRUE(box);
            const TextExtent e = ExtentOf(*box);
            EXPECT_LE(e.text, e.viewport);
            EXPECT_EQ(e.scrollRange, 0) << "the text scrolls";
            EXPECT_TRUE(Bounds(0, 0, form->ClientWidth(), form->ClientHeight()).Contains({box->Left(), box->Top()}) &&
                        box->Left() + box->Width() <= form->ClientWidth() &&
                        box->Top() + box->Height() <= form->ClientHeight());
            EXPECT_LE(form->Height(), workArea.height());
            // Only as much taller as the text needs: less than a line to spare.
            EXPECT_EQ(form->ClientWidth(), c.pageClient.X);
            if (c.grows) {
                EXPECT_GT(form->ClientHeight(), c.pageClient.Y);
                EXPECT_LT(e.viewport - e.text, box->Widget()->fontMetrics().lineSpacing());
            } else {
                EXPECT_EQ(form->ClientHeight(), c.pageClient.Y);
            }
            form->Close();
            Settle();
        });
    }
}

}  // namespace
