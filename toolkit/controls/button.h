#pragma once
// A push button.

#include "toolkit/controls/win_control.h"

class TButton : public TWinControl {
public:
    explicit TButton(TComponent* owner);
    String ClassName() const override { return "TButton"; }
    // Publishes the class to window definitions.
    static void Register();

    // Enter presses the default button of the window, Esc its cancel button.
    bool Default() const { return FDefault; }
    void SetDefault(bool isDefault);
    bool Cancel() const { return FCancel; }
    void SetCancel(bool cancel) { FCancel = cancel; }

protected:
    void CaptionChanged() override;

private:
    bool FDefault = false;
    bool FCancel = false;
};
