#pragma once
// Hosts of windowless children: windowed controls that compose their client
// themselves. A paint draws into a back buffer, first the host's own paint
// and then its windowless children in z-order, each whole; the pointer's
// events become enter, leave and click notifications for the child under
// it; the keyboard walks the children with a focus ring. Forms and
// self-painting controls are hosts; plain Qt widgets are not.

#include <vector>

#include "toolkit/controls/win_control.h"

class QFocusEvent;
class QImage;
class QPaintEvent;
class QRegion;

class TWindowlessHost : public TWinControl {
public:
    // The windowless child the mouse is over, if any.
    TControl* MouseControl() const { return FMouseControl; }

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
    bool KeyDown(TKey key) override;

    // While the window waits to be mapped, each windowless child whose first
    // paint does work of its own (WantsPaintAhead) paints into a scratch
    // image, with what lies below and beside it drawn as a paint of the
    // window would draw them; its first frame on screen then only composes.
    // Visible windowed children follow, the same way.
    void PaintAhead() override;
    bool PaintingAhead() const override { return FPaintingAhead; }

    bool HandleWidgetEvent(QWidget* widget, QEvent* event) override;

protected:
    explicit TWindowlessHost(TComponent* owner, TWidgetFactory makeWidget = nullptr);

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

    bool QtDrawsContent() const override { return false; }
    void ControlRemoved(TControl* control) override;
    void WindowlessControlMoved(TControl* control, const TRect& old) override;

private:
    // One handler per kind of the client widget's events.
    void HandlePaintEvent(QWidget& widget, const QPaintEvent& event);
    bool HandleLeaveEvent(QWidget* widget, QEvent* event);
    void HandleFocusEvent(const QFocusEvent& event);
    void RouteMouse(QEvent* event);
    // The areas a paint composes, each grown over the children it touches.
    std::vector<TRect> PaintAreas(const QRegion& region) const;
    // Whether the area is the window's colour alone.
    bool IsPlain(const TRect& area) const;
    // The children, as a list a callback may change under us.
    std::vector<TControl*> ChildList() const;
    void SetMouseControl(TControl* control);
    void InvalidateFocusRing();
    void InvalidateFocusRing(const TRect& child);
    void FocusEntered(int reason);
    // Tab at the last stop or Shift+Tab at the first: true when another
    // control of the window would take the focus, so the key is let through.
    bool FocusCanLeave(bool forward) const;

    TControl* FCurrentControl = nullptr;
    bool FRingWanted = false;
    TControl* FMouseControl = nullptr;
    TControl* FPressedControl = nullptr;
    bool FPressedSelf = false;
    bool FPaintingAhead = false;
};

// A windowed control that paints itself through a canvas.
class TCustomControl : public TWindowlessHost {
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
