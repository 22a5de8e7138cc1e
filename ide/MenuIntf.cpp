/*
 * Wraps the main menu and its items in interface objects for design-time code. Each wrapper
 * reaches its menu or item through a TFreeWatch, an owner-less component registered for the
 * target's free notification. Once the target is freed, every method answers with a neutral value
 * (null, -1, 0, scNone, empty, false or mfInvalid) instead of touching it. Each interface handed
 * out is a new wrapper: GetItem, GetParent, GetMenuItems, FindMenuItem and every click create one
 * per call. InsertItem builds an item from the caller's values and routes its click to the
 * caller's handler.
 */
#include "ide/MenuIntf.h"

#include "vcl/Menus.h"
#include "vcl/SysUtils.h"

#include <algorithm>

namespace {

// Forgets its component when the component is freed.
class TFreeWatch : public TComponent {
public:
    explicit TFreeWatch(TComponent* Target) : TComponent(nullptr), FTarget(Target)
    {
        // With a null target nothing is registered and Target stays null, so the wrapper acts as
        // for a freed item.
        if (FTarget)
            FreeNotification(FTarget);
    }
    TComponent* Target() const { return FTarget; }

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override
    {
        TComponent::Notification(AComponent, Operation);
        // Only the watched component's removal clears the target.
        if (Operation == opRemove && AComponent == FTarget)
            FTarget = nullptr;
    }

private:
    TComponent* FTarget;
};

// Declared ahead because the item wrapper creates wrappers for other items before this is defined.
TIMenuItemIntf* NewItemInterface(TMenuItem* Item);

class TMenuItemIntf : public TIMenuItemIntf {
public:
    explicit TMenuItemIntf(TMenuItem* Item) : FWatch(new TFreeWatch(Item)) {}
    // The watch belongs to the wrapper and is freed with it.
    ~TMenuItemIntf() override { FWatch->Free(); }

    bool DestroyMenuItem() override
    {
        TMenuItem* I = Item();
        if (!I)
            return false;
        // Freeing the item reaches the watch's notification, so this wrapper then reports the item
        // as gone and a second call returns false.
        I->Free();
        return true;
    }
    Integer GetIndex() override { return Item() ? Item()->MenuIndex() : -1; }
    Integer GetItemCount() override { return Item() ? Item()->Count() : 0; }
    TIMenuItemIntf* GetItem(Integer Index) override
    {
        TMenuItem* I = Item();
        // An Index outside 0..Count-1 gives null instead of reaching Items.
        return I && Index >= 0 && Index < I->Count() ? NewItemInterface(I->Items(Index)) : nullptr;
    }
    String GetName() override { return Item() ? Item()->Name() : String(); }
    TIMenuItemIntf* GetParent() override { return Item() ? NewItemInterface(Item()->Parent()) : nullptr; }
    String GetCaption() override { return Item() ? Item()->Caption() : String(); }
    bool SetCaption(const String& Caption) override
    {
        if (!Item())
            return false;
        Item()->SetCaption(Caption);
        return true;
    }
    TShortCut GetShortCut() override { return Item() ? Item()->ShortCut() : scNone; }
    TIMenuFlags GetFlags() override
    {
        TMenuItem* I = Item();
        // mfInvalid alone marks a freed item, apart from a live item with no flags, which gives an
        // empty set.
        if (!I)
            return TIMenuFlags{mfInvalid};
        TIMenuFlags Flags;
        if (I->Enabled())
            Flags.Include(mfEnabled);
        if (I->Visible())
            Flags.Include(mfVisible);
        if (I->Checked())
            Flags.Include(mfChecked);
        if (I->RadioItem())
            Flags.Include(mfRadioItem);
        // Break holds one value, so at most one of mfBreak and mfBarBreak is set.
        if (I->Break() == mbBreak)
            Flags.Include(mfBreak);
        if (I->Break() == mbBarBreak)
            Flags.Include(mfBarBreak);
        return Flags;
    }
    Integer GetGroupIndex() override { return Item() ? Item()->GroupIndex() : 0; }
    String GetHint() override { return Item() ? Item()->Hint() : String(); }
    Integer GetContext() override { return Item() ? Item()->HelpContext() : 0; }

