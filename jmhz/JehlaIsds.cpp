/*
 * Sends a report as a data-box message and follows it until the authority's answer is downloaded.
 * Execute opens a session, which gets the login through the callbacks and owns the client, and
 * repeats Step while it returns true. The state goes from ReadyToSend through SentUnconfirmed,
 * Delivering and Processing to Done, usually over several runs, with GetStoredState and Restore
 * carrying it between them. Inside a run failures travel as exceptions: Execute turns them into
 * outcome.Error, while TestConnection lets them out as EJehlaOperationError.
 */
#include "jmhz/JehlaIsds.h"

#include "channels/Endpoints.h"
#include "foundation/log/TPureLog.h"
#include "foundation/object/Pure.h"
#include "foundation/text/DateTimeText.h"
#include "jmhz/JehlaChannels.h"
#include "jmhz/JehlaTexts.h"

namespace {

// The first argument of StepBegin, which tells connecting, asking and sending apart.
enum : int { ImageConnect = 0, ImageQuery = 1, ImageSend = 5 };

const QByteArray Utf8Declaration = QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>");

QString Program()
{
    return JehlaText(TJehlaText::ProgramShortTitle);
}

QString StepText(TJehlaText step, const QString& subjectWord)
{
    return JehlaText(step) + u' ' + subjectWord;
}

// The detail is given as a text here; RaiseWithoutDetails is for errors that have nothing to add
// to title and text.
[[noreturn]] void Raise(const QString& title, const QString& text, const QString& detail)
{
    throw EJehlaOperationError::CreateFromTexts(title, text, detail);
}

[[noreturn]] void RaiseWithoutDetails(const QString& title, const QString& text)
{
    throw EJehlaOperationError::Create(TJehlaOperationError::CreateWithDetails(title, text, nullptr).get());
}

// Code 0 is success. Any other code becomes an error with the service's own message as text and
// the number as detail. It has to run before the other output values of a client call are used,
// since callers dereference them without a further test.
void CheckStatus(YIsdsOperationStatus* status)
{
    if (status->GetCode() != 0)
        Raise(JehlaText(TJehlaText::IsdsStatusErrorTitle), status->GetMessage(),
              PureFormat(QStringLiteral("Číslo chyby: %d"), status->GetCode()));
}

// The program's title fills both places of the text; what exactly was wrong with the answer goes
// into the detail.
[[noreturn]] void RaiseAnswerFormat(const QString& detail)
{
    Raise(JehlaText(TJehlaText::AnswerFormatTitle),
          PureFormat(JehlaText(TJehlaText::AnswerFormatText), Program(), Program()), detail);
}

// The company's login through the GUI thread; a missing one is the error
// the callback gives.
PureRef<YIsdsLogin> DataBoxLogin(YJehlaMonitorCallbacks* callbacks)
{
    // One object carries either the login or an error, so the order matters: first nothing at all,
    // then the error, and only then the cast to a login.
    const PureRef<YPureObject> answer = callbacks->GetDataBoxLogin();
    if (!answer)
        throw EJehlaOperationError::Create(
            TJehlaOperationError::CreateUnexpected(QStringLiteral("The data-box login gave no result.")).get());
    if (const PureRef<YJehlaOperationError> error = answer->TryAs<YJehlaOperationError>())
        throw EJehlaOperationError::Create(error.get());
    return answer->As<YIsdsLogin>();
}

PureRef<YJehlaIsdsDataBox> StoredBox(YStringTreeNodeList* storedState, int index)
{
    // A state with fewer nodes has no box at this place: with three nodes, index 3 gives null
    // instead of reading past the end.
    if (storedState->GetCount() <= index)
        return nullptr;
    return TJehlaIsdsDataBox::Restore(storedState->GetNode(index)->GetChildren().get());
}

// A missing box writes nothing under its node, which StoredBox later reads back as no box. The
// places of the other nodes do not move.
void StoreBox(YStringTreeNodeList* list, int index, YJehlaIsdsDataBox* box)
{
    if (box)
        list->GetNode(index)->SetChildren(box->GetStoredState().get());
}

// Lets comparisons and messages use a box that may be missing: its id and name then count as empty
// texts.
QString BoxText(YJehlaIsdsDataBox* box, QString (YJehlaIsdsDataBox::*part)())
{
    return box ? (box->*part)() : QString();
}

} // namespace

