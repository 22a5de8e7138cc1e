/*
 * Implements component ownership, naming and removal notification, plus the untyped list and the
 * collection classes. An owner keeps FComponents in insertion order, FNameIndex keyed by
 * upper-cased name and FSiblingListeners; Insert and Remove keep these, the child's FOwner and
 * FComponentsStamp in step. Teardown runs Destroying, DestroyComponents, NotifyFreeNotifies and
 * leaving the owner, once from BeforeDestruction and again from the destructor; the second pass
 * finds each step's work already done. A collection item joins and leaves its collection through
 * SetCollection, and the collection reports changes through Update unless an update is open.
 */
#include "vcl/Component.h"

#include "vcl/SysUtils.h"

#include <algorithm>

VCL_IMPLEMENT_CLASS(TComponent);
VCL_IMPLEMENT_CLASS(TList);
VCL_IMPLEMENT_CLASS(TCollectionItem);
VCL_IMPLEMENT_CLASS(TCollection);
VCL_IMPLEMENT_CLASS(TOwnedCollection);

void TComponent::DeclareProperties(TClassInfo& c)
{
    // Name is marked not stored, and Tag is declared with 0 as its default.
    c.Property("Name", &TComponent::FName, &TComponent::SetName).Stored(false);
    c.Property("Tag", &TComponent::FTag, &TComponent::SetTag).Default(0);
}

void TList::DeclareProperties(TClassInfo&) {}
void TCollectionItem::DeclareProperties(TClassInfo&) {}
void TCollection::DeclareProperties(TClassInfo&) {}
void TOwnedCollection::DeclareProperties(TClassInfo&) {}

// --- Construction and destruction ---

TComponent::TComponent(TComponent* AOwner)
{
    // The owner's ValidateInsert may refuse the component here; the name is still empty, so the
    // uniqueness check passes.
    if (AOwner)
        AOwner->InsertComponent(this);
}

void TComponent::BeforeDestruction()
{
    // Freed through Free(): the derived parts of this object are still alive, so the owned
    // components may read this object while they go, and the components that hear of this one's
    // removal still see what class it is.
    Destroying();
    DestroyComponents();
    NotifyFreeNotifies();
    if (FOwner)
        FOwner->RemoveComponent(this);
}

TComponent::~TComponent()
{
    // A plain delete: the same steps, now that only the TComponent part is left.
    Destroying();
    DestroyComponents();
    NotifyFreeNotifies();
    if (FOwner)
        FOwner->RemoveComponent(this);
}

void TComponent::NotifyFreeNotifies()
{
    // Each entry is popped before its handler runs, and the reverse link is dropped first, so the
    // notified component neither sees this entry again nor calls back into the dying one.
    while (!FFreeNotifies.empty()) {
        TComponent* Other = FFreeNotifies.back();
        FFreeNotifies.pop_back();
        Other->RemoveNotification(this);
        Other->Notification(this, opRemove);
    }
}

void TComponent::Destroying()
{
    // Setting the flag before recursing makes the second call, and any loop through the owned
    // tree, end at once.
    if (FComponentState.Contains(csDestroying))
        return;
    FComponentState.Include(csDestroying);
    for (TComponent* C : FComponents)
        C->Destroying();
}

void TComponent::DestroyComponents()
{
    // Each child is unlinked before it is freed, last first, so it goes without an owner and the
    // owner hears opRemove while the child is still whole.
    while (!FComponents.empty()) {
        TComponent* Instance = FComponents.back();
        RemoveComponent(Instance);
        Instance->Free();
    }
}

// --- Owned components ---

TComponent* TComponent::Components(Integer Index) const
{
    // ListIndexError raises for an index outside 0 to ComponentCount() - 1.
    if (Index < 0 || Index >= ComponentCount())
        ListIndexError(Index);
    return FComponents[Index];
}

Integer TComponent::ComponentIndex() const
{
    if (!FOwner)
        return -1;
    const auto& Siblings = FOwner->FComponents;
    auto It = std::find(Siblings.begin(), Siblings.end(), this);
    return It == Siblings.end() ? -1 : static_cast<Integer>(It - Siblings.begin());
}

TComponent* TComponent::FindComponent(const String& AName) const
{
    if (AName.empty())
        return nullptr;
    // The index is keyed by upper-cased names, so "Edit1" and "EDIT1" find the same component.
    auto It = FNameIndex.find(UpperCase(AName));
    return It == FNameIndex.end() ? nullptr : It->second;
}

