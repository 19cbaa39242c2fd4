/*
 * Shows the reports of a document check as rows of a tree and turns the focused row into a
 * location for the owner. Check lets the document fill FReports, Refresh makes the model tell the
 * view, and a focus change copies the report's place into FLocation before the callbacks run. The
 * model reads FReports by reference, so a change to the list needs a Refresh after it.
 * FUpdateCount holds back OnLocationChange while the rows are reset or the focus is restored.
 */
#include "filing/editor/TVerifyFrame.h"
#include "ui/controls/WaitCursor.h"

#include <QAbstractListModel>
#include <QApplication>
#include <QFont>
#include <QKeyEvent>
#include <QStyle>
#include <QTreeView>
#include <QVBoxLayout>

// The reports of the frame as rows.
class TReportModel : public QAbstractListModel
{
public:
    TReportModel(TDocumentReportList& reports, QObject* parent) : QAbstractListModel(parent), FReports(reports) {}

    // Called after the list has changed. The reset discards the view's current row, so a caller
    // that wants to keep the focus must remember it first.
    void Reset()
    {
        beginResetModel();
        endResetModel();
    }

    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : FReports.GetCount(); }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || index.row() >= FReports.GetCount())
            return {};
        TDocumentReport& report = FReports.Items(index.row());
        switch (role) {
        case Qt::DisplayRole:
            return report.Place.isEmpty() ? report.Text : report.Place + QStringLiteral(": ") + report.Text;
        case Qt::FontRole: {
            if (report.IsReachable())
                return {};
            QFont font;
            font.setStrikeOut(true);
            return font;
        }
        case Qt::DecorationRole:
            return Icon(report.Kind);
        default:
            return {};
        }
    }

private:
    static QIcon Icon(TReportKind kind)
    {
        const QStyle* style = QApplication::style();
        switch (kind) {
        case rkError:
            return style->standardIcon(QStyle::SP_MessageBoxCritical);
        case rkWarning:
            return style->standardIcon(QStyle::SP_MessageBoxWarning);
        default:
            return style->standardIcon(QStyle::SP_MessageBoxInformation);
        }
    }

    TDocumentReportList& FReports;
};

namespace {

constexpr int RowHeight = 19;

} // namespace

TVerifyFrame::TVerifyFrame(QWidget* parent)
    : QWidget(parent), FModel(new TReportModel(FReports, this)), FTree(new QTreeView(this)),
      FLocation(PureNew<TLocation>())
{
    FTree->setModel(FModel);
    FTree->setHeaderHidden(true);
    FTree->setRootIsDecorated(false);
    FTree->setUniformRowHeights(true);
    FTree->setIconSize(QSize(RowHeight - 3, RowHeight - 3));
    FTree->installEventFilter(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FTree);
    connect(FTree->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { FocusChanged(current.isValid() ? current.row() : -1); });
    // A double-click on the row that is already focused changes no focus, so the location is
    // announced again here, before the page is asked for; the owner then knows the place to go to.
    connect(FTree, &QTreeView::doubleClicked, this, [this] {
        if (OnLocationChange)
            OnLocationChange(this);
        if (OnGoToPage)
            OnGoToPage(this, true);
    });
}

TVerifyFrame::~TVerifyFrame()
{
    // Takes the listener back, or the document would go on calling a destroyed frame.
    Detach();
}

void TVerifyFrame::Attach(TDocument* document)
{
    // Leaves the earlier document first, so that the frame listens to one document at most and
    // keeps no reports of another; null just detaches.
    Detach();
    FDocument = document;
    if (FDocument)
        FDocument->AddChangeListener(TDocumentChangeListener(this, &TVerifyFrame::DocumentChanged));
}

void TVerifyFrame::Detach()
{
    if (FDocument)
        FDocument->RemoveChangeListener(TDocumentChangeListener(this, &TVerifyFrame::DocumentChanged));
    FDocument = nullptr;
    FReports.Clear();
    Refresh();
}

// Needs an attached document. The old reports go before Verify adds the new ones, and the view
// learns of both in a single reset.
TReportKind TVerifyFrame::Check(YLocation* location, YProgress* progress)
{
    const TWaitCursor waitCursor;
    if (OnBeforeVerify)
        OnBeforeVerify(this);
    FReports.Clear();
    FDocument->Verify(location, FReports, progress);
    Refresh();
    return FReports.MaxKind();
}

void TVerifyFrame::Refresh()
{
    ++FUpdateCount;
    FModel->Reset();
    --FUpdateCount;
}

int TVerifyFrame::FocusedRow() const
{
    const QModelIndex current = FTree->currentIndex();
    return current.isValid() ? current.row() : -1;
}

void TVerifyFrame::FocusFirst()
{
    if (FReports.IsEmpty())
        return;
    FTree->setCurrentIndex(FModel->index(0));
    if (OnGoToPage)
        OnGoToPage(this, false);
}

// The location follows the focus even while FUpdateCount is above zero; just the callback is held
// back. A row of -1 or an unreachable report leaves the location empty.
void TVerifyFrame::FocusChanged(int row)
{
    if (row >= 0) {
        FTree->scrollTo(FModel->index(row));
        TDocumentReport& report = FReports.Items(row);
        if (report.IsReachable()) {
            FLocation->Assign(report.Location().get());
            FLocation->Validate();
        } else {
            FLocation->Clear();
        }
    } else {
        FLocation->Clear();
    }
    FTree->viewport()->update();
    if (FUpdateCount == 0 && OnLocationChange)
        OnLocationChange(this);
}

// Remembers the focused report by its id because dropping rows shifts the others: with row 1 gone,
// the report focused in row 4 is found again in row 3. A list of 300 is still pruned, one of 301
// is not. If the focused report itself was dropped, no row gets the focus back.
void TVerifyFrame::DocumentChanged(TDocument*)
{
    const int row = FocusedRow();
    const QString focusedId = row >= 0 ? FReports.Items(row).Id() : QString();
    if (FReports.GetCount() <= DropUnreachableLimit)
        FReports.DropUnreachable();
    Refresh();
    const int again = focusedId.isEmpty() ? -1 : FReports.IndexOfId(focusedId);
    if (again >= 0) {
        ++FUpdateCount;
        FTree->setCurrentIndex(FModel->index(again));
        --FUpdateCount;
    }
}

bool TVerifyFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == FTree && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && FocusedRow() >= 0) {
            if (OnLocationChange)
                OnLocationChange(this);
            if (OnGoToPage)
                OnGoToPage(this, true);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
