// "Excel.Application": the spreadsheet's automation interface, served in process.
//
// The application holds its workbooks (Workbooks: Add with a template, Open, Item, Count); a
// workbook has its sheets (Worksheets: Item by number or by name, ignoring case; Count) and is
// saved with SaveAs (as the spreadsheet XML of 2003). A sheet has a Name, Cells(Row, Column) and
// UsedRange (the smallest block holding every cell written or formatted; A1 on an empty sheet).
// A range has its Value (the default member: what is put stays a text, a leading "=" too),
// Text, Font (Bold, Name), Row, Column and Rows and Columns with their Count. Visible and
// DisplayAlerts are kept (there is no window and nothing to ask); Quit closes every workbook
// unsaved, after which every call raises. Collections count from 1 and reach Item as their
// default member, so Workbooks(1) and Worksheets("Exported strings") work as the spreadsheet's
// clients write them.
#pragma once

#include "vcl/ComObj.h"

inline const char* const ExcelApplicationProgID = "Excel.Application";

const TAutoClass& ExcelApplicationClass();
// The factory of its objects, and its registration in this program.
std::shared_ptr<TAutoObjectFactory> ExcelApplicationFactory();
void RegisterExcelApplication();
