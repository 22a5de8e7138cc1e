/*
 * Implements two kinds of buttons. TBitBtn is a push button whose Kind presets its caption,
 * Default, Cancel and modal result; it reads back as bkCustom as soon as any of these or its glyph
 * moves away from the preset, and it hands drawing to its peer through NotifyPeer(pcImages).
 * TSpeedButton paints itself: Paint picks a glyph cell for the current state, places the glyph and
 * caption with CalcButtonLayout, and draws an engraved copy of the up cell when there is no
 * disabled cell. Speed buttons under one parent that share a nonzero GroupIndex act as radio
 * buttons, kept in step by SetDown and UpdateExclusive.
 */
#include "vcl/Buttons.h"

#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/SysUtils.h"
#include "vcl/Windows.h"

#include <algorithm>

VCL_IMPLEMENT_CLASS(TBitBtn);
VCL_IMPLEMENT_CLASS(TSpeedButton);

using stdctrls_detail::PublishAll;

void RegisterButtons()
{
    RegisterClasses({TBitBtn::StaticClass(), TSpeedButton::StaticClass()});
}

// An "&" marks the accelerator letter; bkCustom and any other kind give an empty caption.
String BitBtnCaption(TBitBtnKind Kind)
{
    switch (Kind) {
    case bkOK:
        return "OK";
    case bkCancel:
        return "Cancel";
    case bkHelp:
        return "&Help";
    case bkYes:
        return "&Yes";
    case bkNo:
        return "&No";
    case bkClose:
        return "&Close";
    case bkAbort:
        return "Abort";
    case bkRetry:
        return "&Retry";
    case bkIgnore:
        return "&Ignore";
    case bkAll:
        return "&All";
    default:
        return "";
    }
}

// bkHelp, bkClose and bkCustom have no modal result and fall through to mrNone.
TModalResult BitBtnModalResult(TBitBtnKind Kind)
{
    switch (Kind) {
    case bkOK:
        return mrOk;
    case bkCancel:
        return mrCancel;
    case bkYes:
        return mrYes;
    case bkNo:
        return mrNo;
    case bkAbort:
        return mrAbort;
    case bkRetry:
        return mrRetry;
    case bkIgnore:
        return mrIgnore;
    case bkAll:
        return mrAll;
    default:
        return mrNone;
    }
}

namespace {

// Kind() checks the button's Default and Cancel against these two tests.
bool KindIsDefault(TBitBtnKind Kind)
{
    return Kind == bkOK || Kind == bkYes;
}

bool KindIsCancel(TBitBtnKind Kind)
{
    return Kind == bkCancel || Kind == bkNo;
}

bool Sideways(TButtonLayout Layout)
{
    return Layout == blGlyphLeft || Layout == blGlyphRight;
}

// ColorToRGB turns system colours into RGB first; red 255, green 128, blue 0 gives 0xFFFF8000.
std::uint32_t OpaqueARGB(TColor Color)
{
    const TColor RGBValue = ColorToRGB(Color);
    return 0xFF000000u | (std::uint32_t(GetRValue(RGBValue)) << 16) | (std::uint32_t(GetGValue(RGBValue)) << 8) |
           GetBValue(RGBValue);
}

// The pixels a greyed glyph leaves out: its transparent colour and white, the glyph's own light.
bool IsGlyphBackground(std::uint32_t Pixel, std::uint32_t TransparentPixel)
{
    // Alpha is forced on both sides, so only RGB is compared; pure white counts as background at
    // any alpha.
    return (Pixel | 0xFF000000u) == (TransparentPixel | 0xFF000000u) || (Pixel & 0xFFFFFFu) == 0xFFFFFFu;
}

// Draws Source of Glyph greyed, as the platform shows a glyph that has no picture of its own for
// the disabled state: every pixel that is not background is drawn in the highlight colour one
// pixel down and right, then in the shadow colour in its place, so that the shape looks engraved.
void DrawGlyphGreyed(TCanvas& Canvas, const TRect& Place, TBitmap& Glyph, const TRect& Source)
{
    // With clDefault, the transparent colour is the bottom-left pixel of the whole bitmap, not of
    // the Source cell.
    const std::uint32_t TransparentPixel = Glyph.TransparentColor == clDefault ? Glyph.Pixel(0, Glyph.Height() - 1)
                                                                               : OpaqueARGB(Glyph.TransparentColor);
    // The shape on a key colour that is neither of the two it is drawn in.
    const TColor Key = clFuchsia;
    TBitmap Shape;
    Shape.SetSize(Source.Width(), Source.Height());
    Shape.Canvas()->Brush()->SetColor(Key);
    Shape.Canvas()->FillRect(Rect(0, 0, Source.Width(), Source.Height()));
    Shape.Transparent = true;
    Shape.TransparentColor = Key;
    // Both passes set the same pixels, because the test does not depend on Color, so the second
    // pass only recolours the first one's shape before drawing it again.
    const auto DrawShapeIn = [&](TColor Color, Integer Offset) {
        for (Integer Y = 0; Y < Source.Height(); ++Y)
            for (Integer X = 0; X < Source.Width(); ++X)
                if (!IsGlyphBackground(Glyph.Pixel(Source.Left + X, Source.Top + Y), TransparentPixel))
                    Shape.SetPixel(X, Y, OpaqueARGB(Color));
        Canvas.Draw(Place.Left + Offset, Place.Top + Offset, &Shape);
    };
    // Highlight goes first and one pixel off, so the shadow drawn over it leaves only its
    // lower-right rim showing.
    DrawShapeIn(clBtnHighlight, 1);
    DrawShapeIn(clBtnShadow, 0);
}

} // namespace

