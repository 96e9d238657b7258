#pragma once
// The page's one drawing, for the preview, the printer and the files.

#include <QPainter>
#include <QRectF>

#include "toolkit/controls/print_page.h"

// Draws the page on a painter whose paper lies at `paper`, in the painter's
// units; `paperWidthPoints` is the same width in points and so sets the
// scale of text, rules and margins.
void PaintPrintPage(QPainter& painter, const QRectF& paper, double paperWidthPoints, const TPrintPage& page);
