/*
 * Implements the details window. The registration below links the form resource's names to this
 * class's members and handlers. The constructor reads the resource, attaches the language
 * component to the shared dispatcher and fills the field captions once. After that, the data
 * module's LanguageChanged calls this window's LanguageChanged again after each switch. The edit
 * menu's two items act on the edit the menu was opened on, or else on the focused one.
 */
#include "DetailsForm.h"

#include "MultilingualApp.h"
#include "SharedData.h"

VCL_IMPLEMENT_CLASS(TfrmDetails);

TfrmDetails* frmDetails = nullptr;

void TfrmDetails::DeclareProperties(TClassInfo& c)
{
    // Each string pairs a name used in the form resource with the member it fills or the handler
    // it binds.
    c.Field("mlLang1", &TfrmDetails::mlLang1);
    c.Field("pcDetails", &TfrmDetails::pcDetails);
    c.Field("lblFieldName", &TfrmDetails::lblFieldName);
    c.Field("lblFieldCity", &TfrmDetails::lblFieldCity);
    c.Field("lblFieldSince", &TfrmDetails::lblFieldSince);
    c.Field("rgPayment", &TfrmDetails::rgPayment);
    c.Field("btnOK", &TfrmDetails::btnOK);
    c.Field("btnCancel", &TfrmDetails::btnCancel);
    c.Field("sbDetails", &TfrmDetails::sbDetails);
    c.Field("edtFieldName", &TfrmDetails::edtFieldName);
    c.Field("edtFieldCity", &TfrmDetails::edtFieldCity);
    c.Field("edtFieldSince", &TfrmDetails::edtFieldSince);
    c.Field("pmEdit", &TfrmDetails::pmEdit);
    c.Method("CloseClick", &TfrmDetails::CloseClick);
    c.Method("EditTranslationsClick", &TfrmDetails::EditTranslationsClick);
    c.Method("CopyClick", &TfrmDetails::CopyClick);
    c.Method("SelectAllClick", &TfrmDetails::SelectAllClick);
    c.Method("LanguageChanged", &TfrmDetails::LanguageChanged);
}

TfrmDetails::TfrmDetails(TComponent* AOwner) : TForm(AOwner, CreateNew)
{
    // Set before anything else, so the data module's LanguageChanged, which reaches this window
    // only while frmDetails is non-null, finds it from here on.
    frmDetails = this;
    ReadFormResource();
    // Needs dmShared to exist before this window, as CreateMultilingualForms ensures. The call
    // below fills the captions for the language already active, since no switch will announce it.
    mlLang1->SetLangDispatcher(dmShared->LangDispatcher);
    LanguageChanged(mlLang1);
}

// The form is loaded before the components it owns.
void TfrmDetails::Loaded()
{
    TForm::Loaded();
    // MultilingualDataFile creates the folder when it is missing, so the path also holds on a
    // first run.
    mlLang1->SetStorageFile(MultilingualDataFile("details.ltf"));
}

void TfrmDetails::CloseClick(TObject*)
{
    Close();
}

void TfrmDetails::EditTranslationsClick(TObject*)
{
    mlLang1->EditProperty(stCaptions);
}

namespace {

// The field the edit menu works on: the one it popped up for, else the focused one.
TCustomEdit* EditOf(TPopupMenu* Menu, TWinControl* Focused)
{
    // The popup's component is tried first, so a right click on a field without focus still acts
    // on that field. When that is not an edit, the focused control is tried; null comes back when
    // neither is one.
    if (auto* Edit = dynamic_cast<TCustomEdit*>(Menu->PopupComponent()))
        return Edit;
    return dynamic_cast<TCustomEdit*>(Focused);
}

} // namespace

void TfrmDetails::CopyClick(TObject*)
{
    // Does nothing when EditOf finds no edit.
    if (TCustomEdit* Edit = EditOf(pmEdit, ActiveControl()))
        Edit->CopyToClipboard();
}

void TfrmDetails::SelectAllClick(TObject*)
{
    if (TCustomEdit* Edit = EditOf(pmEdit, ActiveControl()))
        Edit->SelectAll();
}

// The data module follows the dispatcher before this window does, so its fields already carry
// the new language's labels.
void TfrmDetails::LanguageChanged(TObject*)
{
    // Each caption is the field's display label plus a colon: a label "Name" gives "Name:".
    lblFieldName->SetCaption(dmShared->CustomersName->DisplayLabel() + ':');
    lblFieldCity->SetCaption(dmShared->CustomersCity->DisplayLabel() + ':');
    lblFieldSince->SetCaption(dmShared->CustomersSince->DisplayLabel() + ':');
}