void TComponent::InsertComponent(TComponent* AComponent)
{
    // Validation comes before any linking, so a refused component is never half inserted; the
    // owner's field and designing state are set before anyone is notified.
    ValidateInsert(AComponent);
    ValidateRename(AComponent, "", AComponent->FName);
    Insert(AComponent);
    AComponent->SetReference(true);
    if (IsDesigning())
        AComponent->SetDesigning(true);
    Notification(AComponent, opInsert);
}

void TComponent::RemoveComponent(TComponent* AComponent)
{
    // A call from anyone other than the component's owner does nothing. Notification runs before
    // Remove, while FOwner is still this, which Notification needs in order to pass the news on.
    if (AComponent->FOwner != this)
        return;
    Notification(AComponent, opRemove);
    AComponent->SetReference(false);
    Remove(AComponent);
}

void TComponent::Insert(TComponent* AComponent)
{
    FComponents.push_back(AComponent);
    ++FComponentsStamp;
    if (AComponent->FHearsAllSiblings)
        FSiblingListeners.push_back(AComponent);
    AComponent->FOwner = this;
    // The name is indexed only once FOwner is set, in step with the listener list above.
    IndexName(AComponent);
}

namespace {

// Removes Item from List, searching from the end: an owner frees its components last first.
void EraseFromEnd(std::vector<TComponent*>& List, TComponent* Item)
{
    // Searching from the end finds the usual last-created victim at once; std::next(It).base() is
    // the forward iterator of the element It refers to.
    auto It = std::find(List.rbegin(), List.rend(), Item);
    if (It != List.rend())
        List.erase(std::next(It).base());
}

} // namespace

void TComponent::Remove(TComponent* AComponent)
{
    EraseFromEnd(FComponents, AComponent);
    ++FComponentsStamp;
    if (AComponent->FHearsAllSiblings)
        EraseFromEnd(FSiblingListeners, AComponent);
    // The name is unindexed before FOwner is cleared, mirroring Insert.
    UnindexName(AComponent);
    AComponent->FOwner = nullptr;
}

void TComponent::HearAllSiblings()
{
    if (FHearsAllSiblings)
        return;
    FHearsAllSiblings = true;
    // An unowned component is added to the owner's listeners later by Insert, which checks the
    // flag.
    if (FOwner)
        FOwner->FSiblingListeners.push_back(this);
}

void TComponent::IndexName(TComponent* AComponent)
{
    if (!AComponent->FName.empty())
        FNameIndex[UpperCase(AComponent->FName)] = AComponent;
}

void TComponent::UnindexName(TComponent* AComponent)
{
    if (AComponent->FName.empty())
        return;
    auto It = FNameIndex.find(UpperCase(AComponent->FName));
    // An index entry held by another component under the same name is left in place.
    if (It != FNameIndex.end() && It->second == AComponent)
        FNameIndex.erase(It);
}

// Of an insertion or removal in this component, the component concerned and the owned
// components that hear all their siblings are told; a component referring to a sibling is linked
// to it by FreeNotification and hears of its destruction that way.
void TComponent::Notification(TComponent* AComponent, TOperation Operation)
{
    // Removal drops the mutual free-notification link with the removed component, on both sides.
    if (Operation == opRemove && AComponent)
        RemoveFreeNotification(AComponent);
    // News of a component that is not owned here stops after the unlinking.
    if (!AComponent || AComponent->FOwner != this)
        return;
    if (!AComponent->FHearsAllSiblings)
        AComponent->Notification(AComponent, Operation);
    // A listener's handler may insert or remove components: each listener is looked up anew.
    for (std::size_t I = FSiblingListeners.size(); I > 0; --I) {
        // Walking from the end with a bound check survives handlers that shrink the list: with 3
        // listeners, if the third removes two, I = 2 exceeds the new size 1 and is skipped, and I
        // = 1 still runs.
        if (I > FSiblingListeners.size())
            continue;
        FSiblingListeners[I - 1]->Notification(AComponent, Operation);
    }
}

// --- Names ---

