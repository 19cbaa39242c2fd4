// A submission's processing passes and its storage, each beside the bare
// work it stands on, in the same run:
// - a complete run of a report through a data box, from sending to
//   acceptance, against the local data-box peer with the pacing off: the
//   passes on the submission's worker with every GUI-thread call through the
//   dispatcher, beside the same passes driven by a loop on this thread with
//   the calls made directly and the submission stored after each pass; aim:
//   within 1.1x;
// - storing and restoring a submission of a 1,500-form report that reached
//   acceptance through a code 5 (a shipment protocol naming every form and
//   both status queries with answers listing an error of every form), beside
//   the bare storer calls of the same rows with their texts and bytes made
//   before; aim: within 1.2x.

#include "bench/database/BenchDatabase.h"
#include "bench/jmhz/JehlaBenchParties.h"
#include "channels/http/TrustedRoots.h"
#include "database/TDbase.h"
#include "foundation/system/MachineSettings.h"
#include "jmhz/JehlaChannels.h"
#include "jmhz/JehlaIsds.h"
#include "jmhz/JehlaProxyRouting.h"
#include "jmhz/JehlaStorer.h"
#include "jmhz/JehlaSubmission.h"
#include "jmhz/JehlaWorker.h"
#include "store/TIsdsLogin.h"
#include "tests/store/TTestSubjectsManager.h"
#include "tests/support/JehlaReportGenerator.h"
#include "tests/support/TestCsszGateway.h"
#include "tests/support/TestIsdsPeer.h"
#include "tests/support/TestPki.h"

#include <QCoreApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Times submissions run against a local data-box peer, and the storing and restoring of a large
// one. Bench() makes the environment once: peer, settings, database, worker support and a saved
// subject. A run first sets the peer's script, then creates a submission and repeats passes until
// its state is CompletelyAccepted. Stored() does this once for 1,500 forms and keeps the resulting
// database rows, which the storage benchmarks share. Bench() must be called before work that uses
// the current database, because it selects the connection.
const QString AuthorityGuid = QStringLiteral("0f8fad5b-d9cb-469f-a165-70867728950e");
const TTestIsdsBox& Company = JehlaBenchCompany;
const TTestIsdsBox& Authority = JehlaBenchAuthority;

// The protocol of an accepted shipment with an assigned identification of
// each of the forms.
QByteArray AcceptedProtocol(int forms)
{
    // The identifier joins two numbers with a semicolon, made by putting 1 and 2 before the index.
    // Form 12 gets "112;212", so the values differ from form to form.
    QByteArray items;
    for (int index = 0; index < forms; ++index)
        items += "<Item sqnr=\"" + JehlaTestFormId(index).toUtf8() + "\" identifier=\"1" + QByteArray::number(index)
                 + ";2" + QByteArray::number(index) + "\"/>";
    // The comment in front of the envelope carries the result text and AuthorityGuid.
    // StatusResponse uses the same identifier, so the protocol and the later status answers speak
    // of one submission.
    return "<!--" + TestJehlaProtocolComment(QStringLiteral("Podání bylo přijato"), AuthorityGuid).toUtf8()
           + "--><GovTalkMessage xmlns=\"http://www.govtalk.gov.uk/CM/envelope\"><EnvelopeVersion>2.0"
             "</EnvelopeVersion><Header><MessageDetails><Class>CSSZ_JMHZ</Class><Qualifier>response</Qualifier>"
             "<Function>submit</Function></MessageDetails></Header><Body><Message xmlns=\"urn:test:cssz:answer\">"
             "<Body><ProcessingResult><Details>"
           + items + "</Details></ProcessingResult></Body></Message></Body></GovTalkMessage>";
}

// A status answer of the submission with the code and a permeable error of
// each of the forms.
QByteArray StatusResponse(const QString& code, int forms)
{
    // Stays empty for zero forms, which gives a status answer with no errors. The short runs use
    // it that way, while the stored submission asks for 1,500 entries.
    QString errors;
    for (int index = 0; index < forms; ++index)
        errors += QStringLiteral("<chyba><castPodani>FORM</castPodani><idFormulare>%1</idFormulare><kod>7</kod>"
                                 "<popis>(Propustnost: propustná) Opravte</popis></chyba>")
                      .arg(JehlaTestFormId(index));
    return JehlaTestDzmhResponse(
        JehlaTestDzmhBody(JehlaTestStatusAnswer({{AuthorityGuid, code, QStringLiteral("Zpracováno"), errors}}, code)));
}

