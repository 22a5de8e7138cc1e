/*
 * Implements the shared model of tables and word-processor documents. A TDocTable keeps a map from
 * row number to a row holding a vector of (column, cell) pairs sorted by column. A lookup is a map
 * find plus a binary search, and cells added left to right are appended without shifting. A
 * TWordDocument measures its body in characters, with one mark per paragraph and per cell plus one
 * per table row. Paragraph positions, the paragraphs a range touches and where AddTable puts a new
 * table are all derived from that measure.
 */
#include "TableDocument.h"

#include <algorithm>

// --- TDocTable ---

const TDocCell* TDocTable::Find(Integer Row, Integer Col) const
{
    // A row absent from the map means no cell of it was ever written.
    const auto Line = FRows.find(Row);
    if (Line == FRows.end())
        return nullptr;
    const auto& Cells = Line->second.Cells;
    // The binary search relies on the row's vector staying sorted by column, which At maintains.
    const auto It = std::lower_bound(Cells.begin(), Cells.end(), Col,
                                     [](const auto& Entry, Integer Key) { return Entry.first < Key; });
    return It != Cells.end() && It->first == Col ? &It->second : nullptr;
}

TDocCell& TDocTable::At(Integer Row, Integer Col)
{
    // FRows[Row] creates the row when it is missing.
    auto& Cells = FRows[Row].Cells;
    // Tables are filled row by row, left to right: the new cell goes at the end.
    if (Cells.empty() || Cells.back().first < Col)
        return Cells.emplace_back(Col, TDocCell()).second;
    // Here the column lies at or before the last stored one: an existing cell is returned as it
    // is, otherwise a new cell is inserted at its sorted place. Inserting can move the row's other
    // cells in memory, so a reference from an earlier At into the same row may no longer be valid.
    const auto It = std::lower_bound(Cells.begin(), Cells.end(), Col,
                                     [](const auto& Entry, Integer Key) { return Entry.first < Key; });
    if (It != Cells.end() && It->first == Col)
        return It->second;
    return Cells.emplace(It, Col, TDocCell())->second;
}

Integer TDocTable::RowShading(Integer Row) const
{
    const auto Line = FRows.find(Row);
    // 0 for a row that was never shaded.
    return Line == FRows.end() ? 0 : Line->second.Shading;
}

void TDocTable::SetRowShading(Integer Row, Integer ColorIndex)
{
    // Creates the row entry when it is missing. A row with only a shading is then a key of FRows:
    // Empty turns false and FirstRow and LastRow count it, while ForEachCell visits nothing for
    // it.
    FRows[Row].Shading = ColorIndex;
}

Integer TDocTable::FirstRow() const
{
    // The map is ordered by row, so its first and last keys are the extremes.
    return FRows.empty() ? 0 : FRows.begin()->first;
}

Integer TDocTable::LastRow() const
{
    return FRows.empty() ? 0 : FRows.rbegin()->first;
}

Integer TDocTable::FirstCol() const
{
    // 0 means no column found yet, which cannot clash with a real column since columns start at 1.
    // Only the front of each row is checked, because the vectors are sorted.
    Integer First = 0;
    for (const auto& [Row, Line] : FRows)
        if (!Line.Cells.empty() && (First == 0 || Line.Cells.front().first < First))
            First = Line.Cells.front().first;
    return First;
}

Integer TDocTable::LastCol() const
{
    Integer Last = 0;
    for (const auto& [Row, Line] : FRows)
        if (!Line.Cells.empty())
            Last = std::max(Last, Line.Cells.back().first);
    return Last;
}

// --- TWordDocument ---

TWordDocument::TWordDocument()
{
    // The body never starts empty, so paragraph 1 exists in every new document.
    Body.emplace_back();
}

Integer TWordDocument::ParagraphCount() const
{
    // A block counts as a paragraph whenever it holds no table.
    return static_cast<Integer>(std::count_if(Body.begin(), Body.end(), [](const TBlock& B) { return !B.Table; }));
}

Integer TWordDocument::TableCount() const
{
    return static_cast<Integer>(Body.size()) - ParagraphCount();
}

TDocParagraph* TWordDocument::Paragraph(Integer Number)
{
    Integer Seen = 0;
    // Number is 1-based and counts paragraphs only; 0, a negative number or one beyond the count
    // gives null.
    for (TBlock& Block : Body)
        if (!Block.Table && ++Seen == Number)
            return &Block.Paragraph;
    return nullptr;
}

