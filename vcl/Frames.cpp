/*
 * Declares the published properties of scroll boxes and frames and gives them default sizes and
 * painting. TScrollingWinControl is the shared base: it takes its parent's colour and publishes
 * AutoScroll. TScrollBox adds a border style that takes two pixels from each side of the client
 * rectangle and paints a sunken frame in that margin, so ClientRect and Paint must agree on the
 * inset. TCustomFrame only fills its client area with its colour.
 */
#include "vcl/Forms.h"

#include "vcl/StdCtrls.h"

VCL_IMPLEMENT_CLASS(TScrollingWinControl);
VCL_IMPLEMENT_CLASS(TScrollBox);
VCL_IMPLEMENT_CLASS(TCustomFrame);
VCL_IMPLEMENT_CLASS(TFrame);

using stdctrls_detail::PublishAll;

// Lets the scroll box and frame classes be found by class name; TScrollingWinControl and
// TCustomFrame are not in the list.
void RegisterFrames()
{
    RegisterClasses({TScrollBox::StaticClass(), TFrame::StaticClass()});
}

void TScrollingWinControl::DeclareProperties(TClassInfo& c)
{
    c.Declare("AutoScroll", &TScrollingWinControl::AutoScroll, &TScrollingWinControl::SetAutoScroll).Default(true);
}

// The colour of its parent; until it has one (a frame being designed), the button face.
TScrollingWinControl::TScrollingWinControl(TComponent* AOwner) : TCustomControl(AOwner)
{
    SetColor(clBtnFace);
    SetParentColor(true);
}

void TScrollBox::DeclareProperties(TClassInfo& c)
{
    c.Declare("BorderStyle", &TScrollBox::BorderStyle, &TScrollBox::SetBorderStyle).Default(bsSingle);
    PublishAll(c, {"Align", "Anchors", "AutoScroll", "BorderStyle", "Enabled", "Color", "Ctl3D", "Font",
                   {"ParentColor", true}, "ParentFont", "ParentShowHint", "PopupMenu", "ShowHint", "TabOrder",
                   "TabStop", "Visible", "OnClick", "OnDblClick", "OnDragDrop", "OnDragOver", "OnEnter", "OnExit",
                   "OnMouseDown", "OnMouseMove", "OnMouseUp"});
}

TScrollBox::TScrollBox(TComponent* AOwner) : TScrollingWinControl(AOwner)
{
    SetBounds(0, 0, 185, 41);
}

void TScrollBox::SetBorderStyle(TBorderStyle Value)
{
    if (FBorderStyle == Value)
        return;
    FBorderStyle = Value;
    // An unchanged style has already returned, so nothing is notified. Realign is needed because
    // the client rectangle, and with it the room left for aligned children, depends on the border.
    NotifyPeer(pcBorder);
    Realign();
    Invalidate();
}

TRect TScrollBox::ClientRect() const
{
    TRect R = TScrollingWinControl::ClientRect();
    // A single border takes two pixels from each side: if the base returns (0,0,185,41), the
    // result is (2,2,183,39).
    if (FBorderStyle == bsSingle)
        InflateRect(R, -2, -2);
    return R;
}

// The sunken frame, drawn around the client area.
void TScrollBox::Paint()
{
    TCanvas& C = *Canvas();
    const TRect R = ClientRect();
    C.Brush()->SetColor(Color());
    C.FillRect(R);
    if (FBorderStyle != bsSingle)
        return;
    // Outer reaches back into the two-pixel margin, so a client rectangle of (2,2,183,39) gives
    // (0,0,184,40). Shadow on the left and top and highlight on the right and bottom make the
    // frame look sunken.
    const TRect Outer = Rect(R.Left - 2, R.Top - 2, R.Right + 1, R.Bottom + 1);
    C.Pen()->SetColor(clBtnShadow);
    C.MoveTo(Outer.Left, Outer.Bottom);
    C.LineTo(Outer.Left, Outer.Top);
    C.LineTo(Outer.Right, Outer.Top);
    C.Pen()->SetColor(clBtnHighlight);
    C.LineTo(Outer.Right, Outer.Bottom);
    C.LineTo(Outer.Left, Outer.Bottom);
}

void TCustomFrame::DeclareProperties(TClassInfo& c)
{
    PublishAll(c, {"Align", "Anchors", "AutoScroll", "Enabled", "Color", "Ctl3D", "Font", {"ParentColor", true},
                   "ParentFont", "ParentShowHint", "PopupMenu", "ShowHint", "TabOrder", "TabStop", "Visible",
                   "OnClick", "OnDblClick", "OnDragDrop", "OnDragOver", "OnEnter", "OnExit", "OnMouseDown",
                   "OnMouseMove", "OnMouseUp"});
}

TCustomFrame::TCustomFrame(TComponent* AOwner) : TScrollingWinControl(AOwner)
{
    SetBounds(0, 0, 320, 240);
}

void TCustomFrame::Paint()
{
    Canvas()->Brush()->SetColor(Color());
    Canvas()->FillRect(ClientRect());
}

void TFrame::DeclareProperties(TClassInfo&) {}
