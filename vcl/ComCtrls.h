// ComCtrls: the common controls: status bar, tool bar, page control, up-down, progress bar, tree
// view and list view.
//
// Each control keeps its whole state (panels, buttons, pages, nodes, items, selection) and reports
// its changes to its peer through NotifyPeer:
//   pcItems      structure: panels, buttons, pages, nodes or items added, removed, moved or sorted,
//                columns changed (batched by BeginUpdate/EndUpdate of Items)
//   pcSelection  the selected node, the selected or focused items, the active page
//   pcState      a node's or item's text, sub-items, images, check or expanded state; a tool
//                button's down state; positions of up-downs and progress bars; options
//   pcImages     an image list was set or went away
//   pcText       the status bar's simple text
// plus the aspects TControl reports. The peer reads the new state from the control.
//
// What a backend with a screen calls when the user acts on the native widget (the headless backend
// and tests call the same methods):
//   TStatusBar     nothing (the status bar takes no input of its own)
//   TToolButton    Click() for a press of the button, UserClickedArrow() for its drop-down arrow
//   TPageControl   UserSelectedTab(TabIndex)
//   TUpDown        UserClicked(btNext / btPrev)
//   TTreeView      UserSelected(Node), UserExpanded(Node, Expanded), UserStartEditing(Node),
//                  UserEditedText(Node, Text), UserCancelledEditing()
//   TListView      UserSelected(Item), UserChangedSelection(Items, Focused), UserCheckedItem(Item,
//                  Checked), UserClickedColumn(Index), UserResizedColumn(Index, Width),
//                  UserStartEditing(Item), UserEditedCaption(Item, Text), UserCancelledEditing()
// The user's clicks, double clicks and keys on the controls arrive through the Handle... input
// methods of Controls.h as for every control.
//
// Streaming: tree nodes and list items are not components. A tree view writes its nodes into its
// form definition as the collection "Items.Nodes" (each item: Level, Text and image indices, depth
// first), a list view its items as "Items.Entries" (Caption, images, Checked, SubItems); reading
// either collection replaces the nodes or items. Panels and columns are ordinary collections.
#pragma once

#include "vcl/StdCtrls.h"
#include "vcl/StringList.h"

#include <functional>
#include <memory>
#include <vector>

class TMenuItem;
class TPopupMenu;

// Registers the classes of this unit with the class registry (a static library would otherwise
// drop the object file that nothing references).
void RegisterComCtrls();

VCL_EXCEPTION(ETreeViewError, Exception);

// ============================================================================================
// Status bar
// ============================================================================================

VCL_ENUM(TStatusPanelStyle, psText, psOwnerDraw)
VCL_ENUM(TStatusPanelBevel, pbNone, pbLowered, pbRaised)

class TStatusBar;
class TStatusPanel;

VCL_EVENT(TDrawPanelEvent, TStatusBar*, TStatusPanel*, const TRect&);

class TStatusPanel : public TCollectionItem {
    VCL_CLASS(TStatusPanel, TCollectionItem)
public:
    explicit TStatusPanel(TCollection* ACollection);
    void Assign(TPersistent* Source) override;
    String DisplayName() const override;

    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment Value);
    TStatusPanelBevel Bevel() const { return FBevel; }
    void SetBevel(TStatusPanelBevel Value);
    TStatusPanelStyle Style() const { return FStyle; }
    void SetStyle(TStatusPanelStyle Value);
    const String& Text() const { return FText; }
    void SetText(const String& Value);
    Integer Width() const { return FWidth; }
    void SetWidth(Integer Value);

private:
    TAlignment FAlignment = taLeftJustify;
    TStatusPanelBevel FBevel = pbLowered;
    TStatusPanelStyle FStyle = psText;
    String FText;
    Integer FWidth = 50;
};

class TStatusPanels : public TOwnedCollection {
    VCL_CLASS(TStatusPanels, TOwnedCollection)
public:
    explicit TStatusPanels(TStatusBar* StatusBar);
    TStatusPanel* Add() { return static_cast<TStatusPanel*>(TCollection::Add()); }
    TStatusPanel* Items(Integer Index) const { return static_cast<TStatusPanel*>(TCollection::Items(Index)); }

protected:
    void Update(TCollectionItem* Item) override;

private:
    TStatusBar* FStatusBar;
};

class TStatusBar : public TCustomControl {
    VCL_CLASS(TStatusBar, TCustomControl)
public:
    explicit TStatusBar(TComponent* AOwner);
    ~TStatusBar() override;

    TStatusPanels* Panels() const { return FPanels.get(); }
    void SetPanels(TStatusPanels* Value) { FPanels->Assign(Value); }
    // One panel across the whole bar showing SimpleText, instead of the panels. Written when True
    // or when read: designer versions differ in whether they write it False.
    bool SimplePanel() const { return FSimplePanel; }
    void SetSimplePanel(bool Value);
    const String& SimpleText() const { return FSimpleText; }
    void SetSimpleText(const String& Value);
    // Shows the application's hint (the long part of the hint under the mouse) when the program
    // has no Application.OnHint: the status bar of the active form, else of the main form.
    bool AutoHint() const { return FAutoHint; }
    void SetAutoHint(bool Value) { FAutoHint = Value; }
    bool SizeGrip() const { return FSizeGrip; }
    void SetSizeGrip(bool Value);

    // The rectangle of panel Index in client coordinates: the panels side by side from the left,
    // each as wide as its Width; the last one reaches the right edge.
    TRect PanelRect(Integer Index) const;
    // Takes a hint as AutoHint does: OnHint when assigned; else the hint goes into SimpleText
    // (simple panel or no panels) or into the first panel. Returns true (the hint was taken).
    bool TakeHint(const String& Hint);

    // Paints the bar: the simple text, or each panel with its bevel, the text of psText panels and
    // OnDrawPanel for psOwnerDraw panels.
    void Paint() override;

    TDrawPanelEvent OnDrawPanel;
    TNotifyEvent OnHint;
    TNotifyEvent OnResize;

protected:
    virtual void DrawPanel(TStatusPanel* Panel, const TRect& Rect);
    void BoundsChanged() override;

private:
    friend class TStatusPanels;
    void PanelsChanged();
    std::unique_ptr<TStatusPanels, TFreeDeleter> FPanels;
    bool FSimplePanel = false;
    String FSimpleText;
    bool FAutoHint = false;
    bool FSizeGrip = true;
};

// ============================================================================================
// Tool bar
// ============================================================================================

VCL_ENUM(TToolButtonStyle, tbsButton, tbsCheck, tbsDropDown, tbsSeparator, tbsDivider)

class TToolBar;

// A button of a tool bar. A tbsCheck button stays down when clicked and comes up at the next
// click; Grouped check buttons next to each other form a group of which one is down (all may be
// up with AllowAllUp). A button bound to a menu item (MenuItem) takes the item's caption, hint,
// image, enabled and visible state, and a click without an OnClick handler clicks the item.
class TToolButton : public TGraphicControl {
    VCL_CLASS(TToolButton, TGraphicControl)
public:
    explicit TToolButton(TComponent* AOwner);
    ~TToolButton() override;

