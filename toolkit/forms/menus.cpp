#include "toolkit/forms/menus.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <algorithm>
#include <vector>

#include "toolkit/components/owned_signal_p.h"
#include "toolkit/components/publisher.h"
#include "toolkit/core/exceptions.h"

TMenuItem::TMenuItem(TComponent* owner) : TComponent(owner), FAction(std::make_unique<QAction>()) {
    ConnectOwned(*this, FAction.get(), &QAction::triggered, [this] { Click(); });
}

TMenuItem::~TMenuItem() {
    MarkDestroying();
    for (TMenuItem* child : FItems) child->FParent = nullptr;
    FItems.clear();
    if (FParent) FParent->Remove(this);
}

void TMenuItem::SetParentComponent(TComponent* parent) {
    if (auto* menu = dynamic_cast<TMainMenu*>(parent)) menu->Items()->Add(this);
    else if (auto* item = dynamic_cast<TMenuItem*>(parent)) item->Add(this);
}

void TMenuItem::Insert(int index, TMenuItem* item) {
    if (!item || item == this) return;
    if (item->FParent) item->FParent->Remove(item);
    index = std::clamp(index, 0, Count());
    bool becameMenu = FItems.empty();
    FItems.insert(FItems.begin() + index, item);
    item->FParent = this;
    // At the end it can only be the first of its caption if none is before it.
    if (FByCaptionValid && index + 1 == Count()) FByCaption.emplace(item->FCaption, item);
    else FByCaptionValid = false;
    // One item more in a menu already built: only its action goes in, so
    // that adding n items costs about n.
    if (QWidget* container = FContainer ? FContainer : FSubMenu.get(); container && !becameMenu) {
        QAction* before = index + 1 < Count() ? FItems[std::size_t(index) + 1]->QtAction() : nullptr;
        container->insertAction(before, item->QtAction());
    } else {
        Rebuild();
    }
    // Gaining a first sub-item turns this item into a sub-menu in its parent.
    if (becameMenu && FParent) FParent->Rebuild();
}

void TMenuItem::Remove(TMenuItem* item) {
    auto it = std::find(FItems.begin(), FItems.end(), item);
    if (it == FItems.end()) return;
    FItems.erase(it);
    item->FParent = nullptr;
    FByCaptionValid = false;
    if (IsDestroying()) return;
    Rebuild();
    if (FItems.empty() && FParent) FParent->Rebuild();
}

QAction* TMenuItem::QtAction() const { return FSubMenu && !FItems.empty() ? FSubMenu->menuAction() : FAction.get(); }

void TMenuItem::Rebuild() {
    QWidget* container = FContainer;
    if (!container) {
        if (FItems.empty()) return;
        if (!FSubMenu) FSubMenu = std::make_unique<QMenu>();
        SyncAction();
        container = FSubMenu.get();
    }
    // Only what changed is touched: every action taken from or put into a
    // shown menu bar lays the whole bar out again.
    std::vector<QAction*> wanted;
    for (TMenuItem* child : FItems) wanted.push_back(child->QtAction());
    for (QAction* a : container->actions())
        if (std::find(wanted.begin(), wanted.end(), a) == wanted.end()) container->removeAction(a);
    // From the end, so that what follows each action is in place already.
    for (std::size_t i = wanted.size(); i-- > 0;) {
        const QList<QAction*> now = container->actions();
        QAction* next = i + 1 < wanted.size() ? wanted[i + 1] : nullptr;
        const qsizetype at = now.indexOf(wanted[i]);
        const qsizetype nextAt = next ? now.indexOf(next) : now.size();
        if (at >= 0 && at + 1 == nextAt) continue;
        if (at >= 0) container->removeAction(wanted[i]);
        container->insertAction(next, wanted[i]);
    }
}

void TMenuItem::SyncAction() {
    QString text = QString::fromStdString(FCaption);
    // A separator with text is drawn as a labelled section by some styles.
    FAction->setText(IsSeparator() ? QString() : text);
    FAction->setSeparator(IsSeparator());
    FAction->setShortcut(QKeySequence(QString::fromStdString(FShortCut)));
    FAction->setCheckable(FChecked);
    FAction->setChecked(FChecked);
    FAction->setEnabled(FEnabled);
    FAction->setVisible(FVisible);
    if (FSubMenu) {
        FSubMenu->setTitle(text);
        FSubMenu->menuAction()->setEnabled(FEnabled);
        FSubMenu->menuAction()->setVisible(FVisible);
    }
}

void TMenuItem::SetShortCut(const String& keys) {
    if (keys == FShortCut) return;
    FShortCut = keys;
    SyncAction();
}

void TMenuItem::SetCaption(const String& caption) {
    if (caption == FCaption) return;
    FCaption = caption;
    if (FParent) FParent->FByCaptionValid = false;
    SyncAction();
}

TMenuItem* TMenuItem::Find(const String& caption) const {
    if (!FByCaptionValid) {
        FByCaption.clear();
        for (TMenuItem* item : FItems) FByCaption.emplace(item->FCaption, item);
        FByCaptionValid = true;
    }
    auto it = FByCaption.find(caption);
    return it == FByCaption.end() ? nullptr : it->second;
}

void TMenuItem::SetChecked(bool checked) {
    if (checked == FChecked) return;
    FChecked = checked;
    SyncAction();
}

void TMenuItem::SetEnabled(bool enabled) {
    if (enabled == FEnabled) return;
    FEnabled = enabled;
    SyncAction();
}

void TMenuItem::SetVisible(bool visible) {
    if (visible == FVisible) return;
    FVisible = visible;
    SyncAction();
}

void TMenuItem::Click() {
    // Qt flips a checkable action on its own; the check mark is ours to set.
    FAction->setChecked(FChecked);
    if (OnClick) OnClick(this);
}

// ---- TMainMenu ---------------------------------------------------------

TMainMenu::TMainMenu(TComponent* owner)
    : TComponent(owner), FMenuBar(std::make_unique<QMenuBar>()), FRoot(std::make_unique<TMenuItem>(nullptr)) {
    FMenuBar->setNativeMenuBar(false);
    FRoot->FContainer = FMenuBar.get();
}

TMainMenu::~TMainMenu() {
    MarkDestroying();
    FRoot.reset();
    // A form that shows the bar holds it as a child widget; deleting it here
    // takes it out of the form.
    FMenuBar.reset();
}

QMenuBar* TMainMenu::MenuBar() const { return FMenuBar.get(); }

void TMenuItem::Register() {
    TPublisher<TMenuItem>("TMenuItem", "TComponent")
        .Str("Caption", &TMenuItem::SetCaption)
        .Bool("Checked", &TMenuItem::SetChecked)
        .Bool("Enabled", &TMenuItem::SetEnabled)
        .Bool("Visible", &TMenuItem::SetVisible)
        .Str("ShortCut", &TMenuItem::SetShortCut)
        .Event("OnClick", &TMenuItem::OnClick)
        .Register();
}

void TMainMenu::Register() { TPublisher<TMainMenu>("TMainMenu", "TComponent").Register(); }
