// The colour dialog, its form and the colour cells.
#include "vcl/DialogForms.h"

#include <algorithm>
#include <memory>

VCL_IMPLEMENT_CLASS(TColorDialog);
VCL_IMPLEMENT_CLASS(TColorCells);
VCL_IMPLEMENT_CLASS(TColorDialogForm);

void TColorCells::DeclareProperties(TClassInfo&) {}
void TColorDialogForm::DeclareProperties(TClassInfo&) {}

namespace {

// The fixed palette of the basic cells, in cell order. The form's constructor matches the starting
// colour against these values exactly.
const std::vector<TColor>& BasicColors()
{
    static const std::vector<TColor> Colors = {
        RGB(255, 128, 128), RGB(255, 255, 128), RGB(128, 255, 128), RGB(0, 255, 128),
        RGB(128, 255, 255), RGB(0, 128, 255),   RGB(255, 128, 192), RGB(255, 128, 255),
        RGB(255, 0, 0),     RGB(255, 255, 0),   RGB(128, 255, 0),   RGB(0, 255, 64),
        RGB(0, 255, 255),   RGB(0, 128, 192),   RGB(128, 128, 192), RGB(255, 0, 255),
        RGB(128, 64, 64),   RGB(255, 128, 64),  RGB(0, 255, 0),     RGB(0, 128, 128),
        RGB(0, 64, 128),    RGB(128, 128, 255), RGB(128, 0, 64),    RGB(255, 0, 128),
        RGB(128, 0, 0),     RGB(255, 128, 0),   RGB(0, 128, 0),     RGB(0, 128, 64),
        RGB(0, 0, 255),     RGB(0, 0, 160),     RGB(128, 0, 128),   RGB(128, 0, 255),
        RGB(64, 0, 0),      RGB(128, 64, 0),    RGB(0, 64, 0),      RGB(0, 64, 64),
        RGB(0, 0, 128),     RGB(0, 0, 64),      RGB(64, 0, 64),     RGB(64, 0, 128),
        RGB(0, 0, 0),       RGB(128, 128, 0),   RGB(128, 128, 64),  RGB(128, 128, 128),
        RGB(64, 128, 128),  RGB(192, 192, 192), RGB(64, 0, 64),     RGB(255, 255, 255)};
    return Colors;
}

// HLS components run from 0 to HlsMax and RGB channels from 0 to RgbMax. The integer formulas
// below add half the divisor before dividing, so they round to the nearest value.
constexpr Integer HlsMax = 240;
constexpr Integer RgbMax = 255;
// The hue of a grey.
constexpr Integer UndefinedHue = HlsMax * 2 / 3;

// Computes one RGB channel, on the HLS scale, by interpolating between N1 and N2 around a hue
// circle of HlsMax units. The hue is first wrapped once, which covers the -80 to 320 that
// HlsToColor passes. The channel rises from N1 to N2 over 0..39, stays at N2 up to 119, falls back
// until 159 and is N1 after that. Example: with N1 0, N2 240 and Hue 20, the result is
// (240*20+20)/40 = 120.
Integer HueToRgb(Integer N1, Integer N2, Integer Hue)
{
    if (Hue < 0)
        Hue += HlsMax;
    if (Hue > HlsMax)
        Hue -= HlsMax;
    if (Hue < HlsMax / 6)
        return N1 + ((N2 - N1) * Hue + HlsMax / 12) / (HlsMax / 6);
    if (Hue < HlsMax / 2)
        return N2;
    if (Hue < HlsMax * 2 / 3)
        return N1 + ((N2 - N1) * (HlsMax * 2 / 3 - Hue) + HlsMax / 12) / (HlsMax / 6);
    return N1;
}

// Clamps first, so rounding overshoot or an out-of-range value never wraps when it is narrowed to
// a Byte.
Byte ToByte(Integer Value)
{
    return static_cast<Byte>(std::clamp(Value, 0, RgbMax));
}

// Empty or non-numeric text reads as 0 and the value is then clamped to 0..Max, so an edit the
// user is halfway through typing still gives a usable number.
Integer ReadEdit(const TEdit* Edit, Integer Max)
{
    return std::clamp(StrToIntDef(Trim(Edit->Text()), 0), 0, Max);
}

} // namespace

