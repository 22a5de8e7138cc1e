// The print and printer setup dialogs and their forms.
#include "vcl/DialogForms.h"

#include <memory>

VCL_IMPLEMENT_CLASS(TPrintDialog);
VCL_IMPLEMENT_CLASS(TPrinterSetupDialog);
VCL_IMPLEMENT_CLASS(TPrinterDialogForm);
VCL_IMPLEMENT_CLASS(TPrintDialogForm);
VCL_IMPLEMENT_CLASS(TPrinterSetupDialogForm);

void TPrinterSetupDialog::DeclareProperties(TClassInfo&) {}
void TPrinterDialogForm::DeclareProperties(TClassInfo&) {}
void TPrintDialogForm::DeclareProperties(TClassInfo&) {}
void TPrinterSetupDialogForm::DeclareProperties(TClassInfo&) {}

namespace {

// The fixed entries the setup form lists in its two combos, in this order.
const char* const PaperSizes[] = {"Letter", "Legal", "Executive", "A3", "A4", "A5", "B5"};
const char* const PaperSources[] = {"Automatically Select", "Manual Feed"};
// The highest copy count OkClick accepts from CopiesEdit.
constexpr Integer MaxCopies = 9999;

} // namespace

// --- TPrintDialog ---

void TPrintDialog::DeclareProperties(TClassInfo& c)
{
    c.Property("Collate", &TPrintDialog::FCollate, &TPrintDialog::SetCollate).Default(false);
    c.Property("Copies", &TPrintDialog::FCopies, &TPrintDialog::SetCopies).Default(0);
    c.Property("FromPage", &TPrintDialog::FFromPage, &TPrintDialog::SetFromPage).Default(0);
    c.Property("MinPage", &TPrintDialog::FMinPage, &TPrintDialog::SetMinPage).Default(0);
    c.Property("MaxPage", &TPrintDialog::FMaxPage, &TPrintDialog::SetMaxPage).Default(0);
    c.Property("Options", &TPrintDialog::FOptions, &TPrintDialog::SetOptions).Default(0);
    c.Property("PrintToFile", &TPrintDialog::FPrintToFile, &TPrintDialog::SetPrintToFile).Default(false);
    c.Property("PrintRange", &TPrintDialog::FPrintRange, &TPrintDialog::SetPrintRange).Default(prAllPages);
    c.Property("ToPage", &TPrintDialog::FToPage, &TPrintDialog::SetToPage).Default(0);
}

bool TPrintDialog::Execute()
{
    // The deleter frees the form when Execute returns, even if ShowModal throws. OkClick has
    // already written the choices into this dialog, so Execute only reports whether OK closed the
    // form.
    std::unique_ptr<TPrintDialogForm, TFreeDeleter> Form(new TPrintDialogForm(*this));
    return Form->ShowModal() == mrOk;
}

// --- TPrinterSetupDialog ---

bool TPrinterSetupDialog::Execute()
{
    // Unlike the print form, the setup form writes nothing itself: its values are copied back here
    // after the form closes, and on cancel the dialog keeps its old values.
    std::unique_ptr<TPrinterSetupDialogForm, TFreeDeleter> Form(new TPrinterSetupDialogForm(*this));
    if (Form->ShowModal() != mrOk)
        return false;
    FOrientation = Form->LandscapeRadio->Checked() ? poLandscape : poPortrait;
    // Only a selected list entry replaces the stored paper size or source; with no entry selected
    // (ItemIndex -1) the old value is kept.
    if (Form->SizeCombo->ItemIndex() >= 0)
        FPaperSize = Form->SizeCombo->Text();
    if (Form->SourceCombo->ItemIndex() >= 0)
        FPaperSource = Form->SourceCombo->Text();
    return true;
}

// --- TPrinterDialogForm ---

