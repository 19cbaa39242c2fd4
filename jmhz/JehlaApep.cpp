/*
 * Drives a document through a GovTalk exchange: it is signed, encrypted and posted, the gateway is
 * polled with the correlation id it gave, and a delete request closes the exchange. Execute
 * alternates between Step, which sends the request that the state calls for, and TakeAnswer, which
 * moves the state on. Both use one response object, whose end point may redirect the next request.
 * Signing runs through the callbacks and yields either an envelope or an error object. State,
 * correlation id, sent time and certificate texts are written to a string tree, from which Restore
 * takes the exchange up again.
 */
#include "jmhz/JehlaApep.h"

#include "channels/Endpoints.h"
#include "channels/LoggedUser.h"
#include "channels/certificates/CertificateTypes.h"
#include "channels/govtalk/GovTalkTypes.h"
#include "channels/govtalk/TGovTalkRequest.h"
#include "channels/govtalk/TGovTalkResponse.h"
#include "filing/cssz/CsszCrypto.h"
#include "filing/cssz/CsszEnvelope.h"
#include "filing/document/TDocument.h"
#include "foundation/log/TPureLog.h"
#include "foundation/object/Pure.h"
#include "foundation/text/DateTimeText.h"
#include "jmhz/JehlaChannels.h"
#include "jmhz/JehlaTexts.h"

#include <QBuffer>

namespace {

// Image indexes handed to StepBegin. Their meaning is settled by the receiver of the callbacks, so
// they cannot be renumbered here alone; 4 is not used in these steps.
enum : int { ImageConnect = 0, ImagePoll = 1, ImageComplete = 2, ImageSign = 3, ImageSend = 5 };

QString StepText(TJehlaText step, const QString& subjectWord)
{
    return JehlaText(step) + u' ' + subjectWord;
}

// Each request gets a configuration of its own, so the headers set here do not reach any other
// call.
PureRef<YWapiConfig> GatewayConfig(YProxyConfig* routing)
{
    const PureRef<YWapiConfig> config = PureNew<TWapiConfig>();
    config->SetProxy(routing);
    const PureRef<YWapiHeaders> headers = config->GetHeaders();
    headers->SetHeader(QStringLiteral("Content-Type"), QStringLiteral("text/xml; charset=utf-8"));
    // The q values rank the answers: XML and plain text count fully, HTML half, and anything else
    // 0.2.
    headers->SetHeader(QStringLiteral("Accept"), QStringLiteral("application/xml, text/plain, text/html;q=0.5, */*;q=0.2"));
    return config;
}

// The answer sends the next request elsewhere.
bool NamesAnotherEndPoint(const TGovTalkResponse& response, const QString& endPoint)
{
    // An empty end point means that the exchange stays where it is. The comparison is by exact
    // text, so an address that differs only in letter case counts as another one.
    return !response.ResponseEndPoint().isEmpty() && response.ResponseEndPoint() != endPoint;
}

// The error is returned as an object instead of being raised, because SignAndEncrypt hands
// failures back as its result.
PureRef<YJehlaOperationError> SignatureError(const QStringList& details)
{
    return TJehlaOperationError::CreateWithDetails(JehlaText(TJehlaText::SignatureErrorTitle),
                                                   JehlaText(TJehlaText::SignatureErrorText),
                                                   TPureStringList::CreateFromArray(details)->FreezeStrings().get());
}

// The same text serves for a missing encryption certificate and a missing signing certificate;
// only the details tell the two apart.
const QString CertificateMissing = QStringLiteral("Certifikát není nastaven.");

} // namespace

TJehlaCertificateReport::TJehlaCertificateReport(QString subjectCommonName, QString issuerOrganization,
                                                 QString serialNumber)
    : FSubjectCommonName(std::move(subjectCommonName)), FIssuerOrganization(std::move(issuerOrganization)),
      FSerialNumber(std::move(serialNumber))
{
}

// Reads the positions that GetStoredState writes. A null list or three empty texts mean that there
// is no certificate, and null is returned; a single filled text is enough for a report.
PureRef<YJehlaCertificateReport> TJehlaCertificateReport::Restore(YStringTreeNodeList* storedState)
{
    if (!storedState)
        return nullptr;
    const QString subjectCommonName = storedState->GetNode(0)->GetText();
    const QString issuerOrganization = storedState->GetNode(1)->GetText();
    const QString serialNumber = storedState->GetNode(2)->GetText();
    if (subjectCommonName.isEmpty() && issuerOrganization.isEmpty() && serialNumber.isEmpty())
        return nullptr;
    return PureNew<TJehlaCertificateReport>(subjectCommonName, issuerOrganization, serialNumber);
}

