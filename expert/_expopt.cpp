/*
 * Runs the expert's options dialog. ShowSettings copies the expert's settings into the controls,
 * and StoreSettings copies them back only after OK. The menu-section list is drawn by its owner:
 * FormCreate paints a strip of pictures into Image1, then cuts it into squares for ilImages in
 * section order, which cbMenuItemsDrawItem draws by item index.
 */
#include "expert/_expopt.h"

#include "vcl/Menus.h"
#include "vcl/SysUtils.h"
#include "vcl/TypInfo.h"

namespace {

constexpr Integer SectionPictureSize = 16;
// Leaves room below the 16-pixel picture, which is drawn one pixel down together with its
// selection frame.
constexpr Integer SectionItemHeight = 19;

// The nine menu-section pictures side by side: a small menu with its title in the section's own
// colour.
void PaintSectionPictures(TBitmap& Strip)
{
    static constexpr std::uint32_t Colours[MenuSections.size()] = {0xFF2060C0, 0xFF20A040, 0xFFC08020,
                                                                    0xFF8040C0, 0xFFC04040, 0xFF208080,
                                                                    0xFF606060, 0xFFB03090, 0xFF3080E0};
    Strip.SetSize(SectionPictureSize * static_cast<Integer>(MenuSections.size()), SectionPictureSize);
    for (std::size_t I = 0; I < MenuSections.size(); ++I) {
        const Integer Left = static_cast<Integer>(I) * SectionPictureSize;
        for (Integer Y = 0; Y < SectionPictureSize; ++Y)
            for (Integer X = 0; X < SectionPictureSize; ++X) {
                // Each picture is a 12-pixel square from 2 through 13, framed by its edge pixels.
                // Rows 3 to 5 inside the frame take the section's colour, and rows 6, 9 and 12
                // carry grey lines from x 4 to 11. Edge is tested before Bar, so the frame also
                // covers the bar's top row.
                const bool Inside = X >= 2 && X < 14 && Y >= 2 && Y < 14;
                const bool Edge = Inside && (X == 2 || X == 13 || Y == 2 || Y == 13);
                const bool Bar = Inside && Y < 6;
                const bool Line = Inside && !Edge && !Bar && X >= 4 && X < 12 && Y % 3 == 0;
                std::uint32_t Pixel = 0xFFFFFFFF;
                if (!Inside)
                    Pixel = 0x00000000;
                else if (Edge)
                    Pixel = 0xFF404040;
                else if (Bar)
                    Pixel = Colours[I];
                else if (Line)
                    Pixel = 0xFF808080;
                Strip.SetPixel(Left + X, Y, Pixel);
            }
    }
}

} // namespace

VCL_IMPLEMENT_CLASS(TfrmOptions);

void TfrmOptions::DeclareProperties(TClassInfo& c)
{
    c.Field("PageControl1", &TfrmOptions::PageControl1);
    c.Field("tsMain", &TfrmOptions::tsMain);
    c.Field("tsTmlLang", &TfrmOptions::tsTmlLang);
    c.Field("cbMenuItems", &TfrmOptions::cbMenuItems);
    c.Field("hkInMenu", &TfrmOptions::hkInMenu);
    c.Field("cbOpenAll", &TfrmOptions::cbOpenAll);
    c.Field("cbDefTmlLang", &TfrmOptions::cbDefTmlLang);
    c.Field("edNLang", &TfrmOptions::edNLang);
    c.Field("udNLang", &TfrmOptions::udNLang);
    c.Field("ilImages", &TfrmOptions::ilImages);
    c.Field("Image1", &TfrmOptions::Image1);
    c.Field("btnOK", &TfrmOptions::btnOK);
    c.Field("btnCancel", &TfrmOptions::btnCancel);
    c.Method("FormCreate", &TfrmOptions::FormCreate);
    c.Method("cbMenuItemsMeasureItem", &TfrmOptions::cbMenuItemsMeasureItem);
    c.Method("cbMenuItemsDrawItem", &TfrmOptions::cbMenuItemsDrawItem);
    c.Method("edNLangKeyPress", &TfrmOptions::edNLangKeyPress);
}

TfrmOptions::TfrmOptions(TComponent* AOwner) : TForm(AOwner, CreateNew)
{
    RegisterStdCtrls();
    RegisterExtCtrls();
    RegisterComCtrls();
    ReadFormResource();
}

