#include "setupctrls/board_highlight.h"

#include <cstdint>
#include <cstring>
#include <utility>

#include "setupctrls/board_image.h"
#include "setupctrls/highlight_menu.h"
#include "setupctrls/highlight_title.h"
#include "setupctrls/popup_form.h"
#include "setupctrls/radio_panel.h"
#include "toolkit/components/publisher.h"
#include "toolkit/forms/application.h"
#include "toolkit/forms/menus.h"
#include "toolkit/forms/screen.h"

TBoardHighlight::TBoardHighlight(TComponent* owner) : TGraphicControl(owner) {
    SetBounds(Left(), Top(), 65, 65);
    SetHighlightType(THighlightType::htSettings);
}

TBoardHighlight::~TBoardHighlight() {
    // The popup goes with us (we own it); it must not call back meanwhile.
    if (FPopup) FPopup->Highlight = nullptr;
}

void TBoardHighlight::SetHighlightType(THighlightType type) {
    if (type == FHighlightType) return;
    FHighlightType = type;
    FLook = THighlightLook::Of(type);
    Invalidate();
    AccessibleDescriptionChanged();
}

void TBoardHighlight::SetTitle(const String& title) {
    if (title == FTitle) return;
    FTitle = title;
    FPlainTitle = StripAccelerators(title);
    FTitleIdent = MakeIdentifier(title);
    AccessibleNameChanged();
}

String TBoardHighlight::AccessibleName() const {
    String name = TGraphicControl::AccessibleName();
    return name.empty() ? FPlainTitle : name;
}

String TBoardHighlight::AccessibleDescription() const {
    String description = TGraphicControl::AccessibleDescription();
    if (!description.empty()) return description;
    switch (FHighlightType) {
    case THighlightType::htOptions: return "Feature explained";
    case THighlightType::htSettings: return "Jumper to set";
    case THighlightType::htCalibration: return "Calibration to run";
    }
    return String();
}

TBoardImage* TBoardHighlight::Board() const {
    return Parent() && Parent()->ClassName() == "TBoardImage" ? static_cast<TBoardImage*>(Parent()) : nullptr;
}

bool TBoardHighlight::IsLinkedTo(const TBoardHighlight& other) const {
    return Parent() == other.Parent() && ClassName() == "TBoardHighlight" && other.ClassName() == "TBoardHighlight" &&
           FTitle == other.FTitle && FHighlightType == other.FHighlightType;
}

std::vector<TBoardHighlight*> TBoardHighlight::SiblingHighlights() const {
    std::vector<TBoardHighlight*> siblings;
    if (!Parent()) return siblings;
    for (int i = 0; i < Parent()->ControlCount(); ++i) {
        TControl* c = Parent()->Controls(i);
        if (c->ClassName() == "TBoardHighlight") siblings.push_back(static_cast<TBoardHighlight*>(c));
    }
    return siblings;
}

std::vector<TBoardHighlight*> TBoardHighlight::LinkedHighlights() const {
    std::vector<TBoardHighlight*> linked;
    if (!Board()) return linked;
    for (TBoardHighlight* h : SiblingHighlights())
        if (IsLinkedTo(*h)) linked.push_back(h);
    return linked;
}

void TBoardHighlight::SetRadioPanel(TRadioPanel* panel) {
    if (panel == FRadioPanel) return;
    if (!panel) {
        FRadioPanel = nullptr;
        return;
    }
    for (TBoardHighlight* other : SiblingHighlights()) {
        if (other == this || other->FRadioPanel != panel) continue;
        if (other->FTitle == FTitle && other->FHighlightType == FHighlightType) continue;
        // A panel is hosted by the single popup of one group.
        if (Parent()->IsDesigning() && Application)
            Application->MessageBox(panel->Name() + " has already been assigned to " + other->Name() + ".", "Error",
                                    MB_OK | MB_ICONERROR);
        return;
    }
    FRadioPanel = panel;
    if (!IsDesigning() || IsLoading() || !Application) return;
    for (TBoardHighlight* other : LinkedHighlights()) {
        if (other == this || other->FRadioPanel == panel) continue;
        String question = Name() + "'s RadioPanel property changed. Synchronize linked component " + other->Name() +
                          "?";
        if (Application->MessageBox(question, "Confirm", MB_YESNO | MB_ICONQUESTION) == IDYES)
            other->LinkRadioPanel(panel);
    }
}

void TBoardHighlight::LinkRadioPanel(TRadioPanel* panel) {
    if (panel != FRadioPanel) FRadioPanel = panel;
}

const TBitmap& TBoardHighlight::CurrentLook() const {
    if (FLit && FPopupActive) return PeakImage();
    if (FLit || FPopupActive) return LitImage();
    return FRestImage;
}

const TBitmap& TBoardHighlight::LitImage() const {
    RenderLaterLooks();
    return FLitImage;
}

const TBitmap& TBoardHighlight::PeakImage() const {
    RenderLaterLooks();
    return FPeakImage;
}

