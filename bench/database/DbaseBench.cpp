/*
 * Times inserting 10,000 rows through the database layer's commands and through Firebird's own
 * interface, and then the cost of a change notification when no counter has moved. Both insert
 * benchmarks create the same table in a new database and roll each pass back outside the timing,
 * so every pass inserts the same ids into an empty table. The notification benchmark builds the
 * program's schema, lets one notification fill a listing's saved states and then times whole
 * transactions around further ones, reporting an error if the listing reloads. The program's main
 * function is here too.
 */
#include "bench/database/BenchDatabase.h"
#include "database/TDbase.h"
#include "platform/IBClientLibrary.h"
#include "platform/IBDatabase.h"

#include <benchmark/benchmark.h>
#include <cstring>
#include <firebird/Interface.h>

namespace {

constexpr int InsertedRows = 10000;

const QString CreateSubmissions = QStringLiteral(
    "CREATE TABLE SUBMISSIONS (ID INTEGER NOT NULL PRIMARY KEY, SUBJECTID INTEGER NOT NULL, STORAGE INTEGER NOT NULL, "
    "FLOW INTEGER NOT NULL, TAG INTEGER NOT NULL, MASTERTIME TIMESTAMP NOT NULL, DESCRIPTION VARCHAR(1000) NOT NULL, "
    "BASEDATA VARCHAR(1000))");
// The parameter names must match those given to ParamByName in the loop. The engine benchmark
// lists the same columns in the same order and addresses them by position, 0 for ID up to 7 for
// BASEDATA.
const QString InsertSubmission = QStringLiteral(
    "INSERT INTO SUBMISSIONS (ID, SUBJECTID, STORAGE, FLOW, TAG, MASTERTIME, DESCRIPTION, BASEDATA) "
    "VALUES (:Id, :SubjectId, :Storage, :Flow, :Tag, :MasterTime, :Description, :BaseData)");
const QString InsertKey = QStringLiteral("{3E5B8B8F-5B0C-4F5D-9C7E-2B1C8F0E6A41}");
const QString BaseData = QStringLiteral("DPHDP3|Řádné přiznání|Finanční úřad pro Prahu|Odesláno|yes|1");

void BM_InsertThroughCommands(benchmark::State& state)
{
    TBenchDatabase database;
    database.Execute(CreateSubmissions);
    const PureRef<YDbaseTransactionControl> transaction = database.Connection->NewTransaction();
    // Taken once, so reading the clock is not part of the cost of a row.
    const TDateTime now = Now();
    for (auto _ : state) {
        // Getting the command and setting its SQL are timed once per pass, spread over 10,000
        // rows.
        const PureRef<YDbaseCommand> insert = transaction->NewCachedCommand(InsertKey);
        insert->SetSql(TDbaseCommandKind::Change, InsertSubmission);
        for (int id = 1; id <= InsertedRows; ++id) {
            insert->ParamByName(QStringLiteral("Id"))->SetAsInteger(id);
            insert->ParamByName(QStringLiteral("SubjectId"))->SetAsInteger(1);
            insert->ParamByName(QStringLiteral("Storage"))->SetAsInteger(2);
            insert->ParamByName(QStringLiteral("Flow"))->SetAsInteger(1);
            insert->ParamByName(QStringLiteral("Tag"))->SetAsInteger(1);
            insert->ParamByName(QStringLiteral("MasterTime"))->SetAsDateTime(now);
            insert->ParamByName(QStringLiteral("Description"))->SetAsString(QString());
            insert->ParamByName(QStringLiteral("BaseData"))->SetAsNullString(BaseData);
            insert->Execute();
        }
        // Without the rollback the next pass would insert id 1 again and break the primary key.
        // The pause keeps the undoing out of the result. The same transaction object is then used
        // for the next pass.
        state.PauseTiming();
        transaction->Rollback();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * InsertedRows);
}
BENCHMARK(BM_InsertThroughCommands)->Unit(benchmark::kMillisecond);

// The same rows through the engine's own interface: one prepared statement,
// its message filled in place.
void BM_InsertThroughEngineApi(benchmark::State& state)
{
    TBenchDatabase database;
    database.Execute(CreateSubmissions);
    using namespace Firebird;
    IMaster* master = TIBClientLibrary::Instance().Master();
    // This wrapper records errors instead of throwing them, which is why the state is examined
    // after each execute.
    CheckStatusWrapper status(master->getStatus());
    // The attachment belongs to the layer's connection, so the statement and transaction made on
    // it are ended before database goes out of scope.
    IAttachment* attachment = database.Connection->GetDatabase()->Handle();
    // Snapshot isolation, failing at once on a lock conflict instead of waiting. The same block
    // starts the transaction of every pass.
    const unsigned char tpb[] = {isc_tpb_version3, isc_tpb_concurrency, isc_tpb_nowait};
    const QByteArray sql = QByteArray("INSERT INTO SUBMISSIONS (ID, SUBJECTID, STORAGE, FLOW, TAG, MASTERTIME, "
                                      "DESCRIPTION, BASEDATA) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
    ITransaction* transaction = attachment->startTransaction(&status, sizeof tpb, tpb);
    IStatement* statement = attachment->prepare(&status, transaction, 0, sql.constData(), SQL_DIALECT_V6,
                                                 IStatement::PREPARE_PREFETCH_METADATA);
    IMessageMetadata* input = statement->getInputMetadata(&status);
    // The engine decides the layout of this buffer and the offsets are asked from the metadata.
    // Filling it with zeros also clears the null indicators, so all eight fields count as not null
    // without being marked one by one.
    std::vector<char> message(input->getMessageLength(&status), 0);
    const auto field = [&](unsigned index) { return message.data() + input->getOffset(&status, index); };
    // A VARCHAR in a message is a two-byte length followed by the bytes, without a terminator. An
    // empty text writes length 0 and copies nothing, and bytes left from a longer text are
    // ignored. The text must fit the column's declared size.
    const auto setText = [&](unsigned index, const QByteArray& text) {
        const auto length = static_cast<quint16>(text.size());
        std::memcpy(field(index), &length, sizeof length);
        std::memcpy(field(index) + sizeof length, text.constData(), length);
    };
    IUtil* util = master->getUtilInterface();
    const QDateTime now = QDateTime::currentDateTime();
    ISC_TIMESTAMP moment{util->encodeDate(now.date().year(), now.date().month(), now.date().day()),
                         util->encodeTime(now.time().hour(), now.time().minute(), now.time().second(), 0)};
    for (auto _ : state) {
        for (int id = 1; id <= InsertedRows; ++id) {
            // The first five columns in order, with the values the command benchmark uses: row 7
            // gives 7, 1, 2, 1, 1.
            const ISC_LONG values[] = {id, 1, 2, 1, 1};
            for (unsigned i = 0; i < 5; ++i)
                std::memcpy(field(i), &values[i], sizeof(ISC_LONG));
            std::memcpy(field(5), &moment, sizeof moment);
            // Both texts are converted to UTF-8 for every row, so the conversion counts towards
            // the row's cost.
            setText(6, QString().toUtf8());
            setText(7, BaseData.toUtf8());
            statement->execute(&status, transaction, input, message.data(), nullptr, nullptr);
            if (status.getState() & IStatus::STATE_ERRORS)
                state.SkipWithError("insert failed");
        }
        state.PauseTiming();
        // A rollback ends the transaction, so a new one is started for the next pass. The prepared
        // statement belongs to the attachment and stays usable.
        transaction->rollback(&status);
        transaction = attachment->startTransaction(&status, sizeof tpb, tpb);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * InsertedRows);
    input->release();
    statement->free(&status);
    // The loop always leaves a newly started transaction behind, which still has to be ended.
    transaction->rollback(&status);
    status.dispose();
}
BENCHMARK(BM_InsertThroughEngineApi)->Unit(benchmark::kMillisecond);

// What a listing does when notified: compares its saved states with the
// transaction's monitor and reloads only for a moved counter.
class TListing : public TPureObject
{
public:
    // Goes through all topics and replaces the saved state of each one that the monitor reports as
    // changed, so the next notification compares with the newer state.
    void DbaseChanged(YPureObject*, YDbaseTransaction* transaction)
    {
        const PureRef<YDbaseMonitor> monitor = transaction->GetMonitor();
        for (int topic = 0; topic < DbaseTopicCount; ++topic) {
            // A reference, so that the assignment below updates the entry in States and not a
            // copy.
            PureRef<YDbaseState>& state = States[static_cast<std::size_t>(topic)];
            if (monitor->HasChanged(state.get())) {
                ++Reloads;
                state = monitor->GetState(static_cast<TDbaseTopic>(topic));
            }
        }
    }
    // One entry per topic, indexed by the topic's number and null until the first state is saved.
    std::vector<PureRef<YDbaseState>> States{DbaseTopicCount};
    int Reloads = 0;
};

// The program's schema, its transaction-start procedure asking for the
// read-only flag either in the monitoring tables (as the script does) or in
// the context variable; the monitoring tables grow with the statements the
// connection keeps prepared.
void BM_NotifyUnchanged(benchmark::State& state)
{
    TBenchDatabase database;
    TBenchDatabase::RunUpdateScript(database.Connection->NewTransaction());
    if (state.range(0) == 1) {
        // GEN_ID with step 0 reads a generator without advancing it, so row 2 takes the current
        // counters while row 1 holds zeros. In a read-only transaction the condition fails and
        // nothing is inserted.
        database.Execute(QStringLiteral(
            "ALTER PROCEDURE INITCHANGES AS BEGIN IF (RDB$GET_CONTEXT('SYSTEM', 'READ_ONLY') = 'FALSE') THEN BEGIN "
            "INSERT INTO CHANGES (ID, SUBMISSIONSTABLE, SUBJECTSTABLE, FLOWFILTERS, TAGFILTERS, YEARFILTERS, "
            "CONNECTIONSTABLE, USERSTABLE) VALUES (1, 0, 0, 0, 0, 0, 0, 0); "
            "INSERT INTO CHANGES (ID, SUBMISSIONSTABLE, SUBJECTSTABLE, FLOWFILTERS, TAGFILTERS, YEARFILTERS, "
            "CONNECTIONSTABLE, USERSTABLE) VALUES (2, GEN_ID(CHANGES_SUBMISSIONSTABLE, 0), "
            "GEN_ID(CHANGES_SUBJECTSTABLE, 0), GEN_ID(CHANGES_FLOWFILTERS, 0), GEN_ID(CHANGES_TAGFILTERS, 0), "
            "GEN_ID(CHANGES_YEARFILTERS, 0), GEN_ID(CHANGES_CONNECTIONSTABLE, 0), GEN_ID(CHANGES_USERSTABLE, 0)); "
            "END END"));
    }
    {
        const PureRef<YDbaseTransactionControl> transaction = database.Connection->NewTransaction();
        for (int64_t i = 0; i < state.range(1); ++i) {
            // A different key and a different text for each number, so that no two statements can
            // share a cached command. With an argument of 0 the loop adds none.
            const PureRef<YDbaseCommand> command = transaction->NewCachedCommand(QString::number(i));
            command->SetSql(TDbaseCommandKind::Query, QStringLiteral("SELECT %1 FROM RDB$DATABASE").arg(i));
            command->Execute();
        }
        transaction->Commit();
    }
    const PureRef<TListing> listing = PureNew<TListing>();
    const TDbaseChangeEvent handler(listing.get(), &TListing::DbaseChanged);
    Dbase()->GetNotifier()->Subscribe(handler);
    // This first notification fills the listing's states. Resetting the count afterwards means
    // that any later reload is a real failure.
    Dbase()->NotifyChanges(database.Connection->NewTransaction().get());
    listing->Reloads = 0;
    for (auto _ : state) {
        // Starting and committing the transaction are timed as well, because the start procedure
        // under comparison runs there.
        const PureRef<YDbaseTransactionControl> transaction = database.Connection->NewTransaction();
        Dbase()->NotifyChanges(transaction.get());
        transaction->Commit();
    }
    // The notifier outlives this function, which runs again for other arguments, so the handler
    // must be removed before the listing goes away.
    Dbase()->GetNotifier()->Unsubscribe(handler);
    if (listing->Reloads != 0)
        state.SkipWithError("a listing reloaded although nothing changed");
}
// Four runs: each form of the procedure with 0 and with 300 prepared statements.
BENCHMARK(BM_NotifyUnchanged)
    ->ArgNames({"ContextVariable", "PreparedStatements"})
    ->ArgsProduct({{0, 1}, {0, 300}})
    ->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
