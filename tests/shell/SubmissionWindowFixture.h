#pragma once

#include "store/widgets/TPdfDocumentFrame.h"
#include "tests/shell/ShellDatabaseTest.h"
#include "tests/shell/TestSubmission.h"
#include "ui/commands/TArtMessageFilter.h"

#include <QCloseEvent>
#include <QTest>
#include <QtTest/qtestspontaneevent.h>

// The database of ShellDatabaseTest with the test submission class, the PDF
// viewer, a recording main window and a count of the change notifications.
class SubmissionWindowFixture : public ShellDatabaseTest
{
protected:
    void SetUp() override
    {
        ShellDatabaseTest::SetUp();
        RegisterWindowTestClasses();
        RegisterPdfDocumentViewer();
        MainWindowService.Set(FMainWindow);
        Dbase()->GetNotifier()->Subscribe(TDbaseChangeEvent(this, &SubmissionWindowFixture::DbaseChanged));
    }

    void TearDown() override
    {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->isVisible())
                window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // A drop-down closed on its anchor leaves a pending suppression that
        // would swallow the next test's first click.
        if (ArtMessageFilter())
            ArtMessageFilter()->Deadline.reset();
        Dbase()->GetNotifier()->Unsubscribe(TDbaseChangeEvent(this, &SubmissionWindowFixture::DbaseChanged));
        MainWindowService.Set(nullptr);
        ShellDatabaseTest::TearDown();
    }

    void DbaseChanged(YPureObject*, YDbaseTransaction*) { ++Notifications; }

    PureRef<YImmutableSubject> Company(const QString& name)
    {
        const PureRef<YImmutableSubjectList> subjects = CommittedSubjects();
        for (int i = 0; i < subjects->GetCount(); ++i)
            if (subjects->GetItem(i)->GetName() == name)
                return subjects->GetItem(i);
        ADD_FAILURE() << "no company " << name.toStdString();
        return nullptr;
    }

    // A submission stored in a storage for a company, committed.
    PureRef<TWindowTestSubmission> StoredSubmission(TSubmissionStorage storage, const QString& company,
                                                    const QString& annotation = QString())
    {
        const PureRef<TWindowTestSubmission> submission = PureNew<TWindowTestSubmission>();
        submission->SetSubject(Company(company).get());
        submission->SetStorage(storage);
        submission->SetAnnotation(annotation);
        const PureRef<YDbaseTransactionControl> transaction = Connection()->NewTransaction();
        submission->Save(transaction.get());
        transaction->Commit();
        return submission;
    }

    // Prepares the submission as the window's callers do and shows its
    // window, not modally, so that the test goes on.
    QPointer<TSubmissionForm> OpenWindow(TWindowTestSubmission* submission)
    {
        const PureRef<YDbaseTransactionControl> transaction = Connection()->NewTransaction();
        if (submission->IsStored())
            submission->Open(transaction.get());
        else
            submission->InitNew(transaction.get());
        QPointer<TSubmissionForm> form = PureNew<TSubmissionForm>(submission, transaction.get()).get();
        transaction->Commit();
        form->show();
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form));
        QCoreApplication::processEvents();
        return form;
    }

    static TWindowTestPresenter* PresenterOf(TSubmissionForm* form)
    {
        return form->GetMessageFrame()->GetPresenter()->AsObject<TWindowTestPresenter>();
    }

    // Deletes what a closed window left for later.
    static void FlushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // The title bar's close button, as the window system sends it.
    static void SystemClose(QWidget* window)
    {
        QCloseEvent request;
        QSpontaneKeyEvent::setSpontaneous(&request);
        QApplication::instance()->notify(window, &request);
    }

    QString SubmissionCount() { return Rows(QStringLiteral("SELECT COUNT(*) FROM Submissions")).value(0).value(0); }

    QStringList Storages()
    {
        QStringList storages;
        for (const QStringList& row : Rows(QStringLiteral("SELECT Storage FROM Submissions ORDER BY Id")))
            storages << row.value(0);
        return storages;
    }

    const PureRef<TRecordingMainWindow> FMainWindow = PureNew<TRecordingMainWindow>();
    int Notifications = 0;
};
