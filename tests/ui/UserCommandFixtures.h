/*
 * Commands and helpers shared by the tests of user commands. CommandList builds frozen lists,
 * TMoveCommand provides something that merges, and Descriptions turns the result into texts to
 * compare; TJournalCommand leaves a trace of when it ran.
 */
#pragma once

#include "ui/commands/TCustomUserCommand.h"
#include "ui/commands/TUserCommandList.h"

#include <QStringList>
#include <initializer_list>

// A command over some items that merges with commands of its class moving
// to the same target, as the listing's commands do for several selected
// items.
class TMoveCommand : public TCustomUserCommand
{
    PURE_CLASS(TMoveCommand, TCustomUserCommand)
public:
    // The base class is built before the members, so the caption is put together while the target
    // still holds its text; it is moved away afterwards.
    TMoveCommand(QStringList items, QString target)
        : TCustomUserCommand(QStringLiteral("Přesunout do ") + target, QString(), QStringLiteral("Move"), true, false)
        , FItems(std::move(items))
        , FTarget(std::move(target))
    {
    }

    // Gives null for no partner, a command of another class or another target. Otherwise it makes
    // a new command with this one's items first, so 1 merged with 2 reads 1+2, and leaves both
    // sources as they were.
    PureRef<YUserCommand> Merge(YUserCommand* other) override
    {
        TMoveCommand* partner = nullptr;
        if (!other || !other->TryAsObject(partner) || partner->FTarget != FTarget)
            return nullptr;
        return PureNew<TMoveCommand>(FItems + partner->FItems, FTarget);
    }
    QString GetDescription() override { return FTarget + u':' + FItems.join(u'+'); }

private:
    const QStringList FItems;
    const QString FTarget;
};

// Writes "Caption" to a shared journal when it runs, and raises when told to.
class TJournalCommand : public TCustomUserCommand
{
    PURE_CLASS(TJournalCommand, TCustomUserCommand)
public:
    // The journal is not owned and has to live until the command has run, which for a queued
    // command is later than the call that queued it.
    TJournalCommand(QString caption, QStringList* journal, bool raises = false, QString group = QString(),
                    bool hidden = false)
        : TCustomUserCommand(std::move(caption), QString(), std::move(group), true, hidden)
        , FJournal(journal)
        , FRaises(raises)
    {
    }

    void Execute() override
    {
        // Written before the throw, so a failing command leaves its trace too.
        FJournal->append(GetCaption());
        if (FRaises)
            throw EPureError(GetCaption() + QStringLiteral(" failed"));
    }

private:
    QStringList* FJournal;
    const bool FRaises;
};

// Fills a list that can still be changed and freezes it at the end, so the tests get it as
// immutable.
inline PureRef<YImmutableUserCommandList> CommandList(std::initializer_list<PureRef<YUserCommand>> commands)
{
    const PureRef<YUserCommandList> list = PureNew<TUserCommandList>();
    for (const PureRef<YUserCommand>& command : commands)
        list->Add(command.get());
    return list->FreezeCommands();
}

// Keeps the order of the list. The list must not be null, and its commands have to derive from
// TCustomUserCommand.
inline QStringList Descriptions(YImmutableUserCommandList* list)
{
    QStringList texts;
    for (int i = 0; i < list->GetCount(); ++i)
        texts.append(list->GetItem(i)->AsObject<TCustomUserCommand>()->GetDescription());
    return texts;
}