// Example: pure red (255,0,0) gives Lum (255*240+255)/510 = 120, Sat 240 and Hue 40-40 = 0.
THls ColorToHls(TColor Color)
{
    const TColor Rgb = ColorToRGB(Color);
    const Integer R = GetRValue(Rgb), G = GetGValue(Rgb), B = GetBValue(Rgb);
    const Integer Max = std::max({R, G, B}), Min = std::min({R, G, B});
    THls Hls;
    Hls.Lum = ((Max + Min) * HlsMax + RgbMax) / (2 * RgbMax);
    // A grey has no hue. It gets UndefinedHue and returns early, which also avoids dividing by a
    // Delta of zero below.
    if (Max == Min) {
        Hls.Hue = UndefinedHue;
        return Hls;
    }
    const Integer Delta = Max - Min;
    // The divisor is Max+Min up to half luminance and the distance to white above it. Neither can
    // be zero here, because Max is greater than Min.
    if (Hls.Lum <= HlsMax / 2)
        Hls.Sat = (Delta * HlsMax + (Max + Min) / 2) / (Max + Min);
    else
        Hls.Sat = (Delta * HlsMax + (2 * RgbMax - Max - Min) / 2) / (2 * RgbMax - Max - Min);
    // Each channel's distance below the maximum, scaled so that Delta maps to one sixth of the hue
    // circle (40).
    const Integer RDelta = ((Max - R) * (HlsMax / 6) + Delta / 2) / Delta;
    const Integer GDelta = ((Max - G) * (HlsMax / 6) + Delta / 2) / Delta;
    const Integer BDelta = ((Max - B) * (HlsMax / 6) + Delta / 2) / Delta;
    if (R == Max)
        Hls.Hue = BDelta - GDelta;
    else if (G == Max)
        Hls.Hue = HlsMax / 3 + RDelta - BDelta;
    else
        Hls.Hue = HlsMax * 2 / 3 + GDelta - RDelta;
    // Wraps the hue into 0..HlsMax-1.
    if (Hls.Hue < 0)
        Hls.Hue += HlsMax;
    if (Hls.Hue >= HlsMax)
        Hls.Hue -= HlsMax;
    return Hls;
}

// Clamps every component first. A saturation of 0 gives a grey and ignores the hue.
TColor HlsToColor(const THls& Hls)
{
    const Integer Lum = std::clamp(Hls.Lum, 0, HlsMax);
    const Integer Sat = std::clamp(Hls.Sat, 0, HlsMax);
    const Integer Hue = std::clamp(Hls.Hue, 0, HlsMax);
    if (Sat == 0) {
        const Byte Grey = ToByte(Lum * RgbMax / HlsMax);
        return RGB(Grey, Grey, Grey);
    }
    // Magic2 and Magic1 are the upper and lower channel levels. Red, green and blue are sampled at
    // Hue+80, Hue and Hue-80. Example: Hue 0, Lum 120 and Sat 240 give Magic2 240 and Magic1 0,
    // and so channels 255, 0 and 0.
    const Integer Magic2 = Lum <= HlsMax / 2 ? (Lum * (HlsMax + Sat) + HlsMax / 2) / HlsMax
                                             : Lum + Sat - (Lum * Sat + HlsMax / 2) / HlsMax;
    const Integer Magic1 = 2 * Lum - Magic2;
    auto Channel = [&](Integer H) { return ToByte((HueToRgb(Magic1, Magic2, H) * RgbMax + HlsMax / 2) / HlsMax); };
    return RGB(Channel(Hue + HlsMax / 3), Channel(Hue), Channel(Hue - HlsMax / 3));
}

// Index 0 gives "ColorA" and index 2 gives "ColorC". These names are the keys of the Name=value
// entries in CustomColors.
String CustomColorName(Integer Index)
{
    return "Color" + String(1, static_cast<char>('A' + Index));
}

// --- TColorCells ---

TColorCells::TColorCells(TComponent* AOwner) : TCustomControl(AOwner)
{
    SetTabStop(true);
    SetBounds(0, 0, 208, 132);
}

