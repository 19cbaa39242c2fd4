// A report of 1,500 employment forms of some 10 kB each (about 15 MB):
// recognised, opened and read into its employment list, beside xmllint
// --noout of the same file; the peak memory of that import over the file's
// size; stored and its earlier versions read, beside a bare insert and select
// of the same bytes on the same engine; every form looked up by its locator,
// beside one pass over the forms.

#include "bench/database/BenchDatabase.h"
#include "database/TDbase.h"
#include "foundation/object/NullValues.h"
#include "jmhz/JehlaDocument.h"
#include "jmhz/JehlaHeader.h"
#include "tests/store/TTestSubjectsManager.h"
#include "tests/support/JehlaReportGenerator.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// Follows one generated report from the file through import, storing and lookup. ReportFile writes
// it once; the import benchmarks open that file anew each round, while the database and lookup
// ones share the document kept by OpenedReport. Database is created on first use, and what is
// stored there is rolled back, except for the two imports that SecondImport commits for the
// reading benchmarks. As these helpers build what they need on the first call, a benchmark can
// also be run alone or in another order.
constexpr int FormCount = 1500;
constexpr int FormPadding = 185;

const QString& ReportFile()
{
    // Constructed before the file name that is made inside it, and removed with the report when
    // the program ends.
    static QTemporaryDir folder;
    static const QString fileName = [] {
        const QString name = folder.filePath(QStringLiteral("jmhz.xml"));
        TJehlaTestReport report;
        report.Forms = FormCount;
        report.FormPadding = FormPadding;
        WriteJehlaReport(name, report);
        return name;
    }();
    return fileName;
}

double FileMegabytes()
{
    // Decimal megabytes: a file of 15,000,000 bytes gives 15.0.
    return static_cast<double>(QFileInfo(ReportFile()).size()) / 1e6;
}

// Takes the state so that a file not recognised, or recognised with an error, shows up as a failed
// benchmark and not as a fast one.
PureRef<YJehlaDocument> OpenReport(benchmark::State& state)
{
    PureRef<YJehlaOperationError> error;
    if (!TJehlaDocument::Recognize(ReportFile(), error) || error)
        state.SkipWithError("The generated report is not recognised.");
    return TJehlaDocument::CreateFromFile(ReportFile());
}

void BM_ImportReport(benchmark::State& state)
{
    // Writes the report before the clock starts; later calls only return its name.
    ReportFile();
    for (auto _ : state) {
        const PureRef<YJehlaDocument> document = OpenReport(state);
        // Counting the employments brings the reading of the forms into the time, not just the
        // opening of the file.
        benchmark::DoNotOptimize(document->GetEmployments()->GetCount());
    }
    state.counters["file_MB"] = FileMegabytes();
}
BENCHMARK(BM_ImportReport)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_XmllintNoout(benchmark::State& state)
{
    ReportFile();
    for (auto _ : state) {
        QProcess xmllint;
        xmllint.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), ReportFile()});
        // -1 waits without a time limit, and the call also returns false when the program could
        // not be started. The parsing happens in a child process, so the real time, not this
        // process's CPU time, is the figure to compare.
        if (!xmllint.waitForFinished(-1) || xmllint.exitCode() != 0) {
            state.SkipWithError("xmllint (libxml2-utils) is not there or refused the report.");
            break;
        }
    }
}
BENCHMARK(BM_XmllintNoout)->Unit(benchmark::kMillisecond)->Iterations(5);

// The field is passed with its colon: for "VmRSS:" the line "VmRSS:  51200 kB" is cut to "51200
// kB" and gives 51200. A file that cannot be opened or a field that is not there gives 0.
qint64 StatusKilobytes(const QByteArray& field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(field.size()).trimmed().split(' ').value(0).toLongLong();
    return 0;
}

