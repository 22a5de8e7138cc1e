/*
 * Dialog components wrap the system's standard dialogs and, when mlLang links them to a language
 * component, put translated texts on the dialog's controls each time the dialog is shown. On show,
 * each dialog picks a table that pairs caption keys with control identifiers, and every key is
 * looked up in the language component's dialog captions. Each non-empty translation is written to
 * its control through SetDlgItemText, or for Explorer-style file dialogs through
 * CDM_SETCONTROLTEXT sent to the parent window. The picture dialogs also translate a preview hint
 * and, after each selection change, the no-picture label. Free notifications clear mlLang when the
 * language component is removed, and Register registers the ten classes under "mlDialogs".
 */
#include "engine/mlDialog.h"

#include "vcl/ClassUnits.h"
#include "vcl/DialogForms.h"
#include "vcl/Palette.h"
#include "vcl/Windows.h"

#include <functional>
#include <vector>

// Each dialog class gets its class-system implementation and is tied to the unit name "mlDialog".
VCL_IMPLEMENT_CLASS(TmlOpenDialog);
VCL_CLASS_UNIT(TmlOpenDialog, "mlDialog");
VCL_IMPLEMENT_CLASS(TmlSaveDialog);
VCL_CLASS_UNIT(TmlSaveDialog, "mlDialog");
VCL_IMPLEMENT_CLASS(TmlColorDialog);
VCL_CLASS_UNIT(TmlColorDialog, "mlDialog");
VCL_IMPLEMENT_CLASS(TmlFontDialog);
VCL_CLASS_UNIT(TmlFontDialog, "mlDialog");
VCL_IMPLEMENT_CLASS(TmlPrinterSetupDialog);
VCL_CLASS_UNIT(TmlPrinterSetupDialog, "mlDialog");
VCL_IMPLEMENT_CLASS(TmlPrintDialog);
VCL_CLASS_UNIT(TmlPrintDialog, "mlDialog");
VCL_IMPLEMENT_CLASS(TmlFindDialog);
VCL_CLASS_UNIT(TmlFindDialog, "mlDialog");
VCL_IMPLEMENT_CLASS(TmlReplaceDialog);
VCL_CLASS_UNIT(TmlReplaceDialog, "mlDialog");
VCL_IMPLEMENT_CLASS(TmlOpenPictureDialog);
VCL_CLASS_UNIT(TmlOpenPictureDialog, "mlDialog");
VCL_IMPLEMENT_CLASS(TmlSavePictureDialog);
VCL_CLASS_UNIT(TmlSavePictureDialog, "mlDialog");

// --- The language component ---

template <class TDialog> void TmlLocalizedDialog<TDialog>::SetmlLang(TmlCustomLang* Value)
{
    // Assigning the same component again returns early, leaving its notification as it is.
    if (Value == FmlLang)
        return;
    // The old component stops notifying this dialog before the link moves on.
    if (FmlLang)
        FmlLang->RemoveFreeNotification(this);
    FmlLang = Value;
    // A free notification tells when the language component is destroyed, whoever owns it.
    if (Value)
        Value->FreeNotification(this);
}

// A dialog put on another owner keeps watching its language component.
template <class TDialog> void TmlLocalizedDialog<TDialog>::Notification(TComponent* AComponent, TOperation Operation)
{
    TDialog::Notification(AComponent, Operation);
    // Clearing the pointer keeps a later DoShow from using a language component that is being
    // removed.
    if (Operation == opRemove && AComponent && AComponent == FmlLang)
        FmlLang = nullptr;
    else if (Operation == opInsert && AComponent == this && FmlLang)
        FmlLang->FreeNotification(this);
}

