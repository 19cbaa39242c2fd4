/*
 * Tests what a database connection stands on and what is built over it: the connection settings,
 * the start and end of the Firebird client library, connecting, enrolling a session, and the
 * holder of the current connection. Settings go into Connect, a connected object hands out
 * transactions, and Enroll uses one of these to record the session in the database. The library,
 * the environment variables and the holder belong to the whole process, so tests that change them
 * must leave a usable state or run in a process of their own.
 */
#include "database/TDbase.h"
#include "database/TDbaseCommand.h"
#include "database/TDbaseConnection.h"
#include "database/TDbaseConnectionSetup.h"
#include "database/TDbaseEnvironment.h"
#include "foundation/system/VexCommon.h"
#include "platform/IBClientLibrary.h"
#include "platform/IBDatabase.h"
#include "platform/IBError.h"
#include "tests/database/DbaseTestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

TEST(TDbaseConnectionSetupTest, ServerPartAndConnectionString)
{
    struct TCase
    {
        const char* Host;
        int Port;
        const char* Server;
        const char* ConnectionString;
    };
    // An empty host means a local database: the port is then ignored, and the connection string is
    // the bare path without a server part or colon.
    const TCase cases[] = {
        {"db", 3050, "db/3050", "db/3050:/data/Dokalis.fdb"},
        {"", 3050, "", "/data/Dokalis.fdb"},
    };
    for (const TCase& c : cases) {
        const PureRef<YDbaseConnectionSetup> setup = PureNew<TDbaseConnectionSetup>(
            QString::fromUtf8(c.Host), c.Port, QStringLiteral("/data/Dokalis.fdb"), QStringLiteral("SYSDBA"),
            QStringLiteral("Secret"));
        EXPECT_EQ(setup->GetServer(), QString::fromUtf8(c.Server));
        EXPECT_EQ(setup->GetConnectionString(), QString::fromUtf8(c.ConnectionString));
    }
}

TEST(TDbaseConnectionSetupTest, PrintableFormHidesThePassword)
{
    const PureRef<YDbaseConnectionSetup> setup = PureNew<TDbaseConnectionSetup>(
        QStringLiteral("db"), 3050, QStringLiteral("/data/Dokalis.fdb"), QStringLiteral("SYSDBA"),
        QStringLiteral("Secret"));
    // The printable form goes into the log when connecting, so it names the database and the user
    // and leaves the password out.
    EXPECT_EQ(PureFormat(QStringLiteral("%o"), setup),
              QStringLiteral("<TDbaseConnectionSetup: Database=db/3050:/data/Dokalis.fdb User=SYSDBA>"));

    // The clone is an object of its own: setting its port to 3051 leaves 3050 in the original. It
    // must carry the password too, although the printable form does not show it.
    const PureRef<YDbaseConnectionSetup> copy = setup->CloneMutable();
    EXPECT_FALSE(copy->IsSameObject(setup.get()));
    copy->SetPort(3051);
    EXPECT_EQ(setup->GetPort(), 3050);
    EXPECT_EQ(copy->GetHost(), setup->GetHost());
    EXPECT_EQ(copy->GetDatabase(), setup->GetDatabase());
    EXPECT_EQ(copy->GetUser(), setup->GetUser());
    EXPECT_EQ(copy->GetPassword(), QStringLiteral("Secret"));
}

