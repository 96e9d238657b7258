/*
 * Keeps each component's owned components in creation order, plus an index of the named ones.
 * Constructing with an owner inserts into that owner, and the destructor removes the component
 * from it. A destructor first marks the component as destroying, then deletes its owned components
 * newest first. Names are unique within one owner, and both the check and the index live in the
 * owner's map.
 */
#include "toolkit/components/component.h"

#include <algorithm>
#include <stdexcept>

#include "toolkit/components/publisher.h"

TComponent::TComponent(TComponent* owner) {
    if (owner) owner->InsertComponent(this);
}

TComponent::~TComponent() {
    MarkDestroying();
    DestroyComponents();
    if (FOwner) FOwner->RemoveComponent(this);
}

void TComponent::DestroyComponents() {
    while (!FComponents.empty()) {
        TComponent* last = FComponents.back();
        FComponents.pop_back();
        // Cleared before the delete, so the child's destructor skips RemoveComponent on a vector
        // that is being emptied.
        last->FOwner = nullptr;
        delete last;
    }
}

void TComponent::InsertComponent(TComponent* component) {
    component->FOwner = this;
    FComponents.push_back(component);
    // Only named components are indexed; FindComponent never looks up an empty name.
    if (!component->FName.empty()) FByName.emplace(component->FName, component);
}

void TComponent::RemoveComponent(TComponent* component) {
    // Newest first is the usual order of leaving: looked for from the end.
    auto it = std::find(FComponents.rbegin(), FComponents.rend(), component);
    if (it != FComponents.rend()) FComponents.erase(std::next(it).base());
    // The entry is erased only if it points at this component.
    if (auto named = FByName.find(component->FName); named != FByName.end() && named->second == component)
        FByName.erase(named);
    component->FOwner = nullptr;
}

void TComponent::SetName(const String& name) {
    if (name == FName) return;
    // The check runs before anything changes, so a rejected name leaves the old name indexed.
    if (FOwner && !name.empty() && FOwner->FindComponent(name))
        throw std::invalid_argument("A component named " + name + " already exists");
    if (FOwner) {
        FOwner->FByName.erase(FName);
        // An empty name removes the component from its owner's index.
        if (!name.empty()) FOwner->FByName.emplace(name, this);
    }
    FName = name;
}

TComponent* TComponent::FindComponent(const String& name) const {
    if (name.empty()) return nullptr;
    auto it = FByName.find(name);
    return it == FByName.end() ? nullptr : it->second;
}

String TComponent::UniqueName(const String& stem) const {
    // With Button1 and Button2 owned, stem "Button" gives Button3.
    for (int n = 1;; ++n) {
        String candidate = stem + std::to_string(n);
        if (!FindComponent(candidate)) return candidate;
    }
}

void TComponent::SetDesigning(bool designing) {
    if (designing) FState |= csDesigning;
    else FState &= TComponentState(~csDesigning);
    // Recurses, so the whole owned tree takes the flag.
    for (TComponent* c : FComponents) c->SetDesigning(designing);
}

void TComponent::Register() {
    // The empty base name ends the chain that PublishedProperties walks.
    TPublisher<TComponent>("TComponent", "", false)
        .Int("Tag", &TComponent::SetTag)
        .Ignored("DesignLeft")
        .Ignored("DesignTop")
        .Register();
}
