// Moving through the grid: Find and Find Next over the item cells, sorting the item rows by a
// click on a column's header, and the incremental search in the current column.
//
// Ignoring case means comparing the upper-cased texts (AnsiUpperCase), so find and incremental
// search look for the upper-cased pattern in the upper-cased cell. Upper-casing may change a
// text's length in bytes ("ß" becomes "SS"), so a match is reported in the cell's own text,
// widened to whole characters.
#include "_lexdsk.h"

#include "vcl/SysUtils.h"

#include <algorithm>
#include <cstdint>
#include <optional>

namespace {

// Columns closer to a header's border than this do not sort: the press may have been meant for
// sizing the column.
constexpr Integer BorderGuard = 5;

bool IsAscii(const String& S)
{
    return std::all_of(S.begin(), S.end(), [](char C) { return static_cast<unsigned char>(C) < 0x80; });
}

char AsciiUpper(char C)
{
    return C >= 'a' && C <= 'z' ? static_cast<char>(C - 'a' + 'A') : C;
}

// The bytes of the UTF-8 character starting at S[I]: a lead byte and its continuation bytes; a
// byte that starts nothing stands alone.
std::size_t CharLength(const String& S, std::size_t I)
{
    std::size_t Length = 1;
    while (Length < 4 && I + Length < S.size() && (static_cast<unsigned char>(S[I + Length]) & 0xC0) == 0x80)
        ++Length;
    return Length;
}

// An occurrence of a pattern in a text: the byte offset and length in the text.
struct TTextMatch {
    std::size_t Start = 0;
    std::size_t Length = 0;
};

// Where the bytes [Start, Start + Length) of Text upper-cased lie in Text itself: each character
// upper-cased on its own gives the same text as the whole, so the characters are walked until
// the range is covered.
TTextMatch MatchInSource(const String& Text, std::size_t Start, std::size_t Length)
{
    TTextMatch Match;
    std::size_t UpperPos = 0;
    bool Started = false;
    for (std::size_t I = 0; I < Text.size();) {
        const std::size_t CharBytes = CharLength(Text, I);
        const std::size_t UpperBytes = AnsiUpperCase(Text.substr(I, CharBytes)).size();
        if (!Started && UpperPos + UpperBytes > Start) {
            Match.Start = I;
            Started = true;
        }
        UpperPos += UpperBytes;
        I += CharBytes;
        if (Started && UpperPos >= Start + Length) {
            Match.Length = I - Match.Start;
            break;
        }
    }
    return Match;
}

// The first occurrence of Upper (upper-cased already) in Text ignoring case.
std::optional<TTextMatch> FindIgnoringCase(const String& Upper, const String& Text, bool UpperIsAscii)
{
    if (UpperIsAscii && IsAscii(Text)) {
        // Upper-casing keeps every byte in place here.
        const auto Found = std::search(Text.begin(), Text.end(), Upper.begin(), Upper.end(),
                                       [](char T, char P) { return AsciiUpper(T) == P; });
        if (Found == Text.end())
            return std::nullopt;
        return TTextMatch{static_cast<std::size_t>(Found - Text.begin()), Upper.size()};
    }
    const String UpperText = AnsiUpperCase(Text);
    const std::size_t Found = UpperText.find(Upper);
    if (Found == String::npos)
        return std::nullopt;
    return MatchInSource(Text, Found, Upper.size());
}

// What a search looks for, prepared once for all the cells it visits.
class TCellMatcher {
public:
    TCellMatcher(const String& Text, bool MatchCase)
        : FPattern(MatchCase ? Text : AnsiUpperCase(Text)), FMatchCase(MatchCase), FPatternIsAscii(IsAscii(FPattern))
    {
    }

