#pragma once

#include "database/Dbase.h"
#include "database/TDbaseConnection.h"
#include "database/TDbaseConnectionSetup.h"
#include "database/TDbaseScriptParser.h"
#include "database/TDbaseScriptRunner.h"
#include "tests/database/DbaseTestSupport.h"
#include "tests/support/TestRun.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>
#include <string>
#include <vector>

// Stands in for the database tools in the update script: records which
// conversion steps the script asked for, in order.
class TRecordingConversions : public TPureObject, public virtual YDbaseScriptConversions
{
    PURE_CLASS(TRecordingConversions, TPureObject, YDbaseScriptConversions)
public:
    void ConvertDataTo5_00_092(YDbaseTransaction* transaction) override { Record("ConvertDataTo5_00_092", transaction); }
    void ConvertArchiveToDbase(YDbaseTransaction* transaction) override { Record("ConvertArchiveToDbase", transaction); }
    void EncryptIsdsLogin(YDbaseTransaction* transaction) override { Record("EncryptIsdsLogin", transaction); }

    QStringList Calls;

private:
    void Record(const char* name, YDbaseTransaction* transaction)
    {
        EXPECT_NE(transaction, nullptr);
        Calls << QString::fromLatin1(name);
    }
};


// The carried script up to and including the label of version.
inline QString UpdateScriptUpTo(const QString& version)
{
    const QString script = LoadDbaseUpdateScript();
    const QString label = QStringLiteral("LABEL ") + version + u';';
    const qsizetype at = script.indexOf(label);
    EXPECT_GE(at, 0) << version.toStdString();
    return script.left(at + label.size());
}

// Runs the whole carried script on the database file at path.
inline void RunWholeScriptOn(const QString& path)
{
    const PureRef<YDbaseConnection> connection = PureNew<TDbaseConnection>();
    ASSERT_FALSE(connection->Connect(
        PureNew<TDbaseConnectionSetup>(QString(), 0, path, QStringLiteral("SYSDBA"), QString()).get()));
    const PureRef<YDbaseTransactionControl> transaction = connection->NewTransaction();
    TDbaseScriptRunner(transaction, PureNew<TRecordingConversions>()).Run(DbaseUpdateScript().get(), 0);
    EXPECT_FALSE(transaction->InTransaction());
    connection->Disconnect();
}

// The database the whole carried script makes, kept in the test run's folder
// under the script's digest: within one run of the test command the script
// runs once and later tests start from copies. Empty outside such a run.
inline QString SchemaDatabaseOfTheRun()
{
    const QString run = TestRunFolder();
    if (run.isEmpty())
        return QString();
    const QByteArray digest =
        QCryptographicHash::hash(LoadDbaseUpdateScript().toUtf8(), QCryptographicHash::Sha256).toHex();
    const QString schema = QDir(run).filePath(QStringLiteral("schema-%1.fdb").arg(QLatin1String(digest)));
    if (QFile::exists(schema))
        return schema;
    const TestFolder folder;
    const QString made = CreateTestDatabase(folder);
    RunWholeScriptOn(made);
    // Processes of the run may make it at once: each copies its own and the
    // first rename puts one whole file in place.
    const QString part = schema + QStringLiteral(".%1").arg(QCoreApplication::applicationPid());
    if (!QFile::copy(made, part) || !QFile::rename(part, schema))
        QFile::remove(part);
    return QFile::exists(schema) ? schema : QString();
}

// A closed database file at path with the program's whole schema, made by the
// carried script (a copy of the run's, where there is one).
inline void CreateSchemaDatabase(const QString& path)
{
    UseDbaseTestEnvironment();
    const QString schema = SchemaDatabaseOfTheRun();
    if (schema.isEmpty()) {
        CreateDbaseFile(path);
        RunWholeScriptOn(path);
        return;
    }
    ASSERT_TRUE(QFile::copy(schema, path)) << schema.toStdString() << " to " << path.toStdString();
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
}

// A database file of its own in a private folder, created empty with the
// program's character set and connected.
class TTestDatabase
{
public:
    TTestDatabase()
        : FPath(CreateTestDatabase(FFolder))
    {
        FSetup = PureNew<TDbaseConnectionSetup>(QString(), 0, FPath, QStringLiteral("SYSDBA"), QString());
        Connection = PureNew<TDbaseConnection>();
        EXPECT_FALSE(Connection->Connect(FSetup.get()));
    }
    ~TTestDatabase()
    {
        if (Connection->IsConnected())
            Connection->Disconnect();
    }
    TTestDatabase(const TTestDatabase&) = delete;
    TTestDatabase& operator=(const TTestDatabase&) = delete;

    // Runs tokens from start in a new transaction; the script commits itself.
    void RunScript(YDbaseScriptTokenList* tokens, int start, YDbaseScriptConversions* conversions)
    {
        const PureRef<YDbaseTransactionControl> transaction = Connection->NewTransaction();
        TDbaseScriptRunner(transaction, PureRef<YDbaseScriptConversions>(conversions)).Run(tokens, start);
        EXPECT_FALSE(transaction->InTransaction());
    }

    // The program's whole schema, for a test of what stands on it rather
    // than of the script's steps.
    void RunWholeScript()
    {
        Connection->Disconnect();
        ASSERT_TRUE(QFile::remove(FPath));
        CreateSchemaDatabase(FPath);
        EXPECT_FALSE(Connection->Connect(FSetup.get()));
    }

    PureRef<YDbaseConnection> Connection;

private:
    TestFolder FFolder;
    QString FPath;
    PureRef<YDbaseConnectionSetup> FSetup;
};

// Every row of a query, each column as text ("<null>" for NULL).
inline QList<QStringList> QueryRows(YDbaseTransaction* transaction, const QString& sql)
{
    QList<QStringList> rows;
    const PureRef<YDbaseCommand> command = transaction->NewCommand(sql);
    while (!command->Eof()) {
        const PureRef<YImmutableDbaseVariableList> fields = command->GetFields();
        QStringList row;
        for (int i = 0; i < fields->GetCount(); ++i) {
            const PureRef<YDbaseVariable> field = fields->GetItem(i);
            row << (field->GetIsNull() ? QStringLiteral("<null>") : field->GetAsString());
        }
        rows << row;
        command->Next();
    }
    return rows;
}

// Every row of a query in a transaction of its own.
inline QList<QStringList> CommittedRows(YDbaseConnection* connection, const QString& sql)
{
    const PureRef<YDbaseTransactionControl> transaction = connection->NewTransaction();
    QList<QStringList> rows = QueryRows(transaction.get(), sql);
    transaction->Commit();
    return rows;
}

// Texts as gtest prints them readably.
inline std::vector<std::string> Lines(const QStringList& texts)
{
    std::vector<std::string> lines;
    lines.reserve(texts.size());
    for (const QString& text : texts)
        lines.push_back(text.toStdString());
    return lines;
}