// The glyph and the text are centred across the layout's axis; along it they sit Margin from the
// glyph's edge with Spacing between them (-1: centred, or spread in thirds when both are -1).
TButtonLayoutRects CalcButtonLayout(const TRect& Client, TSize GlyphSize, TSize TextSize, TButtonLayout Layout,
                                    Integer Margin, Integer Spacing)
{
    // Example: Client 75x25, glyph 16x16, text 30x13, blGlyphLeft, Margin -1, Spacing 4: glyph
    // Y=(25-16+1)/2=5, text Y=6, Margin=(75-50+1)/2=13, glyph X=13, text X=13+16+4=33.
    const TSize ClientSize{Client.Width(), Client.Height()};
    TPoint GlyphPos, TextPos;
    if (Sideways(Layout)) {
        // Adding 1 before halving puts an odd leftover pixel on the top or left side: 9 spare rows
        // give 5 above and 4 below.
        GlyphPos.Y = (ClientSize.cy - GlyphSize.cy + 1) / 2;
        TextPos.Y = (ClientSize.cy - TextSize.cy + 1) / 2;
    } else {
        GlyphPos.X = (ClientSize.cx - GlyphSize.cx + 1) / 2;
        TextPos.X = (ClientSize.cx - TextSize.cx + 1) / 2;
    }
    // With no glyph or no text there is no gap to keep, and a -1 margin then centres the single
    // item.
    if (TextSize.cx == 0 || GlyphSize.cx == 0)
        Spacing = 0;
    const Integer Along = Sideways(Layout) ? ClientSize.cx : ClientSize.cy;
    const Integer GlyphAlong = Sideways(Layout) ? GlyphSize.cx : GlyphSize.cy;
    const Integer TextAlong = Sideways(Layout) ? TextSize.cx : TextSize.cy;
    if (Margin == -1) {
        if (Spacing == -1) {
            // Margin and gap share the free space equally: 75 wide, glyph 16, text 30 gives
            // (75-46)/3=9 for each.
            Margin = (Along - (GlyphAlong + TextAlong)) / 3;
            Spacing = Margin;
        } else
            Margin = (Along - (GlyphAlong + Spacing + TextAlong) + 1) / 2;
    } else if (Spacing == -1)
        Spacing = (Along - (Margin + GlyphAlong) - TextAlong) / 2;
    switch (Layout) {
    case blGlyphLeft:
        GlyphPos.X = Margin;
        TextPos.X = GlyphPos.X + GlyphSize.cx + Spacing;
        break;
    case blGlyphRight:
        // Mirrors blGlyphLeft: the margin is measured from the right edge, and the text sits left
        // of the glyph.
        GlyphPos.X = ClientSize.cx - Margin - GlyphSize.cx;
        TextPos.X = GlyphPos.X - Spacing - TextSize.cx;
        break;
    case blGlyphTop:
        GlyphPos.Y = Margin;
        TextPos.Y = GlyphPos.Y + GlyphSize.cy + Spacing;
        break;
    case blGlyphBottom:
        GlyphPos.Y = ClientSize.cy - Margin - GlyphSize.cy;
        TextPos.Y = GlyphPos.Y - Spacing - TextSize.cy;
        break;
    }
    // The positions so far are relative to Client; its origin is added here, so Paint can pass a
    // shifted rectangle.
    return {Bounds(Client.Left + GlyphPos.X, Client.Top + GlyphPos.Y, GlyphSize.cx, GlyphSize.cy),
            Bounds(Client.Left + TextPos.X, Client.Top + TextPos.Y, TextSize.cx, TextSize.cy)};
}

