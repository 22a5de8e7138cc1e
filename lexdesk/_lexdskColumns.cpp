// Language columns: the language panel and its buttons, hidden columns (width -1) and their
// "History" value per dictionary, the widths and fonts of the column positions, row heights, and
// the painting of the cells.
//
// Widths and fonts belong to column positions, not to languages, and are shared by every
// dictionary the program opens. A hidden column keeps the width it had in FSavedWidths; one shown
// again without a known width gets the default width. At least one column always stays visible.
#include "_lexdsk.h"

#include "vcl/FormResources.h"
#include "vcl/SysUtils.h"
#include "vcl/Windows.h"

#include <algorithm>

namespace {

// Columns whose visibility the History value holds (bits 0 to 23; the top byte is the count).
constexpr Integer HistoryColumns = 24;
// Registry section of the per-position font entries Name<N>, Size<N>, CharSet<N> and Style<N>,
// which LoadFonts reads and SaveFonts writes.
const char* const FontsSection = "Fonts";
// Registry section with one History integer per dictionary, keyed by the dictionary's file name.
const char* const HistorySection = "History";
// The header row always uses this font, and a position with no stored font name gets it too.
const char* const DefaultFontName = "MS Sans Serif";
constexpr Integer DefaultFontSize = 8;

// Pairs a font style with the text stored for it in a Style entry.
struct TStyleName {
    TFontStyle Style;
    const char* Name;
};
const TStyleName StyleNames[] = {
    {fsBold, "fsBold"}, {fsItalic, "fsItalic"}, {fsUnderline, "fsUnderline"}, {fsStrikeOut, "fsStrikeOut"}};

// Joins the names of the styles that are set, with no separator, in the order of StyleNames; bold
// and italic give "fsBoldfsItalic", and no style gives an empty string.
String StyleText(TFontStyles Style)
{
    String Text;
    for (const TStyleName& Entry : StyleNames)
        if (Style.Contains(Entry.Style))
            Text += Entry.Name;
    return Text;
}

// Each style of StyleNames is set from Text by a substring search, so order and separators do not
// matter; a style whose name is absent is cleared even if Style had it, while styles outside
// StyleNames keep their value from Style.
TFontStyles StyleFromText(TFontStyles Style, const String& Text)
{
    for (const TStyleName& Entry : StyleNames) {
        if (Pos(Entry.Name, Text) > 0)
            Style.Include(Entry.Style);
        else
            Style.Exclude(Entry.Style);
    }
    return Style;
}

// Used for the header row and to leave the form's canvas plain after it has measured a font.
void SetPlainFont(TFont& Font)
{
    Font.SetName(DefaultFontName);
    Font.SetSize(DefaultFontSize);
    Font.SetStyle({});
    Font.SetCharset(DEFAULT_CHARSET);
}

// Fuchsia pixels of the bitmap resource are drawn as transparent.
void LoadGlyph(TSpeedButton* Button, const char* ResName)
{
    TBitmap Glyph;
    Glyph.LoadFromResourceName(HInstance, ResName);
    Glyph.Transparent = true;
    Glyph.TransparentColor = clFuchsia;
    Button->SetGlyph(&Glyph);
}

} // namespace

// --- The language panel ---

bool TfrmLexDesk::LangPanelExpanded() const
{
    // Expanded means taller than the top of All, that is with the row of buttons showing;
    // CollapseLangPanel sets the height to exactly that top.
    return pnLangs->Height() > sbLangAll->Top();
}

void TfrmLexDesk::CollapseLangPanel()
{
    // Cut off just above the buttons' row; the glyph then points down, toward expanding.
    pnLangs->SetHeight(sbLangAll->Top());
    LoadGlyph(sbLangs, "LNGDOWN");
}

void TfrmLexDesk::ExpandLangPanel()
{
    // Tall enough for the buttons' row and one pixel below it.
    pnLangs->SetHeight(sbLangAll->Top() + sbLangAll->Height() + 1);
    LoadGlyph(sbLangs, "LNGUP");
}

void TfrmLexDesk::sbLangsClick(TObject*)
{
    if (LangPanelExpanded())
        CollapseLangPanel();
    else
        ExpandLangPanel();
}

