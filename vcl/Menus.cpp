/*
 * Implements menu items, the menus that hold them, and the conversion of shortcuts to and from key
 * codes and texts. Items form a tree through FItems and FParent; only a menu's root item has FMenu
 * set, so an item finds its menu by walking up to the root. Setters of shown state call Changed,
 * which reaches TMenu::MenuChanged and OnChange, and TMainMenu also tells the peers of the forms
 * that show it. Key presses reach the menus through DispatchMenuShortCut, which is installed as
 * the forms' shortcut handler. Popup menus are shown by a presenter looked up by backend name, and
 * a life token guards against the menu being freed while it is showing.
 */
#include "vcl/Menus.h"

#include "vcl/ActnList.h"
#include "vcl/Backend.h"
#include "vcl/Forms.h"
#include "vcl/SysUtils.h"

#include <algorithm>
#include <map>

VCL_IMPLEMENT_CLASS(TMenuItem);
VCL_IMPLEMENT_CLASS(TMenu);
VCL_IMPLEMENT_CLASS(TMainMenu);
VCL_IMPLEMENT_CLASS(TPopupMenu);

// --- Published properties ---

void TMenuItem::DeclareProperties(TClassInfo& c)
{
    c.Property("Action", &TMenuItem::Action, &TMenuItem::SetAction);
    // Each Default must equal the initial value of its field in the header (mbNone, false, true,
    // 0, -1, scNone), or a property at its initial value gets written to the stream.
    c.Property("Break", &TMenuItem::Break, &TMenuItem::SetBreak).Default(mbNone);
    c.Property("Caption", &TMenuItem::Caption, &TMenuItem::SetCaption).Stored(&TMenuItem::IsCaptionStored);
    c.Property("Checked", &TMenuItem::Checked, &TMenuItem::SetChecked).Default(false).Stored(&TMenuItem::IsCheckedStored);
    c.Property("Default", &TMenuItem::Default, &TMenuItem::SetDefault).Default(false);
    c.Property("Enabled", &TMenuItem::Enabled, &TMenuItem::SetEnabled).Default(true).Stored(&TMenuItem::IsEnabledStored);
    c.Property("GroupIndex", &TMenuItem::GroupIndex, &TMenuItem::SetGroupIndex).Default(0);
    c.Property("HelpContext", &TMenuItem::HelpContext, &TMenuItem::SetHelpContext)
        .Type(typinfo_detail::BasicType(tkInteger, "THelpContext"))
        .Default(0)
        .Stored(&TMenuItem::IsHelpContextStored);
    c.Property("Hint", &TMenuItem::Hint, &TMenuItem::SetHint).Stored(&TMenuItem::IsHintStored);
    c.Property("ImageIndex", &TMenuItem::ImageIndex, &TMenuItem::SetImageIndex)
        .Type(typinfo_detail::BasicType(tkInteger, "TImageIndex"))
        .Default(-1)
        .Stored(&TMenuItem::IsImageIndexStored);
    c.Property("RadioItem", &TMenuItem::RadioItem, &TMenuItem::SetRadioItem).Default(false);
    c.Property("ShortCut", &TMenuItem::ShortCut, &TMenuItem::SetShortCut)
        .Type(typinfo_detail::BasicType(tkInteger, "TShortCut"))
        .Default(scNone)
        .Stored(&TMenuItem::IsShortCutStored);
    c.Property("Visible", &TMenuItem::Visible, &TMenuItem::SetVisible).Default(true).Stored(&TMenuItem::IsVisibleStored);
    c.Property("OnClick", &TMenuItem::OnClick, &TMenuItem::OnClick).Stored(&TMenuItem::IsOnClickStored);
}

void TMenu::DeclareProperties(TClassInfo& c)
{
    // Declared here without being published; TMainMenu and TPopupMenu publish these by name.
    c.Declare("Images", &TMenu::Images, &TMenu::SetImages);
    c.Declare("OnChange", &TMenu::OnChange, &TMenu::OnChange);
}

void TMainMenu::DeclareProperties(TClassInfo& c)
{
    c.Publish("Images");
    c.Publish("OnChange");
}

