// Opening a stored submission with 20 PDF documents up to its window showing
// the first document, beside the same with one document: only the page of
// the shown tab is made and loaded, so the two should cost about the same.
#include "bench/database/BenchDatabase.h"
#include "database/TDbase.h"
#include "foundation/data/TPureData.h"
#include "shell/subjects/TSubjectsManager.h"
#include "shell/submission/TSubmissionForm.h"
#include "store/widgets/TPdfDocumentFrame.h"
#include "tests/shell/TestSubmission.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QPainter>
#include <QPdfWriter>
#include <benchmark/benchmark.h>

namespace {

// Returns a PDF of the given number of pages, each with its number as text, made in memory.
QByteArray MakePdf(int pages)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    QPainter painter(&writer);
    for (int page = 0; page < pages; ++page) {
        // The painter starts on a first page that already exists, so three pages take two calls of
        // newPage.
        if (page > 0)
            writer.newPage();
        painter.drawText(QPointF(100, 100), QStringLiteral("Strana %1").arg(page + 1));
    }
    // Ending the painter completes the document in the buffer; it has to happen before bytes is
    // returned.
    painter.end();
    return bytes;
}

// One company and two stored submissions: one with a single PDF document,
// one with 20.
class TWindowDatabase : public TBenchDatabase
{
public:
    TWindowDatabase()
    {
        RunUpdateScript(Connection->NewTransaction());
        Dbase()->SetConnection(Connection.get());
        RegisterSubjectsManager();
        // The submission class and the PDF viewer are registered up front, as reading a submission
        // back and showing its page depend on them.
        RegisterWindowTestClasses();
        RegisterPdfDocumentViewer();
        const PureRef<YDbaseTransactionControl> transaction = Connection->NewTransaction();
        const PureRef<TSubject> company = PureNew<TSubject>();
        company->SetName(QStringLiteral("Firma"));
        company->Save(transaction.get());
        // The same three-page file goes into all 21 documents, so the two submissions differ in
        // the number of documents and not in their kind.
        const QByteArray pdf = MakePdf(3);
        // The order decides the indexes in Ids: 0 is the submission with one document, 1 the one
        // with 20.
        for (const int documents : {1, 20}) {
            const PureRef<TWindowTestSubmission> submission = PureNew<TWindowTestSubmission>();
            submission->SetSubject(company.get());
            for (int i = 1; i <= documents; ++i)
                submission->AddDocument(
                    PureNew<TPdfDocument>(QStringLiteral("Dokument %1.pdf").arg(i), DataOfByteArray(pdf)));
            submission->Save(transaction.get());
            Ids.append(submission->GetId());
        }
        // OpenWindow reads the submissions in transactions of its own, so they must be committed
        // here.
        transaction->Commit();
    }

    QList<int> Ids;
};

TWindowDatabase& Database()
{
    static TWindowDatabase database;
    return database;
}

// #Fields is replaced by the header's own column list as raw SQL, which keeps the query in step
// with what CreateFromRow reads, while :Id is bound as a parameter. The id must belong to a stored
// submission.
PureRef<YSubmission> ReadSubmission(int id, YDbaseTransaction* transaction)
{
    const PureRef<YDbaseCommand> command = transaction->NewCachedCommand(QString());
    command->SetSql(TDbaseCommandKind::Query, QStringLiteral("SELECT #Fields FROM Submissions WHERE Id=:Id"));
    command->GetLiteral(QStringLiteral("Fields"))->SetRaw(TSubmissionHeader::GetFieldList());
    command->ParamByName(QStringLiteral("Id"))->SetAsInteger(id);
    command->Execute();
    return TSubmission::CreateFromRow(command.get(), transaction);
}

// The page of the first tab has loaded its PDF.
bool FirstDocumentShown(TSubmissionForm* form)
{
    auto* page = dynamic_cast<TPdfDocumentFrame*>(form->GetMessageFrame()->GetCurrentPage());
    return page && (page->GetPdf() || page->IsShowingError());
}

// Timed by hand from opening the transaction until the first document is shown; closing the window
// lies outside the measured span.
void OpenWindow(benchmark::State& state, int index)
{
    TWindowDatabase& database = Database();
    const int id = database.Ids.at(index);
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        const PureRef<YDbaseTransactionControl> transaction = database.Connection->NewTransaction();
        const PureRef<YSubmission> submission = ReadSubmission(id, transaction.get());
        submission->Open(transaction.get());
        QPointer<TSubmissionForm> form = PureNew<TSubmissionForm>(submission.get(), transaction.get()).get();
        transaction->Commit();
        form->show();
        // The page loads while events are processed, so they are pumped in slices of up to 5 ms. A
        // page showing an error also ends the wait.
        while (!FirstDocumentShown(form))
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        // The library expects seconds: 12,500,000 ns become 0.0125 and are reported as 12.5 ms.
        state.SetIterationTime(static_cast<double>(timer.nsecsElapsed()) / 1e9);
        state.counters["Pages"] = form->GetMessageFrame()->GetPages().Count();
        submission->Close();
        form->close();
        // Carries out pending deleteLater calls now, so that closed windows do not pile up and
        // burden later iterations.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

void BM_StoredSubmissionWithOneDocument(benchmark::State& state)
{
    OpenWindow(state, 0);
}
// UseManualTime takes the time set in OpenWindow; the fixed count keeps it to 20 windows.
BENCHMARK(BM_StoredSubmissionWithOneDocument)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_StoredSubmissionWithTwentyDocuments(benchmark::State& state)
{
    OpenWindow(state, 1);
}
// Same clock and count as for one document, so the two results can be compared directly.
BENCHMARK(BM_StoredSubmissionWithTwentyDocuments)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
