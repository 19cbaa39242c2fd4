#pragma once

#include "store/TPvsSubmission.h"

// A stored filing taken out of the listing: read whole, sent by its kind's
// send action, and written back so that the listing sees what the exchange
// changed.

PureRef<YPvsSubmission> LoadStoredSubmission(YOldSubmissionHeader* header);
// In a transaction of its own, announced to the listings.
void SaveStoredSubmission(YPvsSubmission* submission);
// The kind's send action (checkFirst: check the document before sending),
// then the save.
void SendStoredSubmission(YPvsSubmission* submission, bool checkFirst);
