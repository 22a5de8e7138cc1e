// Find and Find Next, sorting by a click on a header, and the incremental search.
#include "LexDeskTestSupport.h"

#include "vcl/DialogForms.h"

namespace {

using TRows = std::vector<std::vector<String>>;

class Search : public TLexDeskTest {
protected:
    // Gives the grid's current cell as {Col, Row}, the order TGridCoord and the cases use.
    static TGridCoord Current(const TfrmLexDesk* W) { return {W->sgReposit->Col(), W->sgReposit->Row()}; }
};

// --- Find ---

TEST_F(Search, FindLooksOnFromTheCurrentCellInReadingOrderWithoutWrapping)
{
    // "hit" stands in every cell the cases look for, so the order decides which one is found.
    const TRows Grid{{"A", "B", "C"}, {"hit 1", "miss", "hit 2"}, {"hit 3", "hit 4", "xABCx"}};
    struct TCase {
        const char* Name;
        TGridCoord Start;
        String Text;
        bool Down, MatchCase;
        TGridCoord Found; // {-1, -1}: not found
    };
    // From {0,1} down, {1,1} is miss and {2,1} is hit 2; from {2,1} down the search goes on at
    // {0,2}, hit 3. Row 0 holds the names, so A searched upward from {2,2} finds nothing.
    const TCase Cases[] = {
        {"down along the row", {0, 1}, "hit", true, false, {2, 1}},
        {"down from the last column goes on at the next row", {2, 1}, "hit", true, false, {0, 2}},
        {"down from the last cell", {2, 2}, "hit", true, false, {-1, -1}},
        {"up looks at the row's own cells first", {1, 2}, "hit", false, false, {0, 2}},
        {"up from column 0 goes on at the row above", {0, 2}, "hit", false, false, {2, 1}},
        {"up from the first cell", {0, 1}, "hit", false, false, {-1, -1}},
        {"the current cell itself is not searched", {2, 2}, "xabcx", false, false, {-1, -1}},
        {"case ignored", {0, 1}, "abc", true, false, {2, 2}},
        {"case matched", {0, 1}, "abc", true, true, {-1, -1}},
        {"case matched, and matching", {0, 1}, "ABC", true, true, {2, 2}},
        {"names are never searched", {2, 2}, "A", false, false, {-1, -1}},
        {"an empty text finds nothing", {0, 1}, "", true, false, {-1, -1}},
    };
    // One window serves all cases; Headless::Reset clears the message boxes left by the case
    // before.
    TfrmLexDesk* W = StartOn(Grid);
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        Headless::Reset();
        SetCurrentCell(W, C.Start.X, C.Start.Y);
        const bool NotFound = C.Found.X < 0;
        // A failed search shows an information box, which the queued mrOk answers.
        if (NotFound)
            Headless::QueueAnswer(mrOk);
        // SearchGrid returns whether a cell was found; on failure the current cell stays where it
        // was.
        EXPECT_EQ(W->SearchGrid(C.Text, C.Down, C.MatchCase), !NotFound);
        EXPECT_EQ(Current(W), NotFound ? C.Start : C.Found);
        ASSERT_EQ(Headless::Boxes().size(), NotFound ? 1u : 0u);
        if (NotFound) {
            EXPECT_EQ(Headless::Boxes()[0].Text, "Search string '" + C.Text + "' not found.");
            EXPECT_EQ(Headless::Boxes()[0].Type, mtInformation);
        }
    }
}

