#include "SharedData.h"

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
}

TdmShared::TdmShared(TComponent* AOwner) : TDataModule(AOwner, CreateNew)
{
    ReadFormResource();
}
