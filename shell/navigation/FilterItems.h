#pragma once

#include "database/Dbase.h"
#include "shell/listing/SubmissionNames.h"
#include "shell/navigation/TSummaryItem.h"
#include "store/SubmissionTypes.h"
#include "store/TSubject.h"

// The filter levels below a company's archive: the flows among its filings,
// below a flow the tags, below a tag the years. A level with one value is
// skipped for the level below it, and a lone year is not shown.

class YFlowItem : public virtual YSummaryItem
{
    PURE_INTERFACE("{7B1E5C2D-9A46-4F83-B0D1-6E2C8F4A3B95}")
public:
    virtual TSubmissionFlow GetFlow() = 0;
};

class YTagItem : public virtual YSummaryItem
{
    PURE_INTERFACE("{2D8F4A61-C3B7-4E95-8A02-5F1E9B6D7C34}")
public:
    virtual TSubmissionTag GetTag() = 0;
};

class YYearItem : public virtual YSummaryItem
{
    PURE_INTERFACE("{A94C3E17-5B28-4D6F-9E01-3C7B8F2D6A58}")
public:
    virtual int GetYear() = 0;
};

// A cached level: queried again only when its parameters change or the
// change counter of its topic moved.
class TFilterItemList : public TSummaryItemList
{
    PURE_CLASS(TFilterItemList, TSummaryItemList)
public:
    using TSummaryItemList::TSummaryItemList;

    struct TQuery
    {
        TDbaseTopic Topic;
        QString CacheKey;
        QString Sql;
        QString Field;
    };

protected:
    // params: the values after the company, as the statement's parameters
    // Storage, Flow and Tag take them, in that order. make: the node of a
    // row's value.
    void UpdateBy(YImmutableSubject* subject, const QList<int>& params, YDbaseTransaction* transaction,
                  const TQuery& query, const std::function<PureRef<YSummaryItem>(int value)>& make);

private:
    PureRef<YImmutableSubject> FSubject;
    QList<int> FParams;
    PureRef<YDbaseState> FState;
};

class TYearItemList : public TFilterItemList
{
    PURE_CLASS(TYearItemList, TFilterItemList)
public:
    using TFilterItemList::TFilterItemList;
    void Update(YImmutableSubject* subject, TSubmissionStorage storage, TSubmissionFlow flow, TSubmissionTag tag,
                YDbaseTransaction* transaction);
    PureRef<YYearItem> GetFirstYear();
    PureRef<TPureList> CreateSized(int capacity) override { return PureNew<TYearItemList>(capacity); }
};

class TTagItemList : public TFilterItemList
{
    PURE_CLASS(TTagItemList, TFilterItemList)
public:
    using TFilterItemList::TFilterItemList;
    void Update(YImmutableSubject* subject, TSubmissionStorage storage, TSubmissionFlow flow,
                YDbaseTransaction* transaction);
    PureRef<YTagItem> GetFirstTag();
    PureRef<TPureList> CreateSized(int capacity) override { return PureNew<TTagItemList>(capacity); }
};

class TFlowItemList : public TFilterItemList
{
    PURE_CLASS(TFlowItemList, TFilterItemList)
public:
    using TFilterItemList::TFilterItemList;
    void Update(YImmutableSubject* subject, TSubmissionStorage storage, YDbaseTransaction* transaction);
    PureRef<YFlowItem> GetFirstFlow();
    PureRef<TPureList> CreateSized(int capacity) override { return PureNew<TFlowItemList>(capacity); }
};

// The levels a node owns and the rules that pick the shown ones.
struct TArchiveLevels
{
    const PureRef<TFlowItemList> Flows = PureNew<TFlowItemList>();
    const PureRef<TTagItemList> Tags = PureNew<TTagItemList>();
    const PureRef<TYearItemList> Years = PureNew<TYearItemList>();

    // The flows, or with one flow its tags, or with one tag its years.
    void AppendFromFlows(YSummaryItemList* list, YImmutableSubject* subject, TSubmissionStorage storage,
                         YDbaseTransaction* transaction);
    // The tags of a flow, or with one tag its years.
    void AppendFromTags(YSummaryItemList* list, YImmutableSubject* subject, TSubmissionStorage storage,
                        TSubmissionFlow flow, YDbaseTransaction* transaction);
    // The years of a tag when there are two or more.
    void AppendYears(YSummaryItemList* list, YImmutableSubject* subject, TSubmissionStorage storage,
                     TSubmissionFlow flow, TSubmissionTag tag, YDbaseTransaction* transaction);
};

// The base of the filter nodes: a company, a storage and the values of the
// levels down to this one.
class TFilterItem : public TSummaryItem
{
    PURE_CLASS(TFilterItem, TSummaryItem)
public:
    // Same class, the same company by idOnly, and every value equal.
    bool IsSameItem(YSummaryItem* other, bool idOnly) override;
    PureRef<YDump> GetDump() override;

protected:
    TFilterItem(PureRef<YImmutableSubject> subject, TSubmissionStorage storage, TSubmissionFlow flow,
                TSubmissionTag tag, int year);
    virtual PureRef<YDumpEmptyInfo> CreateEmptyInfo() = 0;

    const PureRef<YImmutableSubject> FSubject;
    const TSubmissionStorage FStorage;
    const TSubmissionFlow FFlow;
    const TSubmissionTag FTag;
    const int FYear;
    TArchiveLevels FLevels;

private:
    PureRef<YDump> FDump;
};

class TFlowItem : public TFilterItem, public virtual YFlowItem
{
    PURE_CLASS(TFlowItem, TFilterItem, YFlowItem)
public:
    TFlowItem(PureRef<YImmutableSubject> subject, TSubmissionStorage storage, TSubmissionFlow flow);
    QString GetCaption() override;
    TSubmissionFlow GetFlow() override { return FFlow; }

protected:
    PureRef<YDumpEmptyInfo> CreateEmptyInfo() override;
    void CreateChildren(YSummaryItemList* list, YDbaseTransaction* transaction) override;
};

class TTagItem : public TFilterItem, public virtual YTagItem
{
    PURE_CLASS(TTagItem, TFilterItem, YTagItem)
public:
    TTagItem(PureRef<YImmutableSubject> subject, TSubmissionStorage storage, TSubmissionFlow flow, TSubmissionTag tag);
    QString GetCaption() override;
    TSubmissionTag GetTag() override { return FTag; }

protected:
    PureRef<YDumpEmptyInfo> CreateEmptyInfo() override;
    void CreateChildren(YSummaryItemList* list, YDbaseTransaction* transaction) override;
};

class TYearItem : public TFilterItem, public virtual YYearItem
{
    PURE_CLASS(TYearItem, TFilterItem, YYearItem)
public:
    TYearItem(PureRef<YImmutableSubject> subject, TSubmissionStorage storage, TSubmissionFlow flow, TSubmissionTag tag,
              int year);
    QString GetCaption() override { return QString::number(FYear); }
    int GetYear() override { return FYear; }

protected:
    PureRef<YDumpEmptyInfo> CreateEmptyInfo() override;
};
