#include "toolkit/controls/memo.h"

#include <QPlainTextEdit>

#include "toolkit/components/publisher.h"
#include "toolkit/controls/scroll_area_p.h"
#include "toolkit/controls/widget_bridge_p.h"

namespace {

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
    if (text.isEmpty()) return lines;
    for (const QString& line : text.split('\n')) lines.Add(line.toStdString());
    return lines;
}

void TMemo::SetLines(const TStrings& lines) { EditOf(*this)->setPlainText(QString::fromStdString(lines.Text())); }

void TMemo::SetText(const String& text) {
    QString plain = QString::fromStdString(text);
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

void TMemo::ColorChanged() { ApplyBackground(*EditOf(*this), Color()); }

void TMemo::Register() {
    TPublisher<TMemo>("TMemo", "TWinControl")
        .ControlBasics()
        .Strings("Lines", &TMemo::SetLines)
        .Bool("ReadOnly", &TMemo::SetReadOnly)
        .Bool("WordWrap", &TMemo::SetWordWrap)
        .Register();
}
