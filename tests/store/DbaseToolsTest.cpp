/*
 * Checks how the program's Firebird database is created, upgraded, backed up and restored, on real
 * database files. The fixture gives each test a folder, a database path in it, a recorder of the
 * activity display and a private cache folder. BuildDatabase prepares a file of a chosen script
 * version, the tools work on it, and ReadRows reads the outcome through a separate connection;
 * connections are closed between these steps. The last tests run the same operations in a child
 * process, kill it after chosen log lines and check that the next start ends with one whole
 * database and nothing left beside it.
 */
#include "foundation/system/VexCommon.h"
#include "foundation/xml/TXmlDocument.h"
#include "platform/IBError.h"
#include "store/FilingServices.h"
#include "store/TOldSubmissionHeader.h"
#include "store/tools/DbaseArchiveEncryption.h"
#include "store/tools/TDbaseTools.h"
#include "store/TSubject.h"
#include "tests/database/DbaseScriptFixture.h"
#include "tests/store/TestKinds.h"
#include "tests/support/LogCapture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <future>
#include <memory>
#include <vector>
#include <zip.h>

namespace {


// The version that the whole update script leaves in Info. It has to move together with the
// script, and so does the message in NewerDatabaseIsRefusedUnchanged, which spells the same
// version out.
const QString CurrentVersion = QStringLiteral("6.12.203");

// Titles keeps the order of the calls. Depth goes up with each start and down with each stop, so
// it is 0 at the end only if as many activities were closed as opened; the tests check this after
// failures too.
class TRecordingActivity : public TPureObject, public virtual YActivityDisplay
{
    PURE_CLASS(TRecordingActivity, TPureObject, YActivityDisplay)
public:
    void StartActivity(const QString& title) override
    {
        Titles << title;
        ++Depth;
    }
    void ProcessActivityMessages(YPureObject*) override { ++Processed; }
    void StopActivity() override { --Depth; }