// The peak resident size is set back to the current one before the import,
// so the peak after it is the import's own.
void BM_ImportPeakMemory(benchmark::State& state)
{
    ReportFile();
    double ratio = 0;
    for (auto _ : state) {
        QFile clear(QStringLiteral("/proc/self/clear_refs"));
        if (!clear.open(QIODevice::WriteOnly) || clear.write("5") != 1) {
            state.SkipWithError("The peak resident size cannot be reset.");
            break;
        }
        // QFile buffers the write, so the reset reaches the kernel only on closing. It has to
        // happen before the current size is read below.
        clear.close();
        const qint64 before = StatusKilobytes("VmRSS:");
        {
            const PureRef<YJehlaDocument> document = OpenReport(state);
            benchmark::DoNotOptimize(document->GetEmployments()->GetCount());
        }
        // The high-water mark keeps its value after the block above has released the document, so
        // it can be read here, and the next round starts without that document.
        const qint64 peak = StatusKilobytes("VmHWM:");
        // The sizes are in units of 1024 bytes and the file's in units of a million: a rise of
        // 146,484 kB is about 150,000,000 bytes, which for a file of 15 MB gives 10. Each round
        // overwrites the ratio, so the counter shows the last one.
        ratio = static_cast<double>(peak - before) * 1024 / (FileMegabytes() * 1e6);
    }
    state.counters["peak_over_file"] = ratio;
}
BENCHMARK(BM_ImportPeakMemory)->Unit(benchmark::kMillisecond)->Iterations(3);

// A database of the program's kind with one submission for the report.
class TJehlaBenchDatabase : public TBenchDatabase
{
public:
    // The order matters: the update script runs before the connection is handed to the global
    // Dbase, and the subjects manager and the stored classes are in place before anything is
    // saved. The subject is saved ahead of the header that refers to it, both in one transaction,
    // and the header's id becomes the submission under which the benchmarks file their rows.
    TJehlaBenchDatabase() : TBenchDatabase(QStringLiteral("jmhz.fdb"))
    {
        RunUpdateScript(Connection->NewTransaction());
        Dbase()->SetConnection(Connection.get());
        SubjectsManagerService.Set(PureNew<TTestSubjectsManager>());
        RegisterJehlaStoredClasses();
        const PureRef<YSubject> subject = PureNew<TSubject>();
        subject->SetName(QStringLiteral("Vzorová firma s.r.o."));
        const PureRef<YJehlaHeader> header = TJehlaHeader::CreateNew(
            QStringLiteral("TJehlaManager"), TJehlaSeason::Create(3, 2025).get(), TJehlaFormType::Regular);
        header->SetSubject(subject.get());
        const PureRef<YDbaseTransactionControl> transaction = Connection->NewTransaction();
        subject->Save(transaction.get());
        header->Save(transaction.get());
        transaction->Commit();
        SubmissionId = header->GetId();
    }
    // Clears the global services before disconnecting, so that none of them is left holding a
    // closed connection.
    ~TJehlaBenchDatabase()
    {
        SubjectsManagerService.Set(nullptr);
        Dbase()->SetConnection(nullptr);
        Connection->Disconnect();
    }
    // A copy's destructor would clear the same global services a second time.
    TJehlaBenchDatabase(const TJehlaBenchDatabase&) = delete;
    TJehlaBenchDatabase& operator=(const TJehlaBenchDatabase&) = delete;

    int SubmissionId = NullInteger;
};

