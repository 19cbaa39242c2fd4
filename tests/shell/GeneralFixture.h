#pragma once

#include "foundation/object/EDisplaingException.h"
#include "foundation/object/TKnownClasses.h"
#include "shell/general/TGeneralSubmission.h"
#include "store/TPdfDocument.h"
#include "store/widgets/TPdfDocumentFrame.h"
#include "tests/store/StoredSubmissionRow.h"
#include "tests/channels/IsdsTestSupport.h"
#include "tests/shell/ShellDatabaseTest.h"
#include "tests/shell/TestSubmission.h"

#include <QApplication>
#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>

// A PDF of one page with a line of text, made as the user's documents are.
inline QByteArray TestPdf(const QString& text)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setCreator(QStringLiteral("Dokalis tests"));
        QPainter painter(&writer);
        painter.drawText(QPointF(200, 400), text);
    }
    return buffer.data();
}

inline PureRef<TPdfDocument> TestPdfDocument(const QString& name, const QString& text)
{
    return PureNew<TPdfDocument>(name, DataOfByteArray(TestPdf(text)));
}

// A database with a company whose data-box login is the peer's company box,
// the free-form filing registered, the data-box peer with its settings, a
// recording main window and the displayed errors kept.
class GeneralFixture : public ShellDatabaseTest
{
protected:
    void SetUp() override
    {
        ShellDatabaseTest::SetUp();
        RegisterGeneralSubmissionClass();
        RegisterPdfDocumentClass();
        RegisterPdfDocumentViewer();
        MainWindowService.Set(FMainWindow);
        SetDisplayableExceptionPresenter([this](const TDisplayableExceptionView& view) { Shown.append(view.Message); });
        const PureRef<TSubject> company = PureNew<TSubject>();
        company->SetName(QStringLiteral("Nová a syn"));
        company->SetIsdsLogin(TIsdsLogin::Create(CompanyBox().UserName, CompanyBox().Password).get());
        const PureRef<YDbaseTransactionControl> transaction = Connection()->NewTransaction();
        company->Save(transaction.get());
        transaction->Commit();
        Company = CommittedSubjects()->FindById(company->GetId());
    }

    void TearDown() override
    {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->isVisible())
                window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SetDisplayableExceptionPresenter({});
        MainWindowService.Set(nullptr);
        ShellDatabaseTest::TearDown();
    }

    TIsdsTestBench& Bench() { return FBench; }
    TTestIsdsPeer& Peer() { return FBench.Peer(); }

    // A filing of the company to the tax office's box with the documents,
    // stored and committed.
    PureRef<TGeneralSubmission> StoredFiling(const QString& annotation, const QList<PureRef<TPdfDocument>>& documents)
    {
        const PureRef<TGeneralSubmission> filing = PureNew<TGeneralSubmission>();
        filing->SetSubject(Company.get());
        filing->SetAnnotation(annotation);
        filing->GetSubmitter()->SetRecipientId(TaxOfficeBox().Id);
        filing->GetSubmitter()->SetRecipientName(TaxOfficeBox().FirmName);
        for (const PureRef<TPdfDocument>& document : documents)
            filing->AddDocument(document.get(), nullptr);
        const PureRef<YDbaseTransactionControl> transaction = Connection()->NewTransaction();
        filing->Save(transaction.get());
        transaction->Commit();
        return filing;
    }

    // The filing recreated from its committed row, as the listing makes it.
    PureRef<YGeneralSubmission> FilingFromRow(int id)
    {
        return SubmissionFromRow(Connection(), id)->As<YGeneralSubmission>();
    }

    QString StoredState(int id)
    {
        return Rows(QStringLiteral("SELECT SpecificData FROM Submissions WHERE Id=%1").arg(id)).value(0).value(0);
    }

    PureRef<YImmutableSubject> Company;
    QStringList Shown;

private:
    TIsdsTestBench FBench;
    const PureRef<TRecordingMainWindow> FMainWindow = PureNew<TRecordingMainWindow>();
};
