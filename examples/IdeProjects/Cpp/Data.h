//---------------------------------------------------------------------------
#ifndef DataH
#define DataH
//---------------------------------------------------------------------------
#include <Classes.hpp>
#include <Controls.hpp>
#include <Forms.hpp>
#include <Dialogs.hpp>
#include <ExtCtrls.hpp>
//---------------------------------------------------------------------------
class TdmOrders : public TDataModule
{
__published:	// IDE-managed Components
    TTimer *tmrAutoSave;
    TOpenDialog *dlgOpen;
    void __fastcall tmrAutoSaveTimer(TObject *Sender);
private:	// User declarations
public:		// User declarations
    __fastcall TdmOrders(TComponent* Owner);
};
//---------------------------------------------------------------------------
extern PACKAGE TdmOrders *dmOrders;
//---------------------------------------------------------------------------
#endif
