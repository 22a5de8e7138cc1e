/*
 * Implements panel, bevel, image, splitter, paint box, radio group, timer, shape and labeled-edit
 * controls, each declaring its streamed properties and painting through its canvas. Frame3D draws
 * the nested bevel rings the panel and splitter paint with. The splitter finds its neighbour on
 * mouse down, computes limits, then resizes it on move or release, and the radio group keeps one
 * child TRadioButton per item string and syncs ItemIndex both ways. The timer restarts a backend
 * timer whenever its settings or loading state change, and the labeled edit repositions its
 * TBoundLabel whenever either of them moves.
 */
#include "vcl/ExtCtrls.h"

#include "vcl/Backend.h"
#include "vcl/SysUtils.h"
#include "vcl/Windows.h"

#include <algorithm>

VCL_IMPLEMENT_CLASS(TCustomPanel);
VCL_IMPLEMENT_CLASS(TPanel);
VCL_IMPLEMENT_CLASS(TBevel);
VCL_IMPLEMENT_CLASS(TImage);
VCL_IMPLEMENT_CLASS(TSplitter);
VCL_IMPLEMENT_CLASS(TPaintBox);
VCL_IMPLEMENT_CLASS(TCustomRadioGroup);
VCL_IMPLEMENT_CLASS(TRadioGroup);
VCL_IMPLEMENT_CLASS(TTimer);

using stdctrls_detail::PublishAll;

void RegisterExtCtrls()
{
    // Registers the nine published classes; the Custom base classes and TBoundLabel are not
    // registered here.
    RegisterClasses({TPanel::StaticClass(), TBevel::StaticClass(), TImage::StaticClass(), TSplitter::StaticClass(),
                     TPaintBox::StaticClass(), TRadioGroup::StaticClass(), TTimer::StaticClass(),
                     TShape::StaticClass(), TLabeledEdit::StaticClass()});
}

// Draws Width nested one-pixel rings, top and left in TopColor, bottom and right in BottomColor,
// and shrinks Rect by one per ring so it returns the area inside the frame. Example: {0, 0, 10,
// 10} with Width 2 draws rings at 0..9 and 1..8 and returns {2, 2, 8, 8}; a Width of 0 or less
// draws nothing.
void Frame3D(TCanvas* Canvas, TRect& Rect, TColor TopColor, TColor BottomColor, Integer Width)
{
    Canvas->Pen()->SetWidth(1);
    // Right and Bottom are exclusive, so the lines run on the last pixel inside; both are restored
    // after the loop.
    --Rect.Bottom;
    --Rect.Right;
    for (; Width > 0; --Width) {
        Canvas->Pen()->SetColor(TopColor);
        Canvas->MoveTo(Rect.Left, Rect.Bottom);
        Canvas->LineTo(Rect.Left, Rect.Top);
        Canvas->LineTo(Rect.Right, Rect.Top);
        Canvas->Pen()->SetColor(BottomColor);
        Canvas->LineTo(Rect.Right, Rect.Bottom);
        // Runs one past Left so the bottom line also covers the pixel at Left.
        Canvas->LineTo(Rect.Left - 1, Rect.Bottom);
        InflateRect(Rect, -1, -1);
    }
    ++Rect.Bottom;
    ++Rect.Right;
}

namespace {

// The light and dark edges of a raised or lowered bevel.
void BevelColors(TBevelCut Cut, TColor& Top, TColor& Bottom)
{
    // Anything but bvLowered gets the raised colours; Paint calls this only for bevels other than
    // bvNone.
    Top = Cut == bvLowered ? clBtnShadow : clBtnHighlight;
    Bottom = Cut == bvLowered ? clBtnHighlight : clBtnShadow;
}

Integer TextHeightOf(const TFont& Font)
{
    // Measured through the backend, so it needs no canvas, as when buttons are arranged outside
    // Paint.
    return Backend().TextExtent("0", Font).cy;
}

} // namespace

// --- TCustomPanel ---

void TCustomPanel::DeclareProperties(TClassInfo& c)
{
    c.Declare("Alignment", &TCustomPanel::Alignment, &TCustomPanel::SetAlignment).Default(taCenter);
    c.Declare("BevelInner", &TCustomPanel::BevelInner, &TCustomPanel::SetBevelInner).Default(bvNone);
    c.Declare("BevelOuter", &TCustomPanel::BevelOuter, &TCustomPanel::SetBevelOuter).Default(bvRaised);
    c.Declare("BevelWidth", &TCustomPanel::BevelWidth, &TCustomPanel::SetBevelWidth).Default(1);
    c.Declare("BorderStyle", &TCustomPanel::BorderStyle, &TCustomPanel::SetBorderStyle).Default(bsNone);
    c.Declare("FullRepaint", &TCustomPanel::FullRepaint, &TCustomPanel::SetFullRepaint).Default(true);
    c.Declare("OnResize", &TCustomPanel::OnResize, &TCustomPanel::OnResize);
}

void TPanel::DeclareProperties(TClassInfo& c)
{
    PublishAll(c, {"Align", "Alignment", "Anchors", "BevelInner", "BevelOuter", "BevelWidth", "BorderWidth",
                   "BorderStyle", "Caption", {"Color", clBtnFace}, "Ctl3D", "Enabled", "FullRepaint", "Font",
                   "ParentColor", "ParentFont", "ParentShowHint", "PopupMenu", "ShowHint", "TabOrder", "TabStop",
                   "Visible", "OnClick", "OnDblClick", "OnDragDrop", "OnDragOver", "OnEnter", "OnExit",
                   "OnMouseDown", "OnMouseMove", "OnMouseUp", "OnResize"});
}