    bool AllowAllUp() const { return FAllowAllUp; }
    void SetAllowAllUp(bool Value) { FAllowAllUp = Value; }
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool Value);
    // Setting a grouped button down raises the others of its group.
    bool Down() const { return FDown; }
    void SetDown(bool Value);
    TPopupMenu* DropdownMenu() const { return FDropdownMenu; }
    void SetDropdownMenu(TPopupMenu* Value);
    bool Grouped() const { return FGrouped; }
    void SetGrouped(bool Value);
    Integer ImageIndex() const { return FImageIndex; }
    void SetImageIndex(Integer Value);
    bool Indeterminate() const { return FIndeterminate; }
    void SetIndeterminate(bool Value);
    bool Marked() const { return FMarked; }
    void SetMarked(bool Value);
    TMenuItem* MenuItem() const { return FMenuItem; }
    void SetMenuItem(TMenuItem* Value);
    TToolButtonStyle Style() const { return FStyle; }
    void SetStyle(TToolButtonStyle Value);
    // The next button starts a new row.
    bool Wrap() const { return FWrap; }
    void SetWrap(bool Value);

    TToolBar* ToolBar() const;
    // The position among the tool bar's buttons, -1 when on none.
    Integer Index() const;
    bool IsSeparator() const { return FStyle == tbsSeparator || FStyle == tbsDivider; }

    // A press of the button: a check button changes Down, then OnClick fires (or, without a
    // handler, the menu item is clicked). Separators do nothing.
    void Click() override;
    // The user pressed the arrow of a tbsDropDown button: its DropdownMenu pops up under it.
    void UserClickedArrow();
    void Paint() override;
    void SetParent(TWinControl* AParent) override;

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override;
    void TextChanged() override;
    void VisibleChanged() override;
    void ActionChange(const TActionState* Old, const TActionState& New, bool CheckDefaults) override;

private:
    bool IsWidthStored() const { return IsSeparator(); }
    // The buttons of this one's group: the grouped check buttons next to it, itself included.
    std::vector<TToolButton*> GroupMembers() const;
    void ArrangeToolBar();
    bool FAllowAllUp = false;
    bool FAutoSize = false;
    bool FDown = false;
    TPopupMenu* FDropdownMenu = nullptr;
    bool FGrouped = false;
    Integer FImageIndex = -1;
    bool FIndeterminate = false;
    bool FMarked = false;
    TMenuItem* FMenuItem = nullptr;
    TToolButtonStyle FStyle = tbsButton;
    bool FWrap = false;
};

VCL_ENUM(TEdgeBorder, ebLeft, ebTop, ebRight, ebBottom)
VCL_SET(TEdgeBorders, TEdgeBorder)

// Lays out its buttons (and other child controls) left to right in the order they joined it, in
// rows of ButtonHeight: buttons ButtonWidth wide (wider with ShowCaptions when a caption needs
// it, plus the arrow for tbsDropDown), separators and other controls as wide as they are. With
// Wrapable a control that does not fit starts a new row; a button's Wrap always does. AutoSize
// makes the bar as high as its rows.
class TToolBar : public TCustomControl {
    VCL_CLASS(TToolBar, TCustomControl)
public:
    static constexpr Integer DropDownArrowWidth = 14;
    // Each edge of EdgeBorders is a raised line inside a lowered one.
    static constexpr Integer EdgeWidth = 2;

    explicit TToolBar(TComponent* AOwner);
    ~TToolBar() override;

    Integer ButtonCount() const { return static_cast<Integer>(FButtons.size()); }
    TToolButton* Buttons(Integer Index) const;
    Integer ButtonWidth() const { return FButtonWidth; }
    void SetButtonWidth(Integer Value);
    Integer ButtonHeight() const { return FButtonHeight; }
    void SetButtonHeight(Integer Value);
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool Value);
    // The sides that carry an edge; the buttons start inside them.
    TEdgeBorders EdgeBorders() const { return FEdgeBorders; }
    void SetEdgeBorders(TEdgeBorders Value);
    bool Flat() const { return FFlat; }
    void SetFlat(bool Value);
    TImageList* Images() const { return FImages; }
    void SetImages(TImageList* Value);
    TImageList* DisabledImages() const { return FDisabledImages; }
    void SetDisabledImages(TImageList* Value);
    TImageList* HotImages() const { return FHotImages; }
    void SetHotImages(TImageList* Value);
    Integer Indent() const { return FIndent; }
    void SetIndent(Integer Value);
    // Captions beside the images instead of below them.
    bool List() const { return FList; }
    void SetList(bool Value);
    bool ShowCaptions() const { return FShowCaptions; }
    void SetShowCaptions(bool Value);
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool Value);
    bool Wrapable() const { return FWrapable; }
    void SetWrapable(bool Value);

    // The size of a button of the bar (separators keep their own width).
    TSize ButtonSize(const TToolButton* Button) const;
    // Places the buttons and controls again.
    void ArrangeButtons();

    TNotifyEvent OnResize;

protected:
    void Paint() override;
    void Notification(TComponent* AComponent, TOperation Operation) override;
    void BoundsChanged() override;
    void Loaded() override;
    void AlignControls(TControl* AControl, TRect& Rect) override;

private:
    friend class TToolButton;
    void InsertButton(TToolButton* Button);
    void RemoveButton(TToolButton* Button);
    void SetImageList(TImageList*& Field, TImageList* Value);
    // The widest caption of the buttons plus its margins, when ShowCaptions.
    TSize CaptionedButtonSize() const;
    Integer EdgeOf(TEdgeBorder Side) const { return FEdgeBorders.Contains(Side) ? EdgeWidth : 0; }
    std::vector<TToolButton*> FButtons;
    Integer FButtonWidth = 23;
    Integer FButtonHeight = 22;
    bool FAutoSize = false;
    TEdgeBorders FEdgeBorders{ebTop};
    bool FFlat = false;
    TImageList* FImages = nullptr;
    TImageList* FDisabledImages = nullptr;
    TImageList* FHotImages = nullptr;
    Integer FIndent = 0;
    bool FList = false;
    bool FShowCaptions = false;
    bool FTransparent = false;
    bool FWrapable = true;
    bool FArranging = false;
};

// ============================================================================================
// Page control
// ============================================================================================

VCL_ENUM(TTabPosition, tpTop, tpBottom, tpLeft, tpRight)
VCL_ENUM(TTabStyle, tsTabs, tsButtons, tsFlatButtons)

VCL_EVENT(TTabChangingEvent, TObject*, bool&);

class TPageControl;

// A page of a page control: a child of it, shown while it is the active page.
class TTabSheet : public TWinControl {
    VCL_CLASS(TTabSheet, TWinControl)
public:
    explicit TTabSheet(TComponent* AOwner);
    ~TTabSheet() override;

    TPageControl* PageControl() const { return FPageControl; }
    void SetPageControl(TPageControl* Value);
    // The position among the pages; setting it moves the page.
    Integer PageIndex() const;
    void SetPageIndex(Integer Value);
    // The position among the visible tabs; -1 when the tab is hidden or on no page control.
    Integer TabIndex() const;
    bool TabVisible() const { return FTabVisible; }
    void SetTabVisible(bool Value);
    Integer ImageIndex() const { return FImageIndex; }
    void SetImageIndex(Integer Value);
    bool Highlighted() const { return FHighlighted; }
    void SetHighlighted(bool Value);

    void SetParent(TWinControl* AParent) override;

    TNotifyEvent OnShow;
    TNotifyEvent OnHide;
    TNotifyEvent OnResize;

protected:
    void TextChanged() override;
    void VisibleChanged() override;
    void BoundsChanged() override;

private:
    friend class TPageControl;
    TPageControl* FPageControl = nullptr;
    bool FTabVisible = true;
    Integer FImageIndex = -1;
    bool FHighlighted = false;
};

