/*
 * Generates a database of made-up filings. WriteSampleDatabase opens the file through TDbaseTools
 * and then works in three committed steps: the counting trigger goes off, the companies and
 * filings go in, the trigger comes back. The companies are saved as TSubject objects, and the Ids
 * they receive are woven into the text of one EXECUTE BLOCK, so that the server produces the rows
 * by itself. Quoted, QuotedMoment, BaseData, CompanyOf and SecondsApart supply pieces of that
 * text; no values are bound as parameters, so a piece has to be complete SQL when it is inserted.
 */
#include "tools/sampledata/SampleDatabase.h"

#include "database/TDbaseConnectionSetup.h"
#include "database/TDbaseEnvironment.h"
#include "database/TDbaseSqlLiteral.h"
#include "foundation/collections/TPureStringList.h"
#include "foundation/object/Exception.h"
#include "foundation/text/DateTime.h"
#include "foundation/text/PureFormat.h"
#include "store/TPvsSubmissionHeader.h"
#include "store/TSubject.h"
#include "store/tools/TDbaseTools.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

namespace {

QString Quoted(const QString& text)
{
    const PureRef<TDbaseSqlLiteral> literal = PureNew<TDbaseSqlLiteral>();
    literal->SetString(text);
    return literal->GetSqlText();
}

QString QuotedMoment(TDateTime moment)
{
    const PureRef<TDbaseSqlLiteral> literal = PureNew<TDbaseSqlLiteral>();
    literal->SetDateTime(moment);
    return literal->GetSqlText();
}

// The BaseData column of a filing of the kind in one phase, written by the
// store's own header: its first five items, the kind's identifier first (a
// kind the program does not know is listed all the same).
QString BaseData(const QString& kindId, TSubmissionPhase phase, bool accepted)
{
    constexpr int KindItem = 0;
    constexpr int ItemCount = 5;
    const PureRef<TPvsSubmissionHeader> header = PureNew<TPvsSubmissionHeader>();
    header->SetBaseItem(KindItem, kindId);
    header->SetSubtitle(QStringLiteral("Daňové přiznání"));
    header->SetOfficeName(QStringLiteral("Finanční úřad pro hlavní město Prahu"));
    header->SetPhase(phase);
    header->SetAccepted(accepted);
    // The items are read back from the header, so the column holds whatever the setters above
    // stored in items 0 to 4.
    const PureRef<TPureStringList> items = PureNew<TPureStringList>();
    for (int i = 0; i < ItemCount; ++i)
        items->AddString(header->GetBaseItem(i));
    // The result is already a quoted literal; FilingsBlock inserts it without quotes of its own.
    return Quoted(TOldSubmissionHeader::JoinBaseData(items.get()));
}

void Run(YDbaseTransaction* transaction, const QString& sql)
{
    const PureRef<YDbaseCommand> command = transaction->NewCachedCommand(QString());
    command->SetSqlChecked(TDbaseCommandKind::Change, sql, true);
    command->Execute();
}

// Company A mod n by its Id.
QString CompanyOf(const QList<int>& ids)
{
    // The Ids need not be consecutive, so DECODE maps each remainder to its Id: for the Ids 5 and
    // 8 the text is DECODE(MOD(:A, 2), 0, 5, 1, 8). The list must not be empty, or the modulus
    // would be 0.
    QString cases;
    for (int i = 0; i < ids.size(); ++i)
        cases += QStringLiteral(", %1, %2").arg(i).arg(ids[i]);
    return QStringLiteral("DECODE(MOD(:A, %1)%2)").arg(ids.size()).arg(cases);
}

// Seconds between two filings.
qint64 SecondsApart(const TSampleDatabaseSpec& spec)
{
    constexpr qint64 HalfAnHour = 30 * 60;
    constexpr qint64 SecondsOfYear = 31557600;
    // With one filing or none there is no interval to divide by, so the default also keeps the
    // division below from a zero divisor.
    if (spec.Years <= 0 || spec.Filings <= 1)
        return HalfAnHour;
    // N filings have N - 1 gaps. Five years and 50,000 filings give 157788000 / 49999 = 3155
    // seconds; the fraction is dropped, so the oldest filing lies slightly less than five years
    // before the newest.
    return spec.Years * SecondsOfYear / (spec.Filings - 1);
}

// With three companies and 20 in progress for each, the ranks below 60 are in progress. Rank 65
// then gets the third company, Storage 2, Flow 1 (65 mod 7 is 2), Tag 1 + (21 mod 3) = 1, the
// description "č. 65" and, as a multiple of 13, the finished but not accepted BaseData. With no
// filings A starts at -1 and the loop does not run. The four texts go into one arg call, which
// fills %4 to %7 in a single pass, so a percent sign in one of them is not taken for the place of
// another.
QString FilingsBlock(const TSampleDatabaseSpec& spec, const QList<int>& companyIds)
{
    const TDateTime newest = QDateTimeToDateTime(QDateTime::currentDateTime().addSecs(-600));
    // A is a filing's rank by age, 0 for the newest; the oldest goes in first,
    // so that Ids grow with time as the program's own filings do.
    return QStringLiteral("EXECUTE BLOCK AS\n"
                          "DECLARE A INTEGER = %1;\n"
                          "BEGIN\n"
                          "  WHILE (A >= 0) DO\n"
                          "  BEGIN\n"
                          "    INSERT INTO Submissions (Id, SubjectId, Storage, Flow, Tag, MasterTime, Description, BaseData)\n"
                          "    VALUES (Gen_Id(Relations, 1), %2,\n"
                          "            IIF(:A < %3, 1, IIF(MOD(:A, 10) = 0, 3, 2)),\n"
                          "            IIF(MOD(:A, 7) = 0, 2, 1), 1 + MOD(:A / 3, 3),\n"
                          "            DATEADD(-%8 * :A SECOND TO TIMESTAMP %4),\n"
                          "            IIF(MOD(:A, 5) = 0, 'č. ' || :A, ''),\n"
                          "            IIF(:A < %3 OR MOD(:A, 10) = 0, %5, IIF(MOD(:A, 13) = 0, %6, %7)));\n"
                          "    A = A - 1;\n"
                          "  END\n"
                          "END")
        .arg(spec.Filings - 1)
        .arg(CompanyOf(companyIds))
        .arg(spec.InProgressPerCompany * companyIds.size())
        .arg(QuotedMoment(newest), BaseData(spec.KindId, TSubmissionPhase::ReadyToSend, false),
             BaseData(spec.KindId, TSubmissionPhase::Finished, false),
             BaseData(spec.KindId, TSubmissionPhase::Finished, true))
        .arg(SecondsApart(spec));
}

// The change has a transaction of its own because Firebird applies such a definition change at
// commit; it has to be in force before the filings are inserted.
void SetCountingTrigger(YDbaseConnection* connection, bool active)
{
    const PureRef<YDbaseTransactionControl> transaction = connection->NewTransaction();
    Run(transaction.get(), QStringLiteral("ALTER TRIGGER SUBMISSIONS_AIUD %1").arg(active ? "ACTIVE" : "INACTIVE"));
    transaction->Commit();
}

} // namespace

