// The Export and Import commands: the calls they make on the word processor and the spreadsheet
// (recorded by servers that stand between the window and the stand-ins), what happens when a
// call fails or a server is missing, the file types and extensions, the dictionary named after
// an imported file, and the errors the user sees.
#include "LexDeskTestSupport.h"

#include "_splash.h"

#include "office/ExcelApplication.h"
#include "office/OfficeServers.h"
#include "office/WordApplication.h"
#include "office/WordBasic.h"

#include "vcl/ComObj.h"
#include "vcl/ComServ.h"
#include "vcl/DialogForms.h"

#include <map>

namespace {

// --- A server that records every call before the stand-in serves it ---

struct TCallLog {
    // One entry per Invoke, in call order, formatted by Describe. Objects returned by a recorded
    // call are wrapped with the same log, so calls on documents, ranges and cells land here too.
    std::vector<String> Calls;
    // The call that fails, with "The server fails".
    String FailAt;
    // Whether the wait window stood at every call.
    bool WaitWindowShown = true;
};
using TCallLogPtr = std::shared_ptr<TCallLog>;

// Keeps one TAutoClass per ProgID for the whole run and hands out a reference to it. The lambda in
// TRecordedServer holds that reference after the constructor returns. Map nodes and the unique_ptr
// targets stay put when other entries are added, so the reference stays valid across later calls.
const TAutoClass& RecorderClass(const String& ProgID)
{
    static std::map<String, std::unique_ptr<TAutoClass>> Classes;
    auto& Class = Classes[ProgID];
    if (!Class)
        Class = std::make_unique<TAutoClass>(ProgID);
    return *Class;
}

// Formats one argument for the log. An error-typed value prints as nothing, so SaveAs('x', , , ,
// True) shows empty slots between commas. Strings are quoted, objects print as <object>, and
// anything else uses its string form. A by-reference argument gets a leading "&", as in
// FileOpen(&'path').
String ValueText(const Variant& Value)
{
    // Formats the referenced value, so a by-reference string still prints quoted. Only the "&"
    // prefix added on return tells it apart.
    const Variant& V = Value.Deref();
    String Text;
    switch (V.VType()) {
    case varError:
        Text = "";
        break;
    case varDispatch:
        Text = "<object>";
        break;
    case varString:
    case varOleStr:
        Text = "'" + V.AsString() + "'";
        break;
    default:
        Text = V.AsString();
    }
    return Value.IsByRef() ? "&" + Text : Text;
}

// An automation object that logs each Invoke on a shared TCallLog, optionally fails it, and then
// passes it on to the wrapped real object. Objects that come back are wrapped in turn, so a whole
// chain of calls stays recorded.
class TRecorder : public TAutoObject {
public:
    TRecorder(const TAutoClass& Class, IDispatchPtr Real, TCallLogPtr Log)
        : TAutoObject(Class), FReal(std::move(Real)), FLog(std::move(Log))
    {
    }

