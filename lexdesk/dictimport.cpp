/*
 * Turns a table from one of three sources into rows of quoted, comma-separated fields. The
 * clipboard path quotes each text line through QuotedTableLine, counts its fields, and joins short
 * lines until they reach the widest line's field count. The word-processor and spreadsheet paths
 * walk cells through automation and quote each one with QuotedCellField. Both call Report after
 * every row and throw UnknownDataFormat for a source of fewer than two rows.
 */
#include "dictimport.h"

#include "dictcsv.h"

#include "vcl/StringList.h"
#include "vcl/SysUtils.h"

#include <algorithm>

namespace {

const char* const SheetName = "Exported strings";
// The word processor's clipboard text holds a cell's own TAB as this character.
constexpr char CellTab = '\x1C';

void Report(const TFillProgress& Progress, Integer RowsDone, Integer Rows)
{
    // An empty progress callback is skipped, so the readers may be called without one.
    if (Progress)
        Progress(RowsDone, Rows);
}

// A line of the clipboard's table as a line of quoted fields; the word processor's line-break
// character (11) inside a cell becomes a line break of the merge, and its character for a TAB
// inside a cell (28) a TAB, once the TABs between cells have split the line.
String QuotedTableLine(const String& Line)
{
    // The whole line is quoted first, which doubles inner quotes and wraps it, then each TAB
    // becomes `","`; for example `a<TAB>b"c` becomes `"a<TAB>b""c"`, then `"a","b""c"`.
    String Quoted = StringReplace(AnsiQuotedStr(Line, '"'), "\t", "\",\"", {rfReplaceAll});
    // This must come after the TAB split, or a TAB inside a cell would be taken for a cell
    // boundary.
    std::replace(Quoted.begin(), Quoted.end(), CellTab, '\t');
    return StringReplace(Quoted, "\x0B", "\x19\x1A", {rfReplaceAll});
}

} // namespace

std::vector<String> ClipboardTableLines(const String& Text)
{
    TStringList Split;
    Split.SetText(Text);
    std::vector<String> Lines;
    Lines.reserve(static_cast<std::size_t>(Split.Count()));
    std::vector<Integer> Fields;
    Integer Most = 0;
    // Most ends as the largest field count of any line; a row that a line break split yields lines
    // with fewer fields.
    for (Integer I = 0; I < Split.Count(); ++I) {
        Lines.push_back(QuotedTableLine(Split.Strings(I)));
        Fields.push_back(CsvFieldCount(Lines.back()));
        Most = std::max(Most, Fields.back());
    }
    std::vector<String> Joined;
    for (std::size_t I = 0; I < Lines.size(); ++I) {
        String Line = std::move(Lines[I]);
        Integer Count = Fields[I];
        // Example with Most 3: `"x","y1"` and `"y2","z"` lose the quotes at the seam and become
        // `"x","y1<25><26>y2","z"`, which has 3 fields; the last line is kept as it is.
        while (Count < Most && I + 1 < Lines.size()) {
            if (!Line.empty() && Line.back() == '"')
                Line.pop_back();
            // The pre-increment consumes the next line, so the outer loop does not emit it again.
            String Next = std::move(Lines[++I]);
            if (!Next.empty() && Next.front() == '"')
                Next.erase(0, 1);
            Line += "\x19\x1A" + Next;
            Count = CsvFieldCount(Line);
        }
        Joined.push_back(std::move(Line));
    }
    return Joined;
}

String QuotedCellField(const String& CellText)
{
    String Text = Trim(CellText);
    // CR and LF are replaced one by one, so a CR LF pair becomes 25 26, the same pair
    // ClipboardTableLines inserts for a line break.
    std::replace(Text.begin(), Text.end(), '\r', '\x19');
    std::replace(Text.begin(), Text.end(), '\n', '\x1A');
    return AnsiQuotedStr(Text, '"');
}

std::vector<String> WordTableLines(const Variant& Word, const TFillProgress& Progress)
{
    const Variant Document = Word.Get("Documents").Call("Item", {1});
    if (Document.Get("Tables").Get("Count").AsInteger() < 1)
        throw Exception(UnknownDataFormat);
    // Only table 1 of document 1 is read; automation indexes start at 1, hence the loops from 1
    // through the count.
    const Integer Cols = Document.Get("Tables").Call("Item", {1}).Get("Columns").Get("Count").AsInteger();
    const Integer Rows = Document.Get("Tables").Call("Item", {1}).Get("Rows").Get("Count").AsInteger();
    if (Rows < 2)
        throw Exception(UnknownDataFormat);
    std::vector<String> Lines;
    for (Integer R = 1; R <= Rows; ++R) {
        String Line;
        for (Integer C = 1; C <= Cols; ++C) {
            // The cell is selected, and its text is read back from the selection in the next step;
            // Row and Column are passed as named arguments.
            Document.Get("Tables").Call("Item", {1}).Call("Cell", {}, {{"Row", R}, {"Column", C}}).Exec("Select");
            if (C > 1)
                Line += ',';
            Line += QuotedCellField(Word.Get("Selection").Get("Text").AsString());
        }
        Lines.push_back(std::move(Line));
        Report(Progress, R, Rows);
    }
    return Lines;
}

std::vector<String> ExcelSheetLines(const Variant& Excel, const TFillProgress& Progress)
{
    const Variant Sheet = Excel.Get("Workbooks", {1}).Get("Worksheets", {SheetName});
    // A sheet missing under SheetName shows up as a non-dispatch or null variant.
    if (VarType(Sheet) != varDispatch || !Sheet.AsDispatch())
        throw Exception(UnknownDataFormat);
    const Variant Used = Sheet.Get("UsedRange");
    const Integer Rows = Used.Get("Rows").Get("Count").AsInteger();
    const Integer Cols = Used.Get("Columns").Get("Count").AsInteger();
    // The used range may start away from the first cell; for example, B3:D10 gives FirstRow 3,
    // FirstCol 2, Rows 8, Cols 3, so R runs 3..10 and C runs 2..4.
    const Integer FirstRow = Used.Get("Row").AsInteger();
    const Integer FirstCol = Used.Get("Column").AsInteger();
    if (Rows < 2)
        throw Exception(UnknownDataFormat);
    std::vector<String> Lines;
    for (Integer R = FirstRow; R < FirstRow + Rows; ++R) {
        String Line;
        for (Integer C = FirstCol; C < FirstCol + Cols; ++C) {
            if (C > FirstCol)
                Line += ',';
            Line += QuotedCellField(Sheet.Get("Cells", {R, C}).Get("Text").AsString());
        }
        Lines.push_back(std::move(Line));
        // Progress counts rows from 1 whatever the sheet row, so it ends at Rows.
        Report(Progress, R - FirstRow + 1, Rows);
    }
    return Lines;
}
