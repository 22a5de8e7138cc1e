// Language columns: the History value, hiding and showing columns with the language panel, widths
// and fonts per column position, row heights, and what a cell paints.
#include "LexDeskTestSupport.h"

#include "vcl/RecordingCanvas.h"

namespace {

// Row 0 names the columns L0, L1, and so on, and each item cell holds "row/column". That makes
// every cell text unique and tied to its position.
std::vector<std::vector<String>> Dictionary(Integer Columns, Integer Rows)
{
    std::vector<std::vector<String>> Result(1);
    for (Integer C = 0; C < Columns; ++C)
        Result[0].push_back("L" + IntToStr(C));
    for (Integer R = 0; R < Rows; ++R) {
        Result.emplace_back();
        for (Integer C = 0; C < Columns; ++C)
            Result.back().push_back(IntToStr(R) + "/" + IntToStr(C));
    }
    return Result;
}

// One entry per language button, in column order.
std::vector<bool> ButtonsDown(const TfrmLexDesk& W)
{
    std::vector<bool> Down;
    for (TSpeedButton* B : W.LangButtons())
        Down.push_back(B->Down());
    return Down;
}

class Columns : public TLexDeskTest {
protected:
    TfrmLexDesk* Open(Integer ColumnCount, Integer Rows = 2)
    {
        // Open writes d.dic with the given shape and starts the window on it; Rows defaults to 2.
        WriteDictionary(File("d.dic"), Dictionary(ColumnCount, Rows));
        return Start({File("d.dic")});
    }
    // at() throws for a column that has no button.
    void Click(TfrmLexDesk* W, Integer Column) { Headless::Click(W->LangButtons().at(Column)); }
};

TEST_F(Columns, TheHistoryValueHoldsTheCountAndTheVisibleColumns)
{
    struct TCase {
        Integer Columns;
        std::vector<Integer> Hidden;
        std::uint32_t Value;
    };
    // The top byte holds the column count, and the low 24 bits hold one bit per column, set when
    // it is visible. Three columns with column 1 hidden give 0x03 in the top byte and bits 0 and 2
    // below, which is 5. Thirty columns put 0x1E in the top byte. Hiding 0 and 23 clears those two
    // bits, turning 0xFFFFFF into 0x7FFFFE.
    const TCase Cases[] = {
        {3, {}, 0x03000007},
        {3, {1}, 0x03000005},
        {1, {}, 0x01000001},
        {30, {}, 0x1EFFFFFF},
        {30, {0, 23}, 0x1E7FFFFE},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Columns);
        // A fresh in-memory registry per case, so no History value from an earlier case is read.
        Registry = RegistryStore::UseMemory();
        TfrmLexDesk* W = Open(C.Columns);
        for (Integer Column : C.Hidden)
            Click(W, Column);
        EXPECT_EQ(static_cast<std::uint32_t>(W->HistoryValue()), C.Value);
        W->SaveDictionary();
        Integer Stored = 0;
        ReadRegInteger("History", File("d.dic"), Stored);
        EXPECT_EQ(static_cast<std::uint32_t>(Stored), C.Value);
        CloseWindow();
    }
}

TEST_F(Columns, TheHistoryValueHidesColumnsWhenADictionaryOpens)
{
    struct TCase {
        const char* Name;
        Integer Columns;
        std::uint32_t Value;
        std::vector<bool> Visible;
    };
    // Zero hides nothing. The top byte is not compared with the real count, so 0x00000003 still
    // hides column 2. When every bit is clear, column 0 stays visible only if nothing else would
    // be. With 26 columns, bits exist for the first 24 alone, so the last two stay visible.
    const TCase Cases[] = {
        {"zero hides nothing", 3, 0, {true, true, true}},
        {"a clear bit hides its column", 3, 0x03000005, {true, false, true}},
        {"the top byte is not read", 3, 0x00000003, {true, true, false}},
        {"every bit clear shows the first", 3, 0x03000000, {true, false, false}},
        {"columns past the 24th stay visible", 26, 0x1A000000, std::vector<bool>(24, false)},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        WriteDictionary(File("d.dic"), Dictionary(C.Columns, 1));
        WriteRegInteger("History", File("d.dic"), static_cast<Integer>(C.Value));
        TfrmLexDesk* W = Start({File("d.dic")});
        std::vector<bool> Visible;
        // A hidden column has a negative width (-1 in the other tests).
        for (Integer Width : ColumnWidths(*W))
            Visible.push_back(Width >= 0);
        std::vector<bool> Expected = C.Visible;
        // Columns the case does not list are expected visible.
        Expected.resize(static_cast<std::size_t>(C.Columns), true);
        EXPECT_EQ(Visible, Expected);
        EXPECT_EQ(ButtonsDown(*W), Expected);
        EXPECT_FALSE(W->FModified) << "opening is no change";
        CloseWindow();
    }
}

