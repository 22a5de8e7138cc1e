// The tables of an HTML page, read into a word-processor document (through libxml2's HTML parser,
// which takes any page a browser would show, however malformed).
//
// Each table of the page becomes a table of the document, in order; a table inside a table's
// cell is part of that cell's text. Rows are the table's tr elements (also inside thead, tbody
// and tfoot), cells their td and th elements; a cell spanning columns takes its place and leaves
// the columns it covers empty. Text outside the tables is not kept.
//
// A cell's text follows HTML's whitespace rules: runs of blanks, tabs and line breaks are one
// space, blanks at the start and end of the cell and around a line break go, a <br> is a line
// break (CR LF), and so is the start of a paragraph, division, list item or nested row after
// text. Inside a pre element or an element styled "white-space: pre" (or pre-wrap,
// break-spaces) every blank and tab is kept and each line break is one. A cell is bold when text in it is bold (b, strong, th) and takes the font face of its
// first text. The page is read as UTF-8 unless it declares a character set of its own.
#pragma once

#include "TableDocument.h"

TWordDocument ReadHtmlTables(const String& Bytes);
// Whether the bytes look like an HTML page (an html, head, body or table tag near the start).
bool LooksLikeHtml(const String& Bytes);
