// "Word.Basic": the word processor's old basic automation interface, served in process. One
// object holds one document and an insertion point; its commands act there, as the word
// processor's macro commands do:
//   FileNew                              a new empty document
//   FileOpen(Name)                       opens an RTF document or the tables of an HTML page
//                                        (the name may come by reference)
//   FileSaveAs(Name, AddToMru)           saves the document as RTF under Name as given
//   TableInsertTable(NumColumns, NumRows, Format)
//                                        a table at the end of the document, the insertion
//                                        point in its first cell (Format is accepted, the
//                                        look is always the same)
//   TableSelectTable, StartOfRow         select the table; go to the first cell of the row
//   FormatFont(Font)                     the font of the text inserted from now on
//   Insert(Text)                         text at the insertion point
//   NextCell                             the next cell; after the last one a new row
//   EditSelectAll, EditCopy              select everything; copy the selection to the
//                                        clipboard as text: a table's cells with TAB between
//                                        them and CR LF after every row, a paragraph's text with
//                                        CR LF after it (the document's last paragraph without);
//                                        inside a cell a line break is character 11 and a TAB
//                                        character 28 (WordBasicCellTab), so that the TABs and
//                                        line ends of the text are the table's own
//   AppClose                             closes the word processor; every call after raises
#pragma once

#include "vcl/ComObj.h"

inline const char* const WordBasicProgID = "Word.Basic";
// What a TAB inside a table cell is in EditCopy's text.
inline constexpr char WordBasicCellTab = '\x1C';

const TAutoClass& WordBasicClass();
// The factory of its objects, and its registration in this program.
std::shared_ptr<TAutoObjectFactory> WordBasicFactory();
void RegisterWordBasic();
