// StdCtrls: the standard controls: labels, edits, memos, buttons, check boxes, radio buttons, group
// boxes, list boxes and combo boxes.
//
// Each control keeps its whole state (text, selection, items, checked state) and reports every
// change to its peer through NotifyPeer: pcText (text), pcSelection (caret, selected items),
// pcItems (the item list), pcState (checked state, default button, dropped-down list), pcScroll
// (top item), plus the aspects TControl reports.
//
// What a backend with a screen must call when the user acts on the native widget (the headless
// backend and tests reach the same code through the Handle... input methods of Controls.h):
//   TCustomEdit / TCustomMemo   UserChangedText(Text), UserChangedSelection(Start, Length)
//   TButton, TCheckBox,         Click()   (a user's click: a check box toggles, a radio button
//   TRadioButton                           checks itself, a button sets its form's ModalResult)
//   TCustomListBox              UserSelected(Index), UserChangedSelection(Selected, ItemIndex),
//                               UserScrolled(TopIndex)
//   TCustomComboBox             UserSelected(Index), UserChangedText(Text), UserDroppedDown(Down)
// Owner-drawn list and combo boxes are painted item by item: the backend lends the control's
// Canvas() its device and calls DrawItem(Index, Rect, State) for each visible item (MeasureItem
// first for variable-height items); DrawItems paints the visible items of a list box at once.
//
// Text positions (SelStart, SelLength) count bytes of the UTF-8 text; the editing operations never
// split a character.
#pragma once

#include "vcl/Controls.h"
#include "vcl/StringList.h"

#include <initializer_list>
#include <memory>
#include <optional>
#include <vector>

VCL_ENUM(TTextLayout, tlTop, tlCenter, tlBottom)
VCL_ENUM(TEditCharCase, ecNormal, ecUpperCase, ecLowerCase)
VCL_ENUM(TScrollStyle, ssNone, ssHorizontal, ssVertical, ssBoth)
VCL_ENUM(TCheckBoxState, cbUnchecked, cbChecked, cbGrayed)
VCL_ENUM(TListBoxStyle, lbStandard, lbOwnerDrawFixed, lbOwnerDrawVariable)
VCL_ENUM(TComboBoxStyle, csDropDown, csSimple, csDropDownList, csOwnerDrawFixed, csOwnerDrawVariable)
VCL_ENUM(TOwnerDrawStateItem, odSelected, odGrayed, odDisabled, odChecked, odFocused, odDefault, odHotLight,
         odInactive, odNoAccel, odNoFocusRect, odReserved1, odReserved2, odComboBoxEdit)
VCL_SET(TOwnerDrawState, TOwnerDrawStateItem)

VCL_EVENT(TDrawItemEvent, TWinControl*, Integer, TRect, TOwnerDrawState);
VCL_EVENT(TMeasureItemEvent, TWinControl*, Integer, Integer&);

// List and combo box messages: the exact, case-insensitive search for an item. wParam: the index
// after which the search starts (-1: from the first item; it wraps around), lParam: const char*.
// Returns the index found or LB_ERR / CB_ERR.
inline constexpr Cardinal LB_FINDSTRINGEXACT = 0x01A2;
inline constexpr Cardinal CB_FINDSTRINGEXACT = 0x0158;
inline constexpr LRESULT LB_ERR = -1;
// The width in pixels over which a list box's items can be scrolled sideways (wParam; 0: the
// client width, no scrolling), and the reading of it.
inline constexpr Cardinal LB_GETHORIZONTALEXTENT = 0x0193;
inline constexpr Cardinal LB_SETHORIZONTALEXTENT = 0x0194;
inline constexpr LRESULT CB_ERR = -1;

// The accelerator of Caption: the ASCII character after its first single '&', upper-cased; 0 for
// none (a character beyond ASCII is none: no key types it).
char AcceleratorOf(const String& Caption);
// Whether Key (a virtual key code: a letter or digit) is the accelerator of Caption.
bool IsAccel(Word Key, const String& Caption);

