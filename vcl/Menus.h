// Menus: a form's main menu, popup menus, their items, and keyboard shortcuts.
//
// A menu (TMainMenu, TPopupMenu) holds a tree of TMenuItem under its root item, Items(). The items
// are components of the form that owns them and nest under their menu in the form definition:
//
//   object MainMenu1: TMainMenu
//     object File1: TMenuItem
//       Caption = '&File'
//       object Open1: TMenuItem
//         Caption = '&Open...'
//         ShortCut = 16463
//         OnClick = Open1Click
//       end
//     end
//   end
//
// An item with subitems opens a submenu; its OnClick fires when the submenu opens, so that the
// handler can update or rebuild the subitems first. A caption "-" is a separator; "&" marks the
// accelerator character ("&&" is a literal "&").
//
// Shortcuts are the framework's business, not the backend's: a key pressed in a form goes to the
// menus before the focused control (see TWinControl::HandleKeyDown). The focused control's popup
// menu and those of its parents come first, innermost first, then the form's main menu. Each menu
// looks for the first item with that shortcut, depth first; hidden items count, and the item fires
// when it and the submenu items above it are enabled. A shortcut that fires swallows the key.
//
// What a backend with a screen does (the headless backend does none of it; tests call the same
// Handle... methods instead):
// - Main menu: it builds the form's menu bar from Form.Menu() when it creates the form's peer and
//   builds it again whenever the peer hears pcMenu. Every change of an item of the menu (caption,
//   state, shortcut, items added, removed or moved) reaches each form showing the menu that way.
//   It shows the visible items only, a separator for IsLine, the shortcut as the item's
//   ShortCutToText, but it must not let the toolkit act on shortcuts itself.
// - When the user opens a submenu, it calls that item's HandleOpening before showing the
//   subitems; when the user chooses an item, HandleClick.
// - Popup menus: TPopupMenu::Popup(X, Y) records the screen point, fires OnPopup and hands the
//   menu to the popup presenter registered for the backend in use (RegisterPopupPresenter). The
//   presenter shows the menu at that point and returns when it has closed, calling HandleOpening
//   and HandleClick as above. Without a presenter the menu stays open (IsOpen) without blocking,
//   until an item's HandleClick or CloseMenu closes it.
// - A right click on a control: it sends the button's release to HandleMouseUp as for any button;
//   the release of the right button opens the popup menu of the control (PopupContextMenu).
#pragma once

#include "vcl/Controls.h"

#include <functional>
#include <memory>
#include <vector>

class TMenu;
class TMenuItem;
class TPopupMenu;
class TBasicAction;
struct TActionState;

// A shortcut: the virtual key code in the low byte and the modifiers as flags.
using TShortCut = Word;
inline constexpr TShortCut scNone = 0;
inline constexpr TShortCut scShift = 0x2000;
inline constexpr TShortCut scCtrl = 0x4000;
inline constexpr TShortCut scAlt = 0x8000;

VCL_ENUM(TMenuBreak, mbNone, mbBreak, mbBarBreak)
VCL_ENUM(TPopupAlignment, paLeft, paRight, paCenter)

VCL_EXCEPTION(EMenuError, Exception);

// A menu changed: Source is the item that changed (null: the whole menu); Rebuild tells that
// items were added, removed, moved, shown or hidden, not only that an item's state changed.
VCL_EVENT(TMenuChangeEvent, TObject*, TMenuItem*, bool);

class TMenuItem : public TComponent {
    VCL_CLASS(TMenuItem, TComponent)
public:
    explicit TMenuItem(TComponent* AOwner);
    ~TMenuItem() override;
    void BeforeDestruction() override;

