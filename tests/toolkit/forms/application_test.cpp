#include "toolkit/forms/application.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QBackingStore>
#include <QMessageBox>
#include <QProxyStyle>
#include <QStyleOption>
#include <QTimer>
#include <algorithm>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "support/case_row.h"
#include "support/widget_test.h"
#include "toolkit/components/timer.h"
#include "toolkit/controls/panel.h"
#include "toolkit/forms/app_style_p.h"

namespace {

TEST(Application, AnErrorEscapingAHandlerIsReportedAndTheProgramGoesOn) {
    std::vector<String> reports;
    Application->MessageBoxHook = [&](const String& text, const String&, unsigned flags) {
        EXPECT_EQ(flags & 0xF0, unsigned(MB_ICONERROR));
        reports.push_back(text);
        return IDOK;
    };
    auto form = std::make_unique<TForm>(nullptr);
    form->SetBounds(0, 0, 200, 200);
    auto* panel = new TPanel(form.get());
    panel->SetParent(form.get());
    int clicks = 0;
    panel->OnClick = [&](TObject*) {
        ++clicks;
        throw std::runtime_error("Not enough timers available");
    };
    form->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form->Widget()));
    // Each report is posted; the second click comes once the first is shown.
    for (std::size_t n = 1; n <= 2; ++n) {
        QTest::mouseClick(panel->ClientWidget(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
        EXPECT_TRUE(QTest::qWaitFor([&] { return reports.size() >= n; }, 2000));
    }
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(reports, (std::vector<String>{"Not enough timers available", "Not enough timers available"}));
    Application->MessageBoxHook = nullptr;
}

// The real box: Save, Discard and Cancel answer as such, and its text is
// shown as written, whatever markup a quoted file name holds.
TEST(MessageBox, SaveDiscardCancelAnswersAndPlainText) {
    const std::pair<QMessageBox::StandardButton, int> cases[] = {
        {QMessageBox::Save, IDSAVE}, {QMessageBox::Discard, IDDISCARD}, {QMessageBox::Cancel, IDCANCEL}};
    for (const auto& [button, answer] : cases) {
        SCOPED_TRACE(answer);
        QString shown;
        Qt::TextFormat format = Qt::AutoText;
        QTimer presser;
        QObject::connect(&presser, &QTimer::timeout, [&, button = button] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
                    shown = box->text();
                    format = box->textFormat();
                    box->button(button)->click();
                }
        });
        presser.start(5);
        EXPECT_EQ(Application->MessageBox("<b>bench</b>.zksetup has changes", "Save Setup",
                                          MB_SAVEDISCARDCANCEL | MB_ICONQUESTION),
                  answer);
        EXPECT_EQ(shown, "<b>bench</b>.zksetup has changes");
        EXPECT_EQ(format, Qt::PlainText);
    }
}

// The closing question is answered from the keyboard: Alt with a button's
// letter presses it, and Esc cancels, as in any dialog.
TEST(MessageBox, SaveDiscardCancelHasAccessKeysAndEscCancels) {
    struct Case {
        const char* keys;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int answer;
    };
    const Case cases[] = {
        {"Alt+S", Qt::Key_S, Qt::AltModifier, IDSAVE},
        {"Alt+D", Qt::Key_D, Qt::AltModifier, IDDISCARD},
        {"Esc", Qt::Key_Escape, Qt::NoModifier, IDCANCEL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        String texts;
        QTimer presser;
        QObject::connect(&presser, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isActiveWindow()) return;
            presser.stop();
            texts.clear();
            for (QMessageBox::StandardButton b : {QMessageBox::Save, QMessageBox::Discard, QMessageBox::Cancel})
                texts += (box->button(b) ? box->button(b)->text().toStdString() : "(none)") + "|";
            QTest::keyClick(QApplication::focusWidget(), c.key, c.modifiers);
            // A key that answers nothing leaves the box open: closed here
            // with an answer of none of its buttons, the test fails, not hangs.
            if (!QTest::qWaitFor([&] { return !box->isVisible(); }, 5000)) box->done(-1);
        });
        presser.start(5);
        EXPECT_EQ(
            Application->MessageBox("bench.zksetup has changes", "Save Setup", MB_SAVEDISCARDCANCEL | MB_ICONQUESTION),
            c.answer);
        EXPECT_EQ(texts, "&Save|&Discard|Cancel|");
    }
}

