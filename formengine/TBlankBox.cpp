/*
 * Keeps the user's place in a form and stacks its pages, with or without a widget: view calls are
 * skipped when none is attached. Selection changes go through SetSelected, which updates both
 * items, moves the focus and tells the host, while StoreSelected beneath it swaps only the pointer
 * and its destruction watch. Location paths are built by climbing clusters and resolved by walking
 * their members down again. The loading flag set by LoadData keeps data changes, and the loss of
 * the selected item, from reaching the host.
 */
#include "formengine/TBlankBox.h"

#include "formengine/BlankEvents.h"
#include "formengine/TBlankSection.h"

#include <QCoreApplication>
#include <QScopedValueRollback>
#include <algorithm>

TBlankBox::TBlankBox(QObject* parent) : TBlankContainer(parent)
{
    SetBorderStyle(TBorderStyle::bsSingle);
    DesignGrid().SetVisible(TVisibleMode::vmNever);
}

YBlankBoxView* TBlankBox::BoxView() const
{
    // Null both without a view and when the view is of another kind, so callers test the result.
    return dynamic_cast<YBlankBoxView*>(View());
}

void TBlankBox::SetEditMode(bool value)
{
    if (FEditMode == value)
        return;
    FEditMode = value;
    BroadcastEditMode(value);
}

void TBlankBox::SelectControlEx(TBlankItem* control, TChangeOrigin origin)
{
    // Scrolling happens even when the control is already selected, a case in which SetSelected
    // returns at once.
    if (YBlankBoxView* view = BoxView(); view && control)
        view->ScrollIntoViewAll(control);
    SetSelected(control, true, origin);
}

void TBlankBox::StoreSelected(TBlankItem* control)
{
    // The old watch has to go first; otherwise the later destruction of the former item would
    // clear a newer selection.
    disconnect(FSelectedWatch);
    FSelected = control;
    if (!control)
        return;
    // QObject emits destroyed() from its own destructor, when the TBlankItem part is already gone,
    // so the handler drops the pointer and must not call the item.
    FSelectedWatch = connect(control, &QObject::destroyed, this, [this] {
        FSelected = nullptr;
        if (!FLoading)
            FireBlankEvent(this, OnSelectedChange, TChangeOrigin::coSender);
    });
}

void TBlankBox::SetSelected(TBlankItem* control, bool focus, TChangeOrigin origin)
{
    if (control == FSelected)
        return;
    TBlankItem* previous = FSelected;
    // Read before the old item hears that it lost the selection. Focus on the box itself counts
    // too, so a first selection can still take the keyboard.
    const bool hadFocus = (previous && previous->HasFocus()) || HasFocus();
    if (previous)
        previous->SelectionChanged(false);
    // Stored before any focus call below: an item that reports its focus through SelectedEnter
    // then finds itself selected and does not start a second change.
    StoreSelected(control);
    if (control)
        control->SelectionChanged(true);
    // Focus moves only if the form already had it, so a selection made elsewhere does not pull the
    // keyboard over. The box's view takes it when the control is null, has no view or refuses.
    if (focus && hadFocus) {
        if (!(control && control->CanFocus() && control->View() && control->View()->FocusItem()) && View())
            View()->FocusItem();
    }
    FireBlankEvent(this, OnSelectedChange, origin);
}

TBlankItem* TBlankBox::FirstFocusable(TBlankItem* cluster) const
{
    IBlankCluster* members = AsContract<IBlankCluster>(cluster);
    if (!members)
        return nullptr;
    // Goes depth first in member order. A nested cluster is never the answer itself, and one
    // without a selectable member is passed over for the next.
    for (TBlankItem* member : members->GetMembers().Items()) {
        if (AsContract<IBlankCluster>(member)) {
            if (TBlankItem* inner = FirstFocusable(member))
                return inner;
        } else if (const IBlankSelectable* selectable = AsContract<IBlankSelectable>(member);
                   selectable && selectable->CanSelect()) {
            return member;
        }
    }
    return nullptr;
}

