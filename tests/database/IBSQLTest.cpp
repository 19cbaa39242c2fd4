/*
 * Checks the SQL classes of the platform layer against a real engine: attaching, transactions,
 * parameters, typed values, cursors and errors. The fixture gives each test its own database file,
 * attached and with a transaction already running, so tests share no data. A typical test creates
 * a table and commits it, fills it through a statement with named parameters and reads it back
 * with a second statement. Other tests end the transaction or close the database under a statement
 * and check what state it is left in.
 */
#include "platform/IBDatabase.h"
#include "platform/IBError.h"
#include "platform/IBSQL.h"
#include "tests/database/DbaseTestSupport.h"

#include <gtest/gtest.h>

namespace {

// A fresh database attached over UTF8 with one active transaction.
class IBSQLTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Name and parameters have to be in place before Open, and the database has to be open
        // before a transaction can start.
        FDatabase.SetDatabaseName(CreateTestDatabase(FFolder));
        SetLocalConnectionParams(FDatabase);
        FDatabase.Open();
        // Here "concurrency" asks for a snapshot and "nowait" makes a lock conflict fail at once,
        // so a test cannot hang on another transaction.
        FTransaction.Params() = {QStringLiteral("concurrency"), QStringLiteral("nowait")};
        FTransaction.StartTransaction();
    }

    void Execute(const QString& sql)
    {
        // The statement lives only for this call, so it is gone before CreateTable commits.
        TIBSQL statement;
        statement.SetTransaction(&FTransaction);
        statement.SetSQL(sql);
        statement.ExecQuery();
    }

    // DDL is committed before the tables are used.
    void CreateTable(const QString& sql)
    {
        Execute(sql);
        FTransaction.Commit();
        FTransaction.StartTransaction();
    }

    // Destruction runs backwards: the transaction goes before the database it points to, and the
    // folder with the file goes last.
    TestFolder FFolder;
    TIBDatabase FDatabase;
    TIBTransaction FTransaction{&FDatabase};
};

TEST_F(IBSQLTest, ReopensAClosedDatabase)
{
    // The transaction is ended by hand, so this covers an orderly close; closing under a running
    // transaction has its own test below.
    FTransaction.Commit();
    FDatabase.Close();
    EXPECT_FALSE(FDatabase.Connected());
    FDatabase.Open();
    EXPECT_TRUE(FDatabase.Connected());
    FTransaction.StartTransaction();
    TIBSQL statement;
    statement.SetTransaction(&FTransaction);
    statement.SetSQL(QStringLiteral("SELECT RDB$CHARACTER_SET_NAME FROM RDB$DATABASE"));
    statement.ExecQuery();
    // The character set belongs to the file and is WIN1250 even though the attachment uses UTF8.
    // The system column is padded with blanks, hence the trim.
    EXPECT_EQ(statement.Current()[0].AsString().trimmed(), QStringLiteral("WIN1250"));
}

TEST_F(IBSQLTest, MissingFileRaisesTheEngineInputOutputError)
{
    TIBDatabase missing;
    missing.SetDatabaseName(FFolder.File(QStringLiteral("missing.fdb")));
    SetLocalConnectionParams(missing);
    try {
        missing.Open();
        // FAIL records the failure and returns from the test, so reaching the checks in the
        // handler means that Open threw.
        FAIL() << "opened a missing file";
    } catch (const EIBError& e) {
        EXPECT_EQ(e.IBErrorCode(), 335544344);
        EXPECT_EQ(e.SQLCode(), -902);
    }
    EXPECT_FALSE(missing.Connected());
}

// The three errors share one engine code, so only the SQL code and the message text tell them
// apart. Each is raised by Prepare, before anything is executed.
TEST_F(IBSQLTest, BadSqlRaisesEngineErrorWithCodesAndMessage)
{
    struct TCase
    {
        const char* Sql;
        int SQLCode;
        // A fragment the message has to contain, not the whole message.
        const char* Text;
    };
    const TCase cases[] = {
        {"SELEC 1 FROM RDB$DATABASE", -104, "Token unknown"},
        {"EXECUTE PROCEDURE NoSuchProcedure", -204, "Procedure unknown"},
        {"SELECT NoSuchColumn FROM RDB$DATABASE", -206, "Column unknown"},
    };
    for (const TCase& c : cases) {
        TIBSQL statement;
        statement.SetTransaction(&FTransaction);
        statement.SetSQL(QString::fromUtf8(c.Sql));
        try {
            statement.Prepare();
            // Unlike FAIL, this lets the loop go on to the remaining cases.
            ADD_FAILURE() << c.Sql;
        } catch (const EIBError& e) {
            EXPECT_EQ(e.SQLCode(), c.SQLCode) << c.Sql;
            EXPECT_EQ(e.IBErrorCode(), 335544569) << c.Sql;
            EXPECT_TRUE(e.Message().contains(QString::fromUtf8(c.Text))) << e.Message().toStdString();
        }
        // A failed Prepare must not leave the statement marked as prepared.
        EXPECT_FALSE(statement.Prepared());
    }
}

