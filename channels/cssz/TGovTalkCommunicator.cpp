/*
 * Takes one filing through its exchange with the gateway, from the first connection to the end of
 * the transaction. In each round of Send the submission fills the talker's request according to
 * its phase, Exchange sends it and repeats it on recoverable errors, and the submission takes in
 * the response, which decides its next phase. Request and response are shared objects reused in
 * every round, so whatever a round needs from them must be read before the next send. NextEndPoint
 * checks the address for the following round. RegisterCsszChannel installs the channel together
 * with the office's setup, answers and encryption certificate.
 */
#include "channels/cssz/TGovTalkCommunicator.h"

#include "channels/Endpoints.h"
#include "channels/cssz/TCsszOfficeSetup.h"
#include "channels/cssz/TCsszResponse.h"
#include "channels/govtalk/GovTalkTypes.h"
#include "filing/cssz/CsszCrypto.h"
#include "filing/cssz/TCsszOffice.h"
#include "foundation/log/TPureLog.h"
#include "store/AppSetup.h"
#include "store/ApplicationStatistics.h"
#include "store/TPvsSubmission.h"
#include "store/TSubmissionSending.h"

#include <memory>

namespace {

constexpr int MaxRecoverableRetries = 3;

const QString PollDelay = QStringLiteral(", server požaduje prodlevu %1 sekund");
const QString Moved = QStringLiteral("přesměrování komunikace na server vracející výsledky zpracování");

} // namespace

TGovTalkCommunicator::TGovTalkCommunicator()
{
    // Transfer progress is passed on with false as its last argument; Wait passes true, for the
    // delays that the host may abort.
    FTalker.OnProgress = [this](const QString& text, int maximum, int position) {
        DoProgress(text, maximum, position, false);
    };
    FTalker.OnProxyLogin = [this](QString& userName, QString& password, bool& accepted, bool& remember) {
        DoProxyLogin(userName, password, accepted, remember);
    };
}

void TGovTalkCommunicator::Send(YPvsSubmission* submission)
{
    TGovTalkRequest& request = *FTalker.Request;
    TGovTalkResponse& response = *FTalker.Response;
    QString url = GetVrepSubmissionUrl();
    QString connecting = QStringLiteral("Připojení k serveru");
    if (IsTestMode())
        connecting += QStringLiteral(" (%1)").arg(url);
    DoStepBegin(connecting, TStepImage::ConnectionTest, false);
    // This message goes out before the submission is touched, so a failed connection throws while
    // the filing's phase is still unchanged.
    request.Clear();
    request.SetMessageKind(TGovTalkMessageKind::SubmissionSignRequest);
    request.SetEndPoint(url);
    FTalker.Send();
    DoStepEnd(QStringLiteral("OK"), true);

    DoStepBegin(QStringLiteral("Elektronické podání %1").arg(submission->GetKind()->GetShortTitle()),
                TStepImage::Heading, true);
    // This has to come before the phase is read below: a submission still marked as finished would
    // not enter the loop at all.
    if (submission->GetPhase() == TSubmissionPhase::Finished)
        submission->ResetForResend();
    const bool newFiling = submission->GetPhase() == TSubmissionPhase::ReadyToSend;
    const PureRef<YApplicationStatistics>& statistics = ApplicationStatisticsService.Find();
    if (newFiling && statistics)
        statistics->Count(StatisticsEvent::GovTalkSending);

    // How many acknowledgements of a poll at one endpoint the filing waits
    // for before the user is told to ask again later.
    int budget = newFiling ? 3 : 1;
    while (submission->GetPhase() != TSubmissionPhase::Finished) {
        // The request is emptied of the previous round and given its endpoint before the
        // submission fills it.
        request.Clear();
        request.SetEndPoint(url);
        // The form is signed and encrypted only in this phase. A filing that is already in
        // processing goes straight to its next message, without the signing step and the upload
        // notice.
        if (submission->GetPhase() == TSubmissionPhase::ReadyToSend) {
            const QString signing = QStringLiteral("Elektronický podpis a šifrování formuláře");
            DoStepBegin(signing, TStepImage::Signing, false);
            DoProgress(signing, 2, 1, false);
            submission->PrepareRequest(&request);
            DoStepEnd(QStringLiteral("OK"), true);
            DoUpload(GatewaySendingChannel);
        } else {
            submission->PrepareRequest(&request);
        }
        Exchange();
        // These errors are raised before ProcessResponse, so the submission never takes in the
        // response that carries them.
        if (response.Error().IsAssigned() && response.Error().IsNumberIn({1002, 1046, 1000, 1001, 2003}))
            response.Error().RaiseException();
        submission->ProcessResponse(FTalker.Response.get());

        const bool sameEndPoint = response.ResponseEndPoint() == request.EndPoint();
        if (response.GetMessageKind() == TGovTalkMessageKind::SubmissionAcknowledgement
            && request.Kind() == TGovTalkMessageKind::SubmissionPoll && sameEndPoint) {
            // With a budget of 3 the first two such acknowledgements lower it to 1 and the third
            // leaves the loop; a resumed filing starts at 1 and leaves at the first. The
            // submission is not finished then, and a later Send goes on from its phase.
            if (budget == 1)
                break;
            --budget;
        }
        // The answer that finishes the transaction need not name a next endpoint.
        const TSubmissionPhase phase = submission->GetPhase();
        if (phase == TSubmissionPhase::Finished)
            break;
        // The delay applies when the same endpoint is to be asked again about a filing not yet
        // processed. After a redirection, or once the filing is processed, the next request
        // follows at once.
        if (phase != TSubmissionPhase::Processed && sameEndPoint)
            Wait(response.PollInterval());
        url = NextEndPoint();
    }
}