// Explicit instantiations for the ten dialog bases, so the template's methods are compiled here
// for each of them.
template class TmlLocalizedDialog<TOpenDialog>;
template class TmlLocalizedDialog<TSaveDialog>;
template class TmlLocalizedDialog<TColorDialog>;
template class TmlLocalizedDialog<TFontDialog>;
template class TmlLocalizedDialog<TPrinterSetupDialog>;
template class TmlLocalizedDialog<TPrintDialog>;
template class TmlLocalizedDialog<TFindDialog>;
template class TmlLocalizedDialog<TReplaceDialog>;
template class TmlLocalizedDialog<TOpenPictureDialog>;
template class TmlLocalizedDialog<TSavePictureDialog>;

// Publishes mlLang with SetmlLang as its setter, so an assignment through the class system also
// registers the free notification. The nine DeclareProperties below do the same for their classes.
void TmlOpenDialog::DeclareProperties(TClassInfo& c)
{
    c.Property("mlLang", &TmlOpenDialog::mlLang, &TmlOpenDialog::SetmlLang);
}

void TmlSaveDialog::DeclareProperties(TClassInfo& c)
{
    c.Property("mlLang", &TmlSaveDialog::mlLang, &TmlSaveDialog::SetmlLang);
}

void TmlColorDialog::DeclareProperties(TClassInfo& c)
{
    c.Property("mlLang", &TmlColorDialog::mlLang, &TmlColorDialog::SetmlLang);
}

void TmlFontDialog::DeclareProperties(TClassInfo& c)
{
    c.Property("mlLang", &TmlFontDialog::mlLang, &TmlFontDialog::SetmlLang);
}

void TmlPrinterSetupDialog::DeclareProperties(TClassInfo& c)
{
    c.Property("mlLang", &TmlPrinterSetupDialog::mlLang, &TmlPrinterSetupDialog::SetmlLang);
}

void TmlPrintDialog::DeclareProperties(TClassInfo& c)
{
    c.Property("mlLang", &TmlPrintDialog::mlLang, &TmlPrintDialog::SetmlLang);
}

void TmlFindDialog::DeclareProperties(TClassInfo& c)
{
    c.Property("mlLang", &TmlFindDialog::mlLang, &TmlFindDialog::SetmlLang);
}

void TmlReplaceDialog::DeclareProperties(TClassInfo& c)
{
    c.Property("mlLang", &TmlReplaceDialog::mlLang, &TmlReplaceDialog::SetmlLang);
}

void TmlOpenPictureDialog::DeclareProperties(TClassInfo& c)
{
    c.Property("mlLang", &TmlOpenPictureDialog::mlLang, &TmlOpenPictureDialog::SetmlLang);
}

void TmlSavePictureDialog::DeclareProperties(TClassInfo& c)
{
    c.Property("mlLang", &TmlSavePictureDialog::mlLang, &TmlSavePictureDialog::SetmlLang);
}

// --- Setting the texts ---

