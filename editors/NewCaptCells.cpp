// The grid translation editor's cells: each language's texts drawn and edited in that language's
// font and character set, the header marks of sorting, the drop-down lists of the Fonts and
// CharSets editors, the warning when a free-string identifier changes, and the component list
// with its pictures.
//
// A cell's font comes from the component's Fonts and CharSets stores as they are now (edits in an
// open Fonts or CharSets editor count only after Apply): the line of the component the row names
// (its key up to the first "."), else the owner's line for that language, else the owner's line
// for language 1. A component without an owner has no owner line to fall back on.
#include "editors/NewCapt.h"

#include "ide/LibIntf.h"

#include <algorithm>

namespace {

// Shown on the status bar after any edit of a key in column 0 (see Grid1SetEditText), because the
// row's key is also an identifier in the program's source.
const char* const KeyWarning = "DON'T FORGET TO CHANGE THIS ID IN YOUR SOURCE!!!";
// The height of each entry in the owner-drawn component list: a 24-pixel picture drawn 2 pixels
// below the entry's top fits exactly (2 + 24 = 26).
constexpr Integer ComponentEntryHeight = 26;
// The side of every cached component picture. The list draws each picture 3 pixels in from the
// left and its text at 27, just past the picture (3 + 24).
constexpr Integer PictureSize = 24;
// The part of a palette icon the list shows: the icon's area from (4, 4) on.
constexpr Integer PaletteMargin = 4;

// A picture of the list's size in one colour.
void FillPicture(TBitmap& Picture, TColor Color)
{
    Picture.SetSize(PictureSize, PictureSize);
    Picture.Canvas()->Brush()->SetColor(Color);
    // The whole bitmap is filled, so any part that is not drawn over later keeps this colour.
    Picture.Canvas()->FillRect(TRect{0, 0, PictureSize, PictureSize});
}

// Keeps the key up to its first "."; a key without "." comes back whole. For example,
// "Button1.Caption" gives "Button1", "Form1" gives "Form1" and "" gives "".
String ComponentNameOf(const String& Key)
{
    return Key.substr(0, Key.find('.'));
}

} // namespace

// --- Fonts of the language cells ---

void TDlgForm::CellFont(Integer ACol, Integer ARow, String& FontName, TFontCharset& Charset) const
{
    // The column number serves as the language number passed to GetStringValue. An empty key skips
    // the component's own line, and with an empty owner class name only that line is tried.
    const String Name = ComponentNameOf(Grid1->Cells(0, ARow));
    const String OwnerClass = OwnerClassName();
    auto LookUp = [&](TStrings* Store) {
        String Value;
        if (!Name.empty())
            Value = Comp()->GetStringValue(Store, Name, ACol);
        if (Value.empty() && !OwnerClass.empty())
            Value = Comp()->GetStringValue(Store, OwnerClass, ACol);
        if (Value.empty() && !OwnerClass.empty())
            Value = Comp()->GetStringValue(Store, OwnerClass, 1);
        return Value;
    };
    // A missing charset line becomes the name "DEFAULT_CHARSET". A name that NameToCharSet does
    // not know also ends as DEFAULT_CHARSET.
    String CharsetName = LookUp(Comp()->CharSets());
    if (CharsetName.empty())
        CharsetName = "DEFAULT_CHARSET";
    // The font name may come back empty; callers then leave the font name they already have.
    FontName = LookUp(Comp()->Fonts());
    Integer Number = DEFAULT_CHARSET;
    Charset = NameToCharSet(CharsetName, Number) ? static_cast<TFontCharset>(Number) : DEFAULT_CHARSET;
}

// --- Drawing ---

void TDlgForm::SetSortColumn(Integer Value)
{
    // Invalidate repaints every header, so the mark leaves the old column: only FSortColumn gets
    // one.
    FSortColumn = Value;
    Grid1->Invalidate();
}

void TDlgForm::SetPressedColumn(Integer Value)
{
    FPressedColumn = Value;
    Grid1->Invalidate();
}