// A folder with empty stand-ins for the engine's files, all but the ones
// named.
QString FakeClientFolder(const TestFolder& folder, const QStringList& missing)
{
    for (const QString& name : {QStringLiteral("libfbclient.so.2"), QStringLiteral("firebird/3.0/plugins/libEngine12.so"),
                                QStringLiteral("firebird/3.0/intl/libfbintl.so"),
                                QStringLiteral("firebird/3.0/intl/fbintl.conf")}) {
        // Leaving out a named file lets a test choose which check of the environment should fail.
        if (missing.contains(name))
            continue;
        const QString path = folder.File(name);
        QDir().mkpath(QFileInfo(path).path());
        // Opening for writing is enough to create the file. It stays empty, so it passes a test
        // for existence but could not be loaded as a library.
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // The closing slash is part of the contract: file names are appended to the folder as they
    // are.
    return folder.Path() + u'/';
}

// Returns the message of a refused start, or an empty string when the environment came up. Other
// exceptions pass through and fail the test. The second argument is false, so no forced unload is
// asked for.
QString EnvironmentError(const QString& folder)
{
    try {
        PureNew<TDbaseEnvironment>(folder, false);
    } catch (const EDbaseEnvironmentError& e) {
        return e.Message();
    }
    return QString();
}

TEST(TDbaseEnvironmentTest, MissingEngineFileStopsTheStart)
{
    TestFolder folder;
    // The other three files exist, so the one left out must be the one named in the message.
    const QString root = FakeClientFolder(folder, {QStringLiteral("firebird/3.0/intl/fbintl.conf")});
    TDbaseLogRecorder log(TPureLogLevel::Warning);
    const QString expected = QStringLiteral("Missing firebird file: ") + root + QStringLiteral("firebird/3.0/intl/fbintl.conf");
    EXPECT_EQ(EnvironmentError(root), expected);
    EXPECT_EQ(log.Lines(), QStringList{QStringLiteral("Warning TDbaseEnvironment: Error: ") + expected});
}

TEST(TDbaseEnvironmentTest, ClientLibraryFromAnotherFolderIsRefused)
{
    TestFolder folder;
    const QString root = FakeClientFolder(folder, {});
    // The engine's files are complete here, so the start gets past the check for missing files and
    // fails on where the loaded library came from. The message gives the real path of that
    // library, hence the canonical form, which resolves symbolic links.
    const QString installed =
        QFileInfo(TDbaseEnvironment::DefaultFolder() + QStringLiteral("libfbclient.so.2")).canonicalFilePath();
    EXPECT_EQ(EnvironmentError(root), QStringLiteral("Firebird library loaded from bad location \"%1\" instead of \"%2\"")
                                          .arg(installed, root + QStringLiteral("libfbclient.so.2")));
}

TEST(TDbaseEnvironmentTest, PreparesPrivateLockAndTemporaryFoldersAndTheEmbeddedEngine)
{
    // Both variables get foreign values first, so that the test shows them being overruled:
    // FIREBIRD is removed, and FIREBIRD_TMP is replaced by a private folder.
    qputenv("FIREBIRD", "/nonexistent/firebird");
    qputenv("FIREBIRD_TMP", "/tmp");
    TDbaseLogRecorder log(TPureLogLevel::Notice);
    PureRef<YDbaseEnvironment> environment = PureNew<TDbaseEnvironment>(TDbaseEnvironment::DefaultFolder(), false);
    EXPECT_FALSE(qEnvironmentVariableIsSet("FIREBIRD"));
    const QString lockFolder = QString::fromLocal8Bit(qgetenv("FIREBIRD_LOCK"));
    EXPECT_EQ(lockFolder, TDbaseEnvironment::LockFolder());
    const QString tempFolder = QString::fromLocal8Bit(qgetenv("FIREBIRD_TMP"));
    EXPECT_TRUE(tempFolder.startsWith(TempFolder())) << tempFolder.toStdString();
    // Qt reports the rights of the current user in addition to those of the owner, so the user
    // bits are masked out. What is left must be exactly read, write and execute for the owner,
    // with nothing for the group or others.
    for (const QString& folder : {lockFolder, tempFolder})
        EXPECT_EQ(QFile::permissions(folder) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)
            << folder.toStdString();
    EXPECT_EQ(TIBClientLibrary::Instance().LocalAttachmentConfig(), QStringLiteral("Providers=Engine12"));
    ASSERT_EQ(log.LinesStartingWith(QStringLiteral("Firebird library successfully loaded")).size(), 1);

    // Dropping the reference destroys the environment, and its temporary folder goes with it. That
    // is why the variable is not const.
    environment = nullptr;
    EXPECT_FALSE(QFileInfo::exists(tempFolder));
}

// Runs in a process of its own: nothing can use the engine after it.
TEST(TDbaseEnvironmentDeathTest, ForcedUnloadLeavesNoEngineBehind)
{
    // This style starts the test program afresh for the child, which then does not inherit a
    // library state from tests that ran before.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    TestFolder folder;
    // The exit code carries the result out of the child: 3 when the second Open fails because the
    // library is unloaded, 2 when it fails while the library still counts as loaded, 1 when it
    // succeeds. The environment is made with true, which forces the unload at the end of the inner
    // block, after the database object is gone.
    EXPECT_EXIT(
        {
            const QString path = CreateTestDatabase(folder);
            {
                const PureRef<YDbaseEnvironment> environment =
                    PureNew<TDbaseEnvironment>(TDbaseEnvironment::DefaultFolder(), true);
                TIBDatabase database;
                database.SetDatabaseName(path);
                SetLocalConnectionParams(database);
                database.Open();
                database.Close();
            }
            try {
                // The same file and parameters as in the first round, which worked, so a failure
                // now comes from the missing engine.
                TIBDatabase database;
                database.SetDatabaseName(path);
                SetLocalConnectionParams(database);
                database.Open();
            } catch (const EIBClientError&) {
                std::exit(TIBClientLibrary::Instance().IsUnloaded() ? 3 : 2);
            }
            std::exit(1);
        },
        ::testing::ExitedWithCode(3), "");
}

TEST(TDbaseConnectionTest, ConnectsAndDisconnectsAFreshDatabase)
{
    TestFolder folder;
    const PureRef<YDbaseConnectionSetup> setup = PureNew<TDbaseConnectionSetup>(
        QString(), 0, CreateTestDatabase(folder), QStringLiteral("SYSDBA"), QStringLiteral("Secret123"));
    const PureRef<YDbaseConnection> connection = PureNew<TDbaseConnection>();
    TDbaseLogRecorder log;

    // The result is not a success flag: true reports that the database file does not exist, false
    // that the connection was made.
    EXPECT_FALSE(connection->Connect(setup.get()));
    EXPECT_TRUE(connection->IsConnected());
    const QString firstGuid = connection->GetConnectGuid();
    // A second Connect on an open connection is refused, and it leaves the running one as it was,
    // with the same identifier.
    EXPECT_THROW(connection->Connect(setup.get()), EDbaseError);
    EXPECT_EQ(connection->GetConnectGuid(), firstGuid);
    // A GUID takes 36 characters with its hyphens, and the two braces make 38.
    EXPECT_EQ(firstGuid.size(), 38);
    // The connection keeps a copy of the setup, so later changes to the caller's object do not
    // reach it. Reconnect below takes no setup and works from that copy.
    EXPECT_FALSE(connection->GetSetup()->IsSameObject(setup.get()));
    EXPECT_EQ(connection->GetSetup()->GetDatabase(), setup->GetDatabase());
    // Connecting alone does not give a user or session number; these come from Enroll.
    EXPECT_EQ(connection->GetUserId(), NullInteger);
    EXPECT_EQ(connection->GetSessionId(), NullInteger);

    connection->Disconnect();
    EXPECT_FALSE(connection->IsConnected());
    EXPECT_FALSE(connection->Reconnect());
    EXPECT_TRUE(connection->IsConnected());
    EXPECT_NE(connection->GetConnectGuid(), firstGuid);
    connection->Disconnect();

    const QString connectLine = QStringLiteral("Notice : Connect <TDbaseConnectionSetup: Database=%1 User=SYSDBA>")
                                    .arg(setup->GetDatabase());
    // Exactly four lines: the refused second Connect leaves no trace here, and each new connection
    // logs the same setup.
    EXPECT_EQ(log.Lines(), (QStringList{connectLine, QStringLiteral("Notice : Disconnect (CachedCommands: 0)"), connectLine,
                                        QStringLiteral("Notice : Disconnect (CachedCommands: 0)")}));
    for (const QString& line : log.Lines())
        EXPECT_FALSE(line.contains(QStringLiteral("Secret123"))) << line.toStdString();
}

TEST(TDbaseConnectionTest, MissingDatabaseFileIsReportedNotRaised)
{
    TestFolder folder;
    UseDbaseTestEnvironment();
    const PureRef<YDbaseConnectionSetup> setup = PureNew<TDbaseConnectionSetup>(
        QString(), 0, folder.File(QStringLiteral("Dbase/Dokalis.fdb")), QStringLiteral("SYSDBA"), QString());
    const PureRef<YDbaseConnection> connection = PureNew<TDbaseConnection>();
    TDbaseLogRecorder log;
    // The folder Dbase is missing as well as the file. That is an expected situation, so the
    // caller learns it from the result and the engine's error ends up in the log as a notice.
    EXPECT_TRUE(connection->Connect(setup.get()));
    EXPECT_FALSE(connection->IsConnected());
    const QStringList notices = log.LinesStartingWith(QStringLiteral("Database not exists: "));
    ASSERT_EQ(notices.size(), 1);
    EXPECT_TRUE(notices[0].startsWith(
        QStringLiteral("Database not exists: Error EIBError SQLCode=-902, IBErrorCode=335544344\r\n\r\n")));
}

// The engine gives the same code for a missing file and for one it cannot open. Here the path is
// an existing folder, so the error must reach the caller and not be taken for a missing database.
TEST(TDbaseConnectionTest, AnExistingFileThatCannotBeOpenedIsAnError)
{
    TestFolder folder;
    UseDbaseTestEnvironment();
    const PureRef<YDbaseConnectionSetup> setup =
        PureNew<TDbaseConnectionSetup>(QString(), 0, folder.Path(), QStringLiteral("SYSDBA"), QString());
    const PureRef<YDbaseConnection> connection = PureNew<TDbaseConnection>();
    TDbaseLogRecorder log;
    try {
        connection->Connect(setup.get());
        FAIL() << "connected to a folder";
    } catch (const EIBError& e) {
        // The engine's error for a missing file, here for a file it cannot read.
        EXPECT_EQ(e.IBErrorCode(), 335544344);
    }
    EXPECT_FALSE(connection->IsConnected());
    ASSERT_EQ(log.LinesStartingWith(QStringLiteral("Error EIBError")).size(), 1);
    EXPECT_TRUE(log.Lines().last().startsWith(QStringLiteral("Warning TDbaseConnection: ")));
}

// The tables Enroll works on, with the program's user and the supported
// version.
class EnrollTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The procedure does nothing, yet it has to exist: Enroll answers erNotSupported in a
        // database without it.
        ExecuteDdl(Connection(),
                   {QStringLiteral("CREATE GENERATOR RELATIONS"),
                    QStringLiteral("CREATE TABLE INFO (DBASEVERSION VARCHAR(10) NOT NULL, EXCLUSIVEATTACHMENTID INTEGER)"),
                    QStringLiteral("CREATE TABLE USERS (ID INTEGER NOT NULL PRIMARY KEY, USERNAME VARCHAR(31) NOT NULL)"),
                    QStringLiteral("CREATE TABLE CONNECTIONS (ID INTEGER NOT NULL PRIMARY KEY, USERID INTEGER NOT NULL, "
                                   "SESSIONID INTEGER NOT NULL, SERVERPID INTEGER NOT NULL)"),
                    QStringLiteral("CREATE PROCEDURE ENROLLCONNECTION AS BEGIN SUSPEND; END")});
        // One INFO row with the supported version and no exclusive attachment lets Enroll pass.
        // The generator stands at 100, so the next session number drawn from it is 101.
        Run({QStringLiteral("INSERT INTO INFO VALUES ('%1', NULL)").arg(SupportedDbaseVersion()),
             QStringLiteral("INSERT INTO USERS VALUES (7, 'SYSDBA')"),
             QStringLiteral("SET GENERATOR RELATIONS TO 100")});
    }

    YDbaseConnection* Connection() { return FDatabase.Connection().get(); }

    void Run(const QStringList& statements)
    {
        const PureRef<YDbaseTransactionControl> transaction = Connection()->NewTransaction();
        for (const QString& sql : statements)
            transaction->NewCommandOfKind(TDbaseCommandKind::Change, sql);
        transaction->Commit();
    }

    // Commits whatever the result, so that Count, which opens a transaction of its own, sees what
    // Enroll has written.
    TDbaseEnrollResult Enroll(int sessionId)
    {
        const PureRef<YDbaseTransactionControl> transaction = Connection()->NewTransaction();
        const TDbaseEnrollResult result = Connection()->Enroll(transaction.get(), sessionId);
        transaction->Commit();
        return result;
    }

    int Count(const QString& sql)
    {
        const PureRef<YDbaseTransactionControl> transaction = Connection()->NewTransaction();
        return transaction->ExecuteSql(sql)->GetAsInteger();
    }

    TTestConnection FDatabase;
    // The process number that Enroll writes as SERVERPID. Tests use it for connections of this
    // server and add 1 to stand for another server.
    const int FServerPid = static_cast<int>(QCoreApplication::applicationPid());
};