void TfrmOptions::FormCreate(TObject*)
{
    PaintSectionPictures(*Image1->Picture()->Bitmap());
    TBitmap Square;
    Square.SetSize(SectionPictureSize, SectionPictureSize);
    const TRect Whole{0, 0, SectionPictureSize, SectionPictureSize};
    for (Integer I = 0; I < static_cast<Integer>(MenuSections.size()); ++I) {
        const Integer Left = I * SectionPictureSize;
        Square.Canvas()->CopyRect(Whole, Image1->Picture()->Bitmap()->Canvas(),
                                  TRect{Left, 0, Left + SectionPictureSize, SectionPictureSize});
        ilImages->Add(&Square, nullptr);
    }
    // Neither a bare key nor Shift alone is accepted; such a key is given Ctrl. The field starts
    // at Ctrl+L.
    hkInMenu->SetInvalidKeys(THKInvalidKeys{hcNone, hcShift});
    hkInMenu->SetModifiers(THKModifiers{hkCtrl});
    hkInMenu->SetHotKey(TextToShortCut("CTRL+L"));
}

void TfrmOptions::cbMenuItemsMeasureItem(TWinControl*, Integer, Integer& Height)
{
    Height = SectionItemHeight;
}

void TfrmOptions::cbMenuItemsDrawItem(TWinControl*, Integer Index, TRect Rect, TOwnerDrawState State)
{
    TCanvas* Canvas = cbMenuItems->Canvas();
    Canvas->Brush()->SetColor(cbMenuItems->Color());
    Canvas->Brush()->SetStyle(bsSolid);
    Canvas->FillRect(TRect{Rect.Left, Rect.Top, Rect.Right, Rect.Bottom + 1});
    ilImages->Draw(Canvas, Rect.Left + 1, Rect.Top + 1, Index);
    // When selected, the picture gets a raised frame, and only the text area from x+19 takes the
    // highlight, so the picture keeps the list's colour behind it.
    if (State.Contains(odSelected)) {
        TRect Frame{Rect.Left + 1, Rect.Top + 1, Rect.Left + 1 + 17, Rect.Top + 1 + 16};
        Frame3D(Canvas, Frame, clBtnHighlight, clBtnShadow, 1);
        Canvas->Font()->SetColor(clHighlightText);
        Canvas->Brush()->SetColor(clHighlight);
        Canvas->FillRect(TRect{Rect.Left + 19, Rect.Top, Rect.Right, Rect.Bottom});
    } else {
        Canvas->Font()->SetColor(cbMenuItems->Font()->Color());
    }
    Canvas->Brush()->SetStyle(bsClear);
    Canvas->TextOut(Rect.Left + 20, Rect.Top + 2, cbMenuItems->Items()->Strings(Index));
}

void TfrmOptions::edNLangKeyPress(TObject*, char& Key)
{
    // Enter becomes Tab, and every other printable key but a digit is dropped. Control keys such
    // as Backspace pass. Bytes above 127 count as printable, so they are dropped too.
    if (Key == '\r' || Key == '\n')
        Key = '\t';
    else if (static_cast<unsigned char>(Key) > 31 && (Key < '0' || Key > '9'))
        Key = 0;
}

void TfrmOptions::ShowSettings(const TmlLangExpert& Expert)
{
    // IndexOf gives -1 for a name not in the list, which leaves nothing chosen; StoreSettings then
    // keeps the expert's current value.
    cbMenuItems->SetItemIndex(cbMenuItems->Items()->IndexOf(Expert.MenuSection()));
    hkInMenu->SetHotKey(Expert.ShortCut());
    udNLang->SetPosition(Expert.DefNumLang());
    edNLang->SetText(IntToStr(Expert.DefNumLang()));
    cbOpenAll->SetChecked(Expert.OpenAllForms());
    // The list is cleared and refilled from NamesArray on each call rather than added to.
    cbDefTmlLang->Items()->Clear();
    for (const char* Name : NamesArray)
        cbDefTmlLang->Items()->Add(Name);
    cbDefTmlLang->SetItemIndex(cbDefTmlLang->Items()->IndexOf(Expert.DefaultComponent()));
}

void TfrmOptions::StoreSettings(TmlLangExpert& Expert) const
{
    Expert.SetShortCut(hkInMenu->HotKey());
    // The number comes from the up-down's position, not from the edit's text.
    Expert.SetNumLang(udNLang->Position());
    // With no section chosen the current one stays: the item would otherwise vanish.
    if (cbMenuItems->ItemIndex() >= 0)
        Expert.SetMenuSection(cbMenuItems->Items()->Strings(cbMenuItems->ItemIndex()));
    // As with the section, no choice keeps the current default component.
    if (cbDefTmlLang->ItemIndex() >= 0)
        Expert.SetDefaultComp(cbDefTmlLang->Items()->Strings(cbDefTmlLang->ItemIndex()));
    Expert.SetOpenAllForms(cbOpenAll->Checked());
}

void RunOptionsDialog(TmlLangExpert& Expert)
{
    // The deleter frees the dialog on every way out. Cancel returns before anything is stored.
    std::unique_ptr<TfrmOptions, TFreeDeleter> Dialog(new TfrmOptions(Application));
    Dialog->ShowSettings(Expert);
    if (Dialog->ShowModal() != mrOk)
        return;
    Dialog->StoreSettings(Expert);
    Expert.RemoveSettings();
    Expert.Configure();
}