TCustomPanel::TCustomPanel(TComponent* AOwner) : TCustomControl(AOwner)
{
    // Default size 185 x 41 in the button-face colour.
    SetBounds(0, 0, 185, 41);
    SetColor(clBtnFace);
}

void TCustomPanel::SetAlignment(TAlignment Value)
{
    if (FAlignment == Value)
        return;
    FAlignment = Value;
    Invalidate();
}

void TCustomPanel::SetBevelInner(TPanelBevel Value)
{
    if (FBevelInner == Value)
        return;
    FBevelInner = Value;
    // Realign because AlignControls insets children by the bevel widths.
    Realign();
    Invalidate();
}

void TCustomPanel::SetBevelOuter(TPanelBevel Value)
{
    if (FBevelOuter == Value)
        return;
    FBevelOuter = Value;
    Realign();
    Invalidate();
}

void TCustomPanel::SetBevelWidth(Integer Value)
{
    // At least 1: a Value of 0 or below becomes 1.
    Value = std::max(Value, 1);
    if (FBevelWidth == Value)
        return;
    FBevelWidth = Value;
    Realign();
    Invalidate();
}

void TCustomPanel::SetBorderStyle(TBorderStyle Value)
{
    if (FBorderStyle == Value)
        return;
    FBorderStyle = Value;
    // The peer is told of the border change before the repaint.
    NotifyPeer(pcBorder);
    Invalidate();
}

void TCustomPanel::AlignControls(TControl* AControl, TRect& Rect)
{
    // Each bevel that is not bvNone takes BevelWidth off every side before the base class aligns
    // children; BevelWidth 2 with both bevels set insets them by 4.
    Integer BevelSize = 0;
    if (FBevelOuter != bvNone)
        BevelSize += FBevelWidth;
    if (FBevelInner != bvNone)
        BevelSize += FBevelWidth;
    InflateRect(Rect, -BevelSize, -BevelSize);
    TCustomControl::AlignControls(AControl, Rect);
}

void TCustomPanel::BoundsChanged()
{
    TCustomControl::BoundsChanged();
    // OnResize is held back while the form is still loading.
    if (!IsLoading())
        OnResize(this);
}

// The outer bevel, the border in the panel's colour, the inner bevel, then the caption centred
// vertically and placed by Alignment.
void TCustomPanel::Paint()
{
    TCanvas& C = *Canvas();
    TRect R = ClientRect();
    TColor Top, Bottom;
    if (FBorderStyle == bsSingle)
        Frame3D(&C, R, clWindowFrame, clWindowFrame, 1);
    if (FBevelOuter != bvNone) {
        BevelColors(FBevelOuter, Top, Bottom);
        Frame3D(&C, R, Top, Bottom, FBevelWidth);
    }
    // The border rings are drawn in the panel's own colour, so BorderWidth reads as a plain margin
    // between the two bevels.
    Frame3D(&C, R, Color(), Color(), BorderWidth());
    if (FBevelInner != bvNone) {
        BevelColors(FBevelInner, Top, Bottom);
        Frame3D(&C, R, Top, Bottom, FBevelWidth);
    }
    C.Brush()->SetColor(Color());
    C.Brush()->SetStyle(bsSolid);
    // Fills what remains inside all rings; with an empty caption painting stops here.
    C.FillRect(R);
    if (Caption().empty())
        return;
    C.Brush()->SetStyle(bsClear);
    C.SetFont(Font());
    const Integer FontHeight = C.TextHeight("W");
    // Centres one text line in the inner area: Top 2, Bottom 39 and a 13-pixel font give Top 14
    // and Bottom 27.
    R.Top = (R.Bottom + R.Top - FontHeight) / 2;
    R.Bottom = R.Top + FontHeight;
    // taLeftJustify adds no flag and so draws at the left.
    Cardinal Format = DT_EXPANDTABS | DT_VCENTER;
    if (FAlignment == taCenter)
        Format |= DT_CENTER;
    else if (FAlignment == taRightJustify)
        Format |= DT_RIGHT;
    DrawText(&C, Caption(), R, Format);
}

// --- TBevel ---

void TBevel::DeclareProperties(TClassInfo& c)
{
    c.Declare("Shape", &TBevel::Shape, &TBevel::SetShape).Default(bsBox);
    c.Declare("Style", &TBevel::Style, &TBevel::SetStyle).Default(bsLowered);
    PublishAll(c, {"Align", "Anchors", "ParentShowHint", "Shape", "ShowHint", "Style", "Visible"});
}

TBevel::TBevel(TComponent* AOwner) : TGraphicControl(AOwner)
{
    // Default size 50 x 50.
    SetBounds(0, 0, 50, 50);
}

void TBevel::SetShape(TBevelShape Value)
{
    if (FShape == Value)
        return;
    FShape = Value;
    Invalidate();
}

void TBevel::SetStyle(TBevelStyle Value)
{
    if (FStyle == Value)
        return;
    FStyle = Value;
    Invalidate();
}