void TComponent::SetName(const String& NewName)
{
    // An identical name is a no-op; a change of letter case alone goes on and passes
    // ValidateRename through SameText.
    if (FName == NewName)
        return;
    if (!NewName.empty() && !IsValidIdent(NewName))
        throw EComponentError(Format("''%s'' is not a valid component name", {NewName}));
    // Without an owner, ValidateRename receives nullptr and accepts at once, so only the
    // identifier check applies.
    if (FOwner)
        FOwner->ValidateRename(this, FName, NewName);
    else
        ValidateRename(nullptr, FName, NewName);
    // Renaming "Button1" to "OkButton" clears the owner's field Button1, renames, then points
    // field OkButton at this component.
    SetReference(false);
    ChangeName(NewName);
    SetReference(true);
}

void TComponent::ChangeName(const String& NewName)
{
    if (FOwner) {
        FOwner->UnindexName(this);
        // The stamp moves because what was found by name may now differ.
        ++FOwner->FComponentsStamp;
    }
    FName = NewName;
    if (FOwner)
        FOwner->IndexName(this);
}

void TComponent::ValidateRename(TComponent* AComponent, const String& CurName, const String& NewName)
{
    if (!AComponent || NewName.empty() || SameText(CurName, NewName))
        return;
    TComponent* Existing = FindComponent(NewName);
    // Finding the renamed component itself is not a clash.
    if (Existing && Existing != AComponent)
        throw EComponentError(Format("A component named %s already exists", {NewName}));
}

// Keeps the owner's published field of this component's name pointing at this component.
void TComponent::SetReference(bool Enable)
{
    if (!FOwner || FName.empty())
        return;
    // An owner whose class has no field of that name is left alone.
    if (const TFieldEntry* Field = FOwner->ClassType()->FindField(FName))
        Field->Set(FOwner, Enable ? this : nullptr);
}

String TComponent::GetNamePath() const
{
    return FName;
}

// --- Free notification ---

void TComponent::FreeNotification(TComponent* AComponent)
{
    if (!AComponent || AComponent == this)
        return;
    // The duplicate check ends the mutual recursion: A.FreeNotification(B) adds B, calls
    // B.FreeNotification(A), which adds A and calls A.FreeNotification(B), which finds B and
    // stops.
    if (std::find(FFreeNotifies.begin(), FFreeNotifies.end(), AComponent) == FFreeNotifies.end()) {
        FFreeNotifies.push_back(AComponent);
        FComponentState.Include(csFreeNotification);
        AComponent->FreeNotification(this);
    }
}

void TComponent::RemoveFreeNotification(TComponent* AComponent)
{
    RemoveNotification(AComponent);
    AComponent->RemoveNotification(this);
}

void TComponent::RemoveNotification(TComponent* AComponent)
{
    auto It = std::find(FFreeNotifies.begin(), FFreeNotifies.end(), AComponent);
    if (It != FFreeNotifies.end())
        FFreeNotifies.erase(It);
    // csFreeNotification mirrors whether any link remains.
    if (FFreeNotifies.empty())
        FComponentState.Exclude(csFreeNotification);
}

// --- State ---

void TComponent::SetDesigning(bool Value, bool SetChildren)
{
    if (Value)
        FComponentState.Include(csDesigning);
    else
        FComponentState.Exclude(csDesigning);
    if (SetChildren)
        for (TComponent* C : FComponents)
            C->SetDesigning(Value);
}

void TComponent::SetLoading(bool Value)
{
    if (Value)
        FComponentState.Include(csLoading);
    else
        FComponentState.Exclude(csLoading);
}

void TComponent::SetReading(bool Value)
{
    if (Value)
        FComponentState.Include(csReading);
    else
        FComponentState.Exclude(csReading);
}

void TComponent::Loaded()
{
    // Only csLoading is cleared; csReading is left to SetReading(false).
    FComponentState.Exclude(csLoading);
}

void TComponent::GetChildren(const std::function<void(TComponent*)>& Proc, TComponent* Root)
{
    // Only the component's own root gets its children; any other Root yields nothing.
    if (Root != this)
        return;
    for (TComponent* C : FComponents)
        if (!C->HasParent())
            Proc(C);
}

TComponent* TComponent::GetChildOwner()
{
    return nullptr;
}

TComponent* TComponent::GetChildParent()
{
    return this;
}

void TComponent::SetParentComponent(TComponent*) {}

