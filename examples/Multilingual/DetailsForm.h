// The second window: the customer's details on two pages. The labels of the first page are the
// display labels of the shared data module's fields, so they follow that module's translations.
#pragma once

#include "editors/mlLangRT.h"

#include "vcl/ComCtrls.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"

class TfrmDetails : public TForm {
    VCL_CLASS(TfrmDetails, TForm)
public:
    explicit TfrmDetails(TComponent* AOwner);

    TmlLangRT* mlLang1 = nullptr;
    TPageControl* pcDetails = nullptr;
    TLabel* lblFieldName = nullptr;
    TLabel* lblFieldCity = nullptr;
    TLabel* lblFieldSince = nullptr;
    TRadioGroup* rgPayment = nullptr;
    TButton* btnOK = nullptr;
    TButton* btnCancel = nullptr;
    TStatusBar* sbDetails = nullptr;
    TEdit* edtFieldName = nullptr;
    TEdit* edtFieldCity = nullptr;
    TEdit* edtFieldSince = nullptr;
    TPopupMenu* pmEdit = nullptr;

    // Puts the language component's storage file into the user's data folder before the
    // component loads it.
    void Loaded() override;

    void CloseClick(TObject* Sender);
    // Opens the run-time editor on this window's captions: what the user applies shows at once
    // and is loaded again at the next start.
    void EditTranslationsClick(TObject* Sender);
    // The edit menu of the three fields: copy the selection of the field it was opened on (or
    // of the focused one), select its whole text.
    void CopyClick(TObject* Sender);
    void SelectAllClick(TObject* Sender);
    void LanguageChanged(TObject* Sender);
};

extern TfrmDetails* frmDetails;