// Gives the login itself or an error object in its place, the two kinds of answer that
// DataBoxLogin tells apart. A null login is treated like an invalid one. Nothing is raised here
// for a missing login; raising is left to the reader of the answer.
PureRef<YPureObject> JehlaDataBoxLoginOf(YIsdsLogin* login)
{
    if (login && login->IsValid())
        return PureRef<YPureObject>(login);
    return TJehlaOperationError::CreateWithDetails(JehlaText(TJehlaText::NoDataBoxLoginTitle),
                                                   JehlaText(TJehlaText::NoDataBoxLoginText), nullptr);
}

// The name is cut here, so a box from the service and one restored from a stored state obey the
// same limit. The id is kept whole.
TJehlaIsdsDataBox::TJehlaIsdsDataBox(QString id, const QString& name)
    : FId(std::move(id)), FName(name.left(NameMaxLength))
{
}

// Reads the nodes in the order GetStoredState writes them, id then name. Only when both are empty
// is there no box: a recipient whose name was not found has an id alone and must survive storing.
PureRef<YJehlaIsdsDataBox> TJehlaIsdsDataBox::Restore(YStringTreeNodeList* storedState)
{
    if (!storedState)
        return nullptr;
    const QString id = storedState->GetNode(0)->GetText();
    const QString name = storedState->GetNode(1)->GetText();
    if (id.isEmpty() && name.isEmpty())
        return nullptr;
    return PureNew<TJehlaIsdsDataBox>(id, name);
}

PureRef<YStringTreeNodeList> TJehlaIsdsDataBox::GetStoredState()
{
    const PureRef<YStringTreeNodeList> list = PureNew<TStringTreeNodeList>();
    list->GetNode(0)->SetText(FId);
    list->GetNode(1)->SetText(FName);
    return list;
}

QString TJehlaIsdsDataBox::ToString()
{
    return PureFormat(QStringLiteral("Id=%s, Name=%s"), FId, FName);
}

PureRef<YJehlaChannel> TJehlaIsdsHandlingReport::GetChannel()
{
    return JehlaIsdsChannel();
}

QString TJehlaIsdsHandlingReport::ToString()
{
    return PureFormat(QStringLiteral("State=%s, SentTime=%s, SentMessageId=%s, SenderDataBox=%o, RecipientDataBox=%o, "
                                     "AcceptanceTime=%s"),
                      JehlaName(FValues.State), DateTimeToTextOrEmpty(FValues.SentTime), FValues.SentMessageId,
                      FValues.SenderDataBox.get(), FValues.RecipientDataBox.get(),
                      DateTimeToTextOrEmpty(FValues.AcceptanceTime));
}

// Login and environment are settled once for the life of the client. The environment also decides
// which box counts as the authority's, so sending and the search for the answer within one session
// agree on it.
TJehlaIsdsClient::TJehlaIsdsClient(YIsdsLogin* login, PureRef<YProxyConfig> routing, TWapiTransport transport)
    : FRouting(std::move(routing)), FTransport(std::move(transport))
{
    SetLogin(login);
    SetEnvironment(IsTestMode() ? TIsdsEnvironment::Test : TIsdsEnvironment::Production);
}

// Used both for the posted requests and for the report attached to a message, so both begin with
// the same declaration and are UTF-8.
QByteArray TJehlaIsdsClient::RequestBody(const TXmlDocument& request)
{
    return request.SaveMarkupAfter(Utf8Declaration);
}

// Each request gets a fresh configuration with the proxy and the user name and password of the
// current login. A failed call does not return: JehlaPost raises it as EJehlaOperationError. The
// cast to YJehlaXml relies on the evaluator chosen here, which answers with a parsed document;
// another evaluator would need another cast.
TXmlDocument TJehlaIsdsClient::PostDocument(const TXmlDocument& request, const QString& url)
{
    const PureRef<YWapiConfig> config = PureNew<TWapiConfig>();
    config->SetProxy(FRouting.get());
    const PureRef<YIsdsLogin> login = GetLogin();
    config->SetAuthorization(PureNew<TWapiAuthorization>(login->GetUserName(), login->GetPassword()).get());
    config->GetHeaders()->SetHeader(QStringLiteral("Content-Type"), QStringLiteral("text/xml;charset=utf-8"));
    const PureRef<TJehlaIsdsEvaluator> evaluator = PureNew<TJehlaIsdsEvaluator>();
    return JehlaPost(url, RequestBody(request), config.get(), FTransport, evaluator.get())
        ->As<YJehlaXml>()
        ->GetDocument();
}