// Pages with tabs. Setting ActivePage (or ActivePageIndex, TabIndex) from code fires no event; a
// user's choice of a tab (UserSelectedTab, a click on a tab) and SelectNextPage ask OnChanging,
// which may refuse, and fire OnChange after the page changed. When the active page goes (removed,
// freed, its tab hidden) the next page with a visible tab becomes active; a page control that has
// pages but no active page activates its first page with a visible tab.
class TPageControl : public TWinControl {
    VCL_CLASS(TPageControl, TWinControl)
public:
    explicit TPageControl(TComponent* AOwner);
    ~TPageControl() override;

    Integer PageCount() const { return static_cast<Integer>(FPages.size()); }
    TTabSheet* Pages(Integer Index) const;
    TTabSheet* ActivePage() const { return FActivePage; }
    void SetActivePage(TTabSheet* Page);
    Integer ActivePageIndex() const { return FActivePage ? FActivePage->PageIndex() : -1; }
    void SetActivePageIndex(Integer Value);
    // The visible tab of the active page, -1 for none.
    Integer TabIndex() const { return FActivePage ? FActivePage->TabIndex() : -1; }
    void SetTabIndex(Integer Value);
    Integer TabCount() const;
    // The page of the visible tab TabIndex, or null.
    TTabSheet* PageOfTab(Integer TabIndex) const;
    // The page after (or before) CurPage, wrapping around, that has a visible tab when
    // CheckTabVisible; null when there is none. CurPage null starts at the ends.
    TTabSheet* FindNextPage(TTabSheet* CurPage, bool GoForward, bool CheckTabVisible) const;
    // Moves to the next (or previous) page with a visible tab, as Ctrl+Tab does.
    void SelectNextPage(bool GoForward);

    bool HotTrack() const { return FHotTrack; }
    void SetHotTrack(bool Value);
    TImageList* Images() const { return FImages; }
    void SetImages(TImageList* Value);
    bool MultiLine() const { return FMultiLine; }
    void SetMultiLine(bool Value);
    TTabStyle Style() const { return FStyle; }
    void SetStyle(TTabStyle Value);
    // 0: as high as the font needs (its text height + 6).
    Integer TabHeight() const { return FTabHeight; }
    void SetTabHeight(Integer Value);
    // 0: as wide as each caption needs (its text width + 12, plus an image).
    Integer TabWidth() const { return FTabWidth; }
    void SetTabWidth(Integer Value);
    TTabPosition TabPosition() const { return FTabPosition; }
    void SetTabPosition(TTabPosition Value);

    // The area of the pages, in client coordinates: the client area less the tabs and a margin.
    TRect DisplayRect() const;
    // The tabs in one row (top or bottom) or column (left or right) from the corner.
    TRect TabRect(Integer TabIndex) const;
    // The visible tab at a client point, -1 for none.
    Integer IndexOfTabAt(Integer X, Integer Y) const;

    // --- Input from the user ---
    // The user chose the tab TabIndex: OnChanging may refuse, then the page changes and OnChange
    // fires. True when the page changed.
    bool UserSelectedTab(Integer TabIndex);

    void GetChildren(const std::function<void(TComponent*)>& Proc, TComponent* Root) override;

    TNotifyEvent OnChange;
    TTabChangingEvent OnChanging;
    TNotifyEvent OnResize;

protected:
    // OnChanging: whether the page may change.
    virtual bool CanChange();
    // OnChange.
    virtual void Change();
    void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
    void Notification(TComponent* AComponent, TOperation Operation) override;
    void BoundsChanged() override;
    void FontChanged() override;
    void Loaded() override;
    void AlignControls(TControl* AControl, TRect& Rect) override;

private:
    friend class TTabSheet;
    void InsertPage(TTabSheet* Page);
    void RemovePage(TTabSheet* Page);
    void MovePage(TTabSheet* Page, Integer NewIndex);
    void TabsChanged();
    void PlacePages();
    // Activates some page when none is active or the active one lost its tab.
    void EnsureActivePage();
    Integer TabExtent() const;
    Integer TabLength(const TTabSheet* Page) const;
    std::vector<TTabSheet*> FPages;
    TTabSheet* FActivePage = nullptr;
    bool FHotTrack = false;
    TImageList* FImages = nullptr;
    bool FMultiLine = false;
    TTabStyle FStyle = tsTabs;
    Integer FTabHeight = 0;
    Integer FTabWidth = 0;
    TTabPosition FTabPosition = tpTop;
};

// ============================================================================================
// Up-down and progress bar
// ============================================================================================

VCL_ENUM(TUDAlignButton, udLeft, udRight)
VCL_ENUM(TUDOrientation, udHorizontal, udVertical)
VCL_ENUM(TUDBtnType, btNext, btPrev)

VCL_EVENT(TUDClickEvent, TObject*, TUDBtnType);
VCL_EVENT(TUDChangingEvent, TObject*, bool&);

// Arrows that step a position between Min and Max by Increment, stopping at the ends or wrapping
// around (Wrap). An Associate control (an edit) shows the position as its text (with thousands
// separators when Thousands) and gives up room for the arrows on the AlignButton side; its text,
// when it holds a number, is the position (kept within Min..Max), as the user may have typed it.
class TUpDown : public TWinControl {
    VCL_CLASS(TUpDown, TWinControl)
public:
    explicit TUpDown(TComponent* AOwner);
    ~TUpDown() override;

    TUDAlignButton AlignButton() const { return FAlignButton; }
    void SetAlignButton(TUDAlignButton Value);
    bool ArrowKeys() const { return FArrowKeys; }
    void SetArrowKeys(bool Value) { FArrowKeys = Value; }
    TWinControl* Associate() const { return FAssociate; }
    void SetAssociate(TWinControl* Value);
    Integer Increment() const { return FIncrement; }
    void SetIncrement(Integer Value) { FIncrement = Value; }
    Integer Min() const { return FMin; }
    void SetMin(Integer Value);
    Integer Max() const { return FMax; }
    void SetMax(Integer Value);
    TUDOrientation Orientation() const { return FOrientation; }
    void SetOrientation(TUDOrientation Value);
    Integer Position() const;
    // Kept within Min..Max; the associate's text follows. No event fires.
    void SetPosition(Integer Value);
    bool Thousands() const { return FThousands; }
    void SetThousands(bool Value);
    bool Wrap() const { return FWrap; }
    void SetWrap(bool Value) { FWrap = Value; }

    // --- Input from the user ---
    // An arrow was pressed: OnChanging may refuse; the position steps, the associate's text
    // follows, then OnClick fires with the arrow.
    void UserClicked(TUDBtnType Button);

    TUDChangingEvent OnChanging;
    TUDClickEvent OnClick;

protected:
    // A press on the upper (vertical) or right (horizontal) half is btNext.
    void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
    void Notification(TComponent* AComponent, TOperation Operation) override;
    void Loaded() override;

private:
    Integer Clamped(Integer Value) const;
    void PlaceBesideAssociate();
    void UpdateAssociateText();
    TUDAlignButton FAlignButton = udRight;
    bool FArrowKeys = true;
    TWinControl* FAssociate = nullptr;
    Integer FIncrement = 1;
    Integer FMin = 0;
    Integer FMax = 100;
    TUDOrientation FOrientation = udVertical;
    Integer FPosition = 0;
    bool FThousands = true;
    bool FWrap = false;
};

VCL_ENUM(TProgressBarOrientation, pbHorizontal, pbVertical)

class TProgressBar : public TWinControl {
    VCL_CLASS(TProgressBar, TWinControl)
public:
    explicit TProgressBar(TComponent* AOwner);

