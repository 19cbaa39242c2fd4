#pragma once

#include <QString>

// The desktop's proxy settings in the list form of the Windows internet
// options, so that the internet settings read them as they always have.
class TDesktopProxy
{
public:
    // "http=host:port https=host:port"; empty when the desktop uses no proxy.
    QString ProxyList;
    // File masks of the hosts reached directly, separated by blanks.
    QString BypassList;

    // From http_proxy, https_proxy and no_proxy when any of them is set
    // (upper-case names too, except HTTP_PROXY, which a web server's CGI
    // environment can plant); otherwise from the desktop's proxy service.
    static TDesktopProxy Read();
};
