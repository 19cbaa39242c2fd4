/*
 * Lays out a table's rows and cells, paints them and ties the cells to the fields placed on them.
 * Sizes and styles come from the row or cell itself or from the pattern row, and BuildLayout turns
 * the sizes into rectangles kept in FLayout until a change drops them. Painting, hit tests and
 * state reports read that one layout. Reports from fields recolour cells and gather FSelection,
 * from which the selection border is placed; mouse input runs the other way, from point to cell to
 * field.
 */
#include "formengine/tables/TBlankTable.h"

#include "formengine/drawing/TBlankDrawer.h"

#include <QScopedValueRollback>
#include <algorithm>
#include <cstddef>

namespace {

constexpr TColor SelectedBorderColor = RgbColor(13, 121, 241);
constexpr TColor FocusedBorderColor = RgbColor(0, 0, 255);

} // namespace

TBlankTable::TBlankTable(QObject* parent) : TBlankShape(parent)
{
    // The table's own pens and brush, the pattern row and the rows all report to Changed(), so a
    // setter called on a single cell can drop the layout and repaint.
    FBackground.OnChange = [this] { Changed(); };
    FBoundary.OnChange = [this] { Changed(); };
    FMargin.OnChange = [this] { Changed(); };
    FPatternRow.OnChanged = [this] { Changed(); };
    FRows.OnUpdate = [this] { Changed(); };
    connect(this, &TBlankItem::VisibilityChanged, this, [this] { UpdateSelectionBorder(); });
    // The last row and the last cell of each row stretch with the bounds.
    connect(this, &TBlankItem::BoundsChanged, this, [this] {
        // LastRowHeight and LastCellWidth depend on the table's size, so a resize outdates the
        // rectangles. A mere move needs the border update too, as the border is placed in the
        // parent's coordinates.
        FLayout.reset();
        UpdateSelectionBorder();
    });
}

TBlankTable::~TBlankTable()
{
    // Set before the border goes, so that UpdateSelectionBorder does nothing if it is reached from
    // here on.
    FDestroying = true;
    delete FBorder.data();
}

void TBlankTable::Changed()
{
    // Recolour sets FKeepLayout while it changes a colour; the repaint below still happens, only
    // the rectangles survive.
    if (!FKeepLayout)
        FLayout.reset();
    NotifyChanged();
}

const TBlankTableCell* TBlankTable::PatternCell(int cell) const
{
    // The pattern row may be shorter than a drawn row; null tells EffectiveCell to stay with the
    // cell itself.
    return cell < FPatternRow.Cells().GetCount() ? &FPatternRow.Cells().GetItem(cell) : nullptr;
}

int TBlankTable::GetRowHeight(int row) const
{
    const TBlankTableRow& own = FRows.GetItem(row);
    return own.DefaultHeight() ? FPatternRow.Height() : own.Height();
}

const TBlankPenSetup& TBlankTable::GetRowGridPen(int row) const
{
    const TBlankTableRow& own = FRows.GetItem(row);
    return own.DefaultGridHorz() ? FPatternRow.GridHorz() : own.GridHorz();
}

int TBlankTable::GetRowGridWidth(int row) const
{
    // Zero here keeps the last row from reserving space for a line as well as from drawing one.
    return row == GetRowCount() - 1 ? 0 : GetRowGridPen(row).Width();
}

// The caller passes the getter of the Default flag for the value it wants, so one lookup serves
// all cell values. A flagged cell beyond the pattern row's end gives its own value: with two
// pattern cells, cell 2 with a default width is 50 wide, its width at creation.
const TBlankTableCell& TBlankTable::EffectiveCell(int row, int cell, bool (TBlankTableCell::*followsPattern)() const) const
{
    const TBlankTableCell& own = FRows.GetItem(row).Cells().GetItem(cell);
    if ((own.*followsPattern)())
        if (const TBlankTableCell* pattern = PatternCell(cell))
            return *pattern;
    return own;
}

int TBlankTable::GetCellWidth(int row, int cell) const
{
    return EffectiveCell(row, cell, &TBlankTableCell::DefaultWidth).Width();
}

bool TBlankTable::GetCellMergeHorz(int row, int cell) const
{
    return EffectiveCell(row, cell, &TBlankTableCell::DefaultMergeHorz).MergeHorz();
}

