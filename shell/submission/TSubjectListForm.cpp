/*
 * Shows companies in a drop-down list and reports the chosen one. Row i of FModel stands for item
 * i of FSubjects, and the code relies on this in both directions. SetSubjects and SetSelected come
 * before the form is shown, because showEvent takes the height and the focused row from them.
 * Moving the mouse or the focus updates FSelected through ListFocusChanged; a click or Enter then
 * fires OnSelect, whose handler reads GetSelected from the sender.
 */
#include "shell/submission/TSubjectListForm.h"

#include "foundation/events/NotifyEvent.h"
#include "foundation/text/PureFormat.h"
#include "ui/listing/TArtVirtualStringTree.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QStandardItemModel>

namespace {

const QColor SelectionColor(0xc0, 0xdd, 0xfc);

} // namespace

// The limits apply in this order, so the later ones win. With many companies, room for 30 rows
// gives 15, room for 8 gives 5 and room for 3 gives 3. No room still gives 1, but an empty list
// gives 0.
int SubjectListVisibleRows(int roomRows, int companyCount)
{
    int rows = std::max(roomRows / 2, 5);
    rows = std::min(rows, roomRows);
    rows = std::max(rows, 1);
    return std::min(rows, companyCount);
}

TSubjectListForm::TSubjectListForm(QObject* owner)
    : TDropDownForm(owner)
    , FList(new TArtVirtualStringTree(this))
    , FModel(new QStandardItemModel(this))
    , FSubjects(PureNew<TSubjectList>()->ToImmutable())
{
    resize(446, 370);
    FList->setModel(FModel);
    FList->setHeaderHidden(true);
    FList->setRootIsDecorated(false);
    FList->setUniformRowHeights(true);
    FList->setFrameShape(QFrame::NoFrame);
    FList->setSelectionBehavior(QAbstractItemView::SelectRows);
    FList->setSelectionMode(QAbstractItemView::SingleSelection);
    FList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Without tracking, move events would arrive just while a button is held down, and the row
    // would not follow the pointer.
    FList->setMouseTracking(true);
    FList->setStyleSheet(PureFormat(QStringLiteral("QTreeView { border: %dpx solid silver; }"
                                                   "QTreeView::item { padding-left: 5px; color: black; }"
                                                   "QTreeView::item:selected { background: %s; border: 1px solid %s; }"),
                                    BorderWidth, SelectionColor.name(), SelectionColor.name()));
    // Mouse events go to the viewport and key events to the list itself, so the filter is needed
    // on both.
    FList->viewport()->installEventFilter(this);
    FList->installEventFilter(this);
    connect(FList->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { ListFocusChanged(current); });
}

void TSubjectListForm::SetSubjects(PureRef<YImmutableSubjectList> subjects)
{
    FSubjects = std::move(subjects);
    Fill();
}

void TSubjectListForm::SetSelected(PureRef<YImmutableSubject> subject)
{
    FSelected = std::move(subject);
}

void TSubjectListForm::Fill()
{
    FModel->clear();
    const int count = FSubjects->GetCount();
    for (int i = 0; i < count; ++i) {
        auto* row = new QStandardItem(FSubjects->GetItem(i)->GetName());
        // showEvent computes the form's height from RowHeight, so the rows must really be that
        // high.
        row->setSizeHint(QSize(0, RowHeight));
        FModel->appendRow(row);
    }
}

void TSubjectListForm::showEvent(QShowEvent* event)
{
    TDropDownForm::showEvent(event);
    int roomRows = 0;
    if (const QWidget* anchor = GetAnchor()) {
        // Measures from the anchor's lower right corner to the bottom of the screen's usable area.
        // With that bottom at 1039 and the corner at 580, (1040 - 580) / 23 gives room for 20
        // rows; ten or more companies then make the form 10 * 23 + 2 = 232 high. Without an anchor
        // the room is 0, which leaves one row at most.
        const QPoint corner = anchor->mapToGlobal(QPoint(anchor->width(), anchor->height()));
        const QScreen* screen = QGuiApplication::screenAt(corner);
        // screenAt finds nothing when the corner lies outside every screen.
        if (!screen)
            screen = anchor->screen();
        roomRows = (screen->availableGeometry().bottom() + 1 - corner.y()) / RowHeight;
    }
    const int rows = SubjectListVisibleRows(roomRows, FSubjects->GetCount());
    resize(width(), rows * RowHeight + 2 * BorderWidth);
    // Focusing the row here is not a choice by the user; the block keeps ListFocusChanged from
    // replacing FSelected. A selected company that is not in the list stays in FSelected with no
    // row focused for it.
    const QSignalBlocker blocker(FList->selectionModel());
    FList->clearSelection();
    const int count = FSubjects->GetCount();
    for (int i = 0; i < count; ++i) {
        if (!FSelected || !FSubjects->GetItem(i)->Equals(FSelected.get()))
            continue;
        const QModelIndex index = FModel->index(i, 0);
        FList->setCurrentIndex(index);
        FList->scrollTo(index, QAbstractItemView::PositionAtCenter);
        break;
    }
}

void TSubjectListForm::resizeEvent(QResizeEvent* event)
{
    TDropDownForm::resizeEvent(event);
    FList->setGeometry(rect());
}

void TSubjectListForm::ListFocusChanged(const QModelIndex& current)
{
    FSelected = current.isValid() ? FSubjects->GetItem(current.row()) : nullptr;
}

bool TSubjectListForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == FList->viewport()) {
        if (event->type() == QEvent::MouseMove) {
            const QModelIndex index = FList->indexAt(static_cast<QMouseEvent*>(event)->position().toPoint());
            if (index.isValid() && index != FList->currentIndex())
                FList->setCurrentIndex(index);
        } else if (event->type() == QEvent::MouseButtonRelease &&
                   static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            // The row is taken from the release position again, as no move need have come before
            // it. A release below the last row chooses nothing.
            const QModelIndex index = FList->indexAt(static_cast<QMouseEvent*>(event)->position().toPoint());
            if (index.isValid()) {
                FList->setCurrentIndex(index);
                Choose();
                return true;
            }
        }
    } else if (watched == FList && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Choose();
            return true;
        }
    }
    return TDropDownForm::eventFilter(watched, event);
}

void TSubjectListForm::Choose()
{
    // Fires before closing, because the handler reads the selection from this form and a form with
    // the close action Free does not outlast its closing.
    FireNotifyEvent(this, OnSelect);
    close();
}
