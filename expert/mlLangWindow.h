// The expert window: one row per form of the open project, with the form's unit, file, number of
// languages and the class of its language component, and the commands on the selected rows.
//
// The commands carry their meaning in the Tag of their buttons and menu items: 1 to 11 act on a
// selected row's store, 111 on the selected rows, 112 needs a selected row with a language
// component; 0, -1 and 113 are always enabled. Rows of open units are read from their designers
// (and keep a module notifier in their data); rows of closed units from their form files.
#pragma once

#include "expert/mlLangExpert.h"

#include "engine/mlComp.h"
#include "engine/mlCompFormStorage.h"

#include "vcl/Buttons.h"
#include "vcl/ComCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"
#include "vcl/Variants.h"

// The language component found in a closed form's definition text: its class (an entry of
// NamesArray) and its number of languages; Count 0 for a form without one.
struct TClosedFormLang {
    String Type;
    Integer Count = 0;
};
// Reads a form definition in text form: the last language component's object block gives the
// type, its own NumOfLanguages line the count (1, the default, when it has none).
TClosedFormLang ScanFormText(const String& FormText);
// Reads a closed unit's form file (binary or text form); Count 0 when there is none or it cannot
// be read.
TClosedFormLang ScanFormFile(const String& FormFile);
// Whether a unit without a form is one the source commands can work on (not a header, resource
// file or C++ project file).
bool IsSourceUnitFile(const String& FileName);

class TfrmmlLang : public TForm {
    VCL_CLASS(TfrmmlLang, TForm)
public:
    // Reads the window's form definition and sets it up for the expert's edition.
    TfrmmlLang(TComponent* AOwner, TmlLangExpert& Expert);
    ~TfrmmlLang() override;

    TmlLangExpert& Expert() const { return *FExpert; }

    // --- The form list ---
    // A row's caption is the form's name; its sub-items, by index: the unit's name, the unit's
    // file, the number of languages ("0" without a language component) and the component's type.
    static constexpr Integer ColUnit = 0;
    static constexpr Integer ColFile = 1;
    static constexpr Integer ColLanguages = 2;
    static constexpr Integer ColType = 3;

    // One project unit, as the environment enumerates them: a row for a unit with a form, an
    // entry of the expert's unit lists for a source unit without one. False ends the enumeration.
    bool AddProjectUnit(TListView* List, const String& UnitFile, const String& UnitName, const String& FormName);
    // The language component of the form of that name (its module must be open); null for none.
    TmlCustomLang* GetmlLang(const String& FormName);
    // Whether the row (All: any row) has a language component.
    bool CheckTmlLang(bool All, TListItem* Row);
    // Puts a language component of the default class on the row's form when it has none. Raises
    // with an empty message when the unit cannot be opened.
    void InsertTmlLang(TListItem* Row);
    // Gives a row the language component found: its count, its type and the checked picture.
    static void ShowRowLang(TListItem* Row, Integer Count, const String& Type);
    // Releases every row's module notifier and deletes the rows.
    void ClearRows();

    // --- Project-wide commands (mlLangWindowProject.cpp) ---
    // Translate: the grid editor of store Tag - 1 for each selected row (also the list's double
    // click and Enter, with the list's Tag 1); "All": every store, the stores outer, the rows inner.
    void sbCaptionsClick(TObject* Sender);
    void lvFormNamesKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void All1Click(TObject* Sender);
    // Save, load and merge by Tag: -1 all rows (save, load), 113 merge all, 111 the selected rows
    // (save, load), 112 merge the selected rows.
    void sbSaveAllClick(TObject* Sender);
    void sbLoadAllClick(TObject* Sender);
    // One form's part of them; a closed unit is opened for it and closed (saved when it changed)
    // again. A load of a file that holds no entry of the form leaves the form as it is (the load
    // would only empty its stores) and answers false.
    void SaveFormToFile(const String& FormName, const String& TransFile, char Delim);
    bool LoadFormFromFile(const String& FormName, const String& TransFile);
    void MergeFormFromFile(const String& FormName, const String& TransFile);
    // The change-type submenu: the first selected row's component gets the class of the item's
    // position in NamesArray, in the form file and in the unit.
    void ToTmlLang1Click(TObject* Sender);
    void CheckunusedIDs1Click(TObject* Sender);
    void UnusedIDFormClose(TObject* Sender, TCloseAction& Action);
    // The dictionary manager on or off (the item's check mark).
    void DictionaryManager1Click(TObject* Sender);
    void CreateServer();
    // Ends the dictionary object when its Save answers true; otherwise keeps it.
    void FreeServer();
    const Variant& DictServer() const { return FDictServer; }
    // The result window of the last unused-identifier check, while it exists.
    TForm* UnusedIDsForm = nullptr;