// What one Execute or connection test works with: the steps' callbacks, the
// client for the company's login, and the delivery state once read.
class TJehlaIsdsHandling::TSession
{
public:
    // The login is fetched while the members are being initialized, so without one the constructor
    // raises and no session exists. seams.Transport must hold a function, as calling an empty one
    // raises; Standard provides it. Both users create the session inside their try block, so these
    // errors are handled like those of the steps.
    TSession(const QString& subjectWord, YJehlaMonitorCallbacks* callbacks, YProxyConfig* routing,
             const TJehlaExchangeSeams& seams)
        : FSubjectWord(subjectWord), FCallbacks(callbacks),
          FClient(PureNew<TJehlaIsdsClient>(DataBoxLogin(callbacks).get(), PureRef<YProxyConfig>(routing),
                                            seams.Transport()))
    {
    }

    YJehlaMonitorCallbacks* Callbacks() const { return FCallbacks; }
    const PureRef<TJehlaIsdsClient>& Client() const { return FClient; }

    void CheckPrivileges();
    PureRef<YJehlaIsdsDataBox> VerifySender();
    PureRef<YJehlaIsdsDataBox> VerifyRecipient(const QString& id);
    QString Send(TJehlaHandlingPayload& payload, const QString& recipientId);
    // Read once per session.
    PureRef<YIsdsMessageStatusInfo> DeliveryState(const QString& sentMessageId);
    QString FindAnswer(const QString& sentMessageId);
    TXmlDocument DownloadAnswer(const QString& answerId);

private:
    [[noreturn]] void RaiseRights(YIsdsUserInfo* user);

    const QString FSubjectWord;
    // Borrowed from the caller and not kept alive here, so the callbacks must outlive the session.
    YJehlaMonitorCallbacks* const FCallbacks;
    const PureRef<TJehlaIsdsClient> FClient;
    // Null until DeliveryState has read it successfully.
    PureRef<YIsdsMessageStatusInfo> FDelivery;
};

void TJehlaIsdsHandling::TSession::CheckPrivileges()
{
    PureRef<YIsdsOperationStatus> status;
    PureRef<YIsdsUserInfo> user;
    FClient->GetUserInfoFromLogin(status, user);
    CheckStatus(status.get());
    // All required bits must be present, not just some. If 5 (binary 101) were required and 4
    // (100) granted, the masked value would be 4, which differs from 5, and the error is raised.
    if ((user->GetPrivileges() & RequiredPrivileges) != RequiredPrivileges)
        RaiseRights(user.get());
}

// Describes the box and the user in the error about missing rights. The owner is asked for only to
// make the text fuller: when the service refuses that question, the description stays empty and
// the error about the rights is still the one raised, which is why the status does not go to
// CheckStatus.
void TJehlaIsdsHandling::TSession::RaiseRights(YIsdsUserInfo* user)
{
    PureRef<YIsdsOperationStatus> status;
    PureRef<YIsdsOwnerInfo> owner;
    FClient->GetOwnerInfoFromLogin(status, owner);
    const QString box = status->GetCode() == 0
                            ? PureFormat(JehlaText(TJehlaText::RightsBoxDescription), owner->GetDisplayName(),
                                         owner->GetDataBoxId(), user->GetDisplayName(),
                                         FClient->GetLogin()->GetUserName())
                            : QString();
    const QString text = QStringLiteral("<br>") + PureFormat(JehlaText(TJehlaText::RightsText), box)
                         + QStringLiteral("<br>") + JehlaText(TJehlaText::RightsList) + QStringLiteral("<br>")
                         + JehlaText(TJehlaText::RightsWebSentence) + JehlaDataBoxWebLink() + u'.';
    // Filled only when the web address is not configured; the error then gets a detail, otherwise
    // it has none.
    const QString portalDetail = JehlaDataBoxPortalDetail();
    if (portalDetail.isEmpty())
        RaiseWithoutDetails(JehlaText(TJehlaText::RightsTitle), text);
    Raise(JehlaText(TJehlaText::RightsTitle), text, portalDetail);
}

