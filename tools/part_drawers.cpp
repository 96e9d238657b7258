/*
 * Builds a picture of a circuit board part by part. Each function takes a Layers and a position
 * and appends drawing steps to its silk, pads, low and high lists; nothing is painted during the
 * call. The lambdas capture by value, so the steps can be replayed after the caller's locals are
 * gone. Parts that take an angle draw their body and pads in their own rotated frame through
 * inPartFrame, while labels are first placed with partToBoard or plain offsets and then drawn in
 * board coordinates, so text stays upright. usbTypeB is the one function that uses shared state
 * besides Layers: it draws its random strokes from rng at call time.
 */
#include "part_drawers.h"

#include "drawing_kit.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace {

// Lets a step draw in the part's own frame: origin at c, x axis turned by angle degrees.
Layers::Step inPartFrame(QPointF c, double angle, Layers::Step draw) {
    // The closure holds copies of c, angle and draw, so the returned step does not depend on the
    // caller's variables when it runs later.
    return [=](QPainter& p) { drawInFrame(p, c, angle, draw); };
}

// Maps points of the part's own frame onto the board, for what is drawn in board coordinates (upright text).
QTransform partToBoard(QPointF c, double angle) { return QTransform().translate(c.x(), c.y()).rotate(angle); }

}  // namespace

void pinHeader(Layers& L, QPointF c, int pins, double angle) {
    // The body is exactly one pitch per pin long and centred on the origin. For example, 3 pins
    // give a body from -1.5 to +1.5 pitches.
    const double len = pins * kPitch;
    // The body height is one pitch plus 0.3 above and below, centred on the row axis y = 0 where
    // the posts sit.
    const QRectF body(-len / 2, -kPitch / 2 - 0.3, len, kPitch + 0.6);
    L.low.push_back(inPartFrame(c, angle, [=](QPainter& p) {
        dropShadow(p, rectPath(body, 0.8), 1.6, {1.6, 2.2}, 0.6);
        plasticBlock(p, body, 0.8, 36);
        // Moulding notches between the pin positions.
        p.setPen(QPen(grey(8, 200), 1.0));
        // There are pins - 1 notch pairs, one on each boundary between neighbouring posts. Each
        // pair is a 1.2-long tick in from the top edge and one in from the bottom edge. With pins
        // <= 1 this loop draws nothing.
        for (int i = 1; i < pins; ++i) {
            const double x = body.left() + i * kPitch;
            p.drawLine(QPointF(x, body.top() + 0.2), QPointF(x, body.top() + 1.4));
            p.drawLine(QPointF(x, body.bottom() - 1.4), QPointF(x, body.bottom() - 0.2));
        }
        // Post i sits at left + (i + 0.5) pitches, which keeps the row symmetric about the origin.
        // With 2 pins the posts are at ±kPitch/2.
        for (int i = 0; i < pins; ++i) headerPost(p, QPointF(body.left() + (i + 0.5) * kPitch, 0));
    }));
}

// The cap body is two pitches long plus 1.0 of overhang at each end, so it spans two adjacent
// posts centred on c. It goes on the high list, apart from the header steps on the low list.
void jumperCap(Layers& L, QPointF c, double angle) {
    const QRectF body(-kPitch - 1.0, -kPitch / 2 - 0.9, 2 * kPitch + 2.0, kPitch + 1.8);
    L.high.push_back(inPartFrame(c, angle, [=](QPainter& p) {
        dropShadow(p, rectPath(body, 1.4), 2.8, {3.4, 4.4}, 0.75);
        // Sloped sides.
        roundedSides(p, body, 1.4, {{0.0, grey(92)}, {0.25, grey(40)}, {0.75, grey(22)}, {1.0, grey(6)}});
        // Glossy top face reflecting the lamp.
        const QRectF top = body.adjusted(1.5, 1.4, -1.5, -1.6);
        // The top face is inset 1.5 at the ends and 1.4/1.6 at top and bottom, which leaves a
        // slightly deeper band of side visible along the lower edge.
        litFace(p, top, 0.8, {{0.0, grey(104)}, {0.45, grey(52)}, {1.0, grey(30)}});
        p.setPen(QPen(grey(190, 150), 0.8));
        // A thin light line sits 0.4 below the top face's upper edge and stops 1 short of each
        // end.
        p.drawLine(QPointF(top.left() + 1, top.top() + 0.4), QPointF(top.right() - 1, top.top() + 0.4));
        // Open end with a post tip inside.
        p.setPen(Qt::NoPen);
        p.setBrush(grey(6));
        // The dark opening spans x from top.right() - 5.0 to top.right() - 1.2, centred at
        // top.right() - 3.1 and vertically on y = 0.
        p.drawRoundedRect(QRectF(top.right() - 5.0, -1.9, 3.8, 3.8), 0.6, 0.6);
        p.setBrush(QColor(196, 156, 66));
        // The gold square spans top.right() - 3.9 to - 2.3, so its centre, top.right() - 3.1,
        // matches the opening's centre.
        p.drawRect(QRectF(top.right() - 3.9, -0.8, 1.6, 1.6));
    }));
}

// ---------------------------------------------------------------- surface-mount parts

void chipPart(Layers& L, QPointF c, double angle, Chip kind, const QString& refdes, int labelSide, double len,
              double wid) {
    // The label is only added when refdes is non-empty. The pads and body are always drawn.
    if (!refdes.isEmpty()) {
        // std::remainder folds the angle into [-90, 90]. A magnitude above 45 counts as vertical:
        // 90 gives 90 and 270 gives -90, both vertical, while 135 gives -45 and stays horizontal.
        const bool vertical = std::abs(std::remainder(angle, 180.0)) > 45;
        // labelSide is a multiplier, so its sign picks the side and its size scales the gap. A
        // vertical part is labelled 5.5 per unit sideways in x, a horizontal one 8.0 per unit in
        // y.
        const QPointF at = vertical ? c + QPointF(labelSide * 5.5, 0) : c + QPointF(0, labelSide * 8.0);
        // A vertical part's label is left-aligned when labelSide is positive and right-aligned
        // otherwise. A horizontal part's label is centred. The label is placed in board
        // coordinates, not through inPartFrame, so it is never rotated.
        const Qt::Alignment align = vertical ? (labelSide > 0 ? Qt::AlignLeft : Qt::AlignRight) : Qt::AlignHCenter;
        L.silk.push_back([=](QPainter& p) { silkText(p, at, refdes, 6, align); });
    }
    L.pads.push_back(inPartFrame(c, angle, [=](QPainter& p) {
        // Each pad is 3.4 long and 0.6 wider than the body on each side. The left pad runs from
        // 1.2 outside the body end to 2.2 inside it.
        tinnedPad(p, QRectF(-len / 2 - 1.2, -wid / 2 - 0.6, 3.4, wid + 1.2));
        // The right pad mirrors the left one: from len/2 - 2.2 to len/2 + 1.2.
        tinnedPad(p, QRectF(len / 2 - 2.2, -wid / 2 - 0.6, 3.4, wid + 1.2));
    }));
    L.low.push_back(inPartFrame(c, angle, [=](QPainter& p) {
        const QRectF body(-len / 2, -wid / 2, len, wid);
        dropShadow(p, rectPath(body), 0.9, {0.7, 0.9}, 0.55);
        // Chip::Resistor gets a flat dark body with a darker inset band. Every other Chip value
        // gets the tan vertical gradient.
        if (kind == Chip::Resistor) {
            p.fillRect(body, grey(24));
            p.fillRect(QRectF(body.left() + 1.6, body.top() + 0.3, len - 3.2, wid - 0.6), grey(18));
        } else {
            const QLinearGradient g = linearGradient(body.topLeft(), body.bottomLeft(),
                                                     {{0.0, QColor(196, 160, 110)}, {1.0, QColor(138, 104, 66)}});
            p.fillRect(body, g);
        }
        // Both 1.6-wide metal end caps share one top-to-bottom gradient and are painted after the
        // body fill, so they cover its ends.
        const QLinearGradient cap = linearGradient(body.topLeft(), body.bottomLeft(),
                                                   {{0.0, QColor(236, 236, 232)}, {1.0, QColor(150, 150, 146)}});
        p.fillRect(QRectF(body.left(), body.top(), 1.6, wid), cap);
        p.fillRect(QRectF(body.right() - 1.6, body.top(), 1.6, wid), cap);
    }));
}

