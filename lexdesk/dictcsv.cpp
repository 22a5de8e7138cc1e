#include "dictcsv.h"

#include "vcl/StringList.h"
#include "vcl/SysUtils.h"

#include <algorithm>

namespace {

constexpr char CrStandIn = 25;
constexpr char LfStandIn = 26;

bool NeedsQuotes(const String& Cell)
{
    return std::any_of(Cell.begin(), Cell.end(),
                       [](char C) { return C == '"' || C == ',' || static_cast<unsigned char>(C) <= ' '; });
}

void AppendField(String& Line, const String& Cell)
{
    const std::size_t Start = Line.size();
    Line += NeedsQuotes(Cell) ? AnsiQuotedStr(Cell, '"') : Cell;
    for (std::size_t I = Start; I < Line.size(); ++I)
        if (Line[I] == '\r')
            Line[I] = CrStandIn;
        else if (Line[I] == '\n')
            Line[I] = LfStandIn;
}

void AppendLine(String& Out, const TStringGrid& Grid, Integer ARow)
{
    const Integer Columns = Grid.ColCount();
    if (Columns == 1 && Grid.Cells(0, ARow).empty()) {
        Out += "\"\"";
        return;
    }
    for (Integer C = 0; C < Columns; ++C) {
        if (C > 0)
            Out += ',';
        AppendField(Out, Grid.Cells(C, ARow));
    }
}

bool IsBlankText(const String& Text)
{
    return std::all_of(Text.begin(), Text.end(), [](char C) { return static_cast<unsigned char>(C) <= ' '; });
}

// A text for a new row: the stand-ins back as CR and LF, and a line break of one character made
// CR LF (at its first place).
String PreparedText(const String& Text)
{
    String Prepared = Text;
    const std::size_t Cr = Prepared.find('\r');
    const std::size_t Lf = Prepared.find('\n');
    if (Lf != String::npos && Cr == String::npos)
        Prepared.insert(Lf, 1, '\r');
    else if (Cr != String::npos && Lf == String::npos)
        Prepared.insert(Cr + 1, 1, '\n');
    return Prepared;
}

// The languages of a merge: one entry per field of the first line (a blank name's column -1),
// followed by the grid's languages that the line does not name.
class TMerge {
public:
    TMerge(TStringGrid& Grid, TMergeTarget Target)
        : FGrid(Grid),
          FColumns(Target == TMergeTarget::StartupGrid ? 0 : Grid.ColCount()),
          FRows(Target == TMergeTarget::StartupGrid ? 0 : Grid.RowCount() - 1),
          FIndex(Grid, FColumns, FRows)
    {
    }

    // The languages of the first line; about Cells texts follow it.
    void Languages(const std::vector<String>& Names, std::size_t Cells)
    {
        for (const String& Name : Names)
            FLanguageColumns.push_back(IsBlankText(Name) ? -1 : ColumnFor(Name));
        for (Integer C = 0; C < FColumns; ++C) {
            const bool Named = std::any_of(Names.begin(), Names.end(), [&](const String& Name) {
                return !IsBlankText(Name) && AnsiSameText(Name, FGrid.Cells(C, 0));
            });
            const bool Listed =
                std::find(FLanguageColumns.begin(), FLanguageColumns.end(), C) != FLanguageColumns.end();
            if (!Named && !Listed)
                FLanguageColumns.push_back(C);
        }
        FIndex.Reserve(Cells);
    }

    void Item(std::vector<String> Fields)
    {
        if (std::all_of(Fields.begin(), Fields.end(), IsBlankText))
            return;
        Fields.resize(FLanguageColumns.size());
        // The texts a new row would take, and their keys, each made once.
        std::vector<String> Prepared(Fields.size());
        std::vector<String> Keys(Fields.size());
        Integer FoundCol = 0;
        Integer FoundRow = 0;
        bool Found = false;
        for (std::size_t K = 0; K < Fields.size() && !Found; ++K)
            if (FLanguageColumns[K] >= 0 && !Fields[K].empty()) {
                Prepared[K] = PreparedText(Fields[K]);
                Keys[K] = TItemIndex::KeyOf(Prepared[K]);
                Found = FIndex.FindKey(Keys[K], FoundCol, FoundRow);
            }
        if (Found) {
            for (std::size_t K = 0; K < Fields.size(); ++K)
                if (FLanguageColumns[K] >= 0)
                    Write(FLanguageColumns[K], FoundRow, Fields[K]);
            return;
        }
        // Every field was looked up: the prepared texts and their keys are all made.
        const Integer Row = AppendRow();
        for (std::size_t K = 0; K < Fields.size(); ++K)
            if (FLanguageColumns[K] >= 0 && !Prepared[K].empty()) {
                FGrid.SetCells(FLanguageColumns[K], Row, Prepared[K]);
                FIndex.KeyChanged(FLanguageColumns[K], Row, String(), Keys[K]);
            }
    }

private:
    // The column of a language, appended when the grid has none of that name.
    Integer ColumnFor(const String& Name)
    {
        for (Integer C = 0; C < FColumns; ++C)
            if (AnsiSameText(FGrid.Cells(C, 0), Name))
                return C;
        // The start-up grid's empty column is the first one taken.
        if (FColumns >= FGrid.ColCount())
            FGrid.SetColCount(FColumns + 1);
        FGrid.SetCells(FColumns, 0, Name);
        return FColumns++;
    }