TWordTablePtr TWordDocument::Table(Integer Number) const
{
    Integer Seen = 0;
    for (const TBlock& Block : Body)
        if (Block.Table && ++Seen == Number)
            return Block.Table;
    return nullptr;
}

Integer TWordDocument::BlockLength(const TBlock& Block) const
{
    // The text is counted in bytes of its UTF-8 form, plus one for the paragraph mark.
    if (!Block.Table)
        return static_cast<Integer>(Block.Paragraph.Text.size()) + 1;
    // Every cell's text and mark, and one mark at the end of every row.
    Integer Length = Block.Table->RowCount * (Block.Table->ColCount + 1);
    // Only stored cells add text: 2 rows, 3 columns and cells "ab" and "c" give 2 * 4 + 3 = 11.
    Block.Table->Cells.ForEachCell(
        [&](Integer, Integer, const TDocCell& Cell) { Length += static_cast<Integer>(Cell.Text.size()); });
    return Length;
}

Integer TWordDocument::ParagraphStart(Integer Number) const
{
    // Sums the lengths of every block before the paragraph, tables included; a Number beyond the
    // count gives the length of the whole body.
    Integer Position = 0;
    Integer Seen = 0;
    for (const TBlock& Block : Body) {
        if (!Block.Table && ++Seen == Number)
            return Position;
        Position += BlockLength(Block);
    }
    return Position;
}

Integer TWordDocument::ParagraphEnd(Integer Number) const
{
    // ParagraphStart walks the body once and the loop below walks it again to find the block; a
    // paragraph that does not exist gives an empty span at the end.
    const Integer Start = ParagraphStart(Number);
    Integer Seen = 0;
    for (const TBlock& Block : Body)
        if (!Block.Table && ++Seen == Number)
            return Start + BlockLength(Block);
    return Start;
}

std::vector<Integer> TWordDocument::ParagraphsTouching(Integer Start, Integer End) const
{
    std::vector<Integer> Numbers;
    const Integer Count = ParagraphCount();
    for (Integer N = 1; N <= Count; ++N) {
        const Integer First = ParagraphStart(N);
        const Integer Last = ParagraphEnd(N);
        // An empty range is widened to one character, so it touches the paragraph holding Start.
        // With paragraphs "ab" at [0, 3) and "c" at [3, 5), Start 3 and End 3 give paragraph 2
        // only.
        if (First < std::max(End, Start + 1) && Start < Last)
            Numbers.push_back(N);
    }
    // When nothing is touched, as for a range wholly inside a table or past the end, the last
    // paragraph is returned instead.
    if (Numbers.empty() && Count > 0)
        Numbers.push_back(Count);
    return Numbers;
}

TWordTablePtr TWordDocument::AddTable(Integer Start, Integer End, Integer Rows, Integer Cols)
{
    auto Table = std::make_shared<TWordTable>();
    Table->RowCount = Rows;
    Table->ColCount = Cols;
    // The blocks the range touches: from the one holding Start to the one holding End - 1.
    std::size_t First = Body.size();
    std::size_t Last = Body.size();
    Integer Position = 0;
    for (std::size_t I = 0; I < Body.size(); ++I) {
        const Integer Next = Position + BlockLength(Body[I]);
        // First is the first block ending after Start. With blocks of lengths 3, 2 and 4 (ending
        // at 3, 5 and 9), Start 4 and End 6 give First 1 and Last 2.
        if (First == Body.size() && Start < Next)
            First = I;
        // The last block closes the span when the range runs past the body.
        if (First != Body.size() && (End <= Next || I + 1 == Body.size())) {
            Last = I;
            break;
        }
        Position = Next;
    }
    // A Start beyond the body puts the table at the last block.
    if (First == Body.size()) {
        First = Last = Body.size() - 1;
    }
    // Only paragraphs are replaced; tables inside the range stay.
    std::vector<TBlock> Kept;
    for (std::size_t I = 0; I < Body.size(); ++I) {
        // The new table takes the place of block First. Paragraphs from First to Last are dropped,
        // and tables among them are kept after the new table.
        if (I == First) {
            TBlock Block;
            Block.Table = Table;
            Kept.push_back(std::move(Block));
        }
        if (I < First || I > Last || Body[I].Table)
            Kept.push_back(std::move(Body[I]));
    }
    Body = std::move(Kept);
    // A table never ends the body, so a paragraph always follows the last table.
    if (Body.back().Table)
        Body.emplace_back();
    return Table;
}
