// The command lists the listing asks of its rows (the double click, the
// button, the options button, the context menu and its grouped form) for
// 1,000 stored reports beside 1,000 older filings, each row read from the
// database as the listing reads it. The aim: within 1.5 times the older
// filings.
#include "bench/database/BenchDatabase.h"
#include "bench/jmhz/widgets/JehlaIdleManager.h"
#include "database/TDbase.h"
#include "jmhz/JehlaCreator.h"
#include "jmhz/JehlaHeader.h"
#include "jmhz/widgets/JehlaDumpItemPresenter.h"
#include "jmhz/widgets/JehlaListingCommands.h"
#include "shell/listing/SubmissionCommands.h"
#include "shell/listing/SubmissionItem.h"
#include "shell/subjects/TSubjectsManager.h"
#include "store/SubjectsManager.h"
#include "store/TSubmissionHeader.h"
#include "tests/store/TestKinds.h"
#include "ui/commands/TCustomUserCommand.h"

#include <benchmark/benchmark.h>

namespace {

// Measures how long listed rows take to give their commands, for stored reports and for older
// filings. One database, built at the first call of Database(), serves both benchmarks: its
// constructor runs the schema script, sets the services, saves the reports and inserts the older
// filings. Items() then reads one of the two groups back by its ClassName, and RunCommands asks
// each item for its commands. The reading happens before the timed loop, so only the command lists
// are measured. The services have to be in place before Items() loads report rows.
constexpr int Rows = 1000;
const QString ManagerClassName = QStringLiteral("TJehlaManager");

// 1,000 older filings and 1,000 reports of one company, the reports
// restored from their rows as the channel restores them for the listing.
class TListingDatabase : public TBenchDatabase
{
public:
    // The base class and the Filing member are constructed before this body runs, so the
    // connection is there to use. The script comes first because the saves and the insert below
    // need its tables.
    TListingDatabase()
    {
        RunUpdateScript(Connection->NewTransaction());
        Dbase()->SetConnection(Connection.get());
        RegisterSubjectsManager();
        RegisterSubmissionShellCommands();
        // The first function claims a row by its class name, the second builds the row's
        // presenter. Rows of older filings have no class name and so do not match.
        JehlaListingService.Set({[](const QString& name) { return name == ManagerClassName; },
                                 [](YDbaseCommand* row, YImmutableSubjectList*, YDbaseTransaction* transaction) {
                                     const PureRef<TSubmissionHeader> general = PureNew<TSubmissionHeader>();
                                     // The general header takes its fields from the current row
                                     // before the report header is wrapped around it.
                                     general->ReadFields(row, transaction);
                                     return PureRef<YPureObject>(PureNew<TJehlaDumpItemPresenter>(
                                         PureNew<TJehlaHeader>(general), PureNew<TIdleManager>()));
                                 }});
        // The progress window's send command, as plain as the older filings'.
        JehlaSendCommandService.Set([](YJehlaHeader* header, YJehlaManager*, const QString& group,
                                       std::function<void()>) -> PureRef<YUserCommand> {
            // The caption depends on the header's state, so the rows do not all get the same text.
            // The manager and the callback are left unused.
            return PureNew<TCustomUserCommand>(
                header->GetSubmissionState() == TJehlaSubmissionState::ProcessingOngoing ? QStringLiteral("Zjistit stav")
                                                                                         : QStringLiteral("Odeslat"),
                QString(), group, true, false);
        });
        const PureRef<YDbaseTransactionControl> t = Connection->NewTransaction();
        const PureRef<TSubject> subject = PureNew<TSubject>();
        subject->SetName(QStringLiteral("Vzorová firma"));
        subject->Save(t.get());
        for (int i = 0; i < Rows; ++i) {
            // The month runs from 1 to 12 and starts again: i = 11 gives 12, i = 12 gives 1. Every
            // third report is corrective, from i = 0 to i = 999, which makes 334 of 1,000.
            const PureRef<YJehlaHeader> header = TJehlaHeader::CreateNew(
                ManagerClassName, TJehlaSeason::Create(i % 12 + 1, 2025).get(),
                i % 3 == 0 ? TJehlaFormType::Corrective : TJehlaFormType::Regular);
            header->SetSubject(subject.get());
            // The states 0 to 5 follow each other. As 6 is a multiple of 3, the corrective reports
            // are those with state 0 or 3; changing either divisor changes that mix.
            header->SetSubmissionState(static_cast<TJehlaSubmissionState>(i % 6));
            header->Save(t.get());
        }
        // Committed before the block below, whose rows refer to this subject's id: another
        // transaction would not see an uncommitted subject.
        t->Commit();
        // One server-side loop instead of 1,000 statements. The times are 15 minutes apart, so I =
        // 999 falls on 2023-01-11 17:45, and the state in BaseData alternates with the parity of
        // I. ClassName is not among the columns, which is how Items() tells these rows from the
        // reports.
        Execute(QStringLiteral("EXECUTE BLOCK AS\n"
                               "DECLARE I INTEGER = 0;\n"
                               "BEGIN\n"
                               "  WHILE (I < %1) DO\n"
                               "  BEGIN\n"
                               "    INSERT INTO Submissions (Id, SubjectId, Storage, Flow, Tag, MasterTime, Description, BaseData)\n"
                               "    VALUES (Gen_Id(Relations, 1), %2, 1, 1, 1,\n"
                               "        DATEADD(:I * 15 MINUTE TO TIMESTAMP '2023-01-01 08:00'), 'Poznámka ' || :I,\n"
                               "        'DPH|Řádné|Finanční úřad|' || IIF(MOD(:I, 2) = 0, 'ReadyToSend', 'Finished') || '|yes||MSG-' || :I);\n"
                               "    I = I + 1;\n"
                               "  END\n"
                               "END")
                    .arg(Rows)
                    .arg(subject->GetId()));
    }