// The positions are the storage format: 0 subject, 1 issuer, 2 serial number. Restore reads by
// position, so a changed order would mix up the fields of states already stored.
PureRef<YStringTreeNodeList> TJehlaCertificateReport::GetStoredState()
{
    const PureRef<YStringTreeNodeList> list = PureNew<TStringTreeNodeList>();
    list->GetNode(0)->SetText(FSubjectCommonName);
    list->GetNode(1)->SetText(FIssuerOrganization);
    list->GetNode(2)->SetText(FSerialNumber);
    return list;
}

QString TJehlaCertificateReport::ToString()
{
    return PureFormat(QStringLiteral("SubjectCommonName=%s, SerialNumber=%s, IssuerOrganization=%s"),
                      FSubjectCommonName, FSerialNumber, FIssuerOrganization);
}

// The variable symbol travels with the signed document because SignedMessage needs it afterwards
// for the key of the request.
TJehlaApepEnvelope::TJehlaApepEnvelope(QString variableSymbol, PureRef<YJehlaCertificateReport> signingCertificate,
                                       TXmlDocument envelope)
    : FVariableSymbol(std::move(variableSymbol)), FSigningCertificate(std::move(signingCertificate)),
      FEnvelope(std::move(envelope))
{
}

TJehlaApepHandlingReport::TJehlaApepHandlingReport(TJehlaHandlingState state, TDateTime sentTime,
                                                   PureRef<YJehlaCertificateReport> signingCertificate,
                                                   QString correlationId)
    : FState(state), FSentTime(sentTime), FSigningCertificate(std::move(signingCertificate)),
      FCorrelationId(std::move(correlationId))
{
}

PureRef<YJehlaChannel> TJehlaApepHandlingReport::GetChannel()
{
    return JehlaApepChannel();
}

QString TJehlaApepHandlingReport::ToString()
{
    // The certificate reference stays null until a message has been signed or a stored certificate
    // has been restored.
    return PureFormat(QStringLiteral("State=%s, SentTime=%s, CorrelationId=%s, SigningCertificate=%o"),
                      JehlaName(FState), DateTimeToTextOrEmpty(FSentTime), FCorrelationId, FSigningCertificate.get());
}

// For requests whose message is built here from the request's own fields. The signed submission
// goes to PostGovTalk directly, since its bytes are already written.
void ExchangeGovTalk(TGovTalkRequest& request, YProxyConfig* routing, const TWapiTransport& transport,
                     TGovTalkResponse& response)
{
    PostGovTalk(request.EndPoint(), request.BuildMessage(), routing, transport, response);
}

// Posts finished bytes and loads the answer into the caller's response object, which is how
// Execute sees the answer of each pass.
void PostGovTalk(const QString& endPoint, const QByteArray& message, YProxyConfig* routing,
                 const TWapiTransport& transport, TGovTalkResponse& response)
{
    const PureRef<TJehlaApepEvaluator> evaluator = PureNew<TJehlaApepEvaluator>();
    const PureRef<YPureObject> answer =
        JehlaPost(endPoint, message, GatewayConfig(routing).get(), transport, evaluator.get());
    QBuffer body;
    // QBuffer ignores setData once it is open, so the bytes go in before open; LoadFromStream then
    // needs it open for reading.
    body.setData(BytesOfData(answer->As<YPureData>().get()));
    body.open(QIODevice::ReadOnly);
    response.LoadFromStream(body);
}

// The refused address appears only in the details; the main text is the one that TestConnection
// also gives for an answer of the wrong kind.
PureRef<YJehlaOperationError> RefusedEndPointError(const QString& endPoint)
{
    return TJehlaOperationError::CreateServerFailure(
        JehlaText(TJehlaText::WrongAnswerText),
        PureFormat(QStringLiteral("The gateway's ResponseEndPoint \"%s\" is no https address of a configured gateway "
                                  "host; it is not followed."),
                   endPoint));
}

TJehlaApepHandling::TJehlaApepHandling(QString kind, TJehlaExchangeSeams seams)
    : FKind(std::move(kind)), FSeams(std::move(seams))
{
}