void soic(Layers& L, QPointF c, double angle, int perSide, double pitch, double bodyLen, double bodyWid,
          const QString& mark1, const QString& mark2, const QString& refdes) {
    // span is the distance between the first and last lead centres. With 4 leads at pitch 5 it is
    // 15, putting the leads at -7.5, -2.5, 2.5 and 7.5.
    const double span = (perSide - 1) * pitch;
    L.silk.push_back(inPartFrame(c, angle, [=](QPainter& p) {
        p.setPen(silkPen(1.0));
        // The silk end bars sit 2.0 beyond each end of the body and run the body's width. The
        // second bar reuses -x0 to mirror the first.
        const double x0 = -bodyLen / 2 - 2.0;
        p.drawLine(QPointF(x0, -bodyWid / 2), QPointF(x0, bodyWid / 2));
        p.drawLine(QPointF(-x0, -bodyWid / 2), QPointF(-x0, bodyWid / 2));
        p.setBrush(kSilk);
        // The silk dot sits 1.5 past the left bar and 6.5 below the lower body edge in the part
        // frame, so it turns with the part.
        p.drawEllipse(QPointF(x0 - 1.5, bodyWid / 2 + 6.5), 1.0, 1.0);
    }));
    if (!refdes.isEmpty()) {
        // The label anchor is set in the part frame and then mapped to the board. Example: angle
        // 90, c = (100, 50), bodyWid 20: (0, -21.5) rotates to (21.5, 0) and shifts to (121.5,
        // 50).
        const QTransform t = partToBoard(c, angle);
        const QPointF at = t.map(QPointF(0, -bodyWid / 2 - 11.5));
        L.silk.push_back([=](QPainter& p) { silkText(p, at, refdes, 7, Qt::AlignHCenter); });
    }
    L.pads.push_back(inPartFrame(c, angle, [=](QPainter& p) {
        for (int i = 0; i < perSide; ++i) {
            const double x = -span / 2 + i * pitch;
            // The pads are 0.6 pitch wide and 5.6 long. On the +y side they start 0.4 outside the
            // body edge.
            tinnedPad(p, QRectF(x - pitch * 0.3, bodyWid / 2 + 0.4, pitch * 0.6, 5.6));
            // The -y pads span -bodyWid/2 - 6.0 to -bodyWid/2 - 0.4, the mirror of the +y row.
            tinnedPad(p, QRectF(x - pitch * 0.3, -bodyWid / 2 - 6.0, pitch * 0.6, 5.6));
        }
    }));
    L.low.push_back(inPartFrame(c, angle, [=](QPainter& p) {
        const QRectF body(-bodyLen / 2, -bodyWid / 2, bodyLen, bodyWid);
        dropShadow(p, rectPath(body, 0.8), 1.8, {1.4, 1.8}, 0.6);
        for (int i = 0; i < perSide; ++i) {
            const double x = -span / 2 + i * pitch;
            for (int side : {-1, 1}) {
                // Leads are 0.4 pitch wide, narrower than the 0.6-pitch pads, and 4.8 long. Each
                // reaches 0.5 under the body edge on either side, so the body drawn later hides
                // its inner end.
                const QRectF lead(x - pitch * 0.2, side > 0 ? bodyWid / 2 - 0.5 : -bodyWid / 2 - 4.3, pitch * 0.4, 4.8);
                // The gradient runs outward from the body edge along y in the direction of side,
                // so both rows get the same highlight band at 45 % of the lead's length.
                const QLinearGradient g = linearGradient(QPointF(0, side * bodyWid / 2),
                                                         QPointF(0, side * (bodyWid / 2 + 4.5)),
                                                         {{0.0, grey(150)}, {0.45, grey(240)}, {1.0, grey(170)}});
                p.fillRect(lead, g);
            }
        }
        // The body is painted after the leads so that it covers their overlapping ends.
        plasticBlock(p, body, 0.8, 40);
        p.setPen(Qt::NoPen);
        p.setBrush(grey(24));
        // The dimple sits 2.8 in from the lower-left body corner, the same corner the silk dot
        // marks.
        p.drawEllipse(QPointF(body.left() + 2.8, body.bottom() - 2.8), 1.4, 1.4);
        p.setFont(silkFont(5));
        p.setPen(grey(150, 200));
        // mark1 goes in the upper half of the body and mark2 in the lower half. Each rect is
        // shifted right by 1, and the two overlap by 1 around the centre line.
        p.drawText(body.adjusted(1, 0.5, 0, -body.height() / 2 + 0.5), Qt::AlignCenter, mark1);
        p.drawText(body.adjusted(1, body.height() / 2 - 0.5, 0, -0.5), Qt::AlignCenter, mark2);
    }));
}

