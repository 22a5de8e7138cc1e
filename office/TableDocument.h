// The document model that the word-processor and spreadsheet stand-ins share: tables of cells,
// the word processor's documents (paragraphs and tables in order) and the spreadsheet's workbooks
// (named sheets). The file formats read and write these (RtfFormat, SpreadsheetXml, HtmlTables);
// the automation servers (WordApplication, WordBasic, ExcelApplication) work on them.
//
// Texts are the program's UTF-8 text; a line break inside a cell or paragraph is kept as it was
// given (CR LF, CR or LF).
#pragma once

#include "vcl/SysUtils.h"

#include <map>
#include <memory>
#include <utility>
#include <vector>

// A file the stand-ins cannot read: not of their formats, or damaged. The message says where.
VCL_EXCEPTION(EOfficeFileError, Exception);

// One cell: its text and its look. An empty font name is the document's default font.
struct TDocCell {
    String Text;
    bool Bold = false;
    String FontName;
};

// Cells by row and column, both counted from 1. Only cells that were written are stored, so a
// sheet addresses any cell within its limits without holding the empty ones, and a file can only
// make the table as large as the cells it names.
class TDocTable {
public:
    // The cell, or null when it was never written.
    const TDocCell* Find(Integer Row, Integer Col) const;
    // The cell, stored empty first when it was never written.
    TDocCell& At(Integer Row, Integer Col);
    // The shading of a row, as a colour index of the word processor (0: none).
    Integer RowShading(Integer Row) const;
    void SetRowShading(Integer Row, Integer ColorIndex);

    bool Empty() const { return FRows.empty(); }
    // The smallest and largest row and column that hold a stored cell; 0 for an empty table.
    Integer FirstRow() const;
    Integer LastRow() const;
    Integer FirstCol() const;
    Integer LastCol() const;
    // Every stored cell, row by row and within a row by column.
    template <class F> void ForEachCell(F Visit) const
    {
        for (const auto& [Row, Line] : FRows)
            for (const auto& [Col, Cell] : Line.Cells)
                Visit(Row, Col, Cell);
    }

private:
    struct TRow {
        // Sorted by column.
        std::vector<std::pair<Integer, TDocCell>> Cells;
        Integer Shading = 0;
    };
    std::map<Integer, TRow> FRows;
};

// A paragraph of a word-processor document, outside the tables.
struct TDocParagraph {
    String Text;
    bool Bold = false;
    String FontName;
};

// A table of a word-processor document: fixed dimensions, every cell addressable.
struct TWordTable {
    Integer RowCount = 0;
    Integer ColCount = 0;
    TDocTable Cells;
};
using TWordTablePtr = std::shared_ptr<TWordTable>;

// A word-processor document: its body as paragraphs and tables in order. Tables are shared, so
// that an automation object holding one stays valid while the body changes around it.
class TWordDocument {
public:
    struct TBlock {
        TDocParagraph Paragraph;
        TWordTablePtr Table; // set for a table, the paragraph unused then
    };
    std::vector<TBlock> Body;
    String DefaultFont = "Times New Roman";

    // A new document: one empty paragraph.
    TWordDocument();
    Integer ParagraphCount() const;
    Integer TableCount() const;
    // By 1-based number among the paragraphs (or tables); null when there is none.
    TDocParagraph* Paragraph(Integer Number);
    TWordTablePtr Table(Integer Number) const;
    // Where paragraph Number starts and ends in the document's characters: every paragraph and
    // cell takes its text and one mark.
    Integer ParagraphStart(Integer Number) const;
    Integer ParagraphEnd(Integer Number) const;
    // The numbers of the paragraphs that the characters [Start, End) touch, at least the one
    // holding Start (the last paragraph when Start lies beyond the end).
    std::vector<Integer> ParagraphsTouching(Integer Start, Integer End) const;
    // Replaces the paragraphs that the characters [Start, End) touch by a new table of that size
    // and returns it; at least one paragraph stays after a table.
    TWordTablePtr AddTable(Integer Start, Integer End, Integer Rows, Integer Cols);

private:
    Integer BlockLength(const TBlock& Block) const;
};

// A sheet of a spreadsheet workbook.
struct TWorksheet {
    String Name;
    TDocTable Cells;
};
using TWorksheetPtr = std::shared_ptr<TWorksheet>;

// A spreadsheet workbook: its sheets in order.
struct TWorkbook {
    std::vector<TWorksheetPtr> Sheets;
    String DefaultFont = "Arial";
};

// The largest table a sheet or a document may have; larger addresses are refused.
inline constexpr Integer MaxTableRows = 1048576;
inline constexpr Integer MaxTableCols = 16384;
