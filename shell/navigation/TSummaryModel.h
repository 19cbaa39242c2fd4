#pragma once

#include "shell/navigation/TNodeLook.h"
#include "ui/listing/SummaryItem.h"

#include <QAbstractItemModel>
#include <functional>
#include <memory>
#include <vector>

// What a node of the navigation tree holds: its item.
struct TNodeData
{
    PureRef<YSummaryItem> Item;
};

// The navigation tree's nodes over the items. Every node has children until
// it is opened: its children are made when they are first asked for, from the
// item's children as the loader reloads them. The top level comes from the
// root item when the tree is rebuilt.
//
// Column 0 is the caption, column 1 the options button (its hint as tool
// tip). SummaryItemRole gives a node's item, Qt::SizeHintRole its height.
class TSummaryModel : public QAbstractItemModel
{
    Q_OBJECT
public:
    static constexpr int DefaultNodeHeight = 30;

    // Reloads an item's children; an error leaves the node unopened.
    using TChildrenLoader = std::function<void(YSummaryItem* item)>;

    TSummaryModel(TChildrenLoader loader, QObject* parent);
    ~TSummaryModel() override;

    // From clearing the nodes (every item released) to making the top level
    // from the children of root, which the caller has reloaded in between;
    // the end runs also when the reload failed.
    void BeginRebuild();
    void EndRebuild(YSummaryItem* root);

    // Opens the node: its children are loaded unless they were. A loading
    // error reaches the caller.
    void InitChildren(const QModelIndex& node);
    bool AreChildrenInitialized(const QModelIndex& node) const;

    PureRef<YSummaryItem> ItemOf(const QModelIndex& node) const;
    TNodeLook LookOf(const QModelIndex& node) const;
    // The node's level: 0 for the top level.
    int LevelOf(const QModelIndex& node) const;
    // The first command of the item's options kind; nil when it has none.
    PureRef<YUserCommand> OptionsCommandOf(const QModelIndex& node) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    // Qt's own request to open a node; an error goes to the central handler.
    void fetchMore(const QModelIndex& parent) override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    struct TNode
    {
        TNodeData Data;
        TNode* Parent = nullptr;
        int Row = 0;
        int Level = -1;
        bool ChildrenInitialized = false;
        std::vector<std::unique_ptr<TNode>> Children;
    };

    TNode* NodeOf(const QModelIndex& index) const;
    static void MakeChildren(TNode& node);

    TChildrenLoader FLoader;
    TNode FRoot;
};