    std::optional<TTextMatch> Find(const String& Cell) const
    {
        if (FPattern.empty())
            return std::nullopt;
        if (FMatchCase) {
            const std::size_t Found = Cell.find(FPattern);
            if (Found == String::npos)
                return std::nullopt;
            return TTextMatch{Found, FPattern.size()};
        }
        return FindIgnoringCase(FPattern, Cell, FPatternIsAscii);
    }

private:
    String FPattern;
    bool FMatchCase;
    bool FPatternIsAscii;
};

// How many bytes all the texts begin with.
std::size_t CommonBeginning(const std::vector<std::string_view>& Texts)
{
    if (Texts.empty())
        return 0;
    std::string_view Common = Texts[0];
    for (const std::string_view Text : Texts) {
        const std::size_t Length = std::min(Common.size(), Text.size());
        Common = Common.substr(0, std::mismatch(Text.begin(), Text.begin() + Length, Common.begin()).second - Common.begin());
    }
    return Common.size();
}

// The positions of Texts in their stable byte-wise order (unsigned bytes, a text before the texts
// it begins). Each key carries eight bytes of its text, from where the texts first differ, packed
// so that comparing the numbers compares the bytes: most comparisons end there, without reaching
// the text. Bytes past a text's end count as 0, which keeps the order, as the shorter text is
// then the beginning of the other; keys that tie compare their whole texts.
std::vector<Integer> StableByteOrder(const std::vector<std::string_view>& Texts)
{
    const std::size_t From = CommonBeginning(Texts);
    struct TKey {
        std::uint64_t Bytes;
        Integer Index;
    };
    std::vector<TKey> Keys(Texts.size());
    for (std::size_t I = 0; I < Texts.size(); ++I) {
        std::uint64_t Bytes = 0;
        for (std::size_t B = From; B < From + 8; ++B)
            Bytes = Bytes << 8 | (B < Texts[I].size() ? static_cast<unsigned char>(Texts[I][B]) : 0u);
        Keys[I] = {Bytes, static_cast<Integer>(I)};
    }
    std::stable_sort(Keys.begin(), Keys.end(), [&Texts](const TKey& A, const TKey& B) {
        return A.Bytes != B.Bytes ? A.Bytes < B.Bytes : Texts[A.Index] < Texts[B.Index];
    });
    std::vector<Integer> Order(Keys.size());
    std::transform(Keys.begin(), Keys.end(), Order.begin(), [](const TKey& Key) { return Key.Index; });
    return Order;
}

} // namespace

// --- Find ---

// Reading order runs along each row from column 0 to the last, the rows from the first item row
// to the last. The current cell itself is not searched, and the search does not wrap around.
// Hidden columns are skipped: a cell there can never become current.
bool TfrmLexDesk::SearchGrid(const String& Text, bool Down, bool MatchCase)
{
    const TCellMatcher Matcher(Text, MatchCase);
    const Integer Cols = sgReposit->ColCount();
    const Integer Rows = sgReposit->RowCount();
    const Integer Step = Down ? 1 : -1;
    // The cells as one sequence: index = (row - 1) * Cols + column.
    const Int64 Last = Int64(Rows - 1) * Cols - 1;
    for (Int64 Index = Int64(sgReposit->Row() - 1) * Cols + sgReposit->Col() + Step; Index >= 0 && Index <= Last;
         Index += Step) {
        const auto Col = static_cast<Integer>(Index % Cols);
        const auto Row = static_cast<Integer>(Index / Cols + 1);
        if (sgReposit->ColWidths(Col) <= 0 || !Matcher.Find(sgReposit->Cells(Col, Row)))
            continue;
        sgReposit->SetRow(Row);
        sgReposit->SetCol(Col);
        return true;
    }
    MessageDlg(Format("Search string '%s' not found.", {Text}), mtInformation, {mbOK}, 0);
    return false;
}

void TfrmLexDesk::sbFindClick(TObject*)
{
    if (sgReposit->CanFocus())
        sgReposit->SetFocus();
    fdOnGrid->Execute();
}

void TfrmLexDesk::fdOnGridFind(TObject*)
{
    FFindText = fdOnGrid->FindText();
    FindNext1->SetEnabled(true);
    Findnext2->SetEnabled(true);
    SearchGrid(FFindText, fdOnGrid->Options().Contains(frDown), fdOnGrid->Options().Contains(frMatchCase));
}

void TfrmLexDesk::FindNext1Click(TObject*)
{
    SearchGrid(FFindText, fdOnGrid->Options().Contains(frDown), fdOnGrid->Options().Contains(frMatchCase));
}

// --- Sorting ---

