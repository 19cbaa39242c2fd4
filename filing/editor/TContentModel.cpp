/*
 * Serves a document's locations to a view as a tree of nodes that are filled on first request.
 * Each model index carries a pointer to its node, so an index is good only while that node lives;
 * SetDocument and Reread free nodes and announce it to the views. The invalid index stands for the
 * root, which is never shown. A check set on a node is pushed down to the children already read
 * and then summed up through the parents, while children read later take it from their parent.
 */
#include "filing/editor/TContentModel.h"

#include <QColor>

struct TContentModel::TNode
{
    PureRef<YLocation> Location;
    TNode* Parent = nullptr;
    // Position among the parent's children. It stays right without upkeep because children are
    // only ever replaced all together.
    int Row = 0;
    // Held by pointer so that a node keeps its address when the vector is moved; the model indexes
    // refer to that address.
    std::vector<std::unique_ptr<TNode>> Children;
    // Tells a node that was asked and has no children from one that was not asked yet.
    bool Read = false;
    Qt::CheckState Check = Qt::Unchecked;
};

TContentModel::TContentModel(QObject* parent) : QAbstractItemModel(parent), FRoot(std::make_unique<TNode>())
{
    FRoot->Location = RootLocation()->CopyLocation();
}

// Defined here because destroying the nodes needs the full TNode, which the header only declares.
TContentModel::~TContentModel() = default;

void TContentModel::SetDocument(TDocument* document, TLocationListMode mode)
{
    beginResetModel();
    FDocument = document;
    FMode = mode;
    FRoot->Children.clear();
    FRoot->Read = false;
    // Children take over their parent's check when read, so a check left on the root would mark
    // the new document's nodes.
    FRoot->Check = Qt::Unchecked;
    endResetModel();
}

void TContentModel::SetCheckBoxes(bool on)
{
    if (FCheckBoxes == on)
        return;
    // Nodes and checks survive this reset, but a tree view forgets which branches were expanded
    // and what was focused.
    beginResetModel();
    FCheckBoxes = on;
    endResetModel();
}

TContentModel::TNode* TContentModel::NodeOf(const QModelIndex& index) const
{
    return index.isValid() ? static_cast<TNode*>(index.internalPointer()) : FRoot.get();
}

QModelIndex TContentModel::IndexOf(TNode* node) const
{
    return node == FRoot.get() ? QModelIndex() : createIndex(node->Row, 0, node);
}

YLocation* TContentModel::LocationOf(const QModelIndex& index) const
{
    return NodeOf(index)->Location.get();
}

bool TContentModel::ChildrenRead(const QModelIndex& index) const
{
    return NodeOf(index)->Read;
}

void TContentModel::ReadChildren(TNode* node) const
{
    // Set before anything is fetched, so a node read without a document counts as read and empty.
    node->Read = true;
    if (!FDocument)
        return;
    // The document hands out one list object for every request: copy it at once.
    const PureRef<YLocationList> list =
        FDocument->GetLocationList(FMode, node == FRoot.get() ? nullptr : node->Location.get());
    const int count = list->GetCount();
    node->Children.reserve(count);
    for (int i = 0; i < count; ++i) {
        auto child = std::make_unique<TNode>();
        child->Location = list->GetItem(i)->CopyLocation();
        child->Parent = node;
        child->Row = i;
        // A fully checked parent passes its check on; under a partly checked one the children
        // start unchecked, and Reread then puts back the checks it saved.
        child->Check = node->Check == Qt::Checked ? Qt::Checked : Qt::Unchecked;
        node->Children.push_back(std::move(child));
    }
}

void TContentModel::Reread(const QModelIndex& index)
{
    TNode* node = NodeOf(index);
    // A partly checked node keeps the checks of the children read again.
    std::vector<std::pair<PureRef<YLocation>, Qt::CheckState>> checks;
    if (node->Check == Qt::PartiallyChecked)
        for (const auto& child : node->Children)
            checks.emplace_back(child->Location, child->Check);
    // An empty range cannot be announced: with no children the last row would be -1.
    if (!node->Children.empty()) {
        beginRemoveRows(index, 0, static_cast<int>(node->Children.size()) - 1);
        node->Children.clear();
        endRemoveRows();
    }
    // Cleared only after the removal is announced, so a view that counts rows in response finds
    // none instead of starting a read.
    node->Read = false;
    // The children are read into a temporary node first, because the insertion has to be announced
    // with its final row count before the rows appear in the tree.
    TNode probe;
    probe.Location = node->Location;
    probe.Check = node->Check;
    ReadChildren(&probe);
    if (probe.Children.empty()) {
        // From now on hasChildren answers by the actual count, which is zero, and no longer by the
        // location's flag.
        node->Read = true;
        return;
    }
    for (const auto& child : probe.Children)
        for (const auto& [location, check] : checks)
            if (child->Location->Equals(location.get()))
                child->Check = check;
    beginInsertRows(index, 0, static_cast<int>(probe.Children.size()) - 1);
    node->Children = std::move(probe.Children);
    // The children still point to the temporary node, which is gone when this method returns.
    for (const auto& child : node->Children)
        child->Parent = node;
    // Must be set before endInsertRows: views count rows in response, and an unread node would be
    // read again, adding its children a second time.
    node->Read = true;
    endInsertRows();
}

QModelIndex TContentModel::index(int row, int column, const QModelIndex& parent) const
{
    TNode* node = NodeOf(parent);
    if (!node->Read)
        ReadChildren(node);
    if (row < 0 || row >= static_cast<int>(node->Children.size()) || column < 0 || column > 1)
        return {};
    return createIndex(row, column, node->Children[row].get());
}

