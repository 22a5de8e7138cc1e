//---------------------------------------------------------------------------
#ifndef MainH
#define MainH
//---------------------------------------------------------------------------
#include <Classes.hpp>
#include <Controls.hpp>
#include <StdCtrls.hpp>
#include <Forms.hpp>
#include <ExtCtrls.hpp>
//---------------------------------------------------------------------------
class TfrmMain : public TForm
{
__published:	// IDE-managed Components
    TLabel *lblTitle;
    TListBox *lbOrders;
    TPanel *pnlButtons;
    TButton *btnNew;
    TButton *btnCustomer;
    TButton *btnClose;
    void __fastcall FormCreate(TObject *Sender);
    void __fastcall btnNewClick(TObject *Sender);
    void __fastcall btnCustomerClick(TObject *Sender);
    void __fastcall btnCloseClick(TObject *Sender);
private:	// User declarations
public:		// User declarations
    __fastcall TfrmMain(TComponent* Owner);
};
//---------------------------------------------------------------------------
extern PACKAGE TfrmMain *frmMain;
//---------------------------------------------------------------------------
#endif
