// Unit NewCapt: the grid translation editor, the modal window in which a developer edits one store
// of a language component: one row per store line, one column per language.
//
// The callers (the component and property editors) set the hand-over variables of the unit,
// call ShowDesigner with the store and read OK afterwards:
//
//   NewCapt::ResetHandOver();
//   NewCapt::Comp = Lang;
//   NewCapt::ACaption = "Captions";
//   NewCapt::AStringsType = stCaptions;
//   Lang->BuildList();
//   NewCapt::ShowDesigner(Lang->Captions());
//   if (NewCapt::OK) { Designer->Modified(); Lang->ChangeLanguage(); }
//
// The window works on a copy of the store in its grid; nothing reaches the component before
// Apply, which hands the edited lines to ShowDesigner (which assigns them to the store), refills
// LangNames in place with the upper-cased column headers and selects the active language by its
// name. Column widths and headers are remembered in the registry at every close.
//
// A store line reads into a row as: the key is the text before the first LangDelim (empty when
// the line has none), the text of language c is the run after the c-th delimiter up to the next
// one or the end of the line; so a last text without its closing delimiter is kept, and a line
// that starts with the delimiter has an empty key. Apply writes each text followed by the
// delimiter.
//
// TDlgForm serves the run-time twin of the window too: what differs between the two is data
// (TGridEditorVariant), and each unit keeps its own hand-over (TGridEditorHandOver).
#pragma once

#include "engine/mlComp.h"

#include "vcl/Buttons.h"
#include "vcl/ComCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/Grids.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"
#include "vcl/Variants.h"

#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

// How the cells of a store's texts are edited.
enum class TCellEditing { InPlace, FontList, CharSetList, MultiLineDialog };

// One row of the editor's table of stores: the grid's layout for a store.
struct TStoreLayout {
    // The caption that selects the store (compared with case); empty: the tree-view and
    // list-view item list, chosen by any other caption together with stCollections.
    const char* Caption;
    // The store filled from (for the item list: the type the caller passes).
    TStringsType Store;
    const char* KeyHeader;
    // Column 0 scrolls and is edited like the others (free-string identifiers); else it is a
    // fixed column.
    bool EditableKeys;
    bool CanAdd;
    TCellEditing Editing;
    // The texts are drawn and edited in each language's font and character set.
    bool LanguageFonts;
    // "&Multiline..." is offered.
    bool MultilineCommand;
    bool Sortable;
};

// The layout that ACaption and AStringsType select; nullptr when they select none.
const TStoreLayout* FindStoreLayout(const String& ACaption, TStringsType AStringsType);

// What tells the design-time window from the run-time one.
struct TGridEditorVariant {
    // A caption naming no store, with stCollections, edits the tree-view and list-view item list.
    bool TreeListItems;
    // Delete is on in every store of type stCollections; otherwise only in the Strings store.
    bool DeleteInCollectionStores;
    // Apply writes a line also for a row whose key is empty (such a line begins with LangDelim).
    bool KeepRowsWithoutKey;
    // The component list is owner-drawn with the form glyph and the palette pictures; otherwise
    // it is a plain drop-down list of the keys.
    bool ComponentPictures;
    // Selecting a cell selects its row's entry in the component list; editing a key, adding
    // and deleting a row rebuild the list.
    bool ComponentListFollowsGrid;
    // Choosing an entry of the component list shows the list's hint in the status bar.
    bool HintOnComponentChoice;
    // The separator below "&Multiline..." is shown and hidden with it.
    bool SeparatorFollowsMultiline;
    // Where a cell's text starts, from the cell's top-left corner, when drawn in its language's font.
    Integer CellTextOffset;
    // The caption of the input box that names the languages.
    const char* LanguageNamingCaption;
    // The height of the toolbar panel above the grid.
    Integer ToolbarHeight;
    // The caption of the grid's popup submenu of the dictionary commands.
    const char* DictionaryCaption;
    // The keys of the store's lines are kept in the hidden list box List1 while the grid is built,
    // instead of a list of the window's own.
    bool KeysInListBox;
};

// How the multi-line value dialog reads and returns a value: as the string list's comma text,
// or as plain text with each line followed by CR LF.
enum TMemoReturnText { mrtCommaText, mrtText };

