/*
 * Fills the drop-down window of a key-value combo and hands the chosen key back. BuildContent puts
 * a list over a model that reads its texts from the combo; the list turns keys, typing and pointer
 * moves into a current row and a choice into the Picked signal; Pick turns the row into a key for
 * the combo. Row numbers run one above the combo's entry indexes, because row 0 is the empty
 * entry, and the model does the conversion in both texts and keys.
 */
#include "formengine/widgets/TBlankKeyValueDrop.h"

#include "formengine/edits/TBlankKeyValueCombo.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace {

const QString EmptyRowText = QStringLiteral("--");

bool HasTwoColumns(TDropColumnsOrder order)
{
    return order == TDropColumnsOrder::coValueKey || order == TDropColumnsOrder::coKeyValue;
}

} // namespace

// The number of entries is taken once, here, while the texts are read from the combo at each call.
// The combo is held by reference and must outlive the model.
TBlankKeyValueModel::TBlankKeyValueModel(const TBlankKeyValueCombo& combo, QObject* parent)
    : QAbstractTableModel(parent), FCombo(combo), FCount(combo.GetCount())
{
}

int TBlankKeyValueModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a row of this flat table and has no children. A combo with 3 entries gives
    // 4 rows, and one without entries still gives 1.
    return parent.isValid() ? 0 : FCount + 1;
}

int TBlankKeyValueModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : (HasTwoColumns(FCombo.DropColumnsOrder()) ? 2 : 1);
}

bool TBlankKeyValueModel::IsKeyColumn(int column) const
{
    switch (FCombo.DropColumnsOrder()) {
    case TDropColumnsOrder::coValue:
        return false;
    case TDropColumnsOrder::coKey:
        return true;
    case TDropColumnsOrder::coValueKey:
        return column == 1;
    case TDropColumnsOrder::coKeyValue:
        return column == 0;
    }
    // Reached for an order that no case names; the column then counts as a value column.
    return false;
}

QString TBlankKeyValueModel::KeyAt(int row) const
{
    return row <= 0 ? QString() : FCombo.GetKeyAt(row - 1);
}

QString TBlankKeyValueModel::SearchTextAt(int row) const
{
    return row <= 0 ? QString() : FCombo.SearchTextAt(row - 1);
}

QVariant TBlankKeyValueModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
        return {};
    // The mark of the empty entry stands in the first column whichever of key or value that is; a
    // second column stays blank.
    if (index.row() == 0)
        return index.column() == 0 ? EmptyRowText : QString();
    const int entry = index.row() - 1;
    return IsKeyColumn(index.column()) ? FCombo.GetKeyAt(entry) : FCombo.GetValueAt(entry);
}

Qt::ItemFlags TBlankKeyValueModel::flags(const QModelIndex& index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren : Qt::NoItemFlags;
}

TBlankKeyValueList::TBlankKeyValueList(QWidget* parent) : QTreeView(parent)
{
    setFrameShape(QFrame::NoFrame);
    setRootIsDecorated(false);
    setIndentation(0);
    setUniformRowHeights(true);
    setHeaderHidden(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // With this off the base class does not scroll to a new current row by itself; currentChanged
    // does it.
    setAutoScroll(false);
    // Without tracking, move events come only while a button is held, and the current row could
    // not follow the pointer.
    setMouseTracking(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAllColumnsShowFocus(true);
}

void TBlankKeyValueList::keyboardSearch(const QString& search)
{
    if (search.isEmpty())
        return;
    // The clock restarts with each search call, so the limit is on the pause between keys, not on
    // the whole word: "a" and then "b" 1000 ms later look for "ab", but a "c" 2000 ms after that
    // looks for "c" alone. Before the first key the timer is not valid, which also clears the
    // text.
    if (!FSinceTyped.isValid() || FSinceTyped.elapsed() > SearchTimeoutMs)
        FSearch.clear();
    FSinceTyped.start();
    FSearch += search;
    // The cast holds because BuildContent gives the list a TBlankKeyValueModel.
    const auto* keyValues = static_cast<const TBlankKeyValueModel*>(model());
    const int rows = keyValues->rowCount();
    // The search begins at the top each time and stops at the first match. When nothing matches,
    // the current row stays and the typed text is kept for the next key.
    for (int row = 0; row < rows; ++row)
        if (SearchTextMatches(FSearch, keyValues->SearchTextAt(row))) {
            setCurrentIndex(keyValues->index(row, 0));
            return;
        }
}

void TBlankKeyValueList::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // With no current row, Enter picks the empty entry.
        Q_EMIT Picked(currentIndex().isValid() ? currentIndex().row() : 0);
        return;
    case Qt::Key_Delete:
        // Row 0 has an empty key, so Delete clears the choice.
        Q_EMIT Picked(0);
        return;
    case Qt::Key_Escape:
        // An ignored key event goes on to the parent widget, so the list leaves Escape to its
        // window.
        event->ignore();
        return;
    default:
        QTreeView::keyPressEvent(event);
    }
}

