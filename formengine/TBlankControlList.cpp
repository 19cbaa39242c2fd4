/*
 * Runs bulk operations over a list of form items: moving data to and from XML, checking, lookup by
 * mask, shifting, showing and sorting. The data, check and filling operations reach an item
 * through ContractOf and pass over one that lacks the contract, while moving, showing and sorting
 * use TBlankItem directly. The group variants add InGroup as a second filter. Bulk passes go in
 * list order, so the last sort decides the order in which items are loaded, saved and checked.
 */
#include "formengine/TBlankControlList.h"

#include "foundation/xml/MsXml.h"
#include "formengine/BlankInterfaces.h"
#include "formengine/TBlankItem.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <typeinfo>
#include <unordered_map>

namespace {

// Every load and check of a page walks its controls, and a cast across to a
// contract searches the item's whole class tree each time. Within one class
// the contract always lies at the same distance from the item, so each
// thread remembers that distance (or that there is none) per class. Page
// items take their contracts without virtual bases: the distance holds also
// while an item is being built or torn down.
template <typename Contract>
Contract* ContractOf(TBlankItem* item)
{
    if (!item)
        return nullptr;
    thread_local std::unordered_map<const std::type_info*, std::optional<std::ptrdiff_t>> distances;
    QObject* object = item;
    // Applied to a dereferenced polymorphic object, typeid gives its run-time class, so two items
    // of one class share an entry. If a class had several type_info objects, the distance would
    // merely be measured again.
    const std::type_info* type = &typeid(*object);
    auto known = distances.find(type);
    if (known == distances.end()) {
        Contract* contract = AsContract<Contract>(object);
        // An empty optional records that the class lacks the contract, which also spares the
        // second search. It must stay distinct from a distance of 0, which is a real answer.
        std::optional<std::ptrdiff_t> distance;
        if (contract)
            distance = reinterpret_cast<char*>(contract) - reinterpret_cast<char*>(object);
        known = distances.emplace(type, distance).first;
    }
    if (!known->second)
        return nullptr;
    // The distance was measured from the QObject address, so it has to be added to that same
    // address and not to the TBlankItem pointer.
    return reinterpret_cast<Contract*>(reinterpret_cast<char*>(object) + *known->second);
}

// The loop runs over the list itself, not over a copy, so the action must not add or remove
// members.
template <typename Contract, typename Action>
void ForEach(const QList<TBlankItem*>& items, Action action)
{
    for (TBlankItem* item : items)
        if (Contract* contract = ContractOf<Contract>(item))
            action(*contract);
}

bool InGroup(TBlankItem* item, const QString& group)
{
    const IBlankGrouped* grouped = ContractOf<IBlankGrouped>(item);
    // An item without the grouping contract is in no group, not even the empty one.
    return grouped && grouped->GetGroup() == group;
}

} // namespace

bool TBlankControlList::Contains(const TBlankItem* item) const
{
    return std::find(FItems.begin(), FItems.end(), item) != FItems.end();
}

void TBlankControlList::PlaceData(const TXmlNode& node, bool force) const
{
    ForEach<IBlankDataControl>(FItems, [&](IBlankDataControl& item) { item.PlaceData(node, force); });
}

void TBlankControlList::SaveData(const TXmlNode& node, bool force) const
{
    ForEach<IBlankDataControl>(FItems, [&](IBlankDataControl& item) { item.SaveData(node, force); });
}

void TBlankControlList::LoadData(const TXmlNode& node, bool force) const
{
    ForEach<IBlankDataControl>(FItems, [&](IBlankDataControl& item) { item.LoadData(node, force); });
}

void TBlankControlList::SaveGroupData(const TXmlNode& node, const QString& group, bool force) const
{
    for (TBlankItem* item : FItems)
        if (auto* data = ContractOf<IBlankDataControl>(item); data && InGroup(item, group))
            data->SaveData(node, force);
}

void TBlankControlList::LoadGroupData(const TXmlNode& node, const QString& group, bool force) const
{
    for (TBlankItem* item : FItems)
        if (auto* data = ContractOf<IBlankDataControl>(item); data && InGroup(item, group))
            data->LoadData(node, force);
}

void TBlankControlList::CopyData(const TBlankControlList& source, bool force) const
{
    TXmlDocument scratch = GlobalMsXml().CreateDocument();
    // Both lists work relative to this one element, so a path written by a source item leads to
    // the same node when a target item reads it.
    const TXmlNode temp = scratch.AsNode().AppendChild(scratch.CreateElement(QStringLiteral("Temp")));
    source.SaveData(temp, force);
    LoadData(temp, force);
}

void TBlankControlList::ClearData() const
{
    ForEach<IBlankDataControl>(FItems, [](IBlankDataControl& item) { item.ClearData(); });
}

