// Renders the board photograph shown in the main window and writes it as a
// progressive JPEG with an embedded sRGB profile. This file is the board's
// layout: where its tracks, pours, vias and parts go; the drawing itself is
// done by the kit (drawing_kit, part_drawers, board_passes).
//
//   make_board_photo <output.jpg>

#include "board_passes.h"
#include "drawing_kit.h"
#include "jpeg_export.h"
#include "layers.h"
#include "part_drawers.h"
#include "rng.h"
#include "srgb_icc.h"
#include "tool_output.h"

#include <QImage>
#include <QPainter>
#include <QSize>

#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

// Layout size in pixels; every coordinate below is in this space, with kPitch (8) as the 0.1 inch
// grid, and the scale factor is passed to photographBoard separately.
constexpr int kWidth = 600;
constexpr int kHeight = 446;
// Passed unchanged to jpeg_set_quality, on libjpeg's 0 to 100 scale.
constexpr int kJpegQuality = 90;

// Each Trace pairs a copper width, from 1.4 for signals up to 5.0 for the supply, with a polyline.
// Track ends line up with parts placed in populate, so moving a part means moving its track ends
// too: the USB data pair at y 191.5 and 200.5 sits 4.5 either side of the socket's y of 196.
std::vector<Trace> boardTraces() {
    std::vector<Trace> t;
    auto add = [&](double w, std::initializer_list<QPointF> pts) { t.push_back({w, octilinear(pts)}); };

    // Power: DC jack -> reverse-protection diode -> regulator -> VEXT jumper post.
    add(5.0, {{62, 352.5}, {96, 352.5}});
    // The step from 136,352.5 to 142.8,345.5 is 6.8 across and 7 up, not exactly 45 degrees, so
    // octilinear inserts a bend in it.
    add(5.0, {{114, 352.5}, {136, 352.5}, {142.8, 345.5}});
    // The three power-jumper tracks use x 34.5, 50.5 and 42.5, one kPitch apart around the
    // three-pin header placed at 42.5,254.5; this one ends on the left column, labelled VEXT.
    add(5.0, {{150, 313}, {150, 300}, {40, 300}, {34.5, 294.5}, {34.5, 254.5}});
    add(4.0, {{166, 325}, {180, 325}, {190, 335}});
    // VUSB from the USB socket to the other end of the power jumper.
    add(4.0, {{80, 205}, {90, 215}, {90, 238}, {73, 254.5}, {50.5, 254.5}});
    // Jumper common to the logic supply.
    add(4.0, {{42.5, 254.5}, {42.5, 282}, {50, 289.5}, {170, 289.5}, {182, 277.5}, {182, 230}, {213, 212}});
    // USB data pair.
    add(1.6, {{74, 191.5}, {100, 191.5}, {106, 188}, {130, 188}});
    add(1.6, {{74, 200.5}, {100, 200.5}, {110, 192}, {130, 192}});
    // USB bridge to the MCU.
    for (int i = 0; i < 4; ++i)
        add(1.5, {{150, 184.0 + i * 4}, {170, 178.0 + i * 4 * 0.75}, {193, 170 + i * 3.0}, {204, 170 + i * 3.0}});
    // Programming header to the MCU.
    for (int i = 0; i < 5; ++i) {
        // x = 27.5 + 8i gives 27.5, 35.5, 43.5, 51.5 and 59.5, five columns one kPitch apart
        // centred on the five-pin header at 43.5; each track also steps down 3.5 per index so they
        // stay apart, e.g. i = 2 runs at y 153 and then 159.
        const double x = 27.5 + i * 8;
        add(1.5, {{x, 126.5},
                  {x, 134},
                  {x + 12 - i * 0.5, 146 + i * 3.5},
                  {160, 146 + i * 3.5},
                  {180, 152 + i * 3.5},
                  {186, 152 + i * 3.5}});
    }
    // LED and its resistor.
    add(1.6, {{52, 97.5}, {108, 97.5}});
    // The LED tracks stop at x 108 and restart at 116, four either side of R1 at 112,97.5.
    add(1.6, {{116, 97.5}, {140, 97.5}, {152, 109.5}, {152, 120}});
    // Crystal to the MCU.
    add(1.5, {{213, 128}, {205, 136}, {205, 150}, {216, 158}});
    // The crystal tracks leave at x 213 and 243, fifteen either side of Y1 at 228.
    add(1.5, {{243, 128}, {252, 137}, {252, 148}, {240, 158}});
    // EEPROM.
    for (int i = 0; i < 4; ++i)
        add(1.4, {{246 + i * 3.0, 158},
                  {262 + i * 3.0, 142},
                  {262 + i * 3.0, 130 - i * 2.0},
                  {294 + i * 4.0, 118 - i * 2.0},
                  {294 + i * 4.0, 110.5}});
    // MCU to the line buffer and on to the 16-pin connector.
    for (int i = 0; i < 7; ++i) {
        // Seven parallel tracks three apart (y 170 to 188) climb to 113 + 4i at the line buffer,
        // e.g. i = 6 goes from y 188 to 137 at x 410.
        const double y = 170 + i * 3;
        add(1.4, {{252, y},
                  {300 + i * 3.0, y},
                  {338 + i * 3.0, y - 38 - i * 1.0},
                  {380, 113 + i * 4.0},
                  {410, 113 + i * 4.0}});
    }
    for (int i = 0; i < 7; ++i) {
        const double y = 113 + i * 4;
        // Spreads the buffer's 4 pixel spacing to kPitch: i = 0 runs from y 113 to 96.5, i = 6
        // from 137 to 144.5, on the grid 96.5 + 8k; the track after the loop ends on 160.5, which
        // is k = 8.
        const double target = 96.5 + i * 8;
        add(1.4, {{430, y}, {440, y}, {452, target}, {500, target}});
    }
    add(1.4, {{430, 141}, {444, 155}, {470, 155}, {478, 160.5}, {500, 160.5}});
    // Bias jumpers.
    add(1.6, {{418, 32}, {406, 44}, {406, 70}});
    add(1.6, {{434, 44}, {446, 56}, {446, 70}});
    add(1.6, {{406, 80}, {406, 92}, {396, 102}, {300, 102}, {292, 94}, {292, 88}});
    add(1.6, {{446, 80}, {446, 100}});
    // Analog inputs: BNC centre pins to the front-end amplifiers.
    add(2.0, {{463.5, 262.5}, {412, 262.5}});
    add(2.0, {{396, 262.5}, {360, 262.5}, {346, 248.5}, {338, 248.5}});
    add(2.0, {{463.5, 360.5}, {440, 360.5}, {424, 376.5}, {416, 376.5}, {410, 370.5}, {410, 350}, {400, 340}});
    add(1.6, {{372.5, 334.5}, {358, 320}, {345, 320}, {338, 327.5}});
    add(1.6, {{372.5, 346.5}, {356, 362}, {336, 362}, {330, 357.5}});
    add(1.6, {{372.5, 388.5}, {352, 388.5}, {345, 381.5}, {345, 374}});
    add(1.6, {{388.5, 388.5}, {400, 400}, {400, 412}, {330, 412}, {326, 408}, {326, 402}});
    // Amplifiers to the converter.
    add(1.6, {{326, 272.5}, {326, 284}, {292, 284}, {276, 290}});
    add(1.6, {{330, 357.5}, {330, 364}, {300, 334}, {284, 334}, {276, 326}, {276, 310}});
    // Converter to the MCU.
    for (int i = 0; i < 6; ++i)
        add(1.4, {{248 + i * 4.0, 290}, {248 + i * 4.0, 262}, {216 + i * 3.0, 230}, {216 + i * 3.0, 206}});
    // Expansion footprint and reset.
    for (int i = 0; i < 5; ++i) {
        const double x = 160 + i * 8.0;
        const double y = 70 - i * 3.5;
        // Each track leaves x 160 + 8i at y 48 and turns at its own height, 70 - 3.5i, so i = 0
        // runs at 70 and i = 4 at 56, before ending on 294 + 4i at y 90.5.
        add(1.4, {{x, 48}, {x, y}, {268 + i * 6.0, y}, {294 + i * 4.0, y + 20 - i * 2.0}, {294 + i * 4.0, 90.5}});
    }
    add(1.4, {{160, 40}, {160, 28}, {120, 28}, {111.5, 38}});
    add(1.4, {{111.5, 52}, {132, 52}, {150, 70}, {150, 84}, {178, 84}});
    add(1.4, {{190, 84}, {196, 90}, {196, 100}});
    add(1.6, {{88.5, 38}, {76, 38}});
    add(1.4, {{192, 40}, {208, 24}, {380, 24}, {396, 40}, {396, 56}});
    add(1.4, {{176, 40}, {192, 24}});
    // Ground return and decoupling around the power section.
    add(4.0, {{137, 392}, {186, 392}, {200, 378}, {216, 378}});
    add(2.0, {{146, 262}, {146, 283}, {152, 289.5}});
    add(1.4, {{110, 226}, {110, 216}, {100, 206}, {90, 206}});
    add(1.4, {{104, 238}, {104, 246}, {110, 248}});
    add(1.4, {{130, 224}, {120, 224}, {116, 228}});
    add(1.4, {{150, 224}, {156, 218}});
    add(3.0, {{434, 412}, {380, 412}, {376, 416}, {160, 416}, {150, 406}, {150, 404}});
    add(1.4, {{486, 412}, {560, 412}, {574, 398}, {574, 330}});
    add(1.4, {{552, 200}, {566, 186}, {566, 120}, {570, 116}});
    add(1.4, {{540, 200}, {530, 210}, {490, 210}, {478, 198}, {478, 172}, {500, 168.5}});
    // Reference.
    add(1.6, {{320, 398.5}, {300, 398.5}, {290, 388.5}, {264, 388.5}, {256, 380.5}, {256, 310}});
    return t;
}