    Integer AppendRow()
    {
        if (FRows + 1 >= FGrid.RowCount())
            FGrid.SetRowCount(FRows + 2);
        return ++FRows;
    }

    void Write(Integer ACol, Integer ARow, const String& Text)
    {
        const String Old = FGrid.Cells(ACol, ARow);
        if (Old == Text)
            return;
        FGrid.SetCells(ACol, ARow, Text);
        FIndex.CellChanged(ACol, ARow, Old, Text);
    }

    TStringGrid& FGrid;
    Integer FColumns;
    Integer FRows;
    TItemIndex FIndex;
    std::vector<Integer> FLanguageColumns;
};

} // namespace

String CsvLine(const TStringGrid& Grid, Integer ARow)
{
    String Line;
    AppendLine(Line, Grid, ARow);
    return Line;
}

String CsvText(const TStringGrid& Grid)
{
    String Out;
    for (Integer R = 0; R < Grid.RowCount(); ++R) {
        AppendLine(Out, Grid, R);
        Out += "\r\n";
    }
    return Out;
}

std::vector<String> CsvFields(const String& Line)
{
    TStringList Fields;
    Fields.SetCommaText(Line);
    std::vector<String> Result = Fields.ToVector();
    for (String& Field : Result)
        for (char& C : Field)
            if (C == CrStandIn)
                C = '\r';
            else if (C == LfStandIn)
                C = '\n';
    return Result;
}

Integer CsvFieldCount(const String& Line)
{
    TStringList Fields;
    Fields.SetCommaText(Line);
    return Fields.Count();
}

// --- TItemIndex ---

TItemIndex::TItemIndex(const TStringGrid& Grid, Integer Columns, Integer Rows)
{
    Reserve(static_cast<std::size_t>(std::max(Columns, 0)) * static_cast<std::size_t>(std::max(Rows, 0)));
    for (Integer C = 0; C < Columns; ++C)
        for (Integer R = 1; R <= Rows; ++R)
            if (const String Text = Grid.Cells(C, R); !Text.empty())
                Add(AnsiUpperCase(Text), {C, R});
}

String TItemIndex::KeyOf(const String& Text)
{
    return Text.empty() ? String() : AnsiUpperCase(Text);
}

bool TItemIndex::FindKey(const String& Key, Integer& ACol, Integer& ARow) const
{
    if (Key.empty())
        return false;
    const auto It = FCells.find(Key);
    if (It == FCells.end())
        return false;
    ACol = It->second.First.first;
    ARow = It->second.First.second;
    return true;
}

void TItemIndex::KeyChanged(Integer ACol, Integer ARow, const String& OldKey, const String& NewKey)
{
    if (OldKey == NewKey)
        return;
    if (!OldKey.empty())
        Remove(OldKey, {ACol, ARow});
    if (!NewKey.empty())
        Add(NewKey, {ACol, ARow});
}

void TItemIndex::Reserve(std::size_t Cells)
{
    FCells.reserve(FCells.size() + Cells);
}

void TItemIndex::Add(const String& Key, TCell Cell)
{
    auto [It, Inserted] = FCells.try_emplace(Key);
    TCells& Cells = It->second;
    if (Inserted) {
        Cells.First = Cell;
        return;
    }
    if (Cell < Cells.First)
        std::swap(Cell, Cells.First);
    Cells.Others.insert(std::lower_bound(Cells.Others.begin(), Cells.Others.end(), Cell), Cell);
}

void TItemIndex::Remove(const String& Key, TCell Cell)
{
    const auto It = FCells.find(Key);
    if (It == FCells.end())
        return;
    TCells& Cells = It->second;
    if (Cells.First == Cell) {
        if (Cells.Others.empty()) {
            FCells.erase(It);
            return;
        }
        Cells.First = Cells.Others.front();
        Cells.Others.erase(Cells.Others.begin());
        return;
    }
    const auto Found = std::lower_bound(Cells.Others.begin(), Cells.Others.end(), Cell);
    if (Found != Cells.Others.end() && *Found == Cell)
        Cells.Others.erase(Found);
}

// --- The merge ---

void MergeCsvLines(TStringGrid& Grid, const std::vector<String>& Lines, TMergeTarget Target)
{
    if (Lines.size() < 2)
        return;
    TUpdateScope<TCustomGrid> Update(Grid);
    TMerge Merge(Grid, Target);
    // Every cell takes at least one byte of the lines: the index needs room for no more.
    std::size_t Bytes = 0;
    for (const String& Line : Lines)
        Bytes += Line.size();
    Merge.Languages(CsvFields(Lines[0]), std::min(Bytes, (Lines.size() - 1) * CsvFields(Lines[0]).size()));
    for (std::size_t I = 1; I < Lines.size(); ++I)
        Merge.Item(CsvFields(Lines[I]));
}
