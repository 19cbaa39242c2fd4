/*
 * Reads the change counters of all topics once, in the constructor, and later answers from that
 * copy without asking the database again. GetState hands out a topic's counter together with the
 * source; a later monitor's HasChanged compares such a state with its own counters.
 */
#include "database/TDbaseMonitor.h"

#include "foundation/object/NullValues.h"

namespace {

const QString GetChangesKey = QStringLiteral("{20A54535-7DBF-4CEE-8A08-1A86D44F28B1}");

} // namespace

TDbaseState::TDbaseState(TDbaseTopic topic, QString source, int counter)
    : FTopic(topic)
    , FCounter(counter)
    , FSource(std::move(source))
{
}

QString TDbaseState::ToString()
{
    return PureFormat(QStringLiteral("%s=%d %s"), DbaseTopicName(FTopic), FCounter, FSource);
}

TDbaseMonitor::TDbaseMonitor(YDbaseTransaction* transaction, QString source)
    : FSource(std::move(source))
{
    const PureRef<YDbaseCommand> command = transaction->NewCachedCommand(GetChangesKey);
    command->SetSql(TDbaseCommandKind::Query, QStringLiteral("EXECUTE PROCEDURE GetChanges"));
    command->Execute();
    // The columns are found by topic name, so GetChanges has to return one for each topic.
    for (int topic = 0; topic < DbaseTopicCount; ++topic) {
        const QString name = DbaseTopicName(static_cast<TDbaseTopic>(topic));
        FCounters[static_cast<std::size_t>(topic)] = command->FieldByName(name)->GetAsInteger();
    }
}

int TDbaseMonitor::Counter(TDbaseTopic topic)
{
    const int index = static_cast<int>(topic);
    return index >= 0 && index < DbaseTopicCount ? FCounters[static_cast<std::size_t>(index)] : NullInteger;
}

bool TDbaseMonitor::HasChanged(YDbaseState* state)
{
    // Counters of different sources are not comparable: a state with counter 5 from another source
    // is changed even when the counter here is 5.
    if (!state || state->GetSource() != FSource)
        return true;
    // Any difference counts, a lower counter too.
    return Counter(state->GetTopic()) != state->GetCounter();
}

PureRef<YDbaseState> TDbaseMonitor::GetState(TDbaseTopic topic)
{
    const int index = static_cast<int>(topic);
    if (index < 0 || index >= DbaseTopicCount)
        return PureNew<TDbaseState>(topic, FSource, NullInteger);
    // A reference to the slot, so the state made on the first request is stored for the next ones.
    PureRef<YDbaseState>& state = FStates[static_cast<std::size_t>(index)];
    if (!state)
        state = PureNew<TDbaseState>(topic, FSource, Counter(topic));
    return state;
}
