#pragma once

#include "shell/listing/SubmissionItem.h"
#include "shell/listing/SubmissionNames.h"
#include "ui/listing/TDumpTitle.h"

#include <cstdint>

class YDbaseTransaction;

// The flags of GetColumns.
enum TDumpColumn : std::uint8_t {
    dcSubject = 0x01,       // the company of each filing
    dcDefaultButton = 0x02, // the row's default button
};

// The two ends of a listing, and the direction of a page towards them.
enum class TDumpDirection : std::uint8_t { Newer = 0, Older = 1 };

// The heading of a flow's rows in the work in progress.
class TDumpFlowTitle : public TDumpTitle
{
    PURE_CLASS(TDumpFlowTitle, TDumpTitle)
public:
    explicit TDumpFlowTitle(TSubmissionFlow flow) : TDumpTitle(FlowName(flow), 0), FFlow(flow) {}
    TSubmissionFlow GetFlow() const { return FFlow; }

private:
    const TSubmissionFlow FFlow;
};

// The heading above the rows of a year other than the newest shown.
class TDumpYearTitle : public TDumpTitle
{
    PURE_CLASS(TDumpYearTitle, TDumpTitle)
public:
    explicit TDumpYearTitle(int year) : TDumpTitle(QString::number(year), 1), FYear(year) {}
    int GetYear() const { return FYear; }

private:
    const int FYear;
};

// The rows a navigation node lists: listing items and headings, in the
// listing's order. The listing frame drives it; every call runs in the
// caller's transaction, and the rows are replaced only once a fetch has
// succeeded.
class YDump : public virtual YPureImmutableList
{
    PURE_INTERFACE("{E4B6D2C1-7A35-4F0E-9B8D-3C2A1F6E5D47}")
public:
    // An item (YSubmissionItem) or a heading (YDumpTitle).
    virtual PureRef<YPureObject> GetItem(int index) = 0;
    // Whether other shows the same listing, so the frame may keep its place.
    virtual bool IsSameAs(YDump* other) = 0;
    // TDumpColumn flags.
    virtual std::uint8_t GetColumns() = 0;
    virtual PureRef<YDumpEmptyInfo> GetEmptyInfo() = 0;
    // The index at which a remembered row stands now: the first row not
    // ordered before it, headings skipped unless anyRow. -1 when empty.
    virtual int IndexOfPosition(bool anyRow, YPureObject* row) = 0;
    // The first page of about count rows; true when the rows changed.
    virtual bool Load(int count, YDbaseTransaction* transaction) = 0;
    // A window of desiredCount rows, downPart of them from the remembered
    // row down, after the database changed; true when the rows changed.
    virtual bool ReloadAround(YPureObject* position, int desiredCount, YDbaseTransaction* transaction,
                              int downPart) = 0;
    // The next page towards an end; true when it fetched.
    virtual bool LoadMore(TDumpDirection direction, YDbaseTransaction* transaction) = 0;
    // -1 when no row is an item.
    virtual int FirstItemIndex() = 0;
    virtual int LastItemIndex() = 0;
};

class TDump : public TPureList, public virtual YDump
{
    PURE_CLASS(TDump, TPureList, YDump)
public:
    PureRef<YPureObject> GetItem(int index) override { return TPureList::GetItem(index); }
    int FirstItemIndex() override;
    int LastItemIndex() override;

protected:
    // order(a, b) is negative when a stands above b.
    int IndexOfPositionIn(bool anyRow, YPureObject* row, TPureCompareFunction order);
};

inline bool IsDumpItem(YPureObject* row)
{
    return row && row->Supports(YSubmissionItem::IID);
}
