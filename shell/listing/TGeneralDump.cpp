/*
 * Keeps a listing of submissions, newest first, as a window onto the Submissions table that is
 * read piece by piece. Load reads from the newest row down, LoadMore adds a page at either end,
 * and ReloadAround rereads the neighbourhood of one row after a change. Each of them sets the
 * loaded ends and the range of keys read, then lets MergeRows rebuild the rows with their
 * headings. The ends must be set first, because MergeRows decides from them whether the caption is
 * shown. The snapshot taken after a full read tells later calls whether the table has changed.
 */
#include "shell/listing/TGeneralDump.h"

#include "database/DbaseInterfaces.h"
#include "database/TDbaseSqlPreprocessor.h"
#include "foundation/object/NullValues.h"
#include "store/SubjectsManager.h"

#include <limits>
#include <utility>

namespace {

// A row's place in the listing: the later time stands higher, and at equal times the greater id
// does.
struct TOrderKey
{
    TDateTime Time;
    qint64 Id;
};

// A year heading stands just above the items of its year, anything else but
// an item (the main heading) above everything.
TOrderKey OrderKey(YPureObject* row)
{
    if (const PureRef<YSubmissionItem> item = row->TryAs<YSubmissionItem>())
        return {item->GetMasterTime(), item->GetId()};
    // The heading gets the last millisecond of its year and an id near the top of the 32-bit
    // range: 2024 gives 2147482671. An item of that very millisecond with a smaller id therefore
    // still sorts below it.
    TDumpYearTitle* year = nullptr;
    if (row->TryAsObject(year))
        return {EncodeDateTime(year->GetYear(), 12, 31, 23, 59, 59, 999), qint64(year->GetYear()) + 2147480647};
    return {EncodeDateTime(3000, 1, 1), std::numeric_limits<int>::max()};
}

int YearOf(YSubmissionItem* item)
{
    return DateOf(item->GetMasterTime()).year();
}

const QString Lines = QStringLiteral("\r\n");

} // namespace

// Nothing is read here. NullInteger as subject or year, and zero as storage, flow or tag, mean
// that the listing isn't narrowed by that value.
TGeneralDump::TGeneralDump(QString caption, PureRef<YDumpEmptyInfo> emptyInfo, int subjectId, std::uint8_t storage,
                           std::uint8_t flow, std::uint8_t tag, int year)
    : FCaption(std::move(caption))
    , FEmptyInfo(std::move(emptyInfo))
    , FSubjectId(subjectId)
    , FStorage(storage)
    , FFlow(flow)
    , FTag(tag)
    , FYear(year)
{
}

// Negative when a stands above b, so sorting by it puts the newest first. It must agree with the
// ORDER BY of the queries, or MergeRows would have to sort what Load has read.
int TGeneralDump::CompareRows(YPureObject* a, YPureObject* b)
{
    const TOrderKey x = OrderKey(a);
    const TOrderKey y = OrderKey(b);
    if (x.Time != y.Time)
        return x.Time > y.Time ? -1 : 1;
    if (x.Id != y.Id)
        return x.Id > y.Id ? -1 : 1;
    return 0;
}

bool TGeneralDump::IsSameAs(YDump* other)
{
    TGeneralDump* dump = nullptr;
    if (!other || !other->TryAsObject(dump))
        return false;
    // A listing made without empty-listing texts is the same only as another
    // one without them.
    const bool sameEmptyInfo =
        FEmptyInfo ? FEmptyInfo->Equals(dump->FEmptyInfo.get()) : !dump->FEmptyInfo;
    return dump->GetColumns() == GetColumns() && dump->FCaption == FCaption && sameEmptyInfo
        && dump->FSubjectId == FSubjectId && dump->FStorage == FStorage && dump->FFlow == FFlow && dump->FTag == FTag;
}

// Searches by the same order the rows are kept in; headings have order keys too, so they can be
// compared with items.
int TGeneralDump::IndexOfPosition(bool anyRow, YPureObject* row)
{
    return IndexOfPositionIn(anyRow, row, CompareRows);
}

