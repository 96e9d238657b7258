#include "toolkit/controls/win_control.h"

#include <QFocusEvent>
#include <QImage>
#include <QKeyEvent>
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
#include "toolkit/controls/widget_bridge_p.h"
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

TKey KeyOf(const QKeyEvent& event) {
    const Qt::KeyboardModifiers mods = event.modifiers() & ~(Qt::KeypadModifier | Qt::GroupSwitchModifier);
    if (mods & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return TKey::None;
    const bool shift = mods & Qt::ShiftModifier;
    switch (event.key()) {
    case Qt::Key_Tab: return shift ? TKey::BackTab : TKey::Tab;
    case Qt::Key_Backtab: return TKey::BackTab;
    case Qt::Key_Left: return TKey::Left;
    case Qt::Key_Right: return TKey::Right;
    case Qt::Key_Up: return TKey::Up;
    case Qt::Key_Down: return TKey::Down;
    case Qt::Key_Home: return TKey::Home;
    case Qt::Key_End: return TKey::End;
    case Qt::Key_Return:
    case Qt::Key_Enter: return TKey::Enter;
    case Qt::Key_Space: return TKey::Space;
    case Qt::Key_Escape: return TKey::Escape;
    default: return TKey::None;
    }
}

TWinControl::TWinControl(TComponent* owner) : TWinControl(owner, nullptr) {}

TWinControl::TWinControl(TComponent* owner, TWidgetFactory makeWidget) : TControl(owner) {
    FWidget = makeWidget ? makeWidget(this) : new TWidgetBridge<QWidget>(this, nullptr);
    FWidget->setAttribute(Qt::WA_DeleteOnClose, false);
    FWidget->hide();
}

TWinControl::~TWinControl() {
    MarkDestroying();
    EndGuards();
    // Children are owned elsewhere: take their widgets out of ours so Qt's
    // parent/child deletion never deletes a component's widget.
    while (!FControls.empty()) FControls.back()->SetParent(nullptr);
    if (Parent()) Parent()->RemoveControl(this);
    delete FWidget;
    FWidget = nullptr;
}

int TWinControl::IndexOfControl(const TControl* control) const {
    auto it = std::find(FControls.begin(), FControls.end(), control);
    return it == FControls.end() ? -1 : int(it - FControls.begin());
}

void TWinControl::InsertControl(TControl* control) {
    FControls.push_back(control);
    FPlaced.push_back(control);
    control->FParent = this;
    if (auto* win = dynamic_cast<TWinControl*>(control)) {
        win->FWidget->setParent(ClientWidget());
        win->FWidget->setGeometry(win->Left(), win->Top(), win->Width(), win->Height());
        win->FWidget->setVisible(win->Visible());
        win->FWidget->raise();
    } else {
        control->Invalidate();
    }
}

void TWinControl::RemoveControl(TControl* control) {
    auto it = std::find(FControls.begin(), FControls.end(), control);
    if (it == FControls.end()) return;
    control->Invalidate();
    if (control == FCurrentControl) {
        InvalidateFocusRing();
        FCurrentControl = nullptr;
    }
    FControls.erase(it);
    FPlaced.erase(std::find(FPlaced.begin(), FPlaced.end(), control));
    control->FParent = nullptr;
    if (FMouseControl == control) FMouseControl = nullptr;
    if (FPressedControl == control) FPressedControl = nullptr;
    // Out of our widget: Qt must never delete it along with ours.
    if (auto* win = dynamic_cast<TWinControl*>(control); win && win->FWidget) win->FWidget->setParent(nullptr);
}

void TWinControl::SetParent(TWinControl* parent) {
    if (parent == Parent()) return;
    TControl::SetParent(parent);
    if (!parent && FWidget && FWidget->parentWidget()) FWidget->setParent(nullptr);
}

void TWinControl::SetBounds(int left, int top, int width, int height) {
    if (left == Left() && top == Top() && width == Width() && height == Height()) return;
    TControl::SetBounds(left, top, width, height);
    if (FWidget && FWidget->parentWidget()) FWidget->setGeometry(left, top, std::max(0, width), std::max(0, height));
    if (ClientWidth() != FLastClientWidth || ClientHeight() != FLastClientHeight) AlignControls();
}

int TWinControl::ClientWidth() const { return Width(); }

TPoint TWinControl::ClientToScreen(TPoint p) const {
    QWidget* client = ClientWidget();
    if (!client) return TControl::ClientToScreen(p);
    QPoint global = client->mapToGlobal(QPoint(p.X, p.Y));
    return {global.x(), global.y()};
}
int TWinControl::ClientHeight() const { return Height(); }

void TWinControl::SetVisible(bool visible) {
    if (visible == Visible()) return;
    TControl::SetVisible(visible);
    if (FWidget && Parent()) FWidget->setVisible(visible);
}

void TWinControl::SetEnabled(bool enabled) {
    TControl::SetEnabled(enabled);
    if (FWidget) FWidget->setEnabled(enabled);
}

void TWinControl::SetTabOrder(int order) {
    if (order == FTabOrder) return;
    FTabOrder = order;
    if (Parent() && !IsLoading()) Parent()->ApplyTabOrder();
}

void TWinControl::SetTabStop(bool tabStop) {
    FTabStop = tabStop;
    if (FWidget) FWidget->setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::ClickFocus);
}

