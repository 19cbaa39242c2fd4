/*
 * Checks the form table: how a cell's values are resolved against the pattern row, where cells end
 * up, which cell or field a click hits, how a field's state report recolours cells, and what is
 * drawn. Most tests build a page with one table, change its rows, cells or pens, and read the
 * result back through the table. State reports go in through ControlStateChanged and show up as
 * cell backgrounds and the selection border. Drawing goes to a recording drawer whose text lines
 * are compared. The last test builds its items from a JSON layout instead.
 */
#include "formengine/TBlankContainer.h"
#include "formengine/TBlankCustomEdit.h"
#include "formengine/layout/BlankClasses.h"
#include "formengine/layout/TBlankLayoutBuilder.h"
#include "formengine/shapes/TBlankSimpleShape.h"
#include "formengine/tables/TBlankTable.h"
#include "tests/formengine/RecordingDrawer.h"

#include <gtest/gtest.h>

namespace {

// A table of 200 x 100 at (10, 10) on a page: boundary 1, no margin, rows of
// the given cell counts with the creation sizes (19 high, 50 wide).
struct TTableFixture
{
    // Each number in the list makes one row with that many cells, so {2, 3} gives a row of two
    // cells and then a row of three.
    explicit TTableFixture(std::initializer_list<int> cellCounts)
    {
        Page.SetBounds(0, 0, 400, 400);
        Table = new TBlankTable(&Page);
        Table->SetBounds(10, 10, 200, 100);
        for (const int count : cellCounts)
            Table->Rows().Add().Cells().SetCount(count);
    }
    TBlankTableCell& Cell(int row, int cell) { return Table->Rows().GetItem(row).Cells().GetItem(cell); }
    // Makes a field on the page and binds it to the cell. The cell is also set bordered, because a
    // bound cell without that flag passes no click on. The caller may delete the field itself, as
    // two tests do.
    TBlankCustomEdit* BoundField(int row, int cell)
    {
        auto* field = new TBlankCustomEdit(&Page);
        Cell(row, cell).SetFocusControl(field);
        Cell(row, cell).SetBordered(true);
        return field;
    }

