/*
 * Gives the box a default size and passes every paint to OnPaint, if set.
 */
#include "toolkit/paint_box.h"

TPaintBox::TPaintBox(TComponent* owner) : TGraphicControl(owner) { StoreBounds(0, 0, 105, 105); }

void TPaintBox::Paint() {
    if (OnPaint) OnPaint(this);
}