// Three copper areas as polygons in layout pixels, returned as analog, digital, power; their cut
// corners, such as 352,242 to 368,226, keep to 45 degrees like the tracks.
std::vector<QPolygonF> boardPours() {
    QPolygonF analog;
    analog << QPointF(196, 242) << QPointF(352, 242) << QPointF(368, 226) << QPointF(412, 226) << QPointF(412, 318)
           << QPointF(350, 318) << QPointF(340, 406) << QPointF(196, 406) << QPointF(186, 396) << QPointF(186, 252);
    QPolygonF digital;
    digital << QPointF(268, 62) << QPointF(392, 62) << QPointF(404, 50) << QPointF(470, 50) << QPointF(470, 206)
            << QPointF(280, 206) << QPointF(268, 194);
    QPolygonF power;
    power << QPointF(92, 312) << QPointF(176, 312) << QPointF(176, 404) << QPointF(96, 404) << QPointF(90, 398);
    return {analog, digital, power};
}

// Several fixed vias sit on track ends, e.g. 152,120, 292,88 and 190,335, so those tracks finish
// on a via.
std::vector<QPointF> boardVias() {
    std::vector<QPointF> v = {
        {152, 120},   {292, 88},  {446, 100}, {345, 374}, {326, 402}, {190, 335}, {186, 152}, {186, 155.5}, {186, 159},
        {186, 162.5}, {186, 166}, {232, 142}, {200, 226}, {260, 226}, {300, 150}, {360, 300}, {230, 380},   {210, 300},
        {310, 220},   {120, 300}, {120, 280}, {450, 200}, {392, 90},  {160, 60},  {340, 60},  {104, 140},   {110, 248},
        {140, 420},   {470, 420}, {520, 200}, {580, 200}, {570, 60},  {380, 440}, {250, 60},  {275, 355},   {130, 250},
        {196, 100},   {76, 38},   {396, 56},  {110, 248}, {574, 330}, {318, 300}, {318, 310}, {240, 330},   {250, 340},
        {200, 260},   {272, 230}, {340, 200}, {360, 140}, {390, 200}, {440, 190}, {100, 420}, {60, 420},    {30, 300},
        {30, 210},    {560, 60},  {540, 30},  {520, 60},  {230, 60},
    };
    // Stitching rings around the mounting holes.
    for (QPointF c : {QPointF(14, 14), QPointF(586, 14), QPointF(14, 432), QPointF(586, 432)})
        for (int i = 0; i < 8; ++i) {
            // Eight positions 45 degrees apart starting at 22.5 degrees, so none lies on the
            // horizontal or vertical through the hole; at radius 18, i = 0 lands 16.6 across and
            // 6.9 down from the centre.
            const double a = i * M_PI / 4 + M_PI / 8;
            v.push_back(c + QPointF(std::cos(a) * 18, std::sin(a) * 18));
        }
    return v;
}

