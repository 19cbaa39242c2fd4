/*
 * Sorts libcurl's failures for callers that judge by number: one function singles out the TLS
 * codes, the other maps a failure to a system error number.
 */
#include "channels/http/CurlErrors.h"

#include <cerrno>

namespace {

constexpr int AccessDenied = 10013;
constexpr int NetworkUnreachable = 10051;
constexpr int NetworkDown = 10091;

} // namespace

bool IsCurlTlsFailure(CURLcode code)
{
    switch (code) {
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_CRL_BADFILE:
    case CURLE_SSL_SHUTDOWN_FAILED:
    case CURLE_SSL_ENGINE_NOTFOUND:
    case CURLE_SSL_ENGINE_SETFAILED:
    case CURLE_SSL_ENGINE_INITFAILED:
    case CURLE_SSL_INVALIDCERTSTATUS:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_CLIENTCERT:
    case CURLE_USE_SSL_FAILED:
        return true;
    default:
        return false;
    }
}

int CurlSystemErrorNumber(CURLcode code, long osErrno)
{
    // Timeouts are tested first because libcurl's own timeout may come without an errno: with
    // osErrno 0 the switch would return 28, libcurl's code, instead of 10060.
    if (code == CURLE_OPERATION_TIMEDOUT || osErrno == ETIMEDOUT)
        return SystemErrorTimedOut;
    switch (osErrno) {
    case EACCES:
    case EPERM:
        return AccessDenied;
    case ENETUNREACH:
        return NetworkUnreachable;
    case ENETDOWN:
        return NetworkDown;
    case 0:
        // A failure without a system error keeps libcurl's own number.
        return static_cast<int>(code);
    default:
        // For example ECONNREFUSED, 111 on Linux, is returned as it is.
        return static_cast<int>(osErrno);
    }
}