void TBevel::Paint()
{
    TCanvas& C = *Canvas();
    C.Pen()->SetWidth(1);
    // Lowered puts the shadow colour first, on the top and left, and raised puts the highlight
    // there.
    TColor Color1 = FStyle == bsLowered ? clBtnShadow : clBtnHighlight;
    TColor Color2 = FStyle == bsLowered ? clBtnHighlight : clBtnShadow;
    auto Line = [&C](TColor Color, Integer X1, Integer Y1, Integer X2, Integer Y2) {
        C.Pen()->SetColor(Color);
        C.MoveTo(X1, Y1);
        C.LineTo(X2, Y2);
    };
    // The top and left edges in the first colour, the bottom and right ones in the second.
    auto BevelRect = [&](const TRect& R, TColor First, TColor Second) {
        C.Pen()->SetColor(First);
        C.MoveTo(R.Left, R.Bottom);
        C.LineTo(R.Left, R.Top);
        C.LineTo(R.Right, R.Top);
        C.Pen()->SetColor(Second);
        C.LineTo(R.Right, R.Bottom);
        C.LineTo(R.Left, R.Bottom);
    };
    const Integer W = Width(), H = Height();
    switch (FShape) {
    case bsBox:
        // W - 1 and H - 1 are the last pixel column and row inside the control.
        BevelRect(Rect(0, 0, W - 1, H - 1), Color1, Color2);
        break;
    case bsFrame:
        // Two offset rectangles: the second-colour one shifted down and right by a pixel, then the
        // first-colour one at the origin drawn over it, giving a doubled outline.
        BevelRect(Rect(1, 1, W - 1, H - 1), Color2, Color2);
        BevelRect(Rect(0, 0, W - 2, H - 2), Color1, Color1);
        break;
    case bsTopLine:
        // Each line shape is two one-pixel lines along one edge; the first colour is the outer
        // line for top and left and the inner line for bottom and right.
        Line(Color1, 0, 0, W, 0);
        Line(Color2, 0, 1, W, 1);
        break;
    case bsBottomLine:
        Line(Color1, 0, H - 2, W, H - 2);
        Line(Color2, 0, H - 1, W, H - 1);
        break;
    case bsLeftLine:
        Line(Color1, 0, 0, 0, H);
        Line(Color2, 1, 0, 1, H);
        break;
    case bsRightLine:
        Line(Color1, W - 2, 0, W - 2, H);
        Line(Color2, W - 1, 0, W - 1, H);
        break;
    case bsSpacer:
        // bsSpacer takes space but paints nothing.
        break;
    }
}

// --- TImage ---

void TImage::DeclareProperties(TClassInfo& c)
{
    c.Declare("AutoSize", &TImage::AutoSize, &TImage::SetAutoSize).Default(false);
    c.Declare("Center", &TImage::Center, &TImage::SetCenter).Default(false);
    c.Declare("IncrementalDisplay", &TImage::IncrementalDisplay, &TImage::SetIncrementalDisplay).Default(false);
    c.Declare("Picture", &TImage::Picture, &TImage::SetPicture);
    c.Declare("Stretch", &TImage::Stretch, &TImage::SetStretch).Default(false);
    c.Declare("Transparent", &TImage::Transparent, &TImage::SetTransparent).Default(false);
    PublishAll(c, {"Align", "Anchors", "AutoSize", "Center", "Enabled", "IncrementalDisplay", "ParentShowHint",
                   "Picture", "PopupMenu", "ShowHint", "Stretch", "Transparent", "Visible", "OnClick",
                   "OnDblClick", "OnDragDrop", "OnDragOver", "OnMouseDown", "OnMouseMove", "OnMouseUp"});
}

TImage::TImage(TComponent* AOwner) : TGraphicControl(AOwner), FPicture(new TPicture)
{
    // Every change of the picture comes back through PictureChanged.
    FPicture->OnChange = TNotifyEvent(this, &TImage::PictureChanged);
    SetBounds(0, 0, 105, 105);
}

TImage::~TImage()
{
    // Unhooked first so the picture, which outlives this body, no longer calls into the image.
    FPicture->OnChange = nullptr;
}

void TImage::SetAutoSize(bool Value)
{
    if (FAutoSize == Value)
        return;
    FAutoSize = Value;
    // Goes through PictureChanged so switching AutoSize on resizes at once.
    PictureChanged(this);
}

void TImage::SetCenter(bool Value)
{
    if (FCenter == Value)
        return;
    FCenter = Value;
    Invalidate();
}

void TImage::SetStretch(bool Value)
{
    if (FStretch == Value)
        return;
    FStretch = Value;
    Invalidate();
}

void TImage::SetTransparent(bool Value)
{
    if (FTransparent == Value)
        return;
    FTransparent = Value;
    // Goes through PictureChanged, which copies the flag onto a bitmap graphic.
    PictureChanged(this);
}

void TImage::PictureChanged(TObject*)
{
    // Only a TBitmap graphic takes Transparent; with other graphic classes the setting has no
    // effect here.
    if (auto* Bitmap = dynamic_cast<TBitmap*>(FPicture->Graphic()))
        Bitmap->Transparent = FTransparent;
    // AutoSize resizes only to a picture with both sides positive, so an empty picture leaves the
    // bounds alone.
    if (FAutoSize && FPicture->Width() > 0 && FPicture->Height() > 0)
        SetBounds(Left(), Top(), FPicture->Width(), FPicture->Height());
    Invalidate();
}