namespace stdctrls_detail {
// One property of a published list, with the default this class gives it when it differs from
// the declared one.
struct TPublished {
    TPublished(const char* AName) : Name(AName) {}
    TPublished(const char* AName, Int64 ADefault) : Name(AName), Default(ADefault) {}
    const char* Name;
    std::optional<Int64> Default;
};
// Publishes declared properties in the order given. PopupMenu is skipped while no unit declares
// it (the menu unit does); any other undeclared name raises EPropertyError.
void PublishAll(TClassInfo& c, std::initializer_list<TPublished> Properties);
} // namespace stdctrls_detail

// Registers the classes of this unit with the class registry (a static library would otherwise
// drop the object file that nothing references).
void RegisterStdCtrls();

// --- Labels ---

class TCustomLabel : public TGraphicControl {
    VCL_CLASS(TCustomLabel, TGraphicControl)
public:
    explicit TCustomLabel(TComponent* AOwner);
    ~TCustomLabel() override;

    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment Value);
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool Value);
    TWinControl* FocusControl() const { return FFocusControl; }
    void SetFocusControl(TWinControl* Value);
    TTextLayout Layout() const { return FLayout; }
    void SetLayout(TTextLayout Value);
    bool ShowAccelChar() const { return FShowAccelChar; }
    void SetShowAccelChar(bool Value);
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool Value);
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool Value);

    void Paint() override;
    // Alt + the caption's accelerator focuses FocusControl.
    void DialogKey(Word& Key, TShiftState Shift) override;

protected:
    void TextChanged() override;
    void FontChanged() override;
    void Notification(TComponent* AComponent, TOperation Operation) override;
    void Loaded() override;
    // The DrawText format of the caption: alignment, word wrap, accelerator prefix.
    Cardinal DrawTextFormat() const;
    // Sets Width and Height to the caption's extent (AutoSize), keeping the aligned edge in place.
    void AdjustBounds();

private:
    TAlignment FAlignment = taLeftJustify;
    bool FAutoSize = true;
    TWinControl* FFocusControl = nullptr;
    TTextLayout FLayout = tlTop;
    bool FShowAccelChar = true;
    bool FTransparent = false;
    bool FWordWrap = false;
};

class TLabel : public TCustomLabel {
    VCL_CLASS(TLabel, TCustomLabel)
public:
    using TCustomLabel::TCustomLabel;
};

// --- Edits and memos ---

// A caret position and a selection in a text, in bytes.
struct TTextSelection {
    Integer Start = 0;
    Integer Length = 0;
};

class TCustomEdit : public TWinControl {
    VCL_CLASS(TCustomEdit, TWinControl)
public:
    explicit TCustomEdit(TComponent* AOwner);
    ~TCustomEdit() override;

    void SetText(const String& Value) override;

    bool AutoSelect() const { return FAutoSelect; }
    void SetAutoSelect(bool Value) { FAutoSelect = Value; }
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool Value);
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle Value);
    TEditCharCase CharCase() const { return FCharCase; }
    void SetCharCase(TEditCharCase Value);
    bool HideSelection() const { return FHideSelection; }
    void SetHideSelection(bool Value) { FHideSelection = Value; }
    // The most characters the user may type or paste; 0: no limit. Text set from code is not cut.
    Integer MaxLength() const { return FMaxLength; }
    void SetMaxLength(Integer Value);
    char PasswordChar() const { return FPasswordChar; }
    void SetPasswordChar(char Value);
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool Value);
    // Whether the user changed the text since it was last set from code.
    bool Modified() const { return FModified; }
    void SetModified(bool Value) { FModified = Value; }

    Integer SelStart() const { return FSelection.Start; }
    void SetSelStart(Integer Value);
    Integer SelLength() const { return FSelection.Length; }
    void SetSelLength(Integer Value);
    String SelText() const;
    // Replaces the selection (as the user would, but regardless of ReadOnly and MaxLength).
    void SetSelText(const String& Value);
    void SelectAll();
    void ClearSelection();
    void Clear() { SetText(""); }
    void CopyToClipboard();
    void CutToClipboard();
    void PasteFromClipboard();

    // --- Input from a backend's native widget ---
    void UserChangedText(const String& Value);
    void UserChangedSelection(Integer Start, Integer Length);

    TNotifyEvent OnChange;

