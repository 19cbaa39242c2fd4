#include "shell/listing/TPvsSubmissionItem.h"

#include "database/Dbase.h"
#include "shell/listing/SubmissionCommands.h"
#include "shell/listing/TPvsSubmissionOpenCommand.h"
#include "shell/listing/TPvsSubmissionSendCommand.h"
#include "shell/listing/TSubmissionMoveCommand.h"
#include "store/FilingServices.h"
#include "ui/commands/TContainerUserCommand.h"
#include "ui/commands/TCustomUserCommand.h"

TPvsSubmissionItem::TPvsSubmissionItem(YDbaseCommand* row, YImmutableSubjectList* subjects,
                                       YDbaseTransaction* transaction)
    : TSubmissionItem(row, subjects, transaction)
    , FHeader(TOldSubmissionHeader::CreateFromRow<TPvsSubmissionHeader>(row, subjects, transaction))
{
}

int TPvsSubmissionItem::GetId()
{
    return FHeader->GetId();
}

PureRef<YImmutableSubject> TPvsSubmissionItem::GetSubject()
{
    return FHeader->GetSubject();
}

TDateTime TPvsSubmissionItem::GetMasterTime()
{
    return FHeader->GetMasterTime();
}

TSubmissionFlow TPvsSubmissionItem::GetFlow()
{
    return FHeader->GetFlow();
}

TSubmissionState TPvsSubmissionItem::GetState()
{
    return HasReadablePhase() ? FHeader->GetState() : TSubmissionState();
}

namespace {

// Reads a stored value of the row: the empty text when it reads, else the
// error's text, logged with what the row is listed without.
template <class E, class F>
QString ReadingError(int id, const QString& without, F read)
{
    try {
        read();
        return QString();
    } catch (const E& error) {
        DbaseLog()->WarningFmt(QStringLiteral("Submission %d is listed without its %s: %s"), id, without,
                               error.Message());
        return error.Message();
    }
}

} // namespace

// A row whose stored phase does not read is still listed, without a state
// and without a send command: a guessed phase could send the filing twice.
bool TPvsSubmissionItem::HasReadablePhase()
{
    if (!FPhaseError)
        FPhaseError = ReadingError<EConvertError>(GetId(), QStringLiteral("state"), [this] { FHeader->GetPhase(); });
    return FPhaseError->isEmpty();
}

// A row of a kind this program does not know is still listed, under its
// subtitle, but neither opens nor sends: both need the kind.
bool TPvsSubmissionItem::HasKnownKind()
{
    if (!FKindError)
        FKindError = ReadingError<EDocumentError>(GetId(), QStringLiteral("kind"), [this] { FHeader->GetKind(); });
    return FKindError->isEmpty();
}

bool TPvsSubmissionItem::CanSend()
{
    return HasKnownKind() && HasReadablePhase() && FHeader->CanSend();
}

QString TPvsSubmissionItem::GetTitle()
{
    if (!FTitle)
        FTitle = ReadTitle();
    return *FTitle;
}

QString TPvsSubmissionItem::ReadTitle()
{
    const QString subtitle = FHeader->GetSubtitle();
    if (!HasKnownKind())
        return subtitle;
    const QString title = FHeader->GetKind()->GetShortTitle();
    return subtitle.isEmpty() ? title : title + QStringLiteral(" - ") + subtitle;
}

QString TPvsSubmissionItem::GetContact()
{
    return FHeader->GetOfficeName();
}

QString TPvsSubmissionItem::GetDescription()
{
    return FHeader->GetDescription();
}

PureRef<YImmutableUserCommandList> TPvsSubmissionItem::GetCommands(std::uint8_t kind)
{
    switch (kind) {
    case DefaultActionCommands:
        return TUserCommandList::CreateSingle(DefaultCommand().get())->FreezeCommands();
    case PrimaryButtonCommands: {
        const PureRef<YUserCommand> primary =
            CanSend() ? SendCommand(QString()) : MoveCommand(TSubmissionStorage::Archive, QString());
        return TUserCommandList::CreateSingle(primary.get())->FreezeCommands();
    }
    case OptionsMenuCommands:
        return TUserCommandList::CreateSingle(OptionsCommand().get())->FreezeCommands();
    case ContextMenuCommands:
    case GroupedCommands:
        return FullList(kind);
    default:
        return EmptyUserCommandList();
    }
}

namespace {

// What Enter and a double-click do on a row of an unknown kind: say in Czech
// why the filing does not open, the kind list's own text under the details.
class TUnknownKindCommand : public TCustomUserCommand
{
    PURE_CLASS(TUnknownKindCommand, TCustomUserCommand)
public:
    explicit TUnknownKindCommand(QString kindError)
        : TCustomUserCommand(QStringLiteral("Neznámý druh formuláře"), QString(), QString(), true, false)
        , FKindError(std::move(kindError))
    {
    }