// Only speed buttons tagged LangButtonTag are collected, in the panel's control order;
// LangButtonClick treats a button's index in this list as its column.
std::vector<TSpeedButton*> TfrmLexDesk::LangButtons() const
{
    std::vector<TSpeedButton*> Buttons;
    for (Integer I = 0; I < pnLangs->ControlCount(); ++I)
        if (pnLangs->Controls(I)->Tag() == LangButtonTag)
            if (auto* Button = dynamic_cast<TSpeedButton*>(pnLangs->Controls(I)))
                Buttons.push_back(Button);
    return Buttons;
}

void TfrmLexDesk::BuildLangButtons()
{
    // Frees from the last control down, because freeing one removes it from Controls and would
    // shift the indices of those after it; controls tagged PermanentLangControlTag stay.
    for (Integer I = pnLangs->ControlCount() - 1; I >= 0; --I)
        if (pnLangs->Controls(I)->Tag() != PermanentLangControlTag)
            pnLangs->Controls(I)->Free();
    // One button per column, in a row to the right of All, each one button width further; with All
    // at Left 4 and width 23, column 0 gets Left 4 + 23 + 1 = 28 and column 1 gets 51.
    for (Integer C = 0; C < sgReposit->ColCount(); ++C) {
        auto* Button = new TSpeedButton(this);
        Button->SetParent(pnLangs);
        Button->SetBounds(sbLangAll->Left() + sbLangAll->Width() * (C + 1) + 1, sbLangAll->Top(),
                          sbLangAll->Width(), sbLangAll->Height());
        Button->SetFlat(true);
        // A group of its own makes each button an independent toggle.
        Button->SetGroupIndex(2 + C);
        Button->SetAllowAllUp(true);
        // Down for a shown column; a hidden column has width -1.
        Button->SetDown(sgReposit->ColWidths(C) >= 0);
        Button->SetTag(LangButtonTag);
        Button->SetCaption(sgReposit->Cells(C, 0));
        Button->OnClick = TNotifyEvent(this, &TfrmLexDesk::LangButtonClick);
    }
    // Marks the document modified on every rebuild, including those after an import or a change of
    // languages.
    FModified = true;
    UpdateStatusBar();
}

// The button has toggled already. The last visible column cannot be hidden.
void TfrmLexDesk::LangButtonClick(TObject* Sender)
{
    auto* Clicked = dynamic_cast<TSpeedButton*>(Sender);
    const std::vector<TSpeedButton*> Buttons = LangButtons();
    const auto Found = std::find(Buttons.begin(), Buttons.end(), Clicked);
    if (!Clicked || Found == Buttons.end())
        return;
    // The button's index among LangButtons is its column.
    const Integer Column = static_cast<Integer>(Found - Buttons.begin());
    // Pads with -1, meaning no known width, so every button's index is valid in FSavedWidths.
    if (FSavedWidths.size() < Buttons.size())
        FSavedWidths.resize(Buttons.size(), -1);
    // Read after the toggle, so it tells whether any other column would still be visible.
    const bool OtherDown = std::any_of(Buttons.begin(), Buttons.end(),
                                       [Clicked](TSpeedButton* B) { return B != Clicked && B->Down(); });
    const bool Hiding = !Clicked->Down();
    if (Hiding && !OtherDown)
        Clicked->SetDown(true);
    // All is down only when every language button is; it is computed after a refused hide has
    // pressed the button again.
    sbLangAll->SetDown(std::all_of(Buttons.begin(), Buttons.end(), [](TSpeedButton* B) { return B->Down(); }));
    // Stops after a refused hide, and for a button beyond the grid's columns.
    if ((Hiding && !OtherDown) || Column >= sgReposit->ColCount())
        return;
    if (Hiding) {
        // Keeps the visible width so that showing the column again restores it.
        FSavedWidths[Column] = sgReposit->ColWidths(Column);
        sgReposit->SetColWidths(Column, -1);
    } else {
        const Integer Saved = FSavedWidths[Column];
        // A column with no known width, where FSavedWidths holds -1, gets the grid's default
        // width.
        sgReposit->SetColWidths(Column, Saved >= 0 ? Saved : sgReposit->DefaultColWidth());
    }
}

void TfrmLexDesk::sbLangAllClick(TObject*)
{
    // Each raised button is pressed and its click handler run, which shows its column with its
    // saved or default width; buttons already down are left alone.
    for (TSpeedButton* Button : LangButtons())
        if (!Button->Down()) {
            Button->SetDown(true);
            LangButtonClick(Button);
        }
    // The click toggled All itself; with every column shown it stays down.
    sbLangAll->SetDown(true);
}

