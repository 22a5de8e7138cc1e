// Grids: tables of cells. TCustomGrid lays out columns and rows, keeps the current cell and the
// selection, scrolls, lets the user size and move columns and rows, and runs the in-place editor;
// TDrawGrid leaves the cells' contents to the program (OnDrawCell); TStringGrid holds a string and
// an object per cell; TInplaceEdit is the edit that the grid shows over the current cell.
//
// Geometry, in client coordinates (the client area lies inside the border). Column c occupies
// ColWidths(c) pixels followed by GridLineWidth pixels of grid line; a column whose width is
// negative (-1) is hidden: it occupies nothing, is not drawn, cannot become current and keyboard
// navigation skips it; a column of width 0 takes only its grid line and cannot become current
// either. Rows likewise with RowHeights. The fixed columns and rows stay in place; the others
// scroll, LeftCol and TopRow being the first in view. A grid may consist of fixed rows (or
// columns) only: it then has no current cell to move (Row is the last fixed row). The client area
// is the room inside the border less the scroll bars the grid shows (ShownScrollBars): a bar that
// ScrollBars allows shows while its lines do not fit, at the system's scroll bar size
// (GetSystemMetrics), along the right and bottom edges; so the cells in view, VisibleColCount,
// VisibleRowCount and the largest TopRow and LeftCol leave the last row and column fully visible.
//
// Mouse: a left press on a non-fixed cell makes it current (Shift extends with goRangeSelect), a
// drag extends the selection with goRangeSelect, and the release fires OnClick. A press on a
// column border inside the fixed rows sizes that column with goColSizing (a row border inside the
// fixed columns with goRowSizing); a press on a fixed header with goColMoving / goRowMoving drags
// that column or row to where it is released. A press that starts sizing fires no OnMouseDown and
// its release no OnClick, so handlers that treat a press and release in the header as a header
// click never see a sizing drag as one; during OnMouseUp, GridState() still tells what the press
// did (gsColSizing after a sizing drag). A press on a fixed cell fires no OnClick.
//
// Editing (goEditing): F2, Return, a typed character or a click on the current cell opens the
// in-place editor on the current cell; its text is GetEditText (the cell's, then OnGetEditText),
// and a typed character replaces it. Every change in the editor is written back at once
// (SetEditText: into the cell, then OnSetEditText). Return closes the editor; Escape puts the text
// back as it was when the editor opened (reported like any change) and closes it; the arrow, page
// and Tab keys move to another cell with the editor still open there. A press on another cell
// closes it. Keys typed in the editor reach the grid's OnKeyPress first, and the keys that the
// editor hands to the grid (Up, Down, PgUp, PgDn, Tab, Escape, Left/Right at the ends of the
// text) its OnKeyDown, with the grid as Sender.
//
// The backend's view of a grid (a model/view table in the Qt backend) reads the state:
//   ColCount, RowCount, FixedCols, FixedRows, ColWidths, RowHeights (negative: hidden),
//   GridLineWidth, Options, Col, Row, Selection, TopRow, LeftCol, Color, FixedColor, Font,
//   ShownScrollBars() for the scroll bars to show (at the system's size, so that its view has the
//   grid's client size), and CellText(c, r) for the text of a cell;
// and paints each cell it shows by lending Canvas() its device and calling PaintCell(c, r, Rect,
// State): the default drawing and the program's OnDrawCell, exactly as Paint() does for the
// headless backend (which also draws the grid lines and the background around the cells). The
// in-place editor is an ordinary child edit with its own peer (bounds, visibility, text). The
// user's actions come back through
//   UserSelectCell(c, r, Extend)   a click on a cell (or a drag with Extend)
//   UserSizedColumn(c, Width)      a column border dragged; UserSizedRow(r, Height) likewise
//   UserScrolled(TopRow, LeftCol)  the scroll bars moved (with goThumbTracking while the thumb is
//                                  dragged, else when it is released)
//   the editor's UserChangedText   text typed into the in-place editor
// or through the Handle... input methods of every control (mouse and keys in client coordinates).
// The grid reports to its peer: pcItems when the structure changed (counts, fixed counts, widths,
// heights, moved or deleted lines, options, default sizes), pcSelection when the current cell or
// the selection changed, pcScroll when TopRow or LeftCol changed, pcState when cell contents
// changed (after invalidating the cell's area), pcColor for FixedColor, pcBorder for BorderStyle
// and ScrollBars. Between BeginUpdate and EndUpdate nothing is reported; EndUpdate reports each
// kind of change once and invalidates the whole grid, so filling 10,000 rows costs one refresh.
#pragma once

