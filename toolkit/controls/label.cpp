/*
 * Draws a text caption on the parent's surface. Alignment, layout and word wrap become one set of
 * Qt text flags shared by measuring and painting, so the measured size matches the drawn text.
 * With AutoSize on, changes to font, wrap or loading re-measure the label. It is then resized,
 * keeping whichever side its alignment fixes, and its parent realigns its children.
 */
#include "toolkit/controls/label.h"

#include <QFontMetrics>

#include "toolkit/components/publisher.h"
#include "toolkit/controls/win_control.h"
#include "toolkit/core/strings.h"
#include "toolkit/graphics/canvas_painter_p.h"
#include "toolkit/graphics/qt_color_p.h"

namespace {

int TextFlags(TAlignment alignment, TTextLayout layout, bool wrap) {
    // Ampersand mnemonics are drawn as underlines rather than as text, and they are left out of
    // the measured width.
    int flags = Qt::TextShowMnemonic;
    flags |= alignment == TAlignment::taRightJustify ? Qt::AlignRight
             : alignment == TAlignment::taCenter     ? Qt::AlignHCenter
                                                     : Qt::AlignLeft;
    flags |= layout == TTextLayout::tlCenter   ? Qt::AlignVCenter
             : layout == TTextLayout::tlBottom ? Qt::AlignBottom
                                               : Qt::AlignTop;
    if (wrap) flags |= Qt::TextWordWrap;
    return flags;
}

}  // namespace

TLabel::TLabel(TComponent* owner) : TGraphicControl(owner) {
    StoreBounds(0, 0, 65, 17);
    // Labels take the parent's colour by default, so an opaque label blends into its background.
    SetParentColor(true);
}

void TLabel::SetAlignment(TAlignment alignment) {
    if (alignment == FAlignment) return;
    FAlignment = alignment;
    Invalidate();
}

void TLabel::SetLayout(TTextLayout layout) {
    if (layout == FLayout) return;
    FLayout = layout;
    Invalidate();
}

void TLabel::SetAutoSize(bool autoSize) {
    if (autoSize == FAutoSize) return;
    FAutoSize = autoSize;
    AdjustSize();
}

void TLabel::SetWordWrap(bool wrap) {
    if (wrap == FWordWrap) return;
    FWordWrap = wrap;
    AdjustSize();
    Invalidate();
}

void TLabel::SetTransparent(bool transparent) {
    if (transparent == FTransparent) return;
    FTransparent = transparent;
    Invalidate();
}

void TLabel::FontChanged() {
    AdjustSize();
    Invalidate();
}

void TLabel::Loaded() {
    TGraphicControl::Loaded();
    AdjustSize();
}

String TLabel::AccessibleName() const {
    if (!TGraphicControl::AccessibleName().empty()) return TGraphicControl::AccessibleName();
    return WithoutMnemonics(Caption());
}

TPoint TLabel::TextExtent() const {
    QFontMetrics m(Font().ToQFont());
    QString text = QString::fromStdString(Caption());
    int flags = TextFlags(FAlignment, FLayout, FWordWrap);
    // Wrapped text is measured within the current width to find the height it needs. Unwrapped
    // text is measured in an area of 1 << 20 pixels each way, so no line is broken.
    QRect r = FWordWrap ? m.boundingRect(QRect(0, 0, Width(), 1 << 20), flags, text)
                        : m.boundingRect(QRect(0, 0, 1 << 20, 1 << 20), flags, text);
    // An empty caption still gets one line's height, so an auto-sized label never collapses to
    // zero height.
    return {r.width(), std::max(r.height(), m.height())};
}

void TLabel::AdjustSize() {
    // Skipped while loading; Loaded runs it once the load has ended.
    if (!FAutoSize || IsLoading()) return;
    TPoint extent = TextExtent();
    // An aligned label keeps the length its alignment gives it.
    bool keepWidth = FWordWrap || Align() == TAlign::alTop || Align() == TAlign::alBottom ||
                     Align() == TAlign::alClient;
    bool keepHeight = Align() == TAlign::alLeft || Align() == TAlign::alRight || Align() == TAlign::alClient;
    SetBounds(Left(), Top(), keepWidth ? Width() : extent.X, keepHeight ? Height() : extent.Y);
    // An aligned label's new size changes the room left for its siblings, so the parent lays them
    // out again.
    if (Parent() && Align() != TAlign::alNone) Parent()->AlignControls();
}

void TLabel::Paint() {
    TCanvas& c = Canvas();
    if (!c.HasTarget()) return;
    TRect r = ClientRect();
    if (!FTransparent) {
        c.Brush.Style = TBrushStyle::bsSolid;
        c.Brush.Color = Color();
        c.FillRect(r);
    }
    TCanvasPainter p(c);
    p.setFont(Font().ToQFont());
    // A disabled label is drawn in the gray text colour, whatever its font colour.
    p.setPen(ToQColor(Enabled() ? Font().Color() : clGrayText));
    p.drawText(QRect(r.Left, r.Top, r.Width(), r.Height()), TextFlags(FAlignment, FLayout, FWordWrap),
               QString::fromStdString(Caption()));
}

void TLabel::Register() {
    TPublisher<TLabel>("TLabel", "TGraphicControl")
        .ControlBasics()
        .Enum("Alignment", AlignmentValues, &TLabel::SetAlignment)
        .Bool("AutoSize", &TLabel::SetAutoSize)
        .Enum("Layout", LayoutValues, &TLabel::SetLayout)
        .Bool("Transparent", &TLabel::SetTransparent)
        .Bool("WordWrap", &TLabel::SetWordWrap)
        .MouseEvents()
        .Register();
}