    TBlankPage Page;
    TBlankTable* Table = nullptr;
};

// GetCellWidth and GetCellBordered give the resolved value: the cell's own if one was set, else
// that of the pattern cell with the same index, else the creation value. Width() on the cell knows
// nothing of the pattern, so the two can differ.
TEST(TBlankTable, CellsTakeUnsetValuesFromThePatternRowByIndex)
{
    TTableFixture fixture({3});
    fixture.Table->PatternRow().Cells().SetCount(1);
    fixture.Table->PatternRow().Cells().GetItem(0).SetWidth(30);
    fixture.Table->PatternRow().Cells().GetItem(0).SetBordered(true);
    EXPECT_EQ(fixture.Table->GetCellWidth(0, 0), 30);
    EXPECT_TRUE(fixture.Table->GetCellBordered(0, 0));
    // The pattern row has no second cell: the cell keeps its own width.
    EXPECT_EQ(fixture.Table->GetCellWidth(0, 1), 50);
    // An own value beats the pattern and clears the default flag: 70 now stands against the
    // pattern's 30.
    fixture.Cell(0, 0).SetWidth(70);
    EXPECT_FALSE(fixture.Cell(0, 0).DefaultWidth());
    EXPECT_EQ(fixture.Table->GetCellWidth(0, 0), 70);
    // Turning the flag on drops the 70. The cell itself goes back to 50, while the table answers
    // with the pattern's 30 again.
    fixture.Cell(0, 0).SetDefaultWidth(true);
    EXPECT_EQ(fixture.Cell(0, 0).Width(), 50);
    EXPECT_EQ(fixture.Table->GetCellWidth(0, 0), 30);
}

// The cell and the row stand alone here, without a table, so their setters have to work with no
// owner around them.
TEST(TBlankTable, DefaultFlagsFollowValuesAndSetups)
{
    TBlankTableCell cell;
    // The colour is set on the nested background object, yet the flag belongs to the cell, so a
    // change in a part has to reach the cell.
    cell.Background().SetColor(RgbColor(1, 2, 3));
    EXPECT_FALSE(cell.DefaultBackground());
    // Setting the flag also restores the creation value: white here, pen width 1 and row height 19
    // further down.
    cell.SetDefaultBackground(true);
    EXPECT_TRUE(cell.DefaultBackground());
    EXPECT_EQ(cell.Background().Color(), clWhite);
    cell.GridVert().SetWidth(3);
    EXPECT_FALSE(cell.DefaultGridVert());
    cell.SetDefaultGridVert(true);
    EXPECT_TRUE(cell.DefaultGridVert());
    EXPECT_EQ(cell.GridVert().Width(), 1);
    // Setting a pen value it already has is no change.
    cell.BoundaryPen().SetWidth(1);
    EXPECT_TRUE(cell.DefaultBoundaryPen());
    TBlankTableRow row;
    row.SetHeight(30);
    row.SetDefaultHeight(true);
    EXPECT_EQ(row.Height(), 19);
    EXPECT_TRUE(row.DefaultHeight());
}

TEST(TBlankTable, LastRowAndLastCellStretchUnlessTheOthersFillTheArea)
{
    // Inset 1: the client area inside is 198 x 98.
    TTableFixture fixture({2, 3});
    // Cell places are relative to the table, so its own position at (10, 10) does not show in
    // them.
    EXPECT_EQ(fixture.Table->CellRect(0, 0), QRect(1, 1, 50, 19));
    // 198 - (50 + 1) = 147
    EXPECT_EQ(fixture.Table->CellRect(0, 1), QRect(52, 1, 147, 19));
    // 98 - (19 + 1) = 78; the last row's cells draw no grid line below.
    EXPECT_EQ(fixture.Table->CellRect(1, 2), QRect(103, 21, 96, 78));
    EXPECT_EQ(fixture.Table->GetRowGridWidth(1), 0);
    EXPECT_EQ(fixture.Table->GetCellGridWidth(1, 2), 0);
    EXPECT_EQ(fixture.Table->GetCellGridWidth(1, 1), 1);

    // The inside is now 38 x 13. The first row takes 20 and the first cell 51, so nothing is left
    // to stretch into and the last row and cells keep 19 and 50.
    fixture.Table->SetBounds(10, 10, 40, 15);
    EXPECT_EQ(fixture.Table->CellRect(1, 2).size(), QSize(50, 19));
    EXPECT_EQ(fixture.Table->CellRect(0, 1).size(), QSize(50, 19));
}

// Cell places are worked out once and kept; each change below must move
// them, read again after the previous one.
TEST(TBlankTable, CellPlacesFollowEveryChangeOfRowsCellsAndPens)
{
    TTableFixture fixture({2, 3});
    TBlankTable& table = *fixture.Table;
    EXPECT_EQ(table.CellRect(1, 1), QRect(52, 21, 50, 78));

    // The second row now starts at 1 + 30 + 1 = 32 and gets the rest of the height, 98 - 31 = 67.
    table.Rows().GetItem(0).SetHeight(30);
    EXPECT_EQ(table.CellRect(1, 1), QRect(52, 32, 50, 67));

    table.PatternRow().Cells().SetCount(1);
    // The first cells have no width of their own and follow the pattern, so x becomes 1 + 70 + 1 =
    // 72. The second cell has no pattern cell and stays 50 wide.
    table.PatternRow().Cells().GetItem(0).SetWidth(70);
    EXPECT_EQ(table.CellRect(1, 1), QRect(72, 32, 50, 67));

    // The boundary takes room on both sides, leaving 194 x 94 inside an inset of 3: x is 3 + 71 =
    // 74, y is 3 + 31 = 34 and the height 94 - 31 = 63.
    table.Boundary().SetWidth(3);
    EXPECT_EQ(table.CellRect(1, 1), QRect(74, 34, 50, 63));

    // The second row is no longer the last and falls back to 19. The new row starts at 34 + 19 + 1
    // = 54, gets 94 - 51 = 43 in height, and its single cell takes the full 194 in width.
    table.Rows().Add().Cells().SetCount(1);
    EXPECT_EQ(table.CellRect(1, 1), QRect(74, 34, 50, 19));
    EXPECT_EQ(table.CellRect(2, 0), QRect(3, 54, 194, 43));

    // A field colouring its cell moves nothing.
    TBlankCustomEdit* field = fixture.BoundField(2, 0);
    table.ControlStateChanged(field, nullptr, false, 2, true, RgbColor(1, 2, 3));
    EXPECT_EQ(table.GetCellBackground(2, 0).Color(), RgbColor(1, 2, 3));
    // The border is placed on the page, not in the table: (3, 54) shifted by the table's (10, 10).
    EXPECT_EQ(table.SelectionBorder()->Bounds(), QRect(13, 64, 194, 43));
}

TEST(TBlankTable, ClicksOnGridLinesMarginOrBelowTheRowsHitNoCell)
{
    TTableFixture fixture({2, 2});
    fixture.Table->SetBounds(10, 10, 200, 60);
    fixture.Table->Margin().SetWidth(2);
    fixture.Table->Rows().GetItem(1).SetHeight(19);
    TBlankCustomEdit* field = fixture.BoundField(0, 0);
    int row = -1;
    int cell = -1;
    ASSERT_TRUE(fixture.Table->CellAt(QPoint(3, 3), row, cell));
    EXPECT_EQ(row, 0);
    EXPECT_EQ(cell, 0);
    // The point is relative to the table; taken as a page position it would be the table's corner,
    // where there is no cell.
    EXPECT_EQ(fixture.Table->ControlAt(QPoint(10, 10)), field);
    struct TMiss
    {
        QPoint Point;
        const char* What;
    };
    // Inset 3; the first cell is 50 wide, its grid line at x 53, the row's at y 22.
    for (const TMiss& miss : {TMiss{{1, 10}, "boundary"}, TMiss{{2, 10}, "margin"}, TMiss{{53, 10}, "grid line"},
                              TMiss{{10, 22}, "row grid line"}, TMiss{{10, 57}, "inset below the last row"},
                              TMiss{{10, 70}, "below the table"}}) {
        EXPECT_FALSE(fixture.Table->CellAt(miss.Point, row, cell)) << miss.What;
        EXPECT_EQ(fixture.Table->ControlAt(miss.Point), nullptr) << miss.What;
    }
    // A cell that is not bordered passes no click.
    fixture.Cell(0, 0).SetBordered(false);
    EXPECT_EQ(fixture.Table->ControlAt(QPoint(10, 10)), nullptr);
}

TEST(TBlankTable, BoundFieldsColourTheirCellsAndTheSelectionBorder)
{
    TTableFixture fixture({2, 2});
    TBlankCustomEdit* field = fixture.BoundField(0, 1);
    fixture.Cell(1, 1).SetFocusControl(field);
    fixture.Cell(1, 1).SetBordered(true);
    fixture.Table->Background().SetColor(RgbColor(9, 9, 9));

    // With no cell given, the report goes to both cells bound to the field. The true makes them
    // take the passed colour; the unbound cell (0, 0) keeps its own white rather than the table's
    // (9, 9, 9).
    fixture.Table->ControlStateChanged(field, nullptr, false, 2, true, RgbColor(255, 255, 128));
    EXPECT_EQ(fixture.Table->GetCellBackground(0, 1).Color(), RgbColor(255, 255, 128));
    EXPECT_EQ(fixture.Table->GetCellBackground(1, 1).Color(), RgbColor(255, 255, 128));
    EXPECT_EQ(fixture.Table->GetCellBackground(0, 0).Color(), clWhite);
    TBlankRectangleBorder* border = fixture.Table->SelectionBorder();
    ASSERT_NE(border, nullptr);
    EXPECT_EQ(border->Color(), RgbColor(0, 0, 255));
    // One border surrounds both cells: (52, 1, 147, 19) and (52, 21, 147, 78) unite to (52, 1,
    // 147, 98), which is (62, 11, 147, 98) on the page.
    EXPECT_EQ(border->Bounds(), fixture.Table->CellRect(0, 1).united(fixture.Table->CellRect(1, 1)).translated(10, 10));
    EXPECT_EQ(border->ParentItem(), &fixture.Page);

    // With false the passed colour is not used: the cells show the table's own background, and the
    // border stays in another colour.
    fixture.Table->ControlStateChanged(field, nullptr, false, 1, false, RgbColor(255, 255, 128));
    EXPECT_EQ(fixture.Table->GetCellBackground(0, 1).Color(), RgbColor(9, 9, 9));
    EXPECT_EQ(fixture.Table->SelectionBorder()->Color(), RgbColor(13, 121, 241));

    // A field bound to no bordered cell takes the border away.
    TBlankCustomEdit other(&fixture.Page);
    fixture.Table->ControlStateChanged(&other, nullptr, false, 3, true, clWhite);
    EXPECT_EQ(fixture.Table->SelectionBorder(), nullptr);
}

// The table finds a field's cells through what it learnt at earlier reports:
// a cell given to another field, or a field freed and another made in its
// place, must be found anew.
TEST(TBlankTable, AReportFindsTheCellsTheFieldHasNowAfterCellsChangedHands)
{
    TTableFixture fixture({2});
    TBlankCustomEdit* first = fixture.BoundField(0, 0);
    fixture.Cell(0, 1).SetBordered(true);
    // This first report lets the table learn the field's cell; without it nothing outdated could
    // be found later.
    fixture.Table->ControlStateChanged(first, nullptr, false, 2, true, RgbColor(1, 1, 1));
    ASSERT_EQ(fixture.Table->GetCellBackground(0, 0).Color(), RgbColor(1, 1, 1));

    auto* second = new TBlankCustomEdit(&fixture.Page);
    // The cells change hands with no report in between, so the table has to notice it from the
    // bindings themselves.
    fixture.Cell(0, 0).SetFocusControl(second);
    fixture.Cell(0, 1).SetFocusControl(first);
    fixture.Table->ControlStateChanged(second, nullptr, false, 2, true, RgbColor(2, 2, 2));
    fixture.Table->ControlStateChanged(first, nullptr, false, 2, true, RgbColor(3, 3, 3));
    EXPECT_EQ(fixture.Table->GetCellBackground(0, 0).Color(), RgbColor(2, 2, 2));
    EXPECT_EQ(fixture.Table->GetCellBackground(0, 1).Color(), RgbColor(3, 3, 3));

    delete first;
    // The new field may get the very address of the freed one, so anything remembered by pointer
    // alone would give it cell (0, 1).
    auto* third = new TBlankCustomEdit(&fixture.Page);
    fixture.Table->ControlStateChanged(third, nullptr, false, 2, true, RgbColor(4, 4, 4));
    EXPECT_EQ(fixture.Table->GetCellBackground(0, 1).Color(), RgbColor(3, 3, 3)) << "the freed field's cell";
    EXPECT_EQ(fixture.Table->SelectionBorder(), nullptr) << "the new field has no cell";
}

TEST(TBlankTable, AStateReportForOneCellRecoloursOnlyThatCell)
{
    TTableFixture fixture({2});
    TBlankCustomEdit* field = fixture.BoundField(0, 0);
    fixture.Cell(0, 1).SetFocusControl(field);
    fixture.Cell(0, 1).SetBordered(true);
    // Naming a cell limits the report to it, although the field is bound to both cells. Such a
    // report brings up no selection border either.
    fixture.Table->ControlStateChanged(field, &fixture.Cell(0, 1), false, 2, true, RgbColor(1, 1, 1));
    EXPECT_EQ(fixture.Table->GetCellBackground(0, 1).Color(), RgbColor(1, 1, 1));
    EXPECT_EQ(fixture.Table->GetCellBackground(0, 0).Color(), clWhite);
    EXPECT_EQ(fixture.Table->SelectionBorder(), nullptr);
}

TEST(TBlankTable, AFreedFieldLeavesEveryCellIncludingThePatternRow)
{
    TTableFixture fixture({1});
    TBlankCustomEdit* field = fixture.BoundField(0, 0);
    fixture.Table->PatternRow().Cells().SetCount(1);
    // The pattern row is reached apart from Rows(), so clearing the bindings of the ordinary rows
    // alone would miss this one.
    fixture.Table->PatternRow().Cells().GetItem(0).SetFocusControl(field);
    // Nothing is called on the table between the delete and the reads, so the deletion itself has
    // to clear the bindings, or FocusControl would return a dangling pointer.
    delete field;
    EXPECT_EQ(fixture.Cell(0, 0).FocusControl(), nullptr);
    EXPECT_EQ(fixture.Table->PatternRow().Cells().GetItem(0).FocusControl(), nullptr);
}

TEST(TBlankTable, DrawsCellsThenGridThenMarginAndBoundaryWithoutTheLastLines)
{
    TTableFixture fixture({2, 2});
    // The inside is 100 x 39, so the cells are 50 and 49 wide and both rows 19 high. The drawer
    // writes left, top, right, bottom with the last two exclusive, hence 1,1,51,20 for the first
    // cell.
    fixture.Table->SetBounds(0, 0, 102, 41);
    fixture.Cell(0, 0).Background().SetColor(RgbColor(200, 0, 0));
    fixture.Cell(1, 1).SetBoundarySides(SideBit(TRectSide::rsTop));
    TRecordingDrawer drawer;
    // A side line gives direction, fixed coordinate, start-end and width. The first row's vertical
    // line runs from 1 to 21 and so covers the crossing with the horizontal one at y 20; in the
    // last row it ends at 40.
    fixture.Table->PrintTo(drawer);
    EXPECT_EQ(drawer.Matching("fill"),
              QStringList({"fill 1,1,51,20 #C80000", "fill 52,1,101,20 #FFFFFF", "fill 1,21,51,40 #FFFFFF",
                           "fill 52,21,101,40 #FFFFFF"}));
    // One grid line below the first row's cells, one right of each first cell;
    // none below the last row, none right of the last cells; then the cell's
    // own boundary and the table's (no margin: width 0).
    EXPECT_EQ(drawer.Matching("side"),
              QStringList({"side h 20 1-51 1", "side v 51 1-21 1", "side h 20 52-101 1", "side v 51 21-40 1",
                           "side h 21 101-52 1", "side h 41 0-102 1", "side v 102 41-0 1", "side h 0 102-0 1",
                           "side v 0 0-40 1"}));
}

TEST(TBlankTable, DrawsOnlyTheCellsInTheAreaBeingDrawn)
{
    TTableFixture fixture({2, 2, 2});
    fixture.Table->SetBounds(0, 0, 102, 61);
    TRecordingDrawer drawer;
    // The rows cover y 1 to 19, 21 to 39 and 41 to 59. This strip covers y 25 to 29 and x 0 to 39,
    // so it meets only the middle row, and not its second cell, which starts at x 52.
    drawer.Visible = QRect(0, 25, 40, 5);
    fixture.Table->PrintTo(drawer);
    EXPECT_EQ(drawer.Matching("fill"), QStringList({"fill 1,21,51,40 #FFFFFF"}));
}

} // namespace

