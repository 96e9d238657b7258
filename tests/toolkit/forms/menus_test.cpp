// The Qt menu bar follows the menu items through insertions, removals and
// items turning into sub-menus and back.

#include "toolkit/forms/menus.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QKeySequence>
#include <QMenuBar>
#include <functional>
#include <memory>
#include <vector>

namespace {

// Lists the bar's actions in their Qt order and adds ">" to any action that carries a sub-menu.
// One vector comparison then checks both order and sub-menu state: B with a child reads "B>".
std::vector<QString> BarTexts(const TMainMenu& menu) {
    std::vector<QString> texts;
    for (QAction* a : menu.MenuBar()->actions()) texts.push_back(a->text() + (a->menu() ? ">" : ""));
    return texts;
}

TEST(MenuBar, ShowsTheItemsInTheirOrderThroughEveryChange) {
    TMainMenu menu(nullptr);
    TMenuItem* bar = menu.Items();
    // Items get the menu as owner but are not put on the bar here; the steps below do that.
    auto item = [&](const char* caption) {
        auto* i = new TMenuItem(&menu);
        i->SetCaption(caption);
        return i;
    };
    // All items exist before the steps, so every lambda captures the same pointers. "x" never goes
    // on the bar; it only ever hangs under b.
    TMenuItem *a = item("A"), *b = item("B"), *c = item("C"), *d = item("D"), *child = item("x");
    struct Step {
        const char* what;
        std::function<void()> change;
        std::vector<QString> shown;
    };
    // The steps run in this order, and each expectation rests on the state the earlier steps left.
    // In "moved to the end", d is already first in D, A, B. Insert(2, d) yields A, B, D, so
    // re-inserting an item moves it rather than duplicating it.
    const Step steps[] = {
        {"added", [&] { bar->Add(a), bar->Add(c); }, {"A", "C"}},
        {"inserted in the middle", [&] { bar->Insert(1, b); }, {"A", "B", "C"}},
        {"inserted first", [&] { bar->Insert(0, d); }, {"D", "A", "B", "C"}},
        {"removed", [&] { bar->Remove(c); }, {"D", "A", "B"}},
        {"moved to the end", [&] { bar->Insert(2, d); }, {"A", "B", "D"}},
        {"became a sub-menu", [&] { b->Add(child); }, {"A", "B>", "D"}},
        {"plain again", [&] { b->Remove(child); }, {"A", "B", "D"}},
    };
    for (const Step& s : steps) {
        // Every step shares one EXPECT_EQ, so the trace names the step that failed.
        SCOPED_TRACE(s.what);
        s.change();
        EXPECT_EQ(BarTexts(menu), s.shown);
    }
}

// Items are found by caption, the first of each, through every change.
TEST(MenuItem, FindsTheFirstItemOfACaption) {
    TMainMenu menu(nullptr);
    TMenuItem* bar = menu.Items();
    // Unlike the helper above, this one adds each item to the bar, so the bar holds them in
    // creation order.
    auto item = [&](const char* caption) {
        auto* i = new TMenuItem(&menu);
        i->SetCaption(caption);
        bar->Add(i);
        return i;
    };
    // a and later share the caption "A"; later starts third, after b.
    TMenuItem *a = item("A"), *b = item("B"), *later = item("A");
    EXPECT_EQ(bar->Find("A"), a);
    EXPECT_EQ(bar->Find("B"), b);
    EXPECT_EQ(bar->Find("C"), nullptr);
    bar->Insert(0, later);  // now the first of its caption
    EXPECT_EQ(bar->Find("A"), later);
    // Find goes by the current caption: once later is renamed, "A" resolves to a again and "Z" to
    // later.
    later->SetCaption("Z");
    EXPECT_EQ(bar->Find("A"), a);
    EXPECT_EQ(bar->Find("Z"), later);
    // With a gone and later now "Z", no item is captioned "A", so Find returns null.
    bar->Remove(a);
    EXPECT_EQ(bar->Find("A"), nullptr);
}

// "-" is a separator line, drawn without a label; a shortcut is Qt's.
TEST(MenuItem, SeparatorsAndShortcuts) {
    // A standalone item with no owner, living on the stack.
    TMenuItem item(nullptr);
    item.SetCaption("-");
    // The action is fetched once and checked again after the caption changes, so the item updates
    // this same QAction rather than replacing it.
    QAction* action = item.QtAction();
    EXPECT_TRUE(action->isSeparator());
    EXPECT_EQ(action->text(), "");
    // The ampersand and the ellipsis pass through to the action's text unchanged.
    item.SetCaption("&Save\u2026");
    item.SetShortCut("Ctrl+S");
    EXPECT_FALSE(action->isSeparator());
    EXPECT_EQ(action->text(), "&Save\u2026");
    EXPECT_EQ(action->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
}

}  // namespace
