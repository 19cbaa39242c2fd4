/*
 * Files a submission through a data box and follows it until it is decided. Send creates the
 * client, sets environment and login, checks the user's privileges and then acts by phase: a
 * submission ready to send is first sought among the messages already sent and uploaded only if
 * none is found, and then its state is queried. The subclasses choose recipient, privileges and
 * what ends the filing: the ČSSZ one waits for an answer message, the tax one for delivery alone.
 * The helpers share FClient, so none that uses it can run before Send has set it up.
 */
#include "channels/isds/TIsdsCommunicator.h"

#include "channels/Endpoints.h"
#include "channels/cssz/TCsszResponse.h"
#include "channels/data/TRequest.h"
#include "channels/epo/TMfdsResponse.h"
#include "channels/govtalk/TGovTalkResponse.h"
#include "channels/isds/IsdsErrors.h"
#include "channels/isds/IsdsSentMessages.h"
#include "channels/isds/IsdsSetup.h"
#include "database/TDbase.h"
#include "filing/cssz/TCsszOffice.h"
#include "filing/document/TDocument.h"
#include "filing/mfds/TMfdsDocument.h"
#include "filing/mfds/TMfdsOffice.h"
#include "foundation/data/TPureData.h"
#include "foundation/log/TPureLog.h"
#include "foundation/object/Pure.h"
#include "foundation/system/TApplicationVersionInfo.h"
#include "foundation/system/VexCommon.h"
#include "foundation/text/DateTime.h"
#include "foundation/xml/MsXml.h"
#include "store/ApplicationStatistics.h"
#include "store/SubjectsManager.h"
#include "store/TIsdsLogin.h"
#include "store/TPvsSubmission.h"

namespace {

const QString Finished = QStringLiteral("dokončeno");

// What both channels need to send; the ČSSZ one adds a right to read, because its decision comes
// as a message to be downloaded.
constexpr TIsdsPrivileges SendingPrivileges = IsdsPrivilegeBit(TIsdsPrivilege::CreateDM)
                                              | IsdsPrivilegeBit(TIsdsPrivilege::ViewInfo)
                                              | IsdsPrivilegeBit(TIsdsPrivilege::SearchDB);

QString RightsText(const QString& purpose)
{
    // purpose holds two parts around a bar: "daňových formulářů|posílat zprávy" puts the forms
    // into %1 and the rights into %2. The sentence ends open, as IsdsPortalLink completes it.
    return QStringLiteral("<b>Nemáte dostatečná oprávnění k datové schránce.</b><br>Pro odesílání %1 musíte mít "
                          "oprávnění %2.<br>Vaše práva k datové schránce můžete ověřit a případně také změnit přímo "
                          "na internetových stránkách")
               .arg(purpose.section(u'|', 0, 0), purpose.section(u'|', 1))
           + IsdsPortalLink();
}

// The filing's form as the file of the message: the document's data-box XML
// with a leading instruction made a plain declaration, in UTF-8.
PureRef<YPureData> FormContent(YPvsSubmission* submission)
{
    TXmlDocument content = submission->GetDocument()->AsObject<TDocument>()->GetDataBoxContent();
    XmlResetDeclaration(content);
    return TPureData::FromString(Utf8Encoding(), pmNone, content.Xml());
}

} // namespace

bool IsCsszAnswerAnnotation(const QString& annotation, const QString& sentMessageId)
{
    if (IsDataBoxSubmissionAnswer(annotation, sentMessageId))
        return true;
    if (annotation.startsWith(QStringLiteral("ČSSZ - Odpověď na e-Podání"))) {
        // For an annotation ending in "[A-B-C-123]" the second word between brackets is
        // "A-B-C-123" and its fourth part by dashes "123", which must equal the whole sent id.
        // Without brackets there is no second word, and the annotation is no answer.
        const QString bracketed = ExtractWord(annotation, QStringLiteral("[]"), 2);
        return !bracketed.isEmpty() && ExtractWord(bracketed, QStringLiteral("-"), 4) == sentMessageId;
    }
    return false;
}

