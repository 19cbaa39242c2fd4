#include "channels/epo/EpoErrors.h"

namespace {

const QString CheckConnection = QStringLiteral("Zkontrolujte funkčnost Vašeho připojení k internetu.");
const QString TryLater = QStringLiteral("Server má pravděpodobně technické potíže. Zkuste se připojit později.");
const QString InternetFailed = QStringLiteral("<b>Chyba při připojení k internetu.</b>");

// The system errors that a firewall causes.
bool IsFirewallError(int code)
{
    return code == 10013 || code == 10051 || code == 10091;
}

[[noreturn]] void Raise(const QString& headline, const QString& advice, const QString& pattern,
                        std::initializer_list<TPureFormatArg> args)
{
    throw EEpoCommunicationError::CreateFmtWithDetails(headline + QStringLiteral("<br>") + advice, pattern, args);
}

} // namespace

void RaiseEpoSslError(int code, const QString& text)
{
    Raise(QStringLiteral("<b>Chyba při připojení protokolem SSL (HTTPS).</b>"), CheckConnection,
          QStringLiteral("SSL connection error %d \"%s\"."), {code, text});
}

void RaiseEpoProxyError(int status, const QString& reason)
{
    throw EEpoCommunicationError::CreateFmtWithDetails(
        QStringLiteral("<b>Přihlášení k proxy serveru se nezdařilo.</b><br>Server proxy odmítnul zadané přihlašovací "
                       "údaje nebo metodu přihlášení \"basic\"."),
        QStringLiteral("Proxy require authorization (HTTP error %d \"%s\")."), {status, reason});
}

void RaiseEpoHttpError(int status, const QString& reason)
{
    Raise(QStringLiteral("<b>Server vrátil chybu při připojení protokolem HTTPS.</b>"), TryLater,
          QStringLiteral("Server response HTTP error %d \"%s\"."), {status, reason});
}

void RaiseEpoSocketError(int code, const QString& text)
{
    const QString advice = IsFirewallError(code)
                               ? QStringLiteral("Brána firewall na tomto počítači pravděpodobně zakázala programu "
                                                "připojení k internetu.<br>Zkontrolujte nastavení brány firewall "
                                                "ve Windows popř. brány firewall vašeho antivirového programu "
                                                "(např. AVG).")
                               : CheckConnection;
    Raise(InternetFailed, advice, QStringLiteral("Socket error %d \"%s\"."), {code, text});
}

void RaiseEpoEmptyAnswer()
{
    Raise(InternetFailed, CheckConnection, QStringLiteral("Server response has zero length."), {});
}

void RaiseEpoSignatureError(const QString& cause)
{
    Raise(QStringLiteral("<b>Server vrátil chybnou odpověď</b>"), TryLater, QStringLiteral("Response signature error: %s"),
          {cause});
}
