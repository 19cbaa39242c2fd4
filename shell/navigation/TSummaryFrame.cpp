/*
 * Drives the navigation tree: it keeps one selected node, opens the branch leading to it, closes
 * the others and reports the selection to its listener. Items come from FRoot through the model,
 * which calls back into LoadChildren whenever a node is first opened. Reload, SelectNode and
 * LoadChildren each wrap themselves in a TSharedWork on FShared, so when one calls another they
 * read in the same transaction. Layout after a selection is deferred through a posted event,
 * handled in event(), which ends in ArrangeTree.
 */
#include "shell/navigation/TSummaryFrame.h"

#include "shell/listing/TDump.h"
#include "shell/navigation/SummaryItems.h"
#include "shell/navigation/TSummaryModel.h"
#include "shell/navigation/TSummaryTree.h"
#include "store/TSubject.h"
#include "store/TSubjectList.h"
#include "ui/commands/TArtPopupMenu.h"
#include "ui/commands/TMenuMapper.h"
#include "ui/listing/TSummaryAnimator.h"

#include <QCoreApplication>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

int PreferredSummaryWidth(int widestCaption, int minWidth, int maxWidth, int scrollBarWidth)
{
    // A caption of 200 wants 200 + 1 + 15 + 4 + 10 + 1 = 231; between limits 150 and 300, with a
    // scroll bar of 17, the result is 248. The upper limit is applied last, so it wins if the
    // limits cross.
    const int wanted = widestCaption + 1 + TSummaryFrame::ButtonSize + TSummaryFrame::ButtonOffset() +
                       TSummaryFrame::Margin + 1;
    return std::min(std::max(wanted, minWidth), maxWidth) + scrollBarWidth;
}

int TSummaryFrame::ButtonOffset()
{
    // (30 - (15 + 2 + 4)) / 2 is 9 / 2, which integer division makes 4.
    return (TSummaryModel::DefaultNodeHeight - (ButtonSize + 2 + 4)) / 2;
}

TSummaryFrame::TSummaryFrame(QObject* owner) : TBaseFrame(owner), FRoot(PureNew<TRootItem>())
{
    FModel = new TSummaryModel([this](YSummaryItem* item) { LoadChildren(item); }, this);
    FTree = new TSummaryTree(*this);
    FTree->setModel(FModel);
    FMenuMapper = new TMenuMapper(this);
    FMenuMapper->OnCommand = [this](QObject* sender, YUserCommand* command) { ExecuteCommand(sender, command); };
    FPopupMenu = new TArtPopupMenu(this);
    FAnimator = PureNew<TSummaryAnimator>(FTree);
    // Rows move when a branch opens or closes, so a running highlight is stopped at either signal.
    connect(FTree, &QTreeView::expanded, this, [this] { FAnimator->Stop(); });
    connect(FTree, &QTreeView::collapsed, this, [this] { FAnimator->Stop(); });
}

TSummaryFrame::~TSummaryFrame() = default;

void TSummaryFrame::LoadChildren(YSummaryItem* item)
{
    // Inside Reload or SelectNode this joins their transaction; on its own, as when Qt fetches a
    // node, it opens one and commits it. If ReloadChildren throws, the skipped Commit also holds
    // back the commit of an enclosing work that opened the transaction.
    TSharedWork work(FShared, nullptr);
    item->ReloadChildren(work.Transaction());
    work.Commit();
}

void TSummaryFrame::InitChildren(const QModelIndex& node)
{
    FModel->InitChildren(node);
}

