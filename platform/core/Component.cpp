/*
 * Keeps the ownership tree of components and the links by which one component hears of another's
 * end. Free marks the whole subtree as being destroyed and then deletes; the destructor tells the
 * listeners, frees what is owned and leaves the owner's list. Insertion and removal keep FOwner
 * and the owner's FComponents in step, and both report through Notification.
 */
#include "platform/core/Component.h"

#include <algorithm>
#include <cctype>

namespace {

bool SameName(const std::string& a, const std::string& b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

} // namespace

// The owner's Notification runs before any derived constructor body, so an override there sees
// only a nameless TComponent.
TComponent::TComponent(TComponent* AOwner) {
    if (AOwner) AOwner->InsertComponent(this);
}

// Listeners hear first, while the owned components still exist. Derived parts are already gone, so
// Notification calls on this object reach the empty base version.
TComponent::~TComponent() {
    Destroying();
    NotifyFreeListeners();
    DestroyComponents();
    if (FOwner) FOwner->RemoveComponent(this);
}

TComponentWatch::TComponentWatch(const TComponent* component) {
    if (!component) return;
    if (!component->FAliveFlag) component->FAliveFlag = std::make_shared<bool>(true);
    FAlive = component->FAliveFlag;
}

void TComponent::Free() {
    BeforeDestruction();
    delete this;
}

void TComponent::BeforeDestruction() {
    Destroying();
}

void TComponent::Destroying() {
    // Cleared before the early return, so that the second call, from the destructor, also reaches
    // a flag created after the first.
    if (FAliveFlag) *FAliveFlag = false;
    if (FComponentState.Contains(csDestroying)) return;
    FComponentState.Include(csDestroying);
    for (TComponent* component : FComponents)
        component->Destroying();
}

void TComponent::SetName(const std::string& value) {
    if (value == FName) return;
    ValidateName(value);
    FName = value;
}

void TComponent::ValidateName(const std::string& name) const {
    if (name.empty() || !FOwner) return;
    for (const TComponent* sibling : FOwner->FComponents) {
        if (sibling != this && SameName(sibling->FName, name))
            throw EComponentError("A component named " + name + " already exists");
    }
}

TComponent* TComponent::Components(int index) const {
    if (index < 0 || index >= ComponentCount())
        throw EComponentError("List index out of bounds (" + std::to_string(index) + ")");
    return FComponents[static_cast<std::size_t>(index)];
}

int TComponent::ComponentIndex() const {
    if (!FOwner) return -1;
    const auto& list = FOwner->FComponents;
    const auto found = std::find(list.begin(), list.end(), this);
    return found == list.end() ? -1 : static_cast<int>(found - list.begin());
}

TComponent* TComponent::FindComponent(const std::string& name) const {
    if (name.empty()) return nullptr;
    for (TComponent* component : FComponents)
        if (SameName(component->FName, name)) return component;
    return nullptr;
}

void TComponent::InsertComponent(TComponent* component) {
    if (!component || component->FOwner == this) return;
    if (component->FOwner) component->FOwner->RemoveComponent(component);
    // ValidateName looks for siblings through FOwner, so the owner is set before the check. A
    // duplicate name leaves the component without an owner, even if it had one before.
    component->FOwner = this;
    try {
        component->ValidateName(component->FName);
    } catch (...) {
        component->FOwner = nullptr;
        throw;
    }
    FComponents.push_back(component);
    Notification(component, opInsert);
}

void TComponent::RemoveComponent(TComponent* component) {
    const auto found = std::find(FComponents.begin(), FComponents.end(), component);
    if (found == FComponents.end()) return;
    Notification(component, opRemove);
    // Searched again because a Notification override may change FComponents and invalidate the
    // first iterator.
    FComponents.erase(std::find(FComponents.begin(), FComponents.end(), component));
    component->FOwner = nullptr;
}

void TComponent::DestroyComponents() {
    // Rereads the list on each pass, since freeing one component may remove others too.
    while (!FComponents.empty()) {
        TComponent* last = FComponents.back();
        // Free removes it from this list through its destructor.
        last->Free();
    }
}

void TComponent::SetDesigning(bool value, bool includeOwned) {
    if (value)
        FComponentState.Include(csDesigning);
    else
        FComponentState.Exclude(csDesigning);
    if (includeOwned)
        for (TComponent* component : FComponents)
            component->SetDesigning(value, true);
}

void TComponent::FreeNotification(TComponent* other) {
    if (!other || other == this) return;
    FComponentState.Include(csFreeNotification);
    // The link is mutual: A adds B, B adds A, and the call back to A finds B listed, which ends
    // the recursion.
    if (std::find(FFreeNotifies.begin(), FFreeNotifies.end(), other) == FFreeNotifies.end()) {
        FFreeNotifies.push_back(other);
        other->FreeNotification(this);
    }
}

void TComponent::RemoveFreeNotification(TComponent* other) {
    const auto found = std::find(FFreeNotifies.begin(), FFreeNotifies.end(), other);
    if (found == FFreeNotifies.end()) return;
    FFreeNotifies.erase(found);
    other->RemoveFreeNotification(this);
    if (FFreeNotifies.empty()) FComponentState.Exclude(csFreeNotification);
}

void TComponent::Notification(TComponent*, TOperation) {}

void TComponent::NotifyFreeListeners() {
    while (!FFreeNotifies.empty()) {
        TComponent* listener = FFreeNotifies.back();
        // Taken off before the calls, so when the listener drops its half of the link, the call
        // back here finds nothing and returns.
        FFreeNotifies.pop_back();
        listener->RemoveFreeNotification(this);
        listener->Notification(this, opRemove);
    }
}
