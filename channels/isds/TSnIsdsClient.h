#pragma once

#include "channels/inet/TInetConnection.h"
#include "channels/isds/TIsdsClient.h"

#include <functional>

// The shell's proxy login dialog as a proxy login handler, offering to
// remember the entries; not accepted when no dialog is registered.
void AskProxyLoginDialog(QString& userName, QString& password, bool& accepted, bool& remember);

// The data-box client over the channel HTTP client: one HTTPS POST per
// operation with the login as basic authorisation, the proxy's login asked
// through ProxyLogin, and every transport failure an EIsdsError (a refused
// login EIsdsLoginError). Synchronous, on the GUI thread.
class TSnIsdsClient : public TIsdsClient
{
    PURE_CLASS(TSnIsdsClient, TIsdsClient)
public:
    static PureRef<TSnIsdsClient> Create() { return PureNew<TSnIsdsClient>(); }

    // Asked after a proxy's 407: the shell's proxy login dialog unless the
    // owner puts its own handler here; without a dialog the 407 is final.
    TProxyLoginHandler ProxyLogin = AskProxyLoginDialog;
    // Byte progress of the running request.
    std::function<void(bool download, qint64 maximum, qint64 position)> OnProgress;
    // The whole of one request, in milliseconds.
    int Timeout = 210000;

protected:
    TXmlDocument PostDocument(const TXmlDocument& request, const QString& url) override;
};

// The bytes of a request as they go: the single-quoted declaration, then the
// document's markup, all in UTF-8.
QByteArray IsdsRequestBody(const TXmlDocument& request);
// The answer's bytes as a document; EIsdsError naming the parser's reason
// when they are no well-formed XML.
TXmlDocument ParseIsdsAnswer(const QByteArray& bytes);