TPrinterDialogForm::TPrinterDialogForm(TCommonDialog& Dialog, const String& ACaption, Integer PrinterComboId)
    : TCommonDialogForm(Dialog, ACaption)
{
    // The shared Printer group fills the top of a 420-wide client area and ends at y 126 (8 +
    // 118); the derived forms place their own groups from y 134 down.
    SetClientWidth(420);
    PrinterGroup = Add<TGroupBox>(this, grp4, Bounds(8, 8, 404, 118), "Printer");
    NameLabel = AddStatic(PrinterGroup, stc6, Bounds(8, 22, 60, 13), "&Name:");
    // The combo's id comes from the derived form: cmb4 for the print form and cmb1 for the setup
    // form.
    PrinterCombo = Add<TComboBox>(PrinterGroup, PrinterComboId, Bounds(72, 18, 228, 21));
    PrinterCombo->SetStyle(csDropDownList);
    PropertiesButton = Add<TButton>(PrinterGroup, psh2, Bounds(308, 18, 88, 23), "&Properties");
    PropertiesButton->SetEnabled(false);
    StatusLabel = AddStatic(PrinterGroup, stc8, Bounds(8, 48, 60, 13), "Status:");
    StatusText = AddStatic(PrinterGroup, stc12, Bounds(72, 48, 224, 13), "");
    TypeLabel = AddStatic(PrinterGroup, stc7, Bounds(8, 64, 60, 13), "Type:");
    TypeText = AddStatic(PrinterGroup, stc11, Bounds(72, 64, 224, 13), "");
    WhereLabel = AddStatic(PrinterGroup, stc10, Bounds(8, 80, 60, 13), "Where:");
    WhereText = AddStatic(PrinterGroup, stc14, Bounds(72, 80, 224, 13), "");
    CommentLabel = AddStatic(PrinterGroup, stc9, Bounds(8, 96, 60, 13), "Comment:");
    CommentText = AddStatic(PrinterGroup, stc13, Bounds(72, 96, 224, 13), "");
}

// --- TPrintDialogForm ---

TPrintDialogForm::TPrintDialogForm(TPrintDialog& Dialog) : TPrinterDialogForm(Dialog, "Print", cmb4)
{
    // 272 leaves room for the button row at y 240, which is 23 high and so ends at 263.
    SetClientHeight(272);
    PrintToFileCheck = Add<TCheckBox>(PrinterGroup, chx1, Bounds(308, 96, 88, 17), "Print to fi&le");
    RangeGroup = Add<TGroupBox>(this, grp1, Bounds(8, 134, 220, 96), "Print");
    AllRadio = Add<TRadioButton>(RangeGroup, rad1, Bounds(8, 18, 100, 17), "&All");
    PagesRadio = Add<TRadioButton>(RangeGroup, rad3, Bounds(8, 42, 60, 17), "Pa&ges");
    FromLabel = AddStatic(RangeGroup, stc2, Bounds(72, 44, 30, 13), "&from:");
    FromEdit = Add<TEdit>(RangeGroup, edt1, Bounds(104, 40, 36, 21));
    ToLabel = AddStatic(RangeGroup, stc3, Bounds(146, 44, 20, 13), "&to:");
    ToEdit = Add<TEdit>(RangeGroup, edt2, Bounds(170, 40, 36, 21));
    SelectionRadio = Add<TRadioButton>(RangeGroup, rad2, Bounds(8, 68, 100, 17), "&Selection");
    CopiesGroup = Add<TGroupBox>(this, grp2, Bounds(236, 134, 176, 96), "Copies");
    CopiesLabel = AddStatic(CopiesGroup, stc5, Bounds(8, 22, 100, 13), "Number of &copies:");
    CopiesEdit = Add<TEdit>(CopiesGroup, edt3, Bounds(112, 18, 48, 21));
    CollateCheck = Add<TCheckBox>(CopiesGroup, chx2, Bounds(8, 48, 100, 17), "C&ollate");
    AddStandardButtons(this, "OK", Bounds(172, 240, 76, 23), Bounds(256, 240, 76, 23), Bounds(336, 240, 76, 23));

    const TPrintDialogOptions Options = Dialog.Options();
    // A document of one page (MinPage = MaxPage) has no page range to choose.
    const bool PagesAllowed = Options.Contains(poPageNums) && Dialog.MinPage() != Dialog.MaxPage();
    PrintToFileCheck->SetVisible(Options.Contains(poPrintToFile));
    PrintToFileCheck->SetEnabled(!Options.Contains(poDisablePrintToFile));
    PrintToFileCheck->SetChecked(Dialog.PrintToFile());
    PagesRadio->SetEnabled(PagesAllowed);
    for (TControl* Control : std::initializer_list<TControl*>{FromLabel, FromEdit, ToLabel, ToEdit})
        Control->SetEnabled(PagesAllowed);
    SelectionRadio->SetEnabled(Options.Contains(poSelection));
    FromEdit->SetText(IntToStr(Dialog.FromPage()));
    ToEdit->SetText(IntToStr(Dialog.ToPage()));
    // A stored range that the options do not allow falls back to All: prSelection without
    // poSelection checks AllRadio.
    if (Dialog.PrintRange() == prPageNums && PagesAllowed)
        PagesRadio->SetChecked(true);
    else if (Dialog.PrintRange() == prSelection && Options.Contains(poSelection))
        SelectionRadio->SetChecked(true);
    else
        AllRadio->SetChecked(true);
    // The default Copies of 0 is shown as 1, the lowest value OkClick accepts.
    CopiesEdit->SetText(IntToStr(std::max(1, Dialog.Copies())));
    CollateCheck->SetChecked(Dialog.Collate());
    HelpButton->SetVisible(Options.Contains(poHelp));
}