QModelIndex TContentModel::parent(const QModelIndex& child) const
{
    if (!child.isValid())
        return {};
    // A top node's parent is the root, which IndexOf turns into the invalid index that Qt expects
    // there.
    return IndexOf(NodeOf(child)->Parent);
}

int TContentModel::rowCount(const QModelIndex& parent) const
{
    if (parent.column() > 0)
        return 0;
    TNode* node = NodeOf(parent);
    if (!node->Read)
        ReadChildren(node);
    return static_cast<int>(node->Children.size());
}

int TContentModel::columnCount(const QModelIndex&) const
{
    return 2;
}

bool TContentModel::hasChildren(const QModelIndex& parent) const
{
    if (parent.column() > 0)
        return false;
    TNode* node = NodeOf(parent);
    if (node == FRoot.get() || node->Read)
        return rowCount(parent) > 0;
    // An unread node answers from its flag, so the view can draw an expander without reading the
    // branch.
    return (node->Location->GetFlags() & LocationHasChildren) != 0;
}

QVariant TContentModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    TNode* node = NodeOf(index);
    switch (role) {
    case Qt::DisplayRole:
        return index.column() == 0 ? node->Location->GetCaption() : node->Location->GetHint();
    case Qt::ToolTipRole:
        return node->Location->GetCaption();
    case Qt::ForegroundRole:
        return index.column() == 1 ? QVariant(QColor(Qt::gray)) : QVariant();
    case Qt::TextAlignmentRole:
        return index.column() == 1 ? QVariant(int(Qt::AlignRight | Qt::AlignVCenter)) : QVariant();
    case Qt::CheckStateRole:
        return FCheckBoxes && index.column() == 0 ? QVariant(node->Check) : QVariant();
    default:
        return {};
    }
}

bool TContentModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::CheckStateRole || !FCheckBoxes)
        return false;
    const auto state = static_cast<Qt::CheckState>(value.toInt());
    TNode* node = NodeOf(index);
    // A request for the partly checked state checks the whole branch, since that state only ever
    // results from differing children.
    SetCheckDown(node, state == Qt::PartiallyChecked ? Qt::Checked : state);
    UpdateCheckUp(node->Parent);
    return true;
}

Qt::ItemFlags TContentModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags result = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (FCheckBoxes)
        result |= Qt::ItemIsUserCheckable;
    // Stated only once the children were read, as before that the answer is not known.
    if (NodeOf(index)->Read && NodeOf(index)->Children.empty())
        result |= Qt::ItemNeverHasChildren;
    return result;
}

void TContentModel::SetCheckDown(TNode* node, Qt::CheckState state)
{
    node->Check = state;
    // Only children already read are reached; the others take the state from their parent in
    // ReadChildren.
    for (const auto& child : node->Children)
        SetCheckDown(child.get(), state);
    if (node != FRoot.get() && !node->Children.empty())
        Q_EMIT dataChanged(IndexOf(node->Children.front().get()), IndexOf(node->Children.back().get()),
                           {Qt::CheckStateRole});
    if (node != FRoot.get())
        Q_EMIT dataChanged(IndexOf(node), IndexOf(node), {Qt::CheckStateRole});
}

void TContentModel::UpdateCheckUp(TNode* node)
{
    for (; node && node != FRoot.get(); node = node->Parent) {
        int checked = 0;
        bool partly = false;
        for (const auto& child : node->Children) {
            checked += child->Check == Qt::Checked;
            partly = partly || child->Check == Qt::PartiallyChecked;
        }
        const int count = static_cast<int>(node->Children.size());
        // Of three children, one checked gives partly, three give checked and none gives
        // unchecked. A single partly checked child makes the parent partly checked whatever the
        // others are.
        node->Check = partly || (checked > 0 && checked < count) ? Qt::PartiallyChecked
                      : checked == count && count > 0            ? Qt::Checked
                                                                 : Qt::Unchecked;
        Q_EMIT dataChanged(IndexOf(node), IndexOf(node), {Qt::CheckStateRole});
    }
}

void TContentModel::CheckAll(bool on)
{
    // Starting at the root also covers a tree with nothing read yet, because the top nodes take
    // the root's check when they are read.
    SetCheckDown(FRoot.get(), on ? Qt::Checked : Qt::Unchecked);
}

QModelIndex TContentModel::FindLocation(YLocation* location, const TDescendTest& mayDescend)
{
    if (location->IsEmpty())
        return {};
    return FindBelow(FRoot.get(), location, mayDescend);
}

QModelIndex TContentModel::FindBelow(TNode* node, YLocation* location, const TDescendTest& mayDescend)
{
    if (!node->Read)
        ReadChildren(node);
    for (const auto& child : node->Children) {
        switch (child->Location->CompareFullPath(location)) {
        case prEqual:
            return IndexOf(child.get());
        case prAbove: {
            const QModelIndex childIndex = IndexOf(child.get());
            // For A/2/x with A open and 2 closed, the search passes A, stops at 2 and returns it.
            if (!mayDescend(childIndex))
                return childIndex;
            const QModelIndex inner = FindBelow(child.get(), location, mayDescend);
            // When no child matches or lies above the location, this node is the nearest one and
            // is returned instead.
            return inner.isValid() ? inner : childIndex;
        }
        case prUnrelated:
        case prBelow:
            break;
        }
    }
    return {};
}
