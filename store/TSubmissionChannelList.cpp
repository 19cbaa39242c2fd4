/*
 * Builds the program's fixed list of channels on first use and serves typed access to it.
 * BuildSubmissionChannels fills a list from a constant table and freezes it; SubmissionChannels
 * keeps that one list for the whole run.
 */
#include "store/TSubmissionChannelList.h"

PureRef<YImmutableSubmissionChannelList> TSubmissionChannelList::GetAll()
{
    return SubmissionChannels();
}

PureRef<YSubmissionChannel> TSubmissionChannelList::GetItem(int index)
{
    // The qualified call reaches the base class; plain GetItem would call this method again
    // without end.
    const PureRef<YPureObject> item = TPureList::GetItem(index);
    return item ? item->As<YSubmissionChannel>() : nullptr;
}

PureRef<YSubmissionChannel> TSubmissionChannelList::FindById(const QString& id)
{
    for (int i = 0; i < GetCount(); ++i) {
        PureRef<YSubmissionChannel> channel = GetItem(i);
        if (channel && channel->GetId() == id)
            return channel;
    }
    return nullptr;
}

PureRef<YImmutableSubmissionChannelList> TSubmissionChannelList::ToImmutable()
{
    Freeze();
    return PureRef<YImmutableSubmissionChannelList>(this);
}

PureRef<TPureList> TSubmissionChannelList::CreateSized(int capacity)
{
    return PureNew<TSubmissionChannelList>(capacity);
}

PureRef<YImmutableSubmissionChannelList> BuildSubmissionChannels()
{
    struct TChannelTexts
    {
        const char* Title;
        const char* Caption;
        const char* Description;
        const char* Id;
    };
    // The order counts: TSubmissionChannel::GetDefault takes item 0. An Id is what the Channel
    // column holds, so rows written with an Id that is changed here would read back with no
    // channel.
    static constexpr TChannelTexts Channels[] = {
        {"Datové schránky", "Datové schránky", "podání formulářů a dokumentů bez nutnosti elektronického podpisu",
         "ISDS"},
        {"Systém Daňové správy EPO", "EPO", "podání daňových formulářů pomocí elektronického podpisu", "EPO"},
        {"Systém Správy sociálního zabezpečení VREP", "VREP",
         "podání sociálních formulářů pomocí elektronického podpisu", "VREP"},
    };
    const PureRef<TSubmissionChannelList> list = PureNew<TSubmissionChannelList>();
    for (const TChannelTexts& channel : Channels)
        list->Add(PureNew<TSubmissionChannel>(QString::fromUtf8(channel.Title), QString::fromUtf8(channel.Caption),
                                              QString::fromUtf8(channel.Description), QString::fromUtf8(channel.Id))
                      .get());
    return list->ToImmutable();
}

const PureRef<YImmutableSubmissionChannelList>& SubmissionChannels()
{
    // A local static is built on the first call, so it does not depend on the order in which
    // source files initialise their globals.
    static const PureRef<YImmutableSubmissionChannelList> channels = BuildSubmissionChannels();
    return channels;
}
