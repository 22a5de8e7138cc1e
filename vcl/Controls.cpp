/*
 * Implements the control tree: TControl keeps bounds, visibility, enabled state, inherited font,
 * colour and hint, and routes mouse input, while TWinControl adds children, edge alignment, tab
 * order, focus and keyboard routing. Every state change is passed to an optional backend peer
 * through NotifyPeer, and CreatePeers builds peers for a whole subtree once its parent has one. A
 * windowed parent keeps three lists in step through InsertControl and RemoveControl: all children
 * in z-order, the aligned children, and the windowed children in tab order. Input goes to the form
 * designer first, is then dropped when a control on the parent chain is disabled, and otherwise
 * reaches the handlers; a TControlGuard ends the routing once a handler has freed the control.
 * Layout asked for while loading, destroying or with alignment disabled is only marked pending and
 * runs once later.
 */
#include "vcl/Controls.h"

#include "vcl/ActnList.h"
#include "vcl/Backend.h"
#include "vcl/Forms.h"
#include "vcl/Menus.h"
#include "vcl/SysUtils.h"
#include "vcl/Windows.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <unordered_map>

VCL_IMPLEMENT_CLASS(TSizeConstraints);
VCL_IMPLEMENT_CLASS(TControl);
VCL_IMPLEMENT_CLASS(TWinControl);
VCL_IMPLEMENT_CLASS(TGraphicControl);
VCL_IMPLEMENT_CLASS(TCustomControl);

// --- Cursor names: form definitions write a cursor by name ---

namespace {
// Each cursor constant paired with its name; CursorToIdent and IdentToCursor both search this one
// table, one in each direction.
const TIdentMapEntry CursorNames[] = {
    {crDefault, "crDefault"},     {crArrow, "crArrow"},         {crCross, "crCross"},
    {crIBeam, "crIBeam"},         {crSizeNESW, "crSizeNESW"},   {crSizeNS, "crSizeNS"},
    {crSizeNWSE, "crSizeNWSE"},   {crSizeWE, "crSizeWE"},       {crUpArrow, "crUpArrow"},
    {crHourGlass, "crHourGlass"}, {crDrag, "crDrag"},           {crNoDrop, "crNoDrop"},
    {crHSplit, "crHSplit"},       {crVSplit, "crVSplit"},       {crMultiDrag, "crMultiDrag"},
    {crSQLWait, "crSQLWait"},     {crNo, "crNo"},               {crAppStart, "crAppStart"},
    {crHelp, "crHelp"},           {crHandPoint, "crHandPoint"}, {crSizeAll, "crSizeAll"},
    {crNone, "crNone"},           {crSize, "crSize"},
};

// The comma expression makes the initialiser run the registration during static initialisation and
// still yield a constant. The two lambdas hand the streaming system the converters for the type
// name "TCursor", so a cursor can be written and read by name instead of by number.
const bool CursorIdentsRegistered = (RegisterIntegerIdents(
                                         "TCursor", [](const String& Ident, Integer& Cursor) { return IdentToCursor(Ident, Cursor); },
                                         [](Integer Cursor, String& Ident) { return CursorToIdent(Cursor, Ident); }),
                                     true);
} // namespace

bool CursorToIdent(Integer Cursor, String& Ident)
{
    return IntToIdent(CursorNames, Cursor, Ident);
}

bool IdentToCursor(const String& Ident, Integer& Cursor)
{
    return IdentToInt(CursorNames, Ident, Cursor);
}

PTypeInfo TCursorTypeInfo()
{
    // Integer kind under the same name "TCursor" that the converters are registered with, so that
    // the Cursor property, declared with this type, is tied to those converters.
    return typinfo_detail::BasicType(tkInteger, "TCursor");
}

// --- Size constraints ---

void TSizeConstraints::DeclareProperties(TClassInfo& c)
{
    // All four limits default to 0, which Constrained treats as no limit, so a control with no
    // limits counts as having default constraints.
    c.Property("MaxHeight", &TSizeConstraints::MaxHeight, &TSizeConstraints::SetMaxHeight).Default(0);
    c.Property("MaxWidth", &TSizeConstraints::MaxWidth, &TSizeConstraints::SetMaxWidth).Default(0);
    c.Property("MinHeight", &TSizeConstraints::MinHeight, &TSizeConstraints::SetMinHeight).Default(0);
    c.Property("MinWidth", &TSizeConstraints::MinWidth, &TSizeConstraints::SetMinWidth).Default(0);
}

void TSizeConstraints::Assign(TPersistent* Source)
{
    // Any other source goes to the base Assign. A matching source has its fields copied as they
    // are, without Change's clamping and without an equality check, and OnChange fires once for
    // all four.
    auto* Other = dynamic_cast<TSizeConstraints*>(Source);
    if (!Other) {
        TPersistent::Assign(Source);
        return;
    }
    FMinWidth = Other->FMinWidth;
    FMinHeight = Other->FMinHeight;
    FMaxWidth = Other->FMaxWidth;
    FMaxHeight = Other->FMaxHeight;
    OnChange(this);
}

Integer TSizeConstraints::Constrained(Integer Value, Integer Min, Integer Max)
{
    // Zero or negative limits are skipped. Max is applied before Min, so Min wins when the two
    // cross: Value 50, Min 100, Max 80 gives 80 and then 100. Change keeps the pair apart, but
    // Assign can copy a crossed pair.
    if (Max > 0 && Value > Max)
        Value = Max;
    return Min > 0 && Value < Min ? Min : Value;
}

// Field is a minimum and Other its maximum, or (OtherIsMax false) the other way round.
void TSizeConstraints::Change(Integer& Field, Integer Value, Integer& Other, bool OtherIsMax)
{
    // A negative value becomes 0, that is, no limit, and only a real change of the field fires
    // OnChange.
    Value = std::max(Value, 0);
    if (Field == Value)
        return;
    Field = Value;
    // A new limit that crosses its partner drags the partner along. SetMinWidth(200) with MaxWidth
    // 150 sets MaxWidth to 200, and SetMaxWidth(50) with MinWidth 80 sets MinWidth to 50. A zero
    // on either side means no limit, so nothing is dragged.
    if (Value > 0 && Other > 0 && (OtherIsMax ? Other < Value : Other > Value))
        Other = Value;
    OnChange(this);
}

void TSizeConstraints::SetMinWidth(Integer Value)
{
    Change(FMinWidth, Value, FMaxWidth, true);
}

void TSizeConstraints::SetMinHeight(Integer Value)
{
    Change(FMinHeight, Value, FMaxHeight, true);
}

void TSizeConstraints::SetMaxWidth(Integer Value)
{
    Change(FMaxWidth, Value, FMinWidth, false);
}

void TSizeConstraints::SetMaxHeight(Integer Value)
{
    Change(FMaxHeight, Value, FMinHeight, false);
}

