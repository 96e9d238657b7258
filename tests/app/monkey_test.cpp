// Random input against the real main window and page: a seeded stream of
// pointer moves and clicks, menu commands, keys and popup resizes, with the
// page's invariants checked after every event. A failure names the seed, the
// event's number and the event, so the run can be replayed:
//
//   MONKEY_SEED=n    run seed n only
//   MONKEY_SEEDS=k   run seeds 1 to k (default 10)
//   MONKEY_EVENTS=m  events per seed (default 2000)
//   MONKEY_TRACE=1   print every event as it runs

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QPointer>
#include <QWindow>
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>
#include <optional>
#include <sstream>

#include "app/main_form.h"
#include "app/option_mappings.h"
#include "setupctrls/board_highlight.h"
#include "setupctrls/board_image.h"
#include "setupctrls/help_form.h"
#include "setupctrls/highlight_menu.h"
#include "setupctrls/popup_form.h"
#include "setupctrls/setup_supporter.h"
#include "setupctrls/tech_form.h"
#include "setupctrls/three_jumper.h"
#include "support/real_page.h"
#include "support/seeded_random.h"
#include "toolkit/controls/button.h"
#include "toolkit/controls/panel.h"
#include "toolkit/controls/radio_button.h"
#include "toolkit/controls/radio_group.h"
#include "toolkit/forms/application.h"
#include "toolkit/forms/menus.h"
#include "toolkit/forms/screen.h"

namespace {

// Returns the variable's value only when the whole text is a decimal number from 1 to 1000000000;
// an unset or empty variable, "0", "-3", "12x" or a too-large value all give the fallback.
int FromEnvironment(const char* name, int fallback) {
    const char* text = std::getenv(name);
    if (!text || !*text) return fallback;
    char* end = nullptr;
    long value = std::strtol(text, &end, 10);
    // The check that end reached the terminator rejects trailing text, and the upper bound keeps
    // the value inside an int.
    return *end == '\0' && value > 0 && value <= 1000000000 ? int(value) : fallback;
}

std::vector<int> Seeds() {
    // A zero return means MONKEY_SEED is unset or unusable, so seed 0 can never be chosen this way
    // and the range 1 to MONKEY_SEEDS is used instead.
    if (int seed = FromEnvironment("MONKEY_SEED", 0)) return {seed};
    std::vector<int> seeds;
    for (int s = 1; s <= FromEnvironment("MONKEY_SEEDS", 10); ++s) seeds.push_back(s);
    return seeds;
}

// Qt's warnings during a run: each says something went wrong in the program.
std::vector<std::string> qtWarnings;
// Kept so that messages still reach the earlier handler and so that TearDown can put it back.
QtMessageHandler previousMessageHandler = nullptr;

// Debug and info messages are passed on but not collected. The filtered platform notes return
// before the chaining call, so they are not passed on either.
void CollectQtWarnings(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    // The offscreen platform's notes that it cannot raise windows or pass
    // size hints on say nothing about the program.
    if (text.startsWith("This plugin does not support")) return;
    if (type != QtDebugMsg && type != QtInfoMsg) qtWarnings.push_back(text.toStdString());
    if (previousMessageHandler) previousMessageHandler(type, context, text);
}

// ---- the pointer, as a desktop delivers it -------------------------------

// The offscreen platform has no stacking: it hands the pointer to the first
// window created under it, which is always the maximised main window. This
// keeps the order a window manager would: always-on-top windows above the
// others, each kind in the order they were last shown or raised.
class TStacking : public QObject {
public:
    // Filtering on the application object lets it see the events of every window and widget. A
    // QApplication must therefore exist before one is built.
    TStacking() { qApp->installEventFilter(this); }
    ~TStacking() override { qApp->removeEventFilter(this); }

