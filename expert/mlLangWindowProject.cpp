// The expert window's project-wide commands: the grid editors of the selected forms, saving,
// loading and merging every form through one translation file, changing the class of a form's
// language component, the unused-identifier check and the dictionary manager.
#include "expert/mlLangWindow.h"

#include "expert/EditorText.h"
#include "expert/ProjectCommands.h"

#include "ide/Project.h"
#include "ide/ToolIntf.h"

#include "vcl/ComObj.h"
#include "vcl/FormFiles.h"
#include "vcl/SysUtils.h"

#include <functional>

namespace {

// Tags of the save, load and merge commands.
constexpr Integer TagAllRows = -1;
constexpr Integer TagSelectedRows = 111;
constexpr Integer TagMergeSelected = 112;
constexpr Integer TagMergeAll = 113;
// The stores the translate command covers, as Tags: verb Tag - 1 of the component editor.
constexpr Integer FirstStoreTag = 1;
constexpr Integer LastStoreTag = 11;

const char* const DictionaryProgID = "lexdesk.TmlLangLexDesk";
const char* const NotTranslated = "Project or file is not translated!";

Integer TagOf(TObject* Sender)
{
    auto* Component = dynamic_cast<TComponent*>(Sender);
    return Component ? Component->Tag() : 0;
}

String FileOf(TListItem* Row) { return Row->SubItems()->Strings(TfrmmlLang::ColFile); }
String TypeOf(TListItem* Row) { return Row->SubItems()->Strings(TfrmmlLang::ColType); }

// The first component of the form's designed instance whose class is Type (ignoring case); null
// when the form has no open module or no such component.
TComponent* FirstComponentOfType(const String& FormName, const String& Type)
{
    if (!ToolServices)
        return nullptr;
    TInterfaceRef<TIModuleInterface> Module(ToolServices->GetFormModuleInterface(FormName));
    if (!Module)
        return nullptr;
    TInterfaceRef<TIFormInterface> Form(Module->GetFormInterface());
    if (!Form)
        return nullptr;
    TInterfaceRef<TIComponentInterface> Root(Form->GetFormComponent());
    if (!Root)
        return nullptr;
    for (Integer I = 0, Count = Root->GetComponentCount(); I < Count; ++I) {
        TInterfaceRef<TIComponentInterface> Component(Root->GetComponent(I));
        if (Component && SameText(Component->GetComponentType(), Type))
            return Component->GetComponentHandle();
    }
    return nullptr;
}

// The file a name stands for on disk, or the name itself (whose reading then reports it).
String DiskFile(const String& FileName)
{
    const String Found = FindFileIgnoringCase(FileName);
    return Found.empty() ? FileName : Found;
}

void ErrorBox(const String& Text) { MessageDlg(Text, mtError, {mbOK}, 0); }
void InformationBox(const String& Text) { MessageDlg(Text, mtInformation, {mbOK}, 0); }

} // namespace

void TfrmmlLang::DeclareProjectCommands(TClassInfo& c)
{
    c.Field("All1", &TfrmmlLang::All1);
    c.Method("sbCaptionsClick", &TfrmmlLang::sbCaptionsClick);
    c.Method("lvFormNamesKeyDown", &TfrmmlLang::lvFormNamesKeyDown);
    c.Method("All1Click", &TfrmmlLang::All1Click);
    c.Method("sbSaveAllClick", &TfrmmlLang::sbSaveAllClick);
    c.Method("sbLoadAllClick", &TfrmmlLang::sbLoadAllClick);
    c.Method("CheckunusedIDs1Click", &TfrmmlLang::CheckunusedIDs1Click);
    c.Method("DictionaryManager1Click", &TfrmmlLang::DictionaryManager1Click);
}

// Selected rows in list order: the first one after After (from the top for null).
TListItem* TfrmmlLang::NextSelectedRow(TListItem* After) const
{
    TListItems* Rows = lvFormNames->Items();
    for (Integer I = After ? After->Index() + 1 : 0; I < Rows->Count(); ++I)
        if (Rows->Item(I)->Selected())
            return Rows->Item(I);
    return nullptr;
}

void TfrmmlLang::TakeFocus()
{
    if (CanFocus())
        SetFocus();
}

// --- Translate ---

void TfrmmlLang::sbCaptionsClick(TObject* Sender)
{
    const Integer Verb = TagOf(Sender) - 1;
    for (TListItem* Row = NextSelectedRow(nullptr); Row; Row = NextSelectedRow(Row))
        if (!TranslateRow(Row, Verb))
            return;
}

void TfrmmlLang::lvFormNamesKeyDown(TObject*, Word& Key, TShiftState)
{
    if (Key == VK_RETURN)
        sbCaptionsClick(lvFormNames);
}