// The row left by another server process is removed while enrolling, so a single connection
// remains, the new one.
TEST_F(EnrollTest, EnrollsANewSessionAndDropsConnectionsOfEarlierServers)
{
    Run({QStringLiteral("INSERT INTO CONNECTIONS VALUES (999999, 7, 50, %1)").arg(FServerPid + 1)});
    EXPECT_EQ(Enroll(NullInteger), erEnrolled);
    EXPECT_EQ(Connection()->GetUserId(), 7);
    EXPECT_EQ(Connection()->GetSessionId(), 101);
    // CURRENT_CONNECTION is Firebird's number of the attachment that runs the query. It matches
    // because Count uses the same connection that was enrolled.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM CONNECTIONS WHERE ID = CURRENT_CONNECTION AND USERID = 7 "
                                   "AND SESSIONID = 101 AND SERVERPID = %1")
                        .arg(FServerPid)),
              1);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM CONNECTIONS")), 1);
    Connection()->Disconnect();
    EXPECT_EQ(Connection()->GetUserId(), NullInteger);
    EXPECT_EQ(Connection()->GetSessionId(), NullInteger);
}

TEST_F(EnrollTest, TooManySessionsOnlyForANewSession)
{
    // The first argument fills both places marked %1, so the connection and session numbers run
    // from 1001 to 1005, five sessions of user 7 on this server.
    for (int session = 1; session <= 5; ++session)
        Run({QStringLiteral("INSERT INTO CONNECTIONS VALUES (%1, 7, %1, %2)").arg(1000 + session).arg(FServerPid)});
    EXPECT_EQ(Enroll(NullInteger), erTooManySessions);
    // The limit applies when a new session is asked for with NullInteger. A given number is
    // accepted as it is, although none of the five rows has session 3.
    EXPECT_EQ(Enroll(3), erEnrolled);
    EXPECT_EQ(Connection()->GetSessionId(), 3);
}

