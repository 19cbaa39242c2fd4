/*
 * Helpers for page code that treat several items in one call or ask an item for its name through
 * its contract.
 */
#include "formengine/BlankInterfaces.h"

#include "formengine/TBlankItem.h"

#include <algorithm>

QString GetFriendlyNameOf(QObject* item)
{
    const IBlankSelectable* selectable = AsContract<IBlankSelectable>(item);
    return selectable ? selectable->GetFriendlyName() : QString();
}

bool ControlInArray(const TBlankItem* item, std::initializer_list<TBlankItem*> items)
{
    return std::find(items.begin(), items.end(), item) != items.end();
}

void GrowControls(int distance, std::initializer_list<TBlankItem*> items)
{
    // Each pointer is used unchecked, so the list must hold no null; a negative distance shrinks
    // the items.
    for (TBlankItem* item : items)
        item->SetHeight(item->Height() + distance);
}

void SetFillingOf(std::initializer_list<IBlankFillable*> items, TFillingMode mode, const QString& message)
{
    for (IBlankFillable* item : items)
        item->SetFilling(mode, message);
}
