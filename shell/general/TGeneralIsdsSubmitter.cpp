/*
 * Sends a free-form filing to a data box, follows the message's state and supplies the texts and
 * frames that show it. Submit checks the rights, gets a message identifier if there is none yet,
 * and then queries the state. The identifier is what counts as sent: while it is empty, the filing
 * reads as unsent and has no receipt tab. A sending mark is committed before the message goes out
 * and the identifier is saved as soon as it is known, so that an interrupted run can find its
 * message again instead of sending a second one.
 */
#include "shell/general/TGeneralIsdsSubmitter.h"

#include "channels/isds/IsdsErrors.h"
#include "channels/isds/IsdsSentMessages.h"
#include "channels/isds/TSnIsdsClient.h"
#include "database/Dbase.h"
#include "database/TDbase.h"
#include "foundation/object/EDisplaingException.h"
#include "foundation/text/DateTimeText.h"
#include "foundation/text/PureFormat.h"
#include "shell/general/GeneralIsdsClient.h"
#include "shell/general/TGeneralIsdsDeliveryFrame.h"
#include "shell/general/TGeneralIsdsRecipientFrame.h"
#include "shell/general/TGeneralSubmission.h"
#include "shell/general/TSubmitterDlg.h"
#include "store/SubjectsManager.h"
#include "store/TSubmissionSending.h"

namespace {

// The positions of the values in the stored state node. LoadState and SaveState both go by these
// numbers and add no children, so the node must already have all eight. Moving or inserting an
// entry would make states stored earlier read into the wrong fields.
enum TStateChild : int {
    SenderNameChild = 0,
    SenderIdChild,
    RecipientNameChild,
    RecipientIdChild,
    MessageIdChild,
    MessageStatusChild,
    DeliveryTimeChild,
    AcceptanceTimeChild,
};

QString ChildText(YStringTreeNode* node, int index)
{
    return node->GetChild(index)->GetText();
}

void SetChildText(YStringTreeNode* node, int index, const QString& text)
{
    node->GetChild(index)->SetText(text);
}

} // namespace

// The filing is held only weakly, so it may be gone at any later time; the methods reach it
// through GetSubmission and have to expect null.
TGeneralIsdsSubmitter::TGeneralIsdsSubmitter(YSubmission* submission, PureRef<YSubmissionHeader> header)
    : FSubmission(submission->GetWeakReference()), FHeader(std::move(header))
{
}

void TGeneralIsdsSubmitter::SetRecipientName(const QString& value)
{
    // An equal value ends here, so listeners hear only of real changes.
    if (value == FRecipientName)
        return;
    FRecipientName = value;
    EmitChange();
}

void TGeneralIsdsSubmitter::SetRecipientId(const QString& value)
{
    if (value == FRecipientId)
        return;
    FRecipientId = value;
    EmitChange();
}

QString TGeneralIsdsSubmitter::GetTabCaption()
{
    return QStringLiteral("Doručenka");
}

QString TGeneralIsdsSubmitter::GetStatusText()
{
    // These are the long texts for the receipt page; GetStatus groups the same states into a few
    // short ones. A state that is not listed, such as that of a message not queried yet, gives an
    // empty text.
    switch (FMessageStatus) {
    case IsdsStatusSubmitted:
        return QStringLiteral("Podání bylo odesláno (nyní čeká na časové razítko).");
    case IsdsStatusSigned:
        return QStringLiteral("Podání bylo podepsáno časovým razítkem (nyní čeká dodání do datové schránky příjemce).");
    case IsdsStatusInfected:
        return QStringLiteral("Podání neprošlo antivirovou kontrolou systému datových schránek.");
    case IsdsStatusDelivered:
    case IsdsStatusForced:
        return QStringLiteral("Podání bylo dodáno do datové schránky příjemce (nyní čeká na vyzvednutí).");
    case IsdsStatusAccepted:
    case IsdsStatusReaded:
        return QStringLiteral("Podání bylo doručeno (příjemce se přihlásil do datové schránky).");
    case IsdsStatusUnacceptable:
        return QStringLiteral("Systém datových schránek nemůže podání doručit.");
    case IsdsStatusDeleted:
    case IsdsStatusStored:
        return QStringLiteral("neznámý (msDeleted, msStored)");
    default:
        return QString();
    }
}

void TGeneralIsdsSubmitter::GetContact(TSubmissionContact& contact)
{
    // The name decides whether there is a contact: without it the result is reset, even when an id
    // is set.
    if (FRecipientName.isEmpty()) {
        contact = TSubmissionContact();
        return;
    }
    contact.Texts = {FRecipientName, FRecipientName, PureFormat(QStringLiteral("schránka: %s"), FRecipientId)};
}