// The sender is the box the login belongs to, so it is read from the owner's data and not chosen.
// As in the other steps, StepEnd is reached only on success; an error leaves by exception before
// it.
PureRef<YJehlaIsdsDataBox> TJehlaIsdsHandling::TSession::VerifySender()
{
    FCallbacks->StepBegin(ImageQuery, StepText(TJehlaText::VerifySenderStep, FSubjectWord));
    PureRef<YIsdsOperationStatus> status;
    PureRef<YIsdsOwnerInfo> owner;
    FClient->GetOwnerInfoFromLogin(status, owner);
    CheckStatus(status.get());
    FCallbacks->StepEnd(JehlaText(TJehlaText::StepDone));
    return PureNew<TJehlaIsdsDataBox>(owner->GetDataBoxId(), owner->GetDisplayName());
}

// Searches by the id alone and returns a box with that id whatever the search says. The status is
// deliberately not passed to CheckStatus, and several hits count like none, because one name could
// not be picked from them. Only a failure of the call itself ends the step.
PureRef<YJehlaIsdsDataBox> TJehlaIsdsHandling::TSession::VerifyRecipient(const QString& id)
{
    FCallbacks->StepBegin(ImageQuery, StepText(TJehlaText::VerifyRecipientStep, FSubjectWord));
    const PureRef<YIsdsOwnerInfo> pattern = TIsdsOwnerInfo::Create();
    pattern->SetDataBoxId(id);
    PureRef<YIsdsOperationStatus> status;
    PureRef<YIsdsOwnerInfoList> found;
    FClient->FindDataBox(pattern.get(), status, found);
    // The name only labels the box on the report page: a search that finds
    // nothing leaves it empty and the message goes to the id all the same.
    const QString name =
        status->GetCode() == 0 && found && found->GetCount() == 1 ? found->GetItem(0)->GetDisplayName() : QString();
    FCallbacks->StepEnd(JehlaText(TJehlaText::StepDone));
    return PureNew<TJehlaIsdsDataBox>(id, name);
}

QString TJehlaIsdsHandling::TSession::Send(TJehlaHandlingPayload& payload, const QString& recipientId)
{
    FCallbacks->StepBegin(ImageSend, StepText(TJehlaText::SendStep, FSubjectWord));
    // A title supplied by the payload is kept; otherwise one is made from the file stem, which
    // also names the attachment: the stem "report" gives "report.xml".
    if (payload.Title.isEmpty())
        payload.Title = PureFormat(JehlaText(TJehlaText::DataBoxMessageTitle), payload.FileStem);
    const PureRef<YIsdsFile> file = TIsdsFile::Create();
    file->SetName(payload.FileStem + QStringLiteral(".xml"));
    file->SetContent(PureNew<TPureData>(TJehlaIsdsClient::RequestBody(payload.Document)).get());
    const PureRef<YIsdsMessage> message = TIsdsMessage::Create();
    message->GetEnvelope()->SetAnnotation(payload.Title);
    message->GetEnvelope()->SetRecipientId(recipientId);
    message->GetFiles()->Add(file.get());
    PureRef<YIsdsOperationStatus> status;
    QString messageId;
    FClient->CreateMessage(message.get(), status, messageId);
    CheckStatus(status.get());
    FCallbacks->StepEnd(JehlaText(TJehlaText::StepDone));
    // This id is the only link to the sent message: the delivery state and the search for the
    // answer both start from it.
    return messageId;
}

// Delivering and Processing both need this state and can follow each other in one run, so the
// second use takes the kept object without another call. The kept state is not matched with the
// id, hence a session must serve a single message. A failed read keeps nothing, so it can be tried
// again.
PureRef<YIsdsMessageStatusInfo> TJehlaIsdsHandling::TSession::DeliveryState(const QString& sentMessageId)
{
    if (FDelivery)
        return FDelivery;
    FCallbacks->StepBegin(ImageQuery, StepText(TJehlaText::DeliveryStep, FSubjectWord));
    PureRef<YIsdsOperationStatus> status;
    PureRef<YIsdsDelivery> delivery;
    FClient->GetDeliveryInfo(sentMessageId, status, delivery);
    CheckStatus(status.get());
    FCallbacks->StepEnd(JehlaText(TJehlaText::StepDone));
    FDelivery = delivery->GetStatusInfo();
    return FDelivery;
}