// Joins a condition for each value that is set: subject 5 and flow 2 alone give "SubjectId=5 and
// Flow=2". With nothing set the text is empty, which is why the queries keep their filter part in
// braces.
QString TGeneralDump::FilterExpression() const
{
    const PureRef<TDbaseSqlPreprocessor> preprocessor = PureNew<TDbaseSqlPreprocessor>();
    QStringList parts;
    const auto add = [&](const QString& part, const QString& name, int value) {
        parts << part;
        preprocessor->GetLiteral(name)->SetInteger(value);
    };
    if (FSubjectId != NullInteger)
        add(QStringLiteral("SubjectId=#SubjectId"), QStringLiteral("SubjectId"), FSubjectId);
    if (FStorage != 0)
        add(QStringLiteral("Storage=#Storage"), QStringLiteral("Storage"), FStorage);
    if (FFlow != 0)
        add(QStringLiteral("Flow=#Flow"), QStringLiteral("Flow"), FFlow);
    if (FTag != 0)
        add(QStringLiteral("Tag=#Tag"), QStringLiteral("Tag"), FTag);
    if (FYear != NullInteger)
        add(QStringLiteral("Extract(Year from MasterTime)=#Year"), QStringLiteral("Year"), FYear);
    preprocessor->SetText(parts.join(QStringLiteral(" and ")));
    return preprocessor->Process();
}

// Builds a query for the rows on one side of a start key, nearest first. Older from time T and id
// 40, strict, takes ids below 40 at T and every earlier time, descending. Newer runs ascending, so
// that FIRST cuts off the far rows and not the near ones; its rows thus come in reverse of the
// listing's order.
QString TGeneralDump::KeysetQuery(const QString& filterExpression, const TSubmissionRowKey& start,
                                  TDumpDirection direction, bool strict, std::optional<int> count)
{
    const PureRef<TDbaseSqlPreprocessor> preprocessor = PureNew<TDbaseSqlPreprocessor>(
        QStringList{QStringLiteral("SELECT {FIRST #Count} #SubmissionFields"), QStringLiteral("FROM Submissions"),
                    QStringLiteral("WHERE"), QStringLiteral("{(#FilterExpression) and}"),
                    QStringLiteral("((MasterTime = #StartMasterTime and Id #StartCompareSign #StartId) or "
                                   "(MasterTime #CompareSign #StartMasterTime))"),
                    QStringLiteral("ORDER BY MasterTime #Order, Id #Order")}
            .join(Lines));
    if (count)
        preprocessor->GetLiteral(QStringLiteral("Count"))->SetInteger(*count);
    preprocessor->GetLiteral(QStringLiteral("SubmissionFields"))->SetRaw(TSubmissionItem::SubmissionFields());
    preprocessor->GetLiteral(QStringLiteral("FilterExpression"))->SetRaw(filterExpression);
    preprocessor->GetLiteral(QStringLiteral("StartMasterTime"))->SetDateTime(start.MasterTime);
    preprocessor->GetLiteral(QStringLiteral("StartId"))->SetInteger(start.Id);
    const QString sign = direction == TDumpDirection::Older ? QStringLiteral("<") : QStringLiteral(">");
    preprocessor->GetLiteral(QStringLiteral("CompareSign"))->SetRaw(sign);
    // Only the id comparison gains the equals sign: without strict the start row itself is
    // included, but no other row.
    preprocessor->GetLiteral(QStringLiteral("StartCompareSign"))->SetRaw(strict ? sign : sign + u'=');
    preprocessor->GetLiteral(QStringLiteral("Order"))
        ->SetRaw(direction == TDumpDirection::Older ? QStringLiteral("DESC") : QStringLiteral("ASC"));
    return preprocessor->Process();
}