// --- Visibility per dictionary ---

Integer TfrmLexDesk::HistoryValue() const
{
    // The top byte holds the column count modulo 256, and bit C is set for each visible column
    // among the first 24; three columns with column 1 hidden give 0x03000005.
    auto Value = static_cast<std::uint32_t>(sgReposit->ColCount() % 256) << 24;
    for (Integer C = 0; C < std::min(sgReposit->ColCount(), HistoryColumns); ++C)
        if (sgReposit->ColWidths(C) >= 0)
            Value |= std::uint32_t(1) << C;
    return static_cast<Integer>(Value);
}

void TfrmLexDesk::StoreHistory()
{
    // Keyed by the dictionary's file name, so each dictionary keeps its own visibility.
    WriteRegInteger(HistorySection, FFileName, HistoryValue());
}

// Columns past the last the value has room for stay visible; a value that would hide every column
// shows the first.
void TfrmLexDesk::ApplyHistory()
{
    Integer Value = 0;
    // Value stays 0 when nothing is stored, and 0 leaves every column as it is.
    ReadRegInteger(HistorySection, FFileName, Value);
    if (Value == 0)
        return;
    const auto Bits = static_cast<std::uint32_t>(Value);
    // True from the start when some column lies beyond the bits, since that column stays visible.
    bool AnyVisible = sgReposit->ColCount() > HistoryColumns;
    for (Integer C = 0; C < std::min(sgReposit->ColCount(), HistoryColumns); ++C) {
        // A set bit leaves the column as it is and counts it only if it is shown now; a clear bit
        // hides the column without putting its width in FSavedWidths.
        if (Bits & (std::uint32_t(1) << C))
            AnyVisible |= sgReposit->ColWidths(C) >= 0;
        else
            sgReposit->SetColWidths(C, -1);
    }
    if (!AnyVisible)
        sgReposit->SetColWidths(0, FSavedWidths[0] >= 0 ? FSavedWidths[0] : sgReposit->DefaultColWidth());
}

// --- Widths ---

void TfrmLexDesk::LoadColWidths()
{
    // The widths are stored under "ColWidth" plus the index in the default section and are shared
    // by all dictionaries; -1, the value when none is stored, leaves the grid's width unchanged.
    for (Integer C = 0; C < sgReposit->ColCount(); ++C) {
        Integer Width = -1;
        ReadRegInteger("", "ColWidth" + IntToStr(C), Width);
        FSavedWidths[C] = Width;
        if (Width != -1)
            sgReposit->SetColWidths(C, Width);
    }
}

void TfrmLexDesk::SaveColWidths()
{
    for (Integer C = 0; C < sgReposit->ColCount(); ++C) {
        const Integer Width = sgReposit->ColWidths(C);
        const Integer Saved = C < static_cast<Integer>(FSavedWidths.size()) ? FSavedWidths[C] : -1;
        // A hidden column writes the width it had before hiding, or -1, so no hidden state is
        // stored here; visibility is kept in History.
        WriteRegInteger("", "ColWidth" + IntToStr(C), Width < 0 ? Saved : Width);
    }
}

// --- Fonts and row heights ---

TFont* TfrmLexDesk::ColumnFont(Integer ACol) const
{
    // Null for a position out of range or with no font loaded; callers then keep the canvas's
    // current font.
    return ACol >= 0 && ACol < static_cast<Integer>(FFonts.size()) ? FFonts[ACol].get() : nullptr;
}

void TfrmLexDesk::SaveFonts()
{
    // Writes each font and then frees it, so every slot is empty until LoadFonts runs again;
    // ReloadFonts depends on this.
    for (std::size_t I = 0; I < FFonts.size(); ++I) {
        if (!FFonts[I])
            continue;
        const TFont& Font = *FFonts[I];
        const String Index = IntToStr(static_cast<Int64>(I));
        WriteRegString(FontsSection, "Name" + Index, Font.Name());
        WriteRegInteger(FontsSection, "Size" + Index, Font.Size());
        WriteRegInteger(FontsSection, "CharSet" + Index, Font.Charset());
        WriteRegString(FontsSection, "Style" + Index, StyleText(Font.Style()));
        FFonts[I].reset();
    }
}

