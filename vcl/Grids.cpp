/*
 * Draws and drives a grid of cells whose columns and rows are two TAxis records, each holding a
 * count, a fixed count, the first scrolled line, the current line, the anchor and optional
 * per-line sizes. The geometry helpers turn those records into pixel positions for painting, hit
 * testing and scrolling. Every change to counts, sizes or borders funnels into StructureChanged,
 * which re-clamps both axes, notifies the peer, reports scrolling and refreshes the in-place
 * editor. TInplaceEdit is a child edit that UpdateEditor creates on first need; it hands
 * navigation keys back to the grid and reports typed text through EditorTextChanged and
 * SetEditText. TStringGrid keeps cell text and objects in per-row vectors that grow on first
 * write, offers TStrings views of single rows and columns, and rearranges that storage when lines
 * move, are arranged or the counts change.
 */
#include "vcl/Grids.h"

#include "vcl/SysUtils.h"
#include "vcl/Windows.h"

#include <algorithm>

VCL_IMPLEMENT_CLASS(TInplaceEdit);
VCL_IMPLEMENT_CLASS(TCustomGrid);
VCL_IMPLEMENT_CLASS(TDrawGrid);
VCL_IMPLEMENT_CLASS(TStringGrid);

using stdctrls_detail::PublishAll;

// Makes TDrawGrid and TStringGrid known to the class registry; TCustomGrid and TInplaceEdit are
// not registered here.
void RegisterGrids()
{
    RegisterClasses({TDrawGrid::StaticClass(), TStringGrid::StaticClass()});
}

namespace {

// Messages carried by EInvalidGridOperation: the two fixed-count messages are passed to SetFixed
// by the column and row setters, and CannotInsertOrDelete is thrown by the row and column string
// views.
const char* const IndexOutOfRange = "Grid index out of range";
const char* const FixedColTooBig = "Fixed column count must be less than column count";
const char* const FixedRowTooBig = "Fixed row count must be less than row count";
const char* const TooManyDeleted = "Too many rows or columns deleted";
const char* const CannotInsertOrDelete = "Cannot insert or delete rows from grid";

// Grid lines between fixed cells and between normal cells.
constexpr TColor FixedLineColor = clBlack;
constexpr TColor NormalLineColor = clSilver;
// How far from a border (either side) a press still grabs it for sizing.
constexpr Integer SizingZone = 2;
// The narrowest a column or row gets when the user sizes it, so that its border stays grabbable.
constexpr Integer MinUserSize = 1;

// Printable input: every byte from space upward except DEL counts, so each byte of a multi-byte
// UTF-8 character (0x80 and above) is treated as typed.
bool IsTypedChar(char Key)
{
    auto Byte = static_cast<unsigned char>(Key);
    return Byte >= 0x20 && Byte != 0x7F;
}

// Where a line's index goes when line From moves to To.
void FollowMove(Integer& Index, Integer From, Integer To)
{
    if (Index == From)
        Index = To;
    else if (From < To && Index > From && Index <= To)
        --Index;
    else if (From > To && Index >= To && Index < From)
        ++Index;
}

// Both indices must lie inside Items. Example: a b c d e with From 1 and To 3 rotates b out to
// give a c d b e; From 3 and To 1 gives a d b c e. With From equal to To the second rotate moves
// nothing.
template <class T> void MoveElement(std::vector<T>& Items, Integer From, Integer To)
{
    if (From < To)
        std::rotate(Items.begin() + From, Items.begin() + From + 1, Items.begin() + To + 1);
    else
        std::rotate(Items.begin() + To, Items.begin() + From, Items.begin() + From + 1);
}

// Element First + I takes what element First + Order[I] held. Each cycle of the permutation is
// followed once, so every element moves once and nothing is copied aside but one element.
template <class T> void ArrangeElements(std::vector<T>& Items, Integer First, const std::vector<Integer>& Order)
{
    // Order must be a permutation of 0 to Order.size() - 1 and First + Order.size() must not
    // exceed Items.size(); ArrangeRows checks the permutation before any call reaches here.
    std::vector<bool> Placed(Order.size());
    for (std::size_t Start = 0; Start < Order.size(); ++Start) {
        if (Placed[Start])
            continue;
        T Held = std::move(Items[First + Start]);
        std::size_t To = Start;
        // Example with Order {2, 0, 1}: slot 0 takes old 2, slot 2 takes old 1, the cycle returns
        // to 0 so slot 1 takes the held old 0, giving old 2, old 0, old 1.
        for (auto From = static_cast<std::size_t>(Order[To]); From != Start; From = static_cast<std::size_t>(Order[To])) {
            Items[First + To] = std::move(Items[First + From]);
            Placed[To] = true;
            To = From;
        }
        Items[First + To] = std::move(Held);
        Placed[To] = true;
    }
}

} // namespace

// --- TInplaceEdit ---

void TInplaceEdit::DeclareProperties(TClassInfo&) {}

// FGrid is null when the owner is not a grid; Change, KeyDown, KeyPress and WantsKey test it
// before use. The editor starts hidden and outside the tab order, and only UpdateEditor shows it.
TInplaceEdit::TInplaceEdit(TComponent* AOwner) : TCustomEdit(AOwner), FGrid(dynamic_cast<TCustomGrid*>(AOwner))
{
    SetAutoSize(false);
    SetBorderStyle(bsNone);
    SetTabStop(false);
    SetVisible(false);
}

// FLoading is held true while the text is set, so Change does not report text the grid itself
// supplied back as a user edit; SelectAll makes the next typed character replace the whole text.
void TInplaceEdit::Load(const String& Value)
{
    TValueScope<bool> Loading(FLoading, true);
    SetText(Value);
    SelectAll();
}

void TInplaceEdit::Change()
{
    TCustomEdit::Change();
    if (FGrid && !FLoading)
        FGrid->EditorTextChanged();
}

// A single ASCII character goes through the edit's own key handling, so a backspace deletes rather
// than inserting a byte; longer or non-ASCII text is inserted as is. The base KeyPress is called
// directly so the character does not pass through EditorKeyPress a second time.
void TInplaceEdit::TypeFromGrid(const String& Text)
{
    if (Text.size() == 1 && static_cast<unsigned char>(Text[0]) < 0x80) {
        char Key = Text[0];
        TCustomEdit::KeyPress(Key);
    } else {
        TCustomEdit::TypeText(Text);
    }
}

// The caret at an end of the text hands Left / Right over to the grid, which moves to the next cell.
bool TInplaceEdit::KeyForGrid(Word Key, TShiftState Shift) const
{
    // The caret counts as at an end only with nothing selected, so after Load's SelectAll, Left
    // and Right first collapse the selection inside the edit.
    const bool AtStart = SelLength() == 0 && SelStart() == 0;
    const bool AtEnd = SelLength() == 0 && SelStart() == static_cast<Integer>(Text().size());
    switch (Key) {
    case VK_UP:
    case VK_DOWN:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_ESCAPE:
        return true;
    case VK_TAB:
        // KeyForGrid is called only from KeyDown after FGrid is tested, so FGrid is not null here.
        return !Shift.Contains(ssAlt) && FGrid->Options().Contains(goTabs);
    case VK_LEFT:
    case VK_HOME:
        return AtStart;
    case VK_RIGHT:
    case VK_END:
        return AtEnd;
    default:
        return false;
    }
}

void TInplaceEdit::KeyDown(Word& Key, TShiftState Shift)
{
    // The grid handles the key and Key is zeroed so the edit does not also act on it.
    if (FGrid && KeyForGrid(Key, Shift)) {
        FGrid->EditorKeyDown(Key, Shift);
        Key = 0;
        return;
    }
    TCustomEdit::KeyDown(Key, Shift);
}

void TInplaceEdit::KeyPress(char& Key)
{
    // The grid sees the character first and may zero it (Return, Tab, Escape), in which case the
    // edit never receives it.
    if (FGrid)
        FGrid->EditorKeyPress(Key);
    if (Key != 0)
        TCustomEdit::KeyPress(Key);
}

// Return and Escape end the edit, so they never reach the form's default and cancel buttons.
bool TInplaceEdit::WantsKey(Word Key, TShiftState Shift) const
{
    switch (Key) {
    case VK_UP:
    case VK_DOWN:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_RETURN:
    case VK_ESCAPE:
        return true;
    case VK_TAB:
        // Tab stays in the grid only when the grid moves between cells with it; otherwise it goes
        // on to the form's focus handling.
        return FGrid && FGrid->Options().Contains(goTabs);
    default:
        return TCustomEdit::WantsKey(Key, Shift);
    }
}

// --- TCustomGrid: published properties ---

void TCustomGrid::DeclareProperties(TClassInfo& c)
{
    // The declared defaults for DefaultColWidth and DefaultRowHeight agree with the sizes the
    // constructor sets, 64 and 24.
    c.Declare("BorderStyle", &TCustomGrid::BorderStyle, &TCustomGrid::SetBorderStyle).Default(bsSingle);
    c.Declare("ColCount", &TCustomGrid::ColCount, &TCustomGrid::SetColCount).Default(5);
    c.Declare("DefaultColWidth", &TCustomGrid::DefaultColWidth, &TCustomGrid::SetDefaultColWidth).Default(64);
    c.Declare("DefaultRowHeight", &TCustomGrid::DefaultRowHeight, &TCustomGrid::SetDefaultRowHeight).Default(24);
    c.Declare("DefaultDrawing", &TCustomGrid::DefaultDrawing, &TCustomGrid::SetDefaultDrawing).Default(true);
    c.Declare("FixedColor", &TCustomGrid::FixedColor, &TCustomGrid::SetFixedColor)
        .Type(TColorTypeInfo())
        .Default(clBtnFace);
    c.Declare("FixedCols", &TCustomGrid::FixedCols, &TCustomGrid::SetFixedCols).Default(1);
    c.Declare("RowCount", &TCustomGrid::RowCount, &TCustomGrid::SetRowCount).Default(5);
    c.Declare("FixedRows", &TCustomGrid::FixedRows, &TCustomGrid::SetFixedRows).Default(1);
    c.Declare("GridLineWidth", &TCustomGrid::GridLineWidth, &TCustomGrid::SetGridLineWidth).Default(1);
    c.Declare("Options", &TCustomGrid::Options, &TCustomGrid::SetOptions)
        .Default(static_cast<Int64>(DefaultGridOptions.Mask()));
    c.Declare("ScrollBars", &TCustomGrid::ScrollBars, &TCustomGrid::SetScrollBars).Default(ssBoth);
    c.Declare("OnColumnMoved", &TCustomGrid::OnColumnMoved, &TCustomGrid::OnColumnMoved);
    c.Declare("OnDrawCell", &TCustomGrid::OnDrawCell, &TCustomGrid::OnDrawCell);
    c.Declare("OnGetEditText", &TCustomGrid::OnGetEditText, &TCustomGrid::OnGetEditText);
    c.Declare("OnRowMoved", &TCustomGrid::OnRowMoved, &TCustomGrid::OnRowMoved);
    c.Declare("OnSelectCell", &TCustomGrid::OnSelectCell, &TCustomGrid::OnSelectCell);
    c.Declare("OnSetEditText", &TCustomGrid::OnSetEditText, &TCustomGrid::OnSetEditText);
    c.Declare("OnTopLeftChanged", &TCustomGrid::OnTopLeftChanged, &TCustomGrid::OnTopLeftChanged);
}

