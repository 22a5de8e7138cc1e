/*
 * Gives placeholder components and controls their class name and layout from the form data the
 * reader kept for them, and decides which kind of placeholder, if any, an unknown object of a form
 * gets. Both kinds read kept properties through the helpers below, which match names ignoring
 * case. A property that is missing, is not an integer, or lies outside the 32-bit range leaves the
 * caller's default value in place.
 */
#include "vcl/Placeholders.h"

#include "vcl/Filer.h"
#include "vcl/SysUtils.h"

VCL_IMPLEMENT_CLASS(TPlaceholderComponent);
VCL_IMPLEMENT_CLASS(TPlaceholderControl);

void TPlaceholderComponent::DeclareProperties(TClassInfo&) {}
void TPlaceholderControl::DeclareProperties(TClassInfo&) {}

namespace {

String KeptClass(const TPersistent* Placeholder)
{
    const TKeptFormData* Kept = Placeholder->KeptFormData();
    return Kept ? Kept->ClassName : String();
}

const TFormValue* KeptValue(const TPersistent* Placeholder, const char* Name)
{
    if (const TKeptFormData* Kept = Placeholder->KeptFormData())
        for (const TKeptFormData::TProperty& P : Kept->Properties)
            if (SameText(P.Property.Name, Name))
                return &P.Property.Value;
    return nullptr;
}

bool KeptInteger(const TPersistent* Placeholder, const char* Name, Integer& Value)
{
    const TFormValue* Kept = KeptValue(Placeholder, Name);
    // The kept integer can be wider than Integer; an out-of-range value counts as absent rather
    // than being truncated.
    if (!Kept || !Kept->IsInteger() || Kept->Int < INT32_MIN || Kept->Int > INT32_MAX)
        return false;
    Value = static_cast<Integer>(Kept->Int);
    return true;
}

bool LooksVisual(const TFormObject& Node)
{
    // Used only for a node whose class is unknown: having a Width or Height property is taken to
    // mean it is a control.
    return Node.FindProperty("Width") || Node.FindProperty("Height");
}

} // namespace

TPlaceholderComponent::TPlaceholderComponent(TComponent* AOwner) : TComponent(AOwner) {}

String TPlaceholderComponent::PlaceholderClass() const
{
    return KeptClass(this);
}

void TPlaceholderComponent::TakeKeptLayout()
{
    Integer L = 0, T = 0;
    KeptInteger(this, "Left", L);
    KeptInteger(this, "Top", T);
    // Packs Top into the high 16 bits and Left into the low 16 bits: Left 10 and Top 20 give
    // 0x0014000A. Negative values keep only their low 16 bits, and a missing Left or Top counts as
    // 0.
    SetDesignInfo(static_cast<Integer>((static_cast<std::uint32_t>(T) & 0xFFFF) << 16 | (static_cast<std::uint32_t>(L) & 0xFFFF)));
}

TPlaceholderControl::TPlaceholderControl(TComponent* AOwner) : TCustomControl(AOwner)
{
    SetColor(clBtnFace);
}

String TPlaceholderControl::PlaceholderClass() const
{
    return KeptClass(this);
}

void TPlaceholderControl::TakeKeptLayout()
{
    // Starts from the control's current bounds, so any property that is not kept leaves that side
    // as it is.
    Integer L = Left(), T = Top(), W = Width(), H = Height();
    KeptInteger(this, "Left", L);
    KeptInteger(this, "Top", T);
    KeptInteger(this, "Width", W);
    KeptInteger(this, "Height", H);
    SetBounds(L, T, W, H);
    // Align is applied only when it is kept as an identifier naming a TAlign value; a negative
    // lookup result leaves the alignment unchanged.
    if (const TFormValue* Align = KeptValue(this, "Align"); Align && Align->IsIdent())
        if (Integer Value = GetEnumValue(TypeInfo<TAlign>(), Align->Str); Value >= 0)
            SetAlign(static_cast<TAlign>(Value));
    if (Integer Order = 0; KeptInteger(this, "TabOrder", Order))
        SetTabOrder(Order);
}

// A frame in the button face colour with the name and the class the form file gives it.
void TPlaceholderControl::Paint()
{
    TCanvas& C = *Canvas();
    const TRect R = ClientRect();
    C.Brush()->SetColor(clBtnFace);
    C.FillRect(R);
    C.Brush()->SetColor(clBtnShadow);
    C.FrameRect(R);
    C.Brush()->SetStyle(bsClear);
    C.Font()->Assign(Font());
    C.TextRect(R, 4, 4, Name() + ": " + PlaceholderClass());
    C.Brush()->SetStyle(bsSolid);
}

bool TPlaceholderControl::ReadsChildren(const TFormObject& Node)
{
    for (const TFormObject& Child : Node.Children) {
        // If any child carries flags, all of the children stay as data.
        if (!Child.Flags.Empty())
            return false;
        TClass Class = GetClass(Child.ClassName);
        // A child of a known class must descend from TControl; a child of an unknown class must
        // look visual. One failure keeps all the children as data.
        if (Class ? !Class->InheritsFrom(TControl::StaticClass()) : !LooksVisual(Child))
            return false;
    }
    return true;
}

TComponent* CreatePlaceholder(const TFormObject& Node, TComponent* Owner, TComponent* Container, TComponent* Root)
{
    const bool AtRoot = Container == Root;
    // Inside a windowed container other than the root, the result is always a control. At the root
    // it is a control only if the node looks visual, so a non-visual object without Width or
    // Height on a form becomes a TPlaceholderComponent. Inside a non-windowed container that is
    // not the root, the result is nullptr.
    if (dynamic_cast<TWinControl*>(Container) && (!AtRoot || LooksVisual(Node)))
        return new TPlaceholderControl(Owner);
    if (AtRoot)
        return new TPlaceholderComponent(Owner);
    return nullptr;
}

bool IsPlaceholder(const TComponent* Component)
{
    return dynamic_cast<const TPlaceholderComponent*>(Component) || dynamic_cast<const TPlaceholderControl*>(Component);
}
