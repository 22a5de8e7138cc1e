// The data module every window shares: the dispatcher that keeps all language components on one
// language, and the customer table whose fields carry translated display labels.
#pragma once

#include "editors/rtimelng.h"
#include "engine/mlComp.h"

#include "vcl/Db.h"
#include "vcl/Forms.h"

class TdmShared : public TDataModule {
    VCL_CLASS(TdmShared, TDataModule)
public:
    explicit TdmShared(TComponent* AOwner);
    // Puts the translation file into the user's data folder before the language component loads
    // it.
    void Loaded() override;
    // The details window shows the fields' labels.
    void LanguageChanged(TObject* Sender);

    TmlLangDispatcher* LangDispatcher = nullptr;
    TmlLangRTSE* mlLang1 = nullptr;
    TDataSet* Customers = nullptr;
    TStringField* CustomersName = nullptr;
    TStringField* CustomersCity = nullptr;
    TDateTimeField* CustomersSince = nullptr;
};

// The one instance, made first by the program.
extern TdmShared* dmShared;