    // Two passes, always-on-top windows first, each walked from the most recently raised
    // downwards. The first visible window whose frame contains p wins, so a popup raised over the
    // main window is found before it. Destroyed windows read as null and are skipped; null comes
    // back when no window covers p.
    QWidget* TopAt(QPoint p) const {
        for (bool onTop : {true, false})
            for (auto it = FOrder.rbegin(); it != FOrder.rend(); ++it) {
                QWidget* w = *it;
                if (!w || !w->isVisible() || bool(w->windowFlags() & Qt::WindowStaysOnTopHint) != onTop) continue;
                if (w->frameGeometry().contains(p)) return w;
            }
        return nullptr;
    }
    // Every window shown so far; null where one was destroyed.
    const std::vector<QPointer<QWidget>>& Shown() const { return FShown; }
    // Removing the earlier entry before appending keeps each window in the order once, with the
    // newest at the top.
    void Raise(QWidget* window) {
        std::erase(FOrder, window);
        FOrder.emplace_back(window);
    }
    // While set, the pointer moves the platform delivers go to this window
    // instead, as the window on top at the pointer.
    QPointer<QWindow> Redirect;

protected:
    // Mouse moves sent to any window other than Redirect are resent to Redirect, mapped into its
    // coordinates, and the original is swallowed. Show and z-order changes of top-level widgets
    // raise them in the order. Apart from a redirected move, every event goes on unchanged.
    bool eventFilter(QObject* o, QEvent* e) override {
        switch (e->type()) {
        case QEvent::MouseMove: {
            if (!Redirect || !o->isWindowType() || o == Redirect) return false;
            auto* move = static_cast<QMouseEvent*>(e);
            const QPoint global = move->globalPosition().toPoint();
            // Only the local position is recomputed; the global position, buttons, modifiers and
            // device are those of the delivered move.
            QMouseEvent there(QEvent::MouseMove, Redirect->mapFromGlobal(global), global, move->button(),
                              move->buttons(), move->modifiers(), move->pointingDevice());
            QCoreApplication::sendEvent(Redirect, &there);
            return true;
        }
        case QEvent::Show:
        case QEvent::ZOrderChange: {
            auto* window = o->isWidgetType() ? static_cast<QWidget*>(o) : nullptr;
            if (!window || !window->isWindow()) return false;
            Raise(window);
            // FShown only grows: a window appears once, at its first Show, and stays listed after
            // it closes or is destroyed.
            if (e->type() == QEvent::Show && std::find(FShown.begin(), FShown.end(), window) == FShown.end())
                FShown.emplace_back(window);
            return false;
        }
        default: return false;
        }
    }

private:
    // QPointer entries turn null when their window is destroyed, which TopAt relies on to skip
    // them.
    std::vector<QPointer<QWidget>> FOrder;  // bottom to top
    std::vector<QPointer<QWidget>> FShown;
};

// Moves and clicks at screen points. Each goes to the window on top there,
// with the cursor already at the point; the widget the pointer came from
// hears its leave first, as on a real desktop.
class TPointer {
public:
    explicit TPointer(TStacking& stacking) : FStacking(stacking) {}

    // The target is chosen before the cursor moves, from the stacking as it stands. The moves the
    // platform delivers during Settle then reach that window, and Redirect is cleared again so
    // that no later move is rerouted. Returns null when nothing covers p; the moves are then left
    // to the platform.
    QWidget* MoveTo(QPoint p) {
        QWidget* top = FStacking.TopAt(p);
        FStacking.Redirect = top ? top->windowHandle() : nullptr;
        QCursor::setPos(p);
        Settle();
        FStacking.Redirect = nullptr;
        return top;
    }
    // Like a window manager, a press raises and activates its window first.
    QWidget* Click(QPoint p) {
        QWidget* top = MoveTo(p);
        if (!top) return nullptr;
        FStacking.Raise(top);
        // Activation can make the page react before the press: it settles here so that the check
        // below sees the result.
        if (QApplication::activeWindow() != top) {
            top->activateWindow();
            Settle();
        }
        // Activating may have hidden the window or brought another above it at p. No press is sent
        // then, but the window is still returned for the event's description.
        if (!top->isVisible() || FStacking.TopAt(p) != top) return top;  // gone from under the pointer
        QTest::mouseClick(top->windowHandle(), Qt::LeftButton, Qt::NoModifier, top->mapFromGlobal(p));
        Settle();
        return top;
    }

private:
    // A reference, so the stacking must outlive the pointer; TearDown resets the pointer first.
    TStacking& FStacking;
};

// ---- the page as the invariants see it -----------------------------------

// Linked circles: one popup, one menu entry, one look.
struct TGroup {
    // Linked circles in the order the board lists them; the first names the group and is the
    // reference for the Lit check.
    std::vector<TBoardHighlight*> Circles;
    // Found by the first circle's title in its board menu; it may be null, and the checks then
    // treat the entry as unchecked.
    TMenuItem* Entry = nullptr;
    TPopupForm* Popup = nullptr;  // the first popup the group had; it never gets another
    // Set at the same moment as Popup, so LivePopup only reads it when Popup is non-null.
    std::optional<TControlGuard> PopupAlive;
    // The state seen after the previous event, used only to count changes.
    TPopupState LastState = TPopupState::Closed;