    TIMenuItemIntf* InsertItem(Integer Index, const String& Caption, const String& Name, const String& Hint,
                               TShortCut ShortCut, Integer Context, Integer GroupIndex, TIMenuFlags Flags,
                               TIMenuClickEvent EventHandler) override
    {
        TMenuItem* Parent = Item();
        if (!Parent)
            return nullptr;
        // The new item belongs to the window that owns the menu, where its name must be unique.
        TComponent* Owner = Parent->Owner();
        // Without an owner on the parent item, the menu's owner is used, or the menu itself; with
        // no menu the new item has no owner.
        if (!Owner)
            if (TMenu* Menu = Parent->GetParentMenu())
                Owner = Menu->Owner() ? Menu->Owner() : Menu;
        auto* NewItem = new TMenuItem(Owner);
        try {
            NewItem->SetName(Name);
            NewItem->SetCaption(Caption);
            NewItem->SetHint(Hint);
            NewItem->SetShortCut(ShortCut);
            NewItem->SetHelpContext(Context);
            // GroupIndex is cut to a byte: 300 becomes 44.
            NewItem->SetGroupIndex(static_cast<Byte>(GroupIndex));
            NewItem->SetEnabled(Flags.Contains(mfEnabled));
            NewItem->SetVisible(Flags.Contains(mfVisible));
            NewItem->SetRadioItem(Flags.Contains(mfRadioItem));
            NewItem->SetChecked(Flags.Contains(mfChecked));
            // When both break flags are given, the bar break wins; with neither, Break keeps the
            // new item's default.
            if (Flags.Contains(mfBarBreak))
                NewItem->SetBreak(mbBarBreak);
            else if (Flags.Contains(mfBreak))
                NewItem->SetBreak(mbBreak);
            // Each click gives the handler a fresh wrapper for the clicked item, held by
            // TInterfaceRef for the length of the call.
            NewItem->OnClick = [EventHandler, NewItem](TObject*) {
                TInterfaceRef<TIMenuItemIntf> Clicked(NewItemInterface(NewItem));
                EventHandler(Clicked.Get());
            };
            // Index is clamped: -3 inserts first, and 99 in a parent of 4 items inserts at 4,
            // last.
            Parent->Insert(std::clamp<Integer>(Index, 0, Parent->Count()), NewItem);
        } catch (...) {
            NewItem->Free();
            throw;
        }
        return NewItemInterface(NewItem);
    }

private:
    TMenuItem* Item() const { return static_cast<TMenuItem*>(FWatch->Target()); }
    TFreeWatch* FWatch;
};

TIMenuItemIntf* NewItemInterface(TMenuItem* Item)
{
    return Item ? new TMenuItemIntf(Item) : nullptr;
}

// Searches depth first and ignores case; the first match in menu order wins. Parent must not be
// null.
TMenuItem* FindItem(TMenuItem* Parent, const String& Name)
{
    for (Integer I = 0; I < Parent->Count(); ++I) {
        TMenuItem* Item = Parent->Items(I);
        if (SameText(Item->Name(), Name))
            return Item;
        if (TMenuItem* Found = FindItem(Item, Name))
            return Found;
    }
    return nullptr;
}

class TMainMenuIntf : public TIMainMenuIntf {
public:
    explicit TMainMenuIntf(TMainMenu* Menu) : FWatch(new TFreeWatch(Menu)) {}
    ~TMainMenuIntf() override { FWatch->Free(); }
    TIMenuItemIntf* GetMenuItems() override { return Menu() ? NewItemInterface(Menu()->Items()) : nullptr; }
    TIMenuItemIntf* FindMenuItem(const String& Name) override
    {
        // An empty name searches nothing and gives null, so unnamed items never match.
        return Menu() && !Name.empty() ? NewItemInterface(FindItem(Menu()->Items(), Name)) : nullptr;
    }

private:
    TMainMenu* Menu() const { return static_cast<TMainMenu*>(FWatch->Target()); }
    TFreeWatch* FWatch;
};

} // namespace

TIMainMenuIntf* NewMainMenuInterface(TMainMenu* Menu)
{
    // A null menu gives no interface.
    return Menu ? new TMainMenuIntf(Menu) : nullptr;
}