TEST_F(EnrollTest, RefusesWhatItCannotEnroll)
{
    struct TCase
    {
        QString Setup;
        TDbaseEnrollResult Result;
    };
    const TCase cases[] = {
        {QStringLiteral("UPDATE INFO SET EXCLUSIVEATTACHMENTID = 5"), erExclusive},
        {QStringLiteral("UPDATE INFO SET DBASEVERSION = '6.09.199'"), erOtherVersion},
        {QStringLiteral("UPDATE INFO SET DBASEVERSION = '6.10.2000'"), erOtherVersion},
        {QStringLiteral("DELETE FROM USERS"), erUnknownUser},
    };
    // A row of another server, which a successful Enroll would delete. It serves below to show
    // whether a refusal came before that cleaning.
    Run({QStringLiteral("INSERT INTO CONNECTIONS VALUES (999999, 7, 50, %1)").arg(FServerPid + 1)});
    for (const TCase& c : cases) {
        // The change and Enroll share one transaction, so Enroll sees the change before it is
        // committed. The rollback at the end of the round restores the data for the next case.
        const PureRef<YDbaseTransactionControl> transaction = Connection()->NewTransaction();
        transaction->NewCommandOfKind(TDbaseCommandKind::Change, c.Setup);
        EXPECT_EQ(Connection()->Enroll(transaction.get(), NullInteger), c.Result) << c.Setup.toStdString();
        EXPECT_EQ(Connection()->GetSessionId(), NullInteger);
        // Exclusive use and a different version must be noticed before anything is deleted. For an
        // unknown user the test makes no statement about the row.
        if (c.Result != erUnknownUser) {
            EXPECT_EQ(transaction->ExecuteSql(QStringLiteral("SELECT COUNT(*) FROM CONNECTIONS"))->GetAsInteger(), 1);
        }
        transaction->Rollback();
    }
}