// The environment shared by the benchmarks here. Folder, Database and Subject have initialisers
// and exist before the constructor's body runs; Application and Isds are made inside it.
struct TBench
{
    // QCoreApplication keeps references to the argument count and array, so these must live as
    // long as the application. Static storage ensures that.
    static inline int ArgumentCount = 1;
    static inline char Name[] = "jmhz_bench";
    static inline char* Arguments[] = {Name, nullptr};

    TBench()
    {
        // Qt permits one application object in a process, so an existing one is used and
        // Application then stays null.
        if (!QCoreApplication::instance())
            Application = std::make_unique<QCoreApplication>(ArgumentCount, Arguments);
        // The peer's TLS certificate comes from the test authority, whose certificate must be
        // trusted before the first call to the peer.
        SetTrustedRootsFile(TTestPki::Instance().Ca().CertificateFile);
        Isds = std::make_unique<TTestIsdsPeer>(TTestPki::Instance().TlsServer());
        Isds->AddBox(Company);
        Isds->AddBox(Authority);
        const QString machine = Folder.filePath(QStringLiteral("machine.ini"));
        {
            // The inner block matters: the QSettings destructor writes the file out, so the values
            // are on disk before the file is named as the machine settings below.
            QSettings settings(machine, QSettings::IniFormat);
            // Both addresses lead to the local peer, so it makes no difference to the run which of
            // the two is chosen.
            for (const char* name : {"ProductionUrl", "TestUrl"})
                settings.setValue(QStringLiteral("Software/Orbo/Dokalis/Isds/") + QLatin1String(name),
                                  Isds->BaseUrl());
            settings.setValue(QStringLiteral("Software/Orbo/Dokalis/Isds/Namespace"), TTestIsdsPeer::Namespace());
            // Both recipient settings name the authority's box, the one from which the scripted
            // answers are sent.
            for (const char* name : {"JmhzDataBoxId", "CsszTestDataBoxId"})
                settings.setValue(QStringLiteral("Software/Orbo/Dokalis/Isds/") + QLatin1String(name), Authority.Id);
        }
        SetMachineSettingsFile(machine);
        // The script has to run before the subject is saved into this database.
        Database.RunUpdateScript(Database.Connection->NewTransaction());
        SubjectsManagerService.Set(PureNew<TTestSubjectsManager>());
        RegisterJehlaStoredClasses();
        JehlaWorkers::Start();
        Subject->SetName(Company.FirmName);
        Subject->SetIsdsLogin(TIsdsLogin::Create(Company.UserName, Company.Password).get());
        Use();
        const PureRef<YDbaseTransactionControl> transaction = Database.Connection->NewTransaction();
        // The commit makes the subject visible to the later transactions, in which submissions
        // referring to it are stored.
        Subject->Save(transaction.get());
        transaction->Commit();
    }

    // Another benchmark of the run may have made its own database current.
    void Use() { Dbase()->SetConnection(Database.Connection.get()); }

    // The authority answers each message: a protocol naming the forms for a
    // shipment, the status answers of the script in turn for the queries.
    void Script(int forms, QList<QByteArray> answers)
    {
        TTestIsdsScript script;
        script.DeliveryStates = {6};
        const QByteArray protocol = AcceptedProtocol(forms);
        // The queue is held by a shared pointer, so copies of the reply function take answers from
        // one common list. It also lets the function, whose captures are constant, remove entries.
        auto queue = std::make_shared<QList<QByteArray>>(std::move(answers));
        script.Reply = [protocol, queue](const TTestIsdsMessage& sent) {
            // A message counts as a query when its first file's name starts with "Dotaz". One
            // without files yields an empty name and is answered as a shipment.
            const bool isQuery = sent.Files.value(0).Name.startsWith(QStringLiteral("Dotaz"));
            TTestIsdsMessage answer;
            answer.SenderId = Authority.Id;
            answer.RecipientId = Company.Id;
            answer.Annotation = QStringLiteral("Odpověď na e-Podání z DZ ") + sent.Id;
            // Answers are used up in order, but the last one stays and is repeated. With codes 5
            // and 1, the first query gets 5 and later ones get 1. The list must therefore hold at
            // least one answer.
            answer.Files = {{QStringLiteral("odpoved.xml"),
                             isQuery ? (queue->size() > 1 ? queue->takeFirst() : queue->first()) : protocol}};
            answer.DeliveryTime = QDateTime::currentDateTime();
            answer.AcceptanceTime = answer.DeliveryTime;
            answer.Status = 4;
            return QList{answer};
        };
        Isds->SetScript(script);
    }

