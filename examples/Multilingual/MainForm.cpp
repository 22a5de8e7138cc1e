#include "MainForm.h"

#include "DetailsForm.h"
#include "MultilingualApp.h"
#include "SharedData.h"

#include "vcl/Dialogs.h"

#include <vector>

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
    c.Field("dlgSave", &TfrmMain::dlgSave);
    c.Field("dlgOpen", &TfrmMain::dlgOpen);
    c.Method("LanguageClick", &TfrmMain::LanguageClick);
    c.Method("DetailsClick", &TfrmMain::DetailsClick);
    c.Method("CloseClick", &TfrmMain::CloseClick);
    c.Method("AboutClick", &TfrmMain::AboutClick);
    c.Method("SaveTranslationsClick", &TfrmMain::SaveTranslationsClick);
    c.Method("LoadTranslationsClick", &TfrmMain::LoadTranslationsClick);
    c.Method("EditLabelsClick", &TfrmMain::EditLabelsClick);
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

// The file delimiter of a save: the first of these characters that no text of any window holds
// (hints and file filters hold "|", and a text holding the delimiter would split when read back).
// TAB, the stores' own delimiter, is in no text at all.
char FileDelimiterFor(const std::vector<TmlCustomLang*>& Langs)
{
    for (char Candidate : {'|', '~', '^', '#'}) {
        bool Used = false;
        for (TmlCustomLang* Lang : Langs)
            for (Integer T = 0; T < StringsTypeCount && !Used; ++T)
                if (TStrings* Store = Lang->GetPropListByType(static_cast<TStringsType>(T)))
                    for (Integer I = 0; I < Store->Count() && !Used; ++I)
                        Used = Store->Strings(I).find(Candidate) != String::npos;
        if (!Used)
            return Candidate;
    }
    return '\t';
}

} // namespace

void TfrmMain::SaveTranslationsClick(TObject*)
{
    if (!dlgSave->Execute())
        return;
    const std::vector<TmlCustomLang*> Langs = MultilingualLanguageComponents();
    const char Delimiter = FileDelimiterFor(Langs);
    for (TmlCustomLang* Lang : Langs)
        Lang->SaveAllToFile(dlgSave->FileName(), Delimiter);
}

// Each window takes the file's translations and shows the active language again; a file that
// is no translation file, or cannot be read, changes nothing and the user is told.
void TfrmMain::LoadTranslationsClick(TObject*)
{
    if (!dlgOpen->Execute())
        return;
    const String FileName = dlgOpen->FileName();
    for (TmlCustomLang* Lang : MultilingualLanguageComponents())
        if (!Lang->MergeAllFromFile(FileName)) {
            mlLang1->MessageDlg(Format(mlLang1->GetText("SLoadFailed"), {FileName}), mtError, {mbOK}, 0);
            return;
        }
}

void TfrmMain::EditLabelsClick(TObject*)
{
    TmlLangRTSE* Labels = dmShared->mlLang1;
    try {
        Labels->EditStrings("DisplayLabels", FileDelimiterFor({Labels}));
    } catch (const Exception& E) {
        mlLang1->MessageDlg(Format(mlLang1->GetText("SEditorFailed"), {E.Message()}), mtError, {mbOK}, 0);
    }
}

// Texts that code puts together, and the check mark of the active language.
void TfrmMain::LanguageChanged(TObject*)
{
    const Integer Active = mlLang1->ActiveLanguage();
    for (TMenuItem* Item : {mnuEnglish, mnuGerman, mnuFrench})
        Item->SetChecked(Item->Tag() == Active);
    lblOrderCount->SetCaption(Format(mlLang1->GetText("SOrderCount"), {lvOrders->Items()->Count()}));
}
