/*
 * Implements the common controls (status bar, tool bar, page control, up-down, progress bar, tree
 * view, list view and hot-key edit) on top of the windowed and graphic control classes. Each class
 * declares its streamed properties in DeclareProperties and reports changes to its peer through
 * NotifyPeer with a change kind such as pcState, pcItems, pcSelection or pcImages. Owned parts
 * keep back-pointers to their control: tool buttons and tab sheets register with their bar or page
 * control when they are parented, and tree nodes and list items send their setters through the
 * view so that OnChanging-style events can veto a change and OnChange-style events follow it. Tree
 * and list items reach form definitions through TStreamedViewItems copies, which are refreshed
 * from the live items before they are read and rebuild the live items when they are changed. Image
 * lists, menus and associates are watched with FreeNotification so that Notification can clear a
 * pointer when its target is freed.
 */
#include "vcl/ComCtrls.h"

#include "vcl/Backend.h"
#include "vcl/Forms.h"
#include "vcl/Menus.h"
#include "vcl/SysUtils.h"

#include <algorithm>

// There is one VCL_IMPLEMENT_CLASS for each class defined below; THotKey's sits with its own code
// at the end.
VCL_IMPLEMENT_CLASS(TStatusPanel);
VCL_IMPLEMENT_CLASS(TStatusPanels);
VCL_IMPLEMENT_CLASS(TStatusBar);
VCL_IMPLEMENT_CLASS(TToolButton);
VCL_IMPLEMENT_CLASS(TToolBar);
VCL_IMPLEMENT_CLASS(TTabSheet);
VCL_IMPLEMENT_CLASS(TPageControl);
VCL_IMPLEMENT_CLASS(TUpDown);
VCL_IMPLEMENT_CLASS(TProgressBar);
VCL_IMPLEMENT_CLASS(TTreeNode);
VCL_IMPLEMENT_CLASS(TTreeNodes);
VCL_IMPLEMENT_CLASS(TStreamedViewItems);
VCL_IMPLEMENT_CLASS(TStreamedTreeNode);
VCL_IMPLEMENT_CLASS(TStreamedTreeNodes);
VCL_IMPLEMENT_CLASS(TCustomTreeView);
VCL_IMPLEMENT_CLASS(TTreeView);
VCL_IMPLEMENT_CLASS(TListColumn);
VCL_IMPLEMENT_CLASS(TListColumns);
VCL_IMPLEMENT_CLASS(TListItem);
VCL_IMPLEMENT_CLASS(TListItems);
VCL_IMPLEMENT_CLASS(TStreamedListItem);
VCL_IMPLEMENT_CLASS(TStreamedListItems);
VCL_IMPLEMENT_CLASS(TCustomListView);
VCL_IMPLEMENT_CLASS(TListView);

using stdctrls_detail::PublishAll;

namespace {

TSize MeasureText(const String& Text, const TFont& Font)
{
    // Measures through the backend rather than a canvas, so tool-bar sizing and tab lengths can be
    // worked out outside of painting.
    return Backend().TextExtent(Text, Font);
}

// A one-pixel 3D edge just inside R: light on the top and left, dark on the bottom and right when
// raised, the other way round when lowered.
void DrawEdge(TCanvas& Canvas, const TRect& R, bool Raised)
{
    // The pen starts at the bottom-left corner and draws up the left side and along the top in the
    // first colour, then down the right side and back along the bottom in the second. Right and
    // Bottom are exclusive, hence the minus one.
    Canvas.Pen()->SetColor(Raised ? clBtnHighlight : clBtnShadow);
    Canvas.MoveTo(R.Left, R.Bottom - 1);
    Canvas.LineTo(R.Left, R.Top);
    Canvas.LineTo(R.Right - 1, R.Top);
    Canvas.Pen()->SetColor(Raised ? clBtnShadow : clBtnHighlight);
    Canvas.LineTo(R.Right - 1, R.Bottom - 1);
    Canvas.LineTo(R.Left, R.Bottom - 1);
}

// Draws Text in R with the alignment, Margin pixels from the aligned edge, centred vertically.
void DrawAlignedText(TCanvas& Canvas, const TRect& R, const String& Text, TAlignment Alignment, Integer Margin)
{
    // With R 100 wide, text 30 wide and Margin 2: left alignment gives X = 2, right gives 100 - 2
    // - 30 = 68, and centre gives (100 - 30) / 2 = 35, where the margin plays no part.
    TSize Extent = Canvas.TextExtent(Text);
    Integer X = R.Left + Margin;
    if (Alignment == taRightJustify)
        X = R.Right - Margin - Extent.cx;
    else if (Alignment == taCenter)
        X = R.Left + (R.Width() - Extent.cx) / 2;
    Canvas.TextRect(R, X, R.Top + (R.Height() - Extent.cy) / 2, Text);
}

TStatusBar* FindAutoHintBar(const TWinControl& Container)
{
    // Searches depth first in Controls order. A child that is an AutoHint bar is returned at once,
    // and each windowed child is searched inside before the next sibling is looked at. Returns
    // null when no bar is found.
    for (Integer I = 0; I < Container.ControlCount(); ++I) {
        TControl* Child = Container.Controls(I);
        if (auto* Bar = dynamic_cast<TStatusBar*>(Child); Bar && Bar->AutoHint())
            return Bar;
        if (auto* Inner = dynamic_cast<TWinControl*>(Child))
            if (TStatusBar* Bar = FindAutoHintBar(*Inner))
                return Bar;
    }
    return nullptr;
}

// The application's hint goes to the status bar with AutoHint of the active form, else of the
// main form.
bool ShowHintOnStatusBar(const String& Hint)
{
    // Either global may be null and either form may be missing. Null entries are skipped, so with
    // neither form the hint is reported as not shown.
    TCustomForm* Forms[] = {Screen ? Screen->ActiveForm() : nullptr, Application ? Application->MainForm() : nullptr};
    for (TCustomForm* Form : Forms)
        if (Form)
            if (TStatusBar* Bar = FindAutoHintBar(*Form))
                return Bar->TakeHint(Hint);
    return false;
}

void InstallHintAction()
{
    // A function-local static is initialised once, on the first call, so the handler is registered
    // a single time however many status bars are built or however often RegisterComCtrls runs. The
    // comma operator makes the registration part of the initialiser.
    static const bool Installed = (SetHintActionHandler(ShowHintOnStatusBar), true);
    (void)Installed;
}

// Sets a display option of a control; its peer shows the change.
void SetDisplayOption(const TControl& Control, bool& Field, bool Value)
{
    // An unchanged value sends nothing to the peer.
    if (Field == Value)
        return;
    Field = Value;
    Control.NotifyPeer(pcState);
}

// Sets one of a control's image lists; true when it changed (the peer has heard of it).
bool SetControlImages(TControl& Control, TImageList*& Field, TImageList* Value)
{
    if (Field == Value)
        return false;
    Field = Value;
    // FreeNotification makes the new list tell Control when it is freed, so the control's
    // Notification can clear Field through ForgetImageList.
    if (Value)
        Value->FreeNotification(&Control);
    Control.NotifyPeer(pcImages);
    // Callers such as TToolBar::SetImageList use the result to relayout and repaint only on a real
    // change.
    return true;
}

// Sets Field to Value and runs Changed, when the value is new.
template <class T, class F> void ChangeField(T& Field, const T& Value, F&& Changed)
{
    // T must compare with ==. Changed runs after the field holds the new value, so it sees the new
    // state.
    if (Field == Value)
        return;
    Field = Value;
    Changed();
}

// Clears each of Fields that holds Gone, a component that goes away; true when one did.
bool ForgetImageList(TComponent* Gone, std::initializer_list<TImageList**> Fields)
{
    bool Forgot = false;
    for (TImageList** Field : Fields)
        if (*Field && static_cast<TComponent*>(*Field) == Gone) {
            *Field = nullptr;
            Forgot = true;
        }
    return Forgot;
}

} // namespace

void RegisterComCtrls()
{
    RegisterClasses({TStatusBar::StaticClass(), TToolBar::StaticClass(), TToolButton::StaticClass(),
                     TPageControl::StaticClass(), TTabSheet::StaticClass(), TUpDown::StaticClass(), THotKey::StaticClass(),
                     TProgressBar::StaticClass(), TTreeView::StaticClass(), TListView::StaticClass(),
                     TTrackBar::StaticClass()});
    // The hint handler is installed here as well as by each status bar's constructor, so it is in
    // place even before any bar exists.
    InstallHintAction();
}

// ============================================================================================
// Status bar
// ============================================================================================

void TStatusPanel::DeclareProperties(TClassInfo& c)
{
    c.Property("Alignment", &TStatusPanel::Alignment, &TStatusPanel::SetAlignment).Default(taLeftJustify);
    c.Property("Bevel", &TStatusPanel::Bevel, &TStatusPanel::SetBevel).Default(pbLowered);
    c.Property("Style", &TStatusPanel::Style, &TStatusPanel::SetStyle).Default(psText);
    c.Property("Text", &TStatusPanel::Text, &TStatusPanel::SetText);
    // Text and Width have no default, so every panel's text and width are written.
    c.Property("Width", &TStatusPanel::Width, &TStatusPanel::SetWidth);
}

TStatusPanel::TStatusPanel(TCollection* ACollection) : TCollectionItem(ACollection) {}

void TStatusPanel::Assign(TPersistent* Source)
{
    // Another panel is copied field by field without the setters, and one Changed follows. Any
    // other source goes to the base Assign.
    auto* Other = dynamic_cast<TStatusPanel*>(Source);
    if (!Other)
        return TCollectionItem::Assign(Source);
    FAlignment = Other->FAlignment;
    FBevel = Other->FBevel;
    FStyle = Other->FStyle;
    FText = Other->FText;
    FWidth = Other->FWidth;
    Changed(false);
}

String TStatusPanel::DisplayName() const
{
    // An empty text falls back to the collection item's own display name.
    return FText.empty() ? TCollectionItem::DisplayName() : FText;
}

void TStatusPanel::SetAlignment(TAlignment Value)
{
    if (FAlignment != Value) {
        FAlignment = Value;
        Changed(false);
    }
}

void TStatusPanel::SetBevel(TStatusPanelBevel Value)
{
    if (FBevel != Value) {
        FBevel = Value;
        Changed(false);
    }
}

void TStatusPanel::SetStyle(TStatusPanelStyle Value)
{
    if (FStyle != Value) {
        FStyle = Value;
        Changed(false);
    }
}

void TStatusPanel::SetText(const String& Value)
{
    if (FText != Value) {
        FText = Value;
        Changed(false);
    }
}

void TStatusPanel::SetWidth(Integer Value)
{
    if (FWidth != Value) {
        FWidth = Value;
        // A width shifts every panel to its right (see PanelRect). This is why this setter passes
        // true to Changed where the others pass false.
        Changed(true);
    }
}

void TStatusPanels::DeclareProperties(TClassInfo&) {}

TStatusPanels::TStatusPanels(TStatusBar* StatusBar)
    : TOwnedCollection(StatusBar, TStatusPanel::StaticClass()), FStatusBar(StatusBar)
{
}

void TStatusPanels::Update(TCollectionItem* Item)
{
    TOwnedCollection::Update(Item);
    // Every panel change, whether from a panel's setter or from the collection itself, reaches the
    // bar here. The bar then notifies the peer of its items and repaints.
    FStatusBar->PanelsChanged();
}

void TStatusBar::DeclareProperties(TClassInfo& c)
{
    c.Declare("AutoHint", &TStatusBar::AutoHint, &TStatusBar::SetAutoHint).Default(false);
    c.Declare("Panels", &TStatusBar::Panels, &TStatusBar::SetPanels);
    c.Declare("SimplePanel", &TStatusBar::SimplePanel, &TStatusBar::SetSimplePanel).Default(false);
    c.Declare("SimpleText", &TStatusBar::SimpleText, &TStatusBar::SetSimpleText);
    c.Declare("SizeGrip", &TStatusBar::SizeGrip, &TStatusBar::SetSizeGrip).Default(true);
    c.Declare("OnDrawPanel", &TStatusBar::OnDrawPanel, &TStatusBar::OnDrawPanel);
    c.Declare("OnHint", &TStatusBar::OnHint, &TStatusBar::OnHint);
    c.Declare("OnResize", &TStatusBar::OnResize, &TStatusBar::OnResize);
    // The pairs give Align and Color the values the constructor sets, alBottom and clBtnFace.
    PublishAll(c, {{"Align", alBottom}, "Anchors", "AutoHint", "BorderWidth", {"Color", clBtnFace}, "Enabled",
                   "Font", "Panels", "ParentColor", "ParentFont", "ParentShowHint", "PopupMenu", "ShowHint",
                   "SimplePanel", "SimpleText", "SizeGrip", "Visible", "OnClick", "OnDblClick", "OnDragDrop",
                   "OnDragOver", "OnHint", "OnMouseDown", "OnMouseMove", "OnMouseUp", "OnDrawPanel", "OnResize"});
}

TStatusBar::TStatusBar(TComponent* AOwner) : TCustomControl(AOwner), FPanels(new TStatusPanels(this))
{
    // The bar starts 19 pixels high and aligned to the bottom.
    SetBounds(0, 0, 0, 19);
    SetAlign(alBottom);
    SetColor(clBtnFace);
    // Building a bar also installs the application's hint handler, once per program (see
    // InstallHintAction).
    InstallHintAction();
}

TStatusBar::~TStatusBar() = default;

void TStatusBar::SetSimplePanel(bool Value)
{
    // Each display setter of the bar returns early when the value is unchanged. Otherwise the peer
    // hears the change kind and the client area is repainted.
    if (FSimplePanel == Value)
        return;
    FSimplePanel = Value;
    NotifyPeer(pcState);
    Invalidate();
}

void TStatusBar::SetSimpleText(const String& Value)
{
    if (FSimpleText == Value)
        return;
    FSimpleText = Value;
    NotifyPeer(pcText);
    Invalidate();
}

void TStatusBar::SetSizeGrip(bool Value)
{
    if (FSizeGrip == Value)
        return;
    FSizeGrip = Value;
    NotifyPeer(pcState);
    Invalidate();
}

TRect TStatusBar::PanelRect(Integer Index) const
{
    TStatusPanel* Panel = FPanels->Items(Index);
    // Panels sit side by side from X = 0. A panel's left edge is the sum of the widths before it,
    // with negative widths counting as zero.
    Integer X = 0;
    for (Integer I = 0; I < Index; ++I)
        X += std::max(FPanels->Items(I)->Width(), 0);
    TRect R = Rect(X, 0, X + std::max(Panel->Width(), 0), ClientHeight());
    // The last panel stretches to the client's right edge, but never ends left of its own start.
    // Widths 50, -10 and 80 in a 300-wide bar give [0,50], [50,50] and [50,300].
    if (Index == FPanels->Count() - 1)
        R.Right = std::max(R.Left, ClientWidth());
    return R;
}

bool TStatusBar::TakeHint(const String& Hint)
{
    // An OnHint handler takes the hint entirely. Otherwise the hint goes to the simple text when
    // the bar shows that, else to the first panel. The result is always true: a bar that was found
    // counts as having shown the hint.
    if (OnHint) {
        OnHint(this);
        return true;
    }
    if (FSimplePanel || FPanels->Count() == 0)
        SetSimpleText(Hint);
    else
        FPanels->Items(0)->SetText(Hint);
    return true;
}

void TStatusBar::Paint()
{
    TCanvas& C = *Canvas();
    C.Brush()->SetColor(Color());
    C.FillRect(ClientRect());
    // The simple text is drawn when SimplePanel is set or there are no panels. TakeHint uses the
    // same test to choose where a hint goes.
    if (FSimplePanel || FPanels->Count() == 0) {
        DrawAlignedText(C, ClientRect(), FSimpleText, taLeftJustify, 2);
        return;
    }
    for (Integer I = 0; I < FPanels->Count(); ++I) {
        TStatusPanel* Panel = FPanels->Items(I);
        TRect R = PanelRect(I);
        if (Panel->Bevel() != pbNone)
            DrawEdge(C, R, Panel->Bevel() == pbRaised);
        // Text and owner drawing get the panel less its one-pixel edge, whether or not a bevel is
        // drawn.
        TRect Inner = Rect(R.Left + 1, R.Top + 1, R.Right - 1, R.Bottom - 1);
        if (Panel->Style() == psOwnerDraw)
            DrawPanel(Panel, Inner);
        else
            DrawAlignedText(C, Inner, Panel->Text(), Panel->Alignment(), 2);
    }
}

void TStatusBar::DrawPanel(TStatusPanel* Panel, const TRect& Rect)
{
    // Owner-drawn panels go to OnDrawPanel with the inner rectangle that Paint computed.
    OnDrawPanel(this, Panel, Rect);
}

void TStatusBar::BoundsChanged()
{
    TCustomControl::BoundsChanged();
    // OnResize is held back while a form definition is being read.
    if (!IsLoading())
        OnResize(this);
}

void TStatusBar::PanelsChanged()
{
    // The panel list changed: the peer hears of its items and the bar repaints.
    NotifyPeer(pcItems);
    Invalidate();
}

// ============================================================================================
// Tool bar
// ============================================================================================

void TToolButton::DeclareProperties(TClassInfo& c)
{
    c.Declare("AllowAllUp", &TToolButton::AllowAllUp, &TToolButton::SetAllowAllUp).Default(false);
    c.Declare("AutoSize", &TToolButton::AutoSize, &TToolButton::SetAutoSize).Default(false);
    c.Declare("Down", &TToolButton::Down, &TToolButton::SetDown).Default(false);
    c.Declare("DropdownMenu", &TToolButton::DropdownMenu, &TToolButton::SetDropdownMenu);
    c.Declare("Grouped", &TToolButton::Grouped, &TToolButton::SetGrouped).Default(false);
    c.Declare("ImageIndex", &TToolButton::ImageIndex, &TToolButton::SetImageIndex).Default(-1);
    c.Declare("Indeterminate", &TToolButton::Indeterminate, &TToolButton::SetIndeterminate).Default(false);
    c.Declare("Marked", &TToolButton::Marked, &TToolButton::SetMarked).Default(false);
    c.Declare("MenuItem", &TToolButton::MenuItem, &TToolButton::SetMenuItem);
    c.Declare("Style", &TToolButton::Style, &TToolButton::SetStyle).Default(tbsButton);
    c.Declare("Wrap", &TToolButton::Wrap, &TToolButton::SetWrap).Default(false);
    PublishAll(c, {"Action", "AllowAllUp", "AutoSize", "Caption", "Down", "DropdownMenu", "Enabled", "Grouped", "ImageIndex",
                   "Indeterminate", "Marked", "MenuItem", "ParentShowHint", "PopupMenu", "Wrap", "ShowHint", "Style",
                   "Visible", "OnClick", "OnDragDrop", "OnDragOver", "OnMouseDown", "OnMouseMove", "OnMouseUp"});
    // The bar decides a button's size; a separator's width is its own.
    c.Publish("Height").Stored(false);
    c.Publish("Width").Stored(&TToolButton::IsWidthStored);
}

TToolButton::TToolButton(TComponent* AOwner) : TGraphicControl(AOwner)
{
    // 23 by 22 matches the ButtonWidth and ButtonHeight defaults declared for TToolBar.
    SetBounds(0, 0, 23, 22);
}

