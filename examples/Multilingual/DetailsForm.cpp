#include "DetailsForm.h"

#include "SharedData.h"

VCL_IMPLEMENT_CLASS(TfrmDetails);

TfrmDetails* frmDetails = nullptr;

void TfrmDetails::DeclareProperties(TClassInfo& c)
{
    c.Field("mlLang1", &TfrmDetails::mlLang1);
    c.Field("pcDetails", &TfrmDetails::pcDetails);
    c.Field("lblFieldName", &TfrmDetails::lblFieldName);
    c.Field("lblFieldCity", &TfrmDetails::lblFieldCity);
    c.Field("lblFieldSince", &TfrmDetails::lblFieldSince);
    c.Field("rgPayment", &TfrmDetails::rgPayment);
    c.Field("btnOK", &TfrmDetails::btnOK);
    c.Field("btnCancel", &TfrmDetails::btnCancel);
    c.Field("sbDetails", &TfrmDetails::sbDetails);
    c.Method("CloseClick", &TfrmDetails::CloseClick);
    c.Method("LanguageChanged", &TfrmDetails::LanguageChanged);
}

TfrmDetails::TfrmDetails(TComponent* AOwner) : TForm(AOwner, CreateNew)
{
    frmDetails = this;
    ReadFormResource();
    mlLang1->SetLangDispatcher(dmShared->LangDispatcher);
    LanguageChanged(mlLang1);
}

void TfrmDetails::CloseClick(TObject*)
{
    Close();
}

// The data module follows the dispatcher before this window does, so its fields already carry
// the new language's labels.
void TfrmDetails::LanguageChanged(TObject*)
{
    lblFieldName->SetCaption(dmShared->CustomersName->DisplayLabel() + ':');
    lblFieldCity->SetCaption(dmShared->CustomersCity->DisplayLabel() + ':');
    lblFieldSince->SetCaption(dmShared->CustomersSince->DisplayLabel() + ':');
}
