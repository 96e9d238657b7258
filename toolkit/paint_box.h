#pragma once
// A windowless control whose owner draws it.

#include "toolkit/control.h"

class TPaintBox : public TGraphicControl {
public:
    explicit TPaintBox(TComponent* owner);
    String ClassName() const override { return "TPaintBox"; }

    // Draws the box through Canvas(); runs at every paint.
    TNotifyEvent OnPaint;

protected:
    void Paint() override;
};
