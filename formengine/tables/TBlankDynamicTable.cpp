/*
 * Builds, shows and hides the controls that stand over a table's body rows. SetLineCount does the
 * main work: it builds the lines still missing, shows the first ones, hides the rest and lets
 * AdjustHeight fit the table. Hidden lines stay in FBuiltLines for reuse, while FLines points to
 * those shown. Changes of bounds, layout or button settings go through Rebuild, which frees the
 * lines and builds the same number again. FUpdateCount keeps signals raised by this work from
 * starting another rebuild.
 */
#include "formengine/tables/TBlankDynamicTable.h"

#include "foundation/events/NotifyEvent.h"
#include "foundation/object/GuardedCall.h"
#include "foundation/object/Pure.h"

#include <algorithm>
#include <exception>

namespace {

// Calls a handler of the page; an error in it goes to the central handler,
// so that the table stays usable.
template <typename Event, typename... Args>
void FireTableEvent(TBlankDynamicTable* table, const Event& event, Args&&... args)
{
    if (!event)
        return;
    GuardedCall(table->objectName(), [&] {
        event(table, std::forward<Args>(args)...);
    });
}

} // namespace

TBlankDynamicTable::TBlankDynamicTable(QObject* parent) : TBlankTable(parent)
{
    // Lines are placed from the table's bounds when they are built, so a move or resize needs new
    // ones. The resize made by AdjustHeight is ignored because FUpdateCount is raised then.
    connect(this, &TBlankItem::BoundsChanged, this, [this] { Rebuild(); });
}

TBlankDynamicTable::~TBlankDynamicTable()
{
    // The pointers are null for items the page has already freed, and deleting null does nothing.
    // Unlike FreeLines, this leaves the cell controls alone.
    for (const auto& line : FBuiltLines) {
        delete line->MenuButton.data();
        delete line->Section.data();
    }
}

void TBlankDynamicTable::SetHeaderRowsCount(int value)
{
    FHeaderRowsCount = value;
    Rebuild();
}

void TBlankDynamicTable::SetLinesTabOrder(int value)
{
    FLinesTabOrder = value;
    Rebuild();
}

void TBlankDynamicTable::SetLineBtnMenu(TBlankPopupMenu* value)
{
    // Otherwise the end of a replaced menu would still cause a rebuild.
    if (FLineBtnMenu)
        disconnect(FLineBtnMenu, &QObject::destroyed, this, nullptr);
    FLineBtnMenu = value;
    // Lines lose their menu buttons once the menu is gone. Later, not at
    // once: a page frees its children one by one, and a menu freed before
    // its table must not have lines built on a page half freed.
    if (value)
        connect(value, &QObject::destroyed, this, [this] { Rebuild(); }, Qt::QueuedConnection);
    Rebuild();
}

void TBlankDynamicTable::SetLineBtnWidth(int value)
{
    FLineBtnWidth = value;
    Rebuild();
}

void TBlankDynamicTable::SetLineBtnHeight(int value)
{
    FLineBtnHeight = value;
    Rebuild();
}

void TBlankDynamicTable::SetLineBtnDistance(int value)
{
    FLineBtnDistance = value;
    Rebuild();
}

int TBlankDynamicTable::GetBodyRowCount() const
{
    return std::max(0, GetRowCount() - FHeaderRowsCount);
}

void TBlankDynamicTable::Changed()
{
    TBlankTable::Changed();
    Rebuild();
}

void TBlankDynamicTable::LayoutLoaded()
{
    SetLineCount(0);
}

void TBlankDynamicTable::EditModeChanged(bool on)
{
    TBlankTable::EditModeChanged(on);
    // Set before the event, so that a handler reading Editable(), or causing lines to be built,
    // gets the new mode.
    FEditable = on;
    FireTableEvent(this, OnEditableChanged, on);
}

void TBlankDynamicTable::ControlStateChanged(TBlankItem* control, QObject* cell, bool refresh, std::uint8_t state,
                                             bool visible, TColor color)
{
    if (FBuildCount > 0)
        return;
    // Blocks Rebuild during the base class's handling, since a rebuild would free the very control
    // that is reporting.
    ++FUpdateCount;
    TBlankTable::ControlStateChanged(control, cell, refresh, state, visible, color);
    --FUpdateCount;
}

void TBlankDynamicTable::Rebuild()
{
    if (FUpdateCount > 0 || IsLoadingLayout() || IsDestroying())
        return;
    // Read before FreeLines, which empties FLines and so makes the count 0. With 5 lines shown and
    // a layout cut to 4 rows, 1 of them a header, the new count is min(5, 3) = 3.
    int wanted = GetLineCount();
    FreeLines();
    FHeaderRowsCount = std::min(FHeaderRowsCount, GetRowCount());
    wanted = std::min(wanted, GetBodyRowCount());
    SetLineCount(wanted);
}