QString TJehlaIsdsHandling::TSession::FindAnswer(const QString& sentMessageId)
{
    FCallbacks->StepBegin(ImageQuery, JehlaText(TJehlaText::FindAnswerStep));
    // Only the authority's own box answers: the same annotation from any
    // other sender must not decide a submission.
    const QString authorityBox = IsdsJmhzDataBoxId(FClient->GetEnvironment());
    const PureRef<YIsdsMessagesFilter> filter = TIsdsMessagesFilter::Create();
    // Times count in days, so 2.0 / 24 is two hours: a message delivered at 10:00 is searched for
    // from 08:00. The margin keeps an answer in the list when its time is slightly earlier than
    // the delivery time.
    filter->SetFromTime(DeliveryState(sentMessageId)->GetDeliveryTime() - 2.0 / 24);
    // A busy box holds more messages than one answer carries: the list is
    // read page by page until a page comes back short.
    const int pageSize = IsdsListPageSize();
    filter->SetLimit(pageSize);
    QString answerId;
    // Offsets start at 1. With a page size of 100 the pages begin at 1, 101 and 201; a page of 37
    // messages is the last, while a full one is followed by another request, even if that comes
    // back empty. The page size must be above zero, or the offset would not move. A found answer
    // ends both loops.
    for (int offset = 1; answerId.isEmpty(); offset += pageSize) {
        filter->SetOffset(offset);
        PureRef<YIsdsOperationStatus> status;
        PureRef<YIsdsMessageDescriptorList> received;
        FClient->GetListOfReceivedMessages(filter.get(), status, received);
        CheckStatus(status.get());
        for (int i = 0; i < received->GetCount() && answerId.isEmpty(); ++i) {
            const PureRef<YIsdsMessageEnvelope> envelope = received->GetItem(i)->GetEnvelope();
            // The annotation is tested before the sender, so the warning below concerns only
            // messages that present themselves as an answer to this one.
            if (!IsDataBoxSubmissionAnswer(envelope->GetAnnotation(), sentMessageId))
                continue;
            if (envelope->GetSenderId() == authorityBox)
                answerId = envelope->GetMessageId();
            else
                AppLog()->WarningFmt(QStringLiteral("The message %s answers the data-box message %s but comes from the "
                                                    "box \"%s\", not from the authority's box; it is ignored."),
                                     envelope->GetMessageId(), sentMessageId, envelope->GetSenderId());
        }
        if (received->GetCount() < pageSize)
            break;
    }
    // Finding nothing is a normal end of the step: the empty id keeps the handling in Processing
    // and a later run searches again.
    FCallbacks->StepEnd(JehlaText(answerId.isEmpty() ? TJehlaText::NoAnswerYet : TJehlaText::AnswerFound));
    return answerId;
}

TXmlDocument TJehlaIsdsHandling::TSession::DownloadAnswer(const QString& answerId)
{
    FCallbacks->StepBegin(ImageQuery, StepText(TJehlaText::DownloadAnswerStep, FSubjectWord));
    PureRef<YIsdsOperationStatus> status;
    PureRef<YIsdsMessage> message;
    FClient->MessageDownload(answerId, status, message);
    CheckStatus(status.get());
    // Attachments of other kinds are ignored, but there must be exactly one XML file. With none or
    // with two it would be unclear which is the protocol, so both are format errors.
    const PureRef<YIsdsFileList> files = message->GetFiles()->Filter(QStringLiteral("*.xml"));
    if (files->GetCount() != 1)
        RaiseAnswerFormat(
            PureFormat(QStringLiteral("Unexpected count of XML files in response message: %d"), files->GetCount()));
    TXmlDocument answer = TXmlDocument::Create();
    // Markup that does not parse is raised with its reason and position, so the caller receives
    // either a loaded document or an exception.
    if (!answer.LoadUtf8(BytesOfData(files->GetItem(0)->GetContent().get()))) {
        const TXmlParseError& error = answer.ParseError();
        RaiseAnswerFormat(PureFormat(QStringLiteral("Parsing XML file error: %s (%d) at line %d:%d."), error.Reason,
                                     error.ErrorCode, error.Line, error.LinePos));
    }
    FCallbacks->StepEnd(JehlaText(TJehlaText::StepDone));
    return answer;
}

TJehlaIsdsHandling::TJehlaIsdsHandling(QString kind, TJehlaExchangeSeams seams)
    : FKind(std::move(kind)), FSeams(std::move(seams))
{
}