#include "vcl/StdCtrls.h"
#include "vcl/StringList.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

// "Grid index out of range", "Fixed column count must be less than column count" ...
VCL_EXCEPTION(EInvalidGridOperation, Exception);

VCL_ENUM(TGridOption, goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRangeSelect, goDrawFocusSelected,
         goRowSizing, goColSizing, goRowMoving, goColMoving, goEditing, goTabs, goRowSelect, goAlwaysShowEditor,
         goThumbTracking)
VCL_SET(TGridOptions, TGridOption)
VCL_ENUM(TGridDrawStateItem, gdSelected, gdFocused, gdFixed)
VCL_SET(TGridDrawState, TGridDrawStateItem)
// What the mouse press in progress does.
VCL_ENUM(TGridState, gsNormal, gsSelecting, gsRowSizing, gsColSizing, gsRowMoving, gsColMoving)

inline constexpr TGridOptions DefaultGridOptions{goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine,
                                                 goRangeSelect};

// A cell: X is the column, Y the row.
struct TGridCoord {
    Integer X = 0;
    Integer Y = 0;
    bool operator==(const TGridCoord&) const = default;
};

// A block of cells, both corners included.
struct TGridRect {
    Integer Left = 0;
    Integer Top = 0;
    Integer Right = 0;
    Integer Bottom = 0;
    TGridCoord TopLeft() const { return {Left, Top}; }
    TGridCoord BottomRight() const { return {Right, Bottom}; }
    bool Contains(Integer ACol, Integer ARow) const
    {
        return ACol >= Left && ACol <= Right && ARow >= Top && ARow <= Bottom;
    }
    bool operator==(const TGridRect&) const = default;
};

VCL_EVENT(TDrawCellEvent, TObject*, Integer, Integer, TRect, TGridDrawState);
VCL_EVENT(TSelectCellEvent, TObject*, Integer, Integer, bool&);
VCL_EVENT(TGetEditEvent, TObject*, Integer, Integer, String&);
VCL_EVENT(TSetEditEvent, TObject*, Integer, Integer, const String&);
VCL_EVENT(TMovedEvent, TObject*, Integer, Integer);

// Registers the classes of this unit with the class registry (a static library would otherwise
// drop the object file that nothing references).
void RegisterGrids();

class TCustomGrid;

// The edit over the current cell. The grid owns it and creates it the first time it edits; it is
// not streamed. Sending it keys (HandleKeyDown, HandleTypeText) edits the cell.
class TInplaceEdit : public TCustomEdit {
    VCL_CLASS(TInplaceEdit, TCustomEdit)
public:
    // The grid is the owner (and becomes the parent when the grid shows the editor).
    explicit TInplaceEdit(TComponent* AOwner);
    TCustomGrid* Grid() const { return FGrid; }

protected:
    void Change() override;
    void KeyDown(Word& Key, TShiftState Shift) override;
    void KeyPress(char& Key) override;
    bool WantsKey(Word Key, TShiftState Shift) const override;

private:
    friend class TCustomGrid;
    // Shows a cell's text, all selected, without reporting it as an edit.
    void Load(const String& Value);
    // A character (or a UTF-8 sequence) that the grid received while editing: edited in as typed,
    // without offering it to the grid again.
    void TypeFromGrid(const String& Text);
    // Whether a key belongs to the grid rather than to the text.
    bool KeyForGrid(Word Key, TShiftState Shift) const;
    TCustomGrid* FGrid = nullptr;
    bool FLoading = false;
};

namespace grids_detail {
// One dimension of a grid: its columns or its rows.
struct TAxis {
    Integer Count = 5;
    Integer Fixed = 1;
    Integer DefaultSize = 0;
    // The size of each line; empty while every line has DefaultSize (rows of a large grid).
    std::vector<Integer> Sizes;
    // The first scrollable line in view (LeftCol, TopRow).
    Integer First = 1;
    // The current line (Col, Row) and the other end of the selection.
    Integer Current = 1;
    Integer Anchor = 1;