void TIsdsCommunicator::Send(YPvsSubmission* submission)
{
    // Each sending gets a new client. The handler holds a plain this, so the communicator must
    // outlive the client's calls.
    FClient = TSnIsdsClient::Create();
    FClient->ProxyLogin = [this](QString& userName, QString& password, bool& accepted, bool& remember) {
        DoProxyLogin(userName, password, accepted, remember);
    };
    const PureRef<YSubject> subject = LoadSubject(submission);
    FClient->SetEnvironment(IsTestMode() ? TIsdsEnvironment::Test : TIsdsEnvironment::Production);
    // Must come before Annotation below, which counts the subjects on the client's login.
    FClient->SetLogin(subject->GetIsdsLogin().get());
    // A subject the service would refuse stops the filing before the service
    // is asked anything.
    const TSubmissionPhase phase = submission->GetPhase();
    // Both phases lead to an upload, a finished filing after its reset; one in processing only
    // asks for its state and needs no check.
    if (phase == TSubmissionPhase::ReadyToSend || phase == TSubmissionPhase::Finished)
        IsdsCheckAnnotation(Annotation(submission));
    if (!CheckRights(subject.get()))
        return;

    // Reset only once the login stands, so a cancelled dialog leaves the finished result in place.
    // The switch reads the phase anew because the reset may have changed it.
    if (submission->GetPhase() == TSubmissionPhase::Finished)
        submission->ResetForResend();
    switch (submission->GetPhase()) {
    case TSubmissionPhase::ReadyToSend: {
        // An interrupted sending may have arrived although its answer was lost; uploading without
        // this look could file the same form twice.
        if (AdoptSentMessage(submission)) {
            QueryState(submission);
            break;
        }
        SendMessage(submission);
        if (const PureRef<YApplicationStatistics>& statistics = ApplicationStatisticsService.Find())
            statistics->Count(StatisticsEvent::DataBoxSending);
        Wait(DelaySeconds());
        QueryState(submission);
        break;
    }
    case TSubmissionPhase::Processing:
        QueryState(submission);
        break;
    default:
        break;
    }
}

PureRef<YSubject> TIsdsCommunicator::LoadSubject(YPvsSubmission* submission)
{
    // A mutable copy, since CheckRights may put a new login into the subject and save it.
    return CurrentSubject(submission->GetSubject().get())->CopyMutable();
}

bool TIsdsCommunicator::CheckRights(YSubject* subject)
{
    try {
        CheckPrivileges();
        return true;
    } catch (const EIsdsLoginError& e) {
        // Only a login error leads to the dialog; the exception for missing privileges passes on
        // to the caller of Send.
        e.Show();
    }
    const PureRef<YIsdsLogin> login = IsdsLoginDialogService.Get()(FClient->GetLogin().get());
    if (!login)
        return false;
    // The client needs the new login for the calls that follow, the subject for later sendings.
    // The save has a transaction of its own, so the login stays even if the filing then fails.
    FClient->SetLogin(login.get());
    subject->SetIsdsLogin(login.get());
    const PureRef<YDbaseTransactionControl> transaction = Dbase()->GetConnection()->NewTransaction();
    subject->Save(transaction.get());
    transaction->Commit();
    return true;
}

void TIsdsCommunicator::CheckPrivileges()
{
    DoStepBegin(QStringLiteral("Připojení k serveru Datových schránek"), TStepImage::ConnectionTest, false);
    DoProgress(QStringLiteral("Připojování"), 0, 0, false);
    PureRef<YIsdsOperationStatus> status;
    PureRef<YIsdsUserInfo> user;
    FClient->GetUserInfoFromLogin(status, user);
    CheckIsdsStatus(status.get());
    const TIsdsPrivileges required = RequiredPrivileges();
    // Every required bit must be present: with required bits worth 1 and 4, a user holding only 1
    // gives 1 & 5 = 1, not 5, and is refused.
    if ((user->GetPrivileges() & required) != required)
        throw EDisplaingException::CreateWithDetails(MissingRightsText(), QString());
    DoStepEnd(QStringLiteral("OK"), true);
}

