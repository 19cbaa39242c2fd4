#pragma once

#include "foundation/object/TPureObject.h"

#include <QString>
#include <functional>

// Converts one delivered item into the caller's typed variable (the variable
// is bound into the callable). At the end of a loop it is called once more
// with nil so that the variable is reset to its empty or NULL form.
using TPureSetter = std::function<void(YPureObject* item)>;

// The loop protocol of every collection. The raw forms hand out a counted
// reference of the requested interface through *item (nil for a nil item and
// at the end); the typed forms wrap them:
//
//     PureRef<YPureString> text;
//     while (enumerator->Next(text)) ...
class YPureEnumerator : public virtual YPureObject
{
    PURE_INTERFACE("{DB172753-BB0A-4AD0-BFFE-CE856D2B7F70}")
public:
    virtual bool Next(const TGUID& iid, void** item) = 0;
    virtual bool NextIndexed(const TGUID& iid, void** item, int& itemIndex) = 0;
    virtual bool NextTo(const TPureSetter& setter) = 0;
    virtual bool NextToIndexed(int& itemIndex, const TPureSetter& setter) = 0;

    template <class I>
    bool Next(PureRef<I>& item)
    {
        void* p = nullptr;
        const bool more = Next(I::IID, &p);
        item = PureRef<I>::Adopt(static_cast<I*>(p));
        return more;
    }
    template <class I>
    bool NextIndexed(PureRef<I>& item, int& itemIndex)
    {
        void* p = nullptr;
        const bool more = NextIndexed(I::IID, &p, itemIndex);
        item = PureRef<I>::Adopt(static_cast<I*>(p));
        return more;
    }
};

// A key and its value, both fixed at creation.
class YPurePair : public virtual YPureObject
{
    PURE_INTERFACE("{F6AE3D6F-219C-4768-8A76-028F4E5458F7}")
public:
    virtual PureRef<YPureObject> GetKey() = 0;
    virtual PureRef<YPureObject> GetValue() = 0;
};

// The pairs of a dictionary. The inherited Next forms deliver the pairs
// themselves (as YPurePair).
class YPurePairEnumerator : public virtual YPureEnumerator
{
    PURE_INTERFACE("{EA7E2979-22DC-444F-B219-109FE03EA267}")
public:
    using YPureEnumerator::Next;

    virtual bool NextPair(const TGUID& keyIid, void** key, const TGUID& valueIid, void** value) = 0;
    virtual bool NextPairKeyTo(const TPureSetter& keySetter, const TGUID& valueIid, void** value) = 0;
    virtual bool NextPairValueTo(const TGUID& keyIid, void** key, const TPureSetter& valueSetter) = 0;
    virtual bool NextPairTo(const TPureSetter& keySetter, const TPureSetter& valueSetter) = 0;

    template <class K, class V>
    bool NextPair(PureRef<K>& key, PureRef<V>& value)
    {
        void* k = nullptr;
        void* v = nullptr;
        const bool more = NextPair(K::IID, &k, V::IID, &v);
        key = PureRef<K>::Adopt(static_cast<K*>(k));
        value = PureRef<V>::Adopt(static_cast<V*>(v));
        return more;
    }
};

// The base of every enumerator, and by itself the enumerator over nothing.
// Concrete enumerators override MoveNext only.
class TPureEnumerator : public TPureObject, public virtual YPureEnumerator
{
    PURE_CLASS(TPureEnumerator, TPureObject, YPureEnumerator)
public:
    // Source is kept alive while the enumerator lives; Index starts at start
    // and moves by step after each delivered item.
    explicit TPureEnumerator(YPureObject* source = nullptr, int step = 1, int start = 0);

    using YPureEnumerator::Next;
    using YPureEnumerator::NextIndexed;
    bool Next(const TGUID& iid, void** item) override;
    bool NextIndexed(const TGUID& iid, void** item, int& itemIndex) override;
    bool NextTo(const TPureSetter& setter) override;
    bool NextToIndexed(int& itemIndex, const TPureSetter& setter) override;

protected:
    // Fetches the next item as interface iid into *item (a counted reference,
    // nil for a nil item); false at the end with *item nil.
    virtual bool MoveNext(const TGUID& iid, void** item);
    // Hands obj out as interface iid: nil stays nil, a missing interface raises.
    static void DeliverItem(YPureObject* obj, const TGUID& iid, void** item);

    YPureObject* Source() const { return FSource.get(); }

private:
    PureRef<YPureObject> FSource;
    int FIndex;
    int FStep;
};

// The base of the dictionaries' enumerators, and by itself the enumerator over
// no pairs. A derived MoveNext delivers the YPurePair items.
class TPurePairEnumerator : public TPureEnumerator, public virtual YPurePairEnumerator
{
    PURE_CLASS(TPurePairEnumerator, TPureEnumerator, YPurePairEnumerator)
public:
    using TPureEnumerator::TPureEnumerator;

    using TPureEnumerator::Next;
    using TPureEnumerator::NextIndexed;
    using TPureEnumerator::NextTo;
    using TPureEnumerator::NextToIndexed;
    using YPurePairEnumerator::NextPair;
    bool NextPair(const TGUID& keyIid, void** key, const TGUID& valueIid, void** value) override;
    bool NextPairKeyTo(const TPureSetter& keySetter, const TGUID& valueIid, void** value) override;
    bool NextPairValueTo(const TGUID& keyIid, void** key, const TPureSetter& valueSetter) override;
    bool NextPairTo(const TPureSetter& keySetter, const TPureSetter& valueSetter) override;
};

// The shared enumerators that every empty collection hands out.
const PureRef<YPureEnumerator>& EmptyEnumerator();
const PureRef<YPurePairEnumerator>& EmptyPairEnumerator();

// No limit for DescribeItems.
inline constexpr int DescribeAllItems = -2147483647 - 1;

// The printable forms of the items an enumerator delivers, joined: mode 0 by
// separator; other modes by separator and lineBreak with each item indented by
// indentCount indentChar; mode 2 also puts lineBreak in front, mode 3 in front
// and behind. More than maxCount items end in ellipsis; a single item is
// trimmed when trimSingle. The defaults are those of the collections.
QString DescribeItems(YPureEnumerator* enumerator, int maxCount = 10, int mode = 0,
                      const QString& separator = QStringLiteral(", "), int indentCount = 0, bool trimSingle = true,
                      const QString& lineBreak = QStringLiteral("\r\n"),
                      const QString& ellipsis = QStringLiteral("..."), QChar indentChar = QChar(u' '));