void qfp(Layers& L, QPointF c, double body, int perSide, double pitch, const QString& mark1, const QString& mark2,
         const QString& refdes) {
    // span is the distance between the first and last lead on one side, as in soic. The part is
    // always drawn unrotated (frame angle 0), and body is the side of the square.
    const double span = (perSide - 1) * pitch;
    L.silk.push_back(inPartFrame(c, 0, [=](QPainter& p) {
        p.setPen(silkPen(1.0));
        // e is half the side of the silk square, 1.5 outside the body. k is the length of each
        // corner tick.
        const double e = body / 2 + 1.5;
        const double k = 3.5;
        // Each pass draws the ticks of one corner and then turns the painter 90 degrees about the
        // part origin. After four passes the frame is back where it started, so the dot below is
        // drawn unrotated.
        for (int s = 0; s < 4; ++s) {
            p.drawLine(QPointF(-e, -e), QPointF(-e + k, -e));
            p.drawLine(QPointF(-e, -e), QPointF(-e, -e + k));
            p.rotate(90);
        }
        p.setBrush(kSilk);
        // The dot is 4 beyond the top-left silk corner in both axes.
        p.drawEllipse(QPointF(-e - 4, -e - 4), 1.3, 1.3);
    }));
    // The label anchor sits 14 right of the body and 10 above it. Unlike the other parts, it is
    // pushed whether or not refdes is empty.
    const QPointF labelAt = c + QPointF(body / 2 + 14, -body / 2 - 10);
    L.silk.push_back([=](QPainter& p) { silkText(p, labelAt, refdes, 7, Qt::AlignHCenter); });
    L.pads.push_back(inPartFrame(c, 0, [=](QPainter& p) {
        // Each pass lays one side's pads along the right edge, from 0.6 outside the body to 7.0
        // outside it, then rotates 90 degrees. Four passes cover all sides.
        for (int s = 0; s < 4; ++s) {
            for (int i = 0; i < perSide; ++i) {
                const double y = -span / 2 + i * pitch;
                tinnedPad(p, QRectF(body / 2 + 0.6, y - pitch * 0.3, 6.4, pitch * 0.6), 0.3);
            }
            p.rotate(90);
        }
    }));
    L.low.push_back(inPartFrame(c, 0, [=](QPainter& p) {
        const QRectF r(-body / 2, -body / 2, body, body);
        dropShadow(p, rectPath(r, 1.2), 2.2, {1.8, 2.3}, 0.6);
        for (int s = 0; s < 4; ++s) {
            for (int i = 0; i < perSide; ++i) {
                const double y = -span / 2 + i * pitch;
                // The gradient runs outward in x from the body edge to 5 beyond it. Rotating the
                // painter carries it to the other three sides.
                const QLinearGradient g = linearGradient(QPointF(body / 2, 0), QPointF(body / 2 + 5, 0),
                                                         {{0.0, grey(140)}, {0.4, grey(238)}, {1.0, grey(175)}});
                // Leads run from 0.5 under the body edge to 4.9 beyond it.
                p.fillRect(QRectF(body / 2 - 0.5, y - pitch * 0.2, 5.4, pitch * 0.4), g);
            }
            p.rotate(90);
        }
        // The body is painted after all four lead rows so that it covers their inner ends.
        plasticBlock(p, r, 1.2, 40);
        p.setPen(Qt::NoPen);
        // The dimple is 5 in from the top-left corner, the same corner as the silk dot.
        const QRadialGradient dimple = radialGradient(QPointF(-body / 2 + 5, -body / 2 + 5), 2.4,
                                                      {{0.0, grey(18)}, {0.8, grey(28)}, {1.0, grey(70)}});
        p.setBrush(dimple);
        p.drawEllipse(QPointF(-body / 2 + 5, -body / 2 + 5), 2.4, 2.4);
        p.setPen(grey(160, 210));
        p.setFont(silkFont(6, true));
        // mark1 fills an 8-high band ending at the centre line, in a bold 6 font. mark2 fills a
        // 7-high band starting 1 below the centre.
        p.drawText(QRectF(-body / 2, -8, body, 8), Qt::AlignCenter, mark1);
        p.setFont(silkFont(5));
        p.drawText(QRectF(-body / 2, 1, body, 7), Qt::AlignCenter, mark2);
    }));
}

// ---------------------------------------------------------------- larger parts

void mountingHole(Layers& L, QPointF c) {
    // The hole is drawn only on the pads list. It has no silk and no body.
    L.pads.push_back([=](QPainter& p) {
        litDome(p, c, 11.5, QPointF(-4, -4),
                {{0.0, QColor(246, 246, 240)}, {0.55, QColor(200, 201, 196)}, {1.0, QColor(150, 151, 148)}});
        // Looking down the plated bore: the far, lit wall shows at the lower right.
        const QRadialGradient bore = radialGradient(
            c + QPointF(1.6, 1.6), 6.5, c + QPointF(3.0, 3.0),
            {{0.0, QColor(10, 12, 10)}, {0.7, QColor(16, 18, 16)}, {1.0, QColor(110, 108, 96)}});
        // The 6.2-radius bore sits inside the 11.5-radius plated ring.
        p.setBrush(bore);
        p.drawEllipse(c, 6.2, 6.2);
        // The darker 4.8 disc is shifted 0.8 up and left, so more of the lighter bore edge stays
        // visible toward the lower right.
        p.setBrush(QColor(0, 0, 0, 200));
        p.drawEllipse(c + QPointF(-0.8, -0.8), 4.8, 4.8);
    });
}

void led3mm(Layers& L, QPointF c) {
    // The silk arc starts at 60 degrees and sweeps 240, ending at 300. Qt counts angles
    // counter-clockwise from the +x axis. closeSubpath then joins the ends with a straight chord
    // at x = c.x + 4.5 (9 × cos 60), giving a flat on the +x side.
    L.silk.push_back([=](QPainter& p) {
        silkOutline(p);
        QPainterPath outline;
        outline.arcMoveTo(QRectF(c.x() - 9, c.y() - 9, 18, 18), 60);
        outline.arcTo(QRectF(c.x() - 9, c.y() - 9, 18, 18), 60, 240);
        outline.closeSubpath();
        p.drawPath(outline);
    });
    L.high.push_back([=](QPainter& p) {
        // Flange with the flat on the cathode side, then the domed lens.
        QPainterPath flange;
        flange.addEllipse(c, 7.0, 7.0);
        QPainterPath cut;
        // The 4-wide, 16-tall rectangle starts 5.6 right of centre. Subtracting it from the
        // 7-radius disc cuts a flat on the +x side, matching the silk flat.
        cut.addRect(QRectF(c.x() + 5.6, c.y() - 8, 4, 16));
        flange = flange.subtracted(cut);
        dropShadow(p, flange, 2.4, {2.6, 3.2}, 0.6);
        const QRadialGradient fg = radialGradient(
            c, 7.0, c + QPointF(-2, -2),
            {{0.0, QColor(120, 230, 120, 235)}, {0.8, QColor(30, 150, 50, 235)}, {1.0, QColor(10, 80, 25, 240)}});
        p.setPen(Qt::NoPen);
        p.setBrush(fg);
        p.drawPath(flange);
        // The lens dome's 5.6 radius equals the flat's offset, so the dome just touches the cut
        // edge.
        litDome(p, c, 5.6, QPointF(-1.8, -2.0),
                {{0.0, QColor(190, 255, 190)},
                 {0.35, QColor(70, 215, 90)},
                 {0.9, QColor(20, 140, 45)},
                 {1.0, QColor(12, 100, 35)}});
        // Lead frame seen through the lens.
        p.setBrush(QColor(30, 70, 30, 110));
        // The two translucent rectangles are drawn over the dome: a larger one left of centre and
        // a smaller one right of it.
        p.drawRect(QRectF(c.x() - 3.0, c.y() - 0.8, 2.6, 1.8));
        p.drawRect(QRectF(c.x() + 0.8, c.y() - 0.6, 2.0, 1.2));
        p.setBrush(QColor(255, 255, 255, 210));
        p.drawEllipse(c + QPointF(-2.0, -2.2), 1.5, 1.1);
    });
}

