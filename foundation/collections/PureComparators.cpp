/*
 * Compares objects for sorting, equality and hashing. A comparison comes from a caller's function
 * or bound method, from the objects' own equality and hash, or from the texts of string boxes.
 * Descending order is applied at the end, by negating the result. Equality and hashing branch
 * alike on whether an item is a string, since hashed collections need equal items to hash alike.
 */
#include "foundation/collections/PureComparators.h"

#include "foundation/collections/PureBoxes.h"
#include "foundation/object/Pure.h"

// TPureFunctionComparator

TPureFunctionComparator::TPureFunctionComparator(TPureCompareFunction compareFunction, TPureSortOrder order)
    : FOrder(order)
    , FCompareFunction(compareFunction)
{
}

// FCompareFunction keeps its nullptr default here, which is what makes Compare turn to the method.
TPureFunctionComparator::TPureFunctionComparator(TPureSortOrder order, TPureCompareMethod compareMethod)
    : FOrder(order)
    , FCompareMethod(std::move(compareMethod))
{
}

PureRef<YPureComparator> TPureFunctionComparator::CreateForFunction(TPureCompareFunction compareFunction,
                                                                    TPureSortOrder order)
{
    return PureNew<TPureFunctionComparator>(compareFunction, order);
}

PureRef<YPureComparator> TPureFunctionComparator::CreateForMethod(TPureSortOrder order,
                                                                  TPureCompareMethod compareMethod)
{
    return PureNew<TPureFunctionComparator>(order, std::move(compareMethod));
}

int TPureFunctionComparator::Compare(YPureObject* a, YPureObject* b)
{
    const int result = FCompareFunction ? FCompareFunction(a, b) : FCompareMethod(a, b);
    return FOrder == soDescending ? -result : result;
}

// TPureDefaultComparator

bool TPureDefaultComparator::Equals(YPureObject* a, YPureObject* b)
{
    return PureEquals(a, b);
}

int TPureDefaultComparator::Hash(YPureObject* item)
{
    return item->Hash();
}

// TPureStringComparator

TPureStringComparator::TPureStringComparator(bool ignoreCase, TPureSortOrder order, std::uint8_t nilOrder)
    : FIgnoreCase(ignoreCase)
    , FOrder(order)
    , FNilOrder(nilOrder)
{
}

int TPureStringComparator::Compare(YPureObject* a, YPureObject* b)
{
    int result = 0;
    // Nils are settled first, and this early return skips the negation: the place chosen by
    // nilOrder holds in descending order too, while a text result of -1 becomes 1.
    if (CompareNils(a, b, FNilOrder, result))
        return result;
    result = CompareLocaleStrings(StringBoxText(a), StringBoxText(b), FIgnoreCase);
    return FOrder == soDescending ? -result : result;
}

bool TPureStringComparator::Equals(YPureObject* a, YPureObject* b)
{
    if (a) {
        if (const PureRef<YPureString> text = a->TryAs<YPureString>())
            return text->TextEquals(b, FIgnoreCase);
    }
    return DefaultComparator()->Equals(a, b);
}

// Takes the same branch as Equals with the same case flag, so change the two together. The item is
// dereferenced at once and must not be nil.
int TPureStringComparator::Hash(YPureObject* item)
{
    if (const PureRef<YPureString> text = item->TryAs<YPureString>())
        return text->TextHash(FIgnoreCase);
    return item->Hash();
}

// Shared instances

const PureRef<YPureHashEqualityComparator>& DefaultComparator()
{
    static const PureRef<YPureHashEqualityComparator> instance = PureNew<TPureDefaultComparator>();
    return instance;
}

PureRef<YPureHashEqualityComparator> CreateStringComparator(bool ignoreCase)
{
    // Equals and Hash read only the case flag; the order arguments matter to Compare alone.
    return PureNew<TPureStringComparator>(ignoreCase, soAscending, 1);
}