// --- TBitBtn ---

void TBitBtn::DeclareProperties(TClassInfo& c)
{
    c.Declare("Glyph", &TBitBtn::Glyph, &TBitBtn::SetGlyph).Stored(&TBitBtn::IsCustom);
    c.Declare("Kind", &TBitBtn::Kind, &TBitBtn::SetKind).Default(bkCustom);
    c.Declare("Layout", &TBitBtn::Layout, &TBitBtn::SetLayout).Default(blGlyphLeft);
    c.Declare("Margin", &TBitBtn::Margin, &TBitBtn::SetMargin).Default(-1);
    c.Declare("NumGlyphs", &TBitBtn::NumGlyphs, &TBitBtn::SetNumGlyphs).Default(1);
    c.Declare("Spacing", &TBitBtn::Spacing, &TBitBtn::SetSpacing).Default(4);
    // What a kind sets is stored only when the button is of no kind (or, for the caption, differs).
    c.Publish("Cancel").Stored(&TBitBtn::IsCustom);
    c.Publish("Caption").Stored(&TBitBtn::IsCustomCaption);
    c.Publish("Default").Stored(&TBitBtn::IsCustom);
    c.Publish("ModalResult").Stored(&TBitBtn::IsCustom);
    PublishAll(c, {"Glyph", "Kind", "Layout", "Margin", "NumGlyphs", "Spacing"});
}

TBitBtn::TBitBtn(TComponent* AOwner) : TButton(AOwner), FGlyph(new TBitmap)
{
    // A change made through the bitmap itself reaches the button through GlyphChanged.
    FGlyph->OnChange = TNotifyEvent(this, &TBitBtn::GlyphChanged);
}

TBitBtn::~TBitBtn()
{
    // Unhooks the bitmap, which is destroyed after this body runs, from a button that is being
    // torn down.
    FGlyph->OnChange = nullptr;
}

TBitBtnKind TBitBtn::Kind() const
{
    if (FKind == bkCustom)
        return bkCustom;
    // Example: a bkOK button whose ModalResult is later set to mrCancel reads back as bkCustom,
    // although FKind stays bkOK.
    if (KindIsDefault(FKind) != Default() || KindIsCancel(FKind) != Cancel() ||
        ModalResult() != BitBtnModalResult(FKind) || FModifiedGlyph)
        return bkCustom;
    return FKind;
}

bool TBitBtn::IsCustomCaption() const
{
    // Both conditions must hold: the caption differs from the effective kind's caption, and the
    // base class would store it.
    return AnsiCompareStr(Caption(), BitBtnCaption(Kind())) != 0 && IsCaptionStored();
}

// While a form is read the caption read before the kind (a translated one) stays.
void TBitBtn::SetKind(TBitBtnKind Value)
{
    // Compares with Kind(), not FKind, so a drifted bkOK button set to bkOK again gets its preset
    // back.
    if (Value == Kind())
        return;
    if (Value != bkCustom) {
        SetDefault(KindIsDefault(Value));
        SetCancel(KindIsCancel(Value));
        if (!IsLoading() || Caption().empty())
            SetCaption(BitBtnCaption(Value));
        SetModalResult(BitBtnModalResult(Value));
        // Clears the glyph flag so that Kind() can report the new kind.
        FModifiedGlyph = false;
    }
    // Setting bkCustom changes only FKind; the current caption, flags and modal result stay.
    FKind = Value;
    NotifyPeer(pcImages);
    Invalidate();
}