void TPopupMenu::DeclareProperties(TClassInfo& c)
{
    c.Property("Alignment", &TPopupMenu::Alignment, &TPopupMenu::SetAlignment).Default(paLeft);
    c.Property("AutoPopup", &TPopupMenu::AutoPopup, &TPopupMenu::SetAutoPopup).Default(true);
    c.Property("HelpContext", &TPopupMenu::HelpContext, &TPopupMenu::SetHelpContext)
        .Type(typinfo_detail::BasicType(tkInteger, "THelpContext"))
        .Default(0);
    c.Publish("Images");
    c.Publish("OnChange");
    c.Property("OnPopup", &TPopupMenu::OnPopup, &TPopupMenu::OnPopup);
}

namespace {

// Marked noreturn so that callers such as Items can use it in place of a return on a bad index.
[[noreturn]] void MenuIndexError()
{
    throw EMenuError("Menu index out of range");
}

// A function-local static is built on first use, so presenters registered from other static
// initializers find the map already there.
std::map<String, TPopupPresenter>& PopupPresenters()
{
    static std::map<String, TPopupPresenter> Presenters;
    return Presenters;
}

// Menu shortcuts of a form: the popup menus of the focused control and its parents, innermost
// first, then the form's main menu.
bool DispatchMenuShortCut(TCustomForm& Form, TWinControl* Focused, Word Key, TShiftState Shift)
{
    // Starts at the form itself when no control is focused and follows Parent to the top; the
    // first popup menu that fires a shortcut ends the search.
    for (TControl* C = Focused ? static_cast<TControl*>(Focused) : &Form; C; C = C->Parent())
        if (TPopupMenu* Menu = C->PopupMenu(); Menu && Menu->IsShortCut(Key, Shift))
            return true;
    TMainMenu* Menu = Form.Menu();
    return Menu && Menu->IsShortCut(Key, Shift);
}

// Forms work without menus, so the menus bring their shortcuts along when they are linked in.
const bool ShortCutsInstalled = (SetShortCutHandler(&DispatchMenuShortCut), true);

} // namespace

void RegisterMenus()
{
    RegisterClasses({TMenuItem::StaticClass(), TMenu::StaticClass(), TMainMenu::StaticClass(),
                     TPopupMenu::StaticClass()});
    SetShortCutHandler(&DispatchMenuShortCut);
}

// --- TMenuItem: construction and destruction ---

TMenuItem::TMenuItem(TComponent* AOwner) : TComponent(AOwner) {}

TMenuItem::~TMenuItem()
{
    // Drops the action before Dismantle; Dismantle runs at most once, whether or not
    // BeforeDestruction already ran it.
    SetAction(nullptr);
    Dismantle();
}

void TMenuItem::Notification(TComponent* AComponent, TOperation Operation)
{
    TComponent::Notification(AComponent, Operation);
    // Clears FAction when the action it points to is freed.
    if (Operation == opRemove && AComponent == FAction)
        FAction = nullptr;
}

void TMenuItem::BeforeDestruction()
{
    TComponent::BeforeDestruction();
    Dismantle();
}

// The subitems go with their parent, whoever owns them; the item leaves its parent first, so that
// the menu that still shows the parent hears of it.
void TMenuItem::Dismantle()
{
    if (FDismantled)
        return;
    if (TMenuItem* Parent = FParent) {
        auto& Siblings = Parent->FItems;
        // The item leaves its parent before FDismantled is set, and the parent, still in the tree,
        // reports a rebuild to the menu.
        Siblings.erase(std::remove(Siblings.begin(), Siblings.end(), this), Siblings.end());
        FParent = nullptr;
        Parent->Changed(true);
    }
    // Set before the subitems go, so any change they cause on this item no longer reaches a menu.
    FDismantled = true;
    while (!FItems.empty()) {
        // Taking from the back means each Free sees the vector already without that subitem.
        TMenuItem* Item = FItems.back();
        FItems.pop_back();
        // With FParent cleared first, the freed subitem's own Dismantle skips the parent part: it
        // does not search this vector or call Changed here once per subitem.
        Item->FParent = nullptr;
        Item->Free();
    }
}

