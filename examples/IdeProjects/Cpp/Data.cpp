//---------------------------------------------------------------------------
#include <vcl.h>
#pragma hdrstop

#include "Data.h"
//---------------------------------------------------------------------------
#pragma package(smart_init)
#pragma resource "*.dfm"
TdmOrders *dmOrders;
//---------------------------------------------------------------------------
__fastcall TdmOrders::TdmOrders(TComponent* Owner)
    : TDataModule(Owner)
{
}
//---------------------------------------------------------------------------
void __fastcall TdmOrders::tmrAutoSaveTimer(TObject *Sender)
{
    dlgOpen->Title = "Saved automatically";
}
//---------------------------------------------------------------------------
