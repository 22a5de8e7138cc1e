// TComponent: the framework's component with owner, name, owned components, removal
// notifications and streaming state.
//
// Rules kept here once for every component:
// - An owner frees what it owns, last created first, while the owner is still fully alive (so a
//   component's destructor may read its owner form's properties): destroy components through
//   Free() (or FreeAndNil, TFreeDeleter). Free tears down the owned components, tells the
//   components that asked for free notification, and leaves the owner, all before any destructor
//   runs, so everyone notified still sees the component's class; Owner() is null in destructors.
//   A plain delete does the same, but only after the derived parts are gone.
// - Inserting and removing a component notifies the owner and everything the owner owns
//   (Notification), and a component that asked for FreeNotification is told when another dies.
// - Names are valid identifiers or empty, unique per owner ignoring case; FindComponent ignores
//   case and answers from an index. Renaming or destroying a component keeps the owner's published
//   field of that name pointing at the right object.
#pragma once

#include "vcl/Persistent.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <unordered_map>
#include <utility>
#include <vector>

VCL_ENUM(TComponentStateItem, csLoading, csReading, csWriting, csDestroying, csDesigning, csAncestor,
         csUpdating, csFixups, csFreeNotification, csInline, csDesignInstance)
VCL_SET(TComponentState, TComponentStateItem)

enum TOperation { opInsert, opRemove };

class TReader;
class TWriter;
class TStream;

class TComponent : public TPersistent {
    VCL_CLASS(TComponent, TPersistent)
public:
    explicit TComponent(TComponent* AOwner);
    ~TComponent() override;
    void BeforeDestruction() override;

    TComponent* Owner() const { return FOwner; }
    const String& Name() const { return FName; }
    void SetName(const String& NewName);
    Integer Tag() const { return FTag; }
    void SetTag(Integer Value) { FTag = Value; }

    Integer ComponentCount() const { return static_cast<Integer>(FComponents.size()); }
    // The owned component at Index; raises EListError for a bad index.
    TComponent* Components(Integer Index) const;
    Integer ComponentIndex() const;
    // The owned component with that name, ignoring case; nullptr for an empty or unknown name.
    TComponent* FindComponent(const String& AName) const;
    // Moves whenever a component is inserted, removed or renamed here: what was worked out from
    // the owned components by name still holds while it stays.
    std::uint64_t ComponentsStamp() const { return FComponentsStamp; }
    void InsertComponent(TComponent* AComponent);
    void RemoveComponent(TComponent* AComponent);
    // Frees every owned component, last first.
    void DestroyComponents();

    // Asks to be told (Notification opRemove) when AComponent is destroyed; mutual. A component
    // that keeps a reference to another, of its own owner or another, asks for it.
    void FreeNotification(TComponent* AComponent);
    void RemoveFreeNotification(TComponent* AComponent);

    TComponentState ComponentState() const { return FComponentState; }
    bool IsLoading() const { return FComponentState.Contains(csLoading); }
    bool IsDesigning() const { return FComponentState.Contains(csDesigning); }
    bool IsDestroying() const { return FComponentState.Contains(csDestroying); }
    // Sets or clears the designing state, for the owned components too.
    void SetDesigning(bool Value, bool SetChildren = true);

    // Streaming hooks. Loading sets csLoading and csReading; Loaded clears csLoading (it may be
    // called more than once: only the first call after loading does anything in descendants that
    // check IsLoading).
    void SetLoading(bool Value);
    void SetReading(bool Value);
    virtual void Loaded();
    // The components that the form writer streams as children of this one (default: the owned
    // components without a parent; controls refine this).
    virtual void GetChildren(const std::function<void(TComponent*)>& Proc, TComponent* Root);
    // The component that owns the children read inside this one's form definition; nullptr (the
    // default) lets the root own them.
    virtual TComponent* GetChildOwner();
    virtual TComponent* GetChildParent();
    // Called by the form reader to place a child read inside this component's definition.
    virtual void SetParentComponent(TComponent* Value);
    virtual TComponent* GetParentComponent() const { return nullptr; }
    virtual bool HasParent() const { return false; }
    // Reads and writes this component's published properties and children.
    virtual void ReadState(TReader& Reader);
    virtual void WriteState(TWriter& Writer);

    String GetNamePath() const override;

    // Raised when a name is invalid or taken; descendants may refuse names for their own reasons.
    virtual void ValidateRename(TComponent* AComponent, const String& CurName, const String& NewName);

protected:
    // Told by the owner of an insertion or a removal: the component concerned hears of itself,
    // the siblings that hear all siblings (HearAllSiblings) of it; a component removed by its
    // destruction is heard of by every component linked to it with FreeNotification. Only those
    // concerned hear, so that building and freeing a form takes time linear in its components.
    virtual void Notification(TComponent* AComponent, TOperation Operation);
    // From now on this component hears of every component inserted into or removed from its
    // owner, not only of those it refers to (a component keeping lines per sibling does).
    void HearAllSiblings();
    virtual void ValidateInsert(TComponent*) {}
    virtual void SetChildOrder(TComponent*, Integer) {}
    TPersistent* GetOwner() const override { return FOwner; }
    void SetComponentState(TComponentState State) { FComponentState = State; }

private:
    friend class TReader;
    friend class TWriter;
    void Insert(TComponent* AComponent);
    void Remove(TComponent* AComponent);
    void Destroying();
    void NotifyFreeNotifies();
    void RemoveNotification(TComponent* AComponent);
    void SetReference(bool Enable);
    void ChangeName(const String& NewName);
    void IndexName(TComponent* AComponent);
    void UnindexName(TComponent* AComponent);