TToolButton::~TToolButton()
{
    // A button freed while on a bar takes itself out of the bar's list, so the bar never lists a
    // freed button.
    if (TToolBar* Bar = ToolBar())
        Bar->RemoveButton(this);
}

TToolBar* TToolButton::ToolBar() const
{
    // A button belongs to a bar only through its parent; any other parent gives null.
    return dynamic_cast<TToolBar*>(Parent());
}

Integer TToolButton::Index() const
{
    TToolBar* Bar = ToolBar();
    if (!Bar)
        return -1;
    // The index is the button's position in the bar's FButtons, the order in which InsertButton
    // appended the buttons. A button that is not on a bar gives -1.
    auto It = std::find(Bar->FButtons.begin(), Bar->FButtons.end(), this);
    return It == Bar->FButtons.end() ? -1 : static_cast<Integer>(It - Bar->FButtons.begin());
}

void TToolButton::SetParent(TWinControl* AParent)
{
    // The bar is read before and after the base SetParent, so a move between two bars updates both
    // lists. A reparent within the same bar, or between two parents that are not bars, changes no
    // list.
    TToolBar* Old = ToolBar();
    TGraphicControl::SetParent(AParent);
    TToolBar* New = ToolBar();
    if (Old == New)
        return;
    if (Old)
        Old->RemoveButton(this);
    if (New)
        New->InsertButton(this);
}

void TToolButton::ArrangeToolBar()
{
    if (TToolBar* Bar = ToolBar())
        Bar->ArrangeButtons();
}

void TToolButton::SetAutoSize(bool Value)
{
    if (FAutoSize != Value) {
        FAutoSize = Value;
        ArrangeToolBar();
    }
}

std::vector<TToolButton*> TToolButton::GroupMembers() const
{
    TToolBar* Bar = ToolBar();
    Integer Here = Index();
    if (!Bar || Here < 0 || FStyle != tbsCheck || !FGrouped)
        return {const_cast<TToolButton*>(this)};
    // A group is the unbroken run of grouped check buttons around this one in FButtons, and any
    // other button ends it. With [A grouped check, B grouped check, C plain, D grouped check], B's
    // group is [A, B] and D's group is [D].
    auto InGroup = [](const TToolButton* B) { return B->FStyle == tbsCheck && B->FGrouped; };
    Integer First = Here, Last = Here;
    while (First > 0 && InGroup(Bar->FButtons[First - 1]))
        --First;
    while (Last + 1 < Bar->ButtonCount() && InGroup(Bar->FButtons[Last + 1]))
        ++Last;
    return std::vector<TToolButton*>(Bar->FButtons.begin() + First, Bar->FButtons.begin() + Last + 1);
}

void TToolButton::SetDown(bool Value)
{
    if (FDown == Value)
        return;
    // Pressing a button releases the other members directly rather than through their SetDown, so
    // there is no recursion and no further group search. Releasing a button leaves the rest alone.
    if (Value)
        for (TToolButton* Member : GroupMembers())
            if (Member != this && Member->FDown) {
                Member->FDown = false;
                Member->NotifyPeer(pcState);
                Member->Invalidate();
            }
    FDown = Value;
    NotifyPeer(pcState);
    Invalidate();
}

void TToolButton::SetDropdownMenu(TPopupMenu* Value)
{
    // FreeNotification lets Notification clear this pointer when the menu is freed.
    FDropdownMenu = Value;
    if (Value)
        Value->FreeNotification(this);
}

void TToolButton::SetGrouped(bool Value)
{
    // Grouping only changes what GroupMembers sees later; buttons already down stay down.
    FGrouped = Value;
}

void TToolButton::SetImageIndex(Integer Value)
{
    if (FImageIndex == Value)
        return;
    FImageIndex = Value;
    NotifyPeer(pcState);
    Invalidate();
}

void TToolButton::SetIndeterminate(bool Value)
{
    if (FIndeterminate == Value)
        return;
    FIndeterminate = Value;
    NotifyPeer(pcState);
    Invalidate();
}

void TToolButton::SetMarked(bool Value)
{
    if (FMarked == Value)
        return;
    FMarked = Value;
    NotifyPeer(pcState);
    Invalidate();
}

void TToolButton::SetMenuItem(TMenuItem* Value)
{
    FMenuItem = Value;
    if (!Value)
        return;
    Value->FreeNotification(this);
    // The menu item's state is copied once, through this button's own setters, so each of them
    // redraws or rearranges as it usually does.
    SetCaption(Value->Caption());
    SetHint(Value->Hint());
    SetImageIndex(Value->ImageIndex());
    SetEnabled(Value->Enabled());
    SetVisible(Value->Visible());
    // Grouped is set before Down so that a checked radio item releases the other buttons of its
    // group.
    SetGrouped(Value->RadioItem());
    SetDown(Value->Checked());
}

void TToolButton::SetStyle(TToolButtonStyle Value)
{
    if (FStyle == Value)
        return;
    FStyle = Value;
    // Outside loading, turning into a separator (as IsSeparator decides) gives the fixed 8-pixel
    // width. While a form definition is read, the stored width is kept.
    if (IsSeparator() && !IsLoading())
        SetWidth(8);
    NotifyPeer(pcState);
    ArrangeToolBar();
    Invalidate();
}

void TToolButton::SetWrap(bool Value)
{
    if (FWrap != Value) {
        FWrap = Value;
        ArrangeToolBar();
    }
}

void TToolButton::Click()
{
    if (IsSeparator())
        return;
    if (FStyle == tbsCheck) {
        // An up check button goes down. A down one comes up only when it is not grouped or
        // AllowAllUp is set. So clicking the down button of a grouped set without AllowAllUp
        // leaves it down, and the group keeps one button down.
        if (!FDown)
            SetDown(true);
        else if (!FGrouped || FAllowAllUp)
            SetDown(false);
    }
    // An assigned OnClick wins over a linked menu item. With neither, the base Click runs.
    if (OnClick || !FMenuItem)
        TGraphicControl::Click();
    else
        FMenuItem->Click();
}

void TToolButton::UserClickedArrow()
{
    // Only a drop-down button with a menu opens it, and only when input is allowed.
    if (FStyle != tbsDropDown || !FDropdownMenu || !InputAllowed())
        return;
    // The menu opens at the button's bottom-left corner in screen coordinates, with the button as
    // its popup component.
    TPoint Below = ClientToScreen({0, Height()});
    FDropdownMenu->SetPopupComponent(this);
    FDropdownMenu->Popup(Below.X, Below.Y);
}

void TToolButton::Paint()
{
    TCanvas& C = *Canvas();
    TRect R = ClientRect();
    if (FStyle == tbsSeparator)
        return;
    if (FStyle == tbsDivider) {
        C.Pen()->SetColor(clBtnShadow);
        C.MoveTo(R.Width() / 2, R.Top);
        C.LineTo(R.Width() / 2, R.Bottom);
        return;
    }
    TToolBar* Bar = ToolBar();
    // A down button is drawn sunken. An up button is drawn raised, unless it sits on a flat bar,
    // where it has no edge.
    if (FDown)
        DrawEdge(C, R, false);
    else if (!Bar || !Bar->Flat())
        DrawEdge(C, R, true);
    TImageList* Images = Bar ? Bar->Images() : nullptr;
    // An image is drawn only for an index inside the bar's image list.
    bool HasImage = Images && FImageIndex >= 0 && FImageIndex < Images->Count();
    bool ShowCaption = Bar && Bar->ShowCaptions() && !Caption().empty();
    // A drop-down button's arrow takes DropDownArrowWidth off the right, and the image and caption
    // centre within what is left.
    Integer ContentWidth = R.Width() - (FStyle == tbsDropDown ? TToolBar::DropDownArrowWidth : 0);
    if (HasImage) {
        // Without captions, both coordinates centre: a 23x22 button with 16x16 images draws its
        // image at (3, 3). With captions below the image (List off), the image sits 3 pixels from
        // the top. In List mode it sits 3 pixels from the left, and the caption follows at the
        // image width plus 6.
        Integer Y = ShowCaption && !Bar->List() ? 3 : (R.Height() - Images->Height()) / 2;
        Integer X = ShowCaption && Bar->List() ? 3 : (ContentWidth - Images->Width()) / 2;
        Images->Draw(&C, X, Y, FImageIndex, Enabled());
    }
    if (ShowCaption) {
        C.Brush()->SetStyle(bsClear);
        TSize Extent = C.TextExtent(Caption());
        if (Bar->List())
            C.TextOut(HasImage ? Images->Width() + 6 : 3, (R.Height() - Extent.cy) / 2, Caption());
        else
            C.TextOut((ContentWidth - Extent.cx) / 2, R.Bottom - Extent.cy - 3, Caption());
    }
}

void TToolButton::Notification(TComponent* AComponent, TOperation Operation)
{
    TGraphicControl::Notification(AComponent, Operation);
    if (Operation != opRemove)
        return;
    // Each pointer that matches the freed component is cleared, since the button watches both its
    // menus.
    if (static_cast<TComponent*>(FDropdownMenu) == AComponent)
        FDropdownMenu = nullptr;
    if (static_cast<TComponent*>(FMenuItem) == AComponent)
        FMenuItem = nullptr;
}

void TToolButton::TextChanged()
{
    TGraphicControl::TextChanged();
    // A caption's width only matters to the layout when the bar shows captions.
    if (TToolBar* Bar = ToolBar(); Bar && Bar->ShowCaptions())
        Bar->ArrangeButtons();
}

void TToolButton::VisibleChanged()
{
    TGraphicControl::VisibleChanged();
    // ArrangeButtons skips invisible children, so hiding a button closes its gap and showing it
    // opens one.
    ArrangeToolBar();
}

void TToolBar::DeclareProperties(TClassInfo& c)
{
    c.Declare("AutoSize", &TToolBar::AutoSize, &TToolBar::SetAutoSize).Default(false);
    c.Declare("ButtonHeight", &TToolBar::ButtonHeight, &TToolBar::SetButtonHeight).Default(22);
    c.Declare("ButtonWidth", &TToolBar::ButtonWidth, &TToolBar::SetButtonWidth).Default(23);
    c.Declare("DisabledImages", &TToolBar::DisabledImages, &TToolBar::SetDisabledImages);
    c.Declare("EdgeBorders", &TToolBar::EdgeBorders, &TToolBar::SetEdgeBorders).Default(TEdgeBorders{ebTop}.Mask());
    c.Declare("Flat", &TToolBar::Flat, &TToolBar::SetFlat).Default(false);
    c.Declare("HotImages", &TToolBar::HotImages, &TToolBar::SetHotImages);
    c.Declare("Images", &TToolBar::Images, &TToolBar::SetImages);
    c.Declare("Indent", &TToolBar::Indent, &TToolBar::SetIndent).Default(0);
    c.Declare("List", &TToolBar::List, &TToolBar::SetList).Default(false);
    c.Declare("ShowCaptions", &TToolBar::ShowCaptions, &TToolBar::SetShowCaptions).Default(false);
    c.Declare("Transparent", &TToolBar::Transparent, &TToolBar::SetTransparent).Default(false);
    c.Declare("Wrapable", &TToolBar::Wrapable, &TToolBar::SetWrapable).Default(true);
    c.Declare("OnResize", &TToolBar::OnResize, &TToolBar::OnResize);
    PublishAll(c, {{"Align", alTop}, "Anchors", "AutoSize", "BorderWidth", "ButtonHeight", "ButtonWidth", "Caption",
                   {"Color", clBtnFace}, "Ctl3D", "DisabledImages", "EdgeBorders", "Enabled", "Flat", "Font", "HotImages", "Images",
                   "Indent", "List", "ParentColor", "ParentFont", "ParentShowHint", "PopupMenu", "ShowCaptions",
                   "ShowHint", "TabOrder", "TabStop", "Transparent", "Visible", "Wrapable", "OnClick", "OnDblClick",
                   "OnDragDrop", "OnDragOver", "OnMouseDown", "OnMouseMove", "OnMouseUp", "OnResize"});
}

TToolBar::TToolBar(TComponent* AOwner) : TCustomControl(AOwner)
{
    // The bar starts 150 by 29 and aligned to the top.
    SetBounds(0, 0, 150, 29);
    SetAlign(alTop);
    SetColor(clBtnFace);
}

// The buttons outlive the bar's own part (the windowed control frees them): they must not reach
// back into it.
TToolBar::~TToolBar()
{
    FButtons.clear();
}

TToolButton* TToolBar::Buttons(Integer Index) const
{
    // Indices run from 0 to ButtonCount() - 1; anything else goes to ListIndexError.
    if (Index < 0 || Index >= ButtonCount())
        ListIndexError(Index);
    return FButtons[Index];
}

void TToolBar::InsertButton(TToolButton* Button)
{
    // A button is listed once even when InsertButton is called again for it.
    if (std::find(FButtons.begin(), FButtons.end(), Button) == FButtons.end())
        FButtons.push_back(Button);
    NotifyPeer(pcItems);
    ArrangeButtons();
}

void TToolBar::RemoveButton(TToolButton* Button)
{
    std::erase(FButtons, Button);
    // While the bar is being destroyed only the list is updated: there is no peer notice and no
    // layout.
    if (IsDestroying())
        return;
    NotifyPeer(pcItems);
    ArrangeButtons();
}

void TToolBar::SetButtonWidth(Integer Value)
{
    if (FButtonWidth != Value) {
        FButtonWidth = Value;
        ArrangeButtons();
    }
}

void TToolBar::SetButtonHeight(Integer Value)
{
    if (FButtonHeight != Value) {
        FButtonHeight = Value;
        ArrangeButtons();
    }
}

void TToolBar::SetAutoSize(bool Value)
{
    if (FAutoSize != Value) {
        FAutoSize = Value;
        ArrangeButtons();
    }
}

void TToolBar::SetEdgeBorders(TEdgeBorders Value)
{
    if (FEdgeBorders == Value)
        return;
    FEdgeBorders = Value;
    Invalidate();
    ArrangeButtons();
}

void TToolBar::SetFlat(bool Value)
{
    if (FFlat == Value)
        return;
    FFlat = Value;
    NotifyPeer(pcState);
    // Buttons choose their raised edge by Flat (see TToolButton::Paint), so each of them repaints.
    for (TToolButton* Button : FButtons)
        Button->Invalidate();
}

void TToolBar::SetImageList(TImageList*& Field, TImageList* Value)
{
    // Only a real change (see SetControlImages) goes on. The image size feeds CaptionedButtonSize,
    // so the buttons are rearranged, and each button repaints with the new list.
    if (!SetControlImages(*this, Field, Value))
        return;
    ArrangeButtons();
    for (TToolButton* Button : FButtons)
        Button->Invalidate();
}

void TToolBar::SetImages(TImageList* Value)
{
    SetImageList(FImages, Value);
}

void TToolBar::SetDisabledImages(TImageList* Value)
{
    SetImageList(FDisabledImages, Value);
}

void TToolBar::SetHotImages(TImageList* Value)
{
    SetImageList(FHotImages, Value);
}

void TToolBar::SetIndent(Integer Value)
{
    if (FIndent != Value) {
        FIndent = Value;
        ArrangeButtons();
    }
}

void TToolBar::SetList(bool Value)
{
    if (FList != Value) {
        FList = Value;
        NotifyPeer(pcState);
        ArrangeButtons();
    }
}

void TToolBar::SetShowCaptions(bool Value)
{
    if (FShowCaptions != Value) {
        FShowCaptions = Value;
        NotifyPeer(pcState);
        ArrangeButtons();
    }
}

void TToolBar::SetTransparent(bool Value)
{
    if (FTransparent != Value) {
        FTransparent = Value;
        NotifyPeer(pcState);
    }
}

void TToolBar::SetWrapable(bool Value)
{
    if (FWrapable != Value) {
        FWrapable = Value;
        ArrangeButtons();
    }
}

TSize TToolBar::CaptionedButtonSize() const
{
    // Finds one size that fits the widest and tallest caption with its image over every visible
    // button that is not a separator. Without an image list, a 16x16 image is assumed. In List
    // mode the parts sit side by side: image + text + 10 wide, and the taller of the two + 6 high.
    // Otherwise the parts are stacked: the wider of the two + 8 wide, and image + text + 8 high.
    // For 16x16 images and a caption measuring 42x13, stacked gives 50x37.
    TSize Size{0, 0};
    Integer ImageWidth = FImages ? FImages->Width() : 16;
    Integer ImageHeight = FImages ? FImages->Height() : 16;
    for (const TToolButton* Button : FButtons) {
        if (Button->IsSeparator() || !Button->Visible())
            continue;
        TSize Text = MeasureText(Button->Caption(), *Font());
        if (FList) {
            Size.cx = std::max(Size.cx, ImageWidth + Text.cx + 10);
            Size.cy = std::max(Size.cy, std::max(ImageHeight, Text.cy) + 6);
        } else {
            Size.cx = std::max(Size.cx, std::max(ImageWidth, Text.cx) + 8);
            Size.cy = std::max(Size.cy, ImageHeight + Text.cy + 8);
        }
    }
    return Size;
}

TSize TToolBar::ButtonSize(const TToolButton* Button) const
{
    // A separator keeps its own width and takes the common height.
    if (Button->IsSeparator())
        return {Button->Width(), FButtonHeight};
    TSize Size{FButtonWidth, FButtonHeight};
    // With captions shown, every button takes the largest captioned size, so all captioned buttons
    // come out alike. ButtonWidth and ButtonHeight act as the minimum.
    if (FShowCaptions) {
        TSize Captioned = CaptionedButtonSize();
        Size = {std::max(Size.cx, Captioned.cx), std::max(Size.cy, Captioned.cy)};
    }
    if (Button->Style() == tbsDropDown)
        Size.cx += DropDownArrowWidth;
    return Size;
}

void TToolBar::ArrangeButtons()
{
    // FArranging blocks re-entry, since SetHeight below leads back here through BoundsChanged.
    // While loading nothing is laid out, because Loaded arranges once at the end.
    if (FArranging || IsLoading() || IsDestroying())
        return;
    FArranging = true;
    const Integer Left = EdgeOf(ebLeft) + FIndent, Top = EdgeOf(ebTop);
    Integer X = Left, Y = Top, RowHeight = 0, Bottom = Top;
    // Limit is the client's right edge less the right edge border.
    const Integer Limit = ClientWidth() - EdgeOf(ebRight);
    for (Integer I = 0; I < ControlCount(); ++I) {
        TControl* Child = Controls(I);
        if (!Child->Visible())
            continue;
        auto* Button = dynamic_cast<TToolButton*>(Child);
        // Children that are not tool buttons keep their own size.
        TSize Size = Button ? ButtonSize(Button) : TSize{Child->Width(), Child->Height()};
        // A child wraps to a new row when it would pass Limit. The first child of a row never
        // wraps, so one child that is too wide still gets placed. With Left 0, Limit 60 and
        // 23-wide buttons, X runs 0, 23, 46; since 46 + 23 > 60, the third button starts the next
        // row at Y + 22.
        if (FWrapable && X > Left && X + Size.cx > Limit) {
            X = Left;
            Y += RowHeight;
            RowHeight = 0;
        }
        Child->SetBounds(X, Y, Size.cx, Size.cy);
        X += Size.cx;
        RowHeight = std::max(RowHeight, Size.cy);
        Bottom = std::max(Bottom, Y + Size.cy);
        // A button with Wrap set ends its row after itself, whatever Wrapable says.
        if (Button && Button->Wrap()) {
            X = Left;
            Y += RowHeight;
            RowHeight = 0;
        }
    }
    // AutoSize fits the height to the lowest child, but to at least one ButtonHeight row. It adds
    // the bottom edge border and the difference between the outer and client heights.
    if (FAutoSize)
        SetHeight(std::max(Bottom, Top + FButtonHeight) + EdgeOf(ebBottom) + (Height() - ClientHeight()));
    FArranging = false;
}