    // Logs the call first, then checks whether it should fail, then forwards it. A failing call
    // therefore still appears in the log, which is why it is the first of the expected last calls
    // in the failure test.
    Variant Invoke(const String& Name, TInvokeKind Kind, const std::vector<Variant>& Args,
                   const std::vector<TNamedArg>& NamedArgs) override
    {
        const String Line = Describe(Name, Kind, Args, NamedArgs);
        FLog->Calls.push_back(Line);
        // Once any call finds no wait window, the flag stays false for the rest of that log.
        if (!frmSplash)
            FLog->WaitWindowShown = false;
        // The match is against the full formatted line, quotes and spacing included. So FailAt
        // must be written exactly as Describe would print it, e.g. "Worksheet.Cells(2, 1) :=
        // 'Yes'".
        if (Line == FLog->FailAt)
            throw EOleException("The server fails", E_FAIL, "recorder");
        // Each argument is unwrapped, so the real object never receives a recorder. For example,
        // Tables.Add(<object>, 2, 1) hands over the real range from Document.Range(0, 1).
        std::vector<Variant> Forwarded;
        for (const Variant& Arg : Args)
            Forwarded.push_back(Unwrapped(Arg));
        const Variant Result = FReal->Invoke(Name, Kind, Forwarded, NamedArgs);
        // A non-null object result is wrapped under the class "Test.Recorded", sharing this log. A
        // null object and plain values are returned as they are.
        if (VarType(Result) == varDispatch && Result.AsDispatch())
            return Variant(IDispatchPtr(std::make_shared<TRecorder>(RecorderClass("Test.Recorded"), Result.AsDispatch(), FLog)));
        return Result;
    }

private:
    // The stand-in's own object for an object that this recorder gave out.
    static Variant Unwrapped(const Variant& Arg)
    {
        if (VarType(Arg) == varDispatch)
            if (auto Recorder = std::dynamic_pointer_cast<TRecorder>(Arg.AsDispatch()))
                return Variant(Recorder->FReal);
        return Arg;
    }
    // "Class.Member", a call's arguments in parentheses, a put's value after ":=".
    String Describe(const String& Name, TInvokeKind Kind, const std::vector<Variant>& Args,
                    const std::vector<TNamedArg>& NamedArgs) const
    {
        // The class part of the line is the real object's ProgID after its first dot. For example,
        // "Sheet.Range" gives "Range". If there is no dot, find gives npos, and npos + 1 wraps to
        // 0, so the whole ID is used.
        const String& ProgID = std::dynamic_pointer_cast<TAutoObject>(FReal)->AutoClass().ProgID();
        String Line = ProgID.substr(ProgID.find('.') + 1) + "." + Name;
        // For a property put, the last argument is the assigned value, so only the ones before it
        // count as indexes. Worksheet.Cells(1, 1) := 'EN' arrives with three arguments and shows
        // two in parentheses.
        const std::size_t Indexes = Kind == TInvokeKind::PropertyPut ? Args.size() - 1 : Args.size();
        std::vector<String> Parts;
        for (std::size_t I = 0; I < Indexes; ++I)
            Parts.push_back(ValueText(Args[I]));
        for (const TNamedArg& Named : NamedArgs)
            Parts.push_back(Named.Name + ":=" + ValueText(Named.Value));
        // A method always gets parentheses, even when empty, as in Documents.Add(). A get or put
        // gets them only when it has indexes or named arguments: Application.Documents versus
        // Application.Workbooks(1).
        if (Kind == TInvokeKind::Method || !Parts.empty()) {
            Line += "(";
            for (std::size_t I = 0; I < Parts.size(); ++I)
                Line += (I ? ", " : "") + Parts[I];
            Line += ")";
        }
        if (Kind == TInvokeKind::PropertyPut)
            Line += " := " + ValueText(Args.back());
        return Line;
    }

    // The object calls are forwarded to; Unwrapped reads it back out of a recorder passed as an
    // argument.
    IDispatchPtr FReal;
    // Shared with the TRecordedServer and with every recorder wrapped from this one's results.
    TCallLogPtr FLog;
};

// Puts a recorder in front of a stand-in for as long as it lives.
class TRecordedServer {
public:
    // Registers an in-process factory under the ProgID. Each instance it creates is a fresh real
    // instance wrapped in a recorder that writes to this server's log.
    TRecordedServer(const String& ProgID, std::shared_ptr<TAutoObjectFactory> Real) : FProgID(ProgID), FLog(std::make_shared<TCallLog>())
    {
        const TAutoClass& Class = RecorderClass(ProgID);
        // Class is taken by reference; RecorderClass keeps it alive. Log copies the shared
        // pointer, so recorders keep the log even after this server is gone.
        RegisterInprocServer(std::make_shared<TAutoObjectFactory>(Class, [Real, Log = FLog, &Class] {
            return std::make_shared<TRecorder>(Class, IDispatchPtr(Real->CreateInstance()), Log);
        }));
    }
    // Registers the office servers again, as SetUp does, when the server goes out of scope at the
    // end of each loop iteration.
    ~TRecordedServer() { RegisterOfficeServers(); }
    TCallLog& Log() const { return *FLog; }

private:
    String FProgID;
    TCallLogPtr FLog;
};

// --- The fixture ---

class Exchange : public TLexDeskTest {
protected:
    // The object count is taken after the servers are registered, so TearDown compares only the
    // objects made by the test itself.
    void SetUp() override
    {
        TLexDeskTest::SetUp();
        RegisterOfficeServers();
        FObjectsBefore = ComServer().ObjectCount();
    }
    // Both checks run before HideSplash. A wait window still up fails the test, but is then
    // removed so it cannot leak into the next test.
    void TearDown() override
    {
        EXPECT_EQ(ComServer().ObjectCount(), FObjectsBefore) << "automation objects left behind";
        EXPECT_EQ(frmSplash, nullptr);
        HideSplash();
        TLexDeskTest::TearDown();
    }