    // The group's popup while it lives.
    TPopupForm* LivePopup() const { return Popup && PopupAlive->Alive() ? Popup : nullptr; }
};

// What a run went through, to show it reached every state.
struct TSeen {
    // Indexed by the numeric value of TPopupState; the final report prints the four sums as
    // closed, hovering, entered and pinned.
    std::array<long, 4> States{};  // groups found in each state after an event, summed
    long Changes = 0;              // a group's state changed
    long OptionChanges = 0;        // events after which some option had another value
};

// Formats a point for the event log, for example "(12, 40)".
std::string At(QPoint p) {
    std::ostringstream s;
    s << "(" << p.x() << ", " << p.y() << ")";
    return s.str();
}

// The parameter is the seed. The fixture holds the page's parts found in SetUp, and the tests run
// their invariants over these after each event.
struct Monkey : RealPage, ::testing::WithParamInterface<int> {
    // The handler is installed before anything is built, so warnings from creating the form are
    // caught too.
    void SetUp() override {
        qtWarnings.clear();
        previousMessageHandler = qInstallMessageHandler(CollectQtWarnings);
        ParkCursor();
        // The stacking exists before the form is created and shown, so the main window's Show is
        // recorded and it sits at the bottom of the order.
        stacking.emplace();
        pointer.emplace(*stacking);
        Application->CreateForm(MainForm, MainFormDefinition);
        // No box is ever shown: each one is answered OK and its text is kept, to be reported as a
        // problem after the event.
        Application->MessageBoxHook = [this](const String& text, const String&, unsigned) {
            messageBoxes.push_back(text);
            return IDOK;
        };
        ShowPage();
        // The help window comes at the supporter's first tick: start once it
        // is there, so that every run of a seed sees the same windows.
        ASSERT_TRUE(
            QTest::qWaitFor([] { return MainForm->SetSup->HelpForm && MainForm->SetSup->HelpForm->Visible(); }, 5000));
        Settle();
        // Each circle joins the first group whose first circle it is linked to, or else starts a
        // group of its own. Linking is tested only against a group's first circle.
        for (int i = 0; i < Board().ControlCount(); ++i) {
            auto* circle = dynamic_cast<TBoardHighlight*>(Board().Controls(i));
            if (!circle) continue;
            circles.push_back(circle);
            auto linked = std::find_if(groups.begin(), groups.end(),
                                       [&](const TGroup& g) { return g.Circles.front()->IsLinkedTo(*circle); });
            if (linked != groups.end()) {
                linked->Circles.push_back(circle);
                continue;
            }
            TGroup& group = groups.emplace_back();
            group.Circles.push_back(circle);
            group.Entry = THighlightMenu(circle->BoardMenu(), circle->HighlightType()).Entry(circle->Title());
        }
        // Standalone radio buttons and the buttons inside radio groups both go into radios, so the
        // display check covers both.
        for (int i = 0; i < MainForm->ComponentCount(); ++i) {
            TComponent* c = MainForm->Components(i);
            if (auto* jumper = dynamic_cast<TThreeJumper*>(c)) jumpers.push_back(jumper);
            if (auto* radio = dynamic_cast<TRadioButton*>(c)) radios.push_back(radio);
            if (auto* group = dynamic_cast<TRadioGroup*>(c))
                for (int b = 0; b < group->ButtonCount(); ++b) radios.push_back(group->Button(b));
        }
        // Only the entries directly under these three sections become menu commands. The captions
        // are compared with their '&' accelerator marks.
        TMenuItem* bar = Page<TMainMenu>("MainMenu1").Items();
        for (int i = 0; i < bar->Count(); ++i) {
            const String section = bar->Items(i)->Caption();
            if (section != "&Settings" && section != "&Options" && section != "&Help") continue;
            for (int j = 0; j < bar->Items(i)->Count(); ++j) menuEntries.push_back(bar->Items(i)->Items(j));
        }
    }
    // The page is torn down while the stacking's filter is still installed. The pointer goes
    // before the stacking because it holds a reference to it.
    void TearDown() override {
        RealPage::TearDown();
        qInstallMessageHandler(previousMessageHandler);
        pointer.reset();
        stacking.reset();
    }

