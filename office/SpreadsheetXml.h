// Spreadsheet workbooks as the spreadsheet XML of 2003: the format the spreadsheet stand-in saves
// its ".xls" files in, and reads back.
//
// The writer puts out every sheet with its cells typed as strings (so that a text starting with
// "=" stays a text), one style per font and boldness, and the workbook's default font; a CR or
// LF inside a cell is written as a character reference, so it survives. Characters that XML 1.0
// cannot hold (control characters other than TAB, CR and LF, and bytes that are not UTF-8) are
// written as U+FFFD.
//
// The reader takes the workbook element of that format: its styles (font name, bold), its sheets
// with their names, rows and cells (with their Index attributes), and each cell's data as text.
// A document with a document type declaration, another root, an index out of order or beyond
// the sheet's limits raises EOfficeFileError; nothing is fetched from the network.
#pragma once

#include "TableDocument.h"

String WriteSpreadsheetXml(const TWorkbook& Workbook);
TWorkbook ReadSpreadsheetXml(const String& Bytes);
