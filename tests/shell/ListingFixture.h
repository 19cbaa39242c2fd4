/*
 * Fills a test database with the rows that listings read. Companies go in through their own class
 * and its Save, while filings are inserted by plain SQL, so that a test can give each column a
 * value directly without building a real filing. A test adds a company first and passes its Id to
 * AddFilings, and each helper commits before it returns, so the rows are there for transactions
 * begun later.
 */
#pragma once

#include "database/TDbase.h"
#include "tests/database/DbaseTestSupport.h"
#include "tests/shell/ShellDatabaseTest.h"
#include "tests/shell/TestListingItem.h"

// A database with the shell's subjects manager and the test listing item,
// and helpers that store companies and filings as the listings read them.
class ListingFixture : public ShellDatabaseTest
{
public:
    // A filing with ordinary values, of which a test changes just the columns it is about. The
    // time is kept as text and goes through Moment, so it has to be in one of the two forms read
    // there.
    struct TFiling
    {
        int Storage = 2;
        int Flow = 1;
        int Tag = 1;
        QString MasterTime = QStringLiteral("2025-05-01 10:00:00");
        int State = 0;
        QString ClassName = QStringLiteral("TTestSubmission");
    };

protected:

    int AddSubject(const QString& name)
    {
        const PureRef<YDbaseTransactionControl> transaction = Connection()->NewTransaction();
        const PureRef<TSubject> subject = PureNew<TSubject>();
        subject->SetName(name);
        subject->Save(transaction.get());
        transaction->Commit();
        return subject->GetId();
    }

    // Stores the filings of one company in one transaction; answers their Ids.
    QList<int> AddFilings(int subjectId, const QList<TFiling>& filings)
    {
        // Holds the Ids in the order of the given filings, so the first Id belongs to the first
        // filing.
        QList<int> ids;
        const PureRef<YDbaseTransactionControl> transaction = Connection()->NewTransaction();
        const PureRef<YDbaseCommand> command = transaction->NewCachedCommand(QString());
        // The statement is set once, and the loop only changes its parameters. Every parameter is
        // set for every row, so no value is left over from the row before.
        command->SetSql(TDbaseCommandKind::Change,
                        QStringLiteral("INSERT INTO Submissions (Id, SubjectId, Storage, Flow, Tag, MasterTime, "
                                       "Description, BaseData, ClassName, GeneralState) VALUES (:Id, :SubjectId, "
                                       ":Storage, :Flow, :Tag, :MasterTime, '', '', :ClassName, :GeneralState)"));
        for (const TFiling& filing : filings) {
            // The Id is drawn before the insert, as it is needed both for the row and for the
            // answer. Firebird generators stand outside transactions, so a number once drawn is
            // not given out again even if the insert is rolled back.
            const int id = transaction->ExecuteSql(QStringLiteral("SELECT Gen_Id(Relations, 1) FROM Info"))->GetAsInteger();
            command->ParamByName(QStringLiteral("Id"))->SetAsInteger(id);
            command->ParamByName(QStringLiteral("SubjectId"))->SetAsInteger(subjectId);
            command->ParamByName(QStringLiteral("Storage"))->SetAsInteger(filing.Storage);
            command->ParamByName(QStringLiteral("Flow"))->SetAsInteger(filing.Flow);
            command->ParamByName(QStringLiteral("Tag"))->SetAsInteger(filing.Tag);
            command->ParamByName(QStringLiteral("MasterTime"))
                ->SetAsDateTime(Moment(filing.MasterTime));
            command->ParamByName(QStringLiteral("ClassName"))->SetAsNullString(filing.ClassName);
            command->ParamByName(QStringLiteral("GeneralState"))->SetAsString(QString::number(filing.State));
            command->Execute();
            ids << id;
        }
        transaction->Commit();
        return ids;
    }

    // "yyyy-MM-dd HH:mm:ss", milliseconds optional.
    static TDateTime Moment(const QString& text)
    {
        // A dot selects the form with milliseconds, which takes three digits: "2025-05-01
        // 10:00:00.250" is read, while text in another form gives an invalid QDateTime.
        const QString format = text.contains(u'.') ? QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")
                                                   : QStringLiteral("yyyy-MM-dd HH:mm:ss");
        return QDateTimeToDateTime(QDateTime::fromString(text, format));
    }

    void Run(const QString& sql)
    {
        const PureRef<YDbaseTransactionControl> transaction = Connection()->NewTransaction();
        transaction->NewCommandOfKind(TDbaseCommandKind::Change, sql);
        transaction->Commit();
    }

    PureRef<YDbaseTransactionControl> NewTransaction() { return Connection()->NewTransaction(); }

private:
    // Lives as long as the fixture object, which gtest creates anew for each test.
    TTestListingItemRegistration FItems;
};