extern const TGridEditorVariant DesignTimeEditor;

// The hand-over between a unit's callers and its window, and the window's answer.
struct TGridEditorHandOver {
    // The store's caption: selects the store and the layout and titles the window.
    String ACaption;
    // Selects the translation-file section; stCollections also for the item list.
    TStringsType AStringsType = stCaptions;
    TmlCustomLang* Comp = nullptr;
    // Set by Apply.
    bool OK = false;
    // The tree-view and list-view item list of a TmlLangTLV.
    TStrings* TLVItems = nullptr;
    // The cell that the font or character-set drop-down list edits.
    Integer ComboCol = 0;
    Integer ComboRow = 0;
};

class TDlgForm : public TForm {
    VCL_CLASS(TDlgForm, TForm)
public:
    // Reads the window's form definition. Apply puts the edited lines into Result.
    TDlgForm(TComponent* AOwner, TGridEditorHandOver& HandOver, const TGridEditorVariant& Variant,
             TStrings* Result);
    ~TDlgForm() override;

    // The list the grid is filled from, as the hand-over selects it; nullptr when it selects none.
    TStrings* SourceStore() const;
    const TStoreLayout* Layout() const { return FLayout; }

    // The column sorted last (its header shows the sort mark) and the header column under a
    // pressed mouse button (drawn sunken); -1 for none. Setting one repaints the grid.
    Integer SortColumn() const { return FSortColumn; }
    void SetSortColumn(Integer Value);
    Integer PressedColumn() const { return FPressedColumn; }
    void SetPressedColumn(Integer Value);

    // The font or character-set drop-down list, while the Fonts or CharSets editor shows one.
    TComboBox* ComboBox1 = nullptr;

    TPanel* Panel2 = nullptr;
    TSpeedButton* sbOK = nullptr;
    TSpeedButton* sbCancel = nullptr;
    TSpeedButton* sbAdd = nullptr;
    TSpeedButton* sbDel = nullptr;
    TSpeedButton* sbLoad = nullptr;
    TSpeedButton* sbSave = nullptr;
    TSpeedButton* sbClear = nullptr;
    TSpeedButton* sbDelimiter = nullptr;
    TEdit* edDelim = nullptr;
    TSpeedButton* sbLanguages = nullptr;
    TSpeedButton* sbDictMan = nullptr;
    TSpeedButton* sbDictAdd = nullptr;
    TSpeedButton* sbDictAddAll = nullptr;
    TSpeedButton* sbDictFind = nullptr;
    TSpeedButton* sbDictAuto = nullptr;
    TComboBox* cbComponents = nullptr;
    TSpeedButton* sbAbout = nullptr;
    TSpeedButton* SpeedButton1 = nullptr;
    TStringGrid* Grid1 = nullptr;
    TStatusBar* StatusBar1 = nullptr;
    TmlFormStorage* mlFormStorage1 = nullptr;
    TOpenDialog* odLoad = nullptr;
    TSaveDialog* sdSave = nullptr;
    TPopupMenu* PopupMenu1 = nullptr;
    TMenuItem* Clearfield1 = nullptr;
    TPopupMenu* PopupMenu2 = nullptr;
    TMenuItem* Multiline1 = nullptr;
    TMenuItem* N2 = nullptr;
    TMenuItem* OK1 = nullptr;
    TMenuItem* Cancel1 = nullptr;
    TMenuItem* Add1 = nullptr;
    TMenuItem* Remove1 = nullptr;
    TMenuItem* Load1 = nullptr;
    TMenuItem* Save1 = nullptr;
    TMenuItem* Cut1 = nullptr;
    TMenuItem* Copy1 = nullptr;
    TMenuItem* Paste1 = nullptr;
    TMenuItem* Delete1 = nullptr;
    TMenuItem* Sortby1 = nullptr;
    TMenuItem* Dictionary1 = nullptr;
    // The hidden list of the keys, in the window that keeps them there (KeysInListBox).
    TListBox* List1 = nullptr;