    static TBoardImage& Board() { return Page<TBoardImage>("BoardImage1"); }

    // ---- the invariants ----

    void CheckOptions(std::vector<std::string>& problems) const {
        const TMainForm& f = *MainForm;
        for (auto [radios, jumper] :
             {std::pair{f.PullRadios0, f.PullJumper0}, std::pair{f.PullRadios1, f.PullJumper1}}) {
            // An empty result, as for an item index of -1, is reported just like a mismatch.
            auto cap = PullCapOf(radios->ItemIndex());
            if (!cap || *cap != jumper->JumperState())
                problems.push_back(radios->Name() + " has choice " + std::to_string(radios->ItemIndex()) + " but " +
                                   jumper->Name() + " is in state " + std::to_string(int(jumper->JumperState())));
        }
        const int range = f.RangeRadios->ItemIndex();
        TRangeJumpers want = RangeJumpersOf(range);
        // The range must be 0 to 5 and map to a gain. The !want.Gain test comes before *want.Gain,
        // so the empty optional is never read.
        if (range < 0 || range > 5 || !want.Gain || f.RangeJumperPolarity0->JumperState() != want.Polarity ||
            f.RangeJumperPolarity1->JumperState() != want.Polarity || f.RangeJumperGain->JumperState() != *want.Gain)
            problems.push_back("RangeRadios has choice " + std::to_string(range) + " but the jumpers are " +
                               std::to_string(int(f.RangeJumperPolarity0->JumperState())) + ", " +
                               std::to_string(int(f.RangeJumperPolarity1->JumperState())) + ", " +
                               std::to_string(int(f.RangeJumperGain->JumperState())));
        const bool external = PowerIsExternal(f.PowerJumper->JumperState());
        if (f.ExternalPowerRadio->Checked() != external || f.USBPowerRadio->Checked() == external ||
            f.ExternalPowerPanel->Visible() != external)
            problems.push_back("the power radios, the power jumper and the external power panel disagree");
        // What the radios show is what they hold.
        for (TRadioButton* radio : radios) {
            // A radio whose widget is not a QAbstractButton is left out of this check.
            auto* shown = qobject_cast<QAbstractButton*>(radio->Widget());
            if (shown && shown->isChecked() != radio->Checked())
                problems.push_back(radio->Caption() + " shows another check than it holds");
        }
        // Exactly the button at ItemIndex must be checked; with an ItemIndex of -1, any checked
        // button is reported.
        for (TRadioGroup* group : {f.PullRadios0, f.PullRadios1, f.RangeRadios})
            for (int b = 0; b < group->ButtonCount(); ++b)
                if (group->Button(b)->Checked() != (b == group->ItemIndex()))
                    problems.push_back(group->Name() + " checks item " + std::to_string(b) + " but holds choice " +
                                       std::to_string(group->ItemIndex()));
    }

