// A dictionary exported in every format and imported back, through the word-processor and
// spreadsheet stand-ins where the format needs them, gives the dictionary it was; and the
// word-processor and spreadsheet files open in a real office suite with the same cells.
#include "LexDeskTestSupport.h"

#include "_splash.h"

#include "office/OfficeServers.h"

#include "vcl/DialogForms.h"

#include <cstdlib>
#include <sstream>

namespace {

using TRows = std::vector<std::vector<String>>;

// Markup, quotes, commas, a formula-like text, non-ASCII text, an empty cell and a two-line
// cell (in the first column, where the clipboard's rows can be joined again).
const TRows Words{{"English", "Deutsch", "Fran\xC3\xA7" "ais"},
                  {"Two\r\nlines", "Zwei \"Zeilen\"", "Fish & <chips>"},
                  {"Gr\xC3\xBC\xC3\x9F" "e", "", "=1+1"},
                  {"a, b", "c;d", "\xE2\x82\xAC 5"}};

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

// The rows of comma-separated text with double-quoted fields that may hold line breaks.
TRows ParseCsv(const String& Text)
{
    TRows Rows(1);
    String Field;
    bool Quoted = false;
    bool HasField = false;
    for (std::size_t I = 0; I < Text.size(); ++I) {
        const char C = Text[I];
        if (Quoted) {
            if (C == '"' && I + 1 < Text.size() && Text[I + 1] == '"')
                Field += Text[++I];
            else if (C == '"')
                Quoted = false;
            else
                Field += C;
        } else if (C == '"') {
            Quoted = HasField = true;
        } else if (C == ',') {
            Rows.back().push_back(std::move(Field));
            Field.clear();
            HasField = true;
        } else if (C == '\n' || C == '\r') {
            if (C == '\r' && I + 1 < Text.size() && Text[I + 1] == '\n')
                ++I;
            Rows.back().push_back(std::move(Field));
            Field.clear();
            Rows.emplace_back();
            HasField = false;
        } else {
            Field += C;
            HasField = true;
        }
    }
    if (HasField)
        Rows.back().push_back(Field);
    if (Rows.back().empty())
        Rows.pop_back();
    return Rows;
}

TEST_F(RoundTrip, TheWordProcessorAndSpreadsheetFilesOpenInARealOfficeSuite)
{
    const String Office = ProgramOnPath("soffice");
    if (Office.empty())
        GTEST_SKIP() << "soffice is not installed (scripts/install-deps installs the office suite)";
    ExportWords(3, File("words.doc"));
    ExportWords(4, File("words.xls"));
    // A profile of its own, so that the user's settings stay untouched.
    const String Profile = "file://" + File("office-profile");
    const String Convert = "cd '" + Folder() + "' && timeout 600 '" + Office + "' -env:UserInstallation=" + Profile +
                           " --headless --convert-to ";
    ASSERT_EQ(std::system((Convert + "'txt:Text (encoded):UTF8' words.doc > convert.log 2>&1").c_str()), 0)
        << ReadFileBytes(File("convert.log"));
    ASSERT_EQ(std::system((Convert + "'csv:Text - txt - csv (StarCalc):44,34,76' words.xls >> convert.log 2>&1").c_str()), 0)
        << ReadFileBytes(File("convert.log"));

    // The document as text: every cell's lines, row by row.
    String Text = ReadFileBytes(File("words.txt"));
    if (Text.rfind("\xEF\xBB\xBF", 0) == 0)
        Text.erase(0, 3);
    TStringList Read;
    Read.SetText(Text);
    std::vector<String> Expected;
    for (const auto& Row : Words)
        for (const String& Cell : Row) {
            TStringList Lines;
            Lines.SetText(Cell);
            if (Lines.Count() == 0)
                Expected.push_back("");
            for (Integer I = 0; I < Lines.Count(); ++I)
                Expected.push_back(Lines.Strings(I));
        }
    std::vector<String> Lines = Read.ToVector();
    while (!Lines.empty() && Lines.back().empty())
        Lines.pop_back();
    EXPECT_EQ(Lines, Expected);

    // The sheet as comma-separated text: the cells as they were.
    EXPECT_EQ(ParseCsv(ReadFileBytes(File("words.csv"))), Words);
}

} // namespace
