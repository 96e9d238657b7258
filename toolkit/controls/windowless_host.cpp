#include "toolkit/controls/windowless_host.h"

#include <QFocusEvent>
#include <QImage>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <vector>

#include "toolkit/components/publisher.h"
#include "toolkit/controls/accessibility_p.h"
#include "toolkit/core/exceptions.h"
#include "toolkit/graphics/qt_color_p.h"

namespace {

TMouseButton ToButton(Qt::MouseButton b) {
    switch (b) {
    case Qt::RightButton: return TMouseButton::mbRight;
    case Qt::MiddleButton: return TMouseButton::mbMiddle;
    default: return TMouseButton::mbLeft;
    }
}

// How far the focus ring reaches past the child it surrounds.
constexpr int FocusRingReach = 3;

}  // namespace

TWindowlessHost::TWindowlessHost(TComponent* owner, TWidgetFactory makeWidget) : TWinControl(owner, makeWidget) {
    Widget()->setAttribute(Qt::WA_OpaquePaintEvent, true);
    Widget()->setMouseTracking(true);
}

std::vector<TControl*> TWindowlessHost::ChildList() const {
    std::vector<TControl*> children;
    children.reserve(std::size_t(ControlCount()));
    for (int i = 0; i < ControlCount(); ++i) children.push_back(Controls(i));
    return children;
}

void TWindowlessHost::ControlRemoved(TControl* control) {
    if (control == FCurrentControl) {
        InvalidateFocusRing();
        FCurrentControl = nullptr;
    }
    if (FMouseControl == control) FMouseControl = nullptr;
    if (FPressedControl == control) FPressedControl = nullptr;
}

void TWindowlessHost::WindowlessControlMoved(TControl* control, const TRect& old) {
    // Its focus ring goes with it.
    if (control == FCurrentControl) {
        InvalidateFocusRing(old);
        InvalidateFocusRing();
    }
    TWinControl::WindowlessControlMoved(control, old);
}

// ---- the keyboard among windowless children ----------------------------

std::vector<TControl*> TWindowlessHost::KeyboardStops() const {
    std::vector<TControl*> stops;
    for (TControl* c : WindowlessControls())
        if (c->KeyboardReachable() && c->Visible() && c->Enabled()) stops.push_back(c);
    return stops;
}

bool TWindowlessHost::FocusRingShown() const {
    return FRingWanted && FCurrentControl && FCurrentControl->Visible() && Focused();
}

TRect TWindowlessHost::FocusRingArea(const TRect& child) const {
    return {child.Left - FocusRingReach, child.Top - FocusRingReach, child.Right + FocusRingReach,
            child.Bottom + FocusRingReach};
}

void TWindowlessHost::PaintFocusRing(TCanvas& canvas, const TRect& child) {
    // Dark outside, light inside: one of the two stands out on any picture.
    canvas.Brush.Style = TBrushStyle::bsClear;
    canvas.Pen.Color = clBlack;
    canvas.Rectangle(FocusRingArea(child));
    canvas.Pen.Color = clWhite;
    const TRect inner = FocusRingArea(child);
    canvas.Rectangle(inner.Left + 1, inner.Top + 1, inner.Right - 1, inner.Bottom - 1);
}

void TWindowlessHost::InvalidateFocusRing(const TRect& child) {
    QWidget* client = ClientWidget();
    if (!client) return;
    const TRect r = FocusRingArea(child);
    client->update(QRect(r.Left, r.Top, r.Width(), r.Height()));
}

void TWindowlessHost::InvalidateFocusRing() {
    if (FCurrentControl) InvalidateFocusRing(FCurrentControl->BoundsRect());
}

void TWindowlessHost::SetCurrentControl(TControl* control, bool showRing) {
    if (control && control->Parent() != this) return;
    if (control == FCurrentControl && showRing == FRingWanted) return;
    InvalidateFocusRing();
    const bool moved = control != FCurrentControl;
    FCurrentControl = control;
    FRingWanted = showRing;
    InvalidateFocusRing();
    if (moved && control && Focused()) NotifyAccessibleFocus(control);
}