// The grid editor of one store for one row. False when a language component could not be put on
// the form, which ends the command.
bool TfrmmlLang::TranslateRow(TListItem* Row, Integer Verb)
{
    const String UnitFile = FileOf(Row);
    ToolServices->OpenFile(UnitFile);
    try {
        InsertTmlLang(Row);
    } catch (const Exception&) {
        return false;
    }
    UpdateCommands();
    ToolServices->OpenFile(UnitFile);
    TComponent* Lang = FirstComponentOfType(Row->Caption(), TypeOf(Row));
    if (!Lang)
        return true;
    FExpert->GetDesigner(Row);
    if (IFormDesigner* Designer = FExpert->Designer()) {
        try {
            GetComponentEditor(Lang, Designer)->ExecuteVerb(Verb);
        } catch (const Exception& E) {
            ShowMessage(E.Message());
        }
        FExpert->GetDesigner(nullptr);
    } else {
        ShowMessage("Nil designer");
    }
    TakeFocus();
    return true;
}

void TfrmmlLang::All1Click(TObject*)
{
    struct TTagBack {
        TMenuItem* Item;
        ~TTagBack() { Item->SetTag(TagSelectedRows); }
    } Back{All1};
    for (Integer Tag = FirstStoreTag; Tag <= LastStoreTag; ++Tag) {
        All1->SetTag(Tag);
        for (TListItem* Row = NextSelectedRow(nullptr); Row; Row = NextSelectedRow(Row))
            if (!TranslateRow(Row, Tag - 1))
                return;
    }
}

// --- Save, load and merge ---

// The form of the first row named FormName, with its unit open: Action gets the first component
// of the row's type and answers whether it changed the form. A unit that was not open is closed
// again afterwards, saved first when the form changed. Finding the component fails silently;
// what Action raises reaches the caller, after the unit is closed.
template <class F> void TfrmmlLang::OnFormComponent(const String& FormName, F&& Action)
{
    TListItem* Row = nullptr;
    for (Integer I = 0; I < lvFormNames->Items()->Count() && !Row; ++I)
        if (lvFormNames->Items()->Item(I)->Caption() == FormName)
            Row = lvFormNames->Items()->Item(I);
    if (!Row || !ToolServices || FileOf(Row).empty())
        return;
    const String UnitFile = FileOf(Row);
    const bool WasOpen = ToolServices->IsFileOpen(UnitFile);
    auto CloseAgain = [&](bool Save) {
        if (WasOpen)
            return;
        if (Save)
            ToolServices->SaveFile(UnitFile);
        ToolServices->CloseFile(UnitFile);
    };
    TmlCustomLang* Lang = nullptr;
    try {
        ToolServices->OpenFile(UnitFile);
        Lang = dynamic_cast<TmlCustomLang*>(FirstComponentOfType(FormName, TypeOf(Row)));
    } catch (const Exception&) {
    }
    if (!Lang) {
        CloseAgain(false);
        return;
    }
    bool Changed = false;
    try {
        Changed = Action(*Lang, Row);
    } catch (...) {
        CloseAgain(false);
        throw;
    }
    CloseAgain(Changed);
}

void TfrmmlLang::DesignerModified(TListItem* Row)
{
    FExpert->GetDesigner(Row);
    if (IFormDesigner* Designer = FExpert->Designer())
        Designer->Modified();
    FExpert->GetDesigner(nullptr);
}

void TfrmmlLang::SaveFormToFile(const String& FormName, const String& TransFile, char Delim)
{
    OnFormComponent(FormName, [&](TmlCustomLang& Lang, TListItem*) {
        Lang.SaveAllToFile(TransFile, Delim);
        return false;
    });
}

bool TfrmmlLang::LoadFormFromFile(const String& FormName, const String& TransFile)
{
    bool LeftAlone = false;
    OnFormComponent(FormName, [&](TmlCustomLang& Lang, TListItem* Row) {
        // A file saved for other forms: loading it would empty every store of this one.
        if (!Lang.FileHoldsOwnEntries(TransFile)) {
            LeftAlone = true;
            return false;
        }
        Lang.LoadAllFromFile(TransFile, true);
        DesignerModified(Row);
        return true;
    });
    return !LeftAlone;
}

void TfrmmlLang::MergeFormFromFile(const String& FormName, const String& TransFile)
{
    OnFormComponent(FormName, [&](TmlCustomLang& Lang, TListItem* Row) {
        Lang.MergeAllFromFile(TransFile);
        DesignerModified(Row);
        return true;
    });
}

// Whether a save, load or merge may go on: a selected variant needs a row, and the rows it acts
// on need a language component (with two or more selected rows nothing is checked).
bool TfrmmlLang::RowsReady(bool All)
{
    TListItem* First = lvFormNames->Selected();
    if (!All && !First)
        return false;
    if ((All || lvFormNames->SelCount() == 1) && !CheckTmlLang(All, First)) {
        ErrorBox(NotTranslated);
        return false;
    }
    return true;
}