    // Starting with a saved dictionary sets FFileName, so every Import from such a window is asked
    // to confirm first.
    TfrmLexDesk* Open(const std::vector<std::vector<String>>& Rows)
    {
        WriteDictionary(File("words.dic"), Rows);
        return Start({File("words.dic")});
    }
    // Answers the next file dialog with a type of the filter (from 1) and a name.
    static void AnswerFileDialog(const String& DialogClass, Integer FilterIndex, const String& FileName)
    {
        // The handler answers the next modal form of DialogClass. The filter type is counted from
        // 1, while the combo index starts at 0.
        Headless::OnModal(DialogClass, [=](TCustomForm& Form) {
            // The save dialog is also handled through TOpenDialogForm, whose controls both dialogs
            // use here.
            auto& Dialog = dynamic_cast<TOpenDialogForm&>(Form);
            Dialog.FileTypeCombo->SetItemIndex(FilterIndex - 1);
            Dialog.FileNameEdit->SetText(FileName);
            Headless::Click(Dialog.OkButton);
        });
    }
    // Runs a command as the event loop does: an error it raises is shown in the error box.
    static void Run(const std::function<void()>& Command)
    {
        try {
            Command();
        } catch (const Exception& E) {
            Application->HandleException(E);
        }
    }
    void Export(TfrmLexDesk* W, Integer FilterIndex, const String& FileName)
    {
        AnswerFileDialog("TSaveDialogForm", FilterIndex, FileName);
        // Capturing by reference is enough because Run calls the command before returning.
        Run([&] { W->sbExportClick(W); });
    }
    void Import(TfrmLexDesk* W, Integer FilterIndex, const String& FileName)
    {
        // With a dictionary open, Import asks "Current information will be updated! Continue?",
        // and this Yes answers it. With none open, no question comes and nothing is queued.
        if (!W->FFileName.empty())
            Headless::QueueAnswer(mrYes);
        AnswerFileDialog("TOpenDialogForm", FilterIndex, FileName);
        Run([&] { W->sbImportClick(W); });
    }
    // Only the texts of the shown boxes, in the order shown, for whole-list comparisons.
    std::vector<String> BoxTexts() const
    {
        std::vector<String> Texts;
        for (const Headless::TBoxRecord& Box : Headless::Boxes())
            Texts.push_back(Box.Text);
        return Texts;
    }

private:
    // Object count after SetUp, checked again in TearDown.
    Integer FObjectsBefore = 0;
};

// A header row with the language EN and one item, Yes: two grid rows.
const std::vector<std::vector<String>> OneItem{{"EN"}, {"Yes"}};

// --- Exports ---

TEST_F(Exchange, EachAutomationExportMakesItsCallsInOrder)
{
    // The ".x" extension is kept as typed, so each SaveAs is expected with Out unchanged.
    const String Out = File("out.x");
    struct TCase {
        const char* Name;
        Integer FilterIndex;
        const char* ProgID;
        std::vector<String> Calls;
    };
    // The filter index selects server and interface: 3 and 4 the current word-processor and
    // spreadsheet interfaces, 5 the basic interface, 6 the spreadsheet with old conventions. The
    // old conventions skip Visible := False, put DisplayAlerts := False rather than 0, and pass
    // SaveAs a named FileName.
    const TCase Cases[] = {
        {"word processor, current interface", 3, "Word.Application",
         {"Application.Visible := False", "Application.Documents", "Documents.Add()", "Application.Documents",
          "Documents.Item(1)", "Document.Paragraphs", "Paragraphs.Add()", "Document.Paragraphs", "Paragraphs.Count",
          "Document.Paragraphs", "Paragraphs.Item(1)", "Paragraph.Range", "Range.Start", "Document.Paragraphs",
          "Paragraphs.Item(1)", "Paragraph.Range", "Range.End", "Document.Range(0, 1)", "Document.Tables",
          "Tables.Add(<object>, 2, 1)", "Document.Tables", "Tables.Item(1)",
          "Table.Cell(1, 1)", "Cell.Range", "Range.InsertAfter('EN')", "Table.Cell(1, 1)", "Cell.Range", "Range.Bold := True",
          "Table.Cell(2, 1)", "Cell.Range", "Range.InsertAfter('Yes')", "Table.Cell(2, 1)", "Cell.Range", "Range.Font",
          "Font.Name := 'MS Sans Serif'",
          "Table.Rows", "Rows.Item(1)", "Row.Shading", "Shading.BackgroundPatternColorIndex := 16",
          "Application.DisplayAlerts := 0", "Application.Documents", "Documents.Item(1)",
          "Document.SaveAs('" + Out + "', , , , True)", "Application.Quit()"}},
        {"spreadsheet, current interface", 4, "Excel.Application",
         {"Application.Visible := False", "Application.Workbooks", "Workbooks.Add(-4167)", "Application.Workbooks(1)",
          "Workbook.WorkSheets(1)", "Worksheet.Name := 'Exported strings'", "Application.Workbooks(1)",
          "Workbook.Worksheets('Exported strings')",
          "Worksheet.Cells(1, 1) := 'EN'", "Worksheet.Cells(1, 1)", "Range.Font", "Font.Bold := True",
          "Worksheet.Cells(2, 1) := 'Yes'", "Worksheet.Cells(2, 1)", "Range.Font", "Font.Name := 'MS Sans Serif'",
          "Application.DisplayAlerts := 0", "Application.Workbooks(1)",
          "Workbook.SaveAs('" + Out + "', , , , , , True)", "Application.Quit()"}},
        {"word processor, basic interface", 5, "Word.Basic",
         {"Basic.FileNew()", "Basic.TableInsertTable(NumColumns:=1, NumRows:=2, Format:=16)", "Basic.TableSelectTable()",
          "Basic.StartOfRow()", "Basic.Insert('EN')", "Basic.NextCell()", "Basic.FormatFont(Font:='MS Sans Serif')",
          "Basic.Insert('Yes')", "Basic.FileSaveAs(Name:='" + Out + "', AddToMru:=1)", "Basic.AppClose()"}},
        {"spreadsheet, old conventions", 6, "Excel.Application",
         {"Application.Workbooks", "Workbooks.Add(-4167)", "Application.Workbooks(1)", "Workbook.WorkSheets(1)",
          "Worksheet.Name := 'Exported strings'", "Application.Workbooks(1)", "Workbook.Worksheets('Exported strings')",
          "Worksheet.Cells(1, 1) := 'EN'", "Worksheet.Cells(1, 1)", "Range.Font", "Font.Bold := True",
          "Worksheet.Cells(2, 1) := 'Yes'", "Worksheet.Cells(2, 1)", "Range.Font", "Font.Name := 'MS Sans Serif'",
          "Application.DisplayAlerts := False", "Application.Workbooks(1)", "Workbook.SaveAs(FileName:='" + Out + "')",
          "Application.Quit()"}},
    };
    // One window serves all cases, so the checks after the loop cover all four exports together.
    TfrmLexDesk* W = Open(OneItem);
    const std::map<String, std::shared_ptr<TAutoObjectFactory>> Real{
        {"Word.Application", WordApplicationFactory()},
        {"Word.Basic", WordBasicFactory()},
        {"Excel.Application", ExcelApplicationFactory()}};
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        // Removing the file first makes FileExists prove this case wrote it.
        DeleteFile(Out);
        // The server lives for this iteration only, so each case's log holds only its own calls.
        TRecordedServer Server(Case.ProgID, Real.at(Case.ProgID));
        Export(W, Case.FilterIndex, Out);
        EXPECT_EQ(Server.Log().Calls, Case.Calls);
        EXPECT_TRUE(Server.Log().WaitWindowShown);
        EXPECT_TRUE(FileExists(Out));
        EXPECT_TRUE(Headless::Boxes().empty());
        EXPECT_EQ(frmSplash, nullptr);
    }
    // Exporting neither marks the dictionary modified nor changes its file name.
    EXPECT_FALSE(W->FModified);
    EXPECT_EQ(W->FFileName, File("words.dic"));
}

