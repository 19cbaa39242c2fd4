#pragma once

#include "foundation/text/DateTime.h"
#include "store/SubmissionTypes.h"
#include "store/TSubjectList.h"
#include "ui/commands/TUserCommandList.h"

#include <cstdint>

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
// through the item class's constructor (row, subjects, transaction), or asks
// the object restored from the row for its item; the base keeps nothing of
// them.
class TSubmissionItem : public TPureObject, public virtual YSubmissionItem
{
    PURE_CLASS(TSubmissionItem, TPureObject, YSubmissionItem)
public:
    // The columns of a Submissions row that every item is made from.
    static QString SubmissionFields();

protected:
    TSubmissionItem(YDbaseCommand*, YImmutableSubjectList*, YDbaseTransaction*) {}
    // An item made from an object that read its row already.
    TSubmissionItem() = default;
};
