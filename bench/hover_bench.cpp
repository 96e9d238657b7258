// Two answers to the pointer, each beside the same visible work done by a
// plain Qt window in the same process:
//  - hover: the pointer entering a circle to its popup's first paint, the
//    first time (the popup is built) and later (shown again); the baseline
//    is the pointer entering a spot on a plain widget, which shows a plain
//    tool window of the popup's outer size and title where the popup shows,
//    a new one the first time and the same one again later;
//  - jumper click: a click on a drawn jumper in a popup to the radio choice
//    that follows it painted; the baseline checks a plain QRadioButton.
// Runs on whatever platform Qt is given (bench/hover.sh runs it offscreen
// and under Xvfb, several times, with --raw: one line a sample).
//
//   hover_bench --spots PAGE FIRST LAST --raw
//       a page of many circles instead: hovers its circles FIRST and LAST
//       (named) in turn, the first time and again, one line a sample
//       ("first_a", "again_a" for FIRST, "first_b", "again_b" for LAST);
//       bench/scale_pages.py runs it.

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QRadioButton>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "app/main_form.h"
#include "setupctrls/board_highlight.h"
#include "setupctrls/board_image.h"
#include "setupctrls/popup_form.h"
#include "setupctrls/radio_panel.h"
#include "setupctrls/setup_supporter.h"
#include "setupctrls/three_jumper.h"
#include "toolkit/components/definition_source.h"
#include "toolkit/components/timer.h"
#include "toolkit/controls/radio_group.h"
#include "toolkit/forms/application.h"

namespace {

// Notes when any widget under a given one first paints, on the clock of the
// action that made it paint: taken as the paint event arrives, not when the
// event loop next returns, which a burst of other events can put off. The
// widget is asked for at each paint: a popup may be built and painted within
// one event pass.
class PaintWatch : public QObject {
public:
    std::function<QWidget*()> target;
    const QElapsedTimer* clock = nullptr;
    bool painted = false;
    double at = 0;  // ms on the clock
    bool eventFilter(QObject* o, QEvent* e) override {
        if (painted || e->type() != QEvent::Paint || !target || !o->isWidgetType()) return false;
        QWidget* under = target();
        auto* w = static_cast<QWidget*>(o);
        // Only a paint to the screen counts: not a window drawn out of sight before it is exposed.
        const QWindow* shown = w->window()->windowHandle();
        if (!shown || !shown->isExposed()) return false;
        if (under && (o == under || under->isAncestorOf(w))) {
            painted = true;
            at = clock->nsecsElapsed() / 1e6;
        }
        return false;
    }
};

PaintWatch watch;

// Watches for the widget (which may not exist yet) or one of its children to
// paint, from before the action that makes it paint, timed by the clock.
void Watch(const std::function<QWidget*()>& widget, const QElapsedTimer& clock) {
    watch.target = widget;
    watch.clock = &clock;
    watch.painted = false;
}

// Waits for the watched paint; the time it came.
double WaitForPaint(const char* what, const QElapsedTimer& clock) {
    while (!watch.painted) {
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        if (clock.elapsed() > 5000) {
            std::fprintf(stderr, "hover_bench: %s: nothing painted within 5 s\n", what);
            std::_Exit(1);
        }
    }
    watch.painted = false;
    watch.target = nullptr;
    return watch.at;
}

void Settle() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

void Pause(int ms) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, ms);
}

// A plain widget with a spot that answers the pointer entering it, found on
// each move as the board finds its circles.
class HoverPad : public QWidget {
public:
    explicit HoverPad(QWidget* parent) : QWidget(parent) { setMouseTracking(true); }
    QRect spot;
    std::function<void()> entered;

protected:
    void mouseMoveEvent(QMouseEvent* e) override {
        const bool inside = spot.contains(e->position().toPoint());
        if (inside && !FInside && entered) entered();
        FInside = inside;
    }
    // The pointer may leave straight from the spot: the next move in is an entry.
    void leaveEvent(QEvent*) override { FInside = false; }

private:
    bool FInside = false;
};

struct Figures {
    std::vector<double> ms;
    double Min() const { return *std::min_element(ms.begin(), ms.end()); }
    double Median() const {
        std::vector<double> v = ms;
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    }
};

void Report(const char* what, const Figures& ours, const Figures& base) {
    std::printf("  %-26s %7.2f / %6.2f   %7.2f / %6.2f   %5.2f / %4.2f\n", what, ours.Min(), ours.Median(), base.Min(),
                base.Median(), ours.Min() / base.Min(), ours.Median() / base.Median());
}

}  // namespace

