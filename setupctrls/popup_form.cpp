#include "setupctrls/popup_form.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "setupctrls/board_highlight.h"
#include "setupctrls/board_image.h"
#include "setupctrls/popup_metrics.h"
#include "setupctrls/radio_panel.h"
#include "toolkit/components/timer.h"
#include "toolkit/controls/button.h"
#include "toolkit/controls/memo.h"
#include "toolkit/controls/status_bar.h"
#include "toolkit/forms/application.h"
#include "toolkit/forms/screen.h"

namespace {
// The description's height: the panel's own, or the plain popups' one.
int MemoHeightOf(const TRadioPanel* panel) { return panel ? panel->MemoHeight() : PopupMemoHeight; }
}  // namespace

TPopupForm::TPopupForm(TComponent* owner) : TForm(owner) {}

void TPopupForm::SetUpWindow() {
    SetAutoScroll(false);
    SetBorderStyle(TFormBorderStyle::bsSizeToolWin);
    SetFormStyle(TFormStyle::fsStayOnTop);
    // The sizes and the place count the frame: the one the window manager
    // says this kind of window gets.
    LearnFrame();
}

void TPopupForm::LearnFrameWhenIdle(TControlGuard guard) {
    static bool asked = false;
    if (!Application || std::exchange(asked, true)) return;
    Application->WhenIdle(std::move(guard), [] {
        TPopupForm standIn(nullptr);
        standIn.SetUpWindow();
    });
}

TPopupForm* TPopupForm::Build(TBoardHighlight& highlight) {
    auto* popup = new TPopupForm(&highlight);
    popup->Highlight = &highlight;
    popup->SetUpWindow();

    TRadioPanel* panel = highlight.RadioPanel();
    int panelLeft = 0, panelTop = 0;
    if (panel) {
        popup->OnActivate = panel->OnActivate;
        popup->OnDeactivate = panel->OnDeactivate;
        panelLeft = panel->Left();
        panelTop = panel->Top();
        panel->SetBounds(0, 0, panel->Width(), panel->Height());
        popup->FPanelClient = {panel->Width(),
                               panel->Height() + PopupBelowPanel + panel->MemoHeight() + PopupStatusHeight};
        // Shown only once in the popup: shown in the main window first, it
        // would be laid out, repainted and hit-tested there for nothing.
        panel->SetParent(popup);
        panel->SetVisible(true);
        panel->SetAnchors(panel->FinalAnchors());
        panel->SetHosted(true);
        popup->Describe(*panel);
    }
    popup->SetCaption(highlight.PlainTitle());
    popup->SetTag(long(highlight.HighlightType()));

    // Where the panel stood in the page, moved as far as the board has moved
    // since its first paint; without a panel, below the board.
    TWinControl* board = highlight.Parent();
    int dx = 0, dy = 0;
    if (TBoardImage* image = highlight.Board()) {
        dx = image->InitialLeft() - panelLeft;
        dy = image->InitialTop() - panelTop;
    }
    if (!panel) {
        dx = 0;
        dy = -((board ? board->Height() : 0) + PopupBelowBoard);
    }
    TPoint place{board ? board->Left() - dx : -dx, board ? board->Top() - dy : -dy};
    // Those are positions in the window's client area: take them to the screen.
    if (board && board->Parent()) place = board->Parent()->ClientToScreen(place);
    popup->FPlace = place;

    popup->OnClose = Bind(&highlight, &TBoardHighlight::PopupClosed);
    popup->SizeAndPlace();
    return popup;
}

void TPopupForm::Describe(TRadioPanel& panel) {
    // Made with the panel, hidden, so that its text is measured before the
    // window is sized; laid out with the rest once shown (Furnish).
    auto* memo = new TMemo(this);
    FDescription = memo;
    memo->SetName("StatusMemo");
    memo->SetParent(this);
    memo->SetReadOnly(true);
    memo->SetScrollBars(TScrollStyle::ssVertical);
    memo->SetAccessibleName("Description");
    memo->SetLines(panel.Lines());
    panel.SetMemo(memo);
}

