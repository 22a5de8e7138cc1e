// The unit selection: the small modal dialog in which the developer chooses a unit of the project
// that has no form, whose literals or constants are to be translated, and the form with a
// language component that is to hold its strings. The caller fills both lists, shows the dialog
// and reads SelectedUnit and SelectedForm after OK.
#pragma once

#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

class TfrmTranslUnits : public TForm {
    VCL_CLASS(TfrmTranslUnits, TForm)
public:
    explicit TfrmTranslUnits(TComponent* AOwner);

    void edUnitNameChange(TObject* Sender);
    void lbUnitsClick(TObject* Sender);
    void cbFormNamesChange(TObject* Sender);

    TLabel* Label1 = nullptr;
    TLabel* Label2 = nullptr;
    TEdit* edUnitName = nullptr;
    TListBox* lbUnits = nullptr;
    TComboBox* cbFormNames = nullptr;
    TButton* btOK = nullptr;
    TButton* btCancel = nullptr;

    String SelectedUnit;
    String SelectedForm;
};
