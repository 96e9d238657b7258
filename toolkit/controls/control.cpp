/*
 * Implements the state every control shares: bounds, visibility, colour, font, caption,
 * accessibility text and mouse events. Most setters skip an unchanged value and then call a
 * subclass hook. SetParent moves the control between parents' lists and takes the inherited colour
 * and font afresh. Anchors keep a snapshot of the bounds and of the parent's client size, and
 * ApplyAnchors rescales from that snapshot rather than from the current bounds, so repeated
 * resizes do not pile up rounding. Windowless controls are painted by their parent through a
 * canvas lent for one Paint.
 */
#include "toolkit/controls/control.h"

#include <QWidget>
#include <algorithm>
#include <climits>
#include <cmath>
#include <stdexcept>

#include "toolkit/components/publisher.h"
#include "toolkit/controls/accessibility_p.h"
#include "toolkit/controls/win_control.h"

TControl::TControl(TComponent* owner) : TComponent(owner) {
    // A font change made while the parent's font is being copied in (FAssigningFont set) keeps the
    // inherited link. Any other change breaks it, so later parent fonts no longer overwrite this
    // one.
    FFont.OnChange = [this] {
        if (!FAssigningFont) FParentFont = false;
        FontChanged();
    };
}

TControl::~TControl() {
    // Guards end before anything else, so a caller checking Alive after a callback sees the
    // control as gone even while teardown is still running.
    EndGuards();
    if (FParent) FParent->RemoveControl(this);
    ForgetAccessible(this);
}

void TControl::SetParentComponent(TComponent* parent) {
    if (auto* win = dynamic_cast<TWinControl*>(parent)) SetParent(win);
}

void TControl::SetParent(TWinControl* parent) {
    if (parent == FParent) return;
    if (parent == this) throw std::invalid_argument("A control cannot be its own parent");
    // The old parent lets go before the new one takes the control. Then colour, font and the
    // anchor snapshot are taken from the new parent.
    if (FParent) FParent->RemoveControl(this);
    if (parent) parent->InsertControl(this);
    ParentFontChanged();
    ParentColorChanged();
    RecordAnchorOrigin();
}

void TControl::StoreBounds(int left, int top, int width, int height) {
    FLeft = left;
    FTop = top;
    FWidth = width;
    FHeight = height;
}

void TControl::SetBounds(int left, int top, int width, int height) {
    if (left == FLeft && top == FTop && width == FWidth && height == FHeight) return;
    TRect old = BoundsRect();
    StoreBounds(left, top, width, height);
    if (!FAnchoring) RecordAnchorOrigin();
    if (FParent && FVisible && !dynamic_cast<TWinControl*>(this)) {
        // A windowless control leaves its old place and shows at its new one.
        FParent->WindowlessControlMoved(this, old);
    }
    BoundsChanged();
}

// The frame around the client area is kept. For example, a 100-wide control with a 90-wide client
// area, asked for a client width of 50, becomes 60 wide.
void TControl::SetClientWidth(int width) { SetWidth(Width() - ClientWidth() + width); }
void TControl::SetClientHeight(int height) { SetHeight(Height() - ClientHeight() + height); }

TPoint TControl::ClientToScreen(TPoint p) const {
    if (!FParent) return p;
    // Adds this control's place in its parent and recurses upward; a control with no parent
    // returns the point as it is.
    return FParent->ClientToScreen({p.X + FLeft, p.Y + FTop});
}

void TControl::SetVisible(bool visible) {
    if (visible == FVisible) return;
    FVisible = visible;
    if (FParent) Invalidate();
    VisibleChanged();
}

bool TControl::Showing() const {
    if (!FVisible) return false;
    return FParent ? FParent->Showing() : true;
}

void TControl::SetEnabled(bool enabled) {
    if (enabled == FEnabled) return;
    FEnabled = enabled;
    Invalidate();
    EnabledChanged();
}