// Each edge is etched: a shadow line with a highlight line inside it.
void TToolBar::Paint()
{
    TCanvas& C = *Canvas();
    C.Brush()->SetColor(Color());
    C.FillRect(ClientRect());
    const Integer W = Width(), H = Height();
    // Each line is filled as a one-pixel rectangle with the brush rather than drawn with the pen.
    auto Line = [&C](TColor Colour, const TRect& R) {
        C.Brush()->SetColor(Colour);
        C.FillRect(R);
    };
    if (FEdgeBorders.Contains(ebTop)) {
        Line(clBtnShadow, Rect(0, 0, W, 1));
        Line(clBtnHighlight, Rect(0, 1, W, 2));
    }
    if (FEdgeBorders.Contains(ebBottom)) {
        Line(clBtnShadow, Rect(0, H - 2, W, H - 1));
        Line(clBtnHighlight, Rect(0, H - 1, W, H));
    }
    if (FEdgeBorders.Contains(ebLeft)) {
        Line(clBtnShadow, Rect(0, 0, 1, H));
        Line(clBtnHighlight, Rect(1, 0, 2, H));
    }
    if (FEdgeBorders.Contains(ebRight)) {
        Line(clBtnShadow, Rect(W - 2, 0, W - 1, H));
        Line(clBtnHighlight, Rect(W - 1, 0, W, H));
    }
}

void TToolBar::Notification(TComponent* AComponent, TOperation Operation)
{
    TCustomControl::Notification(AComponent, Operation);
    // Any of the three lists going away clears it, and the peer is told once.
    if (Operation == opRemove && ForgetImageList(AComponent, {&FImages, &FDisabledImages, &FHotImages}))
        NotifyPeer(pcImages);
}

void TToolBar::BoundsChanged()
{
    TCustomControl::BoundsChanged();
    // A new width can re-wrap the rows, so the layout follows every bounds change.
    ArrangeButtons();
    if (!IsLoading())
        OnResize(this);
}

void TToolBar::Loaded()
{
    TCustomControl::Loaded();
    // ArrangeButtons refuses to run while loading, so this is the first layout after reading.
    ArrangeButtons();
}

void TToolBar::AlignControls(TControl* AControl, TRect& Rect)
{
    TCustomControl::AlignControls(AControl, Rect);
    ArrangeButtons();
}

// ============================================================================================
// Page control
// ============================================================================================

void TTabSheet::DeclareProperties(TClassInfo& c)
{
    c.Declare("Highlighted", &TTabSheet::Highlighted, &TTabSheet::SetHighlighted).Default(false);
    c.Declare("ImageIndex", &TTabSheet::ImageIndex, &TTabSheet::SetImageIndex).Default(-1);
    // Neither PageControl nor PageIndex is stored: GetChildren writes the pages in page order.
    c.Declare("PageControl", &TTabSheet::PageControl, &TTabSheet::SetPageControl).Stored(false);
    c.Declare("PageIndex", &TTabSheet::PageIndex, &TTabSheet::SetPageIndex).Stored(false);
    c.Declare("TabVisible", &TTabSheet::TabVisible, &TTabSheet::SetTabVisible).Default(true);
    c.Declare("OnHide", &TTabSheet::OnHide, &TTabSheet::OnHide);
    c.Declare("OnResize", &TTabSheet::OnResize, &TTabSheet::OnResize);
    c.Declare("OnShow", &TTabSheet::OnShow, &TTabSheet::OnShow);
    PublishAll(c, {"BorderWidth", "Caption", "Enabled", "Font", "Highlighted", "ImageIndex", "PageControl",
                   "PageIndex", "ParentFont", "ParentShowHint", "PopupMenu", "ShowHint", "TabVisible", "OnDragDrop",
                   "OnDragOver", "OnEnter", "OnExit", "OnHide", "OnMouseDown", "OnMouseMove", "OnMouseUp",
                   "OnResize", "OnShow"});
    // The page control places its pages and shows the active one.
    for (const char* Name : {"Left", "Top", "Width", "Height", "Visible"})
        c.Publish(Name).Stored(false);
}

TTabSheet::TTabSheet(TComponent* AOwner) : TWinControl(AOwner)
{
    // A sheet starts hidden; only the page control's active page is shown.
    SetVisible(false);
    SetColor(clBtnFace);
}

TTabSheet::~TTabSheet()
{
    // The destructor unhooks the sheet, so the page control can choose another active page.
    if (FPageControl)
        FPageControl->RemovePage(this);
}

void TTabSheet::SetPageControl(TPageControl* Value)
{
    SetParent(Value);
}

void TTabSheet::SetParent(TWinControl* AParent)
{
    // The old control is taken from FPageControl, not Parent(), since FPageControl is what
    // InsertPage set.
    TPageControl* Old = FPageControl;
    TWinControl::SetParent(AParent);
    auto* New = dynamic_cast<TPageControl*>(Parent());
    if (Old == New)
        return;
    if (Old)
        Old->RemovePage(this);
    if (New)
        New->InsertPage(this);
}

Integer TTabSheet::PageIndex() const
{
    if (!FPageControl)
        return -1;
    const auto& Pages = FPageControl->FPages;
    // This is the position in the page control's list, counting pages with hidden tabs too.
    return static_cast<Integer>(std::find(Pages.begin(), Pages.end(), this) - Pages.begin());
}

void TTabSheet::SetPageIndex(Integer Value)
{
    // Out-of-range values are ignored.
    if (FPageControl && Value >= 0 && Value < FPageControl->PageCount())
        FPageControl->MovePage(this, Value);
}

Integer TTabSheet::TabIndex() const
{
    if (!FPageControl || !FTabVisible)
        return -1;
    // Only visible tabs are counted. With pages [A visible, B hidden, C visible], C's tab index is
    // 1 and B's is -1.
    Integer Index = 0;
    for (const TTabSheet* Page : FPageControl->FPages) {
        if (Page == this)
            return Index;
        if (Page->FTabVisible)
            ++Index;
    }
    return -1;
}

void TTabSheet::SetTabVisible(bool Value)
{
    if (FTabVisible == Value)
        return;
    FTabVisible = Value;
    // Hiding a tab can take away the active page, and TabsChanged then moves it to the next
    // visible tab.
    if (FPageControl)
        FPageControl->TabsChanged();
}

void TTabSheet::SetImageIndex(Integer Value)
{
    if (FImageIndex == Value)
        return;
    FImageIndex = Value;
    if (FPageControl)
        FPageControl->TabsChanged();
}

void TTabSheet::SetHighlighted(bool Value)
{
    if (FHighlighted == Value)
        return;
    FHighlighted = Value;
    // Highlighting changes only how the tab looks, so only the items notice goes out, without
    // relayout.
    if (FPageControl)
        FPageControl->NotifyPeer(pcItems);
}

void TTabSheet::TextChanged()
{
    TWinControl::TextChanged();
    // The caption sets the tab's length, so the tabs are laid out again.
    if (FPageControl)
        FPageControl->TabsChanged();
}

void TTabSheet::VisibleChanged()
{
    TWinControl::VisibleChanged();
    // Show and hide events fire when SetActivePage swaps pages, but not while loading or
    // destroying.
    if (IsLoading() || IsDestroying())
        return;
    if (Visible())
        OnShow(this);
    else
        OnHide(this);
}

void TTabSheet::BoundsChanged()
{
    TWinControl::BoundsChanged();
    if (!IsLoading())
        OnResize(this);
}

void TPageControl::DeclareProperties(TClassInfo& c)
{
    c.Declare("ActivePage", &TPageControl::ActivePage, &TPageControl::SetActivePage);
    c.Declare("HotTrack", &TPageControl::HotTrack, &TPageControl::SetHotTrack).Default(false);
    c.Declare("Images", &TPageControl::Images, &TPageControl::SetImages);
    c.Declare("MultiLine", &TPageControl::MultiLine, &TPageControl::SetMultiLine).Default(false);
    c.Declare("Style", &TPageControl::Style, &TPageControl::SetStyle).Default(tsTabs);
    c.Declare("TabHeight", &TPageControl::TabHeight, &TPageControl::SetTabHeight).Default(0);
    c.Declare("TabIndex", &TPageControl::TabIndex, &TPageControl::SetTabIndex).Stored(false);
    c.Declare("TabPosition", &TPageControl::TabPosition, &TPageControl::SetTabPosition).Default(tpTop);
    c.Declare("TabWidth", &TPageControl::TabWidth, &TPageControl::SetTabWidth).Default(0);
    c.Declare("OnChange", &TPageControl::OnChange, &TPageControl::OnChange);
    c.Declare("OnChanging", &TPageControl::OnChanging, &TPageControl::OnChanging);
    c.Declare("OnResize", &TPageControl::OnResize, &TPageControl::OnResize);
    PublishAll(c, {"ActivePage", "Align", "Anchors", "Enabled", "Font", "HotTrack", "Images", "MultiLine",
                   "ParentFont", "ParentShowHint", "PopupMenu", "ShowHint", "Style", "TabHeight", "TabIndex",
                   "TabOrder", "TabPosition", {"TabStop", true}, "TabWidth", "Visible", "OnChange", "OnChanging",
                   "OnDragDrop", "OnDragOver", "OnEnter", "OnExit", "OnMouseDown", "OnMouseMove", "OnMouseUp",
                   "OnResize"});
}

TPageControl::TPageControl(TComponent* AOwner) : TWinControl(AOwner)
{
    // The control starts 289 by 193 and takes a tab stop.
    SetBounds(0, 0, 289, 193);
    SetTabStop(true);
    SetColor(clBtnFace);
}

// The pages outlive the page control's own part (the windowed control frees them): they must not
// reach back into it.
TPageControl::~TPageControl()
{
    for (TTabSheet* Page : FPages)
        Page->FPageControl = nullptr;
    FPages.clear();
    FActivePage = nullptr;
}

TTabSheet* TPageControl::Pages(Integer Index) const
{
    if (Index < 0 || Index >= PageCount())
        ListIndexError(Index);
    return FPages[Index];
}

void TPageControl::SetActivePage(TTabSheet* Page)
{
    // A page of another control is refused. Null is allowed and leaves no page shown.
    if (Page && Page->FPageControl != this)
        return;
    if (Page == FActivePage)
        return;
    TTabSheet* Old = FActivePage;
    FActivePage = Page;
    if (Page) {
        // The new page is placed, raised and shown before the old page is hidden, so the new
        // page's OnShow fires before the old page's OnHide. No OnChanging or OnChange fires here;
        // SelectNextPage and UserSelectedTab add those.
        Page->SetBoundsRect(DisplayRect());
        Page->BringToFront();
        Page->SetVisible(true);
    }
    if (Old)
        Old->SetVisible(false);
    NotifyPeer(pcSelection);
}

void TPageControl::SetActivePageIndex(Integer Value)
{
    // -1 clears the active page; other values out of range are ignored.
    if (Value == -1)
        SetActivePage(nullptr);
    else if (Value >= 0 && Value < PageCount())
        SetActivePage(FPages[Value]);
}

void TPageControl::SetTabIndex(Integer Value)
{
    // A tab index counts visible tabs only. An index with no tab leaves the active page alone.
    if (TTabSheet* Page = PageOfTab(Value))
        SetActivePage(Page);
}

Integer TPageControl::TabCount() const
{
    return static_cast<Integer>(std::count_if(FPages.begin(), FPages.end(), [](TTabSheet* P) { return P->TabVisible(); }));
}

TTabSheet* TPageControl::PageOfTab(Integer TabIndex) const
{
    if (TabIndex < 0)
        return nullptr;
    // TabIndex counts down on each visible page. For index 1 over [A visible, B hidden, C
    // visible]: A takes it to 0, B is skipped and C matches at 0.
    for (TTabSheet* Page : FPages)
        if (Page->TabVisible() && TabIndex-- == 0)
            return Page;
    return nullptr;
}

TTabSheet* TPageControl::FindNextPage(TTabSheet* CurPage, bool GoForward, bool CheckTabVisible) const
{
    const Integer Count = PageCount();
    if (Count == 0)
        return nullptr;
    auto It = std::find(FPages.begin(), FPages.end(), CurPage);
    // When CurPage is not a page, null included, the search starts as if from the last page when
    // going forward or from the first when going back. So the first step lands on the first or the
    // last page.
    Integer Start = It != FPages.end() ? static_cast<Integer>(It - FPages.begin()) : (GoForward ? Count - 1 : 0);
    Integer I = Start;
    do {
        // The walk wraps around: with 3 pages and CurPage at 1, going forward visits 2, 0 and then
        // 1. CurPage itself is the last candidate, so it comes back when it is the only page that
        // qualifies. Null comes back only when no page does.
        I = GoForward ? (I + 1) % Count : (I + Count - 1) % Count;
        if (!CheckTabVisible || FPages[I]->TabVisible())
            return FPages[I];
    } while (I != Start);
    return nullptr;
}

void TPageControl::SelectNextPage(bool GoForward)
{
    TTabSheet* Page = FindNextPage(FActivePage, GoForward, true);
    // Getting the active page back means there is no other visible tab, so nothing happens.
    // OnChanging is asked before the switch and OnChange follows it.
    if (!Page || Page == FActivePage || !CanChange())
        return;
    SetActivePage(Page);
    Change();
}

bool TPageControl::UserSelectedTab(Integer TabIndex)
{
    TTabSheet* Page = PageOfTab(TabIndex);
    // Returns true only when the active page actually changed.
    if (!Page || Page == FActivePage || !InputAllowed() || !CanChange())
        return false;
    SetActivePage(Page);
    Change();
    return true;
}

bool TPageControl::CanChange()
{
    // Allow starts true, so without an OnChanging handler the change goes ahead.
    bool Allow = true;
    OnChanging(this, Allow);
    return Allow;
}

void TPageControl::Change()
{
    OnChange(this);
}

void TPageControl::SetHotTrack(bool Value)
{
    if (FHotTrack != Value) {
        FHotTrack = Value;
        NotifyPeer(pcState);
    }
}

void TPageControl::SetImages(TImageList* Value)
{
    if (FImages == Value)
        return;
    FImages = Value;
    if (Value)
        Value->FreeNotification(this);
    NotifyPeer(pcImages);
    TabsChanged();
}

void TPageControl::SetMultiLine(bool Value)
{
    if (FMultiLine != Value) {
        FMultiLine = Value;
        NotifyPeer(pcState);
    }
}

void TPageControl::SetStyle(TTabStyle Value)
{
    if (FStyle != Value) {
        FStyle = Value;
        NotifyPeer(pcState);
    }
}

void TPageControl::SetTabHeight(Integer Value)
{
    if (FTabHeight != Value) {
        // Negative values count as 0, which means the size is measured from the font (see
        // TabExtent and TabLength). The same holds for TabWidth.
        FTabHeight = std::max(Value, 0);
        TabsChanged();
    }
}

void TPageControl::SetTabWidth(Integer Value)
{
    if (FTabWidth != Value) {
        FTabWidth = std::max(Value, 0);
        TabsChanged();
    }
}

void TPageControl::SetTabPosition(TTabPosition Value)
{
    if (FTabPosition != Value) {
        FTabPosition = Value;
        TabsChanged();
    }
}

Integer TPageControl::TabExtent() const
{
    // A TabHeight of 0 takes the font's text height plus 6.
    return FTabHeight > 0 ? FTabHeight : MeasureText("Wg", *Font()).cy + 6;
}

Integer TPageControl::TabLength(const TTabSheet* Page) const
{
    if (FTabWidth > 0)
        return FTabWidth;
    // Without a fixed TabWidth, a tab is its caption's width plus 12. It gains the image width
    // plus 4 when an image list is set and the page has an image index. A 40-pixel caption with
    // 16-pixel images gives 40 + 12 + 16 + 4 = 72.
    Integer Length = MeasureText(Page->Caption(), *Font()).cx + 12;
    if (FImages && Page->ImageIndex() >= 0)
        Length += FImages->Width() + 4;
    return Length;
}

TRect TPageControl::DisplayRect() const
{
    // The frame's line between the tabs and the page lies outside the tab row: one pixel more on
    // the side of the tabs.
    const Integer Margin = 4, Tabs = TabExtent() + 1;
    // A 289x193 control with top tabs 19 high gives Tabs = 20 and a page area from (4, 24) to
    // (285, 189).
    TRect R = Rect(Margin, Margin, Width() - Margin, Height() - Margin);
    switch (FTabPosition) {
    case tpTop: R.Top += Tabs; break;
    case tpBottom: R.Bottom -= Tabs; break;
    case tpLeft: R.Left += Tabs; break;
    case tpRight: R.Right -= Tabs; break;
    }
    // A control too small for its margins and tabs gets an empty rectangle rather than an inverted
    // one.
    R.Right = std::max(R.Right, R.Left);
    R.Bottom = std::max(R.Bottom, R.Top);
    return R;
}

TRect TPageControl::TabRect(Integer TabIndex) const
{
    // A tab index with no visible tab gives an empty rectangle.
    TTabSheet* Target = PageOfTab(TabIndex);
    if (!Target)
        return TRect{};
    const Integer Corner = 2, Extent = TabExtent();
    // Tabs run in one row from 2 pixels in, each as long as TabLength, and hidden tabs take no
    // room. With tab lengths 50 and 60, tab 1 starts at 52. With tabs on top it spans 60 by
    // TabExtent from (52, 2); on the left or right side the same measures stand on end.
    Integer Offset = Corner;
    for (TTabSheet* Page : FPages) {
        if (!Page->TabVisible())
            continue;
        if (Page == Target)
            break;
        Offset += TabLength(Page);
    }
    const Integer Length = TabLength(Target);
    switch (FTabPosition) {
    case tpTop: return Bounds(Offset, Corner, Length, Extent);
    case tpBottom: return Bounds(Offset, Height() - Corner - Extent, Length, Extent);
    case tpLeft: return Bounds(Corner, Offset, Extent, Length);
    case tpRight: return Bounds(Width() - Corner - Extent, Offset, Extent, Length);
    }
    return TRect{};
}

Integer TPageControl::IndexOfTabAt(Integer X, Integer Y) const
{
    // Returns the first visible tab that contains the point, or -1 when none does.
    for (Integer I = 0, Count = TabCount(); I < Count; ++I)
        if (TabRect(I).Contains({X, Y}))
            return I;
    return -1;
}

