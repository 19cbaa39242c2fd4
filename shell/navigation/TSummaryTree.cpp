/*
 * Paints the navigation tree and turns mouse, wheel and keyboard input into calls on the frame.
 * The hot node, the selected node, the model and the animator all belong to the frame, so drawRow
 * asks for them again for every row and the event handlers change them only through the frame.
 * Nodes are reduced to their column 0 index before they are compared or passed on, because an
 * index of column 1 would never equal the stored one. Painting runs from drawRow for the rows to
 * paintEvent for the empty space below them.
 */
#include "shell/navigation/TSummaryTree.h"

#include "foundation/object/GuardedCall.h"
#include "foundation/object/Pure.h"
#include "shell/navigation/TSummaryFrame.h"
#include "shell/navigation/TSummaryModel.h"
#include "ui/listing/TSummaryAnimator.h"

#include <QContextMenuEvent>
#include <QCursor>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>

const QColor TSummaryTree::HotColor(0xC0, 0xDD, 0xFC);
const QColor TSummaryTree::BorderColor(0x66, 0x66, 0x66);

namespace {

const QColor MarkColor(0xFF, 0xCC, 0x00);
const QColor ArrowColor(0xFF, 0xFF, 0x00);

// The grey of the border darkened by 40 per cent of full scale.
QColor Darkened(const QColor& color)
{
    // 102 is 0.4 * 255. Each channel of BorderColor is 0x66, also 102, so the border darkens to
    // pure black; the clamp keeps darker channels from going negative, which QColor does not
    // accept.
    constexpr int amount = 102;
    return QColor(std::max(color.red() - amount, 0), std::max(color.green() - amount, 0),
                  std::max(color.blue() - amount, 0));
}

// The options button, up or held down: the program's own drawing.
QImage DrawButtonBitmap(bool down)
{
    QImage bitmap(TSummaryFrame::ButtonSize, TSummaryFrame::ButtonSize, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, and the rounded corners are never painted, so they must
    // be cleared first.
    bitmap.fill(Qt::transparent);
    QPainter painter(&bitmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(TSummaryTree::BorderColor);
    painter.setBrush(down ? QColor(0xD8, 0xD8, 0xD8) : QColor(Qt::white));
    // The half-pixel offset centres the one-pixel outline on whole pixels, so antialiasing does
    // not blur it: it covers pixels 0 to 14 each way.
    painter.drawRoundedRect(QRectF(0.5, 0.5, 14, 14), 2, 2);
    // Held down, the arrow moves one pixel right and down, its tip going from (7.5, 10) to (8.5,
    // 11).
    const double shift = down ? 1 : 0;
    QPainterPath arrow;
    arrow.moveTo(4 + shift, 6 + shift);
    arrow.lineTo(11 + shift, 6 + shift);
    arrow.lineTo(7.5 + shift, 10 + shift);
    arrow.closeSubpath();
    painter.fillPath(arrow, QColor(0x33, 0x33, 0x33));
    return bitmap;
}

// Made on first use and shared by every tree.
const QImage& ButtonBitmap(bool down)
{
    static const QImage up = DrawButtonBitmap(false);
    static const QImage pressed = DrawButtonBitmap(true);
    return down ? pressed : up;
}

} // namespace

TSummaryTree::TSummaryTree(TSummaryFrame& frame) : TArtVirtualStringTree(&frame), FFrame(frame)
{
    // Each row adds the TopSpace and BottomSpace of its own look, so one height cannot be assumed
    // for all.
    setUniformRowHeights(false);
    setHeaderHidden(true);
    // A stretched last section would override the width that ArrangeColumns gives column 1.
    header()->setStretchLastSection(false);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setExpandsOnDoubleClick(false);
    setIndentation(TSummaryFrame::Indent);
    // The frame holds the selected node, and drawRow shows it; the view's own selection stays out
    // of use.
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAutoScroll(false);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAnimated(true);
    viewport()->setBackgroundRole(QPalette::Window);
    connect(this, &QAbstractItemView::clicked, this, &TSummaryTree::NodeClicked);
    OnButtonInfo = [this](TArtVirtualStringTree*, const QModelIndex& node, int column, bool& hasButton,
                          QRect& buttonRect) { ButtonInfo(node, column, hasButton, buttonRect); };
    OnButtonClick = [this](TArtVirtualStringTree*, const QModelIndex& node, int, const QRect& buttonRect) {
        FFrame.ShowOptionsMenu(node, buttonRect);
    };
    OnMouseLeave = [this](TArtVirtualStringTree*) { FFrame.SetHotNode({}); };
}

int TSummaryTree::CaptionLeft(const QModelIndex& node) const
{
    return FFrame.Model()->LevelOf(node) * indentation() + TSummaryFrame::Margin + TSummaryFrame::TextMargin;
}

// Mirrors the text rectangle in drawRow: a column 0 of exactly this width leaves the caption its
// full advance there, so it is not elided. Both must use the same font and margins.
int TSummaryTree::CaptionWidth(const QModelIndex& node) const
{
    const TSummaryModel* model = FFrame.Model();
    const QFontMetrics metrics(NodeFont(font(), model->LookOf(node)));
    return CaptionLeft(node) + metrics.horizontalAdvance(model->ItemOf(node)->GetCaption()) +
           TSummaryFrame::TextMargin;
}

void TSummaryTree::ArrangeColumns()
{
    // The extra pixel matches the "- 1" in OptionsButtonRect, so that the button's left edge falls
    // on the left edge of the column.
    const int buttonColumn = TSummaryFrame::ButtonSize + TSummaryFrame::ButtonOffset() + 1;
    const int margin = IsScrollBarShown(Qt::Vertical) ? TSummaryFrame::Margin : 0;
    // A viewport narrower than the button column would give a negative width, hence the floor of
    // 0.
    setColumnWidth(0, std::max(viewport()->width() - buttonColumn - margin, 0));
    setColumnWidth(1, buttonColumn);
}

void TSummaryTree::resizeEvent(QResizeEvent* event)
{
    TArtVirtualStringTree::resizeEvent(event);
    ArrangeColumns();
}

// Paints in layers, and the order matters: the fill and the arrow cover the whole row, then
// PaintMargins wipes what lies outside the box, then the right border goes on top. The base class
// is not called, so nothing of the standard row drawing appears.
void TSummaryTree::drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QModelIndex node = index.siblingAtColumn(0);
    const TSummaryModel* model = FFrame.Model();
    YSummaryAnimator* animator = FFrame.Animator();
    const TNodeLook look = model->LookOf(node);
    const QRect row(0, option.rect.top(), viewport()->width(), option.rect.height());
    const bool selected = node == FFrame.SelectedNode();
    const bool hot = node == FFrame.HotNode();
    const bool marked = animator->IsItemHighlighted(node);
    const QColor treeColor = palette().color(QPalette::Window);
    painter->save();

    QColor fill = treeColor;
    // Hot wins over selected, and selected over marked. A node can be hot and selected at once,
    // since keyPressEvent and wheelEvent may make the selected node hot.
    if (hot)
        fill = HotColor;
    else if (selected)
        fill = Qt::white;
    else if (marked)
        fill = animator->BlendColor(MarkColor, treeColor);
    painter->fillRect(row, fill);

    const int boxTop = row.top() + look.TopSpace;
    const int boxHeight = row.height() - look.TopSpace - look.BottomSpace;
    if (!selected && animator->IsSubmissionHighlighted(node, isExpanded(node))) {
        const int y = boxTop + (boxHeight - TSummaryFrame::ButtonSize) / 2;
        const int right = row.x() + row.width() - TSummaryFrame::Margin;
        const int left = row.x() + TSummaryFrame::Margin;
        // The arrow's two end positions are the right margin and a point two fifths of the way in
        // from the left one: with left 5 and right 205 that point is 5 + 40 * 2 = 85.
        const int x = animator->Interpolate(right, left + ((right - left) / 5) * 2);
        const QColor arrowColor = animator->BlendColor(ArrowColor, fill);
        painter->setPen(arrowColor);
        painter->setBrush(arrowColor);
        // Points left: a vertical edge at x, 15 pixels high, narrowing to a blunt tip 15 pixels
        // further left.
        painter->drawPolygon(QPolygon({QPoint(x, y), QPoint(x, y + 15), QPoint(x - 15, y + 8), QPoint(x - 15, y + 7)}));
    }

    // The text ends one TextMargin before column 1, so a long caption is elided instead of running
    // under the button. In a narrow column the width can go negative, which is why it is clamped
    // before eliding.
    const QRect textRect(CaptionLeft(node), boxTop, columnWidth(0) - CaptionLeft(node) - TSummaryFrame::TextMargin,
                         boxHeight);
    const QFont nodeFont = NodeFont(font(), look);
    painter->setFont(nodeFont);
    painter->setPen(selected || hot ? Qt::black : Qt::white);
    painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                      QFontMetrics(nodeFont).elidedText(model->ItemOf(node)->GetCaption(), Qt::ElideRight,
                                                        std::max(textRect.width(), 0)));

