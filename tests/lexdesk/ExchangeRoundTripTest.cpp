// A dictionary exported in every format and imported back, through the word-processor and
// spreadsheet stand-ins where the format needs them, gives the dictionary it was; and the
// word-processor and spreadsheet files open in a real office suite with the same cells.
#include "LexDeskTestSupport.h"

#include "_splash.h"

#include "office/HtmlTables.h"
#include "office/OfficeServers.h"

#include "vcl/DialogForms.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

namespace {

using TRows = std::vector<std::vector<String>>;

// Markup, quotes, commas, a formula-like text, non-ASCII text, an empty cell, two-line cells
// (in the first column and in the last, which the clipboard's text could not tell from the next
// row) and a cell holding a TAB (which the clipboard's text puts between cells).
const TRows Words{{"English", "Deutsch", "Fran\xC3\xA7" "ais"},
                  {"Two\r\nlines", "Zwei \"Zeilen\"", "Fish & <chips>"},
                  {"Gr\xC3\xBC\xC3\x9F" "e", "", "=1+1"},
                  {"a, b", "c;d", "\xE2\x82\xAC 5\r\nlast column"},
                  {"Name:\tValue", "x", "y"}};

// The office suite's HTML pages hold a cell's TAB as plain text, which a browser, and so the page
// reader, shows as a blank.
TRows WordsAsABrowserShowsThem()
{
    TRows Rows = Words;
    for (auto& Row : Rows)
        for (String& Text : Row)
            std::replace(Text.begin(), Text.end(), '\t', ' ');
    return Rows;
}

class RoundTrip : public TLexDeskTest {
protected:
    void SetUp() override
    {
        TLexDeskTest::SetUp();
        RegisterOfficeServers();
    }
    void Answer(const String& DialogClass, Integer FilterIndex, const String& FileName)
    {
        Headless::OnModal(DialogClass, [=](TCustomForm& Form) {
            auto& Dialog = dynamic_cast<TOpenDialogForm&>(Form);
            Dialog.FileTypeCombo->SetItemIndex(FilterIndex - 1);
            Dialog.FileNameEdit->SetText(FileName);
            Headless::Click(Dialog.OkButton);
        });
    }
    void ExportWords(Integer FilterIndex, const String& FileName)
    {
        WriteDictionary(File("words.dic"), Words);
        TfrmLexDesk* W = Start({File("words.dic")});
        Answer("TSaveDialogForm", FilterIndex, FileName);
        W->sbExportClick(W);
        CloseWindow();
    }
};

TEST_F(RoundTrip, EveryFormatComesBackAsTheDictionaryItWas)
{
    struct TCase {
        const char* Name;
        Integer ExportType;
        Integer ImportType;
        const char* File;
    };
    const TCase Cases[] = {
        {"comma-separated", 1, 1, "w.csv"},
        {"HTML", 2, 2, "w.htm"},
        {"word processor", 3, 3, "w3.doc"},
        {"word processor, read through the basic interface", 3, 5, "w3b.doc"},
        {"basic interface", 5, 5, "w5.doc"},
        {"basic interface, read through the current one", 5, 3, "w5c.doc"},
        {"spreadsheet", 4, 4, "w4.xls"},
        {"spreadsheet, read with the old conventions", 4, 6, "w4o.xls"},
        {"spreadsheet, old conventions", 6, 6, "w6.xls"},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        ExportWords(Case.ExportType, File(Case.File));
        TfrmLexDesk* W = Start();
        Answer("TOpenDialogForm", Case.ImportType, File(Case.File));
        W->sbImportClick(W);
        EXPECT_TRUE(Headless::Boxes().empty());
        EXPECT_EQ(GridRows(*W->sgReposit), Words);
        EXPECT_EQ(frmSplash, nullptr);
        CloseWindow();
    }
}

// --- A real office suite ---

String ProgramOnPath(const String& Name)
{
    const char* Path = std::getenv("PATH");
    std::stringstream Folders(Path ? Path : "");
    String Folder;
    while (std::getline(Folders, Folder, ':'))
        if (!Folder.empty() && FileExists(Folder + "/" + Name))
            return Folder + "/" + Name;
    return "";
}

// The texts of the first table of an HTML page, row by row. The office suite keeps an empty
// cell one line tall with a lone line break: that cell counts as empty.
TRows FirstTable(const String& Page, bool& HeaderBold)
{
    const TWordDocument Document = ReadHtmlTables(Page);
    TRows Rows;
    HeaderBold = false;
    if (Document.Body.empty() || !Document.Body[0].Table)
        return Rows;
    const TWordTable& Table = *Document.Body[0].Table;
    HeaderBold = Table.ColCount > 0;
    for (Integer R = 1; R <= Table.RowCount; ++R) {
        Rows.emplace_back();
        for (Integer C = 1; C <= Table.ColCount; ++C) {
            const TDocCell* Cell = Table.Cells.Find(R, C);
            Rows.back().push_back(!Cell || Cell->Text == "\r\n" ? String() : Cell->Text);
            if (R == 1)
                HeaderBold = HeaderBold && Cell && Cell->Bold;
        }
    }
    return Rows;
}

// One start of the office suite opens both files and saves each as an HTML page (the suite's
// start takes most of the time), and the pages hold the cells as they were, the header bold.
TEST_F(RoundTrip, TheWordProcessorAndSpreadsheetFilesOpenInARealOfficeSuite)
{
    const String Office = ProgramOnPath("soffice");
    if (Office.empty())
        GTEST_SKIP() << "soffice is not installed (scripts/install-deps installs the office suite)";
    ExportWords(3, File("words.doc"));
    ExportWords(4, File("sheet.xls"));
    // A profile of its own, so that the user's settings stay untouched.
    const String Command = "cd '" + Folder() + "' && timeout 600 '" + Office + "' -env:UserInstallation=file://" +
                           File("office-profile") + " --headless --norestore --convert-to html words.doc sheet.xls" +
                           " > convert.log 2>&1";
    ASSERT_EQ(std::system(Command.c_str()), 0) << ReadFileBytes(File("convert.log"));
    for (const char* Page : {"words.html", "sheet.html"}) {
        SCOPED_TRACE(Page);
        ASSERT_TRUE(FileExists(File(Page))) << ReadFileBytes(File("convert.log"));
        bool HeaderBold = false;
        EXPECT_EQ(FirstTable(ReadFileBytes(File(Page)), HeaderBold), WordsAsABrowserShowsThem());
        EXPECT_TRUE(HeaderBold);
    }
}

} // namespace
