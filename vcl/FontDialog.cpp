// The font dialog and its form.
#include "vcl/DialogForms.h"

#include <algorithm>
#include <memory>

VCL_IMPLEMENT_CLASS(TFontDialog);
VCL_IMPLEMENT_CLASS(TFontDialogForm);

void TFontDialogForm::DeclareProperties(TClassInfo&) {}

namespace {

struct TNamedColor {
    const char* Name;
    TColor Color;
};

// The order matches ColorCombo's items, and the combo index is used directly into this table.
// ShowFont selects an entry only on an exact RGB match, so any other colour leaves the list
// unselected.
const TNamedColor FontColors[] = {
    {"Black", clBlack}, {"Maroon", clMaroon}, {"Green", clGreen}, {"Olive", clOlive},     {"Navy", clNavy},
    {"Purple", clPurple}, {"Teal", clTeal},   {"Gray", clGray},   {"Silver", clSilver},   {"Red", clRed},
    {"Lime", clLime},   {"Yellow", clYellow}, {"Blue", clBlue},   {"Fuchsia", clFuchsia}, {"Aqua", clAqua},
    {"White", clWhite}};

struct TScript {
    const char* Name;
    TFontCharset Charset;
};

// The order matches ScriptCombo's items. A charset missing from this table leaves the script
// unselected and unchanged.
const TScript Scripts[] = {{"Western", ANSI_CHARSET},
                           {"Symbol", SYMBOL_CHARSET},
                           {"Central European", EASTEUROPE_CHARSET},
                           {"Cyrillic", RUSSIAN_CHARSET},
                           {"Greek", GREEK_CHARSET},
                           {"Turkish", TURKISH_CHARSET},
                           {"Hebrew", HEBREW_CHARSET},
                           {"Arabic", ARABIC_CHARSET},
                           {"Baltic", BALTIC_CHARSET},
                           {"Vietnamese", VIETNAMESE_CHARSET},
                           {"Thai", THAI_CHARSET},
                           {"Japanese", SHIFTJIS_CHARSET},
                           {"Hangul", HANGEUL_CHARSET},
                           {"Chinese Simplified", GB2312_CHARSET},
                           {"Chinese Traditional", CHINESEBIG5_CHARSET}};

const Integer StandardSizes[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};

// The styles in the order the style list shows them.
const char* const StyleNames[] = {"Regular", "Italic", "Bold", "Bold Italic"};

// The sizes a font may have without a limit of the program's.
constexpr Integer SmallestSize = 1;
constexpr Integer LargestSize = 1638;

// Bold adds 2 and italic adds 1, which gives the index into StyleNames. For example, bold alone
// gives 2, "Bold", and bold with italic gives 3, "Bold Italic".
Integer StyleIndex(TFontStyles Style)
{
    return (Style.Contains(fsBold) ? 2 : 0) + (Style.Contains(fsItalic) ? 1 : 0);
}

} // namespace

// --- TFontDialog ---

void TFontDialog::DeclareProperties(TClassInfo& c)
{
    c.Property("Font", &TFontDialog::Font, &TFontDialog::SetFont);
    c.Property("Device", &TFontDialog::FDevice, &TFontDialog::SetDevice).Default(fdScreen);
    // A size limit of 0 means no limit of the program's: a Min of 0 is raised to SmallestSize, and
    // a Max of 0 falls back to LargestSize.
    c.Property("MinFontSize", &TFontDialog::FMinFontSize, &TFontDialog::SetMinFontSize).Default(0);
    c.Property("MaxFontSize", &TFontDialog::FMaxFontSize, &TFontDialog::SetMaxFontSize).Default(0);
    c.Property("Options", &TFontDialog::FOptions, &TFontDialog::SetOptions)
        .Default(static_cast<Int64>(TFontDialogOptions{fdEffects}.Mask()));
    c.Property("OnApply", &TFontDialog::OnApply, &TFontDialog::OnApply);
}

TFontDialog::TFontDialog(TComponent* AOwner) : TCommonDialog(AOwner), FFont(new TFont) {}

TFontDialog::~TFontDialog() = default;

