#pragma once

// Drawing primitives for rendered photographs of circuit boards: materials,
// soft shadows, track geometry, silkscreen text and the small shaded shapes
// (pads, solder, plastic, posts) that the part drawers are built from.

#include <QColor>
#include <QFont>
#include <QGradient>
#include <QPainter>
#include <QPainterPath>

#include <functional>
#include <initializer_list>
#include <vector>

constexpr double kPitch = 8.0;  // 0.1 inch at the scale of the photo

inline const QColor kLaminate(27, 92, 52);
inline const QColor kCopper(44, 116, 60);
inline const QColor kSilk(238, 240, 232);

inline QColor grey(int v, int alpha = 255) { return QColor(v, v, v, alpha); }

QFont silkFont(int pixelSize, bool bold = false);

// Draws with the origin moved to at and the x axis turned by angle degrees; the painter's state is restored
// afterwards.
void drawInFrame(QPainter& p, QPointF at, double angle, const std::function<void(QPainter&)>& draw);

// Colour stops of a gradient, by position from 0 to 1.
using GradientStops = std::initializer_list<QGradientStop>;
QLinearGradient linearGradient(QPointF from, QPointF to, GradientStops stops);
QRadialGradient radialGradient(QPointF centre, double radius, GradientStops stops);
QRadialGradient radialGradient(QPointF centre, double radius, QPointF focus, GradientStops stops);

// Three box blur passes in each direction over a w x h plane: close to a Gaussian.
void boxBlur(std::vector<float>& buf, int w, int h, int radius);
// Soft shadow of a shape, cast by a light above the top-left of the board.
void dropShadow(QPainter& p, const QPainterPath& shape, double blur, QPointF offset, double opacity);
QPainterPath rectPath(const QRectF& r, double radius = 0);
QPainterPath circlePath(QPointF c, double r);

// Inserts 45 degree bends so that every segment is horizontal, vertical or diagonal.
std::vector<QPointF> octilinear(std::initializer_list<QPointF> waypoints);
QPainterPath polyline(const std::vector<QPointF>& pts);

// A flat face lit from the top left: r filled without an outline, the stops running from its top-left to its
// bottom-right corner.
void litFace(QPainter& p, const QRectF& r, double radius, GradientStops stops);
// A body whose rounded sides fall away from the lamp: r filled without an outline, the stops running from its
// top edge to its bottom edge.
void roundedSides(QPainter& p, const QRectF& r, double radius, GradientStops stops);
// A round face or dome: the circle of radius r around c filled without an outline, the stops running outwards
// from the highlight at c + highlight.
void litDome(QPainter& p, QPointF c, double r, QPointF highlight, GradientStops stops);

void tinnedPad(QPainter& p, const QRectF& r, double radius = 0.5);
// A solder joint or round pad: a shallow silver dome.
void solderDome(QPainter& p, QPointF c, double r);
void silkText(QPainter& p, QPointF at, const QString& text, int px, Qt::Alignment align, bool bold = false,
              double angle = 0);
QPen silkPen(double width = 1.1);
// Sets the painter up for silkscreen outlines: ink lines, nothing filled.
void silkOutline(QPainter& p);
// One-pixel lines just inside r's edges, stopping inset short of the corners: upperLeft along the top and
// left edges, lowerRight along the bottom and right ones. Under the lamp at the top left a raised face has a
// light upper-left edge and a sunk one a light lower-right edge.
void edgeLines(QPainter& p, const QRectF& r, double inset, const QColor& upperLeft, const QColor& lowerRight);
// Black moulded plastic seen from above, lit from the top left.
void plasticBlock(QPainter& p, const QRectF& r, double radius, int base = 34);
// Square gold-plated header post seen end-on.
void headerPost(QPainter& p, QPointF c);
