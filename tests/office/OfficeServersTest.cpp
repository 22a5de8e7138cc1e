// The word-processor and spreadsheet stand-ins driven through automation as their clients drive
// them: tables filled, saved, opened again and read; the clipboard of the basic interface; the
// errors of calls that cannot work.
#include "office/OfficeServers.h"

#include "vcl/Clipbrd.h"
#include "vcl/ComObj.h"
#include "vcl/ComServ.h"
#include "vcl/Headless.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

namespace {

// Gives each test a reset headless screen, registered servers and its own temporary folder, and
// records the COM server's object count so TearDown fails the test when an automation object
// outlives it.
class OfficeServers : public ::testing::Test {
protected:
    void SetUp() override
    {
        InitApplication();
        Headless::Reset();
        RegisterOfficeServers();
        // A random suffix keeps runs from sharing a folder; create_directories does not fail when
        // the folder already exists.
        FFolder = std::filesystem::temp_directory_path() / ("office-servers-" + std::to_string(std::random_device()()));
        std::filesystem::create_directories(FFolder);
        // Taken after registration, so objects that registering creates are part of the baseline,
        // not leftovers.
        FObjectsBefore = ComServer().ObjectCount();
    }
    void TearDown() override
    {
        // Runs after the test body's locals are gone; the inner blocks in the tests end the first
        // server's Variants before the second server is created.
        EXPECT_EQ(ComServer().ObjectCount(), FObjectsBefore) << "objects left behind";
        std::filesystem::remove_all(FFolder);
        Headless::Reset();
    }
    String File(const String& Name) const { return (FFolder / Name).string(); }

