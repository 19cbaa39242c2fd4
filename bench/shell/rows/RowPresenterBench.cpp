// A listing page of 100 free-form filings out of 50,000, each row made from
// its row (the filing recreated by class name, its submitter built from
// SpecificData) and read as the listing frame shows it, beside a page of 100
// older filings read the same way, and beside 100 out of 50,000 older ones.
#include "bench/database/BenchDatabase.h"
#include "database/TDbase.h"
#include "foundation/object/NullValues.h"
#include "foundation/text/DateTimeText.h"
#include "shell/general/TGeneralSubmission.h"
#include "shell/listing/TGeneralDump.h"
#include "shell/listing/TNewSubmissionItem.h"
#include "shell/subjects/TSubjectsManager.h"
#include "tests/store/TestKinds.h"

#include <benchmark/benchmark.h>

namespace {

// Serves as the size of both the free-form archive and the large older one, so those two pages are
// cut from sets of equal size.
constexpr int GeneralFilings = 50000;
// Just enough for one page: fewer than PageRows would make RunPage report that the page is not
// full.
constexpr int OlderFilings = 100;
// Both the limit ShowPage hands to Load and the number of items RunPage demands afterwards.
constexpr int PageRows = 100;

// Three companies, their filings archived a quarter of an hour apart: 50,000
// delivered free-form filings, 100 older filings and 50,000 older filings.
class TRowsDatabase : public TBenchDatabase
{
public:
    // The order matters: the connection and the classes are in place before the subjects and the
    // template filing are saved, and the bulk inserts come last because they need the three
    // subject Ids and the template's text.
    TRowsDatabase()
    {
        RunUpdateScript(Connection->NewTransaction());
        Dbase()->SetConnection(Connection.get());
        RegisterSubjectsManager();
        RegisterGeneralSubmissionClass();
        RegisterNewSubmissionItem();
        const PureRef<YDbaseTransactionControl> t = Connection->NewTransaction();
        GeneralSubjectId = SavedSubject(QStringLiteral("Obecná podání"), t.get());
        OlderSubjectId = SavedSubject(QStringLiteral("Formuláře"), t.get());
        OlderArchiveSubjectId = SavedSubject(QStringLiteral("Archiv formulářů"), t.get());
        // One real filing is saved just to obtain its text, which the bulk insert then copies into
        // each free-form row.
        const QString specificData = DeliveredSpecificData(GeneralSubjectId, t.get());
        // Execute is not handed this transaction, so the subjects are committed before the
        // statements below refer to them.
        t->Commit();
        // Kept from firing for the delete and the 100,100 inserted rows, and switched on again
        // once they are in.
        Execute(QStringLiteral("ALTER TRIGGER SUBMISSIONS_AIUD INACTIVE"));
        // Removes the template filing, so that the archives hold the generated rows alone; its
        // text lives on in specificData.
        Execute(QStringLiteral("DELETE FROM Submissions"));
        // The loop runs inside the engine, one statement instead of 50,000. MasterTime grows with
        // I: row 0 is at 2023-01-01 08:00, row 49,999 lies 749,985 minutes later, at 2024-06-05
        // 03:45. The saved text is filled in by the last arg call, so a percent sign in it is not
        // taken for a placeholder.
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
                    .arg(GeneralFilings)
                    .arg(GeneralSubjectId)
                    .arg(PureClassOf<TGeneralSubmission>()->Name(), Quoted(specificData)));
        StoreOlderFilings(OlderFilings, OlderSubjectId);
        StoreOlderFilings(GeneralFilings, OlderArchiveSubjectId);
        Execute(QStringLiteral("ALTER TRIGGER SUBMISSIONS_AIUD ACTIVE"));
    }

    PureRef<TGeneralDump> Archive(int subjectId) const
    {
        // The first number is the Storage value 2 the inserted rows carry. The three companies get
        // the same arguments although their rows differ in Tag, so only the company tells the
        // pages apart.
        return PureNew<TGeneralDump>(QStringLiteral("Archiv"),
                                     PureNew<TDumpEmptyInfo>(QStringLiteral("Archiv"), TDumpEmptyInfo::Plain, QString()),
                                     subjectId, std::uint8_t(2), std::uint8_t(0), std::uint8_t(0), NullInteger);
    }

    int GeneralSubjectId = 0;
    int OlderSubjectId = 0;
    int OlderArchiveSubjectId = 0;
    TTestFilingServices Filing;

private:
    // The Id is read after Save, and the subject stays uncommitted until the caller commits its
    // transaction.
    static int SavedSubject(const QString& name, YDbaseTransaction* transaction)
    {
        const PureRef<TSubject> subject = PureNew<TSubject>();
        subject->SetName(name);
        subject->Save(transaction);
        return subject->GetId();
    }

