#pragma once

#include "database/Dbase.h"
#include "database/TDbaseConnection.h"
#include "database/TDbaseConnectionSetup.h"
#include "database/TDbaseEnvironment.h"
#include "database/TDbaseScriptParser.h"
#include "database/TDbaseScriptRunner.h"

#include <QTemporaryDir>

// A new database has nothing to convert.
class TBenchNoConversions : public TPureObject, public virtual YDbaseScriptConversions
{
    PURE_CLASS(TBenchNoConversions, TPureObject, YDbaseScriptConversions)
public:
    void ConvertDataTo5_00_092(YDbaseTransaction*) override {}
    void ConvertArchiveToDbase(YDbaseTransaction*) override {}
    void EncryptIsdsLogin(YDbaseTransaction*) override {}
};

// A new database file of the program's kind in a private folder, connected
// through the database layer.
class TBenchDatabase
{
public:
    explicit TBenchDatabase(const QString& fileName = QStringLiteral("bench.fdb"))
    {
        static const PureRef<YDbaseEnvironment> environment =
            PureNew<TDbaseEnvironment>(TDbaseEnvironment::DefaultFolder(), false);
        const QString path = FFolder.filePath(fileName);
        CreateDbaseFile(path);
        Connection->Connect(
            PureNew<TDbaseConnectionSetup>(QString(), 0, path, QStringLiteral("SYSDBA"), QString()).get());
    }

    // Builds the program's schema with the carried update script in the
    // given transaction.
    static void RunUpdateScript(const PureRef<YDbaseTransactionControl>& transaction)
    {
        TDbaseScriptRunner(transaction, PureNew<TBenchNoConversions>())
            .Run(DbaseUpdateScript().get(), 0);
    }

    // Runs one statement in its own committed transaction.
    void Execute(const QString& sql)
    {
        const PureRef<YDbaseTransactionControl> transaction = Connection->NewTransaction();
        const PureRef<YDbaseCommand> command = transaction->NewCachedCommand(QString());
        command->SetSqlChecked(TDbaseCommandKind::Unmonitored, sql, true);
        command->Execute();
        transaction->Commit();
    }

    QTemporaryDir FFolder;
    const PureRef<YDbaseConnection> Connection = PureNew<TDbaseConnection>();
};