TEST_F(Exchange, AFailureWhileFillingStillSavesAndQuitsBeforeItIsShown)
{
    TfrmLexDesk* W = Open(OneItem);
    struct TCase {
        Integer FilterIndex;
        const char* ProgID;
        String FailAt;
        std::vector<String> LastCalls;
    };
    const TCase Cases[] = {
        {3, "Word.Application", "Range.InsertAfter('Yes')",
         {"Range.InsertAfter('Yes')", "Application.DisplayAlerts := 0", "Application.Documents", "Documents.Item(1)",
          "Document.SaveAs('" + File("part.doc") + "', , , , True)", "Application.Quit()"}},
        {4, "Excel.Application", "Worksheet.Cells(2, 1) := 'Yes'",
         {"Worksheet.Cells(2, 1) := 'Yes'", "Application.DisplayAlerts := 0", "Application.Workbooks(1)",
          "Workbook.SaveAs('" + File("part.xls") + "', , , , , , True)", "Application.Quit()"}},
        {5, "Word.Basic", "Basic.Insert('Yes')",
         {"Basic.Insert('Yes')", "Basic.FileSaveAs(Name:='" + File("part.doc") + "', AddToMru:=1)", "Basic.AppClose()"}},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.ProgID);
        // 4 picks the spreadsheet factory, 5 the basic interface, and 3 the current word-processor
        // interface.
        TRecordedServer Server(Case.ProgID, Case.FilterIndex == 4   ? ExcelApplicationFactory()
                                            : Case.FilterIndex == 5 ? WordBasicFactory()
                                                                    : WordApplicationFactory());
        // Set after construction but before the export. The log is shared, so every recorder made
        // during the export sees it.
        Server.Log().FailAt = Case.FailAt;
        // Clears boxes and answers from the last case, so only this case's error is compared.
        Headless::Reset();
        // Closes the error box that the failure raises.
        Headless::QueueAnswer(mrOk);
        // The name has no extension; the export adds .doc or .xls, as the file check below
        // expects.
        Export(W, Case.FilterIndex, File("part"));
        const auto& Calls = Server.Log().Calls;
        // Only the tail of the log is compared. It must be the failing call followed by the save
        // and quit, proving both still run after the error.
        ASSERT_GE(Calls.size(), Case.LastCalls.size());
        EXPECT_EQ(std::vector<String>(Calls.end() - static_cast<std::ptrdiff_t>(Case.LastCalls.size()), Calls.end()),
                  Case.LastCalls);
        // The server's message appears with a full stop added.
        EXPECT_EQ(BoxTexts(), std::vector<String>{"The server fails."});
        EXPECT_TRUE(FileExists(File(Case.FilterIndex == 4 ? "part.xls" : "part.doc")));
        // Both names are removed so the next case's FileExists check starts from nothing.
        DeleteFile(File("part.xls"));
        DeleteFile(File("part.doc"));
    }
}

