/*
 * Builds the wait window and keeps at most one of them, in FSplash. Splash replaces any shown
 * window with a new one, NoSplash frees it, and SplashWindow returns it. Both pictures are drawn
 * pixel by pixel whenever a window is created.
 */
#include "expert/_splash.h"

#include "vcl/TypInfo.h"

namespace {

// Null while no wait window is shown.
TfrmSplash* FSplash = nullptr;

// The 32 by 32 pictures of the two kinds of work: a page with a magnifier (reading) and a page
// with a pen (writing).
void PaintWorkPicture(TBitmap& Bitmap, bool Writing)
{
    constexpr std::uint32_t Page = 0xFFFFFFFF, Edge = 0xFF404040, Line = 0xFF808080, Tool = 0xFF000080;
    Bitmap.SetSize(32, 32);
    for (Integer Y = 0; Y < 32; ++Y)
        for (Integer X = 0; X < 32; ++X) {
            const bool OnPage = X >= 4 && X < 24 && Y >= 2 && Y < 30;
            const bool PageEdge = OnPage && (X == 4 || X == 23 || Y == 2 || Y == 29);
            // Text lines fall on every fourth row inside the page border, from column 7 to 19.
            const bool TextLine = OnPage && !PageEdge && X >= 7 && X < 20 && Y % 4 == 0;
            Bitmap.SetPixel(X, Y, PageEdge ? Edge : TextLine ? Line : OnPage ? Page : 0x00000000);
        }
    if (Writing) {
        // The pen is a diagonal band three pixels thick, running from the lower middle towards the
        // upper right.
        for (Integer I = 0; I < 14; ++I)
            for (Integer W = 0; W < 3; ++W)
                Bitmap.SetPixel(14 + I, 28 - I - W, Tool);
        return;
    }
    for (Integer Y = 0; Y < 32; ++Y)
        for (Integer X = 0; X < 32; ++X) {
            const Integer DX = X - 20, DY = Y - 18, D = DX * DX + DY * DY;
            // The magnifier is a ring of pixels whose squared distance from (20,18) lies between
            // 25 and 42, plus a diagonal handle below and to the right of it.
            if ((D >= 25 && D <= 42) || (X > 23 && X < 30 && X - 23 == Y - 21))
                Bitmap.SetPixel(X, Y, Tool);
        }
}

} // namespace

VCL_IMPLEMENT_CLASS(TfrmSplash);

void TfrmSplash::DeclareProperties(TClassInfo& c)
{
    c.Field("Panel1", &TfrmSplash::Panel1);
    c.Field("imScan", &TfrmSplash::imScan);
    c.Field("imWrite", &TfrmSplash::imWrite);
    c.Field("lbText", &TfrmSplash::lbText);
}

TfrmSplash::TfrmSplash(TComponent* AOwner) : TForm(AOwner, CreateNew)
{
    RegisterStdCtrls();
    RegisterExtCtrls();
    ReadFormResource();
    PaintWorkPicture(*imScan->Picture()->Bitmap(), false);
    PaintWorkPicture(*imWrite->Picture()->Bitmap(), true);
}

void Splash(const String& Text, Byte Kind)
{
    if (FSplash)
        std::exchange(FSplash, nullptr)->Free();
    FSplash = new TfrmSplash(Application);
    Screen->SetCursor(crHourGlass);
    FSplash->imScan->SetVisible(Kind == 0);
    FSplash->imWrite->SetVisible(Kind == 1);
    FSplash->lbText->SetCaption(Text);
    FSplash->Show();
    FSplash->Repaint();
    // Messages are processed so the window paints before the caller starts its blocking work.
    Application->ProcessMessages();
}

void NoSplash()
{
    // The cursor is restored even when no window is shown.
    Screen->SetCursor(crDefault);
    if (FSplash)
        std::exchange(FSplash, nullptr)->Free();
}

TfrmSplash* SplashWindow()
{
    return FSplash;
}
