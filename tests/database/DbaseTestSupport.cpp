/*
 * Gives the database tests a ready engine, fresh database files, a reduced change-counter schema
 * and a capture of the log. CreateTestDatabase prepares the engine and then makes the file, and
 * TTestConnection adds a connection that lasts as long as the object. ExecuteDdl runs a list of
 * statements in one transaction, which CreateCountersSchema uses to build its tables and triggers.
 * TDbaseLogRecorder redirects the shared Dbase log into a list of lines until it is destroyed.
 */
#include "tests/database/DbaseTestSupport.h"

#include "database/Dbase.h"
#include "database/TDbaseConnection.h"
#include "database/TDbaseConnectionSetup.h"
#include "database/TDbaseEnvironment.h"
#include "platform/IBClientLibrary.h"
#include "platform/IBDatabase.h"

#include <gtest/gtest.h>

void UseDbaseTestEnvironment()
{
    // A function-local static is initialised once, on the first call, even with several threads;
    // later calls do nothing, and the environment lives until the process ends.
    static const PureRef<YDbaseEnvironment> environment =
        PureNew<TDbaseEnvironment>(TDbaseEnvironment::DefaultFolder(), false);
}

// Must be called before Open, which reads these parameters. The attachment speaks UTF8 although
// the file is WIN1250, so the engine converts text both ways.
void SetLocalConnectionParams(TIBDatabase& database)
{
    database.Params().SetValue(QStringLiteral("user_name"), QStringLiteral("SYSDBA"));
    database.Params().SetValue(QStringLiteral("lc_ctype"), QStringLiteral("UTF8"));
    database.Params().SetValue(QStringLiteral("config"), TIBClientLibrary::Instance().LocalAttachmentConfig());
}

QString CreateTestDatabase(const TestFolder& folder, const QString& name)
{
    UseDbaseTestEnvironment();
    const QString path = folder.File(name);
    CreateDbaseFile(path);
    return path;
}

void ExecuteDdl(YDbaseConnection* connection, const QStringList& statements)
{
    const PureRef<YDbaseTransactionControl> transaction = connection->NewTransaction();
    // One command starts with empty text and takes each statement in turn, so the list order is
    // the execution order.
    const PureRef<YDbaseCommand> command = transaction->NewCachedCommand(QString());
    for (const QString& statement : statements) {
        command->SetSqlChecked(TDbaseCommandKind::Unmonitored, statement, true);
        command->Execute();
    }
    transaction->Commit();
}

// Row 1 of CHANGES collects the transaction's own changes and row 2 holds the generator values
// read at its start, so GETCHANGES sums to the committed state plus the own changes. With the
// generator at 5 and two inserts into SUBMISSIONS, row 1 has 2, row 2 has 5 and the sum is 7; the
// commit adds the 2 to the generator. A read-only transaction gets no rows, so its sums are NULL.
void CreateCountersSchema(YDbaseConnection* connection)
{
    // The order here must match the GEN_ID list of the start trigger and the variables S, J, F, T,
    // Y of the commit trigger, or counts land under the wrong topic.
    const QString columns = QStringLiteral("SUBMISSIONSTABLE, SUBJECTSTABLE, FLOWFILTERS, TAGFILTERS, YEARFILTERS");
    QStringList statements;
    for (const QString& topic : columns.split(QStringLiteral(", ")))
        statements << QStringLiteral("CREATE GENERATOR CHANGES_%1").arg(topic);
    // ON COMMIT DELETE ROWS lets each transaction insert IDs 1 and 2 afresh. GEN_ID with step 0
    // reads a generator without moving it.
    statements << QStringLiteral("CREATE GLOBAL TEMPORARY TABLE CHANGES (ID INTEGER NOT NULL PRIMARY KEY, "
                                 "SUBMISSIONSTABLE INTEGER DEFAULT 0 NOT NULL, SUBJECTSTABLE INTEGER DEFAULT 0 NOT NULL, "
                                 "FLOWFILTERS INTEGER DEFAULT 0 NOT NULL, TAGFILTERS INTEGER DEFAULT 0 NOT NULL, "
                                 "YEARFILTERS INTEGER DEFAULT 0 NOT NULL) ON COMMIT DELETE ROWS")
               << QStringLiteral("CREATE TABLE SUBMISSIONS (ID INTEGER NOT NULL PRIMARY KEY, DESCRIPTION VARCHAR(100))")
               << QStringLiteral("CREATE TRIGGER SUBMISSIONS_AIUD FOR SUBMISSIONS AFTER INSERT OR UPDATE OR DELETE AS "
                                 "BEGIN UPDATE CHANGES SET SUBMISSIONSTABLE = SUBMISSIONSTABLE + 1 WHERE ID = 1; END")
               << QStringLiteral("CREATE PROCEDURE GETCHANGES RETURNS (SUBMISSIONSTABLE INTEGER, SUBJECTSTABLE INTEGER, "
                                 "FLOWFILTERS INTEGER, TAGFILTERS INTEGER, YEARFILTERS INTEGER) AS BEGIN "
                                 "SELECT SUM(SUBMISSIONSTABLE), SUM(SUBJECTSTABLE), SUM(FLOWFILTERS), SUM(TAGFILTERS), "
                                 "SUM(YEARFILTERS) FROM CHANGES INTO :SUBMISSIONSTABLE, :SUBJECTSTABLE, :FLOWFILTERS, "
                                 ":TAGFILTERS, :YEARFILTERS; END")
               << QStringLiteral("CREATE TRIGGER INITCHANGES_ONSTART ON TRANSACTION START AS BEGIN "
                                 "IF (RDB$GET_CONTEXT('SYSTEM', 'READ_ONLY') = 'FALSE') THEN BEGIN "
                                 "INSERT INTO CHANGES (ID) VALUES (1); "
                                 "INSERT INTO CHANGES (ID, %1) VALUES (2, GEN_ID(CHANGES_SUBMISSIONSTABLE, 0), "
                                 "GEN_ID(CHANGES_SUBJECTSTABLE, 0), GEN_ID(CHANGES_FLOWFILTERS, 0), "
                                 "GEN_ID(CHANGES_TAGFILTERS, 0), GEN_ID(CHANGES_YEARFILTERS, 0)); END END")
                      .arg(columns)
               << QStringLiteral("CREATE TRIGGER SAVECHANGES_ONCOMMIT ON TRANSACTION COMMIT AS "
                                 "DECLARE S INTEGER; DECLARE J INTEGER; DECLARE F INTEGER; DECLARE T INTEGER; "
                                 "DECLARE Y INTEGER; BEGIN "
                                 "FOR SELECT %1 FROM CHANGES WHERE ID = 1 INTO :S, :J, :F, :T, :Y DO BEGIN "
                                 "S = GEN_ID(CHANGES_SUBMISSIONSTABLE, :S); J = GEN_ID(CHANGES_SUBJECTSTABLE, :J); "
                                 "F = GEN_ID(CHANGES_FLOWFILTERS, :F); T = GEN_ID(CHANGES_TAGFILTERS, :T); "
                                 "Y = GEN_ID(CHANGES_YEARFILTERS, :Y); END END")
                      .arg(columns);
    // This transaction began before the start trigger existed, so rows 1 and 2 first appear in the
    // next one.
    ExecuteDdl(connection, statements);
}

