#pragma once

#include "store/TSubject.h"
#include "ui/commands/TContainerUserCommand.h"
#include "ui/commands/TCustomUserCommand.h"

// The commands on companies of the companies menu and the navigation tree.
// Each change runs in one transaction: the rows change, the database change
// is announced within it, then it commits; a failure leaves it uncommitted.

// "Přidat firmu...".
class TSubjectNewCommand : public TCustomUserCommand
{
    PURE_CLASS(TSubjectNewCommand, TCustomUserCommand)
public:
    explicit TSubjectNewCommand(const QString& group);
    void Execute() override;
};

// "Sloučit firmy...", listed only while Ctrl is held.
class TSubjectsJoinCommand : public TCustomUserCommand
{
    PURE_CLASS(TSubjectsJoinCommand, TCustomUserCommand)
public:
    explicit TSubjectsJoinCommand(const QString& group);
    void Execute() override;
};

// "Přejmenovat".
class TSubjectRenameCommand : public TCustomUserCommand
{
    PURE_CLASS(TSubjectRenameCommand, TCustomUserCommand)
public:
    explicit TSubjectRenameCommand(PureRef<YImmutableSubject> subject);
    void Execute() override;

private:
    const PureRef<YImmutableSubject> FSubject;
};

// "Smazat": the company with all its filings, after one question; the only
// company is never deleted.
class TSubjectDeleteCommand : public TCustomUserCommand
{
    PURE_CLASS(TSubjectDeleteCommand, TCustomUserCommand)
public:
    explicit TSubjectDeleteCommand(PureRef<YImmutableSubject> subject);
    void Execute() override;

private:
    const PureRef<YImmutableSubject> FSubject;
};

// "Nastavit odesílání".
class TSendSetupCommand : public TCustomUserCommand
{
    PURE_CLASS(TSendSetupCommand, TCustomUserCommand)
public:
    explicit TSendSetupCommand(PureRef<YImmutableSubject> subject);
    void Execute() override;

private:
    const PureRef<YImmutableSubject> FSubject;
};

// The company's name with the submenu of its commands.
class TSubjectOptionsCommand : public TContainerUserCommand
{
    PURE_CLASS(TSubjectOptionsCommand, TContainerUserCommand)
public:
    explicit TSubjectOptionsCommand(const PureRef<YImmutableSubject>& subject);
};
