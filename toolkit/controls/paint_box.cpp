/*
 * A paint box hands each Paint to its OnPaint handler and draws nothing when none is set.
 */
#include "toolkit/controls/paint_box.h"

#include "toolkit/components/publisher.h"

TPaintBox::TPaintBox(TComponent* owner) : TGraphicControl(owner) { StoreBounds(0, 0, 105, 105); }

void TPaintBox::Paint() {
    if (OnPaint) OnPaint(this);
}

void TPaintBox::Register() {
    TPublisher<TPaintBox>("TPaintBox", "TGraphicControl")
        .ControlBasics()
        .Event("OnPaint", &TPaintBox::OnPaint)
        .MouseEvents()
        .Register();
}