// TControl declares what any control may publish; each control class publishes its own subset.
void TControl::DeclareProperties(TClassInfo& c)
{
    // The six entries made with Property are published by every control. The ones made with
    // Declare are only offered, for each descendant to publish as it chooses.
    c.Property("Left", &TControl::Left, &TControl::SetLeft);
    c.Property("Top", &TControl::Top, &TControl::SetTop);
    c.Property("Width", &TControl::Width, &TControl::SetWidth);
    c.Property("Height", &TControl::Height, &TControl::SetHeight);
    c.Property("Cursor", &TControl::Cursor, &TControl::SetCursor).Type(TCursorTypeInfo()).Default(crDefault);
    c.Property("Hint", &TControl::Hint, &TControl::SetHint).Stored(&TControl::IsHintStored);

    c.Declare("Align", &TControl::Align, &TControl::SetAlign).Default(alNone);
    // The default anchor set is stored as the mask of left plus top.
    c.Declare("Anchors", &TControl::Anchors, &TControl::SetAnchors).Default(TAnchors{akLeft, akTop}.Mask());
    DeclareActionProperty(c);
    c.Declare("Caption", &TControl::Caption, &TControl::SetCaption).Stored(&TControl::IsCaptionStored);
    c.Declare("Text", &TControl::Text, &TControl::SetText);
    c.Declare("Constraints", &TControl::Constraints, &TControl::SetConstraints);
    c.Declare("Color", &TControl::Color, &TControl::SetColor).Type(TColorTypeInfo()).Default(clWindow).Stored(&TControl::IsColorStored);
    c.Declare("Enabled", &TControl::Enabled, &TControl::SetEnabled).Default(true).Stored(&TControl::IsEnabledStored);
    c.Declare("Font", &TControl::Font, &TControl::SetFont).Stored(&TControl::IsFontStored);
    c.Declare("HelpContext", &TControl::HelpContext, &TControl::SetHelpContext).Default(0).Stored(&TControl::IsHelpContextStored);
    c.Declare("DragKind", &TControl::DragKind, &TControl::SetDragKind).Default(dkDrag);
    c.Declare("ParentColor", &TControl::ParentColor, &TControl::SetParentColor).Default(false);
    c.Declare("ParentFont", &TControl::ParentFont, &TControl::SetParentFont).Default(true);
    c.Declare("ParentShowHint", &TControl::ParentShowHint, &TControl::SetParentShowHint).Default(true);
    DeclarePopupMenuProperty(c);
    c.Declare("ShowHint", &TControl::ShowHint, &TControl::SetShowHint).Stored(&TControl::IsShowHintStored);
    c.Declare("Visible", &TControl::Visible, &TControl::SetVisible).Default(true).Stored(&TControl::IsVisibleStored);
    c.Declare("OnClick", &TControl::OnClick, &TControl::OnClick).Stored(&TControl::IsOnClickStored);
    c.Declare("OnDblClick", &TControl::OnDblClick, &TControl::OnDblClick);
    c.Declare("OnDragDrop", &TControl::OnDragDrop, &TControl::OnDragDrop);
    c.Declare("OnDragOver", &TControl::OnDragOver, &TControl::OnDragOver);
    c.Declare("OnMouseDown", &TControl::OnMouseDown, &TControl::OnMouseDown);
    c.Declare("OnMouseMove", &TControl::OnMouseMove, &TControl::OnMouseMove);
    c.Declare("OnMouseUp", &TControl::OnMouseUp, &TControl::OnMouseUp);
}

void TWinControl::DeclareProperties(TClassInfo& c)
{
    // The TabOrder default of -1 is the same value FLoadedTabOrder uses for "no place asked for".
    c.Declare("BorderWidth", &TWinControl::BorderWidth, &TWinControl::SetBorderWidth).Default(0);
    c.Declare("Ctl3D", &TWinControl::Ctl3D, &TWinControl::SetCtl3D).Default(true);
    c.Declare("TabOrder", &TWinControl::TabOrder, &TWinControl::SetTabOrder).Default(-1);
    c.Declare("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop).Default(false);
    c.Declare("OnEnter", &TWinControl::OnEnter, &TWinControl::OnEnter);
    c.Declare("OnExit", &TWinControl::OnExit, &TWinControl::OnExit);
    c.Declare("OnKeyDown", &TWinControl::OnKeyDown, &TWinControl::OnKeyDown);
    c.Declare("OnKeyPress", &TWinControl::OnKeyPress, &TWinControl::OnKeyPress);
    c.Declare("OnKeyUp", &TWinControl::OnKeyUp, &TWinControl::OnKeyUp);
}

// Graphic and custom controls add no properties of their own.
void TGraphicControl::DeclareProperties(TClassInfo&) {}
void TCustomControl::DeclareProperties(TClassInfo&) {}

// --- The popup menu ---
// TPopupMenu is declared by Menus.h, a later unit that this file includes for it.
void TControl::DeclarePopupMenuProperty(TClassInfo& c)
{
    c.Declare("PopupMenu", &TControl::PopupMenu, &TControl::SetPopupMenu);
}

void TControl::SetPopupMenu(TPopupMenu* Value)
{
    // FreeNotification asks the menu to report its own destruction to this control, and
    // Notification then clears FPopupMenu, so no dangling menu pointer is left behind.
    FPopupMenu = Value;
    if (Value)
        Value->FreeNotification(this);
}

namespace {

// Removes the last occurrence of Item from List, searching from the end.
template <class T, class U> void EraseLast(std::vector<T>& List, U* Item)
{
    for (auto It = List.rbegin(); It != List.rend(); ++It)
        if (*It == Item) {
            // std::next(It).base() turns the reverse iterator into a forward iterator on the same
            // element. Only one occurrence is removed, and an absent item leaves List unchanged.
            List.erase(std::next(It).base());
            return;
        }
}

} // namespace

namespace {

// Whether C is Container or lies inside it.
bool IsInside(const TControl* C, const TControl* Container)
{
    // Climbs the parent chain from C. A null C gives false, which is why SetParent(nullptr) never
    // counts as a cycle.
    for (; C; C = C->Parent())
        if (C == Container)
            return true;
    return false;
}

std::unordered_map<HWND, TWinControl*>& HandleMap()
{
    // Handle values mapped to their controls for FindControl. Entries are added by Handle() and
    // erased by the TWinControl destructor. Being a function-local static, the map exists before
    // any control asks for it.
    static std::unordered_map<HWND, TWinControl*> Map;
    return Map;
}

// Next handle value to hand out; each control that asks for a handle takes one, and values are
// never handed out twice.
HWND NextHandle = 0x1000;

// Copies Text into a caller's buffer of Size bytes, always terminated; returns the bytes copied.
LRESULT CopyTextToBuffer(const String& Text, char* Buffer, WPARAM Size)
{
    if (!Buffer || Size == 0)
        return 0;
    // Size - 1 keeps room for the terminator: "Hello" into a 4-byte buffer copies "Hel" and
    // returns 3. A null buffer or a size of 0 writes nothing and returns 0.
    std::size_t Count = std::min<std::size_t>(Text.size(), Size - 1);
    std::memcpy(Buffer, Text.data(), Count);
    Buffer[Count] = '\0';
    return static_cast<LRESULT>(Count);
}

} // namespace

// --- TControl: construction ---

TControl::TControl(TComponent* AOwner) : TComponent(AOwner), FConstraints(new TSizeConstraints), FFont(new TFont)
{
    // Changes made to the constraints or the font objects from outside come back to the control
    // through these two handlers.
    FConstraints->OnChange = TNotifyEvent(this, &TControl::ConstraintsChangedHandler);
    FFont->OnChange = TNotifyEvent(this, &TControl::FontChangedHandler);
}

// The peer learns the new limits also when the size was inside them already.
void TControl::ConstraintsChangedHandler(TObject*)
{
    // SetBounds reapplies the limits to the current size and, when the size moves, notifies the
    // peer and realigns the parent.
    SetBounds(FLeft, FTop, FWidth, FHeight);
    NotifyPeer(pcBounds);
}

TControl::~TControl()
{
    // The action is detached first, while the control is still whole. The peer is dropped before
    // the control leaves its parent, so ReleasePeers in RemoveControl finds none. A windowed
    // control has already left its parent in its own destructor, so FParent is null by then and
    // the last step does nothing.
    SetAction(nullptr);
    FPeer.reset();
    if (FParent)
        FParent->RemoveControl(this);
}

void TControl::Notification(TComponent* AComponent, TOperation Operation)
{
    TComponent::Notification(AComponent, Operation);
    // A component being removed clears any popup menu or action reference to it, so neither
    // pointer dangles.
    if (Operation == opRemove && AComponent == FPopupMenu)
        FPopupMenu = nullptr;
    if (Operation == opRemove && AComponent == FAction)
        FAction = nullptr;
}

void TControl::Loaded()
{
    TComponent::Loaded();
    // While loading, inheritance and layout were skipped or deferred. Once loaded, a parented
    // control pulls its parent's font, colour and hint setting, then asks the parent for the
    // layout that RealignFor held back.
    if (!FParent)
        return;
    ParentFontChanged();
    ParentColorChanged();
    ParentShowHintChanged();
    FParent->RealignFor(this);
}

// --- Parent ---

void TControl::SetParent(TWinControl* AParent)
{
    if (FParent == AParent)
        return;
    // IsInside(AParent, this) is true when AParent is this control or one of its descendants,
    // which would close a loop in the tree. FParent itself is changed only inside RemoveControl
    // and InsertControl.
    if (IsInside(AParent, this))
        throw EInvalidOperation("A control cannot have itself as its parent");
    if (FParent)
        FParent->RemoveControl(this);
    if (AParent)
        AParent->InsertControl(this);
}

TComponent* TControl::GetParentComponent() const
{
    return FParent;
}

void TControl::SetParentComponent(TComponent* Value)
{
    // A value that is not a windowed control is ignored, and the parent stays as it was.
    if (auto* Parent = dynamic_cast<TWinControl*>(Value))
        SetParent(Parent);
}

TCustomForm* TControl::GetParentForm() const
{
    const TControl* Top = this;
    // Climbs to the topmost parent. The result is null when that root is not a form, and is this
    // control itself when it is a parentless form.
    while (Top->FParent)
        Top = Top->FParent;
    return dynamic_cast<TCustomForm*>(const_cast<TControl*>(Top));
}

// --- Bounds ---

void TControl::SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight)
{
    // A negative size becomes 0 before the limits apply: width -5 with MinWidth 20 gives 0, then
    // 20. The position is never constrained. A call that changes nothing returns early and sends
    // no notifications.
    AWidth = FConstraints->ConstrainedWidth(std::max(AWidth, 0));
    AHeight = FConstraints->ConstrainedHeight(std::max(AHeight, 0));
    if (ALeft == FLeft && ATop == FTop && AWidth == FWidth && AHeight == FHeight)
        return;
    FLeft = ALeft;
    FTop = ATop;
    FWidth = AWidth;
    FHeight = AHeight;
    NotifyPeer(pcBounds);
    // The peer hears first, then BoundsChanged (a windowed control lays out its own children
    // there), then the parent. A parent that is already running its layout ignores the request
    // because of FRealigning.
    BoundsChanged();
    if (FParent)
        FParent->RealignFor(this);
}

