/*
 * Holds a snapshot of a dump's rows for the list view and the marks set on them. Reset copies the
 * rows into vectors of equal length, indexed by row, where a null item tells a heading from a
 * filing; the other methods rely on that match. Marks change in two ways: the view's check boxes
 * go through setData, which calls OnCheckToggled, while code uses SetMarks, which does not and
 * leaves the follow-up to its caller.
 */
#include "shell/listing/TDumpListModel.h"

#include "foundation/text/DateTimeText.h"

#include <algorithm>
#include <QSize>

namespace {

// The position in this array is the column number that headerData is asked for, so the order has
// to follow the column constants.
const char* const ColumnNames[ListingColumnCount] = {"Subject",    "Caption", "Contact",       "MasterTime",
                                                     "Status",     "DefaultButton", "OptionsButton"};

} // namespace

TDumpListModel::TDumpListModel(QObject* parent) : QAbstractTableModel(parent) {}

// A null dump gives a model without rows. Marks do not survive a reset, so whoever wants them back
// has to set them again afterwards.
void TDumpListModel::Reset(YDump* dump, int mainColumn)
{
    beginResetModel();
    FDump = PureRef<YDump>(dump);
    FMainColumn = mainColumn;
    const int count = dump ? dump->GetCount() : 0;
    FRows.assign(std::size_t(count), nullptr);
    FItems.assign(std::size_t(count), nullptr);
    FMarks.assign(std::size_t(count), false);
    FItemCount = 0;
    for (int row = 0; row < count; ++row) {
        // The reference is bound to the element just stored in FRows, not to the value GetItem
        // returned.
        const PureRef<YPureObject>& object = FRows[std::size_t(row)] = dump->GetItem(row);
        if (IsDumpItem(object.get())) {
            FItems[std::size_t(row)] = object->As<YSubmissionItem>();
            ++FItemCount;
        }
    }
    endResetModel();
}

PureRef<YPureObject> TDumpListModel::GetRow(int row) const
{
    return row >= 0 && row < int(FRows.size()) ? FRows[std::size_t(row)] : nullptr;
}

PureRef<YSubmissionItem> TDumpListModel::GetItem(int row) const
{
    return IsItem(row) ? FItems[std::size_t(row)] : nullptr;
}

PureRef<YDumpTitle> TDumpListModel::GetTitle(int row) const
{
    const PureRef<YPureObject> object = GetRow(row);
    return object ? object->TryAs<YDumpTitle>() : nullptr;
}

// Takes row numbers outside the range, -1 included, and answers false. GetItem and setData depend
// on this test before they index the vectors.
bool TDumpListModel::IsItem(int row) const
{
    return row >= 0 && row < int(FItems.size()) && FItems[std::size_t(row)] != nullptr;
}

// Level -1 selects the style of an item row; a row that is neither item nor title gets the same.
TRowStyle TDumpListModel::RowStyle(int row) const
{
    if (IsItem(row))
        return RowStyleOf(-1, FontScale);
    const PureRef<YDumpTitle> title = GetTitle(row);
    return RowStyleOf(title ? title->GetLevel() : -1, FontScale);
}

int TDumpListModel::MarkedCount() const
{
    return int(std::count(FMarks.begin(), FMarks.end(), true));
}

// Marks asked for on headings are dropped, and rows beyond the shorter of the two vectors stay as
// they are. One signal covers the span of changes: if rows 3 and 9 change, it reports 3 to 9; if
// none does, nothing is sent.
void TDumpListModel::SetMarks(const std::vector<bool>& marks)
{
    int first = -1;
    int last = -1;
    for (std::size_t row = 0; row < FMarks.size() && row < marks.size(); ++row) {
        const bool mark = marks[row] && FItems[row] != nullptr;
        if (FMarks[row] == mark)
            continue;
        FMarks[row] = mark;
        if (first < 0)
            first = int(row);
        last = int(row);
    }
    if (first >= 0)
        MarksChanged(first, last);
}

