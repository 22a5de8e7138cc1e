// The stand-ins' file formats: RTF documents, the spreadsheet XML and HTML tables, written and
// read back, read from what other programs write, and refused when they are something else.
#include "office/HtmlTables.h"
#include "office/RtfFormat.h"
#include "office/SpreadsheetXml.h"
#include "office/WordFiles.h"

#include <gtest/gtest.h>

namespace {

// Mixes RTF's group braces and backslash, the quote and markup characters of XML and HTML,
// non-ASCII UTF-8 sequences of several lengths and formula-like text, so a single round trip
// exercises the escaping of each format.
const String Awkward = "Gr\xC3\xBC\xC3\x9F" "e {\\} \"<&>\" \xE2\x82\xAC \xF0\x9F\x98\x80 =1+1";

// The texts of a table, row by row, empty strings for cells never written.
std::vector<std::vector<String>> Texts(const TDocTable& Cells, Integer Rows, Integer Cols)
{
    // Table rows and columns are 1-based but the result is 0-based, hence the R - 1; the result
    // always holds exactly Rows rows of Cols strings, so it can be compared whole against a
    // literal.
    std::vector<std::vector<String>> Result(static_cast<std::size_t>(Rows));
    for (Integer R = 1; R <= Rows; ++R)
        for (Integer C = 1; C <= Cols; ++C) {
            // Find gives null for a cell never written, and that case yields an empty string, so
            // an absent cell and a cell written empty compare the same.
            const TDocCell* Cell = Cells.Find(R, C);
            Result[R - 1].push_back(Cell ? Cell->Text : String());
        }
    return Result;
}

// Builds one paragraph and a 3-by-2 table over it: row 1 bold with no font name and shading 16,
// then Arial in column 1 and Courier New in column 2 for rows 2 and 3, with cell (3,2) written
// empty.
TWordDocument SampleDocument()
{
    TWordDocument Document;
    Document.Body[0].Paragraph.Text = "Before the table";
    // The table gets paragraph 1's start and end as its range; reading the written document back
    // gives the table as the first body item and one plain paragraph after it.
    TWordTablePtr Table = Document.AddTable(Document.ParagraphStart(1), Document.ParagraphEnd(1), 3, 2);
    // Holds a CR LF break inside a cell and an empty cell; the read-back checks compare against
    // this same layout.
    const String Cells[3][2] = {{"EN", "DE"}, {"Yes", Awkward}, {"Two\r\nlines", ""}};
    for (Integer R = 1; R <= 3; ++R)
        for (Integer C = 1; C <= 2; ++C) {
            TDocCell& Cell = Table->Cells.At(R, C);
            Cell.Text = Cells[R - 1][C - 1];
            Cell.Bold = R == 1;
            // Row 1's empty font name must read back as empty rather than as some default.
            Cell.FontName = R == 1 ? "" : (C == 1 ? "Arial" : "Courier New");
        }
    // Shading is kept per row, so row 2, never shaded, reads back as 0.
    Table->Cells.SetRowShading(1, 16);
    return Document;
}

TEST(RtfFormat, ADocumentWrittenReadsBackWithItsTableTextsAndLook)
{
    // The round trip stays in memory: the written RTF text is handed straight to the reader.
    const TWordDocument Read = ReadRtfDocument(WriteRtfDocument(SampleDocument()));
    ASSERT_EQ(Read.Body.size(), 2u);
    ASSERT_TRUE(Read.Body[0].Table);
    EXPECT_FALSE(Read.Body[1].Table);
    const TWordTable& Table = *Read.Body[0].Table;
    EXPECT_EQ(Table.RowCount, 3);
    EXPECT_EQ(Table.ColCount, 2);
    // All six texts at once, including the awkward characters and the CR LF inside a cell, which
    // the RTF writer has to encode and the reader has to turn back.
    EXPECT_EQ(Texts(Table.Cells, 3, 2),
              (std::vector<std::vector<String>>{{"EN", "DE"}, {"Yes", Awkward}, {"Two\r\nlines", ""}}));
    EXPECT_TRUE(Table.Cells.Find(1, 2)->Bold);
    EXPECT_FALSE(Table.Cells.Find(2, 1)->Bold);
    EXPECT_EQ(Table.Cells.Find(1, 1)->FontName, "");
    EXPECT_EQ(Table.Cells.Find(2, 1)->FontName, "Arial");
    EXPECT_EQ(Table.Cells.Find(2, 2)->FontName, "Courier New");
    EXPECT_EQ(Table.Cells.RowShading(1), 16);
    EXPECT_EQ(Table.Cells.RowShading(2), 0);
    // Nothing above sets a default font, so this checks what the writer emits as its default and
    // the reader recovers.
    EXPECT_EQ(Read.DefaultFont, "Times New Roman");
}

TEST(RtfFormat, ReadsWhatOtherWordProcessorsWrite)
{
    const String Rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff1{\\fonttbl{\\f0\\froman Times;}{\\f1\\fswiss Arial;}"
                       "{\\f2\\fmodern{\\*\\falt Courier}Courier New;}}"
                       "{\\colortbl;\\red192\\green192\\blue192;}{\\stylesheet{\\s1 Heading;}}"
                       "{\\info{\\title Ignored}}{\\*\\generator Some program;}\r\n"
                       "\\pard\\plain Intro \\'fc\\'80 line\\par\r\n"
                       "\\trowd\\clcbpat1\\cellx1000\\clcbpat1\\cellx2000\r\n"
                       "\\pard\\intbl{\\b Head}\\cell\\pard\\intbl\\b0 x\\cell\\row\r\n"
                       "\\trowd\\cellx1000\\cellx2000\r\n"
                       "\\pard\\intbl\\f2 a\\par b\\cell\\pard\\intbl\\uc2\\u8364\\'80\\'80{\\pict\\bin4 }}{x}\\cell\\row\r\n"
                       "\\pard\\par}";
    const TWordDocument Read = ReadRtfDocument(Rtf);
    // The intro paragraph, the table, and one more item after the table.
    ASSERT_EQ(Read.Body.size(), 3u);
    EXPECT_EQ(Read.Body[0].Paragraph.Text, "Intro \xC3\xBC\xE2\x82\xAC line");
    // \deff1 selects font 1 of the font table, not font 0, as the default.
    EXPECT_EQ(Read.DefaultFont, "Arial");
    ASSERT_TRUE(Read.Body[1].Table);
    const TWordTable& Table = *Read.Body[1].Table;
    EXPECT_EQ(Texts(Table.Cells, 2, 2),
              (std::vector<std::vector<String>>{{"Head", "x"}, {"a\r\nb", "\xE2\x82\xAC"}}));
    // {\b Head} is bold only inside its group, and \b0 switches bold off explicitly for the second
    // cell.
    EXPECT_TRUE(Table.Cells.Find(1, 1)->Bold);
    EXPECT_FALSE(Table.Cells.Find(1, 2)->Bold);
    // \f2 resolves to the entry's main name; the \*\falt alternate inside that entry is not taken.
    EXPECT_EQ(Table.Cells.Find(2, 1)->FontName, "Courier New");
    EXPECT_EQ(Table.Cells.RowShading(1), 16);
}

TEST(RtfFormat, WhatIsNoRtfDocumentIsRefused)
{
    struct TCase {
        const char* Name;
        String Bytes;
        const char* Message;
    };
    // Each message is only a prefix; 5000 open braces after the header pass the reader's nesting
    // limit, and that message goes on with a byte position not compared here.
    const TCase Cases[] = {
        {"empty", "", "The file is not an RTF document"},
        {"text", "Hello {\\rtf1}", "The file is not an RTF document"},
        {"groups nested too deeply", "{\\rtf1" + String(5000, '{'), "The document nests its groups too deeply (at byte"},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        try {
            ReadRtfDocument(Case.Bytes);
            // Reached only when no exception was thrown, which is itself the failure.
            ADD_FAILURE() << "read";
        } catch (const EOfficeFileError& E) {
            // rfind from position 0 can match only at the start, making this a prefix test; the
            // full message is printed when it fails.
            EXPECT_EQ(E.Message().rfind(Case.Message, 0), 0u) << E.Message();
        }
    }
    // Cut short, a document still gives what it held.
    const TWordDocument Cut = ReadRtfDocument("{\\rtf1 \\trowd\\cellx100\\pard\\intbl abc\\cell");
    ASSERT_TRUE(Cut.Body.at(0).Table);
    EXPECT_EQ(Cut.Body[0].Table->Cells.Find(1, 1)->Text, "abc");
}

// Found by the fuzz harnesses: what was read must write out as a document that reads back the
// same, also for tables with nothing between them and for empty cells with a look of their own.
TEST(RtfFormat, WhatIsReadWritesOutAndReadsBackTheSame)
{
    // Two tables with no paragraph between them must still come back as two tables after an RTF
    // round trip, not as one.
    const TWordDocument Tables = ReadHtmlTables("<table><tr><td>a</td></tr></table><table><tr><td>b</td></tr></table>");
    ASSERT_EQ(Tables.TableCount(), 2);
    const TWordDocument Back = ReadRtfDocument(WriteRtfDocument(Tables));
    ASSERT_EQ(Back.TableCount(), 2);
    EXPECT_EQ(Back.Table(2)->Cells.Find(1, 1)->Text, "b");

    TWordDocument Document = SampleDocument();
    // Cell (3,2) has no text but is made bold, so its look has to be written even though no text
    // carries it.
    TDocCell& Empty = Document.Table(1)->Cells.At(3, 2);
    Empty.Bold = true;
    // A tab inside a font name; it reads back as a space.
    Document.Table(1)->Cells.At(2, 1).FontName = "Tab\tfont";
    const TWordDocument Read = ReadRtfDocument(WriteRtfDocument(Document));
    const TDocCell* Cell = Read.Table(1)->Cells.Find(3, 2);
    ASSERT_TRUE(Cell);
    EXPECT_EQ(Cell->Text, "");
    EXPECT_EQ(Cell->FontName, "Courier New");
    EXPECT_TRUE(Cell->Bold);
    EXPECT_EQ(Read.Table(1)->Cells.Find(2, 1)->FontName, "Tab font");
    // Writing what was read gives the same bytes as writing the original, so the RTF written for
    // the original already carries the font name with a space in place of the tab.
    EXPECT_EQ(WriteRtfDocument(Read), WriteRtfDocument(Document));
}

// Two sheets: the first has a name with quotes, ampersand and angle brackets, a 3-by-2 block with
// bold row 1 and Courier New in column 2, and one far cell at (7,5); the second sheet has no
// cells.
TWorkbook SampleWorkbook()
{
    TWorkbook Workbook;
    auto Sheet = std::make_shared<TWorksheet>();
    Sheet->Name = "Exported \"strings\" & <more>";
    // Line ends are kept exactly here, lone CR and lone LF included; XML readers normalise literal
    // CR and CR LF to LF, so keeping them takes character references in the written file.
    const String Cells[3][2] = {{"EN", "DE"}, {"=1+1", Awkward}, {"Two\r\nlines", "lone\rCR and\nLF\ttab"}};
    for (Integer R = 1; R <= 3; ++R)
        for (Integer C = 1; C <= 2; ++C) {
            TDocCell& Cell = Sheet->Cells.At(R, C);
            Cell.Text = Cells[R - 1][C - 1];
            Cell.Bold = R == 1;
            Cell.FontName = C == 2 ? "Courier New" : "";
        }
    // Writing (7,5) through At puts the sheet's last row at 7 and last column at 5, beyond the
    // 3-by-2 block.
    Sheet->Cells.At(7, 5).Text = "far away";
    Workbook.Sheets.push_back(Sheet);
    auto Empty = std::make_shared<TWorksheet>();
    Empty->Name = "Sheet2";
    Workbook.Sheets.push_back(Empty);
    return Workbook;
}

TEST(SpreadsheetXml, AWorkbookWrittenReadsBackWithItsSheetsCellsAndStyles)
{
    const TWorkbook Read = ReadSpreadsheetXml(WriteSpreadsheetXml(SampleWorkbook()));
    ASSERT_EQ(Read.Sheets.size(), 2u);
    const TWorksheet& Sheet = *Read.Sheets[0];
    EXPECT_EQ(Sheet.Name, "Exported \"strings\" & <more>");
    EXPECT_EQ(Texts(Sheet.Cells, 3, 2), (std::vector<std::vector<String>>{
                                            {"EN", "DE"}, {"=1+1", Awkward}, {"Two\r\nlines", "lone\rCR and\nLF\ttab"}}));
    EXPECT_EQ(Sheet.Cells.Find(7, 5)->Text, "far away");
    // The bounds come from the far cell, not from the block.
    EXPECT_EQ(Sheet.Cells.LastRow(), 7);
    EXPECT_EQ(Sheet.Cells.LastCol(), 5);
    EXPECT_TRUE(Sheet.Cells.Find(1, 1)->Bold);
    EXPECT_FALSE(Sheet.Cells.Find(2, 1)->Bold);
    EXPECT_EQ(Sheet.Cells.Find(2, 1)->FontName, "");
    EXPECT_EQ(Sheet.Cells.Find(2, 2)->FontName, "Courier New");
    // The empty second sheet is kept on writing and reading.
    EXPECT_TRUE(Read.Sheets[1]->Cells.Empty());
    // Nothing above sets a default font, so Arial is what the writer emits and the reader
    // recovers.
    EXPECT_EQ(Read.DefaultFont, "Arial");
}

TEST(SpreadsheetXml, TextThatXmlCannotHoldIsReplaced)
{
    TWorkbook Workbook;
    Workbook.Sheets.push_back(std::make_shared<TWorksheet>());
    Workbook.Sheets[0]->Name = "S";
    // The explicit length 5 keeps exactly a, the control byte 7, b, byte 0xFF and c; XML 1.0
    // cannot hold that control character, and 0xFF is not valid UTF-8.
    Workbook.Sheets[0]->Cells.At(1, 1).Text = String("a\x07" "b\xFF" "c", 5);
    const TWorkbook Read = ReadSpreadsheetXml(WriteSpreadsheetXml(Workbook));
    // Each bad byte is replaced by the same three-byte sequence, and the letters around them stay.
    EXPECT_EQ(Read.Sheets[0]->Cells.Find(1, 1)->Text, "a\xEF\xBF\xBD" "b\xEF\xBF\xBD" "c");
}

TEST(SpreadsheetXml, ReadsSparseRowsAndRichDataAndRefusesWhatIsNoWorkbook)
{
    // The spreadsheet namespace is both the default and the ss prefix, so elements may carry the
    // prefix or not, as the ss:Data element below does.
    const String Head = "<?xml version=\"1.0\"?><Workbook xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\" "
                        "xmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\"><Worksheet ss:Name=\"W\"><Table>";
    const String Tail = "</Table></Worksheet></Workbook>";
    // ss:Index 3 skips rows 1 and 2; the first cell jumps to column 2 and, with MergeAcross 1,
    // also covers column 3, so the next cell without an index lands in column 4. Its
    // HTML-namespace markup is dropped, leaving "rich text".
    const TWorkbook Read = ReadSpreadsheetXml(
        Head + "<Row ss:Index=\"3\"><Cell ss:Index=\"2\" ss:MergeAcross=\"1\"><Data ss:Type=\"Number\">12</Data></Cell>"
               "<Cell><ss:Data ss:Type=\"String\" xmlns=\"http://www.w3.org/TR/REC-html40\"><B>rich</B> text</ss:Data>"
               "</Cell></Row>" + Tail);
    EXPECT_EQ(Read.Sheets.at(0)->Cells.Find(3, 2)->Text, "12");
    EXPECT_EQ(Read.Sheets[0]->Cells.Find(3, 4)->Text, "rich text");

    struct TCase {
        const char* Name;
        String Bytes;
        const char* Message;
    };
    // Bytes that are no XML, XML with another root, a DOCTYPE with an entity (refused as a whole),
    // a row index going back from 5 to 2, and a cell index of 16385, beyond the sheet's limit.
    const TCase Cases[] = {
        {"not XML", "PK\x03\x04 zipped", "The file is not a spreadsheet: "},
        {"another root", "<?xml version=\"1.0\"?><html/>", "The file is not a spreadsheet: its root is not a workbook"},
        {"a document type", "<?xml version=\"1.0\"?><!DOCTYPE w [<!ENTITY a \"aaaa\">]><w/>",
         "The file is not a spreadsheet: it declares a document type"},
        {"rows out of order", Head + "<Row ss:Index=\"5\"/><Row ss:Index=\"2\"/>" + Tail,
         "The row index \"2\" on line 1 is out of order"},
        {"a column beyond the sheet", Head + "<Row><Cell ss:Index=\"16385\"/></Row>" + Tail,
         "The cell index \"16385\" on line 1 is out of order or beyond the sheet's limits"},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        try {
            ReadSpreadsheetXml(Case.Bytes);
            ADD_FAILURE() << "read";
        } catch (const EOfficeFileError& E) {
            EXPECT_EQ(E.Message().rfind(Case.Message, 0), 0u) << E.Message();
        }
    }
}

TEST(HtmlTables, CellsFollowHtmlsWhitespaceRules)
{
    struct TCase {
        const char* Name;
        const char* Cell;
        const char* Text;
    };
    // Outside pre text, runs of blanks collapse to one space and are trimmed at cell edges and
    // around breaks; br and paragraph ends become CR LF, scripts vanish, a nested table's cells
    // follow a break joined by spaces, and white-space:pre (property matched in any case) or pre
    // keep blanks: in that case "a " keeps its space, the span keeps tab, space and CR LF, and the
    // blank before b is dropped after the break.
    const TCase Cases[] = {
        {"a blank", "<td> </td>", ""},
        {"blanks around text", "<td>  a \t\r\n b  </td>", "a b"},
        {"a line break", "<td> <font face=Arial size=-1>one<br>two</font></td>", "one\r\ntwo"},
        {"blanks around a line break", "<td>one <br> two</td>", "one\r\ntwo"},
        {"two line breaks", "<td>one<br><br>two</td>", "one\r\n\r\ntwo"},
        {"entities", "<td>&lt;a&gt; &amp; &quot;b&quot;&nbsp;c</td>", "<a> & \"b\"\xC2\xA0" "c"},
        {"paragraphs", "<td><p>one</p><p>two</p></td>", "one\r\ntwo"},
        {"a script", "<td>a<script>var x;</script>b</td>", "ab"},
        {"a nested table", "<td>x<table><tr><td>a</td><td>b</td></tr></table></td>", "x\r\na b"},
        {"UTF-8", "<td>Gr\xC3\xBC\xC3\x9F" "e</td>", "Gr\xC3\xBC\xC3\x9F" "e"},
        {"white space kept by a style", "<td>a <span style=\"White-Space: pre\">\t \r\n</span> b</td>", "a \t \r\nb"},
        {"white space kept in pre", "<td><pre>a\tb</pre></td>", "a\tb"},
        {"white space collapsed by a style", "<td><span style=\"white-space:normal\">a \t b</span></td>", "a b"},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        // Each cell is followed by a second cell "next", so the first must close properly and
        // leave column 2 in place.
        const TWordDocument Read =
            ReadHtmlTables(String("<html><body><table><tr>") + Case.Cell + "<td>next</td></tr></table></body></html>");
        ASSERT_TRUE(Read.Body.at(0).Table);
        const TWordTable& Table = *Read.Body[0].Table;
        // Two columns show the first cell's content, nested table included, neither added nor
        // swallowed a column.
        EXPECT_EQ(Table.ColCount, 2);
        const TDocCell* Cell = Table.Cells.Find(1, 1);
        // For the blank case the cell may be absent, so a null Find is compared as an empty string
        // instead of being dereferenced.
        EXPECT_EQ(Cell ? Cell->Text : String(), Case.Text);
        EXPECT_EQ(Table.Cells.Find(1, 2)->Text, "next");
    }
}

TEST(HtmlTables, TablesRowsSpansAndLookComeFromThePage)
{
    // A paragraph before the first table, a header row of th cells in thead, a cell spanning two
    // columns, a font from a font element, then a second table.
    const TWordDocument Read = ReadHtmlTables(
        "<p>text outside</p><table border=1><thead><tr><th>EN</th><th>DE</th></tr></thead>"
        "<tbody><tr><td colspan=2><strong>both</strong></td></tr><tr><td><font face=\"Courier New\">c</font></td>"
        "<td>d</td></tr></tbody></table><table><tr><td>second</td></tr></table>");
    // The first body item is the first table, so the leading paragraph does not come before it;
    // the second table and one non-table item follow.
    ASSERT_EQ(Read.Body.size(), 3u);
    const TWordTable& Table = *Read.Body[0].Table;
    EXPECT_EQ(Table.RowCount, 3);
    // The colspan=2 cell fills column 1 and leaves column 2 unwritten, so row 2 reads "both" and
    // "".
    EXPECT_EQ(Texts(Table.Cells, 3, 2), (std::vector<std::vector<String>>{{"EN", "DE"}, {"both", ""}, {"c", "d"}}));
    // th cells are bold, and so is a cell whose text is inside strong.
    EXPECT_TRUE(Table.Cells.Find(1, 1)->Bold);
    EXPECT_TRUE(Table.Cells.Find(2, 1)->Bold);
    EXPECT_FALSE(Table.Cells.Find(3, 2)->Bold);
    EXPECT_EQ(Table.Cells.Find(3, 1)->FontName, "Courier New");
    EXPECT_EQ(Read.Body[1].Table->Cells.Find(1, 1)->Text, "second");
    EXPECT_FALSE(Read.Body[2].Table);

    // The check goes by content: an upper-case HTML start is accepted and an RTF header is not.
    EXPECT_TRUE(LooksLikeHtml("<HTML><HEAD><TITLE>x</TITLE></HEAD>"));
    EXPECT_FALSE(LooksLikeHtml("{\\rtf1 }"));
    // A page without any table still gives one body item.
    EXPECT_EQ(ReadHtmlTables("no tables at all").Body.size(), 1u);
}

// Files kept in tests/data (also the fuzz harnesses' seeds): an RTF document with a picture's
// binary data, a spreadsheet with rich data, skipped rows and a second sheet, and a page as the
// dictionary manager's HTML export writes it, with entities and a quoted font face.
String Fixture(const char* Name)
{
    // Joins the data folder given by TML_TEST_DATA and a relative name with a forward slash.
    return String(TML_TEST_DATA) + "/" + Name;
}

TEST(OfficeFiles, TheFixtureFilesReadAsTheirCellsSay)
{
    using TRows = std::vector<std::vector<String>>;
    // The same loader reads this RTF file and the HTML page further down.
    const TWordDocument Rtf = LoadWordDocument(Fixture("office/table.rtf"));
    // At least two items; the fixture may hold more after the table.
    ASSERT_GE(Rtf.Body.size(), 2u);
    EXPECT_EQ(Rtf.Body[0].Paragraph.Text, "Before \xC3\xBC\xE2\x82\xAC \xE2\x82\xAC");
    ASSERT_TRUE(Rtf.Body[1].Table);
    const TWordTable& Table = *Rtf.Body[1].Table;
    EXPECT_EQ(Texts(Table.Cells, Table.RowCount, Table.ColCount),
              (TRows{{"EN", "DE"}, {"Two\r\nlines {\\}", "Zwei\r\nZeilen "}}));
    EXPECT_TRUE(Table.Cells.Find(1, 2)->Bold);
    EXPECT_EQ(Table.Cells.Find(2, 1)->FontName, "Arial");
    EXPECT_EQ(Table.Cells.Find(2, 2)->FontName, "Courier New");
    EXPECT_EQ(Table.Cells.RowShading(1), 16);

    // Despite the .xls name, the bytes are XML spreadsheet data handed straight to the XML reader.
    const TWorkbook Sheet = ReadSpreadsheetXml(ReadFileBytes(Fixture("office/sheet.xls")));
    ASSERT_EQ(Sheet.Sheets.size(), 2u);
    EXPECT_EQ(Sheet.Sheets[0]->Name, "Exported strings");
    // Rows 3 and 4 are empty and "rich text" sits alone at (5,3): skipped rows and the second
    // sheet do not shift any cell.
    EXPECT_EQ(Texts(Sheet.Sheets[0]->Cells, 5, 3),
              (TRows{{"EN", "DE", ""}, {"Two\r\nlines & <more>", "=1+1", ""}, {"", "", ""}, {"", "", ""},
                     {"", "", "rich text"}}));
    EXPECT_TRUE(Sheet.Sheets[0]->Cells.Find(1, 2)->Bold);
    EXPECT_EQ(Sheet.Sheets[0]->Cells.Find(2, 1)->FontName, "Courier New");

    const TWordDocument Page = LoadWordDocument(Fixture("exchange/markup.htm"));
    ASSERT_TRUE(Page.Body.at(0).Table);
    const TWordTable& Html = *Page.Body[0].Table;
    // Entities become their characters, a cell with no text reads as empty, and the lone CR and
    // lone LF in the page both become CR LF.
    EXPECT_EQ(Texts(Html.Cells, Html.RowCount, Html.ColCount),
              (TRows{{"EN", "Language N1", "1st"},
                     {"Fish & <chips>", "", "\"quoted\""},
                     {"Two\r\nlines", "lone\r\nCR and\r\nLF", "Gr\xC3\xBC\xC3\x9F" "e \xEF\xBF\xBD"}}));
    EXPECT_TRUE(Html.Cells.Find(1, 2)->Bold);
    // The font name keeps the quote characters from the face value.
    EXPECT_EQ(Html.Cells.Find(1, 2)->FontName, "Courier \"New\"");
}

} // namespace
