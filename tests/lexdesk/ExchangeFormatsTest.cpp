// The export and import formats of the dictionary manager: comma-separated lines written and
// read, the merge of lines into the grid and the search for a line's row, the HTML and XML
// files, and the lines made of a table on the clipboard.
#include "LexDeskTestSupport.h"

#include "dictcsv.h"
#include "dictexport.h"
#include "dictimport.h"

#include "vcl/Stream.h"

#include <libxml/HTMLparser.h>
#include <libxml/parser.h>

namespace {

using TRows = std::vector<std::vector<String>>;

// Builds an unowned grid that holds Rows exactly, header row included. The column count comes from
// Rows[0], so an empty Rows throws std::out_of_range from at(0).
std::unique_ptr<TStringGrid, TFreeDeleter> GridOf(const TRows& Rows)
{
    std::unique_ptr<TStringGrid, TFreeDeleter> Grid(new TStringGrid(nullptr));
    Grid->SetColCount(static_cast<Integer>(Rows.at(0).size()));
    Grid->SetRowCount(static_cast<Integer>(Rows.size()));
    // SetCells takes the column before the row, hence C then R.
    for (std::size_t R = 0; R < Rows.size(); ++R)
        for (std::size_t C = 0; C < Rows[R].size(); ++C)
            Grid->SetCells(static_cast<Integer>(C), static_cast<Integer>(R), Rows[R][C]);
    return Grid;
}

String Golden(const String& Name)
{
    // Golden files are read as raw bytes, so line ends and escaping are compared exactly.
    return ReadFileBytes(String(TML_TEST_DATA) + "/exchange/" + Name);
}

// CsvText ends every line with CR LF. A field holding a blank, comma, quote or TAB is quoted with
// inner quotes doubled. Inside quotes, CR is written as byte 0x19 and LF as 0x1A, so a cell never
// breaks its line. An empty field stays bare beside others (",,"), but is written as "" when it is
// the line's only field.
TEST(CsvExport, RowsBecomeLinesAsTheImportReadsThem)
{
    struct TCase {
        const char* Name;
        TRows Rows;
        String Text;
    };
    const TCase Cases[] = {
        {"one language, one empty item", {{"EN"}, {""}}, "EN\r\n\"\"\r\n"},
        {"several empty cells", {{"EN", "DE", "FR"}, {"", "", ""}, {"a", "", ""}}, "EN,DE,FR\r\n,,\r\na,,\r\n"},
        {"blanks and commas", {{"Language N1", "DE"}, {"a b", "x,y"}}, "\"Language N1\",DE\r\n\"a b\",\"x,y\"\r\n"},
        {"double quotes", {{"EN"}, {"say \"hi\""}}, "EN\r\n\"say \"\"hi\"\"\"\r\n"},
        {"two lines", {{"EN", "DE"}, {"one\r\ntwo", "lone\rCR"}},
         "EN,DE\r\n\"one\x19\x1Atwo\",\"lone\x19" "CR\"\r\n"},
        {"other control characters and UTF-8", {{"EN"}, {"a\tb"}, {"Gr\xC3\xBC\xC3\x9F" "e"}},
         "EN\r\n\"a\tb\"\r\nGr\xC3\xBC\xC3\x9F" "e\r\n"},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        EXPECT_EQ(CsvText(*GridOf(Case.Rows)), Case.Text);
    }
}

// CsvFields skips leading blanks and TABs, and an unquoted blank ends a field as a comma does, so
// "Language N1,x" gives three fields. Empty fields between commas stay but a trailing one is
// dropped. A missing closing quote takes the rest of the line, and 0x19 0x1A inside quotes come
// back as CR LF.
TEST(CsvImport, FieldsAreReadByTheCommaTextRules)
{
    struct TCase {
        const char* Line;
        std::vector<String> Fields;
    };
    const TCase Cases[] = {
        {"  \t a,b", {"a", "b"}},
        {"\"a \"\"q\"\", b\",c", {"a \"q\", b", "c"}},
        {"\"no closing quote, here", {"no closing quote, here"}},
        {"Language N1,x", {"Language", "N1", "x"}},
        {"a,,b", {"a", "", "b"}},
        {"a,", {"a"}},
        {"a , \t b", {"a", "b"}},
        {"\"x\x19\x1Ay\",\x19", {"x\r\ny"}},
        {"", {}},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Line);
        EXPECT_EQ(CsvFields(Case.Line), Case.Fields);
        EXPECT_EQ(CsvFieldCount(Case.Line), static_cast<Integer>(Case.Fields.size()));
    }
}