void TBlankDynamicTable::FreeLines()
{
    for (const auto& line : FBuiltLines) {
        // A copy, because deleting a control can call WatchedItemDestroyed, which removes it from
        // the line's own list during the loop.
        const QList<TBlankItem*> controls = line->Controls.Items();
        line->Controls.Clear();
        for (TBlankItem* control : controls)
            delete control;
        delete line->MenuButton.data();
        delete line->Section.data();
    }
    FLines.clear();
    FBuiltLines.clear();
}

void TBlankDynamicTable::SetLineCount(int count)
{
    // While a layout loads, an equal count still runs through, so that even 0 lines get the height
    // fitted to the header rows.
    if (count == GetLineCount() && !IsLoadingLayout())
        return;
    TBlankItem* parent = ParentItem();
    YBlankItemView* parentView = parent ? parent->View() : nullptr;
    if (parentView)
        parentView->SuspendUpdates(true);
    ++FUpdateCount;
    try {
        const int shown = std::clamp(count, 0, GetBodyRowCount());
        if (static_cast<int>(FBuiltLines.size()) < shown) {
            // Taken before building: afterwards the last built line would be a new one at the end
            // of the tab order, and the real followers would be missed.
            const QList<TBlankItem*> followers = Followers();
            // New controls go to the end of the tab order, in the order they are built.
            int nextTabOrder = 0;
            if (parent)
                for (TBlankItem* child : parent->ChildItems())
                    nextTabOrder = std::max(nextTabOrder, child->TabOrder() + 1);
            int top = ContentTop();
            for (int row = 0; row < GetRowCount(); ++row) {
                const int index = row - FHeaderRowsCount;
                if (index >= static_cast<int>(FBuiltLines.size()) && index < shown)
                    BuildLine(index, row, top, nextTabOrder);
                top += GetRowHeight(row) + GetRowGridWidth(row);
            }
            PlaceFollowers(followers);
        }
        FLines.clear();
        for (const auto& line : FBuiltLines) {
            const bool show = line->Index < shown;
            line->Controls.SetVisible(show);
            if (line->MenuButton)
                line->MenuButton->SetVisibleByList(show);
            if (show)
                FLines.append(line.get());
        }
        AdjustHeight();
    } catch (...) {
        // Undone before rethrowing, as a counter left above 0 would block later rebuilds.
        --FUpdateCount;
        if (parentView)
            parentView->SuspendUpdates(false);
        throw;
    }
    --FUpdateCount;
    if (parent)
        parent->ShowNewChildren();
    if (parentView)
        parentView->SuspendUpdates(false);
}

QList<TBlankItem*> TBlankDynamicTable::Followers() const
{
    TBlankItem* parent = ParentItem();
    if (!parent)
        return {};
    TBlankControlList order;
    for (TBlankItem* child : parent->ChildItems())
        if (child->IsWindowed())
            order.Add(child);
    order.SortByTabOrder();
    const QList<TBlankItem*>& items = order.Items();
    // With no line built, the configured position decides where followers start. Otherwise they
    // start after the last built line, hidden or not: if its last control is at position 3 of 6,
    // first is 4 and the items at 4 and 5 follow.
    qsizetype first = FLinesTabOrder;
    if (!FBuiltLines.empty()) {
        const TBlankTableLine& last = *FBuiltLines.back();
        TBlankItem* lastControl = last.MenuButton ? last.MenuButton.data() : last.Controls.LastWinControl();
        if (!lastControl)
            lastControl = last.Section;
        first = items.indexOf(lastControl) + 1;
    }
    return items.mid(std::clamp<qsizetype>(first, 0, items.size()));
}

void TBlankDynamicTable::PlaceFollowers(const QList<TBlankItem*>& followers)
{
    TBlankItem* parent = ParentItem();
    if (!parent)
        return;
    // The new lines' controls took their places at the end of the tab order;
    // the followers move behind them, keeping their own order.
    TBlankControlList order;
    for (TBlankItem* child : parent->ChildItems())
        if (child->IsWindowed() && !followers.contains(child))
            order.Add(child);
    order.SortByTabOrder();
    int position = 0;
    // Numbers are given afresh from 0. With A, B, F at 0 to 2, new controls N and M at 3 and 4,
    // and F as follower, the result is A 0, B 1, N 2, M 3, F 4.
    for (TBlankItem* item : order.Items())
        item->SetTabOrder(position++);
    for (TBlankItem* item : followers)
        item->SetTabOrder(position++);
}

