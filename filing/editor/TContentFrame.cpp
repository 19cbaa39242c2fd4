/*
 * Shows the model's nodes in a tree view and keeps a copy of the focused node's location, which
 * owners read and hear about through a callback. Changes the frame makes itself run under a
 * counting guard: focus moves still update the stored location, but the callback stays silent and
 * expanding reads nothing. Expanding outside a guard reads the branch again from the document.
 * When the document changes, the toggled branches, the top row and the focus are copied out, the
 * model is reset, and each is looked up again in the new tree.
 */
#include "filing/editor/TContentFrame.h"

#include "filing/editor/TContentModel.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// Holds the frame's reports back for its lifetime.
class TUpdateGuard
{
public:
    explicit TUpdateGuard(int& count) : FCount(count) { ++FCount; }
    ~TUpdateGuard() { --FCount; }
    // A copy would lower the counter a second time and end the silence while an outer guard still
    // lives.
    TUpdateGuard(const TUpdateGuard&) = delete;
    TUpdateGuard& operator=(const TUpdateGuard&) = delete;

private:
    int& FCount;
};

bool MarkedExpanded(YLocation* location)
{
    return (location->GetFlags() & LocationExpanded) != 0;
}

} // namespace

TContentFrame::TContentFrame(QWidget* parent)
    : QWidget(parent), FModel(new TContentModel(this)), FTree(new QTreeView(this)), FLocation(PureNew<TLocation>())
{
    FTree->setModel(FModel);
    FTree->setHeaderHidden(true);
    FTree->setUniformRowHeights(true);
    FTree->setColumnHidden(1, true);
    FTree->header()->setStretchLastSection(false);
    FTree->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    // The column is hidden at this point; the header keeps the width for the moment HintColumn
    // shows it.
    FTree->header()->resizeSection(1, 40);
    FTree->installEventFilter(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FTree);
    // The selection model exists only since setModel above, so this connection has to come after
    // it.
    connect(FTree->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { FocusChanged(current); });
    connect(FTree, &QTreeView::expanded, this, [this](const QModelIndex& index) { Expanded(index); });
    connect(FTree, &QTreeView::doubleClicked, this, [this] {
        if (OnGoToPage)
            OnGoToPage(this, true);
    });
}

TContentFrame::~TContentFrame()
{
    SetDocument(nullptr);
}

void TContentFrame::SetDocument(TDocument* document)
{
    // Removing before adding keeps a single registration even when the same document is set again.
    // The destructor passes nullptr to end the listening.
    if (FDocument)
        FDocument->RemoveChangeListener(TDocumentChangeListener(this, &TContentFrame::DocumentChanged));
    FDocument = document;
    if (FDocument)
        FDocument->AddChangeListener(TDocumentChangeListener(this, &TContentFrame::DocumentChanged));
    const TUpdateGuard guard(FUpdateCount);
    FModel->SetDocument(FDocument, FMode);
    ExpandMarked({});
    // A model reset clears the view's current index without a signal, so FocusChanged does not run
    // and the location must be emptied here.
    FLocation->Clear();
}

void TContentFrame::SetMode(TLocationListMode mode)
{
    // Going on with the same mode would reset the model and lose the expanded branches and the
    // focus for nothing.
    if (FMode == mode)
        return;
    FMode = mode;
    const TUpdateGuard guard(FUpdateCount);
    FModel->SetDocument(FDocument, FMode);
    ExpandMarked({});
    FLocation->Clear();
}

bool TContentFrame::GetOption(TOption option) const
{
    switch (option) {
    case CheckBoxes:
        return FModel->CheckBoxes();
    case RootLines:
        return FTree->rootIsDecorated();
    case HintColumn:
        return !FTree->isColumnHidden(1);
    }
    return false;
}

void TContentFrame::SetOption(TOption option, bool on)
{
    switch (option) {
    case CheckBoxes:
        FModel->SetCheckBoxes(on);
        break;
    case RootLines:
        FTree->setRootIsDecorated(on);
        break;
    case HintColumn:
        FTree->setColumnHidden(1, !on);
        break;
    }
}

void TContentFrame::CheckAll(bool on)
{
    FModel->CheckAll(on);
}

void TContentFrame::ShowLocation(YLocation* location)
{
    if (location->Equals(FLocation.get()))
        return;
    const TUpdateGuard guard(FUpdateCount);
    // The search enters expanded nodes only, so it neither opens a branch nor reads one that is
    // closed.
    const QModelIndex found =
        FModel->FindLocation(location, [this](const QModelIndex& node) { return FTree->isExpanded(node); });
    // FocusChanged runs inside this call and stores the location of the node found, which may lie
    // above the one asked for.
    FTree->setCurrentIndex(found);
    if (!found.isValid())
        FLocation->Clear();
}

void TContentFrame::FocusChanged(const QModelIndex& current)
{
    if (current.isValid()) {
        FLocation->Assign(FModel->LocationOf(current));
        // Scrolling expands the node's collapsed parents; that is no expanding
        // by the user, and reading their children again would free the node.
        const TUpdateGuard guard(FUpdateCount);
        FTree->scrollTo(current);
    } else {
        FLocation->Clear();
    }
    // The inner guard has ended by now, so the counter shows only whether a caller such as
    // ShowLocation or Rebuild holds one.
    if (FUpdateCount == 0 && OnLocationChange)
        OnLocationChange(this);
}