namespace {

// A control of the system's dialog and the key of its text.
struct TDialogText {
    // The caption key that is looked up in the dialog captions.
    const char* Key;
    // The identifier of the control in the system dialog's template.
    Integer Id;
};

// The translation of Key: the active language's text, language 1's where that is empty.
String Translation(const TmlCustomLang& Lang, const String& Key)
{
    return Lang.GetTextFrom(Lang.DlgsCaptions(), Key, true);
}

// Every key is looked up first; then the texts go to their controls in table order, each empty
// one leaving the control's own text.
void SetDialogTexts(const TmlCustomLang& Lang, const std::vector<TDialogText>& Table,
                    const std::function<void(Integer Id, const String& Text)>& SetText)
{
    std::vector<String> Texts;
    for (const TDialogText& Row : Table)
        Texts.push_back(Translation(Lang, Row.Key));
    for (size_t I = 0; I < Table.size(); ++I)
        if (!Texts[I].empty())
            SetText(Table[I].Id, Texts[I]);
}

void SetItemTexts(HWND Dialog, const TmlCustomLang& Lang, const std::vector<TDialogText>& Table)
{
    // Used where Handle is the window that holds the controls, so each text goes straight to its
    // control.
    SetDialogTexts(Lang, Table, [Dialog](Integer Id, const String& Text) { SetDlgItemText(Dialog, Id, Text); });
}

// The system's templates give both unnamed labels of the colour and replace dialogs 65535; the
// first becomes 65534 so that each can be addressed.
constexpr Integer FirstUnnamedLabel = IDC_STATIC - 1;

void ReidentifyFirstUnnamedLabel(HWND Dialog)
{
    // This runs before the texts are set, so that the FirstUnnamedLabel row and the IDC_STATIC row
    // reach different labels. When there is no IDC_STATIC control, nothing changes.
    if (HWND First = GetDlgItem(Dialog, IDC_STATIC))
        SetWindowLong(First, GWL_ID, FirstUnnamedLabel);
}

// A row of a table whose text goes nowhere in this style of dialog.
constexpr Integer NotSet = 0;

// The keys that differ between the kinds of file dialog.
struct TFileDialogKeys {
    const char* FileTypes;
    const char* LookIn;
    const char* Ok;
};

constexpr TFileDialogKeys OpenKeys{"Files of type:", "Look in:", "Open"};
constexpr TFileDialogKeys SaveKeys{"Save as type:", "Save in:", "Save"};
constexpr TFileDialogKeys OpenPictureKeys{"File type:", "Look in:", "Open"};
constexpr TFileDialogKeys SavePictureKeys{"File type:", "Look in:", "Save"};

// The file dialogs' table, with the identifiers of the Explorer style or the old style. The
// Explorer style has no drive label: "Drives:" is looked up there but set nowhere.
std::vector<TDialogText> FileDialogTable(const TFileDialogKeys& Keys, bool OldStyle)
{
    struct TRow {
        const char* Key;
        Integer ExplorerId;
        Integer OldStyleId;
    };
    // Each row holds the identifiers of both styles. Keys.LookIn goes to stc4 in the Explorer
    // style and to IDC_STATIC in the old style, where stc4 takes "Drives:" instead.
    const TRow Rows[] = {
        {Keys.FileTypes, stc2, stc2},  {"File name:", stc3, stc3}, {Keys.LookIn, stc4, IDC_STATIC},
        {"Drives:", NotSet, stc4},     {"Read-only", chx1, chx1},  {"Help", pshHelp, pshHelp},
        {Keys.Ok, IDOK, IDOK},         {"Cancel", IDCANCEL, IDCANCEL},
    };
    std::vector<TDialogText> Table;
    for (const TRow& Row : Rows)
        Table.push_back({Row.Key, OldStyle ? Row.OldStyleId : Row.ExplorerId});
    return Table;
}

// In the Explorer style Handle is a child window inside the visible dialog, which answers
// CDM_SETCONTROLTEXT for its controls; the old style's Handle is the dialog itself.
void SetFileDialogTexts(const TOpenDialog& Dialog, const TmlCustomLang& Lang, const TFileDialogKeys& Keys)
{
    const bool OldStyle = Dialog.Options().Contains(ofOldStyleDialog);
    const std::vector<TDialogText> Table = FileDialogTable(Keys, OldStyle);
    const HWND Handle = Dialog.Handle();
    SetDialogTexts(Lang, Table, [OldStyle, Handle](Integer Id, const String& Text) {
        if (Id == NotSet)
            return;
        // The old style sets the control directly. Otherwise SendMessage waits until the message
        // is handled, so Text's buffer only has to last for the call.
        if (OldStyle)
            SetDlgItemText(Handle, Id, Text);
        else
            SendMessage(GetParent(Handle), CDM_SETCONTROLTEXT, static_cast<WPARAM>(Id),
                        reinterpret_cast<LPARAM>(Text.c_str()));
    });
}

void SetPreviewHint(TComponent& Dialog, const TmlCustomLang& Lang)
{
    const String Text = Translation(Lang, "Preview");
    if (Text.empty())
        return;
    // Nothing happens when the dialog has no component named PreviewButton or that component is
    // not a control.
    if (auto* Button = dynamic_cast<TControl*>(Dialog.FindComponent("PreviewButton")))
        Button->SetHint(Text);
}

// Only the framework's text for no picture is translated: a picture's description stays.
void TranslatePictureLabel(TComponent& Dialog, const TmlCustomLang& Lang)
{
    const String Text = Translation(Lang, SPictureLabel);
    if (Text.empty())
        return;
    auto* Label = dynamic_cast<TControl*>(Dialog.FindComponent("PictureLabel"));
    // Called after the inherited selection handler, so the caption is compared as that handler
    // left it; any other caption is kept.
    if (Label && Label->Caption() == SPictureLabel)
        Label->SetCaption(Text);
}

// "Basic colors:" uses the identifier that ReidentifyFirstUnnamedLabel gives the first unnamed
// label, and "Custom colors:" uses the label still at IDC_STATIC.
const std::vector<TDialogText> ColorTable = {
    {"Help", pshHelp},
    {"OK", IDOK},
    {"Cancel", IDCANCEL},
    {"Basic colors:", FirstUnnamedLabel},
    {"Custom colors:", IDC_STATIC},
    {"Define Custom Colors >>", COLOR_MIX},
    {"Color", COLOR_SOLID_LEFT},
    {"|Solid", COLOR_SOLID_RIGHT},
    {"Hue:", COLOR_HUEACCEL},
    {"Sat:", COLOR_SATACCEL},
    {"Lum:", COLOR_LUMACCEL},
    {"Red:", COLOR_REDACCEL},
    {"Green:", COLOR_GREENACCEL},
    {"Blue:", COLOR_BLUEACCEL},
    {"Add to Custom Colors", COLOR_ADD},
};

const std::vector<TDialogText> FontTable = {
    {"Font:", stc1},      {"Font style:", stc2}, {"Size:", stc3},     {"Color:", stc4},  {"Apply", psh3},
    {"Effects", grp1},    {"Strikeout", chx1},   {"Underline", chx2}, {"Sample", grp2},  {"Script:", stc7},
    {"Help", pshHelp},    {"Cancel", IDCANCEL},  {"OK", IDOK},
};

// The printer part both print dialogs begin with.
const std::vector<TDialogText> PrinterRows = {
    {"Printer", grp4}, {"Name:", stc6},  {"Properties", psh2}, {"Status:", stc8},
    {"Type:", stc7},   {"Where:", stc10}, {"Comment:", stc9},
};

std::vector<TDialogText> Joined(std::vector<TDialogText> First, const std::vector<TDialogText>& Second)
{
    First.insert(First.end(), Second.begin(), Second.end());
    return First;
}

// PrinterRows is defined earlier in this file, so it is initialised before this call reads it; the
// setup table adds paper, button and orientation rows to it.
const std::vector<TDialogText> PrinterSetupTable = Joined(PrinterRows, {
    {"Paper", grp2},
    {"Size:", stc2},
    {"Source:", stc3},
    {"Help", pshHelp},
    {"Cancel", IDCANCEL},
    {"OK", IDOK},
    {"Orientation", grp1},
    {"Portrait", rad1},
    {"Landscape", rad2},
});

const std::vector<TDialogText> PrintTable = Joined(PrinterRows, {
    {"Help", pshHelp},
    {"Cancel", IDCANCEL},
    {"OK", IDOK},
    {"Print to file", chx1},
    {"Print", grp1},
    {"All", rad1},
    {"Pages", rad3},
    {"Selection", rad2},
    {"from:", stc2},
    {"to:", stc3},
    {"Copies", grp2},
    {"Number of copies:", stc5},
    {"Collate", chx2},
});

// The find dialog's table after its first row (the find label, whose identifier differs).
const std::vector<TDialogText> FindRows = {
    {"Match whole words only", chx1}, {"Match case", chx2}, {"Direction", grp1}, {"Up", rad1},
    {"Down", rad2},                   {"Find Next", IDOK},  {"Help", pshHelp},   {"Cancel", IDCANCEL},
};

// The find dialog's only unnamed label is its find label, addressed as IDC_STATIC. The replace
// dialog has two, so there the find label is FirstUnnamedLabel and "Replace with:" keeps
// IDC_STATIC.
const std::vector<TDialogText> FindTable = Joined({{"Find what:", IDC_STATIC}}, FindRows);

const std::vector<TDialogText> ReplaceTable = Joined(Joined({{"Find what:", FirstUnnamedLabel}}, FindRows), {
    {"Replace", psh1},
    {"Replace All", psh2},
    {"Replace with:", IDC_STATIC},
});

} // namespace

