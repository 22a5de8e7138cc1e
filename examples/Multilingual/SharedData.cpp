/*
 * Implements the shared data module: it reads its resource when made, points its label
 * translations at the user's data file once loaded, and passes language changes on to the details
 * window.
 */
#include "SharedData.h"

#include "DetailsForm.h"
#include "MultilingualApp.h"

VCL_IMPLEMENT_CLASS(TdmShared);

TdmShared* dmShared = nullptr;

void TdmShared::DeclareProperties(TClassInfo& c)
{
    c.Field("LangDispatcher", &TdmShared::LangDispatcher);
    c.Field("mlLang1", &TdmShared::mlLang1);
    c.Field("Customers", &TdmShared::Customers);
    c.Field("CustomersName", &TdmShared::CustomersName);
    c.Field("CustomersCity", &TdmShared::CustomersCity);
    c.Field("CustomersSince", &TdmShared::CustomersSince);
    c.Method("LanguageChanged", &TdmShared::LanguageChanged);
}

TdmShared::TdmShared(TComponent* AOwner) : TDataModule(AOwner, CreateNew)
{
    ReadFormResource();
}

// The module is loaded before the components it owns.
void TdmShared::Loaded()
{
    TDataModule::Loaded();
    mlLang1->SetLTFFile(MultilingualDataFile("labels.ltf"));
}

void TdmShared::LanguageChanged(TObject*)
{
    // Null before the details window is made and after it is freed; then there are no captions to
    // update.
    if (frmDetails)
        frmDetails->LanguageChanged(this);
}
