#include "toolkit/controls/rich_edit.h"

#include <QTextDocument>
#include <QTextEdit>
#include <cmath>
#include <memory>

#include "toolkit/controls/scroll_area_p.h"
#include "toolkit/controls/widget_bridge_p.h"
#include "toolkit/graphics/rtf.h"

namespace {

QTextEdit* EditOf(const TWinControl& c) { return static_cast<QTextEdit*>(c.Widget()); }

}  // namespace

TRichEdit::TRichEdit(TComponent* owner) : TWinControl(owner, &MakeBridge<QTextEdit>) {
    StoreBounds(0, 0, 185, 89);
    SetTabStop(true);
    SetColor(clWindow);
    EditOf(*this)->setFrameShape(QFrame::StyledPanel);
    EditOf(*this)->setLineWrapMode(QTextEdit::WidgetWidth);
    // Pasted or dropped content would bypass the RTF subset the box is made for.
    EditOf(*this)->setAcceptRichText(false);
    SetScrollBars(TScrollStyle::ssNone);
}

void TRichEdit::SetReadOnly(bool readOnly) {
    FReadOnly = readOnly;
    EditOf(*this)->setReadOnly(readOnly);
}

void TRichEdit::SetScrollBars(TScrollStyle style) {
    FScrollBars = style;
    ApplyScrollBars(*EditOf(*this), style);
}

void TRichEdit::LoadRtf(const String& rtf) {
    QTextDocument* document = EditOf(*this)->document();
    document->clear();
    ReadRtf(rtf, *document);
    EditOf(*this)->moveCursor(QTextCursor::Start);  // shown from the top
}

String TRichEdit::PlainText() const { return EditOf(*this)->toPlainText().toStdString(); }

QTextDocument* TRichEdit::Document() const { return EditOf(*this)->document(); }

int TRichEdit::HeightToShowAll(int width) const {
    QTextEdit& edit = *EditOf(*this);
    const QSize viewport = ViewportSizeFor(edit, {width, Height()});
    // Laid out on a copy, as the box lays its document out at its viewport's
    // width; the shown one keeps its layout.
    const std::unique_ptr<QTextDocument> copy(edit.document()->clone());
    copy->setDefaultFont(ShownFont());
    copy->setTextWidth(viewport.width());
    return int(std::ceil(copy->size().height())) + Height() - viewport.height();
}

void TRichEdit::ColorChanged() { ApplyBackground(*EditOf(*this), Color()); }
