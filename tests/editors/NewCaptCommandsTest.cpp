// The grid translation editor's commands: sorting (the popup menu's submenu and header clicks),
// adding, deleting and clearing rows, the clipboard and its enabling, naming the languages, the
// delimiter, the multi-line value dialog, the about prompt, dropped files and the status bar.
#include "GridEditorTestSupport.h"

#include "vcl/Clipbrd.h"

namespace {

using Lines = std::vector<String>;

// Takes the midpoint of the cell's rectangle so that mouse events land inside the cell whatever
// the column widths are; a cell spanning 64..128 by 18..36 gives (96, 27).
TPoint CellCenter(const TDlgForm& Form, Integer Col, Integer Row)
{
    const TRect R = Form.Grid1->CellRect(Col, Row);
    return {(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2};
}

// Reads rows 1 to RowCount-1 and skips the fixed header row 0, so a grid that holds only its
// header gives an empty vector.
Lines Column(const TDlgForm& Form, Integer Col)
{
    Lines Cells;
    for (Integer Row = 1; Row < Form.Grid1->RowCount(); ++Row)
        Cells.push_back(Form.Grid1->Cells(Col, Row));
    return Cells;
}

// A right click on a cell: the popup menu pops up for it and is closed again.
void RightClick(TDlgForm& Form, TPoint Where)
{
    // The press carries ssRight in its shift state and the release carries none, as a real right
    // click would.
    Headless::MouseDown(Form.Grid1, mbRight, {ssRight}, Where.X, Where.Y);
    Headless::MouseUp(Form.Grid1, mbRight, {}, Where.X, Where.Y);
    EXPECT_TRUE(Form.PopupMenu2->IsOpen());
    // The menu is closed so that each call leaves it as it found it, and the next right click
    // opens it afresh.
    Form.PopupMenu2->CloseMenu();
}

// Returns whether the grid reported the key as handled, so EXPECT_TRUE on it checks that a
// shortcut reached a command.
bool Ctrl(TDlgForm& Form, Word Key)
{
    return Headless::PressKey(Form.Grid1, Key, {ssCtrl});
}

TEST_F(GridEditorTest, SortingOrdersByteWiseStablyWithTheOwnersRowFirst)
{
    // The first row's key names the owner, and two rows share the text "Zebra" so the test can
    // check stability.
    const Lines Store = {"TForm|Main|Haupt|",  "Button1|apple|a|", "Button2|Zebra|z1|", "Memo1|Abc|c|",
                         "Button3|Ab|b|",      "Label1||e|",       "Label2|Zebra|z2|"};
    struct {
        const char* Name;
        Lines Store;
        Integer Column;
        Lines Keys;
    } Cases[] = {
        {"by a language: the owner's row stays, equal texts keep their order", Store, 1,
         {"TForm", "Label1", "Button3", "Memo1", "Button2", "Label2", "Button1"}},
        {"by the keys", Store, 0, {"TForm", "Button1", "Button2", "Button3", "Label1", "Label2", "Memo1"}},
        {"the owner's row is told ignoring case", {"tform|z|z|", "Button1|b|b|", "Button2|a|a|"}, 1,
         {"tform", "Button2", "Button1"}},
        {"without the owner's row every row is sorted", {"Button1|b|b|", "Button2|a|a|"}, 1, {"Button2", "Button1"}},
        {"column out of range", Store, 3, {"TForm", "Button1", "Button2", "Memo1", "Button3", "Label1", "Label2"}},
        {"column -1", Store, -1, {"TForm", "Button1", "Button2", "Memo1", "Button3", "Label1", "Label2"}},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        SetLines(Lang->Captions(), C.Store);
        Edit("Captions", stCaptions, [&](TDlgForm& Form) {
            TComponent Command(nullptr);
            // The submenu command takes its column from the tag minus one: column 1 is sent as tag
            // 2. Column 3 goes out as tag 4 and column -1 as tag 0; both fall outside the key and
            // two language columns, leave the order alone and reset SortColumn to -1.
            Command.SetTag(C.Column + 1);
            Form.ColumnN11Click(&Command);
            // For column 1 the owner's row stays first, and the rest sort by byte, so upper case
            // comes before lower: "" < "Ab" < "Abc" < "Zebra" (Button2, then Label2, in store
            // order) < "apple". That gives Label1, Button3, Memo1, Button2, Label2, Button1.
            EXPECT_EQ(Column(Form, 0), C.Keys);
            const bool InRange = C.Column >= 0 && C.Column < 3;
            EXPECT_EQ(Form.SortColumn(), InRange ? C.Column : -1);
            // Each row moves whole.
            for (Integer Row = 1; Row < Form.Grid1->RowCount(); ++Row) {
                // Rebuilds the row in the store's "key|text|text|" form, so a row whose cells were
                // sorted apart from each other would match no line of the store.
                const String Line =
                    Form.Grid1->Cells(0, Row) + "|" + Form.Grid1->Cells(1, Row) + "|" + Form.Grid1->Cells(2, Row) + "|";
                EXPECT_NE(std::find(C.Store.begin(), C.Store.end(), Line), C.Store.end()) << Line;
            }
            // Passing false closes without writing back, so every case starts again from the store
            // that SetLines put in.
            Close(Form, false);
        });
    }
}

TEST_F(GridEditorTest, TheLocalesAreNeverSorted)
{
    SetLines(Lang->Locales(), {"ShortDateFormat|dd.MM.yy|M/d/yy|", "DecimalSeparator|,|.|"});
    Edit("Locales", stLocales, [&](TDlgForm& Form) {
        for (Integer Col = 0; Col < 3; ++Col) {
            // Every column is tried, the key column included, and none of them reorders the rows
            // or records a sort column.
            Form.SortByColumn(Col);
            EXPECT_EQ(Column(Form, 0), (Lines{"ShortDateFormat", "DecimalSeparator"}));
        }
        EXPECT_EQ(Form.SortColumn(), -1);
        Close(Form, false);
    });
}

TEST_F(GridEditorTest, TheSortSubmenuOffersEveryColumnAtEachPopup)
{
    SetLines(Lang->Captions(), {"TForm|Main|Haupt|", "Button1|b|y|", "Button2|a|z|"});
    SetLines(Lang->LangNames(), {"ENGLISH", "GERMAN"});
    Edit("Captions", stCaptions, [&](TDlgForm& Form) {
        // The menu pops up twice, so a submenu built by adding items on each popup would show six
        // items instead of three.
        for (int Popup = 0; Popup < 2; ++Popup)
            RightClick(Form, CellCenter(Form, 1, 1));
        ASSERT_EQ(Form.Sortby1->Count(), 3) << "rebuilt, not added to";
        // The submenu's items take the header row's captions in column order, so item 2 stands for
        // the second language column.
        EXPECT_EQ(Form.Sortby1->Items(0)->Caption(), "Components:");
        EXPECT_EQ(Form.Sortby1->Items(2)->Caption(), "GERMAN");
        // The menu is opened before each item is clicked, as a user would do.
        Form.PopupMenu2->Popup(0, 0);
        EXPECT_TRUE(Form.Sortby1->Items(2)->HandleClick());
        // The second language's texts "y" and "z" are already in order, so only SortColumn shows
        // that the sort happened.
        EXPECT_EQ(Column(Form, 0), (Lines{"TForm", "Button1", "Button2"}));
        EXPECT_EQ(Form.SortColumn(), 2);
        Form.PopupMenu2->Popup(0, 0);
        EXPECT_TRUE(Form.Sortby1->Items(1)->HandleClick());
        // The first language's texts "b" and "a" swap the two rows, while the owner's row stays on
        // top.
        EXPECT_EQ(Column(Form, 0), (Lines{"TForm", "Button2", "Button1"}));
        Close(Form, false);
    });
}

TEST_F(GridEditorTest, AHeaderPressedAndReleasedSortsByThePressedColumn)
{
    struct {
        const char* Name;
        TMouseButton Button;
        Integer PressCol;
        Integer ReleaseCol;
        bool ReleaseBelow;
        Integer Sorted;
    } Cases[] = {
        {"the same header", mbLeft, 2, 2, false, 2},
        {"another header", mbLeft, 2, 1, false, 2},
        {"released below the header row", mbLeft, 2, 2, true, -1},
        {"the middle button", mbMiddle, 1, 1, false, 1},
        {"the right button does nothing", mbRight, 1, 1, false, -1},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        SetLines(Lang->Captions(), {"Button1|b|y|", "Button2|a|z|"});
        Edit("Captions", stCaptions, [&](TDlgForm& Form) {
            const TPoint Press = CellCenter(Form, C.PressCol, 0);
            // A release on row 1 ends the press outside the header row, which must not sort.
            const TPoint Release = CellCenter(Form, C.ReleaseCol, C.ReleaseBelow ? 1 : 0);
            Headless::MouseDown(Form.Grid1, C.Button, {}, Press.X, Press.Y);
            // The right button records no pressed column; the left and middle buttons do.
            EXPECT_EQ(Form.PressedColumn(), C.Button == mbRight ? -1 : C.PressCol);
            Headless::MouseUp(Form.Grid1, C.Button, {}, Release.X, Release.Y);
            // A right button release opens the popup menu, so the menu is closed here before the
            // grid is checked.
            Form.PopupMenu2->CloseMenu();
            EXPECT_EQ(Form.PressedColumn(), -1);
            EXPECT_EQ(Form.SortColumn(), C.Sorted);
            // Only a sort on column 1 ("b" and "a") swaps the rows; column 2 holds "y" and "z",
            // which are already in order.
            const Lines Sorted = C.Sorted == 1 ? Lines{"Button2", "Button1"} : Lines{"Button1", "Button2"};
            EXPECT_EQ(Column(Form, 0), Sorted);
            Close(Form, false);
        });
    }
}

TEST_F(GridEditorTest, SortingWorksForAnyNumberOfLanguages)
{
    Lang->SetNumLang(1100);
    String First = "Button1", Second = "Button2";
    // Each row gets 1100 texts, so the grid has 1101 columns, counting the key column; Button1
    // carries b0..b1099 and Button2 carries a0..a1099.
    for (Integer I = 0; I < 1100; ++I) {
        First += "|b" + IntToStr(I);
        Second += "|a" + IntToStr(I);
    }
    SetLines(Lang->Captions(), {First + "|", Second + "|"});
    Edit("Captions", stCaptions, [&](TDlgForm& Form) {
        // Column 1100 is the last language, where "a1099" < "b1099" puts Button2 first.
        Form.SortByColumn(1100);
        EXPECT_EQ(Column(Form, 0), (Lines{"Button2", "Button1"}));
        // The far cell and the first cell both moved with their row, which shows that no columns
        // were cut off.
        EXPECT_EQ(Form.Grid1->Cells(1100, 1), "a1099");
        EXPECT_EQ(Form.Grid1->Cells(1, 2), "b0");
        Close(Form, false);
    });
}

TEST_F(GridEditorTest, AddAndDownOnTheLastRowAppendARowInTheStringsEditor)
{
    SetLines(Lang->Strings(), {"SHello|Hello|Hallo|"});
    Edit("Strings", stStrings, [&](TDlgForm& Form) {
        Headless::Click(Form.sbAdd);
        // The grid has the header, the one existing row and the new row, and the cursor stands in
        // the new row's key cell.
        EXPECT_EQ(Form.Grid1->RowCount(), 3);
        EXPECT_EQ(Form.Grid1->Row(), 2);
        EXPECT_EQ(Form.Grid1->Col(), 0) << "the identifier cell";
        // The components list grows along with the grid, one entry per row.
        EXPECT_EQ(Form.cbComponents->Items()->Count(), 2);
        EXPECT_TRUE(Ctrl(Form, 'A'));
        EXPECT_EQ(Form.Grid1->RowCount(), 4);
        Form.Grid1->SetCol(1);
        // Down on the last row (row 3 of 4) appends a row and moves into it.
        Headless::PressKey(Form.Grid1, VK_DOWN);
        EXPECT_EQ(Form.Grid1->RowCount(), 5);
        EXPECT_EQ(Form.Grid1->Row(), 4);
        Form.Grid1->SetRow(1);
        Headless::PressKey(Form.Grid1, VK_DOWN);
        EXPECT_EQ(Form.Grid1->RowCount(), 5) << "Down elsewhere only moves";
        EXPECT_EQ(Form.Grid1->Row(), 2);
        // Only row 4 gets a key; the result below shows that rows 2 and 3, left without keys, are
        // not written to the store.
        Form.Grid1->SetCells(0, 4, "SNew");
        Close(Form, true);
    });
    EXPECT_EQ(Lang->Strings()->ToVector(), TabLines({"SHello|Hello|Hallo|", "SNew|||"}));

    SetLines(Lang->Captions(), {"Button1|OK|Ja|"});
    Edit("Captions", stCaptions, [&](TDlgForm& Form) {
        Ctrl(Form, 'A');
        Headless::PressKey(Form.Grid1, VK_DOWN);
        // In the Captions editor neither Ctrl+A nor Down on the last row adds anything to the
        // single row.
        EXPECT_EQ(Form.Grid1->RowCount(), 2) << "no rows are added to other stores";
        Close(Form, false);
    });
}

TEST_F(GridEditorTest, DeleteAsksAndRemovesTheCurrentRow)
{
    SetLines(Lang->Strings(), {"SHello|Hello|Hallo|", "SBye|Bye|Tschuess|", "SYes|Yes|Ja|"});
    Edit("Strings", stStrings, [&](TDlgForm& Form) {
        Form.Grid1->SetRow(2);
        // The first confirmation is answered No, so the row count stays at 4 and only the question
        // is recorded.
        Headless::QueueAnswer(mrNo);
        Headless::Click(Form.sbDel);
        ASSERT_EQ(Headless::Boxes().size(), 1u);
        // The question quotes the key of the current row, which is row 2.
        EXPECT_EQ(Headless::Boxes()[0].Text, "Delete selected row: \"SBye\"?");
        EXPECT_EQ(Headless::Boxes()[0].Type, mtConfirmation);
        EXPECT_EQ(Form.Grid1->RowCount(), 4);
        Headless::QueueAnswer(mrYes);
        // Ctrl+R is the delete shortcut, and it asks the same question; this time it is answered
        // Yes.
        EXPECT_TRUE(Ctrl(Form, 'R'));
        EXPECT_EQ(Column(Form, 0), (Lines{"SHello", "SYes"}));
        // The components list drops the deleted key as well.
        EXPECT_EQ(Form.cbComponents->Items()->ToVector(), (Lines{"SHello", "SYes"}));
        Close(Form, true);
    });
    EXPECT_EQ(Lang->Strings()->ToVector(), TabLines({"SHello|Hello|Hallo|", "SYes|Yes|Ja|"}));

    // Delete is off in the Captions editor, and there is no row to delete in an empty store.
    SetLines(Lang->Captions(), {"Button1|OK|Ja|"});
    // The Collections store is emptied so that its editor has no row to delete, and Reset clears
    // the boxes recorded so far.
    Lang->Collections()->Clear();
    Headless::Reset();
    for (const auto& [Caption, Type] : {std::pair{"Captions", stCaptions}, std::pair{"Collections", stCollections}})
        Edit(Caption, Type, [&](TDlgForm& Form) {
            Headless::QueueAnswer(mrYes);
            // The handler is called directly, not through the button, so it is the handler itself
            // that must refuse, without asking.
            Form.sbDelClick(Form.sbDel);
            Ctrl(Form, 'R');
            // With a Yes queued and no box recorded, neither the click nor the shortcut came to
            // the question.
            EXPECT_TRUE(Headless::Boxes().empty());
            Headless::Reset();
            Close(Form, false);
        });
}

TEST_F(GridEditorTest, ClearAsksAndLeavesOneEmptyRow)
{
    SetLines(Lang->Captions(), {"TForm|Main|Haupt|", "Button1|OK|Ja|"});
    Edit("Captions", stCaptions, [&](TDlgForm& Form) {
        Headless::QueueAnswer(mrNo);
        Headless::Click(Form.sbClear);
        // The answer No leaves the header and both rows.
        EXPECT_EQ(Form.Grid1->RowCount(), 3);
        Headless::QueueAnswer(mrYes);
        Headless::Click(Form.sbClear);
        ASSERT_EQ(Headless::Boxes().size(), 2u);
        EXPECT_EQ(Headless::Boxes()[1].Text, "Delete all information?");
        EXPECT_EQ(Form.Grid1->RowCount(), 2);
        // Yes leaves the header and one row of empty cells, and the header row stays fixed.
        EXPECT_EQ(Row(Form, 1), (Lines{"", "", ""}));
        EXPECT_EQ(Form.Grid1->FixedRows(), 1);
        Close(Form, true);
    });
    // Saving that single empty row leaves the store with no lines.
    EXPECT_EQ(Lang->Captions()->Count(), 0);
}

TEST_F(GridEditorTest, ThePopupEnablesTheClipboardOverACellAndTheShortcutsFollow)
{
    SetLines(Lang->Captions(), {"Button1|OK|Ja|", "Button2|Cancel|Abbrechen|"});
    Clipboard()->Clear();
    Edit("Captions", stCaptions, [&](TDlgForm& Form) {
        auto Enabled = [&] {
            return Lines{Form.Cut1->Enabled() ? "cut" : "", Form.Copy1->Enabled() ? "copy" : "",
                         Form.Paste1->Enabled() ? "paste" : "", Form.Delete1->Enabled() ? "delete" : ""};
        };
        // The items are enabled before any popup; they are recalculated only when the menu pops
        // up.
        EXPECT_EQ(Enabled(), (Lines{"cut", "copy", "paste", "delete"})) << "before the first popup";
        RightClick(Form, CellCenter(Form, 2, 2));
        // The clipboard was cleared before the editor opened, so Paste is off, and the right click
        // also made the cell under the mouse the current one.
        EXPECT_EQ(Enabled(), (Lines{"cut", "copy", "", "delete"})) << "no text on the clipboard";
        EXPECT_EQ(Form.Grid1->Col(), 2);
        EXPECT_EQ(Form.Grid1->Row(), 2);

        // Cut moves the whole text of cell (2, 2) to the clipboard and empties the cell.
        EXPECT_TRUE(Ctrl(Form, 'X'));
        EXPECT_EQ(Clipboard()->AsText(), "Abbrechen");
        EXPECT_EQ(Form.Grid1->Cells(2, 2), "");
        RightClick(Form, CellCenter(Form, 1, 1));
        EXPECT_EQ(Enabled(), (Lines{"cut", "copy", "paste", "delete"}));
        EXPECT_TRUE(Ctrl(Form, 'V'));
        EXPECT_EQ(Form.Grid1->Cells(1, 1), "Abbrechen");
        // Ctrl+C copies the cell and Ctrl+Delete then empties it, so the clipboard still holds
        // "Abbrechen".
        Ctrl(Form, 'C');
        Headless::PressKey(Form.Grid1, VK_DELETE, {ssCtrl});
        EXPECT_EQ(Form.Grid1->Cells(1, 1), "");
        Clipboard()->SetAsText("first line\r\nsecond line");
        Ctrl(Form, 'V');
        // Only the text up to the first line break reaches the cell.
        EXPECT_EQ(Form.Grid1->Cells(1, 1), "first line") << "as a single-line edit field takes it";
        Clipboard()->Clear();
        Ctrl(Form, 'V');
        EXPECT_EQ(Form.Grid1->Cells(1, 1), "") << "no text pastes an empty one";

        // Over a fixed cell nothing is enabled, and the shortcuts do nothing.
        for (const TPoint Where : {CellCenter(Form, 0, 1), CellCenter(Form, 1, 0)}) {
            RightClick(Form, Where);
            EXPECT_EQ(Enabled(), (Lines{"", "", "", ""}));
        }
        Form.Grid1->SetCells(1, 1, "kept");
        // The shortcuts follow the Enabled state left by the last popup, which was over a fixed
        // cell, so Cut neither takes nor clears the text.
        Ctrl(Form, 'X');
        EXPECT_EQ(Form.Grid1->Cells(1, 1), "kept");
        Close(Form, false);
    });
}

TEST_F(GridEditorTest, WhileACellIsEditedTheClipboardKeysTakeTheWholeCell)
{
    SetLines(Lang->Captions(), {"Button1|OK|Ja|"});
    Edit("Captions", stCaptions, [&](TDlgForm& Form) {
        Form.Grid1->SetCol(2);
        Form.Grid1->SetEditorMode(true);
        ASSERT_TRUE(Form.Grid1->InplaceEditor());
        // A caret with an empty selection in the middle of "Ja": Ctrl+X still cuts the whole cell,
        // not just the selection.
        Form.Grid1->InplaceEditor()->SetSelStart(1);
        Form.Grid1->InplaceEditor()->SetSelLength(0);
        Headless::PressKey(Form.Grid1->InplaceEditor(), 'X', {ssCtrl});
        EXPECT_EQ(Clipboard()->AsText(), "Ja");
        EXPECT_EQ(Form.Grid1->Cells(2, 1), "");
        EXPECT_EQ(Form.Grid1->InplaceEditor()->Text(), "");
        Close(Form, false);
    });
}

TEST_F(GridEditorTest, CellCommandsNeedACellBelowTheHeader)
{
    Lang->Captions()->Clear();
    SetLines(Lang->LangNames(), {"ENGLISH", "GERMAN"});
    Edit("Captions", stCaptions, [&](TDlgForm& Form) {
        // An empty store leaves only the header row, so the current cell can only be a fixed one.
        ASSERT_EQ(Form.Grid1->RowCount(), 1);
        Ctrl(Form, 'X');
        Headless::PressKey(Form.Grid1, VK_DELETE, {ssCtrl});
        // Neither Cut nor Ctrl+Delete touches the header captions.
        EXPECT_EQ(Row(Form, 0), (Lines{"Components:", "ENGLISH", "GERMAN"}));
        Close(Form, false);
    });
}

TEST_F(GridEditorTest, NamingTheLanguagesStopsAtCancel)
{
    // The names are cleared, so all three languages fall back to the default "Language N<n>"
    // names, which the prompt offers as its starting text.
    Lang->SetNumLang(3);
    Lang->LangNames()->Clear();
    std::vector<String> Prompts;
    Headless::OnModal(
        "TInputQueryForm",
        [&](TCustomForm& F) {
            auto& Box = dynamic_cast<TInputQueryForm&>(F);
            Prompts.push_back(Box.Caption() + ": " + Box.Prompt->Caption() + " [" + Box.Edit->Text() + "]");
            Box.Edit->SetText("English");
            // The first prompt is answered OK with "English" and the second with Cancel, which
            // ends the naming, so the third language is never asked about.
            Headless::Click(Prompts.size() == 1 ? Box.OkButton : Box.CancelButton);
        },
        true);
    Edit("Captions", stCaptions, [&](TDlgForm& Form) {
        Headless::Click(Form.sbLanguages);
        // The grid's header keeps the case as typed, while the stored names below are upper-cased,
        // the unnamed ones included.
        EXPECT_EQ(Row(Form, 0), (Lines{"Components:", "English", "Language N2", "Language N3"}));
        Close(Form, true);
    });
    EXPECT_EQ(Prompts, (Lines{"Languages naming: Input language name for \"Language N1\": [Language N1]",
                              "Languages naming: Input language name for \"Language N2\": [Language N2]"}));
    EXPECT_EQ(Lang->LangNames()->ToVector(), (Lines{"ENGLISH", "LANGUAGE N2", "LANGUAGE N3"}));
}

TEST_F(GridEditorTest, TheDelimiterFieldTakesOneAsciiCharacter)
{
    struct {
        const char* Name;
        const char* Typed;
        bool ByEnter;
        const char* Delimiter;
    } Cases[] = {
        {"Enter moves to the grid", ";", true, ";"},
        {"pressing the button up", "#", false, "#"},
        {"an empty field keeps it", "", true, "|"},
        {"a character beyond ASCII is refused", "\xC3\xA9", true, "|"},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        Edit("Captions", stCaptions, [&](TDlgForm& Form) {
            Headless::Click(Form.sbDelimiter);
            // Clicking the toggle shows the field with the current delimiter "|" in it and gives
            // it the focus.
            ASSERT_TRUE(Form.sbDelimiter->Down());
            EXPECT_TRUE(Form.edDelim->Visible());
            EXPECT_TRUE(Form.edDelim->Focused());
            EXPECT_EQ(Form.edDelim->Text(), "|");
            // An empty case clears the field instead of typing, since typing an empty string would
            // change nothing.
            if (*C.Typed)
                Headless::TypeText(Form.edDelim, C.Typed);
            else
                Form.edDelim->SetText("");
            // The edit is ended either by Enter in the field or by clicking the toggle a second
            // time.
            if (C.ByEnter)
                Headless::PressKey(Form.edDelim, VK_RETURN);
            else
                Headless::Click(Form.sbDelimiter);
            EXPECT_FALSE(Form.edDelim->Visible());
            EXPECT_FALSE(Form.sbDelimiter->Down());
            EXPECT_EQ(Form.sbDelimiter->Caption(), C.Delimiter);
            // For the empty and the refused cases the delimiter stays "|".
            EXPECT_EQ(Form.FileDelimiter(), C.Delimiter[0]);
            // Only the two-byte case is longer than one character, and only that one must explain
            // the refusal in the status bar.
            if (String(C.Typed).size() > 1) {
                EXPECT_EQ(Form.StatusBar1->SimpleText(), "The delimiter must be one ASCII character: it stays \"|\".");
            }
            Close(Form, false);
        });
    }
}

// The multi-line value dialog: its memo and line count, and the button that closes it.
struct TMultilineDialog {
    TForm* Form = nullptr;
    TMemo* Memo = nullptr;
    TLabel* Count = nullptr;
    TButton* OK = nullptr;

    // A form that is not a TForm makes the reference dynamic_cast throw std::bad_cast.
    explicit TMultilineDialog(TCustomForm& F) : Form(&dynamic_cast<TForm&>(F))
    {
        for (Integer I = 0; I < Form->ComponentCount(); ++I) {
            TComponent* C = Form->Components(I);
            if (auto* M = dynamic_cast<TMemo*>(C))
                Memo = M;
            else if (auto* Lb = dynamic_cast<TLabel*>(C))
                Count = Lb;
            else if (auto* B = dynamic_cast<TButton*>(C); B && B->ModalResult() == mrOk)
                OK = B;
        }
    }
};

// Answers the next multi-line dialog with Act.
void OnMultilineDialog(const std::function<void(TMultilineDialog&)>& Act)
{
    // rfind with position 0 only matches at the start, so this is a prefix test on the caption.
    Headless::OnModal([](TCustomForm& F) { return F.Caption().rfind("Input new value for ", 0) == 0; },
                      [Act](TCustomForm& F) {
                          TMultilineDialog Dialog(F);
                          // An ASSERT failing inside the lambda only returns from the lambda, so
                          // Act is never given a dialog with a missing control.
                          ASSERT_TRUE(Dialog.Memo && Dialog.Count && Dialog.OK);
                          Act(Dialog);
                      });
}

TEST_F(GridEditorTest, TheMultiLinesEditorExchangesCommaText)
{
    SetLines(Lang->MultiLines(), {"Memo1.Lines|\"Line one\",\"Line two\"|Zeile|"});
    Edit("MultiLines", stMultiLines, [&](TDlgForm& Form) {
        // A double click on the cell: unchanged, it comes back as it was.
        OnMultilineDialog([&](TMultilineDialog& D) {
            EXPECT_EQ(D.Form->Caption(), "Input new value for Memo1.Lines property.");
            EXPECT_EQ(D.Form->Height(), 300);
            EXPECT_EQ(D.Form->Position(), poScreenCenter);
            // The comma text holds two quoted items, so the memo shows two lines.
            EXPECT_EQ(D.Count->Caption(), "2 lines");
            EXPECT_EQ(D.Memo->Lines()->ToVector(), (Lines{"Line one", "Line two"}));
            EXPECT_EQ(D.Form->ActiveControl(), D.Memo);
            Headless::Click(D.OK);
        });
        const TPoint Cell = CellCenter(Form, 1, 1);
        // Down, up and then a double click, as a real double click arrives, on the first language
        // cell of row 1.
        Form.Grid1->HandleMouseDown(mbLeft, {ssLeft}, Cell.X, Cell.Y);
        Form.Grid1->HandleMouseUp(mbLeft, {}, Cell.X, Cell.Y);
        Form.Grid1->HandleDblClick({ssLeft}, Cell.X, Cell.Y);
        // Closing with OK and no change hands back the same comma text, quotes included.
        EXPECT_EQ(Form.Grid1->Cells(1, 1), "\"Line one\",\"Line two\"");

        // Enter on the cell: a third line, counted as it is typed.
        OnMultilineDialog([&](TMultilineDialog& D) {
            // The count label follows the memo's lines as they change: 3 after the Add.
            D.Memo->Lines()->Add("Line three");
            EXPECT_EQ(D.Count->Caption(), "3 lines");
            Headless::Click(D.OK);
        });
        Headless::PressKey(Form.Grid1, VK_RETURN);
        EXPECT_EQ(Form.Grid1->Cells(1, 1), "\"Line one\",\"Line two\",\"Line three\"");

        // Esc in the memo cancels.
        OnMultilineDialog([&](TMultilineDialog& D) {
            D.Memo->Lines()->Clear();
            // Esc discards the cleared memo, and the cell keeps its three lines.
            Headless::PressKey(D.Memo, VK_ESCAPE);
        });
        Headless::PressKey(Form.Grid1, VK_RETURN);
        EXPECT_EQ(Form.Grid1->Cells(1, 1), "\"Line one\",\"Line two\",\"Line three\"");

        // Neither on a key: no dialog (an unanswered one would raise).
        Form.Grid1->SetCol(1);
        // A double click on the key cell must not open the dialog; no answer is queued, so an
        // opened dialog would raise.
        const TPoint Key = CellCenter(Form, 0, 1);
        Form.Grid1->HandleMouseDown(mbLeft, {ssLeft}, Key.X, Key.Y);
        Form.Grid1->HandleDblClick({ssLeft}, Key.X, Key.Y);
        Close(Form, true);
    });
    EXPECT_EQ(Lang->MultiLines()->ToVector(), TabLines({"Memo1.Lines|\"Line one\",\"Line two\",\"Line three\"|Zeile|"}));
}

TEST_F(GridEditorTest, MultilineGivesEachLineWithCrLf)
{
    // A Captions text holding one CRLF is split into two memo lines.
    SetLines(Lang->Captions(), {"Button1|one\r\ntwo|Ja|"});
    Edit("Captions", stCaptions, [&](TDlgForm& Form) {
        Form.Grid1->SetCol(1);
        OnMultilineDialog([&](TMultilineDialog& D) {
            EXPECT_EQ(D.Form->Caption(), "Input new value for Button1 property.");
            EXPECT_EQ(D.Count->Caption(), "2 lines");
            Headless::Click(D.OK);
        });
        // Ctrl+Enter is the Multiline shortcut, and it is handled by the grid.
        EXPECT_TRUE(Headless::PressKey(Form.Grid1, VK_RETURN, {ssCtrl}));
        // Coming back, each line ends with CRLF, the last one too, so "two" gains a trailing CRLF.
        EXPECT_EQ(Form.Grid1->Cells(1, 1), "one\r\ntwo\r\n");
        // In the MultiLines editor "&Multiline..." is off, and so is its shortcut.
        Close(Form, false);
    });
    Edit("MultiLines", stMultiLines, [&](TDlgForm& Form) {
        // In the MultiLines editor the whole cell is already edited through the dialog, and this
        // item stays disabled.
        EXPECT_FALSE(Form.Multiline1->Enabled());
        Close(Form, false);
    });
}

TEST_F(GridEditorTest, TheAboutPromptOpensAMailToTheFeedbackAddress)
{
    Edit("Captions", stCaptions, [&](TDlgForm& Form) {
        Headless::QueueAnswer(mrNo);
        Headless::Click(Form.sbAbout);
        // Answering No opens nothing.
        EXPECT_TRUE(Headless::ShellOpens().empty());
        Headless::QueueAnswer(mrYes);
        Headless::Click(Form.sbAbout);
        Close(Form, false);
    });
    ASSERT_EQ(Headless::Boxes().size(), 2u);
    const Headless::TBoxRecord& Box = Headless::Boxes()[1];
    EXPECT_EQ(Box.Type, mtInformation);
    EXPECT_EQ(Box.Buttons.size(), 2u);
    // Only the last line of the box text is checked: the question that follows the first line
    // break from the end.
    EXPECT_EQ(Box.Text.substr(Box.Text.rfind('\n') + 1), "Send comments now?");
    // The second box was answered Yes and opened exactly one mail link.
    EXPECT_EQ(Headless::ShellOpens(), (Lines{"mailto:tmllang@norvexa.example?subject=Comments for TmlLang!"}));
}

TEST_F(GridEditorTest, TheStatusBarShowsTheLongHintUnderTheMouse)
{
    Edit("Captions", stCaptions, [&](TDlgForm& Form) {
        Headless::MouseMove(Form.sbSave, {}, 2, 2);
        // The status bar shows the long part of the hint, the text after "|".
        EXPECT_EQ(Form.StatusBar1->SimpleText(), "Save strings to file...");
        Headless::MouseMove(Form.sbClear, {}, 2, 2);
        // Moving over sbClear leaves the previous text in place, so sbClear sets nothing there.
        EXPECT_EQ(Form.StatusBar1->SimpleText(), "Save strings to file...") << "not sbClear";
        Headless::MouseMove(Form.Grid1, {}, 30, 30);
        EXPECT_EQ(Form.StatusBar1->SimpleText(), "String constants list") << "a hint without \"|\" whole";
        Headless::MouseMove(Form.StatusBar1, {}, 5, 5);
        // Over the status bar itself, its own hint is shown.
        EXPECT_EQ(Form.StatusBar1->SimpleText(), "Shows what the control under the mouse does");
        Close(Form, false);
    });
}

using GridEditorDrop = GridEditorFileTest;

TEST_F(GridEditorDrop, ADroppedFileIsImportedByItsWholeName)
{
    // A name longer than 256 characters, which a shortened copy would not find.
    const String First = Write(String(120, 'a') + "/" + String(120, 'b') + "/first.ltf",
                               "[Captions]\r\nTForm.Button1=Dropped|Fallen|\r\n");
    // The path must exceed 256 characters for the check to mean anything.
    ASSERT_GT(First.size(), 256u);
    const String Second = Write("second.ltf", "[Captions]\r\nTForm.Button1=Second|Zweite|\r\n");
    SetLines(Lang->Captions(), {"Button1|OK|Ja|"});
    Edit("Captions", stCaptions, [&](TDlgForm& Form) {
        // The Yes answers the replace question that comes before the import.
        Headless::QueueAnswer(mrYes);
        Headless::DropFiles(Form.Grid1, {First, Second});
        // Only the first dropped file is imported; the second one's text does not appear.
        EXPECT_EQ(Row(Form, 1), (Lines{"Button1", "Dropped", "Fallen"}));
        // The load dialog's file name keeps the full long path, which shows that the import took
        // it without opening that dialog.
        EXPECT_EQ(Form.odLoad->FileName(), First);
        Close(Form, false);
    });
    ASSERT_EQ(Headless::Boxes().size(), 1u) << "the question, no open dialog";
    EXPECT_EQ(Headless::Boxes()[0].Text, "The current settings will be replaced by new information. Continue?");
}

} // namespace
