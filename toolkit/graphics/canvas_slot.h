#pragma once
// The canvas a control paints through: the one lent to it for the length of
// a paint, or an idle one that draws nowhere.

#include "toolkit/graphics/canvas.h"

class TCanvasSlot {
public:
    // Puts back what was lent before, also when the paint throws.
    class TLoan {
    public:
        TLoan(TCanvasSlot& slot, TCanvas& canvas) : FSlot(slot), FSaved(slot.FLent) { slot.FLent = &canvas; }
        ~TLoan() { FSlot.FLent = FSaved; }
        TLoan(const TLoan&) = delete;
        TLoan& operator=(const TLoan&) = delete;

    private:
        TCanvasSlot& FSlot;
        TCanvas* FSaved;
    };

    TCanvas& Current() { return FLent ? *FLent : FIdle; }
    [[nodiscard]] TLoan Lend(TCanvas& canvas) { return TLoan(*this, canvas); }

private:
    TCanvas* FLent = nullptr;
    TCanvas FIdle;
};
