#pragma once

#include <vector>

#include "toolkit/controls/radio_button.h"
#include "toolkit/controls/windowless_host.h"
#include "toolkit/core/strings.h"

// A captioned box of radio items laid out in columns. Setting ItemIndex to a
// new value raises OnClick exactly once; the current value raises nothing.
class TRadioGroup : public TCustomControl {
public:
    explicit TRadioGroup(TComponent* owner);
    String ClassName() const override { return "TRadioGroup"; }
    // Publishes the class to window definitions.
    static void Register();

    const TStrings& Items() const { return FItems; }
    void SetItems(const TStrings& items);
    int ItemIndex() const { return FItemIndex; }
    void SetItemIndex(int index);
    int Columns() const { return FColumns; }
    void SetColumns(int columns);
    // A group named by its caption, around its items.
    TAccessibleRole AccessibleRole() const override { return TAccessibleRole::arGrouping; }
    String AccessibleName() const override;
    // The item buttons, for keyboard focus and tests.
    int ButtonCount() const { return int(FButtons.size()); }
    // The focus goes to the checked item (the first, with none checked).
    void SetFocus() override;
    TRadioButton* Button(int index) const { return FButtons.at(std::size_t(index)); }

protected:
    void Paint() override;
    void BoundsChanged() override { ArrangeButtons(); }
    void FontChanged() override;
    void CaptionChanged() override;
    void Loaded() override;

private:
    void RebuildButtons();
    void ArrangeButtons();
    // Drops an index past the items, then checks the button at ItemIndex and
    // unchecks the others, silently.
    void CheckButtons();
    void ButtonClicked(TObject* sender);
    TStrings FItems;
    int FItemIndex = -1;
    int FColumns = 1;
    std::vector<TRadioButton*> FButtons;
    bool FSetting = false;
};
