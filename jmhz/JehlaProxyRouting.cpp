/*
 * Turns the proxy part of a data folder's settings document into a routing object and an optional
 * authorization, and joins the two in one configuration. The document is loaded once, so both
 * halves come from the same saved state. A std::exception on the way, from the reader service to
 * the logging, ends in a default configuration instead of reaching the caller.
 */
#include "jmhz/JehlaProxyRouting.h"

#include "channels/inet/ProxyPassword.h"
#include "channels/inet/TInetSetup.h"
#include "foundation/object/Pure.h"
#include "foundation/system/VexCommon.h"
#include "foundation/xml/MsXml.h"
#include "store/AppPaths.h"

namespace {

const QString HttpProxy = QStringLiteral("InternetSetup/Proxy/Protocols/Http/");

PureRef<YProxyRouting> ReadRouting(const TXmlNode& root)
{
    // This switch is asked first, so a file that says yes both here and at the protocol's own
    // "@Used" gives the system routing. The defaults differ on purpose of the order: true here,
    // false for the next question.
    if (YesNoToBoolDef(XmlGetText(root, QStringLiteral("InternetSetup/Proxy/@FromWindows")), true))
        return PureNew<TProxySystemRouting>();
    if (!YesNoToBoolDef(XmlGetText(root, HttpProxy + QStringLiteral("@Used")), false))
        return PureNew<TProxyDirectRouting>();
    return PureNew<TProxyCustomRouting>(
        TrimText(XmlGetText(root, HttpProxy + QStringLiteral("Host"))),
        ProxyPortFromText(TrimText(XmlGetText(root, HttpProxy + QStringLiteral("Port")))));
}

// Empty when authentication is not used; the configuration then receives a null pointer. It is
// read whichever routing was chosen.
PureRef<YProxyAuthorization> ReadAuthorization(const TXmlNode& root)
{
    const QString authentication = HttpProxy + QStringLiteral("Authentication/");
    if (!YesNoToBoolDef(XmlGetText(root, authentication + QStringLiteral("@Used")), false))
        return {};
    return PureNew<TProxyAuthorization>(
        TrimText(XmlGetText(root, authentication + QStringLiteral("UserName"))),
        UnscrambleProxyPassword(TrimText(XmlGetText(root, authentication + QStringLiteral("Password")))));
}

} // namespace

PureRef<YProxyConfig> BuildProxyRouting()
{
    try {
        const TXmlDocument setup = JehlaSetupFileService.Get()(AppPaths().GetDataFolder());
        const TXmlNode root = setup.DocumentElement();
        const PureRef<YProxyRouting> routing = ReadRouting(root);
        const PureRef<YProxyConfig> config = PureNew<TProxyConfig>(routing.get(), ReadAuthorization(root).get());
        // The authorization prints its password masked.
        ProxyLog()->InfoFmt(QStringLiteral("Proxy routing of the workers: %o"), config.get());
        return config;
    } catch (const std::exception& error) {
        // The workers still reach the authority through the desktop's proxy;
        // the message never holds the password.
        ProxyLog()->WarningFmt(QStringLiteral("The proxy settings cannot be read, the system routing applies. %s"),
                               ExceptionMessage(error));
        return PureNew<TProxyConfig>();
    }
}