bool TBlankTable::GetCellMergeVert(int row, int cell) const
{
    return EffectiveCell(row, cell, &TBlankTableCell::DefaultMergeVert).MergeVert();
}

const TBlankBrushSetup& TBlankTable::GetCellBackground(int row, int cell) const
{
    return EffectiveCell(row, cell, &TBlankTableCell::DefaultBackground).Background();
}

const TBlankPenSetup& TBlankTable::GetCellBoundaryPen(int row, int cell) const
{
    return EffectiveCell(row, cell, &TBlankTableCell::DefaultBoundaryPen).BoundaryPen();
}

TRectSides TBlankTable::GetCellBoundarySides(int row, int cell) const
{
    return EffectiveCell(row, cell, &TBlankTableCell::DefaultBoundarySides).BoundarySides();
}

bool TBlankTable::GetCellBordered(int row, int cell) const
{
    return EffectiveCell(row, cell, &TBlankTableCell::DefaultBordered).Bordered();
}

const TBlankPenSetup& TBlankTable::GetCellGridPen(int row, int cell) const
{
    return EffectiveCell(row, cell, &TBlankTableCell::DefaultGridVert).GridVert();
}

int TBlankTable::GetCellGridWidth(int row, int cell) const
{
    return cell == GetCellCount(row) - 1 ? 0 : GetCellGridPen(row, cell).Width();
}

TBlankItem* TBlankTable::GetCellFocusControl(int row, int cell) const
{
    // The field is read from the cell itself and never from the pattern row.
    return FRows.GetItem(row).Cells().GetItem(cell).FocusControl();
}

int TBlankTable::GetInset() const
{
    return FBoundary.Width() + FMargin.Width();
}

int TBlankTable::GetRowWidth(int row) const
{
    int width = 0;
    const int count = GetCellCount(row);
    const int last = LastCellWidth(row);
    for (int cell = 0; cell < count; ++cell)
        width += (cell == count - 1 ? last : GetCellWidth(row, cell)) + GetCellGridWidth(row, cell);
    return width;
}

// The last row takes what the others leave. With height 100, inset 1 and two earlier rows of 20
// with grid lines of 1, that is 98 - 42 = 56. A rest of 0 is kept; only a negative one falls back
// to the row's stated height, which then runs past the table's bottom. There must be at least one
// row, which holds in BuildLayout as it asks from inside its row loop.
int TBlankTable::LastRowHeight() const
{
    const int count = GetRowCount();
    int rest = Height() - 2 * GetInset();
    for (int row = 0; row < count - 1; ++row)
        rest -= GetRowHeight(row) + GetRowGridWidth(row);
    return rest >= 0 ? rest : GetRowHeight(count - 1);
}

// Works like LastRowHeight but along one row, so rows with different cells each fill the width.
// With width 200, inset 1 and two earlier cells of 50 with lines of 1, the last cell gets 198 -
// 102 = 96.
int TBlankTable::LastCellWidth(int row) const
{
    const int count = GetCellCount(row);
    if (count == 0)
        return 0;
    int rest = Width() - 2 * GetInset();
    for (int cell = 0; cell < count - 1; ++cell)
        rest -= GetCellWidth(row, cell) + GetCellGridWidth(row, cell);
    return rest >= 0 ? rest : GetCellWidth(row, count - 1);
}

// Grid lines lie between the rectangles and not inside them: with inset 1, a first cell 50 wide
// and a line of 1, the next cell starts at x = 52. Places run row by row, an order that Draw
// relies on to stop early.
TBlankTable::TCellLayout TBlankTable::BuildLayout() const
{
    TCellLayout layout;
    const int inset = GetInset();
    const int rows = GetRowCount();
    std::size_t places = 0;
    for (int row = 0; row < rows; ++row)
        places += FRows.GetItem(row).Cells().GetCount();
    layout.Places.reserve(places);
    layout.PlaceOfCell.reserve(static_cast<qsizetype>(places));
    int y = inset;
    for (int row = 0; row < rows; ++row) {
        const int height = row == rows - 1 ? LastRowHeight() : GetRowHeight(row);
        const int rowGrid = GetRowGridWidth(row);
        const TBlankTableCellClct& cells = FRows.GetItem(row).Cells();
        const int count = cells.GetCount();
        const int last = LastCellWidth(row);
        int x = inset;
        for (int cell = 0; cell < count; ++cell) {
            const int width = cell == count - 1 ? last : GetCellWidth(row, cell);
            const int cellGrid = GetCellGridWidth(row, cell);
            // The size before push_back is the index the new place will get, so these two
            // statements must keep their order. The cell's address can serve as key because the
            // collection holds its items by pointer and does not move them when it grows.
            layout.PlaceOfCell.insert(&cells.GetItem(cell), layout.Places.size());
            layout.Places.push_back(
                TCellPlace{row, cell, QRect(x, y, width, height), rowGrid, cellGrid, &cells.GetItem(cell)});
            x += width + cellGrid;
        }
        y += height + rowGrid;
    }
    return layout;
}