// Writes the starting rows to words.dic, opens the window on it and feeds CSV text to MergeCsv
// through an in-memory stream.
class Merge : public TLexDeskTest {
protected:
    TfrmLexDesk* Open(const TRows& Rows)
    {
        WriteDictionary(File("words.dic"), Rows);
        return Start({File("words.dic")});
    }
    void MergeText(TfrmLexDesk* W, const String& Text)
    {
        TStringStream Stream(Text);
        W->MergeCsv(&Stream);
    }
};

const TRows EnDe{{"EN", "DE"}, {"Yes", "Ja"}, {"No", "Nein"}};

// The first line's names are matched to the grid's ignoring case and order, and an unknown name
// adds a column left empty in old rows. Each later line is looked up by its fields, also ignoring
// case. The topmost matching row is rewritten, with languages the line lacks made empty, and an
// unmatched line is appended.
TEST_F(Merge, LinesUpdateTheirRowOrAreAppended)
{
    struct TCase {
        const char* Name;
        TRows Start;
        String Csv;
        TRows Result;
    };
    // Extra fields beyond the names are dropped, and a line of blank fields adds nothing. A blank
    // name skips its field without shifting later ones. A row appended earlier in the same merge
    // is found by a later line. A lone 0x19 or 0x1A becomes CR LF in an appended row but a lone CR
    // in a found row.
    const TCase Cases[] = {
        {"only the language line", EnDe, "EN,DE\r\n", EnDe},
        {"a new item", EnDe, "EN,DE\r\nMaybe,Vielleicht\r\n", {{"EN", "DE"}, {"Yes", "Ja"}, {"No", "Nein"}, {"Maybe", "Vielleicht"}}},
        {"found by the second field", EnDe, "EN,DE\r\n,NEIN\r\n", {{"EN", "DE"}, {"Yes", "Ja"}, {"", "NEIN"}}},
        {"a language the line lacks becomes empty", EnDe, "EN\nyes\n", {{"EN", "DE"}, {"yes", ""}, {"No", "Nein"}}},
        {"extra fields are ignored", EnDe, "EN,DE\rNo,Nee,extra\r", {{"EN", "DE"}, {"Yes", "Ja"}, {"No", "Nee"}}},
        {"names ignore case", EnDe, "de,en\r\nJa,Yes!\r\n", {{"EN", "DE"}, {"Yes!", "Ja"}, {"No", "Nein"}}},
        {"a new language", EnDe, "EN,FR\r\nYes,Oui\r\n", {{"EN", "DE", "FR"}, {"Yes", "", "Oui"}, {"No", "Nein", ""}}},
        {"the upper of two rows", {{"EN", "DE"}, {"a", "1"}, {"A", "2"}}, "EN,DE\r\nA,3\r\n",
         {{"EN", "DE"}, {"A", "3"}, {"A", "2"}}},
        {"a lone CR in a new row and in a found one", EnDe, "EN,DE\r\n\"x\x19y\",\"lone\x1A" "LF\"\r\nYes,\"c\x19" "d\"\r\n",
         {{"EN", "DE"}, {"Yes", "c\rd"}, {"No", "Nein"}, {"x\r\ny", "lone\r\nLF"}}},
        {"a blank line", EnDe, "EN,DE\r\n , \r\n\r\n", EnDe},
        {"a blank name keeps the fields after it in place", EnDe, "EN,\" \",DE\r\nYes,dropped,Jawohl\r\n",
         {{"EN", "DE"}, {"Yes", "Jawohl"}, {"No", "Nein"}}},
        {"a line found by a row merged before it", EnDe, "EN,DE\r\nHi,Hallo\r\nhi,Servus\r\n",
         {{"EN", "DE"}, {"Yes", "Ja"}, {"No", "Nein"}, {"hi", "Servus"}}},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        TfrmLexDesk* W = Open(Case.Start);
        MergeText(W, Case.Csv);
        EXPECT_EQ(GridRows(*W->sgReposit), Case.Result);
        // One language button and one saved width per merged column, added ones included.
        EXPECT_EQ(W->LangButtons().size(), Case.Result[0].size());
        EXPECT_EQ(W->FSavedWidths.size(), Case.Result[0].size());
        // Even a merge that changes no cell sets FModified, and no case shows a message box.
        EXPECT_TRUE(W->FModified);
        EXPECT_TRUE(Headless::Boxes().empty());
        CloseWindow();
    }
}