    QStringList Titles;
    int Depth = 0;
    int Processed = 0;
};

// Both the tools and the tests' own connections take their setup from here, so they open a file as
// the same user, SYSDBA, the administrator of Firebird.
PureRef<YImmutableDbaseConnectionSetup> LocalSetup(const QString& database)
{
    return PureNew<TDbaseConnectionSetup>(QString(), 0, database, QStringLiteral("SYSDBA"), QString());
}

// The rows of a query on a closed database file.
QList<QStringList> ReadRows(const QString& database, const QString& sql)
{
    // A connection of its own keeps the check apart from the tools under test. It is closed before
    // returning, so that the file can be copied, replaced or deleted afterwards.
    const PureRef<YDbaseConnection> connection = PureNew<TDbaseConnection>();
    EXPECT_FALSE(connection->Connect(LocalSetup(database).get()));
    QList<QStringList> rows = QueryRows(connection->NewTransaction().get(), sql);
    connection->Disconnect();
    return rows;
}

QString StoredVersion(const QString& database)
{
    // value(0) gives an empty list or string when there is no row, so a database without a version
    // fails the comparison instead of reading out of range.
    return ReadRows(database, QStringLiteral("SELECT DbaseVersion FROM Info")).value(0).value(0);
}

// A closed database file whose schema the carried script built up to the
// label (the whole script when empty), with statements run after it.
void BuildDatabase(const QString& database, const QString& label, const QStringList& statements = {})
{
    UseDbaseTestEnvironment();
    // Some tests build a second database in a folder that does not exist yet, such as "old" or
    // "new" beside "Dbase".
    ASSERT_TRUE(QDir().mkpath(QFileInfo(database).absolutePath()));
    CreateDbaseFile(database);
    const PureRef<YDbaseConnection> connection = PureNew<TDbaseConnection>();
    ASSERT_FALSE(connection->Connect(LocalSetup(database).get()));
    const PureRef<YDbaseScriptTokenList> tokens =
        label.isEmpty() ? DbaseUpdateScript() : ParseScript(UpdateScriptUpTo(label));
    TDbaseScriptRunner(connection->NewTransaction(), PureNew<TRecordingConversions>()).Run(tokens.get(), 0);
    // The statements meet the schema of the label and may use only the columns it has. Built up to
    // 5.21.111, Subjects has no IsdsLogin yet; built up to 5.22.112, it has one.
    if (!statements.isEmpty())
        ExecuteDdl(connection.get(), statements);
    connection->Disconnect();
}

// The entries of a folder, sorted.
QStringList Entries(const QString& folder)
{
    // Folders and hidden entries count too, so comparing the result with the single database name
    // also catches work files and copies left beside it. A folder that does not exist gives an
    // empty list.
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

// A zip written with libzip: entry names ending in "/" are folders.
void WriteZip(const QString& fileName, const QList<std::pair<QString, QByteArray>>& entries)
{
    int error = 0;
    // The zip's own name goes in the encoding of the file system, while the names of the entries
    // are stored as UTF-8. ZIP_TRUNCATE drops the content of an earlier file of that name.
    zip_t* zip = zip_open(QFile::encodeName(fileName).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(zip, nullptr);
    for (const auto& [name, content] : entries) {
        const QByteArray utf8 = name.toUtf8();
        if (name.endsWith(u'/')) {
            ASSERT_GE(zip_dir_add(zip, utf8.constData(), ZIP_FL_ENC_UTF_8), 0);
            continue;
        }
        // libzip reads the buffer when the archive is closed; the copy lives as long.
        void* data = std::malloc(static_cast<size_t>(content.size()));
        std::memcpy(data, content.constData(), static_cast<size_t>(content.size()));
        // The last argument hands the buffer over to libzip, which releases it with free(). That
        // is why it comes from malloc and is not freed here.
        zip_source_t* source = zip_source_buffer(zip, data, static_cast<zip_uint64_t>(content.size()), 1);
        ASSERT_NE(source, nullptr);
        ASSERT_GE(zip_file_add(zip, utf8.constData(), source, ZIP_FL_ENC_UTF_8), 0);
    }
    // libzip writes the file on closing, so a failed close means that there is no zip to test
    // with.
    ASSERT_EQ(zip_close(zip), 0);
}

// A data folder of its own: "Dbase/Dokalis.fdb" in it, the tools made for
// that database, and the private temporary folder pointed into it so that
// what the tools leave there can be seen.
class DbaseToolsTest : public ::testing::Test
{
protected:
    // Has to run before the tools ask for their temporary folder, since QStandardPaths takes the
    // cache location from XDG_CACHE_HOME on Linux. Child processes inherit the variable, so what
    // they leave there lands in the test's folder as well.
    void SetUp() override
    {
        UseDbaseTestEnvironment();
        // Kept beside the value, because a variable that was not set has to be removed again in
        // TearDown and not set to an empty text.
        FHadCache = qEnvironmentVariableIsSet("XDG_CACHE_HOME");
        FOldCache = qgetenv("XDG_CACHE_HOME");
        qputenv("XDG_CACHE_HOME", QFile::encodeName(FFolder.File(QStringLiteral("cache"))));
    }
    void TearDown() override
    {
        if (FHadCache)
            qputenv("XDG_CACHE_HOME", FOldCache);
        else
            qunsetenv("XDG_CACHE_HOME");
    }

    QString DbaseFolder() const { return FFolder.File(QStringLiteral("Dbase")); }
    QString Database() const { return FFolder.File(QStringLiteral("Dbase/Dokalis.fdb")); }
    QString File(const QString& name) const { return FFolder.File(name); }

    // Each call makes new tools, as a new run of the program would, but they share the one
    // Activity. Its titles therefore add up in a test that calls the tools several times.
    PureRef<YDbaseTools> Tools(bool withActivity = true)
    {
        const PureRef<YDbaseTools> tools = PureNew<TDbaseTools>();
        tools->SetSetup(LocalSetup(Database()));
        if (withActivity)
            tools->SetActivity(Activity);
        return tools;
    }

    // Opens the database through the tools as the program starts.
    void InitialConnect(const QString& archiveFolder = QString())
    {
        const PureRef<YDbaseConnection> connection = Tools()->InitialConnect(archiveFolder);
        // Ends this helper before a null connection is used; the calling test goes on and fails by
        // its own checks.
        ASSERT_TRUE(connection);
        EXPECT_TRUE(connection->IsConnected());
        // Closed here, so that the reads that follow open a file which this start no longer holds.
        connection->Disconnect();
    }

    QList<QStringList> Rows(const QString& sql) const { return ReadRows(Database(), sql); }
    QList<QStringList> Subjects() const { return Rows(QStringLiteral("SELECT Id, Name FROM Subjects ORDER BY Id")); }

    // Joined into one string so that a failed comparison names the files left behind; an empty
    // string means none, or no such folder. The cache location contains the application name of
    // this process, so the files of a child are looked up with ChildTempFiles.
    QString TempFiles() const
    {
        return Entries(QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/tmp"))
            .join(u',');
    }

    const PureRef<TRecordingActivity> Activity = PureNew<TRecordingActivity>();

private:
    TestFolder FFolder;
    bool FHadCache = false;
    QByteArray FOldCache;
};

// Start-up ---------------------------------------------------------------

TEST_F(DbaseToolsTest, FirstStartCreatesTheFolderAndACompleteDatabase)
{
    // Nothing has been built at this point, neither the folder nor the file, so the start has to
    // make both.
    InitialConnect();

    EXPECT_EQ(Entries(DbaseFolder()), QStringList{QStringLiteral("Dokalis.fdb")});
    EXPECT_EQ(Rows(QStringLiteral("SELECT DbaseVersion FROM Info")), QList<QStringList>{{CurrentVersion}});
    EXPECT_EQ(Rows(QStringLiteral("SELECT UserName FROM Users")), QList<QStringList>{{QStringLiteral("SYSDBA")}});
    const QList<QStringList> subjects = Subjects();
    ASSERT_EQ(subjects.size(), 1);
    // This subject comes with a first start through the tools. A database from BuildDatabase holds
    // only the subjects that its test inserts.
    EXPECT_EQ(subjects[0][1], QStringLiteral("Firma 1"));
    EXPECT_EQ(Activity->Titles, QStringList{QStringLiteral("Vytváření databáze...")});
    EXPECT_EQ(Activity->Depth, 0);
    EXPECT_GT(Activity->Processed, 0);
}

TEST_F(DbaseToolsTest, UpgradesAnOlderDatabaseAndKeepsItsRows)
{
    BuildDatabase(Database(), QStringLiteral("5.22.112"),
                  {QStringLiteral("INSERT INTO Subjects (Id, Name, Setup, IsdsLogin) "
                                  "VALUES (Gen_Id(Relations, 1), 'Alfa', '', '')")});
    // Set up after BuildDatabase, so that it hears the start and not the preparation.
    TDbaseLogRecorder log(TPureLogLevel::Notice);

    InitialConnect();

    EXPECT_EQ(StoredVersion(Database()), CurrentVersion);
    const QList<QStringList> subjects = Subjects();
    // Exactly one row: an upgrade must not add the default subject of a first start.
    ASSERT_EQ(subjects.size(), 1);
    EXPECT_EQ(subjects[0][1], QStringLiteral("Alfa"));
    EXPECT_EQ(Activity->Titles, QStringList{QStringLiteral("Aktualizace dat...")});
    EXPECT_EQ(Activity->Depth, 0);
    EXPECT_EQ(log.LinesStartingWith(QStringLiteral("Execute Update Script")).size(), 1);
    // The copy taken before the upgrade is gone once the upgrade committed.
    EXPECT_EQ(Entries(DbaseFolder()), QStringList{QStringLiteral("Dokalis.fdb")});
}

TEST_F(DbaseToolsTest, DatabaseOfTheLastVersionGetsTheFilterIndexOnOpen)
{
    // The names in Firebird's system tables can be padded with blanks, which Trim takes off. The
    // rows are sorted by position because the order of its columns decides which queries an index
    // can serve.
    const QString index = QStringLiteral("SELECT Trim(s.Rdb$Field_Name) FROM Rdb$Index_Segments s "
                                         "WHERE s.Rdb$Index_Name = 'IDXA_SUBMISSIONS_FILTERS' "
                                         "ORDER BY s.Rdb$Field_Position");
    BuildDatabase(Database(), QStringLiteral("6.10.200"),
                  {QStringLiteral("INSERT INTO Subjects (Id, Name, Setup, IsdsLogin) "
                                  "VALUES (Gen_Id(Relations, 1), 'Alfa', '', '')")});

    InitialConnect();

    EXPECT_EQ(StoredVersion(Database()), CurrentVersion);
    // The extra parentheses keep the commas of the initializer list from splitting the arguments
    // of the macro.
    EXPECT_EQ(Rows(index), (QList<QStringList>{{QStringLiteral("SUBJECTID")},
                                               {QStringLiteral("STORAGE")},
                                               {QStringLiteral("FLOW")},
                                               {QStringLiteral("TAG")}}));
    EXPECT_EQ(Subjects().size(), 1);
    EXPECT_EQ(Activity->Titles, QStringList{QStringLiteral("Aktualizace dat...")});
}

TEST_F(DbaseToolsTest, CurrentDatabaseRunsNothingAndShowsNoActivity)
{
    BuildDatabase(Database(), QString());
    TDbaseLogRecorder log(TPureLogLevel::Notice);

    InitialConnect();

    EXPECT_TRUE(Activity->Titles.isEmpty());
    EXPECT_TRUE(log.LinesStartingWith(QStringLiteral("Execute Update Script")).isEmpty());
    // Shows that the recorder did hear the start. Without this, the missing "Execute Update
    // Script" could also mean that nothing was recorded at all.
    EXPECT_EQ(log.LinesStartingWith(QStringLiteral("InitialConnect")).size(), 1);
}

TEST_F(DbaseToolsTest, NewerDatabaseIsRefusedUnchanged)
{
    BuildDatabase(Database(), QString(), {QStringLiteral("UPDATE Info SET DbaseVersion='6.13.204'")});

    // A try block in place of EXPECT_THROW, because the message is compared as well. FAIL() ends
    // the test if the database opens after all.
    try {
        Tools()->InitialConnect(QString());
        FAIL() << "a newer database was opened";
    } catch (const EDbaseIsNewerThanApp& error) {
        EXPECT_EQ(error.Message(),
                  QStringLiteral("Database version is 6.13.204 but application only supports versions to 6.12.203."));
    }
    EXPECT_EQ(StoredVersion(Database()), QStringLiteral("6.13.204"));
    EXPECT_TRUE(Activity->Titles.isEmpty());
}

TEST_F(DbaseToolsTest, WorksWithoutActivityDisplay)
{
    // One of the older versions, so that the upgrade really runs and the tools come to the places
    // where they would show an activity.
    BuildDatabase(Database(), QStringLiteral("5.22.113"));

    const PureRef<YDbaseConnection> connection = Tools(false)->InitialConnect(QString());

    EXPECT_TRUE(connection->IsConnected());
    connection->Disconnect();
    EXPECT_EQ(StoredVersion(Database()), CurrentVersion);
}

// A step that fails after earlier steps committed would leave the database
// half upgraded; the copy taken before puts it back as it was.
TEST_F(DbaseToolsTest, FailedUpgradePutsTheDatabaseBackAsItWas)
{
    // The 5.22.113 step creates this domain, so it fails after 5.22.112 committed.
    BuildDatabase(Database(), QStringLiteral("5.21.111"),
                  {QStringLiteral("INSERT INTO Subjects (Id, Name, Setup) VALUES (Gen_Id(Relations, 1), 'Alfa', '')"),
                   QStringLiteral("CREATE DOMAIN DSUBMISSIONANNOTATION AS VARCHAR(10)")});

    EXPECT_THROW(Tools()->InitialConnect(QString()), EIBError);

    // The step to 5.22.112 had committed its version and the ISDSLOGIN column before the next one
    // failed. Rolling back the failed step alone would leave both; the old version and the missing
    // column show that the whole file was put back.
    EXPECT_EQ(StoredVersion(Database()), QStringLiteral("5.21.111"));
    EXPECT_TRUE(Rows(QStringLiteral("SELECT 1 FROM Rdb$Relation_Fields "
                                    "WHERE Rdb$Relation_Name='SUBJECTS' AND Rdb$Field_Name='ISDSLOGIN'"))
                    .isEmpty());
    EXPECT_EQ(Subjects().size(), 1);
    EXPECT_EQ(Entries(DbaseFolder()), QStringList{QStringLiteral("Dokalis.fdb")});
    EXPECT_EQ(Activity->Depth, 0);
}

// What a killed run leaves beside the database, and what the next start makes
// of it.
TEST_F(DbaseToolsTest, StartRepairsWhatAnInterruptedRunLeft)
{
    struct TCase
    {
        const char* Name;
        // Which file holds the old database and which the half-done one.
        QString Old;
        QString HalfDone;
    };
    const QString database = Database();
    // Each case puts the good database under one name and a broken file under another, as a run
    // killed at that point would leave them. In the first case nothing lies under the database's
    // own name, in the second the broken file does, and in the third the good database is in place
    // beside a useless work file.
    const QList<TCase> cases = {
        {"restore stopped after moving the database aside", TDbaseTools::AsideFileName(database),
         TDbaseTools::WorkFileName(database)},
        {"upgrade stopped half-way", TDbaseTools::UpgradeCopyFileName(database), database},
        {"restore stopped before the swap", database, TDbaseTools::WorkFileName(database)},
    };
    for (const TCase& current : cases) {
        SCOPED_TRACE(current.Name);
        // In the first round there is no folder to delete yet, so only a folder that remains
        // counts as an error.
        ASSERT_TRUE(DeleteFolder(DbaseFolder()) || !QFileInfo::exists(DbaseFolder()));
        BuildDatabase(current.Old, QStringLiteral("5.22.112"),
                      {QStringLiteral("INSERT INTO Subjects (Id, Name, Setup, IsdsLogin) "
                                      "VALUES (Gen_Id(Relations, 1), 'Old', '', '')")});
        if (current.HalfDone != current.Old) {
            // Text is no Firebird database, so a start that chose this file would fail instead of
            // finding the row. The QFile closes at the end of the block, before the start.
            QFile halfDone(current.HalfDone);
            ASSERT_TRUE(halfDone.open(QIODevice::WriteOnly));
            halfDone.write("not a database");
        }

        InitialConnect();

        // The name tells which file was used: a database created anew would have "Firma 1" here.
        EXPECT_EQ(Subjects().value(0).value(1), QStringLiteral("Old"));
        EXPECT_EQ(StoredVersion(Database()), CurrentVersion);
        EXPECT_EQ(Entries(DbaseFolder()), QStringList{QStringLiteral("Dokalis.fdb")});
    }
}

// The program attaches on a thread of its own while its windows are built,
// and completes the start on the windows' thread.
TEST_F(DbaseToolsTest, AnAttachOnAnotherThreadShowsNothingAndItsConnectionCompletesTheStart)
{
    struct TCase
    {
        const char* Name;
        // Where an older database lies before the start; empty for none.
        QString OldFile;
        QStringList Titles;
    };
    const QList<TCase> cases = {
        {"first start", QString(), {QStringLiteral("Vytváření databáze...")}},
        {"older database", Database(), {QStringLiteral("Aktualizace dat...")}},
        {"restore stopped after moving the database aside", TDbaseTools::AsideFileName(Database()),
         {QStringLiteral("Aktualizace dat...")}},
    };
    for (const TCase& current : cases) {
        SCOPED_TRACE(current.Name);
        ASSERT_TRUE(DeleteFolder(DbaseFolder()) || !QFileInfo::exists(DbaseFolder()));
        // The folder exists here even for the first start; only the database is missing.
        ASSERT_TRUE(QDir().mkpath(DbaseFolder()));
        if (!current.OldFile.isEmpty())
            BuildDatabase(current.OldFile, QStringLiteral("5.22.112"),
                          {QStringLiteral("INSERT INTO Subjects (Id, Name, Setup, IsdsLogin) "
                                          "VALUES (Gen_Id(Relations, 1), 'Old', '', '')")});
        // One recorder serves all rounds, so the titles of the previous round have to go.
        Activity->Titles.clear();
        const PureRef<YDbaseTools> tools = Tools();

        // launch::async makes sure of a separate thread, and get() waits for it, so the two halves
        // of the start follow each other and do not overlap. An exception from the attach comes
        // out here too.
        const PureRef<YDbaseConnection> attached =
            std::async(std::launch::async, [&tools] { return tools->AttachExisting(); }).get();
        // Without a database the attach answers null. In the third case it has to give a
        // connection although the database lay only under its aside name, so that repair cannot
        // wait for CompleteConnect.
        EXPECT_EQ(bool(attached), !current.OldFile.isEmpty());
        EXPECT_TRUE(Activity->Titles.isEmpty()) << "the attach shows nothing";

        // A null connection is allowed here and stands for a first start, in which CompleteConnect
        // creates the database itself.
        const PureRef<YDbaseConnection> connection = tools->CompleteConnect(QString(), attached);
        ASSERT_TRUE(connection);
        EXPECT_TRUE(connection->IsConnected());
        if (attached) {
            EXPECT_EQ(connection.get(), attached.get()) << "the attach is used, not made again";
        }
        connection->Disconnect();
        EXPECT_EQ(Activity->Titles, current.Titles);
        EXPECT_EQ(StoredVersion(Database()), CurrentVersion);
        EXPECT_EQ(Entries(DbaseFolder()), QStringList{QStringLiteral("Dokalis.fdb")});
        EXPECT_EQ(Subjects().value(0).value(1),
                  current.OldFile.isEmpty() ? QStringLiteral("Firma 1") : QStringLiteral("Old"));
    }
}

// Conversions of the update script ------------------------------------------

TEST_F(DbaseToolsTest, EncryptIsdsLoginMovesTheLoginOutOfSetup)
{
    struct TCase
    {
        QString Setup;
        QString ExpectedSetup;
        QString UserName;
        QString Password;
    };
    // The first two parts of Setup, split at "|", are user name and password. They are emptied
    // while their separators stay, so "||ISDS|Direct" remains of the first case; with nothing
    // behind them, as in the second, Setup becomes empty. In that case the quotes protect the bar
    // inside the password and a doubled quote stands for one, which gives pa|ss"word.
    const QList<TCase> cases = {
        {QStringLiteral("user1|secret|ISDS|Direct"), QStringLiteral("||ISDS|Direct"), QStringLiteral("user1"),
         QStringLiteral("secret")},
        {QStringLiteral("user2|\"pa|ss\"\"word\""), QString(), QStringLiteral("user2"), QStringLiteral("pa|ss\"word")},
        {QString(), QString(), QString(), QString()},
        {QStringLiteral("||Direct"), QStringLiteral("||Direct"), QString(), QString()},
    };
    QStringList inserts;
    // An apostrophe is doubled for the SQL literal, so a case may contain one. Gen_Id hands out
    // rising ids, so ORDER BY Id below returns the rows in the order of the cases.
    for (const TCase& current : cases)
        inserts << QStringLiteral("INSERT INTO Subjects (Id, Name, Setup) VALUES (Gen_Id(Relations, 1), 'S', '%1')")
                       .arg(QString(current.Setup).replace(u'\'', QStringLiteral("''")));
    BuildDatabase(Database(), QStringLiteral("5.21.111"), inserts);

    InitialConnect();

    const QList<QStringList> rows = Rows(QStringLiteral("SELECT Setup, IsdsLogin FROM Subjects ORDER BY Id"));
    ASSERT_EQ(rows.size(), cases.size());
    for (int i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].Setup.toStdString());
        EXPECT_EQ(rows[i][0], cases[i].ExpectedSetup);
        // Comparing with a fresh encoding needs EncodeIsdsLogin to give the same text for the same
        // login each time. A subject without a login gets the encoding of an empty one.
        EXPECT_EQ(rows[i][1], EncodeIsdsLogin(TIsdsLogin::Create(cases[i].UserName, cases[i].Password).get()));
        const PureRef<YIsdsLogin> login = DecodeIsdsLogin(rows[i][1]);
        EXPECT_EQ(login->GetUserName(), cases[i].UserName);
        EXPECT_EQ(login->GetPassword(), cases[i].Password);
    }
}

TEST_F(DbaseToolsTest, TheDataBoxLoginNeverReachesTheLog)
{
    const PureRef<YIsdsLogin> oldLogin =
        TIsdsLogin::Create(QStringLiteral("stary.uzivatel"), QStringLiteral("Stare#Heslo1"));
    const PureRef<YIsdsLogin> newLogin = TIsdsLogin::Create(QStringLiteral("novy.uzivatel"), QStringLiteral("Nove#Heslo2"));
    BuildDatabase(Database(), QStringLiteral("5.21.111"),
                  {QStringLiteral("INSERT INTO Subjects (Id, Name, Setup) VALUES (Gen_Id(Relations, 1), 'Alfa', "
                                  "'stary.uzivatel|Stare#Heslo1|ISDS')")});

    // The captures are held by pointer so that the list can grow without moving them, and so that
    // clear() can end them all at one point.
    std::vector<std::unique_ptr<TLogCapture>> logs;
    for (const PureRef<YPureLog>& module : {PureLog(), AppLog(), DbaseLog()})
        logs.push_back(std::make_unique<TLogCapture>(module, TPureLogLevel::Trace));
    // The upgrade moves the login into its column; the company is then
    // saved new and changed.
    const PureRef<YDbaseConnection> connection = Tools()->InitialConnect(QString());
    ASSERT_TRUE(connection);
    const PureRef<YDbaseTransactionControl> transaction = connection->NewTransaction();
    const PureRef<YSubject> subject = PureNew<TSubject>();
    // The first Save inserts the row with the new login, the second changes it to the old one, so
    // a login is written on both paths.
    subject->SetName(QStringLiteral("Beta"));
    subject->SetIsdsLogin(newLogin.get());
    subject->Save(transaction.get());
    subject->SetIsdsLogin(oldLogin.get());
    subject->Save(transaction.get());
    transaction->Commit();
    connection->Disconnect();
    // The lines are copied out before clear() destroys the captures, and the captures end before
    // the query at the bottom reads the logins.
    QStringList lines;
    for (const std::unique_ptr<TLogCapture>& log : logs)
        lines << log->Lines();
    logs.clear();

    const QString text = lines.join(u'\n');
    // The values are there, as their lengths.
    const QString shownLogin = QStringLiteral("IsdsLogin=<secret, %1 characters>");
    // An empty log would pass the search for secrets as well, so these entries have to be found
    // first. The old Setup has 14 + 1 + 12 + 1 + 4 = 32 characters.
    for (const QString& shown : {QStringLiteral("SETUP=<secret, 32 characters>"),
                                 shownLogin.arg(EncodeIsdsLogin(oldLogin.get()).size()),
                                 shownLogin.arg(EncodeIsdsLogin(newLogin.get()).size())})
        EXPECT_TRUE(text.contains(shown)) << shown.toStdString();
    for (const PureRef<YIsdsLogin>& login : {oldLogin, newLogin})
        for (const QString& secret : {login->GetUserName(), login->GetPassword(), EncodeIsdsLogin(login.get())})
            EXPECT_FALSE(text.contains(secret)) << secret.toStdString();
    // Both rows hold the old login: the one of Alfa came out of Setup, and Beta was saved with it
    // last.
    EXPECT_EQ(Rows(QStringLiteral("SELECT IsdsLogin FROM Subjects ORDER BY Id")),
              (QList<QStringList>{{EncodeIsdsLogin(oldLogin.get())}, {EncodeIsdsLogin(oldLogin.get())}}));
}

TEST_F(DbaseToolsTest, ConvertDataTo5_00_092RewritesBaseDataAndImportsTheContent)
{
    // This folder is handed to InitialConnect below; the last part of BaseData names the content
    // file in it.
    const QString archive = File(QStringLiteral("Archive"));
    ASSERT_TRUE(QDir().mkpath(archive));
    WriteFileText(archive + QStringLiteral("/c1.xml"),
                  QStringLiteral("<Content><Document><DPHDP3 period=\"2025\"/></Document>"
                                 "<Request><Req/></Request><Response><Resp/></Response></Content>"));
    const QString insert = QStringLiteral("INSERT INTO Submissions (Id, SubjectId, Storage, Flow, Tag, MasterTime, "
                                          "BaseData) VALUES (%1, 1, 2, 1, 1, '2010-01-02 10:00:00', '%2')");
    // Old BaseData has ten parts split at "|". From the first row the conversion keeps the kind,
    // the office without "451 - " and outer blanks, the year, the state before the slash and C-77;
    // "ok" behind the slash becomes yes and "ERR" no, while a to d are dropped. The row with the
    // single part X has to come out with the missing parts empty.
    BuildDatabase(Database(), QStringLiteral("4.90.000"),
                  {QStringLiteral("INSERT INTO Subjects (Id, Name) VALUES (1, 'Alfa')"),
                   insert.arg(10).arg(QStringLiteral("DPHDP3|Podáno/ok|a|b|c|d|C-77|451 - Finanční úřad |2024|c1.xml")),
                   insert.arg(11).arg(QStringLiteral("PVPOJ|Chyba/ERR|a|b|c|d|C-78|ČSSZ|2023|missing.xml")),
                   insert.arg(12).arg(QStringLiteral("X"))});

    // Kept in a variable, because the number of skipped filings is asked of this same object at
    // the end.
    const PureRef<YDbaseTools> tools = Tools();
    const PureRef<YDbaseConnection> connection = tools->InitialConnect(archive);
    connection->Disconnect();

    const QList<QStringList> rows = Rows(QStringLiteral("SELECT Id, BaseData FROM Submissions ORDER BY Id"));
    ASSERT_EQ(rows.size(), 3);
    const QStringList expected[] = {
        {QStringLiteral("DPHDP3"), QStringLiteral("Finanční úřad"), QStringLiteral("2024"), QStringLiteral("Podáno"),
         QStringLiteral("yes"), QStringLiteral("C-77")},
        {QStringLiteral("PVPOJ"), QStringLiteral("ČSSZ"), QStringLiteral("2023"), QStringLiteral("Chyba"),
         QStringLiteral("no"), QStringLiteral("C-78")},
        {QStringLiteral("X"), QString(), QString(), QString(), QStringLiteral("no"), QString()},
    };
    for (int i = 0; i < rows.size(); ++i) {
        // Split again and compared part by part, so the test does not depend on how the parts are
        // joined in the column.
        const PureRef<YPureStringList> items = TOldSubmissionHeader::SplitBaseData(rows[i][1]);
        QStringList texts;
        for (int j = 0; j < items->GetCount(); ++j)
            texts << items->GetString(j);
        EXPECT_EQ(texts, expected[i]) << i;
    }
    // Each element below Content gives one attachment under its own name, and all three belong to
    // submission 10, whose file could be read.
    EXPECT_EQ(Rows(QStringLiteral("SELECT SubmissionId, Name FROM Attachments ORDER BY Name")),
              (QList<QStringList>{{QStringLiteral("10"), QStringLiteral("Document")},
                                  {QStringLiteral("10"), QStringLiteral("Request")},
                                  {QStringLiteral("10"), QStringLiteral("Response")}}));
    // The two rows without a readable content file lose their documents only.
    EXPECT_EQ(tools->GetSkippedArchiveFilings(), 2);
}

// Backup and restore -------------------------------------------------------

class DbaseBackupTest : public DbaseToolsTest
{
protected:
    // The base SetUp has to come first, as it prepares the test environment and moves the cache
    // folder. Original is read once the database is complete and is the measure for each restore.
    void SetUp() override
    {
        DbaseToolsTest::SetUp();
        BuildDatabase(Database(), QString(),
                      {QStringLiteral("INSERT INTO Subjects (Id, Name, Setup, IsdsLogin) "
                                      "VALUES (Gen_Id(Relations, 1), 'Žluťoučký kůň', '', '')"),
                       QStringLiteral("INSERT INTO Subjects (Id, Name, Setup, IsdsLogin) "
                                      "VALUES (Gen_Id(Relations, 1), 'Beta', '||ISDS', '')")});
        Original = Content();
    }

    // The subjects come first and the Info row last; EngineToolReadsOurBackup relies on this when
    // it takes the first two rows. With Info included, a restore has to bring back the identity
    // and version of the database and not just its companies.
    QList<QStringList> Content() const
    {
        return Rows(QStringLiteral("SELECT Id, Name, Setup FROM Subjects ORDER BY Id"))
            + Rows(QStringLiteral("SELECT DbaseGuid, DbaseVersion FROM Info"));
    }

    // A change the restore must undo.
    void ChangeDatabase() const
    {
        // The change goes through a connection that is closed again, because the restore replaces
        // the file. The ASSERT_NE at the end makes sure that there is something to undo; otherwise
        // a restore that did nothing would pass.
        const PureRef<YDbaseConnection> connection = PureNew<TDbaseConnection>();
        connection->Connect(LocalSetup(Database()).get());
        ExecuteDdl(connection.get(), {QStringLiteral("DELETE FROM Subjects")});
        connection->Disconnect();
        ASSERT_NE(Content(), Original);
    }

    // The callback holds its own copy of the password and answers through the reference. Restores
    // of files that are not encrypted get {} instead, as no password is needed there.
    static TDbasePasswordCallback Password(const QString& password)
    {
        return [password](YDbaseTools*, QString& value) { value = password; };
    }

    QList<QStringList> Original;
};

TEST_F(DbaseBackupTest, PlainBackupRestoresTheSameContent)
{
    const QString backup = File(QStringLiteral("backup.dka"));
    Tools()->BackupTo(backup, QString());
    EXPECT_FALSE(IsEncryptedArchive(backup));
    EXPECT_EQ(Activity->Titles, QStringList{QStringLiteral("Zálohování dat...")});
    ChangeDatabase();

    Tools()->RestoreFrom(backup, {});

    EXPECT_EQ(Content(), Original);
    // Written through to the disk like every database of the program.
    EXPECT_EQ(Rows(QStringLiteral("SELECT Mon$Forced_Writes FROM Mon$Database")),
              QList<QStringList>{{QStringLiteral("1")}});
    EXPECT_EQ(Entries(DbaseFolder()), QStringList{QStringLiteral("Dokalis.fdb")});
    // The backup above wrote its title to the same recorder, so the one of the restore is the last
    // and not the only one.
    EXPECT_EQ(Activity->Titles.last(), QStringLiteral("Obnova dat..."));
    EXPECT_EQ(Activity->Depth, 0);
}

// A backup without a password holds every company's data as it is: only its
// owner reads it, whether it is new or written over an earlier backup.
TEST_F(DbaseBackupTest, APlainBackupIsTheOwnersOnly)
{
    const QString fresh = File(QStringLiteral("fresh.dka"));
    const QString over = File(QStringLiteral("over.dka"));
    WriteFileText(over, QStringLiteral("earlier"));
    // Group and others may read the earlier file, so writing a backup over it has to narrow its
    // permissions and not keep them.
    ASSERT_TRUE(QFile::setPermissions(over, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther));
    // Qt reports the rights of the current user beside those of owner, group and others. They
    // depend on who runs the test, so they are masked out before the comparison.
    const QFile::Permissions user = QFile::ReadUser | QFile::WriteUser | QFile::ExeUser;
    for (const QString& backup : {fresh, over}) {
        SCOPED_TRACE(backup.toStdString());
        Tools()->BackupTo(backup, QString());
        EXPECT_EQ(QFile::permissions(backup) & ~user, QFile::ReadOwner | QFile::WriteOwner);
    }
    ChangeDatabase();
    Tools()->RestoreFrom(over, {});
    EXPECT_EQ(Content(), Original);
}

TEST_F(DbaseBackupTest, EngineToolReadsOurBackup)
{
    const QString backup = File(QStringLiteral("backup.fbk"));
    Tools(false)->BackupTo(backup, QString());
    const QString restored = File(QStringLiteral("restored.fdb"));

    QProcess gbak;
    // gbak is Firebird's own backup tool, and -c makes it create a database from a backup. Its
    // success shows that a backup without a password is in the engine's own format and can be
    // restored without this program.
    gbak.start(QStringLiteral("/usr/bin/gbak"),
               {QStringLiteral("-c"), QStringLiteral("-user"), QStringLiteral("SYSDBA"), backup, restored});
    ASSERT_TRUE(gbak.waitForFinished(60000));
    ASSERT_EQ(gbak.exitCode(), 0) << gbak.readAllStandardError().toStdString();

    // The first two rows of Original are the subjects; the Info row behind them is left out.
    EXPECT_EQ(ReadRows(restored, QStringLiteral("SELECT Id, Name, Setup FROM Subjects ORDER BY Id")),
              Original.mid(0, 2));
}

TEST_F(DbaseBackupTest, OlderBackupIsUpgradedOnRestore)
{
    const QString old = File(QStringLiteral("old/Dokalis.fdb"));
    BuildDatabase(old, QStringLiteral("5.22.112"),
                  {QStringLiteral("INSERT INTO Subjects (Id, Name, Setup, IsdsLogin) "
                                  "VALUES (Gen_Id(Relations, 1), 'Old', '', '')")});
    const QString backup = File(QStringLiteral("old.dka"));
    // These tools need a setup of their own, because the setup names the database to back up and
    // Tools() is bound to the main one of the test.
    const PureRef<YDbaseTools> oldTools = PureNew<TDbaseTools>();
    oldTools->SetSetup(LocalSetup(old));
    oldTools->BackupTo(backup, QString());

    Tools()->RestoreFrom(backup, {});

    // Read right after the restore with no start in between, so the upgrade has to be part of
    // RestoreFrom.
    EXPECT_EQ(StoredVersion(Database()), CurrentVersion);
    EXPECT_EQ(Subjects().value(0).value(1), QStringLiteral("Old"));
    EXPECT_EQ(Entries(DbaseFolder()), QStringList{QStringLiteral("Dokalis.fdb")});
}

TEST_F(DbaseBackupTest, EncryptedBackupRestoresWithItsPassword)
{
    const QString backup = File(QStringLiteral("secret.dka"));
    Tools()->BackupTo(backup, QStringLiteral("heslo"));
    QFile file(backup);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.read(5), QByteArray("DKA10"));
    // Nothing may stay in the temporary folder, where a leftover could hold the data unencrypted.
    // It is checked after the backup and again after the restore, since either could leave a file.
    EXPECT_EQ(TempFiles(), QString());
    ChangeDatabase();

    Tools()->RestoreFrom(backup, Password(QStringLiteral("heslo")));

    EXPECT_EQ(Content(), Original);
    EXPECT_EQ(TempFiles(), QString());
    EXPECT_EQ(Entries(DbaseFolder()), QStringList{QStringLiteral("Dokalis.fdb")});
}

// Every failing restore leaves the database it found in place and untouched.
TEST_F(DbaseBackupTest, FailedRestoreLeavesTheDatabaseInPlace)
{
    const QString encrypted = File(QStringLiteral("secret.dka"));
    Tools(false)->BackupTo(encrypted, QStringLiteral("heslo"));
    const QString tampered = File(QStringLiteral("tampered.dka"));
    ASSERT_TRUE(QFile::copy(encrypted, tampered));
    {
        QFile file(tampered);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // The hundredth byte from the end belongs to the enciphered part. Reading moves the
        // position, so it is set again before writing, and ^ 0x55 changes the byte whatever its
        // value. The block closes the file before the restore opens it.
        file.seek(file.size() - 100);
        const char byte = file.read(1).at(0);
        file.seek(file.size() - 100);
        file.write(QByteArray(1, static_cast<char>(byte ^ 0x55)));
    }
    const QString noArchive = File(QStringLiteral("noarchive.zip"));
    WriteZip(noArchive, {{QStringLiteral("Other/readme.txt"), "x"}});
    const QString escaping = File(QStringLiteral("escaping.zip"));
    // This zip has the Archive folder, so it cannot be refused for lacking one. Its fault is an
    // entry whose name leads out of the folder it would be unpacked to.
    WriteZip(escaping, {{QStringLiteral("Archive/"), {}}, {QStringLiteral("../x"), "outside"}});
    const QString notABackup = File(QStringLiteral("garbage.dka"));
    WriteFileText(notABackup, QStringLiteral("not a backup"));

    struct TCase
    {
        const char* Name;
        std::function<void()> Restore;
    };
    // Catches ERestoreDbaseError only; another exception passes through and fails the test.
    const auto expectMessage = [](const std::function<void()>& restore, const QString& message) {
        try {
            restore();
            ADD_FAILURE() << "the restore succeeded";
        } catch (const ERestoreDbaseError& error) {
            EXPECT_EQ(error.Message(), message);
        }
    };
    // A wrong password and a changed container give the same class, because a digest that does not
    // match cannot tell which of the two it was. For the cancelled dialog the callback throws
    // EAbort, which has to reach the caller of RestoreFrom as it is.
    const QList<TCase> cases = {
        {"wrong password",
         [&] { EXPECT_THROW(Tools()->RestoreFrom(encrypted, Password(QStringLiteral("jine"))), EIncorrectPassword); }},
        {"tampered container",
         [&] { EXPECT_THROW(Tools()->RestoreFrom(tampered, Password(QStringLiteral("heslo"))), EIncorrectPassword); }},
        {"password dialog cancelled",
         [&] {
             EXPECT_THROW(Tools()->RestoreFrom(encrypted, [](YDbaseTools*, QString&) { throw EAbort(QString()); }),
                          EAbort);
         }},
        {"zip without archive",
         [&] {
             expectMessage([&] { Tools()->RestoreFrom(noArchive, {}); },
                           QStringLiteral("Archive folder missing in backup."));
         }},
        {"zip entry leaving its folder",
         [&] {
             expectMessage([&] { Tools()->RestoreFrom(escaping, {}); },
                           QStringLiteral("Unzip file \"../x\" error."));
         }},
        {"not a backup", [&] { EXPECT_THROW(Tools()->RestoreFrom(notABackup, {}), EIBError); }},
    };
    // The database is not built again between the cases, so the checks after each restore also
    // point to the case that did the harm.
    for (const TCase& current : cases) {
        SCOPED_TRACE(current.Name);
        current.Restore();
        EXPECT_EQ(Content(), Original);
        EXPECT_EQ(Entries(DbaseFolder()), QStringList{QStringLiteral("Dokalis.fdb")});
        EXPECT_EQ(TempFiles(), QString());
        EXPECT_EQ(Activity->Depth, 0);
    }
}

TEST_F(DbaseBackupTest, OldZipBackupBecomesRowsOfTheArchive)
{
    const TTestFilingServices filing;
    // DetailsFileName is relative to the folder of the index: "Data/s1.xml" is the entry
    // "Archive/Data/s1.xml" of the zip. The bytes C5 AF are the UTF-8 form of the letter ů.
    const QByteArray index =
        "<Archive><Folder Name=\"Archiv dokument\xC5\xAF\">"
        "<Submission DetailsFileName=\"Data/s1.xml\" Kind=\"DPH\" SubmitTimeStamp=\"02.03.2010-10:11:12.000\" "
        "Status=\"Finished\" ResultCode=\"OK\" CorrelationId=\"C-1\"/>"
        "</Folder></Archive>";
    const QByteArray content = "<Content><Document><DPHDP3 period=\"2025\" name=\"Alfa\" id=\"CZ123\" "
                               "subtitle=\"Radne\"/></Document><Request><Req/></Request><Response><Resp/></Response>"
                               "</Content>";
    const QString zip = File(QStringLiteral("old.zip"));
    WriteZip(zip, {{QStringLiteral("Archive/"), {}},
                   {QStringLiteral("Archive/Archive.xml"), index},
                   {QStringLiteral("Archive/Data/s1.xml"), content}});

    Tools()->RestoreFrom(zip, {});

    EXPECT_EQ(StoredVersion(Database()), CurrentVersion);
    // Alfa stands only in the name attribute of the document, so the subject is made from the
    // content file and not from the index. The two subjects of SetUp are gone, since this restore
    // replaces the database too.
    EXPECT_EQ(Rows(QStringLiteral("SELECT Name FROM Subjects")), QList<QStringList>{{QStringLiteral("Alfa")}});
    EXPECT_EQ(Rows(QStringLiteral("SELECT Count(*) FROM Submissions")), QList<QStringList>{{QStringLiteral("1")}});
    EXPECT_EQ(Rows(QStringLiteral("SELECT Name FROM Attachments ORDER BY Name")),
              (QList<QStringList>{
                  {QStringLiteral("Document")}, {QStringLiteral("Request")}, {QStringLiteral("Response")}}));
    EXPECT_EQ(Entries(DbaseFolder()), QStringList{QStringLiteral("Dokalis.fdb")});
    EXPECT_EQ(TempFiles(), QString());
}

// Runs the child program with arguments, stopping it for good right after its
// stage-th log line (never when negative); answers the lines it wrote.
QStringList RunChild(const QStringList& arguments, int stage)
{
    QProcess process;
    // The child lies beside the test program and inherits its environment, including the changed
    // XDG_CACHE_HOME.
    process.start(QCoreApplication::applicationDirPath() + QStringLiteral("/restore_child"), arguments);
    EXPECT_TRUE(process.waitForStarted());
    QStringList lines;
    while (process.state() == QProcess::Running) {
        // waitForReadyRead also answers false when the child has ended, so the loop condition
        // decides whether to go on.
        if (!process.canReadLine() && !process.waitForReadyRead(60000))
            continue;
        while (process.canReadLine()) {
            lines << QString::fromUtf8(process.readLine()).trimmed();
            // Stages count from 0: stage 3 stops the child after its fourth line, and -1 matches
            // no line. The kill comes before the newline is sent, so a child that waits for this
            // answer stands still right at that line.
            if (lines.size() - 1 == stage) {
                // On Unix this is SIGKILL, so the child has no chance to clean up. Waiting for its
                // end makes sure that its files are closed before the test looks at them.
                process.kill();
                process.waitForFinished();
                return lines;
            }
            process.write("\n");
        }
    }
    // Only a run that was not killed comes here, so a clean exit may be demanded.
    process.waitForFinished();
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return lines;
}

// Where to kill a child: after every step on the files, after the first
// commits of the update script (a step with inner commits is half done
// there), and at points of the engine's work between them.
QList<int> KillStages(const QStringList& lines)
{
    QList<int> stages;
    // Stays -1 until the update script starts. The increment in earlyCommit is reached only by
    // Commit lines after that, so commits 0 and 1 become stages and later ones do not, unless
    // another reason picks them.
    int scriptCommits = -1;
    for (int i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        if (line.startsWith(QStringLiteral("Execute Update Script")))
            scriptCommits = 0;
        const bool fileStep = line.startsWith(QStringLiteral("Copy ")) || line.startsWith(QStringLiteral("Move "))
            || line.startsWith(QStringLiteral("Delete ")) || line.startsWith(QStringLiteral("Encrypt "))
            || line.startsWith(QStringLiteral("Decrypt "));
        const bool earlyCommit = line.startsWith(QStringLiteral("Commit")) && scriptCommits >= 0 && scriptCommits++ < 2;
        // Lines at an even distance are taken as well: 40 lines give a distance of 40 / 8 = 5 and
        // the stages 0, 5, 10 up to 35. Below 16 lines the distance is 1 and every line is a
        // stage; max keeps it from being 0.
        if (fileStep || earlyCommit || i % std::max<qsizetype>(1, lines.size() / 8) == 0)
            stages << i;
    }
    return stages;
}

// An upgrade killed at any point leaves the database as it was or upgraded,
// whole, and the next start completes it.
TEST_F(DbaseToolsTest, UpgradeKilledAtAnyStageLeavesOneWholeDatabase)
{
    const auto buildOld = [this] {
        BuildDatabase(Database(), QStringLiteral("5.22.112"),
                      {QStringLiteral("INSERT INTO Subjects (Id, Name, Setup, IsdsLogin) "
                                      "VALUES (Gen_Id(Relations, 1), 'Old', '', '')")});
    };
    buildOld();
    // A run to the end comes first, to learn the log lines. Their indexes are the stages for the
    // runs below, which start from a database built the same way so that the lines match.
    const QStringList all = RunChild({QStringLiteral("start"), Database()}, -1);
    ASSERT_GT(all.size(), 5);
    EXPECT_EQ(StoredVersion(Database()), CurrentVersion);

    for (const int stage : KillStages(all)) {
        SCOPED_TRACE(all[stage].toStdString());
        // The whole folder goes, so that nothing the previous killed run left beside the database
        // can help or disturb this one.
        ASSERT_TRUE(DeleteFolder(DbaseFolder()));
        buildOld();
        RunChild({QStringLiteral("start"), Database()}, stage);

        // This start finds just what the killed child left on the disk, as the next start of the
        // program would, and has to repair and upgrade it in one go.
        InitialConnect();

        EXPECT_EQ(Subjects().value(0).value(1), QStringLiteral("Old"));
        EXPECT_EQ(StoredVersion(Database()), CurrentVersion);
        EXPECT_EQ(Entries(DbaseFolder()), QStringList{QStringLiteral("Dokalis.fdb")});
    }
}

// A restore killed at any point leaves the old or the new database, whole.
TEST_F(DbaseBackupTest, RestoreKilledAtAnyStageLeavesOneWholeDatabase)
{
    const QString backupSource = File(QStringLiteral("new/Dokalis.fdb"));
    BuildDatabase(backupSource, QStringLiteral("5.22.112"),
                  {QStringLiteral("INSERT INTO Subjects (Id, Name, Setup, IsdsLogin) "
                                  "VALUES (Gen_Id(Relations, 1), 'New', '', '')")});
    const QString backup = File(QStringLiteral("new.dka"));
    const PureRef<YDbaseTools> backupTools = PureNew<TDbaseTools>();
    backupTools->SetSetup(LocalSetup(backupSource));
    backupTools->BackupTo(backup, QString());
    // Read before the first run, which replaces this database. The loop builds it anew with the
    // names used in SetUp, so the inserts in both places have to stay the same.
    const QList<QStringList> oldNames = Rows(QStringLiteral("SELECT Name FROM Subjects ORDER BY Id"));
    const QList<QStringList> newNames = {{QStringLiteral("New")}};

    const QStringList all = RunChild({QStringLiteral("restore"), Database(), backup}, -1);
    ASSERT_GT(all.size(), 5);
    EXPECT_EQ(Rows(QStringLiteral("SELECT Name FROM Subjects ORDER BY Id")), newNames);

    for (const int stage : KillStages(all)) {
        SCOPED_TRACE(all[stage].toStdString());
        ASSERT_TRUE(DeleteFolder(DbaseFolder()));
        BuildDatabase(Database(), QString(),
                      {QStringLiteral("INSERT INTO Subjects (Id, Name, Setup, IsdsLogin) "
                                      "VALUES (Gen_Id(Relations, 1), 'Žluťoučký kůň', '', '')"),
                       QStringLiteral("INSERT INTO Subjects (Id, Name, Setup, IsdsLogin) "
                                      "VALUES (Gen_Id(Relations, 1), 'Beta', '||ISDS', '')")});
        RunChild({QStringLiteral("restore"), Database(), backup}, stage);

        InitialConnect();

        const QList<QStringList> names = Rows(QStringLiteral("SELECT Name FROM Subjects ORDER BY Id"));
        // Which of the two is there depends on where the kill came. A mixture, an empty table or
        // the default subject of a new database matches neither.
        EXPECT_TRUE(names == oldNames || names == newNames) << names.size();
        // Holds for both outcomes: the old database is built current, and the new one comes from
        // 5.22.112 and is upgraded by the restore or by the start after it.
        EXPECT_EQ(StoredVersion(Database()), CurrentVersion);
        EXPECT_EQ(Entries(DbaseFolder()), QStringList{QStringLiteral("Dokalis.fdb")});
    }
}

// The child's private temporary folder: it runs under the program's name.
QString ChildTempFiles(const QString& cacheFolder)
{
    return Entries(cacheFolder + QStringLiteral("/Dokalis/tmp")).join(u',');
}

// An encrypted backup killed at any stage leaves no plain copy of the data
// once the program has started again, and no part of a container: its target
// is absent or whole.
TEST_F(DbaseBackupTest, EncryptedBackupKilledAtAnyStageLeavesNoPlainCopy)
{
    const QString backup = File(QStringLiteral("secret.dka"));
    const QStringList arguments = {QStringLiteral("backup"), Database(), backup, QStringLiteral("heslo")};
    const QStringList all = RunChild(arguments, -1);
    ASSERT_GE(all.size(), 2);

    for (const int stage : KillStages(all)) {
        SCOPED_TRACE(all[stage].toStdString());
        // The container of the previous round is removed, so one found after the kill was written
        // in this round.
        ASSERT_TRUE(!QFileInfo::exists(backup) || QFile::remove(backup));
        RunChild(arguments, stage);

        // This start runs in the child program and not through InitialConnect(), because the
        // leftovers lie in the temporary folder that goes with the child's name.
        RunChild({QStringLiteral("start"), Database()}, -1);

        EXPECT_EQ(ChildTempFiles(File(QStringLiteral("cache"))), QString());
        EXPECT_EQ(Content(), Original);
        EXPECT_EQ(Entries(DbaseFolder()), QStringList{QStringLiteral("Dokalis.fdb")});
        if (QFileInfo::exists(backup)) {
            // DecryptArchive checks the header and the digest of the content, so a container cut
            // short would throw here.
            EXPECT_NO_THROW(DecryptArchive(backup, File(QStringLiteral("plain")), QStringLiteral("heslo")));
        }
    }
}

// An encrypted restore killed at any stage leaves the old or the new
// database, and no plain copy of the backup once the program has started
// again.
TEST_F(DbaseBackupTest, EncryptedRestoreKilledAtAnyStageLeavesNoPlainCopy)
{
    const QString older = File(QStringLiteral("new/Dokalis.fdb"));
    BuildDatabase(older, QStringLiteral("5.22.112"),
                  {QStringLiteral("INSERT INTO Subjects (Id, Name, Setup, IsdsLogin) "
                                  "VALUES (Gen_Id(Relations, 1), 'New', '', '')")});
    const QString backup = File(QStringLiteral("new.dka"));
    const PureRef<YDbaseTools> backupTools = PureNew<TDbaseTools>();
    backupTools->SetSetup(LocalSetup(older));
    backupTools->BackupTo(backup, QStringLiteral("heslo"));
    // A copy of the database from SetUp, taken before the first run replaces the original. Each
    // round starts from it, which spares running the whole script again.
    const QString database = File(QStringLiteral("current/Dokalis.fdb"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(database).absolutePath()));
    ASSERT_TRUE(QFile::copy(Database(), database));
    const QList<QStringList> oldNames = ReadRows(database, QStringLiteral("SELECT Name FROM Subjects ORDER BY Id"));
    const QList<QStringList> newNames = {{QStringLiteral("New")}};
    const QStringList arguments = {QStringLiteral("restore"), Database(), backup, QStringLiteral("heslo")};

    const QStringList all = RunChild(arguments, -1);
    ASSERT_GT(all.size(), 5);

    for (const int stage : KillStages(all)) {
        SCOPED_TRACE(all[stage].toStdString());
        // QFile::copy does not overwrite, so the old folder has to go before the database is put
        // back.
        ASSERT_TRUE(DeleteFolder(DbaseFolder()));
        ASSERT_TRUE(QDir().mkpath(DbaseFolder()));
        ASSERT_TRUE(QFile::copy(database, Database()));
        RunChild(arguments, stage);

        RunChild({QStringLiteral("start"), Database()}, -1);

        EXPECT_EQ(ChildTempFiles(File(QStringLiteral("cache"))), QString());
        const QList<QStringList> names = Rows(QStringLiteral("SELECT Name FROM Subjects ORDER BY Id"));
        EXPECT_TRUE(names == oldNames || names == newNames) << names.size();
        EXPECT_EQ(Entries(DbaseFolder()), QStringList{QStringLiteral("Dokalis.fdb")});
    }
}

} // namespace