    if (selected || hot)
        PaintButton(*painter, node);
    const bool scrollBar = IsScrollBarShown(Qt::Vertical);
    // Only the selected row gets a visible outline; for hot and marked rows the lines take the
    // tree's colour and so merge with the margins. The right margin is cut off only for a marked
    // row or beside the scroll bar.
    if (selected || hot || marked)
        PaintMargins(*painter, row, look, selected ? BorderColor : treeColor, marked || scrollBar);
    if (!scrollBar)
        PaintRightBorder(*painter, row, look, hot, selected);
    painter->restore();
}

// A row made hot by the keyboard shows no button unless the mouse is over it too, as the cursor's
// position is asked at the moment of painting.
void TSummaryTree::PaintButton(QPainter& painter, const QModelIndex& node) const
{
    if (RowUnderCursor() != node)
        return;
    if (!FFrame.Model()->OptionsCommandOf(node))
        return;
    const QRect buttonRect = OptionsButtonRect(node, visualRect(node.siblingAtColumn(1)));
    painter.drawImage(buttonRect.topLeft(), ButtonBitmap(ButtonStateOf(node, 1) == bsPressed));
}

void TSummaryTree::PaintMargins(QPainter& painter, const QRect& row, const TNodeLook& look, const QColor& lines,
                                bool rightToo) const
{
    const QColor treeColor = palette().color(QPalette::Window);
    const int margin = TSummaryFrame::Margin;
    const int boxTop = row.top() + look.TopSpace;
    // QRect::bottom() is the last row of pixels inside. With top 0, height 30, TopSpace 4 and
    // BottomSpace 2 the box runs from 4 to 27, the bottom strip covers 28 and 29, and the lines
    // below fall on 3 and 28, just outside the box.
    const int boxBottom = row.bottom() - look.BottomSpace;
    const int left = row.left() + margin - 1;
    const int right = rightToo ? row.right() - margin + 1 : row.right();
    painter.fillRect(QRect(row.left(), row.top(), row.width(), look.TopSpace), treeColor);
    painter.fillRect(QRect(row.left(), boxBottom + 1, row.width(), look.BottomSpace), treeColor);
    painter.fillRect(QRect(row.left(), row.top(), margin, row.height()), treeColor);
    if (rightToo)
        painter.fillRect(QRect(row.right() - margin + 1, row.top(), margin, row.height()), treeColor);
    // The lines lie on the strips filled above, so they have to be drawn after them.
    painter.setPen(lines);
    painter.drawLine(left, boxTop - 1, right, boxTop - 1);
    painter.drawLine(left, boxBottom + 1, right, boxBottom + 1);
    painter.drawLine(left, boxTop - 1, left, boxBottom + 1);
    if (rightToo)
        painter.drawLine(right, boxTop - 1, right, boxBottom + 1);
}

