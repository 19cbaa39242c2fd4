/*
 * Turns one overridable step, MoveNext, into the loop forms that collections offer: raw interface
 * pointers, setters, indexes and key/value pairs. A concrete enumerator supplies just that step,
 * and the end of a loop shows up as false with nil results. The pair forms fetch a YPurePair
 * through the ordinary Next and split it. Left as they are, the base classes deliver nothing and
 * their index never moves, so one instance of each can be shared. DescribeItems runs the same loop
 * to build a text.
 */
#include "foundation/collections/PureEnumerators.h"

#include "foundation/object/Pure.h"

// TPureEnumerator

TPureEnumerator::TPureEnumerator(YPureObject* source, int step, int start)
    : FSource(source)
    , FIndex(start)
    , FStep(step)
{
}

// FIndex stays put here; the indexed and setter forms advance it, so keep to one form per loop
// when the indexes matter.
bool TPureEnumerator::Next(const TGUID& iid, void** item)
{
    return MoveNext(iid, item);
}

bool TPureEnumerator::NextIndexed(const TGUID& iid, void** item, int& itemIndex)
{
    if (!MoveNext(iid, item)) {
        itemIndex = -1;
        return false;
    }
    // The index is reported before it moves: with start 9 and step -1 the items get 9, 8, 7. At
    // the end the caller sees -1 and FIndex is left unmoved.
    itemIndex = FIndex;
    FIndex += FStep;
    return true;
}

bool TPureEnumerator::NextTo(const TPureSetter& setter)
{
    int itemIndex;
    return NextToIndexed(itemIndex, setter);
}

bool TPureEnumerator::NextToIndexed(int& itemIndex, const TPureSetter& setter)
{
    void* p = nullptr;
    if (!MoveNext(YPureObject::IID, &p)) {
        itemIndex = -1;
        setter(nullptr);
        return false;
    }
    // MoveNext handed out a counted reference; adopting it gives that count back on leaving, even
    // when the setter throws.
    const auto item = PureRef<YPureObject>::Adopt(static_cast<YPureObject*>(p));
    setter(item.get());
    itemIndex = FIndex;
    FIndex += FStep;
    return true;
}

bool TPureEnumerator::MoveNext(const TGUID&, void** item)
{
    *item = nullptr;
    return false;
}

void TPureEnumerator::DeliverItem(YPureObject* obj, const TGUID& iid, void** item)
{
    *item = nullptr;
    if (obj)
        obj->AsInterface(iid, item);
}

// TPurePairEnumerator

namespace {

// The next pair of a pair enumerator, nil at the end.
PureRef<YPurePair> FetchPair(YPureEnumerator* enumerator)
{
    PureRef<YPurePair> pair;
    // The bool is dropped because a nil pair stands for the end, so a nil item within the sequence
    // would end the pair loops too.
    enumerator->Next(pair);
    return pair;
}

} // namespace

bool TPurePairEnumerator::NextPair(const TGUID& keyIid, void** key, const TGUID& valueIid, void** value)
{
    *key = nullptr;
    *value = nullptr;
    const PureRef<YPurePair> pair = FetchPair(this);
    if (!pair)
        return false;
    // Held in a local so that the object is still there for the handler below, which gives back
    // the count handed out through *key.
    const PureRef<YPureObject> pairKey = pair->GetKey();
    DeliverItem(pairKey.get(), keyIid, key);
    try {
        DeliverItem(pair->GetValue().get(), valueIid, value);
    } catch (...) {
        // The key's reference was counted on its object, whatever interface
        // it was handed out as.
        if (*key)
            PureRef<YPureObject>::Adopt(pairKey.get()).Reset();
        *key = nullptr;
        throw;
    }
    return true;
}

bool TPurePairEnumerator::NextPairKeyTo(const TPureSetter& keySetter, const TGUID& valueIid, void** value)
{
    *value = nullptr;
    const PureRef<YPurePair> pair = FetchPair(this);
    if (!pair) {
        keySetter(nullptr);
        return false;
    }
    DeliverItem(pair->GetValue().get(), valueIid, value);
    keySetter(pair->GetKey().get());
    return true;
}

bool TPurePairEnumerator::NextPairValueTo(const TGUID& keyIid, void** key, const TPureSetter& valueSetter)
{
    *key = nullptr;
    const PureRef<YPurePair> pair = FetchPair(this);
    if (!pair) {
        valueSetter(nullptr);
        return false;
    }
    DeliverItem(pair->GetKey().get(), keyIid, key);
    valueSetter(pair->GetValue().get());
    return true;
}

bool TPurePairEnumerator::NextPairTo(const TPureSetter& keySetter, const TPureSetter& valueSetter)
{
    const PureRef<YPurePair> pair = FetchPair(this);
    if (!pair) {
        keySetter(nullptr);
        valueSetter(nullptr);
        return false;
    }
    keySetter(pair->GetKey().get());
    valueSetter(pair->GetValue().get());
    return true;
}

// Shared instances

const PureRef<YPureEnumerator>& EmptyEnumerator()
{
    static const PureRef<YPureEnumerator> instance = PureNew<TPureEnumerator>();
    return instance;
}

const PureRef<YPurePairEnumerator>& EmptyPairEnumerator()
{
    static const PureRef<YPurePairEnumerator> instance = PureNew<TPurePairEnumerator>();
    return instance;
}

QString DescribeItems(YPureEnumerator* enumerator, int maxCount, int mode, const QString& separator,
                      int indentCount, bool trimSingle, const QString& lineBreak, const QString& ellipsis,
                      QChar indentChar)
{
    const QString itemSeparator = mode == 0 ? separator : separator + lineBreak;
    const QString indent = mode == 0 ? QString() : QString(indentCount, indentChar);
    QString result;
    // Appends in place what JoinNonEmpty would give.
    const auto append = [&](const QString& text) {
        if (!result.isEmpty() && !text.isEmpty())
            result += itemSeparator;
        result += text;
    };
    int count = 0;
    PureRef<YPureObject> item;
    while (enumerator->Next(item)) {
        ++count;
        // One item past the limit is fetched to learn that more exist: with maxCount 2 and the
        // defaults, items a, b, c give "a, b, ...".
        if (maxCount != DescribeAllItems && count > maxCount) {
            append(indent + ellipsis);
            break;
        }
        append(indent + ObjectToText(item.get()));
    }
    // An enumeration without items gives an empty text in every mode, without the outer line
    // breaks.
    if (count == 0)
        return result;
    // Returns before modes 2 and 3 add their line breaks, so a trimmed single item gets none.
    if (count == 1 && trimSingle)
        return TrimText(result);
    if (mode == 2)
        return lineBreak + result;
    if (mode == 3)
        return lineBreak + result + lineBreak;
    return result;
}