// Every item row gets the height of "W" in the largest font, and 4 pixels.
void TfrmLexDesk::LoadFonts()
{
    Integer LargestSize = 0;
    for (std::size_t I = 0; I < FFonts.size(); ++I) {
        const String Index = IntToStr(static_cast<Int64>(I));
        // Each registry read keeps the default set just before it when the entry is missing, so an
        // unstored position gets the default name and size, the default charset and no style.
        std::unique_ptr<TFont, TFreeDeleter> Font(new TFont);
        String Name = DefaultFontName;
        ReadRegString(FontsSection, "Name" + Index, Name);
        Integer Size = DefaultFontSize;
        ReadRegInteger(FontsSection, "Size" + Index, Size);
        Integer Charset = DEFAULT_CHARSET;
        ReadRegInteger(FontsSection, "CharSet" + Index, Charset);
        String Style;
        ReadRegString(FontsSection, "Style" + Index, Style);
        Font->SetName(Name);
        Font->SetSize(Size);
        Font->SetCharset(static_cast<TFontCharset>(Charset));
        // The new font's own style is the base for any styles outside StyleNames.
        Font->SetStyle(StyleFromText(Font->Style(), Style));
        LargestSize = std::max(LargestSize, Size);
        FFonts[I] = std::move(Font);
    }
    // The first font whose size equals the largest is the one measured.
    const auto Largest = std::find_if(FFonts.begin(), FFonts.end(),
                                      [LargestSize](const auto& Font) { return Font->Size() == LargestSize; });
    // With no font of that size, for example with no fonts at all, the row heights stay as they
    // were.
    if (Largest == FFonts.end())
        return;
    // Measures on the form's canvas, then leaves its font plain and black.
    TCanvas* Measure = Canvas();
    Measure->Font()->Assign(Largest->get());
    // A "W" 13 pixels high gives rows of 17.
    const Integer RowHeight = Measure->TextHeight("W") + 4;
    SetPlainFont(*Measure->Font());
    Measure->Font()->SetColor(clBlack);
    // Holds the grid's updates until the scope ends, so the new heights are applied together.
    TUpdateScope<TCustomGrid> Update(*sgReposit);
    // Row 0, the header with the names, keeps its height.
    for (Integer R = 1; R < sgReposit->RowCount(); ++R)
        sgReposit->SetRowHeights(R, RowHeight);
}

void TfrmLexDesk::ReloadFonts()
{
    // Stores and frees the fonts, sizes the list to the column count, then reads them back by
    // index, so each position keeps its own font whatever language now sits there.
    SaveFonts();
    FFonts.resize(static_cast<std::size_t>(sgReposit->ColCount()));
    LoadFonts();
    sgReposit->Invalidate();
}

// An empty cell counts as one line, so that a row whose texts were all deleted keeps a height
// in which it can be seen and edited.
void TfrmLexDesk::FitRowHeight(Integer ARow)
{
    // Rows out of range are ignored.
    if (ARow < 0 || ARow >= sgReposit->RowCount())
        return;
    TCanvas* Measure = sgReposit->Canvas();
    // Measured in the grid canvas's current font, which during painting is the font of the cell
    // being drawn.
    const Integer LineHeight = Measure->TextHeight("W");
    Integer Tallest = 0;
    for (Integer C = 0; C < sgReposit->ColCount(); ++C) {
        // A hidden column's width of -1 is taken as 1 so the rectangle stays valid; with
        // DT_CALCRECT DrawText only measures and returns the height.
        TRect Area = Rect(0, 0, std::max(sgReposit->ColWidths(C), 1), 0);
        const Integer TextHeight = DrawText(Measure, sgReposit->Cells(C, ARow), Area, DT_CALCRECT | DT_NOPREFIX);
        // Each cell counts at least one line, plus 2 pixels, and the row takes the tallest; three
        // lines of 13 pixels give 41.
        Tallest = std::max(Tallest, std::max(TextHeight, LineHeight) + 2);
    }
    // The height is set only when it differs.
    if (Tallest != sgReposit->RowHeights(ARow))
        sgReposit->SetRowHeights(ARow, Tallest);
}

// --- Painting ---