bool TIsdsCommunicator::SeveralSubjectsOnLogin()
{
    const PureRef<YDbaseTransactionControl> transaction = Dbase()->GetConnection()->NewTransaction();
    const int count = SubjectsManagerService.Get()
                          ->GetSubjects(transaction.get())
                          ->FilterByIsdsUserName(FClient->GetLogin()->GetUserName())
                          ->GetCount();
    transaction->Commit();
    return count > 1;
}

void TIsdsCommunicator::SendMessage(YPvsSubmission* submission)
{
    const QString sending = QStringLiteral("Odesílání formuláře");
    DoStepBegin(sending, TStepImage::Sending, false);
    DoProgress(sending, 0, 0, false);
    PureRef<YIsdsOperationStatus> status;
    PureRef<YIsdsOwnerInfo> sender;
    // Sender and recipient are both looked up before the upload, so a failure in either lookup
    // cannot leave a sent message unrecorded.
    FClient->GetOwnerInfoFromLogin(status, sender);
    CheckIsdsStatus(status.get());

    const QString recipientId = RecipientId(submission);
    const PureRef<YIsdsOwnerInfo> recipient = FindRecipient(recipientId);

    const PureRef<YIsdsMessage> message = TIsdsMessage::Create();
    message->GetEnvelope()->SetAnnotation(Annotation(submission));
    message->GetEnvelope()->SetRecipientId(recipientId);
    const PureRef<YIsdsFile> file = TIsdsFile::Create();
    file->SetName(QStringLiteral("Formular.xml"));
    file->SetContent(FormContent(submission).get());
    message->GetFiles()->Add(file.get());

    DoUpload(IsdsSendingChannel);
    QString messageId;
    FClient->CreateMessage(message.get(), status, messageId);
    // Stored before the status is checked: raising first would leave the submission without the id
    // of a message the service has already taken in.
    if (!messageId.isEmpty())
        StoreMessageId(submission, messageId, Now(),
                       {sender->GetDataBoxId(), sender->GetDisplayName(), recipient->GetDataBoxId(),
                        recipient->GetDisplayName()});
    CheckIsdsStatus(status.get());
    DoStepEnd(QStringLiteral("OK"), false);
}

QString TIsdsCommunicator::Annotation(YPvsSubmission* submission)
{
    // The text depends on how many subjects share the login, and CheckRights may change the login,
    // so it is built anew at each use and not kept.
    return submission->GetDocument()->AsObject<TDocument>()->GetAnnotation(SeveralSubjectsOnLogin());
}

bool TIsdsCommunicator::AdoptSentMessage(YPvsSubmission* submission)
{
    const TSubmissionSending sending = submission->GetSending();
    if (!sending.IsOpen())
        return false;
    const QString looking = QStringLiteral("Hledání dříve odeslaného formuláře");
    DoStepBegin(looking, TStepImage::StatusCheck, false);
    DoProgress(looking, 0, 0, false);
    // The search uses recipient and annotation as they are built now; if either has changed since
    // the interrupted sending, nothing is found.
    const PureRef<YIsdsMessageEnvelope> sent =
        FindSentMessage(FClient.get(), sending.Since, RecipientId(submission), Annotation(submission));
    if (!sent) {
        DoStepEnd(QStringLiteral("nenalezen"), false);
        return false;
    }
    AppLog()->NoticeFmt(QStringLiteral("The data-box message %s of an interrupted sending is taken for the filing."),
                        sent->GetMessageId());
    // The time is the beginning of the interrupted sending, not now, and the parties come from the
    // envelope, as no owner was looked up.
    StoreMessageId(submission, sent->GetMessageId(), sending.Since,
                   {sent->GetSenderId(), sent->GetSender(), sent->GetRecipientId(), sent->GetRecipient()});
    DoStepEnd(QStringLiteral("nalezen"), false);
    return true;
}