// Every window of the program carries its icon, the embedded pictures one a
// size, set once for the application.
TEST(Application, EveryWindowCarriesTheProgramsIcon) {
    const QList<QSize> sizes = {{16, 16}, {32, 32}, {48, 48}, {64, 64}};
    TForm form(nullptr);
    QMessageBox box;
    for (const QIcon& icon : {QApplication::windowIcon(), form.Widget()->windowIcon(), box.windowIcon()}) {
        EXPECT_EQ(icon.availableSizes(), sizes);
        for (const QSize& size : sizes) {
            const QImage shown = icon.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32);
            const QImage embedded(QString(RESOURCE_DIR "/program_icon/%1.png").arg(size.width()));
            ASSERT_EQ(shown.size(), embedded.size());
            // Opaque pixels exactly; the edges' partly transparent ones are
            // premultiplied on the way.
            for (int y = 0; y < size.height(); ++y)
                for (int x = 0; x < size.width(); ++x)
                    if (qAlpha(embedded.pixel(x, y)) == 255) {
                        ASSERT_EQ(shown.pixel(x, y), embedded.pixel(x, y));
                    }
        }
    }
}

// Records every error box in order; the boxes answer at once unless a test says otherwise.
class ErrorReports : public ::testing::Test {
protected:
    void SetUp() override {
        Application->MessageBoxHook = [this](const String& text, const String&, unsigned flags) {
            EXPECT_EQ(flags & 0xF0, unsigned(MB_ICONERROR));
            Boxes.push_back(text);
            return IDOK;
        };
    }
    void TearDown() override { Application->MessageBoxHook = nullptr; }

    std::vector<String> Boxes;
};

template <class E>
void Raise(const char* text) {
    try {
        throw E(text);
    } catch (...) {
        Application->HandleException(std::current_exception());
    }
}