// All: Action for every row (only those with a component when OnlyTranslated), an error passing
// over its row. Otherwise each selected row gets a component first; the first error ends the rows.
void TfrmmlLang::RunOnRows(bool All, bool OnlyTranslated, const std::function<void(TListItem*)>& Action)
{
    if (All) {
        for (Integer I = 0; I < lvFormNames->Items()->Count(); ++I)
            if (TListItem* Row = lvFormNames->Items()->Item(I); !OnlyTranslated || CheckTmlLang(false, Row))
                try {
                    Action(Row);
                } catch (const Exception&) {
                }
        return;
    }
    try {
        for (TListItem* Row = NextSelectedRow(nullptr); Row; Row = NextSelectedRow(Row)) {
            InsertTmlLang(Row);
            Action(Row);
        }
    } catch (const Exception&) {
    }
}

void TfrmmlLang::sbSaveAllClick(TObject* Sender)
{
    const bool All = TagOf(Sender) == TagAllRows;
    if (!RowsReady(All) || !sdSaveAll->Execute())
        return;
    String Answer;
    if (!InputQuery("Saving to file", "Input delimeter (will be used first char):", Answer) || Answer.empty())
        return;
    const String TransFile = sdSaveAll->FileName();
    const char Delim = Answer[0];
    // A row that cannot be written is reported: the rows saved before it stay in the file.
    std::vector<String> Failed;
    RunOnRows(All, true, [&](TListItem* Row) {
        try {
            SaveFormToFile(Row->Caption(), TransFile, Delim);
        } catch (const Exception& E) {
            Failed.push_back(Row->Caption() + ": " + E.Message());
            throw;
        }
    });
    TakeFocus();
    if (!Failed.empty()) {
        String Text = "Not saved to " + TransFile + ":";
        for (const String& Line : Failed)
            Text += "\r\n" + Line;
        ErrorBox(Text);
    }
}

void TfrmmlLang::sbLoadAllClick(TObject* Sender)
{
    const Integer Tag = TagOf(Sender);
    const bool All = Tag == TagAllRows || Tag == TagMergeAll;
    const bool Merge = Tag == TagMergeAll || Tag == TagMergeSelected;
    if (!RowsReady(All) || !odLoadAll->Execute())
        return;
    const String TransFile = odLoadAll->FileName();
    std::vector<String> LeftAlone;
    RunOnRows(All, false, [&](TListItem* Row) {
        if (Merge)
            MergeFormFromFile(Row->Caption(), TransFile);
        else if (!LoadFormFromFile(Row->Caption(), TransFile))
            LeftAlone.push_back(Row->Caption());
    });
    TakeFocus();
    if (!LeftAlone.empty()) {
        String Text = ExtractFileName(TransFile) + " holds nothing of these forms; they were left as they were:";
        for (const String& Form : LeftAlone)
            Text += "\r\n" + Form;
        InformationBox(Text);
    }
}

// --- The component's class ---

void TfrmmlLang::ToTmlLang1Click(TObject* Sender)
{
    auto* Item = dynamic_cast<TMenuItem*>(Sender);
    TListItem* Row = lvFormNames->Selected();
    if (!Item || !Row || !ToolServices)
        return;
    const Integer Index = Item->MenuIndex();
    if (Index < 0 || Index >= static_cast<Integer>(NamesArray.size()))
        return;
    const String UnitFile = FileOf(Row);
    const bool WasOpen = ToolServices->IsFileOpen(UnitFile);
    if (!ToolServices->CloseFile(UnitFile)) {
        InformationBox("For changing component type file should be closed!\r\nAction aborted.");
        return;
    }
    try {
        ChangeComponentClass(Row, NamesArray[Index]);
    } catch (const Exception& E) {
        Application->ShowException(E);
    }
    if (WasOpen)
        ToolServices->OpenFile(UnitFile);
    TakeFocus();
}