void TBlankBox::FocusSelected(bool firstFocusable)
{
    if (firstFocusable && FSelected)
        if (TBlankItem* first = FirstFocusable(FSelected))
            SelectControlEx(first, TChangeOrigin::coSender);
    YBlankBoxView* view = BoxView();
    if (!view)
        return;
    // Read again, since the step above may have replaced a cluster by its first field. Partial
    // visibility is enough; an item scrolled out of sight leaves the focus to the box.
    TBlankItem* selected = FSelected;
    if (selected && selected != this && view->IsShownInAllContainers(false, selected) && selected->CanFocus() &&
        selected->View() && selected->View()->FocusItem()) {
        view->ScrollIntoViewAll(selected);
        return;
    }
    view->FocusItem();
}

bool TBlankBox::IsBoxFocused() const
{
    return HasFocus() || (FSelected && FSelected->HasFocus());
}

void TBlankBox::ControlRemoved(TBlankItem* component)
{
    if (!FSelected || !(component == FSelected || FSelected->IsInside(component)))
        return;
    // During a load the item is dropped silently: no SelectionChanged call, no focus move and no
    // event.
    if (FLoading) {
        StoreSelected(nullptr);
        return;
    }
    SetSelected(nullptr, true, TChangeOrigin::coSender);
}

void TBlankBox::CommitSelected()
{
    if (IBlankShapeBound* bound = AsContract<IBlankShapeBound>(FSelected))
        bound->CommitEdit();
}

QString TBlankBox::GetLocationPath(TBlankItem* item) const
{
    if (!item || !item->IsInside(this))
        return {};
    QStringList steps;
    // Climbs by cluster, not by parent, so a section adds its own step. For location names Sum in
    // Total in Page1 the list grows from "Sum" to "Total", "Sum" and ends as "Page1/Total/Sum".
    for (TBlankItem* step = item; step && step != this;) {
        const IBlankSelectable* selectable = AsContract<IBlankSelectable>(step);
        if (!selectable)
            throw EBlankException(QStringLiteral("Item \"%1\" on a location path is not selectable.").arg(step->Name()));
        steps.prepend(selectable->GetLocationName());
        step = selectable->GetCluster();
    }
    return steps.join(u'/');
}

TBlankItem* TBlankBox::FindControlByLocationPath(TBlankItem* cluster, const QString& path) const
{
    TBlankItem* current = cluster;
    // An empty path still splits into one empty step, which is looked up as a name; it does not
    // answer the cluster itself.
    for (const QString& step : path.split(u'/')) {
        IBlankCluster* members = AsContract<IBlankCluster>(current);
        if (!members)
            return nullptr;
        current = members->GetMembers().FindByLocationName(step);
        if (!current)
            return nullptr;
    }
    return current;
}

void TBlankBox::FillMenuOf(TBlankItem* item, YBlankActionSink& tools) const
{
    if (IBlankSelectable* selectable = AsContract<IBlankSelectable>(item))
        selectable->FillMenu(tools);
}

void TBlankBox::SelectNextField(bool backward, bool post)
{
    // The event queue owns and deletes the posted event. Posting lets the calling handler return
    // before the focus moves.
    if (post)
        QCoreApplication::postEvent(this, new TSelectNextFieldEvent(backward));
    else if (YBlankBoxView* view = BoxView())
        view->MoveFocus(backward);
}

bool TBlankBox::event(QEvent* event)
{
    if (event->type() == TSelectNextFieldEvent::EventType) {
        // The false is essential: with true each message would post another one and the focus
        // would never move.
        SelectNextField(static_cast<TSelectNextFieldEvent*>(event)->Backward, false);
        return true;
    }
    return TBlankContainer::event(event);
}

namespace {

void AddTabOrder(const TBlankItem* parent, QList<TBlankItem*>& list)
{
    // An item that is not windowed is skipped together with everything inside it. With A at tab
    // order 2 and B at 1 holding C, the result is B, C, A.
    QList<TBlankItem*> children;
    for (TBlankItem* child : parent->ChildItems())
        if (child->IsWindowed())
            children.append(child);
    std::stable_sort(children.begin(), children.end(),
                     [](const TBlankItem* a, const TBlankItem* b) { return a->TabOrder() < b->TabOrder(); });
    for (TBlankItem* child : children) {
        list.append(child);
        AddTabOrder(child, list);
    }
}

} // namespace

