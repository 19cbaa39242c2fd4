#pragma once

#include "database/TDbase.h"
#include "tests/database/DbaseScriptFixture.h"
#include "tests/store/ModelTestClasses.h"
#include "tests/store/TTestSubjectsManager.h"

// A database of its own made by the carried update script, made the current
// one, with the test subjects manager and the test classes registered.
class ModelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FDatabase.RunWholeScript();
        Dbase()->SetConnection(Connection());
        SubjectsManagerService.Set(Subjects);
        RegisterModelTestClasses();
    }

    void TearDown() override
    {
        SubjectsManagerService.Set(nullptr);
        Dbase()->SetConnection(nullptr);
    }

    YDbaseConnection* Connection() { return FDatabase.Connection.get(); }
    PureRef<YDbaseTransactionControl> NewTransaction() { return Connection()->NewTransaction(); }

    // Every row of a query in a transaction of its own.
    QList<QStringList> Rows(const QString& sql)
    {
        return CommittedRows(Connection(), sql);
    }

    // Statements written straight into the tables, as another program would.
    void Execute(const QStringList& statements) { ExecuteDdl(Connection(), statements); }

    // A subject saved and committed.
    PureRef<YSubject> SavedSubject(const QString& name)
    {
        const PureRef<YSubject> subject = PureNew<TSubject>();
        subject->SetName(name);
        const PureRef<YDbaseTransactionControl> transaction = NewTransaction();
        subject->Save(transaction.get());
        transaction->Commit();
        return subject;
    }

    const PureRef<TTestSubjectsManager> Subjects = PureNew<TTestSubjectsManager>();

private:
    TTestDatabase FDatabase;
};