void TDrawGrid::DeclareProperties(TClassInfo& c)
{
    PublishAll(c, {"Align", "Anchors", "BorderStyle", "Color", "ColCount", "Ctl3D", "DefaultColWidth",
                   "DefaultRowHeight", "DefaultDrawing", "Enabled", "FixedColor", "FixedCols", "RowCount",
                   "FixedRows", "Font", "GridLineWidth", "Options", "ParentColor", "ParentFont", "ParentShowHint",
                   "PopupMenu", "ScrollBars", "ShowHint", "TabOrder", {"TabStop", true}, "Visible", "OnClick",
                   "OnColumnMoved", "OnDblClick", "OnDragDrop", "OnDragOver", "OnDrawCell", "OnEnter", "OnExit",
                   "OnGetEditText", "OnKeyDown", "OnKeyPress", "OnKeyUp", "OnMouseDown", "OnMouseMove",
                   "OnMouseUp", "OnRowMoved", "OnSelectCell", "OnSetEditText", "OnTopLeftChanged"});
}

void TStringGrid::DeclareProperties(TClassInfo&) {}

// --- TCustomGrid: construction ---

TCustomGrid::TCustomGrid(TComponent* AOwner) : TCustomControl(AOwner)
{
    // Both default sizes are set before SetBounds so the first size of the control covers every
    // line at its default size.
    FCols.DefaultSize = 64;
    FRows.DefaultSize = 24;
    SetTabStop(true);
    SetColor(clWindow);
    SetBounds(0, 0, FCols.Count * FCols.DefaultSize, FRows.Count * FRows.DefaultSize);
}

TCustomGrid::~TCustomGrid() = default;

void TCustomGrid::Notification(TComponent* AComponent, TOperation Operation)
{
    TCustomControl::Notification(AComponent, Operation);
    // The editor is being destroyed elsewhere; dropping the pointer and the edited cell makes
    // UpdateEditor build a new editor and read the cell's text again.
    if (Operation == opRemove && AComponent == FInplaceEdit) {
        FInplaceEdit = nullptr;
        FEditCell = {-1, -1};
    }
}

// While loading, UpdateEditor returns at once and the streamed counts, fixed counts and positions
// may disagree, so both axes are clamped once here before the editor is brought up.
void TCustomGrid::Loaded()
{
    TCustomControl::Loaded();
    NormaliseAxis(FCols, ClientExtent(true));
    NormaliseAxis(FRows, ClientExtent(false));
    UpdateEditor();
}

// --- Geometry of one axis ---

void TCustomGrid::CheckIndex(const TAxis& Axis, Integer Index)
{
    // Valid indices run from 0 to Count - 1; fixed lines are valid.
    if (Index < 0 || Index >= Axis.Count)
        throw EInvalidGridOperation(IndexOutOfRange);
}

// Example: a single border with Ctl3D takes 2 pixels on each side, a flat one 1, and any other
// style none.
Integer TCustomGrid::BorderSize() const
{
    if (FBorderStyle != bsSingle)
        return 0;
    return Ctl3D() ? 2 : 1;
}

// The cells get the room inside the border that the scroll bars leave.
TRect TCustomGrid::ClientRect() const
{
    const TScrollBarsShown Bars = ShownScrollBars();
    const Integer Border = BorderSize();
    const Integer Width = this->Width() - 2 * Border - (Bars.Vertical ? GetSystemMetrics(SM_CXVSCROLL) : 0);
    const Integer Height = this->Height() - 2 * Border - (Bars.Horizontal ? GetSystemMetrics(SM_CYHSCROLL) : 0);
    // Widths and heights are clamped at 0 so a control smaller than its border and scroll bars
    // yields an empty rectangle, never a negative one.
    return Rect(0, 0, std::max(Width, 0), std::max(Height, 0));
}

bool TCustomGrid::Overflows(const TAxis& Axis, Integer Room) const
{
    if (Axis.Sizes.empty())
        return static_cast<Int64>(Axis.Count) * Axis.Extent(0, FGridLineWidth) > Room;
    Integer Used = 0;
    for (Integer I = 0; I < Axis.Count; ++I) {
        // With per-line sizes the sum stops as soon as it passes Room, so a long axis is not
        // summed to its end.
        Used += Axis.Extent(I, FGridLineWidth);
        if (Used > Room)
            return true;
    }
    return false;
}

// A bar shows when ScrollBars allows it and its lines do not fit; each bar takes room from the
// other axis, so one bar may bring the other.
TCustomGrid::TScrollBarsShown TCustomGrid::ShownScrollBars() const
{
    const bool MayHorizontal = FScrollBars == ssHorizontal || FScrollBars == ssBoth;
    const bool MayVertical = FScrollBars == ssVertical || FScrollBars == ssBoth;
    const Integer Border = BorderSize();
    const Integer Width = this->Width() - 2 * Border;
    const Integer Height = this->Height() - 2 * Border;
    TScrollBarsShown Bars;
    Bars.Horizontal = MayHorizontal && Overflows(FCols, Width);
    // The vertical check subtracts the horizontal bar's height only when that bar already showed.
    Bars.Vertical = MayVertical && Overflows(FRows, Height - (Bars.Horizontal ? GetSystemMetrics(SM_CYHSCROLL) : 0));
    // A horizontal bar that was not needed at full width may be needed once the vertical bar takes
    // its width, so it is checked again with that width removed.
    if (MayHorizontal && !Bars.Horizontal && Bars.Vertical)
        Bars.Horizontal = Overflows(FCols, Width - GetSystemMetrics(SM_CXVSCROLL));
    return Bars;
}

TPoint TCustomGrid::ClientOrigin() const
{
    TPoint Origin = TCustomControl::ClientOrigin();
    // Only when the control has no peer does the border offset get added here; with a peer the
    // base class's origin is used unchanged.
    if (!Peer()) {
        Origin.X += BorderSize();
        Origin.Y += BorderSize();
    }
    return Origin;
}

Integer TCustomGrid::ClientExtent(bool Columns) const
{
    return Columns ? ClientWidth() : ClientHeight();
}

Integer TCustomGrid::FixedExtent(const TAxis& Axis) const
{
    Integer Sum = 0;
    for (Integer I = 0; I < Axis.Fixed; ++I)
        Sum += Axis.Extent(I, FGridLineWidth);
    return Sum;
}

Integer TCustomGrid::LineStart(const TAxis& Axis, Integer Index, Integer ClientSize) const
{
    if (Index < 0 || Index >= Axis.Count || Axis.Size(Index) < 0)
        return -1;
    Integer Pos = 0;
    if (Index < Axis.Fixed) {
        for (Integer I = 0; I < Index; ++I)
            Pos += Axis.Extent(I, FGridLineWidth);
        return Pos < ClientSize ? Pos : -1;
    }
    if (Index < Axis.First)
        return -1;
    Pos = FixedExtent(Axis);
    // The loop also stops once Pos reaches ClientSize, so a line far beyond the view is rejected
    // without summing every line before it.
    for (Integer I = Axis.First; I < Index && Pos < ClientSize; ++I)
        Pos += Axis.Extent(I, FGridLineWidth);
    return Pos < ClientSize ? Pos : -1;
}

// A grid line belongs to the cell before it.
Integer TCustomGrid::LineAt(const TAxis& Axis, Integer Pos, Integer ClientSize) const
{
    if (Pos < 0 || Pos >= ClientSize)
        return -1;
    Integer Start = 0;
    for (Integer I = 0; I < Axis.Fixed; ++I) {
        Start += Axis.Extent(I, FGridLineWidth);
        if (Pos < Start)
            return I;
    }
    for (Integer I = Axis.First; I < Axis.Count && Start < ClientSize; ++I) {
        Start += Axis.Extent(I, FGridLineWidth);
        if (Pos < Start)
            return I;
    }
    return -1;
}

// The largest first line that still fills the room: the lines from it to the last fit. When not
// even the last line fits, it may be first.
Integer TCustomGrid::MaxFirst(const TAxis& Axis, Integer ClientSize) const
{
    if (!Axis.HasScrollable())
        return Axis.Fixed;
    // The trailing lines with zero extent are stepped over first, so First never lands on an
    // invisible line at the end.
    Integer Result = Axis.Count - 1;
    while (Result > Axis.Fixed && Axis.Extent(Result, FGridLineWidth) == 0)
        --Result;
    // Example: with 200 pixels after the fixed lines and lines of extent 65, the last three lines
    // use 195 and fit, the fourth would make 260, so the result is Count - 3. When the last line
    // alone exceeds the room the loop breaks at once and the result stays at Count - 1.
    const Integer Room = ClientSize - FixedExtent(Axis);
    Integer Used = 0;
    for (Integer I = Axis.Count - 1; I >= Axis.Fixed; --I) {
        Used += Axis.Extent(I, FGridLineWidth);
        if (Used > Room)
            break;
        Result = std::min(Result, I);
    }
    return Result;
}

// The first line to scroll to so that line Index is fully in view, scrolling as little as needed.
Integer TCustomGrid::FirstShowing(const TAxis& Axis, Integer Index, Integer ClientSize) const
{
    // A fixed line is always in view, so scrolling stays as it is.
    if (Index < Axis.Fixed)
        return Axis.First;
    if (Index < Axis.First)
        return Index;
    const Integer Room = ClientSize - FixedExtent(Axis);
    Integer Used = 0;
    // Sums the lines from First through Index; if they fit in the room after the fixed lines, the
    // line is already fully shown.
    for (Integer I = Axis.First; I <= Index && Used <= Room; ++I)
        Used += Axis.Extent(I, FGridLineWidth);
    if (Used <= Room)
        return Axis.First;
    Integer Result = Index;
    Used = Axis.Extent(Index, FGridLineWidth);
    for (Integer I = Index - 1; I >= Axis.Fixed; --I) {
        Used += Axis.Extent(I, FGridLineWidth);
        if (Used > Room)
            break;
        Result = I;
    }
    return Result;
}