std::shared_ptr<const TBlankTable::TCellLayout> TBlankTable::Layout() const
{
    if (!FLayout)
        FLayout = std::make_shared<const TCellLayout>(BuildLayout());
    return FLayout;
}

// A visit may change the table (a cell takes its field's colour); the walk
// goes on over the layout it started with.
template <typename Visit>
void TBlankTable::WalkCells(Visit visit) const
{
    // This shared copy keeps the places alive if a visit makes Changed() drop FLayout.
    const std::shared_ptr<const TCellLayout> layout = Layout();
    for (const TCellPlace& place : layout->Places)
        if (!visit(place))
            return;
}

template <typename Visit>
bool TBlankTable::VisitCell(const QObject* cell, Visit visit) const
{
    const std::shared_ptr<const TCellLayout> layout = Layout();
    // The cell is only compared by address here, so a cell of another table simply isn't found.
    const auto found = layout->PlaceOfCell.constFind(cell);
    if (found == layout->PlaceOfCell.cend())
        return false;
    visit(layout->Places[found.value()]);
    return true;
}

// A destroyed field leaves its entries until the next rebuild; each entry is
// checked against its cell before the visit.
template <typename Visit>
void TBlankTable::VisitFocusCells(const QObject* control, Visit visit) const
{
    const std::shared_ptr<const TCellLayout> layout = Layout();
    const std::uint64_t changes = TBlankTableCell::FocusControlChanges();
    // The index holds for one layout object and one count of focus control changes. As it shares
    // ownership of its layout, a new layout can't appear at the same address and pass for the old
    // one. The count covers the cells of all tables, so a field set in another table also causes a
    // rebuild here.
    if (FFocusIndex.Layout != layout || FFocusIndex.FocusControlChanges != changes) {
        FFocusIndex.Places.clear();
        for (std::size_t i = 0; i < layout->Places.size(); ++i)
            if (TBlankItem* focus = layout->Places[i].Item->FocusControl())
                FFocusIndex.Places.insert(focus, i);
        FFocusIndex.Layout = layout;
        FFocusIndex.FocusControlChanges = changes;
    }
    // The indices are copied out before any visit, so a visit that leads back here and rebuilds
    // the index can't disturb the loop over the hash.
    std::vector<std::size_t> places;
    const auto [first, last] = FFocusIndex.Places.equal_range(control);
    for (auto it = first; it != last; ++it)
        places.push_back(it.value());
    // The hash gives no useful order; ascending indices bring back the layout order.
    std::sort(places.begin(), places.end());
    for (const std::size_t place : places)
        if (layout->Places[place].Item->IsFocusControl(control))
            visit(layout->Places[place]);
}

// Gives a null rectangle when the table has no such cell.
QRect TBlankTable::CellRect(int row, int cell) const
{
    QRect result;
    WalkCells([&](const TCellPlace& place) {
        if (place.Row != row || place.Cell != cell)
            return true;
        result = place.Rect;
        return false;
    });
    return result;
}

// QRect's right() and bottom() are the last pixels inside: a cell at x = 1 with width 50 takes 1
// to 50, a line at 51 belongs to no cell, and a cell of width 0 is never hit. On a miss row and
// cell stay as the caller set them.
bool TBlankTable::CellAt(const QPoint& point, int& row, int& cell) const
{
    bool found = false;
    WalkCells([&](const TCellPlace& place) {
        if (point.y() < place.Rect.top() || point.y() > place.Rect.bottom())
            return true;
        if (point.x() < place.Rect.left() || point.x() > place.Rect.right())
            return true;
        row = place.Row;
        cell = place.Cell;
        found = true;
        return false;
    });
    return found;
}

