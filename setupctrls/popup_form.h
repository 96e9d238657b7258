#pragma once
// The small always-on-top tool window a highlight group shows: the group's
// radio panel, its description, Previous, Next and Done, and a status bar.
// Built once per group, then only shown and hidden.

#include "toolkit/forms/form.h"

class TBoardHighlight;
class TMemo;
class TRadioPanel;
class TStatusBar;
class TTimer;

class TPopupForm : public TForm {
public:
    explicit TPopupForm(TComponent* owner);
    String ClassName() const override { return "TPopupForm"; }

    // Builds the highlight's popup, owned by the highlight, hidden: takes in
    // the highlight's radio panel, sizes the window for it and places it
    // where the panel stood in the page (or below the board), kept on the
    // main window's screen.
    static TPopupForm* Build(TBoardHighlight& highlight);
    // Shows the popup just built, then adds the description, the buttons and
    // the status bar before its first paint, and focuses its panel or,
    // without one, Done. Separate from Build so that the highlight holds its
    // popup before the window shows and the window system starts to call back.
    // Every later showing starts the keyboard there again.
    void ShowBuilt();
    // Asks the window manager at an idle moment, once a run, for the frame
    // popups will get, so that the first hover need not wait for its answer.
    static void LearnFrameWhenIdle(TControlGuard guard);

    TStatusBar* PopupStatus = nullptr;
    TBoardHighlight* Highlight = nullptr;  // the highlight that built it; not owned
    // The mouse went from the highlight into the popup (the group's state is
    // Entered): the popup closes itself when the mouse leaves it.
    bool CloseOnLeave() const;

    // The window became or stopped being the active window.
    void ActivationChanged(bool active);
    // The mouse left the window (or moved between its controls). Over the
    // frame or caption the platform reports nothing more, so the pointer is
    // then watched until it leaves the outer rectangle or comes back inside;
    // while a button is held (the popup moved or resized by its frame) the
    // popup stays, whatever the pointer's place.
    void PopupMouseLeave();
    // The outer rectangle (frame and caption included) holds the point.
    bool OuterContains(TPoint screenPoint) const;
    // The client area holds the point.
    bool ClientContains(TPoint screenPoint) const;
    // The pointer is being watched over the frame.
    bool WatchingFrame() const;
    // One look at the pointer while it is over the frame; the watch's tick.
    void WatchFrame();

    // Esc closes the popup and hands the keyboard back to the board.
    bool KeyDown(TKey key) override;

protected:
    void Activated(bool active) override;
    void Shown() override;
    void MouseLeft() override;
    void FrameChanged() override;

private:
    // The window's kind (a resizable tool window above the others) and the
    // frame it gets.
    void SetUpWindow();
    // Makes the description of the panel's text.
    void Describe(TRadioPanel& panel);
    // Sizes the window by its rule, for the frame it has: the client area
    // fits the panel (without one, the outer size is fixed) and, taller, the
    // whole description where the page's height for it is too low; the outer
    // size is at least the popups' minimum and is the smallest the user may
    // make it; then places it at FPlace, moved onto the main window's screen.
    void SizeAndPlace();
    // The client area on the screen, for the outer rectangle the window
    // really has (OuterOnScreen).
    TRect ClientOnScreen(const TRect& outer) const;
    // Adds the description, the buttons and the status bar, laid out; the
    // control the keyboard starts at: the panel, or Done without one.
    TWinControl* Furnish();
    // Puts the focus where the keyboard starts, shown as a keyboard focus.
    void FocusStart();

    TTimer* FFrameWatch = nullptr;   // made the first time the pointer is over the frame
    TWinControl* FStart = nullptr;   // where the keyboard starts; set once furnished
    TMemo* FDescription = nullptr;   // the panel's text; none without a panel
    int FMemoHeight = 0;             // the description's height the rule gave last
    TPoint FPanelClient{0, 0};       // the client size the panel asks for; 0, 0 without one
    TPoint FPlace{0, 0};             // where the rule puts the outer top-left corner, before clamping
    TPoint FRuleSize{0, 0};          // the outer size the rule gave last
    bool FHeldWhileWatched = false;  // a button was held at the frame watch's last look
};

// Where the popup's own controls stand in a client area of the given size.
struct TPopupLayout {
    TRect Memo, Previous, Next, Done, Status;
};
TPopupLayout LayOutPopup(int clientWidth, int clientHeight, int memoHeight);

// Moves a window into an area, left and top edges first; never shrinks it,
// so a window larger than the area may still start outside it.
TPoint ClampToArea(const TRect& window, const TRect& area);
