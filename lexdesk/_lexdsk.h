// The dictionary manager's main window: the dictionary in a grid (one column per language, row 0
// the language names, rows 1.. the items), its tool bar, menus, language panel and status bar, and
// the program's settings under the registry key LexDeskKey.
//
// The one header of the unit; the code is split by subject:
//   _lexdsk.cpp          creation, opening and saving, the unsaved-changes question, the file and
//                        help commands, the status bar and the hints
//   _lexdskSettings.cpp  the registry routines, the options object TLexDeskProps, Options
//   _lexdskColumns.cpp   the language panel, column visibility ("History"), widths, fonts, row
//                        heights and the painting of the cells
//   _lexdskCommands.cpp  the item and language commands, the multi-line editor, the menu states
//   _lexdskSearch.cpp    find, sorting by a header click and the incremental search
#pragma once

#include "dictlookup.h"

#include "engine/mlCompFormStorage.h"

#include "vcl/Buttons.h"
#include "vcl/ComCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/Grids.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"
#include "vcl/Variants.h"

#include <memory>
#include <vector>

class TStream;

// --- Settings ---

// The program's key under HKEY_CURRENT_USER; Section "" is the key itself, any other its sub-key.
inline const String LexDeskKey = "Software\\Norvexa\\Dictionary Manager";

// Each opens the key (creating it and the sub-key) and writes; a failure raises ERegistryException.
void WriteRegString(const String& Section, const String& Name, const String& Value);
void WriteRegInteger(const String& Section, const String& Name, Integer Value);
// Stored as the integer 0 or 1.
void WriteRegBool(const String& Section, const String& Name, bool Value);
// Each reads into Value; a value that is missing or of another type leaves Value as it was, and
// no error of the read reaches the caller. Any non-zero integer reads as true.
void ReadRegBool(const String& Section, const String& Name, bool& Value);
void ReadRegInteger(const String& Section, const String& Name, Integer& Value);
// Reads through the registry as an ini file; an existing empty value gives "".
void ReadRegString(const String& Section, const String& Name, String& Value);

// The highlight colour as the registry keeps it: the colour's identifier ("clYellow") or "$" and
// eight hexadecimal digits; and back, false for a text that is neither.
String HighlightColorToText(TColor Color);
bool HighlightColorFromText(const String& Text, TColor& Color);

// The four user options. Reading happens once, at construction; writing a property stores its
// registry value at once.
class TLexDeskProps : public TComponent {
    VCL_CLASS(TLexDeskProps, TComponent)
public:
    // Reads the options from the registry; Key is not used (the routines name the key).
    TLexDeskProps(TComponent* AOwner, const String& Key);
    explicit TLexDeskProps(TComponent* AOwner) : TLexDeskProps(AOwner, LexDeskKey) {}

    const String& DefaultDictionary() const { return FDefaultDictionary; }
    void SetDefaultDictionary(const String& Value);
    bool StoreColWidth() const { return FStoreColWidth; }
    void SetStoreColWidth(bool Value);
    bool Highlight() const { return FHighlight; }
    void SetHighlight(bool Value);
    TColor HighlightColor() const { return FHighlightColor; }
    void SetHighlightColor(TColor Value);

private:
    String FDefaultDictionary;
    bool FStoreColWidth = true;
    bool FHighlight = true;
    TColor FHighlightColor = clYellow;
};

// The tags that mark the language panel's permanent controls and its language buttons.
inline constexpr Integer PermanentLangControlTag = 555;
inline constexpr Integer LangButtonTag = 999;

class TfrmLexDesk : public TForm {
    VCL_CLASS(TfrmLexDesk, TForm)
public:
    explicit TfrmLexDesk(TComponent* AOwner);
    ~TfrmLexDesk() override;