void TGeneralIsdsSubmitter::GetStatus(TSubmissionStatus& status)
{
    status = TSubmissionStatus();
    // Only the text is set for an unsent filing; Status stays as the fresh structure has it, and
    // GetDeliveryTab compares that number with 0.
    if (FMessageId.isEmpty()) {
        status.Text = QStringLiteral("neodesláno");
        return;
    }
    status.SentTime = FHeader->GetMasterTime();
    // The states fall into 1 for under way, 2 for failed and 3 for delivered. A message whose
    // state is still unknown lands in the default and counts as under way, because its identifier
    // proves that it was sent.
    switch (FMessageStatus) {
    case IsdsStatusInfected:
    case IsdsStatusUnacceptable:
        status.Status = 2;
        status.Text = QStringLiteral("chyba při doručování");
        break;
    case IsdsStatusAccepted:
    case IsdsStatusReaded:
        status.Status = 3;
        status.Text = QStringLiteral("doručeno");
        // Only a delivered message has a state time, the moment of its acceptance.
        status.StateTime = FAcceptanceTime;
        break;
    default:
        status.Status = 1;
        status.Text = QStringLiteral("probíhá doručování");
        break;
    }
}

PureRef<YSubmission> TGeneralIsdsSubmitter::GetSubmission()
{
    const PureRef<YPureObject> target = FSubmission->GetTarget();
    return target ? target->TryAs<YSubmission>() : nullptr;
}

QWidget* TGeneralIsdsSubmitter::CreateRecipientFrame(QWidget* owner)
{
    return PureNew<TGeneralIsdsRecipientFrame>(PureRef<YGeneralIsdsSubmitter>(this), owner).get();
}

void TGeneralIsdsSubmitter::LoadState(YStringTreeNode* node)
{
    FSenderName = ChildText(node, SenderNameChild);
    FSenderId = ChildText(node, SenderIdChild);
    FRecipientName = ChildText(node, RecipientNameChild);
    FRecipientId = ChildText(node, RecipientIdChild);
    FMessageId = ChildText(node, MessageIdChild);
    // A state that does not read must not cost the filing its listing or the
    // message identifier, which keeps it from being sent a second time.
    QStringList unreadable;
    const QString statusText = ChildText(node, MessageStatusChild);
    try {
        // An empty text is the normal case of no state and gives no warning; only a text that
        // fails to convert is noted.
        FMessageStatus = statusText.isEmpty() ? IsdsStatusNone : StrToIsdsMessageStatus(statusText);
    } catch (const EConvertError&) {
        FMessageStatus = IsdsStatusNone;
        unreadable << PureFormat(QStringLiteral("state \"%s\""), statusText);
    }
    // Reads one time and turns a failed conversion into 0, so that a bad delivery time does not
    // stop the acceptance time from being read.
    const auto readTime = [&](int child, const QString& name) -> TDateTime {
        const QString text = ChildText(node, child);
        try {
            return TextToDateTimeOrZero(text, true);
        } catch (const EConvertError&) {
            unreadable << PureFormat(QStringLiteral("%s \"%s\""), name, text);
            return 0;
        }
    };
    FDeliveryTime = readTime(DeliveryTimeChild, QStringLiteral("delivery time"));
    FAcceptanceTime = readTime(AcceptanceTimeChild, QStringLiteral("acceptance time"));
    // The notes are joined into one warning: a bad state "x" and a bad delivery time "y" appear as
    // state "x", delivery time "y".
    if (!unreadable.isEmpty())
        DbaseLog()->WarningFmt(QStringLiteral("Submission %d has an unreadable data-box %s; read as unknown."),
                               FHeader->GetId(), unreadable.join(QStringLiteral(", ")));
}

void TGeneralIsdsSubmitter::SaveState(YStringTreeNode* node)
{
    node->SetText(ClassName());
    SetChildText(node, SenderNameChild, FSenderName);
    SetChildText(node, SenderIdChild, FSenderId);
    SetChildText(node, RecipientNameChild, FRecipientName);
    SetChildText(node, RecipientIdChild, FRecipientId);
    SetChildText(node, MessageIdChild, FMessageId);
    // The state is stored by name, and LoadState converts that name back, so the two conversions
    // must agree.
    SetChildText(node, MessageStatusChild, IsdsMessageStatusName(FMessageStatus));
    SetChildText(node, DeliveryTimeChild, DateTimeToTextOrEmpty(FDeliveryTime));
    SetChildText(node, AcceptanceTimeChild, DateTimeToTextOrEmpty(FAcceptanceTime));
}