    Integer Size(Integer Index) const { return Sizes.empty() ? DefaultSize : Sizes[Index]; }
    // Pixels taken by line Index and its grid line; a hidden line takes none.
    Integer Extent(Integer Index, Integer LineWidth) const
    {
        Integer S = Size(Index);
        return S < 0 ? 0 : S + LineWidth;
    }
    // A line the current cell may be on: not fixed and with room for a cell.
    bool Selectable(Integer Index) const { return Index >= Fixed && Index < Count && Size(Index) > 0; }
    bool HasScrollable() const { return Count > Fixed; }
};
} // namespace grids_detail

class TCustomGrid : public TCustomControl {
    VCL_CLASS(TCustomGrid, TCustomControl)
public:
    explicit TCustomGrid(TComponent* AOwner);
    ~TCustomGrid() override;

    // --- Structure ---
    Integer ColCount() const { return FCols.Count; }
    // At least 1; fewer columns than FixedCols reduce FixedCols.
    void SetColCount(Integer Value);
    Integer RowCount() const { return FRows.Count; }
    void SetRowCount(Integer Value);
    Integer FixedCols() const { return FCols.Fixed; }
    // 0 to ColCount (EInvalidGridOperation otherwise).
    void SetFixedCols(Integer Value);
    Integer FixedRows() const { return FRows.Fixed; }
    void SetFixedRows(Integer Value);
    Integer ColWidths(Integer Index) const;
    void SetColWidths(Integer Index, Integer Value);
    Integer RowHeights(Integer Index) const;
    void SetRowHeights(Integer Index, Integer Value);
    // Setting a default size gives every column (row) that size.
    Integer DefaultColWidth() const { return FCols.DefaultSize; }
    void SetDefaultColWidth(Integer Value);
    Integer DefaultRowHeight() const { return FRows.DefaultSize; }
    void SetDefaultRowHeight(Integer Value);
    Integer GridLineWidth() const { return FGridLineWidth; }
    void SetGridLineWidth(Integer Value);
    TGridOptions Options() const { return FOptions; }
    void SetOptions(TGridOptions Value);
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle Value);
    TScrollStyle ScrollBars() const { return FScrollBars; }
    void SetScrollBars(TScrollStyle Value);
    TColor FixedColor() const { return FFixedColor; }
    void SetFixedColor(TColor Value);
    bool DefaultDrawing() const { return FDefaultDrawing; }
    void SetDefaultDrawing(bool Value);

    // Moving a line keeps the current cell on the line it was on; each fires ColumnMoved /
    // RowMoved (OnColumnMoved, OnRowMoved).
    void MoveColumn(Integer FromIndex, Integer ToIndex);
    void MoveRow(Integer FromIndex, Integer ToIndex);
    // Moves the line to the end and drops it; the last remaining line cannot be deleted.
    void DeleteColumn(Integer ACol);
    void DeleteRow(Integer ARow);
    // Puts Order.size() rows from FirstRow in a new order, in one step however many they are: row
    // FirstRow + I takes what row FirstRow + Order[I] held (its cells and height). The current
    // cell and the selection stay where they are. EInvalidGridOperation when the rows lie outside
    // the grid or Order is not a permutation of 0 .. Order.size() - 1.
    void ArrangeRows(Integer FirstRow, const std::vector<Integer>& Order);

    // --- Current cell and selection ---
    Integer Col() const { return FCols.Current; }
    // Makes the cell current when OnSelectCell allows it; a fixed or hidden cell is refused. The
    // cell is scrolled into view. EInvalidGridOperation for an index outside the grid.
    void SetCol(Integer Value);
    Integer Row() const { return FRows.Current; }
    void SetRow(Integer Value);
    // The selected block: from the current cell to the anchor (whole rows with goRowSelect).
    TGridRect Selection() const;
    // Selects a block without asking OnSelectCell; its top-left cell becomes current.
    void SetSelection(const TGridRect& Value);

    // --- Scrolling ---
    Integer TopRow() const { return FRows.First; }
    // Kept between FixedRows and the top row that shows the last row at the bottom; a change
    // fires OnTopLeftChanged.
    void SetTopRow(Integer Value);
    Integer LeftCol() const { return FCols.First; }
    void SetLeftCol(Integer Value);
    // Scrollable columns (rows) fully in view from LeftCol (TopRow).
    Integer VisibleColCount() const;
    Integer VisibleRowCount() const;

    // --- Geometry ---
    // The cell's area without its grid lines; empty when the cell is hidden or out of view.
    TRect CellRect(Integer ACol, Integer ARow) const;
    // The cell at a client point; -1 for a coordinate outside the columns (rows).
    TGridCoord MouseCoord(Integer X, Integer Y) const;
    void MouseToCell(Integer X, Integer Y, Integer& ACol, Integer& ARow) const;
    TRect ClientRect() const override;
    TPoint ClientOrigin() const override;
    struct TScrollBarsShown {
        bool Horizontal = false;
        bool Vertical = false;
    };
    // The scroll bars the grid shows now; the client area leaves room for them.
    TScrollBarsShown ShownScrollBars() const;

    // --- Editing ---
    bool EditorMode() const { return FEditorMode; }
    // Opens (or closes) the in-place editor on the current cell; opening needs goEditing without
    // goRowSelect and a current cell. goAlwaysShowEditor keeps it open.
    void SetEditorMode(bool Value);
    // The editor, once the grid has edited; null before.
    TInplaceEdit* InplaceEditor() const { return FInplaceEdit; }

    // --- Painting ---
    // Paints one cell on Canvas(), whose device the caller has set: the background (fixed colour,
    // selection highlight or Color) and the default contents when DefaultDrawing, then
    // OnDrawCell, then the focus rectangle of the focused cell.
    void PaintCell(Integer ACol, Integer ARow, const TRect& Rect, TGridDrawState State);
    // The state PaintCell gets for a cell.
    TGridDrawState CellState(Integer ACol, Integer ARow) const;
    // Paints the cells in view, the grid lines and the background around them.
    void Paint() override;
    // The text of a cell as the grid shows it; the default has none.
    virtual String CellText(Integer ACol, Integer ARow) const;
    void InvalidateCell(Integer ACol, Integer ARow);
    void InvalidateCol(Integer ACol);
    void InvalidateRow(Integer ARow);

    // Nested; the peer hears of the changes made in between once, at the outer EndUpdate.
    void BeginUpdate();
    void EndUpdate();

    // What the mouse press in progress does; gsNormal when none is.
    TGridState GridState() const { return FGridState; }

    // Fires OnClick, except at the release of a press that sized or moved lines or hit a fixed cell.
    void Click() override;

    // --- Input from a backend's view ---
    // A click on a cell (makes it current, fires OnClick) or, with Extend, a drag or Shift+click
    // that extends the selection to it.
    void UserSelectCell(Integer ACol, Integer ARow, bool Extend = false);
    void UserSizedColumn(Integer ACol, Integer Width);
    void UserSizedRow(Integer ARow, Integer Height);
    void UserScrolled(Integer ATopRow, Integer ALeftCol);

    TDrawCellEvent OnDrawCell;
    TSelectCellEvent OnSelectCell;
    TGetEditEvent OnGetEditText;
    TSetEditEvent OnSetEditText;
    TMovedEvent OnColumnMoved;
    TMovedEvent OnRowMoved;
    TNotifyEvent OnTopLeftChanged;

