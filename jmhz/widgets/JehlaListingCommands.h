#pragma once

#include "foundation/object/TServiceSlot.h"
#include "jmhz/JehlaCreator.h"
#include "jmhz/JehlaHeader.h"
#include "store/SubmissionTypes.h"
#include "ui/commands/TCustomUserCommand.h"

#include <functional>

// The commands a listed report offers besides sending.

// The send command of a stored report ("Odeslat", or "Zjistit stav" while it
// is processed); beforeSend, when given, runs before the sending is posted.
// The progress window registers it.
using TJehlaSendCommandMaker = std::function<PureRef<YUserCommand>(
    YJehlaHeader* header, YJehlaManager* manager, const QString& group, std::function<void()> beforeSend)>;
inline TServiceSlot<TJehlaSendCommandMaker> JehlaSendCommandService("No send command of JMHZ reports is registered.");

// "Otevřít": the report's preview window, modally.
class TJehlaOpenCommand : public TCustomUserCommand
{
    PURE_CLASS(TJehlaOpenCommand, TCustomUserCommand)
public:
    TJehlaOpenCommand(PureRef<YJehlaManager> manager, QString group);

    void Execute() override;

private:
    const PureRef<YJehlaManager> FManager;
};

// Moves reports into another storage. Moves of marked rows with the same
// target merge, so that one transaction moves them all.
class TJehlaMoveCommand : public TCustomUserCommand
{
    PURE_CLASS(TJehlaMoveCommand, TCustomUserCommand)
public:
    TJehlaMoveCommand(PureRef<YJehlaHeaderList> headers, TSubmissionStorage target, QString group);

    // The hint names one report or the marked ones.
    QString GetHint() override;
    // Every header saved in one transaction; the tree then marks each company
    // once in the target.
    void Execute() override;
    PureRef<YUserCommand> Merge(YUserCommand* other) override;
    QString GetDescription() override;

    const PureRef<YJehlaHeaderList>& GetHeaders() const { return FHeaders; }
    TSubmissionStorage GetTarget() const { return FTarget; }

private:
    const PureRef<YJehlaHeaderList> FHeaders;
    const TSubmissionStorage FTarget;
};

// "Poznámka": one private note for every report of the command.
class TJehlaDescriptionCommand : public TCustomUserCommand
{
    PURE_CLASS(TJehlaDescriptionCommand, TCustomUserCommand)
public:
    TJehlaDescriptionCommand(PureRef<YJehlaHeaderList> headers, QString group);

    // The note dialog starts with the reports' note when they share it,
    // otherwise empty; cancelling changes nothing.
    void Execute() override;
    PureRef<YUserCommand> Merge(YUserCommand* other) override;

    const PureRef<YJehlaHeaderList>& GetHeaders() const { return FHeaders; }

private:
    const PureRef<YJehlaHeaderList> FHeaders;
};

// A new list of the header alone.
PureRef<YJehlaHeaderList> JehlaHeaderListOf(YJehlaHeader* header);