bool TFontDialog::Execute()
{
    // A fresh form is made for each call and is freed on return, even if ShowModal throws. The
    // result is true only for mrOk, which OkClick sets after ReadChoice has written the dialog's
    // Font.
    std::unique_ptr<TFontDialogForm, TFreeDeleter> Form(new TFontDialogForm(*this));
    return Form->ShowModal() == mrOk;
}

void TFontDialog::Apply(HWND Wnd)
{
    OnApply(this, Wnd);
}

// --- TFontDialogForm ---

TFontDialogForm::TFontDialogForm(TFontDialog& Dialog) : TCommonDialogForm(Dialog, "Font")
{
    SetClientWidth(420);
    SetClientHeight(276);
    FontLabel = AddStatic(this, stc1, Bounds(8, 8, 140, 13), "&Font:");
    FontCombo = Add<TComboBox>(this, cmb1, Bounds(8, 24, 140, 120));
    FontCombo->SetStyle(csSimple);
    StyleLabel = AddStatic(this, stc2, Bounds(156, 8, 100, 13), "Font st&yle:");
    StyleCombo = Add<TComboBox>(this, cmb2, Bounds(156, 24, 100, 21));
    StyleCombo->SetStyle(csDropDownList);
    SizeLabel = AddStatic(this, stc3, Bounds(264, 8, 60, 13), "&Size:");
    SizeCombo = Add<TComboBox>(this, cmb3, Bounds(264, 24, 60, 120));
    SizeCombo->SetStyle(csSimple);
    // OK, Cancel and Help are placed at y 24, 52 and 108, leaving the 80 slot for Apply.
    AddStandardButtons(this, "OK", Bounds(336, 24, 76, 23), Bounds(336, 52, 76, 23), Bounds(336, 108, 76, 23));
    ApplyButton = Add<TButton>(this, psh3, Bounds(336, 80, 76, 23), "&Apply");
    ApplyButton->OnClick = TNotifyEvent(this, &TFontDialogForm::ApplyClick);

    EffectsGroup = Add<TGroupBox>(this, grp1, Bounds(8, 152, 140, 108), "Effects");
    StrikeOutCheck = Add<TCheckBox>(EffectsGroup, chx1, Bounds(8, 18, 124, 17), "Stri&keout");
    UnderlineCheck = Add<TCheckBox>(EffectsGroup, chx2, Bounds(8, 38, 124, 17), "&Underline");
    ColorLabel = AddStatic(EffectsGroup, stc4, Bounds(8, 60, 124, 13), "&Color:");
    ColorCombo = Add<TComboBox>(EffectsGroup, cmb4, Bounds(8, 76, 124, 21));
    ColorCombo->SetStyle(csDropDownList);
    SampleGroup = Add<TGroupBox>(this, grp2, Bounds(156, 152, 168, 72), "Sample");
    SampleText = AddStatic(SampleGroup, stc5, Bounds(8, 18, 152, 46), "AaBbYyZz");
    ScriptLabel = AddStatic(this, stc7, Bounds(156, 230, 168, 13), "Sc&ript:");
    ScriptCombo = Add<TComboBox>(this, cmb5, Bounds(156, 246, 168, 21));
    ScriptCombo->SetStyle(csDropDownList);

    // ShowFont selects entries by index, so the lists must be filled before it runs.
    FillLists();
    const TFontDialogOptions Options = Dialog.Options();
    EffectsGroup->SetVisible(Options.Contains(fdEffects));
    // The Apply button also appears when an OnApply handler is assigned, even without
    // fdApplyButton.
    ApplyButton->SetVisible(Options.Contains(fdApplyButton) || static_cast<bool>(Dialog.OnApply));
    HelpButton->SetVisible(Options.Contains(fdShowHelp));
    ShowFont(*Dialog.Font());
    // The change handlers are hooked after ShowFont, so filling the controls does not redraw the
    // sample over and over. The single explicit call below draws it once.
    for (TComboBox* Combo : {FontCombo, StyleCombo, SizeCombo, ColorCombo, ScriptCombo})
        Combo->OnChange = TNotifyEvent(this, &TFontDialogForm::UpdateSample);
    for (TCheckBox* Check : {StrikeOutCheck, UnderlineCheck})
        Check->OnClick = TNotifyEvent(this, &TFontDialogForm::UpdateSample);
    UpdateSample(nullptr);
}