// --- TMenuItem: state ---

void TMenuItem::Changed(bool Rebuild)
{
    // Items being torn down stay silent; a detached tree has no menu to tell.
    if (FDismantled || IsDestroying())
        return;
    if (TMenu* Menu = GetParentMenu())
        Menu->MenuChanged(this, Rebuild);
}

void TMenuItem::SetCaption(const String& Value)
{
    if (FCaption == Value)
        return;
    bool WasLine = IsLine();
    FCaption = Value;
    // Only a change into or out of a separator rebuilds: "Open" to "-" rebuilds, while "Open" to
    // "Save" is only a state change.
    Changed(WasLine != IsLine());
}

void TMenuItem::SetShortCut(TShortCut Value)
{
    if (FShortCut == Value)
        return;
    FShortCut = Value;
    Changed(false);
}

void TMenuItem::SetChecked(bool Value)
{
    if (FChecked == Value)
        return;
    FChecked = Value;
    // Only checking a radio item touches its siblings; unchecking leaves them as they are.
    if (Value && FRadioItem)
        TurnSiblingsOff();
    Changed(false);
}

void TMenuItem::SetEnabled(bool Value)
{
    if (FEnabled == Value)
        return;
    FEnabled = Value;
    Changed(false);
}

void TMenuItem::SetVisible(bool Value)
{
    if (FVisible == Value)
        return;
    FVisible = Value;
    Changed(true);
}

void TMenuItem::SetDefault(bool Value)
{
    if (FDefault == Value)
        return;
    // Siblings are cleared before this item is set, keeping at most one default under the parent.
    if (Value)
        ClearSiblingDefaults();
    FDefault = Value;
    Changed(false);
}

void TMenuItem::SetGroupIndex(Byte Value)
{
    if (FGroupIndex == Value)
        return;
    FGroupIndex = Value;
    // A checked radio item moved into another group unchecks the checked radio items of that
    // group.
    if (FChecked && FRadioItem)
        TurnSiblingsOff();
    Changed(false);
}

void TMenuItem::SetRadioItem(bool Value)
{
    if (FRadioItem == Value)
        return;
    FRadioItem = Value;
    if (FChecked && FRadioItem)
        TurnSiblingsOff();
    Changed(false);
}

void TMenuItem::SetImageIndex(Integer Value)
{
    if (FImageIndex == Value)
        return;
    FImageIndex = Value;
    Changed(false);
}

void TMenuItem::SetBreak(TMenuBreak Value)
{
    if (FBreak == Value)
        return;
    FBreak = Value;
    Changed(true);
}

// The checked radio item of a group is the only one checked in it.
void TMenuItem::TurnSiblingsOff()
{
    if (!FParent)
        return;
    for (TMenuItem* Sibling : FParent->FItems)
        if (Sibling != this && Sibling->FRadioItem && Sibling->FGroupIndex == FGroupIndex && Sibling->FChecked) {
            Sibling->FChecked = false;
            Sibling->Changed(false);
        }
}

void TMenuItem::ClearSiblingDefaults()
{
    if (!FParent)
        return;
    for (TMenuItem* Sibling : FParent->FItems)
        if (Sibling != this && Sibling->FDefault) {
            Sibling->FDefault = false;
            Sibling->Changed(false);
        }
}

// --- TMenuItem: subitems ---

TMenuItem* TMenuItem::Items(Integer Index) const
{
    if (Index < 0 || Index >= Count())
        MenuIndexError();
    return FItems[Index];
}

void TMenuItem::Add(TMenuItem* Item)
{
    Insert(Count(), Item);
}

void TMenuItem::Insert(Integer Index, TMenuItem* Item)
{
    if (!Item)
        throw EMenuError("Cannot insert a nil menu item");
    // An item already in a tree, or the root of a menu, is refused.
    if (Item->FParent || Item->FMenu)
        throw EMenuError("Menu inserted twice");
    // ContainsItem searches Item's subtree: when A holds B, B->Insert(0, A) finds B under A and
    // raises rather than making a loop.
    if (Item == this || Item->ContainsItem(this))
        throw EMenuError("A menu item cannot be inserted into itself");
    // Index may equal Count, which appends.
    if (Index < 0 || Index > Count())
        MenuIndexError();
    FItems.insert(FItems.begin() + Index, Item);
    Item->FParent = this;
    Changed(true);
}