    Integer Min() const { return FMin; }
    void SetMin(Integer Value);
    Integer Max() const { return FMax; }
    void SetMax(Integer Value);
    // Kept within Min..Max.
    Integer Position() const { return FPosition; }
    void SetPosition(Integer Value);
    Integer Step() const { return FStep; }
    void SetStep(Integer Value) { FStep = Value; }
    TProgressBarOrientation Orientation() const { return FOrientation; }
    void SetOrientation(TProgressBarOrientation Value);
    bool Smooth() const { return FSmooth; }
    void SetSmooth(bool Value);
    // Advances by Step; past Max it starts again from Min.
    void StepIt();
    // Advances by Delta, stopping at the ends.
    void StepBy(Integer Delta);

protected:
    void Loaded() override;

private:
    Integer FMin = 0;
    Integer FMax = 100;
    Integer FPosition = 0;
    Integer FStep = 10;
    TProgressBarOrientation FOrientation = pbHorizontal;
    bool FSmooth = false;
};

// ============================================================================================
// What tree views and list views share
// ============================================================================================

namespace comctrls_detail {
// The batching of the structure changes of a view's items (TTreeNodes, TListItems): a change
// reaches the view's peer (pcItems) at once, or once at the outer EndUpdate of a batch.
class TItemsUpdate {
public:
    void Begin() { ++FCount; }
    void End(const TControl* View);
    void Changed(const TControl* View);
    // Whether the items changed during the update, so that the view's peer rebuilds at its end.
    bool ChangePending() const { return FChanged; }

private:
    Integer FCount = 0;
    bool FChanged = false;
};
} // namespace comctrls_detail

// The items of a view as a form definition holds them (TStreamedTreeNodes, TStreamedListItems):
// a collection refreshed from the view's items whenever it is read, whose filling by the form
// reader (at the end of its update) replaces the view's items.
class TStreamedViewItems : public TCollection {
    VCL_CLASS(TStreamedViewItems, TCollection)
public:
    using TCollection::TCollection;
    // Describes the view's items.
    void Refresh();

protected:
    void Update(TCollectionItem* Item) override;
    // Adds one item of the collection for each of the view's items.
    virtual void DescribeViewItems() = 0;
    // Replaces the view's items by those the collection describes.
    virtual void RebuildViewItems() = 0;

private:
    bool FRefreshing = false;
};

// ============================================================================================
// Tree view
// ============================================================================================

VCL_ENUM(TSortType, stNone, stData, stText, stBoth)
VCL_ENUM(TNodeAttachMode, naAdd, naAddFirst, naAddChild, naAddChildFirst, naInsert)

class TTreeNode;
class TTreeNodes;
class TCustomTreeView;
class TStreamedTreeNodes;

VCL_EVENT(TTVChangingEvent, TObject*, TTreeNode*, bool&);
VCL_EVENT(TTVChangedEvent, TObject*, TTreeNode*);
VCL_EVENT(TTVEditingEvent, TObject*, TTreeNode*, bool&);
VCL_EVENT(TTVEditedEvent, TObject*, TTreeNode*, String&);
VCL_EVENT(TTVExpandingEvent, TObject*, TTreeNode*, bool&);
VCL_EVENT(TTVCollapsingEvent, TObject*, TTreeNode*, bool&);
VCL_EVENT(TTVExpandedEvent, TObject*, TTreeNode*);
VCL_EVENT(TTVCompareEvent, TObject*, TTreeNode*, TTreeNode*, Integer, Integer&);

// Compares two nodes for CustomSort: <0, 0 or >0.
using TTVCompare = std::function<Integer(TTreeNode* Node1, TTreeNode* Node2, Integer Data)>;

// A node of a tree view; its Owner (the tree's Items) creates and frees it.
class TTreeNode : public TPersistent {
    VCL_CLASS(TTreeNode, TPersistent)
public:
    explicit TTreeNode(TTreeNodes* AOwner);
    ~TTreeNode() override;
    // Copies text, data, images and the children.
    void Assign(TPersistent* Source) override;

    TTreeNodes* Owner() const { return FOwner; }
    TCustomTreeView* TreeView() const;

    const String& Text() const { return FText; }
    void SetText(const String& Value);
    void* Data() const { return FData; }
    void SetData(void* Value);
    Integer ImageIndex() const { return FImageIndex; }
    void SetImageIndex(Integer Value);
    Integer SelectedIndex() const { return FSelectedIndex; }
    void SetSelectedIndex(Integer Value);
    Integer StateIndex() const { return FStateIndex; }
    void SetStateIndex(Integer Value);
    Integer OverlayIndex() const { return FOverlayIndex; }
    void SetOverlayIndex(Integer Value);

    // The parent node; null for a top-level node.
    TTreeNode* Parent() const;
    Integer Count() const { return static_cast<Integer>(FChildren.size()); }
    // Child Index; raises ETreeViewError for a bad index.
    TTreeNode* Item(Integer Index) const;
    Integer IndexOf(const TTreeNode* Child) const;
    // The position among its siblings.
    Integer Index() const;
    // 0 for a top-level node.
    Integer Level() const;
    // The position in the depth-first order of all nodes of the tree, from 0.
    Integer AbsoluteIndex() const;
    // Whether the node shows an expand button: set by adding the first child and cleared by
    // deleting the last, or set by a program that adds children when the node expands.
    bool HasChildren() const { return FHasChildren; }
    void SetHasChildren(bool Value);
    bool HasAsParent(const TTreeNode* Value) const;
    bool Deleting() const { return FDeleting; }

    // Expanding asks OnExpanding and fires OnExpanded, collapsing OnCollapsing and OnCollapsed,
    // from code as from the user. A node without children does not expand.
    bool Expanded() const { return FExpanded; }
    void SetExpanded(bool Value);
    void Expand(bool Recurse);
    void Collapse(bool Recurse);
    // Whether every parent is expanded.
    bool IsVisible() const;
    // Expands the parents.
    void MakeVisible();
    bool Selected() const;
    void SetSelected(bool Value);

    TTreeNode* GetFirstChild() const;
    TTreeNode* GetLastChild() const;
    // The next and previous node in depth-first order.
    TTreeNode* GetNext() const;
    TTreeNode* GetPrev() const;
    TTreeNode* GetNextSibling() const;
    TTreeNode* GetPrevSibling() const;
    TTreeNode* GetNextChild(const TTreeNode* Value) const;
    TTreeNode* GetPrevChild(const TTreeNode* Value) const;
    // The next and previous node that is visible (all its parents expanded).
    TTreeNode* GetNextVisible() const;
    TTreeNode* GetPrevVisible() const;

    // Frees the node with its children.
    void Delete();
    void DeleteChildren();
    // Moves the node (with its children) relative to Destination; naAdd and naAddFirst with a
    // null Destination move it to the top level. A move into its own subtree raises.
    void MoveTo(TTreeNode* Destination, TNodeAttachMode Mode);
    bool AlphaSort(bool Recurse = false);
    bool CustomSort(const TTVCompare& SortProc, Integer Data, bool Recurse = false);
    // Starts editing the text (see TCustomTreeView::UserStartEditing); false when refused.
    bool EditText();
    void EndEdit(bool Cancel);

private:
    friend class TTreeNodes;
    friend class TCustomTreeView;
    friend class TStreamedTreeNodes;
    TTreeNode* Root() const;
    // The tree view shows a change of the node's text or images.
    void ShowChange();
    TTreeNodes* FOwner;
    TTreeNode* FParent = nullptr;
    std::vector<TTreeNode*> FChildren;
    String FText;
    void* FData = nullptr;
    Integer FImageIndex = 0;
    Integer FSelectedIndex = 0;
    Integer FStateIndex = -1;
    Integer FOverlayIndex = -1;
    bool FHasChildren = false;
    bool FExpanded = false;
    bool FDeleting = false;
    // Kept by the owner's index of the depth-first order.
    mutable Integer FAbsoluteIndex = -1;
};

