// The grid translation editor's export and import of its store: golden files, the section of each
// store, the import's rules and questions, and files exchanged with the language component's own
// SaveToFile and LoadFromFile.
#include "GridEditorTestSupport.h"

#include "engine/mlTranslationFile.h"

#include "vcl/DialogForms.h"
#include "vcl/Registry.h"

namespace {

using Lines = std::vector<String>;

// Golden reads a reference file byte for byte from the ltf folder under the test data directory,
// so a comparison with it catches differences in line endings and in section order as well as in
// the texts.
String Golden(const String& Name)
{
    return ReadFileBytes(String(TML_TEST_DATA) + "/ltf/" + Name);
}

// Opening the key with false does not create it, so the check itself leaves the registry
// untouched; "(none)" stands for a missing key or value, which keeps an absent delimiter apart
// from a stored empty one.
String RegistryDelimiter()
{
    TRegistry Reg;
    if (!Reg.OpenKey("Software\\Borland\\TmlLang", false) || !Reg.ValueExists("Delimiter"))
        return "(none)";
    return Reg.ReadString("Delimiter");
}

// The fixture adds nothing to GridEditorFileTest; it only gives these tests their own suite name.
class GridEditorFiles : public GridEditorFileTest {};

// A file written from nothing must equal the golden layout exactly, and a successful export leaves
// the delimiter it used in the registry.
TEST_F(GridEditorFiles, AnExportIntoANewFileIsTheFilesOwnLayout)
{
    SetLines(Lang->Captions(), {"TForm|Main|Principal|", "Button1|OK|Valider|"});
    SetLines(Lang->LangNames(), {"ENGLISH", "FRENCH"});
    Edit("Captions", stCaptions, [&](TDlgForm& Form) {
        Export(Form, Path("new.ltf"));
        // Closing with false leaves the component's store as it was; the import test below checks
        // this by counting the store's lines afterwards.
        Close(Form, false);
    });
    EXPECT_EQ(Read("new.ltf"), Golden("editor-new.ltf"));
    EXPECT_EQ(RegistryDelimiter(), "|");
}

TEST_F(GridEditorFiles, AnExportIntoAFileKeepsItsOtherEntriesAndRemovesTheOlderOnes)
{
    // Older entries keyed with the form's name go, the misspelt name section and the options are
    // written anew, the section keeps its spelling, other sections and keys stay; line breaks
    // travel as the characters 25 and 26; an empty header is written as "Language 2".
    const String File = Write("existing.ltf", Golden("editor-existing.ltf"));
    SetLines(Lang->Captions(), {"TForm|Main|Principal|", "Button1|OK|Deux\r\nlignes|"});
    SetLines(Lang->LangNames(), {"ENGLISH", ""});
    Edit("Captions", stCaptions, [&](TDlgForm& Form) {
        // Row 0 holds the headers, so this empties the header of the second language column, which
        // the store's empty language name already left blank.
        Form.Grid1->SetCells(2, 0, "");
        Export(Form, File);
        Close(Form, false);
    });
    EXPECT_EQ(Read("existing.ltf"), Golden("editor-existing-exported.ltf"));
}

// Each case gives the caption that opens the editor, the store type, the key stored, the section
// the export must write and the entry expected under it; keys are prefixed with the owner's class,
// and brackets in a key appear in the file as "-" and "+".
TEST_F(GridEditorFiles, EachStoreHasItsSectionAndItsKeysComeBack)
{
    struct {
        const char* Caption;
        TStringsType Type;
        const char* Key;
        const char* Section;
        const char* Entry;
    } Cases[] = {
        {"Captions", stCaptions, "Button1", "[Captions]", "TForm.Button1=one|two|"},
        {"MultiLines", stMultiLines, "Memo1.Lines", "[MultiLines]", "TForm.Memo1.Lines=one|two|"},
        {"Strings", stStrings, "SHello", "[STRINGS]", "TForm.SHello=one|two|"},
        {"DlgsCaptions", stDlgsCaptions, "Cancel", "[Dialogs]", "TForm.Cancel=one|two|"},
        {"Other strings", stOtherStrings, "Button1.HelpKeyword", "[Other]", "TForm.Button1.HelpKeyword=one|two|"},
        {"Collections", stCollections, "StatusBar1.Panels[0].Text", "[Collections]",
         "TForm.StatusBar1.Panels-0+.Text=one|two|"},
        {"ListView_TreeView_Items", stCollections, "ListView1.Items[2].Caption", "[ListView_TreeView_Items]",
         "TForm.ListView1.Items-2+.Caption=one|two|"},
    };
    // This list stands in for the item-list store: it is handed to Edit as the extra list instead
    // of a store of Lang, and it is owned here across every case.
    std::unique_ptr<TStringList, TFreeDeleter> Items(new TStringList);
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Caption);
        // The item-list row shares stCollections with the Collections row, so only the caption
        // tells them apart, and it must land in [ListView_TreeView_Items] rather than
        // [Collections].
        const bool TreeList = String(C.Caption) == "ListView_TreeView_Items";
        TStrings* Store = TreeList ? Items.get() : Lang->GetPropListByType(C.Type);
        SetLines(Store, {String(C.Key) + "|one|two|"});
        const String File = Path(String(C.Caption) + ".ltf");
        Edit(
            C.Caption, C.Type,
            [&](TDlgForm& Form) {
                Export(Form, File);
                const String Text = ReadFileBytes(File);
                // Line breaks on both sides make the section header a whole line and require the
                // entry to be the section's first line.
                EXPECT_NE(Text.find(String("\r\n") + C.Section + "\r\n" + C.Entry + "\r\n"), String::npos) << Text;
                // Spoiling the key cell before the import proves the row is rebuilt from the file:
                // the key comes back and the row count stays at the header plus one.
                Form.Grid1->SetCells(0, 1, "changed");
                Import(Form, File);
                EXPECT_EQ(Row(Form, 1), (Lines{C.Key, "one", "two"}));
                EXPECT_EQ(Form.Grid1->RowCount(), 2);
                Close(Form, false);
            },
            TreeList ? Items.get() : nullptr);
    }
}

