#pragma once

#include "channels/wapi/TWapiOutcome.h"

#include <QSettings>
#include <functional>

// The log module of the web calls; its wire dump shows at Progress, the
// module's level from the start.
const PureRef<YPureLog>& WapiLog();

// Raised inside a call and turned into its outcome.
PURE_EXCEPTION(ECallCanceled, EPureException)
PURE_EXCEPTION(ERedirectLimitExceeded, EPureException)
PURE_EXCEPTION(ELoadOpenSslError, EPureException)

// Progress of a running call: the direction, the announced byte count of it
// and the bytes done so far (0 at its start). Setting cancel ends the call as
// "CallCanceled".
using TWapiProgressEvent = std::function<void(bool receiving, bool& cancel, qint64 total, qint64 done)>;

class YWapiWebCall : public virtual YPureObject
{
    PURE_INTERFACE("{6BED191C-4A88-462C-AD07-EE737524BC73}")
public:
    // Never raises for a failure of the call: every one is an outcome.
    virtual PureRef<YWapiOutcome> Execute(const TWapiProgressEvent& onProgress) = 0;
    virtual QString GetId() = 0;
};

// What a call needs of the transport besides its request.
struct TWapiTransport
{
    // Connecting longer, or a transfer below one byte per second for longer,
    // ends the call as timed out.
    int ConnectTimeoutSeconds = 30;
    int StallSeconds = 60;
    // Readies the TLS layer for the call and gives its version text; raises
    // ELoadOpenSslError when the layer cannot serve.
    std::function<QString()> SetUpTls;
    // The whole call may take no longer; 0 for no such limit.
    int TotalSeconds = 0;

    // The limits of the machine settings ("Channels/WapiConnectTimeout",
    // "Channels/WapiStallSeconds") and OpenSSL under libcurl.
    static TWapiTransport Configured();
};
void LoadWapiTransportSettings(const QSettings& settings);
// The limit of a whole call for the channels that set one
// ("Channels/WapiTotalTimeout", 30 minutes: a large upload on a slow line).
int ConfiguredWapiTotalSeconds();

// One request executed over HTTP/1.1 on libcurl with OpenSSL: its own handle
// per execution, TLS 1.2 or later with the peer's chain and host name
// verified (against the system's authorities and "Channels/TrustedRootsFile"),
// redirects followed up to ten, never from https to http, and the request's
// credentials sent to its own origin only.
class TWapiWebCall : public TPureObject, public virtual YWapiWebCall
{
    PURE_CLASS(TWapiWebCall, TPureObject, YWapiWebCall)
public:
    explicit TWapiWebCall(PureRef<YWapiRequest> request, TWapiTransport transport = TWapiTransport::Configured());

    PureRef<YWapiOutcome> Execute(const TWapiProgressEvent& onProgress = {}) override;
    QString GetId() override { return FId; }
    QString GetDescription() override;

private:
    class TExecution;

    QString FId;
    PureRef<YWapiRequest> FRequest;
    TWapiTransport FTransport;
};
