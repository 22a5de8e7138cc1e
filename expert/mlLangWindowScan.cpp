// The expert window's source commands: the literals of a unit's routine bodies, or the string
// constants of its const section (Delphi 3 edition), become look-ups through a form's language
// component. The text cores (SourceScanner, ConstScanner) find and plan; this file reads the
// editor buffer, shows the wait window and the review, and writes the plan through the editor.
#include "expert/mlLangWindow.h"

#include "expert/ConstScanner.h"
#include "expert/EditorText.h"
#include "expert/SourceScanner.h"
#include "expert/_scan.h"
#include "expert/_selunit.h"
#include "expert/_splash.h"

#include "vcl/Dialogs.h"
#include "vcl/SysUtils.h"
#include "vcl/TypInfo.h"

#include <algorithm>
#include <array>

namespace {

// The widest a review column gets for its texts.
constexpr Integer MaxColumnWidth = 480;

const char* const TranslatedMessage = "Source file translated. All string constants added to \"Strings\" property.";
const char* const NoFormsMessage = "No forms found with TmlLang! Double click on form for insert TmlLang.";

// The wait window goes however the scan ends.
struct TSplashScope {
    TSplashScope(const String& Text, Byte Kind) { Splash(Text, Kind); }
    ~TSplashScope() { NoSplash(); }
    TSplashScope(const TSplashScope&) = delete;
    TSplashScope& operator=(const TSplashScope&) = delete;
};

// The review window filled with the rows, the positions list beside it.
void FillReview(TfrmFound& Found, TStringList& Positions, const std::vector<TFoundString>& Rows)
{
    const char* const Titles[] = {"String ID:", "String constant:", "Will be replaced by:", "Source line:"};
    const Integer Extra[] = {10, 20, 50, 100};
    TStringGrid* Grid = Found.sgStrings;
    Grid->SetRowCount(static_cast<Integer>(Rows.size()) + 1);
    Positions.Clear();
    Positions.Add("0");
    TCanvas* Canvas = Grid->Canvas();
    std::array<Integer, 4> Widths{};
    for (Integer C = 0; C < 4; ++C) {
        Grid->SetCells(C, 0, Titles[C]);
        Widths[C] = Canvas->TextWidth(Titles[C]) + Extra[C];
    }
    for (std::size_t I = 0; I < Rows.size(); ++I) {
        const Integer R = static_cast<Integer>(I) + 1;
        Found.SetCell(fcIdentifier, R, Rows[I].Identifier);
        Found.SetCell(fcText, R, Rows[I].Text);
        Found.SetCell(fcReplacement, R, Rows[I].Replacement);
        Found.SetCell(fcSourceLine, R, Rows[I].SourceLine);
        Positions.Add(IntToStr(Rows[I].Position));
        // A column also takes the width of its texts (up to a limit), so that what will be put
        // into the source can be read without widening it first.
        const String* Texts[] = {&Rows[I].Identifier, &Rows[I].Text, &Rows[I].Replacement, &Rows[I].SourceLine};
        for (Integer C = 0; C < 4; ++C)
            Widths[C] = std::max(Widths[C], std::min(Canvas->TextWidth(*Texts[C]) + 8, MaxColumnWidth));
    }
    for (Integer C = 0; C < 4; ++C)
        Found.sgStrings->SetColWidths(Found.ColumnOf(static_cast<TFoundColumn>(C)), Widths[C]);
    Found.SetPositions(&Positions);
}

// The rows as the developer left them; each knows its literal or constant by its position.
std::vector<TFoundString> ReviewedRows(const TfrmFound& Found, const TStringList& Positions)
{
    std::vector<TFoundString> Rows;
    for (Integer R = 1; R <= Found.DataRowCount() && R < Positions.Count(); ++R) {
        TFoundString Row;
        Row.Position = StrToIntDef(Positions.Strings(R), 0);
        Row.Identifier = Found.Cell(fcIdentifier, R);
        Row.Text = Found.Cell(fcText, R);
        Row.Replacement = Found.Cell(fcReplacement, R);
        Row.SourceLine = Found.Cell(fcSourceLine, R);
        Rows.push_back(std::move(Row));
    }
    return Rows;
}

// Shows the review modally, with Note on the whole of it; true when the developer chose Replace.
bool Review(const TExpertTraits& Traits, const std::vector<TFoundString>& Rows, std::vector<TFoundString>& Reviewed,
            const String& Note = String())
{
    std::unique_ptr<TfrmFound, TFreeDeleter> Found(new TfrmFound(Application, Traits));
    TStringList Positions;
    FillReview(*Found, Positions, Rows);
    Found->SetStandingNote(Note);
    NoSplash();
    if (Found->ShowModal() != mrOk)
        return false;
    Reviewed = ReviewedRows(*Found, Positions);
    return true;
}

void ShowError(const String& Message)
{
    MessageDlg(Message, mtError, {mbOK}, 0);
}

const char* const WriteFailedMessage = "The source could not be written! Source file not changed.";

// The name of the method an event of Instance is bound to; empty when it has none.
String HandlerName(IFormDesigner* Designer, TObject* Instance, const char* EventName)
{
    if (!Designer || !Instance)
        return {};
    PPropInfo Prop = GetPropInfo(Instance, EventName);
    if (!Prop)
        return {};
    const TMethod Method = GetMethodProp(Instance, Prop);
    return Method.Assigned() ? Designer->GetMethodName(Method) : String();
}

// The expert window takes the focus back after a command, where it can have it.
void FocusWindow(TForm& Window)
{
    if (Window.CanFocus())
        Window.SetFocus();
}

bool IsProjectSource(const String& FileName)
{
    return UpperCase(ExtractFileExt(FileName)) == ".DPR";
}

} // namespace