TComponent* CreateComponent(TClass ComponentClass, TComponent* AOwner)
{
    // The class is checked before creation, so a non-component class raises instead of being cast.
    if (!ComponentClass->InheritsFrom(TComponent::StaticClass()))
        throw EInvalidCast("Invalid class typecast");
    return static_cast<TComponent*>(ComponentClass->Create(AOwner));
}

// --- TList ---

void* TList::Items(Integer Index) const
{
    if (Index < 0 || Index >= Count())
        ListIndexError(Index);
    return FItems[Index];
}

void TList::Put(Integer Index, void* Item)
{
    if (Index < 0 || Index >= Count())
        ListIndexError(Index);
    FItems[Index] = Item;
}

Integer TList::Add(void* Item)
{
    FItems.push_back(Item);
    return Count() - 1;
}

void TList::Insert(Integer Index, void* Item)
{
    // Index == Count is accepted and appends.
    if (Index < 0 || Index > Count())
        ListIndexError(Index);
    FItems.insert(FItems.begin() + Index, Item);
}

void TList::Delete(Integer Index)
{
    if (Index < 0 || Index >= Count())
        ListIndexError(Index);
    FItems.erase(FItems.begin() + Index);
}

Integer TList::Remove(void* Item)
{
    // Only the first occurrence is deleted; the result is its former index, or -1.
    Integer Index = IndexOf(Item);
    if (Index >= 0)
        Delete(Index);
    return Index;
}

Integer TList::IndexOf(void* Item) const
{
    auto It = std::find(FItems.begin(), FItems.end(), Item);
    return It == FItems.end() ? -1 : static_cast<Integer>(It - FItems.begin());
}

void TList::Move(Integer CurIndex, Integer NewIndex)
{
    if (CurIndex == NewIndex)
        return;
    // Items checks CurIndex; NewIndex is checked as a final position before erasing: Move(0, 2) on
    // [a, b, c] gives [b, c, a].
    void* Item = Items(CurIndex);
    if (NewIndex < 0 || NewIndex >= Count())
        ListIndexError(NewIndex);
    FItems.erase(FItems.begin() + CurIndex);
    FItems.insert(FItems.begin() + NewIndex, Item);
}

void TList::Exchange(Integer Index1, Integer Index2)
{
    if (Index1 < 0 || Index1 >= Count())
        ListIndexError(Index1);
    if (Index2 < 0 || Index2 >= Count())
        ListIndexError(Index2);
    std::swap(FItems[Index1], FItems[Index2]);
}

// --- TCollectionItem ---

TCollectionItem::TCollectionItem(TCollection* ACollection)
{
    // InsertItem appends the item, sets its collection and gives it the next ID.
    SetCollection(ACollection);
}

TCollectionItem::~TCollectionItem()
{
    // Leaving the collection erases the item from its list, which is what lets the collection's
    // freeing loops move on.
    SetCollection(nullptr);
}

void TCollectionItem::SetCollection(TCollection* Value)
{
    if (FCollection == Value)
        return;
    // FCollection itself is set and cleared by RemoveItem and InsertItem.
    if (FCollection)
        FCollection->RemoveItem(this);
    if (Value)
        Value->InsertItem(this);
}

Integer TCollectionItem::Index() const
{
    if (!FCollection)
        return -1;
    const auto& Items = FCollection->FItems;
    auto It = std::find(Items.begin(), Items.end(), this);
    return It == Items.end() ? -1 : static_cast<Integer>(It - Items.begin());
}

void TCollectionItem::SetIndex(Integer Value)
{
    Integer Current = Index();
    // An item outside a collection, or already at Value, is left alone; Value must be 0 to Count()
    // - 1.
    if (Current < 0 || Current == Value)
        return;
    auto& Items = FCollection->FItems;
    if (Value < 0 || Value >= static_cast<Integer>(Items.size()))
        ListIndexError(Value);
    Items.erase(Items.begin() + Current);
    Items.insert(Items.begin() + Value, this);
    Changed(true);
}

String TCollectionItem::DisplayName() const
{
    return ClassName();
}

String TCollectionItem::GetNamePath() const
{
    if (!FCollection)
        return ClassName();
    // Example: a collection whose path is "Grid1.Columns" names its item 2 "Grid1.Columns[2]".
    return Format("%s[%d]", {FCollection->GetNamePath(), Index()});
}

TPersistent* TCollectionItem::GetOwner() const
{
    return FCollection;
}

