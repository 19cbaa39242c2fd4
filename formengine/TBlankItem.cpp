/*
 * Keeps the state of an item in a tree of page items and passes changes on to the parent, to the
 * attached view if there is one, and to signal listeners. Setters leave at once when the value is
 * equal, and otherwise store it before notifying, so a listener reads the new state. Showing and
 * focusability are worked out by walking up the parents at the time of the call, so a change to a
 * parent needs no update below it.
 */
#include "formengine/TBlankItem.h"

#include <QChildEvent>
#include <utility>

TBlankItem::TBlankItem(QObject* parent) : QObject(parent)
{
}

TBlankItem::~TBlankItem()
{
    // Taken out first: a watcher or a view's widget may look at the item.
    const QVarLengthArray<TWatch, 1> watchers = std::exchange(FWatchers, {});
    for (const TWatch& watch : watchers)
        if (watch.Guard)
            watch.Watcher->WatchedItemDestroyed(this);
    // QPointer turns null when a view is freed elsewhere, so the delete below does nothing for a
    // view already gone.
    const QVarLengthArray<QPointer<QObject>, 1> views = std::exchange(FOwnedViews, {});
    for (const QPointer<QObject>& view : views)
        delete view.data();
}

QList<TBlankItem*> TBlankItem::ChildItems() const
{
    QList<TBlankItem*> result;
    for (QObject* child : children())
        if (auto* item = qobject_cast<TBlankItem*>(child))
            result.append(item);
    return result;
}

bool TBlankItem::IsInside(const TBlankItem* ancestor) const
{
    for (const TBlankItem* item = ParentItem(); item; item = item->ParentItem())
        if (item == ancestor)
            return true;
    return false;
}

void TBlankItem::SetBounds(int left, int top, int width, int height)
{
    const QRect bounds(left, top, width, height);
    if (bounds == FBounds)
        return;
    FBounds = bounds;
    if (TBlankItem* parent = ParentItem())
        parent->ChildrenChanged();
    Q_EMIT BoundsChanged();
    NotifyChanged();
}

QRect TBlankItem::BoundsIn(const TBlankItem* ancestor) const
{
    QRect rect(0, 0, Width(), Height());
    // Adds up offsets until ancestor is reached, whose own offset stays out: an item at (5, 3) in
    // a parent at (10, 20) gives (15, 23) in the grandparent. If ancestor is not above the item,
    // the root's offset is added too.
    for (const TBlankItem* item = this; item && item != ancestor; item = item->ParentItem())
        rect.translate(item->Left(), item->Top());
    return rect;
}

void TBlankItem::SetVisible(bool value)
{
    if (FVisible == value)
        return;
    FVisible = value;
    Q_EMIT VisibilityChanged();
    NotifyChanged();
    // The item has no view of its own to ask, so the parent's view is told to make the widget put
    // off while it was hidden.
    if (value && !FView && IsWindowed() && !ViewWhileHidden())
        if (TBlankItem* parent = ParentItem())
            parent->ShowNewChildren();
}

bool TBlankItem::IsShowing() const
{
    for (const TBlankItem* item = this; item; item = item->ParentItem())
        if (!item->FVisible)
            return false;
    return true;
}

void TBlankItem::SetEnabled(bool value)
{
    if (FEnabled == value)
        return;
    FEnabled = value;
    NotifyChanged();
}

void TBlankItem::SetTabOrder(int value)
{
    if (FTabOrder == value)
        return;
    FTabOrder = value;
    if (TBlankItem* parent = ParentItem())
        parent->ChildrenChanged();
}

void TBlankItem::SetTabStop(bool value)
{
    if (FTabStop == value)
        return;
    FTabStop = value;
    NotifyChanged();
}

bool TBlankItem::CanFocus() const
{
    if (!IsWindowed())
        return false;
    for (const TBlankItem* item = this; item; item = item->ParentItem())
        if (!item->FVisible || !item->FEnabled)
            return false;
    return true;
}

void TBlankItem::SelectionChanged(bool)
{
}

void TBlankItem::EditModeChanged(bool)
{
}

void TBlankItem::BroadcastEditMode(bool on)
{
    EditModeChanged(on);
    // The list is a copy taken after this item's own handler ran, so a child that handler added is
    // reached too.
    for (TBlankItem* child : ChildItems())
        child->BroadcastEditMode(on);
}

void TBlankItem::EndLayoutLoading()
{
    LayoutLoaded();
    FLoadingLayout = false;
}

void TBlankItem::SetView(YBlankItemView* view)
{
    FView = view;
}

void TBlankItem::ShowNewChildren()
{
    if (FView)
        FView->ChildItemsAdded();
}

void TBlankItem::NotifyChanged()
{
    if (FView)
        FView->ItemChanged();
    Q_EMIT AppearanceChanged();
}

void TBlankItem::childEvent(QChildEvent* event)
{
    // An added child may still be inside its QObject constructor and not yet cast to TBlankItem,
    // so its type is not looked at here.
    if (event->added() || event->removed())
        ChildrenChanged();
    QObject::childEvent(event);
}