TRect TImage::DestRect() const
{
    const Integer W = FPicture->Width(), H = FPicture->Height();
    // Stretch wins over Center.
    if (FStretch)
        return ClientRect();
    if (FCenter)
        return Bounds((Width() - W) / 2, (Height() - H) / 2, W, H);
    // Otherwise the picture sits at the top left at its own size.
    return Rect(0, 0, W, H);
}

void TImage::Paint()
{
    const TGraphic* Graphic = FPicture->Graphic();
    // StretchDraw into DestRect, which matches the picture's own size unless Stretch is set, so
    // unstretched drawing is one to one.
    if (Graphic && !Graphic->Empty())
        Canvas()->StretchDraw(DestRect(), Graphic);
}

// --- TSplitter ---

void TSplitter::DeclareProperties(TClassInfo& c)
{
    c.Declare("Beveled", &TSplitter::Beveled, &TSplitter::SetBeveled).Default(false);
    c.Declare("MinSize", &TSplitter::MinSize, &TSplitter::SetMinSize).Default(30);
    c.Declare("ResizeStyle", &TSplitter::ResizeStyle, &TSplitter::SetResizeStyle).Default(rsPattern);
    c.Declare("OnCanResize", &TSplitter::OnCanResize, &TSplitter::OnCanResize);
    c.Declare("OnMoved", &TSplitter::OnMoved, &TSplitter::OnMoved);
    PublishAll(c, {{"Align", alLeft}, "Beveled", "Color", {"Cursor", crHSplit}, "MinSize", {"ParentColor", true},
                   "ResizeStyle", "Visible", "OnCanResize", "OnMoved"});
}

TSplitter::TSplitter(TComponent* AOwner) : TGraphicControl(AOwner)
{
    // Defaults to a 3-pixel bar aligned left with the horizontal-split cursor.
    SetAlign(alLeft);
    SetBounds(0, 0, 3, 100);
    SetCursor(crHSplit);
    SetParentColor(true);
}

void TSplitter::SetBeveled(bool Value)
{
    if (FBeveled == Value)
        return;
    FBeveled = Value;
    Invalidate();
}

// The sibling under the point just outside the splitter's aligned edge; a control of no width or
// height counts as one pixel wide there.
TControl* TSplitter::FindResizedControl() const
{
    TWinControl* P = Parent();
    if (!P)
        return nullptr;
    // The probe is one pixel past the splitter's aligned edge: left of it for alLeft, right of it
    // for alRight, and likewise above or below for alTop and alBottom.
    TPoint Probe{Left(), Top()};
    switch (Align()) {
    case alLeft:
        --Probe.X;
        break;
    case alRight:
        Probe.X += Width();
        break;
    case alTop:
        --Probe.Y;
        break;
    case alBottom:
        Probe.Y += Height();
        break;
    default:
        // A splitter not aligned to a side resizes nothing.
        return nullptr;
    }
    const bool TowardsOrigin = Align() == alLeft || Align() == alTop;
    for (Integer I = 0; I < P->ControlCount(); ++I) {
        TControl* C = P->Controls(I);
        // Hidden and disabled siblings are passed over; the first match in control order wins.
        if (C == this || !C->Visible() || !C->Enabled())
            continue;
        TRect R = C->BoundsRect();
        // A zero-width or zero-height control would contain no point, so it is widened by one
        // toward the probe side.
        if (R.Width() == 0)
            TowardsOrigin ? --R.Left : ++R.Right;
        if (R.Height() == 0)
            TowardsOrigin ? --R.Top : ++R.Bottom;
        if (R.Contains(Probe))
            return C;
    }
    return nullptr;
}

void TSplitter::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y)
{
    // A non-null FControl marks a drag in progress; MouseMove and MouseUp act only then.
    if (Button == mbLeft && (FControl = FindResizedControl())) {
        FDownPos = {X, Y};
        FOldSize = Horizontal() ? FControl->Width() : FControl->Height();
        // The room the other controls stacked on this axis leave, less MinSize for the rest.
        FMaxSize = (Horizontal() ? Parent()->ClientWidth() : Parent()->ClientHeight()) - FMinSize;
        // Every visible control aligned on this axis is subtracted, the splitter and FControl
        // included; FControl's old size is added back below.
        for (Integer I = 0; I < Parent()->ControlCount(); ++I) {
            TControl* C = Parent()->Controls(I);
            if (!C->Visible())
                continue;
            if (Horizontal() && (C->Align() == alLeft || C->Align() == alRight))
                FMaxSize -= C->Width();
            else if (!Horizontal() && (C->Align() == alTop || C->Align() == alBottom))
                FMaxSize -= C->Height();
        }
        // Example: parent 400 wide, MinSize 30, this 3-pixel splitter, the resized control 100
        // wide and another alRight control 50 wide give 400 - 30 - 3 - 100 - 50 + 100 = 317.
        FMaxSize += FOldSize;
    }
    TGraphicControl::MouseDown(Button, Shift, X, Y);
}

