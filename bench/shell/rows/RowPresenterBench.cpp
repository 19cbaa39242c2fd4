// A listing page of 100 new-style submissions out of 50,000, each row made
// from its row (the submission recreated by class name, its state read from
// SpecificData) and read as the listing frame shows it, beside a page of 100
// older filings read the same way.
#include "bench/database/BenchDatabase.h"
#include "database/TDbase.h"
#include "foundation/object/NullValues.h"
#include "shell/listing/TGeneralDump.h"
#include "shell/listing/TNewSubmissionItem.h"
#include "shell/subjects/TSubjectsManager.h"
#include "tests/shell/TestSubmission.h"
#include "tests/store/TestKinds.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int NewSubmissions = 50000;
constexpr int OlderFilings = 100;
constexpr int PageRows = 100;

// Two companies: the first with 50,000 archived new-style submissions a
// quarter of an hour apart, the second with 100 archived older filings.
class TRowsDatabase : public TBenchDatabase
{
public:
    TRowsDatabase()
    {
        RunUpdateScript(Connection->NewTransaction());
        Dbase()->SetConnection(Connection.get());
        RegisterSubjectsManager();
        RegisterWindowTestClasses();
        RegisterNewSubmissionItem();
        const PureRef<YDbaseTransactionControl> t = Connection->NewTransaction();
        NewSubjectId = SavedSubject(QStringLiteral("Nová podání"), t.get());
        OlderSubjectId = SavedSubject(QStringLiteral("Formuláře"), t.get());
        const QString specificData = SampleSpecificData(NewSubjectId, t.get());
        t->Commit();
        Execute(QStringLiteral("ALTER TRIGGER SUBMISSIONS_AIUD INACTIVE"));
        Execute(QStringLiteral("DELETE FROM Submissions"));
        Execute(QStringLiteral("EXECUTE BLOCK AS\n"
                               "DECLARE I INTEGER = 0;\n"
                               "BEGIN\n"
                               "  WHILE (I < %1) DO\n"
                               "  BEGIN\n"
                               "    INSERT INTO Submissions (Id, SubjectId, Storage, Flow, Tag, Annotation, ClassName,\n"
                               "        GeneralState, Channel, MasterTime, SpecificData, Description, BaseData)\n"
                               "    VALUES (Gen_Id(Relations, 1), %2, 2, 1, 0, 'Žádost ' || :I, '%3',\n"
                               "        'Success', 'ISDS', DATEADD(:I * 15 MINUTE TO TIMESTAMP '2023-01-01 08:00'),\n"
                               "        '%4', '', '');\n"
                               "    I = I + 1;\n"
                               "  END\n"
                               "END")
                    .arg(NewSubmissions)
                    .arg(NewSubjectId)
                    .arg(PureClassOf<TWindowTestSubmission>()->Name(), Quoted(specificData)));
        Execute(QStringLiteral("EXECUTE BLOCK AS\n"
                               "DECLARE I INTEGER = 0;\n"
                               "BEGIN\n"
                               "  WHILE (I < %1) DO\n"
                               "  BEGIN\n"
                               "    INSERT INTO Submissions (Id, SubjectId, Storage, Flow, Tag, MasterTime, Description, BaseData)\n"
                               "    VALUES (Gen_Id(Relations, 1), %2, 2, 1, 1,\n"
                               "        DATEADD(:I * 15 MINUTE TO TIMESTAMP '2023-01-01 08:00'), 'Poznámka ' || :I,\n"
                               "        'DPH|Řádné|Finanční úřad|Finished|yes||MSG-' || :I);\n"
                               "    I = I + 1;\n"
                               "  END\n"
                               "END")
                    .arg(OlderFilings)
                    .arg(OlderSubjectId));
        Execute(QStringLiteral("ALTER TRIGGER SUBMISSIONS_AIUD ACTIVE"));
    }

    PureRef<TGeneralDump> Archive(int subjectId) const
    {
        return PureNew<TGeneralDump>(QStringLiteral("Archiv"),
                                     PureNew<TDumpEmptyInfo>(QStringLiteral("Archiv"), TDumpEmptyInfo::Plain, QString()),
                                     subjectId, std::uint8_t(2), std::uint8_t(0), std::uint8_t(0), NullInteger);
    }

    int NewSubjectId = 0;
    int OlderSubjectId = 0;
    TTestFilingServices Filing;

private:
    static int SavedSubject(const QString& name, YDbaseTransaction* transaction)
    {
        const PureRef<TSubject> subject = PureNew<TSubject>();
        subject->SetName(name);
        subject->Save(transaction);
        return subject->GetId();
    }

    // What a delivered submission keeps in SpecificData, as it saves it.
    static QString SampleSpecificData(int subjectId, YDbaseTransaction* transaction)
    {
        const PureRef<TWindowTestSubmission> submission = PureNew<TWindowTestSubmission>();
        submission->Status = {3, QStringLiteral("doručeno"), Now() - 1, Now()};
        submission->Contact.Texts = {QStringLiteral("Městský úřad Beroun"), QStringLiteral("Městský úřad Beroun"),
                                     QStringLiteral("schránka: abc123x")};
        submission->SetSubject(SubjectsManager().GetSubjects(transaction)->FindById(subjectId).get());
        submission->Save(transaction);
        return submission->GetHeader()->GetSpecificData()->ToText(true);
    }

    static QString Quoted(QString text) { return text.replace(u'\'', QStringLiteral("''")); }
};

TRowsDatabase& Database()
{
    static TRowsDatabase database;
    return database;
}

// Loads the first page of a company's archive and reads every row as the
// frame paints it: the texts of its columns and its options button.
int ShowPage(int subjectId, YDbaseTransaction* transaction)
{
    const PureRef<TGeneralDump> dump = Database().Archive(subjectId);
    dump->Load(PageRows, transaction);
    int items = 0;
    for (int i = 0; i < dump->GetCount(); ++i) {
        const PureRef<YSubmissionItem> item = dump->GetItem(i)->TryAs<YSubmissionItem>();
        if (!item)
            continue;
        benchmark::DoNotOptimize(item->GetTitle());
        benchmark::DoNotOptimize(item->GetContact());
        benchmark::DoNotOptimize(item->GetDescription());
        benchmark::DoNotOptimize(item->GetState().Text);
        benchmark::DoNotOptimize(item->GetCommands(OptionsMenuCommands)->GetFirstItem()->GetCaption());
        ++items;
    }
    return items;
}

void RunPage(benchmark::State& state, int subjectId)
{
    const PureRef<YDbaseTransactionControl> t = Database().Connection->NewTransaction();
    int items = 0;
    for (auto _ : state)
        items = ShowPage(subjectId, t.get());
    t->Commit();
    if (items != PageRows)
        state.SkipWithError("the page is not full");
    state.counters["rows"] = items;
}

void BM_NewSubmissionsPage(benchmark::State& state)
{
    RunPage(state, Database().NewSubjectId);
}
BENCHMARK(BM_NewSubmissionsPage)->Unit(benchmark::kMillisecond);

void BM_OlderFilingsPage(benchmark::State& state)
{
    RunPage(state, Database().OlderSubjectId);
}
BENCHMARK(BM_OlderFilingsPage)->Unit(benchmark::kMillisecond);

} // namespace