void TPopupForm::SizeAndPlace() {
    TRadioPanel* panel = Highlight ? Highlight->RadioPanel() : nullptr;
    FMemoHeight = MemoHeightOf(panel);
    if (FPanelClient.X > 0) {
        SetClientWidth(FPanelClient.X);
        SetClientHeight(FPanelClient.Y);
    } else {
        SetWidth(PopupMinWidth);
        SetHeight(PopupPlainHeight);
    }
    SetBounds(Left(), Top(), std::max(PopupMinWidth, Width()), std::max(PopupMinHeight, Height()));
    // The page's height for the description cuts its words in our fonts:
    // the popup grows to show them, as far as the screen lets it.
    if (FDescription) {
        const int missing = FDescription->HeightToShowAll(ClientWidth() - 2 * PopupMargin) - FMemoHeight;
        const int grow = std::clamp(missing, 0, std::max(0, WorkArea().Height() - Height()));
        SetClientHeight(ClientHeight() + grow);
        FMemoHeight += grow;
    }
    SetMinimumSize(Width(), Height());

    TForm* main = Application ? Application->MainForm() : nullptr;
    TRect area = Screen->MonitorRect(main ? TPoint{main->Left() + main->Width() / 2, main->Top() + main->Height() / 2}
                                          : FPlace);
    TPoint clamped = ClampToArea(Bounds(FPlace.X, FPlace.Y, Width(), Height()), area);
    SetBounds(clamped.X, clamped.Y, Width(), Height());
    FRuleSize = {Width(), Height()};
}

void TPopupForm::FrameChanged() {
    // The window manager drew another frame than it announced (some announce
    // a normal window's for every kind, some draw none for a moment while
    // mapping). While the popup has the size its rule gave it, not resized
    // by its user, the rule works its sizes and place out again once the
    // client area has followed the frame; otherwise it keeps what it has.
    // (Its place alone tells nothing: the platform reports it, while the
    // frame is being made, as if the frame were another.)
    const bool asBuilt = TPoint{Width(), Height()} == FRuleSize;
    if (asBuilt) SetMinimumSize(0, 0);
    TForm::FrameChanged();
    if (asBuilt) SizeAndPlace();
}

void TPopupForm::ShowBuilt() {
    // The window is asked for first, at its final size and place: while the
    // window system maps it, the rest is built. All of it is there before
    // the first paint, which waits for this pass of the event loop to end.
    ShowForm();
    FStart = Furnish();
    FocusStart();
}

void TPopupForm::Shown() {
    TForm::Shown();
    // Shown again: the keyboard starts where it did the first time, not on
    // whatever had the focus when the popup was hidden (a button that
    // closed it, the description).
    if (FStart) FocusStart();
}

void TPopupForm::FocusStart() {
    // The first control Tab reaches in the panel (the checked choice), or
    // Done: shown from the start, as a focus the keyboard moved.
    if (!FStart->FocusFirstTabStop(true)) FStart->SetFocus();
}

TWinControl* TPopupForm::Furnish() {
    TRadioPanel* panel = Highlight->RadioPanel();
    TPopupLayout layout = LayOutPopup(ClientWidth(), ClientHeight(), FMemoHeight);

    auto* status = new TStatusBar(this);
    PopupStatus = status;
    status->SetName("PopupStatus");
    status->SetAlign(TAlign::alNone);
    status->SetParent(this);
    status->SetBounds(layout.Status.Left, layout.Status.Top, layout.Status.Width(), layout.Status.Height());
    status->SetAnchors(akLeft | akRight | akBottom);
    status->AddPanel().Bevel = TStatusPanelBevel::pbNone;

    struct ButtonPlan {
        const char* name;
        const char* caption;
        TRect bounds;
        TAnchors anchors;
        void (TBoardHighlight::*click)(TObject*);
    };
    std::vector<TButton*> buttons;
    for (const ButtonPlan& plan :
         {ButtonPlan{"PreviousButton", "Previous", layout.Previous, akLeft | akBottom, &TBoardHighlight::PreviousClick},
          ButtonPlan{"NextButton", "Next", layout.Next, akBottom, &TBoardHighlight::NextClick},
          ButtonPlan{"DoneButton", "Done", layout.Done, akRight | akBottom, &TBoardHighlight::DoneClick}}) {
        auto* button = new TButton(this);
        button->SetName(plan.name);
        button->SetCaption(plan.caption);
        button->SetParent(this);
        button->SetBounds(plan.bounds.Left, plan.bounds.Top, plan.bounds.Width(), plan.bounds.Height());
        button->SetAnchors(plan.anchors);
        button->OnClick = Bind(Highlight, plan.click);
        buttons.push_back(button);
    }

    // An empty one without a panel.
    TMemo* memo = FDescription;
    if (!memo) {
        memo = new TMemo(this);
        memo->SetName("StatusMemo");
        memo->SetParent(this);
        memo->SetReadOnly(true);
        memo->SetScrollBars(TScrollStyle::ssVertical);
        memo->SetAccessibleName("Description");
    }
    memo->SetBounds(layout.Memo.Left, layout.Memo.Top, layout.Memo.Width(), layout.Memo.Height());
    memo->SetAnchors(akLeft | akTop | akRight | akBottom);

    // Tab goes from the panel's controls (its jumpers, when it has any, then
    // its choices) to the description and on to the buttons.
    int order = 0;
    if (panel) {
        panel->SetTabStop(!panel->KeyboardStops().empty());
        panel->SetTabOrder(order++);
    }
    memo->SetTabOrder(order++);
    for (TButton* button : buttons) button->SetTabOrder(order++);

    return panel ? static_cast<TWinControl*>(panel) : buttons.back();
}