Integer TSplitter::NewSizeAt(Integer X, Integer Y) const
{
    // The drag distance is measured from the press point in the splitter's coordinates; for alLeft
    // or alTop it adds to the size, for alRight or alBottom it takes away.
    const Integer Split = Horizontal() ? X - FDownPos.X : Y - FDownPos.Y;
    const Integer Current = Horizontal() ? FControl->Width() : FControl->Height();
    // Example: alLeft, control 100 wide, pressed at X 1 and now at X 21 gives 120.
    Integer Size = Align() == alLeft || Align() == alTop ? Current + Split : Current - Split;
    Size = std::min(Size, FMaxSize);
    // MinSize is applied last, so it wins when FMaxSize is smaller.
    return std::max(Size, FMinSize);
}

void TSplitter::ApplySize(Integer NewSize)
{
    const Integer Current = Horizontal() ? FControl->Width() : FControl->Height();
    // An unchanged size does not reach OnCanResize.
    if (NewSize == Current)
        return;
    bool Accept = true;
    OnCanResize(this, NewSize, Accept);
    // The handler can refuse through Accept; a negative size is never applied.
    if (!Accept || NewSize < 0)
        return;
    TControl& C = *FControl;
    switch (Align()) {
    case alLeft:
        C.SetWidth(NewSize);
        break;
    case alRight:
        // Right and bottom controls keep their far edge: Left 300, Width 100 and NewSize 120 give
        // Left 280.
        C.SetBounds(C.Left() + C.Width() - NewSize, C.Top(), NewSize, C.Height());
        break;
    case alTop:
        C.SetHeight(NewSize);
        break;
    case alBottom:
        C.SetBounds(C.Left(), C.Top() + C.Height() - NewSize, C.Width(), NewSize);
        break;
    default:
        break;
    }
}

void TSplitter::MouseMove(TShiftState Shift, Integer X, Integer Y)
{
    if (FControl) {
        // rsUpdate resizes live during the drag; every other style waits for the release.
        if (FResizeStyle == rsUpdate)
            ApplySize(NewSizeAt(X, Y));
    }
    TGraphicControl::MouseMove(Shift, X, Y);
}

void TSplitter::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y)
{
    if (Button == mbLeft && FControl) {
        if (FResizeStyle != rsUpdate)
            ApplySize(NewSizeAt(X, Y));
        // The drag ends and OnMoved fires even when the size was unchanged or refused.
        FControl = nullptr;
        OnMoved(this);
    }
    TGraphicControl::MouseUp(Button, Shift, X, Y);
}

void TSplitter::Paint()
{
    TCanvas& C = *Canvas();
    TRect R = ClientRect();
    C.Brush()->SetColor(Color());
    C.Brush()->SetStyle(bsSolid);
    C.FillRect(R);
    if (FBeveled)
        Frame3D(&C, R, clBtnHighlight, clBtnShadow, 1);
}

// --- TPaintBox ---

void TPaintBox::DeclareProperties(TClassInfo& c)
{
    c.Declare("OnPaint", &TPaintBox::OnPaint, &TPaintBox::OnPaint);
    PublishAll(c, {"Align", "Anchors", "Color", "Enabled", "Font", {"ParentColor", true}, "ParentFont",
                   "ParentShowHint", "PopupMenu", "ShowHint", "Visible", "OnClick", "OnDblClick", "OnDragDrop",
                   "OnDragOver", "OnMouseDown", "OnMouseMove", "OnMouseUp", "OnPaint"});
}

TPaintBox::TPaintBox(TComponent* AOwner) : TGraphicControl(AOwner)
{
    SetBounds(0, 0, 105, 105);
    SetParentColor(true);
}

void TPaintBox::Paint()
{
    // All drawing is left to OnPaint.
    OnPaint(this);
}

// --- TCustomRadioGroup ---

void TCustomRadioGroup::DeclareProperties(TClassInfo& c)
{
    c.Declare("Columns", &TCustomRadioGroup::Columns, &TCustomRadioGroup::SetColumns).Default(1);
    c.Declare("ItemIndex", &TCustomRadioGroup::ItemIndex, &TCustomRadioGroup::SetItemIndex).Default(-1);
    c.Declare("Items", &TCustomRadioGroup::Items, &TCustomRadioGroup::SetItems);
}

void TRadioGroup::DeclareProperties(TClassInfo& c)
{
    PublishAll(c, {"Align", "Anchors", "Caption", "Color", "Columns", "Ctl3D", "Enabled", "Font", "ItemIndex",
                   "Items", {"ParentColor", true}, "ParentFont", "ParentShowHint", "PopupMenu", "ShowHint",
                   "TabOrder", "TabStop", "Visible", "OnClick", "OnDragDrop", "OnDragOver", "OnEnter", "OnExit"});
}

TCustomRadioGroup::TCustomRadioGroup(TComponent* AOwner) : TCustomGroupBox(AOwner), FItems(new TStringList)
{
    // Any change of the item list rebuilds the buttons through ItemsChanged.
    FItems->OnChange = TNotifyEvent(this, &TCustomRadioGroup::ItemsChanged);
}

// The buttons go with the group's children; the list must not point at them meanwhile.
TCustomRadioGroup::~TCustomRadioGroup()
{
    FItems->OnChange = nullptr;
    FButtons.clear();
}

TStrings* TCustomRadioGroup::Items() const
{
    return FItems.get();
}

void TCustomRadioGroup::SetItems(TStrings* Value)
{
    // Copies the strings; the group keeps its own list.
    FItems->Assign(Value);
}