// Queues drawing steps instead of painting: the silkscreen lambda goes straight into L.silk, the
// part functions receive L, and rng is handed only to usbTypeB.
void populate(Layers& L, Rng& rng) {
    // Silkscreen-only artwork.
    L.silk.push_back([](QPainter& p) {
        silkText(p, QPointF(136, 428), "ZK-WAVE-410", 13, Qt::AlignLeft, true);
        silkText(p, QPointF(236, 428), "REV B", 9, Qt::AlignLeft);
        // Blank field for the serial number sticker.
        p.setPen(Qt::NoPen);
        p.setBrush(kSilk);
        p.drawRect(QRectF(292, 420, 52, 15));
        p.setPen(grey(40));
        p.setFont(silkFont(7));
        p.drawText(QRectF(294, 420, 20, 15), Qt::AlignVCenter | Qt::AlignLeft, "S/N");
        // Labels of the user-settable parts.
        silkText(p, QPointF(30, 97.5), "PWR", 7, Qt::AlignRight, true);
        silkText(p, QPointF(60, 97.5), "LED", 7, Qt::AlignLeft, true);
        silkText(p, QPointF(27, 254.5), "VEXT", 7, Qt::AlignRight, true);
        silkText(p, QPointF(58, 254.5), "VUSB", 7, Qt::AlignLeft, true);
        silkText(p, QPointF(410, 38), "5V", 7, Qt::AlignRight, true);
        silkText(p, QPointF(442, 38), "GND", 7, Qt::AlignLeft, true);
        silkText(p, QPointF(364.5, 340.5), "UNI", 7, Qt::AlignRight, true);
        silkText(p, QPointF(396.5, 340.5), "BIP", 7, Qt::AlignLeft, true);
        silkText(p, QPointF(364.5, 388.5), "2.5V", 7, Qt::AlignRight, true);
        silkText(p, QPointF(396.5, 388.5), "10V", 7, Qt::AlignLeft, true);
        silkText(p, QPointF(380.5, 377.5), "5V", 6, Qt::AlignHCenter, true);
        silkText(p, QPointF(43.5, 144), "J2", 6, Qt::AlignHCenter);
        silkText(p, QPointF(80, 246), "JP1", 6, Qt::AlignHCenter);
        silkText(p, QPointF(426, 62), "JP2", 6, Qt::AlignHCenter);
        silkText(p, QPointF(380.5, 316), "JP3", 6, Qt::AlignHCenter);
        // From here the rectangles are ink outlines only, each framing a header about 5 pixels
        // beyond its outer pin centres: the first spans x 22.5 to 64.5 and y 121 to 132 around
        // columns 27.5 to 59.5 on y 126.5.
        silkOutline(p);
        p.drawRect(QRectF(22.5, 121, 42, 11));
        p.drawRect(QRectF(29.5, 249, 26, 11));
        // One frame, 413.5 to 438.5 by 26.5 to 49.5, covers both bias rows at y 32 and 44.
        p.drawRect(QRectF(413.5, 26.5, 25, 23));
        // Likewise one frame for the two rows at y 334.5 and 346.5.
        p.drawRect(QRectF(367.5, 329, 26, 23));
        p.drawRect(QRectF(367.5, 383, 26, 11));
    });

    // Filler first, low parts.
    qfp(L, {228, 182}, 38, 11, 3.0, "ZKM48", "2231 A1", "U1");
    soic(L, {140, 196}, 90, 8, 4.0, 33, 13, "ZU20", "E 2230", "U3");
    soic(L, {300, 100}, 0, 4, 4.0, 17, 13, "ZE8", "K64", "U4");
    soic(L, {420, 125}, 90, 7, 4.0, 29, 13, "ZB24", "4", "U5");
    soic(L, {330, 262}, 0, 4, 4.0, 17, 13, "ZA2", "07", "U7");
    soic(L, {330, 347}, 0, 4, 4.0, 17, 13, "ZA2", "07", "U8");
    soic(L, {262, 300}, 0, 8, 4.0, 33, 13, "ZC16", "B 21", "U9");
    sot23(L, {322, 395}, 90);
    sot223(L, {150, 330}, "U6", "ZR33");
    // D2 at x 105 fills the gap between the jack track ending at 96 and the next one starting at
    // 114.
    smaDiode(L, {105, 352.5}, "D2");

    chipPart(L, {112, 97.5}, 0, Chip::Resistor, "R1", -1);
    chipPart(L, {196, 164}, 90, Chip::Capacitor);
    chipPart(L, {262, 212}, 0, Chip::Capacitor, "C9");
    chipPart(L, {196, 206}, 90, Chip::Capacitor);
    chipPart(L, {262, 152}, 0, Chip::Capacitor, "C6", -1);
    chipPart(L, {204, 110}, 0, Chip::Capacitor, "C7", -1);
    chipPart(L, {252, 110}, 0, Chip::Capacitor, "C8", -1);
    // Turned 90 degrees: the bias track ends at y 70 and the next starts at 80, five either side
    // of 75.
    chipPart(L, {406, 75}, 90, Chip::Resistor, "R20", -1);
    chipPart(L, {446, 75}, 90, Chip::Resistor, "R21");
    // The BNC2 track stops at 412 and the next starts at 396, eight either side of R30 at 404.
    chipPart(L, {404, 262.5}, 0, Chip::Resistor, "R30", -1);
    chipPart(L, {404, 284}, 0, Chip::Capacitor, "C30");
    chipPart(L, {404, 360.5}, 90, Chip::Resistor);
    chipPart(L, {300, 244}, 0, Chip::Resistor, "ZR33");
    chipPart(L, {300, 230}, 0, Chip::Capacitor, "C31", -1);
    chipPart(L, {358, 286}, 90, Chip::Capacitor, "C32", -1);
    chipPart(L, {300, 372}, 0, Chip::Resistor, "R34");
    chipPart(L, {345, 376}, 90, Chip::Resistor, "R35", -1);
    chipPart(L, {296, 330}, 0, Chip::Capacitor, "C33", -1);
    chipPart(L, {464, 100}, 90, Chip::Resistor);
    chipPart(L, {464, 116}, 90, Chip::Resistor);
    chipPart(L, {464, 132}, 90, Chip::Resistor);
    chipPart(L, {464, 148}, 90, Chip::Resistor);
    chipPart(L, {112, 158}, 90, Chip::Capacitor, "C10");
    chipPart(L, {164, 218}, 0, Chip::Capacitor, "C11");
    chipPart(L, {128, 313}, 0, Chip::Capacitor, "C12", -1);
    chipPart(L, {180, 300}, 90, Chip::Capacitor, "C13");
    chipPart(L, {556, 110}, 90, Chip::Resistor);
    chipPart(L, {570, 110}, 90, Chip::Resistor, "R40");
    chipPart(L, {556, 140}, 90, Chip::Capacitor, "C40", -1);
    chipPart(L, {328, 82}, 0, Chip::Capacitor, "C14", -1);
    chipPart(L, {232, 244}, 0, Chip::Resistor, "R5", -1);
    chipPart(L, {232, 256}, 0, Chip::Resistor, "R6");
    chipPart(L, {448, 150}, 90, Chip::Capacitor, "C15", -1);
    chipPart(L, {306, 290}, 0, Chip::Capacitor);
    chipPart(L, {356, 262}, 90, Chip::Resistor);
    chipPart(L, {356, 347}, 90, Chip::Resistor);
    chipPart(L, {140, 224}, 0, Chip::Resistor, "R3");
    chipPart(L, {140, 168}, 0, Chip::Resistor, "R2", -1);
    chipPart(L, {72, 40}, 90, Chip::Capacitor, "C17", -1);
    chipPart(L, {184, 84}, 0, Chip::Resistor, "R4");
    chipPart(L, {546, 200}, 0, Chip::Resistor);
    chipPart(L, {244, 404}, 0, Chip::Capacitor);
    chipPart(L, {216, 380}, 90, Chip::Capacitor, "C16", -1);
    chipPart(L, {440, 412}, 0, Chip::Resistor, "R41");
    chipPart(L, {480, 412}, 0, Chip::Resistor, "R42");
    tantalum(L, {160, 244}, 0, "C18");
    tantalum(L, {385, 300}, 90, "C34");
    testPoint(L, {120, 262}, "GND");
    testPoint(L, {146, 262}, "3V3");
    sot23(L, {110, 232}, 0);
    tactSwitch(L, {100, 45}, "RST");
    unpopulatedHeader(L, {160, 40}, 5, 2, "J4");
    fiducial(L, {56, 70});
    fiducial(L, {562, 212});
    fiducial(L, {520, 430});
    testPoint(L, {370, 240}, "AIN");

    // Parts the user sets or plugs into.
    pinHeader(L, {43.5, 126.5}, 5);
    pinHeader(L, {42.5, 254.5}, 3);
    pinHeader(L, {426, 32}, 3);
    pinHeader(L, {426, 44}, 3);
    pinHeader(L, {380.5, 334.5}, 3);
    pinHeader(L, {380.5, 346.5}, 3);
    pinHeader(L, {380.5, 388.5}, 3);
    jumperCap(L, {38.5, 254.5});
    jumperCap(L, {422, 32});
    jumperCap(L, {430, 44});
    jumperCap(L, {376.5, 334.5});
    jumperCap(L, {376.5, 346.5});
    jumperCap(L, {384.5, 388.5});

    // Same four centres as the via rings in boardVias; the two lists must be changed together.
    for (QPointF c : {QPointF(14, 14), QPointF(586, 14), QPointF(14, 432), QPointF(586, 432)}) mountingHole(L, c);

    // Tall parts last so that their shadows fall over the rest.
    crystal(L, {228, 128}, "Y1", "16.000");
    smdElectrolytic(L, {196, 346}, 20, "C2");
    radialElectrolytic(L, {124, 392}, 13, "C1");
    led3mm(L, {48, 97.5});
    boxHeader(L, {508.5, 124.5}, "J5", "DIO");
    // The jack and USB socket take only a y, 352.5 and 196, matching the power track from x 62 and
    // the centre of the data pair.
    dcJack(L, 352.5, "DC IN");
    usbTypeB(L, rng, 196, "USB");
    // Centred on the right edge at x = kWidth; its centre-pin track starts at 463.5 on the same y.
    bncSocket(L, {kWidth, 262.5}, "BNC2");
    bncSocket(L, {kWidth, 360.5}, "BNC1");
}

