/*
 * Adds owner-drawn cell buttons to QTreeView. Whether a cell has a button, and where, is asked
 * through OnButtonInfo at each painting and hit test; only the hot and the pressed button are
 * remembered. Mouse events change these two and repaint their rows, and the delegate then paints
 * each button in the state that ButtonStateOf derives from them. Scrolling drops the hot button,
 * while a new model or a reset drops both. Two counters hold back scroll bar layout and leave
 * events, so each begin or lock call needs its counterpart.
 */
#include "ui/listing/TArtVirtualStringTree.h"

#include "foundation/object/GuardedCall.h"
#include "foundation/object/Pure.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QCursor>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QWheelEvent>
#include <utility>

// Paints each cell as usual and the owner's button over it; measures text in
// the font the owner chooses.
class TArtCellDelegate : public QStyledItemDelegate
{
public:
    explicit TArtCellDelegate(TArtVirtualStringTree* tree) : QStyledItemDelegate(tree), FTree(tree) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The cell comes first, so that its background does not cover the button.
        QStyledItemDelegate::paint(painter, option, index);
        FTree->PaintCellButton(painter, option.rect, index);
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        if (!FTree->OnBeforeTextMeasuring)
            return QStyledItemDelegate::sizeHint(option, index);
        // A size given by the model takes precedence, and the owner's font is then not asked for.
        const QVariant size = index.data(Qt::SizeHintRole);
        if (size.isValid())
            return size.toSize();
        QStyleOptionViewItem measured = option;
        initStyleOption(&measured, index);
        FTree->BeforeTextMeasuring(measured.font, index);
        // The option carries its metrics apart from its font; without this line the style would
        // measure with the old font.
        measured.fontMetrics = QFontMetrics(measured.font);
        const QStyle* style = option.widget ? option.widget->style() : QApplication::style();
        return style->sizeFromContents(QStyle::CT_ItemViewItem, &measured, QSize(), option.widget);
    }

private:
    TArtVirtualStringTree* FTree;
};

TArtVirtualStringTree::TArtVirtualStringTree(QWidget* parent) : QTreeView(parent)
{
    // The view does not own its delegate; the tree is passed as its parent so that it is deleted
    // with the tree.
    setItemDelegate(new TArtCellDelegate(this));
    // Lets the view take the height of one row for all, so rows must not differ in height.
    setUniformRowHeights(true);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Without tracking, move events come only while a mouse button is held, and the hot button
    // would not follow the cursor.
    viewport()->setMouseTracking(true);
}

TArtVirtualStringTree::~TArtVirtualStringTree() = default;

bool TArtVirtualStringTree::QueryButton(const QModelIndex& node, int column, QRect& buttonRect)
{
    bool hasButton = false;
    // The rectangle goes in as the whole cell and comes out as the button's. Without a handler it
    // stays untouched and the answer is no.
    if (OnButtonInfo && node.isValid())
        OnButtonInfo(this, node, column, hasButton, buttonRect);
    return hasButton;
}

bool TArtVirtualStringTree::HasButton(const QModelIndex& node, int column)
{
    QRect buttonRect = visualRect(node.siblingAtColumn(column));
    return QueryButton(node, column, buttonRect);
}

TCellButton TArtVirtualStringTree::GetButtonAt(int x, int y)
{
    const QModelIndex cell = indexAt(QPoint(x, y));
    if (!cell.isValid())
        return {};
    // Buttons are identified by the row's index in column 0 plus a column number, the form used by
    // the callbacks and ButtonStateOf.
    const QModelIndex node = cell.siblingAtColumn(0);
    QRect buttonRect = visualRect(cell);
    if (!QueryButton(node, cell.column(), buttonRect) || !buttonRect.contains(x, y))
        return {};
    // The persistent index keeps pointing to the same row when rows are inserted or removed above
    // it.
    return {QPersistentModelIndex(node), cell.column(), buttonRect};
}