// The constructor only accepts a TPrintDialog, so the dialog stored in the base form is always
// one.
TPrintDialog& TPrintDialogForm::PrintDialog() const
{
    return static_cast<TPrintDialog&>(*Dialog());
}

// Surrounding spaces are trimmed: with Min 1 and Max 9999, " 3 " reads as 3, while "0" or "abc"
// shows the warning and moves focus to the edit when it can take it.
bool TPrintDialogForm::ReadNumber(TEdit* Edit, Integer Min, Integer Max, Integer& Value)
{
    if (TryStrToInt(Trim(Edit->Text()), Value) && Value >= Min && Value <= Max)
        return true;
    ShowDialogMessage(Format("Enter a number between %d and %d.", {Min, Max}), MB_OK | MB_ICONWARNING);
    if (Edit->CanFocus())
        Edit->SetFocus();
    return false;
}

void TPrintDialogForm::OkClick(TObject*)
{
    TPrintDialog& Dialog = PrintDialog();
    Integer Copies = 0;
    // Copies is checked first, then the page range. Any failure returns without setting
    // ModalResult, so the form stays open and the dialog is left untouched.
    if (!ReadNumber(CopiesEdit, 1, MaxCopies, Copies))
        return;
    // From and To start as the dialog's own values, so with All or Selection chosen, the stored
    // page range is written back unchanged.
    Integer From = Dialog.FromPage(), To = Dialog.ToPage();
    if (PagesRadio->Checked()) {
        if (!ReadNumber(FromEdit, Dialog.MinPage(), Dialog.MaxPage(), From) ||
            !ReadNumber(ToEdit, Dialog.MinPage(), Dialog.MaxPage(), To))
            return;
        // Both numbers are already within MinPage to MaxPage, so only their order is left to
        // check: from 5 to 3 is rejected.
        if (From > To) {
            ShowDialogMessage("The first page to print comes after the last one.", MB_OK | MB_ICONWARNING);
            return;
        }
    }
    Dialog.FCopies = Copies;
    Dialog.FCollate = CollateCheck->Checked();
    // A hidden check box never counts, even though its checked state was set from
    // Dialog.PrintToFile.
    Dialog.FPrintToFile = PrintToFileCheck->Visible() && PrintToFileCheck->Checked();
    // Pages wins over Selection, and All is what remains when neither is checked.
    Dialog.FPrintRange = PagesRadio->Checked() ? prPageNums : SelectionRadio->Checked() ? prSelection : prAllPages;
    Dialog.FFromPage = From;
    Dialog.FToPage = To;
    SetModalResult(mrOk);
}

// --- TPrinterSetupDialogForm ---

TPrinterSetupDialogForm::TPrinterSetupDialogForm(TPrinterSetupDialog& Dialog)
    : TPrinterDialogForm(Dialog, "Print Setup", cmb1)
{
    // 254 fits the button row at y 222, which is 23 high and ends at 245.
    SetClientHeight(254);
    PaperGroup = Add<TGroupBox>(this, grp2, Bounds(8, 134, 250, 80), "Paper");
    SizeLabel = AddStatic(PaperGroup, stc2, Bounds(8, 22, 50, 13), "Si&ze:");
    SizeCombo = Add<TComboBox>(PaperGroup, cmb2, Bounds(64, 18, 178, 21));
    SizeCombo->SetStyle(csDropDownList);
    SourceLabel = AddStatic(PaperGroup, stc3, Bounds(8, 50, 50, 13), "&Source:");
    SourceCombo = Add<TComboBox>(PaperGroup, cmb3, Bounds(64, 46, 178, 21));
    SourceCombo->SetStyle(csDropDownList);
    OrientationGroup = Add<TGroupBox>(this, grp1, Bounds(266, 134, 146, 80), "Orientation");
    PortraitRadio = Add<TRadioButton>(OrientationGroup, rad1, Bounds(8, 22, 120, 17), "P&ortrait");
    LandscapeRadio = Add<TRadioButton>(OrientationGroup, rad2, Bounds(8, 46, 120, 17), "L&andscape");
    AddStandardButtons(this, "OK", Bounds(172, 222, 76, 23), Bounds(256, 222, 76, 23), Bounds(336, 222, 76, 23));
    // The setup form hides Help whatever the dialog's settings.
    HelpButton->SetVisible(false);

    for (const char* Size : PaperSizes)
        SizeCombo->Items()->Add(Size);
    for (const char* Source : PaperSources)
        SourceCombo->Items()->Add(Source);
    SizeCombo->SetText(Dialog.PaperSize());
    SourceCombo->SetText(Dialog.PaperSource());
    (Dialog.Orientation() == poLandscape ? LandscapeRadio : PortraitRadio)->SetChecked(true);
}
