/*
 * Binds a QRadioButton to a control whose FChecked mirrors the widget's state. A user's click
 * reaches UserToggled through the widget's toggled signal. Code goes through SetChecked, which
 * itself unchecks any checked sibling button of the same parent and sets FSetting around its own
 * widget calls, so their toggled echoes are ignored. Either path raises Click only when a button
 * becomes checked.
 */
#include "toolkit/controls/radio_button.h"

#include <QRadioButton>

#include "toolkit/components/owned_signal_p.h"
#include "toolkit/components/publisher.h"
#include "toolkit/controls/widget_bridge_p.h"
#include "toolkit/core/exceptions.h"

namespace {

QRadioButton* RadioOf(const TWinControl& c) { return static_cast<QRadioButton*>(c.Widget()); }

}  // namespace

TRadioButton::TRadioButton(TComponent* owner) : TWinControl(owner, &MakeBridge<QRadioButton>) {
    StoreBounds(0, 0, 113, 17);
    ConnectOwned(*this, RadioOf(*this), &QRadioButton::toggled, [this](bool on) { UserToggled(on); });
}

void TRadioButton::CaptionChanged() { RadioOf(*this)->setText(QString::fromStdString(Caption())); }

void TRadioButton::UserToggled(bool on) {
    // FSetting drops the echoes of SetChecked's own widget calls, and the equality test drops a
    // state that is already recorded.
    if (FSetting || on == FChecked) return;
    FChecked = on;
    // Qt unchecks the sibling first; a newly checked button reports its click.
    if (on) CallSafely([this] { Click(); });
}

void TRadioButton::SetChecked(bool checked) {
    if (checked == FChecked) return;
    FChecked = checked;
    FSetting = true;
    if (checked && Parent()) {
        for (int i = 0; i < Parent()->ControlCount(); ++i) {
            auto* other = dynamic_cast<TRadioButton*>(Parent()->Controls(i));
            if (other && other != this && other->FChecked) {
                other->FChecked = false;
                other->FSetting = true;
                RadioOf(*other)->setChecked(false);
                other->FSetting = false;
            }
        }
    }
    // Qt keeps one of a parent's buttons checked; lift that while unchecking.
    RadioOf(*this)->setAutoExclusive(checked);
    RadioOf(*this)->setChecked(checked);
    RadioOf(*this)->setAutoExclusive(true);
    FSetting = false;
    // A definition that sets Checked while loading changes the state without raising OnClick.
    if (checked && !IsLoading()) Click();
}

void TRadioButton::Register() {
    TPublisher<TRadioButton>("TRadioButton", "TWinControl")
        .ControlBasics()
        .Bool("Checked", &TRadioButton::SetChecked)
        .MouseEvents()
        .Register();
}