// Paints in layers: cell backgrounds, grid lines, cell boundaries, then the table's margin and
// boundary. Each layer covers the one before, so a neighbour's background can't wipe out a line
// already drawn.
void TBlankTable::Draw(TBlankDrawer& drawer)
{
    const int inset = GetInset();
    std::vector<TCellPlace> shown;
    WalkCells([&](const TCellPlace& place) {
        // Rows come from the top, so the first place that starts at or below the bottom inset ends
        // the walk.
        if (place.Rect.top() >= Height() - inset)
            return false;
        // The tested area includes the grid lines at the right and below, so a cell is also
        // painted when only its line needs repainting.
        const QPoint topLeft = drawer.TransformPoint(place.Rect.left(), place.Rect.top());
        const QPoint bottomRight = drawer.TransformPoint(place.Rect.left() + place.Rect.width() + place.CellGrid,
                                                         place.Rect.top() + place.Rect.height() + place.RowGrid);
        if (drawer.IsRectVisible(std::min(topLeft.x(), bottomRight.x()), std::min(topLeft.y(), bottomRight.y()),
                                 std::max(topLeft.x(), bottomRight.x()), std::max(topLeft.y(), bottomRight.y())))
            shown.push_back(place);
        return true;
    });
    // A merged cell grows over the grid line beside or below it. With width 50 and a line of 1 its
    // background and boundary are 51 wide, closing the gap to the next cell.
    const auto drawn = [this](const TCellPlace& place) {
        QRect rect = place.Rect;
        if (GetCellMergeHorz(place.Row, place.Cell))
            rect.setWidth(rect.width() + place.CellGrid);
        if (GetCellMergeVert(place.Row, place.Cell))
            rect.setHeight(rect.height() + place.RowGrid);
        return rect;
    };
    for (const TCellPlace& place : shown) {
        const QRect rect = drawn(place);
        GetCellBackground(place.Row, place.Cell).ApplyTo(drawer);
        drawer.FillRect(rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height());
    }
    // Replaces the last cell's brush, so that the lines are drawn over the table's own background.
    FBackground.ApplyTo(drawer);
    for (const TCellPlace& place : shown) {
        const QRect rect = drawn(place);
        const int bottom = place.Rect.top() + place.Rect.height();
        const int right = place.Rect.left() + place.Rect.width();
        if (place.RowGrid > 0 && !GetCellMergeVert(place.Row, place.Cell)) {
            GetRowGridPen(place.Row).ApplyTo(drawer);
            // The length comes from the merged rectangle, so under a cell merged to the right the
            // line also crosses the column gap.
            drawer.DrawSide(false, bottom, TRectSide::rsTop, rect.left(), rect.left() + rect.width());
        }
        if (place.CellGrid > 0 && !GetCellMergeHorz(place.Row, place.Cell)) {
            GetCellGridPen(place.Row, place.Cell).ApplyTo(drawer);
            // Runs on through the row's grid line and so fills the crossing of the two lines,
            // which the horizontal line leaves open unless the cell is merged to the right.
            drawer.DrawSide(true, right, TRectSide::rsLeft, place.Rect.top(), bottom + place.RowGrid);
        }
    }
    // Needs its own pass: drawn with the grid lines, a cell's boundary could be covered by the
    // lines of cells that come later.
    for (const TCellPlace& place : shown) {
        const TRectSides sides = GetCellBoundarySides(place.Row, place.Cell);
        if (sides == 0)
            continue;
        const QRect rect = drawn(place);
        GetCellBoundaryPen(place.Row, place.Cell).ApplyTo(drawer);
        drawer.DrawRectangleSides(rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height(),
                                  sides);
    }
    const int boundary = FBoundary.Width();
    if (FMargin.Width() > 0) {
        FMargin.ApplyTo(drawer);
        // Starts inside the boundary's width, so the two rectangles lie next to each other;
        // together their widths make up GetInset().
        drawer.DrawRectangleSides(boundary, boundary, Width() - boundary, Height() - boundary, AllSides);
    }
    if (boundary > 0) {
        FBoundary.ApplyTo(drawer);
        drawer.DrawRectangleSides(0, 0, Width(), Height(), AllSides);
    }
}

