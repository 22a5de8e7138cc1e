// The Export and Import commands: the file types of the dialogs' filter, the writers and readers
// of each (dictcsv, dictexport, dictimport), the word processor and the spreadsheet driven
// through automation, the merge of what was read, and the wait window while they work.
//
// An automation export or import runs every step that ends the work (alerts off, save, quit,
// release) also when a step before it failed, so that no hidden server stays behind; the first
// error, a filling error before any later one, is raised once the wait window is hidden, and the
// framework shows it.
#include "_lexdsk.h"

#include "_splash.h"
#include "dictcsv.h"
#include "dictexport.h"
#include "dictimport.h"

#include "vcl/Clipbrd.h"
#include "vcl/ComObj.h"
#include "vcl/Stream.h"
#include "vcl/SysUtils.h"

#include <exception>
#include <functional>

namespace {

const char* const ExchangeFilter =
    "Comma separated files (*.csv)|*.csv|HTML files (*.htm;*.html)|*.htm;*.html|MS Word97 files (*.doc)|*.doc|"
    "MS Excel97 files (*.xls)|*.xls|MS Word95 files (*.doc)|*.doc|MS Excel95 files (*.xls)|*.xls|"
    "XML file (*.xml)|*.xml";

// The file types by their place in the filter.
enum TExchangeType { etCsv = 1, etHtml, etWord, etExcel, etWordBasic, etExcelOld, etXml };
const char* const DefaultExtensions[] = {"", ".csv", ".htm", ".doc", ".xls", ".doc", ".xls", ".xml"};

const char* const WordProgID = "Word.Application";
const char* const WordBasicProgID = "Word.Basic";
const char* const ExcelProgID = "Excel.Application";

String WithDefaultExtension(const String& FileName, Integer Type)
{
    return ExtractFileExt(FileName).empty() ? FileName + DefaultExtensions[Type] : FileName;
}

// Runs steps one after the other, each also when one before it failed, and raises the first
// failure at the end.
class TAllSteps {
public:
    template <class F> void Run(F Step)
    {
        try {
            Step();
        } catch (...) {
            if (!FFirst)
                FFirst = std::current_exception();
        }
    }
    void RaiseFirst() const
    {
        if (FFirst)
            std::rethrow_exception(FFirst);
    }

private:
    std::exception_ptr FFirst;
};

// The wait window for the length of a scope, hidden however the scope ends.
class TSplashScope {
public:
    TSplashScope() { ShowSplash(); }
    ~TSplashScope() { HideSplash(); }
    TSplashScope(const TSplashScope&) = delete;
    TSplashScope& operator=(const TSplashScope&) = delete;
};

// Creates the server of ProgID into Server, has it open a file and read it, then, also after an
// error, turns its alerts off, quits and releases it; with the wait window up all along.
void ImportThroughServer(Variant& Server, const char* ProgID, const std::function<void()>& OpenAndRead)
{
    TSplashScope Splash;
    Server = CreateOleObject(ProgID);
    TAllSteps Steps;
    Steps.Run(OpenAndRead);
    Steps.Run([&] { Server.Set("DisplayAlerts", 0); });
    Steps.Run([&] { Server.Exec("Quit"); });
    Server = Unassigned;
    Steps.RaiseFirst();
}

} // namespace

// --- Export ---

std::vector<String> TfrmLexDesk::ColumnFontNames() const
{
    std::vector<String> Names;
    for (Integer C = 0; C < sgReposit->ColCount(); ++C) {
        const TFont* Font = ColumnFont(C);
        Names.push_back(Font ? Font->Name() : String("MS Sans Serif"));
    }
    return Names;
}

void TfrmLexDesk::ExportHtml(const String& FileName)
{
    WriteFileAtomically(FileName, HtmlText(*sgReposit, ColumnFontNames(), ChangeFileExt(ExtractFileName(FileName), "")));
}

void TfrmLexDesk::ExportXml(const String& FileName)
{
    const String DateFormat = ShortDateFormat + " " + LongTimeFormat;
    WriteFileAtomically(FileName, XmlText(*sgReposit, DateFormat, FormatDateTime(DateFormat, Now())));
}