    // --- Controls ---
    TPanel* ToolBar = nullptr;
    TSpeedButton* sbNew = nullptr;
    TSpeedButton* sbOpen = nullptr;
    TSpeedButton* sbSave = nullptr;
    TSpeedButton* sbSaveAs = nullptr;
    TSpeedButton* sbFind = nullptr;
    TSpeedButton* sbAddItem = nullptr;
    TSpeedButton* sbDelItem = nullptr;
    TSpeedButton* sbFont = nullptr;
    TSpeedButton* sbLangNames = nullptr;
    TSpeedButton* sbExport = nullptr;
    TSpeedButton* sbImport = nullptr;
    TSpeedButton* sbOptions = nullptr;
    TSpeedButton* sbHelp = nullptr;
    TSpeedButton* sbExit = nullptr;
    TPanel* pnIncSrch = nullptr;
    TEdit* edIncSrch = nullptr;
    TPanel* pnLangs = nullptr;
    TLabel* Label1 = nullptr;
    TSpeedButton* sbLangs = nullptr;
    TSpeedButton* sbLangAll = nullptr;
    TStringGrid* sgReposit = nullptr;
    TStatusBar* StatusBar1 = nullptr;
    TMainMenu* MainMenu1 = nullptr;
    TMenuItem* File1 = nullptr;
    TMenuItem* New1 = nullptr;
    TMenuItem* Open1 = nullptr;
    TMenuItem* Save1 = nullptr;
    TMenuItem* SaveAs1 = nullptr;
    TMenuItem* Export1 = nullptr;
    TMenuItem* Import1 = nullptr;
    TMenuItem* Exit1 = nullptr;
    TMenuItem* Edit1 = nullptr;
    TMenuItem* Cut1 = nullptr;
    TMenuItem* Copy1 = nullptr;
    TMenuItem* Paste1 = nullptr;
    TMenuItem* Delete1 = nullptr;
    TMenuItem* Find1 = nullptr;
    TMenuItem* FindNext1 = nullptr;
    TMenuItem* Incrementalsearch1 = nullptr;
    TMenuItem* Font1 = nullptr;
    TMenuItem* Multilineeditor1 = nullptr;
    TMenuItem* Tools1 = nullptr;
    TMenuItem* Languagesnames1 = nullptr;
    TMenuItem* Addlanguage1 = nullptr;
    TMenuItem* Removelanguage1 = nullptr;
    TMenuItem* RemoveEmptylanguages1 = nullptr;
    TMenuItem* Additem1 = nullptr;
    TMenuItem* Removeitem1 = nullptr;
    TMenuItem* Clear1 = nullptr;
    TMenuItem* Options1 = nullptr;
    TMenuItem* Help1 = nullptr;
    TMenuItem* Contents1 = nullptr;
    TMenuItem* SearchforHelpOn1 = nullptr;
    TMenuItem* NorvexaHomePage1 = nullptr;
    TMenuItem* TmlLangHomePage1 = nullptr;
    TMenuItem* About1 = nullptr;
    TPopupMenu* PopupMenu1 = nullptr;
    TMenuItem* Cut2 = nullptr;
    TMenuItem* Copy2 = nullptr;
    TMenuItem* Paste2 = nullptr;
    TMenuItem* Delete2 = nullptr;
    TMenuItem* Find2 = nullptr;
    TMenuItem* Findnext2 = nullptr;
    TMenuItem* Font2 = nullptr;
    TMenuItem* Multilineeditor2 = nullptr;
    TImageList* ImageList1 = nullptr;
    TOpenDialog* odOpen = nullptr;
    TSaveDialog* sdSave = nullptr;
    TFindDialog* fdOnGrid = nullptr;
    TFontDialog* fdFont = nullptr;
    TmlFormStorage* mlFormStorage1 = nullptr;

    // --- State of the window, shared by the units of the window ---
    // Automation objects of the export and import while those run.
    Variant FWordApp;
    Variant FExcelApp;
    // The text of the last find.
    String FFindText;
    // One entry per column: the width a column had before it was hidden, -1 when none is known.
    std::vector<Integer> FSavedWidths;
    // One font per column position, shared by every dictionary opened.
    std::vector<std::unique_ptr<TFont, TFreeDeleter>> FFonts;
    // The column of the last sort, -1 for none; its header shows a triangle.
    Integer FSortCol = -1;
    // The cell and the characters (1-based, end exclusive) of the incremental-search match.
    Integer FIncCol = 0;
    Integer FIncRow = 0;
    Integer FIncStart = 0;
    Integer FIncEnd = 0;
    TLexDeskProps* FProps = nullptr;
    // The open dictionary's path; empty while none is open.
    String FFileName;
    // The grid holds changes that are not saved.
    bool FModified = false;
    // The automation methods' look-ups of languages and items in the grid.
    TGridLookup FLookup;

    // --- Opening and saving ---
    // Opens the dictionary at Path into the grid without asking about unsaved changes. A file that
    // cannot be read raises, and the grid, FFileName and FModified stay as they were.
    void LoadDictionary(const String& Path);
    // Writes the grid to FFileName (rows whose cells are all empty are left out) and stores the
    // columns' visibility; true. Raises when the file cannot be written, and refuses columns whose
    // names are equal ignoring case before the file is touched; FModified stays set then.
    bool SaveDictionary();
    // Whether the grid's contents may be dropped: asks "Save changes to current file?" when there
    // are unsaved changes; Yes saves (a failed save raises), Cancel answers false.
    bool QuerySaveChanges();
    void UpdateStatusBar();
    // The application's hint handler: the long part of the hint in the status bar's first panel.
    void DisplayHint(TObject* Sender);