// Counts only lines from First that end inside the room; a line cut off at the edge is not
// counted.
Integer TCustomGrid::FullyVisibleCount(const TAxis& Axis, Integer ClientSize) const
{
    const Integer Room = ClientSize - FixedExtent(Axis);
    Integer Used = 0;
    Integer Count = 0;
    for (Integer I = Axis.First; I < Axis.Count; ++I) {
        Used += Axis.Extent(I, FGridLineWidth);
        if (Used > Room)
            break;
        ++Count;
    }
    return Count;
}

// Lists each drawn line as its index and start pixel: fixed lines first, then scrollable lines
// from First, stopping once the start reaches ClientSize. A line with a negative size is left out
// of the list though Pos still moves on by its extent.
std::vector<std::pair<Integer, Integer>> TCustomGrid::LinesInView(const TAxis& Axis, Integer ClientSize) const
{
    std::vector<std::pair<Integer, Integer>> Lines;
    Integer Pos = 0;
    auto Visit = [&](Integer I) {
        if (Axis.Size(I) >= 0)
            Lines.emplace_back(I, Pos);
        Pos += Axis.Extent(I, FGridLineWidth);
    };
    for (Integer I = 0; I < Axis.Fixed && Pos < ClientSize; ++I)
        Visit(I);
    // When the client is too small for all fixed lines the first loop stops early; the scrollable
    // lines still start after the whole fixed area.
    Pos = std::max(Pos, FixedExtent(Axis));
    for (Integer I = Axis.First; I < Axis.Count && Pos < ClientSize; ++I)
        Visit(I);
    return Lines;
}

// The border nearest to Pos within the sizing zone; with two there (a line of width 0 between
// them) the later, so that a column sized down to nothing can be pulled open again.
Integer TCustomGrid::SizingLineAt(const TAxis& Axis, Integer Pos, Integer ClientSize) const
{
    Integer Found = -1;
    for (auto [Index, Start] : LinesInView(Axis, ClientSize)) {
        // Example: a column starting at 25 with size 64 has its border at 89; with a one-pixel
        // grid line, pixels 87 to 91 grab it.
        const Integer Border = Start + Axis.Size(Index);
        if (Pos >= Border - SizingZone && Pos < Border + FGridLineWidth + SizingZone)
            Found = Index;
    }
    return Found;
}

// Keeps the axis rules: with scrollable lines Current and Anchor lie between Fixed and Count - 1
// and First between Fixed and MaxFirst, which never returns less than Fixed; with every line
// fixed, Current and Anchor fall on the last line and First equals Fixed.
void TCustomGrid::NormaliseAxis(TAxis& Axis, Integer ClientSize)
{
    if (Axis.HasScrollable()) {
        Axis.Current = std::clamp(Axis.Current, Axis.Fixed, Axis.Count - 1);
        Axis.Anchor = std::clamp(Axis.Anchor, Axis.Fixed, Axis.Count - 1);
        Axis.First = std::clamp(Axis.First, Axis.Fixed, MaxFirst(Axis, ClientSize));
    } else {
        Axis.Current = Axis.Anchor = Axis.Count - 1;
        Axis.First = Axis.Fixed;
    }
}

// --- Structure ---

void TCustomGrid::StructureChanged()
{
    // The old top-left and current cell are taken before clamping so only real changes raise the
    // selection and scroll notifications.
    const TGridCoord OldTopLeft{FCols.First, FRows.First};
    const TGridCoord OldCurrent{Col(), Row()};
    NormaliseAxis(FCols, ClientExtent(true));
    NormaliseAxis(FRows, ClientExtent(false));
    GridChanged(pcItems);
    if (!(OldCurrent == TGridCoord{Col(), Row()}))
        GridChanged(pcSelection);
    if (!(OldTopLeft == TGridCoord{FCols.First, FRows.First}))
        TopLeftChanged();
    // The editor is updated last so it sees the final current cell and geometry.
    UpdateEditor();
}

void TCustomGrid::SetCount(TAxis& Axis, Integer Value)
{
    // Counts below 1 become 1, so SetRowCount(0) leaves one row.
    Value = std::max(Value, 1);
    if (Value == Axis.Count)
        return;
    const Integer OldColCount = FCols.Count;
    const Integer OldRowCount = FRows.Count;
    Axis.Count = Value;
    // New lines take the default size; with no per-line sizes nothing is stored.
    if (!Axis.Sizes.empty())
        Axis.Sizes.resize(Value, Axis.DefaultSize);
    // The fixed count can shrink with the count and may end equal to it, leaving no scrollable
    // line.
    Axis.Fixed = std::min(Axis.Fixed, Value);
    if (FEditCell.X >= FCols.Count || FEditCell.Y >= FRows.Count)
        FEditCell = {-1, -1};
    // The subclass hook runs before StructureChanged, so stored cell data has the new shape before
    // the editor reads any text.
    SizeChanged(OldColCount, OldRowCount);
    StructureChanged();
}

void TCustomGrid::SetColCount(Integer Value)
{
    SetCount(FCols, Value);
}

void TCustomGrid::SetRowCount(Integer Value)
{
    SetCount(FRows, Value);
}

void TCustomGrid::SetFixed(TAxis& Axis, Integer Value, const char* TooBigMessage)
{
    // Value may equal Count, which makes every line fixed; only a value above Count throws the
    // axis's own message.
    if (Value < 0)
        throw EInvalidGridOperation(IndexOutOfRange);
    if (Value > Axis.Count)
        throw EInvalidGridOperation(TooBigMessage);
    if (Value == Axis.Fixed)
        return;
    Axis.Fixed = Value;
    // Scrolling restarts at the first non-fixed line.
    Axis.First = Value;
    StructureChanged();
}

void TCustomGrid::SetFixedCols(Integer Value)
{
    SetFixed(FCols, Value, FixedColTooBig);
}

void TCustomGrid::SetFixedRows(Integer Value)
{
    SetFixed(FRows, Value, FixedRowTooBig);
}

Integer TCustomGrid::ColWidths(Integer Index) const
{
    CheckIndex(FCols, Index);
    return FCols.Size(Index);
}

Integer TCustomGrid::RowHeights(Integer Index) const
{
    CheckIndex(FRows, Index);
    return FRows.Size(Index);
}

// Returns whether the size changed. The first custom size turns the shared default into a full
// vector with one entry per line.
bool TCustomGrid::SetLineSize(TAxis& Axis, Integer Index, Integer Value)
{
    CheckIndex(Axis, Index);
    if (Axis.Size(Index) == Value)
        return false;
    if (Axis.Sizes.empty())
        Axis.Sizes.assign(Axis.Count, Axis.DefaultSize);
    Axis.Sizes[Index] = Value;
    return true;
}

void TCustomGrid::SetColWidths(Integer Index, Integer Value)
{
    if (SetLineSize(FCols, Index, Value))
        ColWidthsChanged();
}

void TCustomGrid::SetRowHeights(Integer Index, Integer Value)
{
    if (SetLineSize(FRows, Index, Value))
        RowHeightsChanged();
}

void TCustomGrid::SetDefaultColWidth(Integer Value)
{
    // Setting the default drops every per-line size, even when the value equals the current
    // default; it returns early only when there are none to drop.
    if (Value == FCols.DefaultSize && FCols.Sizes.empty())
        return;
    FCols.DefaultSize = Value;
    FCols.Sizes.clear();
    ColWidthsChanged();
}

void TCustomGrid::SetDefaultRowHeight(Integer Value)
{
    if (Value == FRows.DefaultSize && FRows.Sizes.empty())
        return;
    FRows.DefaultSize = Value;
    FRows.Sizes.clear();
    RowHeightsChanged();
}

void TCustomGrid::ColWidthsChanged()
{
    StructureChanged();
}

void TCustomGrid::RowHeightsChanged()
{
    StructureChanged();
}

void TCustomGrid::SetGridLineWidth(Integer Value)
{
    // Negative widths become 0, which turns grid-line painting off.
    Value = std::max(Value, 0);
    if (Value == FGridLineWidth)
        return;
    FGridLineWidth = Value;
    StructureChanged();
}

void TCustomGrid::SetOptions(TGridOptions Value)
{
    if (Value == FOptions)
        return;
    FOptions = Value;
    // Turning on editing with goAlwaysShowEditor switches editor mode on; UpdateEditor then turns
    // it off again if the current cell cannot be edited.
    if (FOptions.Contains(goEditing) && FOptions.Contains(goAlwaysShowEditor))
        FEditorMode = true;
    GridChanged(pcItems);
    GridChanged(pcSelection);
    UpdateEditor();
}

void TCustomGrid::SetBorderStyle(TBorderStyle Value)
{
    if (Value == FBorderStyle)
        return;
    // The border changes the client area, so StructureChanged re-clamps scrolling after the peer
    // hears of the new border.
    FBorderStyle = Value;
    GridChanged(pcBorder);
    StructureChanged();
}

void TCustomGrid::SetScrollBars(TScrollStyle Value)
{
    if (Value == FScrollBars)
        return;
    FScrollBars = Value;
    GridChanged(pcBorder);
    StructureChanged();
}

void TCustomGrid::SetFixedColor(TColor Value)
{
    if (Value == FFixedColor)
        return;
    // Only the fill of fixed cells changes, so no re-layout is needed.
    FFixedColor = Value;
    GridChanged(pcColor);
}

void TCustomGrid::SetDefaultDrawing(bool Value)
{
    if (Value == FDefaultDrawing)
        return;
    FDefaultDrawing = Value;
    Invalidate();
}

// Hook called by SetCount with the counts before the change, after the axis already holds the new
// count; TStringGrid resizes its storage here.
void TCustomGrid::SizeChanged(Integer, Integer) {}

void TCustomGrid::ColumnMoved(Integer FromIndex, Integer ToIndex)
{
    OnColumnMoved(this, FromIndex, ToIndex);
}

void TCustomGrid::RowMoved(Integer FromIndex, Integer ToIndex)
{
    OnRowMoved(this, FromIndex, ToIndex);
}

// The current cell, the anchor and the cell in the editor stay on the line they were on.
void TCustomGrid::MoveLine(TAxis& Axis, Integer FromIndex, Integer ToIndex)
{
    CheckIndex(Axis, FromIndex);
    CheckIndex(Axis, ToIndex);
    if (FromIndex == ToIndex)
        return;
    if (!Axis.Sizes.empty())
        MoveElement(Axis.Sizes, FromIndex, ToIndex);
    FollowMove(Axis.Current, FromIndex, ToIndex);
    FollowMove(Axis.Anchor, FromIndex, ToIndex);
    const bool Columns = &Axis == &FCols;
    Integer& EditIndex = Columns ? FEditCell.X : FEditCell.Y;
    // An edited index of -1 means no cell is in the editor and is left at -1.
    if (EditIndex >= 0)
        FollowMove(EditIndex, FromIndex, ToIndex);
    if (Columns)
        ColumnMoved(FromIndex, ToIndex);
    else
        RowMoved(FromIndex, ToIndex);
    StructureChanged();
}