protected:
    // Whether the cell may become current: selectable, then OnSelectCell.
    virtual bool SelectCell(Integer ACol, Integer ARow);
    // Paints the cell's contents; the default fires OnDrawCell.
    virtual void DrawCell(Integer ACol, Integer ARow, const TRect& Rect, TGridDrawState State);
    // The text the editor opens with: OnGetEditText with an empty text here.
    virtual String GetEditText(Integer ACol, Integer ARow);
    // An edit made in the editor: fires OnSetEditText.
    virtual void SetEditText(Integer ACol, Integer ARow, const String& Value);
    // A line moved (the data of descendants moves here); fire OnColumnMoved / OnRowMoved.
    virtual void ColumnMoved(Integer FromIndex, Integer ToIndex);
    virtual void RowMoved(Integer FromIndex, Integer ToIndex);
    // Rows were put in a new order (ArrangeRows): descendants reorder their data.
    virtual void RowsArranged(Integer FirstRow, const std::vector<Integer>& Order);
    // ColCount or RowCount changed from the old values (descendants resize their data).
    virtual void SizeChanged(Integer OldColCount, Integer OldRowCount);
    virtual void ColWidthsChanged();
    virtual void RowHeightsChanged();
    // TopRow or LeftCol changed: fires OnTopLeftChanged.
    virtual void TopLeftChanged();
    // Tells the peer, or remembers the change until EndUpdate.
    void GridChanged(TPeerChange What);
    // A cell's contents changed: its area is invalidated and the peer told (pcState).
    void CellChanged(Integer ACol, Integer ARow);
    // The cell the editor shows, or (-1, -1).
    TGridCoord EditingCell() const { return FEditCell; }
    // Shows a new text in the editor when it shows that cell (the cell changed from code).
    void UpdateEditorText(Integer ACol, Integer ARow, const String& Value);

    void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
    void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
    void KeyDown(Word& Key, TShiftState Shift) override;
    void KeyPress(char& Key) override;
    void TypeText(const String& Text) override;
    bool WantsKey(Word Key, TShiftState Shift) const override;
    void BoundsChanged() override;
    void Loaded() override;
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    friend class TInplaceEdit;
    using TAxis = grids_detail::TAxis;

    static void CheckIndex(const TAxis& Axis, Integer Index);
    Integer BorderSize() const;
    // Whether the lines of the axis take more than Room pixels.
    bool Overflows(const TAxis& Axis, Integer Room) const;
    Integer ClientExtent(bool Columns) const;
    // Pixel start of a line in view, or -1.
    Integer LineStart(const TAxis& Axis, Integer Index, Integer ClientSize) const;
    Integer LineAt(const TAxis& Axis, Integer Pos, Integer ClientSize) const;
    Integer FixedExtent(const TAxis& Axis) const;
    // The line whose far border is under Pos (for sizing), or -1.
    Integer SizingLineAt(const TAxis& Axis, Integer Pos, Integer ClientSize) const;
    Integer MaxFirst(const TAxis& Axis, Integer ClientSize) const;
    Integer FirstShowing(const TAxis& Axis, Integer Index, Integer ClientSize) const;
    Integer FullyVisibleCount(const TAxis& Axis, Integer ClientSize) const;
    // The lines in view, fixed ones first, with their pixel starts.
    std::vector<std::pair<Integer, Integer>> LinesInView(const TAxis& Axis, Integer ClientSize) const;
    // Puts Current, Anchor and First back inside the axis after its counts or sizes changed.
    void NormaliseAxis(TAxis& Axis, Integer ClientSize);
    void SetCount(TAxis& Axis, Integer Value);
    void SetFixed(TAxis& Axis, Integer Value, const char* TooBigMessage);
    // Returns whether the size changed.
    bool SetLineSize(TAxis& Axis, Integer Index, Integer Value);
    void MoveLine(TAxis& Axis, Integer FromIndex, Integer ToIndex);
    void DeleteLine(TAxis& Axis, Integer Index);
    void StructureChanged();

    // Makes a cell current (the anchor too unless extending); false when refused.
    bool MoveCurrent(Integer ACol, Integer ARow, bool MoveAnchor, bool Show);
    void ScrollInView(Integer ACol, Integer ARow);
    void MoveTopLeft(Integer ALeftCol, Integer ATopRow);
    bool FocusedOrEditing() const;
    // The cell a navigation key leads to; false when the key is not one.
    bool NavigationTarget(Word Key, TShiftState Shift, TGridCoord& Target) const;
    Integer NextSelectable(const TAxis& Axis, Integer From, Integer Step) const;
    Integer FirstSelectable(const TAxis& Axis) const;
    Integer LastSelectable(const TAxis& Axis) const;
    TGridCoord TabTarget(bool Backward) const;

    // --- The in-place editor ---
    bool CanEditCurrent() const;
    bool EditorShowing() const;
    // Opens, moves, reloads or hides the editor to match EditorMode and the current cell.
    void UpdateEditor();
    void HideEditorWindow(bool Forget);
    void CancelEdit();
    void ToggleEditorByReturn();
    // A character typed while the grid (not the editor) has the keyboard.
    void TypeIntoCell(const String& Text);
    void EditorTextChanged();
    // A character typed in the editor, offered to the grid first (OnKeyPress, Return).
    void EditorKeyPress(char& Key);
    void EditorKeyDown(Word& Key, TShiftState Shift);

    // --- Mouse gestures ---
    bool StartSizing(Integer X, Integer Y);
    void TrackSizing(Integer X, Integer Y);
    bool StartMoving(const TGridCoord& Cell);
    void FinishMoving(Integer X, Integer Y);
    void EndPress();

    // --- Painting ---
    void PaintGridLines(const std::vector<std::pair<Integer, Integer>>& Cols,
                        const std::vector<std::pair<Integer, Integer>>& Rows, Integer Right, Integer Bottom);

    TAxis FCols;
    TAxis FRows;
    Integer FGridLineWidth = 1;
    TGridOptions FOptions = DefaultGridOptions;
    TBorderStyle FBorderStyle = bsSingle;
    TScrollStyle FScrollBars = ssBoth;
    TColor FFixedColor = clBtnFace;
    bool FDefaultDrawing = true;

    bool FEditorMode = false;
    TInplaceEdit* FInplaceEdit = nullptr;
    TGridCoord FEditCell{-1, -1};
    String FOriginalEditText;
    bool FUpdatingEditor = false;

    TGridState FGridState = gsNormal;
    // A left-button press is in progress (between MouseDown and MouseUp).
    bool FPressing = false;
    // The press hit the cell that was current already (a click there opens the editor).
    bool FPressedOnCurrent = false;
    Integer FSizingIndex = -1;
    Integer FSizingStart = 0;
    Integer FSizingOffset = 0;
    Integer FMovingIndex = -1;

    Integer FUpdateCount = 0;
    std::uint32_t FPendingChanges = 0;
};