TButtonState TArtVirtualStringTree::ButtonStateOf(const QModelIndex& node, int column) const
{
    // Only the button under the cursor can look other than normal. If the button in column 1 is
    // held and the cursor moves to one in column 2, both are normal; moving back shows the first
    // as pressed again.
    if (FHotButton.Node != node || FHotButton.Column != column)
        return bsNormal;
    if (FPressedButton.IsEmpty())
        return bsHot;
    return FPressedButton.IsSame(FHotButton) ? bsPressed : bsNormal;
}

THitInfo TArtVirtualStringTree::GetHitInfoAtCursor() const
{
    const QModelIndex cell = indexAt(viewport()->mapFromGlobal(QCursor::pos()));
    if (!cell.isValid())
        return {};
    return {cell.siblingAtColumn(0), cell.column()};
}

bool TArtVirtualStringTree::IsNodeInView(const QModelIndex& node) const
{
    // A row that is only partly visible counts as in view.
    return node.isValid() && RowRect(node).intersects(viewport()->rect());
}

bool TArtVirtualStringTree::IsScrollBarShown(Qt::Orientation kind) const
{
    const QScrollBar* bar = kind == Qt::Horizontal ? horizontalScrollBar() : verticalScrollBar();
    // Relative to the tree, so the answer does not depend on whether the tree's window is shown.
    return bar->isVisibleTo(this);
}

bool TArtVirtualStringTree::NeedsScrollBar(Qt::Orientation kind) const
{
    // Compares the content with the viewport and not the bar's state, so it also answers while
    // scroll bar updates are held back.
    if (kind == Qt::Horizontal)
        return header()->length() > viewport()->width();
    return ContentHeight() > viewport()->height();
}

int TArtVirtualStringTree::GetScrollBarSize(Qt::Orientation kind) const
{
    const QScrollBar* bar = kind == Qt::Horizontal ? horizontalScrollBar() : verticalScrollBar();
    return style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, bar);
}

int TArtVirtualStringTree::GetFocusedNodeClip() const
{
    const QModelIndex focused = currentIndex();
    if (!focused.isValid())
        return 0;
    const QRect row = RowRect(focused.siblingAtColumn(0));
    // Zero for a fully visible row, otherwise the hidden height as a negative number: a row of 20
    // pixels with 5 below the edge gives 15 - 20 = -5.
    return row.intersected(viewport()->rect()).height() - row.height();
}

bool TArtVirtualStringTree::IsCursorOver() const
{
    const QWidget* under = QApplication::widgetAt(QCursor::pos());
    // The widget found is usually the viewport or a scroll bar, hence the test for descendants.
    return under && (under == this || isAncestorOf(under));
}

void TArtVirtualStringTree::InitChildren(const QModelIndex& node)
{
    // Lets a model that loads on demand supply the children without expanding the node.
    QAbstractItemModel* source = model();
    if (source && source->canFetchMore(node))
        source->fetchMore(node);
}

void TArtVirtualStringTree::BeginScrollBarsUpdate()
{
    ++FScrollBarsUpdateCount;
}

void TArtVirtualStringTree::EndScrollBarsUpdate()
{
    --FScrollBarsUpdateCount;
    // In a nested block the counter is still above zero and this does nothing; the outermost end
    // performs the layout that was held back.
    updateGeometries();
}

void TArtVirtualStringTree::LockMouseLeave()
{
    ++FMouseLeaveLockCount;
}

void TArtVirtualStringTree::UnlockMouseLeave()
{
    --FMouseLeaveLockCount;
    // Leave events that came during the lock were dropped. If the cursor is outside when the last
    // lock goes, they are posted again: the viewport's clears the hot button, the tree's also
    // reaches OnMouseLeave.
    if (FMouseLeaveLockCount == 0 && !rect().contains(mapFromGlobal(QCursor::pos()))) {
        QCoreApplication::postEvent(viewport(), new QEvent(QEvent::Leave));
        QCoreApplication::postEvent(this, new QEvent(QEvent::Leave));
    }
}