void TPageControl::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y)
{
    // A left press on a tab selects its page before the base MouseDown runs.
    if (Button == mbLeft) {
        Integer Tab = IndexOfTabAt(X, Y);
        if (Tab >= 0)
            UserSelectedTab(Tab);
    }
    TWinControl::MouseDown(Button, Shift, X, Y);
}

void TPageControl::GetChildren(const std::function<void(TComponent*)>& Proc, TComponent* Root)
{
    // Pages are written first and in page order, since PageIndex is not stored. Then come the
    // other child controls owned by Root. Only when the control itself is the root do its owned
    // components that have no parent follow.
    for (TTabSheet* Page : FPages)
        if (Page->Owner() == Root)
            Proc(Page);
    for (Integer I = 0; I < ControlCount(); ++I) {
        TControl* Child = Controls(I);
        bool IsPage = std::find(FPages.begin(), FPages.end(), Child) != FPages.end();
        if (!IsPage && Child->Owner() == Root)
            Proc(Child);
    }
    if (Root != this)
        return;
    for (Integer I = 0; I < ComponentCount(); ++I)
        if (!Components(I)->HasParent())
            Proc(Components(I));
}

void TPageControl::InsertPage(TTabSheet* Page)
{
    // A new page goes to the end, takes the page area and stays hidden unless it is already
    // active. TabsChanged then makes a page active if there is none.
    FPages.push_back(Page);
    Page->FPageControl = this;
    Page->SetBoundsRect(DisplayRect());
    if (Page != FActivePage)
        Page->SetVisible(false);
    TabsChanged();
}

void TPageControl::RemovePage(TTabSheet* Page)
{
    // The successor is chosen before the page leaves the list. When the page is the only visible
    // tab, the search returns the page itself, which means there is no successor.
    TTabSheet* Next = FActivePage == Page ? FindNextPage(Page, true, true) : nullptr;
    if (Next == Page)
        Next = nullptr;
    std::erase(FPages, Page);
    Page->FPageControl = nullptr;
    if (FActivePage == Page) {
        FActivePage = nullptr;
        // No page is activated while the page control itself is being destroyed.
        if (!IsDestroying())
            SetActivePage(Next);
    }
    if (!IsDestroying())
        TabsChanged();
}

void TPageControl::MovePage(TTabSheet* Page, Integer NewIndex)
{
    std::erase(FPages, Page);
    // After the erase the list is one shorter, so NewIndex is capped at the new count; a larger
    // index puts the page last.
    FPages.insert(FPages.begin() + std::min<Integer>(NewIndex, PageCount()), Page);
    TabsChanged();
}

void TPageControl::TabsChanged()
{
    // The peer hears of the items. Every page takes the new page area, since the tab row may have
    // changed size. An active page whose tab vanished is replaced, and the control repaints.
    NotifyPeer(pcItems);
    PlacePages();
    EnsureActivePage();
    Invalidate();
}

void TPageControl::EnsureActivePage()
{
    if (IsLoading() || IsDestroying())
        return;
    // An active page with a visible tab stays. Otherwise the next visible tab after it becomes
    // active, or the first visible tab when there is no active page. With no visible tab at all,
    // the active page stays as it is.
    if (FActivePage && FActivePage->TabVisible())
        return;
    if (TTabSheet* Next = FindNextPage(FActivePage, true, true))
        SetActivePage(Next);
}

void TPageControl::PlacePages()
{
    TRect R = DisplayRect();
    // Every page shares one rectangle; only the active one is visible.
    for (TTabSheet* Page : FPages)
        Page->SetBoundsRect(R);
}

void TPageControl::Notification(TComponent* AComponent, TOperation Operation)
{
    TWinControl::Notification(AComponent, Operation);
    if (Operation == opRemove && ForgetImageList(AComponent, {&FImages}))
        NotifyPeer(pcImages);
}

void TPageControl::BoundsChanged()
{
    TWinControl::BoundsChanged();
    PlacePages();
    if (!IsLoading())
        OnResize(this);
}

void TPageControl::FontChanged()
{
    TWinControl::FontChanged();
    // The tab extent depends on the font, so the page area does too.
    PlacePages();
}

void TPageControl::Loaded()
{
    TWinControl::Loaded();
    PlacePages();
    EnsureActivePage();
}

void TPageControl::AlignControls(TControl* AControl, TRect& Rect)
{
    TWinControl::AlignControls(AControl, Rect);
    PlacePages();
}

// ============================================================================================
// Up-down and progress bar
// ============================================================================================

namespace {

// Digits in groups of three, separated by the thousands separator: "-12,345".
String WithThousands(Integer Value)
{
    // The digits come from the magnitude, taken as Int64 before the sign is dropped, and the sign
    // goes back in front at the end.
    String Digits = IntToStr(Value < 0 ? -static_cast<Int64>(Value) : Value);
    String Result;
    for (size_t I = 0; I < Digits.size(); ++I) {
        // A separator goes before each digit that has a multiple of three digits from there to the
        // end. For 12345 it goes before the 3, which starts the last three digits, giving 12,345;
        // a number of three digits or fewer gets none.
        if (I > 0 && (Digits.size() - I) % 3 == 0)
            Result += ThousandSeparator;
        Result += Digits[I];
    }
    return Value < 0 ? "-" + Result : Result;
}

} // namespace

void TUpDown::DeclareProperties(TClassInfo& c)
{
    c.Declare("AlignButton", &TUpDown::AlignButton, &TUpDown::SetAlignButton).Default(udRight);
    c.Declare("ArrowKeys", &TUpDown::ArrowKeys, &TUpDown::SetArrowKeys).Default(true);
    c.Declare("Associate", &TUpDown::Associate, &TUpDown::SetAssociate);
    c.Declare("Increment", &TUpDown::Increment, &TUpDown::SetIncrement).Default(1);
    c.Declare("Max", &TUpDown::Max, &TUpDown::SetMax).Default(100);
    c.Declare("Min", &TUpDown::Min, &TUpDown::SetMin).Default(0);
    c.Declare("Orientation", &TUpDown::Orientation, &TUpDown::SetOrientation).Default(udVertical);
    c.Declare("Position", &TUpDown::Position, &TUpDown::SetPosition).Default(0);
    c.Declare("Thousands", &TUpDown::Thousands, &TUpDown::SetThousands).Default(true);
    c.Declare("Wrap", &TUpDown::Wrap, &TUpDown::SetWrap).Default(false);
    c.Declare("OnChanging", &TUpDown::OnChanging, &TUpDown::OnChanging);
    c.Declare("OnClick", &TUpDown::OnClick, &TUpDown::OnClick);
    PublishAll(c, {"AlignButton", "Anchors", "Associate", "ArrowKeys", "Enabled", "Min", "Max", "Increment",
                   "Orientation", "ParentShowHint", "PopupMenu", "Position", "ShowHint", "TabOrder", "TabStop",
                   "Thousands", "Visible", "Wrap", "OnChanging", "OnClick", "OnEnter", "OnExit", "OnMouseDown",
                   "OnMouseMove", "OnMouseUp"});
}

TUpDown::TUpDown(TComponent* AOwner) : TWinControl(AOwner)
{
    // The control starts 16 by 24.
    SetBounds(0, 0, 16, 24);
    SetColor(clBtnFace);
}

TUpDown::~TUpDown() = default;

void TUpDown::SetAlignButton(TUDAlignButton Value)
{
    if (FAlignButton == Value)
        return;
    FAlignButton = Value;
    // While loading, Loaded does the placing once the associate is known.
    if (!IsLoading())
        PlaceBesideAssociate();
}

// Placing beside a new associate takes room from it; a form definition holds the bounds that
// placing gave, so reading one only puts the arrows beside the associate.
void TUpDown::SetAssociate(TWinControl* Value)
{
    if (Value == FAssociate)
        return;
    // Associating the control with itself, or with a control that contains it, throws
    // EInvalidOperation before any state changes.
    if (Value == this || (Value && Value->ContainsControl(this)))
        throw EInvalidOperation("An up-down control cannot be associated with itself or its container");
    FAssociate = Value;
    if (!Value)
        return;
    Value->FreeNotification(this);
    if (IsLoading())
        return;
    if (Value->Parent() == Parent()) {
        // The associate gives up as much width as the arrows take, but never more than it has. An
        // associate at (10, 10, 121x21) beside 16-wide arrows becomes 105 wide. With udLeft its
        // left edge also moves to 26.
        Integer Room = std::min(Width(), Value->Width());
        if (FAlignButton == udLeft)
            Value->SetBounds(Value->Left() + Room, Value->Top(), Value->Width() - Room, Value->Height());
        else
            Value->SetWidth(Value->Width() - Room);
    }
    PlaceBesideAssociate();
    UpdateAssociateText();
}

void TUpDown::PlaceBesideAssociate()
{
    // Placing needs a shared parent, since the bounds are in the parent's coordinates.
    if (!FAssociate || FAssociate->Parent() != Parent())
        return;
    // The arrows take the associate's top and height. With udRight they go just past its right
    // edge; with udLeft they go one arrow-width before its left edge. From the example above: X =
    // 10 + 105 = 115 on the right, or 26 - 16 = 10 on the left.
    Integer X = FAlignButton == udLeft ? FAssociate->Left() - Width() : FAssociate->Left() + FAssociate->Width();
    SetBounds(X, FAssociate->Top(), Width(), FAssociate->Height());
}

void TUpDown::SetMin(Integer Value)
{
    FMin = Value;
    // Outside loading the position is clamped to the new range at once. While loading, Loaded
    // clamps once the whole range has been read. SetMax does the same.
    if (!IsLoading())
        SetPosition(FPosition);
    NotifyPeer(pcState);
}

void TUpDown::SetMax(Integer Value)
{
    FMax = Value;
    if (!IsLoading())
        SetPosition(FPosition);
    NotifyPeer(pcState);
}

void TUpDown::SetOrientation(TUDOrientation Value)
{
    if (FOrientation != Value) {
        FOrientation = Value;
        NotifyPeer(pcState);
    }
}

Integer TUpDown::Clamped(Integer Value) const
{
    // The bounds are ordered first, so a reversed range still clamps: Min 10 with Max 0 allows 0
    // to 10.
    return std::clamp(Value, std::min(FMin, FMax), std::max(FMin, FMax));
}

Integer TUpDown::Position() const
{
    // With an associate, the number comes from its text, so whatever the user typed counts.
    if (!FAssociate)
        return FPosition;
    // Thousand separators are removed and the text trimmed before parsing, so "1,234" reads as
    // 1234 and is then clamped. Text that does not parse falls back to the stored position.
    String Text = StringReplace(FAssociate->Text(), String(1, ThousandSeparator), "", {rfReplaceAll});
    Integer Typed = 0;
    return TryStrToInt(Trim(Text), Typed) ? Clamped(Typed) : FPosition;
}

void TUpDown::SetPosition(Integer Value)
{
    // While loading the value is kept as read, and Loaded clamps it.
    FPosition = IsLoading() ? Value : Clamped(Value);
    NotifyPeer(pcState);
    UpdateAssociateText();
}

void TUpDown::SetThousands(bool Value)
{
    if (FThousands != Value) {
        FThousands = Value;
        UpdateAssociateText();
    }
}

void TUpDown::UpdateAssociateText()
{
    // The associate's text shows the stored position, with separators when Thousands is set.
    if (FAssociate && !IsLoading())
        FAssociate->SetText(FThousands ? WithThousands(FPosition) : IntToStr(FPosition));
}

void TUpDown::UserClicked(TUDBtnType Button)
{
    if (!InputAllowed())
        return;
    // Low and High order the range the same way Clamped does.
    const Integer Low = std::min(FMin, FMax), High = std::max(FMin, FMax);
    const Integer Step = Button == btNext ? FIncrement : -FIncrement;
    // The step starts from Position(), so a number the user typed into the associate is the base.
    // Leaving the range wraps to the other end when Wrap is set, and otherwise sticks at the end.
    // With Min 0, Max 10, Increment 3 and position 9, the step gives 12, hence 0 with Wrap or 10
    // without.
    Integer Next = Position() + Step;
    if (Next > High)
        Next = FWrap ? Low : High;
    else if (Next < Low)
        Next = FWrap ? High : Low;
    bool Allow = true;
    // OnChanging may veto before anything changes. If it allows, the new position, already in
    // range, is stored directly and OnClick reports which button was pressed.
    OnChanging(this, Allow);
    if (!Allow)
        return;
    FPosition = Next;
    NotifyPeer(pcState);
    UpdateAssociateText();
    OnClick(this, Button);
}

void TUpDown::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y)
{
    if (Button == mbLeft) {
        // Vertically the upper half is the next button; horizontally the right half is. A 24-high
        // control takes a Y below 12 as next.
        bool Next = FOrientation == udVertical ? Y < Height() / 2 : X >= Width() / 2;
        UserClicked(Next ? btNext : btPrev);
    }
    TWinControl::MouseDown(Button, Shift, X, Y);
}

void TUpDown::Notification(TComponent* AComponent, TOperation Operation)
{
    TWinControl::Notification(AComponent, Operation);
    // A freed associate leaves the control without one, and Position() falls back to the stored
    // value.
    if (Operation == opRemove && AComponent == FAssociate)
        FAssociate = nullptr;
}

void TUpDown::Loaded()
{
    TWinControl::Loaded();
    // The position read from the form is clamped now that Min and Max have both arrived. Then the
    // arrows go beside the associate and its text is set.
    FPosition = Clamped(FPosition);
    PlaceBesideAssociate();
    UpdateAssociateText();
}

void TProgressBar::DeclareProperties(TClassInfo& c)
{
    c.Declare("Max", &TProgressBar::Max, &TProgressBar::SetMax).Default(100);
    c.Declare("Min", &TProgressBar::Min, &TProgressBar::SetMin).Default(0);
    c.Declare("Orientation", &TProgressBar::Orientation, &TProgressBar::SetOrientation).Default(pbHorizontal);
    c.Declare("Position", &TProgressBar::Position, &TProgressBar::SetPosition).Default(0);
    c.Declare("Smooth", &TProgressBar::Smooth, &TProgressBar::SetSmooth).Default(false);
    c.Declare("Step", &TProgressBar::Step, &TProgressBar::SetStep).Default(10);
    PublishAll(c, {"Align", "Anchors", "BorderWidth", "Enabled", "Max", "Min", "Orientation", "ParentShowHint",
                   "PopupMenu", "Position", "Smooth", "Step", "ShowHint", "TabOrder", "TabStop", "Visible",
                   "OnDragDrop", "OnDragOver", "OnEnter", "OnExit", "OnMouseDown", "OnMouseMove", "OnMouseUp"});
}

TProgressBar::TProgressBar(TComponent* AOwner) : TWinControl(AOwner)
{
    // The bar starts 150 by 16.
    SetBounds(0, 0, 150, 16);
}

void TProgressBar::SetMin(Integer Value)
{
    FMin = Value;
    // Moving either end clamps the position at once, except while loading.
    SetPosition(FPosition);
}

void TProgressBar::SetMax(Integer Value)
{
    FMax = Value;
    SetPosition(FPosition);
}

// While a form definition is read, Min, Max and Position arrive one by one: the position is kept
// as read and the range holds once reading ends.
void TProgressBar::SetPosition(Integer Value)
{
    FPosition = IsLoading() ? Value : std::clamp(Value, std::min(FMin, FMax), std::max(FMin, FMax));
    NotifyPeer(pcState);
}

void TProgressBar::SetOrientation(TProgressBarOrientation Value)
{
    if (FOrientation != Value) {
        FOrientation = Value;
        NotifyPeer(pcState);
    }
}

void TProgressBar::SetSmooth(bool Value)
{
    if (FSmooth != Value) {
        FSmooth = Value;
        NotifyPeer(pcState);
    }
}

void TProgressBar::StepIt()
{
    Integer Next = FPosition + FStep;
    // StepIt wraps to Min only when the position would pass Max. With Min 0, Max 100 and Step 10:
    // 90 gives 100, while 95 and 100 both give 0.
    SetPosition(Next > FMax ? FMin : Next);
}

void TProgressBar::StepBy(Integer Delta)
{
    // StepBy clamps without wrapping.
    SetPosition(FPosition + Delta);
}

void TProgressBar::Loaded()
{
    TWinControl::Loaded();
    // SetPosition, now outside loading, clamps the position that was read.
    SetPosition(FPosition);
}

// ============================================================================================
// What tree views and list views share
// ============================================================================================

namespace comctrls_detail {

void TItemsUpdate::End(const TControl* View)
{
    // An End without a matching Begin is ignored. Only the outermost End with a change pending
    // sends pcItems, once, so three changes inside nested Begin/End pairs give one notice.
    if (FCount == 0 || --FCount > 0 || !FChanged)
        return;
    FChanged = false;
    if (View)
        View->NotifyPeer(pcItems);
}

void TItemsUpdate::Changed(const TControl* View)
{
    // Inside an update a change is only remembered; outside one it goes to the view's peer at
    // once. Items with no owning view tell nothing.
    if (FCount > 0)
        FChanged = true;
    else if (View)
        View->NotifyPeer(pcItems);
}

} // namespace comctrls_detail

void TStreamedViewItems::DeclareProperties(TClassInfo&) {}

void TStreamedViewItems::Refresh()
{
    // With FRefreshing set, the collection changes made by Clear and DescribeViewItems do not
    // reach RebuildViewItems, which would otherwise rebuild the live items from a half-built copy.
    TValueScope<bool> Refreshing(FRefreshing, true);
    TUpdateScope Update(*this);
    Clear();
    DescribeViewItems();
}

void TStreamedViewItems::Update(TCollectionItem* Item)
{
    TCollection::Update(Item);
    // Any other change, such as items being read from a form definition, rebuilds the live items
    // from this collection.
    if (!FRefreshing)
        RebuildViewItems();
}

// ============================================================================================
// Tree view
// ============================================================================================

namespace {

[[noreturn]] void TreeIndexError(Integer Index)
{
    // Raised for node indices outside a node's children or outside the whole tree.
    throw ETreeViewError(Format("List index out of bounds (%d)", {Index}));
}

// The nodes of Node's subtree, each node's children before it: the order of OnDeletion.
void CollectChildrenFirst(TTreeNode* Node, std::vector<TTreeNode*>& Nodes)
{
    // For A with children B (which holds C) and D, the order is C, B, D, A.
    for (Integer I = 0; I < Node->Count(); ++I)
        CollectChildrenFirst(Node->Item(I), Nodes);
    Nodes.push_back(Node);
}

bool SortsByText(TSortType Type)
{
    return Type == stText || Type == stBoth;
}

bool SortsByData(TSortType Type)
{
    return Type == stData || Type == stBoth;
}

} // namespace

void TTreeNode::DeclareProperties(TClassInfo&) {}

TTreeNode::TTreeNode(TTreeNodes* AOwner) : FOwner(AOwner) {}

TTreeNode::~TTreeNode()
{
    // A node frees its children along with it, so freeing a node frees its whole subtree.
    for (TTreeNode* Child : FChildren)
        Child->Free();
}

