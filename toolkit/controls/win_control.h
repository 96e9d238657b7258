#pragma once
// Windowed controls: each has a real Qt widget. A custom-painted one paints
// into a back buffer, first itself and then its windowless children, and
// turns Qt's mouse events into enter, leave and click notifications for them.

#include <vector>

#include "toolkit/controls/control.h"

class QEvent;
class QImage;
class QWidget;

class TWinControl : public TControl {
public:
    explicit TWinControl(TComponent* owner);
    ~TWinControl() override;
    String ClassName() const override { return "TWinControl"; }
    // Publishes the class to window definitions.
    static void Register();

    // Child controls in z-order: the first is drawn first, the last is on top.
    int ControlCount() const { return int(FControls.size()); }
    TControl* Controls(int index) const { return FControls.at(std::size_t(index)); }
    int IndexOfControl(const TControl* control) const;

    void SetParent(TWinControl* parent) override;
    void SetBounds(int left, int top, int width, int height) override;
    void SetVisible(bool visible) override;
    void SetEnabled(bool enabled) override;
    int ClientWidth() const override;
    int ClientHeight() const override;
    TPoint ClientToScreen(TPoint p) const override;

    int TabOrder() const { return FTabOrder; }
    void SetTabOrder(int order);
    bool TabStop() const { return FTabStop; }
    void SetTabStop(bool tabStop);
    virtual void SetFocus();
    bool Focused() const;
    bool CanFocus() const;

    void Invalidate() override;
    void Loaded() override;

    // Places the aligned children and, after a client resize, the anchored ones.
    void AlignControls();

    // The topmost visible, enabled windowless child at a client position.
    TControl* ControlAtPos(TPoint p) const;
    // The windowless child the mouse is over, if any.
    TControl* MouseControl() const { return FMouseControl; }
    // The windowless children in the order they were placed here, which
    // bringing one to the front leaves alone: the order a screen reader
    // lists them in and the keyboard walks them.
    std::vector<TControl*> WindowlessControls() const;

    // The keyboard among windowless children: while this control has the
    // focus, one of its keyboard-reachable windowless children is current.
    // Arrow keys, Home and End move on (round at the ends), Tab and Shift+Tab
    // too until they leave the control, Enter and Space press the current
    // one. A ring shows it from the first key on, and hides at a mouse press.
    TControl* CurrentControl() const { return FCurrentControl; }
    void SetCurrentControl(TControl* control, bool showRing);
    // The ring is drawn now: focus, a current child, and the keyboard in use.
    bool FocusRingShown() const;
    // The windowless children the keyboard stops at, in walking order.
    std::vector<TControl*> KeyboardStops() const;

    // A window just shown waits some milliseconds for the window system to
    // map it. Meanwhile each windowless child whose first paint does work of
    // its own (WantsPaintAhead) paints into a scratch image, with what lies
    // below and beside it drawn as a paint of the window would draw them; its
    // first frame on screen then only composes. Visible windowed children
    // follow, the same way.
    void PaintAhead();
    bool PaintingAhead() const { return FPaintingAhead; }

    // Toolkit plumbing: the widget and the one place its events arrive.
    QWidget* Widget() const { return FWidget; }
    virtual QWidget* ClientWidget() const { return FWidget; }
    virtual bool HandleWidgetEvent(QWidget* widget, QEvent* event);

    // A key pressed while the control (or a child that let it pass) has the
    // focus; true when the control used it.
    virtual bool KeyDown(TKey key);

protected:
    // Makes the control's widget once the control itself exists (a bridge,
    // see widget_bridge_p.h); the control owns it.
    using TWidgetFactory = QWidget* (*)(TWinControl* control);
    TWinControl(TComponent* owner, TWidgetFactory makeWidget);

    // Custom-painted controls paint themselves and their windowless children.
    void SetCustomPainted(bool custom);
    // Draws part of the client area into an image whose top-left corner
    // stands at `offset`: own paint, then the windowless children.
    void PaintClient(QImage& buffer, TPoint offset);
    // The dirty rectangle grown to hold every windowless child it touches.
    TRect PaintArea(const TRect& dirty) const;
    virtual void PaintWindow(TCanvas&) {}
    // Whether PaintWindow draws anything: where one that does not has no
    // windowless child, its client is plain colour, filled in place.
    virtual bool PaintsWindow() const { return false; }
    // The area the focus ring around a windowless child's bounds covers, and
    // its drawing, over the children; by default a two-tone frame around them.
    virtual TRect FocusRingArea(const TRect& child) const;
    virtual void PaintFocusRing(TCanvas& canvas, const TRect& child);

    void FontChanged() override;
    void ColorChanged() override;
    void CaptionChanged() override;
    // Gives the client widget the control's font, and with it every child
    // widget that has none of its own.
    void ApplyWidgetFont();

    // Re-reads the bounds after Qt moved or resized the widget on its own.
    virtual void SyncBoundsFromWidget();
    // The windowed children in the order Tab visits them.
    std::vector<TWinControl*> TabOrderedControls() const;
    void ApplyTabOrder();

private:
    friend class TControl;
    void InsertControl(TControl* control);
    void RemoveControl(TControl* control);
    void RouteMouse(QEvent* event);
    void SetMouseControl(TControl* control);
    void InvalidateFocusRing();
    void InvalidateFocusRing(const TRect& child);
    void FocusEntered(int reason);
    // Tab at the last stop or Shift+Tab at the first: true when another
    // control of the window would take the focus, so the key is let through.
    bool FocusCanLeave(bool forward) const;

    QWidget* FWidget = nullptr;
    bool FWidgetFontSet = false;  // the widget has the control's font as its own
    std::vector<TControl*> FControls;
    std::vector<TControl*> FPlaced;  // the same children, in the order they came
    TControl* FCurrentControl = nullptr;
    bool FRingWanted = false;
    TControl* FMouseControl = nullptr;
    TControl* FPressedControl = nullptr;
    bool FPressedSelf = false;
    int FTabOrder = -1;
    bool FTabStop = false;
    bool FCustomPainted = false;
    bool FPaintingAhead = false;
    int FLastClientWidth = -1, FLastClientHeight = -1;
};

// A windowed control that paints itself through a canvas.
class TCustomControl : public TWinControl {
public:
    explicit TCustomControl(TComponent* owner);
    String ClassName() const override { return "TCustomControl"; }
    // Publishes the class to window definitions.
    static void Register();

    // The back buffer's canvas while the control paints.
    TCanvas& Canvas() { return FCanvas.Current(); }

protected:
    virtual void Paint() {}
    void PaintWindow(TCanvas& canvas) override;
    bool PaintsWindow() const override { return true; }

private:
    TCanvasSlot FCanvas;
};
