#pragma once

#include "ui/listing/TArtVirtualStringTree.h"

class TSummaryFrame;
struct TNodeLook;

// The navigation frame's tree control: rows drawn by the frame's rules (boxes,
// bands, arrows and the right border), the hot node following the mouse and
// the arrow keys, a click or Enter selecting, Left and Right doing nothing.
class TSummaryTree : public TArtVirtualStringTree
{
    Q_OBJECT
public:
    static const QColor HotColor;
    static const QColor BorderColor;

    explicit TSummaryTree(TSummaryFrame& frame);

    // The room column 0 needs for the node's caption: indent, margins and text.
    int CaptionWidth(const QModelIndex& node) const;
    // Column 1 holds the options button; column 0 the rest, less the margin
    // while the vertical scroll bar shows.
    void ArrangeColumns();

protected:
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void drawBranches(QPainter*, const QRect&, const QModelIndex&) const override {}
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void NodeClicked(const QModelIndex& index);
    void ButtonInfo(const QModelIndex& node, int column, bool& hasButton, QRect& buttonRect);
    // The button's place in its cell: at the right, in the node's box.
    QRect OptionsButtonRect(const QModelIndex& node, const QRect& cell) const;
    void PaintButton(QPainter& painter, const QModelIndex& node) const;
    void PaintMargins(QPainter& painter, const QRect& row, const TNodeLook& look, const QColor& lines,
                      bool rightToo) const;
    void PaintRightBorder(QPainter& painter, const QRect& row, const TNodeLook& look, bool hot, bool selected) const;
    void FollowCursor(const QPoint& point);
    int CaptionLeft(const QModelIndex& node) const;
    QModelIndex LastShownRow() const;
    // The row under the mouse cursor; invalid when there is none.
    QModelIndex RowUnderCursor() const;

    TSummaryFrame& FFrame;
};