TFontDialog& TFontDialogForm::FontDialog() const
{
    return static_cast<TFontDialog&>(*Dialog());
}

void TFontDialogForm::FillLists()
{
    FontCombo->Items()->AddStrings(Screen->Fonts());
    for (const char* Name : StyleNames)
        StyleCombo->Items()->Add(Name);
    const TFontDialog& Dialog = FontDialog();
    const bool Limited = Dialog.Options().Contains(fdLimitSize);
    // With fdLimitSize, a standard size is listed only if it is at least MinFontSize and, when
    // MaxFontSize > 0, at most MaxFontSize. For example, Min 10 and Max 20 lists 10, 11, 12, 14,
    // 16, 18 and 20.
    for (Integer Size : StandardSizes)
        if (!Limited || (Size >= Dialog.MinFontSize() && (Dialog.MaxFontSize() <= 0 || Size <= Dialog.MaxFontSize())))
            SizeCombo->Items()->Add(IntToStr(Size));
    for (const TNamedColor& Color : FontColors)
        ColorCombo->Items()->Add(Color.Name);
    for (const TScript& Script : Scripts)
        ScriptCombo->Items()->Add(Script.Name);
}

void TFontDialogForm::ShowFont(const TFont& Font)
{
    const TFontDialogOptions Options = FontDialog().Options();
    // The fdNo…Sel options leave the face, style or size blank, and ReadChoice then keeps the
    // dialog font's value for it.
    FontCombo->SetText(Options.Contains(fdNoFaceSel) ? String() : Font.Name());
    StyleCombo->SetItemIndex(Options.Contains(fdNoStyleSel) ? -1 : StyleIndex(Font.Style()));
    SizeCombo->SetText(Options.Contains(fdNoSizeSel) ? String() : IntToStr(Font.Size()));
    StrikeOutCheck->SetChecked(Font.Style().Contains(fsStrikeOut));
    UnderlineCheck->SetChecked(Font.Style().Contains(fsUnderline));
    // The font colour is compared after ColorToRGB; if nothing matches, the index stays -1.
    const TColor Rgb = ColorToRGB(Font.Color());
    ColorCombo->SetItemIndex(-1);
    for (Integer I = 0; I < static_cast<Integer>(std::size(FontColors)); ++I)
        if (FontColors[I].Color == Rgb)
            ColorCombo->SetItemIndex(I);
    ScriptCombo->SetItemIndex(-1);
    for (Integer I = 0; I < static_cast<Integer>(std::size(Scripts)); ++I)
        if (Scripts[I].Charset == Font.Charset())
            ScriptCombo->SetItemIndex(I);
}

