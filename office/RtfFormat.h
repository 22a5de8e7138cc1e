// Word-processor documents as RTF: the format the word-processor stand-ins save their ".doc"
// files in, and read back.
//
// The writer puts out every table with single borders, its cells' fonts, bold text and the rows'
// shading (the word processor's colour indexes 1 to 16 as the colour table), and every text in
// 7-bit characters: other characters as \u escapes, a line break (CR LF, CR or LF) as \line.
//
// The reader takes what this writer and ordinary word processors write: paragraphs and tables
// (\intbl paragraphs, \cell, \row; nested tables flattened into their cell), bold and fonts,
// row shading of the standard colours, \u and \' escapes (the ANSI code page 1252), and skips the
// destinations it does not know. A line break or a paragraph inside a cell reads as CR LF.
// Anything that does not start as RTF, or nests groups too deeply, raises EOfficeFileError; the
// work is linear in the input and allocates in proportion to it.
#pragma once

#include "TableDocument.h"

String WriteRtfDocument(const TWordDocument& Document);
TWordDocument ReadRtfDocument(const String& Bytes);
// Whether the bytes start as an RTF document does ("{\rtf", blanks before it allowed).
bool LooksLikeRtf(const String& Bytes);