protected:
    // Fires OnChange.
    virtual void Change();
    void TextChanged() override;
    void FontChanged() override;
    void KeyDown(Word& Key, TShiftState Shift) override;
    void KeyPress(char& Key) override;
    // What a typed character does to the text, once OnKeyPress has had it.
    virtual void ActOnTypedKey(char Key);
    void TypeText(const String& Text) override;
    bool WantsKey(Word Key, TShiftState Shift) const override;
    void DoEnter() override;
    // A press of the left button puts the caret at the point (Shift extends the selection).
    void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
    // Replaces the selection with Value as the user's typing or pasting does: refused when read
    // only, cut to MaxLength. Returns whether anything changed.
    bool UserReplaceSelection(const String& Value);
    // Whether the text has lines: no selection of everything on entry, pasted line breaks are
    // kept, Home and End go to the ends of the line.
    virtual bool MultiLine() const { return false; }
    // Sets the text as an edit of the user's (or of SelText): Modified, selection kept as given.
    void EditText(const String& Value, TTextSelection NewSelection);

private:
    void AdjustHeight();
    void DeleteAtCaret(bool Forward);
    void MoveCaret(Word Key, bool Extend);
    // Moves the caret to Position; Extend keeps the selection's anchor.
    void PlaceCaret(Integer Position, bool Extend);
    // The caret position nearest to client X on a single line.
    Integer CaretPosAt(Integer X) const;
    bool FAutoSelect = true;
    bool FAutoSize = true;
    TBorderStyle FBorderStyle = bsSingle;
    TEditCharCase FCharCase = ecNormal;
    bool FHideSelection = true;
    Integer FMaxLength = 0;
    char FPasswordChar = '\0';
    bool FReadOnly = false;
    bool FModified = false;
    TTextSelection FSelection;
    // The end of the selection that moves when Shift extends it.
    Integer FSelectionAnchor = 0;
    bool FEditing = false;
};

class TEdit : public TCustomEdit {
    VCL_CLASS(TEdit, TCustomEdit)
public:
    using TCustomEdit::TCustomEdit;
};

class TMemoStrings;

class TCustomMemo : public TCustomEdit {
    VCL_CLASS(TCustomMemo, TCustomEdit)
    friend class TMemoStrings;

public:
    explicit TCustomMemo(TComponent* AOwner);
    ~TCustomMemo() override;

    // The lines of the text; changing them changes the text and the other way round. The text
    // breaks lines at CR LF (also at a lone CR or LF); a line break at the very end starts no line.
    TStrings* Lines() const;
    void SetLines(TStrings* Value);
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment Value);
    TScrollStyle ScrollBars() const { return FScrollBars; }
    void SetScrollBars(TScrollStyle Value);
    bool WantReturns() const { return FWantReturns; }
    void SetWantReturns(bool Value) { FWantReturns = Value; }
    bool WantTabs() const { return FWantTabs; }
    void SetWantTabs(bool Value) { FWantTabs = Value; }
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool Value);

protected:
    void TextChanged() override;
    void KeyPress(char& Key) override;
    void ActOnTypedKey(char Key) override;
    bool WantsKey(Word Key, TShiftState Shift) const override;
    bool MultiLine() const override { return true; }

private:
    std::unique_ptr<TMemoStrings, TFreeDeleter> FLines;
    TAlignment FAlignment = taLeftJustify;
    TScrollStyle FScrollBars = ssNone;
    bool FWantReturns = true;
    bool FWantTabs = false;
    bool FWordWrap = true;
};

class TMemo : public TCustomMemo {
    VCL_CLASS(TMemo, TCustomMemo)
public:
    using TCustomMemo::TCustomMemo;
};