// --- The dialogs ---

void TmlOpenDialog::DoShow()
{
    // Texts are put in place before inherited::DoShow runs, so whatever it does next finds the
    // controls already translated. Without mlLang the dialog keeps the system's texts. The other
    // DoShow methods follow the same order.
    if (mlLang())
        SetFileDialogTexts(*this, *mlLang(), OpenKeys);
    inherited::DoShow();
}

void TmlSaveDialog::DoShow()
{
    if (mlLang())
        SetFileDialogTexts(*this, *mlLang(), SaveKeys);
    inherited::DoShow();
}

void TmlOpenPictureDialog::DoShow()
{
    if (mlLang()) {
        SetFileDialogTexts(*this, *mlLang(), OpenPictureKeys);
        // The picture dialogs also get the preview button's hint translated.
        SetPreviewHint(*this, *mlLang());
    }
    inherited::DoShow();
}

void TmlOpenPictureDialog::DoSelectionChange()
{
    inherited::DoSelectionChange();
    if (mlLang())
        TranslatePictureLabel(*this, *mlLang());
}

void TmlSavePictureDialog::DoShow()
{
    if (mlLang()) {
        SetFileDialogTexts(*this, *mlLang(), SavePictureKeys);
        SetPreviewHint(*this, *mlLang());
    }
    inherited::DoShow();
}