TRect TControl::ClientRect() const
{
    // In this base version the client area is the whole control, in its own coordinates.
    return Rect(0, 0, FWidth, FHeight);
}

void TControl::SetClientWidth(Integer Value)
{
    // Keeps the frame that Width minus ClientWidth gives: with Width 100 and ClientWidth 90,
    // asking for 50 calls SetWidth(60).
    SetWidth(FWidth - ClientWidth() + Value);
}

void TControl::SetClientHeight(Integer Value)
{
    SetHeight(FHeight - ClientHeight() + Value);
}

TPoint TControl::ClientOrigin() const
{
    // A peer reports the real screen position. Without one, Left and Top are summed up the parent
    // chain, so the Left and Top of the topmost control serve as the screen origin.
    if (FPeer)
        return FPeer->ClientOrigin();
    TPoint Origin{FLeft, FTop};
    if (FParent) {
        TPoint ParentOrigin = FParent->ClientOrigin();
        Origin.X += ParentOrigin.X;
        Origin.Y += ParentOrigin.Y;
    }
    return Origin;
}

TPoint TControl::ClientToScreen(TPoint P) const
{
    TPoint Origin = ClientOrigin();
    return {P.X + Origin.X, P.Y + Origin.Y};
}

TPoint TControl::ScreenToClient(TPoint P) const
{
    TPoint Origin = ClientOrigin();
    return {P.X - Origin.X, P.Y - Origin.Y};
}

void TControl::SetAlign(TAlign Value)
{
    if (FAlign == Value)
        return;
    FAlign = Value;
    // Whether a child belongs to the aligned list depends on Align, so the list is rebuilt before
    // the layout runs.
    if (FParent) {
        FParent->AlignedControlsChanged();
        FParent->RealignFor(this);
    }
}

// --- Visibility and state ---

void TControl::SetVisible(bool Value)
{
    if (FVisible == Value)
        return;
    FVisible = Value;
    // Hiding gives up the focus first; false tells the form that the control itself stays. The
    // parent lays out again because ControlsAligned skips invisible children, so a hidden aligned
    // control takes no room.
    if (!Value)
        RemoveFocus(false);
    NotifyPeer(pcVisible);
    VisibleChanged();
    if (FParent)
        FParent->RealignFor(this);
}

bool TControl::Showing() const
{
    // Every control up the chain has to be visible. A parentless control is never showing unless a
    // descendant overrides this.
    return FVisible && FParent && FParent->Showing();
}

void TControl::SetEnabled(bool Value)
{
    if (FEnabled == Value)
        return;
    FEnabled = Value;
    if (!Value)
        RemoveFocus(false);
    NotifyPeer(pcEnabled);
    EnabledChanged();
    Invalidate();
}

bool TControl::InputAllowed() const
{
    // Unlike SetEnabled, this check covers the whole parent chain: one disabled ancestor blocks
    // input to everything inside it.
    for (const TControl* C = this; C; C = C->FParent)
        if (!C->FEnabled)
            return false;
    return true;
}

void TControl::RemoveFocus(bool Removing)
{
    TCustomForm* Form = GetParentForm();
    // The form itself is never defocused this way, only its descendants.
    if (Form && Form != this)
        Form->DefocusControl(this, Removing);
}

// TextChanged may fire OnChange, whose handler may free the control.
void TControl::SetText(const String& Value)
{
    if (FText == Value)
        return;
    FText = Value;
    NotifyPeer(pcText);
    // The guard is created after the peer has the new text, so only the repaint is skipped if
    // TextChanged freed the control.
    TControlGuard Guard(*this);
    TextChanged();
    if (!Guard.Gone())
        Invalidate();
}

// --- Font, colour, hints ---

void TControl::FontChangedHandler(TObject*)
{
    // A font edited from outside turns ParentFont off. An assignment made by ParentFontChanged
    // sets FUpdatingFromParent, so the flag survives it.
    if (!FUpdatingFromParent)
        FParentFont = false;
    FontChanged();
}

void TControl::FontChanged()
{
    NotifyPeer(pcFont);
    Invalidate();
}

void TControl::SetParentFont(bool Value)
{
    if (FParentFont == Value)
        return;
    FParentFont = Value;
    ParentFontChanged();
}

void TControl::ParentFontChanged()
{
    if (!FParentFont || !FParent)
        return;
    // TValueScope restores the flag when the scope ends, even on an exception. The Assign fires
    // the font's OnChange, which reaches FontChanged; in a windowed control that passes the change
    // on to each child, so inherited fonts cascade down the tree.
    TValueScope<bool> Updating(FUpdatingFromParent, true);
    FFont->Assign(FParent->Font());
}

void TControl::SetColor(TColor Value)
{
    // Setting a colour explicitly detaches it from the parent, even when the value is unchanged.
    FParentColor = false;
    if (FColor == Value)
        return;
    FColor = Value;
    ColorChanged();
}

void TControl::ColorChanged()
{
    NotifyPeer(pcColor);
    Invalidate();
}

