/*
 * Sorts the offered rows of the kind table by position, looks each one up in the given list and
 * files the kind found under the group of its authority. The free-form group comes first and does
 * not depend on the list.
 */
#include "shell/dialogs/NewFormGroups.h"

#include "filing/kinds/TKindList.h"
#include "filing/kinds/TKindRow.h"
#include "shell/general/TGeneralKind.h"

#include <algorithm>

namespace {

// The groups of the forms, in the dialog's order, after the free-form
// filing's own.
struct TFormGroupRow
{
    const char16_t* Caption;
    TKindAuthority Authority;
};

constexpr TFormGroupRow FormGroups[] = {
    {u"Daňové", TKindAuthority::Tax},
    {u"Sociální", TKindAuthority::Social},
};

// The kind table's rows that have a place in the dialog, in its order.
std::vector<const TKindTableRow*> OfferedRows()
{
    std::vector<const TKindTableRow*> rows;
    // Position 0 keeps a row out of the dialog.
    for (const TKindTableRow& row : KindTable())
        if (row.NewFormPosition != 0)
            rows.push_back(&row);
    std::sort(rows.begin(), rows.end(),
              [](const TKindTableRow* a, const TKindTableRow* b) { return a->NewFormPosition < b->NewFormPosition; });
    return rows;
}

} // namespace

std::vector<TNewFormGroup> NewFormGroups(YKindList* kinds)
{
    std::vector<TNewFormGroup> groups{{QStringLiteral("Obecné"), {GeneralKindInstance()}}};
    for (const TFormGroupRow& group : FormGroups)
        groups.push_back({QString::fromUtf16(group.Caption), {}});
    for (const TKindTableRow* row : OfferedRows()) {
        const PureRef<YKind> found = FindKind(kinds, QString::fromLatin1(row->Id));
        if (!found)
            continue;
        PureRef<TKind> kind(found->AsObject<TKind>());
        // Index 0 of the groups is the free-form one, hence the shift: a Social kind matches row 1
        // and goes to groups[2]. A kind of another authority joins no group.
        for (std::size_t index = 0; index < std::size(FormGroups); ++index)
            if (FormGroups[index].Authority == kind->Row().Authority)
                groups[index + 1].Kinds.push_back(kind);
    }
    // Has to come last, since the loop above finds the groups by index.
    std::erase_if(groups, [](const TNewFormGroup& group) { return group.Kinds.empty(); });
    return groups;
}