// An unregistered ProgID ends in one "Invalid class string." box, no wait window, and no server
// object kept in FWordApp or FExcelApp.
TEST_F(Exchange, AServerThatIsNotRegisteredIsReportedAndTheWaitWindowGoes)
{
    TfrmLexDesk* W = Open(OneItem);
    for (const char* ProgID : {"Word.Application", "Excel.Application", "Word.Basic"}) {
        SCOPED_TRACE(ProgID);
        UnregisterInprocServer(ProgID);
        Headless::Reset();
        Headless::QueueAnswer(mrOk);
        // Basic interface is 5, current word processor 3, spreadsheet 4.
        Export(W, String(ProgID) == "Word.Basic" ? 5 : String(ProgID) == "Word.Application" ? 3 : 4, File("none"));
        EXPECT_EQ(BoxTexts(), std::vector<String>{"Invalid class string."});
        EXPECT_EQ(frmSplash, nullptr);
        EXPECT_EQ(VarType(W->FWordApp), varEmpty);
        EXPECT_EQ(VarType(W->FExcelApp), varEmpty);
        // Puts the removed server back before the next ProgID is tried.
        RegisterOfficeServers();
    }
    // No export got as far as writing its file.
    EXPECT_FALSE(FileExists(File("none.doc")));
    EXPECT_FALSE(FileExists(File("none.xls")));
}

