// The grid translation editor's window: the layout of every store, store lines into rows and back,
// the column headers and the languages, Apply, Cancel and the close question, and what the window
// keeps in the registry.
#include "GridEditorTestSupport.h"

#include "vcl/Registry.h"

#include <filesystem>

namespace {

using Lines = std::vector<String>;

// Opens the editor once for each caption in the table and checks the layout it builds: the key
// column's header, how many columns stay fixed, the grid options, which buttons and menu items
// work, and whether a drop-down list is created for picking values.
TEST_F(GridEditorTest, EachStoreHasItsLayout)
{
    // Editing is the full option set for stores whose texts are typed into the cells. NoEditing is
    // the same set without goEditing. List also leaves out focus drawing, column sizing and tabs,
    // because its values come from a drop-down.
    const TGridOptions Editing{goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRangeSelect,
                               goDrawFocusSelected, goColSizing, goEditing, goTabs, goThumbTracking};
    const TGridOptions NoEditing = Editing - TGridOptions{goEditing};
    const TGridOptions List{goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRangeSelect, goThumbTracking};
    // Strings is the only case with FixedCols 0, so its key column can be edited, and the only one
    // whose rows can be added. Collections rows can be deleted but not added.
    struct {
        const char* Caption;
        TStringsType Type;
        const char* KeyHeader;
        Integer FixedCols;
        bool Add, Delete, Multiline;
        TGridOptions Options;
        bool DropDownList;
    } Cases[] = {
        {"Captions", stCaptions, "Components:", 1, false, false, true, Editing, false},
        {"Hints", stHints, "Components:", 1, false, false, true, Editing, false},
        {"DisplayLabels", stDisplayLabels, "Components:", 1, false, false, false, Editing, false},
        {"Strings", stStrings, "TextIDs:", 0, true, true, true, Editing, false},
        {"Fonts", stFonts, "Components:", 1, false, false, false, List, true},
        {"MultiLines", stMultiLines, "Components:", 1, false, false, false, NoEditing, false},
        {"DlgsCaptions", stDlgsCaptions, "Std. captions", 1, false, false, false, Editing, false},
        {"Other strings", stOtherStrings, "Components:", 1, false, false, true, Editing, false},
        {"Locales", stLocales, "System locales", 1, false, false, false, Editing, false},
        {"CharSets", stCharSets, "Components:", 1, false, false, false, List, true},
        {"Collections", stCollections, "Components:", 1, false, true, true, Editing, false},
        {"ListView_TreeView_Items", stCollections, "Components:", 1, false, true, false, Editing, false},
    };
    // The ListView/TreeView case edits a hand-over list of items, not a store of the component, so
    // this list goes to Edit as its last argument.
    std::unique_ptr<TStringList, TFreeDeleter> Items(new TStringList);
    Items->Add(L("ListView1.Items[0].Caption|One|Eins|"));
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Caption);
        // Two cases share stCollections and only the caption tells them apart. Only the items case
        // gets the list and has its first row checked.
        const bool TreeList = String(C.Caption) == "ListView_TreeView_Items";
        Edit(
            C.Caption, C.Type,
            [&](TDlgForm& Form) {
                EXPECT_EQ(Form.Caption(), String("TmlLang.") + C.Caption + " Editor");
                EXPECT_EQ(Form.Grid1->Cells(0, 0), C.KeyHeader);
                EXPECT_EQ(Form.Grid1->FixedCols(), C.FixedCols);
                EXPECT_EQ(Form.Grid1->FixedRows(), 1);
                EXPECT_EQ(Form.Grid1->ColCount(), 3);
                EXPECT_EQ(Form.Grid1->Options(), C.Options);
                EXPECT_EQ(Form.sbAdd->Enabled(), C.Add);
                EXPECT_EQ(Form.sbDel->Enabled(), C.Delete);
                EXPECT_EQ(Form.Multiline1->Visible(), C.Multiline);
                EXPECT_EQ(Form.Multiline1->Enabled(), C.Multiline);
                EXPECT_EQ(Form.N2->Visible(), C.Multiline);
                EXPECT_EQ(Form.ComboBox1 != nullptr, C.DropDownList);
                // The multi-line store does not edit its cells in place, so its hint says to
                // double-click or press Enter. Every other store shows the plain list hint.
                EXPECT_EQ(Form.Grid1->Hint(), C.Type == stMultiLines
                                                  ? "Double click (or press \"Enter\") for edit cell"
                                                  : "String constants list");
                if (TreeList) {
                    EXPECT_EQ(Row(Form, 1), (Lines{"ListView1.Items[0].Caption", "One", "Eins"}));
                }
                // Closing without applying leaves the component as it was for the next case in the
                // loop.
                Close(Form, false);
            },
            TreeList ? Items.get() : nullptr);
    }
}

