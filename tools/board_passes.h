#pragma once

// Whole-board passes: the copper under the mask, the silkscreen print and what
// handling and the camera add to the finished picture.

#include "drawing_kit.h"
#include "layers.h"
#include "rng.h"

#include <QImage>
#include <QPolygonF>
#include <QSize>

#include <functional>
#include <vector>

// A copper track of the given width through the points.
struct Trace {
    double width;
    std::vector<QPointF> points;
};

void drawCopper(QPainter& p, const std::vector<Trace>& traces, const std::vector<QPolygonF>& pours,
                const std::vector<QPointF>& vias);
// Each pass takes the pixels per layout unit (scale): a photograph of the
// same board with more pixels draws the same things at the same places.

// Uneven mask thickness: low-frequency blotches in brightness.
void mottleMask(QImage& img, Rng& rng, double scale = 1.0);
// What the camera adds: uneven lighting, a soft reflection of the lamp in
// the glossy mask, vignetting, a little softness and sensor grain.
void photographicFinish(QImage& img, Rng& rng, double scale = 1.0);
// Screen-printed ink is never razor sharp and lets a little of the green through.
QImage renderSilkscreen(const Layers& layers, QSize size, double scale = 1.0);
// A board that has been handled: a few specks of dust and faint scuffs.
void sprinkleDust(QPainter& p, Rng& rng, QSize area);

// The whole photograph: the copper under an unevenly thick mask, then the parts that populate queues into the
// layers (silkscreen, pads, low parts, tall parts), handling marks and the camera's finish. rng is drawn on in
// that order; populate runs after the mask and may draw on it too. size is the layout's; the picture has scale
// pixels per layout unit.
QImage photographBoard(QSize size, Rng& rng, const std::vector<Trace>& traces, const std::vector<QPolygonF>& pours,
                       const std::vector<QPointF>& vias, const std::function<void(Layers&)>& populate,
                       double scale = 1.0);
