/*
 * Times saving, listing and reopening 10,000 submissions through the store's own classes rather
 * than by plain SQL. Each benchmark builds a fresh TModelBenchDatabase, which installs its
 * connection and a subjects manager for the whole process and takes them away in its destructor,
 * so two of them must not overlap. The reading benchmarks call Fill before their loops, so that
 * only the reading is timed, and compare what they read with what was saved.
 */
#include "bench/database/BenchDatabase.h"
#include "database/TDbase.h"
#include "tests/store/ModelTestClasses.h"
#include "tests/store/TTestSubjectsManager.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int SubmissionCount = 10000;

// A database made by the carried update script in a private folder, the
// current one, with one subject and the test classes registered.
class TModelBenchDatabase : public TBenchDatabase
{
public:
    TModelBenchDatabase() : TBenchDatabase(QStringLiteral("model.fdb"))
    {
        RunUpdateScript(Connection->NewTransaction());
        // The tables exist by now. The process-wide connection and subjects manager are set before
        // the subject is named and saved.
        Dbase()->SetConnection(Connection.get());
        SubjectsManagerService.Set(PureNew<TTestSubjectsManager>());
        RegisterModelTestClasses();
        Subject->SetName(QStringLiteral("Firma s.r.o."));
        const PureRef<YDbaseTransactionControl> transaction = Connection->NewTransaction();
        Subject->Save(transaction.get());
        // Committed at once, since every submission saved later refers to this subject and is
        // saved in another transaction.
        transaction->Commit();
    }
    ~TModelBenchDatabase()
    {
        // Taken down before the disconnect, so that the process-wide database object is not left
        // pointing at a closed connection.
        SubjectsManagerService.Set(nullptr);
        Dbase()->SetConnection(nullptr);
        Connection->Disconnect();
    }
    // A copy would share the connection, and the destructor of either one would disconnect it and
    // clear the process-wide settings under the other.
    TModelBenchDatabase(const TModelBenchDatabase&) = delete;
    TModelBenchDatabase& operator=(const TModelBenchDatabase&) = delete;

    // Submissions with one small document each, in one transaction.
    // The submissions saved and committed, for the benchmarks that read them.
    void Fill()
    {
        const PureRef<YDbaseTransactionControl> transaction = Connection->NewTransaction();
        SaveSubmissions(transaction.get());
        transaction->Commit();
    }

    // Leaves the commit to the caller, so Fill can commit as untimed preparation and
    // BM_SaveSubmissions as part of what it measures.
    void SaveSubmissions(YDbaseTransaction* transaction)
    {
        // One content object serves all the documents. Its 2,048 bytes are repeated in the check
        // of BM_ReloadSubmissionsWithFiles, so the two must change together.
        const PureRef<YPureData> content = DataOfByteArray(QByteArray(2048, 'x'));
        for (int i = 0; i < SubmissionCount; ++i) {
            const PureRef<TTestSubmission> submission = PureNew<TTestSubmission>();
            submission->SetSubject(Subject.get());
            submission->SetAnnotation(QStringLiteral("Žádost o informace"));
            const PureRef<TTestDocument> document = PureNew<TTestDocument>(QStringLiteral("příloha.pdf"), content);
            document->SetCategory(QStringLiteral("Documents"));
            // The document is inserted before Save, so that it is stored along with its
            // submission.
            submission->GetFiles()->Insert(document.get(), nullptr);
            submission->Save(transaction);
        }
    }

    // Initialized before the constructor's body runs, which already names and saves it.
    const PureRef<YSubject> Subject = PureNew<TSubject>();
};

std::vector<PureRef<YSubmission>> ListSubmissions(YDbaseTransaction* transaction)
{
    const PureRef<YDbaseCommand> command = transaction->NewCachedCommand(QString());
    command->SetSql(TDbaseCommandKind::Query, QStringLiteral("SELECT #Fields FROM Submissions"));
    // The column list comes from TSubmissionHeader instead of being spelled out here, so the query
    // follows the header when its fields change.
    command->GetLiteral(QStringLiteral("Fields"))->SetRaw(TSubmissionHeader::GetFieldList());
    command->Execute();
    std::vector<PureRef<YSubmission>> submissions;
    // Reserved in advance, so that regrowing the vector does not add to the measured time.
    submissions.reserve(SubmissionCount);
    for (; !command->Eof(); command->Next())
        submissions.push_back(TSubmission::CreateFromRow(command.get(), transaction));
    return submissions;
}

// Saving 10,000 new submissions with their files, as one operation.
void BM_SaveSubmissions(benchmark::State& state)
{
    // Rows are not removed between iterations: the second starts with 10,000 submissions in the
    // table and the third with 20,000. Changing the iteration count therefore changes what is
    // measured.
    TModelBenchDatabase database;
    for (auto _ : state) {
        const PureRef<YDbaseTransactionControl> transaction = database.Connection->NewTransaction();
        database.SaveSubmissions(transaction.get());
        transaction->Commit();
    }
    state.SetItemsProcessed(state.iterations() * SubmissionCount);
}
BENCHMARK(BM_SaveSubmissions)->Unit(benchmark::kMillisecond)->Iterations(3);

// Recreating every stored submission from its row through the class
// registry, as a listing does.
void BM_ListSubmissions(benchmark::State& state)
{
    TModelBenchDatabase database;
    database.Fill();
    for (auto _ : state) {
        const PureRef<YDbaseTransactionControl> transaction = database.Connection->NewTransaction();
        // Declared after the transaction, so the submissions are released before it. Their release
        // falls within the timed iteration.
        const std::vector<PureRef<YSubmission>> submissions = ListSubmissions(transaction.get());
        if (submissions.size() != SubmissionCount)
            state.SkipWithError("rows missing");
        transaction->Commit();
    }
    state.SetItemsProcessed(state.iterations() * SubmissionCount);
}
BENCHMARK(BM_ListSubmissions)->Unit(benchmark::kMillisecond)->Iterations(5);

// Listing, then opening each submission (its row again and its file rows)
// and reading its document's content.
void BM_ReloadSubmissionsWithFiles(benchmark::State& state)
{
    TModelBenchDatabase database;
    database.Fill();
    for (auto _ : state) {
        const PureRef<YDbaseTransactionControl> transaction = database.Connection->NewTransaction();
        // One complete pass adds up to 10,000 * 2,048 = 20,480,000 bytes.
        std::int64_t bytes = 0;
        for (const PureRef<YSubmission>& submission : ListSubmissions(transaction.get())) {
            submission->Open(transaction.get());
            // The first item is the only one, because SaveSubmissions gives each submission a
            // single document.
            TSubmissionFile* file = submission->AsObject<TSubmission>()
                                        ->GetFiles()
                                        ->GetFiles()
                                        ->GetFirstItem()
                                        ->AsObject<TSubmissionFile>();
            file->LoadData(transaction.get());
            bytes += file->GetData()->GetSize();
            // Closed before the next one is opened, so that 10,000 opened submissions do not pile
            // up.
            submission->Close();
        }
        if (bytes != std::int64_t{SubmissionCount} * 2048)
            state.SkipWithError("content missing");
        transaction->Commit();
    }
    state.SetItemsProcessed(state.iterations() * SubmissionCount);
}
BENCHMARK(BM_ReloadSubmissionsWithFiles)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