bool TPopupForm::KeyDown(TKey key) {
    if (TForm::KeyDown(key)) return true;
    if (key != TKey::Escape || !Highlight) return false;
    Highlight->ClosePopupToBoard();
    return true;
}

void TPopupForm::Activated(bool active) {
    bool changed = active != Active();
    TForm::Activated(active);
    if (changed) ActivationChanged(active);
}

void TPopupForm::ActivationChanged(bool active) {
    if (Highlight && !IsDestroying()) Highlight->SetPopupActive(active, true);
}

void TPopupForm::MouseLeft() {
    TForm::MouseLeft();
    PopupMouseLeave();
}

namespace {
constexpr int FrameWatchInterval = 50;  // ms; short enough to feel immediate
}  // namespace

bool TPopupForm::CloseOnLeave() const { return Highlight && ClosesOnLeave(Highlight->PopupState()); }

void TPopupForm::PopupMouseLeave() {
    if (!CloseOnLeave() || !Visible()) return;
    const TPoint p = GetCursorPos();
    const TRect outer = OuterOnScreen();
    if (ClientOnScreen(outer).Contains(p)) return;  // between its own controls
    // Over the frame the platform reports nothing more; outside with a button
    // held, the user may be moving or resizing the popup by its frame. The
    // pointer is watched until that has settled.
    if (outer.Contains(p) || MouseButtonsHeld()) {
        if (!FFrameWatch) {
            FFrameWatch = new TTimer(this);
            FFrameWatch->OnTimer = [this](TObject*) { WatchFrame(); };
        }
        if (!FFrameWatch->Active()) FFrameWatch->Start(FrameWatchInterval);
        return;
    }
    Close();
}

void TPopupForm::WatchFrame() {
    if (!CloseOnLeave() || !Visible()) {
        FFrameWatch->Stop();
        return;
    }
    // A popup being moved or resized is never closed: some window managers
    // tell where it went only once the button is let go, so it is judged at
    // the look after that.
    if (MouseButtonsHeld()) {
        FHeldWhileWatched = true;
        return;
    }
    if (std::exchange(FHeldWhileWatched, false)) return;
    const TPoint p = GetCursorPos();
    const TRect outer = OuterOnScreen();
    // Back in the client area the platform reports the next leave itself.
    if (ClientOnScreen(outer).Contains(p)) FFrameWatch->Stop();
    else if (!outer.Contains(p)) {
        FFrameWatch->Stop();
        Close();
    }
}

bool TPopupForm::WatchingFrame() const { return FFrameWatch && FFrameWatch->Active(); }

bool TPopupForm::OuterContains(TPoint p) const { return OuterOnScreen().Contains(p); }

bool TPopupForm::ClientContains(TPoint p) const { return ClientOnScreen(OuterOnScreen()).Contains(p); }

TRect TPopupForm::ClientOnScreen(const TRect& outer) const {
    // As far off as the window really is from where the program has it: a
    // window manager moving it may say so only once the move has ended.
    const TPoint origin = ClientToScreen({0, 0});
    return Bounds(origin.X + outer.Left - Left(), origin.Y + outer.Top - Top(), ClientWidth(), ClientHeight());
}

TPopupLayout LayOutPopup(int cw, int ch, int mh) {
    TPopupLayout layout;
    const int buttonTop = ch - PopupStatusHeight - PopupButtonHeight;
    layout.Previous = Bounds(PopupMargin, buttonTop, PopupButtonWidth, PopupButtonHeight);
    layout.Next = Bounds((cw - PopupButtonWidth) / 2, buttonTop, PopupButtonWidth, PopupButtonHeight);
    layout.Done = Bounds(cw - PopupMargin - PopupButtonWidth, buttonTop, PopupButtonWidth, PopupButtonHeight);
    layout.Status = Bounds(0, ch - PopupStatusHeight, cw, PopupStatusHeight);
    layout.Memo = Bounds(PopupMargin, buttonTop - PopupMargin - mh, cw - 2 * PopupMargin, mh);
    return layout;
}

TPoint ClampToArea(const TRect& w, const TRect& area) {
    TPoint p{w.Left, w.Top};
    if (p.X < area.Left) p.X = area.Left;
    else if (p.X + w.Width() > area.Right) p.X = area.Right - w.Width();
    if (p.Y < area.Top) p.Y = area.Top;
    else if (p.Y + w.Height() > area.Bottom) p.Y = area.Bottom - w.Height();
    return p;
}
