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
void qfp(Layers& L, QPointF c, double body, int perSide, double pitch, const QString& mark1,
         const QString& mark2, const QString& refdes);
// Moulded tantalum capacitor; the band marks the positive end (towards -x before rotation).
void tantalum(Layers& L, QPointF c, double angle, const QString& refdes);
void sot223(Layers& L, QPointF c);
void smaDiode(Layers& L, QPointF c);
void sot23(Layers& L, QPointF c, double angle);

void mountingHole(Layers& L, QPointF c);
void led3mm(Layers& L, QPointF c);
void crystal(Layers& L, QPointF c);
void radialElectrolytic(Layers& L, QPointF c, double r);
void smdElectrolytic(Layers& L, QPointF c, double s);
void unpopulatedHeader(Layers& L, QPointF firstPin, int cols, int rows, const QString& refdes);
// Bare copper target for the placement machine, in a clear window of the mask.
void fiducial(Layers& L, QPointF c);
void tactSwitch(Layers& L, QPointF c, const QString& label);
void testPoint(Layers& L, QPointF c, const QString& label);

void usbTypeB(Layers& L, Rng& rng);
void dcJack(Layers& L);
void bncSocket(Layers& L, double cy, const QString& label);
void boxHeader(Layers& L, QPointF c);
