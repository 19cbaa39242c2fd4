/*
 * Builds the flow, tag and year nodes below a company's archive from the distinct values among its
 * rows in Submissions. A node's CreateChildren goes to its TArchiveLevels, which updates a cached
 * list and then either adds it to the tree or takes its single value down to the next level. Each
 * list's Update hands a statement and a node factory to UpdateBy, which queries only when the key
 * or the change state differs and merges the new nodes in. Counts and first items are therefore
 * meaningful only after Update. WalkSql builds the three statements once, when the constants are
 * initialized.
 */
#include "shell/navigation/FilterItems.h"

#include "database/DbaseInterfaces.h"
#include "foundation/object/NullValues.h"
#include "foundation/text/PureFormat.h"
#include "shell/listing/TGeneralDump.h"

#include <typeinfo>

namespace {

// A level's distinct values, read as a walk along an index that starts with
// the level's filter columns: each step asks for the smallest value beyond
// the last one, so that a level costs one index entry per value it lists
// rather than a read of every filing of the company. The engine bounds an
// index walk behind equal segments only by ">=", hence the steps' "+1" and
// the start of the next year.
struct TDistinctWalk
{
    QString Field;    // the output column
    QString Column;   // the indexed column whose smallest value is taken
    // Wraps the whole subquery, so for the years EXTRACT turns a step's smallest MasterTime into
    // its year; a NULL stays NULL.
    QString Value;    // the output value from that smallest value ("%1")
    QString Filter;   // the level's parameters
    // For the years the bound is a moment: after 2021 the step asks for MasterTime from
    // 2022-01-01, as 2021 years are added to the first moment of year 1.
    QString Beyond;   // the next step's bound, from the last value in Walk
    // Must not hold for NULL, or the recursion would not end. Both forms in use keep to that:
    // NULL<9999 is unknown, which WHERE rejects.
    QString Goes;     // whether there is a next step after the last value
    QString Index;
    // Brings its own leading space, since WalkSql appends it directly behind NOT NULL.
    QString Order;    // of the output; empty for the index's own order
};

// Joins the parts into a recursive query: the first SELECT yields the smallest value, the second
// the next one beyond it. MIN over no rows gives NULL, so a finished walk leaves a NULL row that
// stops the recursion and is dropped by the last SELECT. With flows 1 and 4 the rows are 1, then 4
// from Flow>=2, then NULL from Flow>=5, and the output is 1 and 4.
QString WalkSql(const TDistinctWalk& walk)
{
    // Navigation alone: an INDEX part would first gather every entry from the
    // bound to the end of the group, which grows with the table.
    const QString plan = QStringLiteral("PLAN (Submissions ORDER %1)").arg(walk.Index);
    // This arg fills %1 alone and leaves %2 open, to be filled below with the plain filter for the
    // first step and with the filter plus bound for the later ones.
    const QString smallest = QStringLiteral("SELECT MIN(%1) FROM Submissions WHERE %2").arg(walk.Column);
    // RDB$DATABASE has exactly one row, so the walk starts with one row even if the subquery finds
    // nothing.
    return QStringList{
        QStringLiteral("WITH RECURSIVE Walk (%1) AS (").arg(walk.Field),
        QStringLiteral("SELECT %1 FROM RDB$DATABASE")
            .arg(walk.Value.arg(QStringLiteral("(%1 %2)").arg(smallest.arg(walk.Filter), plan))),
        QStringLiteral("UNION ALL"),
        QStringLiteral("SELECT %1 FROM Walk WHERE %2)")
            .arg(walk.Value.arg(QStringLiteral("(%1 %2)")
                                    .arg(smallest.arg(walk.Filter + QStringLiteral(" and ") + walk.Beyond), plan)),
                 walk.Goes),
        QStringLiteral("SELECT %1 FROM Walk WHERE %1 IS NOT NULL%2").arg(walk.Field, walk.Order)}
        .join(QStringLiteral("\r\n"));
}

// The bound Flow>=Walk.Flow+1 relies on whole numbers: no value can lie between one flow and the
// next.
const TFilterItemList::TQuery FlowQuery{
    TDbaseTopic::FlowFilters, QStringLiteral("{97CDA6AA-A9C7-4CD2-B7C2-5B88A48EE0DA}"),
    WalkSql({QStringLiteral("Flow"), QStringLiteral("Flow"), QStringLiteral("%1"),
             QStringLiteral("SubjectId=:SubjectId and Storage=:Storage"), QStringLiteral("Flow>=Walk.Flow+1"),
             QStringLiteral("Walk.Flow IS NOT NULL"), QStringLiteral("IDXA_SUBMISSIONS_FILTERS"), QString()}),
    QStringLiteral("Flow")};

const TFilterItemList::TQuery TagQuery{
    TDbaseTopic::TagFilters, QStringLiteral("{50549452-3E78-4770-B96E-886590A44B0A}"),
    WalkSql({QStringLiteral("Tag"), QStringLiteral("Tag"), QStringLiteral("%1"),
             QStringLiteral("SubjectId=:SubjectId and Storage=:Storage and Flow=:Flow"),
             QStringLiteral("Tag>=Walk.Tag+1"), QStringLiteral("Walk.Tag IS NOT NULL"),
             QStringLiteral("IDXA_SUBMISSIONS_FILTERS"), QString()}),
    QStringLiteral("Tag")};

// The walk stops below the last year a timestamp can hold, whose next year
// has no first moment.
const TFilterItemList::TQuery YearQuery{
    TDbaseTopic::YearFilters, QStringLiteral("{503BB7D7-49F8-424D-9E61-8C3E3C0DCFAD}"),
    WalkSql({QStringLiteral("MasterYear"), QStringLiteral("MasterTime"), QStringLiteral("EXTRACT(YEAR FROM %1)"),
             QStringLiteral("SubjectId=:SubjectId and Storage=:Storage and Flow=:Flow and Tag=:Tag"),
             QStringLiteral("MasterTime>=DATEADD(Walk.MasterYear YEAR TO TIMESTAMP '0001-01-01 00:00:00')"),
             QStringLiteral("Walk.MasterYear<9999"),
             QStringLiteral("IDXA_SUBMISSIONS_FILTERTIME"), QStringLiteral(" ORDER BY MasterYear DESC")}),
    QStringLiteral("MasterYear")};

// Matched to params by position, so a level passes a prefix of these names: one value for flows,
// two for tags, three for years. A fourth value would index past the end.
const QStringList ParamNames{QStringLiteral("Storage"), QStringLiteral("Flow"), QStringLiteral("Tag")};

// Null for an empty list. TArchiveLevels asks only behind a count of 1 and so uses the result
// unchecked.
template <class I>
PureRef<I> FirstAs(TSummaryItemList* list)
{
    return list->GetCount() > 0 ? list->GetItem(0)->As<I>() : nullptr;
}

} // namespace

