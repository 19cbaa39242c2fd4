/*
 * Carries one filing through the EPO exchange. Send first posts an empty body to test the
 * connection, then signs the zipped form, posts it and records the answer in the submission. Both
 * posts go through EpoRequest, which sets up the HTTP client and the internet connection, and
 * PostFollowing, which repeats the post for proxy logins and redirects. A failure leaves Send as
 * an exception, so the submission's response, request and phase are touched only once an answer
 * has arrived.
 */
#include "channels/epo/TEpoCommunicator.h"

#include "channels/Endpoints.h"
#include "channels/LoggedUser.h"
#include "channels/certificates/CertificateTypes.h"
#include "channels/crypto/OpenSsl.h"
#include "channels/crypto/TCryptoApiSigner.h"
#include "channels/epo/EpoErrors.h"
#include "channels/epo/EpoSetup.h"
#include "channels/epo/FormularZip.h"
#include "channels/epo/TMfdsResponse.h"
#include "channels/http/TSnHttpClient.h"
#include "channels/inet/TInetConnection.h"
#include "filing/document/TDocument.h"
#include "filing/mfds/TMfdsKind.h"
#include "filing/mfds/TMfdsOffice.h"
#include "foundation/log/TPureLog.h"
#include "foundation/system/TApplicationVersionInfo.h"
#include "foundation/text/DateTime.h"
#include "store/ApplicationStatistics.h"
#include "store/TPvsSubmission.h"

#include <algorithm>
#include <limits>

namespace {

const QString SigningFailed = QStringLiteral("<b>Chyba při podepisování formuláře elektronickým podpisem.</b>");
constexpr int MaxRedirects = 3;

int ProgressValue(qint64 value)
{
    // Progress events take an int: 3000000000 bytes are reported as 2147483647, and a negative
    // size as 0.
    return static_cast<int>(std::clamp<qint64>(value, 0, std::numeric_limits<int>::max()));
}

// The target of a redirect: the first "Location:" line, as the server
// wrote its name, from its tenth character on.
QString RedirectLocation(const TSnHttpClient& client)
{
    for (const QByteArray& line : client.Headers())
        if (line.startsWith("Location:"))
            return QString::fromLatin1(line.mid(9)).trimmed();
    return QString();
}

void JudgeAnswer(const TSnHttpClient& client)
{
    // The transfer is judged before the empty answer, so a failed transfer that also brought no
    // bytes is reported with its real cause.
    if (const std::optional<TTransferFailure> failure = JudgeTransfer(client))
        RaiseEpoFailure(*failure);
    if (client.Document().isEmpty())
        RaiseEpoFailure(EmptyAnswerFailure());
}

} // namespace

void TEpoCommunicator::Send(YPvsSubmission* submission)
{
    const PureRef<YKind> kind = submission->GetKind();
    QString connecting = QStringLiteral("Připojení k serveru EPO");
    if (IsTestMode())
        connecting += QStringLiteral(" (%1)").arg(GetEpoUrl());
    DoStepBegin(connecting, TStepImage::ConnectionTest, false);
    TLogger::Write(GlobalLogger(), QStringLiteral("Connection test"));
    // The answer's content is ignored; what matters is that a failure raises here, before the form
    // is signed.
    EpoRequest(QByteArray());
    DoStepEnd(QStringLiteral("OK"), true);

    DoStepBegin(QStringLiteral("Elektronické podání %1").arg(kind->GetShortTitle()), TStepImage::Heading, true);
    const QString signing = QStringLiteral("Elektronický podpis formuláře");
    DoStepBegin(signing, TStepImage::Signing, false);
    DoProgress(signing, 2, 1, false);
    const QByteArray signedForm = SignForm(submission);
    DoStepEnd(QStringLiteral("OK"), true);

    const PureRef<YApplicationStatistics>& statistics = ApplicationStatisticsService.Find();
    // Counted before the post, so an attempt that then fails is included; a submission in another
    // phase is not counted.
    if (statistics && submission->GetPhase() == TSubmissionPhase::ReadyToSend)
        statistics->Count(StatisticsEvent::EpoSending);
    DoStepBegin(QStringLiteral("Odesílání formuláře"), TStepImage::Sending, false);
    DoUpload(EpoSendingChannel);
    const QByteArray answer = EpoRequest(signedForm);

    TMfdsResponse* response = submission->GetResponse()->AsObject<TMfdsResponse>();
    // Must come before the error texts and the error code are asked for below, since both describe
    // this answer.
    response->SetEpoReply(answer);
    submission->SetMasterTime(Now());
    const PureRef<YRequest> request = submission->GetRequest();
    request->SetVersion(ApplicationVersionInfo()->GetFileVersion());
    // Records the certificate of the logged-in user, the same source that SignForm signs with.
    request->AssignSigningCertificate(LoggedUserSigningCertificate().get());
    request->MarkAssigned();
    // Only the first error is recorded for a submission, however many the answer lists.
    if (statistics && !response->ErrorTexts().isEmpty())
        statistics->RecordSubmissionError(kind->GetIdentifier(), response->ErrorTexts().first());
    submission->SetPhase(TSubmissionPhase::Finished);
    // A refused filing is Finished too; only the accepted flag tells it from one the office took.
    submission->SetAccepted(response->GetErrorCode() == 0);
    DoStepEnd(QStringLiteral("OK"), false);
}

