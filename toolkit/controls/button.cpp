/*
 * Wraps a Qt push button as a windowed control. The widget comes from the bridge and starts at 75
 * by 25 with a tab stop, and each click of the widget goes to Click, which raises OnClick.
 */
#include "toolkit/controls/button.h"

#include <QPushButton>

#include "toolkit/components/owned_signal_p.h"
#include "toolkit/components/publisher.h"
#include "toolkit/controls/widget_bridge_p.h"
#include "toolkit/core/exceptions.h"

namespace {

QPushButton* ButtonOf(const TWinControl& c) { return static_cast<QPushButton*>(c.Widget()); }

}  // namespace

TButton::TButton(TComponent* owner) : TWinControl(owner, &MakeBridge<QPushButton>) {
    StoreBounds(0, 0, 75, 25);
    SetTabStop(true);
    ConnectOwned(*this, ButtonOf(*this), &QPushButton::clicked, [this] { Click(); });
}

void TButton::SetDefault(bool isDefault) {
    FDefault = isDefault;
    ButtonOf(*this)->setDefault(isDefault);
    // Auto-default stays off so that a button which only has the focus does not take Enter away
    // from the chosen default.
    ButtonOf(*this)->setAutoDefault(false);
}

void TButton::CaptionChanged() { ButtonOf(*this)->setText(QString::fromStdString(Caption())); }

void TButton::Register() {
    TPublisher<TButton>("TButton", "TWinControl")
        .ControlBasics()
        .Bool("Default", &TButton::SetDefault)
        .Bool("Cancel", &TButton::SetCancel)
        .MouseEvents()
        .Register();
}
