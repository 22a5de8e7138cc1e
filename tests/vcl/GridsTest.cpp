/*
 * Tests TStringGrid with gtest through a headless application: structure and errors, row moves and
 * bulk row rearranging, navigation around hidden columns, scrolling and scroll bars, mouse sizing
 * and selection, the inplace editor, painting, peer notifications and form streaming. Most tests
 * use GridFixture, which builds a form with a default 5 x 5 grid. Keys, clicks and paints go
 * through the Headless helpers, and painting returns the list of canvas operations to inspect.
 * GridEditing adds editing and logs the grid's get and set edit-text events. The streaming tests
 * build their own form from form text.
 */
#include "vcl/Filer.h"
#include "vcl/FormData.h"
#include "vcl/Forms.h"
#include "vcl/Grids.h"
#include "vcl/Headless.h"
#include "vcl/SysUtils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <ostream>

// Readable failures.
void PrintTo(const TGridCoord& Cell, std::ostream* Out)
{
    *Out << "(" << Cell.X << ", " << Cell.Y << ")";
}

namespace {

using FormPtr = std::unique_ptr<TForm, TFreeDeleter>;

// A default string grid (5 x 5, one fixed row and column, 320 x 120 with a border of 2) on a form,
// so that it can take the focus.
class GridFixture : public ::testing::Test {
protected:
    // The headless state is reset before and after each test. The grid is created with the form as
    // its owner and is never deleted here; its lifetime rests on the form that TearDown resets.
    void SetUp() override
    {
        InitApplication();
        Headless::Reset();
        Form.reset(new TForm(nullptr, CreateNew));
        Grid = new TStringGrid(Form.get());
        Grid->SetName("Grid1");
        Grid->SetParent(Form.get());
    }
    void TearDown() override
    {
        Form.reset();
        Headless::Reset();
    }
    // Shift defaults to no modifier keys.
    void Press(TWinControl* Control, Word Key, TShiftState Shift = {}) { Headless::PressKey(Control, Key, Shift); }
    // The centre of a cell in client coordinates.
    TPoint Centre(Integer ACol, Integer ARow) const
    {
        TRect R = Grid->CellRect(ACol, ARow);
        // Integer division, so for even sizes the point lies just right of and below the middle.
        return {(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2};
    }
    FormPtr Form;
    TStringGrid* Grid = nullptr;
};

// A peer that counts what the grid reports.
class TCountingPeer : public TControlPeer {
public:
    // Counts each kind of change the grid reports.
    std::map<TPeerChange, int> Changes;
    std::vector<TRect> Invalidated;
    void Changed(TPeerChange What) override { ++Changes[What]; }
    // A null area, meaning the whole control, is recorded as the rectangle (-1, -1, -1, -1).
    void Invalidate(const TRect* Area) override { Invalidated.push_back(Area ? *Area : TRect{-1, -1, -1, -1}); }
    void SetFocus() override {}
    void BringToFront() override {}
    void SendToBack() override {}
    TPoint ClientOrigin() const override { return {}; }
};

// The flags are always listed in this order, each followed by a space, so the expected strings end
// in a space.
String StateText(TGridDrawState State)
{
    String S;
    if (State.Contains(gdFixed))
        S += "fixed ";
    if (State.Contains(gdSelected))
        S += "selected ";
    if (State.Contains(gdFocused))
        S += "focused ";
    return S;
}

// --- Structure ---

TEST_F(GridFixture, DefaultsAreThePlatformsAndTheClientAreaLiesInsideTheBorderAndTheScrollBars)
{
    // Each column is 64 pixels plus a 1-pixel line, 65 in all; each row is 25. Of the 300 x 100
    // client area, the fixed column leaves 235 pixels, room for 3 whole columns, and the fixed row
    // leaves 75 pixels, room for 3 whole rows.
    EXPECT_EQ(Grid->ColCount(), 5);
    EXPECT_EQ(Grid->RowCount(), 5);
    EXPECT_EQ(Grid->FixedCols(), 1);
    EXPECT_EQ(Grid->FixedRows(), 1);
    EXPECT_EQ(Grid->DefaultColWidth(), 64);
    EXPECT_EQ(Grid->DefaultRowHeight(), 24);
    EXPECT_EQ(Grid->GridLineWidth(), 1);
    EXPECT_EQ(Grid->Options(), DefaultGridOptions);
    EXPECT_EQ(Grid->Col(), 1);
    EXPECT_EQ(Grid->Row(), 1);
    EXPECT_TRUE(Grid->TabStop());
    EXPECT_EQ(Grid->Width(), 320);
    // 325 x 125 pixels of lines do not fit into 316 x 116: both scroll bars show.
    EXPECT_EQ(Grid->ClientRect(), Rect(0, 0, 316 - 16, 116 - 16));
    EXPECT_EQ(Grid->VisibleColCount(), 3);
    EXPECT_EQ(Grid->VisibleRowCount(), 3);
}

TEST_F(GridFixture, InvalidOperationsRaiseThePlatformsMessages)
{
    // Each action must throw EInvalidGridOperation with exactly this message. Other exception
    // types are not caught, so they fail the test.
    struct Case {
        const char* Name;
        std::function<void()> Action;
        const char* Message;
    };
    const std::vector<Case> Cases = {
        {"too many fixed columns", [&] { Grid->SetFixedCols(6); }, "Fixed column count must be less than column count"},
        {"too many fixed rows", [&] { Grid->SetFixedRows(6); }, "Fixed row count must be less than row count"},
        {"negative fixed columns", [&] { Grid->SetFixedCols(-1); }, "Grid index out of range"},
        {"cell outside", [&] { Grid->Cells(5, 0); }, "Grid index out of range"},
        {"width outside", [&] { Grid->ColWidths(-1); }, "Grid index out of range"},
        {"move outside", [&] { Grid->MoveRow(0, 5); }, "Grid index out of range"},
        {"column list outside", [&] { Grid->Cols(5); }, "Grid index out of range"},
        {"insert into a column", [&] { Grid->Cols(0)->Add("x"); }, "Cannot insert or delete rows from grid"},
        {"delete the last row",
         [&] {
             // RowCount 1 is allowed, but deleting that last row is not.
             Grid->SetRowCount(1);
             Grid->DeleteRow(0);
         },
         "Too many rows or columns deleted"},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        try {
            C.Action();
            ADD_FAILURE() << "no exception";
        } catch (const EInvalidGridOperation& E) {
            EXPECT_EQ(E.Message(), C.Message);
        }
    }
}

// Cutting the rows to 1 keeps FixedRows at 1, equal to the row count, which SetFixedRows itself
// would refuse. The current row moves onto the fixed row.
TEST_F(GridFixture, AGridMayHoldOnlyItsFixedRow)
{
    Grid->SetCells(1, 0, "Header");
    Grid->SetRowCount(1);
    EXPECT_EQ(Grid->FixedRows(), 1);
    EXPECT_EQ(Grid->Row(), 0);
    EXPECT_EQ(Grid->Cells(1, 0), "Header");

    // Nothing to move to, select or edit.
    Grid->SetOptions(Grid->Options() + TGridOptions{goEditing});
    // With no scrollable row, the arrow key, F2 and SetRow change nothing, and no editor opens.
    Press(Grid, VK_DOWN);
    Press(Grid, VK_F2);
    Grid->SetRow(0);
    EXPECT_EQ(Grid->Row(), 0);
    EXPECT_FALSE(Grid->EditorMode());

    // Only the header row is painted.
    int HeaderTexts = 0;
    for (const TCanvasOp& Op : Headless::Paint(Grid))
        if (Op.Kind == TCanvasOpKind::TextOut) {
            // Each header cell draws a text, even an empty one, so there are 5 texts, one per
            // column.
            EXPECT_LT(Op.Rect.Top, 25);
            ++HeaderTexts;
        }
    EXPECT_EQ(HeaderTexts, 5);

    // A row added later is the first one the current cell can be on.
    Grid->SetRowCount(2);
    // When a scrollable row appears, the current cell moves onto it.
    EXPECT_EQ(Grid->Row(), 1);
}

// Cutting a long grid down gives its row array back; the rows kept keep their cells, and the rows
// that come back are empty.
TEST_F(GridFixture, RowsCutAndAddedAgainComeBackEmpty)
{
    // Shrinking to 2 rows and growing back keeps rows 0 and 1 with their texts and objects. Every
    // row that comes back is empty, including ones written before the cut.
    Grid->SetRowCount(1000);
    for (Integer R = 0; R < 1000; ++R)
        Grid->SetCells(1, R, "r" + IntToStr(R));
    Grid->SetObjects(1, 1, Grid);
    Grid->SetRowCount(2);
    Grid->SetRowCount(1000);
    EXPECT_EQ(Grid->Cells(1, 0), "r0");
    EXPECT_EQ(Grid->Cells(1, 1), "r1");
    EXPECT_EQ(Grid->Objects(1, 1), Grid);
    for (Integer R : {2, 500, 999})
        EXPECT_EQ(Grid->Cells(1, R), "") << R;
}

// MoveRow(1, 3) takes row 1 out and puts it at index 3, moving rows 2 and 3 up by one. Its height
// moves with it. The current row 2 follows its cells to index 1.
TEST_F(GridFixture, LinesMoveWithTheirCellsAndTheCurrentCellFollows)
{
    std::vector<String> Moves;
    Grid->OnRowMoved = [&](TObject*, Integer From, Integer To) { Moves.push_back(IntToStr(From) + ">" + IntToStr(To)); };
    Grid->SetRowCount(4);
    for (Integer R = 0; R < 4; ++R)
        Grid->SetCells(0, R, "r" + IntToStr(R));
    Grid->SetRowHeights(1, 30);
    Grid->SetRow(2);

    Grid->MoveRow(1, 3);
    EXPECT_EQ(Grid->Cols(0)->CommaText(), "r0,r2,r3,r1");
    EXPECT_EQ(Grid->RowHeights(3), 30);
    EXPECT_EQ(Grid->Row(), 1);

    // Deleting the current row leaves the current cell on the row that takes its place.
    Grid->DeleteRow(1);
    EXPECT_EQ(Grid->Cols(0)->CommaText(), "r0,r3,r1");
    EXPECT_EQ(Grid->Row(), 1);
    // DeleteRow(1) also fires OnRowMoved as a move from 1 to 3, the last index, before the row is
    // gone.
    EXPECT_EQ(Moves, (std::vector<String>{"1>3", "1>3"}));
}

// Order[i] is the offset from the first row of the row that lands at first + i. From row 1, {2, 0,
// 3, 1} puts r3, r1, r4, r2 on rows 1 to 4. Every column and the row heights move the same way:
// row 2's height 30 ends on row 4.
TEST_F(GridFixture, RowsArrangedInOneStepTakeTheirCellsAndHeights)
{
    Grid->SetRowCount(5);
    for (Integer R = 0; R < 5; ++R) {
        Grid->SetCells(1, R, "r" + IntToStr(R));
        Grid->SetCells(2, R, "x" + IntToStr(R));
    }
    Grid->SetRowHeights(2, 30);
    Grid->SetRow(3);
    TStrings* Column = Grid->Cols(1);
    // The column list's change stamp must move after the rearrangement.
    const auto Stamp = Column->ChangeStamp();
    TGridOptions Options = Grid->Options();
    Options.Include(goEditing);
    Grid->SetOptions(Options);
    Form->Show();
    Grid->SetEditorMode(true);
    ASSERT_NE(Grid->InplaceEditor(), nullptr);
    ASSERT_EQ(Grid->InplaceEditor()->Text(), "r3");

    Grid->ArrangeRows(1, {2, 0, 3, 1});
    EXPECT_EQ(Column->CommaText(), "r0,r3,r1,r4,r2");
    EXPECT_EQ(Grid->CellView(1, 4), "r2");
    EXPECT_EQ(Grid->CellView(3, 4), "") << "a cell never written";
    EXPECT_THROW(Grid->CellView(1, 5), EInvalidGridOperation);
    EXPECT_EQ(Grid->Cols(2)->CommaText(), "x0,x3,x1,x4,x2");
    EXPECT_EQ(Grid->RowHeights(4), 30);
    EXPECT_EQ(Grid->RowHeights(2), Grid->DefaultRowHeight());
    // The current cell keeps its index, so the open editor now shows the text that came to row 3.
    EXPECT_EQ(Grid->Row(), 3) << "the current cell stays where it is";
    EXPECT_EQ(Grid->InplaceEditor()->Text(), "r4") << "the editor shows what its cell holds now";
    EXPECT_NE(Column->ChangeStamp(), Stamp);

    // A duplicated offset, an offset past the end and a negative offset are each refused. So is a
    // start row whose count runs past the last row (3 + 3 > 5). A refused call leaves the cells
    // unchanged.
    const std::vector<Integer> Wrong[] = {{0, 0, 1}, {0, 3, 1}, {-1, 0}};
    for (const auto& Order : Wrong)
        EXPECT_THROW(Grid->ArrangeRows(1, Order), EInvalidGridOperation);
    EXPECT_THROW(Grid->ArrangeRows(3, {0, 1, 2}), EInvalidGridOperation) << "beyond the last row";
    EXPECT_EQ(Column->CommaText(), "r0,r3,r1,r4,r2");
}

TEST_F(GridFixture, CellsExchangedInOneStepKeepTheirTextsWhereTheyLie)
{
    Grid->SetRowCount(3);
    Grid->SetCells(1, 1, "shown before");
    TStrings* Column = Grid->Cols(1);
    const auto Stamp = Column->ChangeStamp();
    Grid->SetOptions(Grid->Options() + TGridOptions{goEditing});
    Grid->SetRow(2);
    Form->Show();
    Grid->SetEditorMode(true);
    ASSERT_NE(Grid->InplaceEditor(), nullptr);

    // Rows must hold exactly RowCount rows. A short row leaves its remaining cells empty.
    TStringGrid::TCellRows Rows(3);
    Rows[0] = {{"a"}, {"b"}};
    Rows[2] = {{"c"}, {"a text too long to be kept inside the string itself"}, {"d"}, {"e"}, {"beyond"}};
    // The text is long enough not to fit inside the string object, so its buffer address shows
    // whether the text was moved or copied.
    const char* Stored = Rows[2][1].Text.data();
    Grid->ExchangeCells(Rows);
    // CommaText writes a trailing empty entry as "".
    EXPECT_EQ(Grid->Rows(0)->CommaText(), "a,b,,,\"\"") << "a short row's other cells are empty";
    EXPECT_EQ(Column->CommaText(), "b,,\"a text too long to be kept inside the string itself\"");
    EXPECT_EQ(Grid->CellView(1, 2).data(), Stored) << "the text is not copied";
    EXPECT_EQ(Grid->Cells(3, 2), "e");
    EXPECT_EQ(Grid->InplaceEditor()->Text(), "a text too long to be kept inside the string itself");
    EXPECT_NE(Column->ChangeStamp(), Stamp);
    ASSERT_EQ(Rows.size(), 3u);
    // After the exchange Rows holds the grid's old cells, with the same number of rows.
    EXPECT_EQ(Rows[1].at(1).Text, "shown before") << "the old cells come back";

    TStringGrid::TCellRows Wrong(2);
    // A vector of 2 rows for a 3-row grid throws and leaves the cells as they were.
    EXPECT_THROW(Grid->ExchangeCells(Wrong), EInvalidGridOperation);
    EXPECT_EQ(Grid->Cells(0, 0), "a");
}

// Cols and Rows are string-list views onto the same cells. Writing through one shows in the other
// and in Cells.
TEST_F(GridFixture, ColumnsAndRowsAreListsOverTheCells)
{
    for (Integer R = 0; R < 5; ++R)
        Grid->SetCells(1, R, "old");
    TStrings* Column = Grid->Cols(1);
    const auto Stamp = Column->ChangeStamp();

    TStringList Source;
    Source.SetCommaText("a,b");
    Grid->SetCols(1, &Source);
    // The two source strings fill rows 0 and 1; the other rows of the column are emptied.
    EXPECT_EQ(Column->CommaText(), "a,b,,,\"\"");
    EXPECT_EQ(Grid->Cells(1, 1), "b");
    EXPECT_NE(Column->ChangeStamp(), Stamp);

    Grid->Rows(1)->SetCommaText("k,v");
    EXPECT_EQ(Grid->Cells(0, 1), "k");
    EXPECT_EQ(Grid->Cells(1, 1), "v");
    EXPECT_EQ(Column->Strings(1), "v");

    // Clearing a row list empties its cells, but the list keeps one entry per column.
    Grid->Rows(1)->Clear();
    EXPECT_EQ(Grid->Cells(0, 1), "");
    EXPECT_EQ(Grid->Rows(1)->Count(), 5);
}

// --- Current cell and navigation ---

TEST_F(GridFixture, NavigationSkipsHiddenColumns)
{
    // A width of -1 or 0 hides a column, so column 2 and column 4 are both skipped. Tab at the
    // row's last column wraps to the first scrollable column of the next row. Shift+Tab from the
    // first cell wraps to the last. Ctrl+Home and Ctrl+End go to the first and last scrollable
    // cell.
    Grid->SetColCount(6);
    Grid->SetOptions(Grid->Options() + TGridOptions{goTabs});
    Grid->SetColWidths(2, -1);
    Grid->SetColWidths(4, 0);
    struct Case {
        TGridCoord From;
        Word Key;
        TShiftState Shift;
        TGridCoord To;
    };
    const Case Cases[] = {
        {{1, 1}, VK_RIGHT, {}, {3, 1}},       {{3, 1}, VK_RIGHT, {}, {5, 1}},      {{5, 1}, VK_RIGHT, {}, {5, 1}},
        {{5, 1}, VK_LEFT, {}, {3, 1}},        {{3, 1}, VK_LEFT, {}, {1, 1}},       {{5, 2}, VK_HOME, {}, {1, 2}},
        {{1, 2}, VK_END, {}, {5, 2}},         {{3, 1}, VK_TAB, {}, {5, 1}},        {{5, 1}, VK_TAB, {}, {1, 2}},
        {{1, 1}, VK_TAB, {ssShift}, {5, 4}},  {{3, 1}, VK_END, {ssCtrl}, {5, 4}},  {{3, 2}, VK_HOME, {ssCtrl}, {1, 1}},
        {{3, 1}, VK_RIGHT, {ssShift}, {5, 1}},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE("key " + IntToStr(C.Key) + " from " + IntToStr(C.From.X) + "," + IntToStr(C.From.Y));
        // A one-cell selection also makes that cell current.
        Grid->SetSelection({C.From.X, C.From.Y, C.From.X, C.From.Y});
        Press(Grid, C.Key, C.Shift);
        EXPECT_EQ(Grid->Col(), C.To.X);
        EXPECT_EQ(Grid->Row(), C.To.Y);
    }
    // The last case used Shift+Right, which extends the selection from column 3 to 5 instead of
    // moving it.
    EXPECT_EQ(Grid->Selection(), (TGridRect{3, 1, 5, 1}));
    // A hidden column cannot be made current from code either.
    Grid->SetCol(2);
    EXPECT_EQ(Grid->Col(), 5);
}

TEST_F(GridFixture, ARefusedCellKeepsTheCurrentCell)
{
    std::vector<String> Asked;
    // Logs every cell asked about and refuses any cell in column 3.
    Grid->OnSelectCell = [&](TObject*, Integer ACol, Integer ARow, bool& CanSelect) {
        Asked.push_back(IntToStr(ACol) + "," + IntToStr(ARow));
        CanSelect = ACol != 3;
    };
    Grid->SetCol(2);
    Grid->SetCol(3);
    EXPECT_EQ(Grid->Col(), 2);
    Press(Grid, VK_RIGHT);
    EXPECT_EQ(Grid->Col(), 2);
    Headless::Click(Grid);
    Grid->SetRow(1);
    EXPECT_EQ(Grid->Selection(), (TGridRect{2, 1, 2, 1}));
    // Setting the current cell again asks nothing.
    Grid->SetCol(2);
    // The log shows one ask each for SetCol(2), the refused SetCol(3) and the refused arrow key.
    // The click moves the current cell to (2, 2), and SetRow(1) moves it back. The final SetCol(2)
    // asks nothing.
    EXPECT_EQ(Asked, (std::vector<String>{"2,1", "3,1", "3,1", "2,2", "2,1"}));
}

// With 10 rows and 3 rows in view, the top row ranges from 1 to 7. Out-of-range values are
// clamped. Setting the same top row again fires nothing, which is why 7 appears once in Tops.
TEST_F(GridFixture, ScrollingFiresOnTopLeftChanged)
{
    Grid->SetRowCount(10);
    std::vector<Integer> Tops;
    Grid->OnTopLeftChanged = [&](TObject*) { Tops.push_back(Grid->TopRow()); };

    // Three rows fit below the header: the last top row shows rows 7 to 9.
    Grid->SetTopRow(20);
    EXPECT_EQ(Grid->TopRow(), 7);
    Grid->SetTopRow(7);
    Grid->SetTopRow(0);
    EXPECT_EQ(Grid->TopRow(), 1);

    // Moving below the bottom scrolls just enough.
    for (int I = 0; I < 3; ++I)
        Press(Grid, VK_DOWN);
    EXPECT_EQ(Grid->Row(), 4);
    // Rows 1 to 3 were in view, so reaching row 4 scrolls by one row, to top row 2.
    EXPECT_EQ(Grid->TopRow(), 2);
    Grid->UserScrolled(5, 1);
    EXPECT_EQ(Tops, (std::vector<Integer>{7, 1, 2, 5}));
    EXPECT_TRUE(Grid->CellRect(1, 2).IsEmpty());
    // After scrolling, row 2 is out of view and its rectangle is empty, while row 5 sits right
    // under the fixed row.
    EXPECT_EQ(Grid->CellRect(1, 5), Rect(65, 25, 129, 49));
}

// A grid of 264 x 110 pixels has 260 x 106 inside its border: three 65-pixel columns and three
// 25-pixel rows fit beside the fixed ones, two where a 16-pixel scroll bar takes its room.
struct TScrollBarCase {
    const char* Name;
    TScrollStyle ScrollBars;
    Integer ColCount;
    Integer RowCount;
    // Horizontal and Vertical are the scroll bars expected to show.
    bool Horizontal;
    bool Vertical;
    // VisibleCols and VisibleRows are the counts before they are capped by the number of non-fixed
    // columns and rows.
    Integer VisibleCols;
    Integer VisibleRows;
};

TEST_F(GridFixture, TheCellsInViewLeaveRoomForTheScrollBarsShown)
{
    const TScrollBarCase Cases[] = {
        {"both needed", ssBoth, 10, 10, true, true, 2, 2},
        {"none allowed", ssNone, 10, 10, false, false, 3, 3},
        {"only the vertical allowed", ssVertical, 10, 10, false, true, 2, 3},
        {"only the horizontal allowed", ssHorizontal, 10, 10, true, false, 3, 2},
        {"everything fits", ssBoth, 4, 4, false, false, 3, 3},
        {"the vertical bar brings the horizontal one", ssBoth, 4, 10, true, true, 2, 2},
        {"the columns fit beside the vertical bar", ssBoth, 3, 10, false, true, 2, 3},
    };
    Grid->SetBounds(0, 0, 264, 110);
    for (const TScrollBarCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        Grid->SetScrollBars(Case.ScrollBars);
        Grid->SetColCount(Case.ColCount);
        Grid->SetRowCount(Case.RowCount);
        // Scrolling back to the start keeps the previous case's position from affecting this one.
        Grid->SetTopRow(1);
        Grid->SetLeftCol(1);
        const TCustomGrid::TScrollBarsShown Bars = Grid->ShownScrollBars();
        EXPECT_EQ(Bars.Horizontal, Case.Horizontal);
        EXPECT_EQ(Bars.Vertical, Case.Vertical);
        EXPECT_EQ(Grid->ClientRect(), Rect(0, 0, 260 - (Case.Vertical ? 16 : 0), 106 - (Case.Horizontal ? 16 : 0)));
        EXPECT_EQ(Grid->VisibleColCount(), std::min(Case.VisibleCols, Case.ColCount - 1));
        EXPECT_EQ(Grid->VisibleRowCount(), std::min(Case.VisibleRows, Case.RowCount - 1));

        // The last cell, scrolled to, lies wholly inside the client area.
        Grid->SetCol(Case.ColCount - 1);
        Grid->SetRow(Case.RowCount - 1);
        const TRect Last = Grid->CellRect(Case.ColCount - 1, Case.RowCount - 1);
        ASSERT_FALSE(Last.IsEmpty());
        EXPECT_LE(Last.Right, Grid->ClientWidth());
        EXPECT_LE(Last.Bottom, Grid->ClientHeight());
        // After moving to the last cell, that cell sits in the rightmost and bottom positions in
        // view.
        EXPECT_EQ(Grid->LeftCol(), Case.ColCount - Grid->VisibleColCount());
        EXPECT_EQ(Grid->TopRow(), Case.RowCount - Grid->VisibleRowCount());
        Grid->SetCol(1);
        Grid->SetRow(1);
    }
}

// With column 2 hidden, the columns cover x 0-64, 65-129, 130-194 (column 3) and 195-259. A point
// at x 260 or below 0 has no column and gives -1. Row 4 starts at y 100.
TEST_F(GridFixture, CellRectAndMouseToCellAgreeAroundHiddenColumns)
{
    Grid->SetColWidths(2, -1);
    struct Case {
        Integer X, Y;
        Integer Col, Row;
    };
    const Case Cases[] = {
        {0, 0, 0, 0},    {64, 24, 0, 0},  {65, 25, 1, 1},   {129, 49, 1, 1}, // a grid line belongs to the cell before
        {130, 30, 3, 1}, {200, 110, 4, 4}, {259, 10, 4, 0}, {260, 10, -1, 0}, {-1, 10, -1, 0},
    };
    for (const Case& C : Cases) {
        Integer Col = 0, Row = 0;
        Grid->MouseToCell(C.X, C.Y, Col, Row);
        EXPECT_EQ((TGridCoord{Col, Row}), (TGridCoord{C.Col, C.Row})) << C.X << "," << C.Y;
    }
    EXPECT_TRUE(Grid->CellRect(2, 1).IsEmpty());
    EXPECT_EQ(Grid->CellRect(3, 1), Rect(130, 25, 194, 49));
    // For every cell at least partly in view, both corners of its visible part map back to the
    // same cell.
    for (Integer C = 0; C < Grid->ColCount(); ++C)
        for (Integer R = 0; R < Grid->RowCount(); ++R) {
            TRect Cell;
            if (!IntersectRect(Cell, Grid->CellRect(C, R), Grid->ClientRect()))
                continue;
            EXPECT_EQ(Grid->MouseCoord(Cell.Left, Cell.Top), (TGridCoord{C, R}));
            EXPECT_EQ(Grid->MouseCoord(Cell.Right - 1, Cell.Bottom - 1), (TGridCoord{C, R}));
        }
}

// --- Mouse ---

TEST_F(GridFixture, SizingAColumnIsNoClick)
{
    // The mouse-down that starts sizing is not reported, and no click fires. OnMouseUp still runs
    // while the grid is in gsColSizing, and the grid is back to gsNormal afterwards.
    Grid->SetOptions(Grid->Options() + TGridOptions{goColSizing});
    std::vector<String> Log;
    Grid->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, Integer, Integer) { Log.push_back("down"); };
    Grid->OnMouseUp = [&](TObject*, TMouseButton, TShiftState, Integer, Integer) {
        Log.push_back(Grid->GridState() == gsColSizing ? "up after sizing" : "up");
    };
    Grid->OnClick = [&](TObject*) { Log.push_back("click"); };

