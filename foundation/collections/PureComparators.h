#pragma once

#include "foundation/object/TPureObject.h"

#include <cstdint>
#include <functional>

enum TPureSortOrder : std::uint8_t { soAscending = 0, soDescending = 1 };

// Ordering for sorting: negative when a sorts before b, 0 when equal, positive
// when after.
class YPureComparator : public virtual YPureObject
{
    PURE_INTERFACE("{4DBE8816-412F-4D1B-8867-366ABA4F0755}")
public:
    virtual int Compare(YPureObject* a, YPureObject* b) = 0;
};

class YPureEqualityComparator : public virtual YPureObject
{
    PURE_INTERFACE("{AE2FDB30-02C5-4EBE-8310-89BC677E4646}")
public:
    using YPureObject::Equals;
    virtual bool Equals(YPureObject* a, YPureObject* b) = 0;
};

// Items that the comparator finds equal must get equal hashes from it:
// dictionaries and sets rely on that. Hash never receives nil.
class YPureHashEqualityComparator : public virtual YPureEqualityComparator
{
    PURE_INTERFACE("{EA275DCA-ADD7-44AD-8964-688BE9EDD3D5}")
public:
    using YPureObject::Hash;
    virtual int Hash(YPureObject* item) = 0;
};

using TPureCompareFunction = int (*)(YPureObject* a, YPureObject* b);
// A compare method bound to its object.
using TPureCompareMethod = std::function<int(YPureObject* a, YPureObject* b)>;

// A compare function or method; descending order negates its results.
class TPureFunctionComparator : public TPureObject, public virtual YPureComparator
{
    PURE_CLASS(TPureFunctionComparator, TPureObject, YPureComparator)
public:
    TPureFunctionComparator(TPureCompareFunction compareFunction, TPureSortOrder order);
    TPureFunctionComparator(TPureSortOrder order, TPureCompareMethod compareMethod);

    static PureRef<YPureComparator> CreateForFunction(TPureCompareFunction compareFunction, TPureSortOrder order);
    static PureRef<YPureComparator> CreateForMethod(TPureSortOrder order, TPureCompareMethod compareMethod);

    int Compare(YPureObject* a, YPureObject* b) override;

private:
    TPureSortOrder FOrder;
    TPureCompareFunction FCompareFunction = nullptr;
    TPureCompareMethod FCompareMethod;
};

// The objects' own Equals and Hash.
class TPureDefaultComparator : public TPureObject, public virtual YPureHashEqualityComparator
{
    PURE_CLASS(TPureDefaultComparator, TPureObject, YPureHashEqualityComparator, YPureEqualityComparator)
public:
    using TPureObject::Equals;
    using TPureObject::Hash;
    bool Equals(YPureObject* a, YPureObject* b) override;
    int Hash(YPureObject* item) override;
};

// Texts of string boxes in the user's collation, with case, order and the
// place of nil items (nilOrder 1: last, otherwise first).
class TPureStringComparator : public TPureObject,
                              public virtual YPureComparator,
                              public virtual YPureHashEqualityComparator
{
    PURE_CLASS(TPureStringComparator, TPureObject, YPureComparator, YPureHashEqualityComparator,
               YPureEqualityComparator)
public:
    TPureStringComparator(bool ignoreCase, TPureSortOrder order, std::uint8_t nilOrder);

    using TPureObject::Equals;
    using TPureObject::Hash;
    int Compare(YPureObject* a, YPureObject* b) override;
    bool Equals(YPureObject* a, YPureObject* b) override;
    int Hash(YPureObject* item) override;

private:
    bool FIgnoreCase;
    TPureSortOrder FOrder;
    std::uint8_t FNilOrder;
};

// The process-wide comparator of the objects' own equality and hash.
const PureRef<YPureHashEqualityComparator>& DefaultComparator();
// Ascending texts, nil items last.
PureRef<YPureHashEqualityComparator> CreateStringComparator(bool ignoreCase);