void TFilterItemList::UpdateBy(YImmutableSubject* subject, const QList<int>& params, YDbaseTransaction* transaction,
                               const TQuery& query, const std::function<PureRef<YSummaryItem>(int value)>& make)
{
    const PureRef<YDbaseMonitor> monitor = transaction->GetMonitor();
    // FSubject is null until the first query has run, so the first call never reaches HasChanged
    // with a null FState. The company is compared with idOnly false, more strictly than where
    // nodes are looked up by company.
    if (FSubject && subject->SameAs(FSubject.get(), false) && params == FParams && !monitor->HasChanged(FState.get()))
        return;
    const PureRef<YDbaseCommand> command = transaction->NewCachedCommand(query.CacheKey);
    command->SetSql(TDbaseCommandKind::Query, query.Sql);
    command->ParamByName(QStringLiteral("SubjectId"))->SetAsInteger(subject->GetId());
    for (int i = 0; i < params.size(); ++i)
        command->ParamByName(ParamNames[i])->SetAsInteger(params[i]);
    command->Execute();
    const PureRef<TSummaryItemList> items = PureNew<TSummaryItemList>();
    // The field is looked up once, when there is a row, and read again after each Next. Without
    // rows the merge below still runs, with an empty list, so that values gone from the table can
    // leave this one.
    if (!command->Eof()) {
        const PureRef<YDbaseVariable> value = command->FieldByName(query.Field);
        for (; !command->Eof(); command->Next())
            items->Add(make(value->GetAsInteger()).get());
    }
    // A node that the merge keeps also keeps its own cached levels and its dump.
    Merge(items.get());
    // The key is stored only after the query and the merge, so an exception from the query leaves
    // the old key and the next call asks again.
    FSubject = PureRef<YImmutableSubject>(subject);
    FParams = params;
    FState = monitor->GetState(query.Topic);
}