void TControl::SetParentColor(bool Value)
{
    if (FParentColor == Value)
        return;
    FParentColor = Value;
    ParentColorChanged();
}

void TControl::ParentColorChanged()
{
    // FColor is written directly rather than through SetColor, so ParentColor stays true. A
    // windowed control's ColorChanged then cascades the colour to its children.
    if (!FParentColor || !FParent || FColor == FParent->Color())
        return;
    FColor = FParent->Color();
    ColorChanged();
}

void TControl::SetHint(const String& Value)
{
    if (FHint == Value)
        return;
    FHint = Value;
    NotifyPeer(pcHint);
}

void TControl::SetShowHint(bool Value)
{
    // As with colour, an explicit setting stops inheriting. Children are visited only one level
    // deep, but each child whose setting changes calls SetShowHint itself, which carries the
    // change further down.
    FParentShowHint = false;
    if (FShowHint == Value)
        return;
    FShowHint = Value;
    NotifyPeer(pcHint);
    if (auto* Win = dynamic_cast<TWinControl*>(this))
        for (TControl* Child : Win->FControls)
            Child->ParentShowHintChanged();
}

void TControl::SetParentShowHint(bool Value)
{
    if (FParentShowHint == Value)
        return;
    FParentShowHint = Value;
    ParentShowHintChanged();
}

void TControl::ParentShowHintChanged()
{
    if (!FParentShowHint || !FParent || FShowHint == FParent->ShowHint())
        return;
    // SetShowHint clears FParentShowHint, so the flag is put back afterwards and the control keeps
    // following its parent.
    SetShowHint(FParent->ShowHint());
    FParentShowHint = true;
}

void TControl::SetCursor(TCursor Value)
{
    if (FCursor == Value)
        return;
    FCursor = Value;
    NotifyPeer(pcCursor);
}

// --- Painting and z-order ---

void TControl::Invalidate()
{
    // Without a peer nothing is drawn, so the request is dropped.
    if (FPeer)
        FPeer->Invalidate(nullptr);
}

void TControl::Repaint()
{
    Invalidate();
}

void TControl::BringToFront()
{
    if (FParent) {
        auto& Siblings = FParent->FControls;
        // FControls is the z-order, with the last entry on top (ControlAtPos searches from the
        // end). The aligned list is rebuilt because ties in the layout follow that order.
        std::erase(Siblings, this);
        Siblings.push_back(this);
        FParent->AlignedControlsChanged();
        FParent->RealignFor(this);
    }
    if (FPeer)
        FPeer->BringToFront();
}

void TControl::SendToBack()
{
    if (FParent) {
        auto& Siblings = FParent->FControls;
        std::erase(Siblings, this);
        // The control moves to the bottom of the z-order and so loses ties in the layout.
        Siblings.insert(Siblings.begin(), this);
        FParent->AlignedControlsChanged();
        FParent->RealignFor(this);
    }
    if (FPeer)
        FPeer->SendToBack();
}

// --- Peers ---

void TControl::SetPeer(std::unique_ptr<TControlPeer> Peer)
{
    // Replacing the peer destroys the old one, and a null pointer only releases it.
    FPeer = std::move(Peer);
}

void TControl::NotifyPeer(TPeerChange What) const
{
    if (FPeer)
        FPeer->Changed(What);
}

void CreatePeers(TControl& Control)
{
    // An existing peer is kept. When the backend returns none, the control and its whole subtree
    // stay without peers.
    if (!Control.Peer()) {
        std::unique_ptr<TControlPeer> Peer = Backend().CreatePeer(Control);
        if (!Peer)
            return;
        Control.SetPeer(std::move(Peer));
    }
    if (auto* Win = dynamic_cast<TWinControl*>(&Control))
        for (Integer I = 0; I < Win->ControlCount(); ++I)
            CreatePeers(*Win->Controls(I));
}

void ReleasePeers(TControl& Control)
{
    // Children are released from the last to the first, and all before the control itself, so no
    // child peer outlives its parent's peer.
    if (auto* Win = dynamic_cast<TWinControl*>(&Control))
        for (Integer I = Win->ControlCount() - 1; I >= 0; --I)
            ReleasePeers(*Win->Controls(I));
    Control.SetPeer(nullptr);
}

// --- Mouse ---
//
// Every step of the input routing that fires a handler (OnEnter, OnClick, OnMouseUp ...) may free
// the control or its form; each later step runs only while the control exists (TControlGuard).

// A control with an action runs it, unless its OnClick is a handler of its own.
void TControl::Click()
{
    // The handler wins only when it is set and is not the action's own OnExecute. Otherwise a
    // control with an action runs the action, except in design state. Every remaining case calls
    // OnClick.
    if (FAction && !(OnClick == FAction->OnExecute) && OnClick)
        OnClick(this);
    else if (FAction && !IsDesigning())
        FAction->ExecuteFor(this);
    else
        OnClick(this);
}

void TControl::DblClick()
{
    OnDblClick(this);
}

void TControl::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y)
{
    OnMouseDown(this, Button, Shift, X, Y);
}

void TControl::MouseMove(TShiftState Shift, Integer X, Integer Y)
{
    OnMouseMove(this, Shift, X, Y);
}

void TControl::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y)
{
    OnMouseUp(this, Button, Shift, X, Y);
}

namespace {

// The form designer that input to Control goes to first: its form's, while Control is in design
// state; null otherwise.
IDesigner* DesignerOf(const TControl& Control)
{
    if (!Control.IsDesigning())
        return nullptr;
    TCustomForm* Form = Control.GetParentForm();
    return Form ? Form->Designer() : nullptr;
}

bool DesignerTakes(TControl& Control, TDesignMessage::TKind Kind, TMouseButton Button, TShiftState Shift,
                   Integer X, Integer Y)
{
    // The answer is false when there is no designer, so normal handling goes on.
    IDesigner* Designer = DesignerOf(Control);
    if (!Designer)
        return false;
    TDesignMessage Message;
    Message.Kind = Kind;
    Message.Button = Button;
    Message.Shift = Shift;
    Message.Pos = {X, Y};
    return Designer->IsDesignMsg(&Control, Message);
}

} // namespace

void TControl::HandleMouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y)
{
    // The designer sees the press before the enabled check, so a disabled control can still be
    // picked in design state.
    if (DesignerTakes(*this, TDesignMessage::dmMouseDown, Button, Shift, X, Y))
        return;
    if (!InputAllowed())
        return;
    // A windowed control that takes part in Tab takes the focus when clicked.
    auto* Win = dynamic_cast<TWinControl*>(this);
    if (Win && Win->TabStop() && Win->CanFocus() && !Win->Focused()) {
        TControlGuard Guard(*this);
        Win->SetFocus();
        if (Guard.Gone())
            return;
    }
    // The press is recorded only after the focus step has survived, and only for the left button,
    // since only that button makes a click.
    if (Button == mbLeft)
        FMouseDownInside = true;
    MouseDown(Button, Shift, X, Y);
}

void TControl::HandleMouseMove(TShiftState Shift, Integer X, Integer Y)
{
    if (DesignerTakes(*this, TDesignMessage::dmMouseMove, mbLeft, Shift, X, Y))
        return;
    if (!InputAllowed())
        return;
    // The long part of the hint of the control under the mouse is the application's hint (the
    // status bar's text).
    if (Application) {
        TControlGuard Guard(*this);
        // Application->SetHint may run handlers, hence the guard.
        Application->SetHint(GetLongHint(FHint));
        if (Guard.Gone())
            return;
    }
    MouseMove(Shift, X, Y);
}

