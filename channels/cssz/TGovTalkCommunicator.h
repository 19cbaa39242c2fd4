#pragma once

#include "channels/TWaitClock.h"
#include "channels/cssz/TGovTalker.h"
#include "filing/offices/TCommunicator.h"

// Sends a social-security filing to the ČSSZ gateway and follows it with
// GovTalk messages until it is finished: the submission request, the polls
// until the result is there and the delete requests that close the
// transaction. A filing still in processing goes on from its phase (a
// status query). Where the gateway sends the next request is followed only
// to a configured gateway host over HTTPS.
class TGovTalkCommunicator : public TCommunicator
{
public:
    TGovTalkCommunicator();

    void Send(YPvsSubmission* submission) override;

    TGovTalker& Talker() { return FTalker; }
    TWaitClock Clock = TWaitClock::Steady();

private:
    // One request, tried again after the gateway's delay while it answers
    // with a recoverable error, three times at most.
    void Exchange();
    void ReportStepResult();
    // The gateway's delay, reported as progress that the host may abort.
    void Wait(int seconds);
    // The answer's next endpoint; EGovTalkParseError for one that is no
    // configured gateway host.
    QString NextEndPoint() const;

    TGovTalker FTalker;
};

// Registers the GovTalk channel, the ČSSZ office's setup and its answers.
void RegisterCsszChannel();
