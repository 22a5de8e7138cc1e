// The example's main form: a menu, a tool panel, a tree, a string grid with an owner-drawn status
// column, a list view, a memo, buttons and a status bar, all read from ControlsForm.dfm.
#pragma once

#include "vcl/Buttons.h"
#include "vcl/ComCtrls.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/Grids.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"

class TControlsForm : public TForm {
    VCL_CLASS(TControlsForm, TForm)
public:
    explicit TControlsForm(TComponent* AOwner);

    TEdit* FilterEdit = nullptr;
    TComboBox* LanguageCombo = nullptr;
    TTreeView* ProjectTree = nullptr;
    TListView* PropertyList = nullptr;
    TMemo* NotesMemo = nullptr;
    TCheckBox* DoneCheck = nullptr;
    TStringGrid* TextGrid = nullptr;
    TStatusBar* StatusBar = nullptr;
    TMenuItem* StatusItem = nullptr;
    TMenuItem* EnglishItem = nullptr;
    TMenuItem* GermanItem = nullptr;

    void FormCreate(TObject* Sender);
    void TextGridDrawCell(TObject* Sender, Integer ACol, Integer ARow, TRect Rect, TGridDrawState State);
    void TextGridSetEditText(TObject* Sender, Integer ACol, Integer ARow, const String& Value);
    void FilterEditChange(TObject* Sender);
    void NewClick(TObject* Sender);
    void ExitClick(TObject* Sender);
    void StatusItemClick(TObject* Sender);
    void AboutClick(TObject* Sender);
    void ClearCellClick(TObject* Sender);
    // View > English / Deutsch and the language box: which language's column comes first.
    void LanguageItemClick(TObject* Sender);
    void LanguageComboChange(TObject* Sender);

private:
    void FillGrid();
    // Language 0 (English) or 1 (German) in the grid's first text column, the menu and the box.
    void ShowLanguageFirst(Integer Language);
    // The grid column that holds the German texts.
    Integer GermanColumn() const;
    void ShowCount(const String& Text);
};

// Registers the framework's classes that the form definition names.
void RegisterControlsClasses();

// The column of the grid that the form draws itself.
inline constexpr Integer StatusColumn = 3;
