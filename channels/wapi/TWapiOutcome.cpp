/*
 * Turns the end of a web call into one outcome object and hands it to a visitor. Each maker fixes
 * a kind together with the data that kind carries and goes through Make to the constructor. Accept
 * switches on the kind, calls the matching visit with that data and then lets Complete decide the
 * final result. A new kind therefore needs a name in the table, a maker and a case in Accept, and
 * also a case in GetDescription if it carries data.
 */
#include "channels/wapi/TWapiOutcome.h"

#include "foundation/text/PureFormat.h"

#include <array>

// The enum value is the index into the table, so the names must stand in the order of
// TWapiOutcomeKind: SocketError has the value 8 and picks the ninth name.
QString WapiOutcomeKindName(TWapiOutcomeKind kind)
{
    // Built once, at the first call. The size is written out, so a list with too few names would
    // still compile and leave empty texts at its end.
    static const std::array<QString, 12> names{
        QStringLiteral("SuccessHttpResponse"),        QStringLiteral("CallCanceled"),
        QStringLiteral("HttpAuthorizationError"),     QStringLiteral("ProxyAuthorizationError"),
        QStringLiteral("HttpError"),                  QStringLiteral("ContentLengthMismatch"),
        QStringLiteral("RedirectLimitExceededError"), QStringLiteral("SslError"),
        QStringLiteral("SocketError"),                QStringLiteral("TimeoutError"),
        QStringLiteral("LoadLibraryError"),           QStringLiteral("GeneralError")};
    // The index is checked: a value of 12 or more, possible only through a cast, throws
    // std::out_of_range.
    return names.at(static_cast<std::size_t>(kind));
}

namespace {

// Returns the interface, so users of the makers see a YWapiOutcome and reach the data through a
// visitor.
PureRef<YWapiOutcome> Make(TWapiOutcomeKind kind, TWapiOutcome::TData data, YPureStringList* logLines,
                           YWapiRequest* request)
{
    return PureNew<TWapiOutcome>(kind, std::move(data), logLines, request);
}

// For the kinds that carry a response. The exception name and message stay empty and the error
// number stays 0.
TWapiOutcome::TData Answered(YWapiResponse* response)
{
    TWapiOutcome::TData data;
    data.Response = PureRef<YWapiResponse>(response);
    return data;
}

// A null QString counts as empty too, so either form gets the fallback.
QString OrDefault(const QString& message, const QString& fallback)
{
    return message.isEmpty() ? fallback : message;
}

} // namespace

PureRef<YWapiOutcome> TWapiOutcome::SuccessHttpResponse(YWapiResponse* response, YPureStringList* logLines,
                                                        YWapiRequest* request)
{
    return Make(TWapiOutcomeKind::SuccessHttpResponse, Answered(response), logLines, request);
}

PureRef<YWapiOutcome> TWapiOutcome::CallCanceled(YPureStringList* logLines, YWapiRequest* request)
{
    // The empty braces give a TData with a nil response, empty texts and error number 0. Accept
    // passes none of them on for this kind.
    return Make(TWapiOutcomeKind::CallCanceled, {}, logLines, request);
}

PureRef<YWapiOutcome> TWapiOutcome::HttpAuthorizationError(YWapiResponse* response, YPureStringList* logLines,
                                                           YWapiRequest* request)
{
    return Make(TWapiOutcomeKind::HttpAuthorizationError, Answered(response), logLines, request);
}

PureRef<YWapiOutcome> TWapiOutcome::ProxyAuthorizationError(YWapiResponse* response, YPureStringList* logLines,
                                                            YWapiRequest* request)
{
    return Make(TWapiOutcomeKind::ProxyAuthorizationError, Answered(response), logLines, request);
}

// The call failed although an answer arrived, so the response is kept for the visitor, as with the
// two authorization errors.
PureRef<YWapiOutcome> TWapiOutcome::HttpError(YWapiResponse* response, YPureStringList* logLines,
                                              YWapiRequest* request)
{
    return Make(TWapiOutcomeKind::HttpError, Answered(response), logLines, request);
}

// The response must not be nil, because GetDescription reads its headers for this kind.
PureRef<YWapiOutcome> TWapiOutcome::ContentLengthMismatch(YWapiResponse* response, YPureStringList* logLines,
                                                          YWapiRequest* request)
{
    return Make(TWapiOutcomeKind::ContentLengthMismatch, Answered(response), logLines, request);
}

PureRef<YWapiOutcome> TWapiOutcome::RedirectLimitExceededError(YPureStringList* logLines, YWapiRequest* request)
{
    return Make(TWapiOutcomeKind::RedirectLimitExceededError, {}, logLines, request);
}

PureRef<YWapiOutcome> TWapiOutcome::SslError(const QString& exceptionName, const QString& errorMessage,
                                             YPureStringList* logLines, YWapiRequest* request)
{
    // The braces fill TData by position: response, exception name, error number, message.
    // Reordering its fields would break this call and the ones for SocketError and GeneralError.
    return Make(TWapiOutcomeKind::SslError,
                {{}, exceptionName, 0, OrDefault(errorMessage, QStringLiteral("Wapi library: Unspecified SSL error"))},
                logLines, request);
}

// The number is kept beside the message. With number 5 and an empty message the text becomes "Wapi
// library: Unspecified socket error 5", so the number is not lost for those who print only the
// message.
PureRef<YWapiOutcome> TWapiOutcome::SocketError(int errorNumber, const QString& errorMessage,
                                                YPureStringList* logLines, YWapiRequest* request)
{
    return Make(TWapiOutcomeKind::SocketError,
                {{},
                 {},
                 errorNumber,
                 OrDefault(errorMessage,
                           PureFormat(QStringLiteral("Wapi library: Unspecified socket error %d"), errorNumber))},
                logLines, request);
}