std::vector<TWinControl*> TWinControl::TabOrderedControls() const {
    std::vector<TWinControl*> order;
    for (TControl* c : FControls)
        if (auto* w = dynamic_cast<TWinControl*>(c)) order.push_back(w);
    // Children without a tab order follow the others, in list order.
    std::stable_sort(order.begin(), order.end(), [](TWinControl* a, TWinControl* b) {
        auto key = [](TWinControl* w) { return w->FTabOrder < 0 ? 1 << 30 : w->FTabOrder; };
        return key(a) < key(b);
    });
    return order;
}

void TWinControl::ApplyTabOrder() {
    std::vector<TWinControl*> order = TabOrderedControls();
    for (std::size_t i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1]->FWidget, order[i]->FWidget);
}

void TWinControl::Loaded() {
    TControl::Loaded();
    ApplyTabOrder();
}

void TWinControl::SetFocus() {
    if (!FWidget) return;
    if (FWidget->focusPolicy() == Qt::NoFocus) FWidget->setFocusPolicy(Qt::ClickFocus);
    FWidget->setFocus(Qt::OtherFocusReason);
}

bool TWinControl::Focused() const { return FWidget && FWidget->hasFocus(); }

bool TWinControl::CanFocus() const { return FWidget && Showing() && Enabled(); }

void TWinControl::Invalidate() {
    if (FWidget) FWidget->update();
}

TControl* TWinControl::ControlAtPos(TPoint p) const {
    for (auto it = FControls.rbegin(); it != FControls.rend(); ++it) {
        TControl* c = *it;
        if (dynamic_cast<TWinControl*>(c) || !c->Visible() || !c->Enabled()) continue;
        if (c->BoundsRect().Contains(p)) return c;
    }
    return nullptr;
}

std::vector<TControl*> TWinControl::WindowlessControls() const {
    std::vector<TControl*> windowless;
    for (TControl* c : FPlaced)
        if (!dynamic_cast<TWinControl*>(c)) windowless.push_back(c);
    return windowless;
}

// ---- the keyboard among windowless children ----------------------------

std::vector<TControl*> TWinControl::KeyboardStops() const {
    std::vector<TControl*> stops;
    for (TControl* c : WindowlessControls())
        if (c->KeyboardReachable() && c->Visible() && c->Enabled()) stops.push_back(c);
    return stops;
}

bool TWinControl::FocusRingShown() const {
    return FRingWanted && FCurrentControl && FCurrentControl->Visible() && Focused();
}

TRect TWinControl::FocusRingArea(const TRect& child) const {
    return {child.Left - FocusRingReach, child.Top - FocusRingReach, child.Right + FocusRingReach,
            child.Bottom + FocusRingReach};
}

