#pragma once

// Drawers for the parts of a board. Each one queues its silkscreen, pads and
// body into the layers rather than painting at once, so that the whole board
// is composed layer by layer. Positions are in photo pixels (kPitch to 0.1 inch).

#include "layers.h"
#include "rng.h"

#include <QPointF>
#include <QString>

// Single row pin header along x, centred on c.
void pinHeader(Layers& L, QPointF c, int pins, double angle = 0);
// Jumper shunt covering two neighbouring posts; centre is between the two posts.
void jumperCap(Layers& L, QPointF c, double angle = 0);

enum class Chip { Resistor, Capacitor };

void chipPart(Layers& L, QPointF c, double angle, Chip kind, const QString& refdes = {}, int labelSide = 1,
              double len = 7.6, double wid = 4.4);
// Gull-wing IC with leads on the two long sides; the long axis runs along x before rotation.
void soic(Layers& L, QPointF c, double angle, int perSide, double pitch, double bodyLen, double bodyWid,
          const QString& mark1, const QString& mark2, const QString& refdes);
void qfp(Layers& L, QPointF c, double body, int perSide, double pitch, const QString& mark1, const QString& mark2,
         const QString& refdes);
// Moulded tantalum capacitor; the band marks the positive end (towards -x before rotation).
void tantalum(Layers& L, QPointF c, double angle, const QString& refdes);
void sot223(Layers& L, QPointF c, const QString& refdes, const QString& marking);
void smaDiode(Layers& L, QPointF c, const QString& refdes);
void sot23(Layers& L, QPointF c, double angle);

void mountingHole(Layers& L, QPointF c);
void led3mm(Layers& L, QPointF c);
// Metal can crystal lying flat, long axis along x; marking is printed on the can.
void crystal(Layers& L, QPointF c, const QString& refdes, const QString& marking);
void radialElectrolytic(Layers& L, QPointF c, double r, const QString& refdes);
void smdElectrolytic(Layers& L, QPointF c, double s, const QString& refdes);
void unpopulatedHeader(Layers& L, QPointF firstPin, int cols, int rows, const QString& refdes);
// Bare copper target for the placement machine, in a clear window of the mask.
void fiducial(Layers& L, QPointF c);
void tactSwitch(Layers& L, QPointF c, const QString& label);
void testPoint(Layers& L, QPointF c, const QString& label);

// Edge connectors. The USB socket and the DC jack overhang the left board edge (x = 0) with their axis at
// height cy; the BNC socket reaches out to the right board edge at edge.x() with its axis at edge.y().
// The USB socket draws its brushed-metal streaks from rng.
void usbTypeB(Layers& L, Rng& rng, double cy, const QString& label);
void dcJack(Layers& L, double cy, const QString& label);
void bncSocket(Layers& L, QPointF edge, const QString& label);
// 2x8 shrouded header standing vertically, centred on c; pin 1 at the top left.
void boxHeader(Layers& L, QPointF c, const QString& refdes, const QString& label);