// The nodes of a tree view. Item(i) and AbsoluteIndex number all nodes depth first from 0.
class TTreeNodes : public TPersistent {
    VCL_CLASS(TTreeNodes, TPersistent)
public:
    explicit TTreeNodes(TCustomTreeView* AOwner);
    ~TTreeNodes() override;
    void Assign(TPersistent* Source) override;

    TCustomTreeView* Owner() const { return FOwner; }
    Integer Count() const;
    // The node at absolute (depth-first) index Index; raises ETreeViewError for a bad index.
    TTreeNode* Item(Integer Index) const;
    TTreeNode* GetFirstNode() const;

    // A new last sibling of Sibling (a top-level node when Sibling is null).
    TTreeNode* Add(TTreeNode* Sibling, const String& S) { return AddObject(Sibling, S, nullptr); }
    TTreeNode* AddObject(TTreeNode* Sibling, const String& S, void* Ptr);
    // A new first sibling of Sibling.
    TTreeNode* AddFirst(TTreeNode* Sibling, const String& S) { return AddObjectFirst(Sibling, S, nullptr); }
    TTreeNode* AddObjectFirst(TTreeNode* Sibling, const String& S, void* Ptr);
    // A new last child of Parent (a top-level node when Parent is null).
    TTreeNode* AddChild(TTreeNode* Parent, const String& S) { return AddChildObject(Parent, S, nullptr); }
    TTreeNode* AddChildObject(TTreeNode* Parent, const String& S, void* Ptr);
    TTreeNode* AddChildFirst(TTreeNode* Parent, const String& S) { return AddChildObjectFirst(Parent, S, nullptr); }
    TTreeNode* AddChildObjectFirst(TTreeNode* Parent, const String& S, void* Ptr);
    // A new node just before Sibling (the last top-level node when Sibling is null).
    TTreeNode* Insert(TTreeNode* Sibling, const String& S) { return InsertObject(Sibling, S, nullptr); }
    TTreeNode* InsertObject(TTreeNode* Sibling, const String& S, void* Ptr);
    void Delete(TTreeNode* Node);
    void Clear();

    // Nested; the tree view's peer hears of the structure changes once, at the outer EndUpdate.
    void BeginUpdate();
    void EndUpdate();

    // The nodes as a form definition holds them: a collection refreshed from the nodes whenever
    // it is read through this property; filling it (as the form reader does) replaces the nodes.
    TStreamedTreeNodes* StreamedNodes() const;

private:
    friend class TTreeNode;
    friend class TCustomTreeView;
    friend class TStreamedTreeNodes;
    bool HasNodes() const { return !FRoot->FChildren.empty(); }
    // Creates a node under Parent at Position (among its children), with the text and data.
    TTreeNode* InternalAdd(TTreeNode* Parent, size_t Position, const String& S, void* Ptr);
    TTreeNode* ParentOf(TTreeNode* Node) const { return Node ? Node->FParent : FRoot.get(); }
    void CheckNode(const TTreeNode* Node) const;
    void StructureChanged();
    void RebuildIndex() const;
    void SortChildren(TTreeNode* Parent, const TTVCompare& Compare, Integer Data, bool Recurse);

    TCustomTreeView* FOwner;
    std::unique_ptr<TTreeNode, TFreeDeleter> FRoot;
    comctrls_detail::TItemsUpdate FUpdate;
    mutable std::vector<TTreeNode*> FIndex;
    mutable bool FIndexValid = true;
    std::unique_ptr<TStreamedTreeNodes, TFreeDeleter> FStreamed;
};

// A node as a form definition holds it: its level (0 for a top-level node) and its properties.
class TStreamedTreeNode : public TCollectionItem {
    VCL_CLASS(TStreamedTreeNode, TCollectionItem)
public:
    using TCollectionItem::TCollectionItem;
    Integer Level = 0;
    String Text;
    Integer ImageIndex = 0;
    Integer SelectedIndex = 0;
    Integer StateIndex = -1;
    Integer OverlayIndex = -1;
    bool Expanded = false;
};

// The nodes depth first. A level more than one deeper than the node before is read as one deeper.
class TStreamedTreeNodes : public TStreamedViewItems {
    VCL_CLASS(TStreamedTreeNodes, TStreamedViewItems)
public:
    explicit TStreamedTreeNodes(TTreeNodes* Nodes);

protected:
    void DescribeViewItems() override;
    void RebuildViewItems() override;

private:
    TTreeNodes* FNodes;
};

// The tree view. The selection is one node (or none); setting Selected from code asks OnChanging
// and fires OnChange as the user's choice does. Deleting the selected node selects its next
// sibling, else its previous sibling, else its parent (OnChange fires). SortType stText or stBoth
// keeps siblings sorted by text (OnCompare when assigned, else ignoring case), re-sorting them when
// a node is added or its text changes; stData and stBoth re-sort when a node's data changes.
class TCustomTreeView : public TWinControl {
    VCL_CLASS(TCustomTreeView, TWinControl)
public:
    explicit TCustomTreeView(TComponent* AOwner);
    ~TCustomTreeView() override;

    TTreeNodes* Items() const { return FItems.get(); }
    void SetItems(TTreeNodes* Value) { FItems->Assign(Value); }
    TTreeNode* Selected() const { return FSelected; }
    void SetSelected(TTreeNode* Node);

    TImageList* Images() const { return FImages; }
    void SetImages(TImageList* Value);
    TImageList* StateImages() const { return FStateImages; }
    void SetStateImages(TImageList* Value);
    bool AutoExpand() const { return FAutoExpand; }
    void SetAutoExpand(bool Value);
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle Value);
    Integer ChangeDelay() const { return FChangeDelay; }
    void SetChangeDelay(Integer Value) { FChangeDelay = Value; }
    bool HideSelection() const { return FHideSelection; }
    void SetHideSelection(bool Value);
    bool HotTrack() const { return FHotTrack; }
    void SetHotTrack(bool Value);
    Integer Indent() const { return FIndent; }
    void SetIndent(Integer Value);
    // No editing of node texts by the user.
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool Value);
    bool RightClickSelect() const { return FRightClickSelect; }
    void SetRightClickSelect(bool Value) { FRightClickSelect = Value; }
    bool RowSelect() const { return FRowSelect; }
    void SetRowSelect(bool Value);
    bool ShowButtons() const { return FShowButtons; }
    void SetShowButtons(bool Value);
    bool ShowLines() const { return FShowLines; }
    void SetShowLines(bool Value);
    bool ShowRoot() const { return FShowRoot; }
    void SetShowRoot(bool Value);
    TSortType SortType() const { return FSortType; }
    // Sorts the whole tree for a type other than stNone.
    void SetSortType(TSortType Value);
    bool ToolTips() const { return FToolTips; }
    void SetToolTips(bool Value);

    void FullExpand();
    void FullCollapse();
    // Sorts the top-level nodes (and with Recurse every level) by text, or by OnCompare.
    bool AlphaSort(bool Recurse = true);
    bool CustomSort(const TTVCompare& SortProc, Integer Data, bool Recurse = true);
    // The node whose text is being edited, or null.
    TTreeNode* EditingNode() const { return FEditingNode; }
    bool IsEditing() const { return FEditingNode != nullptr; }

    // --- Input from the user ---
    // The user selected Node (null: nothing): OnChanging may refuse, OnChange follows.
    void UserSelected(TTreeNode* Node);
    void UserExpanded(TTreeNode* Node, bool Expanded);
    // The user asks to edit Node's text: refused when ReadOnly or by OnEditing. True when the
    // editor may open.
    bool UserStartEditing(TTreeNode* Node);
    // The user finished editing Node's text with Text: OnEdited may change it, then it becomes the
    // node's text. Ignored when ReadOnly.
    void UserEditedText(TTreeNode* Node, const String& Text);
    void UserCancelledEditing();

    TTVChangedEvent OnChange;
    TTVChangingEvent OnChanging;
    TTVExpandedEvent OnCollapsed;
    TTVCollapsingEvent OnCollapsing;
    TTVCompareEvent OnCompare;
    TTVExpandedEvent OnDeletion;
    TTVEditedEvent OnEdited;
    TTVEditingEvent OnEditing;
    TTVExpandedEvent OnExpanded;
    TTVExpandingEvent OnExpanding;

