/*
 * Backs the automation object: each method fetches the main window through Window(), which fails
 * once it is closed, and works on its grid sgReposit through the window's FLookup, so look-ups and
 * writes keep the column indexes current. File-scope flags record live objects, whether any object
 * was ever made, and whether the program was kept for unsaved changes. LexDeskLastRelease reads
 * those flags to decide whether a program started for a client ends. LexDeskClass builds the class
 * description once, and RegisterLexDeskServer hands it to the factory together with the
 * last-release handler.
 */
#include "dictintf.h"

#include "_lexdsk.h"

#include "vcl/Forms.h"
#include "vcl/SysUtils.h"

namespace {

// The dictionary manager's objects alive, and whether one was ever made.
Integer LiveObjects = 0;
// Set by every constructor and cleared only by ResetLexDeskServerState; the destructor leaves it
// set.
bool ObjectEverMade = false;
bool KeptForChanges = false;

// Every method starts here, so a closed window reaches the client as this error rather than a null
// dereference.
TfrmLexDesk& Window()
{
    if (!frmLexDesk)
        throw Exception("The dictionary window is closed");
    return *frmLexDesk;
}

// The column of a language the call names; fails when the dictionary lacks it.
Integer RequiredLanguage(TfrmLexDesk& W, const String& LangName)
{
    // LanguageColumn compares names ignoring case and answers -1 when none matches.
    const Integer Col = W.FLookup.LanguageColumn(*W.sgReposit, LangName);
    if (Col < 0)
        throw Exception(Format("Language \"%s\" is not included in dictionary!", {LangName}));
    return Col;
}

} // namespace

TTmlLangLexDesk::TTmlLangLexDesk() : TAutoObject(LexDeskClass())
{
    ++LiveObjects;
    ObjectEverMade = true;
}

TTmlLangLexDesk::~TTmlLangLexDesk()
{
    --LiveObjects;
}

