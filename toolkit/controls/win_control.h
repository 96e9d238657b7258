#pragma once
// Windowed controls: each has a real Qt widget, which Qt draws, and the one
// place its events arrive. Controls that paint themselves and host
// windowless children build on the windowless host (windowless_host.h).

#include <vector>

#include "toolkit/controls/control.h"

class QEvent;
class QFont;
class QWidget;

class TWinControl : public TControl {
public:
    explicit TWinControl(TComponent* owner);
    ~TWinControl() override;
    String ClassName() const override { return "TWinControl"; }
    // Publishes the class to window definitions.
    static void Register();
    bool Windowed() const final { return true; }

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
    // Gives the focus to the first control within this one that Tab stops
    // at, as Tab from before it would: for radio items, the checked one of
    // their group. Shown as a focus moved by the keyboard when `byKeyboard`.
    // False when there is none.
    bool FocusFirstTabStop(bool byKeyboard);
    bool Focused() const;
    bool CanFocus() const;

    void Invalidate() override;
    void Loaded() override;

    // Places the aligned children and, after a client resize, the anchored ones.
    void AlignControls();

    // The topmost visible, enabled windowless child at a client position.
    TControl* ControlAtPos(TPoint p) const;
    // The windowless children in the order they were placed here, which
    // bringing one to the front leaves alone: the order a screen reader
    // lists them in and the keyboard walks them.
    std::vector<TControl*> WindowlessControls() const;

    // A window just shown waits some milliseconds for the window system to
    // map it; meanwhile the controls that can prepare their first frame do
    // (see TWindowlessHost). This one passes it on to its windowed children.
    virtual void PaintAhead();
    // A windowless child is being painted ahead of the window's first frame.
    virtual bool PaintingAhead() const { return false; }

    // Toolkit plumbing: the widget and the one place its events arrive.
    QWidget* Widget() const { return FWidget; }
    // Device pixels to a logical one where the control is shown; 1 while it
    // has no widget.
    double PixelRatio() const;
    virtual QWidget* ClientWidget() const { return FWidget; }
    virtual bool HandleWidgetEvent(QWidget* widget, QEvent* event);

    // A key pressed while the control (or a child that let it pass) has the
    // focus; true when the control used it. None by default.
    virtual bool KeyDown(TKey key);

protected:
    // Makes the control's widget once the control itself exists (a bridge,
    // see widget_bridge_p.h); the control owns it.
    using TWidgetFactory = QWidget* (*)(TWinControl* control);
    TWinControl(TComponent* owner, TWidgetFactory makeWidget);

    // Qt draws the widget, text included (a button, an edit box), so it
    // takes the control's font; a host composes its client itself.
    virtual bool QtDrawsContent() const { return true; }
    // A child is on its way out of the list.
    virtual void ControlRemoved(TControl*) {}
    // A visible windowless child moved from `old`: both places are repainted.
    virtual void WindowlessControlMoved(TControl* control, const TRect& old);

    void FontChanged() override;
    void ColorChanged() override;
    void CaptionChanged() override;
    // Gives the client widget the control's font, and with it every child
    // widget that has none of its own.
    void ApplyWidgetFont();
    // The font Qt draws the widget's text in once it is shown, before that too.
    QFont ShownFont() const;

    // Re-reads the bounds after Qt moved or resized the widget on its own.
    virtual void SyncBoundsFromWidget();
    // The windowed children in the order Tab visits them.
    std::vector<TWinControl*> TabOrderedControls() const;
    void ApplyTabOrder();

private:
    friend class TControl;
    void InsertControl(TControl* control);
    void RemoveControl(TControl* control);

    QWidget* FWidget = nullptr;
    bool FWidgetFontSet = false;  // the widget has the control's font as its own
    std::vector<TControl*> FControls;
    std::vector<TControl*> FPlaced;  // the same children, in the order they came
    int FTabOrder = -1;
    bool FTabStop = false;
    int FLastClientWidth = -1, FLastClientHeight = -1;
};
