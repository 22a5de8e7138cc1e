/*
 * Converts a TWorkbook to and from the 2003 spreadsheet XML. The writer first walks every cell of
 * every sheet and gives each distinct pair of effective font and boldness a style id. It then
 * writes the Styles block, followed by each sheet's rows and cells, with an Index attribute only
 * where a row or column is skipped. The reader parses with libxml2 and accepts only a namespaced
 * Workbook root without a document type. It reads the styles first so the default font is known,
 * then fills each sheet's TDocTable through TDocTable::At, numbering rows and cells with
 * IndexAttribute.
 */
#include "SpreadsheetXml.h"

#include "XmlText.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <map>
#include <memory>

namespace {

// The writer maps both its default namespace and the ss prefix to this URI, and the reader matches
// elements and attributes only against it.
const char* const SheetNamespace = "urn:schemas-microsoft-com:office:spreadsheet";

// --- Writing ---

struct TStyleKey {
    // The effective font: the workbook's default when the cell has none, so a cell without a font
    // and a cell naming the default font share one style.
    String FontName;
    bool Bold;
    // Orders by font name, then by boldness, so the map and the written Styles list follow that
    // order; two keys are equal only when both parts match.
    bool operator<(const TStyleKey& Other) const
    {
        return FontName != Other.FontName ? FontName < Other.FontName : Bold < Other.Bold;
    }
};

// Returns the text escaped by AppendXmlText for use inside a double-quoted attribute value.
String Attribute(const String& Text)
{
    String Out;
    AppendXmlText(Out, Text, true, true);
    return Out;
}

// --- Reading ---

using TDocPtr = std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)>;

// True only for an element of this name in the format's namespace; an element of the same name
// with no namespace, or in another one, does not match.
bool IsElement(const xmlNode* Node, const char* Name)
{
    return Node->type == XML_ELEMENT_NODE && xmlStrcmp(Node->name, reinterpret_cast<const xmlChar*>(Name)) == 0 &&
           Node->ns && xmlStrcmp(Node->ns->href, reinterpret_cast<const xmlChar*>(SheetNamespace)) == 0;
}

// An attribute in the format's namespace, or without one; "" when absent.
String AttributeOf(const xmlNode* Node, const char* Name)
{
    const auto* XmlName = reinterpret_cast<const xmlChar*>(Name);
    // xmlGetNsProp returns a copy that the caller frees with xmlFree; the attribute without a
    // namespace is tried only when the namespaced one is absent.
    xmlChar* Value = xmlGetNsProp(Node, XmlName, reinterpret_cast<const xmlChar*>(SheetNamespace));
    if (!Value)
        Value = xmlGetNoNsProp(Node, XmlName);
    if (!Value)
        return String();
    String Text(reinterpret_cast<const char*>(Value));
    xmlFree(Value);
    return Text;
}

// The text of every text node below Node, in order; entity references are not followed.
void AppendText(const xmlNode* Node, String& Out)
{
    // Recurses into child elements, so markup inside Data still gives its text in document order;
    // comments and processing instructions add nothing.
    for (const xmlNode* Child = Node->children; Child; Child = Child->next) {
        if (Child->type == XML_TEXT_NODE || Child->type == XML_CDATA_SECTION_NODE) {
            if (Child->content)
                Out += reinterpret_cast<const char*>(Child->content);
        } else if (Child->type == XML_ELEMENT_NODE) {
            AppendText(Child, Out);
        }
    }
}

// A 1-based index attribute: at least After + 1 and at most Limit.
Integer IndexAttribute(const xmlNode* Node, Integer After, Integer Limit, const char* What)
{
    const String Text = AttributeOf(Node, "Index");
    // An absent index means the next position: After 3 gives 4.
    if (Text.empty())
        return After + 1;
    Integer Index;
    // The index must grow strictly and stay within Limit: with After 3, "3" or "2" throws, while
    // "6" is taken and leaves 4 and 5 empty. A text that is not an integer throws as well.
    if (!TryStrToInt(Text, Index) || Index <= After || Index > Limit)
        throw EOfficeFileError(String("The ") + What + " index \"" + Text + "\" on line " +
                               IntToStr(xmlGetLineNo(Node)) + " is out of order or beyond the sheet's limits");
    return Index;
}

// The look a style gives a cell as read; the writer's Font element carries only these two
// attributes.
struct TStyle {
    String FontName;
    bool Bold = false;
};

