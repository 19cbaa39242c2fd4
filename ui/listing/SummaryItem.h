#pragma once

#include "foundation/collections/TPureList.h"
#include "ui/commands/UserCommands.h"

#include <cstdint>

class YDbaseTransaction;
class YDump;
class YImmutableSummaryItemList;
enum class TSubmissionStorage : std::uint8_t;

// A node of the main window's navigation tree. The shell implements it over
// the stored model; the toolkit's tree and animator see only this interface,
// so a company reaches them as a plain object.
class YSummaryItem : public virtual YPureObject
{
    PURE_INTERFACE("{ACC93DC8-F3D1-405D-9B90-B620CE501567}")
public:
    // Nil for the root, for an item not placed and once the parent is gone.
    virtual PureRef<YSummaryItem> GetParent() = 0;
    virtual void SetParent(YSummaryItem* parent) = 0;
    virtual QString GetCaption() = 0;
    // The node that ends a company's group of nodes.
    virtual bool IsGroupEnd() = 0;
    // The listing of the node, kept by it; nil for a node without one.
    virtual PureRef<YDump> GetDump() = 0;
    // 0 the context menu, 1 a list whose first command is the options button.
    virtual PureRef<YImmutableUserCommandList> GetCommands(std::uint8_t kind) = 0;
    // From the root down to this item.
    virtual PureRef<YImmutableSummaryItemList> GetPath() = 0;
    // Whether other stands for the same node; idOnly recognises a company by
    // its identifier alone, so a renamed company is still found.
    virtual bool IsSameItem(YSummaryItem* other, bool idOnly) = 0;
    // subject: the company, a YImmutableSubject.
    virtual bool BelongsToSubject(YPureObject* subject) = 0;
    // Whether the filings of that storage and company are listed under this
    // node; expanded tells whether the node is open in the tree.
    virtual bool ShowsStorage(TSubmissionStorage storage, YPureObject* subject, bool expanded) = 0;
    // Nil before the first ReloadChildren.
    virtual PureRef<YImmutableSummaryItemList> GetChildren() = 0;
    // Rebuilds the children within the caller's transaction.
    virtual void ReloadChildren(YDbaseTransaction* transaction) = 0;
};

class YImmutableSummaryItemList : public virtual YPureImmutableList
{
    PURE_INTERFACE("{C3D0B8F5-5E87-4C55-9C3B-8F1E4A0E9D27}")
public:
    virtual PureRef<YSummaryItem> GetItem(int index) = 0;
    virtual void SetParentOfAll(YSummaryItem* parent) = 0;
};

class YSummaryItemList : public virtual YPureList, public virtual YImmutableSummaryItemList
{
    PURE_INTERFACE("{5F4E0A3C-1B6D-4E2A-8C9F-7D3B2A1E0F64}")
public:
    // Takes the items of newItems in their order, keeping for each the item
    // already held that is the same node.
    virtual void Merge(YImmutableSummaryItemList* newItems) = 0;
    virtual PureRef<YImmutableSummaryItemList> ToImmutable() = 0;
};