// A store line is a key followed by one text per language, each ending in the delimiter. Each case
// shows how one line splits into the three grid columns and what Apply then writes back.
TEST_F(GridEditorTest, StoreLinesBecomeRowsAndComeBack)
{
    // Applied is the whole store after Apply. An empty list means the line was dropped.
    struct {
        const char* Name;
        String Line;
        Lines Cells;
        Lines Applied;
    } Cases[] = {
        {"every text closed", "Button1|OK|Ja|", {"Button1", "OK", "Ja"}, {"Button1|OK|Ja|"}},
        {"last text without its delimiter", "Button1|OK|Ja", {"Button1", "OK", "Ja"}, {"Button1|OK|Ja|"}},
        {"an empty text keeps its place", "Button1||Ja|", {"Button1", "", "Ja"}, {"Button1||Ja|"}},
        {"missing texts are empty", "Button1|OK|", {"Button1", "OK", ""}, {"Button1|OK||"}},
        {"texts beyond the languages stay", "Button1|OK|Ja|Oui|Si|", {"Button1", "OK", "Ja"}, {"Button1|OK|Ja|Oui|Si|"}},
        {"as the line holds them", "Button1|OK|Ja||Si", {"Button1", "OK", "Ja"}, {"Button1|OK|Ja||Si"}},
        {"no delimiter: no key", "Button1", {"", "", ""}, {}},
        {"a leading delimiter: an empty key", "|OK|Ja|", {"", "OK", "Ja"}, {}},
    };
    // The last two cases end with an empty key, so Apply drops the row. "Button1", which has no
    // delimiter, shows three empty cells. "|OK|Ja|" shows an empty key and its two texts.
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        SetLines(Lang->Captions(), {C.Line});
        Edit("Captions", stCaptions, [&](TDlgForm& Form) {
            // Row 1 is the first data row, because row 0 holds the headers.
            EXPECT_EQ(Row(Form, 1), C.Cells);
            Close(Form, true);
        });
        EXPECT_EQ(Lang->Captions()->ToVector(), TabLines(C.Applied));
    }
    // The engine reads the line with a leading delimiter with its fields shifted: the run after
    // the delimiter is its first field.
    const String Leading = L("|OK|Ja|");
    EXPECT_EQ(ExtractWord(1, Leading, {'\t'}), "OK");
    SetLines(Lang->Captions(), {"|OK|Ja|"});
    // The engine looks up the empty key for language 1 and gets "Ja", the second text. This is the
    // shifted reading shown above, so the grid's view of such a row and the engine's reading of it
    // differ.
    EXPECT_EQ(Lang->GetStringValue(Lang->Captions(), "", 1), "Ja");
}

// Texts stored for languages past the current count stay attached to their own line when rows are
// sorted, renamed, added or deleted.
TEST_F(GridEditorTest, TextsOfLanguagesBeyondTheCountFollowTheirRow)
{
    // The component keeps the texts of the languages a lowered count no longer shows.
    Lang->SetNumLang(3);
    // The third language holds Non and Oui. SOk has no third text.
    SetLines(Lang->Strings(), {"SNo|No|Nein|Non|", "SYes|Yes|Ja|Oui|", "SOk|OK|OK|"});
    Lang->SetNumLang(2);
    ASSERT_EQ(Lang->Strings()->Strings(0), L("SNo|No|Nein|Non|"));
    Edit("Strings", stStrings, [&](TDlgForm& Form) {
        // Sorting by the first-language column gives the order No, OK, Yes. Row 1 is SNo, row 2
        // SOk and row 3 SYes, so (2,3) is the German text of SYes and (0,3) is its key.
        Form.SortByColumn(1);
        Form.Grid1->SetCells(2, 3, "Jawohl");
        Form.Grid1->SetCells(0, 3, "SYesPlease");
        // sbAdd appends row 4, which gets the key SNew and empty texts.
        Headless::Click(Form.sbAdd);
        Form.Grid1->SetCells(0, 4, "SNew");
        Form.Grid1->SetRow(1);
        // Deleting asks for confirmation, and the queued mrYes answers it. Row 1, SNo, is deleted,
        // which leaves SOk, SYesPlease and SNew in that order.
        Headless::QueueAnswer(mrYes);
        Headless::Click(Form.sbDel);
        Close(Form, true);
    });
    // The hidden "Oui" followed SYes through the sort and the rename. The new row has only the two
    // shown languages.
    EXPECT_EQ(Lang->Strings()->ToVector(), TabLines({"SOk|OK|OK|", "SYesPlease|Yes|Jawohl|Oui|", "SNew|||"}))
        << "sorted, renamed, added and deleted rows: each line keeps its own";
}