void TControl::SetAlign(TAlign align) {
    if (align == FAlign) return;
    FAlign = align;
    if (FParent) FParent->AlignControls();
}

void TControl::SetAnchors(TAnchors anchors) {
    if (anchors == FAnchors) return;
    FAnchors = anchors;
    RecordAnchorOrigin();
}

void TControl::RecordAnchorOrigin() {
    if (!FParent) {
        FAnchorParentWidth = FAnchorParentHeight = -1;
        return;
    }
    FAnchorRect = BoundsRect();
    FAnchorParentWidth = FParent->ClientWidth();
    FAnchorParentHeight = FParent->ClientHeight();
}

void TControl::ApplyAnchors(int parentWidth, int parentHeight) {
    if (FAlign != TAlign::alNone) return;
    // No usable parent size was recorded, either because there was no parent then or because it
    // had zero size. This call only takes the snapshot and leaves the bounds alone, which also
    // keeps the centring case from dividing by zero.
    if (FAnchorParentWidth <= 0 || FAnchorParentHeight <= 0) {
        RecordAnchorOrigin();
        return;
    }
    // Each axis: anchored to both sides stretches, to the far side follows
    // it, to neither keeps its centre at the same fraction of the parent.
    auto axis = [](bool nearSide, bool farSide, int start, int size, int oldParent, int newParent, int& outStart,
                   int& outSize) {
        outStart = start;
        outSize = size;
        // Example: a 40-wide control at 10 in a 200-wide parent that grows to 300 (delta 100).
        // Anchored on both sides it becomes 140 wide. Anchored right only, it moves to 110.
        // Anchored to neither, its centre 30 scales to 45, so it starts at 25.
        int delta = newParent - oldParent;
        if (nearSide && farSide) {
            outSize = size + delta;
        } else if (farSide) {
            outStart = start + delta;
        } else if (!nearSide) {
            double centre = (start + size / 2.0) * newParent / oldParent;
            // A tiny recorded parent grown huge could scale past an int.
            outStart = int(std::clamp(std::trunc(centre - size / 2.0), double(INT_MIN / 2), double(INT_MAX / 2)));
        }
    };
    int left, width, top, height;
    axis(FAnchors & akLeft, FAnchors & akRight, FAnchorRect.Left, FAnchorRect.Width(), FAnchorParentWidth, parentWidth,
         left, width);
    axis(FAnchors & akTop, FAnchors & akBottom, FAnchorRect.Top, FAnchorRect.Height(), FAnchorParentHeight,
         parentHeight, top, height);
    // FAnchoring keeps SetBounds from re-recording the origin. Without it, the next resize would
    // scale from these bounds instead of from the snapshot.
    FAnchoring = true;
    SetBounds(left, top, width, height);
    FAnchoring = false;
}

void TControl::SetColor(TColor color) {
    // Setting a colour breaks the link to the parent's colour even when the value is unchanged.
    FParentColor = false;
    if (color == FColor) return;
    FColor = color;
    Invalidate();
    ColorChanged();
}

void TControl::SetParentColor(bool parentColor) {
    if (parentColor == FParentColor) return;
    FParentColor = parentColor;
    ParentColorChanged();
}

void TControl::ParentColorChanged() {
    // Copies the parent's colour only while inheriting, and only when it differs, so an equal
    // colour causes no repaint.
    if (!FParentColor || !FParent || FParent->Color() == FColor) return;
    FColor = FParent->Color();
    Invalidate();
    ColorChanged();
}

void TControl::SetParentFont(bool parentFont) {
    if (parentFont == FParentFont) return;
    FParentFont = parentFont;
    ParentFontChanged();
}

void TControl::ParentFontChanged() {
    if (!FParentFont || !FParent) return;
    FAssigningFont = true;
    FFont.Assign(FParent->Font());
    FAssigningFont = false;
}