void TBitBtn::SetGlyph(TBitmap* Value)
{
    // A null value empties the bitmap instead of dropping it, so FGlyph is never null.
    if (Value)
        FGlyph->Assign(Value);
    else
        FGlyph->SetSize(0, 0);
    // Set even for an empty glyph, which makes Kind() report bkCustom.
    FModifiedGlyph = true;
}

// Also a glyph changed through the bitmap itself (read from a form definition's "Glyph.Data")
// is the button's own, and so stored.
void TBitBtn::GlyphChanged(TObject*)
{
    FModifiedGlyph = true;
    NotifyPeer(pcImages);
    Invalidate();
}

void TBitBtn::SetLayout(TButtonLayout Value)
{
    if (FLayout == Value)
        return;
    FLayout = Value;
    NotifyPeer(pcImages);
}

void TBitBtn::SetMargin(Integer Value)
{
    // Anything below -1 becomes -1, the automatic margin.
    Value = std::max(Value, -1);
    if (FMargin == Value)
        return;
    FMargin = Value;
    NotifyPeer(pcImages);
}

void TBitBtn::SetSpacing(Integer Value)
{
    if (FSpacing == Value)
        return;
    FSpacing = Value;
    NotifyPeer(pcImages);
}

void TBitBtn::SetNumGlyphs(Integer Value)
{
    // One to four cells, one for each button state.
    Value = std::clamp(Value, 1, 4);
    if (FNumGlyphs == Value)
        return;
    FNumGlyphs = Value;
    NotifyPeer(pcImages);
}

void TBitBtn::Click()
{
    // Uses the effective kind, so a Close button that has drifted to bkCustom just clicks.
    const TBitBtnKind Current = Kind();
    if (Current == bkClose) {
        // Without a parent form, it falls through to an ordinary click.
        if (TCustomForm* Form = GetParentForm()) {
            Form->Close();
            return;
        }
    } else if (Current == bkHelp) {
        const TControl* Control = this;
        // Walks up the parents to the first nonzero HelpContext; with none, or no Application, it
        // clicks normally.
        while (Control && Control->HelpContext() == 0)
            Control = Control->Parent();
        if (Control && Application) {
            Application->HelpContext(Control->HelpContext());
            return;
        }
    }
    TButton::Click();
}

// --- TSpeedButton ---

void TSpeedButton::DeclareProperties(TClassInfo& c)
{
    c.Declare("AllowAllUp", &TSpeedButton::AllowAllUp, &TSpeedButton::SetAllowAllUp).Default(false);
    c.Declare("GroupIndex", &TSpeedButton::GroupIndex, &TSpeedButton::SetGroupIndex).Default(0);
    c.Declare("Down", &TSpeedButton::Down, &TSpeedButton::SetDown).Default(false);
    c.Declare("Flat", &TSpeedButton::Flat, &TSpeedButton::SetFlat).Default(false);
    // No Stored rule, unlike TBitBtn's Glyph.
    c.Declare("Glyph", &TSpeedButton::Glyph, &TSpeedButton::SetGlyph);
    c.Declare("Layout", &TSpeedButton::Layout, &TSpeedButton::SetLayout).Default(blGlyphLeft);
    c.Declare("Margin", &TSpeedButton::Margin, &TSpeedButton::SetMargin).Default(-1);
    c.Declare("NumGlyphs", &TSpeedButton::NumGlyphs, &TSpeedButton::SetNumGlyphs).Default(1);
    c.Declare("Spacing", &TSpeedButton::Spacing, &TSpeedButton::SetSpacing).Default(4);
    c.Declare("Transparent", &TSpeedButton::Transparent, &TSpeedButton::SetTransparent).Default(true);
    PublishAll(c, {"Action", "AllowAllUp", "Anchors", "GroupIndex", "Down", "Caption", "Enabled", "Flat", "Font", "Glyph",
                   "Layout", "Margin", "NumGlyphs", "ParentFont", "ParentShowHint", "PopupMenu", "ShowHint",
                   "Spacing", "Transparent", "Visible", "OnClick", "OnDblClick", "OnMouseDown", "OnMouseMove",
                   "OnMouseUp"});
}

