// The item and language commands: adding and deleting items, the cell clipboard commands, the
// multi-line editor, Clear All, naming, adding and removing languages, and the menu states.
#include "LexDeskTestSupport.h"

#include "mldict.h"

#include "vcl/Clipbrd.h"
#include "vcl/DialogForms.h"

namespace {

using TRows = std::vector<std::vector<String>>;

// Three languages and two items: the first row holds the language names and each later row one
// item's texts, so a grid started from it reports two items.
const TRows EnDeFr{{"EN", "DE", "FR"}, {"Yes", "Ja", "Oui"}, {"No", "Nein", "Non"}};

// Tests share this fixture. Texts reduces the recorded message boxes to their texts, so a
// comparison checks both what was asked and how many times.
class Commands : public TLexDeskTest {
protected:
    // Copies each box's text in the order the boxes were shown; an empty vector means no box
    // appeared.
    static std::vector<String> Texts(const std::vector<Headless::TBoxRecord>& Boxes)
    {
        std::vector<String> Result;
        for (const auto& Box : Boxes)
            Result.push_back(Box.Text);
        return Result;
    }
};

// --- Items ---

TEST_F(Commands, DeleteItemRemovesTheCurrentRowAndEmptiesTheLastOne)
{
    // Row is the grid row made current before deleting; row 0 holds the names, so 1 is the first
    // item. Answer is queued for the confirmation box, and Expected is the whole grid afterwards.
    struct TCase {
        const char* Name;
        TRows Dictionary;
        Integer Row;
        TModalResult Answer;
        TRows Expected;
    };
    // A names row plus five items, so row 3 holds the item "3" and row 5 the last item.
    const TRows FiveItems{{"EN"}, {"1"}, {"2"}, {"3"}, {"4"}, {"5"}};
    // The grid never drops its last item row; deleting it empties the texts instead. The first
    // case keeps two rows, so the status bar still says "Items: 1".
    const TCase Cases[] = {
        {"the only item row is emptied", {{"EN", "DE"}, {"Yes", "Ja"}}, 1, mrYes, {{"EN", "DE"}, {"", ""}}},
        {"a middle row goes, the rows below move up", FiveItems, 3, mrYes, {{"EN"}, {"1"}, {"2"}, {"4"}, {"5"}}},
        {"the last row goes", FiveItems, 5, mrYes, {{"EN"}, {"1"}, {"2"}, {"3"}, {"4"}}},
        {"No keeps it", FiveItems, 3, mrNo, FiveItems},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        // Each case gets a fresh window. Headless::Reset at the end clears the recorded boxes, so
        // every case sees exactly one question.
        TfrmLexDesk* W = StartOn(C.Dictionary);
        SetCurrentCell(W, 0, C.Row);
        // The answer must be queued before the click, because the confirmation box takes it as
        // soon as it opens.
        Headless::QueueAnswer(C.Answer);
        W->sbDelItemClick(W->sbDelItem);
        EXPECT_EQ(Texts(Headless::Boxes()), std::vector<String>{"Delete selected item?"});
        EXPECT_EQ(GridRows(*W->sgReposit), C.Expected);
        // The window counts as modified only when the user confirms; answering No leaves the grid
        // and the flag as they were.
        EXPECT_EQ(W->FModified, C.Answer == mrYes);
        // The count leaves out the names row: deleting row 3 of FiveItems leaves 5 grid rows, so
        // the panel shows "Items: 4".
        EXPECT_EQ(W->StatusBar1->Panels()->Items(2)->Text(), "Items: " + IntToStr(Integer(C.Expected.size()) - 1));
        // The flag is reset so that closing runs as on an unmodified window.
        W->FModified = false;
        CloseWindow();
        Headless::Reset();
    }
}

// All three entry points run the same command: the toolbar button, the menu item and Ctrl+A.
TEST_F(Commands, AddItemAppendsARowAndMovesThereFromEveryPlaceTheCommandIs)
{
    TfrmLexDesk* W = StartOn(EnDeFr);
    // Starting in column 2 shows that the command also moves the cursor back to column 0 of the
    // new row.
    SetCurrentCell(W, 2, 1);
    W->sbAddItem->Click();
    EXPECT_EQ(W->sgReposit->RowCount(), 4);
    EXPECT_EQ(W->sgReposit->Row(), 3);
    EXPECT_EQ(W->sgReposit->Col(), 0);
    EXPECT_TRUE(W->FModified);
    EXPECT_EQ(W->StatusBar1->Panels()->Items(2)->Text(), "Items: 3");
    // The menu item and Ctrl+A each add one more row, taking the grid from 4 rows to 6.
    W->Additem1->Click();
    EXPECT_TRUE(Headless::PressKey(W->sgReposit, 'A', {ssCtrl}));
    EXPECT_EQ(W->sgReposit->RowCount(), 6);
}

// --- The cell clipboard commands ---

TEST_F(Commands, CutCopyPasteAndDeleteActOnTheWholeCell)
{
    // Clipboard is the text placed there before the key; Cell and ClipboardAfter are what cell
    // (1,1), which starts as "Ja", and the clipboard hold afterwards.
    struct TCase {
        const char* Name;
        Word Key;
        TShiftState Shift;
        String Clipboard; // before
        String Cell;      // after
        String ClipboardAfter;
        bool Modified;
    };
    // Only Ctrl+C leaves the window unmodified. Pasting an empty clipboard still counts as a
    // change, and neither Del nor Ctrl+Del touches the clipboard. A two-line clipboard goes into
    // the cell whole.
    const TCase Cases[] = {
        {"Ctrl+C copies", 'C', {ssCtrl}, "old", "Ja", "Ja", false},
        {"Ctrl+X cuts", 'X', {ssCtrl}, "old", "", "Ja", true},
        {"Ctrl+V pastes", 'V', {ssCtrl}, "Zwei\r\nZeilen", "Zwei\r\nZeilen", "Zwei\r\nZeilen", true},
        {"Ctrl+V with an empty clipboard", 'V', {ssCtrl}, "", "", "", true},
        {"Del empties", VK_DELETE, {}, "old", "", "old", true},
        {"Ctrl+Del empties", VK_DELETE, {ssCtrl}, "old", "", "old", true},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        TfrmLexDesk* W = StartOn(EnDeFr);
        SetCurrentCell(W, 1, 1);
        Clipboard()->SetAsText(C.Clipboard);
        // PressKey returns true when a command took the key, not the grid's own key handling.
        EXPECT_TRUE(Headless::PressKey(W->sgReposit, C.Key, C.Shift));
        EXPECT_EQ(W->sgReposit->Cells(1, 1), C.Cell);
        EXPECT_EQ(Clipboard()->AsText(), C.ClipboardAfter);
        EXPECT_EQ(W->FModified, C.Modified);
        // Had the key reached the grid as typing, the grid would have entered edit mode; the
        // command must swallow it.
        EXPECT_FALSE(W->sgReposit->EditorMode()) << "no key reached the grid as typing";
        W->FModified = false;
        CloseWindow();
    }
}

// Shows that the Delete command follows the focused control: inside the cell editor it deletes a
// character, and inside the search edit the clipboard commands work on the search text.
TEST_F(Commands, DelWhileEditingDeletesInTheEditorAndSearchTextsTakeTheClipboard)
{
    TfrmLexDesk* W = StartOn(EnDeFr);
    SetCurrentCell(W, 1, 2);
    // F2 opens the in-place editor on "Nein".
    Headless::PressKey(W->sgReposit, VK_F2);
    TInplaceEdit* Editor = W->sgReposit->InplaceEditor();
    ASSERT_TRUE(Editor && W->sgReposit->EditorMode());
    Headless::PressKey(Editor, VK_HOME);
    // With the caret at the start, Delete removes the character after it, so "Nein" becomes "ein"
    // in both the editor and the cell.
    EXPECT_TRUE(Headless::PressKey(Editor, VK_DELETE)) << "the popup's Delete takes the key";
    EXPECT_EQ(Editor->Text(), "ein");
    EXPECT_EQ(W->sgReposit->Cells(1, 2), "ein");

    // In the incremental search's edit the clipboard commands work on its text; the cell stays.
    Headless::PressKey(Editor, VK_RETURN);
    // The clipboard is filled before the search edit opens, so the paste below can only take text
    // from the clipboard.
    Clipboard()->SetAsText("Nein");
    W->Incrementalsearch1Click(W->Incrementalsearch1);
    // The paste lands in the search edit, and cell (1,2) keeps "ein".
    EXPECT_TRUE(Headless::PressKey(W->edIncSrch, 'V', {ssCtrl}));
    EXPECT_EQ(W->edIncSrch->Text(), "Nein");
    EXPECT_EQ(W->sgReposit->Cells(1, 2), "ein");
    // Selecting everything first makes Ctrl+X cut the whole "Nein", which leaves the edit empty
    // and puts the same text back on the clipboard.
    W->edIncSrch->SelectAll();
    EXPECT_TRUE(Headless::PressKey(W->edIncSrch, 'X', {ssCtrl}));
    EXPECT_EQ(W->edIncSrch->Text(), "");
    EXPECT_EQ(Clipboard()->AsText(), "Nein");
    EXPECT_EQ(W->sgReposit->Cells(1, 2), "ein");
}

// --- The multi-line editor ---

TEST_F(Commands, TheMultilineEditorGivesCommaTextOrLinesAndLeavesAnUntouchedCell)
{
    // The user's action inside the editor: OK without changes, add a line, tick or clear the
    // comma-text box, the Cancel button, or Esc.
    enum TAction { OkUntouched, AddLine, TickBox, ClearBox, Cancel, Escape };
    // Lines and Ticked describe the editor as it opens. Expected is the cell's text after the
    // editor closes.
    struct TCase {
        const char* Name;
        String Cell;
        TAction Action;
        std::vector<String> Lines; // what the memo shows
        bool Ticked;
        String Expected;
    };
    // An untouched OK keeps the cell exactly as it was. After an edit, a ticked box gives comma
    // text, quoting items that contain a blank, and a cleared box gives one CRLF-ended line per
    // item, so "a,b" becomes "a\r\nb\r\n". A blank also splits the cell, so "Save file" opens
    // ticked.
    const TCase Cases[] = {
        {"comma text, untouched", "a,b", OkUntouched, {"a", "b"}, true, "a,b"},
        {"blanks split comma text, untouched", "Save file", OkUntouched, {"Save", "file"}, true, "Save file"},
        {"comma text, a line added", "a,b", AddLine, {"a", "b"}, true, "a,b,c"},
        {"comma text, box cleared", "a,b", ClearBox, {"a", "b"}, true, "a\r\nb\r\n"},
        {"lines, a line added", "one\r\ntwo", AddLine, {"one", "two"}, false, "one\r\ntwo\r\nc\r\n"},
        {"lines, box ticked", "one\r\ntwo words", TickBox, {"one", "two words"}, false, "one,\"two words\""},
        {"lines, untouched", "one\r\ntwo", OkUntouched, {"one", "two"}, false, "one\r\ntwo"},
        {"Cancel", "a,b", Cancel, {"a", "b"}, true, "a,b"},
        {"Esc in the memo", "a,b", Escape, {"a", "b"}, true, "a,b"},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        // The cell sits in the DE column, which is why the caption names DE.
        TfrmLexDesk* W = StartOn({{"EN", "DE"}, {"x", C.Cell}});
        SetCurrentCell(W, 1, 1);
        bool Shown = false;
        // Runs while the modal editor is open: it checks the opening state, then performs the
        // case's action.
        Headless::OnModal("TMultilineEditor", [&](TCustomForm& F) {
            auto& Editor = dynamic_cast<TMultilineEditor&>(F);
            Shown = true;
            EXPECT_EQ(Editor.Caption(), "Input multiline string value (language = DE).");
            EXPECT_EQ(Editor.mmText->Lines()->Count(), Integer(C.Lines.size()));
            for (Integer I = 0; I < Editor.mmText->Lines()->Count(); ++I)
                EXPECT_EQ(Editor.mmText->Lines()->Strings(I), C.Lines.at(I));
            EXPECT_EQ(Editor.lbLines->Caption(), IntToStr(Integer(C.Lines.size())) + " lines");
            EXPECT_EQ(Editor.ckbCommaText->Checked(), C.Ticked);
            EXPECT_EQ(Editor.ActiveControl(), Editor.mmText);
            switch (C.Action) {
            case AddLine: {
                const String Text = Editor.mmText->Text();
                // If the memo ends in CRLF, the caret goes before it, so Return and "c" add a
                // third line rather than a blank one; for "a\r\nb\r\n" the caret lands at 4.
                const bool EndsWithBreak = Text.size() >= 2 && Text.compare(Text.size() - 2, 2, "\r\n") == 0;
                Editor.mmText->SetSelStart(Integer(Text.size()) - (EndsWithBreak ? 2 : 0));
                Headless::PressKey(Editor.mmText, VK_RETURN);
                Headless::TypeText(Editor.mmText, "c");
                // The line count label updates as the user types, from 2 lines to 3.
                EXPECT_EQ(Editor.lbLines->Caption(), IntToStr(Integer(C.Lines.size()) + 1) + " lines");
                break;
            }
            case TickBox:
            case ClearBox:
                Headless::Click(Editor.ckbCommaText);
                break;
            // Esc closes the editor by itself with mrCancel, so the handler returns without
            // pressing any button.
            case Escape:
                Headless::PressKey(Editor.mmText, VK_ESCAPE);
                EXPECT_EQ(Editor.ModalResult(), mrCancel);
                return;
            default:
                break;
            }
            // Every action except Cancel and Escape ends with OK.
            Headless::Click(C.Action == Cancel ? Editor.btnCancel : Editor.btnOK);
        });
        // Ctrl+Return opens the multi-line editor on the current cell.
        Headless::PressKey(W->sgReposit, VK_RETURN, {ssCtrl});
        EXPECT_TRUE(Shown);
        EXPECT_EQ(W->sgReposit->Cells(1, 1), C.Expected);
        // The modified flag follows a change of the text, not the button pressed, so an untouched
        // OK leaves it false.
        EXPECT_EQ(W->FModified, C.Expected != C.Cell);
        W->FModified = false;
        CloseWindow();
    }
}

// --- Clear All ---

TEST_F(Commands, ClearAllKeepsTheNamesAndOneRowAndLeavesTheModifiedFlag)
{
    // Both clicks ask the same question. Only Yes clears, and the clear keeps the names row plus
    // one empty item row.
    TfrmLexDesk* W = StartOn(EnDeFr);
    // No leaves the grid exactly as loaded.
    Headless::QueueAnswer(mrNo);
    W->Clear1->Click();
    EXPECT_EQ(GridRows(*W->sgReposit), EnDeFr);
    Headless::QueueAnswer(mrYes);
    W->Clear1->Click();
    EXPECT_EQ(Texts(Headless::Boxes()), (std::vector<String>{"Remove all translations?", "Remove all translations?"}));
    EXPECT_EQ(GridRows(*W->sgReposit), (TRows{{"EN", "DE", "FR"}, {"", "", ""}}));
    // Clear All leaves the modified flag as it found it, false here.
    EXPECT_FALSE(W->FModified);
    // Because the flag is false, exiting closes the window without a further question, so the box
    // count stays at 2.
    W->sbExitClick(W);
    EXPECT_FALSE(W->Visible());
    EXPECT_EQ(Headless::Boxes().size(), 2u) << "closing asked nothing";
    // Clear All wrote nothing to disk: d.dic still holds its 2 items.
    std::unique_ptr<TDictionary, TFreeDeleter> OnDisk(new TDictionary(File("d.dic")));
    EXPECT_EQ(OnDisk->ItemCount(), 2) << "the file keeps its items";
}

// --- Languages ---

TEST_F(Commands, LanguageNamesAsksColumnByColumnUntilCancel)
{
    // Each column gets its own prompt, prefilled with the current name. OK renames the column and
    // moves on; Cancel stops, so FR is never asked about.
    TfrmLexDesk* W = StartOn(EnDeFr);
    std::vector<String> Prompts;
    Headless::OnModal(
        "Language naming...",
        [&](TCustomForm& F) {
            auto& Query = dynamic_cast<TInputQueryForm&>(F);
            // Records each prompt together with the text the edit was prefilled with.
            Prompts.push_back(Query.Prompt->Caption() + " " + Query.Edit->Text());
            if (Prompts.size() == 1) {
                Query.Edit->SetText("English");
                Headless::Click(Query.OkButton);
            } else {
                Headless::Click(Query.CancelButton);
            }
        },
        true);
    W->sbLangNames->Click();
    EXPECT_EQ(Prompts, (std::vector<String>{"Input name for \"EN\": EN", "Input name for \"DE\": DE"}));
    // The renamed header also renames the language's button, while DE keeps its name after the
    // Cancel.
    EXPECT_EQ(W->sgReposit->Cells(0, 0), "English");
    EXPECT_EQ(W->sgReposit->Cells(1, 0), "DE");
    EXPECT_EQ(W->LangButtons()[0]->Caption(), "English");
    EXPECT_TRUE(W->FModified);
}

TEST_F(Commands, AddLanguageAppendsAColumnUnlessTheNameIsThereIgnoringCase)
{
    TfrmLexDesk* W = StartOn(EnDeFr);
    // "de" matches "DE" when case is ignored, so nothing is added and the flag stays false.
    W->AddLanguage(u"de");
    EXPECT_EQ(GridRows(*W->sgReposit), EnDeFr);
    EXPECT_FALSE(W->FModified);

    String Proposed;
    // The prompt proposes a name of its own; with three languages present it offers "Language N4".
    Headless::OnModal("Add language", [&](TCustomForm& F) {
        auto& Query = dynamic_cast<TInputQueryForm&>(F);
        Proposed = Query.Edit->Text();
        EXPECT_EQ(Query.Prompt->Caption(), "Input new language name:");
        Query.Edit->SetText("Italiano");
        Headless::Click(Query.OkButton);
    });
    // Ctrl+Alt+A opens the add-language prompt.
    EXPECT_TRUE(Headless::PressKey(W->sgReposit, 'A', {ssCtrl, ssAlt}));
    EXPECT_EQ(Proposed, "Language N4");
    EXPECT_EQ(GridRows(*W->sgReposit),
              (TRows{{"EN", "DE", "FR", "Italiano"}, {"Yes", "Ja", "Oui", ""}, {"No", "Nein", "Non", ""}}));
    // A new column gets width 100, and every per-column list grows with it: saved widths, buttons
    // and fonts. Each existing item also gets an empty text.
    EXPECT_EQ(W->sgReposit->ColWidths(3), 100);
    EXPECT_EQ(W->FSavedWidths.size(), 4u);
    ASSERT_EQ(W->LangButtons().size(), 4u);
    EXPECT_EQ(W->LangButtons()[3]->Caption(), "Italiano");
    EXPECT_NE(W->ColumnFont(3), nullptr);
    EXPECT_TRUE(W->FModified);
    EXPECT_EQ(W->StatusBar1->Panels()->Items(1)->Text(), "Languages: 4");
}

TEST_F(Commands, RemovingALanguageLeavesWidthsHiddenStatesAndFontsWithThePositions)
{
    // Settings read at start: the third column (FR) gets width 140, and the second column (DE)
    // gets its own font.
    WriteRegInteger("", "ColWidth2", 140);
    WriteRegString("Fonts", "Name1", "Courier New");
    TfrmLexDesk* W = StartOn(EnDeFr);
    // Clicking DE's button hides that column, which ColumnWidths reports as -1.
    Headless::Click(W->LangButtons()[1]); // hides DE
    ASSERT_EQ(ColumnWidths(*W), (std::vector<Integer>{100, -1, 140}));

    // The name matches ignoring case. The per-position state stays where it was, so FR inherits
    // the hidden width -1 and DE's font.
    W->RemoveLanguage(u"de");
    EXPECT_EQ(GridRows(*W->sgReposit), (TRows{{"EN", "FR"}, {"Yes", "Oui"}, {"No", "Non"}}));
    EXPECT_EQ(ColumnWidths(*W), (std::vector<Integer>{100, -1})) << "FR now stands in the hidden position";
    EXPECT_EQ(W->FSavedWidths, (std::vector<Integer>{-1, 100}));
    EXPECT_EQ(W->ColumnFont(1)->Name(), "Courier New");
    // The button now at position 1 belongs to FR and is not shown pressed.
    EXPECT_FALSE(W->LangButtons()[1]->Down());
    EXPECT_TRUE(W->FModified);

    // Removing a name no longer present throws with the name as given, and the columns stay as
    // they were.
    try {
        W->RemoveLanguage(u"DE");
        ADD_FAILURE() << "removed a language that is not there";
    } catch (const Exception& E) {
        EXPECT_EQ(E.Message(), "Language \"DE\" is not included in dictionary!");
    }
    EXPECT_EQ(W->sgReposit->ColCount(), 2);

    // Removing the last language leaves one unnamed column with empty texts. All item rows remain,
    // so the grid keeps 3 rows.
    W->RemoveLanguage(u"en");
    W->RemoveLanguage(u"FR");
    EXPECT_EQ(GridRows(*W->sgReposit), (TRows{{""}, {""}, {""}})) << "one column stays, without name or texts";
    EXPECT_EQ(W->LangButtons().size(), 1u);
    EXPECT_EQ(W->StatusBar1->Panels()->Items(1)->Text(), "Languages: 1");
}

// The dialog's choice is a position: of "en" and "EN" the chosen one goes. A change of the columns
// while the question is open (an automation call) cancels the removal.
TEST_F(Commands, TheRemoveLanguageDialogRemovesTheChosenColumn)
{
    // Chosen is the index picked in the dialog's list. ColumnsChangeMeanwhile makes the
    // confirmation handler remove "en" while the question is open.
    struct TCase {
        const char* Name;
        Integer Chosen;
        bool ColumnsChangeMeanwhile;
        TModalResult Answer;
        TRows Expected;
    };
    // The grid after the setup below, which the No case expects to remain unchanged.
    const TRows Same{{"en", "EN", "FR"}, {"a", "b", "c"}};
    const TCase Cases[] = {
        {"the second of two same names", 1, false, mrYes, {{"en", "FR"}, {"a", "c"}}},
        {"the first of them", 0, false, mrYes, {{"EN", "FR"}, {"b", "c"}}},
        {"No", 1, false, mrNo, Same},
        {"the columns moved during the question", 1, true, mrYes, {{"EN", "FR"}, {"b", "c"}}},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        // The file keeps one language per name, so the second name is given in the grid.
        TfrmLexDesk* W = StartOn({{"en", "DE", "FR"}, {"a", "b", "c"}});
        // Renames the DE column to "EN" in the grid only, so two names now differ only in case.
        W->sgReposit->SetCells(1, 0, "EN");
        // FR's column is current, so the dialog preselects index 2.
        SetCurrentCell(W, 2, 1);
        Headless::OnModal("TRemoveLanguageDialog", [&](TCustomForm& F) {
            auto& Dialog = dynamic_cast<TRemoveLanguageDialog&>(F);
            EXPECT_EQ(Dialog.Caption(), "Remove language");
            EXPECT_EQ(Dialog.HelpContext(), 60);
            // The layout follows the font: the height is twice the label's text height plus 90,
            // and the buttons sit at fixed offsets from the centre and the bottom.
            EXPECT_EQ(Dialog.Height(), 2 * Dialog.Canvas()->TextHeight("Select language:") + 90);
            EXPECT_EQ(Dialog.cbLanguages->Items()->Count(), 3);
            EXPECT_EQ(Dialog.cbLanguages->ItemIndex(), 2) << "the current column's name";
            EXPECT_EQ(Dialog.btnOK->Left(), Dialog.ClientWidth() / 2 - 77);
            EXPECT_EQ(Dialog.btnCancel->Top(), Dialog.ClientHeight() - 29);
            Dialog.cbLanguages->SetItemIndex(C.Chosen);
            Headless::Click(Dialog.btnOK);
        });
        // In the changed case the handler removes the first "en" before answering Yes. Only that
        // removal happens, leaving {EN, FR}; the dialog's choice of position 1 is dropped.
        Headless::OnModal("Confirm", [&](TCustomForm& Box) {
            if (C.ColumnsChangeMeanwhile)
                W->RemoveLanguage(u"en");
            Box.SetModalResult(C.Answer);
        });
        // Ctrl+Alt+D opens the dialog.
        EXPECT_TRUE(Headless::PressKey(W->sgReposit, 'D', {ssCtrl, ssAlt}));
        // Exactly one confirmation, offering Yes, No and Help.
        ASSERT_EQ(Headless::Boxes().size(), 1u);
        EXPECT_EQ(Headless::Boxes()[0].Text, "Remove selected language?");
        EXPECT_EQ(Headless::Boxes()[0].Buttons, (std::vector<String>{"&Yes", "&No", "&Help"}));
        EXPECT_EQ(GridRows(*W->sgReposit), C.Expected);
        W->FModified = false;
        CloseWindow();
        Headless::Reset();
    }
}

// A column is empty when its items are, whatever its name; the question names the columns found
// this time, and a change of the columns while it is open cancels the removal.
TEST_F(Commands, RemoveEmptyLanguagesAsksAboutTheColumnsFoundEachTime)
{
    // A column counts as empty when all its texts are empty: DE, the unnamed one and IT. FR has
    // "Non" and EN has texts.
    TfrmLexDesk* W = StartOn({{"EN", "DE", "", "FR", "IT"}, {"Yes", "", "", "", ""}, {"No", "", "", "Non", ""}});
    // The first run lists DE, the blank name and IT, then is refused.
    Headless::QueueAnswer(mrNo);
    W->RemoveEmptylanguages1->Click();
    // Giving DE a text makes the second run list only the unnamed column and IT.
    W->sgReposit->SetCells(1, 1, "Ja");
    // Removing EN while the question is open changes the columns, so the Yes removes nothing more.
    Headless::OnModal("Confirm", [&](TCustomForm& Box) {
        W->RemoveLanguage(u"EN");
        Box.SetModalResult(mrYes);
    });
    W->RemoveEmptylanguages1->Click();
    EXPECT_EQ(Texts(Headless::Boxes()),
              (std::vector<String>{"Following languages will be deleted:\rDE,\r,\rIT,\rContinue?",
                                   "Following languages will be deleted:\r,\rIT,\rContinue?"}));
    EXPECT_EQ(W->LanguageNames(), (std::vector<String>{"DE", "", "FR", "IT"})) << "only the automation call removed";

    // The third run removes the unnamed column and IT.
    Headless::QueueAnswer(mrYes);
    W->RemoveEmptylanguages1->Click();
    EXPECT_EQ(GridRows(*W->sgReposit), (TRows{{"DE", "FR"}, {"Ja", ""}, {"", "Non"}}));

    // The fourth run finds no empty column and asks nothing, so the box count stays at 3.
    W->RemoveEmptylanguages1->Click();
    EXPECT_EQ(Headless::Boxes().size(), 3u) << "nothing empty, nothing asked";
}

// --- Menu states ---

TEST_F(Commands, MenusEnableTheirItemsWhenTheyOpen)
{
    enum TFocus { Grid, Editor, SearchEdit };
    // Open says whether a dictionary is loaded. Cells covers Cut, Copy and Delete, Paste stands
    // alone, and Others covers Find, Font and the multi-line editor.
    struct TCase {
        const char* Name;
        bool Open;
        TFocus Focus;
        bool ClipboardText;
        bool Cells, Paste, Others;
    };
    // Without a dictionary everything is off. An empty clipboard turns off only Paste. In the
    // search edit the cell commands are off while the rest stay on.
    const TCase Cases[] = {
        {"no dictionary", false, Grid, true, false, false, false},
        {"the grid, text on the clipboard", true, Grid, true, true, true, true},
        {"the grid, nothing on the clipboard", true, Grid, false, true, false, true},
        {"editing a cell", true, Editor, true, true, true, true},
        {"the search edit", true, SearchEdit, false, false, false, true},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        // Start() opens the window without a dictionary.
        TfrmLexDesk* W = C.Open ? StartOn(EnDeFr) : Start();
        Clipboard()->SetAsText(C.ClipboardText ? "text" : "");
        if (C.Focus == Editor)
            Headless::PressKey(W->sgReposit, VK_F2);
        if (C.Focus == SearchEdit)
            W->Incrementalsearch1Click(W);
        // Clicking each top-level menu runs its opening handler, which sets the item states
        // checked below.
        for (TMenuItem* Menu : {W->Edit1, W->File1, W->Tools1})
            Menu->Click();
        const std::pair<TMenuItem*, bool> Edit[] = {
            {W->Cut1, C.Cells},   {W->Copy1, C.Cells},  {W->Delete1, C.Cells},
            {W->Paste1, C.Paste}, {W->Find1, C.Others}, {W->Font1, C.Others}, {W->Multilineeditor1, C.Others},
        };
        for (const auto& [Item, Enabled] : Edit)
            EXPECT_EQ(Item->Enabled(), Enabled) << Item->Name();
        // Save, Save As and Export follow only whether a dictionary is open.
        for (TMenuItem* Item : {W->Save1, W->SaveAs1, W->Export1})
            EXPECT_EQ(Item->Enabled(), C.Open) << Item->Name();
        // With a dictionary every Tools item is on; without one only Options stays enabled.
        for (Integer I = 0; I < W->Tools1->Count(); ++I)
            EXPECT_EQ(W->Tools1->Items(I)->Enabled(), C.Open || W->Tools1->Items(I) == W->Options1)
                << W->Tools1->Items(I)->Name();
        EXPECT_FALSE(W->FindNext1->Enabled()) << "Find Next waits for the first search";

        // The pop-up menu takes the states of its Edit-menu twins.
        W->PopupMenu1->Popup(0, 0);
        W->PopupMenu1->CloseMenu();
        const std::pair<TMenuItem*, TMenuItem*> Twins[] = {
            {W->Cut2, W->Cut1},   {W->Copy2, W->Copy1}, {W->Delete2, W->Delete1},
            {W->Paste2, W->Paste1}, {W->Find2, W->Find1}, {W->Font2, W->Font1}, {W->Multilineeditor2, W->Multilineeditor1},
        };
        for (const auto& [PopupItem, Item] : Twins)
            EXPECT_EQ(PopupItem->Enabled(), Item->Enabled()) << PopupItem->Name();
        W->FModified = false;
        CloseWindow();
    }
}

} // namespace