void TfrmLexDesk::FillWordTable(const Variant& WordApp, bool BasicInterface)
{
    if (BasicInterface)
        FillWordBasicTable(WordApp, *sgReposit, ColumnFontNames(), ShowSplashProgress);
    else
        FillWordApplicationTable(WordApp, *sgReposit, ColumnFontNames(), ShowSplashProgress);
}

void TfrmLexDesk::FillExcelSheet(bool CurrentInterface)
{
    ::FillExcelSheet(FExcelApp, *sgReposit, ColumnFontNames(), CurrentInterface, ShowSplashProgress);
}

void TfrmLexDesk::ExportThroughWord(const String& FileName, bool BasicInterface)
{
    FWordApp = CreateOleObject(BasicInterface ? WordBasicProgID : WordProgID);
    TAllSteps Steps;
    Steps.Run([&] { FillWordTable(FWordApp, BasicInterface); });
    if (BasicInterface) {
        Steps.Run([&] {
            FWordApp.Exec("FileSaveAs", {}, {{"Name", WithDefaultExtension(FileName, etWordBasic)}, {"AddToMru", 1}});
        });
        Steps.Run([&] { FWordApp.Exec("AppClose"); });
    } else {
        Steps.Run([&] { FWordApp.Set("DisplayAlerts", 0); });
        Steps.Run([&] {
            FWordApp.Get("Documents").Call("Item", {1}).Exec("SaveAs", {FileName, EmptyParam, EmptyParam, EmptyParam, true});
        });
        Steps.Run([&] { FWordApp.Exec("Quit"); });
    }
    FWordApp = Unassigned;
    Steps.RaiseFirst();
}

void TfrmLexDesk::ExportThroughExcel(const String& FileName, bool CurrentInterface)
{
    FExcelApp = CreateOleObject(ExcelProgID);
    TAllSteps Steps;
    Steps.Run([&] { FillExcelSheet(CurrentInterface); });
    if (CurrentInterface) {
        Steps.Run([&] { FExcelApp.Set("DisplayAlerts", 0); });
        Steps.Run([&] {
            FExcelApp.Get("Workbooks", {1}).Exec("SaveAs", {FileName, EmptyParam, EmptyParam, EmptyParam, EmptyParam,
                                                            EmptyParam, true});
        });
    } else {
        Steps.Run([&] { FExcelApp.Set("DisplayAlerts", false); });
        Steps.Run([&] { FExcelApp.Get("Workbooks", {1}).Exec("SaveAs", {}, {{"FileName", FileName}}); });
    }
    Steps.Run([&] { FExcelApp.Exec("Quit"); });
    FExcelApp = Unassigned;
    Steps.RaiseFirst();
}

// The type is the one chosen in the dialog, whatever the name's extension.
void TfrmLexDesk::sbExportClick(TObject*)
{
    sdSave->SetTitle("Select file name...");
    sdSave->SetFilter(ExchangeFilter);
    sdSave->SetFileName("");
    sdSave->SetFilterIndex(1);
    if (!sdSave->Execute())
        return;
    const Integer Type = sdSave->FilterIndex();
    TSplashScope Splash;
    const String FileName = WithDefaultExtension(sdSave->FileName(), Type);
    switch (Type) {
    case etCsv:
        WriteFileAtomically(FileName, CsvText(*sgReposit));
        break;
    case etHtml:
        ExportHtml(FileName);
        break;
    case etWord:
    case etWordBasic:
        ExportThroughWord(FileName, Type == etWordBasic);
        break;
    case etExcel:
    case etExcelOld:
        ExportThroughExcel(FileName, Type == etExcel);
        break;
    case etXml:
        ExportXml(FileName);
        break;
    }
}

// --- Import ---

bool TfrmLexDesk::FindItem(const String& Text, Integer& ACol, Integer& ARow) const
{
    for (Integer C = 0; C < sgReposit->ColCount(); ++C)
        for (Integer R = 1; R < sgReposit->RowCount(); ++R)
            if (AnsiSameText(sgReposit->Cells(C, R), Text)) {
                ACol = C;
                ARow = R;
                return true;
            }
    return false;
}

