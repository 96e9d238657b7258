/*
 * Keeps one menu-bar section per highlight kind and the entries inside it. SectionOf gives a
 * kind's caption, name stem and the captions it must go in front of. AddEntry creates the section
 * and the entry on demand; Entry and CheckEntry find an entry by its caption; Neighbour steps
 * through a section using the index FindEntry returns, wrapping at the ends. Every lookup compares
 * captions, so a section or entry whose caption changes is no longer found.
 */
#include "setupctrls/highlight_menu.h"

#include <vector>

#include "setupctrls/highlight_title.h"
#include "toolkit/forms/menus.h"

namespace {

struct MenuSection {
    const char* caption;
    const char* stem;
    std::vector<const char*> before;  // goes in front of the first of these
};

// The before lists keep the bar in the order Settings, Calibration, Options, Help, whichever kind
// is added first.
MenuSection SectionOf(THighlightType type) {
    switch (type) {
    case THighlightType::htSettings: return {"&Settings", "Settings", {"&Calibration", "&Options", "&Help"}};
    case THighlightType::htCalibration: return {"&Calibration", "Calibration", {"&Options", "&Help"}};
    case THighlightType::htOptions: break;
    }
    return {"&Options", "Options", {"&Help"}};
}

TMenuItem* FindSection(TMainMenu* menu, const String& caption) {
    TMenuItem* bar = menu->Items();
    for (int i = 0; i < bar->Count(); ++i)
        if (bar->Items(i)->Caption() == caption) return bar->Items(i);
    return nullptr;
}

int FindEntryIn(const TMenuItem* section, const String& title) {
    for (int j = 0; j < section->Count(); ++j)
        if (section->Items(j)->Caption() == title) return j;
    return -1;
}

}  // namespace

void THighlightMenu::AddEntry(const String& title, TNotifyEvent onClick) const {
    if (!FMenu) return;
    MenuSection s = SectionOf(FType);
    TComponent* owner = FMenu->Owner();
    TMenuItem* section = FindSection(FMenu, s.caption);
    // Only the first section with the caption is checked; an entry already there leaves the menu
    // as it is.
    if (section && section->Find(title)) return;
    if (!section) {
        TMenuItem* bar = FMenu->Items();
        int index = bar->Count();
        // The outer loop stops at the first bar item that matches any listed caption. For example,
        // on a bar of File, Options, Help, adding Calibration stops at i = 1 and inserts before
        // Options; with no match the section goes at the end.
        for (int i = 0; i < bar->Count() && index == bar->Count(); ++i)
            for (const char* before : s.before)
                if (bar->Items(i)->Caption() == before) {
                    index = i;
                    break;
                }
        section = new TMenuItem(owner);
        // Without an owner, the name is the stem plus "1", which is not checked against other
        // names.
        section->SetName(owner ? owner->UniqueName(s.stem) : String(s.stem) + "1");
        section->SetCaption(s.caption);
        bar->Insert(index, section);
    }
    if (title.empty()) return;
    auto* entry = new TMenuItem(owner);
    // A title without letters gives no stem of its own.
    String ident = MakeIdentifier(title);
    String stem = ident.empty() ? "Entry" : ident;
    entry->SetName(owner ? owner->UniqueName(stem) : stem + "1");
    entry->SetCaption(title);
    entry->OnClick = std::move(onClick);
    section->Add(entry);
}

// Unlike AddEntry, this scans every section with the kind's caption and reports the first one
// holding the title, along with the entry's index in it.
bool THighlightMenu::FindEntry(const String& title, TMenuItem*& section, int& index) const {
    if (!FMenu) return false;
    const String caption = SectionOf(FType).caption;
    TMenuItem* bar = FMenu->Items();
    for (int i = 0; i < bar->Count(); ++i) {
        if (bar->Items(i)->Caption() != caption) continue;
        index = FindEntryIn(bar->Items(i), title);
        if (index < 0) continue;
        section = bar->Items(i);
        return true;
    }
    return false;
}

TMenuItem* THighlightMenu::Entry(const String& title) const {
    if (!FMenu) return nullptr;
    // Looked up by caption, not walked: the last circle of a thousand is
    // checked as fast as the first whenever its popup opens or closes.
    const String caption = SectionOf(FType).caption;
    const TMenuItem* bar = FMenu->Items();
    for (int i = 0; i < bar->Count(); ++i)
        if (bar->Items(i)->Caption() == caption)
            if (TMenuItem* entry = bar->Items(i)->Find(title)) return entry;
    return nullptr;
}

void THighlightMenu::CheckEntry(const String& title, bool checked) const {
    if (TMenuItem* entry = Entry(title)) entry->SetChecked(checked);
}

TMenuItem* THighlightMenu::Neighbour(const String& title, int step) const {
    TMenuItem* section = nullptr;
    int index = 0;
    if (!FindEntry(title, section, index)) return nullptr;
    const int n = section->Count();
    // Adding n keeps a step of -1 non-negative: index 0 in a section of 4 gives (0 - 1 + 4) % 4 =
    // 3, the last entry. A found title means n is at least 1.
    return section->Items((index + step + n) % n);
}
