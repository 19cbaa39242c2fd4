/*
 * Picks the channel by the company's second send-channel setting, unless the filing is already in
 * progress, and lets registered makers build it.
 */
#include "filing/mfds/TMfdsOffice.h"

std::unique_ptr<TOfficeSetup> TMfdsOffice::CreateSetup()
{
    return MfdsOfficeSetupService.Get()();
}

std::unique_ptr<TCommunicator> TMfdsOffice::CreateCommunicator(YPvsSubmission* submission)
{
    return CreateChannel(ChooseChannel(submission, &YImmutableSubject::GetSendChannel2), MfdsIsdsCommunicatorService,
                         EpoCommunicatorService);
}
