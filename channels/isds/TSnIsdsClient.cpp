/*
 * Sends one XML request to the data-box service over HTTP and hands back the parsed reply.
 * PostDocument serialises the request once, repeats the POST while a proxy asks for a login and
 * one is supplied, and passes the final outcome to JudgeAnswer. Only an outcome that gets through
 * there has its body read by ParseIsdsAnswer.
 */
#include "channels/isds/TSnIsdsClient.h"

#include "channels/http/TSnHttpClient.h"
#include "channels/isds/IsdsErrors.h"
#include "filing/offices/ProxyLoginDialog.h"
#include "foundation/log/TPureLog.h"

namespace {

// The order decides which error is reported: SSL first, then the proxy's 407 and the box's 401,
// then other statuses, and the socket last.
void JudgeAnswer(const TSnHttpClient& client)
{
    if (client.SslError().Code != 0)
        RaiseIsdsSslError(client.SslError().Code, client.SslError().Text);
    const int status = client.ResultCode();
    if (status == 407)
        RaiseIsdsProxyError(status, client.ResultString());
    if (status == 401)
        RaiseIsdsLoginError(status, client.ResultString());
    // A SOAP fault comes as a 500 without a reason text; its body is read.
    const bool answered = status == 0 || status == 100 || status == 200
                          || (status == 500 && client.ResultString().isEmpty());
    // Status 0 counts as answered, so a request that ended without a status reaches the socket
    // check below. A 500 with a reason text is raised here.
    if (!answered)
        RaiseIsdsHttpError(status, client.ResultString());
    if (client.SocketError().Code != 0)
        RaiseIsdsSocketError(client.SocketError().Code, client.SocketError().Text);
}

} // namespace

void AskProxyLoginDialog(QString& userName, QString& password, bool& accepted, bool& remember)
{
    const TProxyLoginDialog& dialog = ProxyLoginDialogService.Find();
    // Set before the dialog runs, so it is the dialog's starting value, which the user may change.
    remember = true;
    accepted = dialog && dialog(userName, password, remember);
}

QByteArray IsdsRequestBody(const TXmlDocument& request)
{
    // Written once, straight after the declaration, without a text copy: an
    // attachment of some megabytes is most of the request.
    return request.SaveMarkupAfter(QByteArrayLiteral("<?xml version='1.0' encoding='utf-8'?>"));
}

TXmlDocument ParseIsdsAnswer(const QByteArray& bytes)
{
    // The bytes are decoded as UTF-8 whatever encoding their own declaration names.
    TXmlDocument document = TXmlDocument::Create();
    if (!document.LoadXml(QString::fromUtf8(bytes))) {
        const TXmlParseError& error = document.ParseError();
        RaiseIsdsParseError(error.Reason, error.ErrorCode, error.Line, error.LinePos);
    }
    return document;
}

TXmlDocument TSnIsdsClient::PostDocument(const TXmlDocument& request, const QString& url)
{
    const PureRef<TInetConnection> connection = InetConnectionService.Find();
    const PureRef<YIsdsLogin> login = GetLogin();
    const QByteArray body = IsdsRequestBody(request);
    TSnHttpClient client;
    client.Logger = GlobalLogger();
    client.Connection = connection.get();
    client.OnProgress = OnProgress;
    // Ends on any status but 407, without a connection object, or when AskProxyLogin returns
    // false.
    for (;;) {
        // Each round starts cleared, so the request's properties are set again inside the loop.
        client.Clear();
        client.MimeType = QStringLiteral("text/xml;charset=utf-8");
        client.UserAgent = QStringLiteral("Dokalis");
        client.Timeout = Timeout;
        client.UserName = login ? login->GetUserName() : QString();
        client.Password = login ? login->GetPassword() : QString();
        client.Body = body;
        client.HTTPMethod(QStringLiteral("POST"), url);
        if (client.ResultCode() == 407 && connection && AskProxyLogin(*connection, ProxyLogin))
            continue;
        break;
    }
    JudgeAnswer(client);
    return ParseIsdsAnswer(client.Document());
}
