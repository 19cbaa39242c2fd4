/*
 * Holds the four texts of a submission channel and answers the static lookups from the shared list
 * SubmissionChannels() builds, so callers get the same objects on each call.
 */
#include "store/TSubmissionChannel.h"

#include "foundation/collections/PureBoxes.h"
#include "store/TSubmissionChannelList.h"

TSubmissionChannel::TSubmissionChannel(QString title, QString caption, QString description, QString id)
    : FTitle(std::move(title))
    , FCaption(std::move(caption))
    , FDescription(std::move(description))
    , FId(std::move(id))
{
}

PureRef<YSubmissionChannel> TSubmissionChannel::GetDefault()
{
    return SubmissionChannels()->GetItem(0);
}

PureRef<YImmutableSubmissionChannelList> TSubmissionChannel::GetAll()
{
    return SubmissionChannels();
}

PureRef<YSubmissionChannel> TSubmissionChannel::FromId(const QString& id)
{
    if (id == NullString)
        return nullptr;
    return SubmissionChannels()->FindById(id);
}

QString TSubmissionChannel::ToId(YSubmissionChannel* channel)
{
    // Reverses FromId: nil and NullString map to each other.
    return channel ? channel->GetId() : NullString;
}
