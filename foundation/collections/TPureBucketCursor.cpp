#include "foundation/collections/TPureBucketCursor.h"

TPureBucketCursor::TPureBucketCursor(TPureList* buckets, TSameEntry sameEntry)
    : FBuckets(buckets)
    , FSameEntry(std::move(sameEntry))
{
}

PureRef<YPureObject> TPureBucketCursor::Next()
{
    for (;;) {
        if (FBucket) {
            FollowChanges();
            if (FPosition < FBucket->GetCount()) {
                FDelivered = FBucket->GetItem(FPosition++);
                return FDelivered;
            }
            FBucket.Reset();
        }
        if (FBucketIndex >= FBuckets->GetCount())
            return {};
        if (const PureRef<YPureObject> bucket = FBuckets->GetItem(FBucketIndex++)) {
            FBucket = PureRef<TPureList>(bucket->AsObject<TPureList>());
            FPosition = 0;
        }
    }
}

void TPureBucketCursor::FollowChanges()
{
    if (!FDelivered)
        return;
    // Removing the delivered entry moved the ones behind it up by one. When
    // the bucket became shorter than that position, it ends there anyway.
    const int delivered = FPosition - 1;
    if (delivered < FBucket->GetCount()) {
        const PureRef<YPureObject> entry = FBucket->GetItem(delivered);
        if (entry != FDelivered && !FSameEntry(entry.get(), FDelivered.get()))
            --FPosition;
    }
    FDelivered.Reset();
}