    // Makes a new submission of the document for the saved subject, with two seams replaced for
    // the benchmark. The script has to be set separately, before the submission is run.
    PureRef<YJehlaSubmission> NewSubmission(YJehlaDocument* document)
    {
        const PureRef<YJehlaHeader> header = TJehlaHeader::CreateNew(
            QStringLiteral("TJehlaManager"), TJehlaSeason::Create(3, 2025).get(), TJehlaFormType::Regular);
        header->SetSubject(Subject.get());
        TJehlaSubmissionSeams seams = TJehlaSubmissionSeams::Standard();
        // Pauses return at once, so the figures hold work and not waiting.
        seams.Pause = [](int) {};
        // Creates the usual query but makes its test-build check answer true. The seams are set
        // before the query is handed back, so the caller never sees it with the standard ones.
        seams.Situation.CreateQuery = [](YJehlaSeason* season, YJehlaChannel* channel, const QString& title,
                                         const QString& variableSymbol) {
            const PureRef<YJehlaQuery> query = TJehlaQuery::Create(season, channel, title, variableSymbol);
            TJehlaQuerySeams querySeams = TJehlaQuerySeams::Standard();
            querySeams.IsTestBuild = [] { return true; };
            query->AsObject<TJehlaQuery>()->SetSeams(querySeams);
            return query;
        };
        return TJehlaSubmission::Create(JehlaIsdsChannel().get(), header.get(), document, seams);
    }

    // Generates the report in memory and parses it, with no file involved. A report that can't be
    // parsed ends the process, since nothing could be measured without it.
    static PureRef<YJehlaDocument> Report(int forms)
    {
        TJehlaTestReport report;
        report.Forms = forms;
        TXmlDocument xml = TXmlDocument::Create();
        if (!xml.LoadUtf8(GenerateJehlaReport(report)))
            std::abort();
        return TJehlaDocument::Create(xml);
    }

    std::unique_ptr<QCoreApplication> Application;
    // Holds machine.ini, so it must last as long as the settings file is in use.
    QTemporaryDir Folder;
    std::unique_ptr<TTestIsdsPeer> Isds;
    TBenchDatabase Database{QStringLiteral("submission.fdb")};
    const PureRef<YSubject> Subject = PureNew<TSubject>();
};

// The environment is built on the first call and kept to the end of the process. Use() runs on
// each call, not just the first, because another benchmark may have switched the current
// connection since.
TBench& Bench()
{
    static TBench bench;
    bench.Use();
    return bench;
}

TJehlaSituationState StateOf(YJehlaSubmission* submission)
{
    return submission->AsObject<TJehlaSubmission>()->GetSituation()->GetState();
}

// Starts one worker run for each pass and handles events on this thread until it ends. The report
// is made once outside the timed loop; the script and the submission are made anew in each
// iteration.
void BM_RunOnTheWorker(benchmark::State& state)
{
    TBench& bench = Bench();
    const PureRef<YJehlaDocument> document = TBench::Report(3);
    int passes = 0;
    for (auto _ : state) {
        // The three forms match the report made above. The only status answer has code 1 and no
        // errors, and it is repeated for as many queries as come.
        bench.Script(3, {StatusResponse(QStringLiteral("1"), 0)});
        const PureRef<YJehlaSubmission> submission = bench.NewSubmission(document.get());
        // The limit of ten passes ends a run that never reaches acceptance; the check after the
        // loop then marks it as failed.
        for (passes = 0; passes < 10 && StateOf(submission.get()) != TJehlaSituationState::CompletelyAccepted;
             ++passes) {
            submission->StartSubmissionThread();
            // The worker's calls to the GUI thread are served from this thread's event loop.
            // Merely blocking here would leave them unserved and the pass unfinished.
            while (submission->IsRunning())
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        }
        if (StateOf(submission.get()) != TJehlaSituationState::CompletelyAccepted)
            state.SkipWithError("The submission was not accepted.");
    }
    // A submission can stop running before its worker is gone. Waiting here, outside the timed
    // loop, keeps leftover workers from overlapping the next benchmark.
    while (JehlaWorkers::RunningCount() > 0)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    // Shows the number of passes in the last iteration. It should equal that of the loop
    // benchmark, or the two times don't cover the same work.
    state.counters["passes"] = passes;
}
// Real time is needed because much of the work happens on other threads, which this thread's CPU
// time would leave out.
BENCHMARK(BM_RunOnTheWorker)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(5.0);

