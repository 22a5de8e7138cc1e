// The wait window that the source commands show while they read or rewrite a unit: Splash shows
// it with a text and the picture of the work (0 reading, 1 writing), NoSplash removes it.
#pragma once

#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

class TfrmSplash : public TForm {
    VCL_CLASS(TfrmSplash, TForm)
public:
    explicit TfrmSplash(TComponent* AOwner);

    TPanel* Panel1 = nullptr;
    TImage* imScan = nullptr;
    TImage* imWrite = nullptr;
    TLabel* lbText = nullptr;
};

// Shows the wait window (a new one; one already shown is freed first) and the hourglass cursor.
void Splash(const String& Text, Byte Kind);
// Restores the cursor and frees the wait window, if one is shown.
void NoSplash();
// The wait window while one is shown.
TfrmSplash* SplashWindow();