    // Every listed row of the class, or of no class for the older filings.
    PureRef<YImmutableSubmissionItemList> Items(bool reports)
    {
        const PureRef<YDbaseTransactionControl> t = Connection->NewTransaction();
        const PureRef<YDbaseCommand> command = t->NewCachedCommand(QString());
        command->SetSql(TDbaseCommandKind::Query,
                        QStringLiteral("SELECT %1 FROM Submissions WHERE ClassName %2")
                            .arg(TSubmissionItem::SubmissionFields(),
                                 reports ? QStringLiteral("= '%1'").arg(ManagerClassName) : QStringLiteral("IS NULL")));
        command->Execute();
        const PureRef<TSubmissionItemList> items = PureNew<TSubmissionItemList>();
        items->Load(command.get(), false, SubjectsManagerService.Get()->GetSubjects(t.get()).get(), t.get());
        t->Commit();
        return items->ToImmutable();
    }

    TTestFilingServices Filing;
};

TListingDatabase& Database()
{
    // Built at the first call and kept until the program ends. The library may call a benchmark
    // function several times, and the rows must not be inserted again.
    static TListingDatabase database;
    return database;
}

void RunCommands(benchmark::State& state, bool reports)
{
    const PureRef<YImmutableSubmissionItemList> items = Database().Items(reports);
    // Guards the comparison: with a row missing, the two benchmarks would measure unequal work.
    // After SkipWithError the timed loop below makes no rounds.
    if (items->GetCount() != Rows)
        state.SkipWithError("not every row was listed");
    for (auto _ : state)
        for (int i = 0; i < items->GetCount(); ++i) {
            const PureRef<YSubmissionItem> item = items->GetItem(i);
            // Five kinds for each of 1,000 rows make 5,000 calls in a round. Taking each list's
            // count keeps the compiler from dropping the call.
            for (const std::uint8_t kind :
                 {DefaultActionCommands, PrimaryButtonCommands, OptionsMenuCommands, ContextMenuCommands, GroupedCommands})
                benchmark::DoNotOptimize(item->GetCommands(kind)->GetCount());
        }
    state.counters["rows"] = items->GetCount();
}

void BM_ReportRowsCommands(benchmark::State& state)
{
    RunCommands(state, true);
}
BENCHMARK(BM_ReportRowsCommands)->Unit(benchmark::kMillisecond);

void BM_OlderFilingRowsCommands(benchmark::State& state)
{
    RunCommands(state, false);
}
BENCHMARK(BM_OlderFilingRowsCommands)->Unit(benchmark::kMillisecond);

} // namespace