void TArtVirtualStringTree::setModel(QAbstractItemModel* model)
{
    // Done before the change, so that no remembered button refers to the old model.
    ClearButtons();
    QTreeView::setModel(model);
}

void TArtVirtualStringTree::reset()
{
    ClearButtons();
    QTreeView::reset();
}

bool TArtVirtualStringTree::viewportEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::Leave: {
        // Reported as handled, so the hot button stays as it is while the lock holds.
        if (FMouseLeaveLockCount > 0)
            return true;
        const bool handled = QTreeView::viewportEvent(event);
        GuardedCall(QStringLiteral("TArtVirtualStringTree"), [this] { SetHotButton({}); });
        return handled;
    }
    case QEvent::ContextMenu: {
        // The button's own menu belongs to its click; no context menu over it.
        bool onButton = false;
        GuardedCall(QStringLiteral("TArtVirtualStringTree"), [&] { onButton = IsOnButton(static_cast<QContextMenuEvent*>(event)->pos()); });
        if (onButton) {
            event->accept();
            return true;
        }
        return QTreeView::viewportEvent(event);
    }
    default:
        return QTreeView::viewportEvent(event);
    }
}

void TArtVirtualStringTree::mouseMoveEvent(QMouseEvent* event)
{
    QTreeView::mouseMoveEvent(event);
    const QPoint point = event->position().toPoint();
    GuardedCall(QStringLiteral("TArtVirtualStringTree"), [&] { SetHotButton(GetButtonAt(point.x(), point.y())); });
}

void TArtVirtualStringTree::mousePressEvent(QMouseEvent* event)
{
    QTreeView::mousePressEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint point = event->position().toPoint();
    GuardedCall(QStringLiteral("TArtVirtualStringTree"), [&] {
        // Looked up after the base class handled the press, since that may scroll or expand rows.
        // A press beside any button stores an empty one, and the release then does nothing.
        FPressedButton = GetButtonAt(point.x(), point.y());
        RepaintButton(FPressedButton);
    });
}

void TArtVirtualStringTree::mouseReleaseEvent(QMouseEvent* event)
{
    QTreeView::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton || FPressedButton.IsEmpty())
        return;
    const QPoint point = event->position().toPoint();
    GuardedCall(QStringLiteral("TArtVirtualStringTree"), [&] {
        const TCellButton released = GetButtonAt(point.x(), point.y());
        // A click counts only when press and release meet the same button; dragging off it
        // cancels.
        if (released.IsSame(FPressedButton) && OnButtonClick)
            OnButtonClick(this, released.Node, released.Column, released.ButtonRect);
    });
    // Given up only after OnButtonClick returned, so the button can still be drawn pressed while
    // the handler runs, for instance with a menu open.
    const TCellButton pressed = std::exchange(FPressedButton, {});
    RepaintButton(pressed);
}

void TArtVirtualStringTree::wheelEvent(QWheelEvent* event)
{
    QTreeView::wheelEvent(event);
    if (!OnMouseWheeled)
        return;
    // Mapped to the viewport, the coordinates GetButtonAt expects. The tree has already scrolled
    // by now, so the point applies to the new position.
    const QPoint point = viewport()->mapFromGlobal(event->globalPosition().toPoint());
    GuardedCall(QStringLiteral("TArtVirtualStringTree"), [&] { OnMouseWheeled(this, event->modifiers(), point.x(), point.y()); });
}

void TArtVirtualStringTree::leaveEvent(QEvent* event)
{
    if (FMouseLeaveLockCount > 0)
        return;
    QTreeView::leaveEvent(event);
    GuardedCall(QStringLiteral("TArtVirtualStringTree"), [this] {
        SetHotButton({});
        if (OnMouseLeave)
            OnMouseLeave(this);
    });
}

void TArtVirtualStringTree::scrollContentsBy(int dx, int dy)
{
    // The content moves away under a resting cursor. The old row is marked for repainting while
    // its position is still valid, and the next mouse move finds the new button.
    SetHotButton({});
    QTreeView::scrollContentsBy(dx, dy);
}

