/*
 * Serves the "Word.Basic" automation object. Each TWordBasic holds one document, the table last
 * inserted, a row and column in it, a font for inserted text, a select-all flag and a closed flag.
 * Each command first checks the closed flag. While FTable is set, Insert writes into the cell at
 * FRow and FCol; FileNew, FileOpen and AppClose clear it, so Insert goes back to the last
 * paragraph. WordBasicClass binds the commands to dispatch numbers 1 to 12, which the factory and
 * the registration use.
 */
#include "WordBasic.h"

#include "TableDocument.h"
#include "WordFiles.h"

#include "vcl/Clipbrd.h"

namespace {

class TWordBasic : public TAutoObject {
public:
    TWordBasic() : TAutoObject(WordBasicClass()) {}

    void FileNew()
    {
        CheckRunning();
        FDocument = TWordDocument();
        FTable.reset();
        FAllSelected = false;
    }
    void FileOpen(const String& Name)
    {
        CheckRunning();
        // The file is loaded into a local first, so a load that raises leaves the current
        // document, table and insertion point as they were.
        TWordDocument Opened = LoadWordDocument(Name);
        FDocument = std::move(Opened);
        FTable.reset();
        FAllSelected = false;
    }
    void FileSaveAs(const String& Name, const Variant&)
    {
        CheckRunning();
        SaveWordDocument(FDocument, Name);
    }
    void TableInsertTable(Integer NumColumns, Integer NumRows, const Variant&)
    {
        CheckRunning();
        // Both counts must lie in 1..the maximum; the same row limit stops NextCell from growing
        // the table further.
        if (NumColumns < 1 || NumColumns > MaxTableCols || NumRows < 1 || NumRows > MaxTableRows)
            throw Exception("Value out of range");
        const Integer Last = FDocument.ParagraphCount();
        // The table is added on the range of the document's last paragraph, and the insertion
        // point moves to its first cell.
        FTable = FDocument.AddTable(FDocument.ParagraphStart(Last), FDocument.ParagraphEnd(Last), NumRows, NumColumns);
        FRow = FCol = 1;
        FAllSelected = false;
    }
    void TableSelectTable()
    {
        // Raises when no table has been inserted, and otherwise changes nothing.
        CurrentTable();
    }
    void StartOfRow()
    {
        CurrentTable();
        FCol = 1;
    }
    void FormatFont(const String& Font)
    {
        CheckRunning();
        FFont = Font;
    }
    void Insert(const String& Text)
    {
        CheckRunning();
        if (FTable) {
            TDocCell& Cell = FTable->Cells.At(FRow, FCol);
            Cell.Text += Text;
            // The font is set only once a FormatFont has given a name, and then it becomes the
            // font of the whole cell or paragraph, not only of the text just added.
            if (!FFont.empty())
                Cell.FontName = FFont;
        } else {
            TDocParagraph& Paragraph = *FDocument.Paragraph(FDocument.ParagraphCount());
            Paragraph.Text += Text;
            if (!FFont.empty())
                Paragraph.FontName = FFont;
        }
    }
    void NextCell()
    {
        TWordTable& Table = CurrentTable();
        // In a table of 2 rows and 3 columns, NextCell from (1,3) gives (2,1). From (2,3), FRow
        // becomes 3, which is past RowCount 2, so the table grows to 3 rows.
        if (++FCol <= Table.ColCount)
            return;
        FCol = 1;
        if (++FRow > Table.RowCount) {
            if (Table.RowCount >= MaxTableRows)
                throw Exception("The table cannot grow");
            ++Table.RowCount;
        }
    }
    void EditSelectAll()
    {
        CheckRunning();
        FAllSelected = true;
    }
    void EditCopy()
    {
        CheckRunning();
        // The flag is set only by EditSelectAll and cleared by FileNew, FileOpen and
        // TableInsertTable.
        if (!FAllSelected)
            throw Exception("The EditCopy command is not available because nothing is selected");
        Clipboard()->SetAsText(DocumentText());
    }
    void AppClose()
    {
        CheckRunning();
        // The closed state is never reset, and the document is dropped without saving.
        FClosed = true;
        FDocument = TWordDocument();
        FTable.reset();
    }

private:
    void CheckRunning() const
    {
        if (FClosed)
            throw Exception("The word processor has been closed");
    }
    TWordTable& CurrentTable()
    {
        CheckRunning();
        if (!FTable)
            throw Exception("The insertion point is not in a table");
        return *FTable;
    }
    // A line break inside a cell goes to the clipboard as the word processor's line-break
    // character (11), so that every line of the clipboard's text is one row of the table, and a
    // TAB as WordBasicCellTab, so that every TAB of a line is a cell's end.
    static String CellClipboardText(const String& CellText)
    {
        String Text;
        Text.reserve(CellText.size());
        for (std::size_t I = 0; I < CellText.size(); ++I) {
            const char C = CellText[I];
            // A CR LF pair becomes a single character 11. For example "a\r\nb\tc" becomes "a",
            // character 11, "b", WordBasicCellTab, "c".
            if (C == '\r' && I + 1 < CellText.size() && CellText[I + 1] == '\n')
                ++I;
            Text += C == '\r' || C == '\n' ? '\x0B' : C == '\t' ? WordBasicCellTab : C;
        }
        return Text;
    }
    String DocumentText() const
    {
        String Text;
        for (std::size_t I = 0; I < FDocument.Body.size(); ++I) {
            const TWordDocument::TBlock& Block = FDocument.Body[I];
            // CR LF separates paragraphs, but none follows the body's last block when it is a
            // paragraph; each table row, even the last, ends with CR LF.
            if (!Block.Table) {
                Text += Block.Paragraph.Text;
                if (I + 1 < FDocument.Body.size())
                    Text += "\r\n";
                continue;
            }
            for (Integer Row = 1; Row <= Block.Table->RowCount; ++Row) {
                for (Integer Col = 1; Col <= Block.Table->ColCount; ++Col) {
                    if (Col > 1)
                        Text += '\t';
                    // A cell that Find does not return adds no text, but its TABs remain. An empty
                    // row of 3 columns gives TAB TAB CR LF.
                    if (const TDocCell* Cell = Block.Table->Cells.Find(Row, Col))
                        Text += CellClipboardText(Cell->Text);
                }
                Text += "\r\n";
            }
        }
        return Text;
    }