void TTreeNode::Assign(TPersistent* Source)
{
    auto* Other = dynamic_cast<TTreeNode*>(Source);
    if (!Other)
        return TPersistent::Assign(Source);
    // Assigning a node to itself would delete the children it is about to copy, so it is skipped.
    if (Other == this)
        return;
    // The setters run, so each copied value notifies the view and may resort.
    SetText(Other->FText);
    SetData(Other->FData);
    SetImageIndex(Other->FImageIndex);
    SetSelectedIndex(Other->FSelectedIndex);
    SetStateIndex(Other->FStateIndex);
    SetOverlayIndex(Other->FOverlayIndex);
    DeleteChildren();
    {
        TUpdateScope Update(*FOwner);
        // Children are copied under one update, each through Assign, so the whole subtree comes
        // across and the peer hears once.
        for (TTreeNode* Child : Other->FChildren)
            FOwner->AddChild(this, String())->Assign(Child);
    }
    // HasChildren is copied even when the source has no children, so a node marked as expandable
    // stays so.
    FHasChildren = Other->FHasChildren || !FChildren.empty();
}

TCustomTreeView* TTreeNode::TreeView() const
{
    return FOwner->Owner();
}

TTreeNode* TTreeNode::Root() const
{
    // The hidden root kept by TTreeNodes parents every top-level node.
    return FOwner->FRoot.get();
}

void TTreeNode::SetText(const String& Value)
{
    if (FText == Value)
        return;
    FText = Value;
    if (TCustomTreeView* Tree = TreeView()) {
        Tree->NodeChanged(this);
        // A text change under text sorting moves the node among its siblings.
        if (SortsByText(Tree->SortType()))
            Tree->ResortSiblings(this);
    }
}

void TTreeNode::SetData(void* Value)
{
    if (FData == Value)
        return;
    FData = Value;
    // A data change reorders the siblings only under data sorting.
    if (TCustomTreeView* Tree = TreeView(); Tree && SortsByData(Tree->SortType()))
        Tree->ResortSiblings(this);
}

void TTreeNode::SetImageIndex(Integer Value)
{
    // The image indices only change how the node looks, so the view only hears of the change.
    ChangeField(FImageIndex, Value, [this] { ShowChange(); });
}

void TTreeNode::SetSelectedIndex(Integer Value)
{
    ChangeField(FSelectedIndex, Value, [this] { ShowChange(); });
}

void TTreeNode::SetStateIndex(Integer Value)
{
    ChangeField(FStateIndex, Value, [this] { ShowChange(); });
}

void TTreeNode::SetOverlayIndex(Integer Value)
{
    ChangeField(FOverlayIndex, Value, [this] { ShowChange(); });
}

void TTreeNode::ShowChange()
{
    if (TCustomTreeView* Tree = TreeView())
        Tree->NodeChanged(this);
}

TTreeNode* TTreeNode::Parent() const
{
    // Top-level nodes answer null here even though their FParent is the hidden root; code that
    // must reach the root uses FParent.
    return FParent == Root() ? nullptr : FParent;
}

TTreeNode* TTreeNode::Item(Integer Index) const
{
    if (Index < 0 || Index >= Count())
        TreeIndexError(Index);
    return FChildren[Index];
}

Integer TTreeNode::IndexOf(const TTreeNode* Child) const
{
    auto It = std::find(FChildren.begin(), FChildren.end(), Child);
    return It == FChildren.end() ? -1 : static_cast<Integer>(It - FChildren.begin());
}

Integer TTreeNode::Index() const
{
    // Top-level nodes count among the hidden root's children; only the root itself answers -1.
    return FParent ? FParent->IndexOf(this) : -1;
}

Integer TTreeNode::Level() const
{
    // Top-level nodes are level 0.
    Integer Result = 0;
    for (const TTreeNode* P = Parent(); P; P = P->Parent())
        ++Result;
    return Result;
}

Integer TTreeNode::AbsoluteIndex() const
{
    // The absolute index is the node's place in the depth-first order of the whole tree. It is
    // rebuilt lazily after structural changes.
    FOwner->RebuildIndex();
    return FAbsoluteIndex;
}

void TTreeNode::SetHasChildren(bool Value)
{
    if (FHasChildren != Value) {
        FHasChildren = Value;
        if (TCustomTreeView* Tree = TreeView())
            Tree->NodeChanged(this);
    }
}

bool TTreeNode::HasAsParent(const TTreeNode* Value) const
{
    // Top-level nodes have no ancestors here, since the hidden root never counts as one.
    for (const TTreeNode* P = Parent(); P; P = P->Parent())
        if (P == Value)
            return true;
    return false;
}

void TTreeNode::SetExpanded(bool Value)
{
    if (Value)
        Expand(false);
    else
        Collapse(false);
}

void TTreeNode::Expand(bool Recurse)
{
    TCustomTreeView* Tree = TreeView();
    // The conditions run in order, and OnExpanding is asked before the check for children. So a
    // handler can add the children of a node that only has HasChildren set, and the node then
    // opens. Without a view, only the flags decide.
    if (!FExpanded && FHasChildren && (!Tree || Tree->CanExpand(this)) && !FChildren.empty()) {
        FExpanded = true;
        if (Tree) {
            Tree->NodeChanged(this);
            Tree->Expand(this);
        }
    }
    // Recursion walks a copy of the children, since handlers may add or delete nodes. It goes on
    // even when this node did not open.
    if (Recurse)
        for (TTreeNode* Child : std::vector<TTreeNode*>(FChildren))
            Child->Expand(true);
}

void TTreeNode::Collapse(bool Recurse)
{
    TCustomTreeView* Tree = TreeView();
    // Collapsing needs no children, only FExpanded and the consent of OnCollapsing.
    if (FExpanded && (!Tree || Tree->CanCollapse(this))) {
        FExpanded = false;
        if (Tree) {
            // The selection does not stay hidden: it moves up to the collapsed node.
            if (Tree->FSelected && Tree->FSelected->HasAsParent(this))
                Tree->SelectNode(this, true);
            Tree->NodeChanged(this);
            Tree->Collapse(this);
        }
    }
    if (Recurse)
        for (TTreeNode* Child : std::vector<TTreeNode*>(FChildren))
            Child->Collapse(true);
}

bool TTreeNode::IsVisible() const
{
    // A node is visible when every ancestor is expanded, so top-level nodes always are.
    for (const TTreeNode* P = Parent(); P; P = P->Parent())
        if (!P->FExpanded)
            return false;
    return true;
}

void TTreeNode::MakeVisible()
{
    std::vector<TTreeNode*> Parents;
    // Ancestors are expanded from the top down, each through Expand, so OnExpanding can stop one
    // and leave the node hidden.
    for (TTreeNode* P = Parent(); P; P = P->Parent())
        Parents.push_back(P);
    for (auto It = Parents.rbegin(); It != Parents.rend(); ++It)
        (*It)->Expand(false);
}

bool TTreeNode::Selected() const
{
    TCustomTreeView* Tree = TreeView();
    return Tree && Tree->FSelected == this;
}

void TTreeNode::SetSelected(bool Value)
{
    TCustomTreeView* Tree = TreeView();
    if (!Tree)
        return;
    // Deselecting clears the selection only when this node holds it.
    if (Value)
        Tree->SetSelected(this);
    else if (Selected())
        Tree->SetSelected(nullptr);
}

TTreeNode* TTreeNode::GetFirstChild() const
{
    return FChildren.empty() ? nullptr : FChildren.front();
}

TTreeNode* TTreeNode::GetLastChild() const
{
    return FChildren.empty() ? nullptr : FChildren.back();
}

TTreeNode* TTreeNode::GetNextSibling() const
{
    // Top-level nodes have the root as FParent, so they still find their siblings; only the root
    // itself has none.
    if (!FParent)
        return nullptr;
    Integer Here = FParent->IndexOf(this);
    return Here + 1 < FParent->Count() ? FParent->FChildren[Here + 1] : nullptr;
}

TTreeNode* TTreeNode::GetPrevSibling() const
{
    if (!FParent)
        return nullptr;
    Integer Here = FParent->IndexOf(this);
    return Here > 0 ? FParent->FChildren[Here - 1] : nullptr;
}

TTreeNode* TTreeNode::GetNext() const
{
    // This is depth-first order: the first child, else the next sibling of the nearest node up the
    // chain that has one. For A with children B and C, followed by D, it runs A, B, C, D.
    if (!FChildren.empty())
        return FChildren.front();
    for (const TTreeNode* N = this; N; N = N->Parent())
        if (TTreeNode* Sibling = N->GetNextSibling())
            return Sibling;
    return nullptr;
}

TTreeNode* TTreeNode::GetPrev() const
{
    // This is the reverse of GetNext: the previous sibling's last descendant, else the parent. In
    // the tree above, D gives C and B gives A.
    TTreeNode* Node = GetPrevSibling();
    if (!Node)
        return Parent();
    while (!Node->FChildren.empty())
        Node = Node->FChildren.back();
    return Node;
}

TTreeNode* TTreeNode::GetNextChild(const TTreeNode* Value) const
{
    return Value && Value->FParent == this ? Value->GetNextSibling() : nullptr;
}

TTreeNode* TTreeNode::GetPrevChild(const TTreeNode* Value) const
{
    return Value && Value->FParent == this ? Value->GetPrevSibling() : nullptr;
}

TTreeNode* TTreeNode::GetNextVisible() const
{
    // Like GetNext, but it only descends into expanded nodes. It does not check that this node
    // itself is visible.
    if (FExpanded && !FChildren.empty())
        return FChildren.front();
    for (const TTreeNode* N = this; N; N = N->Parent())
        if (TTreeNode* Sibling = N->GetNextSibling())
            return Sibling;
    return nullptr;
}

TTreeNode* TTreeNode::GetPrevVisible() const
{
    TTreeNode* Node = GetPrevSibling();
    if (!Node)
        return Parent();
    // Like GetPrev, but it only descends into expanded nodes.
    while (Node->FExpanded && !Node->FChildren.empty())
        Node = Node->FChildren.back();
    return Node;
}

void TTreeNode::Delete()
{
    FOwner->Delete(this);
}

void TTreeNode::DeleteChildren()
{
    if (FChildren.empty())
        return;
    // Children are deleted from the last one, under one update so the peer hears once.
    TUpdateScope Update(*FOwner);
    while (!FChildren.empty())
        FOwner->Delete(FChildren.back());
}

void TTreeNode::MoveTo(TTreeNode* Destination, TNodeAttachMode Mode)
{
    // Destination may be null, which with the child modes means top level.
    FOwner->CheckNode(Destination);
    if (Destination == this)
        return;
    TTreeNode* NewParent = nullptr;
    size_t Position = 0;
    // naAdd and naAddFirst put the node last or first among Destination's siblings. naAddChild and
    // naAddChildFirst put it under Destination, or at top level when Destination is null. naInsert
    // puts it just before Destination.
    switch (Mode) {
    case naAdd:
    case naAddFirst:
        NewParent = FOwner->ParentOf(Destination);
        Position = Mode == naAdd ? NewParent->FChildren.size() : 0;
        break;
    case naAddChild:
    case naAddChildFirst:
        NewParent = Destination ? Destination : Root();
        Position = Mode == naAddChild ? NewParent->FChildren.size() : 0;
        break;
    case naInsert:
        NewParent = FOwner->ParentOf(Destination);
        Position = Destination ? static_cast<size_t>(Destination->Index()) : NewParent->FChildren.size();
        break;
    }
    // A move into the node itself or under one of its own descendants throws before anything is
    // detached, so the tree stays as it was.
    if (NewParent == this || NewParent->HasAsParent(this))
        throw ETreeViewError("A node cannot be moved into itself");
    TTreeNode* OldParent = FParent;
    Integer OldIndex = OldParent->IndexOf(this);
    OldParent->FChildren.erase(OldParent->FChildren.begin() + OldIndex);
    // The removal shifts later siblings down by one. For [A, B, C, D], moving A with naInsert
    // before D gives Position 3, which drops to 2 after the erase of A, so the result is [B, C, A,
    // D].
    if (OldParent == NewParent && static_cast<size_t>(OldIndex) < Position)
        --Position;
    // An emptied old parent loses its expand button and its expanded state, as in Delete.
    if (OldParent != Root() && OldParent->FChildren.empty()) {
        OldParent->FHasChildren = false;
        OldParent->FExpanded = false;
    }
    NewParent->FChildren.insert(NewParent->FChildren.begin() + static_cast<std::ptrdiff_t>(Position), this);
    FParent = NewParent;
    if (NewParent != Root())
        NewParent->FHasChildren = true;
    // The absolute index is dropped. Under text sorting the node then finds its place among its
    // new siblings.
    FOwner->StructureChanged();
    if (TCustomTreeView* Tree = TreeView(); Tree && SortsByText(Tree->SortType()))
        Tree->ResortSiblings(this);
}

bool TTreeNode::AlphaSort(bool Recurse)
{
    return CustomSort(nullptr, 0, Recurse);
}

bool TTreeNode::CustomSort(const TTVCompare& SortProc, Integer Data, bool Recurse)
{
    TCustomTreeView* Tree = TreeView();
    TTVCompare Compare = SortProc;
    // Without a SortProc the view's CompareNodes decides, or AnsiCompareText on the texts when the
    // nodes have no view.
    if (!Compare)
        Compare = [Tree](TTreeNode* A, TTreeNode* B, Integer D) {
            return Tree ? Tree->CompareNodes(A, B, D) : AnsiCompareText(A->Text(), B->Text());
        };
    FOwner->SortChildren(this, Compare, Data, Recurse);
    return true;
}

bool TTreeNode::EditText()
{
    TCustomTreeView* Tree = TreeView();
    return Tree && Tree->UserStartEditing(this);
}

void TTreeNode::EndEdit(bool Cancel)
{
    TCustomTreeView* Tree = TreeView();
    // Only the node being edited can end the edit. Committing runs the node's current text through
    // OnEdited, while cancelling only drops the editing node.
    if (!Tree || Tree->FEditingNode != this)
        return;
    if (Cancel)
        Tree->UserCancelledEditing();
    else
        Tree->UserEditedText(this, FText);
}

// --- The nodes ---

void TTreeNodes::DeclareProperties(TClassInfo& c)
{
    // Nodes reach form definitions through the streamed copy, and HasNodes decides whether it is
    // written.
    c.Property("Nodes", &TTreeNodes::StreamedNodes, nullptr).Stored(&TTreeNodes::HasNodes);
}

TTreeNodes::TTreeNodes(TCustomTreeView* AOwner)
    : FOwner(AOwner), FRoot(new TTreeNode(this)), FStreamed(new TStreamedTreeNodes(this))
{
}

TTreeNodes::~TTreeNodes() = default;

void TTreeNodes::Assign(TPersistent* Source)
{
    auto* Other = dynamic_cast<TTreeNodes*>(Source);
    if (!Other)
        return TPersistent::Assign(Source);
    if (Other == this)
        return;
    // The old nodes go with their OnDeletion events, and the copies come in under one update.
    TUpdateScope Update(*this);
    Clear();
    for (TTreeNode* Node : Other->FRoot->FChildren)
        AddChild(nullptr, String())->Assign(Node);
}

void TTreeNodes::RebuildIndex() const
{
    if (FIndexValid)
        return;
    // The cache holds every node except the hidden root.
    FIndex.clear();
    std::vector<TTreeNode*> Pending(FRoot->FChildren.rbegin(), FRoot->FChildren.rend());
    while (!Pending.empty()) {
        TTreeNode* Node = Pending.back();
        Pending.pop_back();
        Node->FAbsoluteIndex = static_cast<Integer>(FIndex.size());
        FIndex.push_back(Node);
        // Children are pushed in reverse, so the first child is popped next and the order is depth
        // first. Top-level nodes A, holding B and C, and D get the indices A 0, B 1, C 2 and D 3.
        Pending.insert(Pending.end(), Node->FChildren.rbegin(), Node->FChildren.rend());
    }
    // FIndexValid stays true until StructureChanged clears it.
    FIndexValid = true;
}

Integer TTreeNodes::Count() const
{
    RebuildIndex();
    return static_cast<Integer>(FIndex.size());
}

TTreeNode* TTreeNodes::Item(Integer Index) const
{
    RebuildIndex();
    if (Index < 0 || Index >= static_cast<Integer>(FIndex.size()))
        TreeIndexError(Index);
    return FIndex[Index];
}

TTreeNode* TTreeNodes::GetFirstNode() const
{
    return FRoot->GetFirstChild();
}

void TTreeNodes::CheckNode(const TTreeNode* Node) const
{
    // Null is allowed and means top level to the callers. A node of another tree, or the hidden
    // root itself, throws.
    if (Node && (Node->FOwner != this || Node == FRoot.get()))
        throw ETreeViewError("The node belongs to another tree");
}

TTreeNode* TTreeNodes::AddObject(TTreeNode* Sibling, const String& S, void* Ptr)
{
    CheckNode(Sibling);
    TTreeNode* Parent = ParentOf(Sibling);
    // The node goes last among Sibling's siblings; AddObjectFirst below puts it first.
    return InternalAdd(Parent, Parent->FChildren.size(), S, Ptr);
}

TTreeNode* TTreeNodes::AddObjectFirst(TTreeNode* Sibling, const String& S, void* Ptr)
{
    CheckNode(Sibling);
    return InternalAdd(ParentOf(Sibling), 0, S, Ptr);
}

TTreeNode* TTreeNodes::AddChildObject(TTreeNode* Parent, const String& S, void* Ptr)
{
    CheckNode(Parent);
    // A null parent means top level, under the hidden root.
    TTreeNode* Under = Parent ? Parent : FRoot.get();
    return InternalAdd(Under, Under->FChildren.size(), S, Ptr);
}

TTreeNode* TTreeNodes::AddChildObjectFirst(TTreeNode* Parent, const String& S, void* Ptr)
{
    CheckNode(Parent);
    return InternalAdd(Parent ? Parent : FRoot.get(), 0, S, Ptr);
}

TTreeNode* TTreeNodes::InsertObject(TTreeNode* Sibling, const String& S, void* Ptr)
{
    CheckNode(Sibling);
    // The new node goes before Sibling; without a sibling it goes last at top level.
    if (!Sibling)
        return InternalAdd(FRoot.get(), FRoot->FChildren.size(), S, Ptr);
    return InternalAdd(Sibling->FParent, static_cast<size_t>(Sibling->Index()), S, Ptr);
}

TTreeNode* TTreeNodes::InternalAdd(TTreeNode* Parent, size_t Position, const String& S, void* Ptr)
{
    // Adding under a node that is being deleted is refused, since that node is about to be freed;
    // an OnDeletion handler could try it.
    if (Parent->FDeleting)
        throw ETreeViewError("Cannot add a node to a node that is being deleted");
    auto* Node = new TTreeNode(this);
    // The fields are set directly, since the node is new and the view hears of it through
    // StructureChanged.
    Node->FText = S;
    Node->FData = Ptr;
    Node->FParent = Parent;
    Parent->FChildren.insert(Parent->FChildren.begin() + static_cast<std::ptrdiff_t>(Position), Node);
    // The hidden root never gets HasChildren.
    if (Parent != FRoot.get())
        Parent->FHasChildren = true;
    StructureChanged();
    // Under text sorting the new node moves to its place among its siblings at once.
    if (FOwner && SortsByText(FOwner->SortType()))
        FOwner->ResortSiblings(Node);
    return Node;
}