PureRef<YJehlaApepHandling> TJehlaApepHandling::Create(const QString& kind, TJehlaExchangeSeams seams)
{
    return PureNew<TJehlaApepHandling>(kind, std::move(seams));
}

// Takes up an exchange from the tree that GetStoredState wrote, reading state, correlation id and
// sent time by position. The list must not be null, as it is used without a test. The seams are
// not part of the stored state and have to be supplied again.
PureRef<YJehlaApepHandling> TJehlaApepHandling::Restore(const QString& kind, YStringTreeNodeList* storedState,
                                                        TJehlaExchangeSeams seams)
{
    const PureRef<TJehlaApepHandling> handling = PureNew<TJehlaApepHandling>(kind, std::move(seams));
    handling->FState = JehlaHandlingStateFromName(storedState->GetNode(0)->GetText());
    handling->FCorrelationId = storedState->GetNode(1)->GetText();
    handling->FSentTime = TextToDateTimeOrZero(storedState->GetNode(2)->GetText(), false);
    // The fourth node exists only when a certificate was stored, hence the count is tested before
    // it is read.
    if (storedState->GetCount() > 3)
        handling->FSigningCertificate = TJehlaCertificateReport::Restore(storedState->GetNode(3)->GetChildren().get());
    return handling;
}

// Asks the gateway for a SubmissionSignAcknowledgement without sending any filing or touching the
// state of a handling. It returns normally only on that answer; other answers and standard
// exceptions leave as EJehlaOperationError, which is what the channel's callers are promised.
void TJehlaApepHandling::TestConnection(YJehlaMonitorCallbacks* callbacks, YProxyConfig* routing,
                                        const TJehlaExchangeSeams& seams)
{
    try {
        const QString endPoint = GetVrepSubmissionUrl();
        QString text = JehlaText(TJehlaText::ApepConnectionStep);
        if (IsTestMode())
            text += PureFormat(QStringLiteral(" (%s)"), endPoint);
        callbacks->StepBegin(ImageConnect, text);
        const PureRef<TGovTalkRequest> request = PureNew<TGovTalkRequest>();
        request->SetMessageKind(TGovTalkMessageKind::SubmissionSignRequest);
        request->SetEndPoint(endPoint);
        const PureRef<TGovTalkResponse> response = PureNew<TGovTalkResponse>();
        ExchangeGovTalk(*request, routing, seams.Transport(), *response);
        if (response->GetMessageKind() != TGovTalkMessageKind::SubmissionSignAcknowledgement)
            throw EJehlaOperationError::Create(
                TJehlaOperationError::CreateServerFailure(
                    JehlaText(TJehlaText::WrongAnswerText),
                    PureFormat(QStringLiteral("Expected GovTalk response was %s but actual server response was %s."),
                               GovTalkMessageKindName(TGovTalkMessageKind::SubmissionSignAcknowledgement),
                               GovTalkMessageKindName(response->GetMessageKind())))
                    .get());
        callbacks->StepEnd(JehlaText(TJehlaText::StepOk));
    } catch (const EJehlaOperationError&) {
        // Passes on the errors that already have the right type, so that the wrong-answer error
        // raised above keeps its own text instead of being wrapped as an unexpected failure.
        throw;
    } catch (const std::exception& e) {
        throw EJehlaOperationError::Create(
            TJehlaOperationError::CreateServerFailure(
                JehlaText(TJehlaText::UnexpectedCommunicationText),
                PureFormat(QStringLiteral("%s: %s"), ExceptionClassName(e), ExceptionMessage(e)))
                .get());
    }
}

