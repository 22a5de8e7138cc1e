// The exports of the dictionary in the grid that are not comma-separated text: the HTML table
// and the XML file the program writes, and the filling of a word-processor table or a
// spreadsheet through those programs' automation interfaces. Every grid row (row 0, the language
// names, included) and every column, hidden ones too, is exported; FontNames holds each column's
// font name.
//
// HTML and XML are well-formed: "&", "<" and ">" are escaped in text, double quotes too in
// attribute values, the font face is quoted, and characters XML cannot hold (control characters
// other than TAB, CR and LF, and bytes that are not UTF-8) become U+FFFD. In HTML each line
// break of a cell (CR LF, CR or LF) is a <br>, and each TAB stands in a span whose white space
// is kept (a browser shows a TAB of plain text as a blank). An XML element is named after its language, with
// every character that cannot stand in a name replaced by "_" and a "_" put before a first
// character that cannot start one ("LANGUAGE N1" gives LANGUAGE_N1). Both files keep the lines
// the dictionary manager has always written; the XML file's lines stand inside one root element
// "dictionary", so that it is one document.
#pragma once

#include "vcl/Grids.h"
#include "vcl/Variants.h"

#include <functional>
#include <vector>

// Reported while a table is filled: rows done of all rows.
using TFillProgress = std::function<void(Integer RowsDone, Integer Rows)>;

// The HTML file's text; Title is the file's name without folder and extension.
String HtmlText(const TStringGrid& Grid, const std::vector<String>& FontNames, const String& Title);
// The XML file's text; the date line carries DateText and, as its FMT attribute, the format it
// was made with.
String XmlText(const TStringGrid& Grid, const String& DateFormat, const String& DateText);
String XmlElementName(const String& LanguageName);

// Fills a new document of the word processor's current interface ("Word.Application") with a
// table of the grid: the header row bold and shaded, the other rows in their columns' fonts.
void FillWordApplicationTable(const Variant& Word, const TStringGrid& Grid, const std::vector<String>& FontNames,
                              const TFillProgress& Progress);
// The same through the old basic interface ("Word.Basic"); the header row keeps the document's
// font.
void FillWordBasicTable(const Variant& WordBasic, const TStringGrid& Grid, const std::vector<String>& FontNames,
                        const TFillProgress& Progress);
// Fills the sheet "Exported strings" of a new workbook of the spreadsheet: the header row bold,
// the other rows in their columns' fonts. The current interface also hides the spreadsheet.
void FillExcelSheet(const Variant& Excel, const TStringGrid& Grid, const std::vector<String>& FontNames,
                    bool CurrentInterface, const TFillProgress& Progress);