// --- Buttons, check boxes, radio buttons ---

class TButtonControl : public TWinControl {
    VCL_CLASS(TButtonControl, TWinControl)
public:
    explicit TButtonControl(TComponent* AOwner);

protected:
    // Fires OnClick without the control's own reaction to a click, unless clicks are disabled
    // (while the control takes its action's Checked).
    void FireClick()
    {
        if (!FClicksDisabled)
            TControl::Click();
    }
    bool FClicksDisabled = false;
};

class TButton : public TButtonControl {
    VCL_CLASS(TButton, TButtonControl)
public:
    explicit TButton(TComponent* AOwner);

    // Return clicks the default button when the focused control is not a button.
    bool Default() const { return FDefault; }
    void SetDefault(bool Value);
    // Escape clicks the cancel button.
    bool Cancel() const { return FCancel; }
    void SetCancel(bool Value) { FCancel = Value; }
    // A click sets the form's ModalResult to this (mrNone too), which ends a modal showing.
    TModalResult ModalResult() const { return FModalResult; }
    void SetModalResult(TModalResult Value) { FModalResult = Value; }

    void Click() override;
    void DialogKey(Word& Key, TShiftState Shift) override;

protected:
    // Return and Space click the focused button.
    void KeyDown(Word& Key, TShiftState Shift) override;

private:
    bool FDefault = false;
    bool FCancel = false;
    TModalResult FModalResult = mrNone;
};

class TCustomCheckBox : public TButtonControl {
    VCL_CLASS(TCustomCheckBox, TButtonControl)
public:
    explicit TCustomCheckBox(TComponent* AOwner);

    // Which side of the box the caption is on: taRightJustify (the default) or taLeftJustify.
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment Value);
    bool AllowGrayed() const { return FAllowGrayed; }
    void SetAllowGrayed(bool Value) { FAllowGrayed = Value; }
    bool Checked() const { return FState == cbChecked; }
    void SetChecked(bool Value) { SetState(Value ? cbChecked : cbUnchecked); }
    // A change fires OnClick, also when made from code (not while the form is read).
    TCheckBoxState State() const { return FState; }
    void SetState(TCheckBoxState Value);

    // A click (the user's, and Click from code alike): unchecked -> checked (or grayed when
    // AllowGrayed) -> unchecked; grayed -> checked.
    void Click() override;
    void Toggle();
    // Alt + the caption's accelerator focuses and toggles the box.
    void DialogKey(Word& Key, TShiftState Shift) override;

protected:
    void KeyPress(char& Key) override;
    void ActionChange(const TActionState* Old, const TActionState& New, bool CheckDefaults) override;
    // Checked is written when True and not the linked action's.
    bool IsCheckedStored() const;

private:
    TAlignment FAlignment = taRightJustify;
    bool FAllowGrayed = false;
    TCheckBoxState FState = cbUnchecked;
};

class TCheckBox : public TCustomCheckBox {
    VCL_CLASS(TCheckBox, TCustomCheckBox)
public:
    using TCustomCheckBox::TCustomCheckBox;
};

class TRadioButton : public TButtonControl {
    VCL_CLASS(TRadioButton, TButtonControl)
public:
    explicit TRadioButton(TComponent* AOwner);

    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment Value);
    // Checking a radio button unchecks the other radio buttons of its parent and fires OnClick
    // (also from code, not while the form is read). The checked one takes part in Tab.
    bool Checked() const { return FChecked; }
    void SetChecked(bool Value);

    // A click (the user's, and Click from code alike) checks the button.
    void Click() override;
    void DialogKey(Word& Key, TShiftState Shift) override;

protected:
    void KeyPress(char& Key) override;
    void ActionChange(const TActionState* Old, const TActionState& New, bool CheckDefaults) override;

private:
    TAlignment FAlignment = taRightJustify;
    bool FChecked = false;
};

// --- Group boxes ---

