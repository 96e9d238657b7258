/*
 * Draws a scaled sheet of paper for TPagePreview. PaperRect fits the paper's shape into the
 * control less an 8-pixel surround and centres it. Paint fills the control with its colour, draws
 * the outlined white sheet, and hands its rect to PaintPrintPage with the paper's width in points,
 * so text and margins scale with the sheet.
 */
#include "toolkit/controls/page_preview.h"

#include <algorithm>
#include <cmath>

#include "toolkit/controls/print_page_p.h"
#include "toolkit/graphics/canvas_painter_p.h"
#include "toolkit/graphics/qt_color_p.h"

namespace {

constexpr int Surround = 8;  // the control's colour around the paper

}  // namespace

TPagePreview::TPagePreview(TComponent* owner) : TGraphicControl(owner) { SetColor(clGray); }

void TPagePreview::SetPage(TPrintPage page) {
    FPage = std::move(page);
    Invalidate();
}

void TPagePreview::SetPaper(TPaperSize paper) {
    if (paper == FPaper) return;
    FPaper = paper;
    Invalidate();
}

TRect TPagePreview::PaperRect() const {
    const TPaperExtent extent = PaperExtent(FPaper);
    const int roomWidth = std::max(0, Width() - 2 * Surround), roomHeight = std::max(0, Height() - 2 * Surround);
    // Fitted by width first, then by height if too tall: a 200 by 400 room for A4 (about 595 by
    // 842 points) gives 200 by 283.
    int width = roomWidth, height = int(std::lround(roomWidth * extent.Height / extent.Width));
    if (height > roomHeight) {
        height = roomHeight;
        width = int(std::lround(roomHeight * extent.Width / extent.Height));
    }
    return Bounds((Width() - width) / 2, (Height() - height) / 2, width, height);
}

void TPagePreview::Paint() {
    TCanvas& c = Canvas();
    if (!c.HasTarget()) return;
    c.Brush.Style = TBrushStyle::bsSolid;
    c.Brush.Color = Color();
    c.FillRect(ClientRect());
    const TRect paper = PaperRect();
    // A control too small for any paper shows only its background.
    if (paper.Width() <= 0 || paper.Height() <= 0) return;
    c.Pen.Color = clBlack;
    c.Brush.Color = clWhite;
    c.Rectangle(paper.Left - 1, paper.Top - 1, paper.Right + 1, paper.Bottom + 1);
    TCanvasPainter p(c);
    PaintPrintPage(p, QRectF(paper.Left, paper.Top, paper.Width(), paper.Height()), PaperExtent(FPaper).Width, FPage);
}