    const String& Caption() const { return FCaption; }
    void SetCaption(const String& Value);
    // A separator: the caption "-".
    bool IsLine() const { return FCaption == "-"; }
    TShortCut ShortCut() const { return FShortCut; }
    void SetShortCut(TShortCut Value);
    bool Checked() const { return FChecked; }
    // Checking a radio item unchecks the other radio items of its group under the same parent.
    void SetChecked(bool Value);
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool Value);
    bool Visible() const { return FVisible; }
    void SetVisible(bool Value);
    // The default item of a submenu (shown bold, chosen by a double click); one per submenu.
    bool Default() const { return FDefault; }
    void SetDefault(bool Value);
    Byte GroupIndex() const { return FGroupIndex; }
    void SetGroupIndex(Byte Value);
    bool RadioItem() const { return FRadioItem; }
    void SetRadioItem(bool Value);
    Integer ImageIndex() const { return FImageIndex; }
    void SetImageIndex(Integer Value);
    const String& Hint() const { return FHint; }
    void SetHint(const String& Value) { FHint = Value; }
    Integer HelpContext() const { return FHelpContext; }
    void SetHelpContext(Integer Value) { FHelpContext = Value; }
    TMenuBreak Break() const { return FBreak; }
    void SetBreak(TMenuBreak Value);
    // The action the item shows (vcl/ActnList.h), or null.
    TBasicAction* Action() const { return FAction; }
    void SetAction(TBasicAction* Value);

    // --- Subitems ---
    Integer Count() const { return static_cast<Integer>(FItems.size()); }
    // The subitem at Index; raises EMenuError for a bad index.
    TMenuItem* Items(Integer Index) const;
    // Adds an item that belongs to no menu yet: raises EMenuError for an item that already has a
    // parent or is the root of a menu, and for an item that would contain itself.
    void Add(TMenuItem* Item);
    void Insert(Integer Index, TMenuItem* Item);
    // Takes the subitem out without freeing it.
    void Delete(Integer Index);
    void Remove(TMenuItem* Item);
    Integer IndexOf(const TMenuItem* Item) const;
    // The subitem whose caption is ACaption, ignoring "&" and case; null when there is none.
    TMenuItem* Find(const String& ACaption) const;
    // Frees every subitem.
    void Clear();
    TMenuItem* Parent() const { return FParent; }
    // The position among the parent's subitems (-1 without a parent); setting it moves the item.
    Integer MenuIndex() const;
    void SetMenuIndex(Integer Value);
    // The menu whose tree holds this item, or null.
    TMenu* GetParentMenu() const;

    // Fires OnClick when the item is enabled.
    virtual void Click();

    // --- Input from the user (backends and tests) ---
    // The item's submenu is about to open: fires OnClick.
    void HandleOpening();
    // The user chose the item: an item with subitems opens its submenu (HandleOpening); any other
    // closes the popup menu it is on and fires OnClick. Nothing happens for an item the user
    // cannot reach: a separator, an item that is (or lies under one that is) hidden or disabled,
    // an item of a popup menu that is not open. Returns whether the item was reached.
    bool HandleClick();

    TNotifyEvent OnClick;

    // --- Streaming: the subitems nest inside the item in a form definition ---
    void GetChildren(const std::function<void(TComponent*)>& Proc, TComponent* Root) override;
    TComponent* GetParentComponent() const override;
    bool HasParent() const override { return FParent != nullptr; }
    void SetParentComponent(TComponent* Value) override;

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override;
    // Takes the action's properties (see vcl/ActnList.h).
    virtual void ActionChange(const TActionState* Old, const TActionState& New, bool CheckDefaults);

private:
    friend class TMenu;
    // A property that shows its action's value is the action's to store.
    bool IsCaptionStored() const;
    bool IsCheckedStored() const;
    bool IsEnabledStored() const;
    bool IsHelpContextStored() const;
    bool IsHintStored() const;
    bool IsImageIndexStored() const;
    bool IsShortCutStored() const;
    bool IsVisibleStored() const;
    bool IsOnClickStored() const;
    // Tells the menu that this item changed.
    void Changed(bool Rebuild);
    void TurnSiblingsOff();
    void ClearSiblingDefaults();
    bool ContainsItem(const TMenuItem* Item) const;
    bool Reachable() const;
    // Takes the item out of its parent and frees its subitems, once, on the way out.
    void Dismantle();

    String FCaption;
    TShortCut FShortCut = scNone;
    bool FChecked = false;
    bool FEnabled = true;
    bool FVisible = true;
    bool FDefault = false;
    Byte FGroupIndex = 0;
    bool FRadioItem = false;
    Integer FImageIndex = -1;
    String FHint;
    Integer FHelpContext = 0;
    TMenuBreak FBreak = mbNone;
    std::vector<TMenuItem*> FItems;
    TMenuItem* FParent = nullptr;
    TBasicAction* FAction = nullptr;
    // Set on the root item of a menu.
    TMenu* FMenu = nullptr;
    bool FDismantled = false;
};

class TMenu : public TComponent {
    VCL_CLASS(TMenu, TComponent)
public:
    explicit TMenu(TComponent* AOwner);
    ~TMenu() override;
    void BeforeDestruction() override;

    // The root item: its subitems are the menu's top-level items.
    TMenuItem* Items() const { return FItems.get(); }
    TImageList* Images() const { return FImages; }
    void SetImages(TImageList* Value);

