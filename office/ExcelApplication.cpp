/*
 * Serves the spreadsheet's automation objects in process, over workbooks kept in memory and read
 * or written as spreadsheet XML. Each new application object makes one TExcelSession, shared by
 * every workbook, sheet, range, font and count object reached from it; each call first checks
 * through Session() that Quit has not run. Workbooks and sheets are held through shared pointers,
 * so an object sees changes made through any other. A range is a block of cells: reads look only
 * at its top-left cell, writes go to every cell of it. The class functions at the end bind each
 * method to its automation name and dispatch id.
 */
#include "ExcelApplication.h"

#include "SpreadsheetXml.h"
#include "TableDocument.h"

#include <algorithm>

namespace {

using TWorkbookPtr = std::shared_ptr<TWorkbook>;

// The workbook template of a workbook with one worksheet.
constexpr Integer TemplateWorksheet = -4167;

// State common to one application and everything reached from it; once Quit sets HasQuit, every
// checked call raises.
struct TExcelSession {
    std::vector<TWorkbookPtr> Workbooks;
    bool Visible = false;
    bool DisplayAlerts = true;
    bool HasQuit = false;

    void CheckRunning() const
    {
        if (HasQuit)
            throw Exception("The spreadsheet has quit");
    }
};
using TSessionPtr = std::shared_ptr<TExcelSession>;

// A block of cells of a sheet.
struct TBlock {
    // Rows and Cols count cells; every block made here has at least one of each.
    TWorksheetPtr Sheet;
    Integer Row = 1;
    Integer Col = 1;
    Integer Rows = 1;
    Integer Cols = 1;
};

class TExcelObject : public TAutoObject {
public:
    TExcelObject(const TAutoClass& Class, TSessionPtr Session) : TAutoObject(Class), FSession(std::move(Session)) {}

protected:
    // Members call this first even when they drop the result, so that any use after Quit raises
    // before data is touched.
    TExcelSession& Session() const
    {
        FSession->CheckRunning();
        return *FSession;
    }
    const TSessionPtr& SessionPtr() const { return FSession; }

private:
    TSessionPtr FSession;
};

const TAutoClass& FontClass();
const TAutoClass& LinesClass();
const TAutoClass& RangeClass();
const TAutoClass& WorksheetClass();
const TAutoClass& WorksheetsClass();
const TAutoClass& WorkbookClass();
const TAutoClass& WorkbooksClass();

// Calls Visit with every cell of the block, stored first when it was never written.
template <class F> void ForEachCellOf(const TBlock& Block, F Visit)
{
    for (Integer R = Block.Row; R < Block.Row + Block.Rows; ++R)
        for (Integer C = Block.Col; C < Block.Col + Block.Cols; ++C)
            Visit(Block.Sheet->Cells.At(R, C));
}

const TDocCell& TopLeft(const TBlock& Block)
{
    static const TDocCell Empty;
    // Find is used rather than At, so reading a cell never written does not store it and cannot
    // widen UsedRange; it reads as a default TDocCell.
    const TDocCell* Cell = Block.Sheet->Cells.Find(Block.Row, Block.Col);
    return Cell ? *Cell : Empty;
}

class TExcelFont : public TExcelObject {
public:
    TExcelFont(TSessionPtr Session, TBlock Block, String DefaultFont)
        : TExcelObject(FontClass(), std::move(Session)), FBlock(std::move(Block)), FDefaultFont(std::move(DefaultFont))
    {
    }
    bool Bold() const
    {
        Session();
        return TopLeft(FBlock).Bold;
    }
    void SetBold(bool Value)
    {
        Session();
        // Every cell of the block is set, storing cells never written; Bold reads back from the
        // top-left cell only.
        ForEachCellOf(FBlock, [&](TDocCell& Cell) { Cell.Bold = Value; });
    }
    String Name() const
    {
        Session();
        const String& Name = TopLeft(FBlock).FontName;
        // An empty font name on the cell stands for the workbook's default font, handed down by
        // the range that made this object.
        return Name.empty() ? FDefaultFont : Name;
    }
    void SetName(String Value)
    {
        Session();
        ForEachCellOf(FBlock, [&](TDocCell& Cell) { Cell.FontName = Value; });
    }

private:
    TBlock FBlock;
    String FDefaultFont;
};

// The rows or the columns of a range: only their count.
class TExcelLines : public TExcelObject {
public:
    TExcelLines(TSessionPtr Session, Integer Count) : TExcelObject(LinesClass(), std::move(Session)), FCount(Count) {}
    Integer Count() const
    {
        Session();
        return FCount;
    }

private:
    Integer FCount;
};

class TExcelRange : public TExcelObject {
public:
    TExcelRange(TSessionPtr Session, TBlock Block, String DefaultFont)
        : TExcelObject(RangeClass(), std::move(Session)), FBlock(std::move(Block)), FDefaultFont(std::move(DefaultFont))
    {
    }
    Variant Value() const
    {
        Session();
        return Variant(TopLeft(FBlock).Text);
    }
    // Every value is kept as its text: nothing is calculated.
    void SetValue(const Variant& Value)
    {
        Session();
        // VarToStr turns numbers into text as well, so Value always reads back a string, and a
        // formula is kept as its text.
        const String Text = VarToStr(Value);
        ForEachCellOf(FBlock, [&](TDocCell& Cell) { Cell.Text = Text; });
    }
    String Text() const
    {
        Session();
        return TopLeft(FBlock).Text;
    }
    std::shared_ptr<TExcelFont> Font() const
    {
        Session();
        // A new object over the same block each call; it holds no state of its own, so two of them
        // always agree.
        return std::make_shared<TExcelFont>(SessionPtr(), FBlock, FDefaultFont);
    }
    Integer Row() const
    {
        Session();
        return FBlock.Row;
    }
    Integer Column() const
    {
        Session();
        return FBlock.Col;
    }
    std::shared_ptr<TExcelLines> Rows() const
    {
        Session();
        return std::make_shared<TExcelLines>(SessionPtr(), FBlock.Rows);
    }
    std::shared_ptr<TExcelLines> Columns() const
    {
        Session();
        return std::make_shared<TExcelLines>(SessionPtr(), FBlock.Cols);
    }

private:
    TBlock FBlock;
    String FDefaultFont;
};

class TExcelWorksheet : public TExcelObject {
public:
    TExcelWorksheet(TSessionPtr Session, TWorkbookPtr Workbook, TWorksheetPtr Sheet)
        : TExcelObject(WorksheetClass(), std::move(Session)), FWorkbook(std::move(Workbook)), FSheet(std::move(Sheet))
    {
    }
    String Name() const
    {
        Session();
        return FSheet->Name;
    }
    void SetName(String Value)
    {
        Session();
        // Only blanks count as empty, so a name of spaces is refused too.
        if (Trim(Value).empty())
            throw Exception("A sheet's name cannot be empty");
        // Names compare ignoring case, and the sheet itself is skipped, so renaming "Sheet1" to
        // "SHEET1" succeeds.
        for (const TWorksheetPtr& Other : FWorkbook->Sheets)
            if (Other != FSheet && AnsiSameText(Other->Name, Value))
                throw Exception("Cannot rename a sheet to the same name as another sheet");
        FSheet->Name = std::move(Value);
    }
    std::shared_ptr<TExcelRange> Cells(Integer Row, Integer Column) const
    {
        Session();
        // Rows and columns count from 1, up to the table limits MaxTableRows and MaxTableCols.
        if (Row < 1 || Row > MaxTableRows || Column < 1 || Column > MaxTableCols)
            throw Exception("The cell (" + IntToStr(Row) + ", " + IntToStr(Column) + ") lies outside the sheet");
        return std::make_shared<TExcelRange>(SessionPtr(), TBlock{FSheet, Row, Column, 1, 1}, FWorkbook->DefaultFont);
    }
    std::shared_ptr<TExcelRange> UsedRange() const
    {
        Session();
        // A1 when the sheet stores no cell. Otherwise the block spans the stored cells' extremes:
        // cells at (2, 3) and (5, 4) give Row 2, Col 3, Rows 4, Cols 2.
        TBlock Block{FSheet, 1, 1, 1, 1};
        if (!FSheet->Cells.Empty()) {
            Block.Row = FSheet->Cells.FirstRow();
            Block.Col = FSheet->Cells.FirstCol();
            Block.Rows = FSheet->Cells.LastRow() - Block.Row + 1;
            Block.Cols = FSheet->Cells.LastCol() - Block.Col + 1;
        }
        return std::make_shared<TExcelRange>(SessionPtr(), Block, FWorkbook->DefaultFont);
    }

private:
    TWorkbookPtr FWorkbook;
    TWorksheetPtr FSheet;
};

class TExcelWorksheets : public TExcelObject {
public:
    TExcelWorksheets(TSessionPtr Session, TWorkbookPtr Workbook)
        : TExcelObject(WorksheetsClass(), std::move(Session)), FWorkbook(std::move(Workbook))
    {
    }
    Integer Count() const
    {
        Session();
        return static_cast<Integer>(FWorkbook->Sheets.size());
    }
    // By number, or by name ignoring case.
    std::shared_ptr<TExcelWorksheet> Item(const Variant& Index) const
    {
        Session();
        // Deref reaches the value of a parameter passed by reference, so that its type can be
        // tested.
        const Variant& Key = Index.Deref();
        if (Key.VType() == varString || Key.VType() == varOleStr) {
            for (const TWorksheetPtr& Sheet : FWorkbook->Sheets)
                if (AnsiSameText(Sheet->Name, Key.AsString()))
                    return std::make_shared<TExcelWorksheet>(SessionPtr(), FWorkbook, Sheet);
            throw Exception("There is no sheet named \"" + Key.AsString() + "\"");
        }
        // Any type other than a string is read as a number, and number 1 is the first sheet in the
        // workbook's order.
        const Integer Number = Key.AsInteger();
        if (Number < 1 || Number > Count())
            throw Exception("There is no sheet number " + IntToStr(Number));
        return std::make_shared<TExcelWorksheet>(SessionPtr(), FWorkbook, FWorkbook->Sheets[Number - 1]);
    }

private:
    TWorkbookPtr FWorkbook;
};

class TExcelWorkbook : public TExcelObject {
public:
    TExcelWorkbook(TSessionPtr Session, TWorkbookPtr Workbook)
        : TExcelObject(WorkbookClass(), std::move(Session)), FWorkbook(std::move(Workbook))
    {
    }
    std::shared_ptr<TExcelWorksheets> Worksheets() const
    {
        Session();
        return std::make_shared<TExcelWorksheets>(SessionPtr(), FWorkbook);
    }
    // Saved as the spreadsheet XML whatever the name and the format asked for.
    void SaveAs(const String& FileName, const Variant&, const Variant&, const Variant&, const Variant&, const Variant&,
                const Variant&)
    {
        Session();
        // The six further parameters are accepted and ignored; the file is written through
        // WriteFileAtomically.
        WriteFileAtomically(FileName, WriteSpreadsheetXml(*FWorkbook));
    }

private:
    TWorkbookPtr FWorkbook;
};

class TExcelWorkbooks : public TExcelObject {
public:
    explicit TExcelWorkbooks(TSessionPtr Session) : TExcelObject(WorkbooksClass(), std::move(Session)) {}
    // Count goes through Session(), so Item also raises after Quit, before its range check.
    Integer Count() const { return static_cast<Integer>(Session().Workbooks.size()); }
    std::shared_ptr<TExcelWorkbook> Item(Integer Index) const
    {
        if (Index < 1 || Index > Count())
            throw Exception("There is no workbook number " + IntToStr(Index));
        return std::make_shared<TExcelWorkbook>(SessionPtr(), Session().Workbooks[Index - 1]);
    }
    // One worksheet for the worksheet template, three without a template.
    std::shared_ptr<TExcelWorkbook> Add(const Variant& Template)
    {
        Session();
        // An omitted optional parameter arrives as varError, which here means no template.
        const bool Given = Template.Deref().VType() != varError;
        if (Given && Template.AsInteger() != TemplateWorksheet)
            throw Exception("The workbook template " + VarToStr(Template) + " is not available");
        auto Workbook = std::make_shared<TWorkbook>();
        // The worksheet template gives one sheet and no template three, named Sheet1 upward.
        for (Integer I = 1; I <= (Given ? 1 : 3); ++I) {
            auto Sheet = std::make_shared<TWorksheet>();
            Sheet->Name = "Sheet" + IntToStr(I);
            Workbook->Sheets.push_back(Sheet);
        }
        Session().Workbooks.push_back(Workbook);
        return std::make_shared<TExcelWorkbook>(SessionPtr(), Workbook);
    }
    std::shared_ptr<TExcelWorkbook> Open(const String& FileName)
    {
        Session();
        // The file is read and parsed before anything is added, so a file that fails raises
        // without leaving a workbook behind.
        auto Workbook = std::make_shared<TWorkbook>(ReadSpreadsheetXml(ReadFileBytes(FileName)));
        Session().Workbooks.push_back(Workbook);
        return std::make_shared<TExcelWorkbook>(SessionPtr(), Workbook);
    }
};

class TExcelApplication : public TExcelObject {
public:
    // Each application object starts a session of its own, so two of them never share workbooks.
    TExcelApplication() : TExcelObject(ExcelApplicationClass(), std::make_shared<TExcelSession>()) {}
    bool Visible() const { return Session().Visible; }
    void SetVisible(bool Value) { Session().Visible = Value; }
    bool DisplayAlerts() const { return Session().DisplayAlerts; }
    void SetDisplayAlerts(bool Value) { Session().DisplayAlerts = Value; }
    std::shared_ptr<TExcelWorkbooks> Workbooks() const
    {
        Session();
        return std::make_shared<TExcelWorkbooks>(SessionPtr());
    }
    // Closes every workbook without saving it.
    void Quit()
    {
        // Quit goes through Session() as well, so a second Quit raises. Workbook objects still
        // held keep their data alive, but every call on them raises.
        Session().Workbooks.clear();
        Session().HasQuit = true;
    }
};

// --- The classes ---

const TAutoClass& FontClass()
{
    static const TAutoClass Class = TAutoClass("Excel.Font")
                                        .Property("Bold", 1, &TExcelFont::Bold, &TExcelFont::SetBold)
                                        .Property("Name", 2, &TExcelFont::Name, &TExcelFont::SetName);
    return Class;
}

const TAutoClass& LinesClass()
{
    static const TAutoClass Class = TAutoClass("Excel.Lines").ReadOnlyProperty("Count", 1, &TExcelLines::Count);
    return Class;
}

const TAutoClass& RangeClass()
{
    // Value takes DISPID_VALUE, which makes it the range's default member.
    static const TAutoClass Class = TAutoClass("Excel.Range")
                                        .Property("Value", DISPID_VALUE, &TExcelRange::Value, &TExcelRange::SetValue)
                                        .ReadOnlyProperty("Text", 1, &TExcelRange::Text)
                                        .ReadOnlyProperty("Font", 2, &TExcelRange::Font)
                                        .ReadOnlyProperty("Row", 3, &TExcelRange::Row)
                                        .ReadOnlyProperty("Column", 4, &TExcelRange::Column)
                                        .ReadOnlyProperty("Rows", 5, &TExcelRange::Rows)
                                        .ReadOnlyProperty("Columns", 6, &TExcelRange::Columns);
    return Class;
}

const TAutoClass& WorksheetClass()
{
    static const TAutoClass Class =
        TAutoClass("Excel.Worksheet")
            .Property("Name", 1, &TExcelWorksheet::Name, &TExcelWorksheet::SetName)
            .ReadOnlyProperty("Cells", 2, &TExcelWorksheet::Cells, {"RowIndex", "ColumnIndex"})
            .ReadOnlyProperty("UsedRange", 3, &TExcelWorksheet::UsedRange);
    return Class;
}

const TAutoClass& WorksheetsClass()
{
    static const TAutoClass Class = TAutoClass("Excel.Sheets")
                                        .ReadOnlyProperty("Count", 1, &TExcelWorksheets::Count)
                                        .Method("Item", DISPID_VALUE, &TExcelWorksheets::Item, {"Index"});
    return Class;
}

const TAutoClass& WorkbookClass()
{
    static const TAutoClass Class =
        TAutoClass("Excel.Workbook")
            .ReadOnlyProperty("Worksheets", 1, &TExcelWorkbook::Worksheets)
            .Method("SaveAs", 2, &TExcelWorkbook::SaveAs,
                    {"FileName", "FileFormat", "Password", "WriteResPassword", "ReadOnlyRecommended", "CreateBackup",
                     "AddToMru"});
    return Class;
}

const TAutoClass& WorkbooksClass()
{
    static const TAutoClass Class = TAutoClass("Excel.Workbooks")
                                        .ReadOnlyProperty("Count", 1, &TExcelWorkbooks::Count)
                                        .Method("Item", DISPID_VALUE, &TExcelWorkbooks::Item, {"Index"})
                                        .Method("Add", 2, &TExcelWorkbooks::Add, {"Template"})
                                        .Method("Open", 3, &TExcelWorkbooks::Open, {"FileName"});
    return Class;
}

} // namespace

const TAutoClass& ExcelApplicationClass()
{
    static const TAutoClass Class =
        TAutoClass(ExcelApplicationProgID)
            .ClassID("{7C1E0B52-3A64-4F0B-8D21-5B6E7A8C9D03}")
            .Description("Spreadsheet stand-in")
            .Property("Visible", 1, &TExcelApplication::Visible, &TExcelApplication::SetVisible)
            .Property("DisplayAlerts", 2, &TExcelApplication::DisplayAlerts, &TExcelApplication::SetDisplayAlerts)
            .ReadOnlyProperty("Workbooks", 3, &TExcelApplication::Workbooks)
            .Method("Quit", 4, &TExcelApplication::Quit);
    return Class;
}

std::shared_ptr<TAutoObjectFactory> ExcelApplicationFactory()
{
    return TAutoObjectFactory::Of<TExcelApplication>(ExcelApplicationClass());
}

void RegisterExcelApplication()
{
    // The factory is registered for this process only.
    RegisterInprocServer(ExcelApplicationFactory());
}