    TWordDocument FDocument;
    TWordTablePtr FTable;
    Integer FRow = 1;
    Integer FCol = 1;
    String FFont;
    bool FAllSelected = false;
    bool FClosed = false;
};

} // namespace

const TAutoClass& WordBasicClass()
{
    // Built once, on the first call; the parameter names let callers pass the arguments by name.
    static const TAutoClass Class =
        TAutoClass(WordBasicProgID)
            .ClassID("{7C1E0B52-3A64-4F0B-8D21-5B6E7A8C9D02}")
            .Description("Word processor stand-in, basic interface")
            .Method("FileNew", 1, &TWordBasic::FileNew)
            .Method("FileOpen", 2, &TWordBasic::FileOpen, {"Name"})
            .Method("FileSaveAs", 3, &TWordBasic::FileSaveAs, {"Name", "AddToMru"})
            .Method("TableInsertTable", 4, &TWordBasic::TableInsertTable, {"NumColumns", "NumRows", "Format"})
            .Method("TableSelectTable", 5, &TWordBasic::TableSelectTable)
            .Method("StartOfRow", 6, &TWordBasic::StartOfRow)
            .Method("FormatFont", 7, &TWordBasic::FormatFont, {"Font"})
            .Method("Insert", 8, &TWordBasic::Insert, {"Text"})
            .Method("NextCell", 9, &TWordBasic::NextCell)
            .Method("EditSelectAll", 10, &TWordBasic::EditSelectAll)
            .Method("EditCopy", 11, &TWordBasic::EditCopy)
            .Method("AppClose", 12, &TWordBasic::AppClose);
    return Class;
}

std::shared_ptr<TAutoObjectFactory> WordBasicFactory()
{
    return TAutoObjectFactory::Of<TWordBasic>(WordBasicClass());
}

void RegisterWordBasic()
{
    RegisterInprocServer(WordBasicFactory());
}