// A selection past the end of the new list is dropped silently, without OnChange or a peer
// notification.
void TColorCells::SetColors(const std::vector<TColor>& Value)
{
    FColors = Value;
    if (FItemIndex >= static_cast<Integer>(FColors.size()))
        FItemIndex = -1;
    Invalidate();
}

// An index out of range is ignored, and the selection stays as it is.
void TColorCells::SetCellColor(Integer Index, TColor Value)
{
    if (Index < 0 || Index >= static_cast<Integer>(FColors.size()))
        return;
    FColors[Index] = Value;
    Invalidate();
}

// Keeping at least one column means Rows, CellRect and CellAt never divide by zero.
void TColorCells::SetColumns(Integer Value)
{
    FColumns = std::max(1, Value);
    Invalidate();
}

// An out-of-range value becomes -1. Setting the same value returns before the peer is notified.
// OnChange is never fired from here.
void TColorCells::SetItemIndex(Integer Value)
{
    if (Value < -1 || Value >= static_cast<Integer>(FColors.size()))
        Value = -1;
    if (FItemIndex == Value)
        return;
    FItemIndex = Value;
    NotifyPeer(pcSelection);
    Invalidate();
}

Integer TColorCells::Rows() const
{
    // Ceiling division: 48 colours in 8 columns make 6 rows. No colours make 0 rows, which is why
    // callers use max(1, Rows()).
    return (static_cast<Integer>(FColors.size()) + FColumns - 1) / FColumns;
}

TRect TColorCells::CellRect(Integer Index) const
{
    if (Index < 0 || Index >= static_cast<Integer>(FColors.size()))
        return TRect{};
    // Splits the client area evenly into the grid and insets each cell by 2 pixels, leaving room
    // for the focus rectangle that Paint draws 2 pixels outside it. Example: 208 wide with 8
    // columns gives 26 per cell, so index 9 starts at x 28 and is 22 wide.
    const Integer CellWidth = Width() / FColumns;
    const Integer CellHeight = Height() / std::max(1, Rows());
    return Bounds((Index % FColumns) * CellWidth + 2, (Index / FColumns) * CellHeight + 2, CellWidth - 4,
                  CellHeight - 4);
}

Integer TColorCells::CellAt(TPoint P) const
{
    const Integer CellWidth = Width() / FColumns;
    const Integer CellHeight = Height() / std::max(1, Rows());
    // Negative points are rejected explicitly because integer division truncates toward zero, so
    // -5/26 would otherwise land in column 0.
    if (P.X < 0 || P.Y < 0 || CellWidth <= 0 || CellHeight <= 0)
        return -1;
    const Integer Column = P.X / CellWidth;
    const Integer Index = (P.Y / CellHeight) * FColumns + Column;
    // Points in the leftover pixels past the last column, or past the last colour, give -1. Points
    // in a cell's inset gap still count as that cell.
    return Column < FColumns && Index < static_cast<Integer>(FColors.size()) ? Index : -1;
}

void TColorCells::Paint()
{
    TCanvas& C = *Canvas();
    C.Brush()->SetStyle(bsSolid);
    C.Brush()->SetColor(Color());
    C.FillRect(ClientRect());
    for (Integer I = 0; I < static_cast<Integer>(FColors.size()); ++I) {
        const TRect R = CellRect(I);
        C.Brush()->SetColor(FColors[I]);
        C.FillRect(R);
        C.Brush()->SetColor(clBtnShadow);
        C.FrameRect(R);
        if (I == FItemIndex) {
            TRect Focus = R;
            InflateRect(Focus, 2, 2);
            C.DrawFocusRect(Focus);
        }
    }
}

// Only user picks fire OnChange, and they fire it even when the cell was already selected.
// CellsChange depends on SetItemIndex not firing it, so that it can clear the other grid without
// recursing.
void TColorCells::UserSelected(Integer Index)
{
    if (Index < 0 || Index >= static_cast<Integer>(FColors.size()))
        return;
    SetItemIndex(Index);
    OnChange(this);
}