void TfrmmlLang::DeclareScanCommands(TClassInfo& c)
{
    c.Method("Translatesource1Click", &TfrmmlLang::Translatesource1Click);
    c.Method("TranslateUnit1Click", &TfrmmlLang::TranslateUnit1Click);
    c.Method("Const1Click", &TfrmmlLang::Const1Click);
    c.Method("WithoutForm1Click", &TfrmmlLang::WithoutForm1Click);
}

TListItem* TfrmmlLang::RowOfForm(const String& FormName) const
{
    TListItems* Rows = lvFormNames->Items();
    for (Integer I = 0; I < Rows->Count(); ++I)
        if (Rows->Item(I)->Caption() == FormName)
            return Rows->Item(I);
    return nullptr;
}

IFormDesigner* TfrmmlLang::DesignerOfForm(const String& FormName)
{
    FExpert->GetDesigner(RowOfForm(FormName));
    return FExpert->Designer();
}

// --- The scan ---

void TfrmmlLang::DoScanReplace(const String& FormName, const String& UnitFile, bool ConstMode)
{
    if (!ToolServices)
        return;
    TInterfaceRef<TIModuleInterface> Module(UnitFile.empty() ? ToolServices->GetFormModuleInterface(FormName)
                                                             : ToolServices->GetModuleInterface(UnitFile));
    if (!Module)
        return;
    TInterfaceRef<TIEditorInterface> Editor(Module->GetEditorInterface());
    if (!Editor)
        return;
    TmlCustomLang* Lang = GetmlLang(FormName);
    if (!Lang) {
        ShowError("The form " + FormName + " has no TmlLang component! Source file not changed.");
        return;
    }
    String Text;
    {
        TSplashScope Wait("Scanning...", 0);
        ReadEditorText(*Editor, Text);
    }
    if (Text.empty())
        return;
    if (ConstMode)
        ScanConstSectionOf(FormName, UnitFile, *Editor, Text, *Lang);
    else
        ScanWholeSource(FormName, *Editor, Text, *Lang);
}

