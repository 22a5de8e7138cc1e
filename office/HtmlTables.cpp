/*
 * Reads the tables of an HTML page into a TWordDocument, one block per table that lies in no other
 * table. ReadHtmlTables parses the bytes with libxml's forgiving HTML parser and walks the tree to
 * the outermost table elements. TableOf turns each of their rows into numbered cells through
 * AddRow. CellOf flattens everything below a cell, nested tables included, into one text through
 * TCellText, which collapses white space as HTML does and carries bold and the font face down from
 * enclosing elements. Walks use explicit stacks, pushing children last-first so that they pop in
 * document order.
 */
#include "HtmlTables.h"

#include <libxml/HTMLparser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <cctype>
#include <memory>

namespace {

using TDocPtr = std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)>;

bool IsNamed(const xmlNode* Node, const char* Name)
{
    // Compared ignoring case, because HTML tags may be written in any case.
    return Node->type == XML_ELEMENT_NODE && xmlStrcasecmp(Node->name, reinterpret_cast<const xmlChar*>(Name)) == 0;
}

bool IsAnyOf(const xmlNode* Node, std::initializer_list<const char*> Names)
{
    return std::any_of(Names.begin(), Names.end(), [&](const char* Name) { return IsNamed(Node, Name); });
}

String AttributeOf(const xmlNode* Node, const char* Name)
{
    // xmlGetProp returns a copy that must be freed; a missing attribute reads as an empty string.
    xmlChar* Value = xmlGetProp(Node, reinterpret_cast<const xmlChar*>(Name));
    if (!Value)
        return String();
    String Text(reinterpret_cast<const char*>(Value));
    xmlFree(Value);
    return Text;
}

bool IsHtmlSpace(char Ch)
{
    return Ch == ' ' || Ch == '\t' || Ch == '\n' || Ch == '\r' || Ch == '\f';
}

// Gathers a cell's text under HTML's whitespace rules.
class TCellText {
public:
    // With KeepWhiteSpace every character counts as it is, and each line break (CR LF, CR or LF)
    // is one.
    void AddText(const char* Text, bool Bold, const String& Face, bool KeepWhiteSpace)
    {
        for (const char* P = Text; *P; ++P) {
            if (KeepWhiteSpace && (*P == '\r' || *P == '\n')) {
                // CR LF counts as one break, not two.
                if (*P == '\r' && P[1] == '\n')
                    ++P;
                LineBreak();
                continue;
            }
            if (!KeepWhiteSpace && IsHtmlSpace(*P)) {
                // A run of white space becomes one pending blank. It is written only before the
                // next character, never at a line's start or at the end: "  a \n b " gives "a b".
                FPendingSpace = !FAtLineStart;
                continue;
            }
            if (FPendingSpace)
                FCell.Text += ' ';
            FPendingSpace = false;
            FAtLineStart = false;
            // The face in effect at the first character written becomes the cell's font; later
            // faces are ignored.
            if (!FHasLook) {
                FHasLook = true;
                FCell.FontName = Face;
            }
            // One bold character makes the whole cell bold.
            FCell.Bold = FCell.Bold || Bold;
            FCell.Text += *P;
        }
    }
    void LineBreak()
    {
        FCell.Text += "\r\n";
        FPendingSpace = false;
        FAtLineStart = true;
    }
    // Text that follows stands apart from what stands before it.
    void Separate() { FPendingSpace = !FAtLineStart; }
    // A block starts: on a line of its own when text stands before it.
    void BlockStart()
    {
        if (!FAtLineStart)
            LineBreak();
    }
    TDocCell Take() { return std::move(FCell); }

private:
    TDocCell FCell;
    bool FPendingSpace = false;
    bool FAtLineStart = true;
    bool FHasLook = false;
};

// Whether an element keeps the white space of its text: a pre element, or a style whose
// white-space is pre, pre-wrap or break-spaces.
bool KeepsWhiteSpace(const xmlNode* Node)
{
    if (IsNamed(Node, "pre"))
        return true;
    String Style;
    // Blanks are dropped and letters lowered, so "White-Space: Pre" is found as "white-space:pre".
    for (char Ch : AttributeOf(Node, "style"))
        if (!IsHtmlSpace(Ch))
            Style += static_cast<char>(std::tolower(static_cast<unsigned char>(Ch)));
    const std::size_t At = Style.find("white-space:");
    if (At == String::npos)
        return false;
    // 12 is the length of "white-space:". Without a following ';', the value runs to the end of
    // the style.
    const String Value = Style.substr(At + 12, Style.find(';', At) - At - 12);
    return Value == "pre" || Value == "pre-wrap" || Value == "break-spaces";
}