void TGovTalkCommunicator::Exchange()
{
    const TGovTalkRequest& request = *FTalker.Request;
    TGovTalkResponse& response = *FTalker.Response;
    for (int retries = 0;;) {
        // Every attempt is shown as a step of its own, so a repeated request begins and ends its
        // step again.
        switch (request.Kind()) {
        case TGovTalkMessageKind::SubmissionRequest:
            DoStepBegin(QStringLiteral("Odesílání formuláře"), TStepImage::Sending, false);
            break;
        case TGovTalkMessageKind::SubmissionPoll:
            DoStepBegin(QStringLiteral("Kontrola stavu"), TStepImage::StatusCheck, false);
            break;
        case TGovTalkMessageKind::DeleteRequest:
            DoStepBegin(QStringLiteral("Dokončování transakce"), TStepImage::FinishingTransaction, false);
            break;
        default:
            break;
        }
        FTalker.Send();
        ReportStepResult();
        // Any other error goes back to Send, which raises it or hands it to the submission.
        if (response.Error().Type != u"recoverable")
            return;
        // The first three recoverable answers are each followed by a delay and another attempt;
        // the fourth raises the error, so a request is sent four times at most.
        if (++retries > MaxRecoverableRetries)
            response.Error().RaiseException();
        Wait(response.PollInterval());
    }
}

void TGovTalkCommunicator::ReportStepResult()
{
    const TGovTalkRequest& request = *FTalker.Request;
    TGovTalkResponse& response = *FTalker.Response;
    const bool moved = response.ResponseEndPoint() != request.EndPoint();
    const TGovTalkError& error = response.Error();
    QString text;
    switch (response.GetMessageKind()) {
    case TGovTalkMessageKind::SubmissionAcknowledgement:
        // The same kind of acknowledgement reads differently by what was asked: after the form it
        // means the upload is done, after a poll it means either a redirection or a result that is
        // not ready.
        if (request.Kind() == TGovTalkMessageKind::SubmissionRequest)
            text = QStringLiteral("dokončeno");
        else if (moved)
            text = Moved;
        else
            text = QStringLiteral("zpracování ještě není dokončeno") + PollDelay.arg(response.PollInterval());
        break;
    case TGovTalkMessageKind::SubmissionError:
        if (error.Type == u"recoverable")
            text = QStringLiteral("server je zaneprázdněn (kód: %1), požaduje prodlevu %2 sekund")
                       .arg(error.Number)
                       .arg(response.PollInterval());
        else if (error.Type == u"business")
            text = QStringLiteral("podání nebylo přijato, některé údaje jsou chybné");
        else if (error.Type == u"fatal")
            text = error.GetMessagePart(0);
        break;
    case TGovTalkMessageKind::SubmissionResponse:
        text = QStringLiteral("podání dokončeno");
        break;
    case TGovTalkMessageKind::DeleteAcknowledgement:
        text = moved ? Moved : QStringLiteral("potvrzeno") + PollDelay.arg(response.PollInterval());
        break;
    case TGovTalkMessageKind::DeleteResponse:
        text = QStringLiteral("transakce dokončena");
        break;
    default:
        break;
    }
    // The text stays empty for a response kind or error type not handled above, but the step is
    // closed all the same.
    DoStepEnd(text, false);
}

void TGovTalkCommunicator::Wait(int seconds)
{
    const QString text = QStringLiteral("Prodleva %1 sekund").arg(seconds);
    // The callback holds the text by reference, so it must not be kept beyond this call.
    Clock.Wait(seconds, [this, &text](int maximum, int position) { DoProgress(text, maximum, position, true); });
}

QString TGovTalkCommunicator::NextEndPoint() const
{
    const QString& next = FTalker.Response->ResponseEndPoint();
    // The address comes from the response, so it is checked before anything is sent there; both
    // the production and the test gateway pass. Send leaves its loop before this call when the
    // filing is finished, because that answer may name no endpoint.
    if (!IsConfiguredEndpoint(next, {TEndpointHost::CsszGateway, TEndpointHost::CsszGatewayTest}))
        throw EGovTalkParseError::CreateFmtWithDetails(
            QStringLiteral("<b>Chyba ve struktuře odpovědi ze serveru.</b><br>Server má pravděpodobně technické "
                           "problémy. Zkuste se připojit později."),
            QStringLiteral("The gateway's ResponseEndPoint \"%s\" is no configured gateway host."), {next});
    return next;
}

void RegisterCsszChannel()
{
    // Each call makes a new communicator, so no request or response is carried over from one to
    // another.
    GovTalkCommunicatorService.Set(
        [] { return std::unique_ptr<TCommunicator>(std::make_unique<TGovTalkCommunicator>()); });
    CsszOfficeSetupService.Set([] { return std::unique_ptr<TOfficeSetup>(std::make_unique<TCsszOfficeSetup>()); });
    RegisterCsszResponse();
    // The envelope is encrypted for the certificate the office's settings
    // hold, read afresh for every filing.
    CsszEncryptionCertificateService.Set([]() -> PureRef<YEnvelopedCertificate> {
        TCsszOfficeSetup setup;
        setup.Load(AppSetupRootElement());
        const PureRef<TStoredCertificate>& certificate = setup.EncryptionCertificate();
        // An empty certificate is handed over as a nil reference, so callers have to test for nil.
        return certificate->IsEmpty() ? PureRef<YEnvelopedCertificate>() : PureRef<YEnvelopedCertificate>(certificate);
    });
}