void TIsdsCommunicator::StoreMessageId(YPvsSubmission* submission, const QString& messageId, TDateTime sentTime,
                                       const TIsdsParties& parties)
{
    // Id, phase and parties are saved in one transaction, committed at once. From then on Send
    // finds the submission in processing and only queries its state, so a restart does not upload
    // again.
    submission->SetIsdsMessageId(messageId);
    submission->SetPhase(TSubmissionPhase::Processing);
    submission->SetMasterTime(sentTime);
    TRequest* request = submission->GetRequest()->AsObject<TRequest>();
    request->SetVersion(ApplicationVersionInfo()->GetFileVersion());
    request->SetIsdsParties(parties);
    request->MarkAssigned();
    const PureRef<YDbaseTransactionControl> transaction = Dbase()->GetConnection()->NewTransaction();
    submission->Save(transaction.get());
    transaction->Commit();
}

PureRef<YIsdsOwnerInfo> TIsdsCommunicator::FindRecipient(const QString& recipientId)
{
    // This object is the search pattern and, when the result is not a single owner, also the
    // answer; it was then given only the id and no name.
    PureRef<YIsdsOwnerInfo> recipient = TIsdsOwnerInfo::Create();
    recipient->SetDataBoxId(recipientId);
    PureRef<YIsdsOperationStatus> status;
    PureRef<YIsdsOwnerInfoList> found;
    FClient->FindDataBox(recipient.get(), status, found);
    // The outcome is judged before the general status check, because a missing box gets a message
    // of its own that names the id.
    const TIsdsSearchOutcome outcome = IsdsSearchOutcome(status.get());
    if (outcome == TIsdsSearchOutcome::NoBox)
        throw EDisplaingException::CreateFmtWithDetails(
            PureFormat(QStringLiteral("<b>Datová schránka příjemce nebyla nalezena.</b><br>Schránka \"%s\" v systému "
                                      "datových schránek není nebo je znepřístupněna. Podání nebylo odesláno."),
                       {HtmlEscape(recipientId)}),
            QStringLiteral("FindDataBox of %s answered %s (%d)."),
            {recipientId, status->GetMessage(), status->GetCode()});
    if (outcome == TIsdsSearchOutcome::Failed)
        CheckIsdsStatus(status.get());
    // A truncated list has more than one owner: the pattern stays.
    return found->GetCount() == 1 ? found->GetItem(0) : recipient;
}

void TIsdsCommunicator::Wait(int seconds)
{
    const QString text = PureFormat(QStringLiteral("Prodleva %d sekund"), seconds);
    Clock.Wait(seconds, [this, &text](int maximum, int position) { DoProgress(text, maximum, position, true); });
}

PureRef<YIsdsDelivery> TIsdsCommunicator::QueryDelivery(YPvsSubmission* submission)
{
    const QString querying = QStringLiteral("Zjišťování stavu");
    DoStepBegin(querying, TStepImage::StatusCheck, false);
    DoProgress(querying, 0, 0, false);
    PureRef<YIsdsOperationStatus> status;
    PureRef<YIsdsDelivery> delivery;
    FClient->GetDeliveryInfo(submission->GetIsdsMessageId(), status, delivery);
    CheckIsdsStatus(status.get());
    // A good status does not promise a record, as GetDeliveryInfo leaves delivery nil when
    // dmDelivery is missing, and the callers use the result without a check of their own.
    if (!delivery)
        RaiseIsdsMissingDelivery(submission->GetIsdsMessageId());
    return delivery;
}

TIsdsPrivileges TCsszIsdsCommunicator::RequiredPrivileges() const
{
    return SendingPrivileges | IsdsPrivilegeBit(TIsdsPrivilege::ReadNonPersonal);
}

