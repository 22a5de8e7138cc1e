//---------------------------------------------------------------------------
#include <vcl.h>
#pragma hdrstop

#include "Customer.h"
//---------------------------------------------------------------------------
#pragma package(smart_init)
#pragma resource "*.dfm"
TfrmCustomer *frmCustomer;
//---------------------------------------------------------------------------
__fastcall TfrmCustomer::TfrmCustomer(TComponent* Owner)
    : TForm(Owner)
{
}
//---------------------------------------------------------------------------
void __fastcall TfrmCustomer::btnOKClick(TObject *Sender)
{
    if (Trim(edtName->Text) == "")
    {
        ShowMessage("Please enter the customer's name.");
        ModalResult = mrNone;
    }
}
//---------------------------------------------------------------------------
