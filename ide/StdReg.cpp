/*
 * Puts forty of the framework's component classes on five palette pages, with one
 * RegisterComponents call per page that passes the page's name and its class list. Each class goes
 * in as its StaticClass() descriptor, so no component is created here. The included headers are
 * where those classes come from.
 */
#include "ide/StdReg.h"

#include "vcl/Buttons.h"
#include "vcl/ComCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/ExtDlgs.h"
#include "vcl/Grids.h"
#include "vcl/Menus.h"
#include "vcl/Palette.h"
#include "vcl/StdCtrls.h"

void RegisterStandardComponents()
{
    // Standard gets thirteen classes, from the two menu classes through TPanel.
    RegisterComponents("Standard", {TMainMenu::StaticClass(), TPopupMenu::StaticClass(), TLabel::StaticClass(),
                                    TEdit::StaticClass(), TMemo::StaticClass(), TButton::StaticClass(),
                                    TCheckBox::StaticClass(), TRadioButton::StaticClass(), TListBox::StaticClass(),
                                    TComboBox::StaticClass(), TGroupBox::StaticClass(), TRadioGroup::StaticClass(),
                                    TPanel::StaticClass()});
    // Additional gets seven classes.
    RegisterComponents("Additional", {TBitBtn::StaticClass(), TSpeedButton::StaticClass(), TStringGrid::StaticClass(),
                                      TDrawGrid::StaticClass(), TImage::StaticClass(), TBevel::StaticClass(),
                                      TSplitter::StaticClass()});
    // Win32 gets eight classes.
    RegisterComponents("Win32", {TPageControl::StaticClass(), TImageList::StaticClass(), TProgressBar::StaticClass(),
                                 TUpDown::StaticClass(), TTreeView::StaticClass(), TListView::StaticClass(),
                                 TToolBar::StaticClass(), TStatusBar::StaticClass()});
    RegisterComponents("System", {TTimer::StaticClass(), TPaintBox::StaticClass()});
    // Dialogs gets ten classes: the file, picture, font, colour, print and search dialogs.
    RegisterComponents("Dialogs", {TOpenDialog::StaticClass(), TSaveDialog::StaticClass(),
                                   TOpenPictureDialog::StaticClass(), TSavePictureDialog::StaticClass(),
                                   TFontDialog::StaticClass(), TColorDialog::StaticClass(), TPrintDialog::StaticClass(),
                                   TPrinterSetupDialog::StaticClass(), TFindDialog::StaticClass(),
                                   TReplaceDialog::StaticClass()});
}