void TColorCells::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y)
{
    TCustomControl::MouseDown(Button, Shift, X, Y);
    // Only the left button selects. A click between or outside the cells produces -1, which
    // UserSelected ignores.
    if (Button == mbLeft)
        UserSelected(CellAt(Point(X, Y)));
}

// --- TColorDialog ---

void TColorDialog::DeclareProperties(TClassInfo& c)
{
    c.Property("Color", &TColorDialog::FColor, &TColorDialog::SetColor).Type(TColorTypeInfo()).Default(clBlack);
    c.Property("CustomColors", &TColorDialog::CustomColors, &TColorDialog::SetCustomColors);
    c.Property("Options", &TColorDialog::FOptions, &TColorDialog::SetOptions).Default(0);
}

TColorDialog::TColorDialog(TComponent* AOwner) : TCommonDialog(AOwner), FCustomColors(new TStringList) {}

TColorDialog::~TColorDialog() = default;

bool TColorDialog::Execute()
{
    // The form is freed on every return. Color and CustomColors are written back only on mrOk, so
    // cancelling leaves both as they were.
    std::unique_ptr<TColorDialogForm, TFreeDeleter> Form(new TColorDialogForm(*this));
    if (Form->ShowModal() != mrOk)
        return false;
    FColor = Form->CurrentColor();
    TUpdateScope Update(*FCustomColors);
    FCustomColors->Clear();
    // Writes each cell as Name= followed by six hex digits, the form the constructor reads back
    // with a "$" prefix. This reads MaxCustomColors entries from CustomCells, which the
    // constructor filled with exactly that many.
    for (Integer I = 0; I < MaxCustomColors; ++I)
        FCustomColors->Add(CustomColorName(I) + "=" + IntToHex(Form->CustomCells->Colors()[I], 6));
    return true;
}

// --- TColorDialogForm ---

namespace {
// The closed width shows only the left column, whose controls end at x 216. The full width also
// shows the mixing controls, which start at x 232.
constexpr Integer ClosedWidth = 224;
constexpr Integer FullWidth = 444;
} // namespace

