/*
 * Gives each control a Qt widget of its own and keeps the two in step: parent, bounds, visibility,
 * enabling, focus policy and font set on the control are passed on to the widget. Children are
 * kept in FControls and FPlaced in insertion order. A windowed child's widget is put inside
 * ClientWidget, while a windowless child's old and new areas are repainted on the client widget
 * when it moves, and ControlAtPos finds it. Qt events reach HandleWidgetEvent through the bridge,
 * which turns resizes into AlignControls, keys into KeyDown by way of KeyOf, and enter and leave
 * into mouse notices. Tab order and keyboard focus go through Qt's focus chain.
 */
#include "toolkit/controls/win_control.h"

#include <QKeyEvent>
#include <QPointer>
#include <QRadioButton>
#include <QWidget>
#include <algorithm>
#include <vector>

#include "toolkit/components/publisher.h"
#include "toolkit/controls/widget_bridge_p.h"
#include "toolkit/core/exceptions.h"

namespace {

// A focus given inside a window that is not active comes, once the window
// is activated, as the window's focus rather than the keyboard's. This hands
// it over again as the keyboard's at the activation, before Qt restores it,
// unless something else took the focus meanwhile; a hidden window drops it.
class TKeyboardFocusOnActivate : public QObject {
public:
    // There is one filter per window: a second Arm while one is pending only retargets it, so the
    // latest keyboard focus is the one handed over.
    static void Arm(QWidget* target) {
        QWidget* window = target->window();
        for (QObject* child : window->children())
            if (auto* armed = dynamic_cast<TKeyboardFocusOnActivate*>(child)) {
                armed->FTarget = target;
                return;
            }
        window->installEventFilter(new TKeyboardFocusOnActivate(target));
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != parent()) return false;
        if (event->type() == QEvent::WindowActivate) {
            // The focus is handed over only while the window's focus widget is still the target.
            // If something else took the focus meanwhile, or the target was deleted and the
            // QPointer went null, nothing happens.
            if (FTarget && FTarget->window()->focusWidget() == FTarget) FTarget->setFocus(Qt::TabFocusReason);
            // Armed for a single activation: the filter is removed whether or not it handed
            // anything over.
            Disarm();
        } else if (event->type() == QEvent::Hide) {
            Disarm();
        }
        // Never consumes the event, so activation and hiding proceed as usual.
        return false;
    }

private:
    // Parented to the window, so it goes with the window if it is never disarmed.
    explicit TKeyboardFocusOnActivate(QWidget* target) : QObject(target->window()), FTarget(target) {}
    void Disarm() {
        parent()->removeEventFilter(this);
        deleteLater();
    }

    QPointer<QWidget> FTarget;
};

}  // namespace

