#pragma once

#include "filing/offices/TOfficeFactory.h"

// The social-security office's setup (the ČSSZ encryption certificate) and
// channels belong to the channels, which register their makers at start.
inline TServiceSlot<TOfficeSetupMaker> CsszOfficeSetupService("No setup of the social-security office is registered.");
inline TServiceSlot<TCommunicatorMaker> CsszIsdsCommunicatorService(
    "No data-box channel of the social-security office is registered.");
inline TServiceSlot<TCommunicatorMaker> GovTalkCommunicatorService("No channel to the ČSSZ gateway is registered.");

// The social-security administration, "CSSZ": the office of the
// social-security kinds. Its filings go through a data box or the ČSSZ
// gateway.
class TCsszOffice : public TOfficeFactory
{
    PURE_CLASS(TCsszOffice, TOfficeFactory)
public:
    TCsszOffice() { FId = QStringLiteral("CSSZ"); }

    // The one instance, made on first request.
    static PureRef<TCsszOffice> Instance() { return GetOrCreateOffice<TCsszOffice>(); }

    std::unique_ptr<TOfficeSetup> CreateSetup() override;
    // As the company's setting for social-security forms says.
    std::unique_ptr<TCommunicator> CreateCommunicator(YPvsSubmission* submission) override;
};