void crystal(Layers& L, QPointF c, const QString& refdes, const QString& marking) {
    // The can is 34 × 13 and centred on c.
    const QRectF can(c.x() - 17, c.y() - 6.5, 34, 13);
    L.silk.push_back([=](QPainter& p) {
        silkOutline(p);
        // The silk outline is 2.5 outside the can on every side, with corner radius 8.
        p.drawRoundedRect(can.adjusted(-2.5, -2.5, 2.5, 2.5), 8, 8);
        // The label is anchored 9 left of the can's left end, on the centre line.
        silkText(p, QPointF(can.left() - 9, c.y()), refdes, 7, Qt::AlignHCenter);
    });
    L.pads.push_back([=](QPainter& p) {
        // Each pad is 9 wide. It extends 1.5 past its can end and 7.5 under the can, and is 8 tall
        // around c.y.
        tinnedPad(p, QRectF(can.left() - 1.5, c.y() - 4, 9, 8));
        tinnedPad(p, QRectF(can.right() - 7.5, c.y() - 4, 9, 8));
    });
    L.high.push_back([=](QPainter& p) {
        // A 6.5 corner radius is half the can's 13 height, so the ends come out fully rounded.
        const QPainterPath shape = rectPath(can, 6.5);
        dropShadow(p, shape, 2.6, {2.6, 3.4}, 0.6);
        const QLinearGradient g = linearGradient(
            can.topLeft(), can.bottomLeft(),
            {{0.0, grey(120)}, {0.22, grey(244)}, {0.5, grey(196)}, {0.85, grey(120)}, {1.0, grey(80)}});
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawPath(shape);
        const QLinearGradient top = linearGradient(can.topLeft(), can.bottomRight(),
                                                   {{0.0, grey(230)}, {1.0, grey(170)}});
        p.setBrush(top);
        // The top face is inset 2.2 on every side, with a smaller radius of 4.5 to keep it inside
        // the rounded body.
        p.drawRoundedRect(can.adjusted(2.2, 2.2, -2.2, -2.2), 4.5, 4.5);
        p.setPen(grey(110, 170));
        p.setFont(silkFont(5));
        p.drawText(can, Qt::AlignCenter, marking);
    });
}

void radialElectrolytic(Layers& L, QPointF c, double r, const QString& refdes) {
    L.silk.push_back([=](QPainter& p) {
        silkOutline(p);
        // The silk ring is 2.5 larger than the can radius r.
        p.drawEllipse(c, r + 2.5, r + 2.5);
        silkText(p, c + QPointF(-r - 2, -r - 3), "+", 9, Qt::AlignHCenter, true);
        silkText(p, c + QPointF(r + 10, r - 2), refdes, 7, Qt::AlignHCenter);
    });
    L.high.push_back([=](QPainter& p) {
        dropShadow(p, circlePath(c, r), 4.0, {5.0, 6.5}, 0.65);
        litDome(p, c, r, QPointF(-r * 0.3, -r * 0.3),
                {{0.0, QColor(60, 70, 120)}, {0.8, QColor(24, 30, 70)}, {1.0, QColor(10, 12, 30)}});
        // Negative marking stripe on the sleeve.
        p.setBrush(QColor(180, 190, 215));
        // drawPie angles are in sixteenths of a degree. Starting at -30 and sweeping 60 gives a
        // wedge centred on the +x side.
        p.drawPie(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), -30 * 16, 60 * 16);
        // t is 82 % of r. Because the top disc is drawn over the wedge, the stripe only shows in
        // the ring between t and r.
        const double t = r * 0.82;
        litDome(p, c, t, QPointF(-t * 0.4, -t * 0.45), {{0.0, grey(250)}, {0.5, grey(196)}, {1.0, grey(140)}});
        // Pressure vent scored into the can top.
        p.setPen(QPen(grey(95), 1.0));
        // The two dark vent lines each reach 0.55 t from centre.
        p.drawLine(c + QPointF(-t * 0.55, 0), c + QPointF(t * 0.55, 0));
        p.drawLine(c + QPointF(0, -t * 0.55), c + QPointF(0, t * 0.55));
        // The light copies are offset 1.0 down and right of the dark lines and drawn after them,
        // which gives each score a lit edge.
        p.setPen(QPen(grey(255, 160), 0.8));
        p.drawLine(c + QPointF(-t * 0.55, 1.0), c + QPointF(t * 0.55, 1.0));
        p.drawLine(c + QPointF(1.0, -t * 0.55), c + QPointF(1.0, t * 0.55));
    });
}

void smdElectrolytic(Layers& L, QPointF c, double s, const QString& refdes) {
    // base is an s × s square centred on c.
    const QRectF base(c.x() - s / 2, c.y() - s / 2, s, s);
    L.silk.push_back([=](QPainter& p) {
        silkOutline(p);
        const QRectF o = base.adjusted(-2.5, -2.5, 2.5, 2.5);
        QPolygonF poly;
        // The silk outline is 2.5 outside base, with both left corners cut by 4 units.
        poly << QPointF(o.left() + 4, o.top()) << QPointF(o.right(), o.top()) << QPointF(o.right(), o.bottom())
             << QPointF(o.left() + 4, o.bottom()) << QPointF(o.left(), o.bottom() - 4)
             << QPointF(o.left(), o.top() + 4);
        p.drawPolygon(poly);
        silkText(p, QPointF(c.x(), o.bottom() + 6), refdes, 7, Qt::AlignHCenter);
    });
    L.pads.push_back([=](QPainter& p) {
        // The pads are 6 × 5. The left one sticks 3.5 past base's left edge and the right one 3.5
        // past its right edge.
        tinnedPad(p, QRectF(base.left() - 3.5, c.y() - 2.5, 6, 5));
        tinnedPad(p, QRectF(base.right() - 2.5, c.y() - 2.5, 6, 5));
    });
    L.high.push_back([=](QPainter& p) {
        // The body uses the same chamfer on its left corners as the silk, but by 3 units instead
        // of 4.
        QPainterPath sq;
        sq.moveTo(base.left() + 3, base.top());
        sq.lineTo(base.right(), base.top());
        sq.lineTo(base.right(), base.bottom());
        sq.lineTo(base.left() + 3, base.bottom());
        sq.lineTo(base.left(), base.bottom() - 3);
        sq.lineTo(base.left(), base.top() + 3);
        sq.closeSubpath();
        dropShadow(p, sq, 3.2, {4.0, 5.0}, 0.62);
        p.setPen(Qt::NoPen);
        p.setBrush(grey(30));
        p.drawPath(sq);
        // The can top radius is 0.6 short of half the base side, so a thin rim of the base shows
        // around it.
        const double r = s / 2 - 0.6;
        litDome(p, c, r, QPointF(-r * 0.4, -r * 0.45), {{0.0, grey(250)}, {0.45, grey(200)}, {1.0, grey(120)}});
        p.setBrush(QColor(20, 20, 24, 230));
        // The chord from 135 degrees sweeping 90 covers the left side of the can top, the same
        // side as the chamfers.
        p.drawChord(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), 135 * 16, 90 * 16);
        p.setPen(QPen(grey(110), 0.9));
        // The vent cross reaches 0.45 r from centre.
        p.drawLine(c + QPointF(-r * 0.45, 0), c + QPointF(r * 0.45, 0));
        p.drawLine(c + QPointF(0, -r * 0.45), c + QPointF(0, r * 0.45));
    });
}

