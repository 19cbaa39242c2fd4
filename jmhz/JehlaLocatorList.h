#pragma once

#include "foundation/collections/TPureList.h"
#include "jmhz/JehlaLocator.h"

#include <QHash>

// A list whose items each name a component by a locator, found by the first
// item whose locator equals the one asked for. Beside its items it keeps the
// first position of every locator key, so that a reader grouping the
// findings of 1,500 components does not walk the list for each of them; any
// change other than an append rebuilds the index at the next search.
class TJehlaLocatorList : public TPureList
{
    PURE_CLASS(TJehlaLocatorList, TPureList)
public:
    using TPureList::TPureList;

    // -1 when no item's locator equals it (also for nil).
    int IndexOfLocator(YJehlaLocator* locator);

    void Exchange(int index1, int index2) override;
    void Reverse() override;

protected:
    // The locator the item names; nil for an item that names none.
    virtual PureRef<YJehlaLocator> LocatorOf(YPureObject* item) = 0;
    void Notify(TPureListAction action, YPureObject* item, int index) override;

private:
    void Rebuild();
    void Remember(YPureObject* item, int index);
    bool ItemNames(int index, YJehlaLocator* locator);

    QHash<QString, int> FFirstByKey;
    bool FIndexValid = true;
};
