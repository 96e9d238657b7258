// The board with the keyboard alone: walking the spots, opening and closing
// one, and the focus ring that shows where the keyboard is.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFocusEvent>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <utility>
#include <vector>

#include "app/main_form.h"
#include "setupctrls/board_highlight.h"
#include "setupctrls/board_image.h"
#include "setupctrls/highlight_look.h"
#include "setupctrls/popup_form.h"
#include "setupctrls/radio_panel.h"
#include "support/case_row.h"
#include "support/real_page.h"
#include "toolkit/forms/menus.h"

namespace {

struct Keyboard : RealPage {
    void SetUp() override {
        RealPage::SetUp();
        // Without the start-up help, which would take the activation mid-test.
        Application->OnIdle = nullptr;
        ShowPage();
    }
    static TBoardImage& Board() { return Page<TBoardImage>("BoardImage1"); }
    // A key as the user presses it: to whatever has the focus.
    static void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_TRUE(focus) << "no widget has the focus";
        QTest::keyClick(focus, key, modifiers);
        Settle();
    }
    static String Current() {
        TControl* c = Board().CurrentControl();
        return c ? c->Name() : String("(none)");
    }
    // The Analog Range spot, the board's second, reached with Home and Right
    // and its popup opened with Enter; null where either went wrong.
    static TPopupForm* OpenAnalogRangeFromTheKeys() {
        Press(Qt::Key_Home);
        Press(Qt::Key_Right);
        EXPECT_EQ(Current(), "AnalogRangeHighlight0");
        Press(Qt::Key_Return);
        TPopupForm* popup = Page<TBoardHighlight>("AnalogRangeHighlight0").Popup();
        return popup && popup->Widget()->isVisible() ? popup : nullptr;
    }
};

TEST_F(Keyboard, TheBoardTakesTheFocusAndTheKeysWalkEverySpotInPageOrder) {
    // The board is the window's first stop: it has the focus from the
    // start, with no ring until a key is pressed.
    ASSERT_TRUE(Board().Focused());
    EXPECT_FALSE(Board().FocusRingShown());

    struct Step {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* current;
    };
    const Step steps[] = {
        {Qt::Key_Right, Qt::NoModifier, "USBHighlight"},
        {Qt::Key_Right, Qt::NoModifier, "AnalogRangeHighlight0"},
        {Qt::Key_Down, Qt::NoModifier, "PullHighlight"},
        {Qt::Key_Right, Qt::NoModifier, "PowerJumperHighlight"},
        {Qt::Key_Tab, Qt::NoModifier, "PowerDCInHighlight"},
        {Qt::Key_Right, Qt::NoModifier, "SubUSBHighlight"},
        {Qt::Key_Right, Qt::NoModifier, "LedHighlight"},
        {Qt::Key_Right, Qt::NoModifier, "DIOGateConnHighlight"},
        {Qt::Key_Right, Qt::NoModifier, "GateConnHighlight"},
        {Qt::Key_Right, Qt::NoModifier, "AnalogConnHighlight"},
        {Qt::Key_Right, Qt::NoModifier, "AnalogRangeHighlight1"},
        {Qt::Key_Right, Qt::NoModifier, "USBHighlight"},  // round
        {Qt::Key_Left, Qt::NoModifier, "AnalogRangeHighlight1"},
        // Nothing else in the window takes the focus: Tab goes round too.
        {Qt::Key_Tab, Qt::NoModifier, "USBHighlight"},
        {Qt::Key_Tab, Qt::ShiftModifier, "AnalogRangeHighlight1"},
        {Qt::Key_Up, Qt::NoModifier, "AnalogConnHighlight"},
        {Qt::Key_Home, Qt::NoModifier, "USBHighlight"},
        {Qt::Key_End, Qt::NoModifier, "AnalogRangeHighlight1"},
    };
    for (const Step& s : steps) {
        Press(s.key, s.modifiers);
        EXPECT_EQ(Current(), s.current) << "after " << QKeySequence(s.key | s.modifiers).toString().toStdString();
        EXPECT_TRUE(Board().Focused());
        EXPECT_TRUE(Board().FocusRingShown());
    }
}