// Quotes, commas, CR LF, outer blanks, a lone TAB and UTF-8 survive CsvText followed by MergeCsv:
// each line finds its own row and writes the same texts back.
TEST_F(Merge, TheExportOfADictionaryMergesBackUnchanged)
{
    const TRows Rows{{"EN", "Deutsch (CH)", "FR"},
                     {"Two\r\nlines", "Zwei \"Zeilen\"", ""},
                     {"a, b", "", "c"},
                     {"Gr\xC3\xBC\xC3\x9F" "e", "  blank  ", "\t"}};
    TfrmLexDesk* W = Open(Rows);
    MergeText(W, CsvText(*W->sgReposit));
    EXPECT_EQ(GridRows(*W->sgReposit), Rows);
}

// FindItem and TItemIndex must agree on found flag and cell. Both ignore case, "STRASSE" even
// matches "Straße", and the header text "EN" is never matched. Of several matches the upper one
// wins: "YES" gives (0,1), not the "yes" at (1,2).
TEST_F(Merge, FindItemAndTheMergesIndexGiveTheSameCell)
{
    TfrmLexDesk* W = Open({{"EN", "DE"}, {"Yes", "Ja"}, {"", "yes"}, {"Stra\xC3\x9F" "e", "JA"}});
    // 2 and 3 match this grid's columns and item rows, as 2 and 300 do in the next test.
    TItemIndex Index(*W->sgReposit, 2, 3);
    struct TCase {
        const char* Text;
        bool Found;
        Integer Col;
        Integer Row;
    };
    const TCase Cases[] = {
        {"YES", true, 0, 1}, {"ja", true, 1, 1}, {"STRASSE", true, 0, 3},
        {"STRA\xC3\x9F" "E", true, 0, 3}, {"EN", false, 0, 0}, {"Nein", false, 0, 0},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Text);
        Integer Col = -1, Row = -1, IndexCol = -1, IndexRow = -1;
        EXPECT_EQ(W->FindItem(Case.Text, Col, Row), Case.Found);
        EXPECT_EQ(Index.Find(Case.Text, IndexCol, IndexRow), Case.Found);
        if (Case.Found) {
            EXPECT_EQ(std::make_pair(Col, Row), std::make_pair(Case.Col, Case.Row));
            EXPECT_EQ(std::make_pair(IndexCol, IndexRow), std::make_pair(Case.Col, Case.Row));
        }
    }
    // The index follows the cells written through it.
    Index.CellChanged(0, 1, "Yes", "Oui");
    Integer Col = -1, Row = -1;
    ASSERT_TRUE(Index.Find("yes", Col, Row));
    EXPECT_EQ(std::make_pair(Col, Row), std::make_pair(1, 2));
    Index.CellChanged(1, 2, "yes", "");
    EXPECT_FALSE(Index.Find("yes", Col, Row));
}

// Many cells of few texts, rewritten in a scrambled order: the index's table grows, its probes
// cross each other and removals move cells back, and every text still finds its first cell.
TEST_F(Merge, TheIndexFollowsManyRewritesOfRepeatedTexts)
{
    TRows Rows{{"EN", "DE"}};
    // Row R holds "t"+(R%40) in EN, so each of 40 texts repeats 7 or 8 times, and "T"+(R%7) in DE
    // on every third row.
    for (Integer R = 1; R <= 300; ++R)
        Rows.push_back({"t" + IntToStr(R % 40), R % 3 == 0 ? "T" + IntToStr(R % 7) : String()});
    TfrmLexDesk* W = Open(Rows);
    TStringGrid& Grid = *W->sgReposit;
    TItemIndex Index(Grid, 2, 300);
    // (K*7)%300+1 visits rows in a scrambled order, K%2 alternates columns and every fifth pass
    // clears the cell. For K=43: column 1, row 2, new text "t"+(559%50) = "t9". The grid is
    // written before CellChanged gets the old and new text.
    for (Integer K = 0; K < 900; ++K) {
        const Integer Col = K % 2;
        const Integer Row = (K * 7) % 300 + 1;
        const String Old = Grid.Cells(Col, Row);
        const String New = K % 5 == 0 ? String() : "t" + IntToStr((K * 13) % 50);
        Grid.SetCells(Col, Row, New);
        Index.CellChanged(Col, Row, Old, New);
    }
    for (Integer T = 0; T < 50; ++T) {
        SCOPED_TRACE(T);
        Integer Col = -1, Row = -1, IndexCol = -1, IndexRow = -1;
        // The rewrites' lowercase t-texts match these queries ignoring case; FindItem on the grid
        // is the reference for both flag and cell.
        const bool Found = W->FindItem("T" + IntToStr(T), Col, Row);
        ASSERT_EQ(Index.Find("T" + IntToStr(T), IndexCol, IndexRow), Found);
        if (Found) {
            EXPECT_EQ(std::make_pair(IndexCol, IndexRow), std::make_pair(Col, Row));
        }
    }
}

