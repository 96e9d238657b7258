#pragma once
// Controls: the common base, and windowless (graphic) controls that paint on
// their parent's surface and get the mouse through it.

#include <cstdint>
#include <memory>

#include "toolkit/components/component.h"
#include "toolkit/core/events.h"
#include "toolkit/graphics/canvas.h"
#include "toolkit/graphics/canvas_slot.h"

class TWinControl;

// A numbered message, answered by a control's WndProc (see Perform).
struct TMessage {
    unsigned Msg = 0;
    std::intptr_t WParam = 0;
    std::intptr_t LParam = 0;
    std::intptr_t Result = 0;
};

constexpr unsigned WM_USER = 0x400;

// What a control is to assistive technology (a screen reader).
enum class TAccessibleRole : std::uint8_t {
    arDefault,  // as the toolkit describes the control's widget, or a picture for a windowless one
    arStaticText,
    arButton,
    arGraphic,
    arGrouping,
    arPane,
    arWindow,
};

// The keys a windowed control is asked about; any other key passes it by.
enum class TKey : std::uint8_t { None, Tab, BackTab, Left, Right, Up, Down, Home, End, Enter, Space, Escape };

using TMouseEvent = std::function<void(TObject* sender, TMouseButton button, int x, int y)>;
using TMouseMoveEvent = std::function<void(TObject* sender, int x, int y)>;

// Tells a caller whether a control survived a callback that might destroy it.
class TControlGuard {
public:
    explicit TControlGuard(std::weak_ptr<bool> alive) : FAlive(std::move(alive)) {}
    bool Alive() const { return !FAlive.expired(); }

private:
    std::weak_ptr<bool> FAlive;
};

class TControl : public TComponent {
public:
    explicit TControl(TComponent* owner);
    ~TControl() override;
    String ClassName() const override { return "TControl"; }
    // Publishes the class to window definitions.
    static void Register();

    TWinControl* Parent() const { return FParent; }
    virtual void SetParent(TWinControl* parent);
    void SetParentComponent(TComponent* parent) override;

    int Left() const { return FLeft; }
    int Top() const { return FTop; }
    virtual int Width() const { return FWidth; }
    virtual int Height() const { return FHeight; }
    void SetLeft(int left) { SetBounds(left, Top(), Width(), Height()); }
    void SetTop(int top) { SetBounds(Left(), top, Width(), Height()); }
    void SetWidth(int width) { SetBounds(Left(), Top(), width, Height()); }
    void SetHeight(int height) { SetBounds(Left(), Top(), Width(), height); }
    // Positions are relative to the parent's client area. Setting the current
    // bounds does nothing.
    virtual void SetBounds(int left, int top, int width, int height);
    TRect BoundsRect() const { return Bounds(Left(), Top(), Width(), Height()); }
    virtual int ClientWidth() const { return Width(); }
    virtual int ClientHeight() const { return Height(); }
    TRect ClientRect() const { return {0, 0, ClientWidth(), ClientHeight()}; }
    virtual void SetClientWidth(int width);
    virtual void SetClientHeight(int height);
    virtual TPoint ClientToScreen(TPoint p) const;

    bool Visible() const { return FVisible; }
    virtual void SetVisible(bool visible);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    // Visible, and every parent up to a shown window visible too.
    bool Showing() const;
    bool Enabled() const { return FEnabled; }
    virtual void SetEnabled(bool enabled);

    TAlign Align() const { return FAlign; }
    void SetAlign(TAlign align);
    TAnchors Anchors() const { return FAnchors; }
    void SetAnchors(TAnchors anchors);

    TColor Color() const { return FColor; }
    void SetColor(TColor color);
    bool ParentColor() const { return FParentColor; }
    void SetParentColor(bool parentColor);
    TFont& Font() { return FFont; }
    const TFont& Font() const { return FFont; }
    bool ParentFont() const { return FParentFont; }
    void SetParentFont(bool parentFont);

    const String& Caption() const { return FCaption; }
    void SetCaption(const String& caption);
    const String& Hint() const { return FHint; }
    void SetHint(const String& hint) { FHint = hint; }

    TNotifyEvent OnClick;
    TNotifyEvent OnMouseEnter;
    TNotifyEvent OnMouseLeave;
    TMouseEvent OnMouseDown;
    TMouseEvent OnMouseUp;
    TMouseMoveEvent OnMouseMove;

    // Raises OnClick, as a user's click does.
    virtual void Click();
    // Schedules a repaint of the control's area.
    virtual void Invalidate();
    // Moves the control to the end of its parent's list: drawn last, hit first.
    void BringToFront();

    // Answers a numbered message at once, through WndProc.
    std::intptr_t Perform(unsigned msg, std::intptr_t wParam, std::intptr_t lParam);