void TfrmmlLang::ScanWholeSource(const String& FormName, TIEditorInterface& Editor, const String& Text,
                                 TmlCustomLang& Lang)
{
    const TExpertTraits& Traits = FExpert->Traits();
    TSourceScan Scan;
    {
        TSplashScope Wait("Scanning...", 0);
        Scan = ScanSource(Text, Traits, FormName, Lang);
    }
    if (Scan.Rows.empty()) {
        MessageDlg("There no strings in source!", mtInformation, {mbOK}, 0);
        return;
    }
    std::vector<TFoundString> Reviewed;
    if (!Review(Traits, Scan.Rows, Reviewed))
        return;
    const TSourceRewrite Plan = RewriteSource(Scan, Reviewed, Lang);
    if (!Plan.Error.empty()) {
        ShowError(Plan.Error);
        return;
    }
    {
        TSplashScope Wait("Modifying source...", 1);
        if (!WriteSourceEdits(Editor, Plan.Edits)) {
            ShowError(WriteFailedMessage);
            return;
        }
        AddStringPairs(Lang, Plan.Pairs);
        StoreChanged(FormName);
    }
    MessageDlg(TranslatedMessage, mtInformation, {mbOK}, 0);
}

void TfrmmlLang::ScanConstSectionOf(const String& FormName, const String& UnitFile, TIEditorInterface& Editor,
                                    const String& Text, TmlCustomLang& Lang)
{
    const TExpertTraits& Traits = FExpert->Traits();
    const TConstScan Scan = ScanConstSection(Text, Traits, FormName, Lang);
    const String LeftAlone = LeftAloneNote(Scan);
    if (Scan.Rows.empty()) {
        ShowMessage("There are no strings in CONST section!" + (LeftAlone.empty() ? String() : "\r\n" + LeftAlone));
        return;
    }
    std::vector<TFoundString> Reviewed;
    if (!Review(Traits, Scan.Rows, Reviewed, LeftAlone))
        return;

    // A unit without form: the form's unit is read too before anything changes, so that a
    // missing editor or a missing UpdateStrings leaves both units and the store as they were.
    TInterfaceRef<TIEditorInterface> FormEditor;
    String FormText;
    if (!UnitFile.empty()) {
        TInterfaceRef<TIModuleInterface> FormModule(ToolServices->GetFormModuleInterface(FormName));
        if (FormModule)
            FormEditor = TInterfaceRef<TIEditorInterface>(FormModule->GetEditorInterface());
        if (!FormEditor || !ReadEditorText(*FormEditor, FormText)) {
            ShowError("The unit of the form " + FormName + " cannot be read! Source files not changed.");
            return;
        }
    }
    TConstHandlers Handlers;
    IFormDesigner* Designer = DesignerOfForm(FormName);
    if (const String Name = HandlerName(Designer, Lang.Owner(), "OnCreate"); !Name.empty())
        Handlers.FormCreate = Name;
    Handlers.ChangeLanguage = HandlerName(Designer, &Lang, "OnChangeLanguage");

    const TConstRewrite Plan =
        RewriteConstSection(Scan, Reviewed, Text, UnitFile.empty() ? nullptr : &FormText, Handlers, Lang);
    if (!Plan.Error.empty()) {
        ShowError(Plan.Error);
        return;
    }
    {
        TSplashScope Wait("Modifying source...", 1);
        if (!WriteSourceEdits(Editor, Plan.UnitEdits) ||
            (FormEditor && !WriteSourceEdits(*FormEditor, Plan.FormUnitEdits))) {
            ShowError(WriteFailedMessage);
            return;
        }
        AddStringPairs(Lang, Plan.Pairs);
        StoreChanged(FormName);
    }
    MessageDlg(TranslatedMessage, mtInformation, {mbOK}, 0);
}

// The store lines added at design time are the form's: its designer hears of the change, so that
// the form is saved with them.
void TfrmmlLang::StoreChanged(const String& FormName)
{
    if (IFormDesigner* Designer = DesignerOfForm(FormName))
        Designer->Modified();
}

// --- The commands ---

std::vector<TListItem*> TfrmmlLang::SelectedRows() const
{
    std::vector<TListItem*> Rows;
    TListItems* Items = lvFormNames->Items();
    for (Integer I = 0; I < Items->Count(); ++I)
        if (Items->Item(I)->Selected())
            Rows.push_back(Items->Item(I));
    return Rows;
}