QString TCsszIsdsCommunicator::MissingRightsText() const
{
    return RightsText(QStringLiteral("sociálních formulářů|posílat zprávy, číst zprávy, zobrazovat seznamy a dodejky "
                                     "a vyhledávat schránky"));
}

QString TCsszIsdsCommunicator::RecipientId(YPvsSubmission*)
{
    return IsdsCsszDataBoxId(FClient->GetEnvironment());
}

void TCsszIsdsCommunicator::QueryState(YPvsSubmission* submission)
{
    const PureRef<YIsdsDelivery> delivery = QueryDelivery(submission);
    submission->SetIsdsMessageStatus(delivery->GetStatusInfo()->GetStatus());
    switch (submission->GetIsdsMessageStatus()) {
    case IsdsStatusInfected:
    case IsdsStatusUnacceptable:
        submission->SetPhase(TSubmissionPhase::Finished);
        submission->SetAccepted(false);
        break;
    case IsdsStatusForced:
    case IsdsStatusAccepted:
    case IsdsStatusReaded: {
        submission->SetDeliveryTime(delivery->GetStatusInfo()->GetAcceptanceTime());
        const QString answerId = FindAnswer(delivery.get());
        // Acceptance alone does not end the filing: without an answer message the phase stays as
        // it was.
        if (!answerId.isEmpty())
            ApplyAnswer(submission, answerId);
        break;
    }
    // Other states decide nothing yet; the phase is left alone, so a later Send in processing asks
    // again.
    default:
        break;
    }
    DoStepEnd(Finished, false);
}

QString TCsszIsdsCommunicator::FindAnswer(YIsdsDelivery* delivery)
{
    const PureRef<YIsdsMessagesFilter> filter = TIsdsMessagesFilter::Create();
    // 2.0 / 24 of a day is two hours: for a delivery at 12:00 the list starts at 10:00.
    filter->SetFromTime(delivery->GetStatusInfo()->GetDeliveryTime() - 2.0 / 24);
    PureRef<YIsdsOperationStatus> status;
    PureRef<YIsdsMessageDescriptorList> received;
    FClient->GetListOfReceivedMessages(filter.get(), status, received);
    CheckIsdsStatus(status.get());
    // Only the ČSSZ's own box answers: the same annotation from any other
    // sender must not decide a filing.
    const QString csszBox = IsdsCsszDataBoxId(FClient->GetEnvironment());
    const QString sentId = delivery->GetEnvelope()->GetMessageId();
    for (int i = 0; i < received->GetCount(); ++i) {
        const PureRef<YIsdsMessageEnvelope> envelope = received->GetItem(i)->GetEnvelope();
        if (!IsCsszAnswerAnnotation(envelope->GetAnnotation(), sentId))
            continue;
        // The first match from the right box wins. One from another box is logged and the search
        // goes on, so it cannot hide the true answer.
        if (envelope->GetSenderId() == csszBox)
            return envelope->GetMessageId();
        AppLog()->WarningFmt(QStringLiteral("The message %s answers the data-box message %s but comes from the box "
                                            "\"%s\", not from the ČSSZ's box; it is ignored."),
                             envelope->GetMessageId(), sentId, envelope->GetSenderId());
    }
    return QString();
}