bool TTmlLangLexDesk::OpenFile(const String& FileName)
{
    try {
        Window().LoadDictionary(FileName);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

String TTmlLangLexDesk::GetDefaultDict()
{
    TfrmLexDesk& W = Window();
    // With no options object the answer is an empty string.
    return W.FProps ? W.FProps->DefaultDictionary() : String();
}

bool TTmlLangLexDesk::Save()
{
    return Window().SaveDictionary();
}

void TTmlLangLexDesk::Clear() {}

bool TTmlLangLexDesk::IsStrIncluded(const String& AStr)
{
    TfrmLexDesk& W = Window();
    return W.FLookup.IsItem(*W.sgReposit, AStr);
}

String TTmlLangLexDesk::GetTranslation(const String& BaseLang, const String& ActLang, const String& Item)
{
    TfrmLexDesk& W = Window();
    const Integer BaseCol = RequiredLanguage(W, BaseLang);
    const Integer ActCol = RequiredLanguage(W, ActLang);
    // Row 0 takes part: the name of BaseLang gives the name of ActLang.
    const TStringGrid& Grid = *W.sgReposit;
    // Row 0 is checked by hand because ItemRow indexes rows 1 onwards only; for example, Item
    // "english" under BaseLang "English" answers ActLang's own name.
    Integer Row = AnsiUpperCase(Grid.Cells(BaseCol, 0)) == AnsiUpperCase(Item) ? 0 : -1;
    if (Row < 0)
        Row = W.FLookup.ItemRow(Grid, BaseCol, Item);
    return Row < 0 ? String() : Grid.Cells(ActCol, Row);
}

void TTmlLangLexDesk::AddLanguage(const String& LangName)
{
    Window().AddLanguage(Utf8ToUtf16(LangName));
}

void TTmlLangLexDesk::RemoveLanguage(const String& LangName)
{
    Window().RemoveLanguage(Utf8ToUtf16(LangName));
}

bool TTmlLangLexDesk::IsVisible()
{
    return Window().Visible();
}

void TTmlLangLexDesk::SetVisible(bool Value)
{
    TfrmLexDesk& W = Window();
    Application->ShowMainForm = false;
    if (Value)
        W.Show();
    else
        W.Hide();
}

SmallInt TTmlLangLexDesk::IndexOfLang(const String& LangName)
{
    TfrmLexDesk& W = Window();
    return static_cast<SmallInt>(W.FLookup.LanguageColumn(*W.sgReposit, LangName));
}

// A matched row's cell is never emptied: "Add row" of a form whose second language is not
// translated yet would otherwise erase the dictionary's translations and save at once.
bool TTmlLangLexDesk::AddTranslation(const String& BaseLang, const String& ActLang, const String& BaseItem,
                                     const String& ActItem)
{
    TfrmLexDesk& W = Window();
    const Integer BaseCol = RequiredLanguage(W, BaseLang);
    const Integer ActCol = RequiredLanguage(W, ActLang);
    TStringGrid& Grid = *W.sgReposit;
    // An empty item skips the look-up: every empty cell is indexed under the empty key, so it
    // would match the first blank cell of the column.
    const Integer BaseRow = BaseItem.empty() ? -1 : W.FLookup.ItemRow(Grid, BaseCol, BaseItem);
    const Integer ActRow = BaseRow >= 0 || ActItem.empty() ? -1 : W.FLookup.ItemRow(Grid, ActCol, ActItem);
    bool Changed = false;
    if (BaseRow >= 0) {
        // Example: BaseItem "Open" found at row 5 whose ActLang cell is empty, with ActItem
        // "Öffnen", writes the cell; an empty ActItem leaves row 5 untouched.
        if (!ActItem.empty() && Grid.Cells(ActCol, BaseRow) != ActItem) {
            W.FLookup.SetCell(Grid, ActCol, BaseRow, ActItem);
            Changed = true;
        }
    } else if (ActRow >= 0) {
        if (!BaseItem.empty() && Grid.Cells(BaseCol, ActRow) != BaseItem) {
            W.FLookup.SetCell(Grid, BaseCol, ActRow, BaseItem);
            Changed = true;
        }
    } else {
        // This branch also runs when both items are empty, appending a row of two empty cells.
        const Integer Row = W.FLookup.AppendRow(Grid);
        W.FLookup.SetCell(Grid, BaseCol, Row, BaseItem);
        W.FLookup.SetCell(Grid, ActCol, Row, ActItem);
        // The status bar is refreshed only here, where the row count changed.
        W.UpdateStatusBar();
        Changed = true;
    }
    if (Changed)
        W.FModified = true;
    // The save runs on every call, even when nothing changed; FModified is raised only by a
    // change.
    return W.SaveDictionary();
}

const TAutoClass& LexDeskClass()
{
    // Built on the first call and shared by the constructor and the factory; each method gets a
    // fixed dispatch id and its parameter names.
    static const TAutoClass Class =
        TAutoClass(LexDeskProgID)
            .ClassID("{5D0B7E31-2C94-4A6F-8E1D-73B9C04A1E21}")
            .Description("TmlLangLexDesk Object")
            .TypeLibrary("{5D0B7E31-2C94-4A6F-8E1D-73B9C04A1E20}", "lexdesk Library", 1, 0)
            .Interface("ITmlLangLexDesk", "{5D0B7E31-2C94-4A6F-8E1D-73B9C04A1E22}",
                       "Dispatch interface for TmlLangLexDesk Object")
            .Method("OpenFile", 1, &TTmlLangLexDesk::OpenFile, {"FileName"})
            .Method("GetDefaultDict", 2, &TTmlLangLexDesk::GetDefaultDict)
            .Method("Save", 3, &TTmlLangLexDesk::Save)
            .Method("Clear", 4, &TTmlLangLexDesk::Clear)
            .Method("IsStrIncluded", 5, &TTmlLangLexDesk::IsStrIncluded, {"AStr"})
            .Method("GetTranslation", 6, &TTmlLangLexDesk::GetTranslation, {"BaseLang", "ActLang", "Item"})
            .Method("AddLanguage", 7, &TTmlLangLexDesk::AddLanguage, {"LangName"})
            .Method("RemoveLanguage", 8, &TTmlLangLexDesk::RemoveLanguage, {"LangName"})
            .Method("IsVisible", 10, &TTmlLangLexDesk::IsVisible)
            .Method("SetVisible", 11, &TTmlLangLexDesk::SetVisible, {"Value"})
            .Method("IndexOfLang", 12, &TTmlLangLexDesk::IndexOfLang, {"LangName"})
            .Method("AddTranslation", 13, &TTmlLangLexDesk::AddTranslation,
                    {"BaseLang", "ActLang", "BaseItem", "ActItem"});
    return Class;
}

void RegisterLexDeskServer()
{
    ComServer().RegisterFactory(TAutoObjectFactory::Of<TTmlLangLexDesk>(LexDeskClass()));
    ComServer().OnLastRelease = LexDeskLastRelease;
}

// A program started for a client for which no object ever arrived keeps running (the objects
// of the export's word processor and spreadsheet are counted too, and their release must not end
// it); one whose dictionary holds unsaved changes shows its window and stays.
void LexDeskLastRelease(bool& Shutdown)
{
    // A program the user started is never ended here, so there is nothing to decide.
    if (!Shutdown)
        return;
    // Once kept, the program stays at every later release; with no object ever made, only other
    // counted objects were released.
    if (KeptForChanges || !ObjectEverMade) {
        Shutdown = false;
        return;
    }
    // A dictionary without unsaved changes leaves Shutdown set and the program ends.
    if (frmLexDesk && frmLexDesk->FModified) {
        KeptForChanges = true;
        Shutdown = false;
        frmLexDesk->Show();
    }
}

bool LexDeskKeptForChanges()
{
    return KeptForChanges;
}

void ResetLexDeskServerState()
{
    // LiveObjects is not reset: it follows the objects still alive.
    KeptForChanges = false;
    ObjectEverMade = false;
}

Integer LexDeskObjectCount()
{
    return LiveObjects;
}
