/*
 * Looks for an earlier sending in the box's own list of sent messages, so that a filing need not
 * be uploaded twice. A refused list raises before the search starts, so nil means that the list
 * was read and held no match.
 */
#include "channels/isds/IsdsSentMessages.h"

#include "channels/isds/IsdsErrors.h"

namespace {

// The box stamps the message by its own clock, which may run behind ours.
constexpr double ClockMarginDays = 10.0 / (24 * 60);

} // namespace

PureRef<YIsdsMessageEnvelope> FindSentMessage(YIsdsClient* client, TDateTime since, const QString& recipientId,
                                              const QString& annotation)
{
    const PureRef<YIsdsMessagesFilter> filter = TIsdsMessagesFilter::Create();
    // The margin is 10 of a day's 1440 minutes: a sending begun at 12:00 asks for messages from
    // 11:50.
    filter->SetFromTime(since - ClockMarginDays);
    PureRef<YIsdsOperationStatus> status;
    PureRef<YIsdsMessageDescriptorList> sent;
    client->GetListOfSentMessages(filter.get(), status, sent);
    CheckIsdsStatus(status.get());
    PureRef<YIsdsMessageEnvelope> found;
    TDateTime foundTime = 0;
    for (int i = 0; i < sent->GetCount(); ++i) {
        const PureRef<YIsdsMessageDescriptor> message = sent->GetItem(i);
        const PureRef<YIsdsMessageEnvelope> envelope = message->GetEnvelope();
        if (envelope->GetRecipientId() != recipientId || envelope->GetAnnotation() != annotation)
            continue;
        const TDateTime time = message->GetStatusInfo()->GetDeliveryTime();
        // The first match is taken whatever its time, even 0; later ones replace it only when
        // strictly newer.
        if (!found || time > foundTime) {
            found = envelope;
            foundTime = time;
        }
    }
    return found;
}
