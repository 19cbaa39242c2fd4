#pragma once

#include "foundation/collections/TPureList.h"
#include "ui/listing/SummaryItem.h"

class YDbaseTransaction;
class YImmutableSubject;

// A list of navigation nodes.
class TSummaryItemList : public TPureList, public virtual YSummaryItemList
{
    PURE_CLASS(TSummaryItemList, TPureList, YSummaryItemList, YImmutableSummaryItemList)
public:
    using TPureList::TPureList;

    PureRef<YSummaryItem> GetItem(int index) override;
    void SetParentOfAll(YSummaryItem* parent) override;
    void Merge(YImmutableSummaryItemList* newItems) override;
    PureRef<YImmutableSummaryItemList> ToImmutable() override;
    PureRef<TPureList> CreateSized(int capacity) override { return PureNew<TSummaryItemList>(capacity); }
};

// The base of the navigation nodes: it holds its parent weakly and the
// children of its last ReloadChildren strongly, so a subtree lives as long
// as its parent's child list or a caller holds it.
class TSummaryItem : public TPureObject, public virtual YSummaryItem
{
    PURE_CLASS(TSummaryItem, TPureObject, YSummaryItem)
public:
    PureRef<YSummaryItem> GetParent() final;
    void SetParent(YSummaryItem* parent) final;
    PureRef<YImmutableSummaryItemList> GetPath() final;
    PureRef<YImmutableSummaryItemList> GetChildren() final { return FChildren; }
    void ReloadChildren(YDbaseTransaction* transaction) final;

    bool IsGroupEnd() override { return false; }
    PureRef<YImmutableUserCommandList> GetCommands(std::uint8_t kind) override;
    bool BelongsToSubject(YPureObject*) override { return false; }
    bool ShowsStorage(TSubmissionStorage, YPureObject*, bool) override { return false; }

    QString ToString() override { return GetCaption(); }
    bool Equals(YPureObject* other) override;

protected:
    virtual void CreateChildren(YSummaryItemList* list, YDbaseTransaction* transaction);

private:
    PureRef<YPureWeakReference> FParent;
    PureRef<YImmutableSummaryItemList> FChildren;
};

// The company a subject argument of the navigation nodes stands for; nil for
// anything else.
PureRef<YImmutableSubject> SubjectOf(YPureObject* subject);