void TMenuItem::Delete(Integer Index)
{
    // Items raises for a bad index before anything changes; the item is detached, not freed.
    TMenuItem* Item = Items(Index);
    FItems.erase(FItems.begin() + Index);
    Item->FParent = nullptr;
    Changed(true);
}

void TMenuItem::Remove(TMenuItem* Item)
{
    Integer Index = IndexOf(Item);
    // Only direct subitems are found; deeper items raise.
    if (Index < 0)
        throw EMenuError("Menu item not found");
    Delete(Index);
}

Integer TMenuItem::IndexOf(const TMenuItem* Item) const
{
    auto It = std::find(FItems.begin(), FItems.end(), Item);
    return It == FItems.end() ? -1 : static_cast<Integer>(It - FItems.begin());
}

TMenuItem* TMenuItem::Find(const String& ACaption) const
{
    // Both sides lose their "&" marks before a case-insensitive compare; the first match wins.
    String Wanted = StripHotkey(ACaption);
    for (TMenuItem* Item : FItems)
        if (AnsiSameText(StripHotkey(Item->FCaption), Wanted))
            return Item;
    return nullptr;
}

void TMenuItem::Clear()
{
    // Clearing an empty item sends no change; otherwise a single rebuild follows all the frees.
    if (FItems.empty())
        return;
    while (!FItems.empty()) {
        TMenuItem* Item = FItems.back();
        FItems.pop_back();
        Item->FParent = nullptr;
        Item->Free();
    }
    Changed(true);
}

Integer TMenuItem::MenuIndex() const
{
    return FParent ? FParent->IndexOf(this) : -1;
}

// An index beyond either end puts the item there.
void TMenuItem::SetMenuIndex(Integer Value)
{
    if (!FParent)
        return;
    Integer Last = FParent->Count() - 1;
    // The index is clamped: with three items, 10 becomes 2 and -5 becomes 0.
    Value = std::clamp(Value, 0, Last);
    Integer Current = MenuIndex();
    if (Value == Current)
        return;
    auto& Siblings = FParent->FItems;
    // After the erase, inserting at the clamped index still lands right: [A,B,C] with A moved to 2
    // becomes [B,C] and then [B,C,A].
    Siblings.erase(Siblings.begin() + Current);
    Siblings.insert(Siblings.begin() + Value, this);
    FParent->Changed(true);
}

TMenu* TMenuItem::GetParentMenu() const
{
    const TMenuItem* Item = this;
    while (Item->FParent)
        Item = Item->FParent;
    // Only the root carries FMenu, so an item in a detached subtree gives null.
    return Item->FMenu;
}

bool TMenuItem::ContainsItem(const TMenuItem* Item) const
{
    for (const TMenuItem* Child : FItems)
        if (Child == Item || Child->ContainsItem(Item))
            return true;
    return false;
}

// --- TMenuItem: clicks ---

// An item with an action runs it, unless its OnClick is a handler of its own.
void TMenuItem::Click()
{
    if (!FEnabled)
        return;
    // The item's own OnClick runs when it is set and differs from the action's OnExecute.
    // Otherwise the action runs, except at design time, and failing both, OnClick is called as it
    // stands.
    if (FAction && !(OnClick == FAction->OnExecute) && OnClick)
        OnClick(this);
    else if (FAction && !IsDesigning())
        FAction->ExecuteFor(this);
    else
        OnClick(this);
}

void TMenuItem::HandleOpening()
{
    // Goes through Click, so a disabled item fires nothing and an item with an action runs the
    // action.
    Click();
}

bool TMenuItem::HandleClick()
{
    if (!Reachable())
        return false;
    if (!FItems.empty()) {
        HandleOpening();
        return true;
    }
    if (auto* Popup = dynamic_cast<TPopupMenu*>(GetParentMenu()))
        Popup->CloseMenu();
    Click();
    return true;
}

