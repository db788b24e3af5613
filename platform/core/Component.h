#pragma once

// Components: objects with an owner that frees them, a name, and the components they own.
//  - TComponent(owner) inserts the new component into owner's Components (at the end);
//    freeing the owner frees what it owns, last first.
//  - Free() is how a component is destroyed: it runs BeforeDestruction (marks it
//    csDestroying; a form runs its OnDestroy there) while the object is still whole, then
//    deletes it. Deleting directly skips BeforeDestruction. TOwnedPtr<T> frees with Free().
//  - AfterConstruction runs once after the most derived constructor (a form runs its
//    OnCreate there); Application->CreateForm and Create<T>(owner) call it.
//  - Name: unique among the components of one owner (case-insensitive; empty names repeat
//    freely); a duplicate raises EComponentError. FindComponent looks among the owned
//    components, case-insensitive.
//  - ComponentState: csDestroying while being freed, csDesigning when SetDesigning marked
//    it, csFreeNotification once another component asked to hear of its destruction
//    (FreeNotification); those get Notification(this, opRemove) before it goes.
//  - TComponentWatch tells whether a component still exists after a call that may have
//    freed it.

#include "platform/core/EnumSet.h"
#include "platform/core/Exception.h"
#include "platform/core/Object.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

class EComponentError : public Exception {
public:
    using Exception::Exception;
};

enum TComponentStateItem {
    csLoading,
    csReading,
    csWriting,
    csDestroying,
    csDesigning,
    csAncestor,
    csUpdating,
    csFixups,
    csFreeNotification,
    csInline,
    csDesignInstance
};
using TComponentState = TEnumSet<TComponentStateItem>;

enum TOperation { opInsert, opRemove };

class TComponent : public TObject {
public:
    explicit TComponent(TComponent* AOwner);
    ~TComponent() override;
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    void Free();
    virtual void AfterConstruction() {}
    virtual void BeforeDestruction();

    TComponent* Owner() const { return FOwner; }
    const std::string& Name() const { return FName; }
    virtual void SetName(const std::string& value);
    int Tag() const { return FTag; }
    void SetTag(int value) { FTag = value; }

    int ComponentCount() const { return static_cast<int>(FComponents.size()); }
    TComponent* Components(int index) const;
    // Position in the owner's Components, -1 without owner.
    int ComponentIndex() const;
    TComponent* FindComponent(const std::string& name) const;
    void InsertComponent(TComponent* component);
    void RemoveComponent(TComponent* component);
    // Frees every owned component, last first.
    void DestroyComponents();

    TComponentState ComponentState() const { return FComponentState; }
    // Marks this component (and what it owns) as being designed, or no longer.
    void SetDesigning(bool value, bool includeOwned = true);

    // other hears Notification(this, opRemove) when this component is destroyed.
    void FreeNotification(TComponent* other);
    void RemoveFreeNotification(TComponent* other);

protected:
    virtual void Notification(TComponent* AComponent, TOperation Operation);
    // Marks this component and the ones it owns as being destroyed.
    void Destroying();

private:
    friend class TComponentWatch;
    void ValidateName(const std::string& name) const;
    void NotifyFreeListeners();

    TComponent* FOwner = nullptr;
    // Shared with every watch of this component; false once it is destroyed.
    mutable std::shared_ptr<bool> FAliveFlag;
    std::string FName;
    int FTag = 0;
    TComponentState FComponentState;
    std::vector<TComponent*> FComponents;
    std::vector<TComponent*> FFreeNotifies;
};

// Whether a component still exists: taken before calling into code that may free it (an
// event handler may free its own control or form), asked before touching it again, as
// Qt's own buttons guard their signals.
class TComponentWatch {
public:
    explicit TComponentWatch(const TComponent* component);
    // False for a null component and once the component's destruction has begun.
    bool Alive() const { return FAlive && *FAlive; }

private:
    std::shared_ptr<const bool> FAlive;
};

// Builds a component and runs its AfterConstruction: use for forms made outside
// Application->CreateForm, so that their OnCreate runs.
template <class T, class... Args> T* Create(Args&&... args) {
    T* component = new T(std::forward<Args>(args)...);
    component->AfterConstruction();
    return component;
}

struct TComponentFree {
    void operator()(TComponent* component) const {
        if (component) component->Free();
    }
};
template <class T> using TOwnedPtr = std::unique_ptr<T, TComponentFree>;

// Frees the component and sets the pointer to nullptr.
template <class T> void FreeAndNil(T*& component) {
    T* doomed = component;
    component = nullptr;
    if (doomed) doomed->Free();
}