// Regression: while one report was pending, a different error that followed was dropped.
TEST_F(ErrorReports, EveryErrorOfABurstIsShownInOrderAndRepeatsAreCounted) {
    using Raiser = void (*)(const char*);
    struct Case {
        const char* name;
        std::vector<std::pair<Raiser, const char*>> errors;
        std::vector<String> boxes;
    };
    Raiser runtime = &Raise<std::runtime_error>;
    Raiser logic = &Raise<std::logic_error>;
    const Case cases[] = {
        {"two different errors", {{runtime, "A"}, {runtime, "B"}}, {"A", "B"}},
        {"one error three times",
         {{runtime, "A"}, {runtime, "A"}, {runtime, "A"}},
         {"A\n\n(This error occurred 3 times.)"}},
        {"a repeat after another error",
         {{runtime, "A"}, {runtime, "B"}, {runtime, "A"}},
         {"A\n\n(This error occurred 2 times.)", "B"}},
        {"same text, different errors", {{runtime, "A"}, {logic, "A"}}, {"A", "A"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Boxes.clear();
        for (const auto& [raise, text] : c.errors) raise(text);
        // Nothing is shown from inside the handler that failed: the boxes wait for the event loop.
        EXPECT_TRUE(Boxes.empty());
        EXPECT_TRUE(QTest::qWaitFor([&] { return Boxes.size() >= c.boxes.size(); }, 2000));
        Settle();
        EXPECT_EQ(Boxes, c.boxes);
    }
}

// Regression: an error raised while a box was up (a timer ticking in the box's own loop) was lost.
TEST_F(ErrorReports, AnErrorRaisedWhileABoxIsUpIsShownAfterItInItsOwnBox) {
    Application->MessageBoxHook = nullptr;  // the real box, with its own event loop
    TTimer ticker(nullptr);
    int ticks = 0;
    ticker.OnTimer = [&](TObject*) {
        ticker.Stop();
        ++ticks;
        throw std::runtime_error("Tick failed");
    };
    std::size_t mostBoxesUp = 0;
    QTimer answerer;
    QObject::connect(&answerer, &QTimer::timeout, [&] {
        std::vector<QMessageBox*> up;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) up.push_back(box);
        mostBoxesUp = std::max(mostBoxesUp, up.size());
        if (up.empty()) return;
        QMessageBox* box = up.front();
        String text = box->text().toStdString();
        if (text == "First" && ticks == 0) {
            if (!ticker.Active()) ticker.Start(10);
            return;  // stays up until the tick has failed inside its loop
        }
        Boxes.push_back(text);
        box->accept();
    });
    answerer.start(5);
    Raise<std::runtime_error>("First");
    EXPECT_TRUE(QTest::qWaitFor([&] { return Boxes.size() >= 2; }, 5000));
    Settle();
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(Boxes, (std::vector<String>{"First", "Tick failed"}));
    EXPECT_EQ(mostBoxesUp, 1u);
}

// A box that fails must not throw through Qt's event loop, nor keep the reports after it from being shown.
TEST_F(ErrorReports, ABoxThatFailsKeepsItsErrorOutOfTheEventLoop) {
    Application->MessageBoxHook = [this](const String& text, const String&, unsigned) -> int {
        Boxes.push_back(text);
        if (Boxes.size() == 1) throw std::runtime_error("No box today");
        return IDOK;
    };
    Raise<std::runtime_error>("A");
    Raise<std::runtime_error>("B");
    EXPECT_NO_THROW(EXPECT_TRUE(QTest::qWaitFor([&] { return Boxes.size() >= 2; }, 2000)));
    Settle();
    EXPECT_EQ(Boxes, (std::vector<String>{"A", "B"}));
}

TEST_F(ErrorReports, WorkLeftForIdleMomentsRunsInOrderAndOnlyForControlsStillThere) {
    auto form = std::make_unique<TForm>(nullptr);
    auto* kept = new TPanel(form.get());
    auto* gone = new TPanel(form.get());
    std::vector<String> ran;
    Application->WhenIdle(kept->Guard(), [&] { ran.push_back("first"); });
    Application->WhenIdle(gone->Guard(), [&] { ran.push_back("gone"); });
    Application->WhenIdle(kept->Guard(), [&] {
        ran.push_back("failing");
        throw std::runtime_error("Out of memory");
    });
    Application->WhenIdle(kept->Guard(), [&] { ran.push_back("last"); });
    delete gone;
    Application->MainFormPainted();  // the steps wait for the main window's first paint
    EXPECT_TRUE(QTest::qWaitFor([&] { return ran.size() >= 3 && !Boxes.empty(); }, 2000));
    EXPECT_EQ(ran, (std::vector<String>{"first", "failing", "last"}));
    EXPECT_EQ(Boxes, (std::vector<String>{"Out of memory"}));
}

// Every form used to be moved to its stored (0, 0) before it was mapped, so
// a default-placed window opened in the screen's corner, over the main one.
TEST(FormPlacement, ADefaultPlacedFormIsLeftToTheWindowManagerOnlyAtItsFirstShowing) {
    const std::vector<std::pair<TPosition, bool>> cases = {
        {TPosition::poDefault, true},
        {TPosition::poDefaultPosOnly, true},
        {TPosition::poDesigned, false},
    };
    for (auto [position, placedByPlatform] : cases) {
        SCOPED_TRACE(int(position));
        CheckRow([&] {
            TForm form(nullptr);
            form.SetPosition(position);
            form.SetBounds(0, 0, 300, 200);
            form.SetClientWidth(280);
            QWidget* frame = form.Widget();
            EXPECT_EQ(frame->testAttribute(Qt::WA_Moved), !placedByPlatform);
            form.Show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(frame));
            EXPECT_EQ(frame->testAttribute(Qt::WA_Moved), !placedByPlatform);
            EXPECT_EQ(form.Width(), 280);
            EXPECT_EQ(form.Left(), frame->frameGeometry().left());  // the place it was given

            // The user's place is kept from then on.
            frame->move(40, 50);
            EXPECT_TRUE(QTest::qWaitFor([&] { return form.Left() == 40 && form.Top() == 50; }, 2000));
            form.Hide();
            form.Show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(frame));
            EXPECT_EQ(frame->frameGeometry().topLeft(), QPoint(40, 50));
            EXPECT_EQ(form.Left(), 40);
            EXPECT_EQ(form.Top(), 50);
        });
    }
}