TEST_F(Search, FindSkipsHiddenColumnsAndFindNextGoesOnWhereTheDialogLeftOff)
{
    TfrmLexDesk* W = StartOn({{"EN", "DE"}, {"Nein", "nein"}, {"No", "Nein"}});
    Headless::Click(W->LangButtons()[1]); // hides DE
    SetCurrentCell(W, 0, 1);
    W->sbFind->Click();
    TFindDialogForm* Dialog = nullptr;
    // The find dialog is modeless, so it is looked up among the screen's forms.
    for (Integer I = 0; I < Screen->FormCount(); ++I)
        if (auto* Form = dynamic_cast<TFindDialogForm*>(Screen->Forms(I)))
            Dialog = Form;
    ASSERT_NE(Dialog, nullptr);
    EXPECT_EQ(Dialog->WholeWordCheck->Visible(), false);
    EXPECT_TRUE(Dialog->DownRadio->Checked());
    Dialog->FindEdit->SetText("NEIN");
    Headless::QueueAnswer(mrOk);
    // With DE hidden, Nein at {0,1} is the current cell itself and both other matches lie in the
    // hidden column, so nothing is found and the queued answer closes the box.
    Headless::Click(Dialog->OkButton);
    EXPECT_EQ(Current(W), (TGridCoord{0, 1})) << "no cell of the hidden column becomes current";
    EXPECT_EQ(Headless::Boxes().back().Text, "Search string 'NEIN' not found.");
    // The dialog's text is kept in FFindText, which F3 reuses below.
    EXPECT_EQ(W->FFindText, "NEIN");
    EXPECT_TRUE(W->FindNext1->Enabled());
    EXPECT_TRUE(W->Findnext2->Enabled());

    Headless::Click(W->LangButtons()[1]); // shows DE again
    SetCurrentCell(W, 0, 1);
    // F3 repeats NEIN without regard to case, downward: from {0,1} it finds nein at {1,1}, then
    // skips No and finds Nein at {1,2}.
    EXPECT_TRUE(Headless::PressKey(W->sgReposit, VK_F3));
    EXPECT_EQ(Current(W), (TGridCoord{1, 1}));
    EXPECT_TRUE(Headless::PressKey(W->sgReposit, VK_F3));
    EXPECT_EQ(Current(W), (TGridCoord{1, 2}));
    // The modeless dialog is still open at this point and is closed here.
    W->fdOnGrid->CloseDialog();
}

// --- Sorting ---

TEST_F(Search, SortingIsStableByteWiseAndMovesWholeRows)
{
    TfrmLexDesk* W = StartOn({{"EN", "DE"}, {"b", "1"}, {"a", "2"}, {"B", "3"}, {"a", "4"}, {"ab", "5"}});
    // Heights of 40 and 25 show that sorting resets each item row to 18 while row 0 keeps its own
    // height.
    W->sgReposit->SetRowHeights(3, 40);
    W->sgReposit->SetRowHeights(0, 25);
    // Byte-wise, B (0x42) comes before a (0x61) and a before ab; the two a rows keep their order,
    // 2 before 4.
    W->SortByColumn(0);
    EXPECT_EQ(GridRows(*W->sgReposit),
              (TRows{{"EN", "DE"}, {"B", "3"}, {"a", "2"}, {"a", "4"}, {"ab", "5"}, {"b", "1"}}));
    EXPECT_EQ(W->FSortCol, 0);
    EXPECT_FALSE(W->FModified);
    for (Integer R = 1; R < W->sgReposit->RowCount(); ++R)
        EXPECT_EQ(W->sgReposit->RowHeights(R), 18) << R;
    EXPECT_EQ(W->sgReposit->RowHeights(0), 25) << "the names' row keeps its height";
    EXPECT_EQ(Headless::ScreenCursor(), crDefault);
    W->SortByColumn(2);
    W->SortByColumn(-1);
    EXPECT_EQ(W->FSortCol, 0) << "a column outside the grid sorts nothing";
}

