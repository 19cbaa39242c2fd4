#pragma once

#include <curl/curl.h>

// How libcurl's failures read for the channels.

// The system error of a timed-out connection or transfer.
inline constexpr int SystemErrorTimedOut = 10060;

// A failure of the TLS layer: handshake, certificate, cipher.
bool IsCurlTlsFailure(CURLcode code);

// The system error number the channels judge: 10013 access denied, 10051
// network unreachable, 10091 network down, 10060 timed out, others by their
// errno, and libcurl's own number when there is no system error.
int CurlSystemErrorNumber(CURLcode code, long osErrno);