TEST_F(Columns, TheLastVisibleColumnCannotBeHidden)
{
    TfrmLexDesk* W = Open(2);
    // Hiding column 0 leaves column 1 as the only one shown, so All is no longer down.
    Click(W, 0);
    EXPECT_EQ(ButtonsDown(*W), (std::vector<bool>{false, true}));
    EXPECT_FALSE(W->sbLangAll->Down());
    // Clicking the only button still down leaves it down, and its column keeps the default width
    // of 100.
    Click(W, 1);
    EXPECT_EQ(ButtonsDown(*W), (std::vector<bool>{false, true}));
    EXPECT_EQ(ColumnWidths(*W), (std::vector<Integer>{-1, 100}));
    Click(W, 0);
    EXPECT_EQ(ColumnWidths(*W), (std::vector<Integer>{100, 100}));
    // All goes down again once every column is shown.
    EXPECT_TRUE(W->sbLangAll->Down());
    EXPECT_FALSE(W->FModified) << "showing and hiding is no change";
}

TEST_F(Columns, AllShowsEveryColumnWithTheWidthItHad)
{
    TfrmLexDesk* W = Open(3);
    // The widths are set before hiding, so showing the columns again must restore them rather than
    // the default.
    W->sgReposit->SetColWidths(0, 150);
    W->sgReposit->SetColWidths(2, 60);
    Click(W, 0);
    Click(W, 2);
    EXPECT_EQ(ColumnWidths(*W), (std::vector<Integer>{-1, 100, -1}));
    Headless::Click(W->sbLangAll);
    EXPECT_EQ(ColumnWidths(*W), (std::vector<Integer>{150, 100, 60}));
    EXPECT_EQ(ButtonsDown(*W), (std::vector<bool>{true, true, true}));
    EXPECT_TRUE(W->sbLangAll->Down());
    Headless::Click(W->sbLangAll);
    EXPECT_TRUE(W->sbLangAll->Down()) << "with every column shown All stays down";

    // Saved with position 2 hidden: it opens hidden; All gives it its stored width, and a
    // position without one the default width.
    Click(W, 2);
    W->SaveDictionary();
    W->SaveColWidths();
    CloseWindow();
    // Position 2's stored width is overwritten with -1. That is what makes All fall back to the
    // default 100 below.
    WriteRegInteger("", "ColWidth2", -1);
    W = Start({File("d.dic")});
    EXPECT_EQ(ColumnWidths(*W), (std::vector<Integer>{150, 100, -1}));
    EXPECT_EQ(ButtonsDown(*W), (std::vector<bool>{true, true, false}));
    Headless::Click(W->sbLangAll);
    EXPECT_EQ(ColumnWidths(*W), (std::vector<Integer>{150, 100, 100}));
}