TRadioButton* TCustomRadioGroup::Buttons(Integer Index) const
{
    // Out-of-range indexes go to ListIndexError.
    if (Index < 0 || Index >= ButtonCount())
        ListIndexError(Index);
    return FButtons[Index];
}

// While a form is read the index is kept as read: the items come after it.
void TCustomRadioGroup::SetItemIndex(Integer Value)
{
    if (IsLoading()) {
        FItemIndex = Value;
        return;
    }
    // With 3 buttons, 7 becomes 2 and -5 becomes -1; with no buttons, any value becomes -1.
    Value = std::clamp(Value, -1, ButtonCount() - 1);
    if (FItemIndex == Value)
        return;
    if (FItemIndex >= 0 && FItemIndex < ButtonCount()) {
        // FUpdating makes ButtonClicked ignore this unchecking.
        FUpdating = true;
        FButtons[FItemIndex]->SetChecked(false);
        FUpdating = false;
    }
    FItemIndex = Value;
    NotifyPeer(pcSelection);
    // Checking the button clicks it, which fires the group's OnClick (ButtonClicked).
    if (Value >= 0)
        FButtons[Value]->SetChecked(true);
}

void TCustomRadioGroup::SetColumns(Integer Value)
{
    // Held to 1..16.
    Value = std::clamp(Value, 1, 16);
    if (FColumns == Value)
        return;
    FColumns = Value;
    ArrangeButtons();
    Invalidate();
}

void TCustomRadioGroup::ItemsChanged(TObject*)
{
    // While loading, Loaded builds the buttons once the items are all read.
    if (IsLoading())
        return;
    // Pulls the index down when items go: index 4 of 5 items becomes 2 when 3 remain, and -1 when
    // the list empties.
    FItemIndex = std::min(FItemIndex, FItems->Count() - 1);
    UpdateButtons();
}

void TCustomRadioGroup::Loaded()
{
    TCustomGroupBox::Loaded();
    // The index was read before the items, so it can be clamped only now.
    FItemIndex = std::clamp(FItemIndex, -1, FItems->Count() - 1);
    UpdateButtons();
}

void TCustomRadioGroup::ButtonClicked(TObject* Sender)
{
    // Ignores the checks the group makes itself under FUpdating, and senders that are not its
    // buttons.
    if (FUpdating)
        return;
    auto It = std::find(FButtons.begin(), FButtons.end(), Sender);
    if (It == FButtons.end())
        return;
    FItemIndex = static_cast<Integer>(It - FButtons.begin());
    NotifyPeer(pcSelection);
    // The index and peer are updated before the group's Click runs, so a handler sees the new
    // ItemIndex.
    TCustomGroupBox::Click();
}

// One button per item, captioned with it, the one at ItemIndex checked.
void TCustomRadioGroup::UpdateButtons()
{
    const Integer Count = FItems->Count();
    // Surplus buttons are freed from the end, so the remaining ones keep their index.
    while (ButtonCount() > Count) {
        TRadioButton* Last = FButtons.back();
        FButtons.pop_back();
        Last->Free();
    }
    while (ButtonCount() < Count) {
        // New buttons are owned and parented by the group and report clicks to ButtonClicked.
        auto* Button = new TRadioButton(this);
        Button->OnClick = TNotifyEvent(this, &TCustomRadioGroup::ButtonClicked);
        Button->SetParent(this);
        FButtons.push_back(Button);
    }
    // Captions and checks are set under FUpdating so ButtonClicked ignores them.
    FUpdating = true;
    for (Integer I = 0; I < Count; ++I) {
        FButtons[I]->SetCaption(FItems->Strings(I));
        FButtons[I]->SetChecked(I == FItemIndex);
    }
    FUpdating = false;
    ArrangeButtons();
}

// The buttons fill the columns top to bottom below the caption, each of a column's width and an
// equal share of the height.
void TCustomRadioGroup::ArrangeButtons()
{
    const Integer Count = ButtonCount();
    // No buttons means no layout, and avoids dividing by a zero PerColumn.
    if (Count == 0)
        return;
    const Integer FontHeight = TextHeightOf(*Font());
    // Example: 5 buttons, 2 columns, a 185 x 105 group and a 13-pixel font give 3 per column,
    // width 87, room 87, height 29 and top margin 14; button 3 goes to (95, 14).
    const Integer PerColumn = (Count + FColumns - 1) / FColumns;
    const Integer ButtonWidth = (Width() - 10) / FColumns;
    const Integer Room = std::max(Height() - FontHeight - 5, 0);
    const Integer ButtonHeight = Room / PerColumn;
    // Room left over from the division is split, half of it going above the first row.
    const Integer TopMargin = FontHeight + 1 + (Room % PerColumn) / 2;
    for (Integer I = 0; I < Count; ++I)
        FButtons[I]->SetBounds((I / PerColumn) * ButtonWidth + 8, (I % PerColumn) * ButtonHeight + TopMargin,
                               ButtonWidth, ButtonHeight);
}

void TCustomRadioGroup::BoundsChanged()
{
    TCustomGroupBox::BoundsChanged();
    // The layout depends on width and height, so it is redone on every bounds change.
    ArrangeButtons();
}

void TCustomRadioGroup::FontChanged()
{
    TCustomGroupBox::FontChanged();
    // The layout depends on the font height too.
    ArrangeButtons();
}

