//---------------------------------------------------------------------------
#ifndef CustomerH
#define CustomerH
//---------------------------------------------------------------------------
#include <Classes.hpp>
#include <Controls.hpp>
#include <StdCtrls.hpp>
#include <Forms.hpp>
//---------------------------------------------------------------------------
class TfrmCustomer : public TForm
{
__published:	// IDE-managed Components
    TGroupBox *gbCustomer;
    TLabel *lblName;
    TEdit *edtName;
    TCheckBox *chkRegular;
    TMemo *memNotes;
    TButton *btnOK;
    TButton *btnCancel;
    void __fastcall btnOKClick(TObject *Sender);
private:	// User declarations
public:		// User declarations
    __fastcall TfrmCustomer(TComponent* Owner);
};
//---------------------------------------------------------------------------
extern PACKAGE TfrmCustomer *frmCustomer;
//---------------------------------------------------------------------------
#endif