void TBlankKeyValueList::mouseMoveEvent(QMouseEvent* event)
{
    // The fourth move is the first to change the current row. A pointer over no row leaves it as
    // it was.
    if (++FMouseMoves > 3)
        if (const QModelIndex under = indexAt(event->position().toPoint()); under.isValid())
            setCurrentIndex(under);
    QTreeView::mouseMoveEvent(event);
}

void TBlankKeyValueList::mouseReleaseEvent(QMouseEvent* event)
{
    // The row is looked up before the base class handles the release, and Picked is emitted last
    // because its receiver closes the drop.
    const QModelIndex under = indexAt(event->position().toPoint());
    QTreeView::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && under.isValid())
        Q_EMIT Picked(under.row());
}

void TBlankKeyValueList::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTreeView::currentChanged(current, previous);
    if (current.isValid()) {
        // Selects the whole row here so that the selection follows the current row however it was
        // set: by key, pointer, search or code.
        selectionModel()->select(current, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        scrollTo(current);
    }
}

TBlankKeyValueDrop::TBlankKeyValueDrop(TBlankKeyValueCombo& combo, QWidget& field) : TBlankCustomDrop(combo, field) {}

TBlankKeyValueCombo& TBlankKeyValueDrop::KeyValueCombo() const
{
    // The constructor takes nothing but a TBlankKeyValueCombo, so the cast down holds.
    return static_cast<TBlankKeyValueCombo&>(Combo());
}

void TBlankKeyValueDrop::BuildContent(TBlankDropWindow& form)
{
    const TBlankKeyValueCombo& combo = KeyValueCombo();
    auto* list = new TBlankKeyValueList(&form);
    // The list belongs to the window and the model to the list, so both go with the window and
    // FList then turns null by itself.
    auto* model = new TBlankKeyValueModel(combo, list);
    list->setFont(Field().font());
    // A short list is shorter than a scroll area likes to be.
    list->setMinimumSize(1, 1);
    list->setModel(model);
    auto* layout = new QVBoxLayout(&form);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(list);
    constexpr int textMargin = 5;
    if (model->columnCount() == 2) {
        const int keyColumn = model->IsKeyColumn(0) ? 0 : 1;
        const QFontMetrics metrics(list->font());
        // The key column gets the width of its widest text plus a margin on both sides, and the
        // values take the rest: a widest key of 40 pixels gives a column of 50. Row 0 is measured
        // by its own text here, so the loop starts at row 1.
        int widest = metrics.horizontalAdvance(EmptyRowText);
        for (int row = 1; row < model->rowCount(); ++row)
            widest = std::max(widest, metrics.horizontalAdvance(model->KeyAt(row)));
        list->header()->setStretchLastSection(false);
        list->header()->setSectionResizeMode(keyColumn, QHeaderView::Fixed);
        list->header()->setSectionResizeMode(1 - keyColumn, QHeaderView::Stretch);
        list->header()->resizeSection(keyColumn, widest + 2 * textMargin);
    } else {
        list->header()->setStretchLastSection(true);
    }
    // Needs the font and the model set above. Row 0 exists even for a combo without entries, so
    // there is a row to measure; 8 visible rows of 20 pixels make 160, plus the frame.
    const int rowHeight = list->sizeHintForRow(0);
    form.resize(form.width(), rowHeight * combo.VisibleDropRows() + 2 * list->frameWidth());
    // Adding 1 turns an entry index into a row: the key at index 2 is shown at row 3, and an index
    // of -1 would fall on the empty entry.
    const int current = combo.GetKey().isEmpty() ? 0 : combo.IndexOfKey(combo.GetKey()) + 1;
    list->setCurrentIndex(model->index(std::max(0, current), 0));
    list->setFocus(Qt::PopupFocusReason);
    connect(list, &TBlankKeyValueList::Picked, this, &TBlankKeyValueDrop::Pick);
    FList = list;
}

void TBlankKeyValueDrop::Pick(int row)
{
    // The key is read before closing, because the list and its model belong to the window that is
    // being closed.
    const QString key = static_cast<const TBlankKeyValueModel*>(FList->model())->KeyAt(row);
    Close();
    KeyValueCombo().SelectKey(key, true);
}