void TFlowItemList::Update(YImmutableSubject* subject, TSubmissionStorage storage, YDbaseTransaction* transaction)
{
    const PureRef<YImmutableSubject> company(subject);
    // The lambda refers to locals of this call, which is enough because UpdateBy calls make only
    // while it runs and does not store it.
    UpdateBy(subject, {int(storage)}, transaction, FlowQuery, [&](int value) -> PureRef<YSummaryItem> {
        return PureNew<TFlowItem>(company, storage, TSubmissionFlow(value));
    });
}

PureRef<YFlowItem> TFlowItemList::GetFirstFlow()
{
    return FirstAs<YFlowItem>(this);
}

void TTagItemList::Update(YImmutableSubject* subject, TSubmissionStorage storage, TSubmissionFlow flow,
                          YDbaseTransaction* transaction)
{
    const PureRef<YImmutableSubject> company(subject);
    UpdateBy(subject, {int(storage), int(flow)}, transaction, TagQuery, [&](int value) -> PureRef<YSummaryItem> {
        return PureNew<TTagItem>(company, storage, flow, TSubmissionTag(value));
    });
}

PureRef<YTagItem> TTagItemList::GetFirstTag()
{
    return FirstAs<YTagItem>(this);
}

void TYearItemList::Update(YImmutableSubject* subject, TSubmissionStorage storage, TSubmissionFlow flow,
                           TSubmissionTag tag, YDbaseTransaction* transaction)
{
    const PureRef<YImmutableSubject> company(subject);
    UpdateBy(subject, {int(storage), int(flow), int(tag)}, transaction, YearQuery,
             [&](int value) -> PureRef<YSummaryItem> { return PureNew<TYearItem>(company, storage, flow, tag, value); });
}

PureRef<YYearItem> TYearItemList::GetFirstYear()
{
    return FirstAs<YYearItem>(this);
}

// A company whose only flow has the tags 2 and 5 gets these two tag nodes directly; if that flow
// has a single tag too, its years are tried. No flows add nothing. The choice is made anew on each
// call, so a second flow brings the flow level back.
void TArchiveLevels::AppendFromFlows(YSummaryItemList* list, YImmutableSubject* subject, TSubmissionStorage storage,
                                     YDbaseTransaction* transaction)
{
    Flows->Update(subject, storage, transaction);
    if (Flows->GetCount() >= 2)
        list->AddList(Flows.get());
    else if (Flows->GetCount() == 1)
        AppendFromTags(list, subject, storage, Flows->GetFirstFlow()->GetFlow(), transaction);
}

void TArchiveLevels::AppendFromTags(YSummaryItemList* list, YImmutableSubject* subject, TSubmissionStorage storage,
                                    TSubmissionFlow flow, YDbaseTransaction* transaction)
{
    Tags->Update(subject, storage, flow, transaction);
    if (Tags->GetCount() >= 2)
        list->AddList(Tags.get());
    else if (Tags->GetCount() == 1)
        AppendYears(list, subject, storage, flow, Tags->GetFirstTag()->GetTag(), transaction);
}

void TArchiveLevels::AppendYears(YSummaryItemList* list, YImmutableSubject* subject, TSubmissionStorage storage,
                                 TSubmissionFlow flow, TSubmissionTag tag, YDbaseTransaction* transaction)
{
    Years->Update(subject, storage, flow, tag, transaction);
    // The chain ends here: with one year or none nothing is added, and there is no further level
    // to try.
    if (Years->GetCount() >= 2)
        list->AddList(Years.get());
}

