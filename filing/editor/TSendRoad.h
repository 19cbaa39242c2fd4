#pragma once

#include "store/TPvsSubmission.h"
#include "store/TSubject.h"

class TOfficeFactory;

// The road of one filing from the listing or the editor to the
// communication window: the check of the document, the company's channel to
// the office (asked for once per company and office and stored), the data-box
// login or the user's certificate, the office's sending setup, then the
// exchange, repeated from the receipt as long as the user asks for it. Every
// refusal ends the road quietly after its message.
class TSendRoad
{
public:
    explicit TSendRoad(YPvsSubmission* submission);

    void Run(bool checkFirst);

private:
    // The office's company setting and the texts of its questions.
    struct TOfficeChoice
    {
        bool Social = false;
        QString FormsText;
        QString SystemName;
    };

    bool ConfirmErrors();
    bool PrepareChannel();
    TOfficeChoice Choice() const;
    PureRef<YSubject> CurrentCompany() const;
    TSendChannel ChooseSendingChannel(const TOfficeChoice& choice, YSubject* company) const;
    bool CheckDataBoxLogin(YSubject* company) const;
    bool CheckUserCertificate() const;
    bool CheckSendSetup(TOfficeFactory& office) const;
    // Whether a filing whose earlier sending ended without the authority's
    // answer is sent again.
    bool ConfirmSendingAgain() const;
    void Exchange();

    const PureRef<YPvsSubmission> FSubmission;
    TSendChannel FChannel = TSendChannel::Undecided;
};
