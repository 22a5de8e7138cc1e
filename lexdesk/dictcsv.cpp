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

    void Languages(const std::vector<String>& Names)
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
    }

    void Item(std::vector<String> Fields)
    {
        if (std::all_of(Fields.begin(), Fields.end(), IsBlankText))
            return;
        Fields.resize(FLanguageColumns.size());
        Integer FoundCol = 0;
        Integer FoundRow = 0;
        bool Found = false;
        for (std::size_t K = 0; K < Fields.size() && !Found; ++K)
            if (FLanguageColumns[K] >= 0 && !Fields[K].empty())
                Found = FIndex.Find(PreparedText(Fields[K]), FoundCol, FoundRow);
        const Integer Row = Found ? FoundRow : AppendRow();
        for (std::size_t K = 0; K < Fields.size(); ++K)
            if (FLanguageColumns[K] >= 0)
                Write(FLanguageColumns[K], Row, Found ? Fields[K] : PreparedText(Fields[K]));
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
        FIndex.AddColumn();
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
    FColumns.resize(static_cast<std::size_t>(Columns));
    for (Integer C = 0; C < Columns; ++C)
        for (Integer R = 1; R <= Rows; ++R)
            if (const String Text = Grid.Cells(C, R); !Text.empty())
                Add(FColumns[C], AnsiUpperCase(Text), R);
}

bool TItemIndex::Find(const String& Text, Integer& ACol, Integer& ARow) const
{
    if (Text.empty())
        return false;
    const String Key = AnsiUpperCase(Text);
    for (std::size_t C = 0; C < FColumns.size(); ++C)
        if (const auto It = FColumns[C].find(Key); It != FColumns[C].end()) {
            ACol = static_cast<Integer>(C);
            ARow = It->second.First;
            return true;
        }
    return false;
}

void TItemIndex::CellChanged(Integer ACol, Integer ARow, const String& OldText, const String& NewText)
{
    if (ACol < 0 || static_cast<std::size_t>(ACol) >= FColumns.size())
        return;
    TColumn& Column = FColumns[ACol];
    const String OldKey = OldText.empty() ? String() : AnsiUpperCase(OldText);
    const String NewKey = NewText.empty() ? String() : AnsiUpperCase(NewText);
    if (OldKey == NewKey)
        return;
    if (!OldKey.empty())
        Remove(Column, OldKey, ARow);
    if (!NewKey.empty())
        Add(Column, NewKey, ARow);
}

void TItemIndex::AddColumn()
{
    FColumns.emplace_back();
}

void TItemIndex::Add(TColumn& Column, const String& Key, Integer ARow)
{
    auto [It, Inserted] = Column.try_emplace(Key);
    TRows& Rows = It->second;
    if (Inserted) {
        Rows.First = ARow;
        return;
    }
    if (ARow < Rows.First)
        std::swap(ARow, Rows.First);
    Rows.Others.insert(std::lower_bound(Rows.Others.begin(), Rows.Others.end(), ARow), ARow);
}

void TItemIndex::Remove(TColumn& Column, const String& Key, Integer ARow)
{
    const auto It = Column.find(Key);
    if (It == Column.end())
        return;
    TRows& Rows = It->second;
    if (Rows.First == ARow) {
        if (Rows.Others.empty()) {
            Column.erase(It);
            return;
        }
        Rows.First = Rows.Others.front();
        Rows.Others.erase(Rows.Others.begin());
        return;
    }
    const auto Row = std::lower_bound(Rows.Others.begin(), Rows.Others.end(), ARow);
    if (Row != Rows.Others.end() && *Row == ARow)
        Rows.Others.erase(Row);
}

// --- The merge ---

void MergeCsvLines(TStringGrid& Grid, const std::vector<String>& Lines, TMergeTarget Target)
{
    if (Lines.size() < 2)
        return;
    TUpdateScope<TCustomGrid> Update(Grid);
    TMerge Merge(Grid, Target);
    Merge.Languages(CsvFields(Lines[0]));
    for (std::size_t I = 1; I < Lines.size(); ++I)
        Merge.Item(CsvFields(Lines[I]));
}