class TCustomGroupBox : public TCustomControl {
    VCL_CLASS(TCustomGroupBox, TCustomControl)
public:
    explicit TCustomGroupBox(TComponent* AOwner);
    void Paint() override;

protected:
    // The children are laid out below the caption, inside the frame.
    void AlignControls(TControl* AControl, TRect& Rect) override;
    void FontChanged() override;
};

class TGroupBox : public TCustomGroupBox {
    VCL_CLASS(TGroupBox, TCustomGroupBox)
public:
    using TCustomGroupBox::TCustomGroupBox;
};

// --- List boxes and combo boxes ---

class TControlItems;

namespace stdctrls_detail {
// What a control with a TControlItems list learns of the list's changes.
class TItemsHost {
public:
    virtual ~TItemsHost() = default;
    virtual bool ItemsSorted() const = 0;
    virtual void ItemInserted(Integer Index) = 0;
    virtual void ItemDeleted(Integer Index) = 0;
    virtual void ItemChanged(Integer Index) = 0;
    virtual void ItemsCleared() = 0;
    // Items moved (sorting): NewOrder[i] is the old index of the item now at i.
    virtual void ItemsReordered(const std::vector<Integer>& NewOrder) = 0;
};
} // namespace stdctrls_detail

class TCustomListBox : public TWinControl, private stdctrls_detail::TItemsHost {
    VCL_CLASS(TCustomListBox, TWinControl)
public:
    explicit TCustomListBox(TComponent* AOwner);
    ~TCustomListBox() override;

    TStrings* Items() const;
    void SetItems(TStrings* Value);
    // The selected item (single selection) or the focused one (MultiSelect); -1 for none.
    Integer ItemIndex() const { return FItemIndex; }
    void SetItemIndex(Integer Value);
    bool MultiSelect() const { return FMultiSelect; }
    void SetMultiSelect(bool Value);
    // With MultiSelect: a click selects one item, Ctrl+click adds or removes one, Shift+click a
    // range. Without it a click toggles the item.
    bool ExtendedSelect() const { return FExtendedSelect; }
    void SetExtendedSelect(bool Value) { FExtendedSelect = Value; }
    bool Selected(Integer Index) const;
    void SetSelected(Integer Index, bool Value);
    // The number of selected items with MultiSelect; -1 without it, as the native list answers.
    Integer SelCount() const;
    void ClearSelection();
    void SelectAll();
    Integer TopIndex() const { return FTopIndex; }
    void SetTopIndex(Integer Value);
    // Adding puts an item in its sorted place (ignoring case); Insert puts it where asked.
    bool Sorted() const { return FSorted; }
    void SetSorted(bool Value);
    TListBoxStyle Style() const { return FStyle; }
    void SetStyle(TListBoxStyle Value);
    // The height of an item: the font's line height for lbStandard, the property's value for the
    // owner-drawn styles (lbOwnerDrawVariable asks OnMeasureItem for each item).
    Integer ItemHeight() const;
    void SetItemHeight(Integer Value);
    bool IntegralHeight() const { return FIntegralHeight; }
    void SetIntegralHeight(bool Value) { FIntegralHeight = Value; }
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle Value);
    Integer Columns() const { return FColumns; }
    void SetColumns(Integer Value);
    TCanvas* Canvas() const { return FCanvas.get(); }

    // The first item equal to S ignoring case, searching after StartAfter and wrapping; -1 if none.
    Integer FindStringExact(const String& S, Integer StartAfter = -1) const;
    // The item at a client point, or -1 (Existing: only real items; else the count below the last).
    Integer ItemAtPos(TPoint Pos, bool Existing) const;
    // The rectangle of an item in client coordinates (items above TopIndex lie above the top).
    TRect ItemRect(Integer Index) const;
    void Clear();

    // Paints one item on Canvas() (whose device the caller has set): the selected colours for a
    // selected item, then OnDrawItem for the owner-drawn styles or the default text, then the focus
    // rectangle for odFocused.
    void DrawItem(Integer Index, const TRect& Rect, TOwnerDrawState State);
    // The height of item Index: ItemHeight, asked of OnMeasureItem for lbOwnerDrawVariable.
    void MeasureItem(Integer Index, Integer& Height);
    // Paints the visible items from TopIndex on Device (fills the rest with the brush).
    void DrawItems(TCanvasDevice& Device, const TRect& ClipRect);

    // --- Input from a backend's native widget ---
    // The user clicked item Index (selects it alone; fires OnClick).
    void UserSelected(Integer Index);
    // The user changed a multiple selection: the selected items and the focused one.
    void UserChangedSelection(const std::vector<Integer>& SelectedItems, Integer FocusedItem);
    void UserScrolled(Integer NewTopIndex);
    // The user scrolled sideways: the item texts start that many pixels left of the client area.
    void UserScrolledHorizontally(Integer NewScrollLeft);

    // The width the items can be scrolled over (LB_SETHORIZONTALEXTENT); while it exceeds the
    // client width the items scroll sideways, by ScrollLeft pixels.
    Integer HorizontalExtent() const { return FHorizontalExtent; }
    Integer ScrollLeft() const { return FScrollLeft; }

    LRESULT Perform(Cardinal Msg, WPARAM WParam, LPARAM LParam) override;

    TDrawItemEvent OnDrawItem;
    TMeasureItemEvent OnMeasureItem;

