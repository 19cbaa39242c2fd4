#pragma once

#include "filing/document/TDocument.h"

#include <QAbstractItemModel>
#include <functional>
#include <memory>
#include <vector>

// The contents of a document as a tree: each node one location of the
// document's location list. Children are read from the document only when
// the view asks for them, and read again by Reread. Every node carries a
// check box whose parents follow their children (checked, unchecked or
// partly); the print dialog uses them.
class TContentModel : public QAbstractItemModel
{
    Q_OBJECT
public:
    explicit TContentModel(QObject* parent = nullptr);
    ~TContentModel() override;

    // Nil empties the tree.
    void SetDocument(TDocument* document, TLocationListMode mode);
    TDocument* Document() const { return FDocument; }
    bool CheckBoxes() const { return FCheckBoxes; }
    void SetCheckBoxes(bool on);

    // The node's own copy of its location; the root's for an invalid index.
    YLocation* LocationOf(const QModelIndex& index) const;
    bool ChildrenRead(const QModelIndex& index) const;
    // Drops the node's children and reads them again from the document.
    void Reread(const QModelIndex& index);
    // The node of the location, or the deepest node above it when no node
    // below that one has it; the search goes into a node's children only
    // where mayDescend allows (reading them when needed). Invalid for an
    // empty location or one outside the tree.
    using TDescendTest = std::function<bool(const QModelIndex& node)>;
    QModelIndex FindLocation(YLocation* location, const TDescendTest& mayDescend);
    // Every node's check box, read or not.
    void CheckAll(bool on);

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    bool hasChildren(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    struct TNode;

    TNode* NodeOf(const QModelIndex& index) const;
    QModelIndex IndexOf(TNode* node) const;
    void ReadChildren(TNode* node) const;
    void SetCheckDown(TNode* node, Qt::CheckState state);
    void UpdateCheckUp(TNode* node);
    QModelIndex FindBelow(TNode* node, YLocation* location, const TDescendTest& mayDescend);

    TDocument* FDocument = nullptr;
    TLocationListMode FMode = lmContents;
    bool FCheckBoxes = false;
    std::unique_ptr<TNode> FRoot;
};