    // --- Language columns, fonts and drawing ---
    void CollapseLangPanel();
    void ExpandLangPanel();
    bool LangPanelExpanded() const;
    void BuildLangButtons();
    // The language buttons, in column order.
    std::vector<TSpeedButton*> LangButtons() const;
    void SaveFonts();
    void LoadFonts();
    void ReloadFonts();
    void LoadColWidths();
    void SaveColWidths();
    void FitRowHeight(Integer ARow);
    // The "History" value of the columns' visibility, and its use when a dictionary opens.
    Integer HistoryValue() const;
    void StoreHistory();
    void ApplyHistory();
    // The font of a column position, or null when there is none.
    TFont* ColumnFont(Integer ACol) const;

    // --- Export and import (_lexdskExchange.cpp) ---
    // The grid as an HTML table and as XML, written atomically to FileName.
    void ExportHtml(const String& FileName);
    void ExportXml(const String& FileName);
    // Fill a new document of the word processor WordApp (its current interface, or the old
    // basic one) and a new workbook of FExcelApp with the grid, showing the progress.
    void FillWordTable(const Variant& WordApp, bool BasicInterface);
    void FillExcelSheet(bool CurrentInterface);
    // Merges the comma-separated lines of Stream into the grid; a failure shows "Unknown data
    // format!" and ends the merge. The language buttons and fonts are rebuilt in every case.
    void MergeCsv(TStream* Stream);
    // The first item cell (rows 1 onwards), from the left column, whose text equals Text
    // ignoring case.
    bool FindItem(const String& Text, Integer& ACol, Integer& ARow) const;
    // HTML pages and old word-processor documents: opened in the basic interface, copied to
    // the clipboard and imported from there.
    void ImportViaWordBasic(const String& FileName);
    void ImportClipboardTable();
    // Table 1 of the document open in FWordApp, the sheet "Exported strings" of FExcelApp.
    void ImportWordTable();
    void ImportExcelSheet();
    // Fails: XML is not read.
    void ImportXml();
    // The font name of every column.
    std::vector<String> ColumnFontNames() const;

    // --- Handlers ---
    void frmLexDeskCreate(TObject* Sender);
    void New1Click(TObject* Sender);
    void sbOpenClick(TObject* Sender);
    void sbSaveClick(TObject* Sender);
    void sbSaveAsClick(TObject* Sender);
    void sbExitClick(TObject* Sender);
    void FormCloseQuery(TObject* Sender, bool& CanClose);
    void FormDestroy(TObject* Sender);
    void Contents1Click(TObject* Sender);
    void SearchforHelpOn1Click(TObject* Sender);
    void NorvexaHomePage1Click(TObject* Sender);
    void TmlLangHomePage1Click(TObject* Sender);
    void About1Click(TObject* Sender);
    void Options1Click(TObject* Sender);
    void sbLangsClick(TObject* Sender);
    void LangButtonClick(TObject* Sender);
    void sbLangAllClick(TObject* Sender);
    void sgRepositDrawCell(TObject* Sender, Integer ACol, Integer ARow, TRect Rect, TGridDrawState State);
    void sgRepositSelectCell(TObject* Sender, Integer ACol, Integer ARow, bool& CanSelect);
    void sgRepositGetEditText(TObject* Sender, Integer ACol, Integer ARow, String& Value);
    void sgRepositSetEditText(TObject* Sender, Integer ACol, Integer ARow, const String& Value);

    // --- Item and language commands ---
    // Appends a language column unless one of that name (ignoring case) is there; does not save.
    void AddLanguage(const WideString& LangName);
    // Removes the first language column of that name (ignoring case); the columns to its right
    // move one place left, widths and fonts staying with the positions. Raises when no column has
    // the name, changing nothing. Does not save.
    void RemoveLanguage(const WideString& LangName);
    // Removes column ACol as RemoveLanguage does.
    void RemoveLanguageAt(Integer ACol);
    // The names of row 0, in column order.
    std::vector<String> LanguageNames() const;

    // --- Find, sort and incremental search ---
    // Searches the item cells after (Down) or before the current cell, in reading order, for one
    // that contains Text (ignoring case unless MatchCase) and makes it current; hidden columns
    // are skipped. Shows "Search string '%s' not found." and answers false when none does.
    bool SearchGrid(const String& Text, bool Down, bool MatchCase);
    // Sorts the item rows by column ACol, ascending, byte-wise and stable; all cells of a row move
    // together. Nothing happens for a column outside the grid.
    void SortByColumn(Integer ACol);