namespace {

// What the parent has drawn under the control, from its canvas: every
// device pixel of it, so the looks are as sharp as what they tint.
void CopyBelow(TBitmap& into, TCanvas& canvas, int w, int h) {
    if (w <= 0 || h <= 0) return into.SetSize(0, 0);
    into.CopyFrom(canvas, {0, 0, w, h});
}

bool SamePixels(const TBitmap& a, const TBitmap& b) {
    if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
    const auto rowBytes = std::size_t(a.Width()) * sizeof(std::uint32_t);
    for (int y = 0; y < a.Height(); ++y)
        if (std::memcmp(a.ScanLine(y), b.ScanLine(y), rowBytes) != 0) return false;
    return true;
}

}  // namespace

void TBoardHighlight::CaptureBackground() {
    CopyBelow(FBackground, Canvas(), Width(), Height());
    FBackgroundLook = FLook;
}

void TBoardHighlight::RenderLook(TBitmap& image, float level, bool glint) const {
    image.Assign(FBackground);
    if (image.Empty()) return;
    TintEllipse(image, level, FBackgroundLook.Ring, glint);
}

void TBoardHighlight::RenderLaterLooks() const {
    if (!FLaterLooksPending) return;
    FLaterLooksPending = false;
    RenderLook(FLitImage, FBackgroundLook.Lit, false);
    RenderLook(FPeakImage, FBackgroundLook.Peak, true);
    FBackground.SetSize(0, 0);
}

void TBoardHighlight::RenderRestLook() {
    CaptureBackground();
    RenderLook(FRestImage, FBackgroundLook.Rest, false);
    FLaterLooksPending = true;
}

void TBoardHighlight::RenderImages() {
    RenderRestLook();
    RenderLaterLooks();
}

void TBoardHighlight::Prepare() {
    // Only the resting look is on the first paint; the others can wait.
    RenderRestLook();
    TBoardImage* board = Board();
    FBoardMenu = board ? board->Menu() : nullptr;
    // The menu's section is in the bar from the first paint, its entry soon after.
    THighlightMenu(FBoardMenu, FHighlightType).AddEntry({}, nullptr);
    if (board) board->AddToMenuWhenIdle(Guard(), [this] { AddMenuEntry(); });
    if (Application) {
        Application->WhenIdle(Guard(), [this] { RenderLaterLooks(); });
        if (CreatePopup) TPopupForm::LearnFrameWhenIdle(Guard());
    }
}

void TBoardHighlight::RenewRestLook() {
    TBitmap below;
    CopyBelow(below, Canvas(), Width(), Height());
    if (FLook == FBackgroundLook && SamePixels(below, FBackground)) return;
    RenderRestLook();
}

void TBoardHighlight::Paint() {
    if (IsDesigning()) {
        RenderImages();
    } else if (!FPrepared) {
        Prepare();
        FPrepared = true;
        FPreparedAhead = PaintingAhead();
    } else if (FPreparedAhead && !PaintingAhead()) {
        // The window manager may have resized the window in between, say.
        FPreparedAhead = false;
        RenewRestLook();
    }
    const TBitmap& look = CurrentLook();
    if (!look.Empty()) Canvas().Draw(0, 0, look);
}

void TBoardHighlight::MouseEnter(bool relayed) {
    if (FLit) return;
    FLit = true;
    Invalidate();
    if (CreatePopup) ShowPopup();
    if (relayed) return;
    // A snapshot: the relays may reorder the parent's list as they go.
    for (TBoardHighlight* h : LinkedHighlights()) h->MouseEnter(true);
}

void TBoardHighlight::MouseLeave(bool relayed) {
    if (!FLit) return;
    if (FPopup && !Pinned()) {
        if (FPopup->OuterContains(GetCursorPos())) {
            // Into the popup: it stays, and closes when the mouse leaves it.
            ChangePopupState(TPopupEvent::LeaveIntoPopup);
            Pin();
            // Straight onto the caption or frame: no leave will come from
            // the client area, so the popup watches the pointer itself.
            FPopup->PopupMouseLeave();
        } else {
            FPopup->Close();
        }
    }
    if (relayed) return;
    for (TBoardHighlight* h : LinkedHighlights()) h->MouseLeave(true);
}

void TBoardHighlight::Click() {
    TGraphicControl::Click();
    // The pointer may still rest on the circle after its popup was closed
    // from the menu or the keyboard; no enter comes then, so the click shows
    // the popup itself rather than pin one that is hidden.
    if (!FLit) MouseEnter(false);
    Pin();
}

void TBoardHighlight::Pin() {
    if (FPopup) ChangePopupState(TPopupEvent::Pin);
    for (TBoardHighlight* h : LinkedHighlights()) {
        if (!h->FPopup) continue;
        h->ChangePopupState(TPopupEvent::Pin);
        h->FPopup->SetFocus();
    }
}