// What the user can see and choose: the item and the submenu items above it are visible and
// enabled, on a menu that is showing.
bool TMenuItem::Reachable() const
{
    if (IsLine())
        return false;
    TMenu* Menu = GetParentMenu();
    if (!Menu)
        return false;
    if (auto* Popup = dynamic_cast<TPopupMenu*>(Menu); Popup && !Popup->IsOpen())
        return false;
    // The walk stops at the root, whose own Visible and Enabled are not checked.
    for (const TMenuItem* Item = this; Item->FParent; Item = Item->FParent)
        if (!Item->FVisible || !Item->FEnabled)
            return false;
    return true;
}

// --- TMenuItem: streaming ---

void TMenuItem::GetChildren(const std::function<void(TComponent*)>& Proc, TComponent*)
{
    for (Integer I = 0; I < Count(); ++I)
        Proc(FItems[I]);
}

TComponent* TMenuItem::GetParentComponent() const
{
    // A top-level item names the menu as its parent component, not the menu's root item, which
    // never appears in a stream.
    if (FParent && FParent->FMenu)
        return FParent->FMenu;
    return FParent;
}

void TMenuItem::SetParentComponent(TComponent* Value)
{
    // Components of other types are ignored.
    if (auto* Menu = dynamic_cast<TMenu*>(Value))
        Menu->Items()->Add(this);
    else if (auto* Item = dynamic_cast<TMenuItem*>(Value))
        Item->Add(this);
}

// --- TMenu ---

TMenu::TMenu(TComponent* AOwner) : TComponent(AOwner), FItems(new TMenuItem(nullptr))
{
    // Marking the root lets GetParentMenu find the menu and makes Insert refuse the root.
    FItems->FMenu = this;
}

TMenu::~TMenu()
{
    FItems.reset();
}

void TMenu::BeforeDestruction()
{
    TComponent::BeforeDestruction();
    // The items are freed here, before the rest of the menu goes; the destructor's reset then
    // finds nothing left.
    FItems.reset();
}

void TMenu::SetImages(TImageList* Value)
{
    if (FImages == Value)
        return;
    FImages = Value;
    if (Value)
        Value->FreeNotification(this);
    // Null Source without Rebuild: the whole menu's look changed, not its items.
    MenuChanged(nullptr, false);
}

void TMenu::Notification(TComponent* AComponent, TOperation Operation)
{
    TComponent::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FImages) {
        FImages = nullptr;
        MenuChanged(nullptr, false);
    }
}

void TMenu::Loaded()
{
    TComponent::Loaded();
    // MenuChanged is silent while loading, so a single full rebuild follows the load.
    MenuChanged(nullptr, true);
}

void TMenu::MenuChanged(TMenuItem* Source, bool Rebuild)
{
    if (IsLoading() || IsDestroying())
        return;
    OnChange(this, Source, Rebuild);
}

TMenuItem* TMenu::FindItem(TShortCut Value) const
{
    // A std::function lets the lambda call itself. The search is pre-order: an item is checked
    // before its subitems, and hidden items count.
    std::function<TMenuItem*(const TMenuItem*)> Search = [&](const TMenuItem* Parent) -> TMenuItem* {
        for (Integer I = 0; I < Parent->Count(); ++I) {
            TMenuItem* Item = Parent->Items(I);
            if (Item->ShortCut() == Value)
                return Item;
            if (TMenuItem* Found = Search(Item))
                return Found;
        }
        return nullptr;
    };
    // scNone never matches, so items without a shortcut are never found.
    return Value == scNone ? nullptr : Search(FItems.get());
}

// A disabled submenu keeps its items from firing, a hidden one does not.
bool TMenu::IsShortCut(Word Key, TShiftState Shift)
{
    TMenuItem* Item = FindItem(::ShortCut(Key, Shift));
    if (!Item)
        return false;
    // Checks Enabled, not Visible, from the item up to, but not including, the root; Click then
    // checks the item's own Enabled again.
    for (const TMenuItem* Up = Item; Up != FItems.get(); Up = Up->Parent())
        if (!Up->Enabled())
            return false;
    Item->Click();
    return true;
}

