#pragma once
// Main menus and menu items. Captions use "&" for the mnemonic, as Qt does.

#include <memory>
#include <unordered_map>
#include <vector>

#include "toolkit/components/component.h"
#include "toolkit/core/events.h"

class QAction;
class QMenu;
class QMenuBar;
class QWidget;
class TMainMenu;

class TMenuItem : public TComponent {
public:
    explicit TMenuItem(TComponent* owner);
    ~TMenuItem() override;
    String ClassName() const override { return "TMenuItem"; }
    // Publishes the class to window definitions.
    static void Register();

    const String& Caption() const { return FCaption; }
    void SetCaption(const String& caption);
    bool Checked() const { return FChecked; }
    void SetChecked(bool checked);
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool enabled);
    bool Visible() const { return FVisible; }
    void SetVisible(bool visible);
    // The key that chooses the item from anywhere in its window, as Qt
    // writes it ("Ctrl+O"); empty for none.
    const String& ShortCut() const { return FShortCut; }
    void SetShortCut(const String& keys);
    // An item captioned "-" is a separator line.
    bool IsSeparator() const { return FCaption == "-"; }

    TMenuItem* Parent() const { return FParent; }
    int Count() const { return int(FItems.size()); }
    TMenuItem* Items(int index) const { return FItems.at(std::size_t(index)); }
    // The first sub-item with that caption; null when there is none. Found
    // in constant time, so that a menu of thousands is filled in linear time.
    TMenuItem* Find(const String& caption) const;
    void Insert(int index, TMenuItem* item);
    void Add(TMenuItem* item) { Insert(Count(), item); }
    void Remove(TMenuItem* item);

    TNotifyEvent OnClick;
    // Raises OnClick, as choosing the item does.
    virtual void Click();

    void SetParentComponent(TComponent* parent) override;

    // Toolkit plumbing: what stands for this item in its parent's Qt menu.
    QAction* QtAction() const;

private:
    friend class TMainMenu;
    void Rebuild();
    void SyncAction();

    String FCaption;
    String FShortCut;
    bool FChecked = false;
    bool FEnabled = true;
    bool FVisible = true;
    TMenuItem* FParent = nullptr;
    std::vector<TMenuItem*> FItems;
    // The sub-items by caption, the first of each; kept up to date as items
    // are added at the end, made again after any other change.
    mutable std::unordered_map<String, TMenuItem*> FByCaption;
    mutable bool FByCaptionValid = false;
    std::unique_ptr<QAction> FAction;
    std::unique_ptr<QMenu> FSubMenu;
    QWidget* FContainer = nullptr;  // the menu bar, for a main menu's root item
};

class TMainMenu : public TComponent {
public:
    explicit TMainMenu(TComponent* owner);
    ~TMainMenu() override;
    String ClassName() const override { return "TMainMenu"; }
    // Publishes the class to window definitions.
    static void Register();

    // The top-level items are the root item's sub-items.
    TMenuItem* Items() const { return FRoot.get(); }

    // Toolkit plumbing: the menu bar widget a form shows.
    QMenuBar* MenuBar() const;

private:
    std::unique_ptr<QMenuBar> FMenuBar;
    std::unique_ptr<TMenuItem> FRoot;
};
