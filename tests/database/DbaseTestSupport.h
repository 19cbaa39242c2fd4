#pragma once

#include "database/DbaseInterfaces.h"
#include "tests/support/TestFolder.h"

#include <QString>
#include <QStringList>

class TIBDatabase;

// Prepares the process for the engine once per test run (lock folder,
// embedded engine).
void UseDbaseTestEnvironment();

// A new, closed database file of the program's kind (WIN1250, forced writes)
// in the test's own folder.
QString CreateTestDatabase(const TestFolder& folder, const QString& name = QStringLiteral("test.fdb"));

// The attachment parameters the program's connection uses for a local file.
void SetLocalConnectionParams(TIBDatabase& database);

// Runs statements (procedure bodies included) in one committed transaction.
void ExecuteDdl(YDbaseConnection* connection, const QStringList& statements);

// The change counters as the schema keeps them, reduced to what the change
// monitor reads: the topic generators, the transaction-local table CHANGES,
// the start and commit triggers, GetChanges and a SUBMISSIONS table whose
// rows count for SubmissionsTable.
void CreateCountersSchema(YDbaseConnection* connection);

// A fresh database file, connected.
class TTestConnection
{
public:
    TTestConnection();
    ~TTestConnection();
    TTestConnection(const TTestConnection&) = delete;
    TTestConnection& operator=(const TTestConnection&) = delete;

    const PureRef<YDbaseConnection>& Connection() const { return FConnection; }
    PureRef<YDbaseConnectionSetup> Setup() const { return FSetup; }

private:
    TestFolder FFolder;
    PureRef<YDbaseConnectionSetup> FSetup;
    PureRef<YDbaseConnection> FConnection;
};

// Collects the lines of the "Dbase" log while it lives, at the given level.
class TDbaseLogRecorder
{
public:
    explicit TDbaseLogRecorder(TPureLogLevel level = TPureLogLevel::Info);
    ~TDbaseLogRecorder();
    TDbaseLogRecorder(const TDbaseLogRecorder&) = delete;
    TDbaseLogRecorder& operator=(const TDbaseLogRecorder&) = delete;

    // "Level source: text" per record, without separators.
    QStringList Lines() const;
    // The records whose text starts with prefix.
    QStringList LinesStartingWith(const QString& prefix) const;
    void Clear();

private:
    class TWriter;
    PureRef<TWriter> FWriter;
    TPureLogLevel FOldLevel;
};