bool TGeneralDump::Load(int count, YDbaseTransaction* transaction)
{
    // A read is needed if the window doesn't reach the newest row, if more rows are wanted and
    // older ones may remain, or if the table has changed since the snapshot.
    const bool load = !IsEndLoaded(TDumpDirection::Newer)
        || (!IsEndLoaded(TDumpDirection::Older) && count > GetCount())
        || transaction->GetMonitor()->HasChanged(FSnapshot.get());
    if (!load)
        return false;
    const PureRef<YDbaseCommand> command = transaction->NewCachedCommand(QString());
    command->SetSql(TDbaseCommandKind::Query,
                    QStringList{QStringLiteral("SELECT FIRST :DesiredCount #SubmissionFields"),
                                QStringLiteral("FROM Submissions"), QStringLiteral("{WHERE #FilterExpression}"),
                                QStringLiteral("ORDER BY MasterTime DESC, Id DESC")}
                        .join(Lines));
    command->GetLiteral(QStringLiteral("SubmissionFields"))->SetRaw(TSubmissionItem::SubmissionFields());
    command->GetLiteral(QStringLiteral("FilterExpression"))->SetRaw(FilterExpression());
    command->ParamByName(QStringLiteral("DesiredCount"))->SetAsInteger(count);
    command->Execute();
    const PureRef<TSubmissionItemList> items = PureNew<TSubmissionItemList>();
    const TSubmissionRowsRead read =
        items->Load(command.get(), false, SubjectsManagerService.Get()->GetSubjects(transaction).get(), transaction);
    // Assigned, not added, since this read replaces the window and starts at the newest row. Asked
    // for 100 rows, 63 read mean the older end is reached too; exactly 100 leave it open until
    // LoadMore gets a short page.
    FLoadedEnds = EndFlag(TDumpDirection::Newer);
    if (read.Count < count)
        FLoadedEnds |= EndFlag(TDumpDirection::Older);
    FRead = read;
    MergeRows(items.get(), true);
    TakeSnapshot(transaction);
    return true;
}

// Leaves the snapshot as it was, so a change since the last full read is still noticed by the next
// Load or ReloadAround.
bool TGeneralDump::LoadMore(TDumpDirection direction, YDbaseTransaction* transaction)
{
    if (IsEndLoaded(direction))
        return false;
    const std::optional<TSubmissionRowKey>& start = direction == TDumpDirection::Older ? FRead.Oldest : FRead.Newest;
    if (!start)
        return false;
    const PureRef<YDbaseCommand> command = transaction->NewCachedCommand(QString());
    // Strict, because the start row is already in the listing and MergeRows doesn't remove
    // duplicates.
    command->SetSql(TDbaseCommandKind::Query, KeysetQuery(FilterExpression(), *start, direction, true, PageSize));
    command->Execute();
    const PureRef<TSubmissionItemList> items = PureNew<TSubmissionItemList>();
    const TSubmissionRowsRead read =
        items->Load(command.get(), false, SubjectsManagerService.Get()->GetSubjects(transaction).get(), transaction);
    if (read.Count < PageSize)
        FLoadedEnds |= EndFlag(direction);
    FRead.Include(read);
    MergeRows(items.get(), false);
    return true;
}

