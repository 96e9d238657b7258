/*
 * Describes toolkit controls to Qt accessibility. A factory, installed once, gives plain bridged
 * QWidgets a TWinControlAccessible. Windowless controls have no widget, so each gets a
 * TWindowlessAccessible that is registered with Qt; its id is stored on the control, reused on
 * later lookups and dropped by ForgetAccessible. Every interface holds a control guard and answers
 * empty or invalid once the control is gone. A client widget's interface numbers its windowless
 * children after its child widgets. The Notify functions raise Qt events when a name, description
 * or focus changes.
 */
#include "toolkit/controls/accessibility_p.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>
#include <algorithm>
#include <cstring>
#include <vector>

#include "toolkit/controls/widget_bridge_p.h"
#include "toolkit/controls/windowless_host.h"
#include "toolkit/core/exceptions.h"

namespace {

// arDefault uses the fallback: Graphic for windowless controls, and Qt's own role for widgets.
QAccessible::Role QtRole(TAccessibleRole role, QAccessible::Role fallback) {
    switch (role) {
    case TAccessibleRole::arStaticText: return QAccessible::StaticText;
    case TAccessibleRole::arButton: return QAccessible::Button;
    case TAccessibleRole::arGraphic: return QAccessible::Graphic;
    case TAccessibleRole::arGrouping: return QAccessible::Grouping;
    case TAccessibleRole::arPane: return QAccessible::Pane;
    case TAccessibleRole::arWindow: return QAccessible::Window;
    case TAccessibleRole::arDefault: break;
    }
    return fallback;
}

QString QtText(const String& text) { return QString::fromStdString(text); }

// A windowless control: no widget, no QObject; its parent's client widget
// paints it, and its bounds are measured on that widget.
class TWindowlessAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    explicit TWindowlessAccessible(TControl* control) : FControl(control), FGuard(control->Guard()) {}

    // Each method goes through this, so an interface Qt still holds after the control has gone
    // answers empty instead of using the control.
    TControl* Control() const { return FGuard.Alive() ? FControl : nullptr; }
    QWidget* Host() const {
        TControl* c = Control();
        return c && c->Parent() ? c->Parent()->ClientWidget() : nullptr;
    }

