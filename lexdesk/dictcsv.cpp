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

    // The rows grown ahead of the merge are cut off again, also when it failed.
    ~TMerge()
    {
        if (FGrownAhead)
            FGrid.SetRowCount(FRows + 1);
    }
    TMerge(const TMerge&) = delete;
    TMerge& operator=(const TMerge&) = delete;

    // The languages of the first line.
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

    // The grid grows by half its rows at a time, not by one row per line: each growth passes
    // over the grid's row array.
    Integer AppendRow()
    {
        if (FRows + 1 >= FGrid.RowCount()) {
            FGrid.SetRowCount(FRows + 2 + (FRows + 2) / 2);
            FGrownAhead = true;
        }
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
    bool FGrownAhead = false;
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

TItemIndex::TItemIndex(const TStringGrid& Grid, Integer Columns, Integer Rows) : FGrid(Grid)
{
    Grow(static_cast<std::size_t>(std::max(Columns, 0)) * static_cast<std::size_t>(std::max(Rows, 0)));
    for (Integer C = 0; C < Columns; ++C)
        for (Integer R = 1; R <= Rows; ++R)
            if (const std::string_view Text = Grid.CellView(C, R); !Text.empty())
                Add(HashOf(AnsiUpperCase(String(Text))), C, R);
}

String TItemIndex::KeyOf(const String& Text)
{
    return Text.empty() ? String() : AnsiUpperCase(Text);
}

std::uint32_t TItemIndex::HashOf(const String& Key)
{
    const std::size_t Hash = std::hash<String>()(Key);
    return static_cast<std::uint32_t>(Hash ^ (Hash >> 32));
}

// Every cell of the key's hash is looked at (the probe ends at a free slot), the first in column
// and row order that really holds the key being the answer.
bool TItemIndex::FindKey(const String& Key, Integer& ACol, Integer& ARow) const
{
    if (Key.empty())
        return false;
    const std::uint32_t Hash = HashOf(Key);
    bool Found = false;
    for (std::size_t I = Home(Hash); FSlots[I].Row != 0; I = Next(I)) {
        const TSlot& Slot = FSlots[I];
        if (Slot.Hash != Hash || (Found && std::make_pair(Slot.Col, Slot.Row) >= std::make_pair(ACol, ARow)))
            continue;
        if (!AnsiSameText(FGrid.Cells(Slot.Col, Slot.Row), Key))
            continue;
        ACol = Slot.Col;
        ARow = Slot.Row;
        Found = true;
    }
    return Found;
}

void TItemIndex::KeyChanged(Integer ACol, Integer ARow, const String& OldKey, const String& NewKey)
{
    if (OldKey == NewKey)
        return;
    if (!OldKey.empty())
        Remove(HashOf(OldKey), ACol, ARow);
    if (!NewKey.empty()) {
        Grow(FUsed + 1);
        Add(HashOf(NewKey), ACol, ARow);
    }
}

void TItemIndex::Grow(std::size_t Count)
{
    std::size_t Size = std::max<std::size_t>(FSlots.size(), 16);
    while (Count * 5 > Size * 4)
        Size *= 2;
    if (Size == FSlots.size())
        return;
    std::vector<TSlot> Old(Size);
    Old.swap(FSlots);
    FUsed = 0;
    for (const TSlot& Slot : Old)
        if (Slot.Row != 0)
            Add(Slot.Hash, Slot.Col, Slot.Row);
}

void TItemIndex::Add(std::uint32_t Hash, Integer ACol, Integer ARow)
{
    std::size_t I = Home(Hash);
    while (FSlots[I].Row != 0)
        I = Next(I);
    FSlots[I] = {Hash, ACol, ARow};
    ++FUsed;
}

// Each cell after the removed one whose probe passed through the freed slot moves back into it,
// so that no probe ends early.
void TItemIndex::Remove(std::uint32_t Hash, Integer ACol, Integer ARow)
{
    std::size_t I = Home(Hash);
    while (FSlots[I].Row != 0 && !(FSlots[I].Hash == Hash && FSlots[I].Col == ACol && FSlots[I].Row == ARow))
        I = Next(I);
    if (FSlots[I].Row == 0)
        return;
    for (std::size_t J = Next(I); FSlots[J].Row != 0; J = Next(J)) {
        const std::size_t Wanted = Home(FSlots[J].Hash);
        // J may move to I when its home does not lie in the cyclic range (I, J].
        const bool HomeBetween = I < J ? (Wanted > I && Wanted <= J) : (Wanted > I || Wanted <= J);
        if (!HomeBetween) {
            FSlots[I] = FSlots[J];
            I = J;
        }
    }
    FSlots[I] = TSlot();
    --FUsed;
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