    // Fires the item with the shortcut of Key and Shift (see the header comment); true when one fired.
    bool IsShortCut(Word Key, TShiftState Shift);
    // The first item with that shortcut, depth first, or null.
    TMenuItem* FindItem(TShortCut Value) const;

    TMenuChangeEvent OnChange;

    void GetChildren(const std::function<void(TComponent*)>& Proc, TComponent* Root) override;

protected:
    // An item of the menu changed; fires OnChange (not while the menu is loading or going).
    virtual void MenuChanged(TMenuItem* Source, bool Rebuild);
    void Notification(TComponent* AComponent, TOperation Operation) override;
    void Loaded() override;

private:
    friend class TMenuItem;
    std::unique_ptr<TMenuItem, TFreeDeleter> FItems;
    TImageList* FImages = nullptr;
};

// The menu bar of a form (TCustomForm::SetMenu).
class TMainMenu : public TMenu {
    VCL_CLASS(TMainMenu, TMenu)
public:
    using TMenu::TMenu;

protected:
    // Also tells the peers of the forms that show this menu (pcMenu).
    void MenuChanged(TMenuItem* Source, bool Rebuild) override;
};

class TPopupMenu : public TMenu {
    VCL_CLASS(TPopupMenu, TMenu)
public:
    explicit TPopupMenu(TComponent* AOwner);
    ~TPopupMenu() override;

    // Pops the menu up at a screen point (see the header comment).
    virtual void Popup(Integer X, Integer Y);
    // The screen point of the last Popup.
    TPoint PopupPoint() const { return FPopupPoint; }
    // The component the menu was popped up for (the control whose popup menu it is).
    TComponent* PopupComponent() const { return FPopupComponent; }
    void SetPopupComponent(TComponent* Value);
    // Whether a right click on a control with this menu pops it up.
    bool AutoPopup() const { return FAutoPopup; }
    void SetAutoPopup(bool Value) { FAutoPopup = Value; }
    TPopupAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TPopupAlignment Value) { FAlignment = Value; }
    Integer HelpContext() const { return FHelpContext; }
    void SetHelpContext(Integer Value) { FHelpContext = Value; }

    // Whether the menu is showing: from Popup until an item is chosen or the menu is closed.
    bool IsOpen() const { return FOpen; }
    void CloseMenu() { FOpen = false; }

    TNotifyEvent OnPopup;

protected:
    // Fires OnPopup.
    virtual void DoPopup(TObject* Sender);
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    TPoint FPopupPoint;
    TComponent* FPopupComponent = nullptr;
    bool FAutoPopup = true;
    TPopupAlignment FAlignment = paLeft;
    Integer FHelpContext = 0;
    bool FOpen = false;
    // Lets Popup find out whether the menu survived what happened while it was showing.
    std::shared_ptr<int> FLifeToken = std::make_shared<int>(0);
};

// Shows a popup menu at a screen point and returns when it has closed (see the header comment).
using TPopupPresenter = std::function<void(TPopupMenu& Menu, TPoint ScreenPoint)>;
// Registers the presenter of the backend of that name (TBackend::Name); null removes it.
void RegisterPopupPresenter(const String& BackendName, TPopupPresenter Presenter);

// A right click at a client point of Control: pops up the popup menu of the nearest of Control
// and its parents that has one with AutoPopup, for that control (PopupComponent), at the point
// on the screen. True when a menu popped up.
bool PopupContextMenu(TControl& Control, TPoint ClientPoint);

// --- Shortcuts ---
// The shortcut of a key with modifiers; 0 for a key beyond the low byte.
TShortCut ShortCut(Word Key, TShiftState Shift);
void ShortCutToKey(TShortCut Value, Word& Key, TShiftState& Shift);
// "Shift+Ctrl+Alt+Key" with the modifiers in that order: "Ctrl+L", "Ctrl+Alt+D", "Ctrl+Del",
// "F3"; "" for 0 and for a key without a name.
String ShortCutToText(TShortCut Value);
// The shortcut of a text that ShortCutToText writes, ignoring case, with the modifiers in any
// order; 0 for a text it does not know.
TShortCut TextToShortCut(const String& Text);
// The caption without its accelerator marks: "&File" gives "File", "Fish && Chips" "Fish & Chips".
String StripHotkey(const String& Text);

// Registers the menu classes by name and installs the menus' shortcut handling in the forms.
void RegisterMenus();