// The text below a cell, walked without recursion (pages nest deeply).
TDocCell CellOf(const xmlNode* Cell)
{
    struct TStep {
        const xmlNode* Node;
        bool Bold;
        String Face;
        bool KeepWhiteSpace;
    };
    TCellText Text;
    std::vector<TStep> Pending;
    // A th cell starts bold, and every node below it inherits that.
    const bool HeaderCell = IsNamed(Cell, "th");
    for (const xmlNode* Child = Cell->last; Child; Child = Child->prev)
        Pending.push_back({Child, HeaderCell, String(), false});
    while (!Pending.empty()) {
        TStep Step = std::move(Pending.back());
        Pending.pop_back();
        const xmlNode* Node = Step.Node;
        if (Node->type == XML_TEXT_NODE || Node->type == XML_CDATA_SECTION_NODE) {
            if (Node->content)
                Text.AddText(reinterpret_cast<const char*>(Node->content), Step.Bold, Step.Face, Step.KeepWhiteSpace);
            continue;
        }
        // Script and style elements are skipped together with everything inside them.
        if (Node->type != XML_ELEMENT_NODE || IsAnyOf(Node, {"script", "style"}))
            continue;
        if (IsNamed(Node, "br")) {
            Text.LineBreak();
            continue;
        }
        // Paragraphs and rows of nested tables start a new line; nested cells are set off from
        // what precedes them by one blank.
        if (IsAnyOf(Node, {"p", "div", "li", "tr", "table"}))
            Text.BlockStart();
        else if (IsAnyOf(Node, {"td", "th"}))
            Text.Separate();
        const bool Bold = Step.Bold || IsAnyOf(Node, {"b", "strong", "th"});
        String Face = Step.Face;
        if (IsNamed(Node, "font"))
            if (String Named = AttributeOf(Node, "face"); !Named.empty())
                Face = std::move(Named);
        const bool KeepWhiteSpace = Step.KeepWhiteSpace || KeepsWhiteSpace(Node);
        for (const xmlNode* Child = Node->last; Child; Child = Child->prev)
            Pending.push_back({Child, Bold, Face, KeepWhiteSpace});
    }
    return Text.Take();
}

void AddRow(const xmlNode* Row, TWordTable& Table)
{
    // The limit is checked before counting, so a table stops with an error rather than growing
    // past MaxTableRows.
    if (Table.RowCount >= MaxTableRows)
        throw EOfficeFileError("The page's table has more than " + IntToStr(MaxTableRows) + " rows");
    const Integer RowNumber = ++Table.RowCount;
    Integer Col = 0;
    for (const xmlNode* Cell = Row->children; Cell; Cell = Cell->next) {
        // Children that are not cells, such as white space between them, are skipped, as are cells
        // beyond MaxTableCols.
        if (!IsAnyOf(Cell, {"td", "th"}) || Col >= MaxTableCols)
            continue;
        ++Col;
        TDocCell Read = CellOf(Cell);
        // Only cells with text, bold or a font are stored, but empty ones still take their column
        // number.
        if (!Read.Text.empty() || Read.Bold || !Read.FontName.empty())
            Table.Cells.At(RowNumber, Col) = std::move(Read);
        Integer Span;
        // A span moves the next cell right: a colspan of 3 at column 2 puts the next cell at
        // column 5, and never past MaxTableCols.
        if (TryStrToInt(Trim(AttributeOf(Cell, "colspan")), Span) && Span > 1)
            Col = std::min(Col + Span - 1, MaxTableCols);
    }
    Table.ColCount = std::max(Table.ColCount, Col);
}

TWordTablePtr TableOf(const xmlNode* Element)
{
    auto Table = std::make_shared<TWordTable>();
    for (const xmlNode* Child = Element->children; Child; Child = Child->next) {
        // Rows are taken directly or from thead, tbody and tfoot; rows of nested tables become
        // cell text in CellOf instead.
        if (IsNamed(Child, "tr"))
            AddRow(Child, *Table);
        else if (IsAnyOf(Child, {"thead", "tbody", "tfoot"}))
            for (const xmlNode* Row = Child->children; Row; Row = Row->next)
                if (IsNamed(Row, "tr"))
                    AddRow(Row, *Table);
    }
    return Table;
}

bool DeclaresCharset(const String& Bytes)
{
    // With a UTF-16 byte order mark or a charset declaration, libxml is left to find the encoding;
    // otherwise UTF-8 is assumed.
    if (Bytes.size() >= 2 && ((Bytes[0] == '\xFF' && Bytes[1] == '\xFE') || (Bytes[0] == '\xFE' && Bytes[1] == '\xFF')))
        return true;
    return Pos("CHARSET", UpperCase(Bytes.substr(0, 2048))) > 0;
}

} // namespace

bool LooksLikeHtml(const String& Bytes)
{
    const String Head = LowerCase(Bytes.substr(0, 2048));
    for (const char* Tag : {"<html", "<!doctype html", "<head", "<body", "<table"})
        if (Head.find(Tag) != String::npos)
            return true;
    return false;
}

TWordDocument ReadHtmlTables(const String& Bytes)
{
    const int Options = HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET;
    // libxml takes an int length, so the size is clamped to INT32_MAX.
    TDocPtr Page(htmlReadMemory(Bytes.data(), static_cast<int>(std::min<std::size_t>(Bytes.size(), INT32_MAX)),
                                "page.html", DeclaresCharset(Bytes) ? nullptr : "UTF-8", Options),
                 &xmlFreeDoc);
    TWordDocument Document;
    Document.Body.clear();
    if (Page) {
        // The tables outside tables, in document order, found without recursion.
        std::vector<const xmlNode*> Pending;
        for (const xmlNode* Child = Page->last; Child; Child = Child->prev)
            Pending.push_back(Child);
        while (!Pending.empty()) {
            const xmlNode* Node = Pending.back();
            Pending.pop_back();
            // The walk does not enter a table, so tables inside it reach the document only as cell
            // text.
            if (IsNamed(Node, "table")) {
                TWordDocument::TBlock Block;
                Block.Table = TableOf(Node);
                // A table without any row adds no block.
                if (Block.Table->RowCount > 0)
                    Document.Body.push_back(std::move(Block));
                continue;
            }
            if (Node->type == XML_ELEMENT_NODE || Node->type == XML_HTML_DOCUMENT_NODE)
                for (const xmlNode* Child = Node->last; Child; Child = Child->prev)
                    Pending.push_back(Child);
        }
    }
    // Body always ends with one default block, so a page without tables still yields a block.
    Document.Body.emplace_back();
    return Document;
}