PureRef<YJehlaIsdsHandling> TJehlaIsdsHandling::Create(const QString& kind, TJehlaExchangeSeams seams)
{
    return PureNew<TJehlaIsdsHandling>(kind, std::move(seams));
}

// Reads the nodes by the positions GetStoredState uses: state, sent time, message id, sender,
// recipient and acceptance time. The two functions must change together. The stored state must not
// be null, whereas a missing box is allowed and stays null.
PureRef<YJehlaIsdsHandling> TJehlaIsdsHandling::Restore(const QString& kind, YStringTreeNodeList* storedState,
                                                        TJehlaExchangeSeams seams)
{
    const PureRef<TJehlaIsdsHandling> handling = PureNew<TJehlaIsdsHandling>(kind, std::move(seams));
    handling->FState = JehlaHandlingStateFromName(storedState->GetNode(0)->GetText());
    handling->FSentTime = TextToDateTimeOrZero(storedState->GetNode(1)->GetText(), false);
    handling->FSentMessageId = storedState->GetNode(2)->GetText();
    handling->FSenderDataBox = StoredBox(storedState, 3);
    handling->FRecipientDataBox = StoredBox(storedState, 4);
    handling->FAcceptanceTime = TextToDateTimeOrZero(storedState->GetNode(5)->GetText(), false);
    return handling;
}

// Proves that the login works and has the needed rights without sending a message. It uses no
// handling object, so no state changes, and the subject word can be empty because CheckPrivileges
// reports no step of its own.
void TJehlaIsdsHandling::TestConnection(YJehlaMonitorCallbacks* callbacks, YProxyConfig* routing,
                                        const TJehlaExchangeSeams& seams)
{
    try {
        callbacks->StepBegin(ImageConnect, JehlaText(TJehlaText::IsdsConnectionStep));
        TSession session(QString(), callbacks, routing, seams);
        session.CheckPrivileges();
        callbacks->StepEnd(JehlaText(TJehlaText::StepOk));
    } catch (const EJehlaOperationError&) {
        // Passed on untouched, since the handler below would wrap it as an unexpected error and
        // lose its title and text.
        throw;
    } catch (const std::exception& e) {
        throw EJehlaOperationError::Create(TJehlaOperationError::CreateFromException(e).get());
    }
}

PureRef<YJehlaHandlingReport> TJehlaIsdsHandling::GetReport()
{
    // The values are given by position and must keep the order of the fields in TValues.
    return PureNew<TJehlaIsdsHandlingReport>(TJehlaIsdsHandlingReport::TValues{
        FState, FSentTime, FSentMessageId, FSenderDataBox, FRecipientDataBox, FAcceptanceTime});
}

void TJehlaIsdsHandling::Execute(const QString& subjectWord, YJehlaMonitorCallbacks* callbacks, YProxyConfig* routing,
                                 TJehlaHandlingOutcome& outcome, const TJehlaPayloadCallback& payload)
{
    outcome = TJehlaHandlingOutcome();
    // A finished handling returns with an empty outcome before a session is made, so no login is
    // asked for.
    if (FState == TJehlaHandlingState::Done)
        return;
    try {
        TSession session(subjectWord, callbacks, routing, FSeams);
        // Depends on the order of the states in the enum: those after SentUnconfirmed already have
        // a sent message. Before that the sender is still open, and Step reads it anew.
        if (FState > TJehlaHandlingState::SentUnconfirmed) {
            // Another box cannot see the sent message nor its answer.
            const PureRef<YJehlaIsdsDataBox> current = session.VerifySender();
            // When no sender was stored its id reads as empty, so a box with an id does not match
            // and the run stops here.
            if (current->GetId() != BoxText(FSenderDataBox.get(), &YJehlaIsdsDataBox::GetId))
                RaiseWithoutDetails(JehlaText(TJehlaText::ChangedBoxTitle),
                                    PureFormat(JehlaText(TJehlaText::ChangedBoxText),
                                               BoxText(FSenderDataBox.get(), &YJehlaIsdsDataBox::GetName),
                                               BoxText(FSenderDataBox.get(), &YJehlaIsdsDataBox::GetId),
                                               current->GetName(), current->GetId()));
        }
        // Step returns true only on the move from Delivering to Processing, so a run that learns
        // of the delivery looks for the answer at once. After sending, the run ends and the
        // delivery is left to the next one.
        while (Step(session, outcome, payload)) {
        }
    } catch (const std::exception& e) {
        // The state reached before the failure stays in the fields, so the next run goes on from
        // there.
        outcome.Error = JehlaOperationErrorOf(e);
    }
    AppLog()->InfoFmt(QStringLiteral("Data-box handling %s executed: %o"), FKind, this);
}