// Cells are addressed as (column, row). (2,2) is the German text of Button1 and (1,1) is the first
// text of Form1.
TEST_F(GridEditorTest, ApplyWritesEveryRowWithAKey)
{
    SetLines(Lang->Captions(), {"Form1|Form|Formular|", "Button1|OK|Ja|"});
    Edit("Captions", stCaptions, [&](TDlgForm& Form) {
        Form.Grid1->SetCells(2, 2, "Jawohl");
        Form.Grid1->SetCells(1, 1, "Window");
        Close(Form, true);
    });
    // NewCapt::OK records that the window was closed with Apply.
    EXPECT_TRUE(NewCapt::OK);
    EXPECT_EQ(Lang->Captions()->ToVector(), TabLines({"Form1|Window|Formular|", "Button1|OK|Jawohl|"}));
}

// Only the Strings store lets its key column be edited, so only there can a row exist without an
// identifier. Apply drops such rows, even when that leaves the store empty.
TEST_F(GridEditorTest, TheStringsEditorDropsRowsWithoutIdentifierAndMayEndEmpty)
{
    Lang->Strings()->Clear();
    Edit("Strings", stStrings, [&](TDlgForm& Form) {
        // Strings offers one blank row under the header. Captions, tested below, shows the header
        // row alone.
        EXPECT_EQ(Form.Grid1->RowCount(), 2) << "an empty store still offers a row";
        Form.Grid1->SetCells(1, 1, "text without identifier");
        Close(Form, true);
    });
    EXPECT_EQ(Lang->Strings()->Count(), 0);

    SetLines(Lang->Strings(), {"SHello|Hello|Hallo|"});
    Edit("Strings", stStrings, [&](TDlgForm& Form) {
        // Raising RowCount adds a row with no key. Its text "orphan" is lost when Apply runs.
        Form.Grid1->SetRowCount(3);
        Form.Grid1->SetCells(1, 2, "orphan");
        Close(Form, true);
    });
    EXPECT_EQ(Lang->Strings()->ToVector(), TabLines({"SHello|Hello|Hallo|"}));
}

TEST_F(GridEditorTest, AnEmptyStoreShowsTheHeaderRowOnly)
{
    Lang->Captions()->Clear();
    Edit("Captions", stCaptions, [&](TDlgForm& Form) {
        EXPECT_EQ(Form.Grid1->RowCount(), 1);
        EXPECT_EQ(Form.Grid1->FixedRows(), 1);
        // With no lines there are no components to jump to, so the combo box stays empty.
        EXPECT_EQ(Form.cbComponents->Items()->Count(), 0);
        Close(Form, true);
    });
    EXPECT_TRUE(NewCapt::OK);
    EXPECT_EQ(Lang->Captions()->Count(), 0);
}

