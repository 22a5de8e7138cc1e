// The wait window: a small borderless window over the others, centred on the screen, saying
// "Please wait..." while the export or the import works; on a long export it shows how many rows
// are done. At most one exists, held by frmSplash.
#pragma once

#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

class TfrmSplash : public TForm {
    VCL_CLASS(TfrmSplash, TForm)
public:
    explicit TfrmSplash(TComponent* AOwner);

    TPanel* Panel1 = nullptr;
    TImage* Image1 = nullptr;
    TLabel* Label1 = nullptr;
    TLabel* lbProgress = nullptr;

    void FormCreate(TObject* Sender);
};

extern TfrmSplash* frmSplash;

// Creates the wait window when there is none (owned by the application), shows it and paints it
// at once.
void ShowSplash();
// Frees the wait window, if any.
void HideSplash();
// Shows "RowsDone of Rows rows" in the wait window, if one is shown, and paints it; the text
// changes only when the done part has grown by a hundredth since it was last painted.
void ShowSplashProgress(Integer RowsDone, Integer Rows);
