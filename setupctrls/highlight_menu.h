#pragma once
// The highlights' entries in the board's menu bar. Each kind of highlight
// has its section ("&Settings", "&Calibration" and "&Options", in that
// order and before "&Help"); each group of linked highlights has one entry
// there, captioned with the group's Title and checked while its popup is
// pinned. Previous and Next in a popup walk the entries of its section.

#include "setupctrls/highlight_type.h"
#include "toolkit/core/events.h"
#include "toolkit/core/types.h"

class TMainMenu;
class TMenuItem;

class THighlightMenu {
public:
    // The sections of one kind in a menu; without a menu there is nothing
    // to find and nothing is added.
    THighlightMenu(TMainMenu* menu, THighlightType type) : FMenu(menu), FType(type) {}

    // Adds the kind's section where it belongs unless the menu has it, then
    // the title's entry unless that section has one; an empty title adds the
    // section only. The entry is named after the title's identifier.
    void AddEntry(const String& title, TNotifyEvent onClick) const;
    // The title's entry: the first with that caption in the kind's sections.
    TMenuItem* Entry(const String& title) const;
    void CheckEntry(const String& title, bool checked) const;
    // The entry `step` places from the title's in its section, wrapping
    // around at either end; null when the title has no entry.
    TMenuItem* Neighbour(const String& title, int step) const;

private:
    bool FindEntry(const String& title, TMenuItem*& section, int& index) const;

    TMainMenu* FMenu;
    THighlightType FType;
};
