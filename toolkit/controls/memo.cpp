/*
 * Implements a multi-line text box on a QPlainTextEdit that the base constructor creates through
 * MakeBridge. Each setter stores its value in a field and then pushes it to that widget, while
 * Lines reads the text back from the widget. HeightToShowAll lays out each paragraph of the
 * widget's document again in the shown font to find the height that avoids scrolling. Register
 * publishes Lines, ReadOnly and WordWrap.
 */
#include "toolkit/controls/memo.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextLayout>
#include <cmath>

#include "toolkit/components/publisher.h"
#include "toolkit/controls/scroll_area_p.h"
#include "toolkit/controls/widget_bridge_p.h"

namespace {

// Holds only because the constructor's MakeBridge<QPlainTextEdit> makes the widget a
// QPlainTextEdit; the static_cast checks nothing.
QPlainTextEdit* EditOf(const TWinControl& c) { return static_cast<QPlainTextEdit*>(c.Widget()); }

}  // namespace

TMemo::TMemo(TComponent* owner) : TWinControl(owner, &MakeBridge<QPlainTextEdit>) {
    StoreBounds(0, 0, 185, 89);
    SetTabStop(true);
    SetColor(clWindow);
    EditOf(*this)->setFrameShape(QFrame::StyledPanel);
    SetScrollBars(TScrollStyle::ssNone);
}

TStrings TMemo::Lines() const {
    TStrings lines;
    QString text = EditOf(*this)->toPlainText();
    // Empty text yields no lines rather than one empty line; "a\nb\n" yields three, the last
    // empty.
    if (text.isEmpty()) return lines;
    for (const QString& line : text.split('\n')) lines.Add(line.toStdString());
    return lines;
}

void TMemo::SetLines(const TStrings& lines) { EditOf(*this)->setPlainText(QString::fromStdString(lines.Text())); }

void TMemo::SetText(const String& text) {
    QString plain = QString::fromStdString(text);
    // Windows line ends become LF, so "a\r\nb" shows as two lines with no stray CR.
    plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    EditOf(*this)->setPlainText(plain);
}

void TMemo::SetReadOnly(bool readOnly) {
    FReadOnly = readOnly;
    EditOf(*this)->setReadOnly(readOnly);
}

void TMemo::SetScrollBars(TScrollStyle style) {
    FScrollBars = style;
    ApplyScrollBars(*EditOf(*this), style);
}

void TMemo::SetWordWrap(bool wrap) {
    FWordWrap = wrap;
    EditOf(*this)->setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
}

int TMemo::HeightToShowAll(int width) const {
    QPlainTextEdit& edit = *EditOf(*this);
    const QSize viewport = ViewportSizeFor(edit, {width, Height()});
    const QTextDocument& doc = *edit.document();
    const qreal margin = doc.documentMargin();
    const QFont font = ShownFont();
    // Each paragraph wrapped as the box lays it out: lines at the viewport's
    // width less the margins, leading included.
    qreal text = 0;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        QTextLayout layout(block.text(), font);
        layout.setTextOption(doc.defaultTextOption());
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLeadingIncluded(true);
            // Clamped at zero so that a viewport narrower than both margins gives no negative wrap
            // width.
            line.setLineWidth(std::max<qreal>(viewport.width() - 2 * margin, 0));
            text += line.height();
        }
        layout.endLayout();
    }
    // The box scrolls unless the text and a margin above and below it, and
    // a pixel more, fit in its viewport.
    const int chrome = Height() - viewport.height();
    // For example, three 15-pixel lines with a 4-pixel margin give ceil(45 + 8 + 1) = 54, plus the
    // chrome, which is the box's height less its viewport's.
    return int(std::ceil(text + 2 * margin + 1)) + chrome;
}

void TMemo::ColorChanged() { ApplyBackground(*EditOf(*this), Color()); }

void TMemo::Register() {
    TPublisher<TMemo>("TMemo", "TWinControl")
        .ControlBasics()
        .Strings("Lines", &TMemo::SetLines)
        .Bool("ReadOnly", &TMemo::SetReadOnly)
        .Bool("WordWrap", &TMemo::SetWordWrap)
        .Register();
}