// Header cells get only the pressed look and the sort mark. Data cells are drawn here only past
// the key column, and only when the layout asks for language fonts; for all other cells this
// handler draws nothing.
void TDlgForm::Grid1DrawCell(TObject*, Integer ACol, Integer ARow, TRect Rect, TGridDrawState State)
{
    TCanvas& C = *Grid1->Canvas();
    if (ARow == 0) {
        // The pressed look first: it fills the cell, and the sort mark goes on top of it.
        if (ACol == FPressedColumn)
            DrawPressedHeader(C, Rect, Grid1->Cells(ACol, 0));
        if (ACol == FSortColumn)
            DrawSortMark(C, Rect);
        return;
    }
    if (ACol >= 1 && FLayout && FLayout->LanguageFonts)
        DrawLanguageCell(C, ACol, ARow, Rect, State);
}

// A small triangle pointing up at the right end of the header.
void TDlgForm::DrawSortMark(TCanvas& C, const TRect& R)
{
    // The base runs from Right-13 to Right-3 at Top+11, and the apex sits at Right-8, Top+2,
    // midway along it. The left edge is drawn in shadow and the other two in highlight, which
    // gives a raised look.
    C.Pen()->SetColor(clBtnHighlight);
    C.MoveTo(R.Right - 3, R.Top + 11);
    C.LineTo(R.Right - 13, R.Top + 11);
    C.Pen()->SetColor(clBtnShadow);
    C.LineTo(R.Right - 8, R.Top + 2);
    C.Pen()->SetColor(clBtnHighlight);
    C.LineTo(R.Right - 3, R.Top + 11);
}

// Frame3D, given shadow as its top-left colour, draws the frame sunken inside a 1-pixel margin.
// The text is clipped to that frame and starts 3 pixels in.
void TDlgForm::DrawPressedHeader(TCanvas& C, const TRect& R, const String& Text)
{
    C.Brush()->SetStyle(bsSolid);
    C.Brush()->SetColor(clBtnFace);
    C.FillRect(R);
    TRect Frame = R;
    InflateRect(Frame, -1, -1);
    const Integer TextLeft = Frame.Left + 3;
    Frame3D(&C, Frame, clBtnShadow, clBtnHighlight, 1);
    C.Brush()->SetStyle(bsClear);
    C.TextRect(Frame, TextLeft, R.Top + 3, Text);
    C.Brush()->SetStyle(bsSolid);
}

void TDlgForm::DrawLanguageCell(TCanvas& C, Integer ACol, Integer ARow, const TRect& R, TGridDrawState State)
{
    // The font is looked up on every paint, so changes to the Fonts and CharSets stores show at
    // the next repaint. The brush goes back to clear for the text and to solid afterwards, so the
    // fill behind the text stays.
    const bool Focused = State.Contains(gdFocused);
    String FontName;
    TFontCharset Charset = DEFAULT_CHARSET;
    CellFont(ACol, ARow, FontName, Charset);
    C.Brush()->SetStyle(bsSolid);
    C.Brush()->SetColor(Focused ? clHighlight : clWindow);
    C.FillRect(R);
    if (!FontName.empty())
        C.Font()->SetName(FontName);
    C.Font()->SetCharset(Charset);
    C.Font()->SetColor(Focused ? clHighlightText : clBlack);
    C.Brush()->SetStyle(bsClear);
    C.TextRect(R, R.Left + FVariant.CellTextOffset, R.Top + FVariant.CellTextOffset, Grid1->Cells(ACol, ARow));
    C.Brush()->SetStyle(bsSolid);
    // A selected cell also gets a focus rectangle, drawn over the filled background.
    if (State.Contains(gdSelected))
        C.DrawFocusRect(R);
    C.Brush()->SetColor(clWindow);
}

// --- Editing ---

void TDlgForm::Grid1GetEditText(TObject*, Integer ACol, Integer ARow, String&)
{
    // Only language cells below the header qualify. Key cells and layouts without language fonts
    // keep the grid's font as it is.
    if (ACol < 1 || ARow < 1 || !FLayout || !FLayout->LanguageFonts)
        return;
    // The in-place editor shows the text in its language's font; the grid keeps that font.
    String FontName;
    TFontCharset Charset = DEFAULT_CHARSET;
    CellFont(ACol, ARow, FontName, Charset);
    if (!FontName.empty())
        Grid1->Font()->SetName(FontName);
    Grid1->Font()->SetCharset(Charset);
}