TFilterItem::TFilterItem(PureRef<YImmutableSubject> subject, TSubmissionStorage storage, TSubmissionFlow flow,
                         TSubmissionTag tag, int year)
    : FSubject(std::move(subject))
    , FStorage(storage)
    , FFlow(flow)
    , FTag(tag)
    , FYear(year)
{
}

bool TFilterItem::IsSameItem(YSummaryItem* other, bool idOnly)
{
    TFilterItem* item = nullptr;
    // The class has to be compared besides the values: a flow node and the node of tag 0 below it
    // hold the same flow, tag 0 and NullInteger, and differ in type alone.
    if (!other || !other->TryAsObject(item) || typeid(*item) != typeid(*this))
        return false;
    return item->FSubject->SameAs(FSubject.get(), idOnly) && item->FStorage == FStorage && item->FFlow == FFlow
        && item->FTag == FTag && item->FYear == FYear;
}

PureRef<YDump> TFilterItem::GetDump()
{
    // Built on first use, not in the constructor, because GetCaption and CreateEmptyInfo are
    // virtual and belong to the derived node. Later calls return the same object.
    if (!FDump)
        FDump = PureNew<TGeneralDump>(GetCaption(), CreateEmptyInfo(), FSubject->GetId(), std::uint8_t(FStorage),
                                      std::uint8_t(FFlow), std::uint8_t(FTag), FYear);
    return FDump;
}

// Tag 0 and NullInteger fill the levels a flow node does not fix; they go to its dump and take
// part in IsSameItem.
TFlowItem::TFlowItem(PureRef<YImmutableSubject> subject, TSubmissionStorage storage, TSubmissionFlow flow)
    : TFilterItem(std::move(subject), storage, flow, TSubmissionTag(0), NullInteger)
{
}

QString TFlowItem::GetCaption()
{
    return FlowName(FFlow);
}

PureRef<YDumpEmptyInfo> TFlowItem::CreateEmptyInfo()
{
    return PureNew<TDumpEmptyInfo>(PureFormat(DumpEmptyTexts::CategoryTitle, {GetCaption()}), TDumpEmptyInfo::Plain,
                                   DumpEmptyTexts::FilterText);
}

// The flow is fixed, so this starts at its tags. A single tag puts its years directly below the
// flow, and a single tag with a single year leaves the flow without children.
void TFlowItem::CreateChildren(YSummaryItemList* list, YDbaseTransaction* transaction)
{
    FLevels.AppendFromTags(list, FSubject.get(), FStorage, FFlow, transaction);
}

TTagItem::TTagItem(PureRef<YImmutableSubject> subject, TSubmissionStorage storage, TSubmissionFlow flow,
                   TSubmissionTag tag)
    : TFilterItem(std::move(subject), storage, flow, tag, NullInteger)
{
}

QString TTagItem::GetCaption()
{
    return TagName(FTag);
}

PureRef<YDumpEmptyInfo> TTagItem::CreateEmptyInfo()
{
    return PureNew<TDumpEmptyInfo>(PureFormat(DumpEmptyTexts::CategoryTitle, {GetCaption()}), TDumpEmptyInfo::Plain,
                                   DumpEmptyTexts::FilterText);
}

void TTagItem::CreateChildren(YSummaryItemList* list, YDbaseTransaction* transaction)
{
    FLevels.AppendYears(list, FSubject.get(), FStorage, FFlow, FTag, transaction);
}

// The last level, hence no CreateChildren of its own. It is the one filter node with a real year
// instead of NullInteger.
TYearItem::TYearItem(PureRef<YImmutableSubject> subject, TSubmissionStorage storage, TSubmissionFlow flow,
                     TSubmissionTag tag, int year)
    : TFilterItem(std::move(subject), storage, flow, tag, year)
{
}

PureRef<YDumpEmptyInfo> TYearItem::CreateEmptyInfo()
{
    return PureNew<TDumpEmptyInfo>(PureFormat(DumpEmptyTexts::YearTitle, {FYear}), TDumpEmptyInfo::Plain,
                                   DumpEmptyTexts::FilterText);
}
