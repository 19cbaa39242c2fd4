/*
 * Turns the outcome of a web call into one result object: either an answer the caller can work
 * with or an operation error with a title, a text and details. The Visit methods of the base class
 * deal with failures of the call itself, in a wording chosen by FWording. A response that arrived
 * goes through VisitSuccessHttpResponse to EvaluateAnswer of the validation, Apep or Isds
 * evaluator. Error texts are put together from sentences of the text table and may hold markup,
 * while technical facts go to the details, after the log lines of the call.
 */
#include "jmhz/JehlaEvaluators.h"

#include "channels/govtalk/TGovTalkResponse.h"
#include "channels/isds/IsdsSetup.h"
#include "foundation/object/Pure.h"
#include "jmhz/JehlaDocument.h"
#include "jmhz/JehlaTexts.h"
#include "jmhz/JehlaValidationProtocol.h"

namespace {

// The answer "OK": a report that passed needs nothing more than its marker.
class TJehlaPassed : public TPureObject
{
    PURE_CLASS(TJehlaPassed, TPureObject)
public:
    TJehlaPassed() = default;
};

QString Program()
{
    return JehlaText(TJehlaText::ProgramShortTitle);
}

// For texts whose placeholder is the program's title and nothing else.
QString ProgramText(TJehlaText text)
{
    return PureFormat(JehlaText(text), Program());
}

// Puts one space between the parts, so an empty part would leave two.
QString Sentences(std::initializer_list<QString> parts)
{
    return QStringList(parts).join(u' ');
}

// The outcome's own log lines followed by the evaluator's.
PureRef<YPureImmutableStringList> Details(YPureStringList* logLines, const QStringList& appended)
{
    // The lines are cloned so that the appended ones do not get into the caller's own log. A null
    // log is allowed and starts an empty list.
    PureRef<YPureStringList> lines = logLines ? logLines->CloneStrings()
                                              : PureRef<YPureStringList>(TPureStringList::CreateFromArray({}));
    for (const QString& line : appended)
        lines->AddString(line);
    return lines->ImmutableStrings();
}

PureRef<YJehlaOperationError> Error(const QString& title, const QString& text, YPureStringList* logLines,
                           const QStringList& appended)
{
    return TJehlaOperationError::CreateWithDetails(title, text, Details(logLines, appended).get());
}

PureRef<YJehlaOperationError> CommunicationError(const QString& text, YPureStringList* logLines, const QStringList& appended)
{
    return Error(JehlaText(TJehlaText::CommunicationErrorTitle), text, logLines, appended);
}

QStringList HttpDetails(YWapiResponse* response, YWapiRequest* request)
{
    const PureRef<YWapiResponseStatus> status = response->GetStatus();
    // The status comes first, as in "HTTP 503: Service Unavailable", then the address that was
    // called.
    return {PureFormat(QStringLiteral("HTTP %d: %s"), status->GetCode(), status->GetText()),
            QStringLiteral("URL: ") + request->GetUrl()};
}

QString UrlDetail(YWapiRequest* request)
{
    return QStringLiteral("URL: ") + request->GetUrl();
}

} // namespace

QString JehlaDataBoxWebLink()
{
    const QString text = JehlaText(TJehlaText::DataBoxWebLink);
    const QString portal = IsdsPortalUrl();
    // Without a portal address the text stands alone rather than as a link to nowhere. The address
    // is escaped because it goes into a quoted attribute. Both values are given to one arg call,
    // so a percent sequence in the address is not taken for a placeholder.
    return portal.isEmpty() ? text : QStringLiteral("<a href=\"%1\">%2</a>").arg(portal.toHtmlEscaped(), text);
}

QString JehlaDataBoxPortalDetail()
{
    // Explains in the details why the text has no link. Empty when the address is set, which the
    // caller must test so as not to add a blank line.
    return IsdsPortalUrl().isEmpty()
               ? PureFormat(QStringLiteral("Setting \"%s\" is empty."), IsdsSettingName(QStringLiteral("PortalUrl")))
               : QString();
}

QString TJehlaOutcomeEvaluator::Technical() const
{
    // Validation and Apep share one advice; only the data box has its own.
    return JehlaText(FWording == TJehlaWording::DataBox ? TJehlaText::DataBoxServerTroubleAdvice
                                                        : TJehlaText::ServerTroubleAdvice);
}