QList<TBlankItem*> TBlankBox::TabOrderList() const
{
    QList<TBlankItem*> list;
    AddTabOrder(this, list);
    return list;
}

TBlankPage* TBlankBox::GetCurrentPage() const
{
    TBlankPage* best = nullptr;
    qint64 bestArea = 0;
    for (TBlankItem* child : ChildItems()) {
        auto* page = qobject_cast<TBlankPage*>(child);
        if (!page || !page->IsVisible())
            continue;
        const QRect shown = page->Bounds() & FVisibleArea;
        const qint64 area = shown.isEmpty() ? 0 : qint64(shown.width()) * shown.height();
        // Starting from zero, the strict comparison never picks a page outside the visible area.
        // Showing 800 by 200 gives 160000 and 800 by 390 gives 312000, so the second page wins.
        if (area > bestArea) {
            best = page;
            bestArea = area;
        }
    }
    return best;
}

int TBlankBox::LayoutPages(const TBlankPagesGeometry& geometry)
{
    QList<TBlankItem*> pages;
    for (TBlankItem* child : ChildItems())
        if (child->IsVisible() && qobject_cast<TBlankContainer*>(child))
            pages.append(child);
    std::stable_sort(pages.begin(), pages.end(),
                     [](const TBlankItem* a, const TBlankItem* b) { return a->TabOrder() < b->TabOrder(); });
    if (pages.isEmpty())
        return 0;
    const int firstWidth = pages.first()->Width();
    int margin = 0;
    int gap = 2;
    const bool centred = firstWidth < geometry.ClientWidth;
    if (centred) {
        // Room for a hidden scroll bar is taken off in advance, so the margin need not jump when
        // the bar appears. With client width 1000, a hidden bar of 17 and a first page of 800,
        // (983 - 800) / 2 is 91, clamped to 35, and the gap becomes 37.
        const int w = geometry.ClientWidth - (geometry.VertScrollBarShown ? 0 : geometry.SystemScrollBarWidth);
        margin = std::clamp((w - firstWidth) / 2, 0, 35);
        gap = margin + 2;
    }
    int top = margin;
    for (TBlankItem* page : pages) {
        // The first page decides for all: if it fills the client width, every page starts at 0;
        // otherwise each is centred by its own width.
        const int left = centred ? (geometry.ClientWidth - page->Width()) / 2 : 0;
        page->SetBounds(left, top, page->Width(), page->Height());
        top += page->Height() + gap;
    }
    // The pages have moved, so the list sorted by position must be rebuilt before its next use.
    ChildrenChanged();
    return margin;
}

void TBlankBox::DataChanged(TBlankItem*, bool save)
{
    // Filling controls from the document or building them from the layout is not an edit, so
    // neither is reported.
    if (!FLoading && !IsLoadingLayout())
        FireBlankEvent(this, OnDataChange, save);
}

void TBlankBox::SelectedEnter(TBlankItem* control)
{
    // The control already has the focus, hence false. OnSelectedEnter fires even when the
    // selection stays the same.
    if (control != FSelected)
        SetSelected(control, false, TChangeOrigin::coSender);
    FireNotifyEvent(this, OnSelectedEnter);
}

void TBlankBox::SelectedExit(TBlankItem*)
{
    FireNotifyEvent(this, OnSelectedExit);
}

void TBlankBox::LoadData(const TXmlNode& node, bool force)
{
    // Restores the previous value on exit, also when loading throws or is nested.
    const QScopedValueRollback<bool> loading(FLoading, true);
    TBlankContainer::LoadData(node, force);
}

TBlankContainer* FindParentContainer(TBlankItem* item)
{
    return item ? item->FindSelfOrAncestor<TBlankContainer>() : nullptr;
}

TBlankBox* FindParentBox(TBlankItem* item)
{
    return item ? item->FindSelfOrAncestor<TBlankBox>() : nullptr;
}