void TSummaryFrame::Reload(YDbaseTransaction* transaction)
{
    TSharedWork work(FShared, transaction);
    FTree->BeginScrollBarsUpdate();
    QModelIndex top;
    int topClip = 0;
    try {
        // Both paths must be taken before the rebuild: the model reset drops the nodes, and
        // reloading the root detaches the old items from their parent, after which GetPath would
        // no longer reach the root.
        PureRef<YImmutableSummaryItemList> topPath;
        const QModelIndex shownTop = FTree->indexAt(QPoint(0, 0)).siblingAtColumn(0);
        if (shownTop.isValid()) {
            topPath = FModel->ItemOf(shownTop)->GetPath();
            topClip = TopNodeClip(shownTop);
        }
        PureRef<YImmutableSummaryItemList> selectedPath;
        if (FSelectedNode.isValid())
            selectedPath = FModel->ItemOf(FSelectedNode)->GetPath();

        FSelectedNode = QPersistentModelIndex();
        FModel->BeginRebuild();
        try {
            FRoot->ReloadChildren(work.Transaction());
        } catch (...) {
            // A begun model reset has to be ended even on failure; a nil root leaves the tree
            // empty, with no node selected.
            FModel->EndRebuild(nullptr);
            throw;
        }
        FModel->EndRebuild(FRoot.get());

        QModelIndex selected = FindNodeByPath(selectedPath.get());
        // The selected item may be gone after the reload; the first top-level node then takes its
        // place.
        if (!selected.isValid())
            selected = FModel->index(0, 0);
        if (selected.isValid())
            SelectNode(selected, false);
        top = FindNodeByPath(topPath.get());
    } catch (...) {
        FTree->EndScrollBarsUpdate();
        throw;
    }
    FTree->EndScrollBarsUpdate();
    // Scrolling below relies on row positions, so the new rows are laid out first.
    FTree->doItemsLayout();
    // The same part of the top node is hidden as before the rebuild.
    if (top.isValid()) {
        FTree->scrollTo(top, QAbstractItemView::PositionAtTop);
        // topClip is 0 or negative, so subtracting it scrolls further down: with -10 the bar moves
        // on by 10 and the top 10 pixels are hidden again.
        FTree->verticalScrollBar()->setValue(FTree->verticalScrollBar()->value() - topClip);
    }
    // Done after restoring the top, so a visible selection takes precedence over the old scroll
    // position.
    if (FSelectedNode.isValid())
        FTree->scrollTo(FSelectedNode, QAbstractItemView::EnsureVisible);
    FTree->viewport()->update();
    work.Commit();
}

int TSummaryFrame::TopNodeClip(const QModelIndex& top) const
{
    // A row of 30 pixels starting at -10 shows 20 of them, which gives 20 - 30 = -10.
    const QRect row = FTree->visualRect(top);
    return row.intersected(FTree->viewport()->rect()).height() - row.height();
}

void TSummaryFrame::SelectFirst(YDbaseTransaction* transaction)
{
    TSharedWork work(FShared, transaction);
    const QModelIndex first = FModel->index(0, 0);
    if (first.isValid())
        SelectNode(first, true);
    work.Commit();
}

void TSummaryFrame::SelectNode(const QModelIndex& node, bool animate)
{
    TSharedWork work(FShared, nullptr);
    // The index is persistent because opening branches below inserts rows into the model while the
    // selection must stay valid.
    FSelectedNode = QPersistentModelIndex(node.siblingAtColumn(0));
    SetHotNode({});
    FTree->viewport()->update();
    FMouseMoveSkip = MouseMovesSkipped;
    // The listener runs before the branches move and gets the transaction of the current work, so
    // it reads the same state as the tree. If it throws, FSelectedNode already names the new node
    // but the work stays uncommitted.
    if (OnItemSelected)
        OnItemSelected(this, FModel->ItemOf(FSelectedNode).get(), work.Transaction());
    FTree->BeginScrollBarsUpdate();
    try {
        ArrangeBranches(FSelectedNode, animate);
    } catch (...) {
        FTree->EndScrollBarsUpdate();
        throw;
    }
    FTree->EndScrollBarsUpdate();
    FTree->scrollTo(FSelectedNode, QAbstractItemView::EnsureVisible);
    // Posted rather than called, so the handler runs from the event loop after this selection has
    // returned; Qt takes ownership of the event.
    QCoreApplication::postEvent(this, new QEvent(LayoutChangedMessage));
    work.Commit();
}