QImage renderBoard(double scale) {
    // Seeded with the same constant on each call. The populate lambda captures rng by reference,
    // so it uses the same object photographBoard receives and must not be kept past this call.
    Rng rng(0x5A4B574156453431ull);
    return photographBoard(
        QSize(kWidth, kHeight), rng, boardTraces(), boardPours(), boardVias(), [&](Layers& L) { populate(L, rng); },
        scale);
}

}  // namespace

// make_board_photo [--2x] <output.jpg>: with --2x, the same board at two
// pixels per layout pixel, for screens that have them.
int main(int argc, char** argv) {
    // --2x is recognised only as the first argument. It is removed by copying the program name
    // into argv[1] and advancing argv, so prog --2x out.jpg reaches runPictureGenerator as argc 2
    // with prog, out.jpg.
    double scale = 1.0;
    if (argc > 1 && std::string(argv[1]) == "--2x") {
        scale = 2.0;
        argv[1] = argv[0];
        --argc;
        ++argv;
    }
    return runPictureGenerator(argc, argv, "[--2x] <output.jpg>", [scale](const std::string& path, std::string* error) {
        // Rendering and building the sRGB profile happen inside the callback rather than before
        // runPictureGenerator is called.
        return writeProgressiveJpeg(renderBoard(scale), path, kJpegQuality, buildSrgbIccProfile(), error);
    });
}