void TTreeNodes::Delete(TTreeNode* Node)
{
    // A node already being deleted is skipped, so an OnDeletion handler that deletes it again does
    // nothing.
    if (!Node || Node->FDeleting)
        return;
    CheckNode(Node);
    std::vector<TTreeNode*> Doomed;
    // Every doomed node is flagged before any OnDeletion runs, so handlers cannot select, edit or
    // add under any of them. The events come children first.
    CollectChildrenFirst(Node, Doomed);
    for (TTreeNode* N : Doomed)
        N->FDeleting = true;
    if (FOwner)
        for (TTreeNode* N : Doomed)
            FOwner->Delete(N);

    TTreeNode* Replacement = nullptr;
    // When the selection is among the doomed nodes, it moves to the next sibling, else the
    // previous sibling, else the parent, which is null for a top-level node. It is set directly,
    // without OnChanging, and the view hears of it after the node is gone.
    bool SelectionGoes = FOwner && FOwner->FSelected && FOwner->FSelected->FDeleting;
    if (SelectionGoes) {
        Replacement = Node->GetNextSibling();
        if (!Replacement)
            Replacement = Node->GetPrevSibling();
        if (!Replacement)
            Replacement = Node->Parent();
        FOwner->FSelected = Replacement;
    }
    if (FOwner && FOwner->FEditingNode && FOwner->FEditingNode->FDeleting)
        FOwner->FEditingNode = nullptr;

    TTreeNode* Parent = Node->FParent;
    // After the erase no list in the tree points at the node, and freeing the node then frees its
    // subtree.
    std::erase(Parent->FChildren, Node);
    if (Parent != FRoot.get() && Parent->FChildren.empty()) {
        Parent->FHasChildren = false;
        Parent->FExpanded = false;
    }
    Node->Free();
    StructureChanged();
    if (SelectionGoes) {
        FOwner->NotifyPeer(pcSelection);
        FOwner->Change(Replacement);
    }
}

void TTreeNodes::Clear()
{
    if (FRoot->FChildren.empty())
        return;
    std::vector<TTreeNode*> Doomed;
    for (TTreeNode* Node : FRoot->FChildren)
        CollectChildrenFirst(Node, Doomed);
    for (TTreeNode* N : Doomed)
        N->FDeleting = true;
    if (FOwner)
        for (TTreeNode* N : Doomed)
            FOwner->Delete(N);
    // Clearing leaves no successor, so the selection and the editing node are simply dropped.
    bool HadSelection = FOwner && FOwner->FSelected;
    if (FOwner) {
        FOwner->FSelected = nullptr;
        FOwner->FEditingNode = nullptr;
    }
    // The top-level nodes are moved out and the root's list cleared before any are freed, so
    // nothing reachable from the root points at a freed node.
    std::vector<TTreeNode*> TopLevel = std::move(FRoot->FChildren);
    FRoot->FChildren.clear();
    for (TTreeNode* Node : TopLevel)
        Node->Free();
    StructureChanged();
    if (HadSelection) {
        FOwner->NotifyPeer(pcSelection);
        FOwner->Change(nullptr);
    }
}

void TTreeNodes::BeginUpdate()
{
    // Update counting is shared with list items through TItemsUpdate.
    FUpdate.Begin();
}

void TTreeNodes::EndUpdate()
{
    FUpdate.End(FOwner);
}

void TTreeNodes::StructureChanged()
{
    // Each change drops the absolute index and either tells the peer at once or is held until
    // EndUpdate.
    FIndexValid = false;
    FUpdate.Changed(FOwner);
}

void TTreeNodes::SortChildren(TTreeNode* Parent, const TTVCompare& Compare, Integer Data, bool Recurse)
{
    // stable_sort keeps nodes that compare equal in their order. Only the sign of Compare matters,
    // negative meaning A comes first.
    std::stable_sort(Parent->FChildren.begin(), Parent->FChildren.end(),
                     [&](TTreeNode* A, TTreeNode* B) { return Compare(A, B, Data) < 0; });
    if (Recurse)
        for (TTreeNode* Child : Parent->FChildren)
            SortChildren(Child, Compare, Data, true);
    StructureChanged();
}

TStreamedTreeNodes* TTreeNodes::StreamedNodes() const
{
    // Each read refreshes the copy from the live nodes, so a written form definition holds the
    // current tree.
    FStreamed->Refresh();
    return FStreamed.get();
}

// --- The nodes as form definitions hold them ---

void TStreamedTreeNode::DeclareProperties(TClassInfo& c)
{
    c.Property("Level", &TStreamedTreeNode::Level, &TStreamedTreeNode::Level).Default(0);
    c.Property("Text", &TStreamedTreeNode::Text, &TStreamedTreeNode::Text);
    c.Property("ImageIndex", &TStreamedTreeNode::ImageIndex, &TStreamedTreeNode::ImageIndex).Default(0);
    c.Property("SelectedIndex", &TStreamedTreeNode::SelectedIndex, &TStreamedTreeNode::SelectedIndex).Default(0);
    c.Property("StateIndex", &TStreamedTreeNode::StateIndex, &TStreamedTreeNode::StateIndex).Default(-1);
    c.Property("OverlayIndex", &TStreamedTreeNode::OverlayIndex, &TStreamedTreeNode::OverlayIndex).Default(-1);
    c.Property("Expanded", &TStreamedTreeNode::Expanded, &TStreamedTreeNode::Expanded).Default(false);
}

void TStreamedTreeNodes::DeclareProperties(TClassInfo&) {}

TStreamedTreeNodes::TStreamedTreeNodes(TTreeNodes* Nodes)
    : TStreamedViewItems(TStreamedTreeNode::StaticClass()), FNodes(Nodes)
{
}

void TStreamedTreeNodes::DescribeViewItems()
{
    // Nodes are described in absolute-index order, which is depth first, each with its level. That
    // sequence of levels is enough to rebuild the tree.
    for (Integer I = 0; I < FNodes->Count(); ++I) {
        const TTreeNode* Node = FNodes->Item(I);
        auto* Item = static_cast<TStreamedTreeNode*>(Add());
        Item->Level = Node->Level();
        Item->Text = Node->Text();
        Item->ImageIndex = Node->ImageIndex();
        Item->SelectedIndex = Node->SelectedIndex();
        Item->StateIndex = Node->StateIndex();
        Item->OverlayIndex = Node->OverlayIndex();
        Item->Expanded = Node->Expanded();
    }
}

void TStreamedTreeNodes::RebuildViewItems()
{
    TUpdateScope Update(*FNodes);
    FNodes->Clear();
    // Path[L] is the last node read at level L: the parent of a node of level L + 1.
    std::vector<TTreeNode*> Path;
    std::vector<std::pair<TTreeNode*, bool>> Expansions;
    for (Integer I = 0; I < Count(); ++I) {
        auto* Def = static_cast<TStreamedTreeNode*>(Items(I));
        // Levels 0, 1, 2, 1, 0 give A, then B under A, C under B, D under A and E at top level. A
        // level more than one past the previous one (0 then 3) is cut to Path.size() and the node
        // becomes a child of the previous node; a negative level becomes 0.
        size_t Level = static_cast<size_t>(std::clamp<Integer>(Def->Level, 0, static_cast<Integer>(Path.size())));
        TTreeNode* Node = FNodes->AddChild(Level == 0 ? nullptr : Path[Level - 1], Def->Text);
        // The image fields are set directly, so no change events or resorts run for each node.
        Node->FImageIndex = Def->ImageIndex;
        Node->FSelectedIndex = Def->SelectedIndex;
        Node->FStateIndex = Def->StateIndex;
        Node->FOverlayIndex = Def->OverlayIndex;
        Path.resize(Level);
        Path.push_back(Node);
        Expansions.emplace_back(Node, Def->Expanded);
    }
    // Expansion waits until every node is in, since children come after their parent. A node
    // without children never reads as expanded.
    for (auto& [Node, Expanded] : Expansions)
        Node->FExpanded = Expanded && !Node->FChildren.empty();
}

// --- The tree view ---

void TCustomTreeView::DeclareProperties(TClassInfo& c)
{
    c.Declare("AutoExpand", &TCustomTreeView::AutoExpand, &TCustomTreeView::SetAutoExpand).Default(false);
    c.Declare("BorderStyle", &TCustomTreeView::BorderStyle, &TCustomTreeView::SetBorderStyle).Default(bsSingle);
    c.Declare("ChangeDelay", &TCustomTreeView::ChangeDelay, &TCustomTreeView::SetChangeDelay).Default(0);
    c.Declare("HideSelection", &TCustomTreeView::HideSelection, &TCustomTreeView::SetHideSelection).Default(true);
    c.Declare("HotTrack", &TCustomTreeView::HotTrack, &TCustomTreeView::SetHotTrack).Default(false);
    c.Declare("Images", &TCustomTreeView::Images, &TCustomTreeView::SetImages);
    // No default: the designer writes Indent on every tree view.
    c.Declare("Indent", &TCustomTreeView::Indent, &TCustomTreeView::SetIndent);
    c.Declare("Items", &TCustomTreeView::Items, &TCustomTreeView::SetItems);
    c.Declare("ReadOnly", &TCustomTreeView::ReadOnly, &TCustomTreeView::SetReadOnly).Default(false);
    c.Declare("RightClickSelect", &TCustomTreeView::RightClickSelect, &TCustomTreeView::SetRightClickSelect)
        .Default(false);
    c.Declare("RowSelect", &TCustomTreeView::RowSelect, &TCustomTreeView::SetRowSelect).Default(false);
    c.Declare("ShowButtons", &TCustomTreeView::ShowButtons, &TCustomTreeView::SetShowButtons).Default(true);
    c.Declare("ShowLines", &TCustomTreeView::ShowLines, &TCustomTreeView::SetShowLines).Default(true);
    c.Declare("ShowRoot", &TCustomTreeView::ShowRoot, &TCustomTreeView::SetShowRoot).Default(true);
    c.Declare("SortType", &TCustomTreeView::SortType, &TCustomTreeView::SetSortType).Default(stNone);
    c.Declare("StateImages", &TCustomTreeView::StateImages, &TCustomTreeView::SetStateImages);
    c.Declare("ToolTips", &TCustomTreeView::ToolTips, &TCustomTreeView::SetToolTips).Default(true);
    c.Declare("OnChange", &TCustomTreeView::OnChange, &TCustomTreeView::OnChange);
    c.Declare("OnChanging", &TCustomTreeView::OnChanging, &TCustomTreeView::OnChanging);
    c.Declare("OnCollapsed", &TCustomTreeView::OnCollapsed, &TCustomTreeView::OnCollapsed);
    c.Declare("OnCollapsing", &TCustomTreeView::OnCollapsing, &TCustomTreeView::OnCollapsing);
    c.Declare("OnCompare", &TCustomTreeView::OnCompare, &TCustomTreeView::OnCompare);
    c.Declare("OnDeletion", &TCustomTreeView::OnDeletion, &TCustomTreeView::OnDeletion);
    c.Declare("OnEdited", &TCustomTreeView::OnEdited, &TCustomTreeView::OnEdited);
    c.Declare("OnEditing", &TCustomTreeView::OnEditing, &TCustomTreeView::OnEditing);
    c.Declare("OnExpanded", &TCustomTreeView::OnExpanded, &TCustomTreeView::OnExpanded);
    c.Declare("OnExpanding", &TCustomTreeView::OnExpanding, &TCustomTreeView::OnExpanding);
}

void TTreeView::DeclareProperties(TClassInfo& c)
{
    PublishAll(c, {"Align", "Anchors", "AutoExpand", "BorderStyle", "BorderWidth", "ChangeDelay", "Color", "Ctl3D",
                   "Enabled", "Font", "HideSelection", "HotTrack", "Images", "Indent", "Items", "ParentColor",
                   "ParentFont", "ParentShowHint", "PopupMenu", "ReadOnly", "RightClickSelect", "RowSelect",
                   "ShowButtons", "ShowHint", "ShowLines", "ShowRoot", "SortType", "StateImages", "TabOrder",
                   {"TabStop", true}, "ToolTips", "Visible", "OnChange", "OnChanging", "OnClick", "OnCollapsed",
                   "OnCollapsing", "OnCompare", "OnDblClick", "OnDeletion", "OnDragDrop", "OnDragOver", "OnEdited",
                   "OnEditing", "OnEnter", "OnExit", "OnExpanding", "OnExpanded", "OnKeyDown", "OnKeyPress",
                   "OnKeyUp", "OnMouseDown", "OnMouseMove", "OnMouseUp"});
}

// The view starts 121 by 97 with a tab stop, and it owns its nodes.
TCustomTreeView::TCustomTreeView(TComponent* AOwner) : TWinControl(AOwner), FItems(new TTreeNodes(this))
{
    SetBounds(0, 0, 121, 97);
    SetTabStop(true);
    SetColor(clWindow);
}

// The nodes go without events: the selection is dropped first so that nothing points at them.
TCustomTreeView::~TCustomTreeView()
{
    FSelected = nullptr;
    FEditingNode = nullptr;
    FItems.reset();
}

void TCustomTreeView::SetSelected(TTreeNode* Node)
{
    SelectNode(Node, false);
}

void TCustomTreeView::SelectNode(TTreeNode* Node, bool Forced)
{
    FItems->CheckNode(Node);
    // Reselecting the current node does nothing, and a node being deleted cannot be selected.
    if (Node == FSelected || (Node && Node->FDeleting))
        return;
    // Forced skips OnChanging; Collapse uses it to pull the selection out of a collapsed subtree.
    if (!Forced && !CanChange(Node))
        return;
    FSelected = Node;
    // The ancestors of the new selection are expanded.
    if (Node)
        Node->MakeVisible();
    NotifyPeer(pcSelection);
    Change(Node);
}

void TCustomTreeView::NodeChanged(TTreeNode*)
{
    NotifyPeer(pcState);
}

void TCustomTreeView::ResortSiblings(TTreeNode* Node)
{
    // Only the node's own siblings are sorted, not their subtrees. Every node in the tree has
    // FParent set, the hidden root for top-level ones.
    if (Node->FParent)
        FItems->SortChildren(Node->FParent, [this](TTreeNode* A, TTreeNode* B, Integer D) { return CompareNodes(A, B, D); },
                             0, false);
}

void TCustomTreeView::SetImages(TImageList* Value)
{
    SetControlImages(*this, FImages, Value);
}

void TCustomTreeView::SetStateImages(TImageList* Value)
{
    SetControlImages(*this, FStateImages, Value);
}

void TCustomTreeView::SetAutoExpand(bool Value)
{
    SetDisplayOption(*this, FAutoExpand, Value);
}

void TCustomTreeView::SetBorderStyle(TBorderStyle Value)
{
    if (FBorderStyle != Value) {
        FBorderStyle = Value;
        NotifyPeer(pcBorder);
    }
}

void TCustomTreeView::SetHideSelection(bool Value)
{
    SetDisplayOption(*this, FHideSelection, Value);
}

void TCustomTreeView::SetHotTrack(bool Value)
{
    SetDisplayOption(*this, FHotTrack, Value);
}

void TCustomTreeView::SetIndent(Integer Value)
{
    if (FIndent != Value) {
        FIndent = Value;
        NotifyPeer(pcState);
    }
}

void TCustomTreeView::SetReadOnly(bool Value)
{
    SetDisplayOption(*this, FReadOnly, Value);
}

void TCustomTreeView::SetRowSelect(bool Value)
{
    SetDisplayOption(*this, FRowSelect, Value);
}

void TCustomTreeView::SetShowButtons(bool Value)
{
    SetDisplayOption(*this, FShowButtons, Value);
}

void TCustomTreeView::SetShowLines(bool Value)
{
    SetDisplayOption(*this, FShowLines, Value);
}

void TCustomTreeView::SetShowRoot(bool Value)
{
    SetDisplayOption(*this, FShowRoot, Value);
}

void TCustomTreeView::SetToolTips(bool Value)
{
    SetDisplayOption(*this, FToolTips, Value);
}

void TCustomTreeView::SetSortType(TSortType Value)
{
    if (FSortType == Value)
        return;
    FSortType = Value;
    // Choosing a sort sorts the whole tree now through CompareNodes, while stNone leaves the
    // current order.
    if (Value != stNone)
        AlphaSort(true);
}

void TCustomTreeView::FullExpand()
{
    // A copy of the top-level list is walked, since expand handlers may change the tree.
    for (TTreeNode* Node : std::vector<TTreeNode*>(FItems->FRoot->FChildren))
        Node->Expand(true);
}

void TCustomTreeView::FullCollapse()
{
    for (TTreeNode* Node : std::vector<TTreeNode*>(FItems->FRoot->FChildren))
        Node->Collapse(true);
}

bool TCustomTreeView::AlphaSort(bool Recurse)
{
    return CustomSort(nullptr, 0, Recurse);
}

bool TCustomTreeView::CustomSort(const TTVCompare& SortProc, Integer Data, bool Recurse)
{
    TTVCompare Compare = SortProc;
    if (!Compare)
        Compare = [this](TTreeNode* A, TTreeNode* B, Integer D) { return CompareNodes(A, B, D); };
    FItems->SortChildren(FItems->FRoot.get(), Compare, Data, Recurse);
    return true;
}

Integer TCustomTreeView::CompareNodes(TTreeNode* Node1, TTreeNode* Node2, Integer Data)
{
    // Without OnCompare the texts are compared with AnsiCompareText. With it, the handler's Result
    // is the answer, and 0 when it sets none.
    if (!OnCompare)
        return AnsiCompareText(Node1->Text(), Node2->Text());
    Integer Result = 0;
    OnCompare(this, Node1, Node2, Data, Result);
    return Result;
}

void TCustomTreeView::UserSelected(TTreeNode* Node)
{
    if (InputAllowed())
        SelectNode(Node, false);
}

void TCustomTreeView::UserExpanded(TTreeNode* Node, bool Expanded)
{
    FItems->CheckNode(Node);
    // A null node is ignored, and a node of another tree throws in CheckNode.
    if (Node && InputAllowed())
        Node->SetExpanded(Expanded);
}

bool TCustomTreeView::UserStartEditing(TTreeNode* Node)
{
    FItems->CheckNode(Node);
    // Editing is refused for a read-only view, for a node being deleted, or when OnEditing says
    // no.
    if (!Node || FReadOnly || Node->FDeleting || !CanEdit(Node))
        return false;
    FEditingNode = Node;
    return true;
}

void TCustomTreeView::UserEditedText(TTreeNode* Node, const String& Text)
{
    FItems->CheckNode(Node);
    // The editing node is cleared first, so even a refused edit ends editing. OnEdited may change
    // S before it becomes the node's text.
    FEditingNode = nullptr;
    if (!Node || FReadOnly || Node->FDeleting)
        return;
    String S = Text;
    Edit(Node, S);
    Node->SetText(S);
}

void TCustomTreeView::UserCancelledEditing()
{
    FEditingNode = nullptr;
}

bool TCustomTreeView::CanChange(TTreeNode* Node)
{
    bool Allow = true;
    // Each event wrapper fires only while EventsAllowed holds. The Can- wrappers then allow by
    // default.
    if (EventsAllowed())
        OnChanging(this, Node, Allow);
    return Allow;
}

void TCustomTreeView::Change(TTreeNode* Node)
{
    if (EventsAllowed())
        OnChange(this, Node);
}