// Apply refuses a cell text that holds the file delimiter. The window stays open and neither the
// stores nor the language names change.
TEST_F(GridEditorTest, ATextHoldingTheDelimiterIsRefused)
{
    SetLines(Lang->Captions(), {"Button1|OK|Ja|"});
    SetLines(Lang->LangNames(), {"ENGLISH", "GERMAN"});
    Edit("Captions", stCaptions, [&](TDlgForm& Form) {
        // The test headers are set first, so the error message can be checked against them.
        Form.Grid1->SetCells(2, 1, L("J|a"));
        Form.Grid1->SetCells(0, 0, "Components:");
        Form.Grid1->SetCells(2, 0, "Deutsch");
        // The queued mrOk closes the error box. The message names the row by its key and the
        // column by its current header, even a header renamed in this session that was never
        // applied.
        Headless::QueueAnswer(mrOk);
        Close(Form, true);
        EXPECT_EQ(Form.ModalResult(), mrNone) << "the window stays open";
        ASSERT_EQ(Headless::Boxes().size(), 1u);
        const String& Text = Headless::Boxes()[0].Text;
        EXPECT_NE(Text.find("row 1 (\"Button1\")"), String::npos) << Text;
        EXPECT_NE(Text.find("column 2 (\"Deutsch\")"), String::npos) << Text;
        // Cancel now closes the window, so "Deutsch" never reaches LangNames.
        Close(Form, false);
    });
    EXPECT_FALSE(NewCapt::OK);
    EXPECT_EQ(Lang->Captions()->ToVector(), TabLines({"Button1|OK|Ja|"}));
    EXPECT_EQ(Lang->LangNames()->ToVector(), (Lines{"ENGLISH", "GERMAN"}));
}

// Each header comes from the first source that has one: a non-empty LangNames entry, then the name
// stored in the registry for that column, then "Language N<column>".
TEST_F(GridEditorTest, HeadersComeFromTheNamesThenTheRegistryThenPlaceholders)
{
    Lang->SetNumLang(3);
    {
        TRegistry Reg;
        ASSERT_TRUE(Reg.OpenKey("\\software\\Borland\\TmlLang\\EditorForm", true));
        Reg.WriteString("Language1", "Remembered 1");
        Reg.WriteString("Language2", "Remembered 2");
    }
    // Column 1 has no name, so it takes "Remembered 1". Column 2 keeps GERMAN even though
    // "Remembered 2" is stored. Column 3 has no name and no stored value, so it gets the
    // placeholder.
    SetLines(Lang->LangNames(), {"", "GERMAN", ""});
    Edit("Captions", stCaptions, [&](TDlgForm& Form) {
        EXPECT_EQ(Row(Form, 0), (Lines{"Components:", "Remembered 1", "GERMAN", "Language N3"}));
        Close(Form, true);
    });
    // Apply writes every header back to LangNames in upper case.
    EXPECT_EQ(Lang->LangNames()->ToVector(), (Lines{"REMEMBERED 1", "GERMAN", "LANGUAGE N3"}));
}

TEST_F(GridEditorTest, NamedLanguagesStayAsTheyAre)
{
    Lang->SetNumLang(3);
    SetLines(Lang->LangNames(), {"ENGLISH", "GERMAN", "FRENCH"});
    Edit("Captions", stCaptions, [&](TDlgForm& Form) {
        EXPECT_EQ(Row(Form, 0), (Lines{"Components:", "ENGLISH", "GERMAN", "FRENCH"}));
        Close(Form, true);
    });
    EXPECT_EQ(Lang->LangNames()->ToVector(), (Lines{"ENGLISH", "GERMAN", "FRENCH"}));

    // With the names cleared, the headers remembered when the window last closed fill them again,
    // and only as many as the count of two allows.
    Lang->SetNumLang(2);
    Lang->LangNames()->Clear();
    Apply("Captions", stCaptions);
    EXPECT_EQ(Lang->LangNames()->ToVector(), (Lines{"ENGLISH", "GERMAN"})) << "the headers closed last came back";
}

TEST_F(GridEditorTest, UnnamedLanguagesGetPlaceholderNames)
{
    Lang->LangNames()->Clear();
    Edit("Captions", stCaptions, [&](TDlgForm& Form) {
        EXPECT_EQ(Row(Form, 0), (Lines{"Components:", "Language N1", "Language N2"}));
        Close(Form, true);
    });
    EXPECT_EQ(Lang->LangNames()->ToVector(), (Lines{"LANGUAGE N1", "LANGUAGE N2"}));
}