protected:
    void Click() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
    void KeyDown(Word& Key, TShiftState Shift) override;
    bool WantsKey(Word Key, TShiftState Shift) const override;
    // The default drawing of an item: the rectangle filled, the text 2 pixels in.
    virtual void DrawItemDefault(Integer Index, const TRect& Rect);
    bool OwnerDraw() const { return FStyle != lbStandard; }

private:
    bool ItemsSorted() const override { return FSorted; }
    void ItemInserted(Integer Index) override;
    void ItemDeleted(Integer Index) override;
    void ItemChanged(Integer Index) override;
    void ItemsCleared() override;
    void ItemsReordered(const std::vector<Integer>& NewOrder) override;
    // Selects Index as a user's click with Shift does, and fires OnClick.
    void ClickItem(Integer Index, TShiftState Shift);
    void SelectRange(Integer From, Integer To);
    void SelectionChanged();
    // Scrolls so that item Index is in view.
    void MakeVisible(Integer Index);
    // The furthest the items scroll sideways.
    Integer MaxScrollLeft() const;
    Integer Count() const;

    std::unique_ptr<TControlItems, TFreeDeleter> FItems;
    std::unique_ptr<TCanvas, TFreeDeleter> FCanvas;
    std::vector<bool> FSelected;
    Integer FItemIndex = -1;
    Integer FAnchorIndex = -1;
    bool FMultiSelect = false;
    bool FExtendedSelect = true;
    Integer FTopIndex = 0;
    Integer FHorizontalExtent = 0;
    Integer FScrollLeft = 0;
    bool FSorted = false;
    TListBoxStyle FStyle = lbStandard;
    Integer FItemHeight = 16;
    bool FIntegralHeight = false;
    TBorderStyle FBorderStyle = bsSingle;
    Integer FColumns = 0;
    // A press selected an item and fired OnClick: the release's click is not fired again.
    bool FClickHandled = false;
};

class TListBox : public TCustomListBox {
    VCL_CLASS(TListBox, TCustomListBox)
public:
    using TCustomListBox::TCustomListBox;
};

class TCustomComboBox : public TWinControl, private stdctrls_detail::TItemsHost {
    VCL_CLASS(TCustomComboBox, TWinControl)
public:
    explicit TCustomComboBox(TComponent* AOwner);
    ~TCustomComboBox() override;

    // For csDropDownList and the owner-drawn styles the text is the selected item's; setting it
    // selects the item equal to it ignoring case (none when there is no such item). For csDropDown
    // and csSimple the text is free; ItemIndex follows it to the item equal to it, or -1.
    void SetText(const String& Value) override;

