/*
 * Presents one submission as a listing row: texts are read from the submission on request, and
 * commands are built anew at each call. Open and send commands call back into Open() and Send()
 * here, while the storage moves come from StorageCommandsFor(). Sending runs in a fixed order:
 * open the submission in one transaction, validate and send outside it, then save and close with a
 * second one. Change events of the submission are passed on through the presenter's own emitter,
 * which is made on first request.
 */
#include "shell/listing/TSubmissionDumpPresenter.h"

#include "database/TDbase.h"
#include "shell/submission/TSubmissionForm.h"
#include "shell/submission/TSubmissionStorageCommand.h"
#include "ui/commands/TContainerUserCommand.h"
#include "ui/commands/TMethodUserCommand.h"
#include "ui/commands/TUserCommandList.h"
#include "ui/dialogs/TMessageDialog.h"
#include "ui/theme/TAppVisage.h"

TSubmissionDumpPresenter::TSubmissionDumpPresenter(PureRef<YSubmission> submission)
    : FSubmission(std::move(submission))
{
}

// FChangeEmitter is set only together with the subscription, so it also tells whether there is one
// to remove.
TSubmissionDumpPresenter::~TSubmissionDumpPresenter()
{
    if (FChangeEmitter)
        FSubmission->GetChangeEmitter()->Unsubscribe(TPureNotifyMethod(this, &TSubmissionDumpPresenter::Changed));
}

TSubmissionState TSubmissionDumpPresenter::GetState()
{
    TSubmissionStatus status;
    FSubmission->GetStatus(status);
    // The numeric status is cast without a mapping, so the values of TSubmissionStateClass must
    // agree with those in TSubmissionStatus.
    return {status.Text, static_cast<TSubmissionStateClass>(status.Status)};
}

QString TSubmissionDumpPresenter::GetTitle()
{
    const QString annotation = FSubmission->GetAnnotation();
    return annotation.isEmpty() ? QStringLiteral("(podání bez nadpisu)") : annotation;
}

QString TSubmissionDumpPresenter::GetContact()
{
    TSubmissionContact contact;
    FSubmission->GetContact(contact);
    return contact.Texts[1];
}

// A listing page makes a presenter for each row and listens to few of them,
// so the submission is watched only from the first request on.
PureRef<YPureNotifyEmitter> TSubmissionDumpPresenter::GetChangeEmitter()
{
    // A second request finds the emitter set and returns the same one, so Changed() is not
    // subscribed twice.
    if (!FChangeEmitter) {
        GetNotifyEmitter(QStringLiteral("Change"), FChangeEmitter);
        FSubmission->GetChangeEmitter()->Subscribe(TPureNotifyMethod(this, &TSubmissionDumpPresenter::Changed));
    }
    return FChangeEmitter;
}

void TSubmissionDumpPresenter::Changed(YPureObject*)
{
    // Listeners receive the presenter, not the submission that sent the event. The emitter exists
    // here, as it is made before the subscription.
    FChangeEmitter->Emit(this);
}

PureRef<YUserCommand> TSubmissionDumpPresenter::GetOpenCommand()
{
    return PureNew<TMethodUserCommand>(PureRef<YPureObject>(this),
                                       TUserCommandMethod(this, &TSubmissionDumpPresenter::Open),
                                       QStringLiteral("Otevřít"), QStringLiteral("Zobrazit podání"), QString(), true,
                                       false);
}

PureRef<YUserCommand> TSubmissionDumpPresenter::GetDefaultCommand()
{
    if (PureRef<YUserCommand> send = SendCommand())
        return send;
    return StorageCommands()->GetFirstItem();
}

PureRef<YUserCommand> TSubmissionDumpPresenter::GetOptionsCommand()
{
    return PureNew<TContainerUserCommand>(QStringLiteral("Možnosti"), GetAllCommands(),
                                          QStringLiteral("Možnosti podání"), QString(), true);
}

// The order agrees with GetDefaultCommand(): sending comes first when it is offered, then the
// storage moves. Opening is added last.
PureRef<YImmutableUserCommandList> TSubmissionDumpPresenter::GetAllCommands()
{
    const PureRef<YUserCommandList> commands = PureNew<TUserCommandList>();
    if (const PureRef<YUserCommand> send = SendCommand())
        commands->Add(send.get());
    commands->AddList(StorageCommands().get());
    commands->Add(GetOpenCommand().get());
    return commands->FreezeCommands();
}

PureRef<YUserCommand> TSubmissionDumpPresenter::SendCommand()
{
    // The submission decides through its caption whether it can be sent; an empty caption means no
    // send command.
    const QString caption = FSubmission->GetSendCaption();
    if (caption.isEmpty())
        return nullptr;
    return PureNew<TMethodUserCommand>(PureRef<YPureObject>(this),
                                       TUserCommandMethod(this, &TSubmissionDumpPresenter::Send), caption, QString(),
                                       QString(), true, false);
}

PureRef<YImmutableUserCommandList> TSubmissionDumpPresenter::StorageCommands()
{
    return StorageCommandsFor(FSubmission.get(), QStringLiteral("Storage"), nullptr);
}

void TSubmissionDumpPresenter::Open()
{
    ShowSubmissionForm(FSubmission.get());
}

// Whatever the sending reached (a message identifier without a known state,
// say) is stored, and the open ends, also when the sending failed.
void TSubmissionDumpPresenter::Send()
{
    // The opening is committed before anything else starts, so this transaction does not stay open
    // during the warning dialog or the sending.
    const PureRef<YDbaseTransactionControl> transaction = Dbase()->GetConnection()->NewTransaction();
    FSubmission->Open(transaction.get());
    transaction->Commit();
    try {
        SendOrExplain();
    } catch (...) {
        // The result is saved before the exception goes on to the caller. If saving throws as
        // well, that second exception is the one the caller gets.
        SaveAndClose();
        throw;
    }
    SaveAndClose();
}

void TSubmissionDumpPresenter::SendOrExplain()
{
    QString reason;
    // A failed validation is not an exception: the reason is shown, the method returns normally
    // and Send() still saves and closes.
    if (FSubmission->Validate(reason))
        FSubmission->Send();
    else
        MessageDialog().Execute(TAppVisage::ExpandMarkup(reason), TMessageDialogKind::Warning, mbOK);
}

void TSubmissionDumpPresenter::SaveAndClose()
{
    const PureRef<YDbaseTransactionControl> transaction = Dbase()->GetConnection()->NewTransaction();
    try {
        FSubmission->Save(transaction.get());
    } catch (...) {
        // A failed save must still end the open. The transaction is left without a commit, and the
        // exception goes on.
        FSubmission->Close();
        throw;
    }
    // Reached only after a successful save, so Close() runs once on either path.
    FSubmission->Close();
    Dbase()->NotifyChanges(transaction.get());
    transaction->Commit();
}