void TBoardHighlight::ChangePopupState(TPopupEvent event) {
    FPopupState = PopupStateAfter(FPopupState, event);
    CheckMenuEntry(EntryChecked(FPopupState));
}

void TBoardHighlight::SetPopupActive(bool active, bool propagate) {
    FPopupActive = active;
    BringToFront();
    Invalidate();
    if (!propagate) return;
    // A snapshot taken with this one in front already: each relay brings its
    // highlight to the front too, so the group ends up in front in its order.
    for (TBoardHighlight* h : LinkedHighlights())
        if (h != this) h->SetPopupActive(active, false);
}

void TBoardHighlight::ClearLit() {
    FLit = false;
    Invalidate();
}

// ---- the popup ---------------------------------------------------------

void TBoardHighlight::ShowPopup() {
    if (FPopup) {
        if (!FPopup->Visible()) ChangePopupState(TPopupEvent::Enter);
        FPopup->ShowForm();
        return;
    }
    // A linked highlight's popup is shown through the relayed enter to it.
    const long tag = long(FHighlightType);
    for (int i = 0; i < Screen->FormCount(); ++i) {
        TForm* form = Screen->Forms(i);
        if (form->Caption() == FPlainTitle && form->Tag() == tag) return;
    }
    FPopup = TPopupForm::Build(*this);
    ChangePopupState(TPopupEvent::Enter);
    FPopup->ShowBuilt();
}

void TBoardHighlight::PopupClosed(TObject*, TCloseAction&) {
    ChangePopupState(TPopupEvent::Close);
    ClearLit();
    for (TBoardHighlight* h : LinkedHighlights()) h->ClearLit();
}

void TBoardHighlight::DoneClick(TObject*) {
    if (FPopup) FPopup->Close();
}

void TBoardHighlight::ClosePopupToBoard() {
    auto guard = Guard();
    if (FPopup) FPopup->Close();
    TBoardImage* board = guard.Alive() ? Board() : nullptr;
    if (!board) return;
    auto* current = dynamic_cast<TBoardHighlight*>(board->CurrentControl());
    TBoardHighlight* spot = current && current->IsLinkedTo(*this) ? current : this;
    // The window first: a focus given inside an inactive window waits for it.
    for (TWinControl* p = board->Parent(); p; p = p->Parent())
        if (auto* form = dynamic_cast<TForm*>(p)) {
            form->SetFocus();
            break;
        }
    board->SetFocus();
    board->SetCurrentControl(spot, true);
}

// ---- the menu ----------------------------------------------------------

void TBoardHighlight::AddMenuEntry() {
    const THighlightMenu menu(FBoardMenu, FHighlightType);
    menu.AddEntry(FTitle, Bind(this, &TBoardHighlight::MenuEntryClick));
    // A popup opened before its entry came.
    menu.CheckEntry(FTitle, EntryChecked(FPopupState));
}

void TBoardHighlight::CheckMenuEntry(bool checked) {
    THighlightMenu(FBoardMenu, FHighlightType).CheckEntry(FTitle, checked);
}

void TBoardHighlight::MenuEntryClick(TObject* sender) {
    auto* item = dynamic_cast<TMenuItem*>(sender);
    bool fromMenu = item && item->ClassName() == "TMenuItem";
    if (!fromMenu || !item->Checked()) {
        MouseEnter(false);
        Pin();
        MouseLeave(false);
        return;
    }
    if (FPopup) {
        FPopup->Close();
        return;
    }
    for (TBoardHighlight* h : LinkedHighlights())
        if (h->FPopup) h->MenuEntryClick(sender);
}

void TBoardHighlight::PreviousClick(TObject*) { Walk(-1); }
void TBoardHighlight::NextClick(TObject*) { Walk(+1); }

void TBoardHighlight::Walk(int step) {
    TMenuItem* target = THighlightMenu(FBoardMenu, FHighlightType).Neighbour(FTitle, step);
    if (!target) return;
    if (FPopup) FPopup->Close();
    // Entries added by the page itself may have no handler; they are skipped.
    if (target->OnClick) target->OnClick(this);
}

// ---- definitions -------------------------------------------------------

namespace {

const TEnumTable<THighlightType> HighlightTypes = {{"htOptions", THighlightType::htOptions},
                                                   {"htSettings", THighlightType::htSettings},
                                                   {"htCalibration", THighlightType::htCalibration}};

}  // namespace

void TBoardHighlight::Register() {
    TPublisher<TBoardHighlight>("TBoardHighlight", "TComponent")
        .Bounds()
        .Bool("CreatePopup", &TBoardHighlight::CreatePopup)
        .Enum("HighlightType", HighlightTypes, &TBoardHighlight::SetHighlightType)
        .Ref("RadioPanel", &TBoardHighlight::SetRadioPanel)
        .Str("Title", &TBoardHighlight::SetTitle)
        .Placement()
        .MouseEvents()
        .Register();
}