    // --- The source commands (mlLangWindowScan.cpp) ---
    // Scans the unit UnitFile (empty: the form's own unit) in whole-source or const mode for the
    // language component of the form FormName, reviews the rows and rewrites the unit.
    void DoScanReplace(const String& FormName, const String& UnitFile, bool ConstMode);
    void Translatesource1Click(TObject* Sender);
    void TranslateUnit1Click(TObject* Sender);
    void Const1Click(TObject* Sender);
    void WithoutForm1Click(TObject* Sender);

    // --- Handlers ---
    void FormCreate(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);
    void lvFormNamesChange(TObject* Sender, TListItem* Item, TItemChange Change);
    void sbLanguagesClick(TObject* Sender);
    void edLangExit(TObject* Sender);
    void edLangKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void sbCaptionsMouseMove(TObject* Sender, TShiftState Shift, Integer X, Integer Y);
    void sbCloseClick(TObject* Sender);
    void Docable1Click(TObject* Sender);
    void Stayontop1Click(TObject* Sender);
    void NorvexaHomePage1Click(TObject* Sender);
    void TmlLangPage1Click(TObject* Sender);
    void sbSendMailClick(TObject* Sender);
    void sbAboutClick(TObject* Sender);
    void sbOptionsClick(TObject* Sender);
    // The enabling rules by Tag, run after every change of the list.
    void UpdateCommands();

    TPanel* Panel1 = nullptr;
    TSpeedButton* sbCaptions = nullptr;
    TSpeedButton* sbLanguages = nullptr;
    TSpeedButton* sbOptions = nullptr;
    TSpeedButton* sbAbout = nullptr;
    TSpeedButton* sbSendMail = nullptr;
    TSpeedButton* sbClose = nullptr;
    TEdit* edLang = nullptr;
    TImage* imFrm = nullptr;
    TImage* imFrmchk = nullptr;
    TListView* lvFormNames = nullptr;
    TImageList* ilState = nullptr;
    TStatusBar* StatusBar1 = nullptr;
    TmlFormStorage* mlFormStorage1 = nullptr;
    TSaveDialog* sdSaveAll = nullptr;
    TOpenDialog* odLoadAll = nullptr;
    TPopupMenu* pmEditor = nullptr;
    TMenuItem* Languages1 = nullptr;
    TMenuItem* Stayontop1 = nullptr;
    TMenuItem* Docable1 = nullptr;
    TMenuItem* N10 = nullptr;
    TMainMenu* MainMenu1 = nullptr;
    TMenuItem* Constsection1 = nullptr;
    TMenuItem* ChangeTmlLangtype1 = nullptr;
    TMenuItem* DictionaryManager1 = nullptr;
    TMenuItem* All1 = nullptr;

private:
    static void DeclareScanCommands(TClassInfo& c);
    TListItem* RowOfForm(const String& FormName) const;
    std::vector<TListItem*> SelectedRows() const;
    bool OpenRowUnit(TListItem* Row);
    IFormDesigner* DesignerOfForm(const String& FormName);
    void ScanWholeSource(const String& FormName, TIEditorInterface& Editor, const String& Text, TmlCustomLang& Lang);
    void ScanConstSectionOf(const String& FormName, const String& UnitFile, TIEditorInterface& Editor,
                            const String& Text, TmlCustomLang& Lang);
    void StoreChanged(const String& FormName);
    void InsertConstMethods(const String& FormName, const String& UnitName, const String& File);
    bool ChooseUnitWithoutForm(String& UnitFile, String& UnitName, String& FormName);

    // The row's designed form, through the environment; none when its unit is not open.
    void ReadOpenUnit(TListItem* Row, const String& UnitFile);
    void CloseLanguagesEdit();

    TmlLangExpert* FExpert;
    // The project-wide commands' steps (mlLangWindowProject.cpp).
    static void DeclareProjectCommands(TClassInfo& c);
    TListItem* NextSelectedRow(TListItem* After) const;
    bool TranslateRow(TListItem* Row, Integer Verb);
    template <class F> void OnFormComponent(const String& FormName, F&& Action);
    void DesignerModified(TListItem* Row);
    bool RowsReady(bool All);
    void RunOnRows(bool All, bool OnlyTranslated, const std::function<void(TListItem*)>& Action);
    bool ChangeComponentClass(TListItem* Row, const String& NewClass);
    bool ShowUnusedIdentifiers(TListItem* Row);
    void TakeFocus();
    Variant FDictServer;
};

// The expert's web pages and feedback address.
inline constexpr const char* MakerHomePage = "https://norvexa.example/";
inline constexpr const char* ProductPage = "https://norvexa.example/tmllang/";
inline constexpr const char* FeedbackAddress = "tmllang@norvexa.example";