    // --- The window (NewCapt.cpp) ---
    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);
    void FormCloseQuery(TObject* Sender, bool& CanClose);
    void FormDestroy(TObject* Sender);
    // Fills the grid from the store, lays it out for the store and restores the remembered
    // column widths and headers.
    void BuildGrid();
    // Apply: the button sbOK and the hidden menu item OK1.
    void BitBtn1Click(TObject* Sender);
    // Cancel: the button sbCancel and the hidden menu item Cancel1.
    void BitBtn2Click(TObject* Sender);

    // --- Commands (NewCaptCommands.cpp) ---
    // Add: appends a row in the Strings editor and makes its identifier cell current.
    void sbAddClick(TObject* Sender);
    // Delete: the current row, after a question.
    void sbDelClick(TObject* Sender);
    // Clear: every row below the header, after a question; one empty row stays.
    void sbClearClick(TObject* Sender);
    void sbDelimiterClick(TObject* Sender);
    void edDelimKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void edDelimExit(TObject* Sender);
    void sbLanguagesClick(TObject* Sender);
    void sbAboutClick(TObject* Sender);
    void Multiline1Click(TObject* Sender);
    void Grid1DblClick(TObject* Sender);
    void Grid1KeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    // Cut, Copy, Paste and Delete of the current cell, told apart by the sender.
    void Delete1Click(TObject* Sender);
    void PopupMenu2Popup(TObject* Sender);
    // Sorts by the column the sender's Tag names (column + 1).
    void ColumnN11Click(TObject* Sender);
    void Grid1MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, Integer X, Integer Y);
    void Grid1MouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, Integer X, Integer Y);
    // The status bar shows the long part of the hint of the control under the mouse.
    void StatusBar1MouseMove(TObject* Sender, TShiftState Shift, Integer X, Integer Y);
    // The multi-line value dialog's memo.
    void MemoChange(TObject* Sender);
    void MemoKeyPress(TObject* Sender, char& Key);

    // Shows the multi-line value dialog for one value; true, with AResult set, when the user
    // confirmed.
    bool ShowMultilineEditor(const String& AValue, const String& ARowName, TMemoReturnText AType, String& AResult);
    // Sorts the rows by the texts of a column, ascending, byte by byte, keeping the order of
    // equal texts and the owner's own row first. Nothing happens in the Locales editor or for a
    // column outside the grid.
    void SortByColumn(Integer Column);

    // --- Export and import of the store (NewCaptFiles.cpp) ---
    // Export: writes the grid into a translation file chosen in sdSave.
    void sbSaveClick(TObject* Sender);
    // Import: replaces the grid's rows by the entries of a translation file, the one dropped on
    // the window or else one chosen in odLoad.
    void sbLoadClick(TObject* Sender);
    // The file delimiter: the delimiter button's caption.
    char FileDelimiter() const;

    // --- Cells, fonts and drawing (NewCaptCells.cpp) ---
    void Grid1DrawCell(TObject* Sender, Integer ACol, Integer ARow, TRect Rect, TGridDrawState State);
    void Grid1GetEditText(TObject* Sender, Integer ACol, Integer ARow, String& Value);
    void Grid1SetEditText(TObject* Sender, Integer ACol, Integer ARow, const String& Value);
    void Grid1SelectCell(TObject* Sender, Integer ACol, Integer ARow, bool& CanSelect);
    // Also the window's resize handler: hides the drop-down list.
    void Grid1TopLeftChanged(TObject* Sender);
    void ComboBox1Change(TObject* Sender);
    void ComboBox1Enter(TObject* Sender);
    void ComboBox1Exit(TObject* Sender);
    void ComboBox1KeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void Clearfield1Click(TObject* Sender);
    void cbComponentsChange(TObject* Sender);
    void cbComponentsEnter(TObject* Sender);
    void cbComponentsMeasureItem(TWinControl* Control, Integer Index, Integer& Height);
    void cbComponentsDrawItem(TWinControl* Control, Integer Index, TRect Rect, TOwnerDrawState State);

    // --- The dictionary client (NewCaptDictionary.cpp) ---
    // The items of the submenu Dictionary1.
    TMenuItem* Show1 = nullptr;
    TMenuItem* Addrow1 = nullptr;
    TMenuItem* AddAll1 = nullptr;
    TMenuItem* Gettranslation1 = nullptr;
    TMenuItem* Translateall1 = nullptr;
    // Creates the dictionary manager's object when the window has none, and presses the toggle.
    void CreateServer();
    // Asks the dictionary manager to save and releases the object when it reports success.
    void FreeServer();
    // The toggle sbDictMan: down shows the dictionary manager, up saves and leaves it.
    void sbDictManClick(TObject* Sender);
    // "&Show / Hide": flips the toggle and acts as its click.
    void Show1Click(TObject* Sender);
    void sbDictAddClick(TObject* Sender);
    void sbDictAddAllClick(TObject* Sender);
    void sbDictFindClick(TObject* Sender);
    void sbDictAutoClick(TObject* Sender);
    // Add row and Get translation act on the current cell: enabled while the grid has the focus.
    void Grid1Enter(TObject* Sender);
    void Grid1Exit(TObject* Sender);
    // The submenu opens: each item takes the enabled state of its button.
    void Dictionary1Click(TObject* Sender);
    // The dictionary manager's object; empty while the window has none.
    const Variant& DictServer() const { return FDictServer; }

    // The font name (empty: none named) and character set of a language cell (column >= 1,
    // row >= 1), from the component's Fonts and CharSets stores, falling back to the owner's line.
    void CellFont(Integer ACol, Integer ARow, String& FontName, TFontCharset& Charset) const;
    // The picture an entry of the component list shows; nullptr for none.
    const TBitmap* ComponentPicture(Integer Index);
    // Rebuilds the component list from column 0, keeping the selected index when it still exists.
    void RebuildComponentList();

