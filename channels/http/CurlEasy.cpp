#include "channels/http/CurlEasy.h"

#include "foundation/object/Exception.h"

#include <mutex>

// libcurl's process-wide start loads OpenSSL with its configuration, which
// the program's start has no need to wait for: it runs before the first
// request, on whichever thread makes it. The supported libcurl starts
// thread-safely, and the once-flag keeps two first requests from both
// starting it.
std::unique_ptr<CURL, TCurlFree> NewCurlEasy()
{
    static std::once_flag started;
    std::call_once(started, [] {
        if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
            throw EPureError(QStringLiteral("The HTTP transport cannot start."));
    });
    return std::unique_ptr<CURL, TCurlFree>(curl_easy_init());
}
