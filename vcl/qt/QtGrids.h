// The peer of a grid: a QTableView over a model that asks the grid for its cells, inside a frame
// with the scroll bars the grid shows (ShownScrollBars), as thick as the system's scroll bars, so
// that the view has exactly the grid's client size.
//
// The model holds the cells in view: the fixed rows and columns (frozen, they never scroll) and
// the scrollable ones from TopRow and LeftCol on, hidden lines left out; its sections are as wide
// and high as the grid's lines with their grid lines, so a cell lies on screen exactly where the
// grid's CellRect puts it. The view itself never scrolls: the scroll bars around it move TopRow
// and LeftCol (UserScrolled, so OnTopLeftChanged fires), and the model follows. Each cell is
// painted by the grid's PaintCell (its default drawing and OnDrawCell) on a canvas over the
// delegate's QPainter, the grid lines after it as the grid's options ask.
//
// The mouse and the keys go to the grid, whose geometry is the view's: selecting, sizing and
// moving lines, opening the in-place editor are the grid's own. The in-place editor is a child
// control with an edit's peer placed over the cell.
#pragma once

#include "vcl/qt/QtPeer.h"

#include "vcl/Grids.h"

class QAbstractScrollArea;
class QTableView;
class TQtGridModel;

class TQtGridPeer : public TQtPeer {
public:
    TQtGridPeer(TCustomGrid& Grid, QWidget* Parent);
    ~TQtGridPeer() override;

    TCustomGrid& Grid() const { return FGrid; }
    QWidget* ClientWidget() const override;
    void Invalidate(const TRect* Area) override;
    bool FilterInput(QWidget* Receiver, QEvent* Event) override;

    // Paints cell (Col, Row) and its grid lines; Section is the cell's section in the view.
    void PaintCell(QPainter& Painter, Integer Col, Integer Row, const QRect& Section);
    // The model and the scroll bars follow the grid's structure and scrolling.
    void Refresh();

protected:
    void ApplyColor() override;
    void ApplyFont() override;
    void ApplyOther(TPeerChange What) override;

private:
    void UpdateScrollBars();
    void ScrollBarMoved(bool Released);
    void ShowSizingCursor(TPoint P);
    TCustomGrid& FGrid;
    QAbstractScrollArea* FArea;
    QTableView* FTable;
    TQtGridModel* FModel;
};
