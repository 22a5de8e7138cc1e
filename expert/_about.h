// The expert's about box: its name and version, and an OK button.
#pragma once

#include "engine/mlCompLabel.h"

#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

class TfrmAbout : public TForm {
    VCL_CLASS(TfrmAbout, TForm)
public:
    explicit TfrmAbout(TComponent* AOwner);

    TmlLabel* mlLabel1 = nullptr;
    TButton* btnOK = nullptr;
};