void TfrmLexDesk::MergeCsv(TStream* Stream)
{
    TStringList Lines;
    Lines.LoadFromStream(Stream);
    MergeLines(Lines.ToVector());
}

// With no dictionary open the grid is the start-up grid, whose empty column and row the merge
// takes for the first language and item.
void TfrmLexDesk::MergeLines(const std::vector<String>& Lines)
{
    try {
        MergeCsvLines(*sgReposit, Lines, FFileName.empty() ? TMergeTarget::StartupGrid : TMergeTarget::Dictionary);
    } catch (const Exception&) {
        MessageDlg(UnknownDataFormat, mtError, TMsgDlgButtons{mbOK}, 0);
    }
    FSavedWidths.resize(static_cast<std::size_t>(sgReposit->ColCount()), -1);
    BuildLangButtons();
    ReloadFonts();
}

void TfrmLexDesk::ImportClipboardTable()
{
    MergeLines(ClipboardTableLines(Clipboard()->AsText()));
}

void TfrmLexDesk::ImportViaWordBasic(const String& FileName)
{
    TSplashScope Splash;
    FWordApp = CreateOleObject(WordBasicProgID);
    TAllSteps Steps;
    Steps.Run([&] {
        Variant Name = FileName;
        FWordApp.Exec("FileOpen", {Variant::ByRef(Name)});
        FWordApp.Exec("EditSelectAll");
        FWordApp.Exec("EditCopy");
    });
    Steps.Run([&] { FWordApp.Exec("AppClose"); });
    FWordApp = Unassigned;
    Steps.RaiseFirst();
    ImportClipboardTable();
}

void TfrmLexDesk::ImportWordTable()
{
    CollapseLangPanel();
    std::vector<String> Lines;
    try {
        Lines = WordTableLines(FWordApp, ShowSplashProgress);
    } catch (...) {
        BuildLangButtons();
        throw;
    }
    MergeLines(Lines);
}

void TfrmLexDesk::ImportExcelSheet()
{
    std::vector<String> Lines;
    try {
        Lines = ExcelSheetLines(FExcelApp, ShowSplashProgress);
    } catch (...) {
        BuildLangButtons();
        throw;
    }
    MergeLines(Lines);
}

void TfrmLexDesk::ImportXml()
{
    throw Exception("Sorry! This feature is not realised.");
}

void TfrmLexDesk::sbImportClick(TObject*)
{
    const bool WasOpen = !FFileName.empty();
    if (WasOpen &&
        MessageDlg("Current information will be updated! Continue?", mtConfirmation, TMsgDlgButtons{mbYes, mbNo}, 0) != mrYes)
        return;
    odOpen->SetTitle("Select file...");
    odOpen->SetFilter(ExchangeFilter);
    odOpen->SetFileName("");
    odOpen->SetFilterIndex(1);
    if (!odOpen->Execute())
        return;
    const String FileName = odOpen->FileName();
    CollapseLangPanel();
    switch (odOpen->FilterIndex()) {
    case etCsv: {
        TFileStream Stream(FileName, fmOpenRead);
        MergeCsv(&Stream);
        break;
    }
    case etHtml:
    case etWordBasic:
        ImportViaWordBasic(FileName);
        break;
    case etWord:
        ImportThroughServer(FWordApp, WordProgID, [&] {
            FWordApp.Set("Visible", false);
            FWordApp.Get("Documents").Exec("Open", {FileName});
            ImportWordTable();
        });
        break;
    case etExcel:
    case etExcelOld:
        ImportThroughServer(FExcelApp, ExcelProgID, [&] {
            if (odOpen->FilterIndex() == etExcel)
                FExcelApp.Set("Visible", false);
            FExcelApp.Get("Workbooks").Exec("Open", {FileName});
            ImportExcelSheet();
        });
        break;
    case etXml:
        ImportXml();
        break;
    }
    UpdateStatusBar();
    FModified = true;
    if (WasOpen)
        return;
    // The imported file names the new dictionary, which is not saved yet.
    FFileName = ChangeFileExt(FileName, ".DIC");
    SetCaptionForFile();
    pnLangs->SetEnabled(true);
    sgReposit->SetEnabled(true);
    EnableToolBar();
    ExpandLangPanel();
    UpdateStatusBar();
}
