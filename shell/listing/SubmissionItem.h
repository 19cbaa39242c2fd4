#pragma once

#include "foundation/object/TServiceSlot.h"
#include "foundation/text/DateTime.h"
#include "store/widgets/SubmissionItem.h"
#include "ui/listing/TDumpButtonBar.h"

#include <cstdint>
#include <functional>
#include <optional>

class YDbaseCommand;
class YDbaseTransaction;

// Where a row stands in the listings' order: newer MasterTime first, then the
// higher Id.
struct TSubmissionRowKey
{
    TDateTime MasterTime = 0;
    int Id = 0;

    // Negative when this row stands above (is newer than) other.
    int CompareInListing(const TSubmissionRowKey& other) const;
};

// What a load read: every row, skipped ones included, the newest and oldest
// of them, and the last one in the statement's own order.
struct TSubmissionRowsRead
{
    int Count = 0;
    std::optional<TSubmissionRowKey> Newest;
    std::optional<TSubmissionRowKey> Oldest;
    std::optional<TSubmissionRowKey> Last;

    void Include(const TSubmissionRowKey& key);
    void Include(const TSubmissionRowsRead& other);
};

class YImmutableSubmissionItemList : public virtual YPureImmutableList
{
    PURE_INTERFACE("{6542726B-A9B7-4875-8551-B34B86BF5AC7}")
public:
    virtual PureRef<YSubmissionItem> GetItem(int index) = 0;
    virtual bool HasFlow(TSubmissionFlow flow) = 0;
    // True for no items.
    virtual bool AllNotesEmpty() = 0;
    // True for fewer than two items; notes compared ignoring letter case.
    virtual bool AllNotesSame() = 0;
    // The commands that apply to every item at once: the shared empty list
    // for no items, otherwise the first item's list intersected with each
    // further item's in order.
    virtual PureRef<YImmutableUserCommandList> GetCommands(std::uint8_t kind) = 0;
};

class YSubmissionItemList : public virtual YPureList, public virtual YImmutableSubmissionItemList
{
    PURE_INTERFACE("{73703C11-E92C-4F1D-9BB8-7148A340F162}")
public:
    // Appends an item for each row from the command's present row to its
    // end, or, with stopAtSeparator, up to and past the first row without an
    // Id. A row whose class is unknown is skipped with a warning, but counts
    // as read, so that paging neither ends early nor stalls on it.
    virtual TSubmissionRowsRead Load(YDbaseCommand* command, bool stopAtSeparator, YImmutableSubjectList* subjects,
                     YDbaseTransaction* transaction) = 0;
    // Freezes the list.
    virtual PureRef<YImmutableSubmissionItemList> ToImmutable() = 0;
};

// Makes the listing item of a filing stored as a TSubmission; the filing
// windows register it.
using TNewSubmissionItemMaker =
    std::function<PureRef<YSubmissionItem>(YDbaseCommand* row, YImmutableSubjectList* subjects, YDbaseTransaction* transaction)>;
inline TServiceSlot<TNewSubmissionItemMaker> NewSubmissionItemMakerService("No listing item of submissions is registered.");

// The selection the listing's button bar shows is a list of items.
class TSubmissionItemList : public TPureList, public virtual YSubmissionItemList, public virtual YDumpSelection
{
    PURE_CLASS(TSubmissionItemList, TPureList, YSubmissionItemList, YImmutableSubmissionItemList, YDumpSelection)
public:
    using TPureList::TPureList;

    static PureRef<TSubmissionItemList> CreateWithItem(YSubmissionItem* item)
    {
        return TPureList::CreateWithItem<TSubmissionItemList>(item);
    }

    PureRef<YSubmissionItem> GetItem(int index) override
    {
        const PureRef<YPureObject> item = TPureList::GetItem(index);
        return item ? item->As<YSubmissionItem>() : nullptr;
    }

    PureRef<YImmutableUserCommandList> GetCommands(std::uint8_t kind) override
    {
        const int count = GetCount();
        if (count == 0)
            return EmptyUserCommandList();
        PureRef<YImmutableUserCommandList> commands = GetItem(0)->GetCommands(kind);
        for (int i = 1; i < count; ++i)
            commands = commands->Intersect(GetItem(i)->GetCommands(kind).get());
        return commands;
    }

    PureRef<YImmutableUserCommandList> GetCommands(int kind) override
    {
        return GetCommands(static_cast<std::uint8_t>(kind));
    }

    int GetCount() override { return TPureList::GetCount(); }
    bool HasFlow(TSubmissionFlow flow) override;
    bool AllNotesEmpty() override;
    bool AllNotesSame() override;
    TSubmissionRowsRead Load(YDbaseCommand* command, bool stopAtSeparator, YImmutableSubjectList* subjects,
                             YDbaseTransaction* transaction) override;

    PureRef<YImmutableSubmissionItemList> ToImmutable() override
    {
        return Freeze()->As<YImmutableSubmissionItemList>();
    }

    PureRef<TPureList> CreateSized(int capacity) override { return PureNew<TSubmissionItemList>(capacity); }
};
