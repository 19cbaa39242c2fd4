/*
 * Drives the main window through a fixed sequence of user steps and reports each one through the
 * print function it is given. The steps build on one another: selecting a company fills the
 * listing, scrolling loads its further pages, marking collects ids, and the move is then checked
 * against those ids in the listing, in the database and in the tree. Everything runs synchronously
 * on the GUI thread, pumping the event loop after its actions so that the window has caught up
 * before results are read or timings taken.
 */
#include "tests/shell/app_child/ListingWalk.h"

#include "database/TDbase.h"
#include "shell/listing/SubmissionItem.h"
#include "shell/listing/TDumpFrame.h"
#include "shell/listing/TDumpListModel.h"
#include "shell/listing/TDumpListView.h"
#include "shell/main/TMainForm.h"
#include "shell/navigation/TSummaryFrame.h"
#include "shell/navigation/TSummaryModel.h"
#include "shell/navigation/TSummaryTree.h"
#include "ui/controls/TArtButton.h"
#include "ui/listing/TDumpButtonBar.h"
#include "ui/listing/TSummaryAnimator.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>

namespace {

class TWalk
{
public:
    TWalk(TMainForm& window, const std::function<void(const QString&)>& print)
        : FWindow(window), FPrint(print), FPictures(qEnvironmentVariable("CHILD_WALK_PICTURES"))
    {
    }

    // The order matters: the listing belongs to the node selected in the second step, and the last
    // step looks up the ids that the marking left in FMarked.
    void Run()
    {
        PrintTree();
        OpenFirstCompany();
        ScrollToTheEnd();
        MarkThreeRows();
        MoveToTheBin();
    }

private:
    TSummaryModel& Tree() const { return *FWindow.SummaryFrame()->Model(); }
    TDumpListModel& Listing() const { return *FWindow.DumpFrame()->GetModel(); }

    void Picture(const QString& name) const
    {
        if (FPictures.isEmpty())
            return;
        // Saving a pixmap does not create missing folders, so the path is made first; the events
        // are then processed so that the grab shows the finished state of the step.
        QDir().mkpath(FPictures);
        QCoreApplication::processEvents();
        FWindow.grab().save(QDir(FPictures).filePath(name + QStringLiteral(".png")));
    }

    QStringList Captions(const QModelIndex& parent) const
    {
        QStringList captions;
        for (int row = 0; row < Tree().rowCount(parent); ++row)
            captions << Tree().ItemOf(Tree().index(row, 0, parent))->GetCaption();
        return captions;
    }

    void PrintTree()
    {
        FPrint(QStringLiteral("TREE ") + Captions({}).join(u'|'));
    }

    void OpenFirstCompany()
    {
        QElapsedTimer timer;
        timer.start();
        // Row 1 is the second top-level node; the tree needs at least two of them for this index
        // to be valid.
        const QModelIndex company = Tree().index(1, 0);
        FWindow.SummaryFrame()->SelectNode(company, false);
        // Runs inside the timed span, so the figure printed with PAGE includes the work the
        // selection has queued, not just the call itself.
        QCoreApplication::processEvents();
        const qint64 elapsed = timer.elapsed();
        FPrint(QStringLiteral("BRANCH %1|%2").arg(Tree().ItemOf(company)->GetCaption(), Captions(company).join(u'|')));
        FPrint(QStringLiteral("PAGE %1 %2").arg(Listing().ItemCount()).arg(elapsed));
        Picture(QStringLiteral("walk-1-first-page"));
    }

    // As a user dragging the scroll bar down again and again: each time the
    // view reaches the bottom, the frame loads the next page.
    void ScrollToTheEnd()
    {
        QElapsedTimer timer;
        timer.start();
        QScrollBar* bar = FWindow.DumpFrame()->GetListing()->verticalScrollBar();
        int loads = 0;
        // Ends on the first pass that leaves the item count unchanged, and that pass is not
        // counted because the break skips the increment. With counts of 100, 200 and 250, two
        // passes load something, the third finds 250 again, and loads stays 2.
        for (int count = Listing().ItemCount();; ++loads) {
            bar->setValue(bar->maximum());
            QCoreApplication::processEvents();
            if (Listing().ItemCount() == count)
                break;
            count = Listing().ItemCount();
        }
        // The range of the bar can still have changed while the last events were processed, so the
        // view is put at the current maximum before the picture.
        bar->setValue(bar->maximum());
        QCoreApplication::processEvents();
        FPrint(QStringLiteral("END %1 %2 %3").arg(Listing().ItemCount()).arg(loads).arg(timer.elapsed()));
        Picture(QStringLiteral("walk-2-end"));
    }