    TStrings* Items() const;
    void SetItems(TStrings* Value);
    Integer ItemIndex() const { return FItemIndex; }
    // Selects an item (its text becomes the text); from code it fires no event.
    void SetItemIndex(Integer Value);
    TComboBoxStyle Style() const { return FStyle; }
    void SetStyle(TComboBoxStyle Value);
    Integer DropDownCount() const { return FDropDownCount; }
    void SetDropDownCount(Integer Value) { FDropDownCount = Value; }
    bool DroppedDown() const { return FDroppedDown; }
    // Opening the list fires OnDropDown.
    void SetDroppedDown(bool Value);
    bool Sorted() const { return FSorted; }
    void SetSorted(bool Value);
    Integer ItemHeight() const;
    void SetItemHeight(Integer Value);
    Integer MaxLength() const { return FMaxLength; }
    void SetMaxLength(Integer Value) { FMaxLength = Value; }
    Integer SelStart() const { return FSelection.Start; }
    void SetSelStart(Integer Value);
    Integer SelLength() const { return FSelection.Length; }
    void SetSelLength(Integer Value);
    String SelText() const;
    void SelectAll();
    TCanvas* Canvas() const { return FCanvas.get(); }
    Integer FindStringExact(const String& S, Integer StartAfter = -1) const;
    void Clear();

    // Paints one item of the list (or the edit part, with odComboBoxEdit) on Canvas(), whose
    // device the caller has set: OnDrawItem for the owner-drawn styles, else the default text.
    void DrawItem(Integer Index, const TRect& Rect, TOwnerDrawState State);
    // The height of item Index: ItemHeight, asked of OnMeasureItem for csOwnerDrawVariable.
    void MeasureItem(Integer Index, Integer& Height);

    // --- Input from a backend's native widget ---
    // The user picked item Index from the list: the text follows, OnClick and OnChange fire.
    void UserSelected(Integer Index);
    // The user edited the text (csDropDown, csSimple): OnChange fires.
    void UserChangedText(const String& Value);
    void UserDroppedDown(bool Down);

    LRESULT Perform(Cardinal Msg, WPARAM WParam, LPARAM LParam) override;

    TNotifyEvent OnChange;
    TNotifyEvent OnDropDown;
    TDrawItemEvent OnDrawItem;
    TMeasureItemEvent OnMeasureItem;

protected:
    virtual void Change();
    virtual void DropDown();
    void Loaded() override;
    void Click() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
    void KeyDown(Word& Key, TShiftState Shift) override;
    void KeyPress(char& Key) override;
    void TypeText(const String& Text) override;
    bool WantsKey(Word Key, TShiftState Shift) const override;
    virtual void DrawItemDefault(Integer Index, const TRect& Rect);
    bool OwnerDraw() const { return FStyle == csOwnerDrawFixed || FStyle == csOwnerDrawVariable; }
    // Whether the text is the selected item's (no edit part to type into).
    bool ListOnly() const { return FStyle != csDropDown && FStyle != csSimple; }

private:
    bool ItemsSorted() const override { return FSorted; }
    void ItemInserted(Integer Index) override;
    void ItemDeleted(Integer Index) override;
    void ItemChanged(Integer Index) override;
    void ItemsCleared() override;
    void ItemsReordered(const std::vector<Integer>& NewOrder) override;
    // Puts the selection on Index and the text on its item, without events.
    void Select(Integer Index);
    void SetTextKeepingSelection(const String& Value);
    void UserTyped(const String& Value);
    Integer Count() const;

    std::unique_ptr<TControlItems, TFreeDeleter> FItems;
    std::unique_ptr<TCanvas, TFreeDeleter> FCanvas;
    Integer FItemIndex = -1;
    TComboBoxStyle FStyle = csDropDown;
    Integer FDropDownCount = 8;
    bool FDroppedDown = false;
    bool FSorted = false;
    Integer FItemHeight = 16;
    Integer FMaxLength = 0;
    TTextSelection FSelection;
    bool FClickHandled = false;
};

class TComboBox : public TCustomComboBox {
    VCL_CLASS(TComboBox, TCustomComboBox)
public:
    using TCustomComboBox::TCustomComboBox;
};

