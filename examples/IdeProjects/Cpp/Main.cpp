//---------------------------------------------------------------------------
#include <vcl.h>
#pragma hdrstop

#include "Main.h"
#include "Customer.h"
#include "Data.h"
#include "Notices.h"
//---------------------------------------------------------------------------
#pragma package(smart_init)
#pragma resource "*.dfm"
TfrmMain *frmMain;

const AnsiString SAppTitle = "Orders";
const AnsiString SConfirmClose = "Close the order list?";
const AnsiString SNoOrders = "No orders yet";
//---------------------------------------------------------------------------
__fastcall TfrmMain::TfrmMain(TComponent* Owner)
    : TForm(Owner)
{
}
//---------------------------------------------------------------------------
void __fastcall TfrmMain::FormCreate(TObject *Sender)
{
    Caption = SAppTitle;
    lbOrders->Items->Add(SNoOrders);
}
//---------------------------------------------------------------------------
void __fastcall TfrmMain::btnNewClick(TObject *Sender)
{
    if (lbOrders->Items->Strings[0] == SNoOrders)
        lbOrders->Items->Clear();
    lbOrders->Items->Add("Order " + IntToStr(lbOrders->Items->Count + 1));
    ShowMessage(OrderSummary(lbOrders->Items->Count));
}
//---------------------------------------------------------------------------
void __fastcall TfrmMain::btnCustomerClick(TObject *Sender)
{
    frmCustomer->ShowModal();
}
//---------------------------------------------------------------------------
void __fastcall TfrmMain::btnCloseClick(TObject *Sender)
{
    if (MessageDlg(SConfirmClose, mtConfirmation, TMsgDlgButtons() << mbYes << mbNo, 0) == mrYes)
        Close();
}
//---------------------------------------------------------------------------