    // Also records each group's first popup and its guard, and adds to the seen counts. Every
    // later check of the group depends on the popup having been recorded here.
    void CheckGroups(std::vector<std::string>& problems) {
        QWidget* active = QApplication::activeWindow();
        int popupsSeen = 0;
        for (TGroup& group : groups) {
            const TBoardHighlight& first = *group.Circles.front();
            const String name = "group " + first.Title();
            TBoardHighlight* owner = nullptr;
            for (TBoardHighlight* circle : group.Circles) {
                if (!circle->Popup()) continue;
                // More than one circle of a group holding a popup is reported once for each extra
                // circle.
                if (owner) problems.push_back(name + " has two popups");
                owner = circle;
            }
            TPopupForm* popup = owner ? owner->Popup() : nullptr;
            // Only the first popup is recorded; a later different one is reported below instead of
            // replacing it.
            if (popup && !group.Popup) {
                group.Popup = popup;
                group.PopupAlive = popup->Guard();
            }
            if (group.Popup) {
                ++popupsSeen;
                // A destroyed popup ends the group's checks and is left out of the state counts
                // for this event.
                if (!group.PopupAlive->Alive()) {
                    problems.push_back(name + ": its popup was destroyed");
                    continue;
                }
                if (popup != group.Popup) problems.push_back(name + " has a popup other than its first");
                if (popup && popup->Highlight != owner) problems.push_back(name + ": the popup names another circle");
            }
            bool lit = first.Lit();
            for (TBoardHighlight* circle : group.Circles)
                if (circle->Lit() != lit) problems.push_back(name + ": its circles disagree on Lit");
            // The state the code keeps for the group, and what the popup,
            // the look and the menu entry show of it.
            const TPopupState state = owner ? owner->PopupState() : TPopupState::Closed;
            for (TBoardHighlight* circle : group.Circles)
                if (circle != owner && circle->PopupState() != TPopupState::Closed)
                    problems.push_back(name + ": " + circle->Name() + ", which has no popup, keeps a state");
            const bool shown = popup && popup->Widget()->isVisible();
            const bool checked = group.Entry && group.Entry->Checked();
            // Counted before the consistency check, so the sums include groups that are then
            // reported.
            ++seen.States[std::size_t(state)];
            seen.Changes += state != group.LastState;
            group.LastState = state;
            // The visible popup, the lit circles and the checked entry must each agree with the
            // state through IsOpen and EntryChecked. For example, a popup still shown while the
            // state reads closed is reported.
            if (shown != IsOpen(state) || lit != IsOpen(state) || checked != EntryChecked(state))
                problems.push_back(name + " is " + std::string(PopupStateName(state)) + " but shows: popup shown " +
                                   std::to_string(shown) + ", lit " + std::to_string(lit) + ", entry checked " +
                                   std::to_string(checked));
            // PopupActive must be true in every circle of the group exactly while the group's
            // popup is shown and is the active window.
            const bool popupActive = shown && popup->Widget() == active;
            for (TBoardHighlight* circle : group.Circles)
                if (circle->PopupActive() != popupActive)
                    problems.push_back(name + ": PopupActive is " + std::to_string(circle->PopupActive()) +
                                       " while its popup is " + (popupActive ? "" : "not ") + "the active window");
        }
        // No window goes away, and none but the page's own ever shows.
        const TSetupSupporter& sup = *MainForm->SetSup;
        // Every window ever shown must still exist and must be the main window, the help or tech
        // window, or a live popup of some group.
        for (const QPointer<QWidget>& window : stacking->Shown()) {
            if (!window) {
                problems.push_back("a window shown during the run was destroyed");
                continue;
            }
            bool known = window == MainForm->Widget() || (sup.HelpForm && window == sup.HelpForm->Widget()) ||
                         (sup.TechForm && window == sup.TechForm->Widget());
            for (const TGroup& group : groups)
                known = known || (group.LivePopup() && window == group.LivePopup()->Widget());
            if (!known)
                problems.push_back("a window of no group showed: '" + window->windowTitle().toStdString() + "'");
        }
        // Counts popup forms on the screen by class name. Each group builds at most one and none
        // is freed, so the count must match; three groups that have had popups with four popup
        // forms is reported.
        int popupForms = 0;
        for (int i = 0; i < Screen->FormCount(); ++i) popupForms += Screen->Forms(i)->ClassName() == "TPopupForm";
        if (popupForms != popupsSeen)
            problems.push_back(std::to_string(popupForms) + " popup windows for " + std::to_string(popupsSeen) +
                               " groups that have had one");
    }

    // The options as the radios hold them.
    static std::array<int, 4> Options() {
        const TMainForm& f = *MainForm;
        return {f.PullRadios0->ItemIndex(), f.PullRadios1->ItemIndex(), f.RangeRadios->ItemIndex(),
                int(f.ExternalPowerRadio->Checked())};
    }

    // An option change is counted when any of the four values differs from the previous call.
    // Message boxes and warnings are drained here, so each is reported after the event that caused
    // it.
    std::vector<std::string> Problems() {
        std::vector<std::string> problems;
        const std::array<int, 4> options = Options();
        seen.OptionChanges += options != lastOptions;
        lastOptions = options;
        CheckOptions(problems);
        CheckGroups(problems);
        for (const String& text : messageBoxes) problems.push_back("a message box: " + text);
        messageBoxes.clear();
        for (const std::string& text : qtWarnings) problems.push_back("a Qt warning: " + text);
        qtWarnings.clear();
        return problems;
    }

    // ---- the events ----

