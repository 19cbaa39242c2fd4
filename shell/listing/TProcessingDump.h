#pragma once

#include "shell/listing/SubmissionItem.h"
#include "shell/listing/TDump.h"

#include <optional>

class YDbaseState;

// The work in progress of every company: flow 1 first under its heading,
// then flow 2 under its own, newest Id first within each. It is read from
// the top a page at a time, so that a long work in progress costs the start
// only its first screen; a reload reads again as far as the rows in view.
class TProcessingDump : public TDump
{
    PURE_CLASS(TProcessingDump, TDump)
public:
    static inline const QString QueryKey = QStringLiteral("{6D0F8E2A-4B7C-4C19-A3E5-2F9B1D7C8E60}");
    static constexpr int PageSize = 300;

    bool IsSameAs(YDump* other) override;
    std::uint8_t GetColumns() override { return FColumns; }
    // Made anew: the finished text once the work in progress emptied with
    // every filing accepted, else the plain one.
    PureRef<YDumpEmptyInfo> GetEmptyInfo() override;
    int IndexOfPosition(bool anyRow, YPureObject* row) override;
    bool Load(int count, YDbaseTransaction* transaction) override;
    bool ReloadAround(YPureObject* position, int desiredCount, YDbaseTransaction* transaction,
                      int downPart) override;
    // Only towards the older end: the rows are always read from the top.
    bool LoadMore(TDumpDirection direction, YDbaseTransaction* transaction) override;

    // The work order: negative when a stands above b.
    static int CompareRows(YPureObject* a, YPureObject* b);

private:
    // Where the next page starts: a flow and the highest Id still to read.
    struct TWorkPosition
    {
        TSubmissionFlow Flow;
        int UpToId;
    };

    // Whether the change counters moved since the last read.
    bool Changed(YDbaseTransaction* transaction);
    // A look that finds no change ends the celebration of an emptied
    // listing: true when it was on (the frame shows the plain text again).
    bool EndCelebration();
    // The first count rows, read afresh.
    bool Reload(int count, YDbaseTransaction* transaction);
    // Appends up to count rows from next on and moves next past them (none
    // once the end is read); answers the rows read, skipped ones included.
    static int Fetch(int count, std::optional<TWorkPosition>& next, YImmutableSubjectList* subjects,
                     TSubmissionItemList* items, YDbaseTransaction* transaction);
    // Adds the items with the headings of the flows that are new among them.
    void AddRows(TSubmissionItemList* items);
    bool HasTitle(TSubmissionFlow flow);
    // Whether the rows held hold an item and every item is accepted.
    bool AllAccepted();

    std::uint8_t FColumns = 0;
    PureRef<YDbaseState> FSubjectsSnapshot;
    PureRef<YDbaseState> FSubmissionsSnapshot;
    QString FConnectionTag;
    bool FAllDone = false;
    std::optional<TWorkPosition> FNext;
    int FRead = 0;
};