// What the user left empty or unselected keeps the dialog font's value.
bool TFontDialogForm::ReadChoice(TFont& Font)
{
    const TFontDialog& Dialog = FontDialog();
    const TFontDialogOptions Options = Dialog.Options();
    // The choice starts as a copy of the dialog font, so fields the user left alone keep their
    // values. Nothing reaches Font until every check has passed.
    std::unique_ptr<TFont, TFreeDeleter> Choice(new TFont);
    Choice->Assign(Dialog.Font());

    const String Name = Trim(FontCombo->Text());
    const std::vector<String>& Installed = Screen->Fonts();
    const bool Known = std::any_of(Installed.begin(), Installed.end(),
                                   [&](const String& Font) { return AnsiSameText(Font, Name); });
    // An unknown name is rejected only with fdForceFontExist, and the match ignores case.
    // Otherwise any typed name is accepted.
    if (!Name.empty() && Options.Contains(fdForceFontExist) && !Known) {
        ShowDialogMessage("There is no font with that name.\nChoose a font from the list of fonts.",
                          MB_OK | MB_ICONWARNING);
        return false;
    }
    if (!Name.empty())
        Choice->SetName(Name);

    const String SizeText = Trim(SizeCombo->Text());
    if (!SizeText.empty()) {
        Integer Size = 0;
        if (!TryStrToInt(SizeText, Size)) {
            ShowDialogMessage("Size must be a number.", MB_OK | MB_ICONWARNING);
            return false;
        }
        const bool Limited = Options.Contains(fdLimitSize);
        // For example, with the limit on and Min 0 and Max 0 the range is 1..1638. With Min 6 and
        // Max 30, entering 40 shows "Size must be between 6 and 30 points."
        const Integer Min = Limited ? std::max(Dialog.MinFontSize(), SmallestSize) : SmallestSize;
        const Integer Max = Limited && Dialog.MaxFontSize() > 0 ? Dialog.MaxFontSize() : LargestSize;
        if (Size < Min || Size > Max) {
            ShowDialogMessage(Format("Size must be between %d and %d points.", {Min, Max}), MB_OK | MB_ICONWARNING);
            return false;
        }
        Choice->SetSize(Size);
    }

    TFontStyles Style = Choice->Style();
    if (StyleCombo->ItemIndex() >= 0) {
        // The index is decoded with the same bits as StyleIndex. Only bold and italic are
        // replaced, so strikeout and underline are kept.
        Style.Exclude(fsBold).Exclude(fsItalic);
        if (StyleCombo->ItemIndex() & 2)
            Style.Include(fsBold);
        if (StyleCombo->ItemIndex() & 1)
            Style.Include(fsItalic);
    }
    // Without fdEffects the effects group is hidden, and the font's strikeout, underline and
    // colour stay as they were.
    if (Options.Contains(fdEffects)) {
        StrikeOutCheck->Checked() ? Style.Include(fsStrikeOut) : Style.Exclude(fsStrikeOut);
        UnderlineCheck->Checked() ? Style.Include(fsUnderline) : Style.Exclude(fsUnderline);
        if (ColorCombo->ItemIndex() >= 0)
            Choice->SetColor(FontColors[ColorCombo->ItemIndex()].Color);
    }
    Choice->SetStyle(Style);
    if (ScriptCombo->ItemIndex() >= 0)
        Choice->SetCharset(Scripts[ScriptCombo->ItemIndex()].Charset);
    Font.Assign(Choice.get());
    return true;
}

// The sample follows the choice as far as it can be read; nothing is said about what cannot.
void TFontDialogForm::UpdateSample(TObject*)
{
    TFont* Sample = SampleText->Font();
    Sample->Assign(FontDialog().Font());
    const String Name = Trim(FontCombo->Text());
    if (!Name.empty())
        Sample->SetName(Name);
    Integer Size = 0;
    // A size that cannot be read or lies outside 1..1638 keeps the dialog font's size with no
    // warning. The MinFontSize and MaxFontSize limits are not applied to the sample.
    if (TryStrToInt(Trim(SizeCombo->Text()), Size) && Size >= SmallestSize && Size <= LargestSize)
        Sample->SetSize(Size);
    // The style is built from nothing, so with no style selected the sample shows regular. The
    // check boxes are read even when the effects group is hidden, because ShowFont set them from
    // the font.
    TFontStyles Style;
    if (StyleCombo->ItemIndex() >= 0) {
        if (StyleCombo->ItemIndex() & 2)
            Style.Include(fsBold);
        if (StyleCombo->ItemIndex() & 1)
            Style.Include(fsItalic);
    }
    if (StrikeOutCheck->Checked())
        Style.Include(fsStrikeOut);
    if (UnderlineCheck->Checked())
        Style.Include(fsUnderline);
    Sample->SetStyle(Style);
    if (ColorCombo->ItemIndex() >= 0)
        Sample->SetColor(FontColors[ColorCombo->ItemIndex()].Color);
}

void TFontDialogForm::OkClick(TObject*)
{
    // On failure ReadChoice has already shown its message, and the form stays open.
    if (ReadChoice(*FontDialog().Font()))
        SetModalResult(mrOk);
}

void TFontDialogForm::ApplyClick(TObject*)
{
    // The choice is written into the dialog's Font before OnApply runs, so it stays there even if
    // the form is cancelled afterwards.
    if (Dialog() && ReadChoice(*FontDialog().Font()))
        FontDialog().Apply(DialogWindow());
}
