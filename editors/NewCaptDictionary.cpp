// The grid translation editor's dictionary client: the dictionary manager as a memory of earlier
// translations, reached by automation and called late-bound by method name. The toggle shows and
// leaves it; Add row and Add all put pairs of adjacent languages into its dictionary; Get
// translation and Translate all fill cells with translations it knows.
//
// Rules kept here:
// - The window holds at most one object (FDictServer) and releases it without Save when it is
//   freed; switching the toggle off releases it only when Save answers true, so a dictionary
//   that could not be saved keeps its manager running and a later switch-on reuses the object.
// - A language column without a name is no language: a pair of columns is added only when both
//   headers are named, and a nameless column is never a source of translations, so no nameless
//   language reaches the user's dictionary.
// - An empty text is never looked up: the dictionary would answer with the translation of
//   whatever item it holds empty, which is no translation of anything.
// - A command stops at the first failing call, with its message; what it changed before stays.
#include "editors/NewCapt.h"

#include "vcl/ComObj.h"

namespace {

const char* const DictionaryProgID = "lexdesk.TmlLangLexDesk";

} // namespace

// --- Enabling ---

void TDlgForm::SetUpDictionary()
{
    TCLSID ClassID;
    bool Registered = false;
    try {
        Registered = CLSIDFromProgID(DictionaryProgID, ClassID) == S_OK;
    } catch (const Exception&) {
        // A registry that cannot be read registers nothing.
    }
    if (!Registered) {
        for (TSpeedButton* Button : {sbDictMan, sbDictAdd, sbDictAddAll, sbDictFind, sbDictAuto})
            Button->SetEnabled(false);
        // The items too, so that their shortcuts do nothing before the submenu first opens.
        Dictionary1Click(Dictionary1);
    }
}

void TDlgForm::Grid1Enter(TObject*)
{
    if (!sbDictMan->Enabled())
        return;
    sbDictAdd->SetEnabled(true);
    sbDictFind->SetEnabled(true);
}

void TDlgForm::Grid1Exit(TObject*)
{
    sbDictAdd->SetEnabled(false);
    sbDictFind->SetEnabled(false);
}

void TDlgForm::Dictionary1Click(TObject*)
{
    Show1->SetEnabled(sbDictMan->Enabled());
    Addrow1->SetEnabled(sbDictAdd->Enabled());
    AddAll1->SetEnabled(sbDictAddAll->Enabled());
    Gettranslation1->SetEnabled(sbDictFind->Enabled());
    Translateall1->SetEnabled(sbDictAuto->Enabled());
}

// --- The object and the toggle ---

void TDlgForm::CreateServer()
{
    if (FDictServer.IsEmpty())
        FDictServer = CreateOleObject(DictionaryProgID);
    sbDictMan->SetDown(true);
}

void TDlgForm::FreeServer()
{
    if (!FDictServer.IsEmpty() && FDictServer.Call("Save").AsBoolean())
        FDictServer = Unassigned;
}

void TDlgForm::sbDictManClick(TObject*)
{
    if (!sbDictMan->Down()) {
        FreeServer();
        return;
    }
    try {
        CreateServer();
    } catch (...) {
        // Nothing was switched on: the toggle must not say otherwise.
        sbDictMan->SetDown(false);
        throw;
    }
    FDictServer.Exec("SetVisible", {true});
}

void TDlgForm::Show1Click(TObject*)
{
    sbDictMan->SetDown(!sbDictMan->Down());
    sbDictManClick(sbDictMan);
}

// --- The commands ---

bool TDlgForm::ConfirmUnnamedLanguages()
{
    for (Integer Col = 1; Col < Grid1->ColCount(); ++Col)
        if (AnsiUpperCase(Grid1->Cells(Col, 0)).find("LANGUAGE N") != String::npos)
            return MessageDlg("You have unnamed languages. Continue?", mtWarning, {mbYes, mbNo}, 0) == mrYes;
    return true;
}

void TDlgForm::RunDictionaryCommand(void (TDlgForm::*Body)())
{
    if (!ConfirmUnnamedLanguages())
        return;
    // A failure to create the object is the framework's to show.
    if (FDictServer.IsEmpty())
        CreateServer();
    try {
        (this->*Body)();
    } catch (const Exception& E) {
        ShowMessage(E.Message());
    }
}