// Returns either a TJehlaApepEnvelope or an error object, so the receiver has to test the type, as
// SignedMessage does. Both certificates and the signing certificate's status are checked before
// the envelope is built.
PureRef<YPureObject> TJehlaApepHandling::SignAndEncrypt(const TJehlaHandlingPayload& payload)
{
    try {
        // The service gives a function, which is called at once, so the certificate is asked for
        // anew at each signing.
        const PureRef<YEnvelopedCertificate> encryption = CsszEncryptionCertificateService.Get()();
        if (!encryption)
            throw ECryptoError::CreateWithDetails(CertificateMissing,
                                                  QStringLiteral("No encryption certificate of the ČSSZ is set."));
        const PureRef<TStoredCertificate> signing = LoggedUserSigningCertificate();
        if (!signing)
            throw ECryptoError::CreateWithDetails(CertificateMissing,
                                                  QStringLiteral("The logged-in user has no signing certificate."));
        // A signature the authority would refuse is not made: the user learns
        // of the certificate now, not from the gateway's answer.
        const TCertStatus status = signing->GetStatus();
        if (!status.Ok)
            throw ECryptoError::CreateFmtWithDetails(status.Text, QStringLiteral("The signing certificate %o cannot sign."),
                                                     {signing.get()});
        const TXmlDocument envelope =
            BuildCsszEnvelope(GlobalLogger(), payload.FormCode, {DocumentUtf8Content(payload.Document), payload.FormCode},
                              encryption.get(), signing.get());
        // Only three texts of the certificate are taken along; they are all that the stored state
        // and the reports need.
        const PureRef<YJehlaCertificateReport> certificate = PureNew<TJehlaCertificateReport>(
            signing->GetSubjectName().GetCommonName(), signing->GetIssuerName().GetOrganization(),
            signing->GetSerialNumber());
        return PureNew<TJehlaApepEnvelope>(payload.VariableSymbol, certificate, envelope);
    } catch (const ECryptoError& e) {
        // A crypto error brings its own details and friendly text. Other exceptions have neither,
        // so the class name and message stand in for them below.
        return SignatureError({e.Details(), e.FriendlyText()});
    } catch (const std::exception& e) {
        return SignatureError({PureFormat(QStringLiteral("%s: %s"), ExceptionClassName(e), ExceptionMessage(e))});
    }
}

PureRef<YJehlaHandlingReport> TJehlaApepHandling::GetReport()
{
    return PureNew<TJehlaApepHandlingReport>(FState, FSentTime, FSigningCertificate, FCorrelationId);
}

// One call may send several requests. From Processing, a poll answered by SubmissionResponse moves
// to Completing, the next pass sends the delete request, and DeleteResponse ends in Done. From
// ReadyToSend, an acknowledgement moves to Processing and ends the call, so polling is left to a
// later one.
void TJehlaApepHandling::Execute(const QString& subjectWord, YJehlaMonitorCallbacks* callbacks, YProxyConfig* routing,
                                 TJehlaHandlingOutcome& outcome, const TJehlaPayloadCallback& payload)
{
    // Cleared before anything else, so that a reused outcome carries no earlier protocol or error,
    // not even when the handling is already done.
    outcome = TJehlaHandlingOutcome();
    if (FState == TJehlaHandlingState::Done)
        return;
    try {
        QString endPoint = GetVrepSubmissionUrl();
        const PureRef<TGovTalkResponse> response = PureNew<TGovTalkResponse>();
        // Until the first answer the response object is empty and its end point must not be
        // consulted. Each call starts again from the configured address; a redirection lasts only
        // for the passes of one call.
        bool answered = false;
        // The limit ends the call when answers keep redirecting. The state stays as it is then,
        // and a later Execute goes on from it.
        for (int pass = 0; pass < MaxPasses; ++pass) {
            if (answered && NamesAnotherEndPoint(*response, endPoint)) {
                const QString next = response->ResponseEndPoint();
                // An answer may only move the exchange within the gateway:
                // the signed filing never goes to an address nobody set.
                if (!IsConfiguredEndpoint(next, {TEndpointHost::CsszGateway, TEndpointHost::CsszGatewayTest}))
                    throw EJehlaOperationError::Create(RefusedEndPointError(next).get());
                endPoint = next;
            }
            if (!Step(subjectWord, callbacks, routing, payload, endPoint, *response))
                break;
            answered = true;
            if (!TakeAnswer(*response, endPoint, outcome))
                break;
        }
    } catch (const EJehlaOperationError& e) {
        // A protocol taken in an earlier pass stays beside the error: when a SubmissionResponse
        // has arrived and the delete request after it fails, both are set. The state is not rolled
        // back either.
        outcome.Error = e.GetError();
    } catch (const std::exception& e) {
        outcome.Error = TJehlaOperationError::CreateServerFailure(
            JehlaText(TJehlaText::UnexpectedCommunicationText),
            PureFormat(QStringLiteral("%s: %s"), ExceptionClassName(e), ExceptionMessage(e)));
    }
    AppLog()->InfoFmt(QStringLiteral("APEP handling %s executed: %o"), FKind, this);
}