void TMenu::GetChildren(const std::function<void(TComponent*)>& Proc, TComponent* Root)
{
    FItems->GetChildren(Proc, Root);
}

// --- TMainMenu ---

void TMainMenu::MenuChanged(TMenuItem* Source, bool Rebuild)
{
    TMenu::MenuChanged(Source, Rebuild);
    // OnChange has already fired; without a Screen there are no forms to tell.
    if (IsLoading() || IsDestroying() || !Screen)
        return;
    for (Integer I = 0; I < Screen->FormCount(); ++I)
        if (TCustomForm* Form = Screen->Forms(I); Form->Menu() == this)
            Form->NotifyPeer(pcMenu);
}

// --- TPopupMenu ---

TPopupMenu::TPopupMenu(TComponent* AOwner) : TMenu(AOwner) {}

TPopupMenu::~TPopupMenu() = default;

void TPopupMenu::SetPopupComponent(TComponent* Value)
{
    // Registers for freeing so that Notification can clear FPopupComponent.
    FPopupComponent = Value;
    if (Value)
        Value->FreeNotification(this);
}

void TPopupMenu::Notification(TComponent* AComponent, TOperation Operation)
{
    TMenu::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FPopupComponent)
        FPopupComponent = nullptr;
}

void TPopupMenu::DoPopup(TObject* Sender)
{
    OnPopup(Sender);
}

// OnPopup or a chosen item may free the menu (closing its form, say): after each, the menu is
// only touched when it still exists.
void TPopupMenu::Popup(Integer X, Integer Y)
{
    // FLifeToken dies with the menu, so an expired weak pointer means OnPopup or the presenter
    // freed it.
    std::weak_ptr<int> Alive = FLifeToken;
    FPopupPoint = {X, Y};
    DoPopup(this);
    if (Alive.expired())
        return;
    FOpen = true;
    auto Found = PopupPresenters().find(Backend().Name());
    // Without a presenter the menu stays open and Popup returns at once.
    if (Found == PopupPresenters().end())
        return;
    // The presenter is copied out of the map, so registering or removing one while the menu is
    // showing does not destroy the function that is running.
    TPopupPresenter Present = Found->second;
    Present(*this, FPopupPoint);
    if (!Alive.expired())
        FOpen = false;
}

void RegisterPopupPresenter(const String& BackendName, TPopupPresenter Presenter)
{
    // A second registration under a name replaces the first.
    if (Presenter)
        PopupPresenters()[BackendName] = std::move(Presenter);
    else
        PopupPresenters().erase(BackendName);
}

bool PopupContextMenu(TControl& Control, TPoint ClientPoint)
{
    for (TControl* C = &Control; C; C = C->Parent()) {
        TPopupMenu* Menu = C->PopupMenu();
        // A menu with AutoPopup off is skipped, and the search goes on to the parents.
        if (!Menu || !Menu->AutoPopup())
            continue;
        // The point is converted from Control's client coordinates even when the menu belongs to a
        // parent, which becomes the PopupComponent.
        TPoint Where = Control.ClientToScreen(ClientPoint);
        Menu->SetPopupComponent(C);
        Menu->Popup(Where.X, Where.Y);
        return true;
    }
    return false;
}

// --- Shortcuts ---

