/*
 * Turns the state that a finished request left in the HTTP client into two texts, a Czech one with
 * HTML markup for the user and an English one with codes for experts. JudgeTransfer looks at the
 * TLS error, the HTTP status and the socket error in that order and stops at the first failure, so
 * one cause is reported even when several are set. It does not look at the body; a caller that
 * finds the body empty takes EmptyAnswerFailure instead.
 */
#include "channels/http/TransferFailure.h"

#include "channels/http/TSnHttpClient.h"
#include "foundation/text/PureFormat.h"

namespace {

const QString CheckConnection = QStringLiteral("Zkontrolujte funkčnost Vašeho připojení k internetu.");
const QString TryLater = QStringLiteral("Server má pravděpodobně technické potíže. Zkuste se připojit později.");
const QString InternetFailed = QStringLiteral("<b>Chyba při připojení k internetu.</b>");

// The system errors that a firewall causes.
bool IsFirewallError(int code)
{
    return code == 10013 || code == 10051 || code == 10091;
}

TTransferFailure Failure(const QString& headline, const QString& advice, const QString& pattern,
                         std::initializer_list<TPureFormatArg> args)
{
    return {headline + QStringLiteral("<br>") + advice, PureFormat(pattern, args)};
}

} // namespace

std::optional<TTransferFailure> JudgeTransfer(const TSnHttpClient& client)
{
    if (client.SslError().Code != 0)
        return Failure(QStringLiteral("<b>Chyba při připojení protokolem SSL (HTTPS).</b>"), CheckConnection,
                       QStringLiteral("SSL connection error %d \"%s\"."),
                       {client.SslError().Code, client.SslError().Text});
    const int status = client.ResultCode();
    // Has to come before the general status check: 407 is not among the accepted statuses, so
    // there it would be reported as trouble of the server and not of the proxy login.
    if (status == 407)
        return TTransferFailure{
            QStringLiteral("<b>Přihlášení k proxy serveru se nezdařilo.</b><br>Server proxy odmítnul zadané "
                           "přihlašovací údaje nebo metodu přihlášení \"basic\"."),
            PureFormat(QStringLiteral("Proxy require authorization (HTTP error %d \"%s\")."),
                       {status, client.ResultString()})};
    // Status 500 counts as an answer just when its reason phrase is empty: 500 with "Internal
    // Server Error" fails here, 500 without a phrase goes on to the socket check, and so does 0.
    const bool answered = status == 0 || status == 100 || status == 200
                          || (status == 500 && client.ResultString().isEmpty());
    if (!answered)
        return Failure(QStringLiteral("<b>Server vrátil chybu při připojení protokolem HTTPS.</b>"), TryLater,
                       QStringLiteral("Server response HTTP error %d \"%s\"."), {status, client.ResultString()});
    const int socketCode = client.SocketError().Code;
    if (socketCode != 0) {
        const QString advice = IsFirewallError(socketCode)
                                   ? QStringLiteral("Brána firewall na tomto počítači pravděpodobně zakázala programu "
                                                    "připojení k internetu.<br>Zkontrolujte nastavení brány firewall "
                                                    "ve Windows popř. brány firewall vašeho antivirového programu "
                                                    "(např. AVG).")
                                   : CheckConnection;
        return Failure(InternetFailed, advice, QStringLiteral("Socket error %d \"%s\"."),
                       {socketCode, client.SocketError().Text});
    }
    return std::nullopt;
}

TTransferFailure EmptyAnswerFailure()
{
    return Failure(InternetFailed, CheckConnection, QStringLiteral("Server response has zero length."), {});
}