// The file already holds the section under a different case, so the export must add its entry
// after SOld in that section rather than open a second "[STRINGS]".
TEST_F(GridEditorFiles, ASectionTheFileHoldsKeepsItsSpelling)
{
    const String File = Write("strings.ltf", "[Strings]\r\nTForm.SOld=old|alt|\r\n\r\n");
    SetLines(Lang->Strings(), {"SHello|Hello|Hallo|"});
    Edit("Strings", stStrings, [&](TDlgForm& Form) {
        Export(Form, File);
        Close(Form, false);
    });
    const String Text = Read("strings.ltf");
    EXPECT_EQ(Text.find("[STRINGS]"), String::npos) << Text;
    EXPECT_NE(Text.find("[Strings]\r\nTForm.SOld=old|alt|\r\nTForm.SHello=Hello|Hallo|\r\n"), String::npos) << Text;
}

TEST_F(GridEditorFiles, TheItemListsOwnStoreHasNoSection)
{
    // No dialog is shown: one nobody answers would raise.
    Lang->Captions()->Clear();
    // The item-list type is opened over the emptied captions store, so the grid has no entries to
    // write or replace.
    Edit(
        "Captions", stListView_TreeView_Items,
        [&](TDlgForm& Form) {
            Headless::Click(Form.sbSave);
            Headless::Click(Form.sbLoad);
            Close(Form, false);
        },
        Lang->Captions());
    // Boxes records each message box shown, so an empty record shows that neither click showed
    // one.
    EXPECT_TRUE(Headless::Boxes().empty());
}

// Each case puts one cell text that the file would split differently when read back; the error
// must name row, column and header, and the cases made with L are the ones the messages call
// holding the language delimiter.
TEST_F(GridEditorFiles, AnExportRefusesACellThatWouldSplitWhenReadBack)
{
    struct {
        const char* Name;
        Integer Col;
        String Text;
        const char* Told;
    } Cases[] = {
        {"the file delimiter in a text", 2, "J|a",
         "row 1 (\"Button1\"), column 2 (\"GERMAN\") holds the file delimiter \"|\""},
        {"the language delimiter in a text", 1, L("O|K"),
         "row 1 (\"Button1\"), column 1 (\"ENGLISH\") holds the language delimiter"},
        {"the language delimiter in a key", 0, L("Button|1"), "column 0 (\"Components:\") holds the language delimiter"},
    };
    SetLines(Lang->Captions(), {"Button1|OK|Ja|"});
    SetLines(Lang->LangNames(), {"ENGLISH", "GERMAN"});
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        // Reset clears the record of boxes left by the previous case, so the one box counted
        // belongs to this case.
        Headless::Reset();
        Edit("Captions", stCaptions, [&](TDlgForm& Form) {
            Form.Grid1->SetCells(C.Col, 1, C.Text);
            // The queued mrOk gets the click past the choice of a file to the check of the cells.
            Headless::QueueAnswer(mrOk);
            Headless::Click(Form.sbSave);
            Close(Form, false);
        });
        ASSERT_EQ(Headless::Boxes().size(), 1u) << "no save dialog";
        EXPECT_EQ(Headless::Boxes()[0].Type, mtError);
        EXPECT_NE(Headless::Boxes()[0].Text.find(C.Told), String::npos) << Headless::Boxes()[0].Text;
        // A refused export stores no delimiter, just as it writes no file.
        EXPECT_EQ(RegistryDelimiter(), "(none)");
    }
}

