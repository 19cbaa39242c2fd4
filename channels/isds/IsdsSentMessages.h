#pragma once

#include "channels/isds/TIsdsClient.h"
#include "foundation/text/DateTime.h"

// The message of a sending whose answer was lost (the connection dropped
// after the upload, the program was killed), as the sender's own list of
// sent messages holds it: the latest to the recipient with the subject,
// delivered since shortly before the sending began. Nil when the box holds
// none, so the filing did not arrive. A list the box refuses raises.
PureRef<YIsdsMessageEnvelope> FindSentMessage(YIsdsClient* client, TDateTime since, const QString& recipientId,
                                              const QString& annotation);