    // The handlers of the item and language commands, find and sort, export and import.
    void sbAddItemClick(TObject* Sender);
    void sbDelItemClick(TObject* Sender);
    void Cut1Click(TObject* Sender);
    void Copy1Click(TObject* Sender);
    void Paste1Click(TObject* Sender);
    void Delete1Click(TObject* Sender);
    void Multilineeditor1Click(TObject* Sender);
    void Clear1Click(TObject* Sender);
    void sbLangNamesClick(TObject* Sender);
    void Addlanguage1Click(TObject* Sender);
    void Removelanguage1Click(TObject* Sender);
    void RemoveEmptylanguages1Click(TObject* Sender);
    void Font1Click(TObject* Sender);
    void Edit1Click(TObject* Sender);
    void File1Click(TObject* Sender);
    void Tools1Click(TObject* Sender);
    void sbFindClick(TObject* Sender);
    void fdOnGridFind(TObject* Sender);
    void FindNext1Click(TObject* Sender);
    void sgRepositMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, Integer X, Integer Y);
    void Incrementalsearch1Click(TObject* Sender);
    void edIncSrchChange(TObject* Sender);
    void edIncSrchKeyPress(TObject* Sender, char& Key);
    void edIncSrchExit(TObject* Sender);
    void FormDeactivate(TObject* Sender);
    void sbExportClick(TObject* Sender);
    void sbImportClick(TObject* Sender);

private:
    bool DictionaryOpen() const { return !FFileName.empty(); }
    bool ColumnHasItems(Integer ACol) const;
    // Whether column ACol exists and row 0 holds exactly Name there.
    bool IsColumnNamed(Integer ACol, const String& Name) const;
    void SetCurrentCellText(const String& Value);
    void EndIncrementalSearch();
    void ClearIncrementalMatch();
    void LoadMenuImages();
    void OpenStartDictionary();
    void CheckDistinctLanguageNames() const;
    void SetCaptionForFile();
    void EnableToolBar();
    void LoadDictionaryInto(const String& Path);
    void ExportThroughWord(const String& FileName, bool BasicInterface);
    void ExportThroughExcel(const String& FileName, bool CurrentInterface);
    void MergeLines(const std::vector<String>& Lines);
};

extern TfrmLexDesk* frmLexDesk;

// The addresses the two home-page commands open.
inline const String NorvexaHomePage = "https://www.norvexa.example/";
inline const String TmlLangHomePage = "https://www.norvexa.example/tmllang/";

// --- Dialogs built in code (_lexdskDialogs.cpp) ---

// The multi-line editor of one cell: a memo with the cell's lines, their count above it, and the
// box that chooses how the text comes back. Esc in the memo cancels.
class TMultilineEditor : public TForm {
    VCL_CLASS(TMultilineEditor, TForm)
public:
    TMultilineEditor(TComponent* AOwner, const String& Text, const String& LangName, const TFont* Font,
                     bool CommaTextMode);

    TPanel* pnTop = nullptr;
    TLabel* lbLines = nullptr;
    TCheckBox* ckbCommaText = nullptr;
    TMemo* mmText = nullptr;
    TPanel* pnBottom = nullptr;
    TButton* btnOK = nullptr;
    TButton* btnCancel = nullptr;

    // The text the dialog gives back: the memo's lines as comma text while the box is ticked,
    // otherwise each line followed by CR LF.
    String ResultText() const;
    // Whether the user changed the memo or the box.
    bool Touched() const;

    void MultilineChange(TObject* Sender);
    void MultilineKeyPress(TObject* Sender, char& Key);

private:
    bool FInitialCommaText = false;
};

// Shows the multi-line editor on Text; LangName goes into the caption, Font (when given) to the
// memo. On OK Text takes the dialog's ResultText and the answer is true. Cancel, and OK with
// neither the memo nor the box touched, answer false and leave Text as it was (comma text would
// otherwise split "Save file" into two lines).
bool EditMultiline(String& Text, const String& LangName, const TFont* Font, bool CommaTextMode);

// The dialog of the Remove language command: the language names in a drop-down list, the
// current column's selected.
class TRemoveLanguageDialog : public TForm {
    VCL_CLASS(TRemoveLanguageDialog, TForm)
public:
    TRemoveLanguageDialog(TComponent* AOwner, const std::vector<String>& Names, Integer Selected);

    TLabel* lbSelect = nullptr;
    TComboBox* cbLanguages = nullptr;
    TButton* btnOK = nullptr;
    TButton* btnCancel = nullptr;
};

// Registers the window's classes with the class registry, for its form definitions.
void RegisterLexDeskClasses();