class TDrawGrid : public TCustomGrid {
    VCL_CLASS(TDrawGrid, TCustomGrid)
public:
    using TCustomGrid::TCustomGrid;
};

class TStringGridStrings;

class TStringGrid : public TDrawGrid {
    VCL_CLASS(TStringGrid, TDrawGrid)
public:
    explicit TStringGrid(TComponent* AOwner);
    ~TStringGrid() override;

    // EInvalidGridOperation for a cell outside the grid.
    String Cells(Integer ACol, Integer ARow) const;
    // The same text without a copy, for reading many cells; valid until the grid changes.
    std::string_view CellView(Integer ACol, Integer ARow) const;
    void SetCells(Integer ACol, Integer ARow, const String& Value);
    // Objects are not owned: the grid never frees them.
    TObject* Objects(Integer ACol, Integer ARow) const;
    void SetObjects(Integer ACol, Integer ARow, TObject* Value);
    // The cells of a column (row) as a list of fixed length, owned by the grid: reading and
    // writing lines reads and writes cells; Clear empties them; Assign copies the source's lines
    // in order and empties the cells beyond them (lines beyond the grid are dropped); inserting
    // or deleting lines raises EInvalidGridOperation.
    TStrings* Cols(Integer Index) const;
    void SetCols(Integer Index, TStrings* Value);
    TStrings* Rows(Integer Index) const;
    void SetRows(Integer Index, TStrings* Value);