// Renaming the header of the active language also changes Language to the new upper-case name.
// ActiveLanguage keeps its number.
TEST_F(GridEditorTest, RenamingTheActiveLanguageMovesLanguageAlong)
{
    SetLines(Lang->LangNames(), {"ENGLISH", "GERMAN"});
    Lang->SetActLang(2);
    ASSERT_EQ(Lang->Language(), "GERMAN");
    Edit("Captions", stCaptions, [&](TDlgForm& Form) {
        Form.Grid1->SetCells(2, 0, "Deutsch");
        Close(Form, true);
    });
    EXPECT_EQ(Lang->LangNames()->ToVector(), (Lines{"ENGLISH", "DEUTSCH"}));
    EXPECT_EQ(Lang->Language(), "DEUTSCH");
    EXPECT_EQ(Lang->ActiveLanguage(), 2);
}

// The active language, 3, lies past the count of 2, so no column matches it. Renaming a header
// then leaves Language as it was, while Apply still upper-cases the names.
TEST_F(GridEditorTest, AnActiveLanguageBeyondTheCountLeavesLanguageAlone)
{
    Lang->SetNumLang(3);
    SetLines(Lang->LangNames(), {"ENGLISH", "GERMAN", "FRENCH"});
    Lang->SetActLang(3);
    Lang->SetNumLang(2);
    ASSERT_EQ(Lang->ActiveLanguage(), 3);
    const String Before = Lang->Language();
    Edit("Captions", stCaptions, [&](TDlgForm& Form) {
        Form.Grid1->SetCells(1, 0, "English");
        Close(Form, true);
    });
    EXPECT_TRUE(NewCapt::OK);
    EXPECT_EQ(Lang->LangNames()->ToVector(), (Lines{"ENGLISH", "GERMAN"}));
    EXPECT_EQ(Lang->Language(), Before);
}

// The close box asks a yes/no confirmation before it discards anything. Apply and Cancel close
// without asking.
TEST_F(GridEditorTest, TheCloseBoxAsksAndApplyAndCancelDoNot)
{
    SetLines(Lang->Captions(), {"Button1|OK|Ja|"});
    const auto ExpectOneQuestion = [] {
        ASSERT_EQ(Headless::Boxes().size(), 1u);
        EXPECT_EQ(Headless::Boxes()[0].Text, "Close TmlLang.Captions Editor without changes?");
        EXPECT_EQ(Headless::Boxes()[0].Type, mtConfirmation);
        EXPECT_EQ(Headless::Boxes()[0].Buttons.size(), 2u);
    };
    // Yes: the close box closes the window without changes.
    Edit("Captions", stCaptions, [](TDlgForm& Form) {
        Form.Grid1->SetCells(1, 1, "changed");
        Headless::QueueAnswer(mrYes);
        // HandleCloseRequest stands for clicking the close box. Yes closes the window without
        // applying the changed cell.
        Form.HandleCloseRequest();
    });
    ExpectOneQuestion();
    EXPECT_FALSE(NewCapt::OK);
    EXPECT_EQ(Lang->Captions()->ToVector(), TabLines({"Button1|OK|Ja|"}));

    // No: the window stays.
    Headless::Reset();
    Edit("Captions", stCaptions, [](TDlgForm& Form) {
        Headless::QueueAnswer(mrNo);
        // mrCancel makes CloseQuery ask. The answer No keeps the window open. ModalResult is then
        // set back to mrNone, so the window can close with Apply.
        Form.SetModalResult(mrCancel);
        EXPECT_FALSE(Form.CloseQuery());
        EXPECT_FALSE(NewCapt::OK);
        Form.SetModalResult(mrNone);
        Close(Form, true);
    });
    ExpectOneQuestion();
    EXPECT_TRUE(NewCapt::OK);

    Headless::Reset();
    // Apply opens and closes one window, then Cancel closes a second one. Neither raises a box.
    Apply("Captions", stCaptions);
    Edit("Captions", stCaptions, [](TDlgForm& Form) { Close(Form, false); });
    EXPECT_TRUE(Headless::Boxes().empty());
}