// Texts sharing a long beginning, texts ending where others go on, bytes above 0x7F and a zero
// byte: the order is the one of comparing the whole texts, ties keeping their rows' order.
TEST_F(Search, SortingOrdersTextsThatDifferLateOrEndEarly)
{
    const std::vector<String> Texts{"common start 10",       "common start 9",  "common start",
                                    "common start 10",       "common start \xC3\xA9", "common start 1",
                                    String("common start\0", 13), "common start 100000000b", "common start 100000000a",
                                    "common"};
    TRows Rows{{"EN", "ROW"}};
    for (std::size_t I = 0; I < Texts.size(); ++I)
        Rows.push_back({Texts[I], std::to_string(I)});
    TfrmLexDesk* W = StartOn(Rows);
    for (std::size_t I = 0; I < Texts.size(); ++I)
        W->sgReposit->SetCells(0, static_cast<Integer>(I + 1), Texts[I]); // the zero byte too
    TRows Expected(Rows.begin() + 1, Rows.end());
    for (std::size_t I = 0; I < Texts.size(); ++I)
        Expected[I][0] = Texts[I];
    // std::string_view compares bytes as unsigned char and then by length. So 0xC3 sorts after
    // every ASCII byte, and common start comes before common start followed by a zero byte. That
    // text in turn comes before common start 1, since the zero byte is below the space.
    std::stable_sort(Expected.begin(), Expected.end(), [](const auto& A, const auto& B) {
        return std::string_view(A[0]) < std::string_view(B[0]);
    });
    // Row 0 holds the names and is not sorted, so it goes back first.
    Expected.insert(Expected.begin(), Rows[0]);

    W->SortByColumn(0);
    EXPECT_EQ(GridRows(*W->sgReposit), Expected);
}

// Column 0 is hidden: it counts -1 in the sum of the widths, so column 2's header has its borders
// at 99 and 199.
TEST_F(Search, AHeaderClickSortsUnlessItIsNearABorderOrEndsASizing)
{
    struct TCase {
        const char* Name;
        Integer X, Y;
        bool Sorts;
    };
    // With the borders at 99 and 199, a press less than 5 pixels from either border is taken as
    // near it: 103 and 195 do not sort, 104 and 194 do.
    const TCase Cases[] = {
        {"4 pixels right of the left border", 103, 5, false},
        {"5 pixels right of the left border", 104, 5, true},
        {"4 pixels left of the right border", 195, 5, false},
        {"5 pixels left of the right border", 194, 5, true},
        {"an item row", 150, 25, false},
        {"right of the columns", 400, 5, false},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        TfrmLexDesk* W = StartOn({{"EN", "DE", "FR"}, {"1", "1", "b"}, {"2", "2", "a"}});
        // LangButtons()[0] hides column 0, which leaves its width at -1.
        Headless::Click(W->LangButtons()[0]);
        ASSERT_EQ(W->sgReposit->ColWidths(0), -1);
        // A press and a release at the same point make the click; y 25 lies in an item row, below
        // the header.
        Headless::MouseDown(W->sgReposit, mbLeft, {}, C.X, C.Y);
        Headless::MouseUp(W->sgReposit, mbLeft, {}, C.X, C.Y);
        EXPECT_EQ(W->sgReposit->Cells(2, 1), C.Sorts ? "a" : "b");
        EXPECT_EQ(W->FSortCol, C.Sorts ? 2 : -1);
        CloseWindow();
    }

    // The sum of the widths leaves out the grid lines, one pixel per column, so the release that
    // ends the sizing of column 5 lies 5 pixels from the border the sum gives.
    TfrmLexDesk* W = StartOn({{"A", "B", "C", "D", "E", "F"}, {"1", "1", "1", "1", "1", "b"}, {"2", "2", "2", "2", "2", "a"}});
    for (Integer C = 0; C < 6; ++C)
        W->sgReposit->SetColWidths(C, 50);
    // Six columns of 50 put column 5's right edge at 300 by the sum and at 306 with the grid
    // lines, so a press at 305 starts sizing it.
    Headless::MouseDown(W->sgReposit, mbLeft, {}, 305, 5);
    Headless::MouseMove(W->sgReposit, {ssLeft}, 340, 5);
    Headless::MouseUp(W->sgReposit, mbLeft, {}, 340, 5);
    // The width grows by the drag, 340 - 305 = 35, to 85. The border by the sum is then 250 + 85 =
    // 335, 5 pixels left of the release, so the border rule alone would let it sort.
    EXPECT_EQ(W->sgReposit->ColWidths(5), 85);
    EXPECT_EQ(W->FSortCol, -1) << "the end of a sizing drag does not sort";
    EXPECT_EQ(W->sgReposit->Cells(5, 1), "b");
}

