#pragma once

#include "shell/listing/TDump.h"

#include <optional>

class YDbaseState;

// A filtered listing of the Submissions table (a company's archive, bin,
// flow, tag or year), read page by page by keyset over (MasterTime, Id),
// newest first, with a main heading while the newest row is loaded and a
// heading above each older year.
class TGeneralDump : public TDump
{
    PURE_CLASS(TGeneralDump, TDump)
public:
    static constexpr int PageSize = 300;
    // subjectId and year: NullInteger for all; storage, flow, tag: 0 for all.
    TGeneralDump(QString caption, PureRef<YDumpEmptyInfo> emptyInfo, int subjectId, std::uint8_t storage,
                 std::uint8_t flow, std::uint8_t tag, int year);

    bool IsSameAs(YDump* other) override;
    std::uint8_t GetColumns() override { return 0; }
    PureRef<YDumpEmptyInfo> GetEmptyInfo() override { return FEmptyInfo; }
    int IndexOfPosition(bool anyRow, YPureObject* row) override;
    bool Load(int count, YDbaseTransaction* transaction) override;
    bool ReloadAround(YPureObject* position, int desiredCount, YDbaseTransaction* transaction,
                      int downPart) override;
    bool LoadMore(TDumpDirection direction, YDbaseTransaction* transaction) override;
    QString GetDescription() override { return FCaption; }

    bool IsEndLoaded(TDumpDirection end) const { return FLoadedEnds & EndFlag(end); }
    // The WHERE condition of the filter; empty when nothing is filtered.
    QString FilterExpression() const;

    // The query of the rows beyond start towards an end, start itself
    // included unless strict; all of them without a count.
    static QString KeysetQuery(const QString& filterExpression, const TSubmissionRowKey& start,
                               TDumpDirection direction, bool strict, std::optional<int> count);

    // The listing's order: negative when a stands above b.
    static int CompareRows(YPureObject* a, YPureObject* b);

private:
    static std::uint8_t EndFlag(TDumpDirection end) { return std::uint8_t(1u << unsigned(end)); }
    // Replaces the rows, or adds items to those held, in the listing's order
    // with the headings.
    void MergeRows(YSubmissionItemList* items, bool replace);
    void TakeSnapshot(YDbaseTransaction* transaction);

    const QString FCaption;
    const PureRef<YDumpEmptyInfo> FEmptyInfo;
    const int FSubjectId;
    const std::uint8_t FStorage;
    const std::uint8_t FFlow;
    const std::uint8_t FTag;
    const int FYear;
    std::uint8_t FLoadedEnds = 0;
    PureRef<YDbaseState> FSnapshot;
    // The rows read so far, unknown ones included: the next pages start
    // beyond them.
    TSubmissionRowsRead FRead;
};
