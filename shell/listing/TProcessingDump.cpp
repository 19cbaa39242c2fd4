/*
 * Reads the Storage=1 rows page by page and merges them with flow headings into one sorted list.
 * Load and ReloadAround check the change counters first and go through Reload, which replaces all
 * rows, when something moved; LoadMore continues from FNext, where the last Fetch stopped. An
 * empty FNext after a read means the end was reached, and FRead counts the rows read from the top,
 * so both must be updated together.
 */
#include "shell/listing/TProcessingDump.h"

#include "database/DbaseInterfaces.h"
#include "store/SubjectsManager.h"

#include <algorithm>
#include <limits>

namespace {

// The sort key of a row or heading. Headings take the largest int as their Id, which lifts them
// above the items of their flow.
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
    // Anything that is neither an item nor a heading sorts at the very top, level with the heading
    // of group 1.
    return {1, std::numeric_limits<int>::max()};
}

} // namespace

int TProcessingDump::CompareRows(YPureObject* a, YPureObject* b)
{
    const TWorkKey x = WorkKey(a);
    const TWorkKey y = WorkKey(b);
    // Group 1 wins whatever the Ids: key (1, 5) stands above (2, 9), although 9 is the newer Id.
    // Groups other than 1 are not told apart and sort together by Id.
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
    // Reading the text leaves the flag alone; it changes only in EndCelebration and Reload.
    if (FAllDone)
        return PureNew<TDumpEmptyInfo>(ProcessingDoneTitle, TDumpEmptyInfo::Finished, ProcessingText);
    return PureNew<TDumpEmptyInfo>(ProcessingTitle, TDumpEmptyInfo::Plain, ProcessingText);
}

int TProcessingDump::IndexOfPosition(bool anyRow, YPureObject* row)
{
    return IndexOfPositionIn(anyRow, row, CompareRows);
}

bool TProcessingDump::Load(int count, YDbaseTransaction* transaction)
{
    // Unchanged rows are enough when the end was read or FRead already covers count. With 300 rows
    // read and more left, a count of 200 reads nothing, while 500 reads everything again from the
    // top.
    if (!Changed(transaction) && (!FNext || count <= FRead))
        return EndCelebration();
    return Reload(count, transaction);
}

bool TProcessingDump::ReloadAround(YPureObject* position, int desiredCount, YDbaseTransaction* transaction,
                                   int downPart)
{
    if (!Changed(transaction))
        return EndCelebration();
    // The index is taken among the rows still held, before Reload replaces them. A position at
    // index 400 with a downPart of 50 makes the reload ask for 450 rows even if desiredCount is
    // 300.
    const int above = position ? IndexOfPosition(false, position) : 0;
    return Reload(std::max(desiredCount, above + downPart), transaction);
}

bool TProcessingDump::LoadMore(TDumpDirection direction, YDbaseTransaction* transaction)
{
    if (direction != TDumpDirection::Older || !FNext)
        return false;
    const PureRef<TSubmissionItemList> items = PureNew<TSubmissionItemList>();
    // Fetch advances a copy, so an exception during the read leaves FNext where it was and the
    // same page can be asked for again.
    std::optional<TWorkPosition> next = FNext;
    const int read = Fetch(PageSize, next, SubjectsManagerService.Get()->GetSubjects(transaction).get(), items.get(),
                           transaction);
    FNext = next;
    FRead += read;
    AddRows(items.get());
    return read > 0;
}

bool TProcessingDump::EndCelebration()
{
    // Answers the old flag while clearing it, so a second look without a change returns false.
    const bool allDone = FAllDone;
    FAllDone = false;
    return allDone;
}

bool TProcessingDump::Changed(YDbaseTransaction* transaction)
{
    const PureRef<YDbaseMonitor> monitor = transaction->GetMonitor();
    // The subjects matter as well: items are built from the subject list, and its size decides
    // whether the subject column shows.
    return monitor->HasChanged(FSubjectsSnapshot.get()) || monitor->HasChanged(FSubmissionsSnapshot.get());
}