protected:
    virtual bool CanChange(TTreeNode* Node);
    virtual void Change(TTreeNode* Node);
    virtual bool CanExpand(TTreeNode* Node);
    virtual void Expand(TTreeNode* Node);
    virtual bool CanCollapse(TTreeNode* Node);
    virtual void Collapse(TTreeNode* Node);
    virtual bool CanEdit(TTreeNode* Node);
    virtual void Edit(TTreeNode* Node, String& S);
    // OnDeletion, for each node before it is freed (children first).
    virtual void Delete(TTreeNode* Node);
    // Sorting: OnCompare when assigned, else the texts ignoring case.
    Integer CompareNodes(TTreeNode* Node1, TTreeNode* Node2, Integer Data);
    void Notification(TComponent* AComponent, TOperation Operation) override;
    // Whether events fire: not while the tree is read from a form definition or destroyed.
    bool EventsAllowed() const { return !IsLoading() && !IsDestroying(); }

private:
    friend class TTreeNode;
    friend class TTreeNodes;
    // Selects Node: CanChange unless Forced, then the change and OnChange.
    void SelectNode(TTreeNode* Node, bool Forced);
    void NodeChanged(TTreeNode* Node);
    void ResortSiblings(TTreeNode* Node);

    std::unique_ptr<TTreeNodes, TFreeDeleter> FItems;
    TTreeNode* FSelected = nullptr;
    TTreeNode* FEditingNode = nullptr;
    TImageList* FImages = nullptr;
    TImageList* FStateImages = nullptr;
    bool FAutoExpand = false;
    TBorderStyle FBorderStyle = bsSingle;
    Integer FChangeDelay = 0;
    bool FHideSelection = true;
    bool FHotTrack = false;
    Integer FIndent = 19;
    bool FReadOnly = false;
    bool FRightClickSelect = false;
    bool FRowSelect = false;
    bool FShowButtons = true;
    bool FShowLines = true;
    bool FShowRoot = true;
    TSortType FSortType = stNone;
    bool FToolTips = true;
};

class TTreeView : public TCustomTreeView {
    VCL_CLASS(TTreeView, TCustomTreeView)
public:
    using TCustomTreeView::TCustomTreeView;
};

// ============================================================================================
// Hot key
// ============================================================================================

// The modifier keys of a hot key, and the combinations a hot-key control refuses.
enum THKModifier { hkShift, hkCtrl, hkAlt, hkExt };
using THKModifiers = Set<THKModifier>;
enum THKInvalidKey { hcNone, hcShift, hcCtrl, hcAlt, hcShiftCtrl, hcShiftAlt, hcCtrlAlt, hcShiftCtrlAlt };
using THKInvalidKeys = Set<THKInvalidKey>;

// An edit box that shows the key combination pressed in it (as menu shortcuts are written) instead
// of taking text. A combination of InvalidKeys gets Modifiers in place of the keys held.
class THotKey : public TCustomEdit {
    VCL_CLASS(THotKey, TCustomEdit)
public:
    explicit THotKey(TComponent* AOwner);

    // The key code with the shortcut's modifier bits (the menu's TShortCut).
    Word HotKey() const { return FHotKey; }
    void SetHotKey(Word Value);
    THKInvalidKeys InvalidKeys() const { return FInvalidKeys; }
    void SetInvalidKeys(THKInvalidKeys Value) { FInvalidKeys = Value; }
    THKModifiers Modifiers() const { return FModifiers; }
    void SetModifiers(THKModifiers Value) { FModifiers = Value; }

protected:
    void KeyDown(Word& Key, TShiftState Shift) override;
    void KeyPress(char& Key) override;

private:
    Word FHotKey = 0;
    THKInvalidKeys FInvalidKeys{hcNone, hcShift};
    THKModifiers FModifiers{hkAlt};
};

// ============================================================================================
// List view
// ============================================================================================

VCL_ENUM(TViewStyle, vsIcon, vsSmallIcon, vsList, vsReport)
VCL_ENUM(TItemChange, ctText, ctImage, ctState)

class TListItem;
class TListItems;
class TListColumn;
class TCustomListView;
class TStreamedListItems;

VCL_EVENT(TLVChangeEvent, TObject*, TListItem*, TItemChange);
VCL_EVENT(TLVChangingEvent, TObject*, TListItem*, TItemChange, bool&);
VCL_EVENT(TLVColumnClickEvent, TObject*, TListColumn*);
VCL_EVENT(TLVCompareEvent, TObject*, TListItem*, TListItem*, Integer, Integer&);
VCL_EVENT(TLVDeletedEvent, TObject*, TListItem*);
VCL_EVENT(TLVEditingEvent, TObject*, TListItem*, bool&);
VCL_EVENT(TLVEditedEvent, TObject*, TListItem*, String&);
VCL_EVENT(TLVSelectItemEvent, TObject*, TListItem*, bool);

// Compares two items for CustomSort: <0, 0 or >0.
using TLVCompare = std::function<Integer(TListItem* Item1, TListItem* Item2, Integer Data)>;

class TListColumn : public TCollectionItem {
    VCL_CLASS(TListColumn, TCollectionItem)
public:
    explicit TListColumn(TCollection* ACollection);
    void Assign(TPersistent* Source) override;
    String DisplayName() const override;

    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment Value);
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool Value);
    const String& Caption() const { return FCaption; }
    void SetCaption(const String& Value);
    Integer ImageIndex() const { return FImageIndex; }
    void SetImageIndex(Integer Value);
    // 0: no limit.
    Integer MaxWidth() const { return FMaxWidth; }
    void SetMaxWidth(Integer Value);
    Integer MinWidth() const { return FMinWidth; }
    void SetMinWidth(Integer Value);
    Integer Tag() const { return FTag; }
    void SetTag(Integer Value) { FTag = Value; }
    // Kept within MinWidth and MaxWidth.
    Integer Width() const { return FWidth; }
    void SetWidth(Integer Value);

private:
    TAlignment FAlignment = taLeftJustify;
    bool FAutoSize = false;
    String FCaption;
    Integer FImageIndex = -1;
    Integer FMaxWidth = 0;
    Integer FMinWidth = 0;
    Integer FTag = 0;
    Integer FWidth = 50;
};

class TListColumns : public TOwnedCollection {
    VCL_CLASS(TListColumns, TOwnedCollection)
public:
    explicit TListColumns(TCustomListView* AOwner);
    TListColumn* Add() { return static_cast<TListColumn*>(TCollection::Add()); }
    TListColumn* Items(Integer Index) const { return static_cast<TListColumn*>(TCollection::Items(Index)); }
    TCustomListView* Owner() const { return FListView; }

protected:
    void Update(TCollectionItem* Item) override;

private:
    TCustomListView* FListView;
};