TSpeedButton::TSpeedButton(TComponent* AOwner) : TGraphicControl(AOwner), FGlyph(new TBitmap)
{
    FGlyph->OnChange = TNotifyEvent(this, &TSpeedButton::GlyphChanged);
    // The default size of a new speed button is 23x22.
    SetBounds(0, 0, 23, 22);
}

TSpeedButton::~TSpeedButton()
{
    FGlyph->OnChange = nullptr;
}

// A down button of a group without AllowAllUp stays down until another one goes down.
void TSpeedButton::SetDown(bool Value)
{
    // A button outside every group can never be down.
    if (FGroupIndex == 0)
        Value = false;
    if (Value == FDown)
        return;
    // UpdateExclusive writes FDown directly to push such a button up, so it never meets this
    // check.
    if (FDown && !FAllowAllUp)
        return;
    FDown = Value;
    Invalidate();
    // Only a button going down pushes its group mates up.
    if (Value)
        UpdateExclusive();
}

void TSpeedButton::SetGroupIndex(Integer Value)
{
    if (FGroupIndex == Value)
        return;
    FGroupIndex = Value;
    // Leaving the groups clears the down state, as a group index of 0 allows no down button.
    if (Value == 0 && FDown) {
        FDown = false;
        Invalidate();
    }
    // Also hands this button's AllowAllUp to its new group mates.
    UpdateExclusive();
}

void TSpeedButton::SetAllowAllUp(bool Value)
{
    if (FAllowAllUp == Value)
        return;
    FAllowAllUp = Value;
    UpdateExclusive();
}

void TSpeedButton::UpdateExclusive()
{
    // A group is made only of siblings under the same parent with the same index.
    if (FGroupIndex == 0 || !Parent())
        return;
    for (Integer I = 0; I < Parent()->ControlCount(); ++I) {
        auto* Other = dynamic_cast<TSpeedButton*>(Parent()->Controls(I));
        if (!Other || Other == this || Other->FGroupIndex != FGroupIndex)
            continue;
        // Written through the field, because SetDown would refuse to raise a down button without
        // AllowAllUp.
        if (FDown && Other->FDown) {
            Other->FDown = false;
            Other->Invalidate();
        }
        // AllowAllUp belongs to the whole group: whichever button last ran this gives its value to
        // all the others.
        Other->FAllowAllUp = FAllowAllUp;
    }
}

void TSpeedButton::SetFlat(bool Value)
{
    if (FFlat == Value)
        return;
    FFlat = Value;
    Invalidate();
}

void TSpeedButton::SetGlyph(TBitmap* Value)
{
    if (Value)
        FGlyph->Assign(Value);
    else
        FGlyph->SetSize(0, 0);
}

void TSpeedButton::GlyphChanged(TObject*)
{
    Invalidate();
}

void TSpeedButton::SetLayout(TButtonLayout Value)
{
    if (FLayout == Value)
        return;
    FLayout = Value;
    Invalidate();
}

void TSpeedButton::SetMargin(Integer Value)
{
    Value = std::max(Value, -1);
    if (FMargin == Value)
        return;
    FMargin = Value;
    Invalidate();
}

void TSpeedButton::SetSpacing(Integer Value)
{
    if (FSpacing == Value)
        return;
    FSpacing = Value;
    Invalidate();
}

void TSpeedButton::SetNumGlyphs(Integer Value)
{
    Value = std::clamp(Value, 1, 4);
    if (FNumGlyphs == Value)
        return;
    FNumGlyphs = Value;
    Invalidate();
}

void TSpeedButton::SetTransparent(bool Value)
{
    if (FTransparent == Value)
        return;
    FTransparent = Value;
    Invalidate();
}

TButtonState TSpeedButton::State() const
{
    // Disabled wins over pressed, and pressed over down; the result also picks the glyph cell in
    // GlyphSourceRect.
    if (!Enabled())
        return bsDisabled;
    if (FPressed)
        return bsDown;
    return FDown ? bsExclusive : bsUp;
}

// --- Mouse ---

void TSpeedButton::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y)
{
    if (Button == mbLeft) {
        // Marks a press that began on this button; Click and MouseUp both check it.
        FPressed = true;
        Invalidate();
    }
    TGraphicControl::MouseDown(Button, Shift, X, Y);
}

