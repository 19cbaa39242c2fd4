/*
 * Turns failures of the data-box exchange into exceptions whose Czech text, marked up as HTML, is
 * meant for the user. The transport failures also carry English details, formatted from a pattern
 * with the code and the reason. The Raise functions never return, so a caller needs no code after
 * them, while CheckIsdsStatus returns when the operation succeeded. The portal link closes
 * sentences that other texts leave open.
 */
#include "channels/isds/IsdsErrors.h"

#include "channels/isds/IsdsOwners.h"
#include "channels/isds/IsdsSetup.h"
#include "foundation/system/VexCommon.h"
#include "foundation/text/PureFormat.h"

namespace {

const QString CheckConnection = QStringLiteral("Zkontrolujte funkčnost Vašeho připojení k internetu.");
const QString InternetFailed = QStringLiteral("<b>Chyba při připojení k internetu.</b>");

// Chooses the advice in RaiseIsdsSocketError: code 10013 points the user to the firewall settings,
// 10060 only to the internet connection.
bool IsFirewallError(int code)
{
    return code == 10013 || code == 10051 || code == 10091;
}

// Headline and advice form the text for the user; pattern and args form only the details. It
// throws plain EIsdsError, so a failure that callers must tell apart by type cannot go through
// here.
[[noreturn]] void Raise(const QString& headline, const QString& advice, const QString& pattern,
                        std::initializer_list<TPureFormatArg> args)
{
    throw EIsdsError::CreateFmtWithDetails(headline + QStringLiteral("<br>") + advice, pattern, args);
}

} // namespace

// The link is optional: a portal address that is not set must not turn the
// message it ends into a complaint about the settings.
QString IsdsPortalLink()
{
    const QString url = IsdsPortalUrl();
    if (url.isEmpty())
        return QStringLiteral(" datových schránek.");
    // The address comes from the settings and lands inside a quoted attribute, where a raw quote
    // or ampersand would break the markup.
    return PureFormat(QStringLiteral(" <a href=\"%s\">datových schránek</a>."), HtmlEscape(url));
}

void RaiseIsdsSslError(int code, const QString& text)
{
    Raise(QStringLiteral("<b>Chyba při připojení protokolem HTTPS (SSL).</b>"), CheckConnection,
          QStringLiteral("SSL connection error %d \"%s\"."), {code, text});
}

void RaiseIsdsProxyError(int status, const QString& reason)
{
    throw EIsdsError::CreateFmtWithDetails(
        QStringLiteral("<b>Přihlášení k proxy serveru se nezdařilo.</b><br>Server proxy odmítnul zadané přihlašovací "
                       "údaje nebo metodu přihlášení \"basic\"."),
        QStringLiteral("Proxy require authorization (HTTP error %d \"%s\")."), {status, reason});
}

void RaiseIsdsLoginError(int status, const QString& reason)
{
    // Thrown directly to keep its own type. The text stops in mid-sentence because IsdsPortalLink
    // supplies the leading space, the last words and the full stop.
    throw EIsdsLoginError::CreateFmtWithDetails(
        QStringLiteral("<b>Přihlášení k datové schránce se nezdařilo.</b><br>Uživatelské jméno nebo heslo je "
                       "nesprávné nebo vám mohla vypršet platnost hesla.<br>Správnost jména a hesla můžete ověřit "
                       "přihlášením na internetových stránkách")
            + IsdsPortalLink(),
        QStringLiteral("Server require authorization (HTTP error %d \"%s\")."), {status, reason});
}

void RaiseIsdsHttpError(int status, const QString& reason)
{
    Raise(QStringLiteral("<b>Server vrátil chybu při připojení protokolem HTTPS.</b>"),
          QStringLiteral("Server má pravděpodobně technické potíže. Zkuste se připojit později."),
          QStringLiteral("Server response HTTP error %d \"%s\"."), {status, reason});
}

void RaiseIsdsSocketError(int code, const QString& text)
{
    const QString advice = IsFirewallError(code)
                               ? QStringLiteral("Brána firewall na tomto počítači pravděpodobně zakázala programu "
                                                "připojení k internetu.<br>Zkontrolujte nastavení brány firewall "
                                                "ve Windows popř. brány firewall vašeho antivirového programu "
                                                "(např. AVAST nebo AVG).")
                               : CheckConnection;
    Raise(InternetFailed, advice, QStringLiteral("Socket error %d \"%s\"."), {code, text});
}

void RaiseIsdsParseError(const QString& reason, int code, int line, int position)
{
    // Here the technical text is itself the message and the details stay empty. The parser's
    // reason is escaped because it may quote markup from the response.
    throw EIsdsError::CreateWithDetails(
        PureFormat(QStringLiteral("Parsing response XML error: %s (%d) at line %d:%d."),
                   {HtmlEscape(reason), code, line, position}),
        QString());
}

void RaiseIsdsMissingDelivery(const QString& messageId)
{
    throw EIsdsError::CreateFmtWithDetails(
        QStringLiteral("<b>Stav datové zprávy nelze zjistit.</b><br>Server datových schránek nevrátil dodejku."),
        QStringLiteral("GetDeliveryInfo of message %s returned no dmDelivery."), {messageId});
}

void CheckIsdsStatus(YIsdsOperationStatus* status)
{
    // Zero means success. A refusal is thrown as the base EDisplaingException, so a handler for
    // EIsdsError does not catch it.
    if (status->GetCode() != 0)
        throw EDisplaingException::CreateFmt(QStringLiteral("%s Číslo chyby: %d"),
                                             {status->GetMessage(), status->GetCode()});
}