int TProcessingDump::Fetch(int count, std::optional<TWorkPosition>& next, YImmutableSubjectList* subjects,
                           TSubmissionItemList* items, YDbaseTransaction* transaction)
{
    int read = 0;
    // Each pass reads one flow, and a short page leads on to the next. With a count of 300 and 120
    // outgoing rows, the first pass asks for 300 and gets 120, and the second asks for 180
    // incoming ones.
    while (next && read < count) {
        const int wanted = count - read;
        const PureRef<YDbaseCommand> command = transaction->NewCachedCommand(QueryKey);
        command->SetSql(TDbaseCommandKind::Query,
                        QStringLiteral("SELECT FIRST :Count #SubmissionFields FROM Submissions "
                                       "WHERE Storage=1 and Flow=:Flow and Id<=:UpToId ORDER BY Id DESC"));
        command->GetLiteral(QStringLiteral("SubmissionFields"))->SetRaw(TSubmissionItem::SubmissionFields());
        command->ParamByName(QStringLiteral("Count"))->SetAsInteger(wanted);
        command->ParamByName(QStringLiteral("Flow"))->SetAsInteger(int(next->Flow));
        command->ParamByName(QStringLiteral("UpToId"))->SetAsInteger(next->UpToId);
        command->Execute();
        const TSubmissionRowsRead rows = items->Load(command.get(), false, subjects, transaction);
        read += rows.Count;
        // A full page only shows that more rows may follow, so the flow is kept and the next read
        // starts just below the last Id. A flow that ends exactly at the page boundary is found
        // exhausted by a later read that returns no rows. The loop condition keeps wanted at 1 or
        // more, so a full page has a last row.
        if (rows.Count == wanted)
            next->UpToId = rows.Last->Id - 1;
        else if (next->Flow == TSubmissionFlow::Outgoing)
            next = TWorkPosition{TSubmissionFlow::Incoming, std::numeric_limits<int>::max()};
        else
            next.reset();
    }
    return read;
}

void TProcessingDump::AddRows(TSubmissionItemList* items)
{
    AddList(items);
    // A later page can continue a flow that already has its heading, so HasTitle prevents a second
    // one. The headings are appended after the items and reach their places only through the sort
    // below.
    for (const TSubmissionFlow flow : {TSubmissionFlow::Outgoing, TSubmissionFlow::Incoming})
        if (items->HasFlow(flow) && !HasTitle(flow))
            Add(PureNew<TDumpFlowTitle>(flow).get());
    SortByFunction(CompareRows);
}

bool TProcessingDump::HasTitle(TSubmissionFlow flow)
{
    for (int i = 0; i < GetCount(); ++i) {
        TDumpFlowTitle* title = nullptr;
        if (GetItem(i)->TryAsObject(title) && title->GetFlow() == flow)
            return true;
    }
    return false;
}

bool TProcessingDump::AllAccepted()
{
    // Without an item the answer is false, so a listing that was empty before is not taken for one
    // just finished.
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

bool TProcessingDump::Reload(int count, YDbaseTransaction* transaction)
{
    const PureRef<YDbaseMonitor> monitor = transaction->GetMonitor();
    const PureRef<YImmutableSubjectList> subjects = SubjectsManagerService.Get()->GetSubjects(transaction);
    const PureRef<TSubmissionItemList> items = PureNew<TSubmissionItemList>();
    std::optional<TWorkPosition> next = TWorkPosition{TSubmissionFlow::Outgoing, std::numeric_limits<int>::max()};
    const int read = Fetch(count, next, subjects.get(), items.get(), transaction);

    const PureRef<YDbaseConnection> connection = transaction->GetConnection();
    const QString connectionTag = connection ? connection->GetConnectGuid() : QString();
    // AllAccepted looks at the old rows, so this must come before Clear. The connection has to be
    // the same too, or switching to a database without work in progress would pass for finishing
    // the work.
    FAllDone = items->GetCount() == 0 && AllAccepted() && connectionTag == FConnectionTag;

    Clear();
    AddRows(items.get());
    FNext = next;
    FRead = read;
    FColumns = dcDefaultButton | (subjects->GetCount() > 1 ? dcSubject : 0);
    FSubjectsSnapshot = monitor->GetState(TDbaseTopic::SubjectsTable);
    FSubmissionsSnapshot = monitor->GetState(TDbaseTopic::SubmissionsTable);
    FConnectionTag = connectionTag;
    return true;
}
