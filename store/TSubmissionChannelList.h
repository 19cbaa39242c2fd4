#pragma once

#include "foundation/collections/TPureList.h"
#include "store/TSubmissionChannel.h"

class YImmutableSubmissionChannelList : public virtual YPureImmutableList
{
    PURE_INTERFACE("{5961E38F-96D0-40AE-B876-2EAF21BBF57B}")
public:
    virtual PureRef<YSubmissionChannel> GetItem(int index) = 0;
    // Exact identifier, letter case included; nil when no channel has it.
    virtual PureRef<YSubmissionChannel> FindById(const QString& id) = 0;
};

class YSubmissionChannelList : public virtual YPureList, public virtual YImmutableSubmissionChannelList
{
    PURE_INTERFACE("{67DCC14F-BF49-44BB-8850-75C96BB88BC3}")
public:
    // Freezes the list.
    virtual PureRef<YImmutableSubmissionChannelList> ToImmutable() = 0;
};

class TSubmissionChannelList : public TPureList, public virtual YSubmissionChannelList
{
    PURE_CLASS(TSubmissionChannelList, TPureList, YSubmissionChannelList, YImmutableSubmissionChannelList)
public:
    using TPureList::TPureList;

    // The program's channels.
    static PureRef<YImmutableSubmissionChannelList> GetAll();

    PureRef<YSubmissionChannel> GetItem(int index) override;
    PureRef<YSubmissionChannel> FindById(const QString& id) override;
    PureRef<YImmutableSubmissionChannelList> ToImmutable() override;

    PureRef<TPureList> CreateSized(int capacity) override;
};

// A new, frozen list of the data boxes, EPO and VREP, in this order.
PureRef<YImmutableSubmissionChannelList> BuildSubmissionChannels();
// The list built on the first call, the same list and objects for the whole
// run. GUI thread only.
const PureRef<YImmutableSubmissionChannelList>& SubmissionChannels();