TEST_F(Exchange, TheTypeChosenDecidesTheFormatAndANameWithoutExtensionGetsItsOwn)
{
    TfrmLexDesk* W = Open({{"EN", "DE"}, {"Yes", "Ja"}});
    // A hidden column is exported like a visible one.
    W->LangButtons()[1]->SetDown(false);
    W->LangButtonClick(W->LangButtons()[1]);
    ASSERT_EQ(W->sgReposit->ColWidths(1), -1);
    struct TCase {
        Integer FilterIndex;
        const char* Typed;
        const char* Written;
        const char* Begins;
    };
    // A name typed without an extension gets the type's own. One typed with an extension keeps it,
    // even if it does not match: "h.txt" of type 3 still holds RTF, and "i.html" of type 1 still
    // holds CSV.
    const TCase Cases[] = {
        {1, "a", "a.csv", "EN,DE\r\nYes,Ja\r\n"}, {2, "b", "b.htm", "<html><head><title>b</title>"},
        {3, "c", "c.doc", "{\\rtf1"},              {4, "d", "d.xls", "<?xml"},
        {5, "e", "e.doc", "{\\rtf1"},              {6, "f", "f.xls", "<?xml"},
        {7, "g", "g.xml", "<?xml version=\"1.0\"?>\r\n"}, {3, "h.txt", "h.txt", "{\\rtf1"},
        {1, "i.html", "i.html", "EN,DE\r\n"},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Written);
        Export(W, Case.FilterIndex, File(Case.Typed));
        ASSERT_TRUE(FileExists(File(Case.Written)));
        // rfind with a start of 0 checks only whether the file begins with the expected bytes.
        EXPECT_EQ(ReadFileBytes(File(Case.Written)).rfind(Case.Begins, 0), 0u);
    }
    // "Ja" belongs to the hidden DE column, so finding it shows hidden columns are exported.
    EXPECT_NE(ReadFileBytes(File("c.doc")).find("Ja"), String::npos);
    EXPECT_TRUE(Headless::Boxes().empty());
    EXPECT_FALSE(W->FModified);
}

TEST_F(Exchange, AnExportThatCannotBeWrittenIsReportedAndLeavesNoTemporaryFile)
{
    TfrmLexDesk* W = Open(OneItem);
    for (Integer FilterIndex : {1, 4}) {
        SCOPED_TRACE(FilterIndex);
        // The file must exist while the dialog takes the name; it is replaced by a folder right
        // after.
        const String Target = File(FilterIndex == 1 ? "taken.csv" : "taken.xls");
        WriteFileAtomically(Target, "old");
        // The name is answered while it is a file (so the dialog takes it), then a folder
        // takes its place: nothing can be written there.
        Headless::OnModal("TSaveDialogForm", [&](TCustomForm& Form) {
            auto& Dialog = dynamic_cast<TOpenDialogForm&>(Form);
            Dialog.FileTypeCombo->SetItemIndex(FilterIndex - 1);
            Dialog.FileNameEdit->SetText(Target);
            // This Yes answers the question that OK raises about the existing file. The later Ok
            // closes the error box raised once writing fails.
            Headless::QueueAnswer(mrYes);
            Headless::Click(Dialog.OkButton);
            Headless::QueueAnswer(mrOk);
            DeleteFile(Target);
            // A folder with an entry inside now holds the target name, so the export cannot write
            // there.
            std::filesystem::create_directories(std::filesystem::path(Target) / "inside");
        });
        Run([&] { W->sbExportClick(W); });
        // First the question about the existing file, then the write error naming the target.
        ASSERT_EQ(Headless::Boxes().size(), 2u);
        EXPECT_NE(Headless::Boxes()[1].Text.find(Target), String::npos) << Headless::Boxes()[1].Text;
        EXPECT_EQ(Headless::Boxes()[1].Type, mtError);
        // Only the folder under the target name and the dictionary may remain, so the export left
        // no other file in the folder.
        std::vector<String> Left;
        for (const auto& Entry : std::filesystem::directory_iterator(Folder()))
            Left.push_back(Entry.path().filename().string());
        std::sort(Left.begin(), Left.end());
        EXPECT_EQ(Left, (std::vector<String>{FilterIndex == 1 ? "taken.csv" : "taken.xls", "words.dic"}));
        // remove_all, because the target is now a non-empty folder.
        std::filesystem::remove_all(Target);
        Headless::Reset();
    }
}

// --- Imports ---