// An item of a list view; its Owner (the list's Items) creates and frees it.
class TListItem : public TPersistent {
    VCL_CLASS(TListItem, TPersistent)
public:
    explicit TListItem(TListItems* AOwner);
    ~TListItem() override;
    // Copies caption, sub-items, images, data and the check.
    void Assign(TPersistent* Source) override;

    TListItems* Owner() const { return FOwner; }
    TCustomListView* ListView() const;
    Integer Index() const;

    const String& Caption() const { return FCaption; }
    void SetCaption(const String& Value);
    // The texts of the columns after the first.
    TStrings* SubItems() const { return FSubItems.get(); }
    void SetSubItems(TStrings* Value) { FSubItems->Assign(Value); }
    void* Data() const { return FData; }
    void SetData(void* Value);
    Integer ImageIndex() const { return FImageIndex; }
    void SetImageIndex(Integer Value);
    Integer StateIndex() const { return FStateIndex; }
    void SetStateIndex(Integer Value);
    Integer OverlayIndex() const { return FOverlayIndex; }
    void SetOverlayIndex(Integer Value);

    // State changes ask OnChanging (which may refuse) and fire OnChange with ctState; a change
    // of the selection also fires OnSelectItem. Without MultiSelect, selecting an item deselects
    // the one selected before.
    bool Selected() const { return FSelected; }
    void SetSelected(bool Value);
    bool Focused() const { return FFocused; }
    void SetFocused(bool Value);
    bool Checked() const { return FChecked; }
    void SetChecked(bool Value);

    void Delete();
    // Starts editing the caption (see TCustomListView::UserStartEditing); false when refused.
    bool EditCaption();
    void CancelEdit();

private:
    friend class TListItems;
    friend class TCustomListView;
    friend class TStreamedListItems;
    void SubItemsChanged(TObject*);
    // The list view shows a change of the item's images or state image (OnChange fires).
    void ShowChange(TItemChange What);
    TListItems* FOwner;
    String FCaption;
    std::unique_ptr<TStringList, TFreeDeleter> FSubItems;
    void* FData = nullptr;
    Integer FImageIndex = -1;
    Integer FStateIndex = -1;
    Integer FOverlayIndex = -1;
    bool FSelected = false;
    bool FFocused = false;
    bool FChecked = false;
    bool FDeleting = false;
};

class TListItems : public TPersistent {
    VCL_CLASS(TListItems, TPersistent)
public:
    explicit TListItems(TCustomListView* AOwner);
    ~TListItems() override;
    void Assign(TPersistent* Source) override;

    TCustomListView* Owner() const { return FOwner; }
    Integer Count() const { return static_cast<Integer>(FItems.size()); }
    // Raises EListError for a bad index.
    TListItem* Item(Integer Index) const;
    Integer IndexOf(const TListItem* Item) const;
    // A new item at the end (OnInsert fires).
    TListItem* Add();
    // A new item at Index (0..Count).
    TListItem* Insert(Integer Index);
    void Delete(Integer Index);
    void Clear();
    // Nested; the list view's peer hears of the structure changes once, at the outer EndUpdate.
    void BeginUpdate();
    void EndUpdate();

    // The items as a form definition holds them (see TStreamedTreeNodes).
    TStreamedListItems* StreamedItems() const;

private:
    friend class TListItem;
    friend class TCustomListView;
    bool HasItems() const { return !FItems.empty(); }
    void StructureChanged();
    void RemoveItem(TListItem* Item);
    TCustomListView* FOwner;
    std::vector<TListItem*> FItems;
    comctrls_detail::TItemsUpdate FUpdate;
    std::unique_ptr<TStreamedListItems, TFreeDeleter> FStreamed;
};

// An item as a form definition holds it.
class TStreamedListItem : public TCollectionItem {
    VCL_CLASS(TStreamedListItem, TCollectionItem)
public:
    explicit TStreamedListItem(TCollection* ACollection);
    ~TStreamedListItem() override;
    String Caption;
    Integer ImageIndex = -1;
    Integer StateIndex = -1;
    Integer OverlayIndex = -1;
    bool Checked = false;
    TStrings* SubItems() const { return FSubItems.get(); }
    void SetSubItems(TStrings* Value) { FSubItems->Assign(Value); }

private:
    std::unique_ptr<TStringList, TFreeDeleter> FSubItems;
};

class TStreamedListItems : public TStreamedViewItems {
    VCL_CLASS(TStreamedListItems, TStreamedViewItems)
public:
    explicit TStreamedListItems(TListItems* Items);

protected:
    void DescribeViewItems() override;
    void RebuildViewItems() override;

private:
    TListItems* FItems;
};

// The list view. Columns show in vsReport; each item's caption is the first column and its
// SubItems the others. Selected is the first selected item; setting it selects that item alone
// and focuses it. SortType stText or stBoth re-sorts the items when a caption changes, stData and
// stBoth when an item's data changes (OnCompare when assigned, else the captions ignoring case).
class TCustomListView : public TWinControl {
    VCL_CLASS(TCustomListView, TWinControl)
public:
    explicit TCustomListView(TComponent* AOwner);
    ~TCustomListView() override;

    TListColumns* Columns() const { return FColumns.get(); }
    void SetColumns(TListColumns* Value) { FColumns->Assign(Value); }
    TListColumn* Column(Integer Index) const { return FColumns->Items(Index); }
    TListItems* Items() const { return FItems.get(); }
    void SetItems(TListItems* Value) { FItems->Assign(Value); }

    TListItem* Selected() const;
    void SetSelected(TListItem* Item);
    Integer SelCount() const;
    TListItem* ItemFocused() const;
    void SetItemFocused(TListItem* Item);
    // The index of Selected, -1 for none; setting it selects that item alone.
    Integer ItemIndex() const;
    void SetItemIndex(Integer Value);
    void ClearSelection();
    // Selects every item (with MultiSelect).
    void SelectAll();

    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle Value);
    bool Checkboxes() const { return FCheckboxes; }
    void SetCheckboxes(bool Value);
    // Whether a click on a column header fires OnColumnClick.
    bool ColumnClick() const { return FColumnClick; }
    void SetColumnClick(bool Value);
    bool GridLines() const { return FGridLines; }
    void SetGridLines(bool Value);
    bool HideSelection() const { return FHideSelection; }
    void SetHideSelection(bool Value);
    bool HotTrack() const { return FHotTrack; }
    void SetHotTrack(bool Value);
    TImageList* LargeImages() const { return FLargeImages; }
    void SetLargeImages(TImageList* Value);
    TImageList* SmallImages() const { return FSmallImages; }
    void SetSmallImages(TImageList* Value);
    TImageList* StateImages() const { return FStateImages; }
    void SetStateImages(TImageList* Value);
    // Switching it off keeps only the focused (else the first) selected item selected.
    bool MultiSelect() const { return FMultiSelect; }
    void SetMultiSelect(bool Value);
    // No editing of captions by the user.
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool Value);
    bool RowSelect() const { return FRowSelect; }
    void SetRowSelect(bool Value);
    bool ShowColumnHeaders() const { return FShowColumnHeaders; }
    void SetShowColumnHeaders(bool Value);
    TSortType SortType() const { return FSortType; }
    // Sorts the items for a type other than stNone.
    void SetSortType(TSortType Value);
    TViewStyle ViewStyle() const { return FViewStyle; }
    void SetViewStyle(TViewStyle Value);

    // Sorts by OnCompare when assigned, else by caption ignoring case.
    bool AlphaSort();
    // Sorts by SortProc (AlphaSort's order with Data for OnCompare when it is null).
    bool CustomSort(const TLVCompare& SortProc, Integer Data);
    // The first item from StartIndex (after it unless Inclusive) whose caption equals Value
    // ignoring case, or begins with it when Partial; with Wrap the search goes on from the first
    // item. Null when there is none.
    TListItem* FindCaption(Integer StartIndex, const String& Value, bool Partial, bool Inclusive, bool Wrap) const;
    TListItem* FindData(Integer StartIndex, void* Value, bool Inclusive, bool Wrap) const;
    TListItem* EditingItem() const { return FEditingItem; }
    bool IsEditing() const { return FEditingItem != nullptr; }

    // --- Input from the user ---
    // The user clicked Item (null: empty space): it alone is selected and focused.
    void UserSelected(TListItem* Item);
    // The user changed a multiple selection: the selected items and the focused one.
    void UserChangedSelection(const std::vector<TListItem*>& SelectedItems, TListItem* FocusedItem);
    void UserCheckedItem(TListItem* Item, bool Checked);
    void UserClickedColumn(Integer Index);
    void UserResizedColumn(Integer Index, Integer Width);
    // The user asks to edit Item's caption: refused when ReadOnly or by OnEditing.
    bool UserStartEditing(TListItem* Item);
    // The user finished editing with Text: OnEdited may change it, then it becomes the caption.
    // Ignored when ReadOnly.
    void UserEditedCaption(TListItem* Item, const String& Text);
    void UserCancelledEditing();

    TLVChangeEvent OnChange;
    TLVChangingEvent OnChanging;
    TLVColumnClickEvent OnColumnClick;
    TLVCompareEvent OnCompare;
    TLVDeletedEvent OnDeletion;
    TLVEditedEvent OnEdited;
    TLVEditingEvent OnEditing;
    TLVDeletedEvent OnInsert;
    TLVSelectItemEvent OnSelectItem;

