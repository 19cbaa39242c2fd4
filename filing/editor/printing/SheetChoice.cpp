/*
 * Checks, counts and collects sheets in the contents tree, all through one recursive walk. The
 * visitor's answer decides whether the walk goes below a node, and only nodes without children
 * count as sheets.
 */
#include "filing/editor/printing/SheetChoice.h"

#include "filing/editor/TContentModel.h"

#include <functional>

namespace {

using TNodeVisit = std::function<bool(const QModelIndex& node)>;

// Visits the nodes below parent depth first; a visit answering false skips
// the node's children.
void Walk(TContentModel& model, const QModelIndex& parent, const TNodeVisit& visit)
{
    for (int row = 0; row < model.rowCount(parent); ++row) {
        const QModelIndex node = model.index(row, 0, parent);
        if (visit(node) && model.hasChildren(node))
            Walk(model, node, visit);
    }
}

bool IsChecked(const TContentModel& model, const QModelIndex& node)
{
    return model.data(node, Qt::CheckStateRole).toInt() == Qt::Checked;
}

} // namespace

void CheckMatching(TContentModel& model, YLocation* location)
{
    Walk(model, QModelIndex(), [&](const QModelIndex& node) {
        // An unrelated node ends its whole branch here, so nothing below it is looked at or
        // checked.
        if (model.LocationOf(node)->CompareFullPath(location) == prUnrelated)
            return false;
        model.setData(node, Qt::Checked, Qt::CheckStateRole);
        return true;
    });
}

void CountChecked(TContentModel& model, int& checked, int& total)
{
    checked = 0;
    total = 0;
    Walk(model, QModelIndex(), [&](const QModelIndex& node) {
        if (!model.hasChildren(node)) {
            ++total;
            checked += IsChecked(model, node);
        }
        return true;
    });
}

void GetCheckedLocations(TContentModel& model, YLocationList* list)
{
    Walk(model, QModelIndex(), [&](const QModelIndex& node) {
        // A node without a valid parent is top-level. The test of the last entry prevents a
        // leading or doubled separator: with A1 and A2 checked, nothing in B and C1 checked, the
        // list is A1, A2, empty, C1. A separator may still end the list.
        if (!node.parent().isValid() && list->GetCount() > 0 && !list->Last()->IsEmpty())
            list->Add(EmptyLocation().get());
        if (!model.hasChildren(node) && IsChecked(model, node))
            list->Add(model.LocationOf(node)->CopyLocation().get());
        return true;
    });
}