// Calls the situation's Process directly, so no worker is started and no events are handled
// between passes. The script, the report size and the limit of ten passes are the same as in
// BM_RunOnTheWorker, which keeps the two comparable.
void BM_RunInALoop(benchmark::State& state)
{
    TBench& bench = Bench();
    const PureRef<YJehlaDocument> document = TBench::Report(3);
    const PureRef<YJehlaMonitorCallbacks> callbacks = PureNew<TJehlaDirectCallbacks>();
    const PureRef<YJehlaThreadMediator> mediator = PureNew<TJehlaThreadMediator>();
    int passes = 0;
    for (auto _ : state) {
        bench.Script(3, {StatusResponse(QStringLiteral("1"), 0)});
        const PureRef<YJehlaSubmission> submission = bench.NewSubmission(document.get());
        TJehlaSubmission* object = submission->AsObject<TJehlaSubmission>();
        const PureRef<YJehlaSituation> situation = object->GetSituation();
        for (passes = 0; passes < 10 && situation->GetState() != TJehlaSituationState::CompletelyAccepted;
             ++passes) {
            // The routing of the web calls as a worker builds it for its pass.
            const PureRef<YProxyConfig> routing = BuildProxyRouting();
            // Process returns an error object when a pass fails and null when it succeeds.
            if (const PureRef<YJehlaOperationError> error =
                    situation->Process(mediator.get(), callbacks.get(), routing.get()))
                state.SkipWithError(error->ToString().toStdString().c_str());
            object->StoreNow();
            benchmark::DoNotOptimize(situation->GetReport());
        }
        if (situation->GetState() != TJehlaSituationState::CompletelyAccepted)
            state.SkipWithError("The submission was not accepted.");
    }
    state.counters["passes"] = passes;
}
BENCHMARK(BM_RunInALoop)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(5.0);

// The submission of 1,500 forms accepted after a code 5, stored once.
struct TStoredSubmission
{
    TStoredSubmission()
    {
        TBench& bench = Bench();
        constexpr int Forms = 1500;
        // Code 5 comes first and code 1 second, so acceptance takes two queries. That leaves a
        // previous query beside the current one, and both get stored.
        bench.Script(Forms, {StatusResponse(QStringLiteral("5"), Forms), StatusResponse(QStringLiteral("1"), Forms)});
        Document = TBench::Report(Forms);
        Submission = bench.NewSubmission(Document.get());
        for (int pass = 0; pass < 10 && StateOf(Submission.get()) != TJehlaSituationState::CompletelyAccepted; ++pass) {
            Submission->StartSubmissionThread();
            while (Submission->IsRunning())
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        }
        Situation = Submission->AsObject<TJehlaSubmission>()->GetSituation();
        // Acceptance alone isn't enough. Without a previous query the rows would lack one of the
        // two large answers, and the storage figures would describe a smaller submission.
        if (StateOf(Submission.get()) != TJehlaSituationState::CompletelyAccepted || !Situation->GetPreviousQuery())
            std::abort();
        SubmissionId = Submission->AsObject<TJehlaSubmission>()->GetId();
        const PureRef<YDbaseTransactionControl> transaction = bench.Database.Connection->NewTransaction();
        const PureRef<YDbaseCommand> rows = transaction->NewCachedCommand(QStringLiteral("bench rows"));
        // The inner select finds the value of SubmissionId from the submission's own row, and the
        // outer one reads the rows sharing it. Rows of the category Document are left out, so the
        // bare store doesn't write them.
        rows->SetSql(TDbaseCommandKind::Query,
                     QStringLiteral("SELECT f.Id, f.SubmissionId, f.Category, f.ClassName, f.Metadata, f.Data "
                                    "FROM Files f WHERE f.SubmissionId = (SELECT SubmissionId FROM Files WHERE "
                                    "Id = :Id) AND f.Category <> 'Document'"));
        rows->ParamByName(QStringLiteral("Id"))->SetAsInteger(SubmissionId);
        rows->Execute();
        for (; !rows->Eof(); rows->Next()) {
            TRow row;
            row.Id = rows->FieldByName(QStringLiteral("Id"))->GetAsInteger();
            // Set again for each row, but the query selects a single SubmissionId, so the value is
            // the same each time.
            HeaderId = rows->FieldByName(QStringLiteral("SubmissionId"))->GetAsInteger();
            row.Category = rows->FieldByName(QStringLiteral("Category"))->GetAsString();
            row.ClassName = rows->FieldByName(QStringLiteral("ClassName"))->GetAsString();
            // The metadata is parsed and the bytes are copied here, once, so that the bare store
            // has only ready values to pass on.
            row.Metadata = PureNew<TStringTreeNodeList>(rows->FieldByName(QStringLiteral("Metadata"))->GetAsString());
            row.Data = DataOfByteArray(BytesOfData(rows->FieldByName(QStringLiteral("Data"))->GetAsData().get()));
            Rows.append(row);
        }
        transaction->Commit();
    }