void TContentFrame::Expanded(const QModelIndex& index)
{
    // The user's expanding reads the node's children again from the document.
    if (FRereading || FUpdateCount > 0)
        return;
    FRereading = true;
    FModel->Reread(index);
    // The rows just read start collapsed. FRereading is still set here, so expanding the marked
    // ones does not read their children again in turn.
    ExpandMarked(index);
    FRereading = false;
}

void TContentFrame::ExpandMarked(const QModelIndex& parent)
{
    // Counting the rows reads them from the document if that has not happened yet. Only this one
    // level is expanded.
    const int rows = FModel->rowCount(parent);
    for (int row = 0; row < rows; ++row) {
        const QModelIndex child = FModel->index(row, 0, parent);
        if (MarkedExpanded(FModel->LocationOf(child)))
            FTree->expand(child);
    }
}

// Gathers the nodes whose state differs from what their location asks for, each parent before its
// children, which is the order ToggleInOrder needs. Unread branches are skipped so that nothing is
// read just to be compared.
void TContentFrame::CollectToggled(const QModelIndex& parent, QList<PureRef<YLocation>>& toggled) const
{
    if (!FModel->ChildrenRead(parent))
        return;
    const int rows = FModel->rowCount(parent);
    for (int row = 0; row < rows; ++row) {
        const QModelIndex child = FModel->index(row, 0, parent);
        YLocation* location = FModel->LocationOf(child);
        if (FTree->isExpanded(child) != MarkedExpanded(location))
            toggled.append(location->CopyLocation());
        // Collapsed nodes are entered too, so the state inside a closed branch also survives a
        // rebuild.
        CollectToggled(child, toggled);
    }
}

// The toggled locations are in tree order: one walk over the new tree finds
// them all, going only into nodes above the next one.
void TContentFrame::ToggleInOrder(const QModelIndex& parent, const QList<PureRef<YLocation>>& toggled,
                                  qsizetype& next)
{
    const int rows = FModel->rowCount(parent);
    for (int row = 0; row < rows && next < toggled.size(); ++row) {
        const QModelIndex child = FModel->index(row, 0, parent);
        YLocation* location = FModel->LocationOf(child);
        // With A, A/2 and C toggled, A matches first and next becomes 1. A is above A/2, so the
        // walk enters A and matches A/2; next is 2, B is passed over, and C matches.
        TPathRelation relation = location->CompareFullPath(toggled[next].get());
        if (relation == prEqual) {
            FTree->setExpanded(child, !MarkedExpanded(location));
            ++next;
            // The next entry may lie inside this same child, so the relation is taken anew before
            // deciding whether to go down.
            if (next < toggled.size())
                relation = location->CompareFullPath(toggled[next].get());
        }
        if (relation == prAbove)
            ToggleInOrder(child, toggled, next);
    }
}

void TContentFrame::DocumentChanged(TDocument*)
{
    Rebuild();
}

void TContentFrame::Rebuild()
{
    const TUpdateGuard guard(FUpdateCount);
    const QModelIndex focused = FTree->currentIndex();
    // The reset frees the nodes together with their locations, so copies are taken before it.
    const PureRef<YLocation> focus = focused.isValid() ? FModel->LocationOf(focused)->CopyLocation() : nullptr;
    const QModelIndex topIndex = FTree->indexAt(QPoint(0, 0));
    const PureRef<YLocation> top = topIndex.isValid() ? FModel->LocationOf(topIndex)->CopyLocation() : nullptr;
    QList<PureRef<YLocation>> toggled;
    CollectToggled({}, toggled);

    FTree->setUpdatesEnabled(false);
    FModel->SetDocument(FDocument, FMode);
    ExpandMarked({});
    const auto always = [](const QModelIndex&) { return true; };
    QList<PureRef<YLocation>> valid;
    // Locations left empty by validation are dropped, because the walk does not move past an entry
    // until it meets its node.
    for (const PureRef<YLocation>& location : toggled) {
        location->Validate();
        if (!location->IsEmpty())
            valid.append(location);
    }
    qsizetype next = 0;
    ToggleInOrder({}, valid, next);
    const auto restore = [&](const PureRef<YLocation>& location) -> QModelIndex {
        if (!location)
            return {};
        location->Validate();
        return location->IsEmpty() ? QModelIndex() : FModel->FindLocation(location.get(), always);
    };
    // The top row is restored before the focus, because focusing afterwards scrolls only as far as
    // it takes to make the focused node visible.
    if (const QModelIndex index = restore(top); index.isValid())
        FTree->scrollTo(index, QAbstractItemView::PositionAtTop);
    const QModelIndex focusIndex = restore(focus);
    FTree->setCurrentIndex(focusIndex);
    // After the reset there is no current index, so setting an invalid one emits nothing and the
    // old location would remain.
    if (!focusIndex.isValid())
        FLocation->Clear();
    FTree->setUpdatesEnabled(true);
}

bool TContentFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != FTree || event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        if (OnGoToPage)
            OnGoToPage(this, true);
        // Enter is consumed even without a handler, so the tree does not act on it itself.
        return true;
    }
    if (key->key() == Qt::Key_X && FModel->CheckBoxes() && FTree->currentIndex().isValid()) {
        // The focus may be in the hint column, but only column 0 carries a check state.
        const QModelIndex current = FTree->currentIndex().siblingAtColumn(0);
        const bool checked = FModel->data(current, Qt::CheckStateRole).toInt() == Qt::Checked;
        // A partly checked node counts as not checked here, so the key checks it fully.
        FModel->setData(current, checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
