/*
 * Keeps name/value pairs in a QList and finds them by a linear search that stops at the first
 * match. Access by index is checked and raises, while a lookup by name reports a miss as -1 or an
 * empty string.
 */
#include "foundation/collections/TNamedValueList.h"

#include "foundation/object/Pure.h"

int TNamedValueList::Add(TNamedValue item)
{
    FItems.append(std::move(item));
    return GetCount() - 1;
}

void TNamedValueList::Delete(int index)
{
    CheckIndex(index);
    FItems.removeAt(index);
}

TNamedValue& TNamedValueList::GetItem(int index)
{
    CheckIndex(index);
    return FItems[index];
}

const TNamedValue& TNamedValueList::GetItem(int index) const
{
    CheckIndex(index);
    return FItems[index];
}

int TNamedValueList::IndexOfName(const QString& name) const
{
    for (int i = 0; i < GetCount(); ++i) {
        const QString& itemName = FItems[i].Name();
        if (FCaseSensitive ? itemName == name : CompareLocaleStrings(itemName, name, true) == 0)
            return i;
    }
    return -1;
}

QString TNamedValueList::GetValue(const QString& name) const
{
    const int index = IndexOfName(name);
    return index == -1 ? QString() : FItems[index].Value();
}

void TNamedValueList::CheckIndex(int index) const
{
    // An empty list rejects every index, so First and Last raise on it; the message then reads
    // 0..-1.
    if (index < 0 || index >= GetCount())
        throw EPureError(PureFormat(QStringLiteral("TNamedValueList index %d out of range 0..%d."), index,
                                    GetCount() - 1));
}