// FFolder is declared before FSetup, so the folder exists when the initialiser creates the file in
// it.
TTestConnection::TTestConnection()
    : FSetup(PureNew<TDbaseConnectionSetup>(QString(), 0, CreateTestDatabase(FFolder), QStringLiteral("SYSDBA"),
                                            QString()))
    , FConnection(PureNew<TDbaseConnection>())
{
    EXPECT_FALSE(FConnection->Connect(FSetup.get()));
}

TTestConnection::~TTestConnection()
{
    // A test may have disconnected already. The folder, declared first, is destroyed last, after
    // the connection is released.
    if (FConnection->IsConnected())
        FConnection->Disconnect();
}

class TDbaseLogRecorder::TWriter : public TPureObject, public virtual YPureLogWriter
{
    PURE_CLASS(TWriter, TPureObject, YPureLogWriter)
public:
    void Write(TPureLogLevel level, quint64, TDateTime, const QString&, const QString& source, int,
               const QString& text) override
    {
        // LinesStartingWith finds the text by the first ": ", so this format and that search must
        // change together.
        Lines << PureLogLevelName(level) + u' ' + source + QStringLiteral(": ") + text;
    }
    void WriteSeparator(TPureLogLevel, quint64, const QString&, TDateTime) override {}

    QStringList Lines;
};

// The old level is read in the initialiser, before the body changes it.
TDbaseLogRecorder::TDbaseLogRecorder(TPureLogLevel level)
    : FWriter(PureNew<TWriter>())
    , FOldLevel(DbaseLog()->GetLevel())
{
    DbaseLog()->SetLevel(level);
    DbaseLog()->SetWriter(FWriter);
}

TDbaseLogRecorder::~TDbaseLogRecorder()
{
    // The writer is cleared, not set back to an earlier one, so two recorders must not overlap.
    DbaseLog()->SetWriter(nullptr);
    DbaseLog()->SetLevel(FOldLevel);
}

QStringList TDbaseLogRecorder::Lines() const
{
    return FWriter->Lines;
}

// Matches and returns the text without level and source: "Info A: b: c" has its first ": " at 6,
// so the text from 8 on is "b: c".
QStringList TDbaseLogRecorder::LinesStartingWith(const QString& prefix) const
{
    QStringList found;
    for (const QString& line : FWriter->Lines) {
        const qsizetype text = line.indexOf(QStringLiteral(": "));
        if (QStringView(line).sliced(text + 2).startsWith(prefix))
            found << line.sliced(text + 2);
    }
    return found;
}

void TDbaseLogRecorder::Clear()
{
    FWriter->Lines.clear();
}