namespace {

TEST(TBlankTable, LayoutsWriteOnlyWhatDiffersFromThePatternRow)
{
    // Amount names the shape Grid and Agreed the shape Box before those items appear in the text,
    // so such links have to be settled once the children exist.
    const QByteArray layout = R"({"root": {"class": "TBlankPage", "name": "Page", "Width": 400, "Height": 300,
      "children": [
        {"class": "TBlankCustomEdit", "name": "Amount", "Shape": "Grid"},
        {"class": "TBlankMark", "name": "Agreed", "Shape": "Box", "CheckedData": "A", "SwitchMode": "smGroup"},
        {"class": "TBlankRectangle", "name": "Box", "Left": 300, "Top": 10, "Width": 15, "VisibleSides": ["rsBottom"]},
        {"class": "TBlankTable", "name": "Grid", "Left": 10, "Top": 10, "Width": 200, "Height": 60,
         "Margin": {"Width": 1, "Kind": "pkDot"},
         "PatternRow": {"Height": 25, "Cells": [{"Width": 80, "Bordered": true}, {"Width": 60}]},
         "Rows": [{"Cells": [{"FocusControl": "Amount"}, {"Background": {"Color": "#EEEEEE"}}]},
                  {"DefaultHeight": true, "GridHorz": {"Width": 2}, "Cells": [{}]}]}]}})";
    // The source ignores the name it is asked for and hands back this one text.
    const TBlankLayoutSource source = [&](const QString&) { return layout; };
    std::unique_ptr<TBlankPage> page(
        BuildBlankLayout<TBlankPage>(QStringLiteral("Grid"), BlankClasses(), TBlankHandlers(), nullptr, source));
    auto* table = page->findChild<TBlankTable*>(QStringLiteral("Grid"));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->GetRowCount(), 2);
    // The first row gives no height and takes the pattern's 25 instead of the creation size of 19.
    EXPECT_EQ(table->GetRowHeight(0), 25);
    EXPECT_EQ(table->GetCellWidth(0, 0), 80);
    EXPECT_TRUE(table->GetCellBordered(0, 0));
    EXPECT_FALSE(table->Rows().GetItem(0).Cells().GetItem(1).DefaultBackground());
    EXPECT_TRUE(table->Rows().GetItem(0).Cells().GetItem(0).DefaultBackground());
    EXPECT_FALSE(table->Rows().GetItem(1).DefaultGridHorz());
    // Boundary 1, which the layout leaves unmentioned, plus margin 1.
    EXPECT_EQ(table->GetInset(), 2);
    // The first cell is bordered only through the pattern row, and that is enough for a click to
    // reach its field.
    EXPECT_EQ(table->ControlAt(QPoint(5, 5)), page->findChild<TBlankItem*>(QStringLiteral("Amount")));
    auto* box = page->findChild<TBlankRectangle*>(QStringLiteral("Box"));
    EXPECT_EQ(box->Height(), 21);
    EXPECT_EQ(box->VisibleSides(), SideBit(TRectSide::rsBottom));
    // The box names no field itself; the link comes from the Shape entry of the mark.
    EXPECT_EQ(box->FocusControl(), page->findChild<TBlankItem*>(QStringLiteral("Agreed")));
}

} // namespace
