/*
 * Finds list items by locator through a hash of first positions, falling back to a walk when the
 * hashed item turns out not to be equal. Notify extends the hash on an append and otherwise marks
 * it stale; IndexOfLocator rebuilds a stale one before it looks anything up.
 */
#include "jmhz/JehlaLocatorList.h"

int TJehlaLocatorList::IndexOfLocator(YJehlaLocator* locator)
{
    if (!locator)
        return -1;
    if (!FIndexValid)
        Rebuild();
    // A missing key ends the search, so equal locators must have equal keys.
    const auto found = FFirstByKey.constFind(locator->GetKey());
    if (found == FFirstByKey.cend())
        return -1;
    if (ItemNames(*found, locator))
        return *found;
    // The item under the key is not equal after all (a locator with an
    // equality of its own): walk the list as the plain search does.
    for (int index = 0; index < GetCount(); ++index)
        if (ItemNames(index, locator))
            return index;
    return -1;
}

void TJehlaLocatorList::Exchange(int index1, int index2)
{
    TPureList::Exchange(index1, index2);
    FIndexValid = false;
}

void TJehlaLocatorList::Reverse()
{
    TPureList::Reverse();
    FIndexValid = false;
}

void TJehlaLocatorList::Notify(TPureListAction action, YPureObject* item, int index)
{
    TPureList::Notify(action, item, index);
    // The count already includes the new item: appending to three items gives index 3 and count 4.
    // An insertion at 1 would shift later positions, so it drops the index.
    if (FIndexValid && action == laAdded && index == GetCount() - 1)
        Remember(item, index);
    else
        FIndexValid = false;
}

void TJehlaLocatorList::Rebuild()
{
    FFirstByKey.clear();
    FIndexValid = true;
    for (int index = 0; index < GetCount(); ++index)
        Remember(GetItem(index).get(), index);
}

void TJehlaLocatorList::Remember(YPureObject* item, int index)
{
    const PureRef<YJehlaLocator> locator = item ? LocatorOf(item) : PureRef<YJehlaLocator>();
    if (!locator)
        return;
    const QString key = locator->GetKey();
    // The first position wins: keys A, B, A are kept as A at 0 and B at 1.
    if (!FFirstByKey.contains(key))
        FFirstByKey.insert(key, index);
}

bool TJehlaLocatorList::ItemNames(int index, YJehlaLocator* locator)
{
    const PureRef<YPureObject> item = GetItem(index);
    const PureRef<YJehlaLocator> own = item ? LocatorOf(item.get()) : PureRef<YJehlaLocator>();
    return own && own->Equals(locator);
}