TEST_F(Keyboard, EnterOrSpaceOpensTheSpotsPopupPinnedAndEscGivesTheBoardBack) {
    struct Case {
        int rights;  // from nowhere to the spot
        Qt::Key key;
        const char* spot;
        const char* owner;  // whose popup the group shows
        const char* entry;
    };
    const Case cases[] = {
        {3, Qt::Key_Return, "PullHighlight", "PullHighlight", "&DIO Bias(Pull)"},
        // The Power group's popup is the first Power circle's, opened by then.
        {4, Qt::Key_Space, "PowerJumperHighlight", "PowerJumperHighlight", "&Power"},
        {5, Qt::Key_Return, "PowerDCInHighlight", "PowerJumperHighlight", "&Power"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spot);
        CheckRow([&] {
            Press(Qt::Key_Home);
            for (int i = 1; i < c.rights; ++i) Press(Qt::Key_Right);
            ASSERT_EQ(Current(), c.spot);
            Press(c.key);
            TBoardHighlight& owner = Page<TBoardHighlight>(c.owner);
            ASSERT_TRUE(owner.Popup());
            EXPECT_TRUE(owner.Popup()->Widget()->isVisible());
            EXPECT_TRUE(owner.Pinned());
            EXPECT_TRUE(owner.Popup()->Active());
            TMenuItem* entry = nullptr;
            for (int i = 0; i < MainForm->ComponentCount() && !entry; ++i)
                if (auto* item = dynamic_cast<TMenuItem*>(MainForm->Components(i)); item && item->Caption() == c.entry)
                    entry = item;
            ASSERT_TRUE(entry);
            EXPECT_TRUE(entry->Checked());

            Press(Qt::Key_Escape);
            EXPECT_FALSE(owner.Popup()->Widget()->isVisible());
            EXPECT_FALSE(entry->Checked());
            EXPECT_TRUE(Board().Focused());
            EXPECT_EQ(Current(), c.spot);
            EXPECT_TRUE(Board().FocusRingShown());
        });
    }
}

// A popup opened from the keyboard starts at its checked choice, with the
// focus shown; Tab then reaches every control in it, its jumpers included.
TEST_F(Keyboard, APopupOpenedFromTheKeyboardStartsAtItsChoiceAndTabReachesEveryControl) {
    TPopupForm* popup = OpenAnalogRangeFromTheKeys();
    ASSERT_TRUE(popup);
    const TRadioPanel& panel = Page<TRadioPanel>("AnalogRangePanel");
    auto focus = [&]() -> String {
        QWidget* w = QApplication::focusWidget();
        if (!w) return "(none)";
        if (w == panel.Widget()) return panel.CurrentControl() ? panel.CurrentControl()->Name() : "(the panel)";
        if (auto* radio = qobject_cast<QRadioButton*>(w))
            return "radio " + radio->text().toStdString() + (radio->isChecked() ? " (checked)" : "");
        for (const char* name : {"StatusMemo", "PreviousButton", "NextButton", "DoneButton"})
            if (w == static_cast<TWinControl*>(popup->FindComponent(name))->Widget()) return name;
        return w->metaObject()->className();
    };
    const String choice = "radio \xC2\xB1"
                          "10V (checked)";
    EXPECT_EQ(focus(), choice);
    const std::vector<String> stops = {"RangeJumperPolarity0", "RangeJumperPolarity1", "RangeJumperGain", "StatusMemo",
                                       "PreviousButton",       "NextButton",           "DoneButton",      choice};
    std::vector<String> seen;
    for (std::size_t i = 0; i < stops.size(); ++i) {
        Press(Qt::Key_Tab);
        seen.push_back(focus());
    }
    EXPECT_EQ(seen, stops);
}