    static QPoint Inside(TSeededRandom& random, const TControl& control) {
        // A random point in the control's screen rectangle. The max keeps the range non-negative,
        // so a control of zero width or height gives its origin on that axis.
        TPoint origin = control.ClientToScreen({0, 0});
        return {origin.X + random.Between(0, std::max(0, control.Width() - 1)),
                origin.Y + random.Between(0, std::max(0, control.Height() - 1))};
    }
    static QPoint Inside(TSeededRandom& random, const QRect& r) {
        return {random.Between(r.left(), r.right()), random.Between(r.top(), r.bottom())};
    }
    static std::string Window(QWidget* w) {
        return w ? "'" + w->windowTitle().toStdString() + "'" : std::string("no window");
    }

    // Popups of groups whose popup lives and is visible at the moment.
    std::vector<TPopupForm*> ShownPopups() const {
        std::vector<TPopupForm*> shown;
        for (const TGroup& g : groups)
            if (g.LivePopup() && g.LivePopup()->Widget()->isVisible()) shown.push_back(g.LivePopup());
        return shown;
    }
    // Popups open while the pointer is on their circle, not yet taken over.
    std::vector<TPopupForm*> HoveringPopups() const {
        std::vector<TPopupForm*> hovering;
        for (TPopupForm* popup : ShownPopups())
            if (!popup->Highlight->Pinned()) hovering.push_back(popup);
        return hovering;
    }
    template <class T>
    static std::vector<T*> Showing(const std::vector<T*>& all) {
        std::vector<T*> showing;
        for (T* c : all)
            if (c->Showing()) showing.push_back(c);
        return showing;
    }
    // The help and tech windows that exist and are visible.
    std::vector<TForm*> ShownStartupWindows() const {
        std::vector<TForm*> shown;
        for (TForm* form :
             {static_cast<TForm*>(MainForm->SetSup->HelpForm), static_cast<TForm*>(MainForm->SetSup->TechForm)})
            if (form && form->Visible()) shown.push_back(form);
        return shown;
    }