// Each closing, Cancel included, stores every column width as ColumnWidth<n> and every header as
// Language<n>. Column 1 was stored with its placeholder, because LangNames was empty.
TEST_F(GridEditorTest, ColumnWidthsAndHeadersAreRememberedAcrossOpenings)
{
    SetLines(Lang->Captions(), {"Button1|OK|Ja|"});
    Lang->LangNames()->Clear();
    Edit("Captions", stCaptions, [](TDlgForm& Form) {
        Form.Grid1->SetColWidths(2, 211);
        Form.Grid1->SetCells(2, 0, "Deutsch");
        Close(Form, false);
    });
    TRegistry Reg;
    ASSERT_TRUE(Reg.OpenKey("\\software\\Borland\\TmlLang\\EditorForm", false));
    EXPECT_EQ(Reg.ReadInteger("ColumnWidth2"), 211);
    EXPECT_EQ(Reg.ReadString("Language2"), "Deutsch");
    EXPECT_EQ(Reg.ReadString("Language1"), "Language N1");

    // Another component, another store: the columns are remembered by number.
    std::unique_ptr<TComponent, TFreeDeleter> Other(new TComponent(nullptr));
    // Other owns the new component. The widths and headers are read back by column number even
    // though the store is Hints: column 1 keeps the default 120, and column 2 takes 211 and
    // "Deutsch".
    Lang = new TmlLang(Other.get());
    Lang->SetNumLang(2);
    Lang->LangNames()->Clear();
    Edit("Hints", stHints, [](TDlgForm& Form) {
        EXPECT_EQ(Form.Grid1->ColWidths(1), 120);
        EXPECT_EQ(Form.Grid1->ColWidths(2), 211);
        EXPECT_EQ(Form.Grid1->Cells(2, 0), "Deutsch");
        Close(Form, false);
    });
}

// A value of the wrong type is ignored on its own. The string width for column 1 falls back to 120
// and the integer name for column 2 falls back to the placeholder, while the valid width of 150 is
// still used.
TEST_F(GridEditorTest, RegistryValuesOfTheWrongTypeLoseOnlyThemselves)
{
    {
        TRegistry Reg;
        ASSERT_TRUE(Reg.OpenKey("\\software\\Borland\\TmlLang\\EditorForm", true));
        Reg.WriteString("ColumnWidth1", "wide");
        Reg.WriteInteger("ColumnWidth2", 150);
        Reg.WriteInteger("Language2", 7);
    }
    SetLines(Lang->LangNames(), {"ENGLISH", ""});
    Edit("Captions", stCaptions, [](TDlgForm& Form) {
        EXPECT_EQ(Form.Grid1->ColWidths(1), 120);
        EXPECT_EQ(Form.Grid1->ColWidths(2), 150);
        EXPECT_EQ(Row(Form, 0), (Lines{"Components:", "ENGLISH", "Language N2"}));
        Close(Form, false);
    });
}

// A stored width is used only if it lies between 1 and four times the screen width. Anything else
// shows the default of 120.
TEST_F(GridEditorTest, RememberedWidthsNoColumnCanTakeAreIgnored)
{
    SetLines(Lang->Captions(), {"Button1|OK|Ja|"});
    const Integer Widest = 4 * Screen->Width();
    struct {
        const char* Name;
        Integer Remembered;
        Integer Shown;
    } Cases[] = {
        {"damaged: it would overflow the grid's sums", 2000000000, 120},
        {"just too wide", Widest + 1, 120},
        {"zero", 0, 120},
        {"negative", -100, 120},
        {"the narrowest", 1, 1},
        {"the widest", Widest, Widest},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        {
            TRegistry Reg;
            ASSERT_TRUE(Reg.OpenKey("\\software\\Borland\\TmlLang\\EditorForm", true));
            Reg.WriteInteger("ColumnWidth2", C.Remembered);
        }
        Edit("Captions", stCaptions, [&](TDlgForm& Form) {
            EXPECT_EQ(Form.Grid1->ColWidths(2), C.Shown);
            Close(Form, false);
        });
        TRegistry Reg;
        ASSERT_TRUE(Reg.OpenKey("\\software\\Borland\\TmlLang\\EditorForm", false));
        // The width shown is written back when the window closes, so an unusable stored width is
        // replaced by 120 after one opening.
        EXPECT_EQ(Reg.ReadInteger("ColumnWidth2"), C.Shown) << "the closing writes the width shown";
    }
}