bool TDlgForm::DictionaryKnows(const String& Language)
{
    return FDictServer.Call("IndexOfLang", {Language}).AsInteger() >= 0;
}

void TDlgForm::AddPairToDictionary(Integer Col, Integer Row)
{
    const String Base = Grid1->Cells(Col, 0);
    const String Second = Grid1->Cells(Col + 1, 0);
    if (!DictionaryKnows(Base))
        FDictServer.Exec("AddLanguage", {Base});
    if (!DictionaryKnows(Second))
        FDictServer.Exec("AddLanguage", {Second});
    FDictServer.Exec("AddTranslation", {Base, Second, Grid1->Cells(Col, Row), Grid1->Cells(Col + 1, Row)});
}

bool TDlgForm::PairNamed(Integer Col) const
{
    return !Grid1->Cells(Col, 0).empty() && !Grid1->Cells(Col + 1, 0).empty();
}

String TDlgForm::TranslationFrom(Integer Source, Integer Target, Integer Row)
{
    return FDictServer.Call("GetTranslation", {Grid1->Cells(Source, 0), Grid1->Cells(Target, 0), Grid1->Cells(Source, Row)})
        .AsString();
}

bool TDlgForm::IsTranslationSource(Integer Source, Integer Target, Integer Row)
{
    // The cheap tests first: the dictionary is asked only about a column that could serve.
    return Source != Target && !Grid1->Cells(Source, 0).empty() && !Grid1->Cells(Source, Row).empty() &&
           DictionaryKnows(Grid1->Cells(Source, 0));
}

void TDlgForm::AddRowToDictionary()
{
    const Integer Row = Grid1->Row();
    if (Row < 1 || Row >= Grid1->RowCount())
        return;
    for (Integer Col = 1; Col + 1 < Grid1->ColCount(); ++Col)
        if (PairNamed(Col))
            AddPairToDictionary(Col, Row);
}

void TDlgForm::AddAllToDictionary()
{
    for (Integer Col = 1; Col + 1 < Grid1->ColCount(); ++Col) {
        if (!PairNamed(Col))
            continue;
        for (Integer Row = 1; Row < Grid1->RowCount(); ++Row)
            if (!Grid1->Cells(Col, Row).empty())
                AddPairToDictionary(Col, Row);
    }
}

bool TDlgForm::TranslateCell(Integer Target, Integer Row)
{
    for (Integer Source = 1; Source < Grid1->ColCount(); ++Source) {
        if (!IsTranslationSource(Source, Target, Row))
            continue;
        const String Text = TranslationFrom(Source, Target, Row);
        if (!Text.empty()) {
            Grid1->SetCells(Target, Row, Text);
            return true;
        }
    }
    return false;
}

void TDlgForm::FindTranslation()
{
    const Integer Col = Grid1->Col();
    const Integer Row = Grid1->Row();
    // Only a language's cell takes a translation, never a key.
    if (Col < 1 || Col >= Grid1->ColCount() || Row < 1 || Row >= Grid1->RowCount())
        return;
    TranslateCell(Col, Row);
}

void TDlgForm::TranslateAll()
{
    // In place, column after column: a cell filled for one language is a source for the next.
    for (Integer Target = 1; Target < Grid1->ColCount(); ++Target)
        for (Integer Row = 1; Row < Grid1->RowCount(); ++Row)
            TranslateCell(Target, Row);
}

void TDlgForm::sbDictAddClick(TObject*)
{
    RunDictionaryCommand(&TDlgForm::AddRowToDictionary);
}

void TDlgForm::sbDictAddAllClick(TObject*)
{
    RunDictionaryCommand(&TDlgForm::AddAllToDictionary);
}

void TDlgForm::sbDictFindClick(TObject*)
{
    RunDictionaryCommand(&TDlgForm::FindTranslation);
}

void TDlgForm::sbDictAutoClick(TObject*)
{
    RunDictionaryCommand(&TDlgForm::TranslateAll);
}