TEST_F(GridEditorFiles, AFailedExportWritesNoFileAndNoDelimiter)
{
    // A key holding "=" cannot be written: the error reaches the framework.
    SetLines(Lang->Strings(), {"SA=B|a|b|"});
    Edit("Strings", stStrings, [&](TDlgForm& Form) {
        EXPECT_THROW(Export(Form, Path("failed.ltf")), EIniFileException);
        Close(Form, false);
    });
    // The throw leaves no partial file behind.
    EXPECT_FALSE(FileExists(Path("failed.ltf")));
    EXPECT_EQ(RegistryDelimiter(), "(none)");
}

TEST_F(GridEditorFiles, AnOwnerNamedLikeItsClassKeepsTheEntriesJustWritten)
{
    // With the owner named like its class, the class prefix and the name prefix coincide, so
    // removing the older entries keyed by the form's name must not remove the entry just written
    // under the class prefix.
    Owner->SetName("TForm");
    SetLines(Lang->Captions(), {"Button1|OK|Ja|"});
    Edit("Captions", stCaptions, [&](TDlgForm& Form) {
        Export(Form, Path("same.ltf"));
        Close(Form, false);
    });
    EXPECT_NE(Read("same.ltf").find("[Captions]\r\nTForm.Button1=OK|Ja|\r\n"), String::npos) << Read("same.ltf");
}