// Draws the line in up to three pieces: grey through the space above and below the box, and the
// box's own stretch in a colour that depends on its state.
void TSummaryTree::PaintRightBorder(QPainter& painter, const QRect& row, const TNodeLook& look, bool hot,
                                    bool selected) const
{
    const int x = row.right();
    const int boxTop = row.top() + look.TopSpace;
    const int boxBottom = row.bottom() - look.BottomSpace;
    painter.setPen(BorderColor);
    if (look.TopSpace > 0)
        painter.drawLine(x, row.top(), x, boxTop - 1);
    if (look.BottomSpace > 0)
        painter.drawLine(x, boxBottom + 1, x, row.bottom());
    // The selected box stays open at the right.
    if (selected)
        return;
    painter.setPen(hot ? Darkened(BorderColor) : BorderColor);
    painter.drawLine(x, boxTop, x, boxBottom);
}

// Goes down from the root through the last child for as long as that child is expanded. Returns an
// invalid index for an empty tree; an expanded node without children is itself the last row.
QModelIndex TSummaryTree::LastShownRow() const
{
    const QAbstractItemModel* source = model();
    QModelIndex last;
    QModelIndex parent;
    for (;;) {
        const int rows = source->rowCount(parent);
        if (rows == 0)
            return last;
        last = source->index(rows - 1, 0, parent);
        if (!isExpanded(last))
            return last;
        parent = last;
    }
}

