/*
 * A static text control that paints its caption inside an optional single or sunken border and can
 * size itself to that caption. It also hands focus to FocusControl when Alt plus the caption's
 * accelerator is pressed. Each property setter stores the new value, then calls AdjustBounds when
 * the size may change and Invalidate when the look may change. FocusControl is watched through
 * free notifications, so Notification can drop it when it is destroyed. Sizing is skipped while
 * the control is loading, and Loaded runs it once afterwards.
 */
#include "vcl/StdCtrls.h"

#include "vcl/Backend.h"
#include "vcl/Menus.h"
#include "vcl/Windows.h"

VCL_IMPLEMENT_CLASS(TCustomStaticText);
VCL_IMPLEMENT_CLASS(TStaticText);

using stdctrls_detail::PublishAll;

// Declares the five properties this class owns, with the defaults the streaming code compares
// against; TStaticText publishes them together with inherited ones.
void TCustomStaticText::DeclareProperties(TClassInfo& c)
{
    c.Declare("Alignment", &TCustomStaticText::Alignment, &TCustomStaticText::SetAlignment).Default(taLeftJustify);
    c.Declare("AutoSize", &TCustomStaticText::AutoSize, &TCustomStaticText::SetAutoSize).Default(true);
    c.Declare("BorderStyle", &TCustomStaticText::BorderStyle, &TCustomStaticText::SetBorderStyle).Default(sbsNone);
    c.Declare("FocusControl", &TCustomStaticText::FocusControl, &TCustomStaticText::SetFocusControl);
    c.Declare("ShowAccelChar", &TCustomStaticText::ShowAccelChar, &TCustomStaticText::SetShowAccelChar).Default(true);
}

void TStaticText::DeclareProperties(TClassInfo& c)
{
    // ParentColor is published with default true because the constructor turns it on; PopupMenu is
    // dropped by PublishAll when no class has declared it.
    PublishAll(c, {"Align", "Alignment", "Anchors", "AutoSize", "BorderStyle", "Caption", "Color", "Enabled",
                   "FocusControl", "Font", {"ParentColor", true}, "ParentFont", "ParentShowHint", "PopupMenu",
                   "ShowAccelChar", "ShowHint", "TabOrder", "TabStop", "Visible", "OnClick", "OnDblClick",
                   "OnDragDrop", "OnDragOver", "OnMouseDown", "OnMouseMove", "OnMouseUp"});
}

TCustomStaticText::TCustomStaticText(TComponent* AOwner) : TCustomControl(AOwner)
{
    // Default size 65 by 17 pixels, which AdjustBounds replaces once the caption is measured.
    SetBounds(0, 0, 65, 17);
    SetParentColor(true);
}

void TCustomStaticText::SetAlignment(TAlignment Value)
{
    FAlignment = Value;
    Invalidate();
}

void TCustomStaticText::SetAutoSize(bool Value)
{
    FAutoSize = Value;
    AdjustBounds();
}

void TCustomStaticText::SetBorderStyle(TStaticBorderStyle Value)
{
    FBorderStyle = Value;
    AdjustBounds();
    Invalidate();
}

void TCustomStaticText::SetFocusControl(TWinControl* Value)
{
    // The old target stops notifying this control before it is replaced, so only the current
    // FocusControl can trigger the clearing in Notification.
    if (FFocusControl)
        FFocusControl->RemoveFreeNotification(this);
    FFocusControl = Value;
    if (Value)
        Value->FreeNotification(this);
}

void TCustomStaticText::SetShowAccelChar(bool Value)
{
    FShowAccelChar = Value;
    AdjustBounds();
    Invalidate();
}

void TCustomStaticText::TextChanged()
{
    TCustomControl::TextChanged();
    AdjustBounds();
    Invalidate();
}

void TCustomStaticText::FontChanged()
{
    TCustomControl::FontChanged();
    AdjustBounds();
}

void TCustomStaticText::Loaded()
{
    TCustomControl::Loaded();
    AdjustBounds();
}

void TCustomStaticText::Notification(TComponent* AComponent, TOperation Operation)
{
    TCustomControl::Notification(AComponent, Operation);
    // Without this reset a destroyed focus target would stay in FFocusControl and DialogKey would
    // call into it.
    if (Operation == opRemove && AComponent == FFocusControl)
        FFocusControl = nullptr;
}

Integer TCustomStaticText::BorderSize() const
{
    // Pixels of border on each side: 0 for none, 1 for single, 2 for any other style (sunken).
    return FBorderStyle == sbsNone ? 0 : FBorderStyle == sbsSingle ? 1 : 2;
}

// The caption's extent, two pixels of room above and below, and the border on every side.
void TCustomStaticText::AdjustBounds()
{
    if (!FAutoSize || IsLoading())
        return;
    String Text = Caption();
    // With ShowAccelChar the accelerator marks are not drawn, so they are stripped before
    // measuring.
    if (FShowAccelChar)
        Text = StripHotkey(Text);
    // An empty caption is measured as a space so the control keeps the height of one line.
    const TSize Extent = Backend().TextExtent(Text.empty() ? String(" ") : Text, *Font());
    const Integer Border = 2 * BorderSize();
    // Only width and height change; for example a 40 by 13 extent with a sunken border gives 40+4
    // = 44 wide and 13+4+4 = 21 high.
    SetBounds(Left(), Top(), Extent.cx + Border, Extent.cy + 4 + Border);
}

void TCustomStaticText::Paint()
{
    TCanvas& C = *Canvas();
    TRect R = ClientRect();
    C.Brush()->SetColor(Color());
    C.Brush()->SetStyle(bsSolid);
    C.FillRect(R);
    // The top and left edges are drawn in shadow (sunken) or frame colour; a sunken border
    // switches to highlight for the bottom and right, then text is inset by the border width.
    if (FBorderStyle != sbsNone) {
        C.Pen()->SetColor(FBorderStyle == sbsSunken ? clBtnShadow : clWindowFrame);
        C.MoveTo(R.Left, R.Bottom - 1);
        C.LineTo(R.Left, R.Top);
        C.LineTo(R.Right - 1, R.Top);
        if (FBorderStyle == sbsSunken)
            C.Pen()->SetColor(clBtnHighlight);
        C.LineTo(R.Right - 1, R.Bottom - 1);
        C.LineTo(R.Left, R.Bottom - 1);
        InflateRect(R, -BorderSize(), -BorderSize());
    }
    // Tabs are expanded; without ShowAccelChar an ampersand is drawn literally instead of
    // underlining the next letter.
    Cardinal Format = DT_EXPANDTABS | (FShowAccelChar ? 0 : DT_NOPREFIX);
    if (FAlignment == taRightJustify)
        Format |= DT_RIGHT;
    else if (FAlignment == taCenter)
        Format |= DT_CENTER;
    // The background is already filled, so the text is drawn with a clear brush.
    C.Brush()->SetStyle(bsClear);
    C.SetFont(Font());
    if (!Enabled())
        C.Font()->SetColor(clGrayText);
    DrawText(&C, Caption(), R, Format);
}

void TCustomStaticText::DialogKey(Word& Key, TShiftState Shift)
{
    // Every condition must hold: a target, accelerators shown, this control enabled, Alt alone
    // pressed, a matching accelerator, and a target that can take focus; setting Key to 0 consumes
    // the key.
    if (FFocusControl && FShowAccelChar && Enabled() && Shift == TShiftState{ssAlt} && IsAccel(Key, Caption()) &&
        FFocusControl->CanFocus()) {
        Key = 0;
        FFocusControl->SetFocus();
    }
}
