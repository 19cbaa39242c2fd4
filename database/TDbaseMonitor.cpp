#include "database/TDbaseMonitor.h"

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
    , FCounters(PureNew<TPureIntegersByInteger>())
{
    const PureRef<YDbaseCommand> command = transaction->NewCachedCommand(GetChangesKey);
    command->SetSql(TDbaseCommandKind::Query, QStringLiteral("EXECUTE PROCEDURE GetChanges"));
    command->Execute();
    for (int topic = 0; topic < DbaseTopicCount; ++topic) {
        const QString name = DbaseTopicName(static_cast<TDbaseTopic>(topic));
        FCounters->SetValue(topic, command->FieldByName(name)->GetAsInteger());
    }
}

int TDbaseMonitor::Counter(TDbaseTopic topic)
{
    return FCounters->GetValue(static_cast<int>(topic));
}

bool TDbaseMonitor::HasChanged(YDbaseState* state)
{
    if (!state || state->GetSource() != FSource)
        return true;
    return Counter(state->GetTopic()) != state->GetCounter();
}

PureRef<YDbaseState> TDbaseMonitor::GetState(TDbaseTopic topic)
{
    return PureNew<TDbaseState>(topic, FSource, Counter(topic));
}