bool TWindowlessHost::FocusCanLeave(bool forward) const {
    QWidget* window = Widget()->window();
    QWidget* w = Widget();
    // The chain is a ring through every widget of the window; a bound keeps
    // a broken one from holding us.
    for (int steps = 0; steps < 10000; ++steps) {
        w = forward ? w->nextInFocusChain() : w->previousInFocusChain();
        if (!w || w == Widget()) return false;
        if (w->window() == window && (w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled()) return true;
    }
    return false;
}

bool TWindowlessHost::KeyDown(TKey key) {
    const std::vector<TControl*> stops = KeyboardStops();
    if (stops.empty()) return false;
    const int n = int(stops.size());
    auto at = std::find(stops.begin(), stops.end(), FCurrentControl);
    const int i = at == stops.end() ? -1 : int(at - stops.begin());
    auto go = [&](int index) {
        SetCurrentControl(stops[std::size_t((index % n + n) % n)], true);
        return true;
    };
    switch (key) {
    case TKey::Right:
    case TKey::Down: return go(i + 1);
    case TKey::Left:
    case TKey::Up: return go(i < 0 ? n - 1 : i - 1);
    case TKey::Home: return go(0);
    case TKey::End: return go(n - 1);
    case TKey::Tab:
        if (i == n - 1 && FocusCanLeave(true)) return false;
        return go(i + 1);
    case TKey::BackTab:
        if (i == 0 && FocusCanLeave(false)) return false;
        return go(i < 0 ? n - 1 : i - 1);
    case TKey::Enter:
    case TKey::Space: {
        if (i < 0) return go(0);
        SetCurrentControl(FCurrentControl, true);
        TControl* current = FCurrentControl;
        if (current->Pressable()) current->Press();
        return true;
    }
    default: return false;
    }
}

void TWindowlessHost::FocusEntered(int reason) {
    const std::vector<TControl*> stops = KeyboardStops();
    if (stops.empty()) return;
    // Tab comes in at the first stop, Shift+Tab at the last; any other way
    // in keeps the place, and only the keyboard shows the ring.
    if (reason == Qt::TabFocusReason) SetCurrentControl(stops.front(), true);
    else if (reason == Qt::BacktabFocusReason) SetCurrentControl(stops.back(), true);
    else if (reason == Qt::MouseFocusReason) SetCurrentControl(FCurrentControl, false);
    InvalidateFocusRing();
    // Qt tells the screen reader about the widget's focus after this event;
    // the child's comes after that, so it is the one the reader follows.
    if (FCurrentControl)
        QTimer::singleShot(0, Widget(), [this, guard = Guard()] {
            if (guard.Alive() && Focused()) NotifyAccessibleFocus(FCurrentControl);
        });
}

// ---- composing ------------------------------------------------------------

TRect TWindowlessHost::PaintArea(const TRect& dirty) const {
    // A windowless child is always drawn whole, so one that reads what lies
    // under it (a highlight rendering its looks) sees all of it.
    TRect area = dirty;
    for (bool grown = true; grown;) {
        grown = false;
        for (int i = 0; i < ControlCount(); ++i) {
            TControl* c = Controls(i);
            if (c->Windowed() || !c->Visible()) continue;
            TRect r = c->BoundsRect();
            if (!r.Intersects(area)) continue;
            TRect joined = area.United(r);
            if (joined == area) continue;
            area = joined;
            grown = true;
        }
    }
    return area.Intersected(ClientRect());
}

void TWindowlessHost::PaintClient(QImage& buffer, TPoint offset) {
    buffer.fill(ToQRgb(Color()));
    TCanvas canvas(&buffer);
    canvas.SetOrigin({-offset.X, -offset.Y});
    canvas.Font.Assign(Font());
    canvas.Brush.Color = Color();
    CallSafely([&] { PaintWindow(canvas); });
    canvas.Flush();
    const QSize size = buffer.deviceIndependentSize().toSize();
    const TRect area = Bounds(offset.X, offset.Y, size.width(), size.height());
    for (TControl* c : ChildList()) {
        TGraphicControl* graphic = AsGraphic(c);
        if (!graphic || !graphic->Visible()) continue;
        const TRect r = graphic->BoundsRect();
        if (!r.Intersects(area)) continue;
        TCanvas childCanvas(&buffer);
        childCanvas.SetOrigin({r.Left - offset.X, r.Top - offset.Y});
        TRect visible = r.Intersected(area);
        childCanvas.SetClip(
            {visible.Left - r.Left, visible.Top - r.Top, visible.Right - r.Left, visible.Bottom - r.Top});
        childCanvas.Font.Assign(graphic->Font());
        childCanvas.Brush.Color = graphic->Color();
        CallSafely([&] { graphic->PaintOn(childCanvas); });
    }
    if (FocusRingShown()) {
        TCanvas ringCanvas(&buffer);
        ringCanvas.SetOrigin({-offset.X, -offset.Y});
        CallSafely([&] { PaintFocusRing(ringCanvas, FCurrentControl->BoundsRect()); });
        ringCanvas.Flush();
    }
}

void TWindowlessHost::SetMouseControl(TControl* control) {
    if (control == FMouseControl) return;
    auto guard = Guard();
    TControl* old = FMouseControl;
    FMouseControl = control;
    // The old control hears its leave before the new one hears its enter.
    if (old) old->MouseLeft();
    if (!guard.Alive()) return;
    if (control && FMouseControl == control && IndexOfControl(control) >= 0) control->MouseEntered();
}

void TWindowlessHost::RouteMouse(QEvent* event) {
    auto* me = static_cast<QMouseEvent*>(event);
    TPoint p{int(me->position().x()), int(me->position().y())};
    auto guard = Guard();
    TControl* hit = ControlAtPos(p);
    switch (event->type()) {
    case QEvent::MouseMove:
        SetMouseControl(hit);
        if (!guard.Alive()) return;
        if (hit && hit == FMouseControl) hit->MouseMove(p.X - hit->Left(), p.Y - hit->Top());
        else if (!hit) MouseMove(p.X, p.Y);
        break;
    case QEvent::MouseButtonPress:
        // The pointer is in use: the keyboard's ring goes until the next key.
        if (FRingWanted) SetCurrentControl(FCurrentControl, false);
        SetMouseControl(hit);
        if (!guard.Alive()) return;
        FPressedControl = hit;
        FPressedSelf = hit == nullptr;
        if (hit) hit->MouseDown(ToButton(me->button()), p.X - hit->Left(), p.Y - hit->Top());
        else MouseDown(ToButton(me->button()), p.X, p.Y);
        break;
    case QEvent::MouseButtonRelease: {
        TControl* pressed = FPressedControl;
        bool pressedSelf = FPressedSelf;
        FPressedControl = nullptr;
        FPressedSelf = false;
        if (pressed) {
            auto pressedGuard = pressed->Guard();
            pressed->MouseUp(ToButton(me->button()), p.X - pressed->Left(), p.Y - pressed->Top());
            if (!guard.Alive() || !pressedGuard.Alive()) return;
            if (pressed == hit && me->button() == Qt::LeftButton) pressed->Click();
        } else if (pressedSelf) {
            MouseUp(ToButton(me->button()), p.X, p.Y);
            if (!guard.Alive()) return;
            if (!hit && me->button() == Qt::LeftButton && ClientRect().Contains(p)) Click();
        }
        break;
    }
    default: break;
    }
}

namespace {

// An image to compose the client's `area` into, at the screen's device pixel
// ratio, so that text and lines are drawn at the resolution they are shown
// at rather than blown up. Null when it cannot be had.
QImage ScratchFor(const TRect& area, qreal dpr) {
    QImage image(int(std::ceil(area.Width() * dpr)), int(std::ceil(area.Height() * dpr)), QImage::Format_RGB32);
    if (!image.isNull()) image.setDevicePixelRatio(dpr);
    return image;
}

// The pixels the painter writes for `area` of its widget, as an image that
// shares them, so a composition can be drawn in place rather than in a
// buffer copied over afterwards. Null unless that is safe: the painter draws
// straight into a 32-bit image of its own, the area lies inside the region
// being repainted (nothing outside it may change) and maps onto whole pixels.
QImage PixelsUnder(QPainter& painter, const QRegion& repainted, const QRect& area) {
    QPaintDevice* device = painter.paintEngine() ? painter.paintEngine()->paintDevice() : nullptr;
    if (!device || device->devType() != QInternal::Image) return {};
    auto* target = static_cast<QImage*>(device);
    // Opaque pixels are the same four bytes in either format.
    if (target->format() != QImage::Format_RGB32 && target->format() != QImage::Format_ARGB32_Premultiplied) return {};
    // Shared pixels would be written under another image's feet.
    if (!target->isDetached()) return {};
    if (!QRegion(area).subtracted(repainted).isEmpty()) return {};
    const QTransform toDevice = painter.deviceTransform();
    if (toDevice.type() > QTransform::TxScale || toDevice.m11() != toDevice.m22()) return {};
    const QRectF mapped = toDevice.mapRect(QRectF(area));
    const QRect pixels = mapped.toRect();
    if (QRectF(pixels) != mapped || !target->rect().contains(pixels)) return {};
    uchar* first = const_cast<uchar*>(target->constScanLine(pixels.top())) + pixels.left() * 4;
    QImage shared(first, pixels.width(), pixels.height(), target->bytesPerLine(), target->format());
    shared.setDevicePixelRatio(toDevice.m11());
    return shared;
}

}  // namespace

void TWindowlessHost::PaintAhead() {
    if (!Showing()) return;
    // One composition of all that those wanting it cover, grown as a repaint
    // of them would be: each sees what lies below it, and what is below is
    // drawn once, however many children there are.
    TRect wanted;
    bool any = false;
    for (TControl* c : ChildList()) {
        const TGraphicControl* graphic = AsGraphic(c);
        if (!graphic || !graphic->Visible() || !graphic->WantsPaintAhead()) continue;
        wanted = any ? wanted.United(graphic->BoundsRect()) : graphic->BoundsRect();
        any = true;
    }
    const TRect area = any ? PaintArea(wanted) : TRect{};
    if (area.Width() > 0 && area.Height() > 0) {
        QImage scratch = ScratchFor(area, ClientWidget()->devicePixelRatio());
        if (!scratch.isNull()) {
            FPaintingAhead = true;
            PaintClient(scratch, {area.Left, area.Top});
            FPaintingAhead = false;
        }
    }
    TWinControl::PaintAhead();
}

bool TWindowlessHost::HandleWidgetEvent(QWidget* widget, QEvent* event) {
    if (widget != ClientWidget()) return TWinControl::HandleWidgetEvent(widget, event);
    switch (event->type()) {
    case QEvent::Paint: CallSafely([&] { HandlePaintEvent(*widget, static_cast<QPaintEvent&>(*event)); }); return true;
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease: CallSafely([&] { RouteMouse(event); }); return true;
    case QEvent::Leave: return HandleLeaveEvent(widget, event);
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        if (widget == Widget()) CallSafely([&] { HandleFocusEvent(static_cast<QFocusEvent&>(*event)); });
        return false;
    default: return TWinControl::HandleWidgetEvent(widget, event);
    }
}

void TWindowlessHost::HandlePaintEvent(QWidget& widget, const QPaintEvent& event) {
    const std::vector<TRect> areas = PaintAreas(event.region());
    if (areas.empty()) return;
    QPainter painter(&widget);
    for (const TRect& area : areas) {
        // Each area clipped to itself: under the region's ragged clip Qt
        // would blend an image in spans spread over a pool of threads,
        // which a busy machine makes wait.
        const QRect rect(area.Left, area.Top, area.Width(), area.Height());
        painter.setClipRect(rect);
        if (IsPlain(area)) {
            painter.fillRect(rect, ToQColor(Color()));
            continue;
        }
        QImage inPlace = PixelsUnder(painter, event.region(), rect);
        if (!inPlace.isNull()) {
            PaintClient(inPlace, {area.Left, area.Top});
            continue;
        }
        QImage buffer = ScratchFor(area, widget.devicePixelRatio());
        if (buffer.isNull()) continue;
        PaintClient(buffer, {area.Left, area.Top});
        painter.drawImage(area.Left, area.Top, buffer);
    }
}

std::vector<TRect> TWindowlessHost::PaintAreas(const QRegion& region) const {
    // Only the part that needs it is composed: a highlight changing its look
    // repaints its own small rectangle, not the whole photo. The region
    // leaves out what opaque child windows cover, so each of its rectangles
    // is composed on its own: a maximised window's client in one buffer
    // would take megabytes for nothing.
    std::vector<TRect> areas;
    for (const QRect& dirty : region) {
        TRect area = PaintArea({dirty.left(), dirty.top(), dirty.right() + 1, dirty.bottom() + 1});
        if (area.Width() <= 0 || area.Height() <= 0) continue;
        // Areas grown over the same child become one, so it is drawn once.
        for (auto it = areas.begin(); it != areas.end();) {
            if (!it->Intersects(area)) {
                ++it;
                continue;
            }
            area = PaintArea(area.United(*it));
            areas.erase(it);
            it = areas.begin();
        }
        areas.push_back(area);
    }
    return areas;
}

bool TWindowlessHost::IsPlain(const TRect& area) const {
    // Plain colour unless the window paints, a windowless child lies there,
    // or the focus ring reaches in past its child.
    if (PaintsWindow()) return false;
    for (TControl* c : ChildList())
        if (c->Visible() && !c->Windowed() && c->BoundsRect().Intersects(area)) return false;
    return !(FocusRingShown() && FocusRingArea(FCurrentControl->BoundsRect()).Intersects(area));
}

bool TWindowlessHost::HandleLeaveEvent(QWidget* widget, QEvent* event) {
    // The child under the mouse hears its leave before the host does.
    auto guard = Guard();
    CallSafely([&] { SetMouseControl(nullptr); });
    if (!guard.Alive()) return false;
    return TWinControl::HandleWidgetEvent(widget, event);
}

void TWindowlessHost::HandleFocusEvent(const QFocusEvent& event) {
    if (event.type() == QEvent::FocusIn) FocusEntered(event.reason());
    else InvalidateFocusRing();
}

// ---- TCustomControl ----------------------------------------------------

TCustomControl::TCustomControl(TComponent* owner) : TWindowlessHost(owner) {}

void TCustomControl::PaintWindow(TCanvas& canvas) {
    auto loan = FCanvas.Lend(canvas);
    Paint();
}

void TCustomControl::Register() { TPublisher<TCustomControl>("TCustomControl", "TWinControl", false).Register(); }