QString TJehlaOutcomeEvaluator::Retry() const
{
    switch (FWording) {
    case TJehlaWording::Validation:
        return JehlaText(TJehlaText::ValidationRetryAdvice);
    case TJehlaWording::Apep:
        return JehlaText(TJehlaText::RetryLaterAdvice);
    // Leaves the switch for the return below, which thus also serves a value outside the
    // enumeration.
    case TJehlaWording::DataBox:
        break;
    }
    return JehlaText(TJehlaText::DataBoxRetryAdvice);
}

// Begins with the advice to try the browser, so callers that append this must not add BrowserCheck
// themselves. The line breaks are markup, so the result belongs in an HTML text only.
QString TJehlaOutcomeEvaluator::Antivirus() const
{
    const TJehlaText hint = FWording == TJehlaWording::Validation ? TJehlaText::AntivirusValidationHint
                                                                  : TJehlaText::AntivirusConnectionHint;
    return Sentences({JehlaText(TJehlaText::BrowserCheck), ProgramText(hint)}) + QStringLiteral("<br><br>")
           + ProgramText(TJehlaText::AntivirusExceptionHint);
}

QString TJehlaOutcomeEvaluator::SettingsHint() const
{
    return PureFormat(JehlaText(TJehlaText::SettingsHint), Program(), JehlaText(TJehlaText::SettingsMenuPath));
}

// Keeps the order of what happened, whose trouble it may be and when to try again.
QString TJehlaOutcomeEvaluator::Advised(const QString& text) const
{
    return Sentences({text, Technical(), Retry()});
}

PureRef<YJehlaOperationError> TJehlaOutcomeEvaluator::AdvisedError(const QString& text, YPureStringList* logLines,
                                                                   const QString& detail) const
{
    return CommunicationError(Advised(text), logLines, {detail});
}

PureRef<YJehlaOperationError> TJehlaOutcomeEvaluator::ParseError(const TXmlParseError& error,
                                                                 YPureStringList* logLines) const
{
    // The user reads the general text about a wrong answer; the parser's reason, code and position
    // go to the details only.
    return AdvisedError(JehlaText(TJehlaText::WrongAnswerText), logLines,
                        PureFormat(QStringLiteral("Parsing response XML error: %s (%d) at line %d:%d."), error.Reason,
                                   error.ErrorCode, error.Line, error.LinePos));
}

void TJehlaOutcomeEvaluator::VisitSuccessHttpResponse(YWapiResponse* response, YWapiRequest*,
                                                      YPureStringList* logLines, PureRef<YPureObject>& result)
{
    // EvaluateAnswer may throw while it reads the answer. The exception ends here as an error
    // object, so the caller finds a result in either case.
    try {
        result = EvaluateAnswer(response, logLines);
    } catch (const std::exception& e) {
        result = TJehlaOperationError::CreateFromException(e);
    }
}

void TJehlaOutcomeEvaluator::VisitCallCanceled(YWapiRequest*, YPureStringList*, PureRef<YPureObject>& result)
{
    // Neither the log lines nor the address are passed on for a cancelled call.
    result = TJehlaOperationError::CreateUnexpected(QStringLiteral("Communication canceled"));
}

void TJehlaOutcomeEvaluator::VisitHttpAuthorizationError(YWapiResponse* response, YWapiRequest* request,
                                                         YPureStringList* logLines, PureRef<YPureObject>& result)
{
    // Only the data box has a login the user can correct, so with the other wordings a refused
    // authorization is reported like any other HTTP error.
    if (FWording != TJehlaWording::DataBox) {
        VisitHttpError(response, request, logLines, result);
        return;
    }
    // A copy that can grow: the status, the address and, if the portal setting is empty, a third
    // line saying so.
    QStringList details = HttpDetails(response, request);
    const QString portalDetail = JehlaDataBoxPortalDetail();
    if (!portalDetail.isEmpty())
        details.append(portalDetail);
    result = Error(JehlaText(TJehlaText::DataBoxLoginTitle),
                   PureFormat(JehlaText(TJehlaText::DataBoxLoginText), JehlaDataBoxWebLink()), logLines, details);
}

void TJehlaOutcomeEvaluator::VisitProxyAuthorizationError(YWapiResponse* response, YWapiRequest* request,
                                                          YPureStringList* logLines, PureRef<YPureObject>& result)
{
    // The login of the proxy belongs to the program's settings, so the text leads there, whichever
    // wording is in use.
    result = Error(JehlaText(TJehlaText::ProxyLoginTitle),
                   Sentences({JehlaText(TJehlaText::ProxyLoginText), SettingsHint()}), logLines,
                   HttpDetails(response, request));
}