TKey KeyOf(const QKeyEvent& event) {
    // Keypad and group-switch modifiers are stripped first, so keypad arrows and Enter map like
    // the main keys.
    const Qt::KeyboardModifiers mods = event.modifiers() & ~(Qt::KeypadModifier | Qt::GroupSwitchModifier);
    // Any of Ctrl, Alt or Meta makes the key None, even when Shift is held as well.
    if (mods & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return TKey::None;
    const bool shift = mods & Qt::ShiftModifier;
    switch (event.key()) {
    // Shift+Tab can arrive either as Key_Tab with Shift or as Key_Backtab; both give BackTab.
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
    // Without a factory, a plain QWidget bridge is made. Either way the widget starts unparented
    // and hidden until a parent inserts it.
    FWidget = makeWidget ? makeWidget(this) : new TWidgetBridge<QWidget>(this, nullptr);
    // Closing the widget must not delete it, because the control deletes it itself in the
    // destructor.
    FWidget->setAttribute(Qt::WA_DeleteOnClose, false);
    FWidget->hide();
}

TWinControl::~TWinControl() {
    // These come first, so the bridge stops forwarding events to a control that is being torn down
    // while its children and widget are dismantled.
    MarkDestroying();
    EndGuards();
    // Children are owned elsewhere: take their widgets out of ours so Qt's
    // parent/child deletion never deletes a component's widget.
    while (!FControls.empty()) FControls.back()->SetParent(nullptr);
    // Leaves the parent's lists while FWidget is still set, so RemoveControl can take the widget
    // out of the parent's widget before it is deleted.
    if (Parent()) Parent()->RemoveControl(this);
    delete FWidget;
    FWidget = nullptr;
}

int TWinControl::IndexOfControl(const TControl* control) const {
    auto it = std::find(FControls.begin(), FControls.end(), control);
    return it == FControls.end() ? -1 : int(it - FControls.begin());
}

// Appending puts a new child at the back of FControls, which ControlAtPos searches first. A
// windowed child's widget is moved into the client widget at its stored bounds and raised to
// match. A windowless child only asks to be repainted.
void TWinControl::InsertControl(TControl* control) {
    FControls.push_back(control);
    FPlaced.push_back(control);
    control->FParent = this;
    if (auto* win = dynamic_cast<TWinControl*>(control)) {
        win->FWidget->setParent(ClientWidget());
        win->FWidget->setGeometry(win->Left(), win->Top(), win->Width(), win->Height());
        // The widget is shown only now: until it has a parent it stays hidden, whatever Visible
        // says.
        win->FWidget->setVisible(win->Visible());
        win->FWidget->raise();
    } else {
        control->Invalidate();
    }
}

void TWinControl::RemoveControl(TControl* control) {
    auto it = std::find(FControls.begin(), FControls.end(), control);
    if (it == FControls.end()) return;
    // Invalidated and reported through ControlRemoved while it is still listed with this parent.
    control->Invalidate();
    ControlRemoved(control);
    FControls.erase(it);
    // FPlaced is erased in step with FControls, as InsertControl filled both.
    FPlaced.erase(std::find(FPlaced.begin(), FPlaced.end(), control));
    control->FParent = nullptr;
    // Out of our widget: Qt must never delete it along with ours.
    if (auto* win = dynamic_cast<TWinControl*>(control); win && win->FWidget) win->FWidget->setParent(nullptr);
}

void TWinControl::SetParent(TWinControl* parent) {
    // The same parent again does nothing, so the control is not inserted twice.
    if (parent == Parent()) return;
    TControl::SetParent(parent);
    // With no new parent, the widget also leaves its Qt parent, so deleting the old parent's
    // widget cannot take it along.
    if (!parent && FWidget && FWidget->parentWidget()) FWidget->setParent(nullptr);
}

void TWinControl::SetBounds(int left, int top, int width, int height) {
    // Unchanged bounds return at once, so AlignControls can set every aligned child's bounds
    // without cost when nothing moved.
    if (left == Left() && top == Top() && width == Width() && height == Height()) return;
    TControl::SetBounds(left, top, width, height);
    // An unparented widget keeps its geometry for now; InsertControl applies the stored bounds
    // when it is placed. Negative sizes reach Qt as 0.
    if (FWidget && FWidget->parentWidget()) FWidget->setGeometry(left, top, std::max(0, width), std::max(0, height));
    // Children are realigned only when the client size changed; a move alone leaves them where
    // they are.
    if (ClientWidth() != FLastClientWidth || ClientHeight() != FLastClientHeight) AlignControls();
}

int TWinControl::ClientWidth() const { return Width(); }

// Maps through the client widget, and falls back to TControl's own mapping when there is none.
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
    // The widget follows only while the control has a parent; InsertControl applies Visible when
    // it gets one.
    if (FWidget && Parent()) FWidget->setVisible(visible);
}

void TWinControl::SetEnabled(bool enabled) {
    TControl::SetEnabled(enabled);
    if (FWidget) FWidget->setEnabled(enabled);
}

void TWinControl::SetTabOrder(int order) {
    if (order == FTabOrder) return;
    FTabOrder = order;
    // While loading, the order is applied once, in Loaded, after every child's TabOrder is known.
    if (Parent() && !IsLoading()) Parent()->ApplyTabOrder();
}

void TWinControl::SetTabStop(bool tabStop) {
    FTabStop = tabStop;
    // Without a tab stop the widget still takes the focus on a click; it is only left out of Tab.
    if (FWidget) FWidget->setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::ClickFocus);
}

// Sorted by TabOrder, with equal keys keeping list order. For example, children A, B and C with
// orders 2, -1 and 0 come out as C, A, B.
std::vector<TWinControl*> TWinControl::TabOrderedControls() const {
    std::vector<TWinControl*> order;
    for (TControl* c : FControls)
        if (auto* w = dynamic_cast<TWinControl*>(c)) order.push_back(w);
    // Children without a tab order follow the others, in list order.
    std::stable_sort(order.begin(), order.end(), [](TWinControl* a, TWinControl* b) {
        // A negative order counts as 1<<30, which puts it after every order below that.
        auto key = [](TWinControl* w) { return w->FTabOrder < 0 ? 1 << 30 : w->FTabOrder; };
        return key(a) < key(b);
    });
    return order;
}

