#pragma once

#include "toolkit/controls/win_control.h"

// A radio button: the buttons of one parent exclude each other. Checking
// one from code raises OnClick exactly once, as a user's click does; checking
// the one already checked raises nothing.
class TRadioButton : public TWinControl {
public:
    explicit TRadioButton(TComponent* owner);
    String ClassName() const override { return "TRadioButton"; }
    // Publishes the class to window definitions.
    static void Register();

    bool Checked() const { return FChecked; }
    void SetChecked(bool checked);

protected:
    void CaptionChanged() override;

private:
    void UserToggled(bool on);
    bool FChecked = false;
    bool FSetting = false;
};