void TJehlaOutcomeEvaluator::VisitHttpError(YWapiResponse* response, YWapiRequest* request,
                                            YPureStringList* logLines, PureRef<YPureObject>& result)
{
    // Any code but 502, for example 503, gets the advice about server trouble and a later retry.
    // For 502 that advice is left out, as waiting would not mend the user's own network.
    const QString http = JehlaText(TJehlaText::HttpErrorText);
    // A 502 mostly comes from a proxy or firewall of the user's own network.
    const QString text = response->GetStatus()->GetCode() == 502
                             ? Sentences({http, JehlaText(TJehlaText::BrowserCheck),
                                          JehlaText(TJehlaText::FirewallHint), SettingsHint()})
                             : Advised(http);
    result = CommunicationError(text, logLines, HttpDetails(response, request));
}

void TJehlaOutcomeEvaluator::VisitContentLengthMismatch(YWapiResponse*, YWapiRequest*, YPureStringList* logLines,
                                                        PureRef<YPureObject>& result)
{
    // The empty list means that the details hold just the log lines of the call.
    result = CommunicationError(Advised(JehlaText(TJehlaText::IncompleteAnswerText)), logLines, {});
}

void TJehlaOutcomeEvaluator::VisitRedirectLimitExceededError(YWapiRequest*, YPureStringList* logLines,
                                                             PureRef<YPureObject>& result)
{
    result = CommunicationError(Advised(JehlaText(TJehlaText::RedirectLimitText)), logLines, {});
}

void TJehlaOutcomeEvaluator::VisitSslError(const QString& exceptionName, const QString& errorMessage,
                                           YWapiRequest* request, YPureStringList* logLines,
                                           PureRef<YPureObject>& result)
{
    // BrowserCheck is named here because the antivirus paragraph, which would bring it along, is
    // not added for SSL errors.
    result = CommunicationError(Sentences({JehlaText(TJehlaText::SslErrorText),
                                           JehlaText(TJehlaText::ConnectionProblemHint),
                                           JehlaText(TJehlaText::BrowserCheck)}),
                                logLines,
                                {PureFormat(QStringLiteral("%s: %s"), exceptionName, errorMessage), UrlDetail(request)});
}

// The error number is not used; the message and the address go to the details.
void TJehlaOutcomeEvaluator::VisitSocketError(int, const QString& errorMessage, YWapiRequest* request,
                                              YPureStringList* logLines, PureRef<YPureObject>& result)
{
    // The browser check is not among these sentences because Antivirus() opens with it.
    result = CommunicationError(Sentences({JehlaText(TJehlaText::SocketErrorText),
                                           JehlaText(TJehlaText::ConnectionProblemHint)})
                                    + QStringLiteral("<br><br>") + Antivirus(),
                                logLines, {errorMessage, UrlDetail(request)});
}

void TJehlaOutcomeEvaluator::VisitTimeoutError(YWapiRequest* request, YPureStringList* logLines,
                                               PureRef<YPureObject>& result)
{
    // The same text structure as for a socket error, but there is no message to show, so the
    // address is the only detail.
    result = CommunicationError(Sentences({JehlaText(TJehlaText::TimeoutText),
                                           JehlaText(TJehlaText::ConnectionProblemHint)})
                                    + QStringLiteral("<br><br>") + Antivirus(),
                                logLines, {UrlDetail(request)});
}

void TJehlaOutcomeEvaluator::VisitLoadLibraryError(YWapiRequest*, YPureStringList* logLines,
                                                   PureRef<YPureObject>& result)
{
    // Goes past CommunicationError because nothing was wrong with the connection, so the title is
    // that of an unexpected error.
    result = Error(JehlaText(TJehlaText::UnexpectedErrorTitle), ProgramText(TJehlaText::LoadLibraryText), logLines, {});
}

void TJehlaOutcomeEvaluator::VisitGeneralError(const QString& exceptionName, const QString& errorMessage,
                                               YWapiRequest*, YPureStringList*, PureRef<YPureObject>& result)
{
    // The exception's name and message make up the whole error; the log lines are not attached.
    result = TJehlaOperationError::CreateUnexpected(PureFormat(QStringLiteral("%s: %s"), exceptionName, errorMessage));
}

