#pragma once

#include <QString>

// The proxy password as the settings file keeps it under
// InternetSetup/Proxy/Protocols/Http/Authentication/Password, scrambled with
// the proxy-password key; ESimpleCryptoError for a damaged text.
QString UnscrambleProxyPassword(const QString& text);