// Each case gives a file with bare "\n" line ends, the rows expected below the header, the header
// row and the delimiter shown afterwards; the form's own entry always becomes row 1 wherever it
// stands in the file.
TEST_F(GridEditorFiles, AnImportReplacesTheRowsByTheOwnersEntries)
{
    struct {
        const char* Name;
        String File;
        std::vector<Lines> Rows;
        Lines Headers;
        const char* Delimiter;
    } Cases[] = {
        {"both prefixes, the owner's entry first, other forms passed over",
         "[Captions]\nTForm.Button1=OK|Ja|\nTOther.Button1=Other|Andere|\nForm1.Button2=Cancel|Abbrechen|\n"
         "TForm.TForm=Main|Haupt|\n",
         {{"TForm", "Main", "Haupt"}, {"Button1", "OK", "Ja"}, {"Button2", "Cancel", "Abbrechen"}},
         {"Components:", "ENGLISH", "GERMAN"},
         "|"},
        {"the form's name twice comes first too", "[Captions]\nTForm.Button1=OK|\nForm1.Form1=Main|\n",
         {{"Form1", "Main", ""}, {"Button1", "OK", ""}},
         {"Components:", "ENGLISH", "GERMAN"},
         "|"},
        {"a value without a delimiter goes whole into column 1, an empty one leaves the texts empty",
         "[Captions]\nTForm.Button1=Hello\nTForm.Button2=\n",
         {{"Button1", "Hello", ""}, {"Button2", "", ""}},
         {"Components:", "ENGLISH", "GERMAN"},
         "|"},
        {"texts beyond the languages and after the last delimiter are dropped",
         "[Captions]\nTForm.Button1=a|b|c|\nTForm.Button2=a|b\n",
         {{"Button1", "a", "b"}, {"Button2", "a", ""}},
         {"Components:", "ENGLISH", "GERMAN"},
         "|"},
        {"line breaks and the section found ignoring case", "[CAPTIONS]\nTForm.Button1=one\x19\x1Atwo|zwei|\n",
         {{"Button1", "one\r\ntwo", "zwei"}},
         {"Components:", "ENGLISH", "GERMAN"},
         "|"},
        {"the file's delimiter and names", "[OPTIONS]\nDELIMITER=;\n[Language names - for internal use only!]\n"
                                           "Language_1=English\nLanguage_2=Deutsch\n[Captions]\nTForm.Button1=OK;Ja;\n",
         {{"Button1", "OK", "Ja"}},
         {"Components:", "English", "Deutsch"},
         ";"},
        {"an empty delimiter keeps the current one, the names stop at the first empty one",
         "[OPTIONS]\nDELIMITER=\n[Language names - for internal use only!]\nLanguage_1=\nLanguage_2=Deutsch\n"
         "[Captions]\nTForm.Button1=OK|Ja|\n",
         {{"Button1", "OK", "Ja"}},
         {"Components:", "ENGLISH", "GERMAN"},
         "|"},
        {"only the entries of other forms", "[Captions]\nTOther.Button1=OK|Ja|\n",
         {},
         {"Components:", "ENGLISH", "GERMAN"},
         "|"},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        // Three preset rows make the replacement visible, and the same three lines must still be
        // in the store after closing without applying.
        SetLines(Lang->Captions(), {"Button9|x|y|", "Button8|x|y|", "Button7|x|y|"});
        SetLines(Lang->LangNames(), {"ENGLISH", "GERMAN"});
        const String File = Write("import.ltf", C.File);
        Edit("Captions", stCaptions, [&](TDlgForm& Form) {
            Import(Form, File);
            std::vector<Lines> Rows;
            for (Integer R = 1; R < Form.Grid1->RowCount(); ++R)
                Rows.push_back(Row(Form, R));
            // The rows must match exactly: none of the preset rows and no extra empty row may
            // remain.
            EXPECT_EQ(Rows, C.Rows) << "the spare row is gone";
            EXPECT_EQ(Row(Form, 0), C.Headers);
            EXPECT_EQ(Form.sbDelimiter->Caption(), C.Delimiter);
            // Importing changes the grid only; the components offered in the list stay as they
            // were.
            EXPECT_EQ(Form.cbComponents->Items()->Count(), 3) << "the component list stays";
            Close(Form, false);
        });
        EXPECT_EQ(Lang->Captions()->Count(), 3) << "the component has not changed";
    }
}

// "Form1.Button1" and "TForm.button1" count as the same key despite prefix and case, and Button2
// appears twice, so two questions arise.
TEST_F(GridEditorFiles, AKeyMetAgainAsksWhetherToOverwrite)
{
    const String File = Write("twice.ltf", "[Captions]\nForm1.Button1=A|a|\nTForm.button1=B|\nTForm.Button2=C|c|\n"
                                           "TForm.Button2=D|d|\n");
    struct {
        const char* Name;
        std::vector<TModalResult> Answers;
        std::vector<Lines> Rows;
    } Cases[] = {
        {"Yes overwrites the texts the value reaches", {mrYes, mrYes}, {{"button1", "B", "a"}, {"Button2", "D", "d"}}},
        {"No skips the entry", {mrNo, mrNo}, {{"Button1", "A", "a"}, {"Button2", "C", "c"}}},
        {"Cancel ends the import, keeping what came before", {mrCancel}, {{"Button1", "A", "a"}}},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        Headless::Reset();
        Edit("Captions", stCaptions, [&](TDlgForm& Form) {
            Import(Form, File, C.Answers);
            std::vector<Lines> Rows;
            for (Integer R = 1; R < Form.Grid1->RowCount(); ++R)
                Rows.push_back(Row(Form, R));
            EXPECT_EQ(Rows, C.Rows);
            Close(Form, false);
        });
        // The import's own question first.
        ASSERT_EQ(Headless::Boxes().size(), C.Answers.size() + 1);
        const Headless::TBoxRecord& Question = Headless::Boxes()[1];
        EXPECT_EQ(Question.Text, "The translation of \"button1\" is already included. Overwrite it?");
        EXPECT_EQ(Question.Type, mtConfirmation);
        EXPECT_EQ(Question.Buttons.size(), 3u);
    }
}