// Sends the one request that belongs to the current state and loads its answer into the response.
// False means that the state calls for no request, and Execute then stops without evaluating an
// answer.
bool TJehlaApepHandling::Step(const QString& subjectWord, YJehlaMonitorCallbacks* callbacks, YProxyConfig* routing,
                              const TJehlaPayloadCallback& payload, const QString& endPoint, TGovTalkResponse& response)
{
    TGovTalkMessageKind kind = TGovTalkMessageKind::None;
    switch (FState) {
    case TJehlaHandlingState::ReadyToSend:
    // A submission without an acknowledgement has no correlation id to poll with, so it is signed
    // and sent anew.
    case TJehlaHandlingState::SentUnconfirmed:
        SignAndSend(subjectWord, callbacks, routing, payload, endPoint, response);
        return true;
    case TJehlaHandlingState::Processing:
        callbacks->StepBegin(ImagePoll, StepText(TJehlaText::PollStep, subjectWord));
        kind = TGovTalkMessageKind::SubmissionPoll;
        break;
    case TJehlaHandlingState::Completing:
        callbacks->StepBegin(ImageComplete, StepText(TJehlaText::CompleteStep, subjectWord));
        kind = TGovTalkMessageKind::DeleteRequest;
        break;
    default:
        return false;
    }
    const PureRef<TGovTalkRequest> request = PureNew<TGovTalkRequest>();
    request->SetMessageKind(kind);
    request->SetClass(FKind);
    request->SetCorrelationId(FCorrelationId);
    request->SetEndPoint(endPoint);
    ExchangeGovTalk(*request, routing, FSeams.Transport(), response);
    TJehlaText end = TJehlaText::StepDone;
    // A redirection takes precedence: an acknowledgement of a poll that also names another end
    // point is shown as redirected, not as needing more time.
    if (NamesAnotherEndPoint(response, endPoint))
        end = TJehlaText::StepRedirected;
    else if (kind == TGovTalkMessageKind::SubmissionPoll
             && response.GetMessageKind() == TGovTalkMessageKind::SubmissionAcknowledgement)
        end = TJehlaText::StepNeedsMoreTime;
    callbacks->StepEnd(JehlaText(end));
    return true;
}

// Signing is finished before the send step begins, so a signing failure leaves without anything
// having been posted.
void TJehlaApepHandling::SignAndSend(const QString& subjectWord, YJehlaMonitorCallbacks* callbacks,
                                     YProxyConfig* routing, const TJehlaPayloadCallback& payload,
                                     const QString& endPoint, TGovTalkResponse& response)
{
    // The signed envelope's tree is let go once its markup is written: a
    // large report is not held three times while it travels.
    const QByteArray message = SignedMessage(subjectWord, callbacks, payload);
    callbacks->StepBegin(ImageSend, StepText(TJehlaText::SendStep, subjectWord));
    PostGovTalk(endPoint, message, routing, FSeams.Transport(), response);
    callbacks->StepEnd(JehlaText(TJehlaText::StepDone));
}

QByteArray TJehlaApepHandling::SignedMessage(const QString& subjectWord, YJehlaMonitorCallbacks* callbacks,
                                             const TJehlaPayloadCallback& payload)
{
    TJehlaHandlingPayload content;
    payload(content);
    callbacks->StepBegin(ImageSign, StepText(TJehlaText::SignStep, subjectWord));
    // These two outlive the block below. The signed content and its envelope are released at the
    // end of the block, before the message is built around the copied markup.
    QString variableSymbol;
    QByteArray envelopeMarkup;
    {
        const PureRef<YPureObject> signedContent = callbacks->SignAndEncrypt(content);
        if (!signedContent)
            throw EJehlaOperationError::Create(
                TJehlaOperationError::CreateUnexpected(QStringLiteral("Signing and encrypting gave no result.")).get());
        // The callback reports a signing failure as a returned object, so this has to be tested
        // before the result is taken as an envelope. Raising it here lets Execute put it into the
        // outcome.
        if (const PureRef<YJehlaOperationError> error = signedContent->TryAs<YJehlaOperationError>())
            throw EJehlaOperationError::Create(error.get());
        const PureRef<YJehlaApepEnvelope> envelope = signedContent->As<YJehlaApepEnvelope>();
        callbacks->StepEnd(JehlaText(TJehlaText::StepDone));
        // Set before the message is posted: if the connection breaks off, the state still says
        // that the submission may have gone out. The sent time is therefore the moment after
        // signing, and a repeated submission overwrites it along with the certificate.
        FState = TJehlaHandlingState::SentUnconfirmed;
        FSentTime = FSeams.Clock();
        FSigningCertificate = envelope->GetSigningCertificate();
        variableSymbol = envelope->GetVariableSymbol();
        envelopeMarkup = envelope->GetEnvelope().DocumentElement().Utf8Xml();
    }
    const PureRef<TGovTalkRequest> request = PureNew<TGovTalkRequest>();
    request->SetMessageKind(TGovTalkMessageKind::SubmissionRequest);
    request->SetClass(FKind);
    request->AddKey(QStringLiteral("vars"), variableSymbol);
    // No end point is set on this request, because SignAndSend passes the address to PostGovTalk
    // itself.
    return request->BuildMessageAround(envelopeMarkup);
}

