// The dictionary as comma-separated text: the lines the export writes, the fields of a line as
// the import reads them, the index of the item cells that the merge finds rows by, and the merge
// of such lines into the grid.
//
// A line holds a grid row's cells in column order, joined by ","; a cell holding a double quote,
// a comma or a character from 0 to 32 is quoted with its double quotes doubled, an empty cell is
// nothing, a row of one empty cell is two double quotes. CR and LF then become the characters 25
// and 26, so that a multi-line cell stays on its line. Fields are read with the framework's comma
// text, and 25 and 26 turned back into CR and LF.
#pragma once

#include "vcl/Grids.h"

#include <cstdint>
#include <vector>

// The comma-separated line of row ARow, and the whole file: every row's line ended by CR LF.
String CsvLine(const TStringGrid& Grid, Integer ARow);
String CsvText(const TStringGrid& Grid);

// The fields of a comma-separated line, with the characters 25 and 26 as CR and LF.
std::vector<String> CsvFields(const String& Line);
// The number of fields of a line, as CsvFields counts them.
Integer CsvFieldCount(const String& Line);

// The item cells (rows 1 onwards) of the grid's columns, by text ignoring case: which column
// holds a text first, from the left, and in it the first row. It follows the cells written
// through it (after each is written to the grid), so that rows merged in are found by the lines
// after them. A text's key is its upper-cased form (two texts are equal ignoring case exactly
// when their keys are).
//
// One flat table of open addressing holds every indexed cell by its key's hash (linear probing,
// a removal moving back the cells after it); a hash that matches is confirmed against the
// grid's cell, so that no key is stored.
class TItemIndex {
public:
    // Indexes the first Columns columns and the item rows 1 to Rows of the grid.
    TItemIndex(const TStringGrid& Grid, Integer Columns, Integer Rows);
    static String KeyOf(const String& Text);
    // The column and row of the first match; false when no item cell holds the text.
    bool Find(const String& Text, Integer& ACol, Integer& ARow) const { return FindKey(KeyOf(Text), ACol, ARow); }
    bool FindKey(const String& Key, Integer& ACol, Integer& ARow) const;
    // Cell (ACol, ARow) changes from OldText to NewText, or from the text of one key to another.
    void CellChanged(Integer ACol, Integer ARow, const String& OldText, const String& NewText)
    {
        KeyChanged(ACol, ARow, KeyOf(OldText), KeyOf(NewText));
    }
    void KeyChanged(Integer ACol, Integer ARow, const String& OldKey, const String& NewKey);

private:
    // A cell of the table; a free one has Row 0 (item rows start at 1).
    struct TSlot {
        std::uint32_t Hash = 0;
        Integer Col = 0;
        Integer Row = 0;
    };
    static std::uint32_t HashOf(const String& Key);
    std::size_t Home(std::uint32_t Hash) const { return Hash & (FSlots.size() - 1); }
    std::size_t Next(std::size_t Slot) const { return (Slot + 1) & (FSlots.size() - 1); }
    void Add(std::uint32_t Hash, Integer ACol, Integer ARow);
    void Remove(std::uint32_t Hash, Integer ACol, Integer ARow);
    // Room for Count cells at most four fifths full.
    void Grow(std::size_t Count);

    const TStringGrid& FGrid;
    std::vector<TSlot> FSlots; // a power of two of them
    std::size_t FUsed = 0;
};

// What the grid is the merge goes into: the start-up grid (no dictionary open) has an unnamed,
// empty column and row, which the first language and the first item take.
enum class TMergeTarget { Dictionary, StartupGrid };

// Merges comma-separated lines into the grid: line 1 names the languages (a language the grid
// lacks, ignoring case, gets a column at the right; a blank name's fields are ignored), every
// further line is an item: the first of its texts that an item cell holds (ignoring case, see
// TItemIndex) names the row it updates, every language of the line and of the grid being
// written; a line that finds none is appended. Fewer than two lines merge nothing. A failure
// raises; the rows merged before it stay.
void MergeCsvLines(TStringGrid& Grid, const std::vector<String>& Lines, TMergeTarget Target);