TColorDialogForm::TColorDialogForm(TColorDialog& Dialog) : TCommonDialogForm(Dialog, "Color")
{
    SetClientWidth(ClosedWidth);
    SetClientHeight(293);
    BasicLabel = AddStatic(this, IDC_STATIC, Bounds(8, 8, 208, 13), "&Basic colors:");
    BasicCells = Add<TColorCells>(this, COLOR_BOX1, Bounds(8, 24, 208, 132));
    BasicCells->SetColors(BasicColors());
    CustomLabel = AddStatic(this, IDC_STATIC, Bounds(8, 164, 208, 13), "&Custom colors:");
    CustomCells = Add<TColorCells>(this, COLOR_CUSTOM1, Bounds(8, 180, 208, 44));
    DefineButton = Add<TButton>(this, COLOR_MIX, Bounds(8, 232, 208, 23), "&Define Custom Colors >>");
    AddStandardButtons(this, "OK", Bounds(8, 262, 64, 23), Bounds(78, 262, 64, 23), Bounds(148, 262, 64, 23));

    Swatch = Add<TPanel>(this, COLOR_CURRENT, Bounds(232, 8, 204, 42));
    Swatch->SetCaption("");
    Swatch->SetBevelOuter(bvLowered);
    SolidLeftLabel = AddStatic(this, COLOR_SOLID_LEFT, Bounds(232, 54, 100, 13), "Color");
    SolidRightLabel = AddStatic(this, COLOR_SOLID_RIGHT, Bounds(336, 54, 100, 13), "|S&olid");
    HueLabel = AddStatic(this, COLOR_HUEACCEL, Bounds(232, 80, 44, 13), "Hu&e:");
    HueEdit = Add<TEdit>(this, COLOR_HUE, Bounds(278, 76, 44, 21));
    RedLabel = AddStatic(this, COLOR_REDACCEL, Bounds(336, 80, 44, 13), "&Red:");
    RedEdit = Add<TEdit>(this, COLOR_RED, Bounds(384, 76, 44, 21));
    SatLabel = AddStatic(this, COLOR_SATACCEL, Bounds(232, 106, 44, 13), "&Sat:");
    SatEdit = Add<TEdit>(this, COLOR_SAT, Bounds(278, 102, 44, 21));
    GreenLabel = AddStatic(this, COLOR_GREENACCEL, Bounds(336, 106, 44, 13), "&Green:");
    GreenEdit = Add<TEdit>(this, COLOR_GREEN, Bounds(384, 102, 44, 21));
    LumLabel = AddStatic(this, COLOR_LUMACCEL, Bounds(232, 132, 44, 13), "&Lum:");
    LumEdit = Add<TEdit>(this, COLOR_LUM, Bounds(278, 128, 44, 21));
    BlueLabel = AddStatic(this, COLOR_BLUEACCEL, Bounds(336, 132, 44, 13), "Bl&ue:");
    BlueEdit = Add<TEdit>(this, COLOR_BLUE, Bounds(384, 128, 44, 21));
    AddButton = Add<TButton>(this, COLOR_ADD, Bounds(232, 232, 204, 23), "&Add to Custom Colors");

    // A missing or unparsable entry leaves its cell white, and parsed values are masked to 24
    // bits.
    std::vector<TColor> Custom(MaxCustomColors, clWhite);
    for (Integer I = 0; I < MaxCustomColors; ++I) {
        Integer Value = 0;
        if (TryStrToInt("$" + Trim(Dialog.CustomColors()->Values(CustomColorName(I))), Value))
            Custom[I] = Value & 0xFFFFFF;
    }
    CustomCells->SetColors(Custom);

    BasicCells->OnChange = TNotifyEvent(this, &TColorDialogForm::CellsChange);
    CustomCells->OnChange = TNotifyEvent(this, &TColorDialogForm::CellsChange);
    for (TEdit* Edit : {RedEdit, GreenEdit, BlueEdit})
        Edit->OnChange = TNotifyEvent(this, &TColorDialogForm::RgbChange);
    for (TEdit* Edit : {HueEdit, SatEdit, LumEdit})
        Edit->OnChange = TNotifyEvent(this, &TColorDialogForm::HlsChange);
    DefineButton->OnClick = TNotifyEvent(this, &TColorDialogForm::DefineClick);
    AddButton->OnClick = TNotifyEvent(this, &TColorDialogForm::AddClick);

    const TColorDialogOptions Options = Dialog.Options();
    HelpButton->SetVisible(Options.Contains(cdShowHelp));
    // cdFullOpen is checked after this, so it still opens the mixing half when cdPreventFullOpen
    // has disabled the button.
    DefineButton->SetEnabled(!Options.Contains(cdPreventFullOpen));
    // The mixing controls are hidden before the options are applied, so that OpenFull can show
    // them again.
    for (TControl* Control : MixControls())
        Control->SetVisible(false);
    if (Options.Contains(cdFullOpen))
        OpenFull();

    // SetCurrent needs every edit and the swatch built first. The starting colour then selects the
    // first equal basic cell, or else the first equal custom cell. Neither SetItemIndex call fires
    // CellsChange.
    SetCurrent(ColorToRGB(Dialog.Color()));
    const std::vector<TColor>& Basic = BasicCells->Colors();
    auto Found = std::find(Basic.begin(), Basic.end(), FCurrent);
    if (Found != Basic.end()) {
        BasicCells->SetItemIndex(static_cast<Integer>(Found - Basic.begin()));
    } else {
        auto InCustom = std::find(Custom.begin(), Custom.end(), FCurrent);
        if (InCustom != Custom.end())
            CustomCells->SetItemIndex(static_cast<Integer>(InCustom - Custom.begin()));
    }
}

// One list serves both for hiding the controls while the dialog is closed and for showing them in
// OpenFull.
std::vector<TControl*> TColorDialogForm::MixControls() const
{
    return {Swatch,  SolidLeftLabel, SolidRightLabel, HueLabel,  HueEdit,  RedLabel, RedEdit, SatLabel,
            SatEdit, GreenLabel,     GreenEdit,       LumLabel,  LumEdit,  BlueLabel, BlueEdit, AddButton};
}