// The borders are measured from the grid's left edge by adding up the widths (a hidden column
// counts -1), without the grid lines and the scrolling. A release that ends the sizing of a
// column never sorts, wherever the border has gone.
void TfrmLexDesk::sgRepositMouseUp(TObject*, TMouseButton, TShiftState, Integer X, Integer Y)
{
    if (sgReposit->GridState() == gsColSizing)
        return;
    Integer Col = -1;
    Integer Row = -1;
    sgReposit->MouseToCell(X, Y, Col, Row);
    if (Col < 0 || Col >= sgReposit->ColCount() || Row != 0)
        return;
    Integer Right = 0;
    for (Integer C = 0; C <= Col; ++C)
        Right += sgReposit->ColWidths(C);
    const Integer Left = Right - sgReposit->ColWidths(Col);
    if (std::abs(X - Right) < BorderGuard || std::abs(X - Left) < BorderGuard)
        return;
    SortByColumn(Col);
    FSortCol = Col;
    sgReposit->Invalidate();
}

// Texts compare as unsigned bytes, so the sort is case-sensitive and a text sorts before the
// texts it begins. The rows move as wholes, in one step. Every item row ends with the default
// height; multi-line rows are fitted again when they are painted. Sorting is no change of the
// dictionary's contents.
void TfrmLexDesk::SortByColumn(Integer ACol)
{
    if (ACol < 0 || ACol >= sgReposit->ColCount())
        return;
    struct TCursorScope {
        TCursorScope() { Screen->SetCursor(crHourGlass); }
        ~TCursorScope() { Screen->SetCursor(crDefault); }
    } Hourglass;
    FSortCol = ACol;
    const Integer Items = sgReposit->RowCount() - 1;
    std::vector<std::string_view> Texts(static_cast<std::size_t>(Items));
    for (Integer R = 0; R < Items; ++R)
        Texts[R] = sgReposit->CellView(ACol, R + 1);
    const std::vector<Integer> Order = StableByteOrder(Texts);
    TUpdateScope<TCustomGrid> Update(*sgReposit);
    // Every row takes the default height in one step; the names' row keeps its own.
    const Integer NamesHeight = sgReposit->RowHeights(0);
    sgReposit->SetDefaultRowHeight(sgReposit->DefaultRowHeight());
    sgReposit->SetRowHeights(0, NamesHeight);
    sgReposit->ArrangeRows(1, Order);
}

// --- Incremental search ---

void TfrmLexDesk::ClearIncrementalMatch()
{
    FIncCol = FIncRow = FIncStart = FIncEnd = 0;
}

void TfrmLexDesk::EndIncrementalSearch()
{
    pnIncSrch->SetVisible(false);
    ClearIncrementalMatch();
    sgReposit->Invalidate();
}

void TfrmLexDesk::Incrementalsearch1Click(TObject*)
{
    pnIncSrch->SetVisible(true);
    if (TFont* Font = ColumnFont(sgReposit->Col()))
        edIncSrch->Font()->Assign(Font);
    edIncSrch->SetText("");
    if (edIncSrch->CanFocus())
        edIncSrch->SetFocus();
    ClearIncrementalMatch();
    sgReposit->Invalidate();
}

// Searches from the current row down, and the current row follows the match: the next keystroke
// goes on from there and never back up.
void TfrmLexDesk::edIncSrchChange(TObject*)
{
    if (!pnIncSrch->Visible())
        return;
    ClearIncrementalMatch();
    const String Text = edIncSrch->Text();
    const TCellMatcher Matcher(Text, false);
    const Integer Col = sgReposit->Col();
    for (Integer Row = sgReposit->Row(); !Text.empty() && Row < sgReposit->RowCount(); ++Row) {
        const std::optional<TTextMatch> Match = Matcher.Find(sgReposit->Cells(Col, Row));
        if (!Match)
            continue;
        sgReposit->SetRow(Row);
        FIncCol = Col;
        FIncRow = Row;
        FIncStart = static_cast<Integer>(Match->Start) + 1;
        FIncEnd = FIncStart + static_cast<Integer>(Match->Length);
        break;
    }
    sgReposit->Invalidate();
}

void TfrmLexDesk::edIncSrchKeyPress(TObject*, char& Key)
{
    if (Key != '\x1b' || !pnIncSrch->Visible())
        return;
    Key = '\0';
    EndIncrementalSearch();
    if (sgReposit->CanFocus())
        sgReposit->SetFocus();
}

void TfrmLexDesk::edIncSrchExit(TObject*)
{
    EndIncrementalSearch();
}

void TfrmLexDesk::FormDeactivate(TObject*)
{
    EndIncrementalSearch();
}