// Regression: a popup left by its Previous button and opened again from its
// circle kept the focus on Previous, unshown, and the arrows scrolled the
// description instead of changing the choice.
TEST_F(Keyboard, APopupShownAgainStartsAtItsCheckedChoiceShownAsAKeyboardFocus) {
    // Where each focus came from, as the widget that took it was told.
    struct FocusReasons : QObject {
        std::vector<std::pair<QWidget*, Qt::FocusReason>> seen;
        bool eventFilter(QObject* o, QEvent* e) override {
            if (e->type() == QEvent::FocusIn && o->isWidgetType())
                seen.emplace_back(static_cast<QWidget*>(o), static_cast<QFocusEvent*>(e)->reason());
            return false;
        }
    } reasons;
    qApp->installEventFilter(&reasons);

    TPopupForm* popup = OpenAnalogRangeFromTheKeys();
    ASSERT_TRUE(popup);
    QWidget* previous = static_cast<TWinControl*>(popup->FindComponent("PreviousButton"))->Widget();
    for (int i = 0; i < 8 && QApplication::focusWidget() != previous; ++i) Press(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), previous);

    // Previous walks to the spot before and hides this popup; Esc there
    // gives the keyboard back to the board, whose circle opens it again.
    Press(Qt::Key_Space);
    ASSERT_FALSE(popup->Widget()->isVisible());
    Press(Qt::Key_Escape);
    ASSERT_TRUE(Board().Focused());
    Press(Qt::Key_Home);
    Press(Qt::Key_Right);
    ASSERT_EQ(Current(), "AnalogRangeHighlight0");
    reasons.seen.clear();
    Press(Qt::Key_Return);
    ASSERT_TRUE(popup->Widget()->isVisible());

    auto* radio = qobject_cast<QRadioButton*>(QApplication::focusWidget());
    ASSERT_TRUE(radio) << "the focus is on " << QApplication::focusWidget()->metaObject()->className();
    EXPECT_TRUE(radio->isChecked());
    EXPECT_EQ(radio->window(), popup->Widget());
    ASSERT_FALSE(reasons.seen.empty());
    EXPECT_EQ(reasons.seen.back().first, radio);
    EXPECT_EQ(reasons.seen.back().second, Qt::TabFocusReason);
    // What the style is told when it draws the choice: a focus the keyboard moved.
    QStyleOptionButton drawn;
    drawn.initFrom(radio);
    EXPECT_TRUE(drawn.state & QStyle::State_HasFocus);
    EXPECT_TRUE(drawn.state & QStyle::State_KeyboardFocusChange);
    // The arrows change the choice, as they do the first time.
    const QString before = radio->text();
    Press(Qt::Key_Up);
    auto* moved = qobject_cast<QRadioButton*>(QApplication::focusWidget());
    ASSERT_TRUE(moved);
    EXPECT_NE(moved->text(), before);
    EXPECT_TRUE(moved->isChecked());
    qApp->removeEventFilter(&reasons);
}

TEST_F(Keyboard, TheRingShowsOnlyWhileTheKeyboardIsInUseAndLeavesTheCirclesAlone) {
    const QImage resting = Grab(Board());
    auto differing = [&](const QImage& shot) {
        std::vector<QPoint> points;
        for (int y = 0; y < resting.height(); ++y)
            for (int x = 0; x < resting.width(); ++x)
                if (shot.pixel(x, y) != resting.pixel(x, y)) points.push_back({x, y});
        return points;
    };
    // Inside the tinted ellipse of a circle, as its looks are tinted.
    auto insideTint = [](const TBoardHighlight& h, QPoint p) {
        const float sx = 2.0f / float(h.Width() - 1), sy = 2.0f / float(h.Height() - 1);
        const float x = float(p.x() - h.Left()) * sx - 1, y = float(p.y() - h.Top()) * sy - 1;
        return h.BoundsRect().Contains({p.x(), p.y()}) && x * x + y * y < 1;
    };

    Press(Qt::Key_Right);
    Press(Qt::Key_Right);  // the Analog Range jumpers, with the gain jumper's circle just below
    ASSERT_EQ(Current(), "AnalogRangeHighlight0");
    const std::vector<QPoint> ring = differing(Grab(Board()));
    ASSERT_FALSE(ring.empty()) << "no ring drawn";
    const TBoardHighlight& spot = Page<TBoardHighlight>("AnalogRangeHighlight0");
    const TRect area = Bounds(spot.Left() - 5, spot.Top() - 5, spot.Width() + 10, spot.Height() + 10);
    for (const QPoint& p : ring) {
        ASSERT_TRUE(area.Contains({p.x(), p.y()})) << "ring pixel " << p.x() << "," << p.y() << " far from the spot";
        for (int i = 0; i < Board().ControlCount(); ++i) {
            auto* h = dynamic_cast<TBoardHighlight*>(Board().Controls(i));
            if (!h) continue;
            ASSERT_FALSE(insideTint(*h, p)) << "the ring covers " << h->Name() << " at " << p.x() << "," << p.y();
        }
    }

    // A mouse press puts the ring away until the next key; so does the
    // focus going elsewhere.
    ClickAt(Board(), 250, 150);
    EXPECT_TRUE(differing(Grab(Board())).empty());
    Press(Qt::Key_Right);
    EXPECT_FALSE(differing(Grab(Board())).empty());
    Board().Widget()->clearFocus();
    Settle();
    EXPECT_TRUE(differing(Grab(Board())).empty());
}

}  // namespace