// Builds a new list in row order and freezes it before handing it out, so marks changed later do
// not alter a list already given to the button bar.
PureRef<TSubmissionItemList> TDumpListModel::MarkedItems() const
{
    const PureRef<TSubmissionItemList> items = PureNew<TSubmissionItemList>();
    for (std::size_t row = 0; row < FMarks.size(); ++row)
        if (FMarks[row])
            items->Add(FRows[row].get());
    items->Freeze();
    return items;
}

int TDumpListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(FRows.size());
}

int TDumpListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ListingColumnCount;
}

QString TDumpListModel::CellText(YSubmissionItem* item, int column)
{
    switch (column) {
    case lcSubject: {
        const PureRef<YImmutableSubject> subject = item->GetSubject();
        return subject ? subject->GetName() : QString();
    }
    case lcCaption: {
        // A title "Report" with the note "draft" becomes the two texts with a spaced bullet
        // between them; without a note the title stands alone.
        const QString note = item->GetDescription();
        return note.isEmpty() ? item->GetTitle() : item->GetTitle() + u' ' + Bullet + u' ' + note;
    }
    case lcContact:
        return item->GetContact();
    case lcMasterTime:
        return RelativeDateTimeText(0, item->GetMasterTime());
    case lcStatus:
        return item->GetState().Text;
    default:
        return QString();
    }
}

QVariant TDumpListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= int(FRows.size()))
        return {};
    const int row = index.row();
    const int column = index.column();
    // Answered before the item test, because headings need their own height too. For the remaining
    // roles a heading has no data.
    if (role == Qt::SizeHintRole)
        return QSize(0, RowStyle(row).Height);
    YSubmissionItem* const item = FItems[std::size_t(row)].get();
    if (!item)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return CellText(item, column);
    case Qt::CheckStateRole:
        // One check box per row: the other columns return no check state, so the view draws none
        // there.
        if (column == FMainColumn)
            return FMarks[std::size_t(row)] ? Qt::Checked : Qt::Unchecked;
        return {};
    case Qt::ForegroundRole:
        if (column == lcMasterTime)
            return ListingGray;
        if (column == lcStatus)
            return StateClassColor(item->GetState().StateClass);
        return {};
    case Qt::ToolTipRole: {
        if (column != lcDefaultButton && column != lcOptionsButton)
            return {};
        // The kinds of command match those in TDumpFrame::ButtonCommand, so the hint belongs to
        // the command that a click uses.
        const PureRef<YUserCommand> command =
            item->GetCommands(column == lcDefaultButton ? PrimaryButtonCommands : OptionsMenuCommands)->GetFirstItem();
        return command ? QVariant(command->GetHint()) : QVariant();
    }
    case Qt::TextAlignmentRole:
        return column == lcMasterTime ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                                      : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return {};
    }
}

// Accepts a check state for an item's main column and refuses the rest. The mark is stored before
// OnCheckToggled runs, because the frame reads the marked items from within it.
bool TDumpListModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::CheckStateRole || !index.isValid() || !IsItem(index.row()) || index.column() != FMainColumn)
        return false;
    const int row = index.row();
    FMarks[std::size_t(row)] = value.value<Qt::CheckState>() == Qt::Checked;
    MarksChanged(row, row);
    if (OnCheckToggled)
        OnCheckToggled(row);
    return true;
}

Qt::ItemFlags TDumpListModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Headings lack the enabled flag, so Qt does not treat them as cells to interact with. Items
    // are enabled but not selectable: marks take the place of Qt's selection.
    if (!IsItem(index.row()))
        return Qt::ItemNeverHasChildren;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
    if (index.column() == FMainColumn)
        flags |= Qt::ItemIsUserCheckable;
    return flags;
}

QVariant TDumpListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= ListingColumnCount)
        return {};
    return QString::fromLatin1(ColumnNames[section]);
}

void TDumpListModel::MarksChanged(int first, int last)
{
    // Reports whole rows although the check state sits in one column, so the view refreshes the
    // full width of a marked row.
    Q_EMIT dataChanged(index(first, 0), index(last, ListingColumnCount - 1), {Qt::CheckStateRole});
}