void TCustomGrid::MoveColumn(Integer FromIndex, Integer ToIndex)
{
    MoveLine(FCols, FromIndex, ToIndex);
}

void TCustomGrid::MoveRow(Integer FromIndex, Integer ToIndex)
{
    MoveLine(FRows, FromIndex, ToIndex);
}

// The line moves to the end and the count drops it. A current cell on the deleted line stays at
// its index (on the line that took its place) instead of following the line to the end.
void TCustomGrid::DeleteLine(TAxis& Axis, Integer Index)
{
    CheckIndex(Axis, Index);
    if (Axis.Count == 1)
        throw EInvalidGridOperation(TooManyDeleted);
    const bool CurrentDeleted = Axis.Current == Index;
    const bool AnchorDeleted = Axis.Anchor == Index;
    MoveLine(Axis, Index, Axis.Count - 1);
    if (CurrentDeleted)
        Axis.Current = Index;
    if (AnchorDeleted)
        Axis.Anchor = Index;
    SetCount(Axis, Axis.Count - 1);
}

void TCustomGrid::ArrangeRows(Integer FirstRow, const std::vector<Integer>& Order)
{
    const auto Count = static_cast<Integer>(Order.size());
    // The arranged span runs from FirstRow for Order.size() rows and must lie inside the grid.
    if (FirstRow < 0 || Count > RowCount() - FirstRow)
        throw EInvalidGridOperation(IndexOutOfRange);
    std::vector<bool> Seen(Order.size());
    for (Integer From : Order) {
        // Each value must be in range and appear once; with as many values as slots, that makes
        // Order a permutation. Example: FirstRow 2 and Order {1, 0} swaps rows 2 and 3.
        if (From < 0 || From >= Count || Seen[From])
            throw EInvalidGridOperation(IndexOutOfRange);
        Seen[From] = true;
    }
    if (Count == 0)
        return;
    // Only row heights and stored data move; the current row, the anchor and the edited row keep
    // their indices.
    if (!FRows.Sizes.empty())
        ArrangeElements(FRows.Sizes, FirstRow, Order);
    RowsArranged(FirstRow, Order);
    StructureChanged();
}

void TCustomGrid::RowsArranged(Integer, const std::vector<Integer>&) {}

void TCustomGrid::DeleteColumn(Integer ACol)
{
    DeleteLine(FCols, ACol);
}

void TCustomGrid::DeleteRow(Integer ARow)
{
    DeleteLine(FRows, ARow);
}

// --- Peer notifications ---

void TCustomGrid::GridChanged(TPeerChange What)
{
    // Inside an update each change kind is recorded once as bit What of a mask, so What must be
    // below 32; EndUpdate replays the recorded bits.
    if (FUpdateCount > 0) {
        FPendingChanges |= std::uint32_t(1) << What;
        return;
    }
    NotifyPeer(What);
    Invalidate();
}

void TCustomGrid::CellChanged(Integer ACol, Integer ARow)
{
    // Inside an update a single cell is not tracked; it is recorded as a state change and
    // EndUpdate repaints the whole control.
    if (FUpdateCount > 0) {
        FPendingChanges |= std::uint32_t(1) << pcState;
        return;
    }
    InvalidateCell(ACol, ARow);
    NotifyPeer(pcState);
}

void TCustomGrid::BeginUpdate()
{
    ++FUpdateCount;
}

void TCustomGrid::EndUpdate()
{
    // Updates nest: only the outermost EndUpdate flushes, and an EndUpdate with no update open is
    // ignored.
    if (FUpdateCount == 0 || --FUpdateCount > 0)
        return;
    const std::uint32_t Pending = FPendingChanges;
    FPendingChanges = 0;
    if (Pending == 0)
        return;
    // Each recorded kind is sent once in ascending bit order, followed by a single repaint.
    for (Integer What = 0; What < 32; ++What)
        if (Pending & (std::uint32_t(1) << What))
            NotifyPeer(static_cast<TPeerChange>(What));
    Invalidate();
}

void TCustomGrid::InvalidateCell(Integer ACol, Integer ARow)
{
    // Without a peer there is nothing to repaint; a cell out of view gives an empty rectangle and
    // is skipped.
    if (!Peer())
        return;
    TRect R = CellRect(ACol, ARow);
    if (!R.IsEmpty())
        Peer()->Invalidate(&R);
}

void TCustomGrid::InvalidateCol(Integer ACol)
{
    if (!Peer())
        return;
    const Integer Left = LineStart(FCols, ACol, ClientWidth());
    if (Left < 0)
        return;
    // The strip runs the full client height and includes the column's grid line.
    TRect R = Rect(Left, 0, Left + FCols.Extent(ACol, FGridLineWidth), ClientHeight());
    Peer()->Invalidate(&R);
}

void TCustomGrid::InvalidateRow(Integer ARow)
{
    if (!Peer())
        return;
    const Integer Top = LineStart(FRows, ARow, ClientHeight());
    if (Top < 0)
        return;
    TRect R = Rect(0, Top, ClientWidth(), Top + FRows.Extent(ARow, FGridLineWidth));
    Peer()->Invalidate(&R);
}

// --- Current cell, selection, scrolling ---

bool TCustomGrid::SelectCell(Integer ACol, Integer ARow)
{
    // Lines that are not selectable are refused before OnSelectCell is asked; the handler can veto
    // by clearing CanSelect.
    if (!FCols.Selectable(ACol) || !FRows.Selectable(ARow))
        return false;
    bool CanSelect = true;
    OnSelectCell(this, ACol, ARow, CanSelect);
    return CanSelect;
}

// Returns false when the move is vetoed, the grid is freed, or the handler left the target outside
// the grid; otherwise whether the grid still exists. An unchanged cell is still scrolled into view
// but raises no selection change.
bool TCustomGrid::MoveCurrent(Integer ACol, Integer ARow, bool MoveAnchor, bool Show)
{
    CheckIndex(FCols, ACol);
    CheckIndex(FRows, ARow);
    // With MoveAnchor false only the current cell must match; the anchor stays where it is to
    // extend a selection.
    const bool Unchanged = ACol == Col() && ARow == Row() &&
                           (!MoveAnchor || (FCols.Anchor == ACol && FRows.Anchor == ARow));
    // OnSelectCell, OnTopLeftChanged and OnGetEditText may free the grid (its form).
    TControlGuard Guard(*this);
    if (!Unchanged) {
        if (!SelectCell(ACol, ARow) || Guard.Gone())
            return false;
        // OnSelectCell may have changed the grid.
        if (ACol >= ColCount() || ARow >= RowCount())
            return false;
        FCols.Current = ACol;
        FRows.Current = ARow;
        if (MoveAnchor) {
            FCols.Anchor = ACol;
            FRows.Anchor = ARow;
        }
    }
    if (Show)
        ScrollInView(ACol, ARow);
    if (Guard.Gone())
        return false;
    if (!Unchanged) {
        GridChanged(pcSelection);
        UpdateEditor();
    }
    return !Guard.Gone();
}

void TCustomGrid::SetCol(Integer Value)
{
    if (Value != Col())
        MoveCurrent(Value, Row(), true, true);
}

void TCustomGrid::SetRow(Integer Value)
{
    if (Value != Row())
        MoveCurrent(Col(), Value, true, true);
}

// Example: current (3, 5) and anchor (1, 2) give columns 1 to 3 and rows 2 to 5. With goRowSelect
// the columns widen to every non-fixed column, or to just the last column when all are fixed.
TGridRect TCustomGrid::Selection() const
{
    TGridRect R{std::min(FCols.Current, FCols.Anchor), std::min(FRows.Current, FRows.Anchor),
                std::max(FCols.Current, FCols.Anchor), std::max(FRows.Current, FRows.Anchor)};
    if (FOptions.Contains(goRowSelect)) {
        R.Left = std::min(FCols.Fixed, FCols.Count - 1);
        R.Right = FCols.Count - 1;
    }
    return R;
}

void TCustomGrid::SetSelection(const TGridRect& Value)
{
    for (Integer C : {Value.Left, Value.Right})
        CheckIndex(FCols, C);
    for (Integer R : {Value.Top, Value.Bottom})
        CheckIndex(FRows, R);
    // The smaller corner becomes the current cell and the larger the anchor, so after this the
    // current cell is the top-left of the selection. OnSelectCell is not asked.
    FCols.Current = std::min(Value.Left, Value.Right);
    FCols.Anchor = std::max(Value.Left, Value.Right);
    FRows.Current = std::min(Value.Top, Value.Bottom);
    FRows.Anchor = std::max(Value.Top, Value.Bottom);
    ScrollInView(Col(), Row());
    GridChanged(pcSelection);
    UpdateEditor();
}

void TCustomGrid::ScrollInView(Integer ACol, Integer ARow)
{
    MoveTopLeft(FirstShowing(FCols, ACol, ClientWidth()), FirstShowing(FRows, ARow, ClientHeight()));
}

void TCustomGrid::MoveTopLeft(Integer ALeftCol, Integer ATopRow)
{
    // The upper bound is raised to at least Fixed so clamp always gets a valid range.
    const Integer Left = std::clamp(ALeftCol, FCols.Fixed, std::max(FCols.Fixed, MaxFirst(FCols, ClientWidth())));
    const Integer Top = std::clamp(ATopRow, FRows.Fixed, std::max(FRows.Fixed, MaxFirst(FRows, ClientHeight())));
    if (Left == FCols.First && Top == FRows.First)
        return;
    FCols.First = Left;
    FRows.First = Top;
    TopLeftChanged();
}

void TCustomGrid::SetTopRow(Integer Value)
{
    MoveTopLeft(FCols.First, Value);
}

void TCustomGrid::SetLeftCol(Integer Value)
{
    MoveTopLeft(Value, FRows.First);
}

void TCustomGrid::TopLeftChanged()
{
    GridChanged(pcScroll);
    UpdateEditor();
    // OnTopLeftChanged is held back while the component is loading; the peer notification and
    // editor update still happen.
    if (!IsLoading())
        OnTopLeftChanged(this);
}

Integer TCustomGrid::VisibleColCount() const
{
    return FullyVisibleCount(FCols, ClientWidth());
}