void TBlankDynamicTable::BuildLine(int index, int row, int top, int& nextTabOrder)
{
    TBlankItem* parent = ParentItem();
    const int height = GetRowHeight(row);
    auto line = std::make_unique<TBlankTableLine>(index);
    const auto adopt = [&](TBlankItem* item) {
        if (item->parent() != parent)
            item->setParent(parent);
        // The order of the adopt calls is the tab order: section, cell controls, then menu button.
        // Followers relies on the button being last.
        item->SetTabOrder(nextTabOrder++);
        item->EditModeChanged(FEditable);
    };
    auto* section = new TBlankSection(parent);
    section->SetDisplayMode(TDisplayMode::dmFrame);
    section->SetBounds(ContentLeft(), top, GetRowWidth(row), height);
    section->SetLocationName(QStringLiteral("Line:%1").arg(index));
    line->Section = section;
    if (FLineBtnMenu)
        line->MenuButton = BuildMenuButton(section, top, height);
    TBlankTableRow& tableRow = Rows().GetItem(row);
    const int cells = GetCellCount(row);
    int left = ContentLeft();
    for (int cell = 0; cell < cells; ++cell) {
        const int width = cell == cells - 1 ? LastCellWidth(row) : GetCellWidth(row, cell);
        TBlankTableCell& tableCell = tableRow.Cells().GetItem(cell);
        ++FBuildCount;
        FireTableEvent(this, OnBuildCell, &tableRow, &tableCell, line.get(), TPlace{left, top, width, height});
        --FBuildCount;
        // Runs after FBuildCount is back down, so a state report made here is no longer dropped by
        // ControlStateChanged.
        if (IBlankShapeBound* bound = AsContract<IBlankShapeBound>(tableCell.FocusControl()))
            bound->UpdateShape(false, &tableCell);
        left += width + GetCellGridWidth(row, cell);
    }
    adopt(section);
    for (TBlankItem* control : line->Controls.Items()) {
        adopt(control);
        control->AddWatcher(this, line.get());
    }
    if (line->MenuButton)
        adopt(line->MenuButton);
    // Moving the unique_ptr leaves the line at its address, so the pointer given to AddWatcher
    // stays valid, also when the vector grows.
    FBuiltLines.push_back(std::move(line));
}

TBlankButton* TBlankDynamicTable::BuildMenuButton(TBlankSection* section, int top, int height)
{
    auto* button = new TBlankButton(ParentItem());
    // To the right of the table and centred on the row: with left 10, width 300 and distance 4 it
    // starts at 314, and a height of 19 in a row of 25 puts it 3 below top.
    button->SetBounds(Left() + Width() + FLineBtnDistance, top + (height - FLineBtnHeight) / 2, FLineBtnWidth,
                      FLineBtnHeight);
    button->SetSection(section);
    button->SetBorder(section);
    button->SetPopupMenu(FLineBtnMenu);
    button->SetKind(TBlankButtonKind::bkComboArrow);
    button->SetArrowClick(true);
    button->SetLocationName(QStringLiteral("LineMenuButton"));
    button->SetHint(QStringLiteral("Možnosti řádku"));
    button->SetShowHint(true);
    button->OnKeyDown = [this](QObject*, int key) { LineButtonKey(key); };
    return button;
}

void TBlankDynamicTable::AdjustHeight()
{
    if (GetRowCount() == 0)
        return;
    // Index of the last visible row; grid lines count only between rows. With 2 header rows, 3
    // lines, row height 20, pen width 1 and inset 1, the height is 2 + 5 × 20 + 4 × 1 = 106.
    const int lastRow = FHeaderRowsCount + GetLineCount() - 1;
    int height = 2 * GetInset();
    for (int row = 0; row <= lastRow && row < GetRowCount(); ++row)
        height += GetRowHeight(row) + (row < lastRow ? GetRowGridPen(row).Width() : 0);
    // Taken before SetHeight replaces the old height. It is negative when the table shrinks, which
    // moves the group up.
    const int distance = height - Height();
    SetHeight(height);
    if (!FMovingGroup.isEmpty() && ParentItem())
        for (TBlankItem* item : ParentItem()->ChildItems())
            if (const IBlankGrouped* grouped = AsContract<IBlankGrouped>(item);
                item != this && grouped && grouped->GetGroup() == FMovingGroup)
                item->SetTop(item->Top() + distance);
    FireTableEvent(this, OnAdjustHeight, distance);
}

void TBlankDynamicTable::LineButtonKey(int key)
{
    // Shared by the buttons of all lines; the handlers get the table but not the line.
    if (key == Qt::Key_Insert)
        FireNotifyEvent(this, OnInsertKey);
    else if (key == Qt::Key_Delete)
        FireNotifyEvent(this, OnDeleteKey);
}
