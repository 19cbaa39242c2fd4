/*
 * Passes creation to registered makers: one for the setup, and for the communicator the data-box
 * or gateway one, by the channel chosen.
 */
#include "filing/cssz/TCsszOffice.h"

std::unique_ptr<TOfficeSetup> TCsszOffice::CreateSetup()
{
    return CsszOfficeSetupService.Get()();
}

std::unique_ptr<TCommunicator> TCsszOffice::CreateCommunicator(YPvsSubmission* submission)
{
    return CreateChannel(ChooseChannel(submission, &YImmutableSubject::GetSendChannel1), CsszIsdsCommunicatorService,
                         GovTalkCommunicatorService);
}