bool TfrmmlLang::OpenRowUnit(TListItem* Row)
{
    const String& File = Row->SubItems()->Strings(ColFile);
    return ToolServices && (ToolServices->IsFileOpen(File) || ToolServices->OpenFile(File));
}

void TfrmmlLang::Translatesource1Click(TObject*)
{
    for (TListItem* Row : SelectedRows()) {
        try {
            InsertTmlLang(Row);
        } catch (const Exception&) {
            return;
        }
        // A form listed from its closed form file is opened, so that its unit can be read.
        if (!OpenRowUnit(Row))
            return;
        DoScanReplace(Row->Caption(), String(), false);
    }
    FocusWindow(*this);
}

void TfrmmlLang::Const1Click(TObject*)
{
    for (TListItem* Row : SelectedRows()) {
        if (Row->SubItems()->Strings(ColLanguages) == "0") {
            try {
                InsertTmlLang(Row);
            } catch (const Exception&) {
                return;
            }
        }
        if (!OpenRowUnit(Row))
            return;
        const String FormName = Row->Caption();
        const String UnitName = Row->SubItems()->Strings(ColUnit);
        const String File = Row->SubItems()->Strings(ColFile);
        InsertConstMethods(FormName, UnitName, File);
        DoScanReplace(FormName, String(), true);
    }
    FocusWindow(*this);
}

void TfrmmlLang::InsertConstMethods(const String& FormName, const String& UnitName, const String& File)
{
    FExpert->InsertFormEvent(FormName, UnitName, File, "FormCreate", false);
    FExpert->InsertmlLangEvent(FormName, UnitName, File, "ChangeLanguage", false);
    FExpert->InsertFormMethod(FormName, UnitName, File, "UpdateStrings", false);
}

bool TfrmmlLang::ChooseUnitWithoutForm(String& UnitFile, String& UnitName, String& FormName)
{
    std::unique_ptr<TfrmTranslUnits, TFreeDeleter> Dialog(new TfrmTranslUnits(Application));
    Dialog->lbUnits->Items()->Assign(FExpert->UnitNames());
    TListItems* Rows = lvFormNames->Items();
    for (Integer I = 0; I < Rows->Count(); ++I)
        if (Rows->Item(I)->SubItems()->Strings(ColLanguages) != "0")
            Dialog->cbFormNames->Items()->Add(Rows->Item(I)->Caption());
    if (Dialog->cbFormNames->Items()->Count() == 0) {
        ShowError(NoFormsMessage);
        return false;
    }
    if (Dialog->ShowModal() != mrOk)
        return false;
    const Integer Index = FExpert->UnitNames()->IndexOf(Dialog->SelectedUnit);
    TListItem* Row = RowOfForm(Dialog->SelectedForm);
    if (Index < 0 || Index >= FExpert->UnitFiles()->Count() || !Row)
        return false;
    UnitFile = FExpert->UnitFiles()->Strings(Index);
    UnitName = Dialog->SelectedUnit;
    FormName = Dialog->SelectedForm;
    // The strings go to the form's component, which is read from its open designer.
    if (!OpenRowUnit(Row))
        return false;
    // The project source is always open; any other unit is opened first.
    return IsProjectSource(UnitFile) || ToolServices->OpenFile(UnitFile);
}

void TfrmmlLang::TranslateUnit1Click(TObject*)
{
    String UnitFile, UnitName, FormName;
    if (ChooseUnitWithoutForm(UnitFile, UnitName, FormName))
        DoScanReplace(FormName, UnitFile, false);
    FocusWindow(*this);
}

void TfrmmlLang::WithoutForm1Click(TObject*)
{
    String UnitFile, UnitName, FormName;
    if (ChooseUnitWithoutForm(UnitFile, UnitName, FormName)) {
        InsertConstMethods(FormName, UnitName, RowOfForm(FormName)->SubItems()->Strings(ColFile));
        DoScanReplace(FormName, UnitFile, true);
    }
    FocusWindow(*this);
}