TEST_F(Exchange, EachAutomationImportMakesItsCallsInOrder)
{
    // The two exports go through the unrecorded servers and produce the input files read below.
    TfrmLexDesk* W = Open(OneItem);
    Export(W, 3, File("in.doc"));
    Export(W, 4, File("in.xls"));
    // An HTML table with the same two rows as OneItem.
    WriteFileAtomically(File("in.htm"), "<table><tr><td>EN</td></tr><tr><td>Yes</td></tr></table>");
    struct TCase {
        const char* Name;
        Integer FilterIndex;
        const char* ProgID;
        std::vector<String> Calls;
    };
    const TCase Cases[] = {
        {"HTML through the basic interface", 2, "Word.Basic",
         {"Basic.FileOpen(&'" + File("in.htm") + "')", "Basic.EditSelectAll()", "Basic.EditCopy()", "Basic.AppClose()"}},
        {"word processor, current interface", 3, "Word.Application",
         {"Application.Visible := False", "Application.Documents", "Documents.Open('" + File("in.doc") + "')",
          "Application.Documents", "Documents.Item(1)", "Document.Tables", "Tables.Count", "Document.Tables",
          "Tables.Item(1)", "Table.Columns", "Columns.Count", "Document.Tables", "Tables.Item(1)", "Table.Rows",
          "Rows.Count",
          "Document.Tables", "Tables.Item(1)", "Table.Cell(Row:=1, Column:=1)", "Cell.Select()", "Application.Selection", "Range.Text",
          "Document.Tables", "Tables.Item(1)", "Table.Cell(Row:=2, Column:=1)", "Cell.Select()", "Application.Selection", "Range.Text",
          "Application.DisplayAlerts := 0", "Application.Quit()"}},
        {"spreadsheet, current interface", 4, "Excel.Application",
         {"Application.Visible := False", "Application.Workbooks", "Workbooks.Open('" + File("in.xls") + "')",
          "Application.Workbooks(1)", "Workbook.Worksheets('Exported strings')", "Worksheet.UsedRange", "Range.Rows",
          "Lines.Count", "Range.Columns", "Lines.Count", "Range.Row", "Range.Column", "Worksheet.Cells(1, 1)",
          "Range.Text", "Worksheet.Cells(2, 1)", "Range.Text", "Application.DisplayAlerts := 0", "Application.Quit()"}},
        {"old word-processor document through the basic interface", 5, "Word.Basic",
         {"Basic.FileOpen(&'" + File("in.doc") + "')", "Basic.EditSelectAll()", "Basic.EditCopy()", "Basic.AppClose()"}},
        {"spreadsheet, old conventions", 6, "Excel.Application",
         {"Application.Workbooks", "Workbooks.Open('" + File("in.xls") + "')", "Application.Workbooks(1)",
          "Workbook.Worksheets('Exported strings')", "Worksheet.UsedRange", "Range.Rows", "Lines.Count", "Range.Columns",
          "Lines.Count", "Range.Row", "Range.Column", "Worksheet.Cells(1, 1)", "Range.Text", "Worksheet.Cells(2, 1)",
          "Range.Text", "Application.DisplayAlerts := 0", "Application.Quit()"}},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        TRecordedServer Server(Case.ProgID, String(Case.ProgID) == "Word.Basic"       ? WordBasicFactory()
                                            : String(Case.ProgID) == "Word.Application" ? WordApplicationFactory()
                                                                                        : ExcelApplicationFactory());
        // Cleared so the check below proves the import itself set FModified.
        W->FModified = false;
        // Filter 2 reads the HTML file, 4 and 6 the spreadsheet, 3 and 5 the word-processor
        // document.
        Import(W, Case.FilterIndex, Case.FilterIndex == 2   ? File("in.htm")
                                    : Case.FilterIndex == 4 || Case.FilterIndex == 6 ? File("in.xls")
                                                                                     : File("in.doc"));
        EXPECT_EQ(Server.Log().Calls, Case.Calls);
        EXPECT_TRUE(Server.Log().WaitWindowShown);
        // Only the question is shown; the import itself raises no box.
        EXPECT_EQ(BoxTexts(), std::vector<String>{"Current information will be updated! Continue?"});
        // Every reader must give back the rows that were exported.
        EXPECT_EQ(GridRows(*W->sgReposit), OneItem);
        EXPECT_TRUE(W->FModified);
        EXPECT_TRUE(W->LangPanelExpanded() == false);
        // Clears the boxes so the next case's comparison starts empty.
        Headless::Reset();
    }
}