void TControl::SetCaption(const String& caption) {
    if (caption == FCaption) return;
    FCaption = caption;
    Invalidate();
    CaptionChanged();
    // A control's reported name may be drawn from its caption, as TLabel's is, so a listening
    // screen reader is told of the change.
    AccessibleNameChanged();
}

void TControl::SetAccessibleName(const String& name) {
    if (name == FAccessibleName) return;
    FAccessibleName = name;
    // Qt's own widgets read the name from the widget.
    if (auto* win = dynamic_cast<TWinControl*>(this); win && win->Widget())
        win->Widget()->setAccessibleName(QString::fromStdString(name));
    AccessibleNameChanged();
}

void TControl::SetAccessibleDescription(const String& description) {
    if (description == FAccessibleDescription) return;
    FAccessibleDescription = description;
    if (auto* win = dynamic_cast<TWinControl*>(this); win && win->Widget())
        win->Widget()->setAccessibleDescription(QString::fromStdString(description));
    AccessibleDescriptionChanged();
}

void TControl::AccessibleNameChanged() { NotifyAccessibleName(this); }
void TControl::AccessibleDescriptionChanged() { NotifyAccessibleDescription(this); }

void TControl::Click() {
    if (OnClick) OnClick(this);
}

void TControl::Invalidate() {
    // Repaints the control's bounds on the parent's client widget. With no parent or no client
    // widget, nothing is scheduled.
    if (!FParent || !FParent->ClientWidget()) return;
    FParent->ClientWidget()->update(QRect(FLeft, FTop, FWidth, FHeight));
}

void TControl::BringToFront() {
    if (!FParent) return;
    auto& list = FParent->FControls;
    auto it = std::find(list.begin(), list.end(), this);
    // rotate moves just this entry to the end and keeps the others in order: A B C D with B raised
    // gives A C D B.
    if (it != list.end()) std::rotate(it, it + 1, list.end());
    // A windowed control is also raised among its sibling widgets, because Qt stacks those itself.
    if (auto* win = dynamic_cast<TWinControl*>(this); win && win->Widget()) win->Widget()->raise();
    Invalidate();
}

std::intptr_t TControl::Perform(unsigned msg, std::intptr_t wParam, std::intptr_t lParam) {
    // Result starts at 0, which is what Perform returns when WndProc leaves the message alone, as
    // the base one does.
    TMessage message{msg, wParam, lParam, 0};
    WndProc(message);
    return message.Result;
}

void TControl::WndProc(TMessage&) {}

void TControl::MouseEntered() {
    if (OnMouseEnter) OnMouseEnter(this);
}

void TControl::MouseLeft() {
    if (OnMouseLeave) OnMouseLeave(this);
}

void TControl::MouseDown(TMouseButton button, int x, int y) {
    if (OnMouseDown) OnMouseDown(this, button, x, y);
}

void TControl::MouseUp(TMouseButton button, int x, int y) {
    if (OnMouseUp) OnMouseUp(this, button, x, y);
}

void TControl::MouseMove(int x, int y) {
    if (OnMouseMove) OnMouseMove(this, x, y);
}

// ---- TGraphicControl ---------------------------------------------------

TGraphicControl::TGraphicControl(TComponent* owner) : TControl(owner) {}
TGraphicControl::~TGraphicControl() = default;

void TGraphicControl::PaintOn(TCanvas& canvas) {
    // The loan makes Canvas() return the parent's prepared canvas for the length of Paint.
    auto loan = FCanvas.Lend(canvas);
    Paint();
}

// A windowless control paints ahead only as part of its parent's paint-ahead, so the parent
// answers; with no parent the answer is false.
bool TGraphicControl::PaintingAhead() const { return Parent() && Parent()->PaintingAhead(); }

void TControl::Register() { TPublisher<TControl>("TControl", "TComponent", false).Register(); }

void TGraphicControl::Register() { TPublisher<TGraphicControl>("TGraphicControl", "TControl", false).Register(); }