// Compares with the colour in effect, which may be the pattern's. When it already fits, the cell
// keeps its Default flag and nothing is repainted; otherwise the colour goes into the cell's own
// brush, which then no longer follows the pattern.
void TBlankTable::Recolour(int row, int cell, bool visible, TColor color)
{
    const TColor wanted = visible ? color : FBackground.Color();
    if (wanted == GetCellBackground(row, cell).Color())
        return;
    // A colour moves no cell.
    const QScopedValueRollback keepLayout(FKeepLayout, true);
    FRows.GetItem(row).Cells().GetItem(cell).Background().SetColor(wanted);
}

// A report that names a cell of this table touches at most that cell and leaves the selection
// alone. Any other report goes to all bordered cells of the control and replaces selection and
// state, so a control without such cells here ends with an empty selection and no border.
void TBlankTable::ControlStateChanged(TBlankItem* control, QObject* cell, bool refresh, std::uint8_t state,
                                      bool visible, TColor color)
{
    if (IsLoadingLayout())
        return;
    const bool ownCell = cell && VisitCell(cell, [&](const TCellPlace& place) {
        if (place.Item->IsFocusControl(control) && GetCellBordered(place.Row, place.Cell))
            Recolour(place.Row, place.Cell, visible, color);
    });
    if (!ownCell) {
        FSelection = QRect();
        VisitFocusCells(control, [&](const TCellPlace& place) {
            if (GetCellBordered(place.Row, place.Cell)) {
                // Uniting with a null rectangle gives the other one, so the first cell needs no
                // special case. Cells at x = 1 and x = 52, both 50 wide, give a selection from 1
                // with width 101, the line between them included.
                FSelection = FSelection.united(place.Rect);
                Recolour(place.Row, place.Cell, visible, color);
            }
        });
        FState = state;
        UpdateSelectionBorder();
    }
    TBlankShape::ControlStateChanged(control, cell, refresh, state, visible, color);
}

// Brings the border in line with visibility, FState and FSelection, and can be called after a
// change of any of them. The border exists only while it is shown.
void TBlankTable::UpdateSelectionBorder()
{
    if (FDestroying)
        return;
    if (!IsVisible() || FState == 0 || FSelection.isNull()) {
        // FBorder is a QPointer and turns null by itself, so a later call creates a new border.
        delete FBorder.data();
        return;
    }
    if (!FBorder) {
        // The border is a child of the table's parent and not of the table, which is why its
        // bounds are shifted by Left() and Top() below.
        FBorder = new TBlankRectangleBorder(ParentItem());
        if (ParentItem())
            ParentItem()->ShowNewChildren();
    }
    // Bit 2 of the state picks the focus colour; any other state that isn't 0 gets the selection
    // colour.
    FBorder->SetColor((FState & 2) != 0 ? FocusedBorderColor : SelectedBorderColor);
    FBorder->SetSize(2);
    // With the table at (10, 20), a selection starting at (1, 1) puts the border at (11, 21).
    const QRect bounds = FSelection.translated(Left(), Top());
    FBorder->SetBounds(bounds.left(), bounds.top(), bounds.width(), bounds.height());
}

TBlankItem* TBlankTable::ControlAt(const QPoint& point)
{
    int row = 0;
    int cell = 0;
    if (!CellAt(point, row, cell) || !GetCellBordered(row, cell))
        return nullptr;
    return GetCellFocusControl(row, cell);
}

// Does not ask whether the cell is bordered, unlike ControlAt and MouseClick. If no field takes
// the focus, a left press gives it to the parent container; the press counts as handled either
// way.
bool TBlankTable::MouseDown(const QPoint& point, Qt::MouseButton button)
{
    int row = 0;
    int cell = 0;
    if (CellAt(point, row, cell) && FocusBlankItem(GetCellFocusControl(row, cell)))
        return true;
    if (button == Qt::LeftButton)
        FocusParentContainer(this);
    return true;
}

void TBlankTable::MouseClick(const QPoint& point)
{
    int row = 0;
    int cell = 0;
    if (!CellAt(point, row, cell) || !GetCellBordered(row, cell))
        return;
    TBlankItem* control = GetCellFocusControl(row, cell);
    // The click is passed on only to a field that holds the focus by now, normally through the
    // MouseDown before it, and that implements IBlankShapeBound.
    if (control && control->HasFocus())
        if (IBlankShapeBound* bound = AsContract<IBlankShapeBound>(control))
            bound->Click();
}
