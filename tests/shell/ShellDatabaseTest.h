/*
 * Gives each shell test a freshly built database and the means to fill it and read it back. SetUp
 * builds the database first, because the shared Dbase() then takes its connection and the subjects
 * manager is registered after that. AddSubjects and CommittedSubjects each work in a transaction
 * of their own and commit it, so a later call sees what an earlier one stored.
 */
#pragma once

#include "database/TDbase.h"
#include "shell/subjects/TSubjectsManager.h"
#include "tests/database/DbaseScriptFixture.h"

// A database of its own made by the carried update script, made the current
// one, with the shell's subjects manager registered.
class ShellDatabaseTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FDatabase.RunWholeScript();
        Dbase()->SetConnection(Connection());
        RegisterSubjectsManager();
    }

    void TearDown() override
    {
        // The service and Dbase() outlive the fixture, so both are cleared here, while FDatabase
        // still exists; members are destroyed only after TearDown.
        SubjectsManagerService.Set(nullptr);
        Dbase()->SetConnection(nullptr);
    }

    YDbaseConnection* Connection() { return FDatabase.Connection.get(); }

    QList<QStringList> Rows(const QString& sql) { return CommittedRows(Connection(), sql); }

    void Execute(const QStringList& statements) { ExecuteDdl(Connection(), statements); }

    // Companies and, for each, as many filings as asked; answers their Ids.
    QList<int> AddSubjects(const QList<QPair<QString, int>>& subjects)
    {
        QList<int> ids;
        const PureRef<YDbaseTransactionControl> transaction = Connection()->NewTransaction();
        for (const auto& [name, filings] : subjects) {
            const PureRef<TSubject> subject = PureNew<TSubject>();
            subject->SetName(name);
            subject->Save(transaction.get());
            // Read after the save, since the filings inserted below carry this Id as their
            // SubjectId.
            ids.append(subject->GetId());
            // Storages start again at 1 for each company: four filings get 1, 2, 3 and 1.
            for (int i = 0; i < filings; ++i)
                transaction->NewCommandOfKind(
                    TDbaseCommandKind::Change,
                    QStringLiteral("INSERT INTO Submissions (Id, SubjectId, Storage, Flow, Tag, MasterTime, Description, BaseData) "
                                   "VALUES (Gen_Id(Relations, 1), %1, %2, 1, 0, '2024-05-01 10:00:00', '', '')")
                        .arg(subject->GetId())
                        .arg(1 + i % 3));
        }
        transaction->Commit();
        return ids;
    }

    PureRef<YImmutableSubjectList> CommittedSubjects()
    {
        const PureRef<YDbaseTransactionControl> transaction = Connection()->NewTransaction();
        PureRef<YImmutableSubjectList> subjects = SubjectsManager().GetSubjects(transaction.get());
        transaction->Commit();
        return subjects;
    }

private:
    TTestDatabase FDatabase;
};