TEST_F(Columns, WidthsAndFontsBelongToPositionsAndOutliveTheWindow)
{
    // Font keys are numbered by column position: Name1, Size1, CharSet1 and Style1 describe
    // position 1. The style string is the style names run together.
    WriteRegString("Fonts", "Name1", "Courier New");
    WriteRegInteger("Fonts", "Size1", 10);
    WriteRegInteger("Fonts", "CharSet1", 204);
    WriteRegString("Fonts", "Style1", "fsBoldfsUnderline");
    WriteRegInteger("", "ColWidth1", 170);
    TfrmLexDesk* W = Open(3);
    ASSERT_NE(W->ColumnFont(1), nullptr);
    EXPECT_EQ(W->ColumnFont(1)->Name(), "Courier New");
    EXPECT_EQ(W->ColumnFont(1)->Size(), 10);
    EXPECT_EQ(W->ColumnFont(1)->Charset(), 204);
    EXPECT_EQ(W->ColumnFont(1)->Style(), (TFontStyles{fsBold, fsUnderline}));
    // A position with no stored font gets the default 8-point font.
    EXPECT_EQ(W->ColumnFont(0)->Name(), "MS Sans Serif");
    EXPECT_EQ(W->ColumnFont(0)->Size(), 8);
    EXPECT_EQ(ColumnWidths(*W), (std::vector<Integer>{100, 170, 100}));

    // Another dictionary: position 1 keeps its font and width, whatever language stands there.
    WriteDictionary(File("other.dic"), {{"X", "Y"}, {"x", "y"}});
    // The styles are set italic first, but they are stored and compared in a fixed order with bold
    // first.
    W->ColumnFont(0)->SetStyle({fsItalic, fsBold});
    // other.dic has only two columns, and position 1 keeps its font and width although a different
    // language stands there.
    W->LoadDictionary(File("other.dic"));
    EXPECT_EQ(W->ColumnFont(1)->Name(), "Courier New");
    EXPECT_EQ(W->ColumnFont(0)->Style(), (TFontStyles{fsBold, fsItalic}));
    String Style;
    ReadRegString("Fonts", "Style0", Style);
    EXPECT_EQ(Style, "fsBoldfsItalic") << "the styles in their fixed order";
    EXPECT_EQ(ColumnWidths(*W), (std::vector<Integer>{100, 170}));
}

TEST_F(Columns, ItemRowsTakeTheHeightOfTheLargestFont)
{
    // Only position 2 has a larger font, yet every item row takes the height of "W" in a 12-point
    // font plus 4, while row 0 keeps 18.
    WriteRegInteger("Fonts", "Size2", 12);
    TfrmLexDesk* W = Open(3, 3);
    TFont Large;
    Large.SetSize(12);
    const Integer Expected = FixedTextExtent("W", Large).cy + 4;
    for (Integer R = 1; R < W->sgReposit->RowCount(); ++R)
        EXPECT_EQ(W->sgReposit->RowHeights(R), Expected) << R;
    EXPECT_EQ(W->sgReposit->RowHeights(0), 18) << "the names' row keeps the default height";
}

class CellPainting : public Columns {
protected:
    // The operations one cell paints.
    std::vector<TCanvasOp> PaintCell(TfrmLexDesk* W, Integer ACol, Integer ARow)
    {
        // The grid's canvas is pointed at a recording device for the cell's rectangle. It is
        // detached again afterwards so later painting is not recorded.
        TRecordingCanvas Device;
        TStringGrid* Grid = W->sgReposit;
        const TRect Cell = Grid->CellRect(ACol, ARow);
        Grid->Canvas()->SetDevice(&Device, Cell);
        Grid->PaintCell(ACol, ARow, Cell, Grid->CellState(ACol, ARow));
        Grid->Canvas()->SetDevice(nullptr, TRect());
        return Device.Ops;
    }
    // Returns the brush colour of the first FillRect, or clNone when the cell fills nothing.
    static TColor FillColor(const std::vector<TCanvasOp>& Ops)
    {
        for (const TCanvasOp& Op : Ops)
            if (Op.Kind == TCanvasOpKind::FillRect)
                return Op.BrushColor;
        return clNone;
    }
};