// Only edits of the key column count. A changed key renames an entry in the component list, so the
// list is rebuilt when it follows the grid.
void TDlgForm::Grid1SetEditText(TObject*, Integer ACol, Integer, const String&)
{
    if (ACol != 0)
        return;
    if (FVariant.ComponentListFollowsGrid)
        RebuildComponentList();
    StatusBar1->SetSimpleText(KeyWarning);
}

// The name index is built on the first selection after a rebuild. It maps upper-case names to
// positions, and emplace keeps the first of any names that are equal in upper case. A key with no
// entry sets the list to -1, which shows no choice.
void TDlgForm::Grid1SelectCell(TObject*, Integer ACol, Integer ARow, bool&)
{
    if (FVariant.ComponentListFollowsGrid) {
        if (FComponentIndexStale) {
            FComponentIndex.clear();
            TStrings* Items = cbComponents->Items();
            for (Integer I = 0; I < Items->Count(); ++I)
                FComponentIndex.emplace(AnsiUpperCase(Items->Strings(I)), I);
            FComponentIndexStale = false;
        }
        const auto Found = FComponentIndex.find(AnsiUpperCase(Grid1->Cells(0, ARow)));
        cbComponents->SetItemIndex(Found == FComponentIndex.end() ? -1 : Found->second);
    }
    if (ComboBox1)
        ShowCellList(ACol, ARow);
}

// The drop-down list sits at fixed form coordinates, so after a scroll it would no longer cover
// its cell.
void TDlgForm::Grid1TopLeftChanged(TObject*)
{
    HideCellList();
}

// --- The drop-down list of the Fonts and CharSets editors ---

void TDlgForm::CreateCellList()
{
    // Any earlier list is freed first, so only one exists at a time. FLayout is dereferenced
    // without a check. The height falls back to the default row height when the grid has only its
    // header row.
    FreeCellList();
    ComboBox1 = new TComboBox(this);
    ComboBox1->SetVisible(false);
    ComboBox1->SetParent(this);
    ComboBox1->SetStyle(csDropDownList);
    TStrings* Items = ComboBox1->Items();
    {
        TUpdateScope<TStrings> Updating(*Items);
        if (FLayout->Editing == TCellEditing::FontList)
            for (const String& Font : Screen->Fonts())
                Items->Add(Font);
        else
            for (const char* Name : CHARSETSTR)
                Items->Add(Name);
    }
    ComboBox1->SetHint("Ctrl-Del clear field");
    ComboBox1->SetPopupMenu(PopupMenu1);
    ComboBox1->SetBounds(0, 0, Grid1->ColWidths(1) + Grid1->GridLineWidth(),
                         Grid1->RowCount() > 1 ? Grid1->RowHeights(1) : Grid1->DefaultRowHeight());
    ComboBox1->OnChange = [this](TObject* Sender) { ComboBox1Change(Sender); };
    ComboBox1->OnEnter = [this](TObject* Sender) { ComboBox1Enter(Sender); };
    ComboBox1->OnExit = [this](TObject* Sender) { ComboBox1Exit(Sender); };
    ComboBox1->OnKeyDown = [this](TObject* Sender, Word& Key, TShiftState Shift) { ComboBox1KeyDown(Sender, Key, Shift); };
}

// ComboBox1 is cleared before Free, so handlers that test it see no list while it is being
// destroyed. An exception thrown by Free is swallowed.
void TDlgForm::FreeCellList()
{
    TComboBox* List = ComboBox1;
    ComboBox1 = nullptr;
    try {
        if (List)
            List->Free();
    } catch (const Exception&) {
    }
}

void TDlgForm::HideCellList()
{
    if (ComboBox1)
        ComboBox1->Hide();
}