void TWinControl::PaintFocusRing(TCanvas& canvas, const TRect& child) {
    // Dark outside, light inside: one of the two stands out on any picture.
    canvas.Brush.Style = TBrushStyle::bsClear;
    canvas.Pen.Color = clBlack;
    canvas.Rectangle(FocusRingArea(child));
    canvas.Pen.Color = clWhite;
    const TRect inner = FocusRingArea(child);
    canvas.Rectangle(inner.Left + 1, inner.Top + 1, inner.Right - 1, inner.Bottom - 1);
}

void TWinControl::InvalidateFocusRing(const TRect& child) {
    QWidget* client = ClientWidget();
    if (!client) return;
    const TRect r = FocusRingArea(child);
    client->update(QRect(r.Left, r.Top, r.Width(), r.Height()));
}

void TWinControl::InvalidateFocusRing() {
    if (FCurrentControl) InvalidateFocusRing(FCurrentControl->BoundsRect());
}

void TWinControl::SetCurrentControl(TControl* control, bool showRing) {
    if (control && control->Parent() != this) return;
    if (control == FCurrentControl && showRing == FRingWanted) return;
    InvalidateFocusRing();
    const bool moved = control != FCurrentControl;
    FCurrentControl = control;
    FRingWanted = showRing;
    InvalidateFocusRing();
    if (moved && control && Focused()) NotifyAccessibleFocus(control);
}