    // Returns the message of an Exception the call throws, or "no error", so expected failures
    // compare as plain text; exceptions of other types are not caught here.
    template <class F> String ErrorOf(F Call)
    {
        try {
            Call();
        } catch (const Exception& E) {
            return E.Message();
        }
        return "no error";
    }

private:
    std::filesystem::path FFolder;
    Integer FObjectsBefore = 0;
};

// Shared by all three tests: a CR LF break, formula-like text that must stay text, an empty cell,
// and quote and markup characters with a non-ASCII UTF-8 letter.
const std::vector<std::vector<String>> Rows = {
    {"EN", "DE"}, {"Yes", "Ja"}, {"Two\r\nlines", "=1+1"}, {"", "\"<&>\" \xC3\xBC"}};

TEST_F(OfficeServers, TheWordProcessorFillsSavesOpensAndReadsATable)
{
    {
        Variant W = CreateOleObject("Word.Application");
        W.Set("Visible", false);
        W.Get("Documents").Exec("Add");
        const Variant D = W.Get("Documents").Call("Item", {1});
        D.Get("Paragraphs").Exec("Add");
        // N is the paragraph before the one just added; the table is placed over that paragraph's
        // range.
        const Integer N = D.Get("Paragraphs").Get("Count").AsInteger() - 1;
        const Variant P = D.Get("Paragraphs").Call("Item", {N}).Get("Range");
        const Variant R = D.Call("Range", {P.Get("Start"), P.Get("End")});
        D.Get("Tables").Exec("Add", {R, 4, 2});
        // "tables" in lower case and Get with an index reach the same item as Call("Item"), so
        // member names match in any case.
        const Variant T = D.Get("tables").Get("Item", {1});
        for (Integer Row = 1; Row <= 4; ++Row)
            for (Integer Col = 1; Col <= 2; ++Col) {
                const Variant Cell = T.Call("Cell", {Row, Col}).Get("Range");
                Cell.Exec("InsertAfter", {Rows[Row - 1][Col - 1]});
                if (Row == 1)
                    Cell.Set("Bold", true);
                else
                    Cell.Get("Font").Set("Name", "Courier New");
            }
        T.Get("Rows").Get("Item", {1}).Get("Shading").Set("BackgroundPatternColorIndex", 16);
        W.Set("DisplayAlerts", 0);
        // Positional arguments: the fifth is passed true, with the three before it left out
        // through EmptyParam.
        W.Get("Documents").Call("Item", {1}).Exec("SaveAs", {File("table.doc"), EmptyParam, EmptyParam, EmptyParam, true});
        W.Exec("Quit");
        // After Quit the Variant still exists, but every call through it fails with this message.
        EXPECT_EQ(ErrorOf([&] { W.Get("Documents"); }), "The word processor has quit");
    }
    Variant W = CreateOleObject("Word.Application");
    const Variant D = W.Get("Documents").Call("Open", {File("table.doc")});
    EXPECT_EQ(D.Get("Tables").Get("Count").AsInteger(), 1);
    const Variant T = W.Get("Documents").Get("Item", {1}).Get("Tables").Call("Item", {1});
    EXPECT_EQ(T.Get("Rows").Get("Count").AsInteger(), 4);
    EXPECT_EQ(T.Get("Columns").Get("Count").AsInteger(), 2);
    for (Integer Row = 1; Row <= 4; ++Row)
        for (Integer Col = 1; Col <= 2; ++Col) {
            // Named Row and Column arguments address a cell the same way as positional ones.
            T.Call("Cell", {}, {{"Row", Row}, {"Column", Col}}).Exec("Select");
            // A selected cell's text ends with CR and byte 7, so both are appended to the expected
            // text.
            EXPECT_EQ(W.Get("Selection").Get("Text").AsString(), Rows[Row - 1][Col - 1] + "\r\x07");
        }
    EXPECT_TRUE(T.Call("Cell", {1, 2}).Get("Range").Get("Bold").AsBoolean());
    EXPECT_EQ(T.Call("Cell", {3, 1}).Get("Range").Get("Font").Get("Name").AsString(), "Courier New");
    EXPECT_EQ(T.Get("Rows").Call("Item", {1}).Get("Shading").Get("BackgroundPatternColorIndex").AsInteger(), 16);
    // Row 5 of a four-row table is outside the collection.
    EXPECT_EQ(ErrorOf([&] { T.Call("Cell", {5, 1}); }), "The requested member of the collection does not exist.");
    EXPECT_EQ(ErrorOf([&] { W.Get("Documents").Call("Open", {File("missing.doc")}); }),
              "Cannot open file " + File("missing.doc"));
    W.Exec("Quit");
}

TEST_F(OfficeServers, TheSpreadsheetFillsSavesOpensAndReadsASheet)
{
    {
        Variant E = CreateOleObject("Excel.Application");
        E.Set("Visible", false);
        E.Get("Workbooks").Exec("Add", {-4167});
        E.Get("Workbooks", {1}).Get("WorkSheets", {1}).Set("Name", "Exported strings");
        // The sheet is found under its new name in another case, so sheet names match in any case,
        // as do member names like "WorkSheets".
        const Variant S = E.Get("Workbooks", {1}).Get("Worksheets", {"exported STRINGS"});
        for (Integer Row = 1; Row <= 4; ++Row)
            for (Integer Col = 1; Col <= 2; ++Col) {
                // Set with index arguments assigns the value of the indexed Cells item directly.
                S.Set("Cells", {Row, Col}, Rows[Row - 1][Col - 1]);
                if (Row == 1)
                    S.Get("Cells", {Row, Col}).Get("Font").Set("Bold", true);
                else
                    S.Get("Cells", {Row, Col}).Get("Font").Set("Name", "Courier New");
            }
        E.Set("DisplayAlerts", false);
        // Only the named FileName argument is passed.
        E.Get("Workbooks", {1}).Exec("SaveAs", {}, {{"FileName", File("sheet.xls")}});
        E.Exec("Quit");
    }
    Variant E = CreateOleObject("Excel.Application");
    E.Get("Workbooks").Exec("Open", {File("sheet.xls")});
    const Variant S = E.Get("Workbooks", {1}).Get("Worksheets", {"Exported strings"});
    // The written block spans rows 1 to 4 and columns 1 to 2, so the used range starts at (1,1)
    // with four rows and two columns.
    const Variant Used = S.Get("UsedRange");
    EXPECT_EQ(Used.Get("Rows").Get("Count").AsInteger(), 4);
    EXPECT_EQ(Used.Get("Columns").Get("Count").AsInteger(), 2);
    EXPECT_EQ(Used.Get("Row").AsInteger(), 1);
    EXPECT_EQ(Used.Get("Column").AsInteger(), 1);
    for (Integer Row = 1; Row <= 4; ++Row)
        for (Integer Col = 1; Col <= 2; ++Col)
            EXPECT_EQ(S.Get("Cells", {Row, Col}).Get("Text").AsString(), Rows[Row - 1][Col - 1]);
    EXPECT_TRUE(S.Get("Cells", {1, 1}).Get("Font").Get("Bold").AsBoolean());
    EXPECT_EQ(S.Get("Cells", {2, 2}).Get("Font").Get("Name").AsString(), "Courier New");
    EXPECT_EQ(ErrorOf([&] { E.Get("Workbooks", {1}).Get("Worksheets", {"Other"}); }),
              "There is no sheet named \"Other\"");
    E.Exec("Quit");
}

TEST_F(OfficeServers, TheBasicInterfaceFillsATableAndCopiesADocumentToTheClipboard)
{
    {
        Variant B = CreateOleObject("Word.Basic");
        B.Exec("FileNew");
        // Only named arguments: two columns, four rows, and Format given 16.
        B.Exec("TableInsertTable", {}, {{"NumColumns", 2}, {"NumRows", 4}, {"Format", 16}});
        B.Exec("TableSelectTable");
        // The loop starts by inserting, so these two commands must leave the insertion point in
        // the first cell.
        B.Exec("StartOfRow");
        for (std::size_t Row = 0; Row < Rows.size(); ++Row)
            for (std::size_t Col = 0; Col < 2; ++Col) {
                // The font is set before each insert from row 2 on, so the header row keeps the
                // default font.
                if (Row > 0)
                    B.Exec("FormatFont", {}, {{"Font", "Arial"}});
                B.Exec("Insert", {Rows[Row][Col]});
                // NextCell follows every cell except the last, (4,2).
                if (Row + 1 < Rows.size() || Col + 1 < 2)
                    B.Exec("NextCell");
            }
        B.Exec("FileSaveAs", {}, {{"Name", File("basic.doc")}, {"AddToMru", 1}});
        B.Exec("AppClose");
        // The basic interface's message after AppClose differs from the automation interface's
        // "has quit".
        EXPECT_EQ(ErrorOf([&] { B.Exec("FileNew"); }), "The word processor has been closed");
    }
    // The same read-back runs on the saved document and on an HTML page of the same cells, whose
    // blanks around " EN", "DE " and in the blank cell must be dropped and whose br acts as a line
    // break.
    for (const char* Page : {"basic.doc", "page.htm"}) {
        SCOPED_TRACE(Page);
        if (String(Page) == "page.htm")
            WriteFileAtomically(File(Page), "<html><body><table><tr><td> EN</td><td>DE </td></tr><tr><td>Yes</td>"
                                            "<td>Ja</td></tr><tr><td>Two<br>lines</td><td>=1+1</td></tr><tr><td> </td>"
                                            "<td>&quot;&lt;&amp;&gt;&quot; \xC3\xBC</td></tr></table></body></html>");
        Variant B = CreateOleObject("Word.Basic");
        Variant Name = File(Page);
        // The file name goes in by reference, so it is a Variant variable rather than a temporary.
        B.Exec("FileOpen", {Variant::ByRef(Name)});
        // Right after opening there is no selection, so copying fails until EditSelectAll.
        EXPECT_EQ(ErrorOf([&] { B.Exec("EditCopy"); }), "The EditCopy command is not available because nothing is selected");
        B.Exec("EditSelectAll");
        B.Exec("EditCopy");
        B.Exec("AppClose");
        // Read after AppClose, so closing does not clear the clipboard; cells are separated by
        // tabs, rows end in CR LF, a break inside a cell becomes byte 11, and row 4's empty first
        // cell leaves just the tab.
        EXPECT_EQ(Clipboard()->AsText(),
                  "EN\tDE\r\nYes\tJa\r\nTwo\x0Blines\t=1+1\r\n\t\"<&>\" \xC3\xBC\r\n");
    }
}

} // namespace