void TSpeedButton::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y)
{
    if (Button == mbLeft && FPressed) {
        FPressed = false;
        Invalidate();
    }
    TGraphicControl::MouseUp(Button, Shift, X, Y);
}

// The release of the user's press clicks before MouseUp: the group's state changes first, so that
// OnClick sees the new Down.
void TSpeedButton::Click()
{
    // Only a user's press toggles; a Click from code or DialogKey leaves FPressed false and Down
    // unchanged.
    if (FPressed && FGroupIndex != 0)
        SetDown(!FDown);
    TGraphicControl::Click();
}

void TSpeedButton::DialogKey(Word& Key, TShiftState Shift)
{
    // Alt plus the caption's accelerator letter clicks the button; Key is zeroed so that no other
    // control takes it.
    if (Shift == TShiftState{ssAlt} && IsAccel(Key, Caption()) && Visible() && InputAllowed()) {
        Key = 0;
        Click();
    }
}

// --- Painting ---

TRect TSpeedButton::GlyphSourceRect(TButtonState ForState) const
{
    const Integer GlyphWidth = FGlyph->Width() / FNumGlyphs;
    // The state's ordinal picks the cell; a state beyond the number of cells falls back to the
    // first one.
    Integer Index = static_cast<Integer>(ForState);
    if (Index >= FNumGlyphs)
        Index = 0;
    return Bounds(Index * GlyphWidth, 0, GlyphWidth, FGlyph->Height());
}

// The face (filled unless flat and transparent while up), a raised or sunken frame (a flat button
// only when down), then the glyph and the caption, both one pixel down and right while down.
void TSpeedButton::Paint()
{
    TCanvas& C = *Canvas();
    const TButtonState S = State();
    const bool Sunken = S == bsDown || S == bsExclusive;
    TRect R = ClientRect();
    // A flat, transparent button that is up paints no face, so its parent shows through.
    if (!FTransparent || !FFlat || Sunken) {
        C.Brush()->SetStyle(bsSolid);
        // A button that stays down gets the highlight face, which tells it apart from a momentary
        // press.
        C.Brush()->SetColor(S == bsExclusive ? clBtnHighlight : clBtnFace);
        C.FillRect(R);
    }
    if (Sunken)
        Frame3D(&C, R, clBtnShadow, clBtnHighlight, 1);
    else if (!FFlat)
        Frame3D(&C, R, clBtnHighlight, clBtnShadow, 1);
    if (Sunken)
        OffsetRect(R, 1, 1);

    C.SetFont(Font());
    TSize GlyphSize{0, 0};
    if (!FGlyph->Empty())
        GlyphSize = TSize{FGlyph->Width() / FNumGlyphs, FGlyph->Height()};
    TSize TextSize{0, 0};
    if (!Caption().empty()) {
        // The width is limited to the face; DT_CALCRECT fills in the height DrawText would use.
        TRect Calc = Rect(0, 0, R.Width(), 0);
        DrawText(&C, Caption(), Calc, DT_CALCRECT | DT_SINGLELINE);
        TextSize = TSize{Calc.Width(), Calc.Height()};
    }
    const TButtonLayoutRects Places = CalcButtonLayout(R, GlyphSize, TextSize, FLayout, FMargin, FSpacing);
    if (GlyphSize.cx > 0) {
        // When there are fewer cells than the disabled state's index, the up cell is drawn
        // engraved instead.
        if (S == bsDisabled && FNumGlyphs <= static_cast<Integer>(bsDisabled))
            DrawGlyphGreyed(C, Places.Glyph, *FGlyph, GlyphSourceRect(bsUp));
        else if (FNumGlyphs == 1)
            C.Draw(Places.Glyph.Left, Places.Glyph.Top, FGlyph.get());
        else
            C.CopyRect(Places.Glyph, FGlyph->Canvas(), GlyphSourceRect(S));
    }
    if (TextSize.cx > 0) {
        C.Brush()->SetStyle(bsClear);
        if (S == bsDisabled)
            C.Font()->SetColor(clGrayText);
        // A copy, since DrawText takes the rectangle by reference and, as the DT_CALCRECT call
        // shows, can change it.
        TRect TextRect = Places.Text;
        DrawText(&C, Caption(), TextRect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
}