TEST_F(IBSQLTest, ValuesTravelBothWaysWithTheirTypes)
{
    CreateTable(QStringLiteral("CREATE TABLE T (I INTEGER, B BIGINT, S VARCHAR(20), C CHAR(5), N NUMERIC(15,2), "
                               "D TIMESTAMP, DT DATE, BL BLOB SUB_TYPE 0)"));
    // The 100003 bytes exceed the 65535 that one blob segment can hold, so the value has to be
    // written and read in pieces. The explicit length 3 keeps the leading zero byte, which would
    // otherwise end the literal.
    const QByteArray blob = QByteArray(100000, 'x') + QByteArray("\0\1\2", 3);
    const TDateTime moment = EncodeDateTime(2024, 1, 1, 12, 34, 56, 789);
    TIBSQL insert;
    insert.SetTransaction(&FTransaction);
    insert.SetSQL(QStringLiteral("INSERT INTO T VALUES (:I, :B, :S, :C, :N, :D, :DT, :BL)"));
    insert.Prepare();
    TIBXSQLDA& params = insert.Params();
    params.FindByName(u"I")->SetInteger(-42);
    params.FindByName(u"B")->SetInt64(9000000000LL);
    params.FindByName(u"S")->SetString(QStringLiteral("Žluťoučký kůň"));
    params.FindByName(u"C")->SetString(QStringLiteral("ab"));
    // Given as text, 12.5 is stored in NUMERIC(15,2) as 1250 with scale -2 and therefore reads
    // back as "12.50".
    params.FindByName(u"N")->SetString(QStringLiteral("12.5"));
    params.FindByName(u"D")->SetDateTime(moment);
    params.FindByName(u"DT")->SetDateTime(moment);
    params.FindByName(u"BL")->SetBytes(blob);
    insert.ExecQuery();
    EXPECT_EQ(insert.RowsAffected(), 1);

    TIBSQL select;
    select.SetTransaction(&FTransaction);
    select.SetSQL(QStringLiteral("SELECT I, B, S, C, N, D, DT, BL FROM T"));
    select.ExecQuery();
    ASSERT_FALSE(select.Eof());
    const TIBXSQLDA& row = select.Current();
    // The column is named I, so the lookup by "i" also shows that case does not matter.
    EXPECT_EQ(row.FindByName(u"i")->AsInteger(), -42);
    EXPECT_EQ(row.FindByName(u"B")->AsInt64(), 9000000000LL);
    // 9000000000 is above the 32-bit maximum of 2147483647; the getter throws instead of cutting
    // the value.
    EXPECT_THROW(row.FindByName(u"B")->AsInteger(), EIBClientError);
    EXPECT_EQ(row.FindByName(u"S")->AsString(), QStringLiteral("Žluťoučký kůň"));
    // CHAR(5) pads "ab" with three blanks, and the getter leaves them in place.
    EXPECT_EQ(row.FindByName(u"C")->AsString(), QStringLiteral("ab   "));
    EXPECT_EQ(row.FindByName(u"N")->AsString(), QStringLiteral("12.50"));
    EXPECT_DOUBLE_EQ(row.FindByName(u"N")->AsDouble(), 12.5);
    EXPECT_EQ(row.FindByName(u"N")->SqlScale(), -2);
    // Compares in whole milliseconds rather than by exact equality of the two values.
    EXPECT_EQ(MilliSecondsBetween(row.FindByName(u"D")->AsDateTime(), moment), 0);
    // The same moment went into the DATE column, which keeps the day and drops 12:34:56.789.
    EXPECT_EQ(row.FindByName(u"DT")->AsDateTime(), EncodeDateTime(2024, 1, 1));
    EXPECT_EQ(row.FindByName(u"BL")->AsBytes(), blob);
    select.Next();
    EXPECT_TRUE(select.Eof());
}

TEST_F(IBSQLTest, NullParametersStoreNullAndReadAsEmptyValues)
{
    CreateTable(QStringLiteral("CREATE TABLE T (I INTEGER, S VARCHAR(10), BL BLOB)"));
    TIBSQL insert;
    insert.SetTransaction(&FTransaction);
    insert.SetSQL(QStringLiteral("INSERT INTO T VALUES (:I, :S, :BL)"));
    insert.Prepare();
    // The value is set first so that SetNull has something to override. The parameters S and BL
    // are never set and must go in as NULL as well.
    insert.Params()[0].SetInteger(1);
    insert.Params()[0].SetNull();
    insert.ExecQuery();
    TIBSQL select;
    select.SetTransaction(&FTransaction);
    select.SetSQL(QStringLiteral("SELECT I, S, BL FROM T"));
    select.ExecQuery();
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(select.Current()[i].IsNull()) << i;
    // The typed getters do not throw on NULL but give 0 or an empty value, so IsNull is the way to
    // tell NULL from a real zero or empty text.
    EXPECT_EQ(select.Current()[0].AsInteger(), 0);
    EXPECT_EQ(select.Current()[1].AsString(), QString());
    EXPECT_EQ(select.Current()[2].AsBytes(), QByteArray());
}

