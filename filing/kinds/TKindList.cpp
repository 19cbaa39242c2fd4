/*
 * Gives typed access to lists of kinds and owns the master list. Kinds are first registered as
 * getters, each in the slot of its table row; the first reading then calls the getters in table
 * order, checks every kind against its row and adds it. All registration therefore has to be
 * finished before anyone reads the master list. NewFormKinds takes the offered kinds from it and
 * puts them in dialog order.
 */
#include "filing/kinds/TKindList.h"

#include "filing/kinds/TKindRow.h"

#include <algorithm>

PureRef<TKind> TKindList::GetItem(int index)
{
    return PureRef<TKind>(TPureList::GetItem(index)->AsObject<TKind>());
}

PureRef<TKind> TKindList::FindKind(const QString& identifier)
{
    // The global function has to be named with "::", because the member of the same name hides it.
    const PureRef<YKind> kind = ::FindKind(this, identifier);
    return kind ? PureRef<TKind>(kind->AsObject<TKind>()) : PureRef<TKind>();
}

PureRef<TKind> TKindList::KindById(const QString& identifier)
{
    return PureRef<TKind>(::KindById(this, identifier)->AsObject<TKind>());
}

std::vector<PureRef<YKind>> TKindList::DetectKinds(const TXmlDocument& document)
{
    std::vector<PureRef<YKind>> candidates;
    ::DetectKinds(this, document, candidates);
    return candidates;
}

PureRef<TPureList> TKindList::CreateSized(int capacity)
{
    // A plain TKindList even when called on the master list, so the new list has no getters and
    // does not fill itself.
    return PureNew<TKindList>(capacity);
}

namespace {

// The list of every kind the program knows, filled from the registered
// getters on its first reading.
class TMasterKindList : public TKindList
{
    PURE_CLASS(TMasterKindList, TKindList)
public:
    // One empty slot for each table row, with the same index as the row.
    TMasterKindList() : FGetters(KindTable().size()) {}

    void Register(const QString& identifier, TKindGetter getter)
    {
        const std::span<const TKindTableRow> table = KindTable();
        std::size_t row = 0;
        // Registration may come in any order, since the row is found by identifier; an unknown one
        // ends at table.size().
        while (row < table.size() && identifier != QLatin1String(table[row].Id))
            ++row;
        if (row == table.size())
            throw EPureError(PureFormat(QStringLiteral("Kind \"%s\" is not in the table of kinds."), identifier));
        if (FGetters[row])
            throw EPureError(PureFormat(QStringLiteral("Kind \"%s\" is registered twice."), identifier));
        if (FBuilt)
            throw EPureError(
                PureFormat(QStringLiteral("Kind \"%s\" is registered after the kind list was built."), identifier));
        FGetters[row] = std::move(getter);
    }

protected:
    void BeforeAccess() override
    {
        if (FBuilt)
            return;
        // Set before the filling, so that an access to the list from within the loop returns at
        // once instead of starting a second filling.
        FBuilt = true;
        const std::span<const TKindTableRow> table = KindTable();
        for (std::size_t row = 0; row < table.size(); ++row) {
            if (!FGetters[row])
                continue;
            const PureRef<TKind> kind = FGetters[row]();
            // Catches a getter registered under the wrong identifier, which would put its kind at
            // another kind's place in the recognition order.
            if (kind->Id() != QLatin1String(table[row].Id) || kind->Family() != table[row].Family)
                throw EPureError(PureFormat(QStringLiteral("The kind registered as \"%s\" is \"%s\" of family %d."),
                                            QString::fromLatin1(table[row].Id), kind->Id(),
                                            static_cast<int>(kind->Family())));
            // Offered and a nonzero position must go together: an offered kind with position 0
            // raises here, as does one not offered with position 5.
            if (kind->Row().Offered != (table[row].NewFormPosition != 0))
                throw EPureError(PureFormat(QStringLiteral("Kind \"%s\" is %s but the new-form dialog %s."), kind->Id(),
                                            kind->Row().Offered ? QStringLiteral("offered") : QStringLiteral("not offered"),
                                            kind->Row().Offered ? QStringLiteral("has no place for it")
                                                                : QStringLiteral("has a place for it")));
            Add(kind.get());
        }
    }

private:
    std::vector<TKindGetter> FGetters;
    bool FBuilt = false;
};

const PureRef<TMasterKindList>& TheMasterKindList()
{
    // Created on first use, so a registration during static initialisation finds the list ready
    // whatever the order of the source files.
    static const PureRef<TMasterKindList> list = PureNew<TMasterKindList>();
    return list;
}

} // namespace

void RegisterKind(const QString& identifier, TKindGetter getter)
{
    TheMasterKindList()->Register(identifier, std::move(getter));
}

const PureRef<TKindList>& MasterKindList()
{
    // The same object as TheMasterKindList under its public type, not a copy.
    static const PureRef<TKindList> list(TheMasterKindList());
    return list;
}

std::vector<PureRef<TKind>> NewFormKinds()
{
    const std::span<const TKindTableRow> table = KindTable();
    const auto position = [table](const PureRef<TKind>& kind) {
        // The result is used without a test for the end, because BeforeAccess has matched each
        // kind it adds to a row by Id.
        return std::find_if(table.begin(), table.end(),
                            [&kind](const TKindTableRow& row) { return kind->Id() == QLatin1String(row.Id); })
            ->NewFormPosition;
    };
    std::vector<PureRef<TKind>> kinds;
    const PureRef<TKindList>& list = MasterKindList();
    for (int index = 0; index < list->GetCount(); ++index)
        if (list->GetItem(index)->Row().Offered)
            kinds.push_back(list->GetItem(index));
    // The list comes in recognition order: MFDS_KOHLA_2024 stands near the table's end, but its
    // position 2 puts it before MFDS_DPH_2026B with 4.
    std::sort(kinds.begin(), kinds.end(),
              [&position](const PureRef<TKind>& a, const PureRef<TKind>& b) { return position(a) < position(b); });
    return kinds;
}
