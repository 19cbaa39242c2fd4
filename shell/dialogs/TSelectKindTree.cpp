/*
 * Keeps the headings of a two-level tree from being chosen by key, by typed search or by mouse.
 * Each of these ways has its own override, and selectionCommand refuses a heading whatever the
 * way. All of them rest on IsHeading, which takes a valid index without a parent for a heading.
 */
#include "shell/dialogs/TSelectKindTree.h"

#include <QMouseEvent>
#include <QStyledItemDelegate>

namespace {

// Draws a heading without the mark of the current row, which it carries
// only while nothing is chosen, so that it never looks chosen.
class THeadingDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The option is const, so the focus mark is taken off a copy.
        QStyleOptionViewItem plain(option);
        if (TSelectKindTree::IsHeading(index))
            plain.state &= ~QStyle::State_HasFocus;
        QStyledItemDelegate::paint(painter, plain, index);
    }
};

} // namespace

TSelectKindTree::TSelectKindTree(QWidget* parent) : QTreeView(parent)
{
    setHeaderHidden(true);
    // This and the next two settings keep the groups open: there are no branch marks at the top
    // level, and neither keys nor double-clicks collapse a heading.
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setExpandsOnDoubleClick(false);
    setIndentation(19);
    setUniformRowHeights(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setItemDelegate(new THeadingDelegate(this));
    // The chosen kind stays marked while the buttons have the focus.
    QPalette colours = palette();
    for (const QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
        colours.setColor(QPalette::Inactive, role, colours.color(QPalette::Active, role));
    setPalette(colours);
}

QModelIndex TSelectKindTree::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex target = QTreeView::moveCursor(action, modifiers);
    if (!IsHeading(target))
        return target;
    // Take group A with a1 and a2, then group B with b1. Down from a2 lands on B and goes on to
    // b1, and Up from b1 lands on B and goes back to a2. Up from a1 lands on A, finds no group
    // before it and stays on a1.
    switch (action) {
    case MoveDown:
    case MovePageUp:
    case MoveEnd:
        return FirstKindOf(target);
    case MoveUp:
    case MovePageDown:
    case MoveHome: {
        const QModelIndex before = KindBefore(target);
        return before.isValid() ? before : FirstKindOf(target);
    }
    default:
        // Other moves, such as Left towards the parent, stay where they are.
        return currentIndex();
    }
}

QItemSelectionModel::SelectionFlags TSelectKindTree::selectionCommand(const QModelIndex& index,
                                                                      const QEvent* event) const
{
    if (IsHeading(index))
        return QItemSelectionModel::NoUpdate;
    return QTreeView::selectionCommand(index, event);
}

void TSelectKindTree::keyboardSearch(const QString& search)
{
    // The search sets the current row itself, without moveCursor, so a match on a heading is
    // undone afterwards by returning to the row remembered here.
    const QPersistentModelIndex before = currentIndex();
    QTreeView::keyboardSearch(search);
    if (IsHeading(currentIndex()))
        selectionModel()->setCurrentIndex(before, QItemSelectionModel::NoUpdate);
}

void TSelectKindTree::mousePressEvent(QMouseEvent* event)
{
    // Without the call to the base class neither the current row nor the selection changes, so a
    // kind chosen before stays chosen.
    if (IsOnHeading(event))
        event->accept();
    else
        QTreeView::mousePressEvent(event);
}

void TSelectKindTree::mouseReleaseEvent(QMouseEvent* event)
{
    if (IsOnHeading(event))
        event->accept();
    else
        QTreeView::mouseReleaseEvent(event);
}

void TSelectKindTree::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (IsOnHeading(event)) {
        event->accept();
        // The base class is not called here, so its doubleClicked signal does not come for a
        // heading; this one takes its place.
        Q_EMIT HeadingDoubleClicked();
    } else
        QTreeView::mouseDoubleClickEvent(event);
}

bool TSelectKindTree::IsOnHeading(const QMouseEvent* event) const
{
    return IsHeading(indexAt(event->position().toPoint()));
}

QModelIndex TSelectKindTree::FirstKindOf(const QModelIndex& heading) const
{
    return model()->index(0, 0, heading);
}

QModelIndex TSelectKindTree::KindBefore(const QModelIndex& heading) const
{
    // The first group has nothing before it; the invalid index tells moveCursor to take the
    // group's own first kind.
    if (heading.row() == 0)
        return {};
    const QModelIndex previous = heading.siblingAtRow(heading.row() - 1);
    return model()->index(model()->rowCount(previous) - 1, 0, previous);
}