// Rewrites the closed unit's form file, in the format it is in, and the unit; nothing is written
// before both new texts are made, and each file is replaced whole. False, with a message, when the
// form file names no component of the row's class. Properties the new class does not publish are
// taken from the component, and the developer is told which.
bool TfrmmlLang::ChangeComponentClass(TListItem* Row, const String& NewClass)
{
    const String OldClass = TypeOf(Row);
    const String UnitFile = DiskFile(FileOf(Row));
    const String FormFile = DiskFile(ChangeFileExt(FileOf(Row), ".DFM"));
    TFormFile Form = ParseFormFile(ReadFileBytes(FormFile));
    std::vector<String> Removed;
    const TFormObject* Changed = OldClass.empty() ? nullptr : ChangeClassInForm(Form.Root, OldClass, NewClass, Removed);
    if (!Changed) {
        InformationBox("No component of class " + OldClass + " in " + ExtractFileName(FormFile) +
                       ": nothing was changed.");
        return false;
    }
    const String FormBytes = FormFileBytes(Form.Root, Form.Layout);
    String UnitText = ReadFileBytes(UnitFile);
    const bool UnitChanged = ChangeClassInUnitText(UnitText, OldClass, NewClass);
    WriteFileAtomically(FormFile, FormBytes);
    Row->SubItems()->Put(ColType, NewClass);
    if (UnitChanged)
        WriteFileAtomically(UnitFile, UnitText);
    if (!Removed.empty()) {
        String Text = NewClass + " does not publish these properties of " + Changed->Name + "; they were removed from " +
                      ExtractFileName(FormFile) + ":";
        for (const String& Name : Removed)
            Text += "\r\n" + Name;
        InformationBox(Text);
    }
    return true;
}

// --- Unused identifiers ---

void TfrmmlLang::CheckunusedIDs1Click(TObject*)
{
    for (TListItem* Row = NextSelectedRow(nullptr); Row; Row = NextSelectedRow(Row)) {
        if (!CheckTmlLang(false, Row)) {
            ErrorBox(Format("Form %s is not translated!", {Row->Caption()}));
            return;
        }
        if (!ShowUnusedIdentifiers(Row))
            return;
    }
}

// The check of one row; false when the form's unit has no editor, which ends the command.
bool TfrmmlLang::ShowUnusedIdentifiers(TListItem* Row)
{
    if (UnusedIDsForm)
        std::exchange(UnusedIDsForm, nullptr)->Free();
    auto* Window = new TForm(this, CreateNew);
    UnusedIDsForm = Window;
    Window->SetName("UnusedIDsForm");
    Window->OnClose = [this](TObject* Sender, TCloseAction& Action) { UnusedIDFormClose(Sender, Action); };

    ToolServices->OpenFile(FileOf(Row));
    TmlCustomLang* Lang = GetmlLang(Row->Caption());
    if (!Lang)
        return true;
    TInterfaceRef<TIModuleInterface> Module(ToolServices->GetFormModuleInterface(Row->Caption()));
    TInterfaceRef<TIEditorInterface> Editor(Module ? Module->GetEditorInterface() : nullptr);
    String UnitText;
    if (!Editor || !ReadEditorText(*Editor, UnitText))
        return false;

    Window->SetBounds(100, 350, 500, 200);
    Window->SetCaption("Unused string identifiers");
    auto* List = new TListView(Window);
    List->SetParent(Window);
    List->SetAlign(alClient);
    List->SetViewStyle(vsReport);
    List->SetReadOnly(true);
    List->SetRowSelect(true);
    auto AddColumn = [List](const String& Caption, Integer Width) {
        TListColumn* Column = List->Columns()->Add();
        Column->SetCaption(Caption);
        Column->SetWidth(Width);
    };
    AddColumn("String ID:", 70);
    for (Integer I = 0; I < Lang->LangNames()->Count(); ++I)
        AddColumn(Lang->LangNames()->Strings(I), 100);

    const auto Unused = FindUnusedIdentifiers(*Lang->Strings(), static_cast<char>(Lang->LangDelim()),
                                              Lang->NumOfLanguages(), UnitText, FExpert->Traits().UnusedIDPattern);
    for (const TUnusedIdentifier& Identifier : Unused) {
        TListItem* Item = List->Items()->Add();
        Item->SetCaption(Identifier.Identifier);
        for (const String& Text : Identifier.Texts)
            Item->SubItems()->Add(Text);
    }
    if (Unused.empty()) {
        TakeFocus();
        InformationBox(Format("All IDs on form %s are used.", {Row->Caption()}));
    } else {
        Window->Show();
    }
    return true;
}

void TfrmmlLang::UnusedIDFormClose(TObject* Sender, TCloseAction& Action)
{
    Action = caFree;
    if (Sender == UnusedIDsForm)
        UnusedIDsForm = nullptr;
}

// --- The dictionary manager ---

void TfrmmlLang::DictionaryManager1Click(TObject*)
{
    DictionaryManager1->SetChecked(!DictionaryManager1->Checked());
    if (!DictionaryManager1->Checked()) {
        FreeServer();
        return;
    }
    try {
        CreateServer();
    } catch (const Exception& E) {
        // Without the dictionary object the item does not say it runs.
        DictionaryManager1->SetChecked(false);
        Application->ShowException(E);
    }
}

void TfrmmlLang::CreateServer()
{
    if (FDictServer.IsEmpty())
        FDictServer = CreateOleObject(DictionaryProgID);
}

void TfrmmlLang::FreeServer()
{
    if (!FDictServer.IsEmpty() && FDictServer.Call("Save").AsBoolean())
        FDictServer = Variant();
}