void TSummaryFrame::ArrangeBranches(const QModelIndex& node, bool animate)
{
    // Ancestors from the top level down to the node itself: for a node on level 1 the path has two
    // entries.
    QList<QModelIndex> path;
    for (QModelIndex at = node; at.isValid(); at = at.parent())
        path.prepend(at);
    // Down from the root while the branch is open: every child off the path
    // closes, and so do the children of the selected node itself.
    QModelIndex at;
    for (qsizetype depth = 0;; ++depth) {
        // One step past the end of the path there is no node to spare, so every child of the
        // selected node is closed.
        const QModelIndex onPath = depth < path.size() ? path.at(depth) : QModelIndex();
        for (int row = 0; row < FModel->rowCount(at); ++row) {
            const QModelIndex child = FModel->index(row, 0, at);
            if (child != onPath)
                Collapse(child, animate);
        }
        if (depth == path.size())
            break;
        at = path.at(depth);
        if (!FTree->isExpanded(at))
            break;
    }
    // The walk above stops at the first closed node and may not reach these children. They are
    // closed without animation, so that opening the node does not show their old expansions.
    for (int row = 0; row < FModel->rowCount(node); ++row)
        Collapse(FModel->index(row, 0, node), false);
    for (QModelIndex up = node; up.isValid(); up = up.parent())
        Expand(up, animate);
}

void TSummaryFrame::Collapse(const QModelIndex& node, bool animate)
{
    if (!FTree->isExpanded(node))
        return;
    InitChildren(node);
    // The animation flag belongs to the whole view, so it is set anew before each collapse or
    // expansion.
    FTree->setAnimated(animate);
    FTree->collapse(node);
}

void TSummaryFrame::Expand(const QModelIndex& node, bool animate)
{
    if (FTree->isExpanded(node))
        return;
    InitChildren(node);
    FTree->setAnimated(animate);
    FTree->expand(node);
}

QModelIndex TSummaryFrame::FindNodeByPath(YImmutableSummaryItemList* path)
{
    // A path starts with the root item, which has no node of its own; a path of the root alone, or
    // one from another root, therefore finds nothing.
    if (!path || path->GetCount() < 2 || !path->GetItem(0)->IsSameItem(FRoot.get(), true))
        return {};
    QModelIndex at;
    for (int i = 1; i < path->GetCount(); ++i) {
        // Children not yet opened are loaded here, since otherwise the model would report no rows
        // to search. A loading error passes to the caller.
        InitChildren(at);
        const PureRef<YSummaryItem> wanted = path->GetItem(i);
        QModelIndex found;
        for (int row = 0; row < FModel->rowCount(at) && !found.isValid(); ++row) {
            const QModelIndex child = FModel->index(row, 0, at);
            if (FModel->ItemOf(child)->IsSameItem(wanted.get(), true))
                found = child;
        }
        if (!found.isValid())
            return {};
        at = found;
    }
    return at;
}

void TSummaryFrame::HighlightSubject(YImmutableSubject* subject)
{
    FAnimator->HighlightItem(subject);
}

void TSummaryFrame::HighlightSubmissions(TSubmissionStorage storage, YImmutableSubjectList* subjects)
{
    FAnimator->HighlightSubmissions(storage, subjects);
}

int TSummaryFrame::GetPreferredWidth(int minWidth, int maxWidth)
{
    int widest = 0;
    // The invalid index stands for the root. Only expanded nodes are added, so captions inside
    // closed branches do not widen the frame.
    QList<QModelIndex> parents{QModelIndex()};
    while (!parents.isEmpty()) {
        const QModelIndex parent = parents.takeLast();
        for (int row = 0; row < FModel->rowCount(parent); ++row) {
            const QModelIndex node = FModel->index(row, 0, parent);
            widest = std::max(widest, FTree->CaptionWidth(node));
            if (FTree->isExpanded(node))
                parents.append(node);
        }
    }
    const int scrollBar = FTree->NeedsScrollBar(Qt::Vertical) ? FTree->GetScrollBarSize(Qt::Vertical) : 0;
    return PreferredSummaryWidth(widest, minWidth, maxWidth, scrollBar);
}