// --- Incremental search ---

TEST_F(Search, TheIncrementalSearchFollowsEachKeystrokeDownTheColumn)
{
    TfrmLexDesk* W = StartOn({{"EN", "DE"}, {"x", "1"}, {"cab", "2"}, {"abc", "3"}, {"Stra\xC3\x9F" "e", "4"}});
    SetCurrentCell(W, 0, 1);
    W->Incrementalsearch1Click(W);
    ASSERT_TRUE(W->pnIncSrch->Visible());
    EXPECT_EQ(W->ActiveControl(), W->edIncSrch);
    struct TStep {
        const char* Typed;
        Integer Row;
        Integer Start, End; // of the match; 0 for none
    };
    // The search starts at the current row. a finds cab at bytes 2 to 3, the end being one past
    // the match. ab stays on cab, 2 to 4, and abc moves on to row 3, 1 to 4.
    const TStep Steps[] = {
        {"a", 2, 2, 3},
        {"b", 2, 2, 4},
        {"c", 3, 1, 4},
        {"\b\b\b", 3, 0, 0}, // empty again: no match, the row stays
        {"ss", 4, 5, 7},     // "ß" upper-cased is "SS": both bytes of the one character
        {"x", 4, 0, 0},
    };
    for (const TStep& S : Steps) {
        SCOPED_TRACE(S.Typed);
        Headless::TypeText(W->edIncSrch, S.Typed);
        EXPECT_EQ(W->sgReposit->Row(), S.Row);
        EXPECT_EQ(W->sgReposit->Col(), 0);
        // FIncRow names the matched row and is 0 while nothing matches.
        EXPECT_EQ(W->FIncRow, S.Start ? S.Row : 0);
        EXPECT_EQ(W->FIncCol, 0);
        EXPECT_EQ(W->FIncStart, S.Start);
        EXPECT_EQ(W->FIncEnd, S.End);
    }

    // Esc ends the search and gives the grid back the focus.
    Headless::PressKey(W->edIncSrch, VK_BACK);
    ASSERT_EQ(W->FIncStart, 5);
    Headless::PressKey(W->edIncSrch, VK_ESCAPE);
    EXPECT_FALSE(W->pnIncSrch->Visible());
    EXPECT_EQ(W->FIncStart, 0);
    EXPECT_EQ(W->ActiveControl(), W->sgReposit);
    EXPECT_EQ(W->sgReposit->Row(), 4);
}

TEST_F(Search, TheIncrementalSearchEndsWhenItsEditLosesTheFocus)
{
    TfrmLexDesk* W = StartOn({{"EN"}, {"abc"}});
    // Both ways of losing the focus run on the same window, and each pass opens the search anew.
    for (const char* How : {"focus", "deactivation"}) {
        SCOPED_TRACE(How);
        TFont Large;
        Large.SetSize(14);
        // Column 0's font is set to 14 points before opening, to show that the edit copies it when
        // it opens.
        W->ColumnFont(0)->Assign(&Large);
        W->Incrementalsearch1Click(W);
        EXPECT_EQ(W->edIncSrch->Font()->Size(), 14) << "the edit takes the column's font";
        Headless::TypeText(W->edIncSrch, "b");
        ASSERT_EQ(W->FIncStart, 2);
        if (String(How) == "focus")
            W->sgReposit->SetFocus();
        else
            W->FormDeactivate(W);
        EXPECT_FALSE(W->pnIncSrch->Visible());
        EXPECT_EQ(W->FIncStart, 0);
    }
}

} // namespace
