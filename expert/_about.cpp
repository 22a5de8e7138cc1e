/*
 * Builds the about box from its form resource, with the control classes registered and the fields
 * declared by name beforehand.
 */
#include "expert/_about.h"

#include "vcl/TypInfo.h"

VCL_IMPLEMENT_CLASS(TfrmAbout);

void TfrmAbout::DeclareProperties(TClassInfo& c)
{
    c.Field("mlLabel1", &TfrmAbout::mlLabel1);
    c.Field("btnOK", &TfrmAbout::btnOK);
}

TfrmAbout::TfrmAbout(TComponent* AOwner) : TForm(AOwner, CreateNew)
{
    RegisterStdCtrls();
    RegisterClass(TmlLabel::StaticClass());
    ReadFormResource();
}