    // Runs one random event and says what it was. Each kind of event has a
    // weight; a kind with nothing to act on at the moment has none.
    std::string Step(TSeededRandom& random) {
        const std::vector<TPopupForm*> popups = ShownPopups();
        const std::vector<TPopupForm*> hovering = HoveringPopups();
        const std::vector<TThreeJumper*> shownJumpers = Showing(jumpers);
        const std::vector<TRadioButton*> shownRadios = Showing(radios);
        const std::vector<TForm*> startup = ShownStartupWindows();
        const QRect screen(0, 0, Screen->Width(), Screen->Height());
        const TPoint client = MainForm->ClientToScreen({0, 0});
        // The main form's client area in screen coordinates; it starts below the menu bar.
        const QRect belowMenu(client.X, client.Y, MainForm->ClientWidth(), MainForm->ClientHeight());
        // Draws an index below the list's size.
        auto pick = [&](const auto& list) { return list[random.Below(std::uint32_t(list.size()))]; };
        auto move = [&](const std::string& what, QPoint p) {
            return "move " + what + " at " + At(p) + " -> " + Window(pointer->MoveTo(p));
        };
        auto click = [&](const std::string& what, QPoint p) {
            return "click " + what + " at " + At(p) + " -> " + Window(pointer->Click(p));
        };
        auto popupPoint = [&](TPopupForm* popup) { return Inside(random, popup->Widget()->frameGeometry()); };
        const bool anyPopup = !popups.empty();

        struct Kind {
            int weight;
            std::function<std::string()> run;
        };
        // With every kind active the weights sum to 119. With no popup shown but a startup window
        // visible they sum to 73, so a move onto a circle then has 16 chances in 73.
        const Kind kinds[] = {
            {16,
             [&] {
                 TBoardHighlight* c = pick(circles);
                 return move("onto circle " + c->Name(), Inside(random, *c));
             }},
            {anyPopup ? 12 : 0,
             [&] {
                 TPopupForm* popup = pick(popups);
                 return move("into popup '" + popup->Caption() + "'", popupPoint(popup));
             }},
            // From the circle into its popup: the way to use one.
            {hovering.empty() ? 0 : 20,
             [&] {
                 TPopupForm* popup = pick(hovering);
                 return move("into hovering popup '" + popup->Caption() + "'", popupPoint(popup));
             }},
            {8, [&] { return move("anywhere", Inside(random, screen)); }},
            {10,
             [&] {
                 TBoardHighlight* c = pick(circles);
                 return click("circle " + c->Name(), Inside(random, *c));
             }},
            {shownJumpers.empty() ? 0 : 8,
             [&] {
                 TThreeJumper* j = pick(shownJumpers);
                 return click("jumper " + j->Name(), Inside(random, *j));
             }},
            {shownRadios.empty() ? 0 : 8,
             [&] {
                 TRadioButton* r = pick(shownRadios);
                 return click("radio '" + r->Caption() + "'", Inside(random, *r));
             }},
            {anyPopup ? 6 : 0,
             [&] {
                 TPopupForm* popup = pick(popups);
                 static const char* const names[] = {"PreviousButton", "NextButton", "DoneButton"};
                 // One of the popup's three buttons, drawn with equal chances.
                 auto* button = static_cast<TButton*>(popup->FindComponent(names[random.Below(3)]));
                 return click(button->Caption() + " of '" + popup->Caption() + "'", Inside(random, *button));
             }},
            {anyPopup ? 3 : 0,
             [&] {
                 TPopupForm* popup = pick(popups);
                 return click("in popup '" + popup->Caption() + "'", popupPoint(popup));
             }},
            // Below the menu bar, whose menus would take the pointer.
            {3, [&] { return click("anywhere", Inside(random, belowMenu)); }},
            {startup.empty() ? 0 : 2,
             [&] {
                 TForm* form = pick(startup);
                 TSetupSupporter& sup = *MainForm->SetSup;
                 // The help window is left by its start button, the tech window by its close
                 // button.
                 TButton* button = form == sup.HelpForm ? sup.HelpForm->StartButton : sup.TechForm->CloseButton;
                 return click(button->Caption() + " of '" + form->Caption() + "'", Inside(random, *button));
             }},
            {6,
             [&] {
                 // Runs the command through the menu item itself, not through the pointer.
                 TMenuItem* entry = pick(menuEntries);
                 entry->Click();
                 Settle();
                 return "menu command " + entry->Caption();
             }},
            {10,
             [&] {
                 // Esc and Enter each appear twice, so each is drawn 2 times in 8; the other keys
                 // 1 time in 8.
                 static const std::pair<Qt::Key, const char*> keys[] = {
                     {Qt::Key_Escape, "Esc"},   {Qt::Key_Escape, "Esc"},  {Qt::Key_Return, "Enter"},
                     {Qt::Key_Return, "Enter"}, {Qt::Key_Tab, "Tab"},     {Qt::Key_Space, "Space"},
                     {Qt::Key_Down, "Down"},    {Qt::Key_Right, "Right"},
                 };
                 auto [key, name] = keys[random.Below(std::size(keys))];
                 // Keys go to the focused window; with none, nothing is sent, but the event still
                 // counts.
                 QWindow* focus = QGuiApplication::focusWindow();
                 if (!focus) return std::string("key ") + name + " with no active window";
                 QTest::keyClick(focus, key);
                 Settle();
                 return std::string("key ") + name + " in '" + focus->title().toStdString() + "'";
             }},
            {anyPopup ? 3 : 0,
             [&] {
                 TPopupForm* popup = pick(popups);
                 QWidget* w = popup->Widget();
                 // Between the minimum and twice the minimum on each axis; a minimum width of 200
                 // gives 200 to 400.
                 const int width = random.Between(w->minimumWidth(), 2 * w->minimumWidth());
                 const int height = random.Between(w->minimumHeight(), 2 * w->minimumHeight());
                 w->resize(width, height);
                 Settle();
                 return "resize popup '" + popup->Caption() + "' to " + std::to_string(width) + " x " +
                        std::to_string(height);
             }},
            {anyPopup ? 2 : 0,
             [&] {
                 TPopupForm* popup = pick(popups);
                 QWidget* w = popup->Widget();
                 // The window stays on screen when it fits; on an axis where it is larger than the
                 // screen, it is placed at 0.
                 QPoint p(random.Between(0, std::max(0, screen.width() - w->width())),
                          random.Between(0, std::max(0, screen.height() - w->height())));
                 w->move(p);
                 Settle();
                 return "move popup '" + popup->Caption() + "' to " + At(p);
             }},
            {anyPopup || !startup.empty() ? 2 : 0,
             [&] {
                 // Shown popups first, then startup windows; close() has the effect of the title
                 // bar's close box.
                 std::vector<TForm*> windows(popups.begin(), popups.end());
                 windows.insert(windows.end(), startup.begin(), startup.end());
                 TForm* form = pick(windows);
                 form->Widget()->close();
                 Settle();
                 return "close box of '" + form->Caption() + "'";
             }},
        };
        std::vector<int> weights;
        for (const Kind& kind : kinds) weights.push_back(kind.weight);
        return kinds[random.Weighted(weights)].run();
    }

