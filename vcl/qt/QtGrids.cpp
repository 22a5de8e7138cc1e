/*
 * Shows a grid through a QTableView that never scrolls by itself, placed inside a scroll area
 * whose bars stand for the grid's TopRow and LeftCol. Refresh is the centre: it sets the bars the
 * grid shows, sizes the view to the client area, rebuilds the model's lines in view and their
 * section sizes, and sets the bars' ranges. The delegate paints each cell through the grid's
 * PaintCell and then draws the grid lines. Moving a bar or turning the wheel goes back to the grid
 * as UserScrolled, which is followed by another Refresh.
 */
#include "vcl/qt/QtGrids.h"

#include "vcl/qt/QtCanvas.h"
#include "vcl/qt/QtDispatch.h"
#include "vcl/qt/QtText.h"

#include "vcl/Windows.h"

#include <QAbstractScrollArea>
#include <QAbstractTableModel>
#include <QCoreApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QWheelEvent>

#include <vector>

namespace {

// Pixels a line takes with its grid line; a hidden line none.
Integer LineExtent(Integer Size, Integer LineWidth)
{
    // A negative size marks a hidden line. E.g. a width of 64 with a line width of 1 gives 65,
    // while -1 gives 0.
    return Size < 0 ? 0 : Size + LineWidth;
}

} // namespace

// The cells in view: fixed lines first, then the scrollable ones from the first in view, as many
// as fill the view.
class TQtGridModel : public QAbstractTableModel {
public:
    explicit TQtGridModel(TCustomGrid& Grid, QObject* Parent) : QAbstractTableModel(Parent), FGrid(Grid) {}

    // Maps a model column to the grid column it shows; Column must be an index into Cols().
    Integer GridCol(int Column) const { return FCols[static_cast<std::size_t>(Column)]; }
    Integer GridRow(int Row) const { return FRows[static_cast<std::size_t>(Row)]; }
    const std::vector<Integer>& Cols() const { return FCols; }
    const std::vector<Integer>& Rows() const { return FRows; }

    void Refresh(int Width, int Height)
    {
        // A full model reset makes the view read the counts again; the peer sets the section sizes
        // after each call.
        beginResetModel();
        const Integer Line = FGrid.GridLineWidth();
        FCols = LinesInView(FGrid.ColCount(), FGrid.FixedCols(), FGrid.LeftCol(), Width,
                            [&](Integer I) { return LineExtent(FGrid.ColWidths(I), Line); });
        FRows = LinesInView(FGrid.RowCount(), FGrid.FixedRows(), FGrid.TopRow(), Height,
                            [&](Integer I) { return LineExtent(FGrid.RowHeights(I), Line); });
        endResetModel();
    }

    int rowCount(const QModelIndex& Parent) const override
    {
        return Parent.isValid() ? 0 : static_cast<int>(FRows.size());
    }
    int columnCount(const QModelIndex& Parent) const override
    {
        return Parent.isValid() ? 0 : static_cast<int>(FCols.size());
    }
    QVariant data(const QModelIndex& Index, int Role) const override
    {
        // Only display and accessible text are answered, because the delegate draws each cell
        // itself.
        if (!Index.isValid() || (Role != Qt::DisplayRole && Role != Qt::AccessibleTextRole))
            return QVariant();
        return ToQt(FGrid.CellText(GridCol(Index.column()), GridRow(Index.row())));
    }

private:
    template <class F>
    static std::vector<Integer> LinesInView(Integer Count, Integer Fixed, Integer First, int Room, F&& Extent)
    {
        std::vector<Integer> Lines;
        Integer Used = 0;
        for (Integer I = 0; I < Fixed && I < Count; ++I)
            if (Extent(I) > 0) {
                Lines.push_back(I);
                Used += Extent(I);
            }
        for (Integer I = std::max(First, Fixed); I < Count && Used < Room; ++I)
            if (Extent(I) > 0) {
                Lines.push_back(I);
                Used += Extent(I);
            }
        return Lines;
    }

    TCustomGrid& FGrid;
    std::vector<Integer> FCols;
    std::vector<Integer> FRows;
};

namespace {

class TQtGridDelegate : public QStyledItemDelegate {
public:
    TQtGridDelegate(TQtGridModel& Model, QObject* Parent) : QStyledItemDelegate(Parent), FModel(Model) {}