    TControlGuard Guard() const { return TControlGuard(FAlive); }

    // What a screen reader is told about the control. Windowed controls that
    // the platform describes itself (buttons, text boxes) keep their role.
    virtual TAccessibleRole AccessibleRole() const { return TAccessibleRole::arDefault; }
    virtual String AccessibleName() const { return FAccessibleName; }
    virtual String AccessibleDescription() const { return FAccessibleDescription; }
    void SetAccessibleName(const String& name);
    void SetAccessibleDescription(const String& description);
    // The control's one action, run by a screen reader's "press" and, for a
    // windowless control the keyboard is on, by Enter or Space.
    virtual bool Pressable() const { return false; }
    virtual void Press() { Click(); }
    // A windowless control the keyboard stops at while its parent has the focus.
    virtual bool KeyboardReachable() const { return false; }
    // Whether it has a window (a widget) of its own: a TWinControl.
    virtual bool Windowed() const { return false; }

    // Toolkit plumbing: the screen reader's handle on a windowless control,
    // made the first time one asks for it (0 until then).
    unsigned AccessibleId() const { return FAccessibleId; }
    void SetAccessibleId(unsigned id) { FAccessibleId = id; }

    // Called by the parent window on the GUI thread.
    virtual void MouseEntered();
    virtual void MouseLeft();
    virtual void MouseDown(TMouseButton button, int x, int y);
    virtual void MouseUp(TMouseButton button, int x, int y);
    virtual void MouseMove(int x, int y);

protected:
    virtual void WndProc(TMessage& message);
    // Hooks for subclasses, run after the stored value changed.
    virtual void BoundsChanged() {}
    virtual void VisibleChanged() {}
    virtual void EnabledChanged() {}
    virtual void FontChanged() {}
    virtual void ColorChanged() {}
    virtual void CaptionChanged() {}
    // The parent's client size changed; anchors and alignment have been applied.
    virtual void ParentResized() {}

    // Stores bounds without any side effect (used when the platform moved the control).
    void StoreBounds(int left, int top, int width, int height);
    // Applies the anchors for a parent client area that changed size.
    void ApplyAnchors(int parentWidth, int parentHeight);
    void RecordAnchorOrigin();
    // Ends every guard on this control; run first thing in teardown.
    void EndGuards() { FAlive.reset(); }
    // Tells a listening screen reader that the name, description or state changed.
    void AccessibleNameChanged();
    void AccessibleDescriptionChanged();

private:
    friend class TWinControl;
    void ParentFontChanged();
    void ParentColorChanged();

    TWinControl* FParent = nullptr;
    int FLeft = 0, FTop = 0, FWidth = 0, FHeight = 0;
    bool FVisible = true;
    bool FEnabled = true;
    TAlign FAlign = TAlign::alNone;
    TAnchors FAnchors = DefaultAnchors;
    TColor FColor = clBtnFace;
    bool FParentColor = false;
    TFont FFont;
    bool FParentFont = true;
    bool FAssigningFont = false;
    String FCaption;
    String FHint;
    String FAccessibleName;
    String FAccessibleDescription;
    unsigned FAccessibleId = 0;
    std::shared_ptr<bool> FAlive = std::make_shared<bool>(true);
    // Bounds and parent client size when the anchors last took their measure.
    TRect FAnchorRect;
    int FAnchorParentWidth = -1, FAnchorParentHeight = -1;
    bool FAnchoring = false;
};

// A control without a window of its own: its parent paints it (after its own
// paint, in list order) and routes the mouse to it.
class TGraphicControl : public TControl {
public:
    explicit TGraphicControl(TComponent* owner);
    ~TGraphicControl() override;
    String ClassName() const override { return "TGraphicControl"; }
    // Publishes the class to window definitions.
    static void Register();

    // The parent's canvas, moved and clipped to this control, while it paints.
    TCanvas& Canvas() { return FCanvas.Current(); }

    // Run by the parent with a canvas prepared for this control.
    void PaintOn(TCanvas& canvas);

    // A first paint with work worth doing before the window is first on
    // screen (see TWindowlessHost::PaintAhead) says so here.
    virtual bool WantsPaintAhead() const { return false; }
    // Painting into a scratch image ahead of the window's first frame.
    bool PaintingAhead() const;

protected:
    virtual void Paint() {}

private:
    TCanvasSlot FCanvas;
};

// The control as a windowless one, or null for a windowed control. A
// virtual call rather than a cast: it is asked of every child at every
// paint and pointer move, and a page may hold thousands.
inline TGraphicControl* AsGraphic(TControl* c) {
    return c && !c->Windowed() ? static_cast<TGraphicControl*>(c) : nullptr;
}
