#pragma once

#include "channels/isds/IsdsErrors.h"
#include "channels/isds/TSnIsdsClient.h"

// What the free-form filing's data-box work shares: its client, the check of
// an operation's status and the check of the user's rights.

// A client of the environment the program's build talks to, with the login.
PureRef<TSnIsdsClient> CreateGeneralIsdsClient(YIsdsLogin* login);

// The user of the login must be allowed to send, to see lists and receipts
// and to search boxes; otherwise a displayable error with the rights message.
void CheckGeneralIsdsRights(YIsdsClient* client);

// The rights message; the portal's name is a link only when its address is set.
QString GeneralIsdsRightsMessage();