    // Sends the press and release straight to the listing, so the keys arrive whichever widget has
    // the focus, and are handled before the call returns.
    void Key(int key) const
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(FWindow.DumpFrame()->GetListing(), &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
        QApplication::sendEvent(FWindow.DumpFrame()->GetListing(), &release);
    }

    void MarkThreeRows()
    {
        for (int i = 0; i < 3; ++i) {
            Key(Qt::Key_Down);
            Key(Qt::Key_Space);
        }
        QCoreApplication::processEvents();
        const PureRef<TSubmissionItemList> marked = Listing().MarkedItems();
        // The ids are kept as text because the rows may leave the listing with the move; the later
        // checks compare and query by id, not by row.
        for (int i = 0; i < marked->GetCount(); ++i)
            FMarked << QString::number(marked->GetItem(i)->GetId());
        FPrint(QStringLiteral("MARKED %1").arg(FMarked.join(u',')));
        const TDumpButtonBar* bar = FWindow.DumpFrame()->GetButtonBar();
        QStringList captions;
        for (const TArtButton* button : bar->GetButtons())
            captions << button->GetCaption();
        FPrint(QStringLiteral("BAR %1 %2").arg(bar->isVisible() ? 1 : 0).arg(captions.join(u'|')));
        Picture(QStringLiteral("walk-3-marked"));
    }

    void MoveToTheBin()
    {
        TArtButton* move = nullptr;
        // The button is found by its caption, so a changed label ends the step with "MOVED none"
        // and neither the bin nor the highlight is checked.
        for (TArtButton* button : FWindow.DumpFrame()->GetButtonBar()->GetButtons())
            if (button->GetCaption() == QStringLiteral("do Koše"))
                move = button;
        if (!move) {
            FPrint(QStringLiteral("MOVED none"));
            return;
        }
        QElapsedTimer timer;
        timer.start();
        const QPointF centre = QRectF(move->rect()).center();
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            // The button state describes the moment after the event, as Qt expects: left is held
            // on the press and nothing is held on the release.
            QMouseEvent click(type, centre, move->mapToGlobal(centre), Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(move, &click);
        }
        QCoreApplication::processEvents();
        FPrint(QStringLiteral("MOVED %1 %2").arg(ListedMarkedRows()).arg(timer.elapsed()));
        FPrint(QStringLiteral("INBIN %1").arg(CountInBin()));
        FPrint(QStringLiteral("HIGHLIGHT %1").arg(HighlightedNodes({}).join(u'|')));
        Picture(QStringLiteral("walk-4-moved"));
    }

    // How many of the marked rows the listing still shows.
    int ListedMarkedRows() const
    {
        int count = 0;
        for (int row = 0; row < Listing().rowCount(); ++row)
            if (const PureRef<YSubmissionItem> item = Listing().GetItem(row))
                count += FMarked.contains(QString::number(item->GetId())) ? 1 : 0;
        return count;
    }

    // Asks the database instead of the listing, so the count reflects what was stored. Marked ids
    // 7, 9 and 12 give "IN (7,9,12)".
    int CountInBin() const
    {
        const PureRef<YDbaseTransactionControl> transaction = Dbase()->GetConnection()->NewTransaction();
        const int count = transaction
                              ->ExecuteSql(QStringLiteral("SELECT COUNT(*) FROM Submissions WHERE Storage=3 AND Id IN (%1)")
                                               .arg(FMarked.join(u',')))
                              ->GetAsInteger();
        transaction->Commit();
        return count;
    }

    // The visible nodes the tree marks with its arrow, as paths of captions.
    QStringList HighlightedNodes(const QModelIndex& parent, const QString& path = QString()) const
    {
        // Goes depth first and descends only into expanded nodes, so a collapsed branch
        // contributes at most its own path. A marked node B under an expanded A is reported as
        // "A/B", and A precedes it if it is marked too.
        QStringList nodes;
        TSummaryTree* tree = FWindow.SummaryFrame()->Tree();
        for (int row = 0; row < Tree().rowCount(parent); ++row) {
            const QModelIndex node = Tree().index(row, 0, parent);
            const QString name = path + Tree().ItemOf(node)->GetCaption();
            const bool expanded = tree->isExpanded(node);
            if (FWindow.SummaryFrame()->Animator()->IsSubmissionHighlighted(node, expanded))
                nodes << name;
            if (expanded)
                nodes << HighlightedNodes(node, name + u'/');
        }
        return nodes;
    }

    TMainForm& FWindow;
    // Held by reference, so the caller's function must outlive the walk; it does, since the walk
    // finishes within the call that received it.
    const std::function<void(const QString&)>& FPrint;
    const QString FPictures;
    QStringList FMarked;
};

} // namespace

void WalkLargeListing(TMainForm& window, const std::function<void(const QString&)>& print)
{
    TWalk(window, print).Run();
}