// The cell is recorded before anything else, so ComboBox1Change writes to it. The cell's grid
// coordinates pass through screen coordinates into the form's, because the list's parent is the
// form.
void TDlgForm::ShowCellList(Integer ACol, Integer ARow)
{
    FHandOver.ComboCol = ACol;
    FHandOver.ComboRow = ARow;
    HideCellList();
    const TRect Cell = Grid1->CellRect(ACol, ARow);
    // A cell out of view is scrolled into view next, which hides the list again.
    if (Cell.IsEmpty())
        return;
    const TPoint TopLeft = ScreenToClient(Grid1->ClientToScreen(TPoint{Cell.Left, Cell.Top}));
    ComboBox1->SetBounds(TopLeft.X, TopLeft.Y, Grid1->ColWidths(ACol), ComboBox1->Height());
    const String Text = Grid1->Cells(ACol, ARow);
    TStrings* Items = ComboBox1->Items();
    Integer Match = -1;
    // The first item equal to the cell's text, ignoring case, is chosen. A text that matches no
    // item, an empty one for example, leaves no item chosen (-1).
    for (Integer I = 0; I < Items->Count() && Match < 0; ++I)
        if (AnsiSameText(Items->Strings(I), Text))
            Match = I;
    ComboBox1->SetItemIndex(Match);
    PopupMenu1->SetPopupComponent(ComboBox1);
    ComboBox1->Show();
    ComboBox1->BringToFront();
    // A list that cannot take focus is hidden again rather than left showing without focus.
    if (ComboBox1->CanFocus())
        ComboBox1->SetFocus();
    else
        ComboBox1->Hide();
}

void TDlgForm::ComboBox1Change(TObject*)
{
    if (!ComboBox1)
        return;
    ShowHintOf(ComboBox1);
    // The list's current text goes straight into the recorded cell, even while the list is hidden.
    Grid1->SetCells(FHandOver.ComboCol, FHandOver.ComboRow, ComboBox1->Text());
}

void TDlgForm::ComboBox1Enter(TObject*)
{
    if (ComboBox1)
        ShowHintOf(ComboBox1);
}

void TDlgForm::ComboBox1Exit(TObject*)
{
    HideCellList();
}

// Only Tab is handled. Setting Key to 0 keeps the list from acting on it as well.
void TDlgForm::ComboBox1KeyDown(TObject*, Word& Key, TShiftState)
{
    if (Key != VK_TAB)
        return;
    HideCellList();
    Grid1->SetFocus();
    Key = 0;
}

void TDlgForm::Clearfield1Click(TObject*)
{
    if (!ComboBox1)
        return;
    // The item index is set to -1, and then the change handler writes the list's resulting text
    // into the cell.
    ComboBox1->SetItemIndex(-1);
    ComboBox1Change(ComboBox1);
}

// --- The component list ---

void TDlgForm::ShowHintOf(const TControl* Control)
{
    // GetLongHint gives the part of the hint after "|", or the whole hint when it has no "|".
    StatusBar1->SetSimpleText(GetLongHint(Control->Hint()));
}

void TDlgForm::RebuildComponentList()
{
    // The old position is kept only while it stays in range. For example, position 4 in a list
    // that shrinks from 5 entries to 4 becomes -1.
    const Integer Kept = cbComponents->ItemIndex();
    TStrings* Items = cbComponents->Items();
    {
        TUpdateScope<TStrings> Updating(*Items);
        Items->Clear();
        for (Integer Row = 1; Row < Grid1->RowCount(); ++Row)
            Items->Add(Grid1->Cells(0, Row));
    }
    // The name index is rebuilt lazily, at the next cell selection.
    FComponentIndexStale = true;
    cbComponents->SetItemIndex(Kept < Items->Count() ? Kept : -1);
}

// Unlike the case-blind lookup on selection, this compares keys exactly, and the first matching
// row wins. The cursor lands in column 1.
void TDlgForm::cbComponentsChange(TObject*)
{
    if (FVariant.HintOnComponentChoice)
        ShowHintOf(cbComponents);
    const String Chosen = cbComponents->Text();
    for (Integer Row = 1; Row < Grid1->RowCount(); ++Row) {
        if (Grid1->Cells(0, Row) != Chosen)
            continue;
        Grid1->SetRow(Row);
        Grid1->SetCol(1);
        // Moving there may have scrolled the grid, which hides the drop-down list.
        if (ComboBox1 && !ComboBox1->Visible())
            ShowCellList(Grid1->Col(), Grid1->Row());
        return;
    }
}

void TDlgForm::cbComponentsEnter(TObject*)
{
    ShowHintOf(cbComponents);
}

void TDlgForm::cbComponentsMeasureItem(TWinControl*, Integer, Integer& Height)
{
    Height = ComponentEntryHeight;
}

