/*
 * Draws the controls of the design surface: an icon for each nonvisual component and black grab
 * handles. Each icon forwards input to its TFormDesigner: a press selects the component, a
 * right-button release shows the verbs at the screen point, and a double click selects and then
 * edits.
 */
#include "ide/DesignSurface.h"

#include "ide/FormDesigner.h"
#include "ide/LibIntf.h"

#include "vcl/ExtCtrls.h"
#include "vcl/SysUtils.h"

namespace {

// The capital letters of a class name after its "T" ("TmlLangDispatcher": "LD"), at most three.
String Initials(const String& ClassName)
{
    String Letters;
    for (std::size_t I = 1; I < ClassName.size() && Letters.size() < 3; ++I)
        if (ClassName[I] >= 'A' && ClassName[I] <= 'Z')
            Letters += ClassName[I];
    // Without capitals, the two letters after the first are used: "Txyz" gives "xy", and an empty
    // name gives "".
    return Letters.empty() ? ClassName.substr(ClassName.empty() ? 0 : 1, 2) : Letters;
}

} // namespace

TComponentIcon::TComponentIcon(TFormDesigner& Designer, TComponent* Component)
    : TCustomControl(nullptr), FDesigner(Designer), FComponent(Component)
{
    SetBounds(0, 0, Size, Size);
    SetColor(clBtnFace);
    SetShowHint(true);
}

void TComponentIcon::SetSelected(bool Value)
{
    // An unchanged value skips the repaint.
    if (FSelected == Value)
        return;
    FSelected = Value;
    Invalidate();
}

void TComponentIcon::Paint()
{
    TCanvas* C = Canvas();
    TRect R = ClientRect();
    C->Brush()->SetColor(clBtnFace);
    C->FillRect(R);
    Frame3D(C, R, clBtnHighlight, clBtnShadow, 1);
    std::shared_ptr<const TPaletteImage> Image =
        DelphiIDE ? DelphiIDE->GetPaletteImage(FComponent->ClassType()) : nullptr;
    if (Image)
        Image->Draw(*C, 2, 2);
    else {
        const String Text = Initials(FComponent->ClassName());
        C->Font()->SetColor(clBtnText);
        C->Brush()->SetStyle(bsClear);
        const TSize Extent = C->TextExtent(Text);
        C->TextOut((Width() - Extent.cx) / 2, (Height() - Extent.cy) / 2, Text);
    }
    // FrameRect draws in the brush colour, so the two nested frames give a two-pixel highlight
    // border.
    if (FSelected) {
        C->Brush()->SetColor(clHighlight);
        C->FrameRect(ClientRect());
        C->FrameRect(Rect(1, 1, Width() - 1, Height() - 1));
    }
}

void TComponentIcon::MouseDown(TMouseButton, TShiftState, Integer, Integer)
{
    FDesigner.SelectComponent(FComponent);
}

void TComponentIcon::MouseUp(TMouseButton Button, TShiftState, Integer X, Integer Y)
{
    if (Button == mbRight)
        FDesigner.ShowVerbs(ClientToScreen({X, Y}));
}

void TComponentIcon::DblClick()
{
    FDesigner.SelectComponent(FComponent);
    FDesigner.EditSelection();
}

TGrabHandle::TGrabHandle() : TCustomControl(nullptr)
{
    SetBounds(0, 0, Size, Size);
    SetColor(clBlack);
}

void TGrabHandle::Paint()
{
    Canvas()->Brush()->SetColor(clBlack);
    Canvas()->FillRect(ClientRect());
}