void TfrmLexDesk::sgRepositDrawCell(TObject*, Integer ACol, Integer ARow, TRect Rect, TGridDrawState State)
{
    // Runs for every cell painted.
    UpdateStatusBar();
    TCanvas* C = sgReposit->Canvas();
    const String Text = sgReposit->Cells(ACol, ARow);
    // Header row: the fixed color, the plain font in the grid's font color, and the name 2 pixels
    // in from the corner.
    if (ARow == 0) {
        C->Brush()->SetColor(sgReposit->FixedColor());
        C->FillRect(Rect);
        SetPlainFont(*C->Font());
        C->Font()->SetColor(sgReposit->Font()->Color());
        C->TextOut(Rect.Left + 2, Rect.Top + 2, Text);
        // The sort column's header gets a small upward triangle near its right edge, with a light
        // base and right side and a shaded left side.
        if (ACol == FSortCol) {
            C->Pen()->SetColor(clBtnHighlight);
            C->MoveTo(Rect.Right - 3, Rect.Top + 11);
            C->LineTo(Rect.Right - 13, Rect.Top + 11);
            C->Pen()->SetColor(clBtnShadow);
            C->LineTo(Rect.Right - 8, Rect.Top + 2);
            C->Pen()->SetColor(clBtnHighlight);
            C->LineTo(Rect.Right - 3, Rect.Top + 11);
        }
        // Leaves the brush in the window color for whatever paints next.
        C->Brush()->SetColor(clWindow);
        return;
    }
    const bool Focused = State.Contains(gdFocused);
    // Focus takes precedence; otherwise, with highlighting on in FProps and a dictionary open,
    // empty cells get the highlight color.
    if (Focused)
        C->Brush()->SetColor(clHighlight);
    else if (FProps && FProps->Highlight() && !FFileName.empty() && Text.empty())
        C->Brush()->SetColor(FProps->HighlightColor());
    else
        C->Brush()->SetColor(clWindow);
    C->FillRect(Rect);
    // With no font for the position the canvas keeps the font of the previous cell.
    if (TFont* Font = ColumnFont(ACol))
        C->Font()->Assign(Font);
    C->Font()->SetColor(Focused ? clHighlightText : clWindowText);
    // Only texts with a carriage return resize their row, and this happens while painting.
    if (Text.find('\r') != String::npos)
        FitRowHeight(ARow);
    TRect TextArea = Rect;
    TextArea.Left += 2;
    TextArea.Top += 2;
    // DrawText keeps the line breaks of multi-line texts, and DT_NOPREFIX shows & as typed.
    DrawText(C, Text, TextArea, DT_LEFT | DT_TOP | DT_NOPREFIX);
    if (State.Contains(gdSelected))
        C->DrawFocusRect(Rect);
    // FIncStart and FIncEnd are 1-based, with the match from FIncStart up to but not including
    // FIncEnd; the text is redrawn plainly and the match drawn over it, shifted by the width of
    // the text before it, so 3 and 6 on "abcdefg" highlight "cde" after the width of "ab".
    if (ACol == FIncCol && ARow == FIncRow && 0 < FIncStart && FIncStart < FIncEnd) {
        C->Brush()->SetColor(clWindow);
        C->Font()->SetColor(clWindowText);
        C->TextOut(Rect.Left + 2, Rect.Top + 2, Text);
        const Integer Shift = C->TextWidth(Copy(Text, 1, FIncStart - 1));
        C->Brush()->SetColor(clHighlight);
        C->Font()->SetColor(clHighlightText);
        C->TextOut(Rect.Left + 2 + Shift, Rect.Top + 2, Copy(Text, FIncStart, FIncEnd - FIncStart));
    }
    C->Brush()->SetColor(clWindow);
}

void TfrmLexDesk::sgRepositSelectCell(TObject*, Integer ACol, Integer, bool& CanSelect)
{
    // Columns of width -1 or 0 cannot be selected, so the cursor stays on columns that show.
    CanSelect = sgReposit->ColWidths(ACol) > 0;
}

void TfrmLexDesk::sgRepositGetEditText(TObject*, Integer ACol, Integer, String&)
{
    // Sets the grid's own font to the column's font when the text for editing is fetched; with no
    // font for the position it stays as it was.
    if (TFont* Font = ColumnFont(ACol))
        sgReposit->Font()->Assign(Font);
}