// The background is filled before the index is checked, so an out-of-range entry is drawn blank.
// When selected, a raised 23-pixel frame surrounds the picture, and the highlight starts at
// Left+26, leaving the picture area in the list's colour.
void TDlgForm::cbComponentsDrawItem(TWinControl*, Integer Index, TRect Area, TOwnerDrawState State)
{
    ShowHintOf(cbComponents);
    TCanvas& C = *cbComponents->Canvas();
    C.Brush()->SetStyle(bsSolid);
    C.Brush()->SetColor(cbComponents->Color());
    C.FillRect(Area);
    TStrings* Items = cbComponents->Items();
    if (Index < 0 || Index >= Items->Count())
        return;
    if (const TBitmap* Picture = ComponentPicture(Index))
        C.Draw(Area.Left + 3, Area.Top + 2, Picture);
    if (State.Contains(odSelected)) {
        TRect Frame = Bounds(Area.Left + 1, Area.Top + 1, 23, 23);
        Frame3D(&C, Frame, clBtnHighlight, clBtnShadow, 1);
        C.Brush()->SetColor(clHighlight);
        C.FillRect(TRect{Area.Left + 26, Area.Top, Area.Right, Area.Bottom});
        C.Font()->SetColor(clHighlightText);
    } else {
        C.Font()->SetColor(clBlack);
    }
    C.Brush()->SetStyle(bsClear);
    C.TextOut(Area.Left + 27, Area.Top + 4, Items->Strings(Index));
    C.Brush()->SetStyle(bsSolid);
    C.Brush()->SetColor(cbComponents->Color());
}

// The returned pointer stays valid while FPictures keeps its shared_ptr. Rows of dialog captions,
// strings and locales, and the owner's own entry, all show SpeedButton1's glyph, or no picture
// when that glyph is empty.
const TBitmap* TDlgForm::ComponentPicture(Integer Index)
{
    if (!FVariant.ComponentPictures || Index < 0 || Index >= cbComponents->Items()->Count())
        return nullptr;
    const String Entry = cbComponents->Items()->Strings(Index);
    const bool FormGlyphOnly = FLayout && (FLayout->Store == stDlgsCaptions || FLayout->Store == stStrings ||
                                           FLayout->Store == stLocales);
    const bool OwnersEntry = !Entry.empty() && (Entry == OwnerName() || Entry == OwnerClassName());
    if (FormGlyphOnly || OwnersEntry)
        return SpeedButton1->Glyph()->Empty() ? nullptr : SpeedButton1->Glyph();
    return PaletteImageOf(ComponentNameOf(Entry)).get();
}

// The component is looked up by name in the owner of Comp(), and pictures are cached by class
// name, so components of one class share a single picture. An empty result is cached too. The
// palette icon is drawn onto a filled 24×24 bitmap, and its area from (4, 4) to (24, 24), 20×20
// pixels, is copied to the top left of a second bitmap. The rest of that bitmap stays in the
// list's colour.
std::shared_ptr<TBitmap> TDlgForm::PaletteImageOf(const String& ComponentName)
{
    try {
        TComponent* Owner = Comp()->Owner();
        TComponent* Component = Owner && !ComponentName.empty() ? Owner->FindComponent(ComponentName) : nullptr;
        if (!Component || !DelphiIDE)
            return nullptr;
        const String ClassName = Component->ClassName();
        if (const auto Cached = FPictures.find(ClassName); Cached != FPictures.end())
            return Cached->second;
        std::shared_ptr<TBitmap> Picture;
        if (TClass Class = GetClass(ClassName))
            if (auto Image = DelphiIDE->GetPaletteImage(Class)) {
                TBitmap Icon;
                FillPicture(Icon, cbComponents->Color());
                Image->Draw(*Icon.Canvas(), 0, 0);
                Picture.reset(new TBitmap, TFreeDeleter());
                FillPicture(*Picture, cbComponents->Color());
                const Integer Shown = PictureSize - PaletteMargin;
                Picture->Canvas()->CopyRect(TRect{0, 0, Shown, Shown}, Icon.Canvas(),
                                            TRect{PaletteMargin, PaletteMargin, PictureSize, PictureSize});
            }
        FPictures.emplace(ClassName, Picture);
        return Picture;
    } catch (const Exception&) {
        // An icon that cannot be had leaves the entry without a picture.
        return nullptr;
    }
}