// The click fires on the release of the left button inside the control after a press on it.
void TControl::HandleMouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y)
{
    if (DesignerTakes(*this, TDesignMessage::dmMouseUp, Button, Shift, X, Y))
        return;
    // The flag is read and cleared before the enabled check, so a press on a control that is
    // disabled before the release cannot turn into a click later.
    bool PressedHere = Button == mbLeft && FMouseDownInside;
    if (Button == mbLeft)
        FMouseDownInside = false;
    if (!InputAllowed())
        return;
    TControlGuard Guard(*this);
    // A release outside the client area cancels the click: with Width 100, a press at (5,5) and a
    // release at (200,5) fire only MouseUp.
    if (PressedHere && ClientRect().Contains({X, Y})) {
        Click();
        if (Guard.Gone())
            return;
    }
    MouseUp(Button, Shift, X, Y);
    // Releasing the right button asks for the context menu.
    if (Button == mbRight && !Guard.Gone())
        PopupContextMenu(*this, {X, Y});
}

void TControl::HandleDblClick(TShiftState Shift, Integer X, Integer Y)
{
    if (DesignerTakes(*this, TDesignMessage::dmDblClick, mbLeft, Shift, X, Y))
        return;
    if (!InputAllowed())
        return;
    // The release that follows a double click must not produce a Click. MouseDown is called
    // directly rather than through HandleMouseDown, so the flag stays false.
    FMouseDownInside = false;
    TControlGuard Guard(*this);
    DblClick();
    if (Guard.Gone())
        return;
    Shift.Include(ssDouble);
    MouseDown(mbLeft, Shift, X, Y);
}

void TControl::HandleClick()
{
    // Simulates a left press and release at the centre, for example (40,15) on an 80 by 30
    // control. It goes through the full routing, so designer, enabled and focus rules all apply.
    Integer X = FWidth / 2, Y = FHeight / 2;
    TControlGuard Guard(*this);
    HandleMouseDown(mbLeft, TShiftState{ssLeft}, X, Y);
    if (!Guard.Gone())
        HandleMouseUp(mbLeft, TShiftState{}, X, Y);
}

// --- Messages ---

LRESULT TControl::Perform(Cardinal Msg, WPARAM WParam, LPARAM LParam)
{
    switch (Msg) {
    case WM_SETTEXT:
        // A null LParam sets empty text. WM_GETTEXTLENGTH counts bytes, without the terminator,
        // and unhandled messages return 0.
        SetText(LParam ? reinterpret_cast<const char*>(LParam) : "");
        return 1;
    case WM_GETTEXT:
        return CopyTextToBuffer(FText, reinterpret_cast<char*>(LParam), WParam);
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(FText.size());
    case WM_ENABLE:
        SetEnabled(WParam != 0);
        return 0;
    default:
        return 0;
    }
}

// --- TWinControl ---

TWinControl::TWinControl(TComponent* AOwner) : TControl(AOwner), FBrush(new TBrush)
{
    // The brush starts with the control's colour, and ColorChanged keeps the two in step.
    FBrush->SetColor(Color());
}

// The children go first, while this control is still whole; then the control leaves its parent
// (so that the parent's tab list forgets it) and its handle.
TWinControl::~TWinControl()
{
    // Each child is taken off the back, the cheap end for EraseLast, and freed only after it has
    // left every list.
    while (!FControls.empty()) {
        TControl* Child = FControls.back();
        RemoveControl(Child);
        Child->Free();
    }
    if (Parent())
        Parent()->RemoveControl(this);
    if (FHandle)
        HandleMap().erase(FHandle);
}

void TWinControl::Notification(TComponent* AComponent, TOperation Operation)
{
    TControl::Notification(AComponent, Operation);
}

void TWinControl::Loaded()
{
    TControl::Loaded();
    // The tab places asked for during loading are settled first, then the layout that was held
    // back during loading runs.
    FixupTabList();
    Realign();
}

// --- Children ---

TControl* TWinControl::Controls(Integer Index) const
{
    // Any index outside 0 to ControlCount() - 1 goes to ListIndexError.
    if (Index < 0 || Index >= ControlCount())
        ListIndexError(Index);
    return FControls[Index];
}

void TWinControl::InsertControl(TControl* AControl)
{
    // A null control, or one that is already a child here, is ignored.
    if (!AControl || AControl->FParent == this)
        return;
    if (AControl->FParent)
        AControl->FParent->RemoveControl(AControl);
    FControls.push_back(AControl);
    // The new child is appended, so it starts on top of the z-order and last in the tab list.
    if (AControl->Align() != alNone)
        FAlignedControls.push_back(AControl);
    AControl->FParent = this;
    if (auto* Win = dynamic_cast<TWinControl*>(AControl)) {
        FTabList.push_back(Win);
        // A tab place stored while the control had no parent is applied now. When either side is
        // still loading, it is left for FixupTabList instead.
        if (Win->FLoadedTabOrder >= 0 && !IsLoading() && !Win->IsLoading()) {
            Win->SetTabOrder(Win->FLoadedTabOrder);
            Win->FLoadedTabOrder = -1;
        }
    }
    // FParent has to be set first, since each of these reads it.
    AControl->ParentFontChanged();
    AControl->ParentColorChanged();
    AControl->ParentShowHintChanged();
    AControl->NotifyPeer(pcParent);
    if (Peer())
        ::CreatePeers(*AControl);
    // Passing the new control makes it go first among equals in its alignment.
    RealignFor(AControl);
}

void TWinControl::RemoveControl(TControl* AControl)
{
    if (!AControl || AControl->FParent != this)
        return;
    // The form is told while FParent is still set, so GetParentForm can still reach it through
    // this control. The true flag means the control is leaving.
    if (TCustomForm* Form = GetParentForm())
        Form->DefocusControl(AControl, true);
    // Children usually go last first (an owner frees its components from the last), so each list
    // is searched from its end.
    EraseLast(FControls, AControl);
    EraseLast(FAlignedControls, AControl);
    if (auto* Win = dynamic_cast<TWinControl*>(AControl))
        EraseLast(FTabList, Win);
    AControl->FParent = nullptr;
    // The subtree's peers go before the parent, so a detached control never keeps a peer.
    ReleasePeers(*AControl);
    if (!IsDestroying())
        RealignFor(nullptr);
}

bool TWinControl::ContainsControl(const TControl* Control) const
{
    return IsInside(Control, this);
}

TControl* TWinControl::ControlAtPos(TPoint Pos, bool AllowDisabled) const
{
    // Searches the direct children from the top of the z-order down and skips invisible ones;
    // disabled ones are skipped unless AllowDisabled. Returns null when no child contains Pos.
    for (auto It = FControls.rbegin(); It != FControls.rend(); ++It) {
        TControl* C = *It;
        if (C->Visible() && (AllowDisabled || C->Enabled()) && C->BoundsRect().Contains(Pos))
            return C;
    }
    return nullptr;
}

// As the designer writes them: the controls without a window of their own first, then the
// windowed ones, each in their order; on the root the components that are no controls last.
void TWinControl::GetChildren(const std::function<void(TComponent*)>& Proc, TComponent* Root)
{
    // Two passes over the z-order list, the first for controls without a window and the second for
    // windowed ones, each limited to children owned by Root.
    for (bool Windowed : {false, true})
        for (TControl* C : FControls)
            if (C->Owner() == Root && (dynamic_cast<TWinControl*>(C) != nullptr) == Windowed)
                Proc(C);
    if (Root != this)
        return;
    // Only owned components that do not report a parent, so controls already passed above are not
    // passed twice.
    for (Integer I = 0; I < ComponentCount(); ++I) {
        TComponent* Owned = Components(I);
        if (!Owned->HasParent())
            Proc(Owned);
    }
}

// --- Alignment ---