// Where the program draws the frame itself (Wayland), the real frame is known
// once the window shows and no move follows: the client kept the size meant
// for the assumed frame, and a strip along its right and bottom went unpainted.
TEST(FormPlacement, AFrameKnownWhenTheFormShowsIsAppliedAtOnce) {
    struct Restore {
        ~Restore() { TForm::AssumeFrame(std::nullopt); }
    } restore;
    TForm::AssumeFrame(TFrameMargins{1, 20, 1, 5});
    TForm form(nullptr);
    form.SetBounds(0, 0, 300, 200);
    ASSERT_EQ(form.Widget()->size(), QSize(298, 175));
    // The platform learns its frame as the window maps, after the pending resize.
    struct FrameOnShow : QObject {
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::Show) TForm::AssumeFrame(TFrameMargins{3, 30, 3, 3});
            return false;
        }
    } frameOnShow;
    form.Widget()->installEventFilter(&frameOnShow);
    form.Show();
    EXPECT_EQ(form.Widget()->size(), QSize(294, 167));
    EXPECT_EQ(form.ClientWidth(), 294);
    EXPECT_EQ(form.ClientHeight(), 167);
    EXPECT_EQ(form.Width(), 300);
    EXPECT_EQ(form.Height(), 200);
}

// A hidden window gives back the store of its pixels, but only once it has
// stayed hidden: one shown again meanwhile keeps it, and shows whole.
TEST(FormPixels, AStoreIsGivenBackOnlyByAWindowThatStayedHidden) {
    struct Restore {
        int delay = TForm::StoreReleaseDelayMs;
        ~Restore() { TForm::StoreReleaseDelayMs = delay; }
    } restore;
    TForm::StoreReleaseDelayMs = 50;
    TForm form(nullptr);
    form.SetBounds(0, 0, 300, 200);
    form.SetColor(RGB(0, 128, 0));
    QWidget* frame = form.Widget();
    const QSize full = frame->size();
    auto storeSize = [&] { return frame->backingStore()->size(); };
    form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame));
    Settle();
    ASSERT_EQ(storeSize(), full);

    form.Hide();
    EXPECT_EQ(storeSize(), full);  // not at once
    form.Show();                   // back before the delay is out
    QTest::qWait(150);
    EXPECT_EQ(storeSize(), full);
    EXPECT_EQ(PixelAt(Grab(form), 150, 100), RGB(0, 128, 0));

    form.Hide();
    EXPECT_TRUE(QTest::qWaitFor([&] { return storeSize() == QSize(1, 1); }, 2000));
    form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame));
    EXPECT_TRUE(QTest::qWaitFor([&] { return storeSize() == full; }, 2000));
}

}  // namespace

namespace {

// The menu bar's overflow icon comes late, but it is the style's own.
TEST(ApplicationStyle, TheOverflowIconIsTheStylesOwnInEitherDirection) {
    QStyle* style = QApplication::style();
    auto* proxy = qobject_cast<QProxyStyle*>(style);
    ASSERT_NE(proxy, nullptr);
    for (Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        QStyleOption option;
        option.direction = direction;
        const QIcon late = style->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton, &option);
        const QIcon own = proxy->baseStyle()->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton, &option);
        ASSERT_FALSE(late.isNull());
        EXPECT_EQ(late.pixmap(16).toImage(), own.pixmap(16).toImage());
    }
    // A second application object wraps nothing again.
    InstallApplicationStyle();
    EXPECT_EQ(QApplication::style(), style);
}

}  // namespace