Integer TCustomGrid::VisibleRowCount() const
{
    return FullyVisibleCount(FRows, ClientHeight());
}

void TCustomGrid::BoundsChanged()
{
    TCustomControl::BoundsChanged();
    // A new size can change how far scrolling may go, so the current top-left is re-clamped
    // against the new client area.
    MoveTopLeft(FCols.First, FRows.First);
    UpdateEditor();
}

TRect TCustomGrid::CellRect(Integer ACol, Integer ARow) const
{
    const Integer Left = LineStart(FCols, ACol, ClientWidth());
    const Integer Top = LineStart(FRows, ARow, ClientHeight());
    if (Left < 0 || Top < 0)
        return TRect{};
    // The rectangle takes the line sizes without the grid line; it is empty when either line is
    // out of view.
    return Bounds(Left, Top, FCols.Size(ACol), FRows.Size(ARow));
}

TGridCoord TCustomGrid::MouseCoord(Integer X, Integer Y) const
{
    // Either part is -1 when the point falls outside the lines of that axis.
    return {LineAt(FCols, X, ClientWidth()), LineAt(FRows, Y, ClientHeight())};
}

void TCustomGrid::MouseToCell(Integer X, Integer Y, Integer& ACol, Integer& ARow) const
{
    const TGridCoord Cell = MouseCoord(X, Y);
    ACol = Cell.X;
    ARow = Cell.Y;
}

bool TCustomGrid::FocusedOrEditing() const
{
    // The focused cell is drawn as focused while either the grid or its editor has the keyboard.
    return Focused() || (FInplaceEdit && FInplaceEdit->Focused());
}

// --- Keyboard navigation ---

Integer TCustomGrid::NextSelectable(const TAxis& Axis, Integer From, Integer Step) const
{
    // Returns From itself when no selectable line lies that way, which callers treat as nowhere to
    // move.
    for (Integer I = From + Step; I >= 0 && I < Axis.Count; I += Step)
        if (Axis.Selectable(I))
            return I;
    return From;
}

Integer TCustomGrid::FirstSelectable(const TAxis& Axis) const
{
    // Falls back to the current line when no non-fixed line is selectable.
    for (Integer I = Axis.Fixed; I < Axis.Count; ++I)
        if (Axis.Selectable(I))
            return I;
    return Axis.Current;
}

Integer TCustomGrid::LastSelectable(const TAxis& Axis) const
{
    for (Integer I = Axis.Count - 1; I >= Axis.Fixed; --I)
        if (Axis.Selectable(I))
            return I;
    return Axis.Current;
}

// Tab goes along the row and on to the next row, from the last cell back to the first.
TGridCoord TCustomGrid::TabTarget(bool Backward) const
{
    const Integer Step = Backward ? -1 : 1;
    const Integer NextCol = NextSelectable(FCols, Col(), Step);
    if (NextCol != Col())
        return {NextCol, Row()};
    // Example going forward from the last column of the last row: no next column or row exists, so
    // the target is the first selectable column of the first selectable row.
    const Integer WrapCol = Backward ? LastSelectable(FCols) : FirstSelectable(FCols);
    Integer NextRow = NextSelectable(FRows, Row(), Step);
    if (NextRow == Row())
        NextRow = Backward ? LastSelectable(FRows) : FirstSelectable(FRows);
    return {WrapCol, NextRow};
}

bool TCustomGrid::NavigationTarget(Word Key, TShiftState Shift, TGridCoord& Target) const
{
    const bool Ctrl = Shift.Contains(ssCtrl);
    const bool RowSelect = FOptions.Contains(goRowSelect);
    Target = {Col(), Row()};
    switch (Key) {
    case VK_UP:
        Target.Y = NextSelectable(FRows, Row(), -1);
        return true;
    case VK_DOWN:
        Target.Y = NextSelectable(FRows, Row(), 1);
        return true;
    case VK_LEFT:
        Target.X = NextSelectable(FCols, Col(), -1);
        return true;
    case VK_RIGHT:
        Target.X = NextSelectable(FCols, Col(), 1);
        return true;
    case VK_HOME:
        // Home and End move to the first or last row with Ctrl or in row-select mode, and to the
        // first or last column except in row-select mode; Ctrl+Home thus goes to the first
        // selectable cell.
        if (Ctrl || RowSelect)
            Target.Y = FirstSelectable(FRows);
        if (!RowSelect)
            Target.X = FirstSelectable(FCols);
        return true;
    case VK_END:
        if (Ctrl || RowSelect)
            Target.Y = LastSelectable(FRows);
        if (!RowSelect)
            Target.X = LastSelectable(FCols);
        return true;
    case VK_PRIOR:
    case VK_NEXT: {
        const Integer Step = Key == VK_NEXT ? 1 : -1;
        const Integer Page = std::max(VisibleRowCount(), 1);
        // Steps up to one page of selectable rows, stopping early at the end; a page is the count
        // of fully visible rows, at least 1.
        for (Integer I = 0; I < Page; ++I) {
            const Integer Next = NextSelectable(FRows, Target.Y, Step);
            if (Next == Target.Y)
                break;
            Target.Y = Next;
        }
        return true;
    }
    case VK_TAB:
        if (!FOptions.Contains(goTabs) || Ctrl || Shift.Contains(ssAlt))
            return false;
        Target = TabTarget(Shift.Contains(ssShift));
        return true;
    default:
        return false;
    }
}

void TCustomGrid::KeyDown(Word& Key, TShiftState Shift)
{
    // The base handler runs first and may clear Key through OnKeyDown, in which case the grid does
    // nothing.
    TCustomControl::KeyDown(Key, Shift);
    switch (Key) {
    case 0:
        return;
    case VK_F2:
        if (FOptions.Contains(goEditing)) {
            // Opens the editor only if the current cell can be edited.
            SetEditorMode(true);
            Key = 0;
        }
        return;
    case VK_ESCAPE:
        if (FEditorMode) {
            CancelEdit();
            Key = 0;
        }
        return;
    default:
        break;
    }
    TGridCoord Target;
    if (!NavigationTarget(Key, Shift, Target))
        return;
    if (Key == VK_PRIOR || Key == VK_NEXT) {
        const Integer Page = std::max(VisibleRowCount(), 1);
        // OnTopLeftChanged may free the grid.
        TControlGuard Guard(*this);
        // PgUp and PgDn scroll the top row by a page before the current row moves, so the page
        // turns with the cursor; MoveCurrent's scroll then adjusts if needed.
        MoveTopLeft(FCols.First, FRows.First + (Key == VK_NEXT ? Page : -Page));
        if (Guard.Gone()) {
            Key = 0;
            return;
        }
    }
    // Shift extends the selection only with goRangeSelect, and never for Tab.
    const bool Extend = Shift.Contains(ssShift) && FOptions.Contains(goRangeSelect) && Key != VK_TAB;
    MoveCurrent(Target.X, Target.Y, !Extend, true);
    Key = 0;
}

bool TCustomGrid::WantsKey(Word Key, TShiftState Shift) const
{
    switch (Key) {
    case VK_UP:
    case VK_DOWN:
    case VK_LEFT:
    case VK_RIGHT:
    case VK_HOME:
    case VK_END:
    case VK_PRIOR:
    case VK_NEXT:
        return true;
    case VK_TAB:
        return FOptions.Contains(goTabs) && !Shift.Contains(ssCtrl) && !Shift.Contains(ssAlt);
    case VK_ESCAPE:
        // Escape is kept only while the editor is open, so otherwise it reaches the form's cancel
        // handling.
        return FEditorMode;
    default:
        return false;
    }
}

void TCustomGrid::KeyPress(char& Key)
{
    TCustomControl::KeyPress(Key);
    if (Key == 0)
        return;
    // Return opens or closes the editor instead of going to the form.
    if (Key == '\r') {
        ToggleEditorByReturn();
        Key = 0;
        return;
    }
    // A typed character or backspace opens the editor on the current cell and is passed on to it.
    if (IsTypedChar(Key) || Key == '\b') {
        TypeIntoCell(String(1, Key));
        Key = 0;
    }
}

// Multi-character text input takes the same path as a typed character.
void TCustomGrid::TypeText(const String& Text)
{
    TypeIntoCell(Text);
}

// --- The in-place editor ---

bool TCustomGrid::CanEditCurrent() const
{
    // A cell can be edited only with goEditing, outside row-select mode and design time, and on a
    // selectable current cell.
    return FOptions.Contains(goEditing) && !FOptions.Contains(goRowSelect) && !IsDesigning() &&
           FCols.Selectable(Col()) && FRows.Selectable(Row());
}

bool TCustomGrid::EditorShowing() const
{
    return FEditorMode && FInplaceEdit && FInplaceEdit->Visible();
}

void TCustomGrid::SetEditorMode(bool Value)
{
    // With goEditing and goAlwaysShowEditor the editor cannot be turned off this way.
    if (!Value && FOptions.Contains(goEditing) && FOptions.Contains(goAlwaysShowEditor))
        return;
    FEditorMode = Value && CanEditCurrent();
    UpdateEditor();
}

void TCustomGrid::UpdateEditor()
{
    // FUpdatingEditor stops re-entry while OnGetEditText runs; that handler may change the grid
    // and call back into this method.
    if (IsLoading() || IsDestroying() || FUpdatingEditor)
        return;
    if (FOptions.Contains(goEditing) && FOptions.Contains(goAlwaysShowEditor))
        FEditorMode = CanEditCurrent();
    else if (FEditorMode && !CanEditCurrent())
        FEditorMode = false;
    if (!FEditorMode) {
        HideEditorWindow(true);
        return;
    }
    FUpdatingEditor = true;
    try {
        if (!FInplaceEdit) {
            FInplaceEdit = new TInplaceEdit(this);
            FInplaceEdit->SetParent(this);
        }
        const TGridCoord Current{Col(), Row()};
        // The text is read only when the editor moves to another cell, so text still in the editor
        // for the same cell is kept. FOriginalEditText keeps what Escape restores.
        if (!(FEditCell == Current)) {
            TControlGuard Guard(*this);
            const String Text = GetEditText(Current.X, Current.Y);
            if (Guard.Gone())
                return;
            FEditCell = Current;
            FOriginalEditText = Text;
            FInplaceEdit->Load(Text);
        }
    } catch (...) {
        FUpdatingEditor = false;
        throw;
    }
    FUpdatingEditor = false;
    // OnGetEditText may have closed the editor or moved the current cell.
    if (!FEditorMode || !FInplaceEdit || !(FEditCell == TGridCoord{Col(), Row()}))
        return;
    const TRect R = CellRect(Col(), Row());
    // A current cell scrolled out of view hides the editor without forgetting its cell, so
    // scrolling back shows the same text.
    if (R.IsEmpty()) {
        HideEditorWindow(false);
        return;
    }
    FInplaceEdit->SetBoundsRect(R);
    FInplaceEdit->Show();
    // The keyboard follows into the editor when the grid has it.
    if (Focused() && FInplaceEdit->CanFocus())
        FInplaceEdit->SetFocus();
}