void TmlSavePictureDialog::DoSelectionChange()
{
    inherited::DoSelectionChange();
    if (mlLang())
        TranslatePictureLabel(*this, *mlLang());
}

void TmlColorDialog::DoShow()
{
    if (mlLang()) {
        // Renumbering must come first, or the "Basic colors:" row would address no control.
        ReidentifyFirstUnnamedLabel(Handle());
        SetItemTexts(Handle(), *mlLang(), ColorTable);
    }
    inherited::DoShow();
}

void TmlFontDialog::DoShow()
{
    if (mlLang())
        SetItemTexts(Handle(), *mlLang(), FontTable);
    inherited::DoShow();
}

void TmlPrinterSetupDialog::DoShow()
{
    if (mlLang())
        SetItemTexts(Handle(), *mlLang(), PrinterSetupTable);
    inherited::DoShow();
}

void TmlPrintDialog::DoShow()
{
    if (mlLang())
        SetItemTexts(Handle(), *mlLang(), PrintTable);
    inherited::DoShow();
}

void TmlFindDialog::DoShow()
{
    if (mlLang())
        SetItemTexts(Handle(), *mlLang(), FindTable);
    inherited::DoShow();
}

void TmlReplaceDialog::DoShow()
{
    if (mlLang()) {
        // The same renumbering as in the colour dialog, so the find label and the replace-with
        // label can each be addressed.
        ReidentifyFirstUnnamedLabel(Handle());
        SetItemTexts(Handle(), *mlLang(), ReplaceTable);
    }
    inherited::DoShow();
}

namespace mlDialog {

void Register()
{
    // Registers the ten dialog classes together under "mlDialogs".
    RegisterComponents("mlDialogs", {TmlOpenDialog::StaticClass(), TmlSaveDialog::StaticClass(),
                                     TmlOpenPictureDialog::StaticClass(), TmlSavePictureDialog::StaticClass(),
                                     TmlFontDialog::StaticClass(), TmlColorDialog::StaticClass(),
                                     TmlPrintDialog::StaticClass(), TmlPrinterSetupDialog::StaticClass(),
                                     TmlFindDialog::StaticClass(), TmlReplaceDialog::StaticClass()});
}

} // namespace mlDialog