PureRef<YMessageTab> TGeneralIsdsSubmitter::GetDeliveryTab()
{
    TSubmissionStatus status;
    GetStatus(status);
    // The submitter is its own tab. The receipt frame later recognises it by comparing the tab
    // with its submitter.
    return status.Status != 0 ? PureRef<YMessageTab>(this) : nullptr;
}

QWidget* TGeneralIsdsSubmitter::CreateDeliveryFrame(QWidget* owner)
{
    return PureNew<TGeneralIsdsDeliveryFrame>(PureRef<TGeneralIsdsSubmitter>(this), owner).get();
}

void TGeneralIsdsSubmitter::Execute()
{
    TSubmitterDlg dialog(this);
    dialog.ShowModal();
    dialog.RaiseEscaped();
}

void TGeneralIsdsSubmitter::Submit(TSubmitterDlg& progress)
{
    // The strong reference keeps the filing alive until the run ends, although the submitter
    // itself holds it weakly.
    const PureRef<YSubmission> submission = GetSubmission();
    if (!submission)
        throw EPureError(PureFormat(QStringLiteral("The filing of %o is gone."), this));
    const PureRef<TSnIsdsClient> client = CreateGeneralIsdsClient(ReadCompanyLogin().get());
    client->OnProgress = [&progress](bool, qint64 maximum, qint64 position) {
        progress.TransferProgress(maximum, position);
    };

    progress.BeginStep(QStringLiteral("Připojení k serveru Datových schránek"), false);
    progress.ShowProgress(QStringLiteral("Připojování"), 0, 0, false);
    // The rights come before everything else, so a user without them leaves no sending mark and
    // sends nothing.
    CheckGeneralIsdsRights(client.get());
    progress.EndStep(QStringLiteral("OK"), true);

    // With an identifier present, both calls are skipped and only the state is queried, so running
    // Submit again does not send again. Without one, the search for an earlier message goes first,
    // and SendMessage runs only when that returns false.
    if (FMessageId.isEmpty() && !AdoptSentMessage(client.get(), submission.get(), progress))
        SendMessage(client.get(), submission.get(), progress);
    QueryState(client.get(), progress);
}

PureRef<YIsdsLogin> TGeneralIsdsSubmitter::ReadCompanyLogin()
{
    // The login is taken from the subject that CurrentSubject returns for the header's subject,
    // not from the header's own.
    const PureRef<YImmutableSubject> current = CurrentSubject(FHeader->GetSubject().get());
    return current->GetIsdsLogin();
}

void TGeneralIsdsSubmitter::SendMessage(TSnIsdsClient* client, YSubmission* submission, TSubmitterDlg& progress)
{
    progress.BeginStep(QStringLiteral("Odesílání podání"), false);
    progress.ShowProgress(QStringLiteral("Odesílání podání"), 0, 0, false);
    PureRef<YIsdsOperationStatus> status;
    PureRef<YIsdsOwnerInfo> owner;
    // The owner is asked for before anything is marked or sent: the sender's name and box are
    // needed afterwards, and a failure here still costs nothing.
    client->GetOwnerInfoFromLogin(status, owner);
    CheckIsdsStatus(status.get());

    const PureRef<YIsdsMessage> message = TIsdsMessage::Create();
    message->GetEnvelope()->SetRecipientId(FRecipientId);
    message->GetEnvelope()->SetAnnotation(submission->GetAnnotation());
    const PureRef<YImmutableGeneralDocumentList> documents = submission->As<YGeneralSubmission>()->GetDocuments();
    // Each document of the filing becomes one file of the message, in the same order.
    for (int i = 0; i < documents->GetCount(); ++i) {
        const PureRef<YGeneralDocument> document = documents->GetItem(i);
        const PureRef<YIsdsFile> file = TIsdsFile::Create();
        file->SetName(document->GetName());
        file->SetContent(document->GetDocumentData().get());
        message->GetFiles()->Add(file.get());
    }
    // The mark must be committed before the message is created. If the run breaks off after the
    // service took the message but before its identifier was saved, the mark tells the next run to
    // search for it.
    MarkSending(submission);
    QString messageId;
    client->CreateMessage(message.get(), status, messageId);
    FMessageId = messageId;
    // The identifier is saved before the status is judged, since that check can throw. A message
    // that got an identifier despite a bad status is then known, and the next run queries it
    // instead of sending another.
    if (!FMessageId.isEmpty())
        StoreMessageId(submission);
    CheckIsdsStatus(status.get());
    FSenderName = owner->GetDisplayName();
    FSenderId = owner->GetDataBoxId();
    FHeader->SetMasterTime(Now());
    progress.EndStep(QStringLiteral("OK"), false);
}