void tantalum(Layers& L, QPointF c, double angle, const QString& refdes) {
    const QRectF body(-6, -3.5, 12, 7);
    L.silk.push_back([=](QPainter& p) {
        // The silk bar and label anchor are mapped from the part frame to the board. The bar turns
        // with the part while the text stays upright.
        const QTransform t = partToBoard(c, angle);
        p.setPen(silkPen(1.0));
        // The bar at x = -10.5 lies 1.0 beyond the left pad's outer end at -9.5.
        p.drawLine(t.map(QLineF(-10.5, -4.5, -10.5, 4.5)));
        silkText(p, t.map(QPointF(0, -9.5)), refdes, 6, Qt::AlignHCenter);
    });
    L.pads.push_back(inPartFrame(c, angle, [=](QPainter& p) {
        tinnedPad(p, QRectF(-9.5, -3, 5.5, 6));
        tinnedPad(p, QRectF(4, -3, 5.5, 6));
    }));
    L.low.push_back(inPartFrame(c, angle, [=](QPainter& p) {
        dropShadow(p, rectPath(body, 0.8), 1.8, {1.5, 2.0}, 0.6);
        // The two grey terminations are painted first. They reach 0.5 under the body ends at x =
        // ±6.
        p.fillRect(QRectF(-8, -2, 2.5, 4), grey(205));
        p.fillRect(QRectF(5.5, -2, 2.5, 4), grey(205));
        litFace(p, body, 0.8, {{0.0, QColor(244, 198, 70)}, {0.5, QColor(222, 164, 38)}, {1.0, QColor(170, 118, 22)}});
        // The brown band spans x = -4.8 to -2.8, on the same side as the silk bar.
        p.fillRect(QRectF(-4.8, -3.0, 2.0, 6.0), QColor(120, 72, 24));
    }));
}

void sot223(Layers& L, QPointF c, const QString& refdes, const QString& marking) {
    // body is 21 × 11 and centred on c.
    const QRectF body(c.x() - 10.5, c.y() - 5.5, 21, 11);
    L.silk.push_back([=](QPainter& p) { silkText(p, QPointF(c.x() + 19, c.y() - 3), refdes, 7, Qt::AlignHCenter); });
    L.pads.push_back([=](QPainter& p) {
        // One wide pad sits above the body, from c.y - 15 to c.y - 7. The three lead pads below
        // are 7.2 apart and run from c.y + 6.5 to c.y + 13.5.
        tinnedPad(p, QRectF(c.x() - 11, c.y() - 15, 22, 8));
        for (int i = -1; i <= 1; ++i) tinnedPad(p, QRectF(c.x() + i * 7.2 - 2.3, c.y() + 6.5, 4.6, 7));
    });
    L.low.push_back([=](QPainter& p) {
        dropShadow(p, rectPath(body, 0.8), 2.0, {1.6, 2.0}, 0.6);
        const QLinearGradient tab = linearGradient(QPointF(c.x(), c.y() - 12), QPointF(c.x(), c.y() - 5),
                                                   {{0.0, grey(235)}, {1.0, grey(160)}});
        // The tab metal runs from c.y - 12.5 to c.y - 4.5, reaching 1.0 under the body's top edge
        // at c.y - 5.5.
        p.fillRect(QRectF(c.x() - 8, c.y() - 12.5, 16, 8), tab);
        // The three leads reuse the tab gradient object and reach 0.5 under the body's lower edge.
        for (int i = -1; i <= 1; ++i) p.fillRect(QRectF(c.x() + i * 7.2 - 1.2, c.y() + 5, 2.4, 6), tab);
        // The body is painted after the tab and leads so that it covers their inner ends.
        plasticBlock(p, body, 0.8, 40);
        p.setPen(grey(155, 200));
        p.setFont(silkFont(5));
        p.drawText(body, Qt::AlignCenter, marking);
    });
}

void smaDiode(Layers& L, QPointF c, const QString& refdes) {
    const QRectF body(c.x() - 7, c.y() - 4.5, 14, 9);
    L.silk.push_back([=](QPainter& p) {
        p.setPen(silkPen(1.0));
        // The silk bar stands 4 right of the body and extends 1.5 past its top and bottom edges.
        p.drawLine(QPointF(body.right() + 4, body.top() - 1.5), QPointF(body.right() + 4, body.bottom() + 1.5));
        silkText(p, QPointF(c.x(), body.top() - 6), refdes, 7, Qt::AlignHCenter);
    });
    L.pads.push_back([=](QPainter& p) {
        tinnedPad(p, QRectF(body.left() - 4, c.y() - 3.5, 6, 7));
        tinnedPad(p, QRectF(body.right() - 2, c.y() - 3.5, 6, 7));
    });
    L.low.push_back([=](QPainter& p) {
        dropShadow(p, rectPath(body, 0.8), 1.6, {1.4, 1.8}, 0.6);
        // The terminals are 3 wide and 4 tall. Each reaches 1 under the body end and 2 beyond it
        // before the body is painted over them.
        p.fillRect(QRectF(body.left() - 2, c.y() - 2, 3, 4), grey(200));
        p.fillRect(QRectF(body.right() - 1, c.y() - 2, 3, 4), grey(200));
        plasticBlock(p, body, 0.8, 40);
        // The light band is 1.8 wide and sits 3.8 in from the right edge, on the same side as the
        // silk bar.
        p.fillRect(QRectF(body.right() - 3.8, body.top() + 0.6, 1.8, body.height() - 1.2), grey(170));
    });
}

void sot23(Layers& L, QPointF c, double angle) {
    L.pads.push_back(inPartFrame(c, angle, [=](QPainter& p) {
        // Two pads sit below the axis, centred at x = ±3.5. The third is on top, centred at x = 0.
        tinnedPad(p, QRectF(-5.0, 2.2, 3.0, 3.6));
        tinnedPad(p, QRectF(2.0, 2.2, 3.0, 3.6));
        tinnedPad(p, QRectF(-1.5, -5.8, 3.0, 3.6));
    }));
    L.low.push_back(inPartFrame(c, angle, [=](QPainter& p) {
        const QRectF body(-4.5, -2.2, 9, 4.4);
        dropShadow(p, rectPath(body, 0.5), 1.0, {0.9, 1.2}, 0.55);
        // Each lead lies under its pad's centre and reaches 0.2 under the body edge. The body
        // drawn afterwards covers that overlap.
        p.fillRect(QRectF(-4.0, 2.0, 2.0, 2.6), grey(205));
        p.fillRect(QRectF(2.0, 2.0, 2.0, 2.6), grey(205));
        p.fillRect(QRectF(-1.0, -4.6, 2.0, 2.6), grey(205));
        plasticBlock(p, body, 0.5, 40);
    }));
}

void unpopulatedHeader(Layers& L, QPointF firstPin, int cols, int rows, const QString& refdes) {
    // firstPin is the centre of the top-left pin. The outline extends half a pitch plus 1 beyond
    // the outer pin centres. For 2 × 3 it is 2 kPitch + 2 wide and 3 kPitch + 2 tall.
    const QRectF outline(firstPin.x() - kPitch / 2 - 1, firstPin.y() - kPitch / 2 - 1, cols * kPitch + 2,
                         rows * kPitch + 2);
    L.silk.push_back([=](QPainter& p) {
        silkOutline(p);
        p.drawRect(outline);
        // The label is left-aligned 3 beyond the outline's right edge, on its vertical centre.
        silkText(p, QPointF(outline.right() + 3, outline.center().y()), refdes, 7, Qt::AlignLeft);
    });
    L.pads.push_back([=](QPainter& p) {
        for (int r = 0; r < rows; ++r)
            for (int col = 0; col < cols; ++col) {
                const QPointF c = firstPin + QPointF(col * kPitch, r * kPitch);
                // Only the pin at row 0, column 0 gets a square 6.2 pad. Every other pin gets a
                // round dome of the same 3.1 half-size.
                if (r == 0 && col == 0) tinnedPad(p, QRectF(c.x() - 3.1, c.y() - 3.1, 6.2, 6.2), 0.4);
                else solderDome(p, c, 3.1);
                // Every pin, the square one included, gets a dark 1.5-radius dome over its pad.
                litDome(p, c, 1.5, QPointF(0.5, 0.5),
                        {{0.0, QColor(12, 14, 12)}, {0.75, QColor(20, 22, 20)}, {1.0, QColor(120, 118, 104)}});
            }
    });
}