void TCsszIsdsCommunicator::ApplyAnswer(YPvsSubmission* submission, const QString& answerId)
{
    PureRef<YIsdsOperationStatus> status;
    PureRef<YIsdsMessage> message;
    FClient->MessageDownload(answerId, status, message);
    CheckIsdsStatus(status.get());
    // An answer without a message and one without XML files both end in an empty list, and so in
    // the same error. Of several XML files only the first is read.
    const PureRef<YIsdsFileList> xmlFiles = message ? message->GetFiles()->Filter(QStringLiteral("*.xml"))
                                                    : PureRef<YIsdsFileList>(PureNew<TIsdsFileList>());
    if (xmlFiles->GetCount() == 0)
        throw EIsdsError::CreateFmtWithDetails(
            QStringLiteral("<b>Odpověď ČSSZ nelze přečíst.</b><br>Zpráva s odpovědí neobsahuje soubor XML."),
            QStringLiteral("The data-box message %s holds no XML file."), {answerId});
    const PureRef<TGovTalkResponse> answer = PureNew<TGovTalkResponse>();
    answer->LoadFromText(xmlFiles->GetItem(0)->GetContent()->ToText(Utf8Encoding(), pmIfPresent));
    // Whatever the kind chose for its gateway answers, an answer through the
    // data box is judged by its error lists.
    if (TCsszResponse2009* received = nullptr; submission->GetResponse()->TryAsObject(received))
        received->ReportsErrorCode = true;
    submission->ProcessResponse(answer.get());
    // Set only after the answer has been processed: if that raises, the filing is not marked
    // finished here and the answer can be fetched again.
    submission->SetPhase(TSubmissionPhase::Finished);
}

TIsdsPrivileges TMfdsIsdsCommunicator::RequiredPrivileges() const
{
    return SendingPrivileges;
}

QString TMfdsIsdsCommunicator::MissingRightsText() const
{
    return RightsText(QStringLiteral("daňových formulářů|posílat zprávy, zobrazovat seznamy a dodejky a vyhledávat "
                                     "schránky"));
}

QString TMfdsIsdsCommunicator::RecipientId(YPvsSubmission* submission)
{
    const PureRef<YMfdsRecipientDataBox> document = submission->GetDocument()->TryAs<YMfdsRecipientDataBox>();
    const QString id = document ? document->GetRecipientDataBox() : QString();
    if (id.isEmpty())
        throw EDisplaingException::CreateWithDetails(
            QStringLiteral("<b>Podání nelze odeslat.</b><br>Finanční úřad příjemce nemá datovou schránku nebo "
                           "není ve formuláři vyplněn."),
            QStringLiteral("The document names no recipient data box."));
    return id;
}

void TMfdsIsdsCommunicator::QueryState(YPvsSubmission* submission)
{
    const PureRef<YIsdsDelivery> delivery = QueryDelivery(submission);
    submission->SetIsdsMessageStatus(delivery->GetStatusInfo()->GetStatus());
    const int state = submission->GetIsdsMessageStatus();
    if (state == IsdsStatusInfected || state == IsdsStatusUnacceptable) {
        submission->SetPhase(TSubmissionPhase::Finished);
        submission->SetAccepted(false);
    } else if (state >= IsdsStatusDelivered && state <= IsdsStatusReaded) {
        // Delivery alone decides here, with no answer message awaited. The range relies on the
        // order of the status numbers from Delivered to Readed, so a state added between them
        // would count as accepted.
        submission->SetDeliveryTime(delivery->GetStatusInfo()->GetDeliveryTime());
        submission->SetPhase(TSubmissionPhase::Finished);
        submission->SetAccepted(true);
    }
    submission->GetResponse()->AsObject<TMfdsResponse>()->SetIsdsDelivered();
    // A state outside both branches leaves the phase at Processing, and the step is then shown as
    // still being delivered.
    DoStepEnd(submission->GetPhase() == TSubmissionPhase::Processing ? QStringLiteral("probíhá doručování") : Finished,
              false);
}

void RegisterIsdsChannels()
{
    // The factory builds a new communicator at each request, so the client of one sending is not
    // shared with another.
    CsszIsdsCommunicatorService.Set(
        [] { return std::unique_ptr<TCommunicator>(std::make_unique<TCsszIsdsCommunicator>()); });
    MfdsIsdsCommunicatorService.Set(
        [] { return std::unique_ptr<TCommunicator>(std::make_unique<TMfdsIsdsCommunicator>()); });
}
