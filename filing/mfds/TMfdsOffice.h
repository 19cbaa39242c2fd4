#pragma once

#include "filing/offices/TOfficeFactory.h"

// The tax office's setup (its encryption certificate) and channels belong to
// the channels, which register their makers at start.
inline TServiceSlot<TOfficeSetupMaker> MfdsOfficeSetupService("No setup of the tax office is registered.");
inline TServiceSlot<TCommunicatorMaker> MfdsIsdsCommunicatorService(
    "No data-box channel of the tax office is registered.");
inline TServiceSlot<TCommunicatorMaker> EpoCommunicatorService("No EPO channel is registered.");

// The tax administration, "MFDS": the office of the tax kinds. Its filings go
// through a data box or the tax administration's EPO.
class TMfdsOffice : public TOfficeFactory
{
    PURE_CLASS(TMfdsOffice, TOfficeFactory)
public:
    TMfdsOffice() { FId = QStringLiteral("MFDS"); }

    // The one instance, made on first request.
    static PureRef<TMfdsOffice> Instance() { return GetOrCreateOffice<TMfdsOffice>(); }

    std::unique_ptr<TOfficeSetup> CreateSetup() override;
    // As the company's setting for tax forms says.
    std::unique_ptr<TCommunicator> CreateCommunicator(YPvsSubmission* submission) override;
};