void TColorDialogForm::OpenFull()
{
    for (TControl* Control : MixControls())
        Control->SetVisible(true);
    // Disables the button because there is nothing more to open.
    DefineButton->SetEnabled(false);
    SetClientWidth(FullWidth);
}

void TColorDialogForm::SetCurrent(TColor Value)
{
    // Masks the colour to 24 bits, then updates the swatch and all six edits.
    FCurrent = Value & 0xFFFFFF;
    Swatch->SetColor(FCurrent);
    ShowValues();
}

// The edits show the current colour; their change events see FShowingValues and stay out.
void TColorDialogForm::ShowValues()
{
    FShowingValues = true;
    // The HLS values are computed once, before any edit changes.
    const THls Hls = ColorToHls(FCurrent);
    RedEdit->SetText(IntToStr(GetRValue(FCurrent)));
    GreenEdit->SetText(IntToStr(GetGValue(FCurrent)));
    BlueEdit->SetText(IntToStr(GetBValue(FCurrent)));
    HueEdit->SetText(IntToStr(Hls.Hue));
    SatEdit->SetText(IntToStr(Hls.Sat));
    LumEdit->SetText(IntToStr(Hls.Lum));
    FShowingValues = false;
}

void TColorDialogForm::CellsChange(TObject* Sender)
{
    auto* Cells = static_cast<TColorCells*>(Sender);
    // A cleared selection leaves the current colour alone. Clearing the other grid keeps only one
    // highlighted cell and does not call back here.
    if (Cells->ItemIndex() < 0)
        return;
    (Cells == BasicCells ? CustomCells : BasicCells)->SetItemIndex(-1);
    SetCurrent(Cells->Colors()[Cells->ItemIndex()]);
}

void TColorDialogForm::RgbChange(TObject*)
{
    if (FShowingValues)
        return;
    // Rebuilds the colour from all three RGB edits on every change. Only the HLS edits are
    // rewritten, so text such as "300" stays as typed while the colour uses 255.
    const TColor Value =
        RGB(ToByte(ReadEdit(RedEdit, RgbMax)), ToByte(ReadEdit(GreenEdit, RgbMax)), ToByte(ReadEdit(BlueEdit, RgbMax)));
    FCurrent = Value;
    Swatch->SetColor(Value);
    // The guard keeps the HLS SetText calls from running HlsChange, which would convert back and
    // overwrite the RGB edits with rounded values.
    FShowingValues = true;
    const THls Hls = ColorToHls(Value);
    HueEdit->SetText(IntToStr(Hls.Hue));
    SatEdit->SetText(IntToStr(Hls.Sat));
    LumEdit->SetText(IntToStr(Hls.Lum));
    FShowingValues = false;
}

void TColorDialogForm::HlsChange(TObject*)
{
    if (FShowingValues)
        return;
    // The hue is capped at HlsMax-1 because 240 is the same point on the circle as 0. The RGB
    // edits are refreshed under the guard, mirroring RgbChange.
    const TColor Value =
        HlsToColor({ReadEdit(HueEdit, HlsMax - 1), ReadEdit(LumEdit, HlsMax), ReadEdit(SatEdit, HlsMax)});
    FCurrent = Value;
    Swatch->SetColor(Value);
    FShowingValues = true;
    RedEdit->SetText(IntToStr(GetRValue(Value)));
    GreenEdit->SetText(IntToStr(GetGValue(Value)));
    BlueEdit->SetText(IntToStr(GetBValue(Value)));
    FShowingValues = false;
}

void TColorDialogForm::DefineClick(TObject*)
{
    OpenFull();
}

// Into the selected custom cell, else into the next one in turn.
void TColorDialogForm::AddClick(TObject*)
{
    // Example: with no cell selected and FNextCustom 0, cell 0 is set and the next add goes to
    // cell 1. With cell 3 selected, cell 3 is overwritten and FNextCustom becomes 4. The selection
    // stays, so repeated adds keep overwriting the selected cell.
    const Integer Index = CustomCells->ItemIndex() >= 0 ? CustomCells->ItemIndex() : FNextCustom;
    CustomCells->SetCellColor(Index, FCurrent);
    FNextCustom = (Index + 1) % MaxCustomColors;
}