TEST_F(Exchange, ReadersThatFindNoDictionaryReportItAndLeaveTheGridAlone)
{
    TfrmLexDesk* W = Open(OneItem);
    // A one-row table: the language row with no items.
    WriteFileAtomically(File("header.doc"), "{\\rtf1 \\trowd\\cellx1000\\pard\\intbl EN\\cell\\row\\pard\\par}");
    // A document with no table at all.
    WriteFileAtomically(File("notable.doc"), "{\\rtf1 just text\\par}");
    WriteFileAtomically(File("header.xls"), "<?xml version=\"1.0\"?><Workbook xmlns=\"urn:schemas-microsoft-com:office:"
                                           "spreadsheet\"><Worksheet ss:Name=\"Exported strings\" xmlns:ss=\"urn:schemas-"
                                           "microsoft-com:office:spreadsheet\"><Table><Row><Cell><Data>EN</Data></Cell>"
                                           "</Row></Table></Worksheet></Workbook>");
    WriteFileAtomically(File("other.xls"), "<?xml version=\"1.0\"?><Workbook xmlns=\"urn:schemas-microsoft-com:office:"
                                          "spreadsheet\"/>");
    WriteFileAtomically(File("words.xml"), "<dictionary/>");
    // The word-processor and spreadsheet readers rebuild the language buttons also after an
    // error, which marks the dictionary modified.
    struct TCase {
        Integer FilterIndex;
        const char* File;
        String Message;
        bool Modified;
    };
    // Header-only and tableless inputs both give "Unknown data format!". A workbook without the
    // expected sheet, the XML type, and a file that vanished each give their own message.
    const TCase Cases[] = {
        {3, "header.doc", "Unknown data format!", true},
        {3, "notable.doc", "Unknown data format!", true},
        {4, "header.xls", "Unknown data format!", true},
        {6, "other.xls", "There is no sheet named \"Exported strings\"", true},
        {7, "words.xml", "Sorry! This feature is not realised.", false},
        {1, "missing.csv", "Cannot open file " + File("missing.csv") + ".", false},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.File);
        Headless::Reset();
        W->FModified = false;
        // Expanded first, so the check below shows the import collapses the panel even when it
        // fails.
        W->ExpandLangPanel();
        // An empty file makes the dialog accept the name; the handler deletes it after OK.
        if (Case.FilterIndex == 1)
            // The open dialog refuses a missing file: the file goes after the dialog took it.
            WriteFileAtomically(File(Case.File), "");
        // Yes answers the question; Ok closes the error box that follows.
        Headless::QueueAnswer(mrYes);
        Headless::QueueAnswer(mrOk);
        Headless::OnModal("TOpenDialogForm", [&](TCustomForm& Form) {
            auto& Dialog = dynamic_cast<TOpenDialogForm&>(Form);
            Dialog.FileTypeCombo->SetItemIndex(Case.FilterIndex - 1);
            Dialog.FileNameEdit->SetText(File(Case.File));
            Headless::Click(Dialog.OkButton);
            if (Case.FilterIndex == 1)
                DeleteFile(File(Case.File));
        });
        Run([&] { W->sbImportClick(W); });
        EXPECT_EQ(BoxTexts(), (std::vector<String>{"Current information will be updated! Continue?", Case.Message}));
        EXPECT_EQ(GridRows(*W->sgReposit), OneItem);
        EXPECT_EQ(W->FModified, Case.Modified);
        EXPECT_FALSE(W->LangPanelExpanded());
        EXPECT_EQ(frmSplash, nullptr);
    }
}

TEST_F(Exchange, ImportingWithNoDictionaryOpenNamesOneAfterTheFile)
{
    WriteFileAtomically(File("words.csv"), "EN,DE\r\nYes,Ja\r\nNo,Nein\r\n");
    // Started with no dictionary, so FFileName is empty and Import queues no Yes.
    TfrmLexDesk* W = Start();
    ASSERT_TRUE(W->FFileName.empty());
    Import(W, 1, File("words.csv"));
    EXPECT_TRUE(Headless::Boxes().empty());
    EXPECT_EQ(GridRows(*W->sgReposit), (std::vector<std::vector<String>>{{"EN", "DE"}, {"Yes", "Ja"}, {"No", "Nein"}}));
    // The name comes from the imported file with the extension replaced by ".DIC". It is not
    // written to disk, as the last check shows.
    EXPECT_EQ(W->FFileName, File("words.DIC"));
    EXPECT_EQ(W->Caption(), "TmlLang Dictionary Manager [" + File("words.DIC") + "]");
    EXPECT_TRUE(W->FModified);
    EXPECT_TRUE(W->sgReposit->Enabled());
    EXPECT_TRUE(W->pnLangs->Enabled());
    EXPECT_TRUE(W->LangPanelExpanded());
    EXPECT_TRUE(W->sbExport->Enabled());
    // Three rows read, less the header row, give two items.
    EXPECT_EQ(W->StatusBar1->Panels()->Items(2)->Text(), "Items: 2");
    EXPECT_FALSE(FileExists(File("words.DIC")));

    // Cancelling the question of a second import changes nothing.
    Headless::QueueAnswer(mrNo);
    Run([&] { W->sbImportClick(W); });
    EXPECT_EQ(Headless::Boxes().back().Text, "Current information will be updated! Continue?");
    EXPECT_EQ(W->FFileName, File("words.DIC"));
}

} // namespace