void TWinControl::AlignedControlsChanged()
{
    // Rebuilt in z-order, which the layout uses to break ties.
    FAlignedControls.clear();
    for (TControl* C : FControls)
        if (C->Align() != alNone)
            FAlignedControls.push_back(C);
}

void TWinControl::Realign()
{
    RealignFor(nullptr);
}

void TWinControl::EnableAlign()
{
    // The counter never goes below 0. The layout runs only when the last level is released and
    // something asked for it in the meantime.
    if (FAlignLevel > 0 && --FAlignLevel == 0 && FRealignPending)
        Realign();
}

void TWinControl::SetBorderWidth(Integer Value)
{
    if (FBorderWidth == Value)
        return;
    FBorderWidth = Value;
    NotifyPeer(pcBorder);
    // The border shrinks the layout area on every side, so the children have to be placed again.
    Realign();
}

void TWinControl::BoundsChanged()
{
    Realign();
}

void TWinControl::RealignFor(TControl* AControl)
{
    // While deferred, the request only leaves a mark, which EnableAlign or a later RealignFor
    // clears by running the layout.
    if (FAlignLevel > 0 || IsLoading() || IsDestroying()) {
        FRealignPending = true;
        return;
    }
    // A child's SetBounds during the layout calls back here. That call is dropped and not marked
    // pending, since the running layout covers it.
    if (FRealigning)
        return;
    FRealignPending = false;
    TValueScope<bool> Realigning(FRealigning, true);
    TRect Area = ClientRect();
    // Client area 200 by 100 with BorderWidth 5 gives the layout area (5,5)-(195,95).
    InflateRect(Area, -FBorderWidth, -FBorderWidth);
    AlignControls(AControl, Area);
}

namespace {

// Whether C1 goes before C2 among the controls of one alignment: the order in which they are
// stacked from the edge they cling to.
bool AlignsBefore(const TControl* C1, const TControl* C2, TAlign Align)
{
    // Top and left controls stack by their near edge, bottom and right ones by their far edge. For
    // alBottom, a control whose bottom is at 100 goes before one whose bottom is at 80, so it is
    // placed at the very bottom and the other above it. Ties give true for bottom and right but
    // false for top and left.
    switch (Align) {
    case alTop:
        return C1->Top() < C2->Top();
    case alBottom:
        return C1->Top() + C1->Height() >= C2->Top() + C2->Height();
    case alLeft:
        return C1->Left() < C2->Left();
    case alRight:
        return C1->Left() + C1->Width() >= C2->Left() + C2->Width();
    default:
        return false;
    }
}

// The visible children of one alignment in stacking order; the control whose change asked for
// the layout goes first among equals. Aligned holds the parent's aligned children in order.
std::vector<TControl*> ControlsAligned(const TWinControl& Parent, const std::vector<TControl*>& Aligned, TAlign Align,
                                       TControl* AControl)
{
    std::vector<TControl*> List;
    auto Qualifies = [&](TControl* C) { return C->Align() == Align && C->Visible(); };
    if (AControl && AControl->Parent() == &Parent && Qualifies(AControl))
        List.push_back(AControl);
    for (TControl* C : Aligned) {
        if (C == AControl || !Qualifies(C))
            continue;
        // Each control is inserted before the first entry it stacks before, which keeps the
        // existing order for ties and lets a later control push ahead of AControl.
        auto Before = std::find_if(List.begin(), List.end(), [&](TControl* E) { return AlignsBefore(C, E, Align); });
        List.insert(Before, C);
    }
    return List;
}

// Places C against one edge of Area and takes its room from Area.
void PlaceAligned(TControl* C, TAlign Align, TRect& Area)
{
    // An area that has run out of room gives a width or height of 0, never a negative one.
    Integer AreaWidth = std::max(Area.Width(), 0);
    Integer AreaHeight = std::max(Area.Height(), 0);
    switch (Align) {
    case alTop:
        C->SetBounds(Area.Left, Area.Top, AreaWidth, C->Height());
        // The room is taken using the height SetBounds actually left, after the limits: a control
        // 30 high with MinHeight 40 moves Area.Top down by 40.
        Area.Top += C->Height();
        break;
    case alBottom:
        C->SetBounds(Area.Left, Area.Bottom - C->Height(), AreaWidth, C->Height());
        Area.Bottom -= C->Height();
        break;
    case alLeft:
        C->SetBounds(Area.Left, Area.Top, C->Width(), AreaHeight);
        Area.Left += C->Width();
        break;
    case alRight:
        C->SetBounds(Area.Right - C->Width(), Area.Top, C->Width(), AreaHeight);
        Area.Right -= C->Width();
        break;
    case alClient:
        // alClient does not shrink Area, so several client controls share the same rectangle and
        // overlap.
        C->SetBounds(Area.Left, Area.Top, AreaWidth, AreaHeight);
        break;
    default:
        break;
    }
}

} // namespace

// Top, then bottom, left, right and client controls each take their room from what is left.
void TWinControl::AlignControls(TControl* AControl, TRect& Rect)
{
    if (FAlignedControls.empty())
        return;
    // Placing a child may realign nothing here (the layout is running), but work on a copy all
    // the same: a handler may change the children.
    const std::vector<TControl*> Aligned = FAlignedControls;
    // Rect is the area passed in by RealignFor and shrinks as each control takes its room.
    for (TAlign Align : {alTop, alBottom, alLeft, alRight, alClient})
        for (TControl* C : ControlsAligned(*this, Aligned, Align, AControl))
            PlaceAligned(C, Align, Rect);
}

// --- Font and colour of the children ---

void TWinControl::FontChanged()
{
    TControl::FontChanged();
    for (TControl* Child : FControls)
        Child->ParentFontChanged();
}

void TWinControl::ColorChanged()
{
    // The brush is updated before the peer hears and before the children reread the colour.
    FBrush->SetColor(Color());
    TControl::ColorChanged();
    for (TControl* Child : FControls)
        Child->ParentColorChanged();
}

// --- Tab order ---

Integer TWinControl::TabOrder() const
{
    // A parentless control reports the place it asked for; a control missing from its parent's
    // list reports -1.
    if (!Parent())
        return FLoadedTabOrder;
    const auto& List = Parent()->FTabList;
    auto It = std::find(List.begin(), List.end(), this);
    return It == List.end() ? -1 : static_cast<Integer>(It - List.begin());
}

// A value out of range puts the control last. While a form definition is read, the order asked
// for is also kept, for FixupTabList: controls read later may take lower places.
void TWinControl::SetTabOrder(Integer Value)
{
    // While loading, the value is kept for FixupTabList but still applied at once when there is a
    // parent.
    if (IsLoading() || !Parent()) {
        FLoadedTabOrder = Value;
        if (!Parent())
            return;
    }
    auto& List = Parent()->FTabList;
    auto It = std::find(List.begin(), List.end(), this);
    if (It == List.end())
        return;
    List.erase(It);
    if (Value < 0 || Value > static_cast<Integer>(List.size()))
        Value = static_cast<Integer>(List.size());
    // With [A,B,C], C.SetTabOrder(0) erases C to get [A,B] and inserts it to give [C,A,B]. A value
    // of 7 is larger than the remaining size of 2, so C goes to the end.
    List.insert(List.begin() + Value, this);
    NotifyPeer(pcTabOrder);
}

