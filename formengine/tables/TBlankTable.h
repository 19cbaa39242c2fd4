#pragma once

#include "formengine/drawing/TBlankBorder.h"
#include "formengine/drawing/TBlankGraphicControl.h"
#include "formengine/drawing/TBlankToolSetups.h"
#include "formengine/tables/TBlankPenSetup.h"
#include "formengine/tables/TBlankTableRow.h"

#include <QHash>
#include <QMultiHash>
#include <QPointer>
#include <QRect>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// The grid of a paper form: rows of cells drawn with pens and brushes on
// screen and on paper, with the page's fields placed over its cells. A
// bound field colours its cells, and the cells of the selected or focused
// field get the selection border; a click on a cell focuses its field.
class TBlankTable : public TBlankShape
{
    Q_OBJECT
public:
    explicit TBlankTable(QObject* parent = nullptr);
    ~TBlankTable() override;

    // Behind the lines; the colour of a cell whose bound field is hidden.
    TBlankBrushSetup& Background() { return FBackground; }
    // The outer rectangle.
    TBlankPenSetup& Boundary() { return FBoundary; }
    // The rectangle inside the boundary.
    TBlankPenSetup& Margin() { return FMargin; }
    // The defaults of every row, and of every cell by its index.
    TBlankTableRow& PatternRow() { return FPatternRow; }
    TBlankTableRowClct& Rows() { return FRows; }
    const TBlankTableRowClct& Rows() const { return FRows; }

    // The values in effect: a cell's own, or the pattern row's while its
    // Default flag is set and the pattern row has a cell of that index.
    int GetRowCount() const { return FRows.GetCount(); }
    int GetCellCount(int row) const { return FRows.GetItem(row).Cells().GetCount(); }
    int GetRowHeight(int row) const;
    // The grid pen below the row; the last row draws none (width 0).
    const TBlankPenSetup& GetRowGridPen(int row) const;
    int GetRowGridWidth(int row) const;
    int GetCellWidth(int row, int cell) const;
    bool GetCellMergeHorz(int row, int cell) const;
    bool GetCellMergeVert(int row, int cell) const;
    const TBlankBrushSetup& GetCellBackground(int row, int cell) const;
    const TBlankPenSetup& GetCellBoundaryPen(int row, int cell) const;
    TRectSides GetCellBoundarySides(int row, int cell) const;
    bool GetCellBordered(int row, int cell) const;
    // The grid pen at the cell's right edge; the last cell draws none.
    const TBlankPenSetup& GetCellGridPen(int row, int cell) const;
    int GetCellGridWidth(int row, int cell) const;
    TBlankItem* GetCellFocusControl(int row, int cell) const;
    // Boundary and margin widths.
    int GetInset() const;
    // The first row's place in the parent's coordinates.
    int ContentLeft() const { return Left() + GetInset(); }
    int ContentTop() const { return Top() + GetInset(); }
    // The row's cells and grid lines side by side.
    int GetRowWidth(int row) const;
    // The cell's layout rectangle in the table's coordinates: the last row
    // and the last cell of a row stretch over what the others leave.
    QRect CellRect(int row, int cell) const;
    // The cell under the point (the table's coordinates); false on a grid
    // line, in the inset and below the last row.
    bool CellAt(const QPoint& point, int& row, int& cell) const;

    void ControlStateChanged(TBlankItem* control, QObject* cell, bool refresh, std::uint8_t state, bool visible,
                             TColor color) override;
    // The field of the bordered cell under the point.
    TBlankItem* ControlAt(const QPoint& point) override;
    bool MouseDown(const QPoint& point, Qt::MouseButton button) override;
    void MouseClick(const QPoint& point) override;

    // The selection border while one is shown.
    TBlankRectangleBorder* SelectionBorder() const { return FBorder; }

protected:
    void Draw(TBlankDrawer& drawer) override;
    // Rows, cells, pens or brushes changed: repaints.
    virtual void Changed();
    bool IsDestroying() const { return FDestroying; }
    // The widths the last row and the last cell of a row stretch to.
    int LastRowHeight() const;
    int LastCellWidth(int row) const;

private:
    struct TCellPlace
    {
        int Row;
        int Cell;
        QRect Rect;
        int RowGrid;
        int CellGrid;
        const TBlankTableCell* Item;
    };
    struct TCellLayout
    {
        std::vector<TCellPlace> Places;
        // Where each cell sits among the places: every field built on a line
        // reports its state naming its cell.
        QHash<const QObject*, std::size_t> PlaceOfCell;
    };
    // The cells with their layout rectangles, rows from the top, cells from the left.
    template <typename Visit>
    void WalkCells(Visit visit) const;
    // Visits the cell's place; false when the table has no such cell.
    template <typename Visit>
    bool VisitCell(const QObject* cell, Visit visit) const;
    // Visits, in layout order, the places of the cells the control is the
    // focus control of. A walk asked every cell, each in its own corner of
    // memory, for every field hidden or shown without naming its cell.
    template <typename Visit>
    void VisitFocusCells(const QObject* control, Visit visit) const;
    struct TFocusIndex
    {
        std::shared_ptr<const TCellLayout> Layout;
        std::uint64_t FocusControlChanges = 0;
        QMultiHash<const QObject*, std::size_t> Places;
    };
    // Every field placed on a cell reports its state, each report looking for
    // its cells: the layout is worked out once and kept until rows, cells,
    // pens or the table's bounds change.
    std::shared_ptr<const TCellLayout> Layout() const;
    TCellLayout BuildLayout() const;
    const TBlankTableCell* PatternCell(int cell) const;
    const TBlankTableCell& EffectiveCell(int row, int cell, bool (TBlankTableCell::*followsPattern)() const) const;
    void Recolour(int row, int cell, bool visible, TColor color);
    void UpdateSelectionBorder();

    TBlankBrushSetup FBackground;
    TBlankPenSetup FBoundary{TBlankPenSetup::DefaultPen()};
    TBlankPenSetup FMargin{TBlankPenSetup::DefaultMarginPen()};
    TBlankTableRow FPatternRow;
    TBlankTableRowClct FRows;
    QPointer<TBlankRectangleBorder> FBorder;
    std::uint8_t FState = 0;
    QRect FSelection;
    bool FDestroying = false;
    mutable std::shared_ptr<const TCellLayout> FLayout;
    mutable TFocusIndex FFocusIndex;
    bool FKeepLayout = false;
};
