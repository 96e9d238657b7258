/*
 * Keeps a group box with one radio button per item and the index of the checked item. Setting the
 * items rebuilds the buttons as children of the group and lays them out in the style's content
 * area. Changes to columns, font or caption lay them out again. The index is the state the buttons
 * mirror: CheckButtons pushes it out to them, and ButtonClicked pulls a user's choice back in.
 * While loading, the index is stored without checks, and Loaded reconciles it with the items.
 */
#include "toolkit/radio_group.h"

#include <QFontMetrics>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <algorithm>

#include "toolkit/canvas_painter_p.h"
#include "toolkit/publisher.h"

namespace {

// Describes the whole control as a style group box. The label sub-control is requested only when
// there is a caption, so an empty caption takes no room from the content area.
QStyleOptionGroupBox GroupOption(const TRadioGroup& group) {
    QStyleOptionGroupBox option;
    option.initFrom(group.Widget());
    option.rect = QRect(0, 0, group.Width(), group.Height());
    option.text = QString::fromStdString(group.Caption());
    option.subControls = QStyle::SC_GroupBoxFrame |
                         (group.Caption().empty() ? QStyle::SC_None : QStyle::SC_GroupBoxLabel);
    option.lineWidth = 1;
    option.textAlignment = Qt::AlignLeft;
    option.fontMetrics = QFontMetrics(group.Font().ToQFont());
    return option;
}

}  // namespace

TRadioGroup::TRadioGroup(TComponent* owner) : TCustomControl(owner) {
    StoreBounds(0, 0, 185, 105);
    SetTabStop(true);
}

// While loading, the index may still refer to items not yet given, so checking the buttons waits
// for Loaded.
void TRadioGroup::SetItems(const TStrings& items) {
    FItems.Assign(items);
    RebuildButtons();
    if (IsLoading()) return;
    CheckButtons();
}

void TRadioGroup::SetColumns(int columns) {
    // Clamped to 1..16 because ArrangeButtons divides by it, so 0 becomes 1. The same value skips
    // the relayout.
    columns = std::clamp(columns, 1, 16);
    if (columns == FColumns) return;
    FColumns = columns;
    ArrangeButtons();
}

void TRadioGroup::Loaded() {
    TCustomControl::Loaded();
    // A definition may give the index before the items.
    CheckButtons();
}

void TRadioGroup::SetItemIndex(int index) {
    // During loading the items may not have arrived yet, so the index is kept unvalidated.
    if (IsLoading()) {
        FItemIndex = index;
        return;
    }
    // Anything outside -1..Count-1 becomes -1; with three items, 5 becomes -1. Click fires only
    // when the index really changes.
    if (index < -1 || index >= FItems.Count()) index = -1;
    if (index == FItemIndex) return;
    FItemIndex = index;
    CheckButtons();
    Click();
}

void TRadioGroup::CheckButtons() {
    // An index past the items, for example after the items shrank, falls back to -1, so no button
    // is checked.
    if (FItemIndex >= FItems.Count()) FItemIndex = -1;
    // The buttons' own clicks echo what the group already knows.
    FSetting = true;
    for (int i = 0; i < ButtonCount(); ++i) FButtons[std::size_t(i)]->SetChecked(i == FItemIndex);
    FSetting = false;
}

void TRadioGroup::ButtonClicked(TObject* sender) {
    // Ignores the echoes CheckButtons causes. A click on the button that is already checked
    // changes nothing and raises no Click.
    if (FSetting) return;
    for (int i = 0; i < ButtonCount(); ++i)
        if (FButtons[std::size_t(i)] == sender && i != FItemIndex) {
            FItemIndex = i;
            Click();
            return;
        }
}

// Old buttons are deleted before new ones are made, so FButtons never holds a dead pointer. Each
// new button is wired to ButtonClicked.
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
    if (FButtons.empty()) return;
    // Items share the style's content area of the box in equal rows and columns.
    QStyleOptionGroupBox option = GroupOption(*this);
    QRect area = Widget()->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxContents, Widget());
    QFontMetrics metrics(Font().ToQFont());
    // Ceiling division: 7 items in 2 columns give 4 rows.
    const int rows = (int(FButtons.size()) + FColumns - 1) / FColumns;
    // Integer split, so any leftover pixels stay unused at the right.
    const int columnWidth = area.width() / FColumns;
    // At least 1 so that a squashed box still gives rows of positive height.
    const int rowHeight = std::max(1, area.height() / rows);
    // One text line plus 4, but never taller than its row.
    const int buttonHeight = std::min(rowHeight, metrics.height() + 4);
    for (int i = 0; i < ButtonCount(); ++i) {
        // Items fill each column top to bottom first: with 4 rows, item 5 is in column 1, row 1.
        int column = i / rows, row = i % rows;
        // The row top is row*height/rows rather than row*rowHeight, so rounding leftovers spread
        // over the rows. The button is centred vertically in its row.
        int y = area.top() + row * area.height() / rows + (rowHeight - buttonHeight) / 2;
        FButtons[std::size_t(i)]->SetBounds(area.left() + column * columnWidth, y, columnWidth, buttonHeight);
    }
}

void TRadioGroup::FontChanged() {
    TCustomControl::FontChanged();
    ArrangeButtons();
}

// The caption changes the label area, so the box is repainted and the buttons are laid out again.
void TRadioGroup::CaptionChanged() {
    Invalidate();
    ArrangeButtons();
}

void TRadioGroup::Paint() {
    TCanvas& c = Canvas();
    // Without a canvas target nothing is drawn. Otherwise the background is filled with Color
    // before the style draws the frame and label.
    if (!c.HasTarget()) return;
    c.Brush.Style = TBrushStyle::bsSolid;
    c.Brush.Color = Color();
    c.FillRect(ClientRect());
    // The platform's own group frame, so the box looks like the rest of the desktop.
    TCanvasPainter p(c);
    QStyleOptionGroupBox option = GroupOption(*this);
    p.setFont(Font().ToQFont());
    Widget()->style()->drawComplexControl(QStyle::CC_GroupBox, &option, &p, Widget());
}

// Definitions set these properties through the setters, so loaded values pass through the same
// clamping and loading checks.
void TRadioGroup::Register() {
    TPublisher<TRadioGroup>("TRadioGroup", "TWinControl")
        .ControlBasics()
        .Int("Columns", &TRadioGroup::SetColumns)
        .Int("ItemIndex", &TRadioGroup::SetItemIndex)
        .Strings("Items", &TRadioGroup::SetItems)
        .MouseEvents()
        .Register();
}