// Each control that asked for a place in range takes it, in the order of the places; a control
// that asked for none (a status bar, which publishes no TabOrder) keeps its slot among the others.
void TWinControl::FixupTabList()
{
    const size_t Count = FTabList.size();
    std::vector<TWinControl*> Slots(Count, nullptr);
    // The first control to claim a place takes it. A later control asking for the same place is
    // treated like one that asked for none.
    for (TWinControl* W : FTabList)
        if (W->FLoadedTabOrder >= 0 && static_cast<size_t>(W->FLoadedTabOrder) < Count && !Slots[W->FLoadedTabOrder])
            Slots[W->FLoadedTabOrder] = W;
    for (size_t I = 0; I < Count; ++I)
        if (TWinControl* W = Slots[I]) {
            // [A asks 2, B none, C asks 0] fills Slots as [C, empty, A]. Placing C gives [C,A,B]
            // and placing A gives [C,B,A], so B keeps the middle slot.
            std::erase(FTabList, W);
            FTabList.insert(FTabList.begin() + static_cast<std::ptrdiff_t>(I), W);
        }
    for (TWinControl* W : FTabList) {
        // Every request is cleared, so a later SetParent does not apply it again.
        W->FLoadedTabOrder = -1;
        W->NotifyPeer(pcTabOrder);
    }
}

std::vector<TWinControl*> TWinControl::TabList() const
{
    // Returns a copy, so callers cannot change the order.
    return FTabList;
}

void TWinControl::CollectTabOrder(std::vector<TWinControl*>& List) const
{
    // Depth first: each control comes straight before all the windowed controls inside it.
    for (TWinControl* W : FTabList) {
        List.push_back(W);
        W->CollectTabOrder(List);
    }
}

// Walks the tab order of everything inside this control, cyclically, from Current; Current itself
// is the answer when nothing else qualifies.
TWinControl* TWinControl::FindNextControl(TWinControl* Current, bool GoForward, bool CheckTabStop,
                                          bool CheckParent) const
{
    std::vector<TWinControl*> List;
    CollectTabOrder(List);
    if (List.empty())
        return nullptr;
    const Integer Count = static_cast<Integer>(List.size());
    auto Found = std::find(List.begin(), List.end(), Current);
    // When Current is absent, the walk starts one step before the first entry, so moving forward
    // from Count - 1 lands on index 0 and moving back from 0 lands on the last entry. The loop
    // visits every entry once and ends on Start, and returns null when none qualifies.
    Integer Start = Found != List.end() ? static_cast<Integer>(Found - List.begin()) : (GoForward ? Count - 1 : 0);
    Integer I = Start;
    do {
        I = GoForward ? (I + 1) % Count : (I + Count - 1) % Count;
        TWinControl* Candidate = List[I];
        if (Candidate->CanFocus() && (!CheckTabStop || Candidate->TabStop()) &&
            (!CheckParent || Candidate->Parent() == this))
            return Candidate;
    } while (I != Start);
    return nullptr;
}

void TWinControl::SelectNext(TWinControl* Current, bool GoForward, bool CheckTabStop)
{
    // Without the tab-stop test the search stays among the direct children; with it, it covers the
    // whole tree.
    if (TWinControl* Next = FindNextControl(Current, GoForward, CheckTabStop, !CheckTabStop))
        Next->SetFocus();
}

// --- Focus ---

// The control and its parents up to the form are visible and enabled, and the form is enabled.
bool TWinControl::CanFocus() const
{
    TCustomForm* Form = GetParentForm();
    if (!Form || !Form->Enabled())
        return false;
    // The walk stops before the form, so only the form's enabled state counts, not its visibility.
    // For the form itself the loop never runs.
    for (const TControl* C = this; C && C != Form; C = C->Parent())
        if (!C->Visible() || !C->Enabled())
            return false;
    return true;
}

bool TWinControl::Focused() const
{
    TCustomForm* Form = GetParentForm();
    // The form itself never counts as focused by this test.
    return Form && Form != this && Form->ActiveControl() == this;
}

void TWinControl::SetFocus()
{
    TCustomForm* Form = GetParentForm();
    if (!Form)
        throw EInvalidOperation(Format("Control '%s' has no parent window", {Name()}));
    // A child's focus is handled by the form's SetActiveControl. Only a form focusing itself
    // reaches the visibility checks, the peer and the activation.
    if (Form != this) {
        Form->SetActiveControl(this);
        return;
    }
    if (!Visible() || !Enabled())
        throw EInvalidOperation("Cannot focus a disabled or invisible window");
    if (Peer())
        Peer()->SetFocus();
    Form->HandleActivate(true);
}

void TWinControl::DoEnter()
{
    OnEnter(this);
}

void TWinControl::DoExit()
{
    OnExit(this);
}

void TWinControl::HandleFocusIn()
{
    TCustomForm* Form = GetParentForm();
    // Keeps ActiveControl in step with focus that the backend reports, ignoring controls that
    // cannot take the focus.
    if (Form && Form != this && CanFocus())
        Form->SetActiveControl(this);
}

void TWinControl::HandleFocusOut() {}

// --- Keyboard ---
//
// A key whose handler freed the control is used up: the handlers clear Key, so that the
// overrides, which go on only with a key left (`if (Key == 0) return`), leave the freed control
// alone.

void TWinControl::KeyDown(Word& Key, TShiftState Shift)
{
    TControlGuard Guard(*this);
    OnKeyDown(this, Key, Shift);
    if (Guard.Gone())
        Key = 0;
}

void TWinControl::KeyUp(Word& Key, TShiftState Shift)
{
    TControlGuard Guard(*this);
    OnKeyUp(this, Key, Shift);
    if (Guard.Gone())
        Key = 0;
}

void TWinControl::KeyPress(char& Key)
{
    TControlGuard Guard(*this);
    OnKeyPress(this, Key);
    if (Guard.Gone())
        Key = 0;
}

void TWinControl::TypeText(const String& Text)
{
    TControlGuard Guard(*this);
    for (char C : Text) {
        // Only single-byte characters reach KeyPress, which gets a copy, so changes to the key do
        // not alter Text. A multi-byte character passed here does nothing in this base version.
        if (static_cast<unsigned char>(C) < 0x80)
            KeyPress(C);
        if (Guard.Gone())
            return;
    }
}

bool TWinControl::WantsKey(Word, TShiftState) const
{
    // The base control claims no key, so every key left over goes to the Tab and dialog handling.
    return false;
}

void TControl::DialogKey(Word&, TShiftState) {}

// A child that answers the key may free the form (a button's OnClick): the key is 0 then, and the
// loop ends before it looks at this control again.
void TWinControl::DialogKey(Word& Key, TShiftState Shift)
{
    TControlGuard Guard(*this);
    // Children are asked in z-order, and windowed ones ask their own children in turn. A child
    // that sets Key to 0 ends the search, and the size is read again on each pass.
    for (std::size_t I = 0; Key != 0 && I < FControls.size(); ++I) {
        FControls[I]->DialogKey(Key, Shift);
        if (Guard.Gone()) {
            Key = 0;
            return;
        }
    }
}

// The form sees the key first when it previews keys, then the menus' shortcuts, then the control;
// a key the control neither swallowed nor wants moves the focus (Tab) or goes to the form's
// buttons (Return, Escape).
bool TWinControl::HandleKeyDown(Word Key, TShiftState Shift)
{
    // In design state every key goes to the designer and counts as handled, whatever the designer
    // answers.
    if (IDesigner* Designer = DesignerOf(*this)) {
        TDesignMessage Message;
        Message.Kind = TDesignMessage::dmKeyDown;
        Message.Shift = Shift;
        Message.Key = Key;
        Designer->IsDesignMsg(this, Message);
        return true;
    }
    if (!InputAllowed())
        return false;
    TControlGuard Guard(*this);
    TCustomForm* Form = GetParentForm();
    if (Form && Form != this && Form->KeyPreview()) {
        static_cast<TWinControl*>(Form)->KeyDown(Key, Shift);
        if (Key == 0 || Guard.Gone())
            return true;
    }
    // A key that matches a menu shortcut counts as handled. The guard is checked afterwards
    // because the shortcut's handler may have freed the control.
    if (Form && Form->IsShortCut(Key, Shift))
        return true;
    if (Guard.Gone())
        return true;
    KeyDown(Key, Shift);
    if (Key == 0 || Guard.Gone())
        return true;
    // False means the key was not handled: there is no form to handle it, or the control wants the
    // key for itself.
    if (!Form || WantsKey(Key, Shift))
        return false;
    // Tab without Ctrl or Alt moves the focus, backwards when Shift is held, starting from the
    // form's active control.
    if (Key == VK_TAB && !Shift.Contains(ssCtrl) && !Shift.Contains(ssAlt)) {
        Form->SelectNext(Form->ActiveControl() ? Form->ActiveControl() : this, !Shift.Contains(ssShift), true);
        return true;
    }
    static_cast<TWinControl*>(Form)->DialogKey(Key, Shift);
    // The key counts as handled only when a dialog-key handler has used it up.
    return Key == 0;
}