void fiducial(Layers& L, QPointF c) {
    L.pads.push_back([=](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(78, 88, 52));
        // A dark 4.8-radius disc is drawn first, leaving a ring around the 1.8 solder dome.
        p.drawEllipse(c, 4.8, 4.8);
        solderDome(p, c, 1.8);
    });
}

void tactSwitch(Layers& L, QPointF c, const QString& label) {
    // body is a 20 × 20 square centred on c.
    const QRectF body(c.x() - 10, c.y() - 10, 20, 20);
    L.silk.push_back([=](QPainter& p) {
        silkOutline(p);
        p.drawRect(body.adjusted(-2, -2, 2, 2));
        // The label is left-aligned 5 right of the body.
        silkText(p, QPointF(body.right() + 5, c.y()), label, 7, Qt::AlignLeft, true);
    });
    L.pads.push_back([=](QPainter& p) {
        // The four pads are 6 × 5, centred at x = ±11.5 and y = ±7 from c.
        for (QPointF d : {QPointF(-1, -1), QPointF(1, -1), QPointF(-1, 1), QPointF(1, 1)})
            tinnedPad(p, QRectF(c.x() + d.x() * 11.5 - 3, c.y() + d.y() * 7 - 2.5, 6, 5));
    });
    L.high.push_back([=](QPainter& p) {
        dropShadow(p, rectPath(body, 1), 3.0, {3.0, 4.0}, 0.65);
        p.setPen(Qt::NoPen);
        // The legs are centred at x = ±11, y = ±7. They reach 0.8 inside the body's edge and are
        // painted before the body, which covers that part.
        for (QPointF d : {QPointF(-1, -1), QPointF(1, -1), QPointF(-1, 1), QPointF(1, 1)})
            p.fillRect(QRectF(c.x() + d.x() * 11 - 1.8, c.y() + d.y() * 7 - 1.2, 3.6, 2.4), grey(210));
        plasticBlock(p, body, 1, 40);
        // The plate is inset 1.5 and shaded diagonally. The 5.5-radius knob is drawn last, on top
        // of it.
        const QRectF plate = body.adjusted(1.5, 1.5, -1.5, -1.5);
        const QLinearGradient g = linearGradient(plate.topLeft(), plate.bottomRight(),
                                                 {{0.0, grey(238)}, {0.5, grey(190)}, {1.0, grey(140)}});
        p.setBrush(g);
        p.drawRect(plate);
        const QRadialGradient knob = radialGradient(c, 5.5, c + QPointF(-2, -2),
                                                    {{0.0, grey(92)}, {0.6, grey(40)}, {1.0, grey(14)}});
        p.setBrush(knob);
        p.drawEllipse(c, 5.5, 5.5);
    });
}

void testPoint(Layers& L, QPointF c, const QString& label) {
    L.silk.push_back([=](QPainter& p) {
        silkOutline(p);
        // The silk ring's 5.5 radius is larger than the 3.8 solder dome.
        p.drawEllipse(c, 5.5, 5.5);
        silkText(p, c + QPointF(0, 11), label, 6, Qt::AlignHCenter);
    });
    L.pads.push_back([=](QPainter& p) {
        solderDome(p, c, 3.8);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(20, 22, 20));
        // The dark dot is offset 0.4 down and right from the centre.
        p.drawEllipse(c + QPointF(0.4, 0.4), 1.2, 1.2);
    });
}

// ---------------------------------------------------------------- connectors

void usbTypeB(Layers& L, Rng& rng, double cy, const QString& label) {
    // Only cy sets the connector's position. Its x extent is fixed at -4 to 68.
    const QRectF shell(-4, cy - 24, 72, 48);
    std::vector<QLineF> brush;
    // The 70 strokes are generated once here, at call time, so every replay of the step draws the
    // same strokes. Each stroke takes three rng.range calls: a y within 1 of the shell's top and
    // bottom, a start x up to 20 short of the right edge, and a length between 8 and 40.
    for (int i = 0; i < 70; ++i) {
        const double y = rng.range(shell.top() + 1, shell.bottom() - 1);
        const double x = rng.range(shell.left(), shell.right() - 20);
        brush.emplace_back(x, y, x + rng.range(8, 40), y);
    }
    std::vector<int> brushShade;
    // One rng.uniform call per stroke, made after all the range calls, picks black or white.
    // Together with the strokes this advances rng by 210 range and 70 uniform draws.
    for (std::size_t i = 0; i < brush.size(); ++i) brushShade.push_back(rng.uniform() < 0.5 ? 0 : 255);

    L.silk.push_back([=](QPainter& p) {
        silkOutline(p);
        // The silk rectangle reaches x = 83.5, enclosing the through-hole pins at x = 74 and 80.
        p.drawRect(QRectF(-2, cy - 26.5, 85.5, 53));
        silkText(p, QPointF(82, cy - 32), label, 7, Qt::AlignHCenter, true);
    });
    L.pads.push_back([=](QPainter& p) {
        // The four pins form two columns: at x = 74 they are 4.5 above and below cy, at x = 80
        // they are 9 above and below.
        for (QPointF pin : {QPointF(74, cy - 4.5), QPointF(74, cy + 4.5), QPointF(80, cy - 9), QPointF(80, cy + 9)})
            solderDome(p, pin, 3.0);
        // The pads for the side tabs span x = 22 to 38, one above the shell (cy - 31 to cy - 23)
        // and one below it (cy + 23 to cy + 31).
        tinnedPad(p, QRectF(22, cy - 31, 16, 8), 3);
        tinnedPad(p, QRectF(22, cy + 23, 16, 8), 3);
    });
    L.high.push_back([=](QPainter& p) {
        dropShadow(p, rectPath(shell, 1.5), 4.5, {5.0, 6.5}, 0.7);
        // Side tabs bent down into the board.
        for (double y : {cy - 28, cy + 23}) {
            const QLinearGradient tg = linearGradient(QPointF(0, y), QPointF(0, y + 5),
                                                      {{0.0, grey(225)}, {1.0, grey(150)}});
            // The bent tabs are 10 wide at x = 25 to 35, inside the tab pads' x range.
            p.fillRect(QRectF(25, y, 10, 5), tg);
        }
        const QLinearGradient g = linearGradient(
            shell.topLeft(), QPointF(shell.left() + 30, shell.bottom() + 10),
            {{0.0, grey(238)}, {0.35, grey(205)}, {0.6, grey(226)}, {1.0, grey(160)}});
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawRoundedRect(shell, 1.5, 1.5);
        // The strokes are drawn over the shell fill at alpha 22, so each one only faintly lightens
        // or darkens it.
        for (std::size_t i = 0; i < brush.size(); ++i) {
            p.setPen(QPen(grey(brushShade[i], 22), 0.8));
            p.drawLine(brush[i]);
        }
        // Rolled front lip and folded rear cover.
        const QLinearGradient lip = linearGradient(QPointF(shell.left(), 0), QPointF(shell.left() + 5, 0),
                                                   {{0.0, grey(120)}, {1.0, grey(215)}});
        // The 5-wide lip is painted over the stroked shell's left edge.
        p.fillRect(QRectF(shell.left(), shell.top(), 5, shell.height()), lip);
        const QLinearGradient rear = linearGradient(QPointF(56, 0), QPointF(68, 0),
                                                    {{0.0, grey(190)}, {1.0, grey(150)}});
        p.fillRect(QRectF(57, shell.top() + 1, 11, shell.height() - 2), rear);
        p.setPen(QPen(grey(90), 1.0));
        // A dark line at x = 57 followed by a light one at x = 58 draws the fold along the rear
        // cover's left edge.
        p.drawLine(QPointF(57, shell.top() + 1), QPointF(57, shell.bottom() - 1));
        p.setPen(QPen(grey(250, 200), 1.0));
        p.drawLine(QPointF(58, shell.top() + 1), QPointF(58, shell.bottom() - 1));
        // Grounding springs stamped into the top.
        for (double y : {cy - 15, cy + 9}) {
            // The outline is an open three-sided shape around x = 8 to 22, open on the right. It
            // is stroked only, with no brush.
            QPainterPath cut;
            cut.moveTo(22, y - 3);
            cut.lineTo(8, y - 3);
            cut.lineTo(8, y + 3);
            cut.lineTo(22, y + 3);
            const QLinearGradient tg = linearGradient(QPointF(8, 0), QPointF(22, 0),
                                                      {{0.0, grey(160)}, {1.0, grey(230)}});
            p.setPen(Qt::NoPen);
            p.setBrush(tg);
            // The spring tongue is filled first, inside the cut outline and 1 short of its left
            // end.
            p.drawRect(QRectF(9, y - 2, 13, 4));
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(grey(60), 1.0));
            p.drawPath(cut);
            p.setPen(QPen(grey(255, 180), 0.8));
            p.drawLine(QPointF(8.5, y + 3.8), QPointF(22, y + 3.8));
        }
        // Embossed dimples.
        for (QPointF d : {QPointF(40, cy - 10), QPointF(40, cy + 10)}) {
            // Both dimples are at x = 40, 10 above and 10 below cy.
            litDome(p, d, 3.0, QPointF(1.0, 1.0), {{0.0, grey(250)}, {0.7, grey(200)}, {1.0, grey(130)}});
        }
        // Edge highlights.
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(grey(255, 200), 1.0));
        // A light line runs along the top edge. The bottom and right edges get dark lines, inset 2
        // at the ends.
        p.drawLine(QPointF(shell.left() + 2, shell.top() + 0.5), QPointF(shell.right() - 2, shell.top() + 0.5));
        p.setPen(QPen(grey(70, 220), 1.0));
        p.drawLine(QPointF(shell.left() + 2, shell.bottom() - 0.5), QPointF(shell.right() - 2, shell.bottom() - 0.5));
        p.drawLine(QPointF(shell.right() - 0.5, shell.top() + 2), QPointF(shell.right() - 0.5, shell.bottom() - 2));
    });
}

