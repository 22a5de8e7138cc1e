// The readers of the import that turn a table into comma-separated lines for the merge: the
// clipboard's text of a table, a word-processor document's first table and the spreadsheet's
// sheet "Exported strings", the last two through the programs' automation interfaces.
#pragma once

#include "dictexport.h"

#include <vector>

// The clipboard's text of a table (TAB between cells, CR LF after rows, character 11 for a line
// break and 28 for a TAB inside a cell) as comma-separated lines, every cell a quoted field; a
// line with fewer fields than the longest, when it is not the last, is joined with the next one
// by a line break (the characters 25 and 26), because a line break inside a cell split the row
// there.
std::vector<String> ClipboardTableLines(const String& Text);

// A cell's text as a quoted field: the characters from 0 to 32 at its ends removed (the cell
// mark with them), CR and LF as the characters 25 and 26, double quotes doubled.
String QuotedCellField(const String& CellText);

// The rows of table 1 of document 1 of the word processor's current interface, each cell read
// by selecting it. "Unknown data format!" when the document has no table or a table of one row.
std::vector<String> WordTableLines(const Variant& Word, const TFillProgress& Progress);
// The used range of the sheet "Exported strings" of workbook 1, each cell's displayed text.
// "Unknown data format!" when the spreadsheet gives no sheet or the range has fewer than two rows.
std::vector<String> ExcelSheetLines(const Variant& Excel, const TFillProgress& Progress);

// The message of a source that holds no dictionary.
inline const char* const UnknownDataFormat = "Unknown data format!";