void TWinControl::HandleKeyUp(Word Key, TShiftState Shift)
{
    // Unlike key down, the designer gets no message here; the key is simply dropped.
    if (!InputAllowed() || DesignerOf(*this))
        return;
    TControlGuard Guard(*this);
    TCustomForm* Form = GetParentForm();
    if (Form && Form != this && Form->KeyPreview()) {
        static_cast<TWinControl*>(Form)->KeyUp(Key, Shift);
        if (Key == 0 || Guard.Gone())
            return;
    }
    KeyUp(Key, Shift);
}

void TWinControl::HandleKeyPress(char Key)
{
    if (!InputAllowed() || DesignerOf(*this))
        return;
    TControlGuard Guard(*this);
    TCustomForm* Form = GetParentForm();
    if (Form && Form != this && Form->KeyPreview()) {
        static_cast<TWinControl*>(Form)->KeyPress(Key);
        if (Key == 0 || Guard.Gone())
            return;
    }
    KeyPress(Key);
}

// ASCII characters go one by one through HandleKeyPress (so that the form's preview sees them);
// each other UTF-8 character goes whole to TypeText.
void TWinControl::HandleTypeText(const String& Text)
{
    if (!InputAllowed() || DesignerOf(*this))
        return;
    TControlGuard Guard(*this);
    std::size_t I = 0;
    while (I < Text.size() && !Guard.Gone()) {
        auto Lead = static_cast<unsigned char>(Text[I]);
        if (Lead < 0x80) {
            HandleKeyPress(Text[I]);
            ++I;
            continue;
        }
        // The lead byte gives the length: 0xF0 and above gives 4, 0xE0 and above 3, 0xC0 and above
        // 2, and a stray continuation byte counts as 1 on its own. "é", with lead 0xC3, goes as 2
        // bytes. substr shortens a sequence cut off at the end of Text.
        std::size_t Length = Lead >= 0xF0 ? 4 : Lead >= 0xE0 ? 3 : Lead >= 0xC0 ? 2 : 1;
        TypeText(Text.substr(I, Length));
        I += Length;
    }
}

// --- Handle, messages, dropped files ---

HWND TWinControl::Handle() const
{
    // A handle is given out on first request and registered, even from this const method, and
    // stays the same for the control's lifetime.
    if (!FHandle) {
        FHandle = NextHandle++;
        HandleMap()[FHandle] = const_cast<TWinControl*>(this);
    }
    return FHandle;
}

TWinControl* FindControl(HWND Handle)
{
    // Null for a handle never given out, or one whose control has been destroyed.
    auto It = HandleMap().find(Handle);
    return It == HandleMap().end() ? nullptr : It->second;
}

LRESULT TWinControl::Perform(Cardinal Msg, WPARAM WParam, LPARAM LParam)
{
    if (Msg == WM_DROPFILES) {
        // WParam carries the target's handle, as HandleDropFiles sends it.
        WMDropFiles(static_cast<HWND>(WParam));
        return 0;
    }
    if (Msg == WM_KEYDOWN || Msg == WM_KEYUP) {
        Word Key = static_cast<Word>(WParam);
        // Key messages go straight to KeyDown and KeyUp with an empty shift state, so form
        // preview, shortcuts and Tab handling are all skipped.
        if (Msg == WM_KEYDOWN)
            KeyDown(Key, {});
        else
            KeyUp(Key, {});
        return 0;
    }
    return TControl::Perform(Msg, WParam, LParam);
}

void TWinControl::WMDropFiles(HWND) {}

void TWinControl::HandleDropFiles(const std::vector<String>& Files, TPoint)
{
    if (!InputAllowed())
        return;
    TWinControl* Target = this;
    // The drop goes to the nearest control, this one or an ancestor, that accepts files, and is
    // dropped when none does. The drop point is not used.
    while (Target && !Target->AcceptsFiles())
        Target = Target->Parent();
    if (!Target)
        return;
    // The files are stored on the target before the message, so that a WMDropFiles override can
    // read FDroppedFiles.
    Target->FDroppedFiles = Files;
    Target->Perform(WM_DROPFILES, Target->Handle(), 0);
}

// --- Controls that paint themselves ---

TGraphicControl::TGraphicControl(TComponent* AOwner) : TControl(AOwner), FCanvas(new TCanvas) {}
TGraphicControl::~TGraphicControl() = default;

TCustomControl::TCustomControl(TComponent* AOwner) : TWinControl(AOwner), FCanvas(new TCanvas) {}
TCustomControl::~TCustomControl() = default;

namespace {

// Lends the canvas the device for one paint.
class TPaintScope {
public:
    // Prepares the canvas with the control's font and colour, then lends it the device with the
    // clip rectangle.
    TPaintScope(TCanvas& Canvas, const TControl& Control, TCanvasDevice& Device, const TRect& Clip)
        : FCanvas(Canvas)
    {
        FCanvas.SetFont(Control.Font());
        FCanvas.Brush()->SetColor(Control.Color());
        FCanvas.SetDevice(&Device, Clip);
    }
    // The device is taken back when the scope ends, even if Paint throws, so the canvas keeps no
    // pointer to it between paints.
    ~TPaintScope() { FCanvas.SetDevice(nullptr, TRect{}); }
    TPaintScope(const TPaintScope&) = delete;
    TPaintScope& operator=(const TPaintScope&) = delete;

private:
    TCanvas& FCanvas;
};

} // namespace

void PaintControl(TControl& Control, TCanvasDevice& Device, const TRect& ClipRect)
{
    // The branches are tried in order, and a control matching one never reaches the next. A
    // control that matches none paints nothing.
    if (auto* Graphic = dynamic_cast<TGraphicControl*>(&Control)) {
        TPaintScope Scope(*Graphic->Canvas(), Control, Device, ClipRect);
        Graphic->Paint();
    } else if (auto* Custom = dynamic_cast<TCustomControl*>(&Control)) {
        TPaintScope Scope(*Custom->Canvas(), Control, Device, ClipRect);
        Custom->Paint();
    } else if (auto* Form = dynamic_cast<TCustomForm*>(&Control)) {
        TPaintScope Scope(*Form->Canvas(), Control, Device, ClipRect);
        Form->OnPaint(Form);
    }
}

// --- Hints ---

String GetShortHint(const String& Hint)
{
    // The first '|' splits the hint: "Open|Opens a file" gives "Open" here and "Opens a file" from
    // GetLongHint. Without a bar, both give the whole hint.
    auto Bar = Hint.find('|');
    return Bar == String::npos ? Hint : Hint.substr(0, Bar);
}

String GetLongHint(const String& Hint)
{
    auto Bar = Hint.find('|');
    // Only the first bar splits, so the long part of "a|b|c" is "b|c".
    return Bar == String::npos ? Hint : Hint.substr(Bar + 1);
}