void dcJack(Layers& L, double cy, const QString& label) {
    // The flange spans x = -3 to 10 and the body x = 10 to 57, so they meet at x = 10. The flange
    // is 6 taller than the body.
    const QRectF flange(-3, cy - 19, 13, 38);
    const QRectF body(10, cy - 16, 47, 32);
    L.silk.push_back([=](QPainter& p) {
        silkOutline(p);
        // The silk rectangle spans x = -1 to 60, 43 tall, around both the flange and the body.
        p.drawRect(QRectF(-1, cy - 21.5, 61, 43));
        silkText(p, QPointF(5, cy - 29), label, 7, Qt::AlignLeft, true);
    });
    L.pads.push_back([=](QPainter& p) {
        // The rear pad spans x = 56 to 70 on the centre line. The side pad spans x = 30 to 42
        // below the body.
        tinnedPad(p, QRectF(56, cy - 6, 14, 12), 3);
        tinnedPad(p, QRectF(30, cy + 15, 12, 10), 3);
    });
    L.high.push_back([=](QPainter& p) {
        // The flange and body are united into one path so they cast a single shadow.
        QPainterPath shape = rectPath(flange, 1.5).united(rectPath(body, 2.5));
        dropShadow(p, shape, 4.5, {5.5, 7.0}, 0.72);
        // Contact lugs leaving the body.
        const QLinearGradient lug = linearGradient(QPointF(0, cy - 4), QPointF(0, cy + 4),
                                                   {{0.0, grey(240)}, {1.0, grey(140)}});
        // The lugs are painted before the body. The rear lug starts 2 inside the body's right end
        // at 57, and the body covers that part.
        p.fillRect(QRectF(55, cy - 3.5, 11, 7), lug);
        p.fillRect(QRectF(33, cy + 14, 6, 8), lug);
        // The body is shaded first and the flange second, so the flange's edge lies over the body
        // where they meet.
        for (const QRectF& r : {body, flange})
            roundedSides(p, r, 2,
                         {{0.0, grey(78)}, {0.12, grey(52)}, {0.5, grey(36)}, {0.9, grey(22)}, {1.0, grey(12)}});
        p.setPen(QPen(grey(120, 150), 1.0));
        p.drawLine(QPointF(flange.left() + 1, flange.top() + 0.5), QPointF(flange.right() - 1, flange.top() + 0.5));
        p.drawLine(QPointF(body.left() + 1, body.top() + 0.5), QPointF(body.right() - 2, body.top() + 0.5));
        p.setPen(QPen(grey(8), 1.0));
        // The dark seam is drawn at the flange's right edge over the body's height.
        p.drawLine(QPointF(flange.right(), body.top()), QPointF(flange.right(), body.bottom()));
        // Moulded recess on top.
        const QRectF recess(22, cy - 9, 28, 18);
        p.setPen(Qt::NoPen);
        p.setBrush(grey(26));
        // The recess spans x = 22 to 50 and is 18 tall around cy. edgeLines then lines its borders
        // with dark and light strokes.
        p.drawRoundedRect(recess, 1.5, 1.5);
        edgeLines(p, recess, 1, grey(6), grey(90, 180));
    });
}