    void paint(QPainter* Painter, const QStyleOptionViewItem& Option, const QModelIndex& Index) const override
    {
        // Nothing is drawn when the view has no peer. Otherwise the model maps the index to its
        // grid cell, and the peer paints that cell into the section's rectangle.
        if (auto* P = dynamic_cast<TQtGridPeer*>(TQtPeer::OfWidget(static_cast<QWidget*>(parent()))))
            P->PaintCell(*Painter, FModel.GridCol(Index.column()), FModel.GridRow(Index.row()), Option.rect);
    }

private:
    TQtGridModel& FModel;
};

// A view that only shows: it never scrolls, selects or edits by itself.
class TQtGridTable : public QTableView {
public:
    explicit TQtGridTable(QWidget* Parent) : QTableView(Parent) {}
    // With an empty scrollTo, a current or clicked index never makes the view scroll, so the first
    // section stays at the view's origin.
    void scrollTo(const QModelIndex&, ScrollHint) override {}
};

// A scroll bar as thick as the system's (GetSystemMetrics), the room the grid leaves for it.
class TQtGridScrollBar : public QScrollBar {
public:
    explicit TQtGridScrollBar(Qt::Orientation Orientation) : QScrollBar(Orientation) {}
    QSize sizeHint() const override
    {
        QSize Size = QScrollBar::sizeHint();
        if (orientation() == Qt::Vertical)
            Size.setWidth(static_cast<int>(GetSystemMetrics(SM_CXVSCROLL)));
        else
            Size.setHeight(static_cast<int>(GetSystemMetrics(SM_CYHSCROLL)));
        return Size;
    }
};

// The frame and the scroll bars; the view fills the viewport.
class TQtGridArea : public QAbstractScrollArea {
public:
    explicit TQtGridArea(QWidget* Parent) : QAbstractScrollArea(Parent) {}

protected:
    // The area never moves its contents; the bars' values reach the grid through ScrollBarMoved
    // instead.
    void scrollContentsBy(int, int) override {}
    void resizeEvent(QResizeEvent* Event) override
    {
        QAbstractScrollArea::resizeEvent(Event);
        // A resize refreshes, since the client size sets which lines are in view.
        if (auto* P = dynamic_cast<TQtGridPeer*>(TQtPeer::OfWidget(this)))
            P->Refresh();
    }
};

} // namespace

TQtGridPeer::TQtGridPeer(TCustomGrid& Grid, QWidget* Parent) : TQtPeer(Grid), FGrid(Grid)
{
    // The area is the peer's widget and the view is a child of its viewport; the model and the
    // delegate are owned by the view.
    FArea = new TQtGridArea(Parent);
    FArea->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    FArea->setVerticalScrollBar(new TQtGridScrollBar(Qt::Vertical));
    FArea->setHorizontalScrollBar(new TQtGridScrollBar(Qt::Horizontal));
    FTable = new TQtGridTable(FArea->viewport());
    FModel = new TQtGridModel(Grid, FTable);
    FTable->setModel(FModel);
    FTable->setItemDelegate(new TQtGridDelegate(*FModel, FTable));
    FTable->setFrameShape(QFrame::NoFrame);
    FTable->setShowGrid(false);
    FTable->setSelectionMode(QAbstractItemView::NoSelection);
    FTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The view's own bars are off and its headers are hidden, with fixed sections that may shrink
    // to 0, so each section is exactly the extent it is given.
    FTable->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FTable->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FTable->setAutoScroll(false);
    FTable->setCornerButtonEnabled(false);
    FTable->setWordWrap(false);
    FTable->setTabKeyNavigation(false);
    FTable->setContextMenuPolicy(Qt::NoContextMenu);
    for (QHeaderView* Header : {FTable->horizontalHeader(), FTable->verticalHeader()}) {
        Header->hide();
        Header->setMinimumSectionSize(0);
        Header->setSectionResizeMode(QHeaderView::Fixed);
    }
    // Mouse tracking delivers moves without a button down, which the sizing cursor needs.
    FTable->viewport()->setMouseTracking(true);
    SetWidget(FArea);
    // The delegate finds the peer through the view.
    AddWidget(FTable);
    for (QScrollBar* Bar : {FArea->verticalScrollBar(), FArea->horizontalScrollBar()}) {
        // Both bars report every value change and the release of the thumb; ScrollBarMoved tells
        // the two apart.
        QObject::connect(Bar, &QScrollBar::valueChanged, Context(), [this] { ScrollBarMoved(false); });
        QObject::connect(Bar, &QScrollBar::sliderReleased, Context(), [this] { ScrollBarMoved(true); });
    }
}

