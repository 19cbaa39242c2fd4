/*
 * Presents the items to Qt as a tree of TNode objects, loading each branch on first use. An index
 * carries a pointer to its node, and the invalid index stands for FRoot, which is not shown. A
 * rebuild runs BeginRebuild, a reload of the root item, then EndRebuild; deeper levels are added
 * by InitChildren, called by the frame or through fetchMore. Nodes stay at their addresses until
 * the next rebuild clears them.
 */
#include "shell/navigation/TSummaryModel.h"

#include "foundation/object/GuardedCall.h"
#include "foundation/object/Pure.h"
#include "ui/listing/TSummaryAnimator.h"

#include <QSize>

TSummaryModel::TSummaryModel(TChildrenLoader loader, QObject* parent)
    : QAbstractItemModel(parent), FLoader(std::move(loader))
{
    // The top level comes only from a rebuild.
    FRoot.ChildrenInitialized = true;
}

TSummaryModel::~TSummaryModel() = default;

void TSummaryModel::BeginRebuild()
{
    // The reset is announced before the nodes are destroyed, since indexes held by views point
    // into them.
    beginResetModel();
    FRoot.Children.clear();
    FRoot.Data.Item = nullptr;
}

void TSummaryModel::EndRebuild(YSummaryItem* root)
{
    // With a nil root the reset still completes, leaving an empty tree.
    FRoot.Data.Item = PureRef<YSummaryItem>(root);
    if (root && root->GetChildren())
        MakeChildren(FRoot);
    endResetModel();
}

void TSummaryModel::InitChildren(const QModelIndex& node)
{
    TNode* parent = NodeOf(node);
    if (parent->ChildrenInitialized)
        return;
    // Loading comes before any change to the model: if it throws, the node stays uninitialized and
    // the next request tries again.
    FLoader(parent->Data.Item.get());
    const PureRef<YImmutableSummaryItemList> children = parent->Data.Item->GetChildren();
    const int count = children ? children->GetCount() : 0;
    // Qt's insertion needs a non-empty range, and 0 to -1 is none, so a childless node is just
    // marked as opened.
    if (count == 0) {
        parent->ChildrenInitialized = true;
        return;
    }
    beginInsertRows(node, 0, count - 1);
    MakeChildren(*parent);
    endInsertRows();
}

bool TSummaryModel::AreChildrenInitialized(const QModelIndex& node) const
{
    return NodeOf(node)->ChildrenInitialized;
}

void TSummaryModel::MakeChildren(TNode& node)
{
    const PureRef<YImmutableSummaryItemList> children = node.Data.Item->GetChildren();
    const int count = children->GetCount();
    node.Children.reserve(count);
    for (int row = 0; row < count; ++row) {
        auto child = std::make_unique<TNode>();
        child->Data.Item = children->GetItem(row);
        // Parent and Row are fixed here and serve parent() later. They stay right because children
        // are made all at once and removed only by a rebuild.
        child->Parent = &node;
        child->Row = row;
        // FRoot has level -1, so the top level gets 0.
        child->Level = node.Level + 1;
        node.Children.push_back(std::move(child));
    }
    node.ChildrenInitialized = true;
}

PureRef<YSummaryItem> TSummaryModel::ItemOf(const QModelIndex& node) const
{
    return NodeOf(node)->Data.Item;
}

TNodeLook TSummaryModel::LookOf(const QModelIndex& node) const
{
    const TNode* data = NodeOf(node);
    TNodePlace place;
    place.Level = data->Level;
    place.FirstTopLevel = data->Level == 0 && data->Row == 0;
    // The item is checked because the root node has none during a rebuild or after a failed one.
    place.GroupEnd = data->Data.Item && data->Data.Item->IsGroupEnd();
    return GetNodeLook(place, DefaultNodeHeight);
}

int TSummaryModel::LevelOf(const QModelIndex& node) const
{
    return NodeOf(node)->Level;
}

PureRef<YUserCommand> TSummaryModel::OptionsCommandOf(const QModelIndex& node) const
{
    const PureRef<YSummaryItem> item = ItemOf(node);
    if (!item)
        return nullptr;
    const PureRef<YImmutableUserCommandList> commands = item->GetCommands(1);
    return commands ? commands->GetFirstItem() : nullptr;
}

TSummaryModel::TNode* TSummaryModel::NodeOf(const QModelIndex& index) const
{
    // The root is held as a member; the cast lets const queries and the methods that add nodes
    // share this lookup.
    if (!index.isValid())
        return const_cast<TNode*>(&FRoot);
    return static_cast<TNode*>(index.internalPointer());
}

QModelIndex TSummaryModel::index(int row, int column, const QModelIndex& parent) const
{
    // hasIndex checks the row against rowCount, so at(row) stays in range; it also refuses parents
    // in column 1, which have no rows.
    if (!hasIndex(row, column, parent))
        return {};
    return createIndex(row, column, NodeOf(parent)->Children.at(row).get());
}

QModelIndex TSummaryModel::parent(const QModelIndex& child) const
{
    if (!child.isValid())
        return {};
    const TNode* parent = NodeOf(child)->Parent;
    // Top-level nodes point to FRoot, which has no index, so their parent is the invalid one.
    if (!parent || parent == &FRoot)
        return {};
    return createIndex(parent->Row, 0, const_cast<TNode*>(parent));
}

int TSummaryModel::rowCount(const QModelIndex& parent) const
{
    if (parent.column() > 0)
        return 0;
    return static_cast<int>(NodeOf(parent)->Children.size());
}

int TSummaryModel::columnCount(const QModelIndex&) const
{
    return 2;
}

bool TSummaryModel::hasChildren(const QModelIndex& parent) const
{
    if (parent.column() > 0)
        return false;
    const TNode* node = NodeOf(parent);
    // An unopened node claims children so that the view offers to expand it; once loaded, the real
    // list decides.
    return !node->ChildrenInitialized || !node->Children.empty();
}

bool TSummaryModel::canFetchMore(const QModelIndex& parent) const
{
    return parent.column() <= 0 && !NodeOf(parent)->ChildrenInitialized;
}

void TSummaryModel::fetchMore(const QModelIndex& parent)
{
    // Qt calls this from within the view, so a loading error is handled here instead of passing
    // through Qt's code.
    GuardedCall(QStringLiteral("TSummaryModel"), [&] {
        InitChildren(parent);
    });
}

QVariant TSummaryModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const TNode* node = NodeOf(index);
    switch (role) {
    case Qt::DisplayRole:
        return index.column() == 0 ? QVariant(node->Data.Item->GetCaption()) : QVariant();
    case SummaryItemRole:
        return QVariant::fromValue(node->Data.Item);
    case Qt::SizeHintRole:
        // Only the height is given; -1 leaves the width open.
        return QSize(-1, LookOf(index).Height);
    case Qt::ToolTipRole:
        if (index.column() == 1)
            if (const PureRef<YUserCommand> command = OptionsCommandOf(index))
                return command->GetHint();
        return {};
    default:
        return {};
    }
}

Qt::ItemFlags TSummaryModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}