// A colon inside a quoted string or either kind of comment starts no parameter. :Value and :value
// are one parameter, kept under its first spelling, so setting it once to 21 fills both places and
// gives 42.
TEST_F(IBSQLTest, NamedParametersIgnoreQuotesAndCommentsAndShareRepeatedNames)
{
    TIBSQL statement;
    statement.SetTransaction(&FTransaction);
    statement.SetSQL(QStringLiteral("SELECT ':NotA' || '' AS Q, CAST(:Value AS INTEGER) + CAST(:value AS INTEGER) "
                                    "AS Twice /* :NorThis */ FROM RDB$DATABASE -- :NorThat\n"));
    statement.Prepare();
    ASSERT_EQ(statement.Params().Count(), 1);
    EXPECT_EQ(statement.Params()[0].Name(), QStringLiteral("Value"));
    statement.Params()[0].SetInteger(21);
    statement.ExecQuery();
    EXPECT_EQ(statement.Current().FindByName(u"Q")->AsString(), QStringLiteral(":NotA"));
    EXPECT_EQ(statement.Current().FindByName(u"TWICE")->AsInteger(), 42);
}

TEST_F(IBSQLTest, WithoutParamCheckColonsReachTheEngine)
{
    TIBSQL statement;
    statement.SetTransaction(&FTransaction);
    // The colon in :X refers to the block's own variable. With parameter checking on it would be
    // taken for a statement parameter; with it off the engine computes 5 * 2.
    statement.SetParamCheck(false);
    statement.SetSQL(QStringLiteral("EXECUTE BLOCK RETURNS (R INTEGER) AS DECLARE X INTEGER = 5; "
                                    "BEGIN R = :X * 2; SUSPEND; END"));
    statement.ExecQuery();
    EXPECT_EQ(statement.Params().Count(), 0);
    EXPECT_EQ(statement.Current()[0].AsInteger(), 10);
}

TEST_F(IBSQLTest, TextTheDatabaseCannotStoreIsRefused)
{
    CreateTable(QStringLiteral("CREATE TABLE T (S VARCHAR(10))"));
    TIBSQL insert;
    insert.SetTransaction(&FTransaction);
    insert.SetSQL(QStringLiteral("INSERT INTO T VALUES (:S)"));
    insert.Prepare();
    // The attachment's UTF8 can carry these characters, so setting them succeeds; the engine
    // refuses them on execution, when it converts to the column's WIN1250.
    insert.Params()[0].SetString(QStringLiteral("漢字"));
    try {
        insert.ExecQuery();
        FAIL() << "stored a character outside windows-1250";
    } catch (const EIBError& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("transliterate"))) << e.Message().toStdString();
    }
}

TEST_F(IBSQLTest, TooLongTextIsTheEngineTruncationError)
{
    CreateTable(QStringLiteral("CREATE TABLE T (S VARCHAR(3))"));
    TIBSQL insert;
    insert.SetTransaction(&FTransaction);
    insert.SetSQL(QStringLiteral("INSERT INTO T VALUES (:S)"));
    insert.Prepare();
    insert.Params()[0].SetString(QStringLiteral("abcd"));
    EXPECT_THROW(insert.ExecQuery(), EIBError);
    // The limit counts characters, not bytes: these three letters take six bytes in UTF-8 and
    // still fit VARCHAR(3). The same prepared statement is usable after the failed execution.
    insert.Params()[0].SetString(QStringLiteral("čřž"));
    EXPECT_NO_THROW(insert.ExecQuery());

    // Beyond what any VARCHAR parameter takes: refused, the value before stays.
    EXPECT_THROW(insert.Params()[0].SetString(QString(40000, u'x')), EIBClientError);
    EXPECT_EQ(insert.Params()[0].AsString(), QStringLiteral("čřž"));
    // Runs with the value that survived the refused one, so the count of 2 comes from the two
    // successful inserts; "abcd" left no row.
    insert.ExecQuery();
    TIBSQL count;
    count.SetTransaction(&FTransaction);
    count.SetSQL(QStringLiteral("SELECT COUNT(*) FROM T WHERE S = 'čřž'"));
    count.ExecQuery();
    EXPECT_EQ(count.Current()[0].AsInteger(), 2);
}

