// "Word.Application": the word processor's current automation interface, served in process.
//
// The application holds its documents (Documents: Add, Open, Item, Count); a document has its
// paragraphs (Add, Count, Item; a paragraph's Range), its tables (Add on a range with a number of
// rows and columns, Count, Item) and Range(Start, End), and is saved with SaveAs (as RTF). A
// table gives Cell(Row, Column) (its Range, Select), Rows (Count, Item; a row's Shading with
// BackgroundPatternColorIndex) and Columns (Count). A range has Start, End, Text, InsertAfter,
// Bold and Font (Name); the application's Selection is the range last selected, and the text of
// a cell's range ends with the cell mark CR and character 7. Visible and DisplayAlerts are kept
// (there is no window and nothing to ask); Quit closes every document unsaved, after which every
// call raises. Collections count from 1 and reach Item as their default member.
#pragma once

#include "vcl/ComObj.h"

inline const char* const WordApplicationProgID = "Word.Application";

const TAutoClass& WordApplicationClass();
// The factory of its objects, and its registration in this program.
std::shared_ptr<TAutoObjectFactory> WordApplicationFactory();
void RegisterWordApplication();
