#pragma once

#include "database/DbaseInterfaces.h"
#include "database/Dbase.h"

#include <array>

// The change counter of one topic as it was read, and the connection opening
// that read it.
class TDbaseState : public TPureObject, public virtual YDbaseState
{
    PURE_CLASS(TDbaseState, TPureObject, YDbaseState)
public:
    TDbaseState(TDbaseTopic topic, QString source, int counter);

    TDbaseTopic GetTopic() override { return FTopic; }
    int GetCounter() override { return FCounter; }
    QString GetSource() override { return FSource; }
    // "SubmissionsTable=5 {source}"
    QString ToString() override;

private:
    const TDbaseTopic FTopic;
    const int FCounter;
    const QString FSource;
};

// The change counters as a transaction saw them when the monitor was made:
// the committed totals at the transaction's start plus its own changes.
class TDbaseMonitor : public TPureObject, public virtual YDbaseMonitor
{
    PURE_CLASS(TDbaseMonitor, TPureObject, YDbaseMonitor)
public:
    // Reads the counters at once, in transaction.
    TDbaseMonitor(YDbaseTransaction* transaction, QString source);

    bool HasChanged(YDbaseState* state) override;
    PureRef<YDbaseState> GetState(TDbaseTopic topic) override;

private:
    int Counter(TDbaseTopic topic);

    const QString FSource;
    std::array<int, DbaseTopicCount> FCounters{};
    // A state is a value: every row a listing reads in this transaction
    // keeps the same one of its topic.
    std::array<PureRef<YDbaseState>, DbaseTopicCount> FStates;
};