// --- Scroll bars ---

VCL_ENUM(TScrollBarKind, sbHorizontal, sbVertical)
VCL_ENUM(TScrollCode, scLineUp, scLineDown, scPageUp, scPageDown, scPosition, scTrack, scTop, scBottom, scEndScroll)
VCL_EVENT(TScrollEvent, TObject*, TScrollCode, Integer&);

// A scroll bar of its own. The user's scrolling (arrows, track, thumb, keys) fires OnScroll with
// the position it would give, which the handler may change, then moves there (OnChange). A
// backend reports the user's scrolling through UserScroll.
class TScrollBar : public TWinControl {
    VCL_CLASS(TScrollBar, TWinControl)
public:
    explicit TScrollBar(TComponent* AOwner);

    // Changing the kind turns the bar (swaps width and height), except while a form is read.
    TScrollBarKind Kind() const { return FKind; }
    void SetKind(TScrollBarKind Value);
    Integer Min() const { return FMin; }
    void SetMin(Integer Value) { SetParams(FPosition, Value, FMax); }
    Integer Max() const { return FMax; }
    void SetMax(Integer Value) { SetParams(FPosition, FMin, Value); }
    // Kept within Min..Max - PageSize + 1 (within Min..Max for a PageSize of 0).
    Integer Position() const { return FPosition; }
    void SetPosition(Integer Value) { SetParams(Value, FMin, FMax); }
    void SetParams(Integer APosition, Integer AMin, Integer AMax);
    Integer SmallChange() const { return FSmallChange; }
    void SetSmallChange(Integer Value) { FSmallChange = Value; }
    Integer LargeChange() const { return FLargeChange; }
    void SetLargeChange(Integer Value) { FLargeChange = Value; }
    Integer PageSize() const { return FPageSize; }
    void SetPageSize(Integer Value);
    // The highest position the thumb reaches.
    Integer MaxPosition() const;

    // The user scrolled: Code says how, Position is where a thumb was dragged to (scPosition,
    // scTrack); the other codes step from the current position.
    void UserScroll(TScrollCode Code, Integer Position = 0);

    TNotifyEvent OnChange;
    TScrollEvent OnScroll;

protected:
    void KeyDown(Word& Key, TShiftState Shift) override;
    void Loaded() override;

private:
    TScrollBarKind FKind = sbHorizontal;
    Integer FMin = 0;
    Integer FMax = 100;
    Integer FPosition = 0;
    Integer FSmallChange = 1;
    Integer FLargeChange = 1;
    Integer FPageSize = 0;
};

// --- Static text: a label with a window of its own ---

VCL_ENUM(TStaticBorderStyle, sbsNone, sbsSingle, sbsSunken)

class TCustomStaticText : public TCustomControl {
    VCL_CLASS(TCustomStaticText, TCustomControl)
public:
    explicit TCustomStaticText(TComponent* AOwner);

    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment Value);
    // Sizes the control to its caption and border.
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool Value);
    TStaticBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TStaticBorderStyle Value);
    TWinControl* FocusControl() const { return FFocusControl; }
    void SetFocusControl(TWinControl* Value);
    bool ShowAccelChar() const { return FShowAccelChar; }
    void SetShowAccelChar(bool Value);

    void Paint() override;
    // Alt + the caption's accelerator focuses FocusControl.
    void DialogKey(Word& Key, TShiftState Shift) override;

protected:
    void TextChanged() override;
    void FontChanged() override;
    void Loaded() override;
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    void AdjustBounds();
    Integer BorderSize() const;
    TAlignment FAlignment = taLeftJustify;
    bool FAutoSize = true;
    TStaticBorderStyle FBorderStyle = sbsNone;
    TWinControl* FFocusControl = nullptr;
    bool FShowAccelChar = true;
};

class TStaticText : public TCustomStaticText {
    VCL_CLASS(TStaticText, TCustomStaticText)
public:
    using TCustomStaticText::TCustomStaticText;
};