// Forget: the editor no longer edits the cell (it reads the cell again when it opens).
void TCustomGrid::HideEditorWindow(bool Forget)
{
    if (Forget)
        FEditCell = {-1, -1};
    if (!FInplaceEdit || !FInplaceEdit->Visible())
        return;
    // Focus moves back to the grid before the editor hides, so the keyboard stays on the grid.
    if (FInplaceEdit->Focused() && CanFocus())
        SetFocus();
    FInplaceEdit->Hide();
}

void TCustomGrid::CancelEdit()
{
    if (!FEditorMode || !FInplaceEdit)
        return;
    // Restoring the original text goes through the edit's change path, so SetEditText and
    // OnSetEditText see the restored value.
    if (FEditCell.X >= 0 && FInplaceEdit->Text() != FOriginalEditText) {
        // OnSetEditText may free the grid.
        TControlGuard Guard(*this);
        FInplaceEdit->UserChangedText(FOriginalEditText);
        if (Guard.Gone())
            return;
    }
    // With goAlwaysShowEditor this leaves the editor open, now showing the restored text.
    SetEditorMode(false);
}

void TCustomGrid::ToggleEditorByReturn()
{
    // With goAlwaysShowEditor Return does nothing, since the editor cannot close.
    if (FOptions.Contains(goEditing) && !FOptions.Contains(goAlwaysShowEditor))
        SetEditorMode(!FEditorMode);
}

// A character typed on the grid opens the editor with the cell's text selected, so that the
// character replaces it; while the editor is open the character goes into it.
void TCustomGrid::TypeIntoCell(const String& Text)
{
    // Opening can fail when the cell cannot be edited or a handler closes it, and then the text is
    // dropped.
    if (!EditorShowing()) {
        if (!FOptions.Contains(goEditing))
            return;
        TControlGuard Guard(*this);
        SetEditorMode(true);
        if (Guard.Gone() || !EditorShowing())
            return;
    }
    if (Focused() && FInplaceEdit->CanFocus())
        FInplaceEdit->SetFocus();
    FInplaceEdit->TypeFromGrid(Text);
}

void TCustomGrid::EditorTextChanged()
{
    // The counts may have shrunk since the cell was loaded, so an edited cell outside the grid is
    // not written.
    if (FEditCell.X < 0 || FEditCell.X >= ColCount() || FEditCell.Y < 0 || FEditCell.Y >= RowCount())
        return;
    SetEditText(FEditCell.X, FEditCell.Y, FInplaceEdit->Text());
}

void TCustomGrid::EditorKeyPress(char& Key)
{
    // The grid's own OnKeyPress sees the editor's character first.
    TCustomControl::KeyPress(Key);
    switch (Key) {
    case '\r':
        ToggleEditorByReturn();
        Key = 0;
        break;
    // Tab and Escape are dropped here so they do not reach the edit as characters.
    case '\t':
    case '\x1b':
        Key = 0;
        break;
    default:
        break;
    }
}

void TCustomGrid::EditorKeyDown(Word& Key, TShiftState Shift)
{
    // Keys handed over by the editor run through the grid's full handling, so navigation from
    // inside the editor moves the current cell.
    KeyDown(Key, Shift);
}

void TCustomGrid::UpdateEditorText(Integer ACol, Integer ARow, const String& Value)
{
    // Only the cell held in the open editor is reloaded; the new value also becomes the text that
    // Escape restores.
    if (!FInplaceEdit || !FEditorMode || !(FEditCell == TGridCoord{ACol, ARow}))
        return;
    FOriginalEditText = Value;
    FInplaceEdit->Load(Value);
}

String TCustomGrid::GetEditText(Integer ACol, Integer ARow)
{
    // The base grid has no stored text, so the value starts empty and only OnGetEditText can fill
    // it.
    String Value;
    OnGetEditText(this, ACol, ARow, Value);
    return Value;
}

void TCustomGrid::SetEditText(Integer ACol, Integer ARow, const String& Value)
{
    OnSetEditText(this, ACol, ARow, Value);
}

// --- Mouse ---

void TCustomGrid::Click()
{
    // A press that sized, moved or hit a fixed cell is no click on a cell.
    if (FPressing && FGridState != gsSelecting)
        return;
    TCustomControl::Click();
}

// A column border can be grabbed only within the fixed rows and a row border only within the fixed
// columns. FSizingOffset keeps the distance between the press and the border so the border does
// not jump: pressed at 90 with the border at 89, offset 1.
bool TCustomGrid::StartSizing(Integer X, Integer Y)
{
    if (FOptions.Contains(goColSizing) && Y >= 0 && Y < FixedExtent(FRows)) {
        const Integer Index = SizingLineAt(FCols, X, ClientWidth());
        if (Index >= 0) {
            FGridState = gsColSizing;
            FSizingIndex = Index;
            FSizingStart = LineStart(FCols, Index, ClientWidth());
            FSizingOffset = X - (FSizingStart + FCols.Size(Index));
            return true;
        }
    }
    if (FOptions.Contains(goRowSizing) && X >= 0 && X < FixedExtent(FCols)) {
        const Integer Index = SizingLineAt(FRows, Y, ClientHeight());
        if (Index >= 0) {
            FGridState = gsRowSizing;
            FSizingIndex = Index;
            FSizingStart = LineStart(FRows, Index, ClientHeight());
            FSizingOffset = Y - (FSizingStart + FRows.Size(Index));
            return true;
        }
    }
    return false;
}

void TCustomGrid::TrackSizing(Integer X, Integer Y)
{
    const bool Columns = FGridState == gsColSizing;
    const Integer Pos = Columns ? X : Y;
    // Example: start 25, offset 1, pointer at 120 gives 120 - 1 - 25 = 94; any result below
    // MinUserSize becomes MinUserSize.
    const Integer NewSize = std::max(Pos - FSizingOffset - FSizingStart, MinUserSize);
    if (Columns)
        SetColWidths(FSizingIndex, NewSize);
    else
        SetRowHeights(FSizingIndex, NewSize);
}

bool TCustomGrid::StartMoving(const TGridCoord& Cell)
{
    // A column is dragged by its cell in a fixed row, a row by its cell in a fixed column; fixed
    // lines themselves cannot be dragged.
    if (FOptions.Contains(goColMoving) && Cell.Y < FRows.Fixed && Cell.X >= FCols.Fixed) {
        FGridState = gsColMoving;
        FMovingIndex = Cell.X;
        return true;
    }
    if (FOptions.Contains(goRowMoving) && Cell.X < FCols.Fixed && Cell.Y >= FRows.Fixed) {
        FGridState = gsRowMoving;
        FMovingIndex = Cell.Y;
        return true;
    }
    return false;
}

void TCustomGrid::FinishMoving(Integer X, Integer Y)
{
    const TGridCoord Cell = MouseCoord(X, Y);
    // The drop must land on a non-fixed line other than the dragged one; a drop outside the grid
    // gives -1 and moves nothing.
    if (FGridState == gsColMoving && Cell.X >= FCols.Fixed && Cell.X != FMovingIndex)
        MoveColumn(FMovingIndex, Cell.X);
    else if (FGridState == gsRowMoving && Cell.Y >= FRows.Fixed && Cell.Y != FMovingIndex)
        MoveRow(FMovingIndex, Cell.Y);
}

void TCustomGrid::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y)
{
    // Double clicks take no part in pressing, sizing, moving or selection.
    if (Button == mbLeft && !Shift.Contains(ssDouble)) {
        FPressing = true;
        FGridState = gsNormal;
        FPressedOnCurrent = false;
        // A press that starts sizing returns before the base call, so OnMouseDown does not fire
        // for it.
        if (StartSizing(X, Y))
            return;
        const TGridCoord Cell = MouseCoord(X, Y);
        if (Cell.X >= 0 && Cell.Y >= 0) {
            if (Cell.X < FCols.Fixed || Cell.Y < FRows.Fixed) {
                StartMoving(Cell);
            } else {
                TControlGuard Guard(*this);
                FGridState = gsSelecting;
                FPressedOnCurrent = Cell == TGridCoord{Col(), Row()};
                // A press on the current cell keeps or refreshes the editor so the release can
                // open it; a press elsewhere closes it unless it is always shown.
                if (FPressedOnCurrent)
                    UpdateEditor();
                else if (!FOptions.Contains(goAlwaysShowEditor))
                    SetEditorMode(false);
                if (Guard.Gone())
                    return;
                const bool Extend = Shift.Contains(ssShift) && FOptions.Contains(goRangeSelect);
                MoveCurrent(Cell.X, Cell.Y, !Extend, true);
                if (Guard.Gone())
                    return;
            }
        }
    }
    TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TCustomGrid::MouseMove(TShiftState Shift, Integer X, Integer Y)
{
    TControlGuard Guard(*this);
    switch (FGridState) {
    case gsColSizing:
    case gsRowSizing:
        TrackSizing(X, Y);
        break;
    case gsSelecting:
        if (FOptions.Contains(goRangeSelect)) {
            const TGridCoord Cell = MouseCoord(X, Y);
            // Dragging extends the selection from the anchor only over selectable cells; the
            // anchor stays fixed.
            if (FCols.Selectable(Cell.X) && FRows.Selectable(Cell.Y))
                MoveCurrent(Cell.X, Cell.Y, false, true);
            if (Guard.Gone())
                return;
        }
        break;
    default:
        break;
    }
    TCustomControl::MouseMove(Shift, X, Y);
}

// OnMouseUp still sees GridState() of the press.
void TCustomGrid::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y)
{
    const bool EndsPress = Button == mbLeft && FPressing;
    // The handlers fired on the way (OnGetEditText, OnColumnMoved, OnMouseUp) may free the grid.
    TControlGuard Guard(*this);
    try {
        if (EndsPress) {
            switch (FGridState) {
            case gsColSizing:
            case gsRowSizing:
                TrackSizing(X, Y);
                break;
            case gsColMoving:
            case gsRowMoving:
                FinishMoving(X, Y);
                break;
            case gsSelecting:
                // A press and release on the cell that was already current opens the editor, so a
                // second click on a cell starts editing.
                if (FPressedOnCurrent && !FEditorMode && FOptions.Contains(goEditing))
                    SetEditorMode(true);
                break;
            default:
                break;
            }
        }
        if (!Guard.Gone())
            TCustomControl::MouseUp(Button, Shift, X, Y);
    } catch (...) {
        // The press state is reset even when a handler throws, unless the grid was freed.
        if (EndsPress && !Guard.Gone())
            EndPress();
        throw;
    }
    if (EndsPress && !Guard.Gone())
        EndPress();
}