TEST_F(CellPainting, EmptyCellsShowTheHighlightWhileItIsOn)
{
    WriteDictionary(File("d.dic"), {{"EN", "DE"}, {"Yes", ""}, {"No", "Nein"}});
    TfrmLexDesk* W = Start({File("d.dic")});
    W->sgReposit->SetFocus();
    W->sgReposit->SetCol(0);
    // The focused cell is column 0 of row 2, "No".
    W->sgReposit->SetRow(2);
    struct TCase {
        const char* Name;
        Integer Col, Row;
        bool Highlight;
        TColor Fill;
    };
    // The highlight colour fills only empty cells that are not focused, and only while
    // highlighting is on. A cell with text keeps clWindow, and the focused cell shows clHighlight.
    const TCase Cases[] = {
        {"an empty cell", 1, 1, true, clYellow},
        {"an empty cell, highlighting off", 1, 1, false, clWindow},
        {"a cell with text", 0, 1, true, clWindow},
        {"the focused cell", 0, 2, true, clHighlight},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        W->FProps->SetHighlight(C.Highlight);
        EXPECT_EQ(FillColor(PaintCell(W, C.Col, C.Row)), C.Fill);
    }
    W->FProps->SetHighlight(true);
    W->FProps->SetHighlightColor(clAqua);
    // The highlight colour comes from the properties, so changing it changes the fill.
    EXPECT_EQ(FillColor(PaintCell(W, 1, 1)), clAqua);
    W->sgReposit->SetCol(1);
    W->sgReposit->SetRow(1);
    EXPECT_EQ(FillColor(PaintCell(W, 1, 1)), clHighlight) << "the focused empty cell shows the selection";

    // The focused cell also draws a focus rectangle.
    std::vector<TCanvasOp> Focused = PaintCell(W, 1, 1);
    EXPECT_TRUE(std::any_of(Focused.begin(), Focused.end(),
                            [](const TCanvasOp& Op) { return Op.Kind == TCanvasOpKind::DrawFocusRect; }));
}

TEST_F(CellPainting, TheHeaderShowsTheNameInThePlainFontAndTheSortMark)
{
    WriteRegString("Fonts", "Name0", "Courier New");
    TfrmLexDesk* W = Open(2);
    const TRect Cell = W->sgReposit->CellRect(0, 0);
    std::vector<TCanvasOp> Ops = PaintCell(W, 0, 0);
    // The header fills with the grid's fixed colour and writes the name 2 pixels in from the
    // cell's top-left corner. It uses the default font, although Name0 is set.
    EXPECT_EQ(FillColor(Ops), W->sgReposit->FixedColor());
    auto Text = std::find_if(Ops.begin(), Ops.end(), [](const TCanvasOp& Op) { return Op.Kind == TCanvasOpKind::TextOut; });
    ASSERT_NE(Text, Ops.end());
    EXPECT_EQ(Text->Text, "L0");
    EXPECT_EQ(Text->From, (TPoint{Cell.Left + 2, Cell.Top + 2}));
    EXPECT_EQ(Text->FontName, "MS Sans Serif") << "not the column's font";
    EXPECT_EQ(std::count_if(Ops.begin(), Ops.end(), [](const TCanvasOp& Op) { return Op.Kind == TCanvasOpKind::Line; }), 0);

    W->FSortCol = 0;
    // With FSortCol on column 0 the header draws three lines near its right edge. They run from
    // Right-3 leftward to Right-13 at Top+11 in the highlight colour, then up to Right-8 at Top+2
    // in the shadow colour, and back down to Right-3.
    Ops = PaintCell(W, 0, 0);
    std::vector<TCanvasOp> Lines;
    std::copy_if(Ops.begin(), Ops.end(), std::back_inserter(Lines),
                 [](const TCanvasOp& Op) { return Op.Kind == TCanvasOpKind::Line; });
    ASSERT_EQ(Lines.size(), 3u);
    EXPECT_EQ(Lines[0].From, (TPoint{Cell.Right - 3, Cell.Top + 11}));
    EXPECT_EQ(Lines[0].To, (TPoint{Cell.Right - 13, Cell.Top + 11}));
    EXPECT_EQ(Lines[0].PenColor, clBtnHighlight);
    EXPECT_EQ(Lines[1].To, (TPoint{Cell.Right - 8, Cell.Top + 2}));
    EXPECT_EQ(Lines[1].PenColor, clBtnShadow);
    EXPECT_EQ(Lines[2].To, (TPoint{Cell.Right - 3, Cell.Top + 11}));
}