// --- HTML and XML ---

const TRows Markup{{"EN", "Language N1", "1st"},
                   {"Fish & <chips>", "", "\"quoted\""},
                   {"Two\r\nlines", "lone\rCR and\nLF", "Gr\xC3\xBC\xC3\x9F" "e \x07"}};

// Counts what libxml2 reports while it parses.
struct TParseErrors {
    int Count = 0;
    // The handler is process-wide, so it counts into this object only while it lives and is
    // removed on destruction; the captureless lambda converts to the plain function pointer
    // libxml2 takes.
    TParseErrors() { xmlSetStructuredErrorFunc(this, [](void* Self, xmlErrorPtr) { ++static_cast<TParseErrors*>(Self)->Count; }); }
    ~TParseErrors() { xmlSetStructuredErrorFunc(nullptr, nullptr); }
};

String ElementText(const xmlNode* Node)
{
    // xmlNodeGetContent returns a fresh copy of all text below the node, released with xmlFree
    // once copied into the String.
    xmlChar* Content = xmlNodeGetContent(Node);
    String Text(reinterpret_cast<const char*>(Content));
    xmlFree(Content);
    return Text;
}

// Besides the byte comparison, the page must parse with no libxml2 error and every td's text comes
// back unescaped. As expected below, each cell starts with a blank, line breaks are dropped and
// the 0x07 character is not kept as itself.
TEST(HtmlExport, TheTableIsWellFormedHtmlWithItsCellsEscaped)
{
    const auto Grid = GridOf(Markup);
    const String Html = HtmlText(*Grid, {"Arial", "Courier \"New\"", "Times New Roman"}, "words & more");
    EXPECT_EQ(Html, Golden("markup.htm"));

    TParseErrors Errors;
    std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)> Page(
        htmlReadMemory(Html.data(), static_cast<int>(Html.size()), "markup.htm", "UTF-8", HTML_PARSE_NONET), &xmlFreeDoc);
    ASSERT_TRUE(Page);
    EXPECT_EQ(Errors.Count, 0);
    std::vector<String> Cells;
    // Children are pushed last first so they pop in document order, keeping Cells in table order.
    std::vector<const xmlNode*> Pending{xmlDocGetRootElement(Page.get())};
    while (!Pending.empty()) {
        const xmlNode* Node = Pending.back();
        Pending.pop_back();
        if (Node->type == XML_ELEMENT_NODE && xmlStrcmp(Node->name, BAD_CAST "td") == 0)
            Cells.push_back(ElementText(Node));
        for (const xmlNode* Child = Node->last; Child; Child = Child->prev)
            Pending.push_back(Child);
    }
    EXPECT_EQ(Cells, (std::vector<String>{" EN", " Language N1", " 1st", " Fish & <chips>", "  ", " \"quoted\"",
                                          " Twolines", " loneCR andLF", " Gr\xC3\xBC\xC3\x9F" "e \xEF\xBF\xBD"}));
}

