/*
 * Paints a label caption with a raised, recessed or shadowed look. Each property setter stores its
 * value through Change, which repaints only when the value differs. Paint fills the background
 * unless the label is transparent, then hands the client rectangle and the alignment's DrawText
 * flag to Draw3DText. Draw3DText picks the passes from TextStyle, and DrawPass draws one offset
 * copy in one colour. The caption itself is drawn last, so it lies on top.
 */
#include "engine/mlComp.h"

#include "vcl/ClassUnits.h"
#include "vcl/Windows.h"

#include <array>

VCL_IMPLEMENT_CLASS(TmlLabel);
VCL_CLASS_UNIT(TmlLabel, "mlComp");

namespace {

// The DrawText flag of each TAlignment.
constexpr std::array<Word, 3> TextAlignments = {DT_LEFT, DT_RIGHT, DT_CENTER};

} // namespace

void TmlLabel::DeclareProperties(TClassInfo& c)
{
    c.Property("ShadowColor", &TmlLabel::ShadowColor, &TmlLabel::SetShadowColor)
        .Type(TColorTypeInfo())
        .Default(clBtnShadow);
    c.Property("ThreeDColor", &TmlLabel::ThreeDColor, &TmlLabel::SetThreeDColor)
        .Type(TColorTypeInfo())
        .Default(clBtnHighlight);
    c.Property("ShadowDepth", &TmlLabel::ShadowDepth, &TmlLabel::SetShadowDepth).Default(2);
    c.Property("WidthDepth", &TmlLabel::WidthDepth, &TmlLabel::SetWidthDepth).Default(-1);
    c.Property("ShadowUp", &TmlLabel::ShadowUp, &TmlLabel::SetShadowUp).Default(false);
    c.Property("ThreeDLeft", &TmlLabel::ThreeDLeft, &TmlLabel::SetThreeDLeft).Default(false);
    c.Property("TextStyle", &TmlLabel::TextStyle, &TmlLabel::SetTextStyle).Default(tsRecessed);
}

TmlLabel::TmlLabel(TComponent* AOwner) : TLabel(AOwner) {}

TmlLabel::~TmlLabel() = default;

template <class T> void TmlLabel::Change(T& Field, T Value)
{
    // Setting a property to its current value stores nothing and causes no repaint.
    if (Field == Value)
        return;
    Field = Value;
    Invalidate();
}

void TmlLabel::SetShadowColor(TColor Value)
{
    Change(FShadowColor, Value);
}

void TmlLabel::SetThreeDColor(TColor Value)
{
    Change(FThreeDColor, Value);
}

void TmlLabel::SetShadowDepth(Integer Value)
{
    Change(FShadowDepth, Value);
}

void TmlLabel::SetWidthDepth(Integer Value)
{
    Change(FWidthDepth, Value);
}

void TmlLabel::SetShadowUp(bool Value)
{
    Change(FShadowUp, Value);
}

void TmlLabel::SetThreeDLeft(bool Value)
{
    Change(FThreeDLeft, Value);
}

void TmlLabel::SetTextStyle(TTextStyle Value)
{
    Change(FTextStyle, Value);
}

void TmlLabel::Paint()
{
    TCanvas& C = *Canvas();
    // A transparent label fills nothing, so what lies below shows through.
    if (!Transparent()) {
        C.Brush()->SetColor(Color());
        C.Brush()->SetStyle(bsSolid);
        C.FillRect(ClientRect());
    }
    // The copies are drawn over each other: none may paint a background over the one before.
    C.Brush()->SetStyle(bsClear);
    Draw3DText(ClientRect(), static_cast<Word>(TextAlignments[Alignment()] | DT_EXPANDTABS));
}

void TmlLabel::Draw3DText(TRect Rect, Word Flags)
{
    Cardinal Format = Flags;
    if (WordWrap())
        Format |= DT_WORDBREAK;
    if (!ShowAccelChar())
        Format |= DT_NOPREFIX;
    Canvas()->SetFont(Font());

    const Integer D = FShadowDepth;
    const Integer W = FWidthDepth;
    // tsNone takes neither branch, so the caption is drawn alone, in place.
    if (FTextStyle == tsRaised || FTextStyle == tsRecessed) {
        const bool Raised = FTextStyle == tsRaised;
        // With the defaults (tsRecessed, ShadowDepth 2, WidthDepth -1, both flags false), the
        // first copy goes at (2, 2) in ThreeDColor. The second goes at (1, -1) in ShadowColor,
        // because ThreeDLeft false negates WidthDepth only horizontally.
        DrawPass(Rect, D, FShadowUp ? -D : D, Raised ? FShadowColor : FThreeDColor, Format);
        DrawPass(Rect, FThreeDLeft ? W : -W, W, Raised ? FThreeDColor : FShadowColor, Format);
    } else if (FTextStyle == tsShadow) {
        // The shadow's vertical offset is the other way round from the first copy above: with
        // ShadowUp false it lies above the text.
        DrawPass(Rect, D, FShadowUp ? D : -D, FShadowColor, Format);
    }
    DrawPass(Rect, 0, 0, Enabled() ? Font()->Color() : clGrayText, Format);
}

void TmlLabel::DrawPass(TRect Rect, Integer DX, Integer DY, TColor Color, Cardinal Flags)
{
    // Rect is a copy, so each pass shifts from the unmoved rectangle, not from where the previous
    // copy was drawn.
    OffsetRect(Rect, DX, DY);
    Canvas()->Font()->SetColor(Color);
    DrawText(Canvas(), Caption(), Rect, Flags);
}
