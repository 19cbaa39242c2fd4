#pragma once

#include "filing/offices/TCommunicator.h"

#include <QByteArray>

class TSnHttpClient;
class TInetConnection;

// Sends a tax filing to the tax administration's EPO in one synchronous
// exchange: a connection test, the form zipped and signed with the user's
// certificate, one HTTPS post and the signed answer kept with the filing.
// The answer is final: the filing ends Finished, accepted when the answer
// reports no error.
class TEpoCommunicator : public TCommunicator
{
public:
    void Send(YPvsSubmission* submission) override;

    // The whole of one request, in milliseconds.
    int Timeout = 210000;

private:
    QByteArray SignForm(YPvsSubmission* submission);
    // Posts body to the EPO, following its redirects and the proxy's login;
    // answers the answer's bytes or raises EEpoCommunicationError.
    QByteArray EpoRequest(const QByteArray& body);
    QByteArray PostFollowing(TSnHttpClient& client, TInetConnection* connection, const QByteArray& body);
};

// Registers the EPO channel and the reader of the tax office's answers.
void RegisterEpoChannel();