// Does the work of the current state and returns whether the next state should be handled in the
// same run. Fields change as the work proceeds, so the place of each assignment to FState decides
// where a run resumes after an exception.
bool TJehlaIsdsHandling::Step(TSession& session, TJehlaHandlingOutcome& outcome, const TJehlaPayloadCallback& payload)
{
    switch (FState) {
    case TJehlaHandlingState::ReadyToSend:
    case TJehlaHandlingState::SentUnconfirmed: {
        // Set before any call, so a failure anywhere up to the return of Send leaves this state.
        // The next run then enters the same branch and goes through verifying, building and
        // sending again.
        FState = TJehlaHandlingState::SentUnconfirmed;
        FSenderDataBox = session.VerifySender();
        FRecipientDataBox = session.VerifyRecipient(IsdsJmhzDataBoxId(session.Client()->GetEnvironment()));
        // Taken before the payload callback, so the time is already set when the document is made.
        FSentTime = FSeams.Clock();
        TJehlaHandlingPayload content;
        payload(content);
        FSentMessageId = session.Send(content, FRecipientDataBox->GetId());
        // Reached only with a message id in hand, which the later states need.
        FState = TJehlaHandlingState::Delivering;
        return false;
    }
    case TJehlaHandlingState::Delivering: {
        const PureRef<YIsdsMessageStatusInfo> delivery = session.DeliveryState(FSentMessageId);
        switch (delivery->GetStatus()) {
        case IsdsStatusInfected:
        case IsdsStatusUnacceptable:
            // Set back before raising: this message will never be answered, so the next run sends
            // a new one, whose id replaces the old.
            FState = TJehlaHandlingState::SentUnconfirmed;
            Raise(JehlaText(TJehlaText::UndeliverableTitle), PureFormat(JehlaText(TJehlaText::UndeliverableText), Program()),
                  PureFormat(QStringLiteral("MessageStatusInfo: %o"), delivery.get()));
        // Not reached from the cases above, because Raise does not return.
        case IsdsStatusForced:
        case IsdsStatusAccepted:
        case IsdsStatusReaded:
        case IsdsStatusDeleted:
        case IsdsStatusStored:
            FState = TJehlaHandlingState::Processing;
            FAcceptanceTime = delivery->GetAcceptanceTime();
            return true;
        // Any other status means no decision yet: the state stays Delivering and the next run asks
        // again.
        default:
            return false;
        }
    }
    case TJehlaHandlingState::Processing: {
        const QString answerId = session.FindAnswer(FSentMessageId);
        if (!answerId.isEmpty()) {
            outcome.Protocol = session.DownloadAnswer(answerId);
            // Done is set only after the download has succeeded. If that raises, the state stays
            // Processing and the next run finds and downloads the answer again.
            FState = TJehlaHandlingState::Done;
        }
        return false;
    }
    default:
        return false;
    }
}

// The fixed positions are what Restore reads. The nodes of missing boxes stay without children, so
// the acceptance time is at 5 in every state.
PureRef<YStringTreeNodeList> TJehlaIsdsHandling::GetStoredState()
{
    const PureRef<YStringTreeNodeList> list = PureNew<TStringTreeNodeList>();
    list->GetNode(0)->SetText(JehlaName(FState));
    list->GetNode(1)->SetText(DateTimeToTextOrEmpty(FSentTime));
    list->GetNode(2)->SetText(FSentMessageId);
    StoreBox(list.get(), 3, FSenderDataBox.get());
    StoreBox(list.get(), 4, FRecipientDataBox.get());
    list->GetNode(5)->SetText(DateTimeToTextOrEmpty(FAcceptanceTime));
    return list;
}

QString TJehlaIsdsHandling::ToString()
{
    return PureFormat(QStringLiteral("State=%s, SentTime=%s, SentMessageId=%s, RecipientDataBox=%o, SenderDataBox=%o"),
                      JehlaName(FState), DateTimeToTextOrEmpty(FSentTime), FSentMessageId, FRecipientDataBox.get(),
                      FSenderDataBox.get());
}