// The first large row grows the database file; every row after it reuses
// the pages a rollback freed. One such row is written before anything is
// measured, so neither side of a comparison pays for the growth.
TJehlaBenchDatabase& Database()
{
    static TJehlaBenchDatabase database;
    // A static initialiser runs once, so the growth is paid on the first call of Database,
    // whichever benchmark makes it. The row of 40,000,000 bytes is more than twice the report's
    // size, which leaves room for the two imports that stay in the database as well.
    static const bool grown = [] {
        const PureRef<YDbaseTransactionControl> transaction = database.Connection->NewTransaction();
        const PureRef<YDbaseCommand> command = transaction->NewCachedCommand(QStringLiteral("growth"));
        command->SetSql(TDbaseCommandKind::Change,
                        QStringLiteral("INSERT INTO Files (Id, SubmissionId, Category, ClassName, SortOrder, Metadata, "
                                       "Data) VALUES (Gen_Id(Relations, 1), :SubmissionId, 'Growth', 'None', 0, '', "
                                       ":Data)"));
        command->ParamByName(QStringLiteral("SubmissionId"))->SetAsInteger(database.SubmissionId);
        command->ParamByName(QStringLiteral("Data"))->SetAsData(DataOfByteArray(QByteArray(40'000'000, 'x')).get());
        command->Execute();
        transaction->Rollback();
        return true;
    }();
    (void)grown;
    return database;
}

// One document for the whole program, opened with the state of the first caller. The storing
// benchmarks work on clones of its XML and leave the shared document as it is.
const PureRef<YJehlaDocument>& OpenedReport(benchmark::State& state)
{
    static const PureRef<YJehlaDocument> document = OpenReport(state);
    return document;
}

// Each store is rolled back, so the database does not grow with the runs.
void BM_StoreReport(benchmark::State& state)
{
    TJehlaBenchDatabase& database = Database();
    // Cloned once outside the loop; creating a document from it is part of each round, as it is in
    // an import.
    const TXmlDocument xml = OpenedReport(state)->CloneXml();
    for (auto _ : state) {
        const PureRef<YJehlaDocument> document = TJehlaDocument::Create(xml);
        const PureRef<YDbaseTransactionControl> transaction = database.Connection->NewTransaction();
        document->Store(database.SubmissionId, JehlaDocumentCategory, 0, transaction.get());
        transaction->Rollback();
    }
}
BENCHMARK(BM_StoreReport)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_BareInsertOfTheSameBytes(benchmark::State& state)
{
    TJehlaBenchDatabase& database = Database();
    // Serialised before the loop, so the rounds below time the engine and not the writing of XML.
    const PureRef<YPureData> data = DataOfByteArray(OpenedReport(state)->CloneXml().AsNode().Utf8Xml());
    for (auto _ : state) {
        const PureRef<YDbaseTransactionControl> transaction = database.Connection->NewTransaction();
        const PureRef<YDbaseCommand> command = transaction->NewCachedCommand(QStringLiteral("bare insert"));
        // RETURNING hands back the generated key, which is read below so that fetching it is timed
        // as well.
        command->SetSql(TDbaseCommandKind::Change,
                        QStringLiteral("INSERT INTO Files (Id, SubmissionId, Category, ClassName, SortOrder, Metadata, "
                                       "Data) VALUES (Gen_Id(Relations, 1), :SubmissionId, 'Document', "
                                       "'TJehlaDocument', 0, 'x', :Data) RETURNING Id"));
        command->ParamByName(QStringLiteral("SubmissionId"))->SetAsInteger(database.SubmissionId);
        command->ParamByName(QStringLiteral("Data"))->SetAsData(data.get());
        command->Execute();
        benchmark::DoNotOptimize(command->FieldByName(QStringLiteral("Id"))->GetAsInteger());
        transaction->Rollback();
    }
}
BENCHMARK(BM_BareInsertOfTheSameBytes)->Unit(benchmark::kMillisecond)->Iterations(5);

// The report imported twice, committed once for both benchmarks that read.
const PureRef<YJehlaDocument>& SecondImport(benchmark::State& state)
{
    // The lambda uses the captured state only while the static is initialised, within the first
    // call, so the reference does not outlive its benchmark.
    static const PureRef<YJehlaDocument> second = [&state] {
        TJehlaBenchDatabase& database = Database();
        const PureRef<YDbaseTransactionControl> transaction = database.Connection->NewTransaction();
        PureRef<YJehlaDocument> document;
        for (int import = 0; import < 2; ++import) {
            // Each pass stores a separate clone, and the document returned is the later one, for
            // which the first counts as the earlier version.
            document = TJehlaDocument::Create(OpenedReport(state)->CloneXml());
            document->Store(database.SubmissionId, JehlaDocumentCategory, 0, transaction.get());
        }
        transaction->Commit();
        return document;
    }();
    return second;
}