    // The border between columns 1 and 2 is at x = 129, in the header row.
    Headless::MouseDown(Grid, mbLeft, {ssLeft}, 129, 10);
    Headless::MouseMove(Grid, {ssLeft}, 150, 10);
    // Dragging from x 129 to 150 widens column 1 by 21 to 85. Releasing at 160 gives 95.
    EXPECT_EQ(Grid->ColWidths(1), 85);
    Headless::MouseUp(Grid, mbLeft, {}, 160, 12);
    EXPECT_EQ(Grid->ColWidths(1), 95);
    EXPECT_EQ(Grid->GridState(), gsNormal);
    EXPECT_EQ(Log, (std::vector<String>{"up after sizing"}));

    // A click on a header is no cell click either; one on a cell is.
    Log.clear();
    Headless::MouseDown(Grid, mbLeft, {ssLeft}, 100, 10);
    Headless::MouseUp(Grid, mbLeft, {}, 100, 10);
    const TPoint Cell = Centre(2, 3);
    Headless::MouseDown(Grid, mbLeft, {ssLeft}, Cell.X, Cell.Y);
    Headless::MouseUp(Grid, mbLeft, {}, Cell.X, Cell.Y);
    // A press on a header cell reports down and up but no click. On a normal cell, OnClick fires
    // between down and up, and the cell becomes current.
    EXPECT_EQ(Log, (std::vector<String>{"down", "up", "down", "click", "up"}));
    EXPECT_EQ((TGridCoord{Grid->Col(), Grid->Row()}), (TGridCoord{2, 3}));
}

TEST_F(GridFixture, DraggingExtendsTheSelectionWithRangeSelect)
{
    const TPoint From = Centre(1, 1);
    const TPoint To = Centre(3, 2);
    Headless::MouseDown(Grid, mbLeft, {ssLeft}, From.X, From.Y);
    Headless::MouseMove(Grid, {ssLeft}, To.X, To.Y);
    Headless::MouseUp(Grid, mbLeft, {}, To.X, To.Y);
    EXPECT_EQ(Grid->Selection(), (TGridRect{1, 1, 3, 2}));

    // Without goRangeSelect the same drag keeps a single-cell selection. No mouse-up is sent in
    // this part.
    Grid->SetOptions(Grid->Options() - TGridOptions{goRangeSelect});
    Headless::MouseDown(Grid, mbLeft, {ssLeft}, From.X, From.Y);
    Headless::MouseMove(Grid, {ssLeft}, To.X, To.Y);
    EXPECT_EQ(Grid->Selection(), (TGridRect{1, 1, 1, 1}));
}

// --- Editing ---

class GridEditing : public GridFixture {
protected:
    // Logs each edit-text request and each write, with the cell and its value.
    void SetUp() override
    {
        GridFixture::SetUp();
        Grid->SetOptions(Grid->Options() + TGridOptions{goEditing});
        Grid->SetCells(1, 1, "old");
        Grid->SetCells(1, 2, "below");
        Grid->OnGetEditText = [this](TObject*, Integer C, Integer R, String& Value) {
            Log.push_back("get " + IntToStr(C) + "," + IntToStr(R) + " " + Value);
        };
        Grid->OnSetEditText = [this](TObject*, Integer C, Integer R, const String& Value) {
            Log.push_back("set " + IntToStr(C) + "," + IntToStr(R) + " " + Value);
        };
    }
    TInplaceEdit* Editor() const { return Grid->InplaceEditor(); }
    std::vector<String> Log;
};

// F2 opens the editor over the current cell with its text. Each keystroke is written to the cell
// at once, and the first one replaces the whole text. Escape writes the original text back, hides
// the editor and returns the focus to the grid.
TEST_F(GridEditing, EveryChangeInTheEditorReachesTheCellAndEscapeRestoresIt)
{
    Press(Grid, VK_F2);
    ASSERT_TRUE(Grid->EditorMode());
    ASSERT_NE(Editor(), nullptr);
    EXPECT_TRUE(Editor()->Visible());
    EXPECT_TRUE(Editor()->Focused());
    EXPECT_EQ(Editor()->BoundsRect(), Grid->CellRect(1, 1));
    EXPECT_EQ(Editor()->Text(), "old");

    Headless::TypeText(Editor(), "ab");
    EXPECT_EQ(Grid->Cells(1, 1), "ab");
    Press(Editor(), VK_ESCAPE);
    EXPECT_EQ(Grid->Cells(1, 1), "old");
    EXPECT_FALSE(Grid->EditorMode());
    EXPECT_FALSE(Editor()->Visible());
    EXPECT_TRUE(Grid->Focused());
    EXPECT_EQ(Log, (std::vector<String>{"get 1,1 old", "set 1,1 a", "set 1,1 ab", "set 1,1 old"}));
}

// Typing on the grid opens the editor and replaces the text. Every character, and the '\r' of
// Return pressed in the editor, also reaches the grid's OnKeyPress. Return closes the editor and
// keeps the text.
TEST_F(GridEditing, TypingOnTheGridReplacesTheTextAndReturnEndsTheEdit)
{
    std::vector<char> KeysSeenByGrid;
    Grid->OnKeyPress = [&](TObject*, char& Key) { KeysSeenByGrid.push_back(Key); };
    Headless::TypeText(Grid, "xy");
    EXPECT_EQ(Grid->Cells(1, 1), "xy");
    Press(Editor(), VK_RETURN);
    EXPECT_FALSE(Grid->EditorMode());
    EXPECT_EQ(Grid->Cells(1, 1), "xy");
    EXPECT_EQ(KeysSeenByGrid, (std::vector<char>{'x', 'y', '\r'}));

    // Return opens the editor again, on the text as it is now.
    Press(Grid, VK_RETURN);
    EXPECT_TRUE(Grid->EditorMode());
    EXPECT_EQ(Log, (std::vector<String>{"get 1,1 old", "set 1,1 x", "set 1,1 xy", "get 1,1 xy"}));
}

// Arrow keys pressed in the editor move the current cell and keep the editor open on the new cell.
// The grid's OnKeyDown sees them with the grid as sender.
TEST_F(GridEditing, ArrowsMoveTheOpenEditorAndReachTheGridsOnKeyDown)
{
    std::vector<Word> KeysSeenByGrid;
    Grid->OnKeyDown = [&](TObject* Sender, Word& Key, TShiftState) {
        EXPECT_EQ(Sender, Grid);
        KeysSeenByGrid.push_back(Key);
    };
    Press(Grid, VK_F2);
    Press(Editor(), VK_DOWN);
    EXPECT_EQ(Grid->Row(), 2);
    EXPECT_TRUE(Grid->EditorMode());
    EXPECT_EQ(Editor()->Text(), "below");
    EXPECT_EQ(Editor()->BoundsRect(), Grid->CellRect(1, 2));

    // A cell changed from code shows in the open editor; a click on another cell closes it.
    Grid->SetCells(1, 2, "from code");
    EXPECT_EQ(Editor()->Text(), "from code");
    const TPoint Other = Centre(3, 3);
    Headless::MouseDown(Grid, mbLeft, {ssLeft}, Other.X, Other.Y);
    Headless::MouseUp(Grid, mbLeft, {}, Other.X, Other.Y);
    EXPECT_FALSE(Grid->EditorMode());
    EXPECT_EQ(KeysSeenByGrid, (std::vector<Word>{VK_F2, VK_DOWN}));
    // Nothing was typed, so only the two edit-text requests appear and no writes.
    EXPECT_EQ(Log, (std::vector<String>{"get 1,1 old", "get 1,2 below"}));
}

// --- Painting ---

TEST_F(GridFixture, OwnerDrawingFollowsTheDefaultDrawingWithTheCellsState)
{
    // OnDrawCell runs for each of the 9 cells with its state. For each checked cell the default
    // fill comes first, then the default text, then the owner's text. The focus rectangle, drawn
    // only on the current cell, comes after the owner's text.
    Grid->SetColCount(3);
    Grid->SetRowCount(3);
    for (Integer C = 0; C < 3; ++C)
        for (Integer R = 0; R < 3; ++R)
            Grid->SetCells(C, R, IntToStr(C) + IntToStr(R));
    Grid->SetFocus();
    Grid->SetSelection({1, 1, 2, 2});
    std::map<String, String> States;
    Grid->OnDrawCell = [&](TObject*, Integer C, Integer R, TRect Rect, TGridDrawState State) {
        States[IntToStr(C) + IntToStr(R)] = StateText(State);
        Grid->Canvas()->TextOut(Rect.Left, Rect.Top, "owner");
    };
    const std::vector<TCanvasOp> Ops = Headless::Paint(Grid);

    EXPECT_EQ(States["00"], "fixed ");
    EXPECT_EQ(States["10"], "fixed ");
    EXPECT_EQ(States["11"], "selected focused ");
    EXPECT_EQ(States["22"], "selected ");
    EXPECT_EQ(States.size(), 9u);

    struct Case {
        Integer Col, Row;
        TColor Background;
        TColor TextColor;
        bool FocusRect;
    };
    const Case Cases[] = {
        {0, 0, clBtnFace, clWindowText, false},
        {1, 1, clWindow, clWindowText, true},
        {2, 2, clHighlight, clHighlightText, false},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(IntToStr(C.Col) + IntToStr(C.Row));
        const TRect Cell = Grid->CellRect(C.Col, C.Row);
        const String Text = IntToStr(C.Col) + IntToStr(C.Row);
        // Gives the index of the first recorded operation of the kind and text that either covers
        // exactly this cell or starts inside it, or -1 if there is none.
        auto Find = [&](TCanvasOpKind Kind, const String& OpText, bool WholeCell) {
            for (std::size_t I = 0; I < Ops.size(); ++I)
                if (Ops[I].Kind == Kind && Ops[I].Text == OpText &&
                    (WholeCell ? Ops[I].Rect == Cell : Cell.Contains(Ops[I].From)))
                    return static_cast<int>(I);
            return -1;
        };
        const int Fill = Find(TCanvasOpKind::FillRect, "", true);
        const int Default = Find(TCanvasOpKind::TextOut, Text, false);
        const int Owner = Find(TCanvasOpKind::TextOut, "owner", false);
        const int Focus = Find(TCanvasOpKind::DrawFocusRect, "", true);
        ASSERT_GE(Fill, 0);
        ASSERT_GE(Default, 0);
        EXPECT_LT(Fill, Default);
        EXPECT_LT(Default, Owner);
        EXPECT_EQ(Ops[Fill].BrushColor, C.Background);
        EXPECT_EQ(Ops[Default].FontColor, C.TextColor);
        // The default text is drawn 2 pixels in from the cell's top-left corner.
        EXPECT_EQ(Ops[Default].From, (TPoint{Cell.Left + 2, Cell.Top + 2}));
        EXPECT_EQ(Focus >= 0, C.FocusRect);
        if (Focus >= 0) {
            EXPECT_GT(Focus, Owner);
        }
    }
}

// A hidden column draws no text and gets no OnDrawCell call.
TEST_F(GridFixture, HiddenColumnsAreNotDrawn)
{
    Grid->SetCells(2, 1, "hidden");
    Grid->SetCells(3, 1, "shown");
    Grid->SetColWidths(2, -1);
    std::vector<Integer> DrawnCols;
    Grid->OnDrawCell = [&](TObject*, Integer C, Integer, TRect, TGridDrawState) { DrawnCols.push_back(C); };
    std::vector<String> Texts;
    for (const TCanvasOp& Op : Headless::Paint(Grid))
        if (Op.Kind == TCanvasOpKind::TextOut)
            Texts.push_back(Op.Text);
    EXPECT_EQ(std::count(Texts.begin(), Texts.end(), "shown"), 1);
    EXPECT_EQ(std::count(Texts.begin(), Texts.end(), "hidden"), 0);
    EXPECT_EQ(std::count(DrawnCols.begin(), DrawnCols.end(), 2), 0);
}

// --- Peer and large grids ---

TEST_F(GridFixture, TenThousandRowsFillInOneUpdateAndPaintOnlyWhatIsInView)
{
    // The grid takes ownership of the peer. The raw Peer pointer stays usable until
    // SetPeer(nullptr) at the end.
    auto Owned = std::make_unique<TCountingPeer>();
    TCountingPeer* Peer = Owned.get();
    Grid->SetPeer(std::move(Owned));

    // Between BeginUpdate and EndUpdate nothing reaches the peer. EndUpdate then reports the whole
    // fill as one items change and one state change.
    Grid->BeginUpdate();
    Grid->SetColCount(12);
    Grid->SetRowCount(10001);
    for (Integer R = 1; R < Grid->RowCount(); ++R)
        for (Integer C = 0; C < Grid->ColCount(); ++C)
            Grid->SetCells(C, R, "item " + IntToStr(R) + " language " + IntToStr(C));
    EXPECT_TRUE(Peer->Changes.empty());
    Grid->EndUpdate();
    EXPECT_EQ(Peer->Changes[pcItems], 1);
    EXPECT_EQ(Peer->Changes[pcState], 1);

    // A single change invalidates only its cell.
    Peer->Invalidated.clear();
    Grid->SetCells(1, 1, "changed");
    // Outside an update, a single cell change invalidates just that cell's rectangle.
    EXPECT_EQ(Peer->Invalidated, (std::vector<TRect>{Grid->CellRect(1, 1)}));

    Grid->SetFocus();
    Press(Grid, VK_END, {ssCtrl});
    EXPECT_EQ(Grid->Row(), 10000);
    // The last row is 10000, and with 3 rows in view the top row is 9998.
    EXPECT_EQ(Grid->TopRow(), 9998);
    Grid->DeleteRow(5000);
    EXPECT_EQ(Grid->Cells(3, 5000), "item 5001 language 3");
    // Painting stays under 200 operations for 10001 rows, so only the cells in view are drawn.
    EXPECT_LT(Headless::Paint(Grid).size(), 200u);
    Grid->SetPeer(nullptr);
}

// --- Streaming ---

TEST(GridStreamingTest, AGridReadFromAFormTextKeepsItsOptionsAndWritesThemBack)
{
    InitApplication();
    // Registers the grid classes so that the reader can create TStringGrid from the class name in
    // the form text.
    RegisterGrids();
    const String Text = "object GridForm: TForm\n"
                        "  object Grid1: TStringGrid\n"
                        "    Left = 0\n"
                        "    Top = 61\n"
                        "    Width = 542\n"
                        "    Height = 317\n"
                        "    ColCount = 3\n"
                        "    DefaultColWidth = 120\n"
                        "    DefaultRowHeight = 18\n"
                        "    RowCount = 1\n"
                        "    Options = [goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRangeSelect, "
                        "goDrawFocusSelected, goColSizing, goEditing, goTabs, goThumbTracking]\n"
                        "    TabOrder = 0\n"
                        "  end\n"
                        "end\n";
    FormPtr Form(new TForm(nullptr, CreateNew));
    // The text sets RowCount 1 while the default FixedRows is 1, a pair that SetFixedRows itself
    // would refuse, so reading must accept it.
    TReader(ReadTextForm(Text)).ReadRootComponent(Form.get());
    auto* Grid = dynamic_cast<TStringGrid*>(Form->FindComponent("Grid1"));
    ASSERT_NE(Grid, nullptr);
    EXPECT_EQ(Grid->ColCount(), 3);
    EXPECT_EQ(Grid->RowCount(), 1);
    EXPECT_EQ(Grid->FixedRows(), 1);
    // No width is stored per column, so column 2 has DefaultColWidth.
    EXPECT_EQ(Grid->ColWidths(2), 120);
    EXPECT_TRUE(Grid->Options().Contains(goColSizing));
    EXPECT_FALSE(Grid->Options().Contains(goRowSizing));

    TWriter Writer;
    Writer.WriteRootComponent(Form.get());
    ASSERT_EQ(Writer.Tree().Children.size(), 1u);
    // Only the grid's subtree is compared. Its written text must equal the text the form was read
    // from, options included.
    EXPECT_EQ(WriteTextForm(Writer.Tree().Children[0]), WriteTextForm(ReadTextForm(Text).Children[0]));
}

TEST(GridStreamingTest, PublishesThePlatformsPropertiesInOrder)
{
    std::vector<String> Names;
    for (PPropInfo Prop : GetPropList(TStringGrid::StaticClass()))
        Names.push_back(Prop->Name);
    const std::vector<String> Expected = {
        "Name", "Tag", "Left", "Top", "Width", "Height", "Cursor", "Hint", "Align", "Anchors", "BorderStyle",
        "Color", "ColCount", "Ctl3D", "DefaultColWidth", "DefaultRowHeight", "DefaultDrawing", "Enabled",
        "FixedColor", "FixedCols", "RowCount", "FixedRows", "Font", "GridLineWidth", "Options", "ParentColor",
        "ParentFont", "ParentShowHint", "PopupMenu", "ScrollBars", "ShowHint", "TabOrder", "TabStop", "Visible",
        "OnClick", "OnColumnMoved", "OnDblClick", "OnDragDrop", "OnDragOver", "OnDrawCell", "OnEnter", "OnExit",
        "OnGetEditText", "OnKeyDown", "OnKeyPress", "OnKeyUp", "OnMouseDown", "OnMouseMove", "OnMouseUp",
        "OnRowMoved", "OnSelectCell", "OnSetEditText", "OnTopLeftChanged"};
    // The names are compared as an exact sequence, so adding, removing or moving a published
    // property fails this test.
    EXPECT_EQ(Names, Expected);
}

} // namespace
