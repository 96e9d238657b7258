#pragma once
// Helpers for tests that drive real windows on the offscreen platform.

#include <gtest/gtest.h>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCursor>
#include <QImage>
#include <QTest>
#include <QWidget>

#include "toolkit/controls/win_control.h"

// Runs the event loop until it has nothing left to do: every posted event
// handled, every pending paint done. The cap only guards against a test
// that keeps posting work forever.
inline void Settle() {
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    for (int pass = 0; pass < 100; ++pass) {
        QCoreApplication::sendPostedEvents();
        if (!dispatcher->processEvents(QEventLoop::AllEvents)) break;
    }
}

// The client area of a windowed control as the screen shows it, alpha
// bytes and all (a conversion here could set them and hide a fault).
inline QImage Grab(const TWinControl& control) { return control.ClientWidget()->grab().toImage(); }

// The colour of a pixel the program drew. Every such pixel must be opaque: a
// compositor that honours the alpha byte shows anything else as another colour.
inline TColor PixelAt(const QImage& image, int x, int y) {
    QRgb c = image.pixel(x, y);
    EXPECT_EQ(qAlpha(c), 255) << "the pixel at " << x << "," << y << " is not opaque";
    return RGB(qRed(c), qGreen(c), qBlue(c));
}

// Moves the mouse within a windowed control, as a user would (no button).
inline void MoveMouse(TWinControl& control, int x, int y) {
    QTest::mouseMove(control.ClientWidget(), QPoint(x, y));
    Settle();
}

inline void ClickAt(TWinControl& control, int x, int y) {
    QTest::mouseClick(control.ClientWidget(), Qt::LeftButton, Qt::NoModifier, QPoint(x, y));
    Settle();
}

// Parks the cursor far from every window.
inline void ParkCursor() { QCursor::setPos(1270, 1010); }