// --- TTimer ---

void TTimer::DeclareProperties(TClassInfo& c)
{
    c.Property("Enabled", &TTimer::Enabled, &TTimer::SetEnabled).Default(true);
    c.Property("Interval", &TTimer::Interval, &TTimer::SetInterval).Default(1000);
    c.Property("OnTimer", &TTimer::OnTimer, &TTimer::OnTimer);
}

TTimer::TTimer(TComponent* AOwner) : TComponent(AOwner)
{
    // May start the backend timer at once; UpdateTimer decides.
    UpdateTimer();
}

TTimer::~TTimer()
{
    // The backend timer is stopped here so no tick is scheduled for this timer after it is gone.
    StopBackendTimer();
}

void TTimer::SetEnabled(bool Value)
{
    if (FEnabled == Value)
        return;
    FEnabled = Value;
    UpdateTimer();
}

void TTimer::SetInterval(Cardinal Value)
{
    if (FInterval == Value)
        return;
    FInterval = Value;
    // Restarts with the new interval; an interval of 0 leaves it stopped.
    UpdateTimer();
}

void TTimer::Loaded()
{
    TComponent::Loaded();
    // UpdateTimer would not start while loading, so this starts it with the values read.
    UpdateTimer();
}

void TTimer::Timer()
{
    OnTimer(this);
}

void TTimer::StopBackendTimer()
{
    // FTimerId 0 means no backend timer is running.
    if (FTimerId == 0)
        return;
    Backend().StopTimer(FTimerId);
    FTimerId = 0;
}

// A timer that a handler frees while it runs must not be touched after: the callback checks that
// the timer still lives before each tick.
void TTimer::UpdateTimer()
{
    // Always stops first, so any change restarts the count from zero.
    StopBackendTimer();
    if (!FEnabled || FInterval == 0 || IsLoading() || IsDesigning() || IsDestroying())
        return;
    // Captures a weak reference to FLifeToken; a tick that comes after the token is gone does
    // nothing.
    std::weak_ptr<int> Alive = FLifeToken;
    FTimerId = Backend().StartTimer(FInterval, [this, Alive] {
        if (!Alive.expired())
            Timer();
    });
}

// --- TShape ---

VCL_IMPLEMENT_CLASS(TShape);

void TShape::DeclareProperties(TClassInfo& c)
{
    c.Declare("Brush", &TShape::Brush, &TShape::SetBrush);
    c.Declare("Pen", &TShape::Pen, &TShape::SetPen);
    c.Declare("Shape", &TShape::Shape, &TShape::SetShape).Default(stRectangle);
    PublishAll(c, {"Align", "Anchors", "Brush", "Enabled", "ParentShowHint", "Pen", "Shape", "ShowHint", "Visible",
                   "OnDragDrop", "OnDragOver", "OnMouseDown", "OnMouseMove", "OnMouseUp"});
}

TShape::TShape(TComponent* AOwner) : TGraphicControl(AOwner), FBrush(new TBrush), FPen(new TPen)
{
    SetBounds(0, 0, 65, 65);
    // Pen and brush changes come back through StyleChanged.
    FBrush->OnChange = TNotifyEvent(this, &TShape::StyleChanged);
    FPen->OnChange = TNotifyEvent(this, &TShape::StyleChanged);
}

TShape::~TShape() = default;

void TShape::SetShape(TShapeType Value)
{
    if (FShape == Value)
        return;
    FShape = Value;
    Invalidate();
}

// The pen's line lies inside the control.
TRect TShape::FigureRect() const
{
    const Integer PenWidth = FPen->Width();
    // Example: a 65 x 65 shape with pen width 3 gives X = Y = 1 and W = H = 63, so Rect(1, 1, 64,
    // 64).
    Integer X = PenWidth / 2, Y = X;
    Integer W = Width() - PenWidth + 1, H = Height() - PenWidth + 1;
    // A pen width of 0 gives Rect(0, 0, Width, Height).
    if (PenWidth == 0) {
        --W;
        --H;
    }
    // Square shapes and the circle use a centred square of the shorter side: 100 x 60 with pen
    // width 1 gives Rect(20, 0, 80, 60).
    if (FShape == stSquare || FShape == stRoundSquare || FShape == stCircle) {
        const Integer Side = std::min(W, H);
        X += (W - Side) / 2;
        Y += (H - Side) / 2;
        W = H = Side;
    }
    return Rect(X, Y, X + W, Y + H);
}

void TShape::Paint()
{
    TCanvas& C = *Canvas();
    // The canvas takes copies of the shape's pen and brush before drawing.
    C.Pen()->Assign(FPen.get());
    C.Brush()->Assign(FBrush.get());
    // Ellipse and circle use Ellipse; every other shape type is drawn with Rectangle.
    if (FShape == stEllipse || FShape == stCircle)
        C.Ellipse(FigureRect());
    else
        C.Rectangle(FigureRect());
}

// --- Labeled edits ---

VCL_IMPLEMENT_CLASS(TBoundLabel);
VCL_IMPLEMENT_CLASS(TCustomLabeledEdit);
VCL_IMPLEMENT_CLASS(TLabeledEdit);