void TSummaryTree::paintEvent(QPaintEvent* event)
{
    TArtVirtualStringTree::paintEvent(event);
    if (IsScrollBarShown(Qt::Vertical))
        return;
    const QModelIndex last = LastShownRow();
    // Continues the right border below the rows: with the last row ending at 119 in a viewport 300
    // high, the line runs from 120 to 299. An empty tree gets it over the full height.
    const int top = last.isValid() ? visualRect(last).bottom() + 1 : 0;
    if (top >= viewport()->height())
        return;
    // A widget takes one active painter at a time, so this one is opened only after the base class
    // has finished painting.
    QPainter painter(viewport());
    painter.setPen(BorderColor);
    const int x = viewport()->width() - 1;
    painter.drawLine(x, std::max(top, 0), x, viewport()->height() - 1);
}

void TSummaryTree::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
        event->accept();
        return;
    default: break;
    }
    // Without a hot node the keyboard starts from the selected one, so Enter pressed straight away
    // selects that node again.
    if (!FFrame.HotNode().isValid())
        FFrame.SetHotNode(FFrame.SelectedNode());
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space: {
        const QModelIndex hot = FFrame.HotNode();
        if (hot.isValid())
            GuardedCall(QStringLiteral("TSummaryFrame"), [&] { FFrame.SelectNode(hot, true); });
        event->accept();
        return;
    }
    default: break;
    }
    TArtVirtualStringTree::keyPressEvent(event);
    // Automatic scrolling is off, so the view would not bring the new current row into sight by
    // itself.
    if (currentIndex().isValid())
        scrollTo(currentIndex());
}

void TSummaryTree::mousePressEvent(QMouseEvent* event)
{
    // A press does not move the hot node; the click selects.
    const QModelIndex hot = FFrame.HotNode();
    TArtVirtualStringTree::mousePressEvent(event);
    if (FFrame.HotNode() != hot)
        FFrame.SetHotNode(hot);
}

void TSummaryTree::mouseMoveEvent(QMouseEvent* event)
{
    TArtVirtualStringTree::mouseMoveEvent(event);
    // While the left button is held the hot node does not follow the mouse.
    if (event->buttons().testFlag(Qt::LeftButton))
        return;
    FollowCursor(event->position().toPoint());
}