TEST_F(CellPainting, ItemsUseTheColumnsFontAndMultiLineTextsGrowTheirRow)
{
    WriteRegString("Fonts", "Name1", "Courier New");
    WriteDictionary(File("d.dic"), {{"EN", "DE"}, {"One", "Zwei\r\nZeilen"}, {"x", "y"}});
    TfrmLexDesk* W = Start({File("d.dic")});
    // The row's height is read before painting, since painting is what grows it.
    const Integer SingleRow = W->sgReposit->RowHeights(1);
    std::vector<TCanvasOp> Ops = PaintCell(W, 1, 1);
    std::vector<String> Texts;
    for (const TCanvasOp& Op : Ops)
        if (Op.Kind == TCanvasOpKind::TextOut) {
            Texts.push_back(Op.Text);
            EXPECT_EQ(Op.FontName, "Courier New");
            EXPECT_EQ(Op.FontColor, clWindowText);
        }
    EXPECT_EQ(Texts, (std::vector<String>{"Zwei", "Zeilen"}));
    TFont Plain;
    // Two lines of the plain font plus 2 pixels.
    EXPECT_EQ(W->sgReposit->RowHeights(1), 2 * FixedTextExtent("W", Plain).cy + 2);
    EXPECT_GT(W->sgReposit->RowHeights(1), SingleRow);

    // An edit fits the row again; a row whose texts are gone keeps one line.
    W->sgReposit->SetCells(1, 1, "");
    W->sgReposit->SetCells(0, 1, "");
    // The edit handler refits the row. With both its cells empty the row drops back to one line
    // plus 2.
    W->sgRepositSetEditText(W->sgReposit, 0, 1, "");
    EXPECT_EQ(W->sgReposit->RowHeights(1), FixedTextExtent("W", Plain).cy + 2);
}

TEST_F(CellPainting, TheIncrementalSearchMatchIsDrawnOverTheText)
{
    WriteDictionary(File("d.dic"), {{"EN"}, {"cab"}});
    TfrmLexDesk* W = Start({File("d.dic")});
    W->FIncCol = 0;
    W->FIncRow = 1;
    // FIncStart 2 and FIncEnd 4 over "cab" mark "ab", so the start counts from 1 and the end lies
    // one past the match.
    W->FIncStart = 2;
    W->FIncEnd = 4;
    const TRect Cell = W->sgReposit->CellRect(0, 1);
    std::vector<TCanvasOp> Ops = PaintCell(W, 0, 1);
    std::vector<TCanvasOp> Texts;
    std::copy_if(Ops.begin(), Ops.end(), std::back_inserter(Texts),
                 [](const TCanvasOp& Op) { return Op.Kind == TCanvasOpKind::TextOut; });
    ASSERT_EQ(Texts.size(), 3u);
    EXPECT_EQ(Texts[2].Text, "ab");
    EXPECT_EQ(Texts[2].BrushColor, clHighlight);
    EXPECT_EQ(Texts[2].FontColor, clHighlightText);
    TFont Plain;
    // The third TextOut draws the match over the text, shifted right by the width of the text
    // before it ("c") past the 2-pixel inset.
    EXPECT_EQ(Texts[2].From, (TPoint{Cell.Left + 2 + FixedTextExtent("c", Plain).cx, Cell.Top + 2}));
}

TEST_F(Columns, OnlyCellsOfColumnsWithRoomCanBeSelected)
{
    TfrmLexDesk* W = Open(3);
    // Column 1 gets width 0; CanSelect starts true, so only the select handler can clear it.
    W->sgReposit->SetColWidths(1, 0);
    for (const auto& [Col, Selectable] : std::vector<std::pair<Integer, bool>>{{0, true}, {1, false}, {2, true}}) {
        bool CanSelect = true;
        W->sgRepositSelectCell(W->sgReposit, Col, 1, CanSelect);
        EXPECT_EQ(CanSelect, Selectable) << Col;
    }
}

} // namespace