void TCustomGrid::EndPress()
{
    FPressing = false;
    FPressedOnCurrent = false;
    FGridState = gsNormal;
    FSizingIndex = -1;
    FMovingIndex = -1;
}

// --- Input from a backend's view ---

void TCustomGrid::UserSelectCell(Integer ACol, Integer ARow, bool Extend)
{
    // Input from a native view is ignored for fixed or non-selectable cells, with no exception.
    if (!FCols.Selectable(ACol) || !FRows.Selectable(ARow))
        return;
    if (!(TGridCoord{ACol, ARow} == TGridCoord{Col(), Row()}) && !FOptions.Contains(goAlwaysShowEditor))
        SetEditorMode(false);
    Extend = Extend && FOptions.Contains(goRangeSelect);
    TControlGuard Guard(*this);
    MoveCurrent(ACol, ARow, !Extend, true);
    // Click fires only for a plain selection and whenever the grid survives, whether or not the
    // move was allowed.
    if (!Extend && !Guard.Gone())
        TCustomControl::Click();
}

void TCustomGrid::UserSizedColumn(Integer ACol, Integer Width)
{
    // Out-of-range lines are ignored and sizes are held at MinUserSize or above, as with mouse
    // sizing.
    if (ACol >= 0 && ACol < ColCount())
        SetColWidths(ACol, std::max(Width, MinUserSize));
}

void TCustomGrid::UserSizedRow(Integer ARow, Integer Height)
{
    if (ARow >= 0 && ARow < RowCount())
        SetRowHeights(ARow, std::max(Height, MinUserSize));
}

void TCustomGrid::UserScrolled(Integer ATopRow, Integer ALeftCol)
{
    // The backend passes the row first; MoveTopLeft takes the column first.
    MoveTopLeft(ALeftCol, ATopRow);
}

// --- Painting ---

String TCustomGrid::CellText(Integer, Integer) const
{
    // The base grid holds no text; TStringGrid returns its cells.
    return String();
}

TGridDrawState TCustomGrid::CellState(Integer ACol, Integer ARow) const
{
    TGridDrawState State;
    // Fixed cells carry only gdFixed, never focus or selection.
    if (ACol < FCols.Fixed || ARow < FRows.Fixed) {
        State.Include(gdFixed);
        return State;
    }
    if (ACol == Col() && ARow == Row() && FocusedOrEditing())
        State.Include(gdFocused);
    if (Selection().Contains(ACol, ARow))
        State.Include(gdSelected);
    return State;
}

// The focused cell is highlighted as selected only with goDrawFocusSelected or goRowSelect;
// otherwise it shows the focus rectangle on the normal background.
void TCustomGrid::PaintCell(Integer ACol, Integer ARow, const TRect& Rect, TGridDrawState State)
{
    TCanvas* C = Canvas();
    C->SetFont(Font());
    C->Brush()->SetStyle(bsSolid);
    const bool Highlighted = State.Contains(gdSelected) &&
                             (!State.Contains(gdFocused) || FOptions.Contains(goDrawFocusSelected) ||
                              FOptions.Contains(goRowSelect));
    if (State.Contains(gdFixed)) {
        C->Brush()->SetColor(FFixedColor);
    } else if (Highlighted) {
        C->Brush()->SetColor(clHighlight);
        C->Font()->SetColor(clHighlightText);
    } else {
        C->Brush()->SetColor(Color());
    }
    // With DefaultDrawing off the background is not filled and only DrawCell paints the cell.
    if (FDefaultDrawing)
        C->FillRect(Rect);
    DrawCell(ACol, ARow, Rect, State);
    const bool EditorAlwaysShown = FOptions.Contains(goEditing) && FOptions.Contains(goAlwaysShowEditor);
    // The focus rectangle is drawn after DrawCell so handler painting cannot cover it; with the
    // editor always shown the editor marks the cell instead.
    if (FDefaultDrawing && State.Contains(gdFocused) && !FOptions.Contains(goRowSelect) && !EditorAlwaysShown)
        C->DrawFocusRect(Rect);
}

void TCustomGrid::DrawCell(Integer ACol, Integer ARow, const TRect& Rect, TGridDrawState State)
{
    OnDrawCell(this, ACol, ARow, Rect, State);
}

void TCustomGrid::Paint()
{
    const Integer ClientW = ClientWidth();
    const Integer ClientH = ClientHeight();
    const auto Cols = LinesInView(FCols, ClientW);
    const auto Rows = LinesInView(FRows, ClientH);
    auto EndOf = [this](const std::vector<std::pair<Integer, Integer>>& Lines, const TAxis& Axis) {
        return Lines.empty() ? 0 : Lines.back().second + Axis.Extent(Lines.back().first, FGridLineWidth);
    };
    // The area beyond the last drawn line is filled with the control colour in two strips, right
    // and below, without overlap.
    const Integer Right = std::min(EndOf(Cols, FCols), ClientW);
    const Integer Bottom = std::min(EndOf(Rows, FRows), ClientH);

    TCanvas* C = Canvas();
    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(Color());
    if (Right < ClientW)
        C->FillRect(Rect(Right, 0, ClientW, ClientH));
    if (Bottom < ClientH)
        C->FillRect(Rect(0, Bottom, Right, ClientH));

    const bool EditorOnTop = EditorShowing();
    for (auto [RowIndex, Top] : Rows) {
        for (auto [ColIndex, Left] : Cols) {
            const TRect R = Bounds(Left, Top, FCols.Size(ColIndex), FRows.Size(RowIndex));
            // The cell under the visible editor is skipped so painting does not cover the editor;
            // zero-size cells are skipped too.
            if (R.IsEmpty() || (EditorOnTop && FEditCell == TGridCoord{ColIndex, RowIndex}))
                continue;
            PaintCell(ColIndex, RowIndex, R, CellState(ColIndex, RowIndex));
        }
    }
    // Grid lines are drawn after every cell so no cell paints over them.
    PaintGridLines(Cols, Rows, Right, Bottom);
}

// Each line is drawn in two pieces: across the fixed lines of the other axis and across the rest,
// each with its own option and colour.
void TCustomGrid::PaintGridLines(const std::vector<std::pair<Integer, Integer>>& Cols,
                                 const std::vector<std::pair<Integer, Integer>>& Rows, Integer Right, Integer Bottom)
{
    if (FGridLineWidth <= 0)
        return;
    TCanvas* C = Canvas();
    C->Pen()->SetWidth(FGridLineWidth);
    C->Pen()->SetStyle(psSolid);
    auto Segment = [C](bool Draw, TColor Color, TPoint From, TPoint To) {
        // Segments of zero or negative length and disabled segments are skipped.
        if (!Draw || (From.X >= To.X && From.Y >= To.Y))
            return;
        C->Pen()->SetColor(Color);
        C->MoveTo(From.X, From.Y);
        C->LineTo(To.X, To.Y);
    };
    const Integer FixedBottom = std::min(FixedExtent(FRows), Bottom);
    const Integer FixedRight = std::min(FixedExtent(FCols), Right);
    const bool FixedVert = FOptions.Contains(goFixedVertLine);
    const bool FixedHorz = FOptions.Contains(goFixedHorzLine);
    // The pen is centred on the gap after each line. Example: width 3 gives offset 1, so a line
    // ending at pixel 88 gets its grid line drawn at 89, covering 88 to 90.
    const Integer Offset = FGridLineWidth / 2;
    for (auto [Index, Start] : Cols) {
        const Integer X = Start + FCols.Size(Index) + Offset;
        const bool FixedCol = Index < FCols.Fixed;
        Segment(FixedVert, FixedLineColor, {X, 0}, {X, FixedBottom});
        Segment(FixedCol ? FixedVert : FOptions.Contains(goVertLine), FixedCol ? FixedLineColor : NormalLineColor,
                {X, FixedBottom}, {X, Bottom});
    }
    for (auto [Index, Start] : Rows) {
        const Integer Y = Start + FRows.Size(Index) + Offset;
        const bool FixedRow = Index < FRows.Fixed;
        Segment(FixedHorz, FixedLineColor, {0, Y}, {FixedRight, Y});
        Segment(FixedRow ? FixedHorz : FOptions.Contains(goHorzLine), FixedRow ? FixedLineColor : NormalLineColor,
                {FixedRight, Y}, {Right, Y});
    }
}

// --- TStringGrid's line lists ---

class TStringGridStrings : public TStrings {
    // A TStrings over one column (FColumn true, one line per row) or one row (one line per column)
    // that reads and writes the grid's cells directly; its count follows the grid and it cannot
    // grow or shrink.
    VCL_CLASS(TStringGridStrings, TStrings)
public:
    TStringGridStrings(TStringGrid& Grid, bool Column, Integer Index) : FGrid(Grid), FColumn(Column), FIndex(Index) {}

    void Put(Integer Index, const String& S) override
    {
        CheckLine(Index);
        FGrid.SetCells(CellCol(Index), CellRow(Index), S);
    }
    void PutObject(Integer Index, TObject* Obj) override
    {
        CheckLine(Index);
        FGrid.SetObjects(CellCol(Index), CellRow(Index), Obj);
    }
    void Insert(Integer, const String&) override { throw EInvalidGridOperation(CannotInsertOrDelete); }
    void Delete(Integer) override { throw EInvalidGridOperation(CannotInsertOrDelete); }
    void Clear() override { Fill({}, {}); }
    void Assign(TPersistent* Source) override
    {
        // Any TStrings source copies both texts and objects cell by cell; assigning the view to
        // itself does nothing.
        auto* Lines = dynamic_cast<TStrings*>(Source);
        if (!Lines) {
            TStrings::Assign(Source);
            return;
        }
        if (Lines == this)
            return;
        std::vector<TObject*> Objects;
        for (Integer I = 0; I < Lines->Count(); ++I)
            Objects.push_back(Lines->Objects(I));
        Fill(Lines->ToVector(), Objects);
    }
    // Bumps the change stamp so the view counts as changed after its cells changed through the
    // grid.
    void Touch() { IncrementChangeStamp(); }

protected:
    String Get(Integer Index) const override
    {
        CheckLine(Index);
        return FGrid.Cells(CellCol(Index), CellRow(Index));
    }
    Integer GetCount() const override { return FColumn ? FGrid.RowCount() : FGrid.ColCount(); }
    TObject* GetObject(Integer Index) const override
    {
        CheckLine(Index);
        return FGrid.Objects(CellCol(Index), CellRow(Index));
    }
    // Updates of the view map onto the grid's batching, so a Fill repaints once at the end.
    void SetUpdateState(bool Updating) override
    {
        if (Updating)
            FGrid.BeginUpdate();
        else
            FGrid.EndUpdate();
    }
    void ReplaceLines(const std::vector<String>& Lines) override { Fill(Lines, {}); }

private:
    Integer CellCol(Integer Line) const { return FColumn ? FIndex : Line; }
    Integer CellRow(Integer Line) const { return FColumn ? Line : FIndex; }
    void CheckLine(Integer Line) const
    {
        if (Line < 0 || Line >= GetCount())
            RaiseIndexError(Line);
    }
    // Writes the lines in order, emptying the cells beyond them; lines beyond the grid are dropped.
    void Fill(const std::vector<String>& Lines, const std::vector<TObject*>& Objects)
    {
        // Every cell of the line is written, so shorter input empties the rest and longer input is
        // cut at the grid's edge.
        TUpdateScope<TStrings> Scope(*this);
        const Integer Count = GetCount();
        for (Integer I = 0; I < Count; ++I) {
            const std::size_t Line = static_cast<std::size_t>(I);
            Put(I, Line < Lines.size() ? Lines[Line] : String());
            PutObject(I, Line < Objects.size() ? Objects[Line] : nullptr);
        }
    }