void TWinControl::ApplyTabOrder() {
    std::vector<TWinControl*> order = TabOrderedControls();
    // Links each consecutive pair in Qt's focus chain: for A, B and C it sets A before B and B
    // before C. With fewer than two windowed children it does nothing.
    for (std::size_t i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1]->FWidget, order[i]->FWidget);
}

void TWinControl::Loaded() {
    TControl::Loaded();
    ApplyTabOrder();
}

void TWinControl::SetFocus() {
    if (!FWidget) return;
    // A NoFocus widget is lifted to ClickFocus before taking the focus, which still keeps it out
    // of Tab.
    if (FWidget->focusPolicy() == Qt::NoFocus) FWidget->setFocusPolicy(Qt::ClickFocus);
    FWidget->setFocus(Qt::OtherFocusReason);
}

double TWinControl::PixelRatio() const { return FWidget ? FWidget->devicePixelRatioF() : 1.0; }

bool TWinControl::FocusFirstTabStop(bool byKeyboard) {
    if (!FWidget) return false;
    // The focus chain is a ring through the window; a bound keeps a broken
    // one from holding us.
    QWidget* w = FWidget;
    for (int steps = 0; steps < 10000; ++steps) {
        w = w->nextInFocusChain();
        // Back at the start, or a broken link, means no descendant can take the focus. The false
        // result lets a caller fall back, as TRadioGroup::SetFocus focuses itself.
        if (!w || w == FWidget) return false;
        // Only descendants of this widget count, and only those that take Tab, are enabled and
        // would show along with it.
        if (!FWidget->isAncestorOf(w) || !(w->focusPolicy() & Qt::TabFocus) || !w->isEnabled() ||
            !w->isVisibleTo(FWidget))
            continue;
        // Tab enters a group of exclusive radio items at its checked one.
        if (auto* radio = qobject_cast<QRadioButton*>(w); radio && radio->autoExclusive() && !radio->isChecked())
            for (QRadioButton* sibling : radio->parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
                if (sibling->isChecked() && sibling->autoExclusive() && sibling->isEnabled()) w = sibling;
        // Qt marks a window as used from the keyboard only inside its own Tab
        // key events; styles read the mark to draw the focus as a keyboard one.
        if (byKeyboard) w->window()->setAttribute(Qt::WA_KeyboardFocusChange);
        w->setFocus(byKeyboard ? Qt::TabFocusReason : Qt::OtherFocusReason);
        // A window that is not active would get this focus as the window's rather than the
        // keyboard's when activated; the filter repeats it at activation.
        if (byKeyboard && !w->isActiveWindow()) TKeyboardFocusOnActivate::Arm(w);
        return true;
    }
    return false;
}

bool TWinControl::Focused() const { return FWidget && FWidget->hasFocus(); }

bool TWinControl::CanFocus() const { return FWidget && Showing() && Enabled(); }

void TWinControl::Invalidate() {
    if (FWidget) FWidget->update();
}

// Searches from the back of FControls, so among overlapping children the one inserted last wins.
// Windowed, hidden and disabled children are skipped, and the result is null when none contains
// the point.
TControl* TWinControl::ControlAtPos(TPoint p) const {
    for (auto it = FControls.rbegin(); it != FControls.rend(); ++it) {
        TControl* c = *it;
        if (c->Windowed() || !c->Visible() || !c->Enabled()) continue;
        if (c->BoundsRect().Contains(p)) return c;
    }
    return nullptr;
}

// Windowless children, in FPlaced's order.
std::vector<TControl*> TWinControl::WindowlessControls() const {
    std::vector<TControl*> windowless;
    for (TControl* c : FPlaced)
        if (!c->Windowed()) windowless.push_back(c);
    return windowless;
}

// The font goes to the control's own widget first, then each child is told through
// ParentFontChanged before the repaint.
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

QFont TWinControl::ShownFont() const {
    // The control's own until its first showing gives it to the widget.
    return FWidgetFontSet || !QtDrawsContent() ? FWidget->font() : Font().ToQFont();
}

// Carves the client rectangle among aligned children, one alignment at a time and in list order
// within each. Every alTop child takes a strip off the top of what remains, then alBottom, alLeft
// and alRight children take theirs, and alClient gets the rest. With a 300×200 client, an alTop
// child 30 high and an alBottom child 20 high, an alClient child ends at (0,30) with size 300×150.
void TWinControl::AlignControls() {
    int cw = ClientWidth(), ch = ClientHeight();
    // resized stays false while no earlier size is recorded (a negative last width), so anchors
    // are applied only on a real change of size.
    bool resized = FLastClientWidth >= 0 && (cw != FLastClientWidth || ch != FLastClientHeight);
    FLastClientWidth = cw;
    FLastClientHeight = ch;
    TRect rest{0, 0, cw, ch};
    auto place = [&](TAlign align) {
        // Iterates over a copy, so the loop is unaffected if FControls changes during a child's
        // SetBounds.
        for (TControl* c : std::vector<TControl*>(FControls)) {
            // Hidden children take up no space.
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
        // Anchored children follow the new client size, and every child, aligned or not, hears
        // ParentResized.
        if (resized) c->ApplyAnchors(cw, ch);
        c->ParentResized();
    }
}

// Takes bounds that Qt gave the widget into the control through StoreBounds, so no widget update
// or realignment follows.
void TWinControl::SyncBoundsFromWidget() {
    if (!FWidget || !FWidget->parentWidget()) return;
    QRect g = FWidget->geometry();
    StoreBounds(g.x(), g.y(), g.width(), g.height());
}

void TWinControl::WindowlessControlMoved(TControl* control, const TRect& old) {
    QWidget* client = ClientWidget();
    if (!client) return;
    const TRect now = control->BoundsRect();
    // Both rectangles are repainted: the area the control vacated and the one it now covers.
    client->update(QRect(old.Left, old.Top, old.Width(), old.Height()));
    client->update(QRect(now.Left, now.Top, now.Width(), now.Height()));
}

// Recurses through windowed descendants only, and stops at a control that is not showing.
void TWinControl::PaintAhead() {
    if (!Showing()) return;
    for (TControl* c : std::vector<TControl*>(FControls))
        if (c->Windowed()) static_cast<TWinControl*>(c)->PaintAhead();
}

// By default no key is used, so the event goes on to the Qt widget.
bool TWinControl::KeyDown(TKey) { return false; }

bool TWinControl::HandleWidgetEvent(QWidget* widget, QEvent* event) {
    // A widget that draws its text itself takes the control's font as its
    // own when it first shows, not the desktop theme's, whose size the page
    // was not laid out for. Its own, not inherited: taken out of its parent
    // at the end, it keeps it and is not laid out again for another. Not
    // sooner: the fonts are still being set up while the page is read.
    if (event->type() == QEvent::Show && widget == FWidget && !FWidgetFontSet && QtDrawsContent()) ApplyWidgetFont();
    // From here on, only the client widget's events are handled; any other widget's events go on
    // to Qt untouched.
    if (widget != ClientWidget()) return false;
    switch (event->type()) {
    case QEvent::Enter:
        // Enter and Leave count only when the client widget is the control's own widget.
        if (widget == FWidget) CallSafely([&] { MouseEntered(); });
        return false;
    case QEvent::Leave:
        if (widget == FWidget) CallSafely([&] { MouseLeft(); });
        return false;
    case QEvent::Resize:
        CallSafely([&] {
            // Realigns only when the client size differs from the last aligned one. The false
            // result still lets Qt handle the resize.
            if (ClientWidth() != FLastClientWidth || ClientHeight() != FLastClientHeight) AlignControls();
        });
        return false;
    case QEvent::KeyPress: {
        // Keys are taken only on the control's own widget, and keys KeyOf does not name go on to
        // Qt.
        if (widget != FWidget) return false;
        const TKey key = KeyOf(*static_cast<QKeyEvent*>(event));
        if (key == TKey::None) return false;
        bool used = false;
        CallSafely([&] { used = KeyDown(key); });
        // True only when KeyDown used the key; the bridge then returns without passing the event
        // to the Qt widget.
        return used;
    }
    default: return false;
    }
}

// Publishes TabOrder and TabStop to window definitions, each through its setter.
void TWinControl::Register() {
    TPublisher<TWinControl>("TWinControl", "TControl", false)
        .Int("TabOrder", &TWinControl::SetTabOrder)
        .Bool("TabStop", &TWinControl::SetTabStop)
        .Register();
}
