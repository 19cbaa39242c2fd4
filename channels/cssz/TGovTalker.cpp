/*
 * Posts the current request to its endpoint and loads the answer into the response object. Send
 * goes online first if need be, repeats the post while a proxy wants a login and the user supplies
 * one, and turns a failed transfer into EGovTalkConnectError. Progress and login questions go out
 * through callbacks that may be unset.
 */
#include "channels/cssz/TGovTalker.h"

#include "channels/govtalk/GovTalkTypes.h"
#include "channels/http/TSnHttpClient.h"
#include "channels/http/TransferFailure.h"
#include "channels/inet/TInetConnection.h"
#include "foundation/log/TPureLog.h"

#include <QBuffer>
#include <algorithm>
#include <limits>

namespace {

int ProgressValue(qint64 value)
{
    // The transfer counts in 64 bits but the callback takes an int: 3000000000 becomes 2147483647
    // and a negative value 0.
    return static_cast<int>(std::clamp<qint64>(value, 0, std::numeric_limits<int>::max()));
}

} // namespace

void TGovTalker::Progress(const QString& text, int maximum, int position)
{
    if (OnProgress)
        OnProgress(text, maximum, position);
}

void TGovTalker::Send()
{
    TLogger* logger = GlobalLogger();
    const QString kindName = GovTalkMessageKindName(Request->Kind());
    TLogger::WriteFmt(logger, QStringLiteral("Send message %s begin."), kindName);
    const PureRef<TInetConnection> connection = InetConnectionService.Find();
    try {
        if (connection && !connection->IsConnected()) {
            Progress(QStringLiteral("Připojování k internetu"), 0, 0);
            connection->ConnectToInternet();
        }
        Progress(QStringLiteral("Připojování k serveru"), 0, 0);
        TSnHttpClient client;
        client.Logger = logger;
        client.Connection = connection.get();
        client.OnProgress = [this](bool download, qint64 maximum, qint64 position) {
            Progress(download ? QStringLiteral("Příjem odpovědi") : QStringLiteral("Odesílání požadavku"),
                     ProgressValue(maximum), ProgressValue(position));
        };
        client.MimeType = QStringLiteral("text/xml");
        client.Timeout = Timeout;
        client.KeepAlive = false;
        client.Status100 = true;
        // The message is built once, so every pass of the loop posts the same bytes; the body is
        // set again after each Clear.
        const QByteArray message = Request->BuildMessage();
        for (;;) {
            client.Clear();
            client.Body = message;
            client.HTTPMethod(QStringLiteral("POST"), Request->EndPoint());
            // 407 is HTTP's demand for a proxy login. Without a connection object nobody can be
            // asked, and the 407 goes on to JudgeTransfer, as it does when the login is declined.
            if (client.ResultCode() != 407 || !connection)
                break;
            const bool retry = AskProxyLogin(*connection, [this](QString& userName, QString& password,
                                                                 bool& accepted, bool& remember) {
                if (OnProxyLogin)
                    OnProxyLogin(userName, password, accepted, remember);
            });
            if (!retry)
                break;
        }
        // The transfer is judged before the document is parsed, so the body of a failed one never
        // reaches the response.
        if (const std::optional<TTransferFailure> failure = JudgeTransfer(client))
            throw EGovTalkConnectError::CreateWithDetails(failure->FriendlyText, failure->Details);
        QBuffer answer;
        answer.setData(client.Document());
        answer.open(QIODevice::ReadOnly);
        Response->LoadFromStream(answer);
    } catch (...) {
        // The connection is closed only on failure, which includes an answer that does not load;
        // after a success it is left as it is.
        if (connection)
            connection->DisconnectFromInternet();
        throw;
    }
    TLogger::WriteFmt(logger, QStringLiteral("Send message %s successfully end with response %s."),
                      kindName, GovTalkMessageKindName(Response->GetMessageKind()));
}