void bncSocket(Layers& L, QPointF edge, const QString& label) {
    const double x = edge.x();
    const double cy = edge.y();
    // Every piece is placed left of edge.x. base spans x - 130 to x - 80, nut and collar follow,
    // and the barrel ends at x - 5.
    const QRectF base(x - 130, cy - 25, 50, 50);
    const QRectF nut(x - 80, cy - 20, 12, 40);
    const QRectF collar(x - 68, cy - 17, 5, 34);
    const QRectF barrel(x - 63, cy - 15, 58, 30);
    // rim spans x - 8 to x - 2, overlapping the barrel's last 3 units. It is drawn after the
    // barrel, so it covers them.
    const QRectF rim(x - 8, cy - 16, 6, 32);
    // Each stop is bright scaled by an integer percentage, truncated. For bright 252 the stops are
    // 75, 151, 252, 201, 131, 90 and 55. The peak sits at 26 % from the top edge.
    auto cylinder = [](double top, double bottom, int bright) {
        return linearGradient(QPointF(0, top), QPointF(0, bottom),
                              {{0.0, grey(bright * 30 / 100)},
                               {0.08, grey(bright * 60 / 100)},
                               {0.26, grey(bright)},
                               {0.4, grey(bright * 80 / 100)},
                               {0.65, grey(bright * 52 / 100)},
                               {0.88, grey(bright * 36 / 100)},
                               {1.0, grey(bright * 22 / 100)}});
    };
    L.silk.push_back([=](QPainter& p) {
        silkOutline(p);
        p.drawRect(base.adjusted(-3, -3, 3, 3));
        // The label is anchored 155 left of edge.x, beyond the base.
        silkText(p, QPointF(x - 155, cy), label, 9, Qt::AlignHCenter, true);
    });
    // The only pad is a solder dome 6.5 left of the base, on the centre line.
    L.pads.push_back([=](QPainter& p) { solderDome(p, QPointF(x - 136.5, cy), 3.4); });
    L.high.push_back([=](QPainter& p) {
        dropShadow(p, rectPath(base, 2), 4.0, {4.5, 6.0}, 0.7);
        // The nut, collar, barrel and rim are united so the front parts cast one shadow, separate
        // from the base's shadow.
        QPainterPath front =
            rectPath(nut).united(rectPath(collar)).united(rectPath(barrel, 2)).united(rectPath(rim, 2));
        dropShadow(p, front, 5.0, {7.0, 9.0}, 0.62);

        // Nickel-plated body block.
        litFace(p, base, 2, {{0.0, grey(214)}, {0.5, grey(168)}, {1.0, grey(112)}});
        const QRectF topFace = base.adjusted(4, 4, -4, -4);
        litFace(p, topFace, 0, {{0.0, grey(200)}, {0.55, grey(178)}, {1.0, grey(150)}});
        edgeLines(p, topFace, 0, grey(250, 200), grey(80, 200));

        // Hex nut seen across its flats: three faces.
        const double h = nut.height();
        // The three nut faces split its height 25 % / 50 % / 25 %. The middle, brightest face,
        // shade 236, is the one facing the viewer.
        const QRectF faces[3] = {QRectF(nut.left(), nut.top(), nut.width(), h * 0.25),
                                 QRectF(nut.left(), nut.top() + h * 0.25, nut.width(), h * 0.5),
                                 QRectF(nut.left(), nut.top() + h * 0.75, nut.width(), h * 0.25)};
        const int faceShade[3] = {196, 236, 110};
        for (int i = 0; i < 3; ++i) {
            const QLinearGradient fg = linearGradient(
                faces[i].topLeft(), faces[i].bottomLeft(),
                {{0.0, grey(std::min(255, faceShade[i] + 12))}, {1.0, grey(faceShade[i] - 30)}});
            p.fillRect(faces[i], fg);
        }
        p.setPen(QPen(grey(60, 160), 0.8));
        p.drawLine(QPointF(nut.right() - 0.4, nut.top()), QPointF(nut.right() - 0.4, nut.bottom()));

        p.setPen(Qt::NoPen);
        p.setBrush(cylinder(collar.top(), collar.bottom(), 235));
        p.drawRect(collar);
        p.setBrush(cylinder(barrel.top(), barrel.bottom(), 252));
        p.drawRoundedRect(barrel, 2, 2);
        // Groove behind the bayonet studs.
        for (double gx : {x - 52, x - 17}) {
            p.fillRect(QRectF(gx, barrel.top() + 0.5, 1.2, barrel.height() - 1), QColor(40, 40, 44, 160));
            p.fillRect(QRectF(gx + 1.2, barrel.top() + 0.5, 1.0, barrel.height() - 1), QColor(255, 255, 255, 90));
        }
        // Bayonet studs.
        for (double y : {barrel.top() - 3.5, barrel.bottom() - 1.0}) {
            const QRectF stud(x - 35, y, 7, 4.5);
            const QLinearGradient sg = linearGradient(stud.topLeft(), stud.topRight(),
                                                      {{0.0, grey(120)}, {0.35, grey(245)}, {1.0, grey(110)}});
            p.setBrush(sg);
            p.drawRoundedRect(stud, 1.5, 1.5);
        }
        // The rim is drawn after the barrel and studs so that it covers the barrel's last 3 units.
        p.setBrush(cylinder(rim.top(), rim.bottom(), 245));
        p.drawRoundedRect(rim, 2, 2);
        p.setPen(QPen(grey(50, 180), 0.8));
        p.drawLine(QPointF(rim.left(), rim.top() + 2), QPointF(rim.left(), rim.bottom() - 2));
    });
}

void boxHeader(Layers& L, QPointF c, const QString& refdes, const QString& label) {
    // The shroud is 28 × 96 and centred on c.
    const QRectF shroud(c.x() - 14, c.y() - 48, 28, 96);
    L.silk.push_back([=](QPainter& p) {
        silkOutline(p);
        p.drawRect(shroud.adjusted(-2.5, -2.5, 2.5, 2.5));
        QPolygonF tri;
        // The solid silk triangle sits 5 to 9 left of the shroud, between c.y - 31 and c.y - 25,
        // and points toward it.
        tri << QPointF(shroud.left() - 9, c.y() - 31) << QPointF(shroud.left() - 5, c.y() - 28)
            << QPointF(shroud.left() - 9, c.y() - 25);
        p.setBrush(kSilk);
        p.drawPolygon(tri);
        silkText(p, QPointF(c.x(), shroud.top() - 11), refdes, 7, Qt::AlignHCenter);
        silkText(p, QPointF(c.x(), shroud.bottom() + 11), label, 7, Qt::AlignHCenter, true);
    });
    L.high.push_back([=](QPainter& p) {
        dropShadow(p, rectPath(shroud, 1.5), 4.0, {4.5, 6.0}, 0.7);
        plasticBlock(p, shroud, 1.5, 38);
        // The well is inset 3.2 from the shroud on every side.
        const QRectF well = shroud.adjusted(3.2, 3.2, -3.2, -3.2);
        const QLinearGradient wg = linearGradient(well.topLeft(), well.topRight(),
                                                  {{0.0, grey(8)}, {0.2, grey(20)}, {1.0, grey(28)}});
        p.setPen(Qt::NoPen);
        p.setBrush(wg);
        p.drawRect(well);
        // Inner walls: the one facing the light is lit.
        p.fillRect(QRectF(well.left(), well.bottom() - 1.6, well.width(), 1.6), grey(70));
        p.fillRect(QRectF(well.right() - 1.6, well.top(), 1.6, well.height()), grey(62));
        p.fillRect(QRectF(well.left(), well.top(), well.width(), 1.4), grey(4));
        // Polarising key slot in the right wall.
        const QRectF key(shroud.right() - 3.4, c.y() - 8, 3.4, 16);
        p.fillRect(key, grey(14));
        p.fillRect(QRectF(key.left(), key.bottom() - 1.2, key.width(), 1.2), grey(80));
        // The 2 × 8 posts are centred on c: columns at ±0.5 pitch and rows from -3.5 to +3.5
        // pitches. They are drawn after the well so they sit on top of it.
        for (int row = 0; row < 8; ++row)
            for (int col = 0; col < 2; ++col)
                headerPost(p, QPointF(c.x() + (col - 0.5) * kPitch, c.y() + (row - 3.5) * kPitch));
        // Pin 1 arrow moulded into the shroud.
        QPolygonF arrow;
        // The moulded arrow spans c.y - 30.5 to c.y - 26.5 just inside the shroud's left edge,
        // beside the silk triangle.
        arrow << QPointF(shroud.left() + 0.6, c.y() - 30.5) << QPointF(shroud.left() + 2.8, c.y() - 28.5)
              << QPointF(shroud.left() + 0.6, c.y() - 26.5);
        p.setBrush(grey(110));
        p.drawPolygon(arrow);
    });
}