// With the registry key unwritable, the headers come only from LangNames and the widths are not
// saved. Apply still returns OK and updates both the store and the names.
TEST_F(GridEditorTest, ARegistryThatCannotBeWrittenNeitherStopsNorUndoesApply)
{
    RegistryStore::SetReadOnlyKey(HKEY_CURRENT_USER, "software");
    SetLines(Lang->Captions(), {"Button1|OK|Ja|"});
    SetLines(Lang->LangNames(), {"ENGLISH", "GERMAN"});
    Edit("Captions", stCaptions, [](TDlgForm& Form) {
        EXPECT_EQ(Row(Form, 0), (Lines{"Components:", "ENGLISH", "GERMAN"})) << "the key could not be opened";
        Form.Grid1->SetCells(2, 1, "Jawohl");
        Form.Grid1->SetCells(2, 0, "Deutsch");
        Close(Form, true);
    });
    EXPECT_TRUE(NewCapt::OK);
    EXPECT_EQ(Lang->Captions()->ToVector(), TabLines({"Button1|OK|Jawohl|"}));
    EXPECT_EQ(Lang->LangNames()->ToVector(), (Lines{"ENGLISH", "DEUTSCH"}));
}

// The delimiter is read from the component's own key, not the editor window's key. Only its first
// character is shown, so ";x" shows ";". A missing or empty value shows "|".
TEST_F(GridEditorTest, TheFileDelimiterComesFromTheRegistry)
{
    struct {
        const char* Name;
        const char* Stored;
        const char* Shown;
    } Cases[] = {{"none stored", nullptr, "|"}, {"stored", ";x", ";"}, {"stored empty", "", "|"}};
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        TRegistry Reg;
        ASSERT_TRUE(Reg.OpenKey("\\Software\\Borland\\TmlLang", true));
        if (C.Stored)
            Reg.WriteString("Delimiter", C.Stored);
        else
            Reg.DeleteValue("Delimiter");
        Edit("Captions", stCaptions, [&](TDlgForm& Form) {
            EXPECT_EQ(Form.sbDelimiter->Caption(), C.Shown);
            Close(Form, false);
        });
    }
}

// Checks the state the window is in once it is shown, before the user does anything.
TEST_F(GridEditorTest, TheWindowIsSetUpWhenShown)
{
    Edit("Captions", stCaptions, [](TDlgForm& Form) {
        for (TSpeedButton* Button : {Form.sbOK, Form.sbCancel, Form.sbAdd, Form.sbLoad, Form.sbAbout})
            EXPECT_TRUE(Button->Flat());
        for (TSpeedButton* Button : {Form.sbDictMan, Form.sbDictAdd, Form.sbDictAddAll, Form.sbDictFind, Form.sbDictAuto})
            EXPECT_FALSE(Button->Enabled()) << "no dictionary manager is registered";
        EXPECT_TRUE(Form.AcceptsFiles());
        // -1 for both means no column is sorted and no header is pressed.
        EXPECT_EQ(Form.SortColumn(), -1);
        EXPECT_EQ(Form.PressedColumn(), -1);
        EXPECT_EQ(GetShortHint(Form.sbOK->Hint()), "Apply Ctrl+K");
        EXPECT_EQ(GetLongHint(Form.cbComponents->Hint()), "Fast moving through components' list");
        EXPECT_EQ(Form.cbComponents->Width(), 305);
        EXPECT_FALSE(Form.SpeedButton1->Visible());
        EXPECT_FALSE(Form.edDelim->Visible());
        Close(Form, false);
    });
}

// Ctrl+K applies and Ctrl+N cancels through menu items that are not shown. PressKey must report
// that the key was handled.
TEST_F(GridEditorTest, TheHiddenMenuItemsApplyAndCancelByShortcut)
{
    SetLines(Lang->Captions(), {"Button1|OK|Ja|"});
    struct {
        Word Key;
        bool OK;
    } Cases[] = {{'K', true}, {'N', false}};
    for (const auto& C : Cases) {
        Edit("Captions", stCaptions, [&](TDlgForm& Form) {
            Form.Grid1->SetCells(2, 1, "Jawohl");
            EXPECT_TRUE(Headless::PressKey(Form.Grid1, C.Key, {ssCtrl}));
        });
        // Both passes type the same text, so the store shows "Jawohl" after the Ctrl+K pass and
        // the Ctrl+N pass does not undo it.
        EXPECT_EQ(NewCapt::OK, C.OK);
    }
    EXPECT_EQ(Lang->Captions()->ToVector(), TabLines({"Button1|OK|Jawohl|"}));
}

