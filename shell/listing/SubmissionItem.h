#pragma once

#include "foundation/object/TServiceSlot.h"
#include "foundation/text/DateTime.h"
#include "store/SubmissionTypes.h"
#include "store/TSubjectList.h"
#include "ui/commands/TUserCommandList.h"
#include "ui/listing/TDumpButtonBar.h"

#include <cstdint>
#include <functional>
#include <optional>

class YDbaseCommand;
class YDbaseTransaction;

// The command kinds a listing asks its items for.
inline constexpr std::uint8_t DefaultActionCommands = 0; // run by a double click on the row
inline constexpr std::uint8_t PrimaryButtonCommands = 2;
inline constexpr std::uint8_t OptionsMenuCommands = 3;
inline constexpr std::uint8_t ContextMenuCommands = 4;
// The context-menu list with group names, so that menus draw separators and
// the commands of marked items can be combined.
inline constexpr std::uint8_t GroupedCommands = 5;

// The group a command of the full list gets: only the grouped kind names it.
inline QString CommandGroupName(std::uint8_t kind, const QString& group)
{
    return kind == GroupedCommands ? group : QString();
}

// One row of the shell's listing of submissions.
class YSubmissionItem : public virtual YPureObject
{
    PURE_INTERFACE("{53171964-CDEE-4866-BB78-99C9E7806B10}")
public:
    virtual int GetId() = 0;
    virtual PureRef<YImmutableSubject> GetSubject() = 0;
    virtual TDateTime GetMasterTime() = 0;
    virtual TSubmissionFlow GetFlow() = 0;
    virtual TSubmissionState GetState() = 0;
    virtual QString GetTitle() = 0;
    // The counterpart: the office or recipient.
    virtual QString GetContact() = 0;
    virtual QString GetDescription() = 0;
    // Frozen; empty for a kind the item has no commands for.
    virtual PureRef<YImmutableUserCommandList> GetCommands(std::uint8_t kind) = 0;
};

// The base of the listing items. The listing makes one per fetched row
// through the item class's constructor (row, subjects, transaction); the base
// keeps nothing of them.
class TSubmissionItem : public TPureObject, public virtual YSubmissionItem
{
    PURE_CLASS(TSubmissionItem, TPureObject, YSubmissionItem)
public:
    // The columns of a Submissions row that every item is made from.
    static QString SubmissionFields();

protected:
    TSubmissionItem(YDbaseCommand*, YImmutableSubjectList*, YDbaseTransaction*) {}
};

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
