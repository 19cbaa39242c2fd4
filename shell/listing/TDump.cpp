/*
 * Finds rows in a listing by linear scans that tell items from headings with IsDumpItem.
 */
#include "shell/listing/TDump.h"

int TDump::FirstItemIndex()
{
    for (int i = 0; i < GetCount(); ++i)
        if (IsDumpItem(GetItem(i).get()))
            return i;
    return -1;
}

int TDump::LastItemIndex()
{
    for (int i = GetCount() - 1; i >= 0; --i)
        if (IsDumpItem(GetItem(i).get()))
            return i;
    return -1;
}

int TDump::IndexOfPositionIn(bool anyRow, YPureObject* row, TPureCompareFunction order)
{
    const int count = GetCount();
    if (count == 0)
        return -1;
    for (int i = 0; i < count; ++i) {
        const PureRef<YPureObject> present = GetItem(i);
        if (!anyRow && !IsDumpItem(present.get()))
            continue;
        // Relies on rows sorted by the same order. When every candidate stands above the
        // remembered row, the last one is answered, or -1 if only headings exist and they are
        // skipped.
        if (order(present.get(), row) >= 0)
            return i;
    }
    return anyRow ? count - 1 : LastItemIndex();
}