// A component without an owner can still be edited. Font lookups and component pictures then find
// nothing, and Apply still writes the store.
TEST_F(GridEditorTest, AComponentWithoutOwnerIsEdited)
{
    std::unique_ptr<TmlLang, TFreeDeleter> Alone(new TmlLang(nullptr));
    Alone->SetNumLang(2);
    SetLines(Alone->Captions(), {"Button1|OK|Ja|"});
    // The only font line has an empty key, so no line matches the edited row's owner.
    SetLines(Alone->Fonts(), {"|Arial|Arial|"});
    Lang = Alone.get();
    Edit("Captions", stCaptions, [](TDlgForm& Form) {
        String Font = "unchanged";
        TFontCharset Charset = 0;
        Form.Grid1->SetCells(1, 1, "Okay");
        // CellFont overwrites both outputs: an empty font name and DEFAULT_CHARSET.
        Form.CellFont(1, 1, Font, Charset);
        EXPECT_EQ(Font, "") << "no owner line to fall back on";
        EXPECT_EQ(Charset, DEFAULT_CHARSET);
        Headless::Paint(Form.Grid1);
        EXPECT_EQ(Form.ComponentPicture(0), nullptr);
        Close(Form, true);
    });
    EXPECT_EQ(Alone->Captions()->ToVector(), TabLines({"Button1|Okay|Ja|"}));
    // Lang is cleared before Alone frees the component at the end of the scope.
    Lang = nullptr;
}

// ResetHandOver clears the items list, the OK flag and the component. ShowDesigner raises
// EInvalidOperation before opening a window when there is nothing to edit.
TEST_F(GridEditorTest, TheHandOverIsResetAndChecked)
{
    std::unique_ptr<TStringList, TFreeDeleter> Items(new TStringList);
    NewCapt::TLVItems = Items.get();
    NewCapt::OK = true;
    NewCapt::ResetHandOver();
    EXPECT_EQ(NewCapt::TLVItems, nullptr);
    EXPECT_FALSE(NewCapt::OK);
    EXPECT_EQ(NewCapt::Comp, nullptr);

    // Nothing to edit: nothing is shown (an unscripted window would raise here).
    struct {
        const char* Caption;
        TStringsType Type;
    } Missing[] = {{"Nonsense", stCaptions}, {"ListView_TreeView_Items", stCollections}};
    for (const auto& C : Missing) {
        SCOPED_TRACE(C.Caption);
        NewCapt::ResetHandOver();
        NewCapt::Comp = Lang;
        NewCapt::ACaption = C.Caption;
        NewCapt::AStringsType = C.Type;
        EXPECT_THROW(NewCapt::ShowDesigner(Lang->Captions()), EInvalidOperation);
        EXPECT_FALSE(NewCapt::OK);
    }
    NewCapt::ResetHandOver();
    NewCapt::ACaption = "Captions";
    EXPECT_THROW(NewCapt::ShowDesigner(Lang->Captions()), EInvalidOperation) << "no component";
}

// A registry file that cannot be read as a registry gives way to the defaults: headers from
// LangNames and "|" as the delimiter. Apply still writes the store.
TEST_F(GridEditorTest, ADamagedRegistryFileKeepsTheDefaults)
{
    const String File = (std::filesystem::temp_directory_path() / "grid-editor-damaged-registry.txt").string();
    WriteFileAtomically(File, "this is no registry\n");
    RegistryStore::Install(std::make_shared<TFileRegistryStore>(File));
    SetLines(Lang->Captions(), {"Button1|OK|Ja|"});
    SetLines(Lang->LangNames(), {"ENGLISH", "GERMAN"});
    Edit("Captions", stCaptions, [](TDlgForm& Form) {
        EXPECT_EQ(Row(Form, 0), (Lines{"Components:", "ENGLISH", "GERMAN"}));
        EXPECT_EQ(Form.sbDelimiter->Caption(), "|");
        Form.Grid1->SetCells(2, 1, "Jawohl");
        Close(Form, true);
    });
    EXPECT_EQ(Lang->Captions()->ToVector(), TabLines({"Button1|OK|Jawohl|"}));
    DeleteFile(File);
}


} // namespace