bool TCustomTreeView::CanExpand(TTreeNode* Node)
{
    bool Allow = true;
    if (EventsAllowed())
        OnExpanding(this, Node, Allow);
    return Allow;
}

void TCustomTreeView::Expand(TTreeNode* Node)
{
    if (EventsAllowed())
        OnExpanded(this, Node);
}

bool TCustomTreeView::CanCollapse(TTreeNode* Node)
{
    bool Allow = true;
    if (EventsAllowed())
        OnCollapsing(this, Node, Allow);
    return Allow;
}

void TCustomTreeView::Collapse(TTreeNode* Node)
{
    if (EventsAllowed())
        OnCollapsed(this, Node);
}

bool TCustomTreeView::CanEdit(TTreeNode* Node)
{
    bool Allow = true;
    if (EventsAllowed())
        OnEditing(this, Node, Allow);
    return Allow;
}

void TCustomTreeView::Edit(TTreeNode* Node, String& S)
{
    if (EventsAllowed())
        OnEdited(this, Node, S);
}

void TCustomTreeView::Delete(TTreeNode* Node)
{
    if (EventsAllowed())
        OnDeletion(this, Node);
}

void TCustomTreeView::Notification(TComponent* AComponent, TOperation Operation)
{
    TWinControl::Notification(AComponent, Operation);
    // Either list going away clears it, and the peer is told once.
    if (Operation == opRemove && ForgetImageList(AComponent, {&FImages, &FStateImages}))
        NotifyPeer(pcImages);
}

// ============================================================================================
// List view
// ============================================================================================

void TListColumn::DeclareProperties(TClassInfo& c)
{
    c.Property("Alignment", &TListColumn::Alignment, &TListColumn::SetAlignment).Default(taLeftJustify);
    c.Property("AutoSize", &TListColumn::AutoSize, &TListColumn::SetAutoSize).Default(false);
    c.Property("Caption", &TListColumn::Caption, &TListColumn::SetCaption);
    c.Property("ImageIndex", &TListColumn::ImageIndex, &TListColumn::SetImageIndex).Default(-1);
    c.Property("MaxWidth", &TListColumn::MaxWidth, &TListColumn::SetMaxWidth).Default(0);
    c.Property("MinWidth", &TListColumn::MinWidth, &TListColumn::SetMinWidth).Default(0);
    c.Property("Tag", &TListColumn::Tag, &TListColumn::SetTag).Default(0);
    c.Property("Width", &TListColumn::Width, &TListColumn::SetWidth).Default(50);
}

TListColumn::TListColumn(TCollection* ACollection) : TCollectionItem(ACollection) {}

void TListColumn::Assign(TPersistent* Source)
{
    auto* Other = dynamic_cast<TListColumn*>(Source);
    if (!Other)
        return TCollectionItem::Assign(Source);
    FAlignment = Other->FAlignment;
    FAutoSize = Other->FAutoSize;
    FCaption = Other->FCaption;
    FImageIndex = Other->FImageIndex;
    FMaxWidth = Other->FMaxWidth;
    FMinWidth = Other->FMinWidth;
    FTag = Other->FTag;
    FWidth = Other->FWidth;
    Changed(false);
}

String TListColumn::DisplayName() const
{
    return FCaption.empty() ? TCollectionItem::DisplayName() : FCaption;
}

void TListColumn::SetAlignment(TAlignment Value)
{
    if (FAlignment != Value) {
        FAlignment = Value;
        Changed(false);
    }
}

void TListColumn::SetAutoSize(bool Value)
{
    if (FAutoSize != Value) {
        FAutoSize = Value;
        Changed(false);
    }
}

void TListColumn::SetCaption(const String& Value)
{
    if (FCaption != Value) {
        FCaption = Value;
        Changed(false);
    }
}

void TListColumn::SetImageIndex(Integer Value)
{
    if (FImageIndex != Value) {
        FImageIndex = Value;
        Changed(false);
    }
}

void TListColumn::SetMaxWidth(Integer Value)
{
    if (FMaxWidth != Value) {
        // A negative limit counts as 0, which for MaxWidth means no maximum. The current width is
        // clamped to the new limits at once.
        FMaxWidth = std::max(Value, 0);
        SetWidth(FWidth);
    }
}

void TListColumn::SetMinWidth(Integer Value)
{
    if (FMinWidth != Value) {
        FMinWidth = std::max(Value, 0);
        SetWidth(FWidth);
    }
}

// Negative widths are the native list's "fit the texts" (-1) and "fit the header" (-2).
void TListColumn::SetWidth(Integer Value)
{
    // With MinWidth 20 and MaxWidth 100, 150 becomes 100 and 10 becomes 20. When MinWidth exceeds
    // MaxWidth the minimum wins: with 120 and 100, a value of 110 becomes 120. Negative values
    // pass unclamped.
    if (Value >= 0) {
        if (FMaxWidth > 0)
            Value = std::min(Value, FMaxWidth);
        Value = std::max(Value, FMinWidth);
    }
    if (FWidth != Value) {
        FWidth = Value;
        Changed(false);
    }
}

void TListColumns::DeclareProperties(TClassInfo&) {}

TListColumns::TListColumns(TCustomListView* AOwner)
    : TOwnedCollection(AOwner, TListColumn::StaticClass()), FListView(AOwner)
{
}

void TListColumns::Update(TCollectionItem* Item)
{
    TOwnedCollection::Update(Item);
    // Every column change goes to the list view.
    FListView->ColumnsChanged();
}

// --- Items ---

void TListItem::DeclareProperties(TClassInfo&) {}

TListItem::TListItem(TListItems* AOwner) : FOwner(AOwner), FSubItems(new TStringList)
{
    // Changes to the sub-item strings reach the view through SubItemsChanged.
    FSubItems->OnChange = TNotifyEvent(this, &TListItem::SubItemsChanged);
}

TListItem::~TListItem() = default;

void TListItem::Assign(TPersistent* Source)
{
    auto* Other = dynamic_cast<TListItem*>(Source);
    if (!Other)
        return TPersistent::Assign(Source);
    if (Other == this)
        return;
    // The setters run, so the view hears of each copied value and may resort. The sub-items are
    // copied as strings.
    SetCaption(Other->FCaption);
    FSubItems->Assign(Other->FSubItems.get());
    SetData(Other->FData);
    SetImageIndex(Other->FImageIndex);
    SetStateIndex(Other->FStateIndex);
    SetOverlayIndex(Other->FOverlayIndex);
    SetChecked(Other->FChecked);
}

TCustomListView* TListItem::ListView() const
{
    return FOwner->Owner();
}

Integer TListItem::Index() const
{
    return FOwner->IndexOf(this);
}

void TListItem::SetCaption(const String& Value)
{
    if (FCaption == Value)
        return;
    FCaption = Value;
    // A caption change tells the view, which resorts when sorting by text.
    if (TCustomListView* List = ListView())
        List->ItemChanged(this, ctText, SortsByText(List->SortType()));
}

void TListItem::SetData(void* Value)
{
    if (FData == Value)
        return;
    FData = Value;
    // A data change resorts the whole list under data sorting.
    if (TCustomListView* List = ListView(); List && SortsByData(List->SortType()))
        List->AlphaSort();
}

void TListItem::SetImageIndex(Integer Value)
{
    // The image indices only change how the item looks; the overlay reports as an image change.
    ChangeField(FImageIndex, Value, [this] { ShowChange(ctImage); });
}

void TListItem::SetStateIndex(Integer Value)
{
    ChangeField(FStateIndex, Value, [this] { ShowChange(ctState); });
}

void TListItem::SetOverlayIndex(Integer Value)
{
    ChangeField(FOverlayIndex, Value, [this] { ShowChange(ctImage); });
}

void TListItem::ShowChange(TItemChange What)
{
    if (TCustomListView* List = ListView())
        List->ItemChanged(this, What, false);
}

void TListItem::SetSelected(bool Value)
{
    // With a view, selection, focus and checking go through ChangeState, so events can veto and
    // the exclusive rules hold. Without a view the flag is set directly.
    if (TCustomListView* List = ListView())
        List->ChangeState(this, {Value, FFocused, FChecked});
    else
        FSelected = Value;
}

void TListItem::SetFocused(bool Value)
{
    if (TCustomListView* List = ListView())
        List->ChangeState(this, {FSelected, Value, FChecked});
    else
        FFocused = Value;
}

void TListItem::SetChecked(bool Value)
{
    if (TCustomListView* List = ListView())
        List->ChangeState(this, {FSelected, FFocused, Value});
    else
        FChecked = Value;
}

void TListItem::Delete()
{
    // An item already being deleted is left alone, so an OnDeletion handler that calls Delete does
    // nothing.
    if (!FDeleting)
        FOwner->Delete(Index());
}

bool TListItem::EditCaption()
{
    TCustomListView* List = ListView();
    return List && List->UserStartEditing(this);
}

void TListItem::CancelEdit()
{
    if (TCustomListView* List = ListView(); List && List->FEditingItem == this)
        List->UserCancelledEditing();
}

void TListItem::SubItemsChanged(TObject*)
{
    // A sub-item change only tells the peer; no OnChange fires.
    if (TCustomListView* List = ListView())
        List->NotifyPeer(pcState);
}

void TListItems::DeclareProperties(TClassInfo& c)
{
    // Items reach form definitions through the streamed copy, and HasItems decides whether it is
    // written.
    c.Property("Entries", &TListItems::StreamedItems, nullptr).Stored(&TListItems::HasItems);
}

TListItems::TListItems(TCustomListView* AOwner) : FOwner(AOwner), FStreamed(new TStreamedListItems(this)) {}

TListItems::~TListItems()
{
    // The list owns its items and frees them.
    for (TListItem* Item : FItems)
        Item->Free();
}

void TListItems::Assign(TPersistent* Source)
{
    auto* Other = dynamic_cast<TListItems*>(Source);
    if (!Other)
        return TPersistent::Assign(Source);
    if (Other == this)
        return;
    // The old items go with their OnDeletion events, and copies come in under one update.
    TUpdateScope Update(*this);
    Clear();
    for (TListItem* Item : Other->FItems)
        Add()->Assign(Item);
}

TListItem* TListItems::Item(Integer Index) const
{
    if (Index < 0 || Index >= Count())
        ListIndexError(Index);
    return FItems[Index];
}

Integer TListItems::IndexOf(const TListItem* Item) const
{
    auto It = std::find(FItems.begin(), FItems.end(), Item);
    return It == FItems.end() ? -1 : static_cast<Integer>(It - FItems.begin());
}

TListItem* TListItems::Add()
{
    return Insert(Count());
}

TListItem* TListItems::Insert(Integer Index)
{
    // Index may equal Count, which appends. Anything outside 0 to Count goes to ListIndexError.
    if (Index < 0 || Index > Count())
        ListIndexError(Index);
    auto* Item = new TListItem(this);
    FItems.insert(FItems.begin() + Index, Item);
    // The peer hears of the new structure before OnInsert runs, and the item is already in the
    // list by then.
    StructureChanged();
    if (FOwner)
        FOwner->InsertItem(Item);
    return Item;
}

void TListItems::Delete(Integer Index)
{
    TListItem* Doomed = Item(Index);
    if (Doomed->FDeleting)
        return;
    // The item is flagged first, so ChangeState, editing and a second Delete all ignore it while
    // OnDeletion runs.
    Doomed->FDeleting = true;
    if (FOwner)
        FOwner->ItemDeleting(Doomed);
    // The item leaves the list before it is freed, so nothing in the list points at freed memory.
    RemoveItem(Doomed);
    Doomed->Free();
    StructureChanged();
}

void TListItems::RemoveItem(TListItem* Item)
{
    std::erase(FItems, Item);
}

void TListItems::Clear()
{
    if (FItems.empty())
        return;
    TUpdateScope Update(*this);
    // Deleting from the end keeps every remaining index valid. Each item still gets OnDeletion,
    // but the peer hears only once.
    while (!FItems.empty())
        Delete(Count() - 1);
}

void TListItems::BeginUpdate()
{
    FUpdate.Begin();
}

void TListItems::EndUpdate()
{
    FUpdate.End(FOwner);
}

void TListItems::StructureChanged()
{
    // List items keep no index cache, so only the peer is told.
    FUpdate.Changed(FOwner);
}

TStreamedListItems* TListItems::StreamedItems() const
{
    // Each read refreshes the copy from the live items, so a written form definition holds the
    // current list.
    FStreamed->Refresh();
    return FStreamed.get();
}

// --- The items as form definitions hold them ---

void TStreamedListItem::DeclareProperties(TClassInfo& c)
{
    c.Property("Caption", &TStreamedListItem::Caption, &TStreamedListItem::Caption);
    c.Property("ImageIndex", &TStreamedListItem::ImageIndex, &TStreamedListItem::ImageIndex).Default(-1);
    c.Property("StateIndex", &TStreamedListItem::StateIndex, &TStreamedListItem::StateIndex).Default(-1);
    c.Property("OverlayIndex", &TStreamedListItem::OverlayIndex, &TStreamedListItem::OverlayIndex).Default(-1);
    c.Property("Checked", &TStreamedListItem::Checked, &TStreamedListItem::Checked).Default(false);
    c.Property("SubItems", &TStreamedListItem::SubItems, &TStreamedListItem::SetSubItems);
}

TStreamedListItem::TStreamedListItem(TCollection* ACollection)
    : TCollectionItem(ACollection), FSubItems(new TStringList)
{
}

TStreamedListItem::~TStreamedListItem() = default;

void TStreamedListItems::DeclareProperties(TClassInfo&) {}

TStreamedListItems::TStreamedListItems(TListItems* Items)
    : TStreamedViewItems(TStreamedListItem::StaticClass()), FItems(Items)
{
}

void TStreamedListItems::DescribeViewItems()
{
    for (Integer I = 0; I < FItems->Count(); ++I) {
        const TListItem* Source = FItems->Item(I);
        auto* Item = static_cast<TStreamedListItem*>(Add());
        Item->Caption = Source->Caption();
        Item->ImageIndex = Source->ImageIndex();
        Item->StateIndex = Source->StateIndex();
        Item->OverlayIndex = Source->OverlayIndex();
        Item->Checked = Source->Checked();
        Item->SubItems()->Assign(Source->SubItems());
    }
}

void TStreamedListItems::RebuildViewItems()
{
    TUpdateScope Update(*FItems);
    FItems->Clear();
    for (Integer I = 0; I < Count(); ++I) {
        auto* Def = static_cast<TStreamedListItem*>(Items(I));
        TListItem* Target = FItems->Add();
        // The fields are set directly, so no change events or resorts run for each item. Add still
        // fires OnInsert through InsertItem.
        Target->FCaption = Def->Caption;
        Target->FImageIndex = Def->ImageIndex;
        Target->FStateIndex = Def->StateIndex;
        Target->FOverlayIndex = Def->OverlayIndex;
        Target->FChecked = Def->Checked;
        Target->FSubItems->Assign(Def->SubItems());
    }
}

// --- The list view ---

void TCustomListView::DeclareProperties(TClassInfo& c)
{
    c.Declare("BorderStyle", &TCustomListView::BorderStyle, &TCustomListView::SetBorderStyle).Default(bsSingle);
    c.Declare("Checkboxes", &TCustomListView::Checkboxes, &TCustomListView::SetCheckboxes).Default(false);
    c.Declare("Columns", &TCustomListView::Columns, &TCustomListView::SetColumns);
    c.Declare("ColumnClick", &TCustomListView::ColumnClick, &TCustomListView::SetColumnClick).Default(true);
    c.Declare("GridLines", &TCustomListView::GridLines, &TCustomListView::SetGridLines).Default(false);
    c.Declare("HideSelection", &TCustomListView::HideSelection, &TCustomListView::SetHideSelection).Default(true);
    c.Declare("HotTrack", &TCustomListView::HotTrack, &TCustomListView::SetHotTrack).Default(false);
    c.Declare("Items", &TCustomListView::Items, &TCustomListView::SetItems);
    c.Declare("LargeImages", &TCustomListView::LargeImages, &TCustomListView::SetLargeImages);
    c.Declare("MultiSelect", &TCustomListView::MultiSelect, &TCustomListView::SetMultiSelect).Default(false);
    c.Declare("ReadOnly", &TCustomListView::ReadOnly, &TCustomListView::SetReadOnly).Default(false);
    c.Declare("RowSelect", &TCustomListView::RowSelect, &TCustomListView::SetRowSelect).Default(false);
    c.Declare("ShowColumnHeaders", &TCustomListView::ShowColumnHeaders, &TCustomListView::SetShowColumnHeaders)
        .Default(true);
    c.Declare("SmallImages", &TCustomListView::SmallImages, &TCustomListView::SetSmallImages);
    c.Declare("SortType", &TCustomListView::SortType, &TCustomListView::SetSortType).Default(stNone);
    c.Declare("StateImages", &TCustomListView::StateImages, &TCustomListView::SetStateImages);
    c.Declare("ViewStyle", &TCustomListView::ViewStyle, &TCustomListView::SetViewStyle).Default(vsIcon);
    c.Declare("OnChange", &TCustomListView::OnChange, &TCustomListView::OnChange);
    c.Declare("OnChanging", &TCustomListView::OnChanging, &TCustomListView::OnChanging);
    c.Declare("OnColumnClick", &TCustomListView::OnColumnClick, &TCustomListView::OnColumnClick);
    c.Declare("OnCompare", &TCustomListView::OnCompare, &TCustomListView::OnCompare);
    c.Declare("OnDeletion", &TCustomListView::OnDeletion, &TCustomListView::OnDeletion);
    c.Declare("OnEdited", &TCustomListView::OnEdited, &TCustomListView::OnEdited);
    c.Declare("OnEditing", &TCustomListView::OnEditing, &TCustomListView::OnEditing);
    c.Declare("OnInsert", &TCustomListView::OnInsert, &TCustomListView::OnInsert);
    c.Declare("OnSelectItem", &TCustomListView::OnSelectItem, &TCustomListView::OnSelectItem);
}

void TListView::DeclareProperties(TClassInfo& c)
{
    PublishAll(c, {"Align", "Anchors", "BorderStyle", "BorderWidth", "Checkboxes", "Color", "Columns", "ColumnClick",
                   "Ctl3D", "Enabled", "Font", "GridLines", "HideSelection", "HotTrack", "Items", "LargeImages",
                   "MultiSelect", "ReadOnly", "RowSelect", "ParentColor", "ParentFont", "ParentShowHint",
                   "PopupMenu", "ShowColumnHeaders", "ShowHint", "SmallImages", "SortType", "StateImages",
                   "TabOrder", {"TabStop", true}, "ViewStyle", "Visible", "OnChange", "OnChanging", "OnClick",
                   "OnColumnClick", "OnCompare", "OnDblClick", "OnDeletion", "OnDragDrop", "OnDragOver", "OnEdited",
                   "OnEditing", "OnEnter", "OnExit", "OnInsert", "OnKeyDown", "OnKeyPress", "OnKeyUp",
                   "OnMouseDown", "OnMouseMove", "OnMouseUp", "OnSelectItem"});
}