QModelIndex TSummaryFrame::HotNode() const
{
    return FTree->currentIndex().siblingAtColumn(0);
}

void TSummaryFrame::SetHotNode(const QModelIndex& node)
{
    if (node == HotNode())
        return;
    // The hot node is the view's current index; NoUpdate moves it without touching the selection
    // model's selection.
    if (node.isValid())
        FTree->selectionModel()->setCurrentIndex(node, QItemSelectionModel::NoUpdate);
    else
        FTree->selectionModel()->clearCurrentIndex();
    FTree->viewport()->update();
}

bool TSummaryFrame::SkipMouseMove()
{
    // After a selection sets the counter to 5, the next five calls return true and the sixth
    // returns false.
    if (FMouseMoveSkip <= 0)
        return false;
    --FMouseMoveSkip;
    return true;
}

void TSummaryFrame::ShowContextMenu(const QModelIndex& node, const QPoint& point)
{
    // Kind 0 gives the context menu's commands, while the options button uses kind 1. Without
    // commands the hot node stays where it was.
    const PureRef<YImmutableUserCommandList> commands = FModel->ItemOf(node)->GetCommands(0);
    if (!commands || commands->GetCount() == 0)
        return;
    SetHotNode(node);
    PopupCommands(commands.get(), point);
}

void TSummaryFrame::ShowOptionsMenu(const QModelIndex& node, const QRect& buttonRect)
{
    const PureRef<YUserCommand> options = FModel->OptionsCommandOf(node);
    const PureRef<YImmutableUserCommandList> commands = options ? options->GetSubCommands() : nullptr;
    if (!commands || commands->GetCount() == 0)
        return;
    const int gap = FTree->IsScrollBarShown(Qt::Vertical) ? 6 : 7;
    const int cellTop = FTree->visualRect(node).top();
    const QPoint point(buttonRect.x() + buttonRect.width() + gap, cellTop + 2 + FModel->LookOf(node).TopSpace);
    // Each lock needs its unlock, so the error path releases it as well before passing the
    // exception on.
    FTree->LockMouseLeave();
    try {
        PopupCommands(commands.get(), point);
    } catch (...) {
        FTree->UnlockMouseLeave();
        throw;
    }
    FTree->UnlockMouseLeave();
}

void TSummaryFrame::PopupCommands(YImmutableUserCommandList* commands, const QPoint& point)
{
    FMenuMapper->MapCommands(FPopupMenu, commands);
    FPopupMenu->PopupAt(FTree->viewport(), point);
}

bool TSummaryFrame::event(QEvent* event)
{
    if (event->type() != LayoutChangedMessage)
        return TBaseFrame::event(event);
    // The listener may resize the frame, so the tree is arranged afterwards, to the size that
    // results.
    FireNotifyEvent(this, OnLayoutChanged);
    ArrangeTree();
    return true;
}

void TSummaryFrame::resizeEvent(QResizeEvent* event)
{
    TBaseFrame::resizeEvent(event);
    ArrangeTree();
}

void TSummaryFrame::ArrangeTree()
{
    // The tree starts one pixel down, leaving the top row for paintEvent to draw in. A frame of
    // height 0 gives the tree height 0, not -1.
    FTree->setGeometry(0, 1, width(), std::max(height() - 1, 0));
    FTree->setVerticalScrollBarPolicy(FTree->NeedsScrollBar(Qt::Vertical) ? Qt::ScrollBarAlwaysOn
                                                                          : Qt::ScrollBarAlwaysOff);
    FTree->ArrangeColumns();
}

void TSummaryFrame::paintEvent(QPaintEvent* event)
{
    TBaseFrame::paintEvent(event);
    QPainter painter(this);
    const int strip = FTree->IsScrollBarShown(Qt::Vertical) ? FTree->GetScrollBarSize(Qt::Vertical) : 1;
    // Continues the border in the row above the tree, at the right edge: in a frame 240 wide with
    // a scroll bar of 17 it covers x from 223 to 239.
    painter.fillRect(QRect(width() - strip, 0, strip, 1), TSummaryTree::BorderColor);
}
