// The wait window is painted at once when it is shown and whenever its progress text changes:
// the work it waits for keeps the event loop from running, so its painting is pumped here, with
// the user's input held back (the same as while the program waits for another program).
#include "_splash.h"

#include "vcl/Backend.h"
#include "vcl/FormResources.h"
#include "vcl/SysUtils.h"
#include "vcl/Windows.h"

VCL_IMPLEMENT_CLASS(TfrmSplash);

TfrmSplash* frmSplash = nullptr;

namespace {

// The hundredths of the work last shown.
Integer ShownHundredths = -1;

void PaintNow()
{
    frmSplash->Repaint();
    TInputBlocker Blocker;
    Application->ProcessMessages();
}

} // namespace

void TfrmSplash::DeclareProperties(TClassInfo& c)
{
    c.Field("Panel1", &TfrmSplash::Panel1);
    c.Field("Image1", &TfrmSplash::Image1);
    c.Field("Label1", &TfrmSplash::Label1);
    c.Field("lbProgress", &TfrmSplash::lbProgress);
    c.Method("FormCreate", &TfrmSplash::FormCreate);
}

TfrmSplash::TfrmSplash(TComponent* AOwner) : TForm(AOwner, CreateNew)
{
    ReadFormResource();
}

void TfrmSplash::FormCreate(TObject*)
{
    TBitmap* Picture = Image1->Picture()->Bitmap();
    Picture->LoadFromResourceName(HInstance, "SPLASHBMP");
    Picture->Transparent = true;
    Picture->TransparentColor = clFuchsia;
}

void ShowSplash()
{
    if (!frmSplash)
        frmSplash = new TfrmSplash(Application);
    ShownHundredths = -1;
    frmSplash->Show();
    PaintNow();
}

void HideSplash()
{
    if (!frmSplash)
        return;
    TfrmSplash* Splash = frmSplash;
    frmSplash = nullptr;
    Splash->Free();
}

void ShowSplashProgress(Integer RowsDone, Integer Rows)
{
    if (!frmSplash || Rows <= 0)
        return;
    const Integer Hundredths = static_cast<Integer>(static_cast<Int64>(RowsDone) * 100 / Rows);
    if (Hundredths == ShownHundredths)
        return;
    ShownHundredths = Hundredths;
    frmSplash->lbProgress->SetCaption(FormatFloat("#,##0", RowsDone) + " of " + FormatFloat("#,##0", Rows) + " rows");
    PaintNow();
}