void WriteSampleDatabase(const TSampleDatabaseSpec& spec)
{
    if (QFileInfo::exists(spec.FileName))
        throw EPureError(PureFormat(QStringLiteral("The file \"%s\" exists already."), {spec.FileName}));
    // CompanyOf divides the ranks by the number of companies, so at least one is required; this is
    // checked before anything is created on disk.
    if (spec.Companies.isEmpty())
        throw EPureError(QStringLiteral("A sample database needs a company."));
    QDir().mkpath(QFileInfo(spec.FileName).absolutePath());
    // Declared ahead of the tools and the connection, so this reference is released after theirs.
    const PureRef<YDbaseEnvironment> environment =
        PureNew<TDbaseEnvironment>(TDbaseEnvironment::DefaultFolder(), false);
    const PureRef<TDbaseTools> tools = PureNew<TDbaseTools>();
    tools->SetSetup(
        PureNew<TDbaseConnectionSetup>(QString(), 0, spec.FileName, QStringLiteral("SYSDBA"), QString()));
    const PureRef<YDbaseConnection> connection = tools->InitialConnect(QString());

    SetCountingTrigger(connection.get(), false);
    const PureRef<YDbaseTransactionControl> transaction = connection->NewTransaction();
    // A new database starts with one company of its own.
    Run(transaction.get(), QStringLiteral("DELETE FROM Subjects"));
    // The Ids keep the order of spec.Companies, which makes a company's index there the remainder
    // that selects it in CompanyOf.
    QList<int> companyIds;
    for (const QString& name : spec.Companies) {
        const PureRef<TSubject> subject = PureNew<TSubject>();
        subject->SetName(name);
        subject->Save(transaction.get());
        // The Id is read only after Save, when the subject has been stored.
        companyIds << subject->GetId();
    }
    Run(transaction.get(), FilingsBlock(spec, companyIds));
    // The rows are committed before the trigger is switched on again in the next transaction.
    transaction->Commit();
    SetCountingTrigger(connection.get(), true);
    connection->Disconnect();
}
