#include "shell/listing/TProcessingDump.h"

#include "database/DbaseInterfaces.h"
#include "store/SubjectsManager.h"

#include <limits>

namespace {

struct TWorkKey
{
    int Group;
    int Id;
};

TWorkKey WorkKey(YPureObject* row)
{
    if (const PureRef<YSubmissionItem> item = row->TryAs<YSubmissionItem>())
        return {int(item->GetFlow()), item->GetId()};
    TDumpFlowTitle* title = nullptr;
    if (row->TryAsObject(title))
        return {int(title->GetFlow()), std::numeric_limits<int>::max()};
    return {1, std::numeric_limits<int>::max()};
}

} // namespace

int TProcessingDump::CompareRows(YPureObject* a, YPureObject* b)
{
    const TWorkKey x = WorkKey(a);
    const TWorkKey y = WorkKey(b);
    if ((x.Group == 1) != (y.Group == 1))
        return x.Group == 1 ? -1 : 1;
    if (x.Id != y.Id)
        return x.Id > y.Id ? -1 : 1;
    return 0;
}

bool TProcessingDump::IsSameAs(YDump* other)
{
    return other && other->IsInstanceOf<TProcessingDump>();
}

PureRef<YDumpEmptyInfo> TProcessingDump::GetEmptyInfo()
{
    using namespace DumpEmptyTexts;
    if (FAllDone)
        return PureNew<TDumpEmptyInfo>(ProcessingDoneTitle, TDumpEmptyInfo::Finished, ProcessingText);
    return PureNew<TDumpEmptyInfo>(ProcessingTitle, TDumpEmptyInfo::Plain, ProcessingText);
}

int TProcessingDump::IndexOfPosition(bool anyRow, YPureObject* row)
{
    return IndexOfPositionIn(anyRow, row, CompareRows);
}

bool TProcessingDump::Load(int, YDbaseTransaction* transaction)
{
    return Reload(transaction);
}

bool TProcessingDump::ReloadAround(YPureObject*, int, YDbaseTransaction* transaction, int)
{
    return Reload(transaction);
}

bool TProcessingDump::AllAccepted()
{
    bool anyItem = false;
    for (int i = 0; i < GetCount(); ++i) {
        const PureRef<YSubmissionItem> item = GetItem(i)->TryAs<YSubmissionItem>();
        if (!item)
            continue;
        if (item->GetState().StateClass != TSubmissionStateClass::Accepted)
            return false;
        anyItem = true;
    }
    return anyItem;
}

bool TProcessingDump::Reload(YDbaseTransaction* transaction)
{
    const PureRef<YDbaseMonitor> monitor = transaction->GetMonitor();
    if (!monitor->HasChanged(FSubjectsSnapshot.get()) && !monitor->HasChanged(FSubmissionsSnapshot.get())) {
        const bool allDone = FAllDone;
        FAllDone = false;
        return allDone;
    }
    const PureRef<YImmutableSubjectList> subjects = SubjectsManagerService.Get()->GetSubjects(transaction);
    const PureRef<YDbaseCommand> command = transaction->NewCachedCommand(QueryKey);
    command->SetSql(TDbaseCommandKind::Query, QStringLiteral("SELECT #SubmissionFields FROM Submissions WHERE Storage=1"));
    command->GetLiteral(QStringLiteral("SubmissionFields"))->SetRaw(TSubmissionItem::SubmissionFields());
    command->Execute();
    const PureRef<TSubmissionItemList> items = PureNew<TSubmissionItemList>();
    items->Load(command.get(), false, subjects.get(), transaction);

    const PureRef<YDbaseConnection> connection = transaction->GetConnection();
    const QString connectionTag = connection ? connection->GetConnectGuid() : QString();
    FAllDone = items->GetCount() == 0 && AllAccepted() && connectionTag == FConnectionTag;

    Clear();
    AddList(items.get());
    for (const TSubmissionFlow flow : {TSubmissionFlow::Outgoing, TSubmissionFlow::Incoming})
        if (items->HasFlow(flow))
            Add(PureNew<TDumpFlowTitle>(flow).get());
    SortByFunction(CompareRows);

    FColumns = dcDefaultButton | (subjects->GetCount() > 1 ? dcSubject : 0);
    FSubjectsSnapshot = monitor->GetState(TDbaseTopic::SubjectsTable);
    FSubmissionsSnapshot = monitor->GetState(TDbaseTopic::SubmissionsTable);
    FConnectionTag = connectionTag;
    return true;
}
