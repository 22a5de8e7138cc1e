/*
 * Indexes each grid column lazily: a TColumnIndex maps upper-cased cell text to its rows, keeping
 * the smallest row in First so ItemRow answers without a scan. CurrentIndex rebuilds a column when
 * IsCurrent finds its cell-list pointer or change stamp moved. SetCell and AppendRow update an
 * index that was current before the write, then MarkCurrent stamps it again, so their own writes
 * force no rebuild. A column that was stale before a write is left to be rebuilt at its next
 * look-up.
 */
#include "dictlookup.h"

#include "mldict.h"

#include "vcl/SysUtils.h"

#include <algorithm>

namespace {

// Two texts are equal ignoring case exactly when their upper-cased forms are.
String KeyOf(const String& Text)
{
    // An empty text keeps the empty key, which every empty cell of a column shares.
    return Text.empty() ? String() : AnsiUpperCase(Text);
}

} // namespace

void TGridLookup::TColumnIndex::Add(const String& Key, Integer ARow)
{
    // try_emplace creates an entry only for a key not yet present.
    auto [It, Inserted] = Rows.try_emplace(Key);
    TRows& Entry = It->second;
    if (Inserted) {
        Entry.First = ARow;
    } else if (ARow < Entry.First) {
        Entry.Others.push_back(Entry.First);
        Entry.First = ARow;
    } else {
        Entry.Others.push_back(ARow);
    }
}

void TGridLookup::TColumnIndex::Remove(const String& Key, Integer ARow)
{
    auto It = Rows.find(Key);
    if (It == Rows.end())
        return;
    TRows& Entry = It->second;
    if (Entry.First == ARow) {
        if (Entry.Others.empty()) {
            Rows.erase(It);
            return;
        }
        // The smallest of Others is promoted and its slot filled from the back; for example, First
        // 3 with Others {9,5}, removing 3, gives First 5 and Others {9}.
        auto Next = std::min_element(Entry.Others.begin(), Entry.Others.end());
        Entry.First = *Next;
        *Next = Entry.Others.back();
        Entry.Others.pop_back();
        return;
    }
    auto Found = std::find(Entry.Others.begin(), Entry.Others.end(), ARow);
    if (Found != Entry.Others.end()) {
        *Found = Entry.Others.back();
        Entry.Others.pop_back();
    }
}

bool TGridLookup::IsCurrent(const TStringGrid& Grid, Integer ACol) const
{
    // A column outside the grid, or never indexed, counts as not current.
    if (ACol < 0 || ACol >= Grid.ColCount() || static_cast<std::size_t>(ACol) >= FColumns.size())
        return false;
    const TColumnIndex& Index = FColumns[ACol];
    const TStrings* Cells = Grid.Cols(ACol);
    // The pointer catches a column list that was replaced; the stamp catches edits to the same
    // list.
    return Index.Cells == Cells && Index.Stamp == Cells->ChangeStamp();
}

void TGridLookup::MarkCurrent(const TStringGrid& Grid, Integer ACol)
{
    TColumnIndex& Index = FColumns[ACol];
    Index.Cells = Grid.Cols(ACol);
    Index.Stamp = Index.Cells->ChangeStamp();
}

TGridLookup::TColumnIndex& TGridLookup::CurrentIndex(const TStringGrid& Grid, Integer ACol)
{
    if (IsCurrent(Grid, ACol))
        return FColumns[ACol];
    // FColumns grows to the grid's column count and never shrinks.
    if (FColumns.size() < static_cast<std::size_t>(Grid.ColCount()))
        FColumns.resize(static_cast<std::size_t>(Grid.ColCount()));
    TColumnIndex& Index = FColumns[ACol];
    Index.Rows.clear();
    const Integer RowCount = Grid.RowCount();
    Index.Rows.reserve(static_cast<std::size_t>(RowCount));
    // Row 0, the language name, is left out of the index.
    for (Integer R = 1; R < RowCount; ++R)
        Index.Add(KeyOf(String(Grid.CellView(ACol, R))), R);
    MarkCurrent(Grid, ACol);
    return Index;
}

Integer TGridLookup::LanguageColumn(const TStringGrid& Grid, const String& Name) const
{
    return TDictionary::IndexOfText(Grid.Rows(0), Name);
}

Integer TGridLookup::ItemRow(const TStringGrid& Grid, Integer ACol, const String& Text)
{
    const TColumnIndex& Index = CurrentIndex(Grid, ACol);
    auto It = Index.Rows.find(KeyOf(Text));
    return It == Index.Rows.end() ? -1 : It->second.First;
}

bool TGridLookup::IsItem(const TStringGrid& Grid, const String& Text)
{
    // Each column visited is rebuilt if stale; the loop stops at the first column holding the
    // text.
    for (Integer C = 0; C < Grid.ColCount(); ++C)
        if (ItemRow(Grid, C, Text) >= 0)
            return true;
    return false;
}

void TGridLookup::SetCell(TStringGrid& Grid, Integer ACol, Integer ARow, const String& Text)
{
    // Currency is taken before writing, because the write itself moves the stamp.
    const bool Current = IsCurrent(Grid, ACol);
    const String Old = Grid.Cells(ACol, ARow);
    Grid.SetCells(ACol, ARow, Text);
    // Row 0 is never indexed, and a stale index is rebuilt later anyway.
    if (!Current || ARow == 0)
        return;
    TColumnIndex& Index = FColumns[ACol];
    Index.Remove(KeyOf(Old), ARow);
    Index.Add(KeyOf(Text), ARow);
    MarkCurrent(Grid, ACol);
}

Integer TGridLookup::AppendRow(TStringGrid& Grid)
{
    // Currency is recorded before SetRowCount changes every column's stamp.
    std::vector<bool> Current(static_cast<std::size_t>(Grid.ColCount()));
    for (Integer C = 0; C < Grid.ColCount(); ++C)
        Current[C] = IsCurrent(Grid, C);
    const Integer Row = Grid.RowCount();
    Grid.SetRowCount(Row + 1);
    for (Integer C = 0; C < Grid.ColCount(); ++C)
        if (Current[C]) {
            // The new row's cells are empty, so they go under the empty key.
            FColumns[C].Add(String(), Row);
            MarkCurrent(Grid, C);
        }
    return Row;
}
