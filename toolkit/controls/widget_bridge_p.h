#pragma once
// The one event bridge: a Qt widget class whose events go to its control
// first. Once the control has begun to be destroyed it forwards nothing.

#include <QEvent>
#include <QWidget>
#include <utility>

#include "toolkit/controls/win_control.h"

class QKeyEvent;

// What every bridge answers, whatever Qt widget it is: the accessibility
// layer finds a widget's control through it.
class TBridgedWidget {
public:
    virtual ~TBridgedWidget() = default;
    // Null once the control has begun to be destroyed.
    virtual TWinControl* Control() const = 0;
};

template <class Base>
class TWidgetBridge : public Base, public TBridgedWidget {
public:
    template <class... Args>
    explicit TWidgetBridge(TWinControl* control, Args&&... args)
        : Base(std::forward<Args>(args)...), FControl(control), FGuard(control->Guard()) {}

    TWinControl* Control() const override { return FGuard.Alive() ? FControl : nullptr; }

protected:
    bool event(QEvent* event) override {
        if (FGuard.Alive() && FControl->HandleWidgetEvent(this, event)) return true;
        return Base::event(event);
    }

private:
    TWinControl* FControl;
    TControlGuard FGuard;
};

// A widget factory for TWinControl's constructor.
template <class Base>
QWidget* MakeBridge(TWinControl* control) {
    return new TWidgetBridge<Base>(control);
}

// The toolkit's name for a pressed key; TKey::None for keys with Ctrl or Alt
// and for keys no control asks about.
TKey KeyOf(const QKeyEvent& event);
