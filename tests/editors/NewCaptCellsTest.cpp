// The grid translation editor's cells: each language's font and character set, the drawing of
// cells and headers, the drop-down lists of the Fonts and CharSets editors, identifiers changed
// in place, and the component list with its pictures.
#include "GridEditorTestSupport.h"

#include "ide/LibIntf.h"

#include <algorithm>
#include <functional>

namespace {

using Ops = std::vector<TCanvasOp>;

// Searches from the end, so the last drawing of the text is found, the one a repaint leaves
// visible; null when it was never drawn.
const TCanvasOp* FindText(const Ops& Drawn, const String& Text)
{
    auto Found = std::find_if(Drawn.rbegin(), Drawn.rend(), [&](const TCanvasOp& Op) {
        return Op.Kind == TCanvasOpKind::TextOut && Op.Text == Text;
    });
    return Found == Drawn.rend() ? nullptr : &*Found;
}

// The last fill of exactly that rectangle.
const TCanvasOp* LastFill(const Ops& Drawn, const TRect& R)
{
    auto Found = std::find_if(Drawn.rbegin(), Drawn.rend(), [&](const TCanvasOp& Op) {
        return Op.Kind == TCanvasOpKind::FillRect && Op.Rect == R;
    });
    return Found == Drawn.rend() ? nullptr : &*Found;
}

// Grid rows follow the caption lines: TForm in row 1, Button1 in 2, Memo1.Lines in 3 and Button2
// in 4; column 1 is the first language. Button1 has no second-language font, and its
// second-language charset is in lower case.
class GridEditorCells : public GridEditorTest {
protected:
    void SetUp() override
    {
        GridEditorTest::SetUp();
        SetLines(Lang->Captions(), {"TForm|Form|Formular|", "Button1|OK|Ja|", "Memo1.Lines|Notes|Notizen|",
                                    "Button2|Cancel|Abbrechen|"});
        SetLines(Lang->Fonts(), {"TForm|Arial|Courier New|", "Button1|Verdana||"});
        SetLines(Lang->CharSets(), {"TForm|DEFAULT_CHARSET|GREEK_CHARSET|", "Button1|RUSSIAN_CHARSET|greek_charset|"});
    }
};

TEST_F(GridEditorCells, EachLanguageCellHasItsFontAndCharacterSet)
{
    // Traced through the fixture: (1,2) is Button1's own Verdana and RUSSIAN; at (2,2) Button1's
    // font is empty, so TForm's Courier New is used, and "greek_charset" is not in the table,
    // giving DEFAULT; Memo1.Lines looks up Memo1, which has no line, so TForm's first-language
    // Arial and DEFAULT; Button2 has no line and gets TForm's second-language Courier New and
    // GREEK.
    struct {
        const char* Name;
        Integer Col, Row;
        const char* Font;
        TFontCharset Charset;
    } Cases[] = {
        {"the component's own line", 1, 2, "Verdana", RUSSIAN_CHARSET},
        {"the owner's line for that language", 2, 2, "Courier New", DEFAULT_CHARSET},
        {"a multi-line key names its component", 1, 3, "Arial", DEFAULT_CHARSET},
        {"no line of its own", 2, 4, "Courier New", GREEK_CHARSET},
        {"the owner's own row", 2, 1, "Courier New", GREEK_CHARSET},
    };
    Edit("Captions", stCaptions, [&](TDlgForm& Form) {
        for (const auto& C : Cases) {
            SCOPED_TRACE(C.Name);
            String Font;
            TFontCharset Charset = 0;
            Form.CellFont(C.Col, C.Row, Font, Charset);
            EXPECT_EQ(Font, C.Font);
            EXPECT_EQ(Charset, C.Charset) << "a name not in the table (lower case) gives the default";
        }
        Close(Form, false);
    });

    // The owner without a line for the language: its language-1 line; without any line: nothing.
    SetLines(Lang->Fonts(), {"TForm|Arial||"});
    SetLines(Lang->CharSets(), {"TForm|BALTIC_CHARSET||"});
    // Clearing the stores with the dialog open changes CellFont's next answer, so it reads them at
    // each call.
    Edit("Captions", stCaptions, [&](TDlgForm& Form) {
        String Font;
        TFontCharset Charset = 0;
        Form.CellFont(2, 4, Font, Charset);
        EXPECT_EQ(Font, "Arial");
        EXPECT_EQ(Charset, BALTIC_CHARSET);
        Lang->Fonts()->Clear();
        Lang->CharSets()->Clear();
        Form.CellFont(2, 4, Font, Charset);
        EXPECT_EQ(Font, "");
        EXPECT_EQ(Charset, DEFAULT_CHARSET);
        Close(Form, false);
    });
}

TEST_F(GridEditorCells, LanguageCellsAreDrawnInTheirFonts)
{
    // With the grid focused on (1,2), the selected cell draws OK in Button1's Verdana, 2 pixels in
    // from its corner, in highlight colours and inside a focus frame; the unselected Ja next to it
    // uses the second language's Courier New on the window colour.
    Edit("Captions", stCaptions, [&](TDlgForm& Form) {
        Form.Grid1->SetFocus();
        Form.Grid1->SetRow(2);
        const Ops Drawn = Headless::Paint(Form.Grid1);
        const TCanvasOp* Focused = FindText(Drawn, "OK");
        ASSERT_TRUE(Focused);
        const TRect Cell = Form.Grid1->CellRect(1, 2);
        EXPECT_EQ(Focused->FontName, "Verdana");
        EXPECT_EQ(Focused->From, (TPoint{Cell.Left + 2, Cell.Top + 2}));
        EXPECT_EQ(Focused->FontColor, clHighlightText);
        ASSERT_TRUE(LastFill(Drawn, Cell));
        EXPECT_EQ(LastFill(Drawn, Cell)->BrushColor, clHighlight);

        const TCanvasOp* Other = FindText(Drawn, "Ja");
        ASSERT_TRUE(Other);
        EXPECT_EQ(Other->FontName, "Courier New");
        EXPECT_EQ(Other->FontColor, clBlack);
        EXPECT_EQ(LastFill(Drawn, Form.Grid1->CellRect(2, 2))->BrushColor, clWindow);
        EXPECT_EQ(FindText(Drawn, "Button1")->FontName, Form.Grid1->Font()->Name()) << "keys in the grid's font";
        const bool FramedSelection = std::any_of(Drawn.begin(), Drawn.end(), [&](const TCanvasOp& Op) {
            return Op.Kind == TCanvasOpKind::DrawFocusRect && Op.Rect == Cell;
        });
        EXPECT_TRUE(FramedSelection);
        Close(Form, false);
    });
    SetLines(Lang->Strings(), {"Button1|OK|Ja|"});
    // Strings rows hold identifiers, not components, so their texts keep the grid's own font.
    Edit("Strings", stStrings, [&](TDlgForm& Form) {
        const Ops Drawn = Headless::Paint(Form.Grid1);
        EXPECT_EQ(FindText(Drawn, "OK")->FontName, Form.Grid1->Font()->Name()) << "free strings in the grid's font";
        Close(Form, false);
    });
}

TEST_F(GridEditorCells, TheInPlaceEditorTakesTheCellsFont)
{
    // Entering edit mode on (1,2) switches the grid's font to that cell's Verdana and
    // RUSSIAN_CHARSET.
    Edit("Captions", stCaptions, [&](TDlgForm& Form) {
        Form.Grid1->SetFocus();
        Form.Grid1->SetRow(2);
        Form.Grid1->SetEditorMode(true);
        EXPECT_EQ(Form.Grid1->Font()->Name(), "Verdana");
        EXPECT_EQ(Form.Grid1->Font()->Charset(), RUSSIAN_CHARSET);
        Close(Form, false);
    });
}

TEST_F(GridEditorCells, HeadersShowTheSortMarkAndThePressedLook)
{
    Edit("Captions", stCaptions, [&](TDlgForm& Form) {
        Form.SetSortColumn(2);
        Form.SetPressedColumn(1);
        const Ops Drawn = Headless::Paint(Form.Grid1);
        const TRect Sorted = Form.Grid1->CellRect(2, 0);
        std::vector<std::pair<TPoint, TPoint>> Lines;
        std::vector<TColor> Colours;
        for (const TCanvasOp& Op : Drawn)
            if (Op.Kind == TCanvasOpKind::Line && Op.From.Y >= Sorted.Top && Op.From.Y < Sorted.Bottom &&
                Op.From.X > Sorted.Left && Op.From.X < Sorted.Right) {
                Lines.push_back({Op.From, Op.To});
                Colours.push_back(Op.PenColor);
            }
        // The sort mark on column 2 is a triangle inside the header's right edge: a base from R-3
        // to R-13 at T+11 and two sides meeting at (R-8, T+2), drawn light, dark, light.
        const Integer R = Sorted.Right, T = Sorted.Top;
        EXPECT_EQ(Lines, (std::vector<std::pair<TPoint, TPoint>>{{{R - 3, T + 11}, {R - 13, T + 11}},
                                                                  {{R - 13, T + 11}, {R - 8, T + 2}},
                                                                  {{R - 8, T + 2}, {R - 3, T + 11}}}));
        EXPECT_EQ(Colours, (std::vector<TColor>{clBtnHighlight, clBtnShadow, clBtnHighlight}));

        // The pressed header of column 1 is filled with the button face and its text starts at
        // Left + 4.
        const TRect Pressed = Form.Grid1->CellRect(1, 0);
        ASSERT_TRUE(LastFill(Drawn, Pressed));
        EXPECT_EQ(LastFill(Drawn, Pressed)->BrushColor, clBtnFace);
        const TCanvasOp* Header = FindText(Drawn, Form.Grid1->Cells(1, 0));
        ASSERT_TRUE(Header);
        EXPECT_EQ(Header->From.X, Pressed.Left + 4) << "3 pixels inside the sunken frame";
        Close(Form, false);
    });
}

TEST_F(GridEditorCells, TheFontsListLiesOverTheSelectedCell)
{
    SetLines(Lang->Fonts(), {"TForm|Arial|Tahoma|", "Button1|verdana||"});
    // The list is a drop-down of the screen's fonts sharing the form's popup menu; selecting (1,2)
    // places it over that cell at the column's width and picks "verdana" as Verdana.
    Edit("Fonts", stFonts, [&](TDlgForm& Form) {
        ASSERT_TRUE(Form.ComboBox1);
        TComboBox& List = *Form.ComboBox1;
        EXPECT_EQ(List.Style(), csDropDownList);
        EXPECT_EQ(List.Items()->ToVector(), Screen->Fonts());
        EXPECT_EQ(List.PopupMenu(), Form.PopupMenu1);

        Form.Grid1->SetRow(2);
        EXPECT_TRUE(List.Visible());
        EXPECT_TRUE(List.Focused());
        const TRect Cell = Form.Grid1->CellRect(1, 2);
        EXPECT_EQ(List.ClientToScreen(TPoint{0, 0}), Form.Grid1->ClientToScreen(TPoint{Cell.Left, Cell.Top}));
        EXPECT_EQ(List.Width(), Form.Grid1->ColWidths(1));
        EXPECT_EQ(List.Text(), "Verdana") << "chosen ignoring case";
        EXPECT_EQ(NewCapt::ComboCol, 1);
        EXPECT_EQ(NewCapt::ComboRow, 2);
        EXPECT_EQ(Form.PopupMenu1->PopupComponent(), &List);

        // Choosing from the list writes the cell; Ctrl+Del empties the cell and the list's
        // selection.
        List.UserSelected(List.Items()->IndexOf("Tahoma"));
        EXPECT_EQ(Form.Grid1->Cells(1, 2), "Tahoma");
        EXPECT_EQ(Form.StatusBar1->SimpleText(), "Ctrl-Del clear field");

        EXPECT_TRUE(Headless::PressKey(&List, VK_DELETE, {ssCtrl}));
        EXPECT_EQ(Form.Grid1->Cells(1, 2), "");
        EXPECT_EQ(List.ItemIndex(), -1);

        Form.Grid1->SetCol(2);
        ASSERT_TRUE(List.Visible());
        Headless::PressKey(&List, VK_TAB);
        EXPECT_FALSE(List.Visible());
        EXPECT_TRUE(Form.Grid1->Focused()) << "Tab gives the focus back to the grid";
        EXPECT_EQ(Form.Grid1->Cells(2, 2), "") << "Tab changes nothing";

        // A click on (1,1) moves the list there and keeps its focus; a resize hides it.
        const TRect Clicked = Form.Grid1->CellRect(1, 1);
        Headless::MouseDown(Form.Grid1, mbLeft, {}, Clicked.Left + 5, Clicked.Top + 5);
        Headless::MouseUp(Form.Grid1, mbLeft, {}, Clicked.Left + 5, Clicked.Top + 5);
        EXPECT_EQ(Form.Grid1->Row(), 1);
        EXPECT_TRUE(List.Visible());
        EXPECT_TRUE(List.Focused()) << "a click on a cell leaves the list with the focus";
        EXPECT_EQ(NewCapt::ComboRow, 1);
        Form.SetBounds(Form.Left(), Form.Top(), Form.Width() + 40, Form.Height());
        EXPECT_FALSE(List.Visible()) << "resizing hides it";

        // Applying writes the edits back and destroys the list. Expected: TForm unchanged,
        // Button1's Verdana cleared by Ctrl+Del, and the Tab in column 2 adding nothing.
        Close(Form, true);
        EXPECT_EQ(Form.ComboBox1, nullptr);
    });
    EXPECT_EQ(Lang->Fonts()->ToVector(), TabLines({"TForm|Arial|Tahoma|", "Button1|||"}));
}

TEST_F(GridEditorCells, ChoosingAComponentShowsTheFontsListOnItsRow)
{
    std::vector<String> Lines;
    // Sixty lines make more rows than the grid shows.
    for (Integer I = 1; I <= 60; ++I)
        Lines.push_back("Label" + IntToStr(I) + "|Arial|Tahoma|");
    SetLines(Lang->Fonts(), Lines);
    Edit("Fonts", stFonts, [&](TDlgForm& Form) {
        ASSERT_LT(Form.Grid1->VisibleRowCount(), 50);
        // Entry 49 is the 50th line, so row 50 behind the header; the grid scrolls to it and the
        // list follows to cell (1,50).
        Form.cbComponents->UserSelected(49);
        EXPECT_EQ(Form.Grid1->Row(), 50);
        EXPECT_EQ(Form.Grid1->Col(), 1);
        EXPECT_GT(Form.Grid1->TopRow(), 1) << "scrolled";
        ASSERT_TRUE(Form.ComboBox1->Visible());
        const TRect Cell = Form.Grid1->CellRect(1, 50);
        EXPECT_EQ(Form.ComboBox1->ClientToScreen(TPoint{0, 0}),
                  Form.Grid1->ClientToScreen(TPoint{Cell.Left, Cell.Top}));
        // Scrolling back to the top takes row 50 out of view, and the list is hidden.
        Form.Grid1->SetTopRow(1);
        EXPECT_FALSE(Form.ComboBox1->Visible()) << "scrolling hides it";
        Close(Form, false);
    });
}

class GridEditorCellList : public GridEditorFileTest {};

TEST_F(GridEditorCellList, TheFontsListIsHiddenWhenTheRowsAreReplaced)
{
    SetLines(Lang->Fonts(), {"TForm|Arial|Tahoma|", "Button1|Verdana||", "Button2|Tahoma||"});
    const String File = Path("fonts.ltf");
    // Saved with '|' as delimiter, so the import case has a file of the same three lines.
    Lang->SaveToFile(stFonts, File, '|');
    struct {
        const char* Name;
        std::function<void(TDlgForm&)> Replace;
    } Cases[] = {
        {"Clear", [](TDlgForm& Form) {
             // Clear asks for confirmation; the queued Yes answers it.
             Headless::QueueAnswer(mrYes);
             Headless::Click(Form.sbClear);
         }},
        {"an import", [&](TDlgForm& Form) { Import(Form, File); }},
        {"a sort", [](TDlgForm& Form) { Form.SortByColumn(2); }},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        Edit("Fonts", stFonts, [&](TDlgForm& Form) {
            // Row 3 is Button2's line.
            Form.Grid1->SetRow(3);
            ASSERT_TRUE(Form.ComboBox1->Visible());
            C.Replace(Form);
            EXPECT_FALSE(Form.ComboBox1->Visible());
            // Selecting a cell shows it again, over a row there is.
            Form.Grid1->SetCol(2);
            Form.Grid1->SetRow(1);
            ASSERT_TRUE(Form.ComboBox1->Visible());
            Form.ComboBox1->UserSelected(Form.ComboBox1->Items()->IndexOf("Verdana"));
            EXPECT_EQ(Form.Grid1->Cells(2, 1), "Verdana");
            Close(Form, false);
        });
    }
}

TEST_F(GridEditorCells, TheCharSetsListOffersTheTableOfNames)
{
    // The charset list holds the CharSetCount table names, from ANSI_CHARSET; the lower-case
    // "greek_charset" at (2,2) selects GREEK_CHARSET, a name not in the table selects nothing, and
    // TForm's DEFAULT_CHARSET is found at (1,1).
    Edit("CharSets", stCharSets, [&](TDlgForm& Form) {
        ASSERT_TRUE(Form.ComboBox1);
        EXPECT_EQ(Form.ComboBox1->Items()->Count(), CharSetCount);
        EXPECT_EQ(Form.ComboBox1->Items()->Strings(0), "ANSI_CHARSET");
        Form.Grid1->SetCol(2);
        Form.Grid1->SetRow(2);
        EXPECT_EQ(Form.ComboBox1->Text(), "GREEK_CHARSET") << "chosen ignoring case";
        Form.Grid1->SetCells(2, 1, "KLINGON_CHARSET");
        Form.Grid1->SetRow(1);
        EXPECT_EQ(Form.ComboBox1->ItemIndex(), -1);
        Form.Grid1->SetCol(1);
        EXPECT_EQ(Form.ComboBox1->Text(), "DEFAULT_CHARSET");
        Close(Form, false);
        EXPECT_EQ(Form.ComboBox1, nullptr);
    });
}

TEST_F(GridEditorCells, ChangingAnIdentifierWarnsAndRenamesItsEntry)
{
    SetLines(Lang->Strings(), {"SHello|Hello|Hallo|", "SBye|Bye|Tschüss|"});
    // In Strings, column 0 holds identifiers: typing into a text at (1,1) gives no warning, while
    // typing SCiao over SBye at (0,2) warns about the source and renames the list entry, which
    // stays selected.
    Edit("Strings", stStrings, [&](TDlgForm& Form) {
        Form.Grid1->SetFocus();
        Form.Grid1->SetCol(1);
        Form.StatusBar1->SetSimpleText("");
        Headless::TypeText(Form.Grid1, "Hi");
        EXPECT_EQ(Form.StatusBar1->SimpleText(), "") << "a text, not an identifier";
        Form.Grid1->SetCol(0);
        Form.Grid1->SetRow(2);
        Headless::TypeText(Form.Grid1, "SCiao");
        EXPECT_EQ(Form.StatusBar1->SimpleText(), "DON'T FORGET TO CHANGE THIS ID IN YOUR SOURCE!!!");
        EXPECT_EQ(Form.cbComponents->Items()->ToVector(), (std::vector<String>{"SHello", "SCiao"}));
        EXPECT_EQ(Form.cbComponents->ItemIndex(), 1);
        Close(Form, true);
    });
    // Both edits are applied: SHello's first text is now Hi and SBye's line carries the new
    // identifier.
    EXPECT_EQ(Lang->Strings()->ToVector(), TabLines({"SHello|Hi|Hallo|", "SCiao|Bye|Tschüss|"}));
}

TEST_F(GridEditorCells, TheComponentListFollowsTheGridAndMovesIt)
{
    // The component list holds each row's key in order, entry N for row N+1, and follows the
    // selected row.
    Edit("Captions", stCaptions, [&](TDlgForm& Form) {
        TComboBox& List = *Form.cbComponents;
        EXPECT_EQ(List.Items()->ToVector(), (std::vector<String>{"TForm", "Button1", "Memo1.Lines", "Button2"}));
        EXPECT_EQ(List.ItemIndex(), 0);
        Form.Grid1->SetRow(3);
        EXPECT_EQ(List.ItemIndex(), 2);
        Form.Grid1->SetCells(0, 4, "BUTTON1");
        Form.Grid1->SetRow(4);
        EXPECT_EQ(List.ItemIndex(), 1) << "the entry equal ignoring case";
        // Moving away and back makes the list look the key up again; Unknown matches no entry.
        Form.Grid1->SetCells(0, 4, "Unknown");
        Form.Grid1->SetRow(1);
        Form.Grid1->SetRow(4);
        EXPECT_EQ(List.ItemIndex(), -1);

        Form.StatusBar1->SetSimpleText("");
        // Choosing Button2 finds no row with that key after the rename, so the row stays; choosing
        // Memo1.Lines moves to row 3, first language column.
        List.UserSelected(3);
        EXPECT_EQ(Form.Grid1->Row(), 4) << "no row has the key Button2 any more";
        List.UserSelected(2);
        EXPECT_EQ(Form.Grid1->Row(), 3);
        EXPECT_EQ(Form.Grid1->Col(), 1);
        EXPECT_EQ(Form.StatusBar1->SimpleText(), "Fast moving through components' list");
        Integer Height = 0;
        List.MeasureItem(0, Height);
        EXPECT_EQ(Height, 26);
        Close(Form, false);
    });
}

class GridEditorPictures : public GridEditorCells {
protected:
    // A 24 x 24 icon with distinct pixels at (0,0) and (4,4) is registered for TButton and the
    // environment is installed with the palette images, so entries for buttons can find it;
    // TearDown unregisters it.
    void SetUp() override
    {
        GridEditorCells::SetUp();
        TBitmap Icon;
        Icon.SetSize(24, 24);
        Icon.SetPixel(0, 0, 0xFF0000FFu);
        Icon.SetPixel(4, 4, 0xFFFF0000u);
        PaletteImages().RegisterPaletteImage(TButton::StaticClass(), Icon);
        InstallDelphiIDE(&PaletteImages());
    }
    void TearDown() override
    {
        PaletteImages().UnregisterPaletteImage(TButton::StaticClass());
        GridEditorCells::TearDown();
    }
};

TEST_F(GridEditorPictures, EntriesShowTheFormGlyphOrTheirComponentsPaletteImage)
{
    // Keys cover the owner's class and name, a button, a property path of a button, a memo and a
    // name with no component.
    SetLines(Lang->Captions(), {"TForm|Form||", "Form1|Form||", "Button1|OK||", "Button2.Caption|Cancel||",
                                "Memo1|Notes||", "Ghost1|Boo||"});
    Edit("Captions", stCaptions, [&](TDlgForm& Form) {
        const TBitmap* Glyph = Form.SpeedButton1->Glyph();
        ASSERT_FALSE(Glyph->Empty());
        EXPECT_EQ(Form.ComponentPicture(0), Glyph) << "the owner's class name";
        EXPECT_EQ(Form.ComponentPicture(1), Glyph) << "the owner's name";
        const TBitmap* Button = Form.ComponentPicture(2);
        ASSERT_TRUE(Button);
        EXPECT_EQ(Button->Width(), 24);
        // The entry's picture starts at the icon's (4,4): its pixel (0,0) has the colour set
        // there, while the width stays 24.
        EXPECT_EQ(Button->Pixel(0, 0), 0xFFFF0000u) << "the icon's area from (4, 4) on";
        // Button2.Caption looks up Button2, a button as well, and gets the same bitmap object.
        EXPECT_EQ(Form.ComponentPicture(3), Button) << "the name up to the first full stop";
        EXPECT_EQ(Form.ComponentPicture(4), nullptr) << "a class without an icon";
        EXPECT_EQ(Form.ComponentPicture(5), nullptr) << "no such component";

        TRecordingCanvas Device;
        TComboBox& List = *Form.cbComponents;
        // Drawing onto a recording device shows the layout of entry 2: picture at (3,2), text at x
        // 27 and 4 below the item's top, and a highlight fill from x 26 to the right edge when
        // selected.
        List.Canvas()->SetDevice(&Device, TRect{0, 0, 305, 26});
        List.DrawItem(2, TRect{0, 0, 305, 26}, TOwnerDrawState{odSelected});
        const TCanvasOp* Text = FindText(Device.Ops, "Button1");
        ASSERT_TRUE(Text);
        EXPECT_EQ(Text->From, (TPoint{27, 4}));
        EXPECT_EQ(Text->FontColor, clHighlightText);
        EXPECT_EQ(LastFill(Device.Ops, (TRect{26, 0, 305, 26}))->BrushColor, clHighlight);
        const bool Pictured = std::any_of(Device.Ops.begin(), Device.Ops.end(), [&](const TCanvasOp& Op) {
            return Op.Kind == TCanvasOpKind::DrawGraphic && Op.Graphic == Button && Op.Rect.Left == 3 && Op.Rect.Top == 2;
        });
        EXPECT_TRUE(Pictured);
        Device.Clear();
        // An unselected entry at top 26 draws its text at y 30 in black.
        List.DrawItem(4, TRect{0, 26, 305, 52}, TOwnerDrawState{});
        EXPECT_EQ(FindText(Device.Ops, "Memo1")->From, (TPoint{27, 30}));
        EXPECT_EQ(FindText(Device.Ops, "Memo1")->FontColor, clBlack);
        List.Canvas()->SetDevice(nullptr, TRect{});
        EXPECT_EQ(Form.StatusBar1->SimpleText(), "Fast moving through components' list");
        Close(Form, false);
    });
    SetLines(Lang->Strings(), {"Button1|OK||"});
    Edit("Strings", stStrings, [&](TDlgForm& Form) {
        // Though the identifier is Button1, the Strings store shows the form glyph, not the button
        // icon.
        EXPECT_EQ(Form.ComponentPicture(0), Form.SpeedButton1->Glyph()) << "identifiers name no component";
        Close(Form, false);
    });
    // Without the environment's palette images, even Button1 has no picture.
    InstallDelphiIDE(nullptr);
    Edit("Captions", stCaptions, [&](TDlgForm& Form) {
        EXPECT_EQ(Form.ComponentPicture(2), nullptr) << "outside the environment";
        Close(Form, false);
    });
}

} // namespace