void TGeneralIsdsSubmitter::MarkSending(YSubmission* submission)
{
    const PureRef<YDbaseTransactionControl> transaction = Dbase()->GetConnection()->NewTransaction();
    // The mark is filed under the filing's id, so a filing that has none is saved first. Both
    // writes share one transaction: either the filing and its mark are stored, or neither is.
    if (FHeader->GetId() == NullInteger)
        submission->Save(transaction.get());
    WriteSubmissionSending(FHeader->GetId(), IsdsSendingChannel, transaction.get());
    transaction->Commit();
}

bool TGeneralIsdsSubmitter::AdoptSentMessage(TSnIsdsClient* client, YSubmission* submission,
                                             TSubmitterDlg& progress)
{
    TSubmissionSending sending;
    // A filing without an id cannot have a mark, because MarkSending saves the filing before
    // marking it. The empty record then goes through the same test below.
    if (FHeader->GetId() != NullInteger) {
        const PureRef<YDbaseTransactionControl> transaction = Dbase()->GetConnection()->NewTransaction();
        sending = ReadSubmissionSending(FHeader->GetId(), transaction.get());
        transaction->Commit();
    }
    if (!sending.IsOpen())
        return false;
    const QString looking = QStringLiteral("Hledání dříve odeslaného podání");
    progress.BeginStep(looking, false);
    progress.ShowProgress(looking, 0, 0, false);
    // The message is looked for by the start of the interrupted sending, the recipient's box and
    // the annotation, as its identifier was never stored.
    const PureRef<YIsdsMessageEnvelope> sent =
        FindSentMessage(client, sending.Since, FRecipientId, submission->GetAnnotation());
    // Finding nothing means that the interrupted run did not get its message out, so false lets
    // Submit send it now.
    if (!sent) {
        progress.EndStep(QStringLiteral("nenalezeno"), false);
        return false;
    }
    DbaseLog()->NoticeFmt(QStringLiteral("Submission %d takes the data-box message %s of its interrupted sending."),
                          FHeader->GetId(), sent->GetMessageId());
    FMessageId = sent->GetMessageId();
    // The sender comes from the found envelope, where SendMessage takes it from the owner of the
    // login.
    FSenderName = sent->GetSender();
    FSenderId = sent->GetSenderId();
    // The message went out in the earlier run, so the sending time is the start of that run and
    // not the present moment. It is set before the save in order to be stored with the identifier.
    FHeader->SetMasterTime(sending.Since);
    StoreMessageId(submission);
    progress.EndStep(QStringLiteral("nalezeno"), false);
    return true;
}

void TGeneralIsdsSubmitter::StoreMessageId(YSubmission* submission)
{
    // A transaction of its own, committed at once, keeps the identifier even when a later step of
    // the run fails.
    const PureRef<YDbaseTransactionControl> transaction = Dbase()->GetConnection()->NewTransaction();
    submission->Save(transaction.get());
    transaction->Commit();
}

void TGeneralIsdsSubmitter::QueryState(TSnIsdsClient* client, TSubmitterDlg& progress)
{
    progress.BeginStep(QStringLiteral("Zjišťování stavu"), false);
    progress.ShowProgress(QStringLiteral("Zjišťování stavu"), 0, 0, false);
    PureRef<YIsdsOperationStatus> status;
    PureRef<YIsdsDelivery> delivery;
    client->GetDeliveryInfo(FMessageId, status, delivery);
    CheckIsdsStatus(status.get());
    // A good status can still come without delivery data, which is raised as an error of its own
    // before anything is read from it.
    if (!delivery)
        RaiseIsdsMissingDelivery(FMessageId);
    const PureRef<YIsdsMessageStatusInfo> info = delivery->GetStatusInfo();
    // The fields change only after the checks above, so a failed query leaves the last known state
    // in place.
    FMessageStatus = info->GetStatus();
    FDeliveryTime = info->GetDeliveryTime();
    FAcceptanceTime = info->GetAcceptanceTime();
    progress.EndStep(QStringLiteral("OK"), false);
}

PureRef<YPureNotifyEmitter> TGeneralIsdsSubmitter::GetChangeEmitter()
{
    return GetNotifyEmitter(QStringLiteral("Change"), FChangeEmitter);
}

void TGeneralIsdsSubmitter::EmitChange()
{
    // Without an emitter there is nobody to tell, and the change passes silently.
    if (FChangeEmitter)
        FChangeEmitter->Emit(this);
}