    TComponent* FOwner = nullptr;
    String FName;
    Integer FTag = 0;
    std::vector<TComponent*> FComponents;
    std::unordered_map<String, TComponent*> FNameIndex; // upper-cased name -> component
    std::vector<TComponent*> FFreeNotifies;
    // The owned components that hear all their siblings, in the order they were inserted.
    std::vector<TComponent*> FSiblingListeners;
    bool FHearsAllSiblings = false;
    std::uint64_t FComponentsStamp = 0;
    TComponentState FComponentState;
    bool FComponentsDestroyed = false;
};

// Creates a component of a class known only at run time (the virtual constructor).
TComponent* CreateComponent(TClass ComponentClass, TComponent* AOwner);
template <class T> T* CreateComponent(TClass ComponentClass, TComponent* AOwner)
{
    return dynamic_cast<T*>(CreateComponent(ComponentClass, AOwner));
}

// A list of untyped pointers, as the run-time library's TList.
class TList : public TObject {
    VCL_CLASS(TList, TObject)
public:
    Integer Count() const { return static_cast<Integer>(FItems.size()); }
    void* Items(Integer Index) const;
    void Put(Integer Index, void* Item);
    Integer Add(void* Item);
    void Insert(Integer Index, void* Item);
    void Delete(Integer Index);
    Integer Remove(void* Item);
    Integer IndexOf(void* Item) const;
    void Clear() { FItems.clear(); }
    void Move(Integer CurIndex, Integer NewIndex);
    void Exchange(Integer Index1, Integer Index2);
    void* First() const { return Items(0); }
    void* Last() const { return Items(Count() - 1); }

private:
    std::vector<void*> FItems;
};

class TCollection;

// An item of a collection. Item classes publish their own properties; the collection owns them.
class TCollectionItem : public TPersistent {
    VCL_CLASS(TCollectionItem, TPersistent)
public:
    explicit TCollectionItem(TCollection* ACollection);
    ~TCollectionItem() override;

    TCollection* Collection() const { return FCollection; }
    void SetCollection(TCollection* Value);
    Integer Index() const;
    void SetIndex(Integer Value);
    Integer ID() const { return FID; }
    virtual String DisplayName() const;
    String GetNamePath() const override;

protected:
    TPersistent* GetOwner() const override;
    // Tells the collection that this item changed (AllItems: the change affects every item).
    void Changed(bool AllItems);

private:
    friend class TCollection;
    TCollection* FCollection = nullptr;
    Integer FID = 0;
};

// An owned, ordered list of items of one item class.
class TCollection : public TPersistent {
    VCL_CLASS(TCollection, TPersistent)
public:
    explicit TCollection(TClass ItemClass);
    ~TCollection() override;

    TClass ItemClass() const { return FItemClass; }
    Integer Count() const { return static_cast<Integer>(FItems.size()); }
    // The item at Index; raises EListError "List index out of bounds (%d)" for a bad index.
    TCollectionItem* Items(Integer Index) const;
    TCollectionItem* Add();
    TCollectionItem* Insert(Integer Index);
    void Delete(Integer Index);
    void Clear();
    void BeginUpdate();
    void EndUpdate();
    TCollectionItem* FindItemID(Integer ID) const;
    void Assign(TPersistent* Source) override;
    String GetNamePath() const override;
    // The name of the property of the owner that holds this collection, for name paths.
    String PropName() const;
    void SetPropName(const String& Name) { FPropName = Name; }

    // Fired after items were added, removed or changed (Item null: many items).
    std::function<void(TCollectionItem* Item)> OnUpdate;

protected:
    virtual void Update(TCollectionItem* Item);
    void Changed();

private:
    friend class TCollectionItem;
    void InsertItem(TCollectionItem* Item);
    void RemoveItem(TCollectionItem* Item);

    TClass FItemClass;
    std::vector<TCollectionItem*> FItems;
    Integer FNextID = 0;
    Integer FUpdateCount = 0;
    String FPropName;
};

// A collection with an owner: the form of the collections that components publish.
class TOwnedCollection : public TCollection {
    VCL_CLASS(TOwnedCollection, TCollection)
public:
    TOwnedCollection(TPersistent* AOwner, TClass ItemClass) : TCollection(ItemClass), FOwner(AOwner) {}

protected:
    TPersistent* GetOwner() const override { return FOwner; }

private:
    TPersistent* FOwner;
};

// Keeps a batch update of Target (string lists, collections, the items of tree and list views,
// grids: anything with nested BeginUpdate / EndUpdate) open for a scope: EndUpdate runs however
// the scope ends. The change events EndUpdate fires may raise; while another exception unwinds
// theirs is dropped, so that the first one goes on.
template <class T> class TUpdateScope {
public:
    explicit TUpdateScope(T& Target) : FTarget(Target), FUnwinding(std::uncaught_exceptions()) { FTarget.BeginUpdate(); }
    ~TUpdateScope() noexcept(false)
    {
        if (std::uncaught_exceptions() == FUnwinding) {
            FTarget.EndUpdate();
            return;
        }
        try {
            FTarget.EndUpdate();
        } catch (...) {
        }
    }
    TUpdateScope(const TUpdateScope&) = delete;
    TUpdateScope& operator=(const TUpdateScope&) = delete;

private:
    T& FTarget;
    int FUnwinding;
};

// Gives a variable a value for a scope and restores the previous one however the scope ends
// (a guard flag, the object an operation works on).
template <class T> class TValueScope {
public:
    TValueScope(T& Variable, T Value) : FVariable(Variable), FSaved(std::move(Variable)) { Variable = std::move(Value); }
    ~TValueScope() { FVariable = std::move(FSaved); }
    TValueScope(const TValueScope&) = delete;
    TValueScope& operator=(const TValueScope&) = delete;

private:
    T& FVariable;
    T FSaved;
};