std::map<String, TStyle> ReadStyles(const xmlNode* Styles, TWorkbook& Workbook)
{
    std::map<String, TStyle> Result;
    // Each Style child yields one entry keyed by its ID. A later style with the same ID replaces
    // the earlier one, and a style without an ID is keyed by the empty text.
    for (const xmlNode* Style = Styles->children; Style; Style = Style->next) {
        if (!IsElement(Style, "Style"))
            continue;
        TStyle Read;
        for (const xmlNode* Part = Style->children; Part; Part = Part->next)
            if (IsElement(Part, "Font")) {
                Read.FontName = AttributeOf(Part, "FontName");
                Read.Bold = AttributeOf(Part, "Bold") == "1";
            }
        const String Id = AttributeOf(Style, "ID");
        // The Default style sets the workbook's font only when it names one, otherwise "Arial"
        // stays. ReadSpreadsheetXml reads the styles before any sheet so that this is already set.
        if (Id == "Default" && !Read.FontName.empty())
            Workbook.DefaultFont = Read.FontName;
        Result[Id] = Read;
    }
    return Result;
}

void ReadRow(const xmlNode* Row, Integer RowIndex, const std::map<String, TStyle>& Styles, const String& DefaultFont,
             TDocTable& Cells)
{
    // The column of the previous cell; it starts at 0, so a first cell without an Index lands in
    // column 1.
    Integer Col = 0;
    for (const xmlNode* Cell = Row->children; Cell; Cell = Cell->next) {
        if (!IsElement(Cell, "Cell"))
            continue;
        Col = IndexAttribute(Cell, Col, MaxTableCols, "cell");
        // At stores the cell even when it turns out to have no data, so every Cell element in the
        // file leaves a stored cell.
        TDocCell& Target = Cells.At(RowIndex, Col);
        // A StyleID not found among the styles leaves the cell not bold and in the default font.
        if (const auto Style = Styles.find(AttributeOf(Cell, "StyleID")); Style != Styles.end()) {
            Target.Bold = Style->second.Bold;
            // A font equal to the workbook default is left empty, which matches the writer
            // treating an empty font name as the default.
            if (Style->second.FontName != DefaultFont)
                Target.FontName = Style->second.FontName;
        }
        // Several Data elements in one cell are appended to one text.
        for (const xmlNode* Data = Cell->children; Data; Data = Data->next)
            if (IsElement(Data, "Data"))
                AppendText(Data, Target.Text);
        // A merged cell covers the columns after it.
        Integer Across;
        // Moves past the covered columns so that the next cell without an Index follows them:
        // column 2 with MergeAcross 3 puts the next cell in column 6. Col stays within
        // MaxTableCols, and after a merge that reaches the last column, a following cell without
        // an Index throws.
        if (TryStrToInt(AttributeOf(Cell, "MergeAcross"), Across) && Across > 0)
            Col = std::min(Col + Across, MaxTableCols);
    }
}

TWorksheetPtr ReadSheet(const xmlNode* Sheet, const std::map<String, TStyle>& Styles, const String& DefaultFont)
{
    auto Result = std::make_shared<TWorksheet>();
    Result->Name = AttributeOf(Sheet, "Name");
    for (const xmlNode* Table = Sheet->children; Table; Table = Table->next) {
        if (!IsElement(Table, "Table"))
            continue;
        // Row numbering restarts for each Table element, so a second Table in the same sheet
        // writes into the rows of the first and appends to the texts of the cells they share.
        Integer Row = 0;
        for (const xmlNode* Line = Table->children; Line; Line = Line->next) {
            if (!IsElement(Line, "Row"))
                continue;
            Row = IndexAttribute(Line, Row, MaxTableRows, "row");
            ReadRow(Line, Row, Styles, DefaultFont, Result->Cells);
        }
    }
    return Result;
}

} // namespace