TQtGridPeer::~TQtGridPeer() = default;

QWidget* TQtGridPeer::ClientWidget() const
{
    // Client coordinates are the viewport's, and the view lies on it at 0,0 with the grid's client
    // size.
    return FArea->viewport();
}

void TQtGridPeer::Invalidate(const TRect* Area)
{
    if (Area)
        FTable->viewport()->update(ToQRect(*Area));
    else
        FTable->viewport()->update();
}

// The scroll bars are the ones the grid shows, and the view has the grid's client size: the cells
// lie where the grid's geometry puts them, none under a scroll bar.
void TQtGridPeer::Refresh()
{
    const TCustomGrid::TScrollBarsShown Bars = FGrid.ShownScrollBars();
    FArea->setVerticalScrollBarPolicy(Bars.Vertical ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    FArea->setHorizontalScrollBarPolicy(Bars.Horizontal ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    const int Width = static_cast<int>(FGrid.ClientWidth());
    const int Height = static_cast<int>(FGrid.ClientHeight());
    // The view takes the grid's client size whatever the viewport's own size is.
    FTable->setGeometry(0, 0, Width, Height);
    FModel->Refresh(Width, Height);
    const Integer Line = FGrid.GridLineWidth();
    const std::vector<Integer>& Cols = FModel->Cols();
    // Section J gets the extent of the grid column it shows, grid line included, so PaintCell
    // draws the line inside its own section.
    for (std::size_t J = 0; J < Cols.size(); ++J)
        FTable->horizontalHeader()->resizeSection(static_cast<int>(J),
                                                  static_cast<int>(LineExtent(FGrid.ColWidths(Cols[J]), Line)));
    const std::vector<Integer>& Rows = FModel->Rows();
    for (std::size_t I = 0; I < Rows.size(); ++I)
        FTable->verticalHeader()->resizeSection(static_cast<int>(I),
                                                static_cast<int>(LineExtent(FGrid.RowHeights(Rows[I]), Line)));
    UpdateScrollBars();
    FTable->viewport()->update();
}

// A scroll bar runs from the first scrollable line to the first line from which the last ones fit.
void TQtGridPeer::UpdateScrollBars()
{
    const Integer Line = FGrid.GridLineWidth();
    // Walks back from the last line while that line, the lines after it and the fixed lines fit in
    // Room. E.g. 10 rows of 20 with a line of 1, one fixed row and a room of 100: the fixed row
    // takes 21, rows 9, 8 and 7 add 63, and row 6 would make 105, so the largest TopRow is 7.
    auto MaxFirst = [Line](Integer Count, Integer Fixed, int Room, auto&& Size) {
        Integer FixedUsed = 0;
        for (Integer I = 0; I < Fixed && I < Count; ++I)
            FixedUsed += LineExtent(Size(I), Line);
        Integer First = Count, Used = 0;
        while (First > Fixed) {
            const Integer Extent = LineExtent(Size(First - 1), Line);
            if (FixedUsed + Used + Extent > Room)
                break;
            Used += Extent;
            --First;
        }
        // When Count is at most Fixed, the result is Fixed; when not even the last line fits,
        // First stays at Count and is clamped to Count - 1.
        return std::max(std::min(First, Count - 1), Fixed);
    };
    // The guard keeps the valueChanged signals that the set calls below emit out of
    // ScrollBarMoved.
    TUpdating Guard(*this);
    QScrollBar* Vertical = FArea->verticalScrollBar();
    const Integer MaxTop = MaxFirst(FGrid.RowCount(), FGrid.FixedRows(), static_cast<int>(FGrid.ClientHeight()),
                                    [this](Integer I) { return FGrid.RowHeights(I); });
    // The low end is FixedRows, or MaxTop when that is lower; the page step is the visible row
    // count, at least 1.
    Vertical->setRange(static_cast<int>(std::min(FGrid.FixedRows(), MaxTop)), static_cast<int>(MaxTop));
    Vertical->setPageStep(static_cast<int>(std::max<Integer>(FGrid.VisibleRowCount(), 1)));
    Vertical->setValue(static_cast<int>(FGrid.TopRow()));
    QScrollBar* Horizontal = FArea->horizontalScrollBar();
    const Integer MaxLeft = MaxFirst(FGrid.ColCount(), FGrid.FixedCols(), static_cast<int>(FGrid.ClientWidth()),
                                     [this](Integer I) { return FGrid.ColWidths(I); });
    Horizontal->setRange(static_cast<int>(std::min(FGrid.FixedCols(), MaxLeft)), static_cast<int>(MaxLeft));
    Horizontal->setPageStep(static_cast<int>(std::max<Integer>(FGrid.VisibleColCount(), 1)));
    Horizontal->setValue(static_cast<int>(FGrid.LeftCol()));
}

// Without goThumbTracking the grid scrolls when the thumb is let go, not while it is dragged.
void TQtGridPeer::ScrollBarMoved(bool Released)
{
    if (Updating())
        return;
    QScrollBar* Vertical = FArea->verticalScrollBar();
    QScrollBar* Horizontal = FArea->horizontalScrollBar();
    const bool Dragging = Vertical->isSliderDown() || Horizontal->isSliderDown();
    if (!Released && Dragging && !FGrid.Options().Contains(goThumbTracking))
        return;
    // Both bars are read together, so one call carries TopRow and LeftCol; nothing is sent when
    // neither differs from the grid.
    const Integer Top = Vertical->value(), Left = Horizontal->value();
    if (Top == FGrid.TopRow() && Left == FGrid.LeftCol())
        return;
    TCustomGrid& Grid = FGrid;
    if (DeliverAndSurvive([&] { Grid.UserScrolled(Top, Left); }))
        Refresh();
}

void TQtGridPeer::PaintCell(QPainter& Painter, Integer Col, Integer Row, const QRect& Section)
{
    const TRect Cell = FGrid.CellRect(Col, Row);
    // An empty cell rectangle skips the cell's painting, but its grid lines are still drawn.
    if (!Cell.IsEmpty()) {
        TQtCanvasDevice Device(Painter);
        TCanvas& Canvas = *FGrid.Canvas();
        TCustomGrid& Grid = FGrid;
        // The painter is saved and restored around the grid's drawing, so the state that drawing
        // leaves behind reaches neither the grid lines nor the next cell.
        Painter.save();
        DeliverPainting([&] {
            Canvas.SetFont(Grid.Font());
            Canvas.Brush()->SetColor(Grid.Color());
            Canvas.Brush()->SetStyle(bsSolid);
            // The canvas is bound to this painter for this cell only and is unbound on both paths,
            // so it never keeps the painter past this call.
            Canvas.SetDevice(&Device, Cell);
            try {
                Grid.PaintCell(Col, Row, Cell, Grid.CellState(Col, Row));
            } catch (...) {
                Canvas.SetDevice(nullptr, TRect{});
                throw;
            }
            Canvas.SetDevice(nullptr, TRect{});
        });
        Painter.restore();
    }
    // The grid lines right of and below the cell: black beside fixed cells, silver between others.
    const Integer Line = FGrid.GridLineWidth();
    if (Line <= 0)
        return;
    const TGridOptions Options = FGrid.Options();
    const bool FixedCol = Col < FGrid.FixedCols(), FixedRow = Row < FGrid.FixedRows();
    // E.g. a cell in fixed row 0 and scrollable column 3 counts as fixed: its lines are black and
    // follow goFixedVertLine and goFixedHorzLine.
    const QColor Color = ToQColor(FixedCol || FixedRow ? clBlack : clSilver);
    const bool Vertical = FixedRow || FixedCol ? Options.Contains(goFixedVertLine) : Options.Contains(goVertLine);
    const bool Horizontal = FixedCol || FixedRow ? Options.Contains(goFixedHorzLine) : Options.Contains(goHorzLine);
    const int L = static_cast<int>(Line);
    // Each line fills the last L pixels on the section's right or bottom, which is the room
    // LineExtent added to the line's size.
    if (Vertical)
        Painter.fillRect(QRect(Section.right() - L + 1, Section.top(), L, Section.height()), Color);
    if (Horizontal)
        Painter.fillRect(QRect(Section.left(), Section.bottom() - L + 1, Section.width(), L), Color);
}

void TQtGridPeer::ApplyColor()
{
    QPalette Palette = FTable->palette();
    // Base and Window both take the grid colour, so the view's background matches the cells.
    Palette.setColor(QPalette::Base, ToQColor(FGrid.Color()));
    Palette.setColor(QPalette::Window, ToQColor(FGrid.Color()));
    FTable->setPalette(Palette);
    FTable->viewport()->update();
}

void TQtGridPeer::ApplyFont()
{
    TQtPeer::ApplyFont();
    FTable->viewport()->update();
}

void TQtGridPeer::ApplyOther(TPeerChange What)
{
    switch (What) {
    case pcItems:
    case pcScroll:
        Refresh();
        break;
    case pcBorder: {
        // bsSingle gives a panel frame 2 pixels wide with Ctl3D and 1 without, and other styles
        // get no frame; Refresh then lays the view out again.
        const Integer Border = FGrid.BorderStyle() == bsSingle ? (FGrid.Ctl3D() ? 2 : 1) : 0;
        FArea->setFrameShape(Border > 0 ? QFrame::Panel : QFrame::NoFrame);
        FArea->setLineWidth(static_cast<int>(Border));
        Refresh();
        break;
    }
    case pcState:
        // Changed contents: the grid has invalidated what they cover (a cell's rectangle, none
        // for a cell out of view, the whole grid for a change of many) before telling.
        break;
    default:
        FTable->viewport()->update();
        break;
    }
}

bool TQtGridPeer::FilterInput(QWidget* Receiver, QEvent* Event)
{
    // The wheel turns the grid's scroll bars, not the view's (which never scrolls).
    if (Event->type() == QEvent::Wheel && !MouseOnlyToNative(Receiver)) {
        if (InputReaches(FGrid)) {
            const QPoint Delta = static_cast<QWheelEvent*>(Event)->angleDelta();
            QScrollBar* Bar = std::abs(Delta.x()) > std::abs(Delta.y()) ? FArea->horizontalScrollBar()
                                                                       : FArea->verticalScrollBar();
            QCoreApplication::sendEvent(Bar, Event);
        }
        return true;
    }
    const bool Moving = Event->type() == QEvent::MouseMove;
    TPoint P;
    // The point is read before the base filter handles the event. The life token then shows
    // whether this peer still exists, so the cursor is only set on a live peer.
    if (Moving)
        P = ClientPoint(Receiver, static_cast<QMouseEvent*>(Event)->position());
    std::weak_ptr<int> Alive = LifeToken();
    const bool Used = TQtPeer::FilterInput(Receiver, Event);
    if (Moving && !Alive.expired())
        ShowSizingCursor(P);
    return Used;
}

// The sizing cursor over a border the grid lets the user drag: a column's in the fixed rows, a
// row's in the fixed columns.
void TQtGridPeer::ShowSizingCursor(TPoint P)
{
    const TGridOptions Options = FGrid.Options();
    const TGridState State = FGrid.GridState();
    Qt::CursorShape Shape = Qt::ArrowCursor;
    if (State == gsColSizing)
        Shape = Qt::SplitHCursor;
    else if (State == gsRowSizing)
        Shape = Qt::SplitVCursor;
    else if (State == gsNormal) {
        // A point within 2 pixels of a cell's left or right edge is on a column border, and the
        // same holds for the top and bottom edges and row borders.
        constexpr Integer Slack = 2;
        const TGridCoord Cell = FGrid.MouseCoord(P.X, P.Y);
        if (Cell.X >= 0 && Cell.Y >= 0) {
            const TRect R = FGrid.CellRect(Cell.X, Cell.Y);
            const bool NearVertical = std::abs(P.X - R.Right) <= Slack || std::abs(P.X - R.Left) <= Slack;
            const bool NearHorizontal = std::abs(P.Y - R.Bottom) <= Slack || std::abs(P.Y - R.Top) <= Slack;
            // Columns size only from the fixed rows and rows only from the fixed columns; a point
            // near both borders gets the column cursor.
            if (Options.Contains(goColSizing) && Cell.Y < FGrid.FixedRows() && NearVertical)
                Shape = Qt::SplitHCursor;
            else if (Options.Contains(goRowSizing) && Cell.X < FGrid.FixedCols() && NearHorizontal)
                Shape = Qt::SplitVCursor;
        }
    }
    QWidget* Target = FTable->viewport();
    // For the arrow, the viewport's cursor is cleared rather than set, so the viewport inherits
    // its parent's cursor.
    if (Shape == Qt::ArrowCursor)
        Target->unsetCursor();
    else
        Target->setCursor(Shape);
}