// The XML must parse cleanly. Each element child of each "package" element is a row, and its
// element children are read back as "name=text", so each language's element name is checked along
// with its text.
TEST(XmlExport, TheFileIsOneWellFormedDocumentWithAnElementPerLanguage)
{
    const auto Grid = GridOf(Markup);
    const String Xml = XmlText(*Grid, "dd.mm.yyyy \"hh:nn\"", "31.12.2024 \"23:59\"");
    EXPECT_EQ(Xml, Golden("markup.xml"));

    TParseErrors Errors;
    std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)> Document(
        xmlReadMemory(Xml.data(), static_cast<int>(Xml.size()), "markup.xml", nullptr, XML_PARSE_NONET), &xmlFreeDoc);
    ASSERT_TRUE(Document);
    EXPECT_EQ(Errors.Count, 0);
    TRows Read;
    const xmlNode* Root = xmlDocGetRootElement(Document.get());
    for (const xmlNode* Part = Root->children; Part; Part = Part->next)
        if (Part->type == XML_ELEMENT_NODE && xmlStrcmp(Part->name, BAD_CAST "package") == 0)
            for (const xmlNode* Row = Part->children; Row; Row = Row->next)
                if (Row->type == XML_ELEMENT_NODE) {
                    Read.emplace_back();
                    for (const xmlNode* Cell = Row->children; Cell; Cell = Cell->next)
                        if (Cell->type == XML_ELEMENT_NODE)
                            Read.back().push_back(String(reinterpret_cast<const char*>(Cell->name)) + "=" + ElementText(Cell));
                }
    // A parser gives every line break as LF.
    EXPECT_EQ(Read, (TRows{{"EN=EN", "Language_N1=Language N1", "_1st=1st"},
                           {"EN=Fish & <chips>", "Language_N1=", "_1st=\"quoted\""},
                           {"EN=Two\nlines", "Language_N1=lone\nCR and\nLF", "_1st=Gr\xC3\xBC\xC3\x9F" "e \xEF\xBF\xBD"}}));
}

// XmlElementName replaces a character not allowed in an XML name with "_". It prefixes "_" when
// the first character may not start a name (digit, hyphen, combining mark), and an empty name
// becomes "_". Letters such as Ç stay, as do ".", "-", "_" and digits after the first character.
TEST(XmlExport, LanguageNamesBecomeElementNames)
{
    struct TCase {
        const char* Language;
        const char* Element;
    };
    const TCase Cases[] = {
        {"ENGLISH", "ENGLISH"}, {"LANGUAGE N1", "LANGUAGE_N1"}, {"1ST", "_1ST"},         {"-X", "_-X"},
        {"", "_"},              {"a:b<c>", "a_b_c_"},            {"FRAN\xC3\x87" "AIS", "FRAN\xC3\x87" "AIS"},
        {"x.y-z_1", "x.y-z_1"}, {"\xCC\x81" "A", "_\xCC\x81" "A"},
    };
    for (const TCase& Case : Cases)
        EXPECT_EQ(XmlElementName(Case.Language), Case.Element) << Case.Language;
}

// --- The clipboard's table ---

TEST(ClipboardTable, RowsSplitByALineBreakInACellAreJoinedAgain)
{
    struct TCase {
        const char* Name;
        String Text;
        std::vector<String> Lines;
    };
    // Rows split at CR LF or LF and cells at TAB. A line with fewer cells than the first is joined
    // to the next through 0x19 0x1A as often as needed, except a short last line. Every field is
    // quoted with quotes doubled, and 0x0B in a cell also becomes 0x19 0x1A.
    const TCase Cases[] = {
        {"plain rows", "EN\tDE\r\nYes\tJa\r\n", {"\"EN\",\"DE\"", "\"Yes\",\"Ja\""}},
        {"quotes doubled", "say \"hi\"\tx\r\n", {"\"say \"\"hi\"\"\",\"x\""}},
        {"a line break in the first column", "EN\tDE\r\none\r\ntwo\tzwei\r\n",
         {"\"EN\",\"DE\"", "\"one\x19\x1Atwo\",\"zwei\""}},
        {"two line breaks in a cell", "EN\tDE\none\ntwo\nthree\tdrei\n",
         {"\"EN\",\"DE\"", "\"one\x19\x1Atwo\x19\x1Athree\",\"drei\""}},
        {"a short last line stays", "EN\tDE\r\nalone", {"\"EN\",\"DE\"", "\"alone\""}},
        {"the line-break character in a cell", "EN\tDE\r\nYes\tJa,\x0Bwohl\r\nNo\tNein\r\n",
         {"\"EN\",\"DE\"", "\"Yes\",\"Ja,\x19\x1Awohl\"", "\"No\",\"Nein\""}},
        {"empty cells", "\t\r\n", {"\"\",\"\""}},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        EXPECT_EQ(ClipboardTableLines(Case.Text), Case.Lines);
    }
}

TEST(TableCells, ACellBecomesAQuotedFieldWithoutItsEndMark)
{
    // Leading blanks and the trailing CR plus 0x07 are cut, inner CR LF becomes 0x19 0x1A and
    // quotes are doubled; a cell of only CR and 0x07 gives "".
    EXPECT_EQ(QuotedCellField("  Two\r\nlines \"q\"\r\x07"), "\"Two\x19\x1Alines \"\"q\"\"\"");
    EXPECT_EQ(QuotedCellField("\r\x07"), "\"\"");
}

} // namespace