TEST_F(GridEditorFiles, AnImportThatFindsNothingOrIsDeclinedLeavesTheRows)
{
    // The file has a delimiter and only Language_1, and its only section is [Hints], so nothing
    // matches the captions store.
    const String File = Write("hints.ltf", "[OPTIONS]\nDELIMITER=;\n[Language names - for internal use only!]\n"
                                           "Language_1=English\n[Hints]\nTForm.Button1=Press;\n");
    SetLines(Lang->Captions(), {"Button1|OK|Ja|"});
    SetLines(Lang->LangNames(), {"ENGLISH", "GERMAN"});
    Edit("Captions", stCaptions, [&](TDlgForm& Form) {
        // mrNo declines the import's question, so the open dialog answered below and the file stay
        // unused and the headers keep their names.
        Headless::QueueAnswer(mrNo);
        Headless::OnModal("TOpenDialogForm", [&](TCustomForm& F) {
            auto& Dialog = dynamic_cast<TOpenDialogForm&>(F);
            Dialog.FileNameEdit->SetText(File);
            Headless::Click(Dialog.OkButton);
        });
        Headless::Click(Form.sbLoad);
        EXPECT_EQ(Row(Form, 0), (Lines{"Components:", "ENGLISH", "GERMAN"})) << "declined: not read";

        // The second attempt goes ahead but finds no captions section: the row stays, while the
        // first language name and the ";" delimiter read earlier remain applied, and GERMAN stays
        // since the file names no second language.
        Import(Form, File, {mrOk});
        EXPECT_EQ(Form.Grid1->RowCount(), 2);
        EXPECT_EQ(Row(Form, 1), (Lines{"Button1", "OK", "Ja"}));
        // What was read before the section was looked for stays.
        EXPECT_EQ(Row(Form, 0), (Lines{"Components:", "English", "GERMAN"}));
        EXPECT_EQ(Form.sbDelimiter->Caption(), ";");
        Close(Form, false);
    });
    // Three boxes: the declined question, the accepted question and the message that the file
    // holds nothing for this store.
    ASSERT_EQ(Headless::Boxes().size(), 3u);
    EXPECT_EQ(Headless::Boxes()[2].Text, "There are no information for this property in selected file!");
    EXPECT_EQ(RegistryDelimiter(), "(none)") << "an import stores no delimiter";
}

// A round trip for each store: the component saves with '|' and returns its entry count, the
// editor imports that file, exports its own, and closing with true writes the grid back.
TEST_F(GridEditorFiles, TheComponentsOwnFilesAndTheEditorsAreExchanged)
{
    struct {
        const char* Caption;
        TStringsType Type;
        Lines Store;
    } Cases[] = {
        {"Captions", stCaptions, {"TForm|Main|Haupt|", "Button1|Two\r\nlines|Zwei\r\nZeilen|", "Button2||Nur|"}},
        {"MultiLines", stMultiLines, {"Memo1.Lines|\"Line one\",\"Line two\"|Zeile|"}},
        {"Strings", stStrings, {"SHello|Hello|Hallo|", "SBye|Bye|Tschuess|"}},
        {"Collections", stCollections, {"Memo1.Items[0].Text|Ready|Bereit|"}},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Caption);
        const String FromEngine = Path(String(C.Caption) + "-engine.ltf");
        const String FromEditor = Path(String(C.Caption) + "-editor.ltf");
        TStrings* Store = Lang->GetPropListByType(C.Type);
        SetLines(Store, C.Store);
        ASSERT_EQ(Lang->SaveToFile(C.Type, FromEngine, '|'), static_cast<Integer>(C.Store.size()));
        // The single Old line must vanish, showing that the import replaced the rows rather than
        // adding to them.
        SetLines(Store, {"Old|x|y|"});
        Edit(C.Caption, C.Type, [&](TDlgForm& Form) {
            Import(Form, FromEngine);
            ASSERT_EQ(Form.Grid1->RowCount(), static_cast<Integer>(C.Store.size()) + 1);
            Export(Form, FromEditor);
            Close(Form, true);
        });
        // After closing with true the store holds the engine's entries again, in the layout
        // TabLines gives for them.
        EXPECT_EQ(Store->ToVector(), TabLines(C.Store)) << "the engine's file imported";
        Store->Clear();
        // LoadFromFile must read the editor's file back with the same count and the same lines, so
        // both writers share one format.
        EXPECT_EQ(Lang->LoadFromFile(C.Type, FromEditor, true), static_cast<Integer>(C.Store.size()));
        EXPECT_EQ(Store->ToVector(), TabLines(C.Store)) << "the editor's file loaded";
    }
}

} // namespace
