#pragma once
// Shows a page as it will print: the whole sheet of paper, scaled to fit the
// control and centred on the control's colour.

#include "toolkit/controls/control.h"
#include "toolkit/controls/print_page.h"

class TPagePreview : public TGraphicControl {
public:
    explicit TPagePreview(TComponent* owner);
    String ClassName() const override { return "TPagePreview"; }

    const TPrintPage& Page() const { return FPage; }
    void SetPage(TPrintPage page);
    TPaperSize Paper() const { return FPaper; }
    void SetPaper(TPaperSize paper);

    // Where the paper is drawn, in the control's coordinates.
    TRect PaperRect() const;

protected:
    void Paint() override;

private:
    TPrintPage FPage;
    TPaperSize FPaper = TPaperSize::psA4;
};
