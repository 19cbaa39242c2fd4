#pragma once

#include "shell/listing/TDump.h"

class YDbaseState;

// The work in progress of every company, read whole: flow 1 first under
// its heading, then flow 2 under its own, newest Id first within each.
class TProcessingDump : public TDump
{
    PURE_CLASS(TProcessingDump, TDump)
public:
    static inline const QString QueryKey = QStringLiteral("{6D0F8E2A-4B7C-4C19-A3E5-2F9B1D7C8E60}");

    bool IsSameAs(YDump* other) override;
    std::uint8_t GetColumns() override { return FColumns; }
    // Made anew: the finished text once the work in progress emptied with
    // every filing accepted, else the plain one.
    PureRef<YDumpEmptyInfo> GetEmptyInfo() override;
    int IndexOfPosition(bool anyRow, YPureObject* row) override;
    bool Load(int count, YDbaseTransaction* transaction) override;
    bool ReloadAround(YPureObject* position, int desiredCount, YDbaseTransaction* transaction,
                      int downPart) override;
    bool LoadMore(TDumpDirection, YDbaseTransaction*) override { return false; }

    // The work order: negative when a stands above b.
    static int CompareRows(YPureObject* a, YPureObject* b);

private:
    bool Reload(YDbaseTransaction* transaction);
    // Whether the rows held hold an item and every item is accepted.
    bool AllAccepted();

    std::uint8_t FColumns = 0;
    PureRef<YDbaseState> FSubjectsSnapshot;
    PureRef<YDbaseState> FSubmissionsSnapshot;
    QString FConnectionTag;
    bool FAllDone = false;
};