namespace {

struct TKeyName {
    Word Key;
    const char* Name;
};

constexpr TKeyName SpecialKeyNames[] = {
    {VK_BACK, "BkSp"},   {VK_TAB, "Tab"},     {VK_RETURN, "Enter"}, {VK_ESCAPE, "Esc"},  {VK_SPACE, "Space"},
    {VK_PRIOR, "PgUp"},  {VK_NEXT, "PgDn"},   {VK_END, "End"},      {VK_HOME, "Home"},   {VK_LEFT, "Left"},
    {VK_UP, "Up"},       {VK_RIGHT, "Right"}, {VK_DOWN, "Down"},    {VK_INSERT, "Ins"},  {VK_DELETE, "Del"},
};

constexpr Integer FunctionKeyCount = 12;

// The name of a virtual key in shortcut texts, or "" for a key without one.
String KeyName(Word Key)
{
    // Letter and digit keys are named by their own character codes.
    if ((Key >= 'A' && Key <= 'Z') || (Key >= '0' && Key <= '9'))
        return String(1, static_cast<char>(Key));
    // F1 to F12: VK_F1 + 2 gives "F3".
    if (Key >= VK_F1 && Key < VK_F1 + FunctionKeyCount)
        return "F" + IntToStr(Key - VK_F1 + 1);
    for (const TKeyName& Entry : SpecialKeyNames)
        if (Entry.Key == Key)
            return Entry.Name;
    return String();
}

// Takes Prefix off the front of Text when Text starts with it, ignoring case.
bool TakePrefix(String& Text, const char* Prefix)
{
    // When Text is shorter than Prefix, Front is too, and the compare fails.
    String Front = Text.substr(0, std::char_traits<char>::length(Prefix));
    if (!SameText(Front, Prefix))
        return false;
    Text.erase(0, Front.size());
    return true;
}

struct TModifierName {
    TShortCut Flag;
    TShiftStateItem Shift;
    const char* Name;
};

// In the order shortcut texts name them.
constexpr TModifierName ModifierNames[] = {
    {scShift, ssShift, "Shift+"},
    {scCtrl, ssCtrl, "Ctrl+"},
    {scAlt, ssAlt, "Alt+"},
};

constexpr Word ModifierMask = scShift | scCtrl | scAlt;

} // namespace

TShortCut ShortCut(Word Key, TShiftState Shift)
{
    // Keys beyond the low byte cannot share a Word with the modifier flags.
    if (Key & 0xFF00)
        return scNone;
    // 'O' (0x4F) with ssCtrl gives 0x404F, which is 16463.
    TShortCut Result = Key;
    for (const TModifierName& Modifier : ModifierNames)
        if (Shift.Contains(Modifier.Shift))
            Result |= Modifier.Flag;
    return Result;
}

void ShortCutToKey(TShortCut Value, Word& Key, TShiftState& Shift)
{
    // Key keeps every bit except the three modifier flags, not only the low byte.
    Key = Value & ~ModifierMask;
    Shift = {};
    for (const TModifierName& Modifier : ModifierNames)
        if (Value & Modifier.Flag)
            Shift.Include(Modifier.Shift);
}

String ShortCutToText(TShortCut Value)
{
    // Only the low byte is named; a key without a name gives "" whatever its modifiers.
    String Name = KeyName(Value & 0xFF);
    if (Name.empty())
        return String();
    String Result;
    for (const TModifierName& Modifier : ModifierNames)
        if (Value & Modifier.Flag)
            Result += Modifier.Name;
    return Result + Name;
}

TShortCut TextToShortCut(const String& Text)
{
    String Rest = Text;
    TShortCut Modifiers = 0;
    // Passes repeat until none takes a prefix. "Alt+Ctrl+X" loses "Alt+" in the first pass and
    // "Ctrl+" in the second; a repeated "Ctrl+Ctrl+" is accepted.
    for (bool Found = true; Found;) {
        Found = false;
        for (const TModifierName& Modifier : ModifierNames)
            if (TakePrefix(Rest, Modifier.Name)) {
                Modifiers |= Modifier.Flag;
                Found = true;
            }
    }
    // A text of modifiers alone has no key.
    if (Rest.empty())
        return scNone;
    // Tries every key code from 1 to 255 and takes the first whose name matches: "ctrl+del" gives
    // VK_DELETE | scCtrl.
    for (Word Key = 1; Key <= 0xFF; ++Key)
        if (String Name = KeyName(Key); !Name.empty() && SameText(Name, Rest))
            return Key | Modifiers;
    return scNone;
}

String StripHotkey(const String& Text)
{
    String Result;
    Result.reserve(Text.size());
    for (size_t I = 0; I < Text.size(); ++I) {
        // A lone "&" is dropped, "&&" keeps one "&", and a trailing "&" is dropped too.
        if (Text[I] != '&')
            Result += Text[I];
        else if (I + 1 < Text.size() && Text[I + 1] == '&')
            Result += Text[++I];
    }
    return Result;
}