TEST_F(EnrollTest, DatabaseWithoutTheProcedureDoesNotSupportEnrolling)
{
    ExecuteDdl(Connection(), {QStringLiteral("DROP PROCEDURE ENROLLCONNECTION")});
    EXPECT_EQ(Enroll(NullInteger), erNotSupported);
}

TEST(TDbaseTest, OneHolderOfTheCurrentConnection)
{
    EXPECT_EQ(Dbase(), Dbase());
    // The holder lives as long as the process, so this also requires that earlier tests left no
    // connection in it. For the same reason the connection is taken out again below.
    EXPECT_EQ(Dbase()->GetConnection(), nullptr);
    const PureRef<YDbaseConnection> connection = PureNew<TDbaseConnection>();
    Dbase()->SetConnection(connection.get());
    EXPECT_EQ(Dbase()->GetConnection(), connection);
    Dbase()->SetConnection(nullptr);
    EXPECT_EQ(Dbase()->GetNotifier(), Dbase()->GetNotifier());
}

TEST(TDbaseTest, FormatsEngineAndOtherErrors)
{
    // An engine error shows both of its codes, another error just its class name. In either case
    // the message follows after an empty line and ends with a line break.
    EXPECT_EQ(FormatDbaseError(EIBError(-204, 335544569, QStringLiteral("Procedure unknown"))),
              QStringLiteral("Error EIBError SQLCode=-204, IBErrorCode=335544569\r\n\r\nProcedure unknown\r\n"));
    EXPECT_EQ(FormatDbaseError(EDbaseError(QStringLiteral("Broken"))), QStringLiteral("Error EDbaseError\r\n\r\nBroken\r\n"));
    EXPECT_EQ(CommandKindName(TDbaseCommandKind::Unmonitored), QStringLiteral("Unmonitored"));
}

} // namespace