    // A window manager gives the focus to the main window when the active
    // window goes away; the offscreen platform leaves none active.
    static void FocusFallsBack() {
        if (QApplication::activeWindow()) return;
        MainForm->Widget()->activateWindow();
        Settle();
    }

    // Optional, so SetUp can build them after the message handler and TearDown can destroy them in
    // order.
    std::optional<TStacking> stacking;
    std::optional<TPointer> pointer;
    std::vector<TBoardHighlight*> circles;
    std::vector<TGroup> groups;
    std::vector<TThreeJumper*> jumpers;
    std::vector<TRadioButton*> radios;
    std::vector<TMenuItem*> menuEntries;
    std::vector<String> messageBoxes;
    TSeen seen;
    // Starts at zeros, so the check before the first event may count a change; the test resets
    // seen after that check.
    std::array<int, 4> lastOptions{};
};

// Checks the page before any event, then runs the seed's events and stops at the first event after
// which a problem appears. The report names the event and the events before it, and gives the
// command that replays the run.
TEST_P(Monkey, KeepsThePageConsistent) {
    const int seed = GetParam();
    const int events = FromEnvironment("MONKEY_EVENTS", 2000);
    TSeededRandom random{std::uint32_t(seed)};
    const bool trace = FromEnvironment("MONKEY_TRACE", 0) != 0;
    std::deque<std::string> recent;
    std::vector<std::string> problems = Problems();
    // Front is only read when the assertion fails, when the list is non-empty.
    ASSERT_TRUE(problems.empty()) << "before the first event: " << problems.front();
    // The counts cover only the random events, not the setup check.
    seen = {};
    for (int index = 0; index < events; ++index) {
        std::string event = Step(random);
        FocusFallsBack();
        recent.push_back("#" + std::to_string(index) + " " + event);
        if (trace) std::fprintf(stderr, "%s\n", recent.back().c_str());
        // Keeps the last twelve entries, the current event included.
        if (recent.size() > 12) recent.pop_front();
        problems = Problems();
        if (problems.empty()) continue;
        std::ostringstream report;
        report << "seed " << seed << ", event #" << index << ": " << event << "\n";
        for (const std::string& p : problems) report << "  " << p << "\n";
        report << "the events before it:\n";
        for (const std::string& e : recent) report << "  " << e << "\n";
        // MONKEY_EVENTS is index + 1, so the replay ends with the failing event.
        report << "replay: MONKEY_SEED=" << seed << " MONKEY_EVENTS=" << index + 1 << " "
               << QCoreApplication::applicationFilePath().toStdString() << "\n";
        FAIL() << report.str();
    }
    // Groups that have ever had a popup.
    int built = 0;
    for (const TGroup& group : groups) built += group.Popup != nullptr;
    std::printf("seed %d: %d events; groups closed %ld, hovering %ld, entered %ld, pinned %ld times; %ld state "
                "changes; %d of %zu popups built; options changed by %ld events\n",
                seed, events, seen.States[0], seen.States[1], seen.States[2], seen.States[3], seen.Changes, built,
                groups.size(), seen.OptionChanges);
}

// A recorded seed replays only while the draws stay the same.
TEST(SeededRandom, DrawsDependOnTheSeedAlone) {
    TSeededRandom random{1};
    std::vector<std::uint32_t> draws;
    for (int i = 0; i < 5; ++i) draws.push_back(random.Below(1000));
    EXPECT_EQ(draws, (std::vector<std::uint32_t>{845, 139, 124, 368, 263}));
    for (int i = 0; i < 1000; ++i) {
        // A kind of weight zero is never chosen, and Between stays within its two bounds.
        ASSERT_NE(random.Weighted({3, 0, 5}), 1u);
        const int n = random.Between(-2, 2);
        ASSERT_TRUE(n >= -2 && n <= 2) << n;
    }
}

// Seeds() runs when the suite is registered, so the seed variables must be set when the program
// starts; the tests are named Seed1, Seed2 and so on.
INSTANTIATE_TEST_SUITE_P(Seeds, Monkey, ::testing::ValuesIn(Seeds()),
                         [](const ::testing::TestParamInfo<int>& info) { return "Seed" + std::to_string(info.param); });

}  // namespace