    // One row of Files in the form in which the storer takes it.
    struct TRow
    {
        int Id = 0;
        QString Category;
        QString ClassName;
        PureRef<YStringTreeNodeList> Metadata;
        PureRef<YPureData> Data;
    };

    PureRef<YJehlaDocument> Document;
    PureRef<YJehlaSubmission> Submission;
    PureRef<YJehlaSituation> Situation;
    // The Id of the submission's own row in Files, used to find the others.
    int SubmissionId = 0;
    // The value of the SubmissionId column shared by the rows. The storer's calls take this one,
    // not the field above.
    int HeaderId = 0;
    QList<TRow> Rows;
};

// The first call runs the whole submission, so the benchmarks call this before their timed loops.
// Bench() is called again on later calls to make its database current.
TStoredSubmission& Stored()
{
    static TStoredSubmission stored;
    Bench();
    return stored;
}

// Stores the finished submission again in each iteration. The rollback is part of the measured
// time and undoes the writes, so each iteration starts from the same table contents.
void BM_StoreSubmission(benchmark::State& state)
{
    TStoredSubmission& stored = Stored();
    for (auto _ : state) {
        const PureRef<YDbaseTransactionControl> transaction = Bench().Database.Connection->NewTransaction();
        stored.Submission->AsObject<TJehlaSubmission>()->Store(transaction.get());
        transaction->Rollback();
    }
    state.counters["rows"] = stored.Rows.size();
}
BENCHMARK(BM_StoreSubmission)->Unit(benchmark::kMillisecond)->UseRealTime();

// Writes the kept rows straight through the storer under their existing Ids. The rollback plays
// the same part as in BM_StoreSubmission.
void BM_StoreBareRows(benchmark::State& state)
{
    TStoredSubmission& stored = Stored();
    for (auto _ : state) {
        const PureRef<YDbaseTransactionControl> transaction = Bench().Database.Connection->NewTransaction();
        // The header is saved in the same transaction, ahead of the rows that carry its Id.
        stored.Submission->AsObject<TJehlaSubmission>()->GetHeader()->Save(transaction.get());
        for (const TStoredSubmission::TRow& row : stored.Rows)
            JehlaStorer()->Store(row.Id, stored.HeaderId, row.Category, 0, row.ClassName, row.Metadata.get(),
                                 row.Data.get(), transaction.get());
        transaction->Rollback();
    }
    state.counters["rows"] = stored.Rows.size();
}
BENCHMARK(BM_StoreBareRows)->Unit(benchmark::kMillisecond)->UseRealTime();

// Restores the submission from its header's Id through one call of the storer, in a new
// transaction for each iteration.
void BM_RestoreSubmission(benchmark::State& state)
{
    TStoredSubmission& stored = Stored();
    for (auto _ : state) {
        const PureRef<YDbaseTransactionControl> transaction = Bench().Database.Connection->NewTransaction();
        benchmark::DoNotOptimize(
            JehlaStorer()->LoadFirst(stored.HeaderId, JehlaSubmissionCategory, transaction.get()));
        transaction->Commit();
    }
}
BENCHMARK(BM_RestoreSubmission)->Unit(benchmark::kMillisecond)->UseRealTime();

// Loads the parts by category: the list of shipments, then the current and the previous query. The
// previous query is there because the stored submission went through two of them.
void BM_RestoreBareRows(benchmark::State& state)
{
    TStoredSubmission& stored = Stored();
    for (auto _ : state) {
        const PureRef<YDbaseTransactionControl> transaction = Bench().Database.Connection->NewTransaction();
        benchmark::DoNotOptimize(JehlaStorer()->LoadAll(stored.HeaderId, JehlaShipmentCategory, transaction.get()));
        benchmark::DoNotOptimize(
            JehlaStorer()->LoadFirst(stored.HeaderId, JehlaCurrentQueryCategory, transaction.get()));
        benchmark::DoNotOptimize(
            JehlaStorer()->LoadFirst(stored.HeaderId, JehlaPreviousQueryCategory, transaction.get()));
        transaction->Commit();
    }
}
BENCHMARK(BM_RestoreBareRows)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