protected:
    // A file dropped on the window is imported.
    void WMDropFiles(HWND Drop) override;

private:
    TmlCustomLang* Comp() const { return FHandOver.Comp; }
    // What the variant changes in the window the form definition made.
    void ApplyVariant();
    void MakePlainComponentList();
    // The keys of the store's lines while the grid is built.
    TStrings* RowNames() const;
    String OwnerName() const;
    String OwnerClassName() const;
    Integer LanguageCount() const { return Grid1->ColCount() - 1; }
    bool HasCellList() const;

    // BuildGrid's steps.
    void FillGrid(TStrings* Source);
    // The fields of a store line after its last language's text are carried by the row's key
    // cell, as its object, so that they follow the row (a sort, a delete, an import of its key)
    // and Apply writes them back after the row's texts as the line held them.
    void KeepFurtherFields(Integer Row, const String& Fields);
    String FurtherFieldsOf(Integer Row) const;
    void LayOutGrid(Integer KeyCount);
    void FitKeyColumn();
    void RestoreColumns();
    // Apply's steps: the lines of the rows, or false (after telling the user) when a text holds
    // the language delimiter.
    bool CollectLines(TStrings* Lines);
    void WriteLanguageNames();
    void RememberColumns();
    void ReadDelimiter();
    // Without a registered dictionary manager the five controls and the submenu's items are
    // disabled for the window's lifetime.
    void SetUpDictionary();
    // Tells the user, and returns true, when a cell of column FirstCol or later holds Delim (in
    // every row, or only in rows with a key). Message takes the row, its key, the column and its
    // header.
    bool RefuseTextsHolding(char Delim, Integer FirstCol, bool RowsWithoutKey, const char* Message);
    // RefuseTextsHolding for the language delimiter in any cell, keys too: a line holding it one
    // time too many splits and moves its texts into other languages. Command names what is
    // refused ("applying").
    bool RefuseLanguageDelimiter(bool RowsWithoutKey, const char* Command);

    // The commands' steps.
    // The current cell when there is one that is not fixed.
    bool CurrentCell(Integer& ACol, Integer& ARow) const;
    // Hides the delimiter field; its text, when one ASCII character, becomes the delimiter.
    void TakeDelimiterField();
    void RebuildSortMenu();
    bool OwnersRow(Integer Row) const;
    // Whether a client point's Y lies in the header row.
    bool InHeaderRow(Integer Y) const;
    // The multi-line value dialog on a cell of the MultiLines editor (column and row >= 1).
    void EditMultiLineCell(Integer ACol, Integer ARow);

    // The translation-file section of the store edited, and its spelling in a new file; false
    // for the store that has none.
    bool FileSection(TStringsType& Type, String& Spelling) const;
    // The file to import: the dropped one, else one chosen in odLoad; false when none.
    bool ChooseImportFile(String& FileName);
    // Replaces the rows by the owner's entries (key and value as the file holds them).
    void ImportEntries(const std::vector<std::pair<String, String>>& Entries, TStringsType Type, char Delim);
    // The texts of an entry's value into the language cells of a row.
    void PutEntryTexts(Integer Row, const String& Value, char Delim);

    // The dictionary commands' steps.
    // Asks once when a header still names an unnamed language; false when the user says No.
    bool ConfirmUnnamedLanguages();
    // The prologue (the question, the object), then Body; an error of Body is shown and ends it.
    void RunDictionaryCommand(void (TDlgForm::*Body)());
    void AddRowToDictionary();
    void AddAllToDictionary();
    void FindTranslation();
    void TranslateAll();
    bool DictionaryKnows(const String& Language);
    // Both headers of columns Col and Col + 1 are named.
    bool PairNamed(Integer Col) const;
    // Adds the languages of columns Col and Col + 1 when missing, then the pair of texts of Row.
    void AddPairToDictionary(Integer Col, Integer Row);
    bool IsTranslationSource(Integer Source, Integer Target, Integer Row);
    String TranslationFrom(Integer Source, Integer Target, Integer Row);
    // Fills cell (Target, Row) with the first translation a source column gives; false for none.
    bool TranslateCell(Integer Target, Integer Row);

    // The drop-down list of the Fonts and CharSets editors.
    void CreateCellList();
    void FreeCellList();
    // Places the list over the cell, selects the cell's text in it and gives it the focus.
    void ShowCellList(Integer ACol, Integer ARow);
    // Whenever the grid scrolls, the window is resized or the rows are replaced (Clear, an import,
    // a sort): a list left over a row that is gone would write into a cell outside the grid.
    void HideCellList();

    void ShowHintOf(const TControl* Control);
    void DrawSortMark(TCanvas& Canvas, const TRect& Rect);
    void DrawPressedHeader(TCanvas& Canvas, const TRect& Rect, const String& Text);
    void DrawLanguageCell(TCanvas& Canvas, Integer ACol, Integer ARow, const TRect& Rect, TGridDrawState State);
    std::shared_ptr<TBitmap> PaletteImageOf(const String& ComponentName);

    TGridEditorHandOver& FHandOver;
    const TGridEditorVariant& FVariant;
    TStrings* FResult;
    const TStoreLayout* FLayout = nullptr;

    // The multi-line value dialog's line count, while the dialog is shown.
    TLabel* FMemoLineCount = nullptr;

    // The cell under the last mouse press (-1 beyond the columns or rows).
    TGridCoord FPressedCell{-1, -1};

    Integer FSortColumn = -1;
    Integer FPressedColumn = -1;
    String FDropFileName;
    std::unique_ptr<TStringList, TFreeDeleter> FRowNames;
    // What the rows' key cells carry (KeepFurtherFields); the grid does not own its objects.
    std::vector<std::unique_ptr<TObject, TFreeDeleter>> FFurtherFields;
    Variant FDictServer;
    // The first entry of the component list for each upper-cased text, built when first needed
    // after the list changed.
    std::unordered_map<String, Integer> FComponentIndex;
    bool FComponentIndexStale = true;
    // The palette pictures by component class name; null where there is none.
    std::map<String, std::shared_ptr<TBitmap>> FPictures;
};

namespace NewCapt {

// The hand-over variables of the design-time editor (members of one TGridEditorHandOver).
extern TGridEditorHandOver HandOver;
extern String& ACaption;
extern TStringsType& AStringsType;
extern TmlCustomLang*& Comp;
extern bool& OK;
extern TStrings*& TLVItems;
extern Integer& ComboCol;
extern Integer& ComboRow;

// Clears the hand-over, so that nothing of an earlier edit (OK, TLVItems) leaks into the next:
// entry points call it before they set the variables.
void ResetHandOver();

// Shows the editor modally on the store that ACaption selects (or on TLVItems) of Comp; when the
// window closed through Apply, assigns the edited lines to AStrings, the store shown. The caller
// reads OK. Raises EInvalidOperation, showing nothing, when Comp is not set, AStrings is missing
// or the hand-over selects no list.
void ShowDesigner(TStrings* AStrings);

} // namespace NewCapt
