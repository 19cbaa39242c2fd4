#pragma once

#include "foundation/collections/TPureList.h"

#include <functional>

// Walks the entries of a chained hash table in place: a list of buckets, each
// nil or a list of entries; buckets in index order, entries in bucket order.
// Bounds are read afresh at every step, like a list enumerator's. Beyond that,
// the entry handed out last may be removed before the next step without the
// entry behind it being skipped, so that a caller can drop entries while it
// walks (a set's RemoveAll of itself does exactly that).
class TPureBucketCursor
{
public:
    // Whether a bucket entry is still the entry handed out last, replaced by
    // an equal one or not; called only when the two are different objects.
    using TSameEntry = std::function<bool(YPureObject* entry, YPureObject* delivered)>;

    TPureBucketCursor(TPureList* buckets, TSameEntry sameEntry);

    // The next entry; nil at the end, and at every call after it.
    PureRef<YPureObject> Next();

private:
    // Where to go on in the current bucket after the caller had the last entry.
    void FollowChanges();

    PureRef<TPureList> FBuckets;
    TSameEntry FSameEntry;
    int FBucketIndex = 0;
    PureRef<TPureList> FBucket;
    int FPosition = 0;
    PureRef<YPureObject> FDelivered;
};
