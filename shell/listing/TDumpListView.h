#pragma once

#include "ui/listing/TArtVirtualStringTree.h"

class TDumpCellDelegate;
class TDumpFrame;
class TDumpListModel;

// The listing frame's list: it paints the rows as the listing looks (row
// backgrounds, the caption with its note, headings across the row) and hands
// the mouse, wheel and keys to its frame.
class TDumpListView : public TArtVirtualStringTree
{
    Q_OBJECT
public:
    TDumpListView(TDumpFrame* frame, TDumpListModel* model);

    // Whether the point of the viewport lies on a row's check box.
    bool IsOnCheckBox(const QPoint& point) const;
    // Where the check boxes end: headings and the bar's content start there.
    int CheckBoxesEnd() const;
    // The width the column's texts in the rows in view need.
    int TextsWidth(int column) const { return sizeHintForColumn(column); }
    // The row at the top and at the bottom of the view; -1 without rows.
    int TopRow() const;
    int BottomRow() const;
    QModelIndex RowIndex(int row) const;

protected:
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    // The columns follow the client width, which the vertical scroll bar
    // changes as rows come and go.
    void updateGeometries() override;

private:
    void DrawHeading(QPainter* painter, const QRect& rowRect, int row) const;
    int LastColumnRight() const;

    TDumpFrame* FFrame;
    TDumpListModel* FModel;
    TDumpCellDelegate* FDelegate;
    int FArrangedWidth = -1;
};
