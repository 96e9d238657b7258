#include "toolkit/controls/radio_group.h"

#include <QFontMetrics>
#include <QWidget>
#include <algorithm>

#include "toolkit/components/publisher.h"
#include "toolkit/graphics/canvas_painter_p.h"
#include "toolkit/graphics/qt_color_p.h"

namespace {

// The frame is an etched line two pixels wide; the items keep a small gap
// inside it (narrow at the sides, where three columns of items need every
// pixel), and a caption starts a little way along the top edge.
constexpr int FrameWidth = 2;
constexpr int ItemGapX = 1;
constexpr int ItemGapY = 2;
constexpr int CaptionIndent = 8;

// Where a group's parts lie, in its client coordinates. Painting and the
// items' layout share it, so the frame always surrounds the items.
struct TGroupLayout {
    QRect Frame;    // the frame line's outer edge
    QRect Caption;  // empty without a caption
    QRect Items;    // the area the item buttons share
};

TGroupLayout LayoutOf(const TRadioGroup& group) {
    QFontMetrics metrics(group.Font().ToQFont());
    TGroupLayout layout;
    int itemsTop = FrameWidth + ItemGapY;
    if (!group.Caption().empty()) {
        // The caption stands in the top edge: the line runs through its middle.
        const QString text = QString::fromStdString(group.Caption());
        const int width = metrics.size(Qt::TextShowMnemonic, text).width();
        layout.Caption = QRect(CaptionIndent, 0, width, metrics.height());
        itemsTop = metrics.height() + ItemGapY;
    }
    const int frameTop = layout.Caption.isEmpty() ? 0 : metrics.height() / 2;
    layout.Frame = QRect(0, frameTop, group.Width(), group.Height() - frameTop);
    const int insetX = FrameWidth + ItemGapX, insetY = FrameWidth + ItemGapY;
    layout.Items = QRect(QPoint(insetX, itemsTop), QPoint(group.Width() - 1 - insetX, group.Height() - 1 - insetY));
    return layout;
}

}  // namespace

TRadioGroup::TRadioGroup(TComponent* owner) : TCustomControl(owner) {
    StoreBounds(0, 0, 185, 105);
    SetTabStop(true);
    // Tab stops at the checked item, which shows the focus; the arrows move
    // among the items. The group's own box never holds it.
    Widget()->setFocusPolicy(Qt::NoFocus);
}

void TRadioGroup::SetFocus() {
    if (!FocusFirstTabStop(false)) TCustomControl::SetFocus();
}

String TRadioGroup::AccessibleName() const {
    if (!TCustomControl::AccessibleName().empty()) return TCustomControl::AccessibleName();
    // Captions are padded with spaces to stand clear of the frame line.
    String name = WithoutMnemonics(Caption());
    const auto first = name.find_first_not_of(' ');
    if (first == String::npos) return String();
    return name.substr(first, name.find_last_not_of(' ') - first + 1);
}

void TRadioGroup::SetItems(const TStrings& items) {
    FItems.Assign(items);
    RebuildButtons();
    if (IsLoading()) return;
    CheckButtons();
}

void TRadioGroup::SetColumns(int columns) {
    columns = std::clamp(columns, 1, 16);
    if (columns == FColumns) return;
    FColumns = columns;
    ArrangeButtons();
}

void TRadioGroup::Loaded() {
    TCustomControl::Loaded();
    Widget()->setFocusPolicy(Qt::NoFocus);  // whatever TabStop the page gave
    ArrangeButtons();
    // A definition may give the index before the items.
    CheckButtons();
}

void TRadioGroup::SetItemIndex(int index) {
    if (IsLoading()) {
        FItemIndex = index;
        return;
    }
    if (index < -1 || index >= FItems.Count()) index = -1;
    if (index == FItemIndex) return;
    FItemIndex = index;
    CheckButtons();
    Click();
}

void TRadioGroup::CheckButtons() {
    if (FItemIndex >= FItems.Count()) FItemIndex = -1;
    // The buttons' own clicks echo what the group already knows.
    FSetting = true;
    for (int i = 0; i < ButtonCount(); ++i) FButtons[std::size_t(i)]->SetChecked(i == FItemIndex);
    FSetting = false;
}