void BM_EarlierDocuments(benchmark::State& state)
{
    TJehlaBenchDatabase& database = Database();
    const PureRef<YJehlaDocument>& second = SecondImport(state);
    for (auto _ : state) {
        const PureRef<YDbaseTransactionControl> transaction = database.Connection->NewTransaction();
        const PureRef<YJehlaDocumentList> earlier = second->GetEarlierDocuments(transaction.get());
        // Exactly one is expected: the rows of the storing benchmarks were rolled back, so only
        // the first of the two committed imports precedes this document.
        if (earlier->GetCount() != 1)
            state.SkipWithError("The first import is not found.");
        transaction->Commit();
    }
}
BENCHMARK(BM_EarlierDocuments)->Unit(benchmark::kMillisecond);

void BM_BareSelectOfTheSameBytes(benchmark::State& state)
{
    TJehlaBenchDatabase& database = Database();
    const PureRef<YJehlaDocument>& second = SecondImport(state);
    // The storage key as text is what the query compares with Metadata, while the condition on Id
    // leaves out the second import itself. What remains is the first import, the same row the
    // benchmark above looks for.
    const QString key = second->AsObject<TJehlaDocument>()->GetStorageKey()->ToText(true);
    const int id = second->AsObject<TJehlaDocument>()->GetId();
    for (auto _ : state) {
        const PureRef<YDbaseTransactionControl> transaction = database.Connection->NewTransaction();
        const PureRef<YDbaseCommand> command = transaction->NewCachedCommand(QStringLiteral("bare select"));
        command->SetSql(TDbaseCommandKind::Query,
                        QStringLiteral("SELECT Data FROM Files WHERE Category='Document' and Id<:Id and "
                                       "Metadata=:Metadata ORDER BY SubmissionId DESC"));
        command->ParamByName(QStringLiteral("Id"))->SetAsInteger(id);
        command->ParamByName(QStringLiteral("Metadata"))->SetAsString(key);
        command->Execute();
        // Asks for the size of the data so that the column is fetched and not merely selected.
        benchmark::DoNotOptimize(command->FieldByName(QStringLiteral("Data"))->GetAsData()->GetSize());
        transaction->Commit();
    }
}
BENCHMARK(BM_BareSelectOfTheSameBytes)->Unit(benchmark::kMillisecond);

void BM_GetComponentOfEveryForm(benchmark::State& state)
{
    const PureRef<YJehlaDocument>& document = OpenedReport(state);
    QList<PureRef<YJehlaLocator>> locators;
    // The locators are made before the timing, with ids from the generator's own function, so that
    // they name the forms in the report.
    for (int form = 0; form < FormCount; ++form)
        locators << TJehlaLocator::CreateWithId(TJehlaComponentKind::Employment, JehlaTestFormId(form));
    // One iteration makes 1,500 lookups. If each walked the forms from the start, the work would
    // grow with the square of their number, up to 2,250,000 visits against the 1,500 of a single
    // pass; the comparison with the next benchmark brings that out.
    for (auto _ : state)
        for (const PureRef<YJehlaLocator>& locator : locators)
            benchmark::DoNotOptimize(document->GetComponent(locator.get()));
}
BENCHMARK(BM_GetComponentOfEveryForm)->Unit(benchmark::kMillisecond);

void BM_OnePassOverTheForms(benchmark::State& state)
{
    const PureRef<YJehlaDocument>& document = OpenedReport(state);
    for (auto _ : state)
        benchmark::DoNotOptimize(document->GetEmployments()->GetCount());
}
BENCHMARK(BM_OnePassOverTheForms)->Unit(benchmark::kMillisecond);

} // namespace
