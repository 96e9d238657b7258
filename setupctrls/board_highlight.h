#pragma once
// A hot spot over the board photograph: a tinted ellipse whose look follows
// the mouse and the spot's popup. Highlights with the same parent, Title and
// type are linked: they share one popup, one menu entry and one look.
// This class is the hover, pin and link state machine; the tint and each
// kind's look are in highlight_look.h, the title's forms in
// highlight_title.h, the menu entries in highlight_menu.h, and the popup
// builds itself (popup_form.h).

#include <vector>

#include "setupctrls/highlight_look.h"
#include "setupctrls/highlight_type.h"
#include "setupctrls/popup_state.h"
#include "toolkit/controls/control.h"
#include "toolkit/forms/form.h"
#include "toolkit/graphics/bitmap.h"

class TBoardImage;
class TMainMenu;
class TPopupForm;
class TRadioPanel;

class TBoardHighlight : public TGraphicControl {
public:
    explicit TBoardHighlight(TComponent* owner);
    ~TBoardHighlight() override;
    String ClassName() const override { return "TBoardHighlight"; }
    // Publishes the class to window definitions.
    static void Register();

    bool CreatePopup = true;

    THighlightType HighlightType() const { return FHighlightType; }
    void SetHighlightType(THighlightType type);
    const String& Title() const { return FTitle; }
    void SetTitle(const String& title);
    const String& PlainTitle() const { return FPlainTitle; }
    const String& TitleIdent() const { return FTitleIdent; }
    TRadioPanel* RadioPanel() const { return FRadioPanel; }
    // Refused (silently at run time) when a highlight that is not linked to
    // this one already uses the panel.
    void SetRadioPanel(TRadioPanel* panel);
    // Sets the reference without any check.
    void LinkRadioPanel(TRadioPanel* panel);

    TColor RingColor() const { return FLook.Ring; }
    float RestLevel() const { return FLook.Rest; }
    float LitLevel() const { return FLook.Lit; }
    float PeakLevel() const { return FLook.Peak; }
    // The first paint shows only the resting look; the lit and the peak
    // look follow at an idle moment, or here when asked for sooner, made
    // from what lay under the control and the tint at that paint.
    const TBitmap& RestImage() const { return FRestImage; }
    const TBitmap& LitImage() const;
    const TBitmap& PeakImage() const;
    // The look the flags choose: rest, lit or peak.
    const TBitmap& CurrentLook() const;

    bool Lit() const { return FLit; }
    bool PopupActive() const { return FPopupActive; }
    // The group's state, kept by the highlight that built the popup
    // (popup_state.h); Closed on the others.
    TPopupState PopupState() const { return FPopupState; }
    bool Pinned() const { return IsPinned(FPopupState); }
    bool Prepared() const { return FPrepared; }
    TPopupForm* Popup() const { return FPopup; }
    TMainMenu* BoardMenu() const { return FBoardMenu; }
    // The board image the highlight sits on; null under any other parent.
    TBoardImage* Board() const;

    // Same parent board, exact class, Title and type; a highlight is linked to itself.
    bool IsLinkedTo(const TBoardHighlight& other) const;

    void MouseEnter(bool relayed);
    void MouseLeave(bool relayed);
    void Click() override;
    void Pin();
    void SetPopupActive(bool active, bool propagate);
    void ClearLit();

    // The three looks, tinted over what the parent has drawn under the control.
    void RenderImages();
    bool LaterLooksPending() const { return FLaterLooksPending; }

    // Shows the group's popup, building it the first time.
    void ShowPopup();
    // The popup's close event: unchecks the entry and unlights the group.
    void PopupClosed(TObject* sender, TCloseAction& action);
    void DoneClick(TObject* sender);
    // Close this popup and open the previous or next spot of the same kind.
    void PreviousClick(TObject* sender);
    void NextClick(TObject* sender);

    // The group's entry in the board's menu, under its kind's section.
    void AddMenuEntry();
    void CheckMenuEntry(bool checked);
    // From the menu: opens the popup pinned, or closes it when the entry is
    // checked. From Previous or Next (a highlight as sender): always opens.
    void MenuEntryClick(TObject* sender);

    void MouseEntered() override { MouseEnter(false); }
    void MouseLeft() override { MouseLeave(false); }

    // To a screen reader a button named by the spot; its press, like Enter
    // on the keyboard's ring, opens the popup pinned, as the menu entry does.
    TAccessibleRole AccessibleRole() const override { return TAccessibleRole::arButton; }
    String AccessibleName() const override;
    String AccessibleDescription() const override;
    bool Pressable() const override { return true; }
    void Press() override { MenuEntryClick(this); }
    bool KeyboardReachable() const override { return true; }
    // Esc in the popup: it closes and the keyboard goes back to the board,
    // on this spot (or the one of the group it was on).
    void ClosePopupToBoard();

    // Its first paint renders the resting look from what lies below.
    bool WantsPaintAhead() const override { return !FPrepared && !IsDesigning(); }

protected:
    void Paint() override;

private:
    // The highlights under the same parent (itself included), in the parent's order.
    std::vector<TBoardHighlight*> SiblingHighlights() const;
    // Linked highlights in the parent's order (itself included), only under a board image.
    std::vector<TBoardHighlight*> LinkedHighlights() const;
    void Prepare();
    // Takes what the parent has drawn under the control, and the tint, for the looks.
    void CaptureBackground();
    void RenderLook(TBitmap& image, float level, bool glint) const;
    // Captures the background and renders the resting look; the others are then pending.
    void RenderRestLook();
    void RenderLaterLooks() const;
    // The first paint on screen after one ahead of it: the resting look is
    // made again only if what lies below, or the tint, changed meanwhile.
    void RenewRestLook();
    void Walk(int step);
    // Moves the group's state by the event; the menu entry's check mark follows.
    void ChangePopupState(TPopupEvent event);

    THighlightType FHighlightType = THighlightType::htOptions;
    String FTitle;
    String FPlainTitle;
    String FTitleIdent;
    TRadioPanel* FRadioPanel = nullptr;
    THighlightLook FLook;
    TBitmap FRestImage;
    // Rendered on first use (see LitImage); the background is kept until then.
    mutable TBitmap FLitImage, FPeakImage;
    mutable TBitmap FBackground;
    THighlightLook FBackgroundLook;
    mutable bool FLaterLooksPending = false;
    bool FLit = false;
    bool FPopupActive = false;
    TPopupState FPopupState = TPopupState::Closed;
    bool FPrepared = false;
    bool FPreparedAhead = false;  // and not painted on screen since
    TPopupForm* FPopup = nullptr;
    TMainMenu* FBoardMenu = nullptr;
};
