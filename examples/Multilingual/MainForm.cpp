#include "MainForm.h"

#include "DetailsForm.h"
#include "MultilingualApp.h"
#include "SharedData.h"

#include "engine/mlDialog.h"

#include "vcl/Dialogs.h"

#include <memory>

VCL_IMPLEMENT_CLASS(TfrmMain);

TfrmMain* frmMain = nullptr;

void TfrmMain::DeclareProperties(TClassInfo& c)
{
    c.Field("mlLang1", &TfrmMain::mlLang1);
    c.Field("mnuEnglish", &TfrmMain::mnuEnglish);
    c.Field("mnuGerman", &TfrmMain::mnuGerman);
    c.Field("mnuFrench", &TfrmMain::mnuFrench);
    c.Field("mnuSaveTranslations", &TfrmMain::mnuSaveTranslations);
    c.Field("mnuLoadTranslations", &TfrmMain::mnuLoadTranslations);
    c.Field("lblTitle", &TfrmMain::lblTitle);
    c.Field("gbCustomer", &TfrmMain::gbCustomer);
    c.Field("edtName", &TfrmMain::edtName);
    c.Field("cbCity", &TfrmMain::cbCity);
    c.Field("lbInterests", &TfrmMain::lbInterests);
    c.Field("chkNewsletter", &TfrmMain::chkNewsletter);
    c.Field("memNotes", &TfrmMain::memNotes);
    c.Field("tvCatalog", &TfrmMain::tvCatalog);
    c.Field("lvOrders", &TfrmMain::lvOrders);
    c.Field("lblOrderCount", &TfrmMain::lblOrderCount);
    c.Field("btnDetails", &TfrmMain::btnDetails);
    c.Field("btnClose", &TfrmMain::btnClose);
    c.Field("sbMain", &TfrmMain::sbMain);
    c.Method("LanguageClick", &TfrmMain::LanguageClick);
    c.Method("DetailsClick", &TfrmMain::DetailsClick);
    c.Method("CloseClick", &TfrmMain::CloseClick);
    c.Method("AboutClick", &TfrmMain::AboutClick);
    c.Method("SaveTranslationsClick", &TfrmMain::SaveTranslationsClick);
    c.Method("LoadTranslationsClick", &TfrmMain::LoadTranslationsClick);
    c.Method("LanguageChanged", &TfrmMain::LanguageChanged);
}

TfrmMain::TfrmMain(TComponent* AOwner) : TForm(AOwner, CreateNew)
{
    frmMain = this;
    ReadFormResource();
    // The dispatcher lives on the shared data module: following it brings this window onto the
    // language the application shows now.
    mlLang1->SetLangDispatcher(dmShared->LangDispatcher);
    LanguageChanged(mlLang1);
}

void TfrmMain::LanguageClick(TObject* Sender)
{
    if (auto* Item = dynamic_cast<TMenuItem*>(Sender))
        dmShared->LangDispatcher->SetActiveLanguage(Item->Tag());
}

void TfrmMain::DetailsClick(TObject*)
{
    frmDetails->Show();
}

void TfrmMain::CloseClick(TObject*)
{
    Close();
}

void TfrmMain::AboutClick(TObject*)
{
    mlLang1->MessageDlg(mlLang1->GetText("SAbout"), mtInformation, {mbOK}, 0);
}

namespace {

// Asks for a translation file with a save or an open dialog in the language that Lang shows;
// empty when the user cancels.
template <class TDialog> String AskForTranslationFile(TmlCustomLang* Lang, TOpenOptions Options)
{
    std::unique_ptr<TDialog, TFreeDeleter> Dialog(new TDialog(nullptr));
    Dialog->SetmlLang(Lang);
    Dialog->SetFilter(Lang->GetText("STranslationFilter"));
    Dialog->SetDefaultExt("ltf");
    Dialog->SetOptions(Dialog->Options() + Options);
    return Dialog->Execute() ? Dialog->FileName() : String();
}

} // namespace

void TfrmMain::SaveTranslationsClick(TObject*)
{
    const String FileName = AskForTranslationFile<TmlSaveDialog>(mlLang1, {ofOverwritePrompt});
    if (FileName.empty())
        return;
    for (TmlCustomLang* Lang : MultilingualLanguageComponents())
        Lang->SaveAllToFile(FileName, '|');
}

// Each window takes its stores from the file and shows the active language again.
void TfrmMain::LoadTranslationsClick(TObject*)
{
    const String FileName = AskForTranslationFile<TmlOpenDialog>(mlLang1, {ofFileMustExist});
    if (FileName.empty())
        return;
    for (TmlCustomLang* Lang : MultilingualLanguageComponents())
        Lang->LoadAllFromFile(FileName, true);
}

// Texts that code puts together, and the check mark of the active language.
void TfrmMain::LanguageChanged(TObject*)
{
    const Integer Active = mlLang1->ActiveLanguage();
    for (TMenuItem* Item : {mnuEnglish, mnuGerman, mnuFrench})
        Item->SetChecked(Item->Tag() == Active);
    lblOrderCount->SetCaption(Format(mlLang1->GetText("SOrderCount"), {lvOrders->Items()->Count()}));
}