protected:
    virtual bool CanChange(TListItem* Item, TItemChange Change);
    virtual void Change(TListItem* Item, TItemChange Change);
    virtual void DoSelectItem(TListItem* Item, bool Selected);
    virtual void ColClick(TListColumn* Column);
    virtual bool CanEdit(TListItem* Item);
    virtual void Edit(TListItem* Item, String& S);
    virtual void Delete(TListItem* Item);
    virtual void InsertItem(TListItem* Item);
    Integer CompareItems(TListItem* Item1, TListItem* Item2, Integer Data);
    void Notification(TComponent* AComponent, TOperation Operation) override;
    bool EventsAllowed() const { return !IsLoading() && !IsDestroying(); }

private:
    friend class TListItem;
    friend class TListItems;
    friend class TListColumns;
    struct TItemState {
        bool Selected;
        bool Focused;
        bool Checked;
        bool operator==(const TItemState&) const = default;
    };
    // Gives Item the new state: OnChanging may refuse (false), then OnChange and, for the
    // selection, OnSelectItem. Selecting without MultiSelect deselects the others first; focusing
    // unfocuses the focused item.
    bool ChangeState(TListItem* Item, TItemState NewState);
    // Item's text, images or state image changed: the peer hears of it, OnChange fires, and the
    // items are sorted again when Resort.
    void ItemChanged(TListItem* Item, TItemChange What, bool Resort);
    void ItemDeleting(TListItem* Item);
    void ColumnsChanged();
    // Tells the peer of a change of the items' selection or state, unless the items changed
    // during an update still open: the peer then still holds the items it last saw, some of them
    // perhaps deleted, and the rebuild at the update's end brings the selection and state too.
    void NotifyItemsPeer(TPeerChange What) const;

    std::unique_ptr<TListColumns, TFreeDeleter> FColumns;
    std::unique_ptr<TListItems, TFreeDeleter> FItems;
    TListItem* FEditingItem = nullptr;
    TBorderStyle FBorderStyle = bsSingle;
    bool FCheckboxes = false;
    bool FColumnClick = true;
    bool FGridLines = false;
    bool FHideSelection = true;
    bool FHotTrack = false;
    TImageList* FLargeImages = nullptr;
    TImageList* FSmallImages = nullptr;
    TImageList* FStateImages = nullptr;
    bool FMultiSelect = false;
    bool FReadOnly = false;
    bool FRowSelect = false;
    bool FShowColumnHeaders = true;
    TSortType FSortType = stNone;
    TViewStyle FViewStyle = vsIcon;
};

class TListView : public TCustomListView {
    VCL_CLASS(TListView, TCustomListView)
public:
    using TCustomListView::TCustomListView;
};

// ============================================================================================
// Track bars
// ============================================================================================

VCL_ENUM(TTrackBarOrientation, trHorizontal, trVertical)
VCL_ENUM(TTickMark, tmBottomRight, tmTopLeft, tmBoth)
// Its values' names are the platform's; the localization engine's label has a tsNone of its
// own, so these are reached as TTickStyle::tsNone.
namespace trackbar_detail {
VCL_ENUM(TTickStyle, tsNone, tsAuto, tsManual)
}
using trackbar_detail::TTickStyle;

// A slider over a range. Keys move it by LineSize (arrows) and PageSize (Page Up/Down), to the
// ends with Home and End; a backend reports the user's dragging through UserSetPosition. Every
// change of the position fires OnChange.
class TTrackBar : public TWinControl {
    VCL_CLASS(TTrackBar, TWinControl)
public:
    explicit TTrackBar(TComponent* AOwner);

    // Changing the orientation turns the bar (swaps width and height), except while a form is read.
    TTrackBarOrientation Orientation() const { return FOrientation; }
    void SetOrientation(TTrackBarOrientation Value);
    Integer Min() const { return FMin; }
    void SetMin(Integer Value);
    Integer Max() const { return FMax; }
    void SetMax(Integer Value);
    // Kept within Min..Max.
    Integer Position() const { return FPosition; }
    void SetPosition(Integer Value);
    Integer Frequency() const { return FFrequency; }
    void SetFrequency(Integer Value);
    Integer LineSize() const { return FLineSize; }
    void SetLineSize(Integer Value) { FLineSize = Value; }
    Integer PageSize() const { return FPageSize; }
    void SetPageSize(Integer Value) { FPageSize = Value; }
    Integer SelStart() const { return FSelStart; }
    void SetSelStart(Integer Value);
    Integer SelEnd() const { return FSelEnd; }
    void SetSelEnd(Integer Value);
    bool SliderVisible() const { return FSliderVisible; }
    void SetSliderVisible(bool Value);
    Integer ThumbLength() const { return FThumbLength; }
    void SetThumbLength(Integer Value);
    TTickMark TickMarks() const { return FTickMarks; }
    void SetTickMarks(TTickMark Value);
    TTickStyle TickStyle() const { return FTickStyle; }
    void SetTickStyle(TTickStyle Value);

    void UserSetPosition(Integer Value) { SetPosition(Value); }

    TNotifyEvent OnChange;

protected:
    void KeyDown(Word& Key, TShiftState Shift) override;
    void Loaded() override;

private:
    TTrackBarOrientation FOrientation = trHorizontal;
    Integer FMin = 0;
    Integer FMax = 10;
    Integer FPosition = 0;
    Integer FFrequency = 1;
    Integer FLineSize = 1;
    Integer FPageSize = 2;
    Integer FSelStart = 0;
    Integer FSelEnd = 0;
    bool FSliderVisible = true;
    Integer FThumbLength = 20;
    TTickMark FTickMarks = tmBottomRight;
    TTickStyle FTickStyle = TTickStyle::tsAuto;
};