String WriteSpreadsheetXml(const TWorkbook& Workbook)
{
    // First pass: the ids must all be known before the Styles block is written. Each new id is
    // derived from the map's size, so distinct keys get distinct ids.
    std::map<TStyleKey, String> StyleIds;
    for (const TWorksheetPtr& Sheet : Workbook.Sheets)
        Sheet->Cells.ForEachCell([&](Integer, Integer, const TDocCell& Cell) {
            const TStyleKey Key{Cell.FontName.empty() ? Workbook.DefaultFont : Cell.FontName, Cell.Bold};
            if (!StyleIds.count(Key))
                StyleIds[Key] = "s" + IntToStr(static_cast<Int64>(StyleIds.size()) + 21);
        });
    // The Default style always names the workbook's font, and the reader takes that back as
    // DefaultFont.
    String Out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                 "<Workbook xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\"\n"
                 " xmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\">\n"
                 " <Styles>\n"
                 "  <Style ss:ID=\"Default\" ss:Name=\"Normal\"><Font ss:FontName=\"" +
                 Attribute(Workbook.DefaultFont) + "\"/></Style>\n";
    // Styles are written in key order, not in the order the cells first used them.
    for (const auto& [Key, Id] : StyleIds) {
        Out += "  <Style ss:ID=\"" + Id + "\"><Font ss:FontName=\"" + Attribute(Key.FontName) + "\"";
        if (Key.Bold)
            Out += " ss:Bold=\"1\"";
        Out += "/></Style>\n";
    }
    Out += " </Styles>\n";
    for (const TWorksheetPtr& Sheet : Workbook.Sheets) {
        Out += " <Worksheet ss:Name=\"" + Attribute(Sheet->Name) + "\">\n  <Table>\n";
        // With LastRow and LastCol at 0, row 1 and column 1 count as the implicit next positions
        // and are written without an Index.
        Integer LastRow = 0;
        Integer LastCol = 0;
        bool RowOpen = false;
        Sheet->Cells.ForEachCell([&](Integer Row, Integer Col, const TDocCell& Cell) {
            // ForEachCell visits rows in ascending order, so a change of row closes the open Row
            // before the next one opens. A row with no stored cells is never written.
            if (Row != LastRow) {
                if (RowOpen)
                    Out += "</Row>\n";
                // An Index is written only after a gap: rows 1, 2 and 5 come out as Row, Row and
                // Row with ss:Index="5", which IndexAttribute reads back as the same numbers.
                Out += Row == LastRow + 1 ? "   <Row>" : "   <Row ss:Index=\"" + IntToStr(Row) + "\">";
                RowOpen = true;
                LastRow = Row;
                LastCol = 0;
            }
            // Columns follow the same rule within a row; LastCol is reset for each new row.
            Out += Col == LastCol + 1 ? "<Cell" : "<Cell ss:Index=\"" + IntToStr(Col) + "\"";
            LastCol = Col;
            // The key always exists from the first pass, so operator[] finds it and adds nothing.
            Out += " ss:StyleID=\"" + StyleIds[{Cell.FontName.empty() ? Workbook.DefaultFont : Cell.FontName, Cell.Bold}] +
                   "\"><Data ss:Type=\"String\">";
            // Every cell is written with the String data type whatever its text, so its content is
            // read back as plain text.
            AppendXmlText(Out, Cell.Text, false, true);
            Out += "</Data></Cell>";
        });
        // A sheet without cells is written as an empty Table with no Row.
        if (RowOpen)
            Out += "</Row>\n";
        Out += "  </Table>\n </Worksheet>\n";
    }
    Out += "</Workbook>\n";
    return Out;
}

TWorkbook ReadSpreadsheetXml(const String& Bytes)
{
    // NONET keeps libxml2 from loading anything over the network. NOERROR and NOWARNING silence
    // its reports, while the last error stays available to xmlGetLastError below.
    const int Options = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
    // xmlReadMemory takes an int length, so the size is capped at INT32_MAX and at most that many
    // bytes are parsed. The file name given is only what libxml2 calls the document.
    TDocPtr Document(xmlReadMemory(Bytes.data(), static_cast<int>(std::min<std::size_t>(Bytes.size(), INT32_MAX)),
                                   "workbook.xml", nullptr, Options),
                     &xmlFreeDoc);
    if (!Document) {
        // A failed parse is reported with libxml2's own message and line when it gives one.
        const xmlError* Error = xmlGetLastError();
        throw EOfficeFileError("The file is not a spreadsheet: " +
                               (Error && Error->message ? Trim(String(Error->message)) + " (line " + IntToStr(Error->line) + ")"
                                                        : String("it is not XML")));
    }
    // Any document type declaration, internal or external, is refused outright.
    if (Document->intSubset || Document->extSubset)
        throw EOfficeFileError("The file is not a spreadsheet: it declares a document type");
    const xmlNode* Root = xmlDocGetRootElement(Document.get());
    // A root named Workbook outside the format's namespace is refused as well.
    if (!Root || !IsElement(Root, "Workbook"))
        throw EOfficeFileError("The file is not a spreadsheet: its root is not a workbook");
    TWorkbook Workbook;
    std::map<String, TStyle> Styles;
    // Styles are read in a pass of their own before any sheet, so a Styles element placed after
    // the worksheets still applies. With several Styles elements, each replaces the map of the
    // previous one.
    for (const xmlNode* Child = Root->children; Child; Child = Child->next)
        if (IsElement(Child, "Styles"))
            Styles = ReadStyles(Child, Workbook);
    for (const xmlNode* Child = Root->children; Child; Child = Child->next)
        if (IsElement(Child, "Worksheet"))
            Workbook.Sheets.push_back(ReadSheet(Child, Styles, Workbook.DefaultFont));
    return Workbook;
}
