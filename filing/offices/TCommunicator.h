#pragma once

#include "foundation/object/TServiceSlot.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

class YPvsSubmission;

// The picture of a step in the host's step list; steps of the heading and
// below it are indented.
enum class TStepImage : std::uint8_t {
    ConnectionTest = 0,
    // "Elektronické podání %s" with the kind's short title.
    Heading = 1,
    // Signing, and for the authorities that want it encrypting, the form.
    Signing = 2,
    Sending = 3,
    StatusCheck = 4,
    FinishingTransaction = 5,
};

// One way of handing a filing to an authority (EPO, the ČSSZ gateway, a data
// box). The office chooses and makes the channel, the host hooks the events,
// calls Send once and frees it. Everything runs on the GUI thread; the host
// pumps events inside its handlers, and a handler raises EAbort when the user
// asked to abort at a point that allows it. A channel never catches EAbort.
class TCommunicator
{
public:
    // A step begins; canAbort tells the host whether it may abort here.
    using TStepBeginEvent =
        std::function<void(TCommunicator* sender, const QString& text, TStepImage image, bool canAbort)>;
    // Progress within the current step: position of maximum.
    using TProgressEvent = std::function<void(TCommunicator* sender, const QString& text, int maximum,
                                              int position, bool canAbort)>;
    // The current step ended; text is its outcome.
    using TStepEndEvent = std::function<void(TCommunicator* sender, const QString& text, bool canAbort)>;
    // The proxy refused the request (HTTP 407). The handler may change the
    // login, sets accepted to retry with it and remember to keep it in the
    // settings.
    using TProxyLoginEvent = std::function<void(TCommunicator* sender, QString& userName, QString& password,
                                                bool& accepted, bool& remember)>;
    // The filing is about to leave the machine over the named channel
    // (TSubmissionSending): the host stores that it is being sent before
    // the channel goes on, and a failure to store it stops the sending.
    using TUploadEvent = std::function<void(TCommunicator* sender, const QString& channel)>;

    TCommunicator() = default;
    TCommunicator(const TCommunicator&) = delete;
    TCommunicator& operator=(const TCommunicator&) = delete;
    virtual ~TCommunicator() = default;

    // The whole exchange. Returns when it is complete for now, with the
    // filing's phase, request and answer updated in memory (the caller
    // stores the filing; the data-box channel stores it itself as soon as
    // the box holds the message); raises a displayable exception with a
    // Czech message on any failure the user must see.
    virtual void Send(YPvsSubmission* submission) = 0;

    TStepBeginEvent OnStepBegin;
    TProgressEvent OnProgress;
    TStepEndEvent OnStepEnd;
    TProxyLoginEvent OnProxyLogin;
    TUploadEvent OnUpload;

protected:
    // Each calls its handler when one is set and does nothing otherwise.
    void DoStepBegin(const QString& text, TStepImage image, bool canAbort);
    void DoProgress(const QString& text, int maximum, int position, bool canAbort);
    void DoStepEnd(const QString& text, bool canAbort);
    // Accepted and remember start false, so without a handler the channel
    // gives up with its proxy error.
    void DoProxyLogin(QString& userName, QString& password, bool& accepted, bool& remember);
    void DoUpload(const QString& channel);
};

// Makes one channel. The channels live above the filing framework and
// register their makers at start.
using TCommunicatorMaker = std::function<std::unique_ptr<TCommunicator>()>;