    // What a delivered free-form filing keeps in SpecificData, as it saves it.
    static QString DeliveredSpecificData(int subjectId, YDbaseTransaction* transaction)
    {
        // The state goes by position: texts[i] becomes child i, so the order of the list must
        // match what the submitter's LoadState reads. Children 2 and 3, for example, are the
        // recipient's name and box Id.
        const PureRef<TStringTreeNode> state = PureNew<TStringTreeNode>();
        const QStringList texts = {QStringLiteral("Obecná podání s.r.o."), QStringLiteral("abc123x"),
                                   QStringLiteral("Městský úřad Beroun"), QStringLiteral("xyz789q"),
                                   QStringLiteral("1234567890"), IsdsMessageStatusName(IsdsStatusAccepted),
                                   DateTimeToTextOrEmpty(Now() - 1), DateTimeToTextOrEmpty(Now())};
        for (int i = 0; i < texts.size(); ++i)
            state->GetChild(i)->SetText(texts[i]);
        // The submitter takes the state before Save, so that the header's SpecificData describes a
        // delivered filing and not a fresh one.
        const PureRef<TGeneralSubmission> filing = PureNew<TGeneralSubmission>();
        filing->GetSubmitter()->LoadState(state.get());
        // Looked up through the caller's transaction, because the subject was saved in it and is
        // not committed yet.
        filing->SetSubject(SubjectsManager().GetSubjects(transaction)->FindById(subjectId).get());
        filing->Save(transaction);
        return filing->GetHeader()->GetSpecificData()->ToText(true);
    }

    // Archived tax filings of the company, delivered and accepted.
    void StoreOlderFilings(int count, int subjectId)
    {
        // ClassName, Channel and SpecificData are left out here; the details sit in BaseData,
        // divided by bars. The double bar after "yes" is inside the quotes and so an empty field,
        // while the last one joins strings: I = 7 ends in "yes||MSG-7".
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
                    .arg(count)
                    .arg(subjectId));
    }

    // Doubles apostrophes for an SQL literal: O'Neil becomes O''Neil. The text is taken by value
    // because replace changes it in place.
    static QString Quoted(QString text) { return text.replace(u'\'', QStringLiteral("''")); }
};

// Filled on the first call and then shared by the three benchmarks, also when the library calls
// one of them again to settle its number of iterations.
TRowsDatabase& Database()
{
    static TRowsDatabase database;
    return database;
}

// Loads the first page of a company's archive and reads every row as the
// frame paints it: the texts of its columns and its options button.
int ShowPage(int subjectId, YDbaseTransaction* transaction)
{
    // A new dump for each call, so no iteration profits from rows an earlier one loaded.
    const PureRef<TGeneralDump> dump = Database().Archive(subjectId);
    dump->Load(PageRows, transaction);
    int items = 0;
    for (int i = 0; i < dump->GetCount(); ++i) {
        // Entries that are no submission items are skipped uncounted, so they show up as a page
        // that is not full.
        const PureRef<YSubmissionItem> item = dump->GetItem(i)->TryAs<YSubmissionItem>();
        if (!item)
            continue;
        // The texts are used nowhere else; DoNotOptimize keeps the compiler from dropping the work
        // of making them.
        benchmark::DoNotOptimize(item->GetTitle());
        benchmark::DoNotOptimize(item->GetContact());
        benchmark::DoNotOptimize(item->GetDescription());
        benchmark::DoNotOptimize(item->GetState().Text);
        // Builds the whole options menu to read one caption, and relies on the menu having a first
        // item.
        benchmark::DoNotOptimize(item->GetCommands(OptionsMenuCommands)->GetFirstItem()->GetCaption());
        ++items;
    }
    return items;
}

// The transaction is opened before the loop and committed after it, so neither is timed. The count
// checked is that of the last iteration.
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

void BM_GeneralFilingsPage(benchmark::State& state)
{
    // Database() is evaluated for the argument, before RunPage starts its loop, so filling the
    // database stays out of the measured time.
    RunPage(state, Database().GeneralSubjectId);
}
BENCHMARK(BM_GeneralFilingsPage)->Unit(benchmark::kMillisecond);

void BM_OlderFilingsPage(benchmark::State& state)
{
    RunPage(state, Database().OlderSubjectId);
}
BENCHMARK(BM_OlderFilingsPage)->Unit(benchmark::kMillisecond);

// The same page out of 50,000 older filings: the engine's share as large as
// for the free-form filings.
void BM_OlderFilingsPageOf50000(benchmark::State& state)
{
    RunPage(state, Database().OlderArchiveSubjectId);
}
BENCHMARK(BM_OlderFilingsPageOf50000)->Unit(benchmark::kMillisecond);

} // namespace