    void Execute() override
    {
        throw EDocumentError::CreateWithDetails(QStringLiteral("Formulář je druhu, který tato verze programu nezná. "
                                                               "Nelze jej otevřít ani odeslat."),
                                                FKindError);
    }

private:
    const QString FKindError;
};

} // namespace

PureRef<YUserCommand> TPvsSubmissionItem::DefaultCommand()
{
    if (!HasKnownKind())
        return PureNew<TUnknownKindCommand>(*FKindError);
    return PureNew<TPvsSubmissionOpenCommand>(FHeader, QString(), false);
}

PureRef<YUserCommand> TPvsSubmissionItem::SendCommand(const QString& group)
{
    return PureNew<TPvsSubmissionSendCommand>(FHeader, group);
}

namespace {

// A program that registered none of the shell's own commands still lists its
// filings with the commands it has.
void AddShellCommand(YUserCommandList& commands, const TSubmissionShellCommands::TCreate& create,
                     YSubmissionItem* item, const QString& group)
{
    if (create)
        commands.Add(create(item, group).get());
}

} // namespace

PureRef<YUserCommand> TPvsSubmissionItem::MoveCommand(TSubmissionStorage target, const QString& group)
{
    return TSubmissionMoveCommand::Create(this, target, group);
}

// The primary button already is the move to the archive when the item in
// work in progress cannot be sent, so the menu does not offer it twice.
PureRef<YUserCommand> TPvsSubmissionItem::OptionsCommand()
{
    const TSubmissionStorage storage = FHeader->GetStorage();
    const bool inProgress = storage == TSubmissionStorage::WorkInProgress;
    const TSubmissionShellCommands& shell = SubmissionShellCommands.Find();
    const PureRef<YUserCommandList> commands = PureNew<TUserCommandList>();
    if (storage == TSubmissionStorage::Bin || (inProgress && CanSend()))
        commands->Add(MoveCommand(TSubmissionStorage::Archive, QString()).get());
    if (!inProgress)
        commands->Add(MoveCommand(TSubmissionStorage::WorkInProgress, QString()).get());
    if (storage != TSubmissionStorage::Bin)
        commands->Add(MoveCommand(TSubmissionStorage::Bin, QString()).get());
    else
        AddShellCommand(*commands, shell.Delete, this, QString());
    AddShellCommand(*commands, shell.Description, this, QString());
    AddShellCommand(*commands, shell.ChangeSubject, this, QString());
    if (HasKnownKind())
        commands->Add(PureNew<TPvsSubmissionOpenCommand>(FHeader, QString(), true).get());
    const QString hint = inProgress ? QStringLiteral("Další možnosti formuláře") : QStringLiteral("Možnosti formuláře");
    return PureNew<TContainerUserCommand>(QStringLiteral("Možnosti"), commands->FreezeCommands(), hint, QString(),
                                          true);
}

PureRef<YImmutableUserCommandList> TPvsSubmissionItem::FullList(std::uint8_t kind)
{
    const TSubmissionStorage storage = FHeader->GetStorage();
    const TSubmissionShellCommands& shell = SubmissionShellCommands.Find();
    const QString move = CommandGroupName(kind, QStringLiteral("Move"));
    const PureRef<YUserCommandList> commands = PureNew<TUserCommandList>();
    if (CanSend())
        commands->Add(SendCommand(CommandGroupName(kind, QStringLiteral("Send"))).get());
    if (storage != TSubmissionStorage::Archive)
        commands->Add(MoveCommand(TSubmissionStorage::Archive, move).get());
    if (storage != TSubmissionStorage::WorkInProgress)
        commands->Add(MoveCommand(TSubmissionStorage::WorkInProgress, move).get());
    if (storage != TSubmissionStorage::Bin)
        commands->Add(MoveCommand(TSubmissionStorage::Bin, move).get());
    else
        AddShellCommand(*commands, shell.Delete, this, move);
    AddShellCommand(*commands, shell.Description, this, CommandGroupName(kind, QStringLiteral("Description")));
    AddShellCommand(*commands, shell.ChangeSubject, this, CommandGroupName(kind, QStringLiteral("ChangeSubject")));
    if (HasKnownKind())
        commands->Add(
            PureNew<TPvsSubmissionOpenCommand>(FHeader, CommandGroupName(kind, QStringLiteral("Open")), true).get());
    return commands->FreezeCommands();
}