void TArtVirtualStringTree::updateGeometries()
{
    if (FScrollBarsUpdateCount > 0)
        return;
    QTreeView::updateGeometries();
}

void TArtVirtualStringTree::SetHotButton(const TCellButton& button)
{
    // Mouse moves within one button end here and cause no repaint.
    if (button.IsSame(FHotButton))
        return;
    RepaintButton(FHotButton);
    FHotButton = button;
    RepaintButton(FHotButton);
}

void TArtVirtualStringTree::RepaintButton(const TCellButton& button)
{
    if (!button.IsEmpty())
        viewport()->update(RowRect(button.Node));
}

void TArtVirtualStringTree::ClearButtons()
{
    // Only forgets the buttons; unlike SetHotButton it asks for no repaint.
    FHotButton = {};
    FPressedButton = {};
}

QRect TArtVirtualStringTree::RowRect(const QModelIndex& node) const
{
    const QRect cell = visualRect(node);
    // A node that is not laid out, such as one under a collapsed parent, has no row; IsNodeInView
    // relies on the empty result.
    if (cell.isEmpty())
        return {};
    return QRect(0, cell.top(), viewport()->width(), cell.height());
}

int TArtVirtualStringTree::ContentHeight() const
{
    const QModelIndex last = LastShownNode();
    if (!last.isValid())
        return 0;
    // visualRect counts from the scrolled viewport, so the offset, in pixels in this scroll mode,
    // is added back: a bottom of 299 scrolled by 100 gives 400. The 1 is there because bottom() is
    // the last pixel inside.
    return visualRect(last).bottom() + 1 + verticalOffset();
}

QModelIndex TArtVirtualStringTree::LastShownNode() const
{
    const QAbstractItemModel* source = model();
    if (!source)
        return {};
    QModelIndex last;
    QModelIndex parent = rootIndex();
    // Goes down level by level, taking the last row that is not hidden, until that row is not
    // expanded.
    for (;;) {
        int row = source->rowCount(parent) - 1;
        while (row >= 0 && isRowHidden(row, parent))
            --row;
        // No visible child here: the expanded parent itself is the last node, or at the root the
        // index is invalid and the tree counts as empty.
        if (row < 0)
            return last;
        last = source->index(row, 0, parent);
        if (!isExpanded(last))
            return last;
        parent = last;
    }
}

bool TArtVirtualStringTree::IsOnButton(const QPoint& point)
{
    return !GetButtonAt(point.x(), point.y()).IsEmpty();
}

void TArtVirtualStringTree::PaintCellButton(QPainter* painter, const QRect& cellRect, const QModelIndex& cell)
{
    if (!OnButtonInfo)
        return;
    const QModelIndex node = cell.siblingAtColumn(0);
    QRect buttonRect = cellRect;
    // Starts as false, so a query that does not complete paints no button.
    bool hasButton = false;
    GuardedCall(QStringLiteral("TArtVirtualStringTree"), [&] { hasButton = QueryButton(node, cell.column(), buttonRect); });
    if (!hasButton || !OnButtonPaint)
        return;
    // Keeps the pen, clipping and other settings of the owner's painting from reaching the cells
    // painted next.
    painter->save();
    GuardedCall(QStringLiteral("TArtVirtualStringTree"), [&] { OnButtonPaint(this, node, cell.column(), ButtonStateOf(node, cell.column()), buttonRect, painter); });
    painter->restore();
}

void TArtVirtualStringTree::BeforeTextMeasuring(QFont& font, const QModelIndex& cell)
{
    // The caller has checked that the handler is set. The handler changes the font in place, and
    // sizeHint measures with the result.
    GuardedCall(QStringLiteral("TArtVirtualStringTree"), [&] { OnBeforeTextMeasuring(this, font, cell.siblingAtColumn(0), cell.column()); });
}