    TStringGrid& FGrid;
    bool FColumn;
    Integer FIndex;
};

VCL_IMPLEMENT_CLASS(TStringGridStrings);
void TStringGridStrings::DeclareProperties(TClassInfo&) {}

// --- TStringGrid ---

TStringGrid::TStringGrid(TComponent* AOwner) : TDrawGrid(AOwner)
{
    // One empty row vector per row; a row's cells are stored only once one is written.
    FData.resize(RowCount());
}

TStringGrid::~TStringGrid() = default;

void TStringGrid::CheckCell(Integer ACol, Integer ARow) const
{
    if (ACol < 0 || ACol >= ColCount() || ARow < 0 || ARow >= RowCount())
        throw EInvalidGridOperation(IndexOutOfRange);
}

const TStringGrid::TCell* TStringGrid::CellIfStored(Integer ACol, Integer ARow) const
{
    // Rows are stored only as far as written, so a column beyond a row's stored length is an empty
    // cell. ARow must already be checked.
    const auto& RowData = FData[ARow];
    return static_cast<std::size_t>(ACol) < RowData.size() ? &RowData[ACol] : nullptr;
}

TStringGrid::TCell& TStringGrid::CellForWrite(Integer ACol, Integer ARow)
{
    auto& RowData = FData[ARow];
    // The first write past a row's stored end grows it to the full column count, not just to ACol.
    if (static_cast<std::size_t>(ACol) >= RowData.size())
        RowData.resize(ColCount());
    return RowData[ACol];
}

String TStringGrid::Cells(Integer ACol, Integer ARow) const
{
    CheckCell(ACol, ARow);
    const TCell* Cell = CellIfStored(ACol, ARow);
    return Cell ? Cell->Text : String();
}

void TStringGrid::SetCells(Integer ACol, Integer ARow, const String& Value)
{
    CheckCell(ACol, ARow);
    const TCell* Existing = CellIfStored(ACol, ARow);
    // Writing empty text into an unstored cell is a no-op that stores nothing.
    if (Existing ? Existing->Text == Value : Value.empty())
        return;
    CellForWrite(ACol, ARow).Text = Value;
    TouchViews(ACol, ARow);
    // Text that came from the editor is not loaded back into it, which would reset its caret and
    // selection.
    if (!FWritingFromEditor)
        UpdateEditorText(ACol, ARow, Value);
    CellChanged(ACol, ARow);
}

std::string_view TStringGrid::CellView(Integer ACol, Integer ARow) const
{
    CheckCell(ACol, ARow);
    const TCell* Cell = CellIfStored(ACol, ARow);
    // The view points into the stored text and is empty for an unstored cell.
    return Cell ? std::string_view(Cell->Text) : std::string_view();
}

TObject* TStringGrid::Objects(Integer ACol, Integer ARow) const
{
    CheckCell(ACol, ARow);
    const TCell* Cell = CellIfStored(ACol, ARow);
    return Cell ? Cell->Object : nullptr;
}

void TStringGrid::SetObjects(Integer ACol, Integer ARow, TObject* Value)
{
    CheckCell(ACol, ARow);
    const TCell* Existing = CellIfStored(ACol, ARow);
    if ((Existing ? Existing->Object : nullptr) == Value)
        return;
    CellForWrite(ACol, ARow).Object = Value;
    TouchViews(ACol, ARow);
}

String TStringGrid::CellText(Integer ACol, Integer ARow) const
{
    return Cells(ACol, ARow);
}

TStringGridStrings* TStringGrid::View(bool Column, Integer Index) const
{
    // Views are made on first request and kept per index, so repeated calls for one index return
    // the same object. The const_cast is needed because a view writes cells through the grid.
    if (Index < 0 || Index >= (Column ? ColCount() : RowCount()))
        throw EInvalidGridOperation(IndexOutOfRange);
    auto& Views = Column ? FColViews : FRowViews;
    auto& Slot = Views[Index];
    if (!Slot)
        Slot.reset(new TStringGridStrings(const_cast<TStringGrid&>(*this), Column, Index));
    return Slot.get();
}

TStrings* TStringGrid::Cols(Integer Index) const
{
    return View(true, Index);
}

void TStringGrid::SetCols(Integer Index, TStrings* Value)
{
    // Copies the source's lines into the column's cells; the view itself stays the grid's.
    View(true, Index)->Assign(Value);
}

TStrings* TStringGrid::Rows(Integer Index) const
{
    return View(false, Index);
}

void TStringGrid::SetRows(Integer Index, TStrings* Value)
{
    View(false, Index)->Assign(Value);
}

void TStringGrid::TouchViews(Integer ACol, Integer ARow)
{
    // Only the views of the changed cell's column and row are marked.
    if (auto It = FColViews.find(ACol); It != FColViews.end())
        It->second->Touch();
    if (auto It = FRowViews.find(ARow); It != FRowViews.end())
        It->second->Touch();
}

void TStringGrid::TouchAllViews()
{
    for (auto& Entry : FColViews)
        Entry.second->Touch();
    for (auto& Entry : FRowViews)
        Entry.second->Touch();
}

void TStringGrid::DrawCell(Integer ACol, Integer ARow, const TRect& Rect, TGridDrawState State)
{
    // The text is inset two pixels and drawn before OnDrawCell, so a handler can paint over it.
    if (DefaultDrawing())
        Canvas()->TextRect(Rect, Rect.Left + 2, Rect.Top + 2, Cells(ACol, ARow));
    TDrawGrid::DrawCell(ACol, ARow, Rect, State);
}

String TStringGrid::GetEditText(Integer ACol, Integer ARow)
{
    // The handler starts from the cell's text and may replace it.
    String Value = Cells(ACol, ARow);
    OnGetEditText(this, ACol, ARow, Value);
    return Value;
}

void TStringGrid::SetEditText(Integer ACol, Integer ARow, const String& Value)
{
    {
        // FWritingFromEditor is held only for SetCells, so OnSetEditText runs after the cell
        // already holds the new text.
        TValueScope<bool> Writing(FWritingFromEditor, true);
        SetCells(ACol, ARow, Value);
    }
    TDrawGrid::SetEditText(ACol, ARow, Value);
}

void TStringGrid::ColumnMoved(Integer FromIndex, Integer ToIndex)
{
    // Rows must reach past both indices before the rotate. Example: moving column 1 to 4 in a row
    // storing 3 cells grows it to 5; a row storing only column 0 holds nothing that moves and is
    // skipped.
    const std::size_t Needed = static_cast<std::size_t>(std::max(FromIndex, ToIndex)) + 1;
    const std::size_t Touched = static_cast<std::size_t>(std::min(FromIndex, ToIndex));
    for (auto& RowData : FData) {
        // A row that stores nothing from the first moved column on has only empty cells to move.
        if (RowData.size() <= Touched)
            continue;
        if (RowData.size() < Needed)
            RowData.resize(Needed);
        MoveElement(RowData, FromIndex, ToIndex);
    }
    TouchAllViews();
    TDrawGrid::ColumnMoved(FromIndex, ToIndex);
}

void TStringGrid::RowMoved(Integer FromIndex, Integer ToIndex)
{
    // Whole row vectors move, with any short rows left as they are.
    MoveElement(FData, FromIndex, ToIndex);
    TouchAllViews();
    TDrawGrid::RowMoved(FromIndex, ToIndex);
}

// The cell the editor shows has other contents now.
void TStringGrid::RowsArranged(Integer FirstRow, const std::vector<Integer>& Order)
{
    ArrangeElements(FData, FirstRow, Order);
    TouchAllViews();
    const TGridCoord Editing = EditingCell();
    if (Editing.Y >= FirstRow && Editing.Y < FirstRow + static_cast<Integer>(Order.size()))
        UpdateEditorText(Editing.X, Editing.Y, Cells(Editing.X, Editing.Y));
    TDrawGrid::RowsArranged(FirstRow, Order);
}

void TStringGrid::ExchangeCells(TCellRows& Rows)
{
    // The replacement must have one vector per row; after the swap the caller holds the old data.
    if (Rows.size() != static_cast<std::size_t>(RowCount()))
        throw EInvalidGridOperation(IndexOutOfRange);
    FData.swap(Rows);
    for (auto& RowData : FData)
        if (RowData.size() > static_cast<std::size_t>(ColCount()))
            RowData.resize(ColCount());
    TouchAllViews();
    const TGridCoord Editing = EditingCell();
    if (Editing.X >= 0 && Editing.Y >= 0)
        UpdateEditorText(Editing.X, Editing.Y, Cells(Editing.X, Editing.Y));
    GridChanged(pcState);
}

void TStringGrid::SizeChanged(Integer OldColCount, Integer OldRowCount)
{
    FData.resize(RowCount());
    // A grid cut down to a small part of its rows gives their array back.
    if (FData.capacity() > 4 * FData.size())
        FData.shrink_to_fit();
    // Rows are trimmed only when columns are removed; added columns stay unstored until written.
    if (ColCount() < OldColCount)
        for (auto& RowData : FData)
            if (RowData.size() > static_cast<std::size_t>(ColCount()))
                RowData.resize(ColCount());
    TouchAllViews();
    TDrawGrid::SizeChanged(OldColCount, OldRowCount);
}