void TSummaryTree::FollowCursor(const QPoint& point)
{
    if (FFrame.SkipMouseMove())
        return;
    const QModelIndex node = indexAt(point).siblingAtColumn(0);
    // Moving over the selected node, or over empty space, clears the hot node.
    FFrame.SetHotNode(node == FFrame.SelectedNode() ? QModelIndex() : node);
    // Takes the focus so that the keys work where the mouse is. The reason given matters:
    // focusInEvent moves the hot node to the selected one only for Tab and Backtab.
    if (!hasFocus() && focusPolicy() != Qt::NoFocus && isEnabled())
        setFocus(Qt::MouseFocusReason);
}

void TSummaryTree::wheelEvent(QWheelEvent* event)
{
    const QPoint point = event->position().toPoint();
    if (!viewport()->rect().contains(point) || !IsScrollBarShown(Qt::Vertical)) {
        // Accepted even though nothing scrolls, so that the event does not go on to the parent
        // widget.
        event->accept();
        return;
    }
    FFrame.SetHotNode({});
    TArtVirtualStringTree::wheelEvent(event);
    // The rows have moved under a still cursor, so the node is looked up again at the same point.
    // Unlike FollowCursor, this may make the selected node hot.
    FFrame.SetHotNode(indexAt(point).siblingAtColumn(0));
}

void TSummaryTree::focusInEvent(QFocusEvent* event)
{
    // The view would make its first row current; the hot node stays.
    const QModelIndex hot = FFrame.HotNode();
    TArtVirtualStringTree::focusInEvent(event);
    if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason)
        FFrame.SetHotNode(FFrame.SelectedNode());
    else if (FFrame.HotNode() != hot)
        FFrame.SetHotNode(hot);
}

void TSummaryTree::contextMenuEvent(QContextMenuEvent* event)
{
    event->accept();
    const QModelIndex node = indexAt(event->pos()).siblingAtColumn(0);
    if (node.isValid())
        GuardedCall(QStringLiteral("TSummaryFrame"), [&] { FFrame.ShowContextMenu(node, event->pos()); });
}

void TSummaryTree::NodeClicked(const QModelIndex& index)
{
    const QModelIndex node = index.siblingAtColumn(0);
    // A cell with a button is left to OnButtonClick; otherwise one click would open the menu and
    // select the node as well.
    if (!node.isValid() || HasButton(node, index.column()))
        return;
    GuardedCall(QStringLiteral("TSummaryFrame"), [&] { FFrame.SelectNode(node, true); });
}

// buttonRect works both ways: it comes in as the cell and leaves as the button's place within it,
// unchanged when there is no button.
void TSummaryTree::ButtonInfo(const QModelIndex& node, int column, bool& hasButton, QRect& buttonRect)
{
    hasButton = column == 1 && FFrame.Model()->OptionsCommandOf(node);
    if (hasButton)
        buttonRect = OptionsButtonRect(node, buttonRect);
}

QRect TSummaryTree::OptionsButtonRect(const QModelIndex& node, const QRect& cell) const
{
    const int offset = TSummaryFrame::ButtonOffset();
    const int size = TSummaryFrame::ButtonSize;
    const TNodeLook look = FFrame.Model()->LookOf(node);
    // With offset 3 and size 15 the column is 19 wide; a cell at x 181 puts the button at 181 + 19
    // - 1 - 3 - 15 = 181. With the cell's top at 0 and TopSpace 4 its top is 8.
    return QRect(cell.x() + cell.width() - 1 - offset - size, cell.top() + look.TopSpace + 1 + offset, size, size);
}

QModelIndex TSummaryTree::RowUnderCursor() const
{
    return indexAt(viewport()->mapFromGlobal(QCursor::pos())).siblingAtColumn(0);
}