bool TBlankControlList::IsEmpty() const
{
    // Stops at the first item that holds data.
    return std::all_of(FItems.begin(), FItems.end(), [](TBlankItem* item) {
        const IBlankDataControl* data = ContractOf<IBlankDataControl>(item);
        return !data || data->IsEmpty();
    });
}

void TBlankControlList::VerifyData(TBlankReportList& reports) const
{
    ForEach<IBlankVerifiable>(FItems, [&](IBlankVerifiable& item) { item.VerifyData(reports); });
}

int TBlankControlList::IndexOfLocationName(const QString& mask) const
{
    // Items without the contract are skipped but still counted: if the first two lack it and the
    // third matches, the result is 2.
    for (int i = 0; i < FItems.size(); ++i)
        if (const IBlankSelectable* selectable = ContractOf<IBlankSelectable>(FItems[i]))
            if (MatchesMask(selectable->GetLocationName(), mask))
                return i;
    return -1;
}

TBlankItem* TBlankControlList::FindByLocationName(const QString& mask) const
{
    const int index = IndexOfLocationName(mask);
    return index < 0 ? nullptr : FItems[index];
}

int TBlankControlList::IndexOfName(const QString& mask) const
{
    for (int i = 0; i < FItems.size(); ++i)
        if (MatchesMask(FItems[i]->Name(), mask))
            return i;
    return -1;
}

TBlankItem* TBlankControlList::FindByName(const QString& mask) const
{
    const int index = IndexOfName(mask);
    return index < 0 ? nullptr : FItems[index];
}

void TBlankControlList::AssignControls(const TBlankControlList& source, bool visibleOnly)
{
    // Emptied before source is read, so source must be a different list.
    FItems.clear();
    for (TBlankItem* item : source.FItems)
        if (!visibleOnly || item->IsVisible())
            FItems.append(item);
}

void TBlankControlList::AddControls(const TBlankControlList& source)
{
    FItems.append(source.FItems);
}

void TBlankControlList::ShiftDown(int distance, int fromTop) const
{
    ShiftDownExcept(distance, fromTop, {});
}

void TBlankControlList::ShiftDownExcept(int distance, int fromTop, std::initializer_list<TBlankItem*> except) const
{
    // The limit is inclusive. With fromTop 100 and distance 20, an item at 100 moves to 120 and
    // one at 99 stays.
    for (TBlankItem* item : FItems)
        if (item->Top() >= fromTop && !ControlInArray(item, except))
            item->SetTop(item->Top() + distance);
}

void TBlankControlList::SetVisible(bool value) const
{
    for (TBlankItem* item : FItems)
        item->SetVisibleByList(value);
}

void TBlankControlList::SetGroupVisible(bool value, const QString& group) const
{
    for (TBlankItem* item : FItems)
        if (InGroup(item, group))
            item->SetVisibleByList(value);
}

void TBlankControlList::SetFilling(TFillingMode mode, const QString& message) const
{
    ForEach<IBlankFillable>(FItems, [&](IBlankFillable& item) { item.SetFilling(mode, message); });
}

void TBlankControlList::SetGroupFilling(const QString& group, TFillingMode mode, const QString& message) const
{
    for (TBlankItem* item : FItems)
        if (auto* fillable = ContractOf<IBlankFillable>(item); fillable && InGroup(item, group))
            fillable->SetFilling(mode, message);
}

TBlankItem* TBlankControlList::First() const
{
    // QList::first requires a non-empty list, hence the check before it.
    if (FItems.isEmpty())
        throw EBlankException(QStringLiteral("First of an empty control list."));
    return FItems.first();
}

TBlankItem* TBlankControlList::LastWinControl() const
{
    // Searches backwards, so this is the last windowed item in the current list order; null when
    // there is none.
    for (auto it = FItems.rbegin(); it != FItems.rend(); ++it)
        if ((*it)->IsWindowed())
            return *it;
    return nullptr;
}

void TBlankControlList::SortByPosition()
{
    // Items at (top 10, left 50), (10, 5) and (0, 90) end up as (0, 90), (10, 5), (10, 50). Items
    // at the same place keep their order because the sort is stable.
    std::stable_sort(FItems.begin(), FItems.end(), [](const TBlankItem* a, const TBlankItem* b) {
        return a->Top() != b->Top() ? a->Top() < b->Top() : a->Left() < b->Left();
    });
    Sorted = true;
}

void TBlankControlList::SortByTabOrder()
{
    std::stable_sort(FItems.begin(), FItems.end(),
                     [](const TBlankItem* a, const TBlankItem* b) { return a->TabOrder() < b->TabOrder(); });
    // The same flag is set by both sorts, so it does not tell which order the list is in.
    Sorted = true;
}