bool TWinControl::FocusCanLeave(bool forward) const {
    QWidget* window = FWidget->window();
    QWidget* w = FWidget;
    // The chain is a ring through every widget of the window; a bound keeps
    // a broken one from holding us.
    for (int steps = 0; steps < 10000; ++steps) {
        w = forward ? w->nextInFocusChain() : w->previousInFocusChain();
        if (!w || w == FWidget) return false;
        if (w->window() == window && (w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled()) return true;
    }
    return false;
}

bool TWinControl::KeyDown(TKey key) {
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

void TWinControl::FocusEntered(int reason) {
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
        QTimer::singleShot(0, FWidget, [this, guard = Guard()] {
            if (guard.Alive() && Focused()) NotifyAccessibleFocus(FCurrentControl);
        });
}

void TWinControl::SetCustomPainted(bool custom) {
    FCustomPainted = custom;
    if (!FWidget) return;
    FWidget->setAttribute(Qt::WA_OpaquePaintEvent, custom);
    FWidget->setMouseTracking(custom);
}

void TWinControl::FontChanged() {
    ApplyWidgetFont();
    for (TControl* c : FControls) c->ParentFontChanged();
    Invalidate();
}

void TWinControl::ColorChanged() {
    for (TControl* c : FControls) c->ParentColorChanged();
}

void TWinControl::CaptionChanged() { Invalidate(); }

void TWinControl::ApplyWidgetFont() {
    if (!FWidget) return;
    // A window's own font goes to its client area: its menu bar keeps the desktop's.
    ClientWidget()->setFont(Font().ToQFont());
    FWidgetFontSet = true;
}

void TWinControl::AlignControls() {
    int cw = ClientWidth(), ch = ClientHeight();
    bool resized = FLastClientWidth >= 0 && (cw != FLastClientWidth || ch != FLastClientHeight);
    FLastClientWidth = cw;
    FLastClientHeight = ch;
    TRect rest{0, 0, cw, ch};
    auto place = [&](TAlign align) {
        for (TControl* c : std::vector<TControl*>(FControls)) {
            if (c->Align() != align || !c->Visible()) continue;
            switch (align) {
            case TAlign::alTop:
                c->SetBounds(rest.Left, rest.Top, rest.Width(), c->Height());
                rest.Top += c->Height();
                break;
            case TAlign::alBottom:
                c->SetBounds(rest.Left, rest.Bottom - c->Height(), rest.Width(), c->Height());
                rest.Bottom -= c->Height();
                break;
            case TAlign::alLeft:
                c->SetBounds(rest.Left, rest.Top, c->Width(), rest.Height());
                rest.Left += c->Width();
                break;
            case TAlign::alRight:
                c->SetBounds(rest.Right - c->Width(), rest.Top, c->Width(), rest.Height());
                rest.Right -= c->Width();
                break;
            case TAlign::alClient: c->SetBounds(rest.Left, rest.Top, rest.Width(), rest.Height()); break;
            case TAlign::alNone: break;
            }
        }
    };
    for (TAlign a : {TAlign::alTop, TAlign::alBottom, TAlign::alLeft, TAlign::alRight, TAlign::alClient}) place(a);
    for (TControl* c : std::vector<TControl*>(FControls)) {
        if (resized) c->ApplyAnchors(cw, ch);
        c->ParentResized();
    }
}

void TWinControl::SyncBoundsFromWidget() {
    if (!FWidget || !FWidget->parentWidget()) return;
    QRect g = FWidget->geometry();
    StoreBounds(g.x(), g.y(), g.width(), g.height());
}

TRect TWinControl::PaintArea(const TRect& dirty) const {
    // A windowless child is always drawn whole, so one that reads what lies
    // under it (a highlight rendering its looks) sees all of it.
    TRect area = dirty;
    for (bool grown = true; grown;) {
        grown = false;
        for (TControl* c : FControls) {
            if (dynamic_cast<const TWinControl*>(c) || !c->Visible()) continue;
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

void TWinControl::PaintClient(QImage& buffer, TPoint offset) {
    buffer.fill(ToQRgb(Color()));
    TCanvas canvas(&buffer);
    canvas.SetOrigin({-offset.X, -offset.Y});
    canvas.Font.Assign(Font());
    canvas.Brush.Color = Color();
    CallSafely([&] { PaintWindow(canvas); });
    canvas.Flush();
    const QSize size = buffer.deviceIndependentSize().toSize();
    const TRect area = Bounds(offset.X, offset.Y, size.width(), size.height());
    for (TControl* c : std::vector<TControl*>(FControls)) {
        auto* graphic = dynamic_cast<TGraphicControl*>(c);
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

void TWinControl::SetMouseControl(TControl* control) {
    if (control == FMouseControl) return;
    auto guard = Guard();
    TControl* old = FMouseControl;
    FMouseControl = control;
    // The old control hears its leave before the new one hears its enter.
    if (old) old->MouseLeft();
    if (!guard.Alive()) return;
    if (control && FMouseControl == control && IndexOfControl(control) >= 0) control->MouseEntered();
}

void TWinControl::RouteMouse(QEvent* event) {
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

void TWinControl::PaintAhead() {
    if (!Showing()) return;
    if (FCustomPainted) {
        for (TControl* c : std::vector<TControl*>(FControls)) {
            auto* graphic = dynamic_cast<TGraphicControl*>(c);
            // One drawn with an earlier one's surroundings asks no more.
            if (!graphic || !graphic->Visible() || !graphic->WantsPaintAhead()) continue;
            // Grown as a repaint of it would be, so it sees all that lies below.
            const TRect area = PaintArea(graphic->BoundsRect());
            if (area.Width() <= 0 || area.Height() <= 0) continue;
            QImage scratch = ScratchFor(area, ClientWidget()->devicePixelRatio());
            if (scratch.isNull()) continue;
            FPaintingAhead = true;
            PaintClient(scratch, {area.Left, area.Top});
            FPaintingAhead = false;
        }
    }
    for (TControl* c : std::vector<TControl*>(FControls))
        if (auto* windowed = dynamic_cast<TWinControl*>(c)) windowed->PaintAhead();
}

bool TWinControl::HandleWidgetEvent(QWidget* widget, QEvent* event) {
    // A widget that draws its text itself takes the control's font as its
    // own when it first shows, not the desktop theme's, whose size the page
    // was not laid out for. Its own, not inherited: taken out of its parent
    // at the end, it keeps it and is not laid out again for another. Not
    // sooner: the fonts are still being set up while the page is read.
    if (event->type() == QEvent::Show && widget == FWidget && !FWidgetFontSet && !FCustomPainted) ApplyWidgetFont();
    if (widget != ClientWidget()) return false;
    switch (event->type()) {
    case QEvent::Paint:
        if (!FCustomPainted) return false;
        CallSafely([&] {
            // Only the part that needs it is composed: a highlight changing
            // its look repaints its own small rectangle, not the whole photo.
            // The region leaves out what opaque child windows cover, so each
            // of its rectangles is composed on its own: a maximised window's
            // client in one buffer would take megabytes for nothing.
            std::vector<TRect> areas;
            for (const QRect& dirty : static_cast<QPaintEvent*>(event)->region()) {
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
            if (areas.empty()) return;
            QPainter painter(widget);
            // Plain colour unless the window paints, a windowless child lies
            // there, or the focus ring reaches in past its child.
            auto plain = [this](const TRect& area) {
                if (PaintsWindow()) return false;
                for (TControl* c : FControls)
                    if (c->Visible() && !dynamic_cast<TWinControl*>(c) && c->BoundsRect().Intersects(area))
                        return false;
                return !(FocusRingShown() && FocusRingArea(FCurrentControl->BoundsRect()).Intersects(area));
            };
            for (const TRect& area : areas) {
                // Each area clipped to itself: under the region's ragged clip
                // Qt would blend an image in spans spread over a pool of
                // threads, which a busy machine makes wait.
                const QRect rect(area.Left, area.Top, area.Width(), area.Height());
                painter.setClipRect(rect);
                if (plain(area)) {
                    painter.fillRect(rect, ToQColor(Color()));
                    continue;
                }
                QImage inPlace = PixelsUnder(painter, static_cast<QPaintEvent*>(event)->region(), rect);
                if (!inPlace.isNull()) {
                    PaintClient(inPlace, {area.Left, area.Top});
                    continue;
                }
                QImage buffer = ScratchFor(area, widget->devicePixelRatio());
                if (buffer.isNull()) continue;
                PaintClient(buffer, {area.Left, area.Top});
                painter.drawImage(area.Left, area.Top, buffer);
            }
        });
        return true;
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
        if (!FCustomPainted) return false;
        CallSafely([&] { RouteMouse(event); });
        return true;
    case QEvent::Enter:
        if (widget == FWidget) CallSafely([&] { MouseEntered(); });
        return false;
    case QEvent::Leave:
        CallSafely([&] {
            auto guard = Guard();
            SetMouseControl(nullptr);
            if (guard.Alive() && widget == FWidget) MouseLeft();
        });
        return false;
    case QEvent::Resize:
        CallSafely([&] {
            if (ClientWidth() != FLastClientWidth || ClientHeight() != FLastClientHeight) AlignControls();
        });
        return false;
    case QEvent::KeyPress: {
        if (widget != FWidget) return false;
        const TKey key = KeyOf(*static_cast<QKeyEvent*>(event));
        if (key == TKey::None) return false;
        bool used = false;
        CallSafely([&] { used = KeyDown(key); });
        return used;
    }
    case QEvent::FocusIn:
        if (widget == FWidget) CallSafely([&] { FocusEntered(static_cast<QFocusEvent*>(event)->reason()); });
        return false;
    case QEvent::FocusOut:
        if (widget == FWidget) CallSafely([&] { InvalidateFocusRing(); });
        return false;
    default: return false;
    }
}

// ---- TCustomControl ----------------------------------------------------

TCustomControl::TCustomControl(TComponent* owner) : TWinControl(owner) { SetCustomPainted(true); }

void TCustomControl::PaintWindow(TCanvas& canvas) {
    auto loan = FCanvas.Lend(canvas);
    Paint();
}

void TWinControl::Register() {
    TPublisher<TWinControl>("TWinControl", "TControl", false)
        .Int("TabOrder", &TWinControl::SetTabOrder)
        .Bool("TabStop", &TWinControl::SetTabStop)
        .Register();
}

void TCustomControl::Register() { TPublisher<TCustomControl>("TCustomControl", "TWinControl", false).Register(); }