PureRef<YWapiOutcome> TWapiOutcome::TimeoutError(YPureStringList* logLines, YWapiRequest* request)
{
    return Make(TWapiOutcomeKind::TimeoutError, {}, logLines, request);
}

PureRef<YWapiOutcome> TWapiOutcome::LoadLibraryError(YPureStringList* logLines, YWapiRequest* request)
{
    return Make(TWapiOutcomeKind::LoadLibraryError, {}, logLines, request);
}

PureRef<YWapiOutcome> TWapiOutcome::GeneralError(const QString& exceptionName, const QString& errorMessage,
                                                 YPureStringList* logLines, YWapiRequest* request)
{
    return Make(TWapiOutcomeKind::GeneralError,
                {{},
                 exceptionName,
                 0,
                 OrDefault(errorMessage, QStringLiteral("Wapi library: Unspecified communication error"))},
                logLines, request);
}

// The request must not be nil, since GetId and with it GetDescription read the id from it. The
// constructor does not check that the data suits the kind; the makers see to that.
TWapiOutcome::TWapiOutcome(TWapiOutcomeKind kind, TData data, YPureStringList* logLines, YWapiRequest* request)
    : FKind(kind), FRequest(request), FLogLines(logLines), FData(std::move(data))
{
    // From here on FLogLines is never nil, so visitors can use the list without a check.
    if (!FLogLines)
        FLogLines = PureNew<TPureStringList>();
}

// The result works in both directions. What the caller put in is seen by the visit and, if the
// visit leaves it alone, by Complete.
void TWapiOutcome::Accept(YWapiOutcomeVisitor* visitor, PureRef<YPureObject>& result)
{
    // These pointers are borrowed from the references this outcome holds. A visitor that needs an
    // object for longer has to take its own reference.
    YWapiResponse* response = FData.Response.get();
    YWapiRequest* request = FRequest.get();
    YPureStringList* lines = FLogLines.get();
    // There is no default case, so a compiler can warn when a kind is left out. A kind without a
    // case would go straight to Complete.
    switch (FKind) {
    case TWapiOutcomeKind::SuccessHttpResponse:
        visitor->VisitSuccessHttpResponse(response, request, lines, result);
        break;
    case TWapiOutcomeKind::CallCanceled:
        visitor->VisitCallCanceled(request, lines, result);
        break;
    case TWapiOutcomeKind::HttpAuthorizationError:
        visitor->VisitHttpAuthorizationError(response, request, lines, result);
        break;
    case TWapiOutcomeKind::ProxyAuthorizationError:
        visitor->VisitProxyAuthorizationError(response, request, lines, result);
        break;
    case TWapiOutcomeKind::HttpError:
        visitor->VisitHttpError(response, request, lines, result);
        break;
    case TWapiOutcomeKind::ContentLengthMismatch:
        visitor->VisitContentLengthMismatch(response, request, lines, result);
        break;
    case TWapiOutcomeKind::RedirectLimitExceededError:
        visitor->VisitRedirectLimitExceededError(request, lines, result);
        break;
    case TWapiOutcomeKind::SslError:
        visitor->VisitSslError(FData.ExceptionName, FData.ErrorMessage, request, lines, result);
        break;
    case TWapiOutcomeKind::SocketError:
        visitor->VisitSocketError(FData.ErrorNumber, FData.ErrorMessage, request, lines, result);
        break;
    case TWapiOutcomeKind::TimeoutError:
        visitor->VisitTimeoutError(request, lines, result);
        break;
    case TWapiOutcomeKind::LoadLibraryError:
        visitor->VisitLoadLibraryError(request, lines, result);
        break;
    case TWapiOutcomeKind::GeneralError:
        visitor->VisitGeneralError(FData.ExceptionName, FData.ErrorMessage, request, lines, result);
        break;
    }
    // Runs after the visit for each kind. The old result is still held while Complete works with
    // its pointer and is replaced only when Complete has returned.
    result = visitor->Complete(result.get(), request, lines);
}

QString TWapiOutcome::GetDescription()
{
    QString details;
    switch (FKind) {
    case TWapiOutcomeKind::SuccessHttpResponse:
    case TWapiOutcomeKind::HttpAuthorizationError:
    case TWapiOutcomeKind::ProxyAuthorizationError:
    case TWapiOutcomeKind::HttpError:
        details = PureFormat(QStringLiteral("Response=%o"), FData.Response.get());
        break;
    // The only kind that prints the headers beside the response.
    case TWapiOutcomeKind::ContentLengthMismatch:
        details = PureFormat(QStringLiteral("Response=%o Headers=%o"), FData.Response.get(),
                             FData.Response->GetHeaders().get());
        break;
    case TWapiOutcomeKind::SslError:
    case TWapiOutcomeKind::GeneralError:
        details = PureFormat(QStringLiteral("ExceptionName=%s, ErrorMessage=\"%s\""), FData.ExceptionName,
                             FData.ErrorMessage);
        break;
    case TWapiOutcomeKind::SocketError:
        details = PureFormat(QStringLiteral("ErrorNumber=%d, ErrorMessage=\"%s\""), FData.ErrorNumber,
                             FData.ErrorMessage);
        break;
    // The kinds without data end here and print only their type. A new kind with data would do the
    // same until it gets its own case.
    default:
        break;
    }
    QString rest = PureFormat(QStringLiteral("Type=%s"), WapiOutcomeKindName(FKind));
    // A timeout gives "Type=TimeoutError" alone, while a socket error gives "Type=SocketError,
    // ErrorNumber=5, ErrorMessage=..." with the comma added only when details follow.
    if (!details.isEmpty())
        rest += QStringLiteral(", ") + details;
    return WithIdPart(GetId(), rest);
}