TCustomListView::TCustomListView(TComponent* AOwner)
    : TWinControl(AOwner), FColumns(new TListColumns(this)), FItems(new TListItems(this))
{
    // The view starts 250 by 150 with a tab stop.
    SetBounds(0, 0, 250, 150);
    SetTabStop(true);
    SetColor(clWindow);
}

// The items go without events.
TCustomListView::~TCustomListView()
{
    // The editing pointer is dropped before the items are freed, and the items go before the
    // columns.
    FEditingItem = nullptr;
    FItems.reset();
    FColumns.reset();
}

TListItem* TCustomListView::Selected() const
{
    // This is the first selected item in list order; with MultiSelect more may be selected.
    for (TListItem* Item : FItems->FItems)
        if (Item->FSelected)
            return Item;
    return nullptr;
}

void TCustomListView::SetSelected(TListItem* Item)
{
    // Null clears every selection. Otherwise the item becomes the only selected item and is
    // focused, even with MultiSelect.
    if (!Item) {
        ClearSelection();
        return;
    }
    // An item of another list view throws before any state changes.
    if (Item->FOwner != FItems.get())
        throw EInvalidOperation("The item belongs to another list view");
    // The other items are deselected one by one through ChangeState, each with its own OnChanging,
    // and a refusal leaves that item selected.
    for (TListItem* Other : std::vector<TListItem*>(FItems->FItems))
        if (Other != Item && Other->FSelected)
            ChangeState(Other, {false, Other->FFocused, Other->FChecked});
    ChangeState(Item, {true, true, Item->FChecked});
}

Integer TCustomListView::SelCount() const
{
    return static_cast<Integer>(std::count_if(FItems->FItems.begin(), FItems->FItems.end(),
                                              [](const TListItem* I) { return I->FSelected; }));
}

TListItem* TCustomListView::ItemFocused() const
{
    for (TListItem* Item : FItems->FItems)
        if (Item->FFocused)
            return Item;
    return nullptr;
}

void TCustomListView::SetItemFocused(TListItem* Item)
{
    if (Item)
        Item->SetFocused(true);
    else if (TListItem* Focused = ItemFocused())
        Focused->SetFocused(false);
}

Integer TCustomListView::ItemIndex() const
{
    TListItem* Item = Selected();
    return Item ? Item->Index() : -1;
}

void TCustomListView::SetItemIndex(Integer Value)
{
    // A negative value clears the selection; an index past the end goes to the items' range error.
    SetSelected(Value < 0 ? nullptr : FItems->Item(Value));
}

void TCustomListView::ClearSelection()
{
    // The selection is cleared through ChangeState for each selected item, so each item's events
    // fire.
    for (TListItem* Item : std::vector<TListItem*>(FItems->FItems))
        if (Item->FSelected)
            ChangeState(Item, {false, Item->FFocused, Item->FChecked});
}

void TCustomListView::SelectAll()
{
    // SelectAll does nothing under single selection.
    if (!FMultiSelect)
        return;
    for (TListItem* Item : std::vector<TListItem*>(FItems->FItems))
        if (!Item->FSelected)
            ChangeState(Item, {true, Item->FFocused, Item->FChecked});
}

bool TCustomListView::ChangeState(TListItem* Item, TItemState NewState)
{
    const TItemState Old{Item->FSelected, Item->FFocused, Item->FChecked};
    // An unchanged state succeeds without events. An item being deleted takes no change and
    // reports false.
    if (Old == NewState || Item->FDeleting)
        return Old == NewState;
    // Selecting under single selection first deselects every other selected item, each through
    // ChangeState with its own OnChanging. One refusal stops the change here and reports false.
    if (NewState.Selected && !Old.Selected && !FMultiSelect)
        for (TListItem* Other : std::vector<TListItem*>(FItems->FItems))
            if (Other != Item && Other->FSelected && !ChangeState(Other, {false, Other->FFocused, Other->FChecked}))
                return false;
    // Focus is always exclusive: taking it first takes it away from the focused item in the same
    // way.
    if (NewState.Focused && !Old.Focused)
        for (TListItem* Other : std::vector<TListItem*>(FItems->FItems))
            if (Other != Item && Other->FFocused && !ChangeState(Other, {Other->FSelected, false, Other->FChecked}))
                return false;
    // The item's own OnChanging comes after the others were released, so a refusal here leaves
    // them released.
    if (!CanChange(Item, ctState))
        return false;
    Item->FSelected = NewState.Selected;
    Item->FFocused = NewState.Focused;
    Item->FChecked = NewState.Checked;
    // Selection and focus changes go to the peer as pcSelection and check changes as pcState.
    // NotifyItemsPeer holds both back while an items update has a change pending.
    if (Old.Selected != NewState.Selected || Old.Focused != NewState.Focused)
        NotifyItemsPeer(pcSelection);
    if (Old.Checked != NewState.Checked)
        NotifyItemsPeer(pcState);
    // OnChange reports every state change, and OnSelectItem follows only when the selection flag
    // flipped.
    Change(Item, ctState);
    if (Old.Selected != NewState.Selected)
        DoSelectItem(Item, NewState.Selected);
    return true;
}

void TCustomListView::ItemChanged(TListItem* Item, TItemChange What, bool Resort)
{
    NotifyItemsPeer(pcState);
    Change(Item, What);
    // Only SetCaption asks for a resort, and only under text sorting.
    if (Resort)
        AlphaSort();
}

void TCustomListView::ItemDeleting(TListItem* Item)
{
    // The editing item is dropped before OnDeletion runs.
    if (FEditingItem == Item)
        FEditingItem = nullptr;
    Delete(Item);
    // Only a selected or focused item changes what the peer shows as selected.
    if (Item->FSelected || Item->FFocused)
        NotifyItemsPeer(pcSelection);
}

void TCustomListView::NotifyItemsPeer(TPeerChange What) const
{
    // When ChangePending reports a change held by the items update, the notice is skipped;
    // TItemsUpdate::End then sends pcItems once.
    if (!FItems->FUpdate.ChangePending())
        NotifyPeer(What);
}

void TCustomListView::ColumnsChanged()
{
    NotifyPeer(pcItems);
}

void TCustomListView::SetLargeImages(TImageList* Value)
{
    SetControlImages(*this, FLargeImages, Value);
}

void TCustomListView::SetSmallImages(TImageList* Value)
{
    SetControlImages(*this, FSmallImages, Value);
}

void TCustomListView::SetStateImages(TImageList* Value)
{
    SetControlImages(*this, FStateImages, Value);
}

void TCustomListView::SetBorderStyle(TBorderStyle Value)
{
    if (FBorderStyle != Value) {
        FBorderStyle = Value;
        NotifyPeer(pcBorder);
    }
}

void TCustomListView::SetCheckboxes(bool Value)
{
    SetDisplayOption(*this, FCheckboxes, Value);
}

void TCustomListView::SetColumnClick(bool Value)
{
    SetDisplayOption(*this, FColumnClick, Value);
}

void TCustomListView::SetGridLines(bool Value)
{
    SetDisplayOption(*this, FGridLines, Value);
}

void TCustomListView::SetHideSelection(bool Value)
{
    SetDisplayOption(*this, FHideSelection, Value);
}

void TCustomListView::SetHotTrack(bool Value)
{
    SetDisplayOption(*this, FHotTrack, Value);
}

void TCustomListView::SetMultiSelect(bool Value)
{
    if (FMultiSelect == Value)
        return;
    FMultiSelect = Value;
    NotifyItemsPeer(pcState);
    // Turning MultiSelect off with more than one item selected keeps one item. That is the focused
    // item when it is selected, else the first selected. With items 1, 3 and 5 selected, focus on
    // 3 keeps 3, while focus on 2 keeps 1.
    if (Value || SelCount() <= 1)
        return;
    TListItem* Keep = ItemFocused();
    if (!Keep || !Keep->FSelected)
        Keep = Selected();
    for (TListItem* Item : std::vector<TListItem*>(FItems->FItems))
        if (Item != Keep && Item->FSelected)
            ChangeState(Item, {false, Item->FFocused, Item->FChecked});
}

void TCustomListView::SetReadOnly(bool Value)
{
    SetDisplayOption(*this, FReadOnly, Value);
}

void TCustomListView::SetRowSelect(bool Value)
{
    SetDisplayOption(*this, FRowSelect, Value);
}

void TCustomListView::SetShowColumnHeaders(bool Value)
{
    SetDisplayOption(*this, FShowColumnHeaders, Value);
}

void TCustomListView::SetSortType(TSortType Value)
{
    if (FSortType == Value)
        return;
    FSortType = Value;
    // Choosing a sort sorts the list now; stNone leaves the current order.
    if (Value != stNone)
        AlphaSort();
}

void TCustomListView::SetViewStyle(TViewStyle Value)
{
    if (FViewStyle != Value) {
        FViewStyle = Value;
        NotifyItemsPeer(pcState);
    }
}

bool TCustomListView::AlphaSort()
{
    return CustomSort(nullptr, 0);
}

bool TCustomListView::CustomSort(const TLVCompare& SortProc, Integer Data)
{
    TLVCompare Compare = SortProc;
    if (!Compare)
        Compare = [this](TListItem* A, TListItem* B, Integer D) { return CompareItems(A, B, D); };
    // stable_sort keeps items that compare equal in their order, and only the sign of Compare
    // matters.
    std::stable_sort(FItems->FItems.begin(), FItems->FItems.end(),
                     [&](TListItem* A, TListItem* B) { return Compare(A, B, Data) < 0; });
    // The list has no index cache, so StructureChanged only tells the peer or holds the notice for
    // EndUpdate.
    FItems->StructureChanged();
    return true;
}

Integer TCustomListView::CompareItems(TListItem* Item1, TListItem* Item2, Integer Data)
{
    // Without OnCompare the captions are compared with AnsiCompareText. With it, the handler's
    // Result is the answer, and 0 when it sets none.
    if (!OnCompare)
        return AnsiCompareText(Item1->Caption(), Item2->Caption());
    Integer Result = 0;
    OnCompare(this, Item1, Item2, Data, Result);
    return Result;
}

namespace {

// The items from First to the end, then (Wrap) from the first item up to First, as a search
// visits them.
std::vector<TListItem*> SearchOrder(const TListItems& Items, Integer StartIndex, bool Inclusive, bool Wrap)
{
    const Integer Count = Items.Count();
    // First is StartIndex + 1 unless Inclusive, clamped to 0..Count. With 5 items, StartIndex 2,
    // not inclusive and Wrap set, the order is 3, 4, 0, 1, 2. A StartIndex of -1, not inclusive,
    // starts at 0 and covers the whole list.
    Integer First = std::clamp(Inclusive ? StartIndex : StartIndex + 1, 0, Count);
    std::vector<TListItem*> Order;
    for (Integer I = First; I < Count; ++I)
        Order.push_back(Items.Item(I));
    if (Wrap)
        for (Integer I = 0; I < First; ++I)
            Order.push_back(Items.Item(I));
    return Order;
}

} // namespace

TListItem* TCustomListView::FindCaption(Integer StartIndex, const String& Value, bool Partial, bool Inclusive,
                                        bool Wrap) const
{
    for (TListItem* Item : SearchOrder(*FItems, StartIndex, Inclusive, Wrap)) {
        const String& Caption = Item->Caption();
        // Partial matches a prefix: the caption's first Value.size() characters, or the whole
        // caption when it is shorter.
        if (Partial ? AnsiSameText(Caption.substr(0, Value.size()), Value) : AnsiSameText(Caption, Value))
            return Item;
    }
    return nullptr;
}

TListItem* TCustomListView::FindData(Integer StartIndex, void* Value, bool Inclusive, bool Wrap) const
{
    // Data pointers are compared by identity, so a null Value finds the first item without data.
    for (TListItem* Item : SearchOrder(*FItems, StartIndex, Inclusive, Wrap))
        if (Item->Data() == Value)
            return Item;
    return nullptr;
}

void TCustomListView::UserSelected(TListItem* Item)
{
    // A user click goes through SetSelected, so it makes a single selection with focus.
    if (InputAllowed())
        SetSelected(Item);
}

void TCustomListView::UserChangedSelection(const std::vector<TListItem*>& SelectedItems, TListItem* FocusedItem)
{
    if (!InputAllowed())
        return;
    auto Wanted = [&](const TListItem* Item) {
        return std::find(SelectedItems.begin(), SelectedItems.end(), Item) != SelectedItems.end();
    };
    // Deselections first, so that a single selection never holds two items.
    for (TListItem* Item : std::vector<TListItem*>(FItems->FItems))
        if (Item->FSelected && !Wanted(Item))
            ChangeState(Item, {false, Item->FFocused, Item->FChecked});
    for (TListItem* Item : std::vector<TListItem*>(FItems->FItems))
        if (!Item->FSelected && Wanted(Item))
            ChangeState(Item, {true, Item->FFocused, Item->FChecked});
    // Focus moves only to an item of this list.
    if (FocusedItem && FocusedItem->FOwner == FItems.get())
        FocusedItem->SetFocused(true);
}

void TCustomListView::UserCheckedItem(TListItem* Item, bool Checked)
{
    // A check from the peer for a null or foreign item is ignored.
    if (Item && Item->FOwner == FItems.get() && InputAllowed())
        Item->SetChecked(Checked);
}

void TCustomListView::UserClickedColumn(Integer Index)
{
    TListColumn* Clicked = FColumns->Items(Index);
    if (FColumnClick && InputAllowed())
        ColClick(Clicked);
}

void TCustomListView::UserResizedColumn(Integer Index, Integer Width)
{
    // A width the user dragged is still held to MinWidth and MaxWidth, and no InputAllowed check
    // applies.
    FColumns->Items(Index)->SetWidth(Width);
}

bool TCustomListView::UserStartEditing(TListItem* Item)
{
    // Editing is refused for a null or foreign item, a read-only view, an item being deleted, or
    // when OnEditing says no.
    if (!Item || Item->FOwner != FItems.get() || FReadOnly || Item->FDeleting || !CanEdit(Item))
        return false;
    FEditingItem = Item;
    return true;
}

void TCustomListView::UserEditedCaption(TListItem* Item, const String& Text)
{
    // Editing ends whatever the outcome. OnEdited may change S before it becomes the caption.
    FEditingItem = nullptr;
    if (!Item || Item->FOwner != FItems.get() || FReadOnly || Item->FDeleting)
        return;
    String S = Text;
    Edit(Item, S);
    Item->SetCaption(S);
}

void TCustomListView::UserCancelledEditing()
{
    FEditingItem = nullptr;
}

bool TCustomListView::CanChange(TListItem* Item, TItemChange Change)
{
    bool Allow = true;
    if (EventsAllowed())
        OnChanging(this, Item, Change, Allow);
    return Allow;
}

void TCustomListView::Change(TListItem* Item, TItemChange Change)
{
    if (EventsAllowed())
        OnChange(this, Item, Change);
}

void TCustomListView::DoSelectItem(TListItem* Item, bool Selected)
{
    if (EventsAllowed())
        OnSelectItem(this, Item, Selected);
}

void TCustomListView::ColClick(TListColumn* Column)
{
    // This event fires without the EventsAllowed check that the other wrappers make.
    OnColumnClick(this, Column);
}

bool TCustomListView::CanEdit(TListItem* Item)
{
    bool Allow = true;
    if (EventsAllowed())
        OnEditing(this, Item, Allow);
    return Allow;
}

void TCustomListView::Edit(TListItem* Item, String& S)
{
    if (EventsAllowed())
        OnEdited(this, Item, S);
}

void TCustomListView::Delete(TListItem* Item)
{
    if (EventsAllowed())
        OnDeletion(this, Item);
}

void TCustomListView::InsertItem(TListItem* Item)
{
    if (EventsAllowed())
        OnInsert(this, Item);
}

void TCustomListView::Notification(TComponent* AComponent, TOperation Operation)
{
    TWinControl::Notification(AComponent, Operation);
    // Any of the three lists going away clears it, and the peer is told once.
    if (Operation == opRemove && ForgetImageList(AComponent, {&FLargeImages, &FSmallImages, &FStateImages}))
        NotifyPeer(pcImages);
}

// ============================================================================================
// Hot key
// ============================================================================================

VCL_IMPLEMENT_CLASS(THotKey);

void THotKey::DeclareProperties(TClassInfo& c)
{
    c.Declare("HotKey", &THotKey::HotKey, &THotKey::SetHotKey).Default(0);
    PublishAll(c, {"Anchors", "Enabled", "HotKey", "ParentShowHint", "PopupMenu", "ShowHint", "TabOrder",
                   {"TabStop", true}, "Visible", "OnChange", "OnEnter", "OnExit", "OnMouseDown", "OnMouseMove",
                   "OnMouseUp"});
}

THotKey::THotKey(TComponent* AOwner) : TCustomEdit(AOwner)
{
    // The edit is read-only and starts out showing the empty hot key.
    SetReadOnly(true);
    SetHotKey(0);
}

void THotKey::SetHotKey(Word Value)
{
    FHotKey = Value;
    // Zero means no hot key and shows as None; any other value shows through ShortCutToText.
    SetText(Value ? ShortCutToText(Value) : String("None"));
}

namespace {

THKInvalidKey CombinationOf(TShiftState Shift)
{
    const bool S = Shift.Contains(ssShift), C = Shift.Contains(ssCtrl), A = Shift.Contains(ssAlt);
    // The table is indexed Shift, Ctrl, Alt, each 0 or 1, so Ctrl+Alt reads Table[0][1][1], which
    // is hcCtrlAlt.
    static constexpr THKInvalidKey Table[2][2][2] = {{{hcNone, hcAlt}, {hcCtrl, hcCtrlAlt}},
                                                     {{hcShift, hcShiftAlt}, {hcShiftCtrl, hcShiftCtrlAlt}}};
    return Table[S][C][A];
}

bool IsModifierKey(Word Key)
{
    // Shift, Ctrl and Alt alone never become the hot key; the key that follows them does.
    return Key == VK_SHIFT || Key == VK_CONTROL || Key == VK_MENU;
}

} // namespace

void THotKey::KeyDown(Word& Key, TShiftState Shift)
{
    TCustomEdit::KeyDown(Key, Shift);
    // A key already consumed (0) or a lone modifier changes nothing.
    if (Key == 0 || IsModifierKey(Key))
        return;
    // A modifier combination listed in FInvalidKeys is replaced by the modifiers in FModifiers.
    // With hcCtrl invalid and FModifiers holding only hkAlt, Ctrl+K becomes Alt+K.
    if (FInvalidKeys.Contains(CombinationOf(Shift))) {
        Shift = {};
        if (FModifiers.Contains(hkShift))
            Shift += TShiftState{ssShift};
        if (FModifiers.Contains(hkCtrl))
            Shift += TShiftState{ssCtrl};
        if (FModifiers.Contains(hkAlt))
            Shift += TShiftState{ssAlt};
    }
    // The key and shift state become the new hot key and its text, and OnChange fires when it is
    // assigned.
    SetHotKey(ShortCut(Key, Shift));
    if (OnChange)
        OnChange(this);
    // Key is zeroed so the edit does nothing else with it.
    Key = 0;
}

void THotKey::KeyPress(char& Key)
{
    TCustomEdit::KeyPress(Key);
    // Typed characters never reach the text; only KeyDown sets what is shown.
    Key = 0;
}