PureRef<YPureObject> TJehlaOutcomeEvaluator::Complete(YPureObject* result, YWapiRequest*, YPureStringList*)
{
    // The result of the visit goes on unchanged; this evaluator has no closing step.
    return PureRef<YPureObject>(result);
}

// The document is kept because an answer with errors is turned into a protocol against it, long
// after the constructor has run.
TJehlaValidationEvaluator::TJehlaValidationEvaluator(PureRef<YJehlaDocument> document)
    : TJehlaOutcomeEvaluator(TJehlaWording::Validation), FDocument(std::move(document))
{
}

// Ends in one of three kinds of object: the marker of a passed report, a protocol of the errors
// found, or an operation error when the answer cannot be understood.
PureRef<YPureObject> TJehlaValidationEvaluator::EvaluateAnswer(YWapiResponse* response, YPureStringList* logLines)
{
    TXmlDocument answer = TXmlDocument::Create();
    if (!answer.LoadUtf8(BytesOfData(response->GetContent().get())))
        return ParseError(answer.ParseError(), logLines);
    // The prefixes serve the path below and must be registered before it is used. The answer
    // itself may use others, since nodes are matched by namespace.
    answer.AddSelectionNamespace(QStringLiteral("soap"), JehlaSoapNamespace);
    answer.AddSelectionNamespace(QStringLiteral("content"), JehlaValidationNamespace);
    // Any missing step of the path gives no node, so a SOAP fault in the body also ends as "not
    // found" below.
    const TXmlNode code = answer.AsNode().SelectSingleNode(
        QStringLiteral("soap:Envelope/soap:Body/content:ValidujPodaniOdpoved/content:VysledekKod"));
    const QString wrong = JehlaText(TJehlaText::WrongAnswerText);
    if (!code)
        return AdvisedError(wrong, logLines, QStringLiteral("Element <VysledekKod> not found in response"));
    // Compared exactly: "ok" in small letters would be reported as an unknown identifier, with the
    // value quoted in the details.
    const QString verdict = code.Text();
    if (verdict == QLatin1String("OK"))
        return PureNew<TJehlaPassed>();
    // Errors found in the report are a proper answer of the service and not a failure of the call,
    // so a protocol is returned instead of an operation error.
    if (verdict == QLatin1String("CHYBA"))
        return TJehlaValidationProtocol::Build(answer, FDocument.get());
    return AdvisedError(wrong, logLines,
                        PureFormat(QStringLiteral("Unknown result identifier \"%s\" in element <VysledekKod>"), verdict));
}

PureRef<YPureObject> TJehlaApepEvaluator::EvaluateAnswer(YWapiResponse* response, YPureStringList*)
{
    // The response is parsed only to look for errors; what the caller gets in the end is this
    // body, unparsed.
    const PureRef<YPureData> body = response->GetContent();
    try {
        const PureRef<TGovTalkResponse> answer = PureNew<TGovTalkResponse>();
        answer->LoadFromText(QString::fromUtf8(BytesOfData(body.get())));
        const TGovTalkError& error = answer->Error();
        // A recoverable error, or one with any of the three numbers, stops here as an operation
        // error. Any other GovTalk error, say one of another type with number 1500, passes on
        // inside the body and is left to the caller.
        if (error.IsAssigned() && (error.Type == QLatin1String("recoverable") || error.IsNumberIn({1000, 2003, 1701})))
            return TJehlaOperationError::CreateFromGovTalkError(error);
    } catch (const std::exception& e) {
        // Caught here and not left to VisitSuccessHttpResponse, so that an unreadable answer is
        // told as a failure of the server, with the exception's class and message as detail.
        return TJehlaOperationError::CreateServerFailure(
            JehlaText(TJehlaText::GovTalkUnreadableText),
            PureFormat(QStringLiteral("%s: %s"), ExceptionClassName(e), ExceptionMessage(e)));
    }
    return body;
}

PureRef<YPureObject> TJehlaIsdsEvaluator::EvaluateAnswer(YWapiResponse* response, YPureStringList* logLines)
{
    TXmlDocument answer = TXmlDocument::Create();
    if (!answer.LoadUtf8(BytesOfData(response->GetContent().get())))
        return ParseError(answer.ParseError(), logLines);
    // Only well-formed XML is asked for; no element is looked up, so reading the content, a
    // reported fault included, is left to whoever takes the result.
    return PureNew<TJehlaXml>(answer);
}