    String CellText(Integer ACol, Integer ARow) const override;

    // The cells as the grid holds them, row by row; a row may hold fewer cells than the grid has
    // columns (the others are empty).
    struct TCell {
        String Text;
        TObject* Object = nullptr;
    };
    using TCellRows = std::vector<std::vector<TCell>>;
    // Exchanges every cell with Rows, which must hold RowCount() rows (EInvalidGridOperation
    // otherwise); cells beyond the last column are dropped. No text is copied either way, so that
    // texts made elsewhere (a file read into rows) become the grid's own and the cells shown
    // before go out in Rows.
    void ExchangeCells(TCellRows& Rows);

protected:
    // The default drawing writes the text 2 pixels inside the cell.
    void DrawCell(Integer ACol, Integer ARow, const TRect& Rect, TGridDrawState State) override;
    String GetEditText(Integer ACol, Integer ARow) override;
    void SetEditText(Integer ACol, Integer ARow, const String& Value) override;
    void ColumnMoved(Integer FromIndex, Integer ToIndex) override;
    void RowMoved(Integer FromIndex, Integer ToIndex) override;
    void RowsArranged(Integer FirstRow, const std::vector<Integer>& Order) override;
    void SizeChanged(Integer OldColCount, Integer OldRowCount) override;

private:
    friend class TStringGridStrings;
    void CheckCell(Integer ACol, Integer ARow) const;
    // The cell, its row grown to hold it.
    TCell& CellForWrite(Integer ACol, Integer ARow);
    const TCell* CellIfStored(Integer ACol, Integer ARow) const;
    TStringGridStrings* View(bool Column, Integer Index) const;
    // The lists handed out over the cell changed (their change stamps move on).
    void TouchViews(Integer ACol, Integer ARow);
    void TouchAllViews();

    // FData[row][col]; a row holds the columns up to the last one written.
    TCellRows FData;
    mutable std::unordered_map<Integer, std::unique_ptr<TStringGridStrings, TFreeDeleter>> FColViews;
    mutable std::unordered_map<Integer, std::unique_ptr<TStringGridStrings, TFreeDeleter>> FRowViews;
    // The cell being written is the one the editor reports: the editor has the text already.
    bool FWritingFromEditor = false;
};
