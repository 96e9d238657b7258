#pragma once
// A windowless control whose owner draws it.

#include "toolkit/controls/control.h"

class TPaintBox : public TGraphicControl {
public:
    explicit TPaintBox(TComponent* owner);
    String ClassName() const override { return "TPaintBox"; }
    // Publishes the class to window definitions.
    static void Register();

    // Draws the box through Canvas(); runs at every paint.
    TNotifyEvent OnPaint;

protected:
    void Paint() override;
};