int main(int argc, char** argv) {
    TApplication application(argc, argv);
    RegisterProgramClasses();
    const bool spots = argc > 4 && std::strcmp(argv[1], "--spots") == 0;
    if (spots) application.CreateForm(MainForm, TDefinitionSource::FromFile(argv[2]));
    else application.CreateForm(MainForm, MainFormDefinition);
    MainForm->Show();
    if (!QTest::qWaitForWindowExposed(MainForm->Widget()->windowHandle())) {
        std::fprintf(stderr, "hover_bench: the main window never appeared\n");
        return 1;
    }
    // Start-up runs as in the program (the supporter builds its windows at
    // the first idle moment), but the help window it then shows would only
    // stand in the way here: its timer is stopped before it ticks.
    QElapsedTimer starting;
    starting.start();
    while (application.OnIdle && starting.elapsed() < 5000) QApplication::processEvents(QEventLoop::AllEvents, 5);
    MainForm->SetSup->Timer().Stop();
    Pause(200);  // past the idle moments after the first paint
    QApplication::instance()->installEventFilter(&watch);

    auto& board = dynamic_cast<TBoardImage&>(*MainForm->FindComponent("BoardImage1"));
    QWidget* surface = board.ClientWidget();
    const QPoint away(250, 150), nearAway = away + QPoint(0, 20);
    for (QPoint p : {away, nearAway})
        if (board.ControlAtPos({p.x(), p.y()})) {
            std::fprintf(stderr, "hover_bench: the resting point (%d, %d) lies on a circle\n", p.x(), p.y());
            return 1;
        }
    QTest::mouseMove(surface, away);
    Settle();

    // Between hovers the pointer rests, as a person's does far longer: the
    // window manager and the X server finish with the last window first,
    // rather than charge part of it to whichever hover comes next.
    const int restMs = 50;
    auto hoverCircle = [&](TBoardHighlight* h, Figures& into) {
        QPoint centre(h->Left() + h->Width() / 2, h->Top() + h->Height() / 2);
        // As before a plain window's: the pointer moves just before, off any
        // circle, so that neither hover starts with an X server and an event
        // reader that have gone to sleep (about 0.3 ms to wake on these machines).
        QTest::mouseMove(surface, nearAway);
        Settle();
        QElapsedTimer clock;
        Watch([h] { return h->Popup() ? h->Popup()->Widget() : nullptr; }, clock);
        clock.start();
        QTest::mouseMove(surface, centre);
        into.ms.push_back(WaitForPaint(h->Name().c_str(), clock));
        QTest::mouseMove(surface, away);
        QElapsedTimer closing;
        closing.start();
        while (h->Popup()->Widget()->isVisible() && closing.elapsed() < 5000)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        Settle();
        Pause(restMs);
    };

    if (spots) {
        // Two circles of one page, in turn: which goes first alternates.
        TBoardHighlight* circles[2] = {dynamic_cast<TBoardHighlight*>(MainForm->FindComponent(argv[3])),
                                       dynamic_cast<TBoardHighlight*>(MainForm->FindComponent(argv[4]))};
        if (!circles[0] || !circles[1]) {
            std::fprintf(stderr, "hover_bench: the page has no circle %s or %s\n", argv[3], argv[4]);
            return 1;
        }
        Figures firstTime[2], later[2];
        for (int round = 0; round <= 10; ++round)
            for (int k = 0; k < 2; ++k) {
                const int i = (round + k) % 2;
                hoverCircle(circles[i], round == 0 ? firstTime[i] : later[i]);
            }
        const char* kinds[2][2] = {{"first_a", "again_a"}, {"first_b", "again_b"}};
        for (int i = 0; i < 2; ++i) {
            for (double ms : firstTime[i].ms) std::printf("%s %.4f\n", kinds[i][0], ms);
            for (double ms : later[i].ms) std::printf("%s %.4f\n", kinds[i][1], ms);
        }
        std::fflush(stdout);
        std::_Exit(0);
    }

    // ---- hover -------------------------------------------------------------
    // The program's hovers and the plain windows' are taken in pairs, one
    // right after the other, so that both see the same state of the machine,
    // the X server and the window manager; after the first round, which of
    // the two goes first alternates.
    Figures first, again, plainFirst, plainAgain;
    std::vector<TBoardHighlight*> groups;
    for (const char* name : {"USBHighlight", "AnalogRangeHighlight0", "PullHighlight", "PowerJumperHighlight",
                             "SubUSBHighlight", "LedHighlight", "GateConnHighlight"})
        groups.push_back(&dynamic_cast<TBoardHighlight&>(*MainForm->FindComponent(name)));

    // The same visible work without the program: the pointer entering a
    // spot on a plain widget, in a corner of the main window away from the
    // circles, which then shows a plain tool window of a popup's size and
    // title where that popup shows.
    HoverPad pad(MainForm->ClientWidget());
    pad.setGeometry(10, 10, 160, 120);
    pad.spot = QRect(100, 40, 40, 40);
    pad.show();
    const QPoint offSpot(30, 60), onSpot(120, 60);
    std::vector<std::unique_ptr<QWidget>> plain(groups.size());
    auto hoverPlain = [&](std::size_t i, Figures& into) {
        if (!plain[i]) {
            const QWidget* popup = groups[i]->Popup()->Widget();
            plain[i] = std::make_unique<QWidget>(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint);
            plain[i]->setWindowTitle(popup->windowTitle());
            plain[i]->resize(popup->size());
            plain[i]->move(popup->pos());
        }
        QWidget* w = plain[i].get();
        QTest::mouseMove(&pad, offSpot);
        Settle();
        pad.entered = [w] {
            w->show();
            w->raise();
            w->activateWindow();
        };
        QElapsedTimer clock;
        Watch([w] { return w; }, clock);
        clock.start();
        QTest::mouseMove(&pad, onSpot);
        into.ms.push_back(WaitForPaint("plain window", clock));
        pad.entered = nullptr;
        w->hide();
        QTest::mouseMove(surface, away);
        Settle();
        Pause(restMs);
    };

    const int rounds = 10;
    for (int round = 0; round <= rounds; ++round) {
        Figures& ours = round == 0 ? first : again;
        Figures& base = round == 0 ? plainFirst : plainAgain;
        for (std::size_t i = 0; i < groups.size(); ++i) {
            // The first time the popup goes first: the plain window takes its size.
            if (round == 0 || (round + i) % 2 == 1) {
                hoverCircle(groups[i], ours);
                hoverPlain(i, base);
            } else {
                hoverPlain(i, base);
                hoverCircle(groups[i], ours);
            }
        }
    }

    // ---- jumper click ----------------------------------------------------
    // The pull-bias popup, pinned open: clicks on its first jumper move the
    // cap, and the radio group beside it follows.
    auto& pull = dynamic_cast<TBoardHighlight&>(*MainForm->FindComponent("PullHighlight"));
    pull.MenuEntryClick(&pull);
    Pause(100);
    auto& jumper = dynamic_cast<TThreeJumper&>(*MainForm->FindComponent("PullJumper0"));
    auto& radios = dynamic_cast<TRadioGroup&>(*MainForm->FindComponent("PullRadios0"));
    auto* panel = dynamic_cast<TRadioPanel*>(jumper.Parent());
    if (!panel || !radios.ClientWidget()->isVisible()) {
        std::fprintf(stderr, "hover_bench: the pull-bias popup did not open\n");
        return 1;
    }
    const QPoint onJumper(jumper.Left() + jumper.Width() / 2, jumper.Top() + jumper.Height() / 2);
    Figures clicks, plainClicks;
    const int presses = 40;
    for (int i = 0; i < presses; ++i) {
        const int before = radios.ItemIndex();
        QElapsedTimer clock;
        Watch([&radios] { return radios.ClientWidget(); }, clock);
        clock.start();
        QTest::mouseClick(panel->ClientWidget(), Qt::LeftButton, Qt::NoModifier, onJumper);
        clicks.ms.push_back(WaitForPaint("radio choice", clock));
        if (radios.ItemIndex() == before) {
            std::fprintf(stderr, "hover_bench: the radio choice did not follow the jumper\n");
            return 1;
        }
        Pause(5);
    }
    // Baseline: two plain radio buttons in a tool window; checking one repaints both.
    QWidget box(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint);
    auto* layout = new QVBoxLayout(&box);
    QRadioButton* choices[2] = {new QRadioButton("Pull Up"), new QRadioButton("Pull Down")};
    for (QRadioButton* b : choices) layout->addWidget(b);
    box.show();
    Pause(100);
    for (int i = 0; i < presses; ++i) {
        QElapsedTimer clock;
        Watch([&box] { return &box; }, clock);
        clock.start();
        choices[i % 2]->setChecked(true);
        plainClicks.ms.push_back(WaitForPaint("plain radio", clock));
        Pause(5);
    }

    if (argc > 1 && std::strcmp(argv[1], "--raw") == 0) {
        // One line a sample, for a script that gathers several runs.
        auto raw = [](const char* kind, const Figures& f) {
            for (double ms : f.ms) std::printf("%s %.4f\n", kind, ms);
        };
        raw("first", first), raw("plain_first", plainFirst), raw("again", again), raw("plain_again", plainAgain);
        raw("click", clicks), raw("plain_click", plainClicks);
    } else {
        std::printf("ms, min / median; the program's, then the plain window's, then the ratios\n");
        std::printf("  %-26s %16s   %16s   %11s\n", "", "program", "plain Qt", "ratio");
        Report("hover, first (built)", first, plainFirst);
        Report("hover, shown again", again, plainAgain);
        Report("jumper click to radio", clicks, plainClicks);
        std::printf("  (%zu first hovers, %zu later, %zu clicks)\n", first.ms.size(), again.ms.size(),
                    clicks.ms.size());
    }
    std::fflush(stdout);
    std::_Exit(0);
}