bool TGeneralDump::ReloadAround(YPureObject* position, int desiredCount, YDbaseTransaction* transaction,
                                int downPart)
{
    if (!transaction->GetMonitor()->HasChanged(FSnapshot.get()))
        return false;
    const int index = IndexOfPosition(false, position);
    if (index < 0) {
        // With no end marked as loaded, Load can't return early.
        FLoadedEnds = 0;
        return Load(desiredCount, transaction);
    }
    const PureRef<YSubmissionItem> start = GetItem(index)->As<YSubmissionItem>();
    const TSubmissionRowKey key{start->GetMasterTime(), start->GetId()};
    const QString filter = FilterExpression();
    const PureRef<YDbaseCommand> command = transaction->NewCachedCommand(QString());
    command->SetSql(TDbaseCommandKind::Query,
                    QStringList{QStringLiteral("SELECT #SubmissionFields"), QStringLiteral("FROM SubmissionsRange("),
                                QString(), QStringLiteral("#DownQuery,"), QString(), QStringLiteral("#UpQuery,"),
                                QString(), QStringLiteral("#DesiredCount, #DownPart)")}
                        .join(Lines));
    command->GetLiteral(QStringLiteral("SubmissionFields"))->SetRaw(TSubmissionItem::SubmissionFields());
    // The down query includes the start row and the up query leaves it out, so it is read once.
    // Both are passed as string values, not as raw SQL.
    command->GetLiteral(QStringLiteral("DownQuery"))
        ->SetString(KeysetQuery(filter, key, TDumpDirection::Older, false, std::nullopt));
    command->GetLiteral(QStringLiteral("UpQuery"))
        ->SetString(KeysetQuery(filter, key, TDumpDirection::Newer, true, std::nullopt));
    command->GetLiteral(QStringLiteral("DesiredCount"))->SetInteger(desiredCount);
    command->GetLiteral(QStringLiteral("DownPart"))->SetInteger(downPart);
    command->Execute();
    const PureRef<YImmutableSubjectList> subjects = SubjectsManagerService.Get()->GetSubjects(transaction);
    const PureRef<TSubmissionItemList> items = PureNew<TSubmissionItemList>();
    // Two calls read the same command in turn, the down part first, so its count must be checked
    // before the rest is included. With 100 desired and a down part of 60, 45 rows mean the older
    // end is reached; 30 more make 75, so the newer end is reached too.
    TSubmissionRowsRead read = items->Load(command.get(), true, subjects.get(), transaction);
    std::uint8_t ends = 0;
    if (read.Count < downPart)
        ends |= EndFlag(TDumpDirection::Older);
    read.Include(items->Load(command.get(), false, subjects.get(), transaction));
    if (read.Count < desiredCount)
        ends |= EndFlag(TDumpDirection::Newer);
    FLoadedEnds = ends;
    FRead = read;
    MergeRows(items.get(), true);
    TakeSnapshot(transaction);
    return true;
}

void TGeneralDump::MergeRows(YSubmissionItemList* items, bool replace)
{
    const PureRef<TPureList> rows = PureNew<TPureList>();
    // Old headings are dropped here and made anew below, as added rows can shift where they
    // belong.
    if (!replace)
        for (int i = 0; i < GetCount(); ++i)
            if (const PureRef<YPureObject> row = GetItem(i); IsDumpItem(row.get()))
                rows->Add(row.get());
    rows->AddList(items);
    // Rows read by one statement come in listing order already: checking
    // costs a comparison a row, sorting them again several.
    bool ordered = true;
    for (int i = 1; ordered && i < rows->GetCount(); ++i)
        ordered = CompareRows(rows->GetItem(i - 1).get(), rows->GetItem(i).get()) <= 0;
    if (!ordered)
        rows->SortByFunction(CompareRows);
    // The kept rows are held in the separate list by now, so clearing doesn't lose them. Without
    // items the listing stays empty, with no caption either.
    Clear();
    if (rows->GetCount() == 0)
        return;
    EnsureCapacity(rows->GetCount() + 8);
    if (IsEndLoaded(TDumpDirection::Newer))
        Add(PureNew<TDumpTitle>(FCaption, 0).get());
    // The first item's year gets no heading of its own: items of 2024, 2024 and 2022 get one
    // heading, 2022, above the third.
    int year = YearOf(rows->GetItem(0)->As<YSubmissionItem>().get());
    for (int i = 0; i < rows->GetCount(); ++i) {
        const PureRef<YSubmissionItem> item = rows->GetItem(i)->As<YSubmissionItem>();
        if (const int itemYear = YearOf(item.get()); itemYear != year) {
            Add(PureNew<TDumpYearTitle>(itemYear).get());
            year = itemYear;
        }
        Add(item.get());
    }
}

void TGeneralDump::TakeSnapshot(YDbaseTransaction* transaction)
{
    FSnapshot = transaction->GetMonitor()->GetState(TDbaseTopic::SubmissionsTable);
}
