#pragma once

#include <QString>
#include <optional>

class TSnHttpClient;

// Why an exchange of an authority channel failed: a Czech message for the
// user and an English one for experts. Each channel raises it as its own
// exception.
struct TTransferFailure
{
    QString FriendlyText;
    QString Details;
};

// The last request of the client judged in the channels' order: TLS, the
// proxy's 407, an HTTP status other than 0, 100 and 200 (a 500 without a
// reason phrase is how the authorities answer some refusals), a socket
// error. Nothing when an answer came.
std::optional<TTransferFailure> JudgeTransfer(const TSnHttpClient& client);
// An answer without a byte.
TTransferFailure EmptyAnswerFailure();