    // Valid only while the control is alive and has a parent whose client widget can host it.
    bool isValid() const override { return Host() != nullptr; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override {
        QWidget* host = Host();
        return host ? host->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface* parent() const override {
        QWidget* host = Host();
        return host ? QAccessible::queryAccessibleInterface(host) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text t) const override {
        TControl* c = Control();
        if (!c) return {};
        if (t == QAccessible::Name) return QtText(c->AccessibleName());
        if (t == QAccessible::Description) return QtText(c->AccessibleDescription());
        return {};
    }
    void setText(QAccessible::Text, const QString&) override {}

    QRect rect() const override {
        TControl* c = Control();
        QWidget* host = Host();
        if (!c || !host) return {};
        // Left and Top are relative to the host's client widget and are mapped to global
        // coordinates. For example, a control at (10,20) on a host whose origin sits at global
        // (100,200) gives a rect at (110,220).
        return {host->mapToGlobal(QPoint(c->Left(), c->Top())), QSize(c->Width(), c->Height())};
    }
    QAccessible::Role role() const override {
        TControl* c = Control();
        return c ? QtRole(c->AccessibleRole(), QAccessible::Graphic) : QAccessible::NoRole;
    }
    QAccessible::State state() const override {
        QAccessible::State s;
        TControl* c = Control();
        QWidget* host = Host();
        if (!c || !host) {
            s.invalid = true;
            return s;
        }
        s.invisible = !c->Showing() || !host->isVisible();
        s.offscreen = s.invisible;
        s.disabled = !c->Enabled();
        s.focusable = c->KeyboardReachable();
        const auto* parent = dynamic_cast<const TWindowlessHost*>(c->Parent());
        // Keyboard focus sits on the host widget, and the host's CurrentControl tells which
        // windowless child holds it. A parent that is not a TWindowlessHost never reports focus.
        s.focused = host->hasFocus() && parent && parent->CurrentControl() == c;
        return s;
    }

    // The action interface is offered only while the control is pressable, which matches
    // actionNames and doAction.
    void* interface_cast(QAccessible::InterfaceType type) override {
        TControl* c = Control();
        if (type == QAccessible::ActionInterface && c && c->Pressable())
            return static_cast<QAccessibleActionInterface*>(this);
        return nullptr;
    }
    QStringList actionNames() const override {
        TControl* c = Control();
        return c && c->Pressable() ? QStringList{pressAction()} : QStringList{};
    }
    void doAction(const QString& name) override {
        TControl* c = Control();
        // Press runs under CallSafely, so an exception from it does not unwind into Qt.
        if (c && c->Pressable() && name == pressAction()) CallSafely([c] { c->Press(); });
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    TControl* FControl;
    TControlGuard FGuard;
};

// A nonzero id means an interface is already registered, and it is reused. Otherwise a new one is
// registered and its id stored, so each control has at most one live interface.
QAccessibleInterface* WindowlessInterface(TControl* control) {
    if (QAccessible::Id id = control->AccessibleId()) return QAccessible::accessibleInterface(id);
    auto* iface = new TWindowlessAccessible(control);
    control->SetAccessibleId(QAccessible::registerAccessibleInterface(iface));
    return iface;
}

// A widget of a control that paints itself: its window frame (a form's) or
// its client area. The control gives role, name and description; the client
// area lists the windowless children after its child widgets.
class TWinControlAccessible : public QAccessibleWidget {
public:
    TWinControlAccessible(QWidget* widget, TWinControl* control)
        : QAccessibleWidget(widget), FControl(control), FGuard(control->Guard()) {}

    TWinControl* Control() const { return FGuard.Alive() ? FControl : nullptr; }
    // The one widget that stands for the control itself (a form's frame).
    TWinControl* Described() const {
        TWinControl* c = Control();
        return c && c->Widget() == widget() ? c : nullptr;
    }
    // Windowless children are listed only on the client widget, where they are painted.
    std::vector<TControl*> Windowless() const {
        TWinControl* c = Control();
        if (!c || c->ClientWidget() != widget()) return {};
        return c->WindowlessControls();
    }

    QAccessible::Role role() const override {
        // A top-level window always reports Window, whatever role the control asks for.
        if (widget()->isWindow()) return QAccessible::Window;
        TWinControl* c = Described();
        return c ? QtRole(c->AccessibleRole(), QAccessibleWidget::role()) : QAccessibleWidget::role();
    }
    QString text(QAccessible::Text t) const override {
        if (TWinControl* c = Described()) {
            const String text = t == QAccessible::Name          ? c->AccessibleName()
                                : t == QAccessible::Description ? c->AccessibleDescription()
                                                                : String();
            // An empty name or description falls back to the text Qt gives the widget.
            if (!text.empty()) return QtText(text);
        }
        return QAccessibleWidget::text(t);
    }

    int childCount() const override { return QAccessibleWidget::childCount() + int(Windowless().size()); }
    QAccessibleInterface* child(int index) const override {
        // Widgets come first, then windowless controls. With 2 child widgets and 3 windowless
        // controls, index 3 gives windowless[1] and index 5 gives nullptr.
        const int widgets = QAccessibleWidget::childCount();
        if (index < widgets) return QAccessibleWidget::child(index);
        const std::vector<TControl*> windowless = Windowless();
        if (index - widgets >= int(windowless.size())) return nullptr;
        return WindowlessInterface(windowless[std::size_t(index - widgets)]);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        // This is the reverse of child(). A windowless interface whose control has gone has a null
        // Control, is not found, and gives -1.
        if (auto* w = dynamic_cast<const TWindowlessAccessible*>(child)) {
            const std::vector<TControl*> windowless = Windowless();
            auto it = std::find(windowless.begin(), windowless.end(), w->Control());
            if (it == windowless.end()) return -1;
            return QAccessibleWidget::childCount() + int(it - windowless.begin());
        }
        return QAccessibleWidget::indexOfChild(child);
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        if (TWinControl* c = Control(); c && c->ClientWidget() == widget()) {
            // Qt passes global coordinates, and ControlAtPos takes the widget's own coordinates. A
            // miss falls through to Qt's search of child widgets.
            QPoint p = widget()->mapFromGlobal(QPoint(x, y));
            if (TControl* hit = c->ControlAtPos({p.x(), p.y()})) return WindowlessInterface(hit);
        }
        return QAccessibleWidget::childAt(x, y);
    }
    QAccessibleInterface* focusChild() const override {
        auto* c = dynamic_cast<TWindowlessHost*>(Control());
        // A windowless child counts as focused only while this widget itself has focus.
        if (c && widget()->hasFocus() && c->CurrentControl()) return WindowlessInterface(c->CurrentControl());
        return QAccessibleWidget::focusChild();
    }

private:
    TWinControl* FControl;
    TControlGuard FGuard;
};

QAccessibleInterface* DescribeWidget(const QString& className, QObject* object) {
    // Qt's own widgets (buttons, text boxes) keep the description Qt gives
    // them; ours are plain widgets that paint themselves.
    if (className != QLatin1String("QWidget") || std::strcmp(object->metaObject()->className(), "QWidget") != 0)
        return nullptr;
    auto* bridge = dynamic_cast<TBridgedWidget*>(object);
    TWinControl* control = bridge ? bridge->Control() : nullptr;
    // Only a bridge with a live control is described. Anything else is left to Qt by returning
    // null.
    if (!control) return nullptr;
    return new TWinControlAccessible(static_cast<QWidget*>(object), control);
}

void Notify(TControl* control, QAccessible::Event type) {
    if (!control || !QAccessible::isActive()) return;
    // A windowed control's event is raised on its widget, which the factory describes.
    if (auto* windowed = dynamic_cast<TWinControl*>(control)) {
        QAccessibleEvent event(windowed->Widget(), type);
        QAccessible::updateAccessibility(&event);
        return;
    }
    if (!control->AccessibleId()) return;  // nobody has looked at it yet
    QAccessibleEvent event(QAccessible::accessibleInterface(control->AccessibleId()), type);
    QAccessible::updateAccessibility(&event);
}

}  // namespace

void InstallAccessibility() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    QAccessible::installFactory(&DescribeWidget);
}

void NotifyAccessibleName(TControl* control) { Notify(control, QAccessible::NameChanged); }
void NotifyAccessibleDescription(TControl* control) { Notify(control, QAccessible::DescriptionChanged); }

// The host is found through the parent, so a parentless control raises nothing. An interface is
// created here if none exists yet.
void NotifyAccessibleFocus(TControl* windowless) {
    if (!windowless || !QAccessible::isActive() || !windowless->Parent()) return;
    QAccessibleEvent event(WindowlessInterface(windowless), QAccessible::Focus);
    QAccessible::updateAccessibility(&event);
}

// The id is cleared before the interface is deleted, so a later lookup registers a fresh one.
void ForgetAccessible(TControl* windowless) {
    if (QAccessible::Id id = windowless->AccessibleId()) {
        windowless->SetAccessibleId(0);
        QAccessible::deleteAccessibleInterface(id);
    }
}