void TRadioGroup::ButtonClicked(TObject* sender) {
    if (FSetting) return;
    for (int i = 0; i < ButtonCount(); ++i)
        if (FButtons[std::size_t(i)] == sender && i != FItemIndex) {
            FItemIndex = i;
            Click();
            return;
        }
}

void TRadioGroup::RebuildButtons() {
    // The item buttons belong to the group: owned by it, destroyed with it.
    for (TRadioButton* b : FButtons) delete b;
    FButtons.clear();
    for (const String& item : FItems) {
        auto* b = new TRadioButton(this);
        b->SetCaption(item);
        b->SetParent(this);
        b->OnClick = Bind(this, &TRadioGroup::ButtonClicked);
        FButtons.push_back(b);
    }
    ArrangeButtons();
}

void TRadioGroup::ArrangeButtons() {
    // While loading, bounds, font, caption and items each come in turn:
    // arranged once, when all are known.
    if (FButtons.empty() || IsLoading()) return;
    // Items share the area inside the frame in equal rows and columns.
    const QRect area = LayoutOf(*this).Items;
    QFontMetrics metrics(Font().ToQFont());
    const int rows = (int(FButtons.size()) + FColumns - 1) / FColumns;
    const int columnWidth = area.width() / FColumns;
    const int rowHeight = std::max(1, area.height() / rows);
    const int buttonHeight = std::min(rowHeight, metrics.height() + 4);
    for (int i = 0; i < ButtonCount(); ++i) {
        int column = i / rows, row = i % rows;
        int y = area.top() + row * area.height() / rows + (rowHeight - buttonHeight) / 2;
        FButtons[std::size_t(i)]->SetBounds(area.left() + column * columnWidth, y, columnWidth, buttonHeight);
    }
}

void TRadioGroup::FontChanged() {
    TCustomControl::FontChanged();
    ArrangeButtons();
}

void TRadioGroup::CaptionChanged() {
    Invalidate();
    ArrangeButtons();
}

void TRadioGroup::Paint() {
    TCanvas& c = Canvas();
    if (!c.HasTarget()) return;
    c.Brush.Style = TBrushStyle::bsSolid;
    c.Brush.Color = Color();
    c.FillRect(ClientRect());
    const TGroupLayout layout = LayoutOf(*this);
    TCanvasPainter p(c);
    // An etched line in the desktop's 3-D colours, drawn at our own frame rectangle: a style's group box
    // frame places itself for its own widget and would leave the items' area.
    const QRect& f = layout.Frame;
    p.setPen(ToQColor(clBtnShadow));
    p.drawRect(f.adjusted(0, 0, -2, -2));
    p.setPen(ToQColor(clBtnHighlight));
    p.drawRect(f.adjusted(1, 1, -1, -1));
    if (layout.Caption.isEmpty()) return;
    // The caption breaks the top edge.
    p.fillRect(layout.Caption, ToQColor(Color()));
    p.setFont(Font().ToQFont());
    p.setPen(ToQColor(Enabled() ? Font().Color() : clGrayText));
    p.drawText(layout.Caption, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic,
               QString::fromStdString(Caption()));
}

void TRadioGroup::Register() {
    TPublisher<TRadioGroup>("TRadioGroup", "TWinControl")
        .ControlBasics()
        .Int("Columns", &TRadioGroup::SetColumns)
        .Custom("ItemIndex",
                [](TRadioGroup& group, const definition::Value& v, TLoadContext& ctx) {
                    const int index = RangedInt("ItemIndex", v, PositionRange);
                    group.SetItemIndex(index);
                    // The items come after it: checked once the whole page is read.
                    ctx.Defer([&group, index, line = v.line] {
                        const int count = group.Items().Count();
                        if (index >= -1 && index < count) return;
                        TLoadContext::Fail(line, "ItemIndex: " + std::to_string(index) +
                                                     " is not an item of the group, which has " +
                                                     std::to_string(count) + " (-1 for none)");
                    });
                })
        .Strings("Items", &TRadioGroup::SetItems)
        .MouseEvents()
        .Register();
}