// The edit places the label: its position is not the label's to store.
void TBoundLabel::DeclareProperties(TClassInfo& c)
{
    c.Publish("Left").Stored(false);
    c.Publish("Top").Stored(false);
    PublishAll(c, {"Caption", "Color", "Font", {"ParentColor", true}, "ParentFont", "ParentShowHint", "PopupMenu",
                   "ShowAccelChar", "ShowHint", "Layout", "WordWrap", "OnClick", "OnDblClick", "OnMouseDown",
                   "OnMouseMove", "OnMouseUp"});
}

TBoundLabel::TBoundLabel(TComponent* AOwner) : TCustomLabel(AOwner)
{
    // A fixed name and the sub-component flag mark the label as part of the edit.
    SetName("SubLabel");
    SetSubComponent(true);
}

void TBoundLabel::BoundsChanged()
{
    TCustomLabel::BoundsChanged();
    // Any move or resize of the label sends it back to where the edit places it; FPlacing stops
    // the SetBounds inside PlaceLabel from recursing.
    if (auto* Edit = dynamic_cast<TCustomLabeledEdit*>(Owner()))
        Edit->PlaceLabel();
}

void TCustomLabeledEdit::DeclareProperties(TClassInfo& c)
{
    // Read-only: the label is created by the edit.
    c.Declare("EditLabel", &TCustomLabeledEdit::EditLabel, nullptr);
    c.Declare("LabelPosition", &TCustomLabeledEdit::LabelPosition, &TCustomLabeledEdit::SetLabelPosition)
        .Default(lpAbove);
    c.Declare("LabelSpacing", &TCustomLabeledEdit::LabelSpacing, &TCustomLabeledEdit::SetLabelSpacing).Default(3);
}

void TLabeledEdit::DeclareProperties(TClassInfo& c)
{
    PublishAll(c, {"Anchors", "AutoSelect", "AutoSize", "BorderStyle", "CharCase", "Color", "Ctl3D", "EditLabel",
                   "Enabled", "Font", "HideSelection", "LabelPosition", "LabelSpacing", "MaxLength", "ParentColor",
                   "ParentFont", "ParentShowHint", "PasswordChar", "PopupMenu", "ReadOnly", "ShowHint", "TabOrder",
                   {"TabStop", true}, "Text", "Visible", "OnChange", "OnClick", "OnDblClick", "OnDragDrop",
                   "OnDragOver", "OnEnter", "OnExit", "OnKeyDown", "OnKeyPress", "OnKeyUp", "OnMouseDown",
                   "OnMouseMove", "OnMouseUp"});
}

TCustomLabeledEdit::TCustomLabeledEdit(TComponent* AOwner) : TCustomEdit(AOwner), FEditLabel(new TBoundLabel(this))
{
    // Notification then clears FEditLabel if the label is freed first.
    FEditLabel->FreeNotification(this);
}

TCustomLabeledEdit::~TCustomLabeledEdit() = default;

void TCustomLabeledEdit::Notification(TComponent* AComponent, TOperation Operation)
{
    TCustomEdit::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FEditLabel)
        FEditLabel = nullptr;
}

void TCustomLabeledEdit::SetLabelPosition(TLabelPosition Value)
{
    // No equality check: each assignment re-places the label.
    FLabelPosition = Value;
    PlaceLabel();
}

void TCustomLabeledEdit::SetLabelSpacing(Integer Value)
{
    FLabelSpacing = Value;
    PlaceLabel();
}

void TCustomLabeledEdit::PlaceLabel()
{
    // With no label, or a placement already under way, there is nothing to do.
    if (!FEditLabel || FPlacing)
        return;
    FPlacing = true;
    const Integer W = FEditLabel->Width(), H = FEditLabel->Height();
    Integer X = Left(), Y = Top();
    switch (FLabelPosition) {
    // Example: edit Top 100, label Height 13 and spacing 3 put the label's Top at 84.
    case lpAbove: Y = Top() - H - FLabelSpacing; break;
    case lpBelow: Y = Top() + Height() + FLabelSpacing; break;
    // Side positions centre the label vertically: an edit 21 high and a label 13 high give Y = Top
    // + 4.
    case lpLeft: X = Left() - W - FLabelSpacing; Y = Top() + (Height() - H) / 2; break;
    case lpRight: X = Left() + Width() + FLabelSpacing; Y = Top() + (Height() - H) / 2; break;
    }
    // The label keeps its size; only its position changes.
    FEditLabel->SetBounds(X, Y, W, H);
    FPlacing = false;
}

void TCustomLabeledEdit::SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight)
{
    TCustomEdit::SetBounds(ALeft, ATop, AWidth, AHeight);
    // The label follows the edit on every move or resize.
    PlaceLabel();
}

void TCustomLabeledEdit::SetParent(TWinControl* AParent)
{
    TCustomEdit::SetParent(AParent);
    // The label gets the edit's parent, since its coordinates are in the same parent.
    if (FEditLabel)
        FEditLabel->SetParent(AParent);
    PlaceLabel();
}

void TCustomLabeledEdit::VisibleChanged()
{
    TCustomEdit::VisibleChanged();
    // The label shows and hides with the edit.
    if (FEditLabel)
        FEditLabel->SetVisible(Visible());
}

void TCustomLabeledEdit::EnabledChanged()
{
    TCustomEdit::EnabledChanged();
    // The label is enabled and disabled with the edit.
    if (FEditLabel)
        FEditLabel->SetEnabled(Enabled());
}