// Moves the state on by the kind of the answer and the state in which it arrived. True asks
// Execute for another pass at once; false ends the call, whether or not the exchange is finished.
bool TJehlaApepHandling::TakeAnswer(TGovTalkResponse& response, const QString& endPoint,
                                    TJehlaHandlingOutcome& outcome)
{
    const TJehlaHandlingState before = FState;
    switch (response.GetMessageKind()) {
    case TGovTalkMessageKind::SubmissionAcknowledgement:
        // Outside a submission an acknowledgement changes nothing: a poll answered this way stays
        // in Processing and is repeated at once only if the answer names another end point.
        if (before != TJehlaHandlingState::SentUnconfirmed)
            return NamesAnotherEndPoint(response, endPoint);
        FState = TJehlaHandlingState::Processing;
        FCorrelationId = response.GetCorrelationId();
        return false;
    case TGovTalkMessageKind::SubmissionError:
        // The same error answer means three things. To a submission it is the final protocol, and
        // the handling is done without a delete request. To a poll it is the protocol too, but the
        // delete request still follows. To a delete request it merely ends the exchange, and no
        // protocol is taken from it.
        if (before == TJehlaHandlingState::SentUnconfirmed) {
            outcome.Protocol = response.GetDocument(false);
            FState = TJehlaHandlingState::Done;
        } else if (before == TJehlaHandlingState::Processing) {
            outcome.Protocol = response.GetDocument(false);
            FState = TJehlaHandlingState::Completing;
            return true;
        } else if (before == TJehlaHandlingState::Completing) {
            FState = TJehlaHandlingState::Done;
        }
        return false;
    case TGovTalkMessageKind::SubmissionResponse:
        FCorrelationId = response.GetCorrelationId();
        // The protocol is taken before the delete request goes out, since the next pass loads its
        // answer into this same response object.
        outcome.Protocol = response.GetDocument(false);
        FState = TJehlaHandlingState::Completing;
        return true;
    case TGovTalkMessageKind::DeleteAcknowledgement:
        // The state remains Completing, so a later Execute sends the delete request again; a
        // redirection repeats it within this call.
        return NamesAnotherEndPoint(response, endPoint);
    case TGovTalkMessageKind::DeleteResponse:
        FState = TJehlaHandlingState::Done;
        return false;
    default:
        // An answer of another kind leaves the state alone, so the next Execute repeats the
        // request for that state.
        return false;
    }
}

// The counterpart of Restore, which reads by position. The state is stored by its name and not by
// its number, so JehlaHandlingStateFromName must go on knowing the names already stored. The
// fourth node is written only when there is a certificate.
PureRef<YStringTreeNodeList> TJehlaApepHandling::GetStoredState()
{
    const PureRef<YStringTreeNodeList> list = PureNew<TStringTreeNodeList>();
    list->GetNode(0)->SetText(JehlaName(FState));
    list->GetNode(1)->SetText(FCorrelationId);
    list->GetNode(2)->SetText(DateTimeToTextOrEmpty(FSentTime));
    if (FSigningCertificate)
        list->GetNode(3)->SetChildren(FSigningCertificate->GetStoredState().get());
    return list;
}

// Goes through a fresh report, so that a handling and its report give the same text.
QString TJehlaApepHandling::ToString()
{
    return GetReport()->ToString();
}