TEST_F(IBSQLTest, ProcedureOutputIsTheRecordOfAStatementAtItsEnd)
{
    CreateTable(QStringLiteral("CREATE TABLE T (ID INTEGER, S VARCHAR(10))"));
    TIBSQL insert;
    insert.SetTransaction(&FTransaction);
    insert.SetSQL(QStringLiteral("INSERT INTO T VALUES (7, 'x') RETURNING ID"));
    insert.ExecQuery();
    // INSERT with RETURNING is reported as a procedure call: its single record is in Current while
    // Eof is already true. A loop that runs until Eof would never see it.
    EXPECT_EQ(insert.SQLType(), TIBSQLTypes::ExecProcedure);
    EXPECT_TRUE(insert.Eof());
    EXPECT_EQ(insert.Current().FindByName(u"ID")->AsInteger(), 7);
}

TEST_F(IBSQLTest, CursorWalksAllRowsAndClosesWithItsTransaction)
{
    CreateTable(QStringLiteral("CREATE TABLE T (ID INTEGER)"));
    for (int i = 1; i <= 3; ++i)
        Execute(QStringLiteral("INSERT INTO T VALUES (%1)").arg(i));
    TIBSQL select;
    select.SetTransaction(&FTransaction);
    // A name with braces and hyphens is not a plain SQL identifier, and the cursor has to work
    // with it all the same.
    select.SetCursorName(QStringLiteral("{20A54535-7DBF-4CEE-8A08-1A86D44F28B1}"));
    select.SetSQL(QStringLiteral("SELECT ID FROM T ORDER BY ID"));
    select.ExecQuery();
    int sum = 0;
    // ExecQuery already fetches the first row, so the loop reads before it calls Next: 1 + 2 + 3 =
    // 6.
    for (; !select.Eof(); select.Next())
        sum += select.Current()[0].AsInteger();
    EXPECT_EQ(sum, 6);

    // Executed again without being read to the end, so the cursor is still open when the commit
    // comes. The commit closes it but keeps the preparation, and the next run starts again from
    // row 1.
    select.ExecQuery();
    EXPECT_TRUE(select.Open());
    FTransaction.Commit();
    EXPECT_FALSE(select.Open());
    EXPECT_TRUE(select.Prepared());
    FTransaction.StartTransaction();
    select.ExecQuery();
    EXPECT_EQ(select.Current()[0].AsInteger(), 1);
}

TEST_F(IBSQLTest, ClosingTheDatabaseEndsTransactionsAndUnpreparesStatements)
{
    TIBSQL select;
    select.SetTransaction(&FTransaction);
    select.SetSQL(QStringLiteral("SELECT 1 FROM RDB$DATABASE"));
    select.ExecQuery();
    // Closed on purpose with the transaction active and the statement executed.
    FDatabase.Close();
    EXPECT_FALSE(FTransaction.InTransaction());
    EXPECT_FALSE(select.Prepared());
    FDatabase.Open();
    FTransaction.StartTransaction();
    // There is no call to Prepare after reopening: ExecQuery has to prepare the statement again by
    // itself.
    select.ExecQuery();
    EXPECT_EQ(select.Current()[0].AsInteger(), 1);
}

TEST_F(IBSQLTest, SnapshotTransactionsDoNotSeeLaterCommits)
{
    CreateTable(QStringLiteral("CREATE TABLE T (ID INTEGER)"));
    TIBTransaction other(&FDatabase);
    other.Params() = {QStringLiteral("concurrency"), QStringLiteral("nowait")};
    // The snapshot is fixed here, after the table is committed but before the row is. The count
    // stays 0 although the insert is committed by the time it runs; a transaction started after
    // that commit would count 1.
    other.StartTransaction();
    Execute(QStringLiteral("INSERT INTO T VALUES (1)"));
    FTransaction.Commit();
    TIBSQL count;
    count.SetTransaction(&other);
    count.SetSQL(QStringLiteral("SELECT COUNT(*) FROM T"));
    count.ExecQuery();
    EXPECT_EQ(count.Current()[0].AsInteger(), 0);
}

TEST_F(IBSQLTest, UnknownParametersAreRefusedBeforeTheEngineIsAsked)
{
    // A second database object on the same file, so the fixture's own attachment stays open for
    // the transaction check below.
    TIBDatabase database;
    database.SetDatabaseName(FDatabase.DatabaseName());
    database.Params().SetValue(QStringLiteral("no_such_thing"), QStringLiteral("1"));
    // The exception type is the point: EIBClientError, not the EIBError expected where the engine
    // itself reports a failure.
    EXPECT_THROW(database.Open(), EIBClientError);
    TIBTransaction transaction(&FDatabase);
    transaction.Params() = {QStringLiteral("sometimes")};
    EXPECT_THROW(transaction.StartTransaction(), EIBClientError);
}

} // namespace
