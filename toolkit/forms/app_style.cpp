#include "toolkit/forms/app_style_p.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOption>

#include "toolkit/forms/lazy_icon_p.h"

namespace {

class TApplicationStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    // The focus shows on every control that has it, in a line the eye finds
    // at once: desktop styles draw a faint one, some none until a key was
    // pressed in the window, and none around a text box.
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        if (element == PE_FrameFocusRect) {
            FocusLine(option, painter, option->rect);
            return;
        }
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        QProxyStyle::drawControl(element, option, painter, widget);
        if (element == CE_ShapedFrame && (option->state & State_HasFocus) &&
            qobject_cast<const QAbstractScrollArea*>(widget))
            FocusLine(option, painter, option->rect);
    }

private:
    static void FocusLine(const QStyleOption* option, QPainter* painter, const QRect& rect) {
        painter->save();
        painter->setPen(QPen(option->palette.color(QPalette::Highlight), 1));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(rect.adjusted(0, 0, -1, -1));
        painter->restore();
    }

public:
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const override {
        // Every menu bar makes its overflow button at once, and the button's
        // icon, read from an image file, loads every image format plugin to
        // learn the file's type: some 2 M instructions and three libraries
        // at start-up, for a button shown only when the menus do not fit.
        if (icon != SP_ToolBarHorizontalExtensionButton) return QProxyStyle::standardIcon(icon, option, widget);
        const Qt::LayoutDirection direction = option ? option->direction : QGuiApplication::layoutDirection();
        // The style may have been replaced (and deleted) by the time the icon is drawn.
        return QIcon(new TLazyIconEngine([self = QPointer<const TApplicationStyle>(this), icon, direction] {
            QStyleOption made;
            made.direction = direction;
            const QStyle* style = self ? self->baseStyle() : QApplication::style();
            return style->standardIcon(icon, &made);
        }));
    }
};

}  // namespace

void InstallApplicationStyle() {
    QStyle* current = QApplication::style();
    if (dynamic_cast<TApplicationStyle*>(current)) return;
    // The proxy takes the current style over, so setStyle does not delete it.
    QApplication::setStyle(new TApplicationStyle(current));
}
