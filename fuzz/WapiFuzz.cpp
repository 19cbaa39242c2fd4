// What the web calls read from outside: a response's Content-Type and the
// desktop's proxy and bypass lists. The media type and charset come out in
// lower case, and the system routing answers a server with a host and a port
// from the list, or none, and never raises.

#include "channels/wapi/TProxyConfig.h"
#include "channels/wapi/TWapiHeaders.h"
#include "fuzz/FuzzSupport.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = QString::fromUtf8(FuzzInput(data, size));
    const TWapiContentType contentType = ParseContentType(text);
    if (contentType.MediaType != contentType.MediaType.toLower() || contentType.Charset != contentType.Charset.toLower())
        std::abort();

    ProxyLog()->SetLevel(TPureLogLevel::Error);
    const qsizetype split = text.indexOf(u'\n');
    const TSystemProxyLists lists{text.left(split), split < 0 ? QString() : text.mid(split + 1)};
    const PureRef<TProxySystemRouting> routing = PureNew<TProxySystemRouting>([lists] { return lists; });
    for (const QString& protocol : {QStringLiteral("https"), QStringLiteral("http")}) {
        const PureRef<YProxyServer> server = routing->ServerForConnectTo(protocol, QStringLiteral("host.example"));
        if (server && (server->GetHost().isEmpty() || !lists.ProxyDefinitions.contains(server->GetHost())))
            std::abort();
    }
    return 0;
}
