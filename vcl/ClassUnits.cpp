/*
 * Maps component classes to the name of the unit that declares them. The map starts with the
 * framework's palette classes from FrameworkUnits and grows through RegisterClassUnit, which
 * VCL_CLASS_UNIT calls from static initializers in other files. ClassUnits builds the map on its
 * first call, so those initializers work whether they run before or after this file's own statics.
 * ClassUnitName looks up the exact class only and never falls back to an ancestor's unit.
 */
#include "vcl/ClassUnits.h"

#include "vcl/Buttons.h"
#include "vcl/ComCtrls.h"
#include "vcl/Controls.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/ExtDlgs.h"
#include "vcl/Forms.h"
#include "vcl/Grids.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"

#include <map>
#include <vector>

namespace {

// The platform's units of the framework's classes that a designer places.
std::map<TClass, String> FrameworkUnits()
{
    // Each unit appears once with its classes. The loop below assigns entries in array order, so a
    // class listed under two units would end up with the later unit.
    const std::pair<const char*, std::vector<TClass>> Units[] = {
        {"Menus", {TMainMenu::StaticClass(), TPopupMenu::StaticClass()}},
        {"StdCtrls",
         {TLabel::StaticClass(), TEdit::StaticClass(), TMemo::StaticClass(), TButton::StaticClass(),
          TCheckBox::StaticClass(), TRadioButton::StaticClass(), TListBox::StaticClass(), TComboBox::StaticClass(),
          TGroupBox::StaticClass()}},
        {"ExtCtrls",
         {TRadioGroup::StaticClass(), TPanel::StaticClass(), TImage::StaticClass(), TBevel::StaticClass(),
          TSplitter::StaticClass(), TTimer::StaticClass(), TPaintBox::StaticClass()}},
        {"Buttons", {TBitBtn::StaticClass(), TSpeedButton::StaticClass()}},
        {"Grids", {TStringGrid::StaticClass(), TDrawGrid::StaticClass()}},
        {"ComCtrls",
         {TPageControl::StaticClass(), TTabSheet::StaticClass(), TProgressBar::StaticClass(), TUpDown::StaticClass(),
          TTreeView::StaticClass(), TListView::StaticClass(), TToolBar::StaticClass(), TToolButton::StaticClass(),
          TStatusBar::StaticClass()}},
        {"Controls", {TImageList::StaticClass()}},
        {"Dialogs",
         {TOpenDialog::StaticClass(), TSaveDialog::StaticClass(), TFontDialog::StaticClass(),
          TColorDialog::StaticClass(), TPrintDialog::StaticClass(), TPrinterSetupDialog::StaticClass(),
          TFindDialog::StaticClass(), TReplaceDialog::StaticClass()}},
        {"ExtDlgs", {TOpenPictureDialog::StaticClass(), TSavePictureDialog::StaticClass()}},
        {"Forms", {TForm::StaticClass(), TDataModule::StaticClass(), TScrollBox::StaticClass()}},
    };
    std::map<TClass, String> Known;
    for (const auto& [Unit, Classes] : Units)
        for (TClass Class : Classes)
            Known[Class] = Unit;
    return Known;
}

// Filled on first use, so that units naming their classes while the program starts find it made.
std::map<TClass, String>& ClassUnits()
{
    // Built on the first call instead of at namespace scope, so a registration from another file's
    // static initializer never finds the map unbuilt.
    static std::map<TClass, String> Units = FrameworkUnits();
    return Units;
}

} // namespace

void RegisterClassUnit(const String& UnitName, std::initializer_list<TClass> Classes)
{
    // operator[] inserts a new entry or overwrites an existing one, so a later registration also
    // replaces a framework entry.
    for (TClass Class : Classes)
        ClassUnits()[Class] = UnitName;
}

String ClassUnitName(TClass AClass)
{
    // find is used instead of operator[] so that looking up an unnamed class does not insert an
    // empty entry.
    const auto Found = ClassUnits().find(AClass);
    return Found == ClassUnits().end() ? String() : Found->second;
}