QByteArray TEpoCommunicator::SignForm(YPvsSubmission* submission)
{
    const PureRef<TStoredCertificate> certificate = LoggedUserSigningCertificate();
    // Checked before any signing work. The user sees the same message as for a failed signature,
    // with the reason in the details.
    if (!certificate)
        throw ECryptoError::CreateWithDetails(SigningFailed,
                                              QStringLiteral("The logged-in user has no signing certificate."));
    try {
        TCryptoApiSigner signer;
        const QString configured = ConfiguredEpoSigningAlgorithm();
        // Logs the value as configured; one that EpoHashAlgorithm does not know is logged here
        // although Sha256RsaOid is then used.
        if (!configured.isEmpty())
            TLogger::WriteFmt(GlobalLogger(), QStringLiteral("Explicit signing algorithm: \"%s\""), configured);
        signer.HashAlgorithm = EpoHashAlgorithm(configured);
        signer.SigningCertificate = certificate->GetCertificate();
        TXmlDocument sentence = submission->GetDocument()->AsObject<TDocument>()->GetSentence();
        // Without a declared encoding the markup would carry every non-ASCII
        // character as a character reference.
        sentence.SetDeclaration(QStringLiteral("UTF-8"));
        // The signature is made over the zip archive, not over the XML, so zipping has to come
        // first.
        return signer.Sign(ZipFormular(sentence.DocumentElement().Utf8Xml()));
    } catch (const ECryptoApiError& e) {
        // Only the crypto API's errors get the signing message; an EFCreateError from the zip
        // step, for example, is not meant for this handler.
        throw ECryptoError::CreateFromException(SigningFailed, e);
    }
}

QByteArray TEpoCommunicator::EpoRequest(const QByteArray& body)
{
    TLogger* logger = GlobalLogger();
    TLogger::Write(logger, QStringLiteral("EPO Request"));
    // May be null when no connection service is registered; the request then goes out without
    // dialling and without proxy login.
    const PureRef<TInetConnection> connection = InetConnectionService.Find();
    try {
        if (connection && !connection->IsConnected()) {
            DoProgress(QStringLiteral("Připojování k internetu"), 0, 0, false);
            connection->ConnectToInternet();
        }
        DoProgress(QStringLiteral("Připojování k serveru"), 0, 0, false);
        TSnHttpClient client;
        client.Logger = logger;
        client.Connection = connection.get();
        // Captures this and is held by client, which is local to this call, so the callback cannot
        // outlive the communicator.
        client.OnProgress = [this](bool download, qint64 maximum, qint64 position) {
            DoProgress(download ? QStringLiteral("Příjem odpovědi") : QStringLiteral("Odesílání požadavku"),
                       ProgressValue(maximum), ProgressValue(position), false);
        };
        client.MimeType = QStringLiteral("application/octet-stream");
        client.Timeout = Timeout;
        const QByteArray answer = PostFollowing(client, connection.get(), body);
        TLogger::Write(logger, QStringLiteral("EPO Request OK"));
        return answer;
    } catch (...) {
        // Only a failure disconnects. After success the connection is left up, so the post of the
        // form can use the one opened for the connection test.
        if (connection)
            connection->DisconnectFromInternet();
        throw;
    }
}

// Posts until an answer is final. A repeat happens after a proxy login or an accepted redirect;
// any other outcome leaves the loop and is judged by JudgeAnswer, which raises for a failed
// transfer or an empty answer.
QByteArray TEpoCommunicator::PostFollowing(TSnHttpClient& client, TInetConnection* connection,
                                           const QByteArray& body)
{
    QString url = GetEpoUrl();
    int redirects = 0;
    for (;;) {
        // Drops what the previous attempt left in the client, so the body has to be set again on
        // each round.
        client.Clear();
        client.Body = body;
        client.HTTPMethod(QStringLiteral("POST"), url);
        const int status = client.ResultCode();
        if (status == 407 && connection) {
            // The login goes to the caller's dialogue through DoProxyLogin. A repeat does not
            // count as a redirect and keeps the current url; when no retry is wanted, the 407
            // itself is judged.
            const bool retry = AskProxyLogin(*connection, [this](QString& userName, QString& password,
                                                                 bool& accepted, bool& remember) {
                DoProxyLogin(userName, password, accepted, remember);
            });
            if (retry)
                continue;
        } else if ((status == 301 || status == 302) && ++redirects <= MaxRedirects) {
            const QString location = RedirectLocation(client);
            // The signed form is posted again to the new address, so the target must be a
            // configured EPO host. A missing or refused target ends the loop with the redirect as
            // the answer.
            if (!location.isEmpty() && IsEpoRedirectTarget(location)) {
                TLogger::WriteFmt(client.Logger, QStringLiteral("Redirected (%d) to \"%s\"."), redirects, location);
                url = location;
                continue;
            }
            TLogger::WriteFmt(client.Logger, QStringLiteral("Redirect to \"%s\" refused."), location);
        }
        break;
    }
    JudgeAnswer(client);
    return client.Document();
}

// Both services get factories, so each request for a communicator or a response makes a new
// object. Needs to run before a filing looks up either service.
void RegisterEpoChannel()
{
    EpoCommunicatorService.Set([] { return std::unique_ptr<TCommunicator>(std::make_unique<TEpoCommunicator>()); });
    MfdsResponseService.Set([] { return PureRef<YReceivedData>(PureNew<TMfdsResponse>()); });
}
