// Look-ups in the dictionary grid by text ignoring case, for the automation methods: the column
// of a language name, and in a column the first item row holding a text.
//
// Each column keeps an index of its item cells (rows 1 onwards) by upper-cased text, so that a
// look-up costs the same in a dictionary of a thousand items as in one of a hundred thousand. An
// index belongs to its column's cells as they were when it was built: the grid's column list
// counts every change of the column (cell edits, sorting, loading, columns moving), and a column
// whose count moved on is indexed again at its next look-up. The cells written through
// TGridLookup keep their columns' indexes current without that.
#pragma once

#include "vcl/Grids.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

class TGridLookup {
public:
    // The first column whose name (row 0) equals Name ignoring case; -1 when none does.
    Integer LanguageColumn(const TStringGrid& Grid, const String& Name) const;
    // The first item row (1 onwards) of column ACol holding Text ignoring case; -1 when none does.
    Integer ItemRow(const TStringGrid& Grid, Integer ACol, const String& Text);
    // Whether an item cell of any column holds Text ignoring case.
    bool IsItem(const TStringGrid& Grid, const String& Text);

    // Writes a cell, keeping the index of its column current.
    void SetCell(TStringGrid& Grid, Integer ACol, Integer ARow, const String& Text);
    // Appends an empty item row and answers its index.
    Integer AppendRow(TStringGrid& Grid);

private:
    // The rows of one text in one column; First is the smallest.
    struct TRows {
        Integer First = 0;
        std::vector<Integer> Others;
    };
    struct TColumnIndex {
        const TStrings* Cells = nullptr;
        std::uint64_t Stamp = 0;
        std::unordered_map<String, TRows> Rows;
        void Add(const String& Key, Integer ARow);
        void Remove(const String& Key, Integer ARow);
    };
    bool IsCurrent(const TStringGrid& Grid, Integer ACol) const;
    TColumnIndex& CurrentIndex(const TStringGrid& Grid, Integer ACol);
    void MarkCurrent(const TStringGrid& Grid, Integer ACol);

    std::vector<TColumnIndex> FColumns;
};