void TCollectionItem::Changed(bool AllItems)
{
    // While an update is open, nothing is reported; EndUpdate reports once at the end.
    if (FCollection && FCollection->FUpdateCount == 0)
        FCollection->Update(AllItems ? nullptr : this);
}

// --- TCollection ---

TCollection::TCollection(TClass ItemClass) : FItemClass(ItemClass) {}

TCollection::~TCollection()
{
    // The count stays above zero, so removing each item fires no OnUpdate.
    FUpdateCount = 1; // no updates while the items go
    while (!FItems.empty())
        FItems.back()->Free();
}

TCollectionItem* TCollection::Items(Integer Index) const
{
    if (Index < 0 || Index >= Count())
        ListIndexError(Index);
    return FItems[Index];
}

TCollectionItem* TCollection::Add()
{
    // The item's constructor receives this collection and inserts itself; an object of a non-item
    // class is freed before the raise.
    TObject* Obj = FItemClass->Create(this);
    auto* Item = dynamic_cast<TCollectionItem*>(Obj);
    if (!Item) {
        Obj->Free();
        throw EInvalidCast("Invalid class typecast");
    }
    return Item;
}

TCollectionItem* TCollection::Insert(Integer Index)
{
    // The update scope folds the change reports of insertion and moving into one Update(nullptr)
    // when it closes.
    TUpdateScope Update(*this);
    TCollectionItem* Item = Add();
    Item->SetIndex(Index);
    return Item;
}

void TCollection::Delete(Integer Index)
{
    // Items checks the index; Free removes the item through its destructor.
    Items(Index)->Free();
}

void TCollection::Clear()
{
    if (FItems.empty())
        return;
    TUpdateScope Update(*this);
    while (!FItems.empty())
        FItems.back()->Free();
}

void TCollection::BeginUpdate()
{
    ++FUpdateCount;
}

void TCollection::EndUpdate()
{
    // An EndUpdate without a matching BeginUpdate does nothing; nested pairs report once, at the
    // outermost end.
    if (FUpdateCount > 0 && --FUpdateCount == 0)
        Changed();
}

TCollectionItem* TCollection::FindItemID(Integer ID) const
{
    // IDs come from FNextID in increasing order and are not reused within a collection.
    for (TCollectionItem* Item : FItems)
        if (Item->FID == ID)
            return Item;
    return nullptr;
}

void TCollection::Assign(TPersistent* Source)
{
    auto* Other = dynamic_cast<TCollection*>(Source);
    if (!Other)
        return TPersistent::Assign(Source);
    // Assigning a collection to itself would otherwise clear its own source.
    if (Other == this)
        return;
    // Clear's own update scope nests inside this one, so clearing and refilling report once.
    TUpdateScope Update(*this);
    Clear();
    for (TCollectionItem* Item : Other->FItems)
        Add()->Assign(Item);
}

String TCollection::PropName() const
{
    // A name set with SetPropName wins; otherwise the owner's class-typed properties are searched
    // for the one that returns this collection.
    if (!FPropName.empty())
        return FPropName;
    TPersistent* Owner = GetOwner();
    if (!Owner)
        return "";
    for (PPropInfo P : GetPropList(Owner, TTypeKinds{tkClass}))
        if (P->GetObj && P->GetObj(Owner) == this)
            return P->Name;
    return "";
}

String TCollection::GetNamePath() const
{
    TPersistent* Owner = GetOwner();
    String Prop = PropName();
    // Without an owner or a property name, the path falls back to the class name.
    if (!Owner || Prop.empty())
        return ClassName();
    String OwnerPath = Owner->GetNamePath();
    return OwnerPath.empty() ? Prop : OwnerPath + "." + Prop;
}

void TCollection::Update(TCollectionItem* Item)
{
    if (OnUpdate)
        OnUpdate(Item);
}

void TCollection::Changed()
{
    if (FUpdateCount == 0)
        Update(nullptr);
}

void TCollection::InsertItem(TCollectionItem* Item)
{
    FItems.push_back(Item);
    Item->FCollection = this;
    // An item moved to another collection receives a new ID there.
    Item->FID = FNextID++;
    Changed();
}

void TCollection::RemoveItem(TCollectionItem* Item)
{
    auto It = std::find(FItems.begin(), FItems.end(), Item);
    if (It != FItems.end())
        FItems.erase(It);
    // The item is cleared of its collection even when it was not in the list.
    Item->FCollection = nullptr;
    Changed();
}
