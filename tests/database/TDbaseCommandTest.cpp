/*
 * Runs SQL commands against a live test database and checks both the values that come back and the
 * lines written to the log. Work passes from the connection to a transaction, from there to a
 * command, and from the command to its parameters and fields. NewCommand and NewCommandOfKind run
 * their text at once, while a cached command waits for SetSql and Execute. Much of the evidence
 * comes from a log recorder, so where it is created or cleared in a test decides which lines the
 * expectations see. Cached commands return their statement to a pool held by the connection, and
 * several tests depend on when a command goes out of scope.
 */
#include "database/TDbaseCommand.h"
#include "database/TDbaseVariable.h"
#include "platform/IBError.h"
#include "platform/IBSQL.h"
#include "tests/database/DbaseTestSupport.h"

#include <gtest/gtest.h>

namespace {

// The key under which the tests file their pooled commands. Tests can share it because the pool is
// reached through the connection, and GoogleTest builds a new fixture for each test.
const QString TestKey = QStringLiteral("{6B0C7F1E-3C43-4D0E-9D69-0F6D2E5C9A11}");

// Gives each test a connection and a table T with one column for each kind of value the tests
// read. Apart from ID the columns accept NULL, which the tests for null values rely on.
class DbaseCommandTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The declared scales show up in expected results: AMOUNT has two decimals, so 12.5 prints
        // as 12.50, and RATE has six, so one millionth prints as 0.000001. CONTENT is a binary
        // blob, used for raw bytes and for XML.
        ExecuteDdl(Connection(), {QStringLiteral("CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(20), "
                                                 "MOMENT TIMESTAMP, AMOUNT NUMERIC(15,2), RATE NUMERIC(18,6), "
                                                 "RATIO DOUBLE PRECISION, BIG BIGINT, DAY_ DATE, TIME_ TIME, "
                                                 "CONTENT BLOB SUB_TYPE 0)")});
    }

    // The pointer is borrowed: FDatabase holds the reference, so it must not be kept beyond the
    // fixture.
    YDbaseConnection* Connection() { return FDatabase.Connection().get(); }

    TTestConnection FDatabase;
};

// NewCommand has already prepared and executed the text, so the explicit Execute is the second
// run. That is why one Prepare line stands beside one Reuse line and two Execute lines. T is
// empty, hence two reports of no records.
TEST_F(DbaseCommandTest, ExecutingAgainReusesThePreparedStatement)
{
    const PureRef<YDbaseTransactionControl> transaction = Connection()->NewTransaction();
    TDbaseLogRecorder log;
    const PureRef<YDbaseCommand> command = transaction->NewCommand(QStringLiteral("SELECT ID FROM T"));
    command->Execute();
    EXPECT_EQ(log.LinesStartingWith(QStringLiteral("Prepare ")), QStringList{QStringLiteral("Prepare SELECT ID FROM T")});
    EXPECT_EQ(log.LinesStartingWith(QStringLiteral("Reuse ")), QStringList{QStringLiteral("Reuse SELECT ID FROM T")});
    EXPECT_EQ(log.LinesStartingWith(QStringLiteral("Execute ")),
              (QStringList{QStringLiteral("Execute Query {}"), QStringLiteral("Execute Query {}")}));
    EXPECT_EQ(log.LinesStartingWith(QStringLiteral("No records returned")).size(), 2);
}

TEST_F(DbaseCommandTest, LogsMultiLineStatementsOnLinesOfTheirOwn)
{
    const PureRef<YDbaseTransactionControl> transaction = Connection()->NewTransaction();
    TDbaseLogRecorder log;
    // The text has a line break inside and two blanks at its end. In the log it starts below the
    // word Prepare after an empty line, the trailing blanks are gone and a line break closes it.
    // The whole statement is still one log entry.
    transaction->NewCommand(QStringLiteral("SELECT ID\r\nFROM T  "));
    EXPECT_EQ(log.LinesStartingWith(QStringLiteral("Prepare ")),
              QStringList{QStringLiteral("Prepare \r\n\r\nSELECT ID\r\nFROM T\r\n")});
}

// Three runs under one key: the first prepares, the second reuses, the third prepares again
// because its text differs. The key alone is thus not enough for reuse; the text must match
// exactly.
TEST_F(DbaseCommandTest, PooledStatementIsReusedOnlyForTheSameText)
{
    const PureRef<YDbaseTransactionControl> transaction = Connection()->NewTransaction();
    TDbaseLogRecorder log;
    // The command is local to the lambda, so its statement goes back to the pool when the lambda
    // returns. The value is taken out as a string before that happens.
    const auto run = [&](const QString& sql) {
        const PureRef<YDbaseCommand> command = transaction->NewCachedCommand(TestKey);
        command->SetSql(TDbaseCommandKind::Query, sql);
        command->Execute();
        return command->GetFields()->GetFirst()->GetAsString();
    };
    EXPECT_EQ(run(QStringLiteral("SELECT 'a' FROM RDB$DATABASE")), QStringLiteral("a"));
    EXPECT_EQ(Connection()->GetCommandsCache()->GetIdleCount(), 1);
    EXPECT_EQ(run(QStringLiteral("SELECT 'a' FROM RDB$DATABASE")), QStringLiteral("a"));
    // Differing only in letter case inside quotes: another statement.
    EXPECT_EQ(run(QStringLiteral("SELECT 'A' FROM RDB$DATABASE")), QStringLiteral("A"));
    EXPECT_EQ(log.LinesStartingWith(QStringLiteral("Prepare ")),
              (QStringList{QStringLiteral("Prepare SELECT 'a' FROM RDB$DATABASE"),
                           QStringLiteral("Prepare SELECT 'A' FROM RDB$DATABASE")}));
    EXPECT_EQ(log.LinesStartingWith(QStringLiteral("Reuse ")),
              QStringList{QStringLiteral("Reuse SELECT 'a' FROM RDB$DATABASE")});
    // Still one: the third run took the idle statement and gave it a new text, it did not add a
    // second one to the pool.
    EXPECT_EQ(Connection()->GetCommandsCache()->GetIdleCount(), 1);
}

// The pool works as a stack for each key. Two holders are out at once, both go back, and the one
// released last is the first to be handed out again.
TEST_F(DbaseCommandTest, CacheHandsOutTheLastReleasedHolderOfAKey)
{
    const PureRef<YDbaseCommandsCache> cache = Connection()->GetCommandsCache();
    PureRef<YDbaseCommandBase> first = cache->Acquire(TestKey);
    PureRef<YDbaseCommandBase> second = cache->Acquire(TestKey);
    // Release clears the reference passed to it, so the address is noted beforehand. It serves for
    // comparison alone and is not followed.
    YDbaseCommandBase* const secondRaw = second.get();
    cache->Release(first, TestKey);
    cache->Release(second, TestKey);
    EXPECT_EQ(first, nullptr);
    EXPECT_EQ(second, nullptr);
    EXPECT_EQ(cache->GetIdleCount(), 2);
    // The reference is a temporary that is dropped without Release, so this holder does not return
    // to the pool and the idle count falls from 2 to 1.
    EXPECT_EQ(cache->Acquire(TestKey).get(), secondRaw);
    // A key with nothing idle gets a new holder, recognizable by its empty SQL, and the remaining
    // holder of TestKey is left alone. The count below therefore stays at 1.
    EXPECT_EQ(cache->Acquire(QStringLiteral("{other}"))->GetStatement()->SQL(), QString());
    EXPECT_EQ(cache->GetIdleCount(), 1);
}

TEST_F(DbaseCommandTest, PooledStatementsArePreparedAgainAfterReconnecting)
{
    {
        // The block makes sure the command is gone before Disconnect. Locals are destroyed in
        // reverse order, the command before its transaction, so the statement is idle in the pool
        // when the connection closes.
        const PureRef<YDbaseTransactionControl> transaction = Connection()->NewTransaction();
        const PureRef<YDbaseCommand> command = transaction->NewCachedCommand(TestKey);
        command->SetSql(TDbaseCommandKind::Query, QStringLiteral("SELECT COUNT(*) FROM T"));
        command->Execute();
        transaction->Commit();
    }
    TDbaseLogRecorder log(TPureLogLevel::Notice);
    Connection()->Disconnect();
    // The count in the line shows that the pool did hold the statement at this moment; without
    // that, the rest of the test would prove nothing.
    EXPECT_EQ(log.Lines().last(), QStringLiteral("Notice : Disconnect (CachedCommands: 1)"));
    Connection()->Reconnect();
    const PureRef<YDbaseTransactionControl> transaction = Connection()->NewTransaction();
    // Same key and same text as before, which would normally mean reuse. A statement handle
    // belongs to the attachment that prepared it, so after reconnecting the text has to be
    // prepared anew for Execute to work.
    const PureRef<YDbaseCommand> command = transaction->NewCachedCommand(TestKey);
    command->SetSql(TDbaseCommandKind::Query, QStringLiteral("SELECT COUNT(*) FROM T"));
    command->Execute();
    EXPECT_EQ(command->GetFields()->GetFirst()->GetAsInteger(), 0);
}

// NewCommand prepares at once, so the bad column is reported there and FAIL is reached only if
// nothing was thrown. The caller gets the engine's exception with its codes intact, and the log
// gets the same error once, as a warning.
TEST_F(DbaseCommandTest, EngineErrorIsLoggedAndReachesTheCaller)
{
    const PureRef<YDbaseTransactionControl> transaction = Connection()->NewTransaction();
    TDbaseLogRecorder log(TPureLogLevel::Warning);
    try {
        transaction->NewCommand(QStringLiteral("SELECT NoSuchColumn FROM T"));
        FAIL() << "prepared a bad statement";
    } catch (const EIBError& e) {
        EXPECT_EQ(e.SQLCode(), -206);
        EXPECT_EQ(e.IBErrorCode(), 335544569);
        // An assertion that ends the test, because the next line reads the first element.
        ASSERT_EQ(log.Lines().size(), 1);
        EXPECT_EQ(log.Lines()[0], QStringLiteral("Warning TDbaseCommand: ") + FormatDbaseError(e));
    }
}

TEST_F(DbaseCommandTest, LogsParametersAndRecordsAtTheirLevels)
{
    const PureRef<YDbaseTransactionControl> transaction = Connection()->NewTransaction();
    // Built directly instead of through NewCommand, because the parameters have to be set before
    // the first run: ID does not accept NULL.
    const PureRef<YDbaseCommand> insert = PureNew<TDbaseCommand>(
        transaction.get(), QStringLiteral("INSERT INTO T (ID, NAME) VALUES (:Id, :Name)"), TDbaseCommandKind::Change);
    TDbaseLogRecorder log(TPureLogLevel::Trace);
    for (int id = 1; id <= 2; ++id) {
        insert->ParamByName(QStringLiteral("Id"))->SetAsInteger(id);
        // The second round passes NullString, which becomes an SQL NULL. The log writes it as a
        // bare NULL without quotes, so it can be told from a text with those letters.
        insert->ParamByName(QStringLiteral("Name"))->SetAsNullString(id == 1 ? QStringLiteral("one") : NullString);
        insert->Execute();
    }
    EXPECT_EQ(log.LinesStartingWith(QStringLiteral("Execute ")),
              (QStringList{QStringLiteral("Execute Change {Id=1, Name=\"one\"}"),
                           QStringLiteral("Execute Change {Id=2, Name=NULL}")}));
    log.Clear();
    // The command is already executed and stands on its first record, so the loop asks for Eof
    // before it moves on. Records are numbered from 1, and the total is logged once the end is
    // reached.
    const PureRef<YDbaseCommand> select = transaction->NewCommand(QStringLiteral("SELECT ID, NAME FROM T ORDER BY ID"));
    while (!select->Eof())
        select->Next();
    EXPECT_EQ(log.LinesStartingWith(QStringLiteral("Record")),
              (QStringList{QStringLiteral("Record[1]={ID=1, NAME=\"one\"}"), QStringLiteral("Record[2]={ID=2, NAME=NULL}")}));
    EXPECT_EQ(log.LinesStartingWith(QStringLiteral("Readed all")),
              QStringList{QStringLiteral("Readed all 2 returned records")});
}

// Secrecy is a matter of names, for parameters and for result fields alike. The log still tells a
// NULL from a value, and a blob shows as BLOB whether marked or not.
TEST_F(DbaseCommandTest, SecretsAreLoggedByTheirLengthOnly)
{
    const PureRef<YDbaseTransactionControl> transaction = Connection()->NewTransaction();
    const PureRef<YDbaseCommand> insert = transaction->NewCachedCommand(TestKey);
    insert->SetSql(TDbaseCommandKind::Change,
                   QStringLiteral("INSERT INTO T (ID, NAME, CONTENT) VALUES (:Id, :Name, :Content)"));
    // Three marks for two parameters: letter case does not matter, and marking the same name twice
    // does no harm. The marks hold for both executions below.
    for (const char* name : {"NAME", "content", "Name"})
        insert->MarkSecret(QString::fromLatin1(name));
    TDbaseLogRecorder log(TPureLogLevel::Trace);
    for (int id = 1; id <= 2; ++id) {
        insert->ParamByName(QStringLiteral("Id"))->SetAsInteger(id);
        // The word has five characters but takes six bytes in UTF-8. The expected length of 5
        // shows that characters are counted, not bytes.
        insert->ParamByName(QStringLiteral("Name"))->SetAsNullString(id == 1 ? QStringLiteral("tajné") : NullString);
        insert->ParamByName(QStringLiteral("Content"))->SetAsData(DataOfByteArray("key").get());
        insert->Execute();
    }
    EXPECT_EQ(log.LinesStartingWith(QStringLiteral("Execute ")),
              (QStringList{QStringLiteral("Execute Change {Id=1, Name=<secret, 5 characters>, Content=BLOB}"),
                           QStringLiteral("Execute Change {Id=2, Name=NULL, Content=BLOB}")}));

    log.Clear();
    const PureRef<YDbaseCommand> select = transaction->NewCachedCommand(QString());
    select->SetSql(TDbaseCommandKind::Query, QStringLiteral("SELECT ID, NAME FROM T ORDER BY ID"));
    // Here the mark names a result field. It is set before Execute so that the very first record
    // is covered, as Record[1] below confirms.
    select->MarkSecret(QStringLiteral("name"));
    select->Execute();
    while (!select->Eof())
        select->Next();
    EXPECT_EQ(log.LinesStartingWith(QStringLiteral("Record")),
              (QStringList{QStringLiteral("Record[1]={ID=1, NAME=<secret, 5 characters>}"),
                           QStringLiteral("Record[2]={ID=2, NAME=NULL}")}));
    // Only the log hides them: the values and their printable forms stay.
    select->SetSql(TDbaseCommandKind::Query, QStringLiteral("SELECT NAME FROM T WHERE ID = 1"));
    select->Execute();
    EXPECT_EQ(select->GetFields()->ToString(), QStringLiteral("{NAME=\"tajné\"}"));
}

// Sends the program's substitutes for a missing value through the database and back: NullString
// for text, 0 for a moment, NullInteger for a number. The SetAsNull and GetAsNull methods have to
// be used in pairs for this to hold.
TEST_F(DbaseCommandTest, NullSubstitutesMapToNull)
{
    const PureRef<YDbaseTransactionControl> transaction = Connection()->NewTransaction();
    const PureRef<YDbaseCommand> insert = PureNew<TDbaseCommand>(
        transaction.get(), QStringLiteral("INSERT INTO T (ID, NAME, MOMENT, AMOUNT) VALUES (1, :Name, :Moment, :Amount)"),
        TDbaseCommandKind::Change);
    insert->ParamByName(QStringLiteral("Name"))->SetAsNullString(NullString);
    // With this setter 0 means no moment, so a moment whose value is really 0 cannot be stored
    // through it.
    insert->ParamByName(QStringLiteral("Moment"))->SetAsNullDateTime(0);
    insert->ParamByName(QStringLiteral("Amount"))->SetAsNullInteger(NullInteger);
    EXPECT_TRUE(insert->ParamByName(QStringLiteral("Name"))->GetIsNull());
    insert->Execute();
    const PureRef<YDbaseCommand> select = transaction->NewCommand(QStringLiteral("SELECT NAME, MOMENT, AMOUNT FROM T"));
    EXPECT_EQ(select->FieldByName(QStringLiteral("NAME"))->GetAsNullString(), NullString);
    EXPECT_EQ(select->FieldByName(QStringLiteral("Moment"))->GetAsNullDateTime(), 0);
    EXPECT_EQ(select->FieldByName(QStringLiteral("AMOUNT"))->GetAsNullInteger(), NullInteger);
    // The plain getters turn NULL into 0 and false. Code that must tell a stored 0 from a missing
    // value has to use GetAsNullInteger.
    EXPECT_EQ(select->FieldByName(QStringLiteral("AMOUNT"))->GetAsInteger(), 0);
    EXPECT_FALSE(select->FieldByName(QStringLiteral("AMOUNT"))->GetAsBoolean());
}

TEST_F(DbaseCommandTest, VariablesGiveTheirSqlLiteralsAndPrintableForms)
{
    const PureRef<YDbaseTransactionControl> transaction = Connection()->NewTransaction();
    // One row supplies the values for the whole table of cases. The doubled quote stores it's with
    // a single one, and 9000000000 lies beyond the 32-bit maximum of 2147483647, so BIG needs a
    // 64-bit path.
    transaction->NewCommandOfKind(
        TDbaseCommandKind::Change,
        QStringLiteral("INSERT INTO T (ID, NAME, MOMENT, AMOUNT, RATE, RATIO, BIG, DAY_, TIME_, CONTENT) VALUES "
                       "(1, 'it''s', '2024-01-01 12:34:56', 12.5, 0.000001, 0.25, 9000000000, '2024-02-29', "
                       "'23:59:58', 'abc')"));
    const PureRef<YDbaseCommand> select = transaction->NewCommand(QStringLiteral("SELECT * FROM T"));
    // One column with its two text forms: the literal to put into an SQL statement and the
    // printable form with the name, as the log uses it.
    struct TCase
    {
        const char* Field;
        const char* Literal;
        const char* Printable;
    };
    // The two forms differ on purpose. The literal of AMOUNT is the bare number 12.5 while the
    // printable form pads to the column's scale, 12.50; RATE has an exponent in one and six
    // decimals in the other. A quote is doubled in the literal alone, and a blob has an empty
    // literal.
    const TCase cases[] = {
        {"ID", "1", "ID=1"},
        {"NAME", "'it''s'", "NAME=\"it's\""},
        {"MOMENT", "'2024-01-01 12:34:56'", "MOMENT=2024-01-01 12:34:56"},
        {"AMOUNT", "12.5", "AMOUNT=12.50"},
        {"RATE", "1e-06", "RATE=0.000001"},
        {"RATIO", "0.25", "RATIO=0.25"},
        {"BIG", "9000000000", "BIG=9000000000"},
        {"DAY_", "'2024-02-29'", "DAY_=2024-02-29"},
        {"TIME_", "'23:59:58'", "TIME_=23:59:58"},
        {"CONTENT", "", "CONTENT=BLOB"},
    };
    for (const TCase& c : cases) {
        const PureRef<YDbaseVariable> field = select->FieldByName(QString::fromUtf8(c.Field));
        EXPECT_EQ(field->GetSqlLiteral(), QString::fromUtf8(c.Literal)) << c.Field;
        EXPECT_EQ(field->ToString(), QString::fromUtf8(c.Printable)) << c.Field;
    }
    const PureRef<YDbaseCommand> nulls = transaction->NewCommand(QStringLiteral("SELECT NULL AS N FROM RDB$DATABASE"));
    EXPECT_EQ(nulls->FieldByName(QStringLiteral("N"))->GetSqlLiteral(), QStringLiteral("NULL"));
    EXPECT_EQ(nulls->GetFields()->ToString(), QStringLiteral("{N=NULL}"));
}

TEST_F(DbaseCommandTest, XmlTravelsAsUtf8InABlob)
{
    const PureRef<YDbaseTransactionControl> transaction = Connection()->NewTransaction();
    const PureRef<YDbaseCommand> insert = PureNew<TDbaseCommand>(
        transaction.get(), QStringLiteral("INSERT INTO T (ID, CONTENT) VALUES (:Id, :Content)"), TDbaseCommandKind::Change);
    TXmlDocument document = TXmlDocument::Create();
    ASSERT_TRUE(document.LoadXml(QStringLiteral("<Document><Name>Žluťoučký kůň</Name></Document>")));
    // The second row holds a document without content. It is stored without an error and reads
    // back as an empty document, which tests as false.
    const struct
    {
        int Id;
        TXmlDocument Document;
    } rows[] = {{1, document}, {2, TXmlDocument()}};
    for (const auto& row : rows) {
        insert->ParamByName(QStringLiteral("Id"))->SetAsInteger(row.Id);
        insert->ParamByName(QStringLiteral("Content"))->SetAsXml(row.Document);
        insert->Execute();
    }
    const PureRef<YDbaseCommand> select = transaction->NewCommand(QStringLiteral("SELECT CONTENT FROM T ORDER BY ID"));
    // The text has letters outside ASCII, so comparing the whole XML would reveal a wrong encoding
    // on the way in or out.
    EXPECT_EQ(select->FieldByName(QStringLiteral("CONTENT"))->GetAsXml().Xml(), document.Xml());
    select->Next();
    EXPECT_FALSE(select->FieldByName(QStringLiteral("CONTENT"))->GetAsXml());

    // A string written by SQL goes around SetAsXml and leaves malformed XML in the second row.
    transaction->NewCommandOfKind(TDbaseCommandKind::Change, QStringLiteral("UPDATE T SET CONTENT = '<broken' WHERE ID = 2"));
    // Fetching the field succeeds; the text is parsed in GetAsXml, so that is where the error
    // comes from.
    const PureRef<YDbaseVariable> broken =
        transaction->ExecuteSql(QStringLiteral("SELECT CONTENT FROM T WHERE ID = 2"));
    EXPECT_THROW(broken->GetAsXml(), EXmlParseError);
}

TEST_F(DbaseCommandTest, BlobsTravelAsDataBuffers)
{
    const PureRef<YDbaseTransactionControl> transaction = Connection()->NewTransaction();
    const PureRef<YDbaseCommand> insert = PureNew<TDbaseCommand>(
        transaction.get(), QStringLiteral("INSERT INTO T (ID, CONTENT) VALUES (:Id, :Content)"), TDbaseCommandKind::Change);
    // 70000 bytes plus 4 make 70004, more than the 65535 bytes a single blob segment can hold, so
    // writing and reading must work in pieces. The explicit length 4 keeps the zero byte, at which
    // code treating the data as a C string would stop.
    const QByteArray bytes = QByteArray(70000, '\x7f') + QByteArray("\0end", 4);
    insert->ParamByName(QStringLiteral("Id"))->SetAsInteger(1);
    // The temporary reference ends with this statement, before Execute runs, so the parameter
    // itself must hold on to what it needs.
    insert->ParamByName(QStringLiteral("Content"))->SetAsData(PureNew<TPureData>(bytes).get());
    insert->Execute();
    insert->ParamByName(QStringLiteral("Id"))->SetAsInteger(2);
    // No buffer at all is a legal value and comes back as a null reference, checked at the end of
    // the test.
    insert->ParamByName(QStringLiteral("Content"))->SetAsData(nullptr);
    insert->Execute();
    const PureRef<YDbaseCommand> select = transaction->NewCommand(QStringLiteral("SELECT CONTENT FROM T ORDER BY ID"));
    const PureRef<YPureData> data = select->FieldByName(QStringLiteral("CONTENT"))->GetAsData();
    ASSERT_TRUE(data);
    EXPECT_EQ(QByteArray(data->GetBuffer(), data->GetSize()), bytes);
    select->Next();
    EXPECT_FALSE(select->FieldByName(QStringLiteral("CONTENT"))->GetAsData());
}

TEST_F(DbaseCommandTest, FieldsKeepTheirCommandAliveAndNameWhatIsMissing)
{
    const PureRef<YDbaseTransactionControl> transaction = Connection()->NewTransaction();
    // ExecuteSql returns just the field, and nothing here holds the command behind it. The value
    // can be read on the next line because the field keeps that command alive.
    const PureRef<YDbaseVariable> value = transaction->ExecuteSql(QStringLiteral("SELECT 'kept' AS K FROM RDB$DATABASE"));
    EXPECT_EQ(value->GetAsString(), QStringLiteral("kept"));
    const PureRef<YDbaseCommand> command = transaction->NewCommand(QStringLiteral("SELECT 1 AS ONE FROM RDB$DATABASE"));
    // A wrong field name raises an error that quotes the name, so that the message alone tells
    // which field was asked for.
    try {
        command->FieldByName(QStringLiteral("TWO"));
        FAIL() << "found a missing field";
    } catch (const EDbaseError& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("\"TWO\""))) << e.Message().toStdString();
    }
    EXPECT_THROW(command->ParamByName(QStringLiteral("Missing")), EDbaseError);
}

TEST_F(DbaseCommandTest, FieldsByNameFollowEachResultWhateverTheNameIsMadeOf)
{
    const PureRef<YDbaseTransactionControl> transaction = Connection()->NewTransaction();
    const PureRef<YDbaseCommand> command = transaction->NewCachedCommand(TestKey);
    command->SetSql(TDbaseCommandKind::Query, QStringLiteral("SELECT 1 AS A, 2 AS B FROM RDB$DATABASE"));
    command->Execute();
    EXPECT_EQ(command->FieldByName(QStringLiteral("B"))->GetAsInteger(), 2);
    // The same name in storage of its own, and in another letter case.
    const QString made = QString(u'B');
    EXPECT_EQ(command->FieldByName(made)->GetAsInteger(), 2);
    EXPECT_EQ(command->FieldByName(QStringLiteral("b"))->GetAsInteger(), 2);

    // Another result puts the name at another place.
    command->SetSql(TDbaseCommandKind::Query, QStringLiteral("SELECT 3 AS B, 4 AS A FROM RDB$DATABASE"));
    command->Execute();
    // B has moved from the second place to the first. A lookup that still used the position found
    // in the earlier result would return 4, the value of A.
    EXPECT_EQ(command->FieldByName(QStringLiteral("B"))->GetAsInteger(), 3);
    EXPECT_EQ(command->FieldByName(made)->GetAsInteger(), 3);
    EXPECT_THROW(command->FieldByName(QStringLiteral("C")), EDbaseError);
}

TEST_F(DbaseCommandTest, LiteralsChangeTheStatementText)
{
    const PureRef<YDbaseTransactionControl> transaction = Connection()->NewTransaction();
    transaction->NewCommandOfKind(TDbaseCommandKind::Change, QStringLiteral("INSERT INTO T (ID) VALUES (1)"));
    transaction->NewCommandOfKind(TDbaseCommandKind::Change, QStringLiteral("INSERT INTO T (ID) VALUES (2)"));
    const PureRef<YDbaseCommand> command = transaction->NewCachedCommand(TestKey);
    // The part in braces depends on the literal inside it. While Filter is unset the whole
    // condition drops out and both rows are counted; with a value the condition is ID > 1 and one
    // row is left.
    command->SetSql(TDbaseCommandKind::Query, QStringLiteral("SELECT COUNT(*) FROM T {WHERE #Filter}"));
    const PureRef<YDbaseSqlLiteral> filter = command->GetLiteral(QStringLiteral("Filter"));
    // Each count runs the command again, since a change to a literal takes effect with the next
    // execution. The same literal object stays usable across these runs.
    const auto count = [&] {
        command->Execute();
        return command->FieldByIndex(0)->GetAsInteger();
    };
    EXPECT_EQ(count(), 2);
    filter->SetRaw(QStringLiteral("ID > 1"));
    EXPECT_EQ(count(), 1);
    filter->Clear();
    EXPECT_EQ(count(), 2);
}

TEST_F(DbaseCommandTest, ParametersByNameFollowTheStatementAsPreparedNow)
{
    const PureRef<YDbaseTransactionControl> transaction = Connection()->NewTransaction();
    // The argument replaces both placeholders, so the rows are 1 with n1, 2 with n2 and 3 with n3.
    for (int id = 1; id <= 3; ++id)
        transaction->NewCommandOfKind(TDbaseCommandKind::Change,
                                      QStringLiteral("INSERT INTO T (ID, NAME) VALUES (%1, 'n%1')").arg(id));
    const PureRef<YDbaseCommand> command = transaction->NewCachedCommand(TestKey);
    // Executes with the parameters set so far and collects the first column of each record,
    // leaving the command at its end.
    const auto names = [&] {
        command->Execute();
        QStringList found;
        for (; !command->Eof(); command->Next())
            found << command->FieldByIndex(0)->GetAsString();
        return found;
    };
    command->SetSql(TDbaseCommandKind::Query, QStringLiteral("SELECT NAME FROM T WHERE ID = :Id"));
    command->ParamByName(QStringLiteral("Id"))->SetAsInteger(1);
    EXPECT_EQ(names(), QStringList{QStringLiteral("n1")});
    // Any letter case names the same parameter, asked again or not.
    command->ParamByName(QStringLiteral("ID"))->SetAsInteger(2);
    EXPECT_EQ(names(), QStringList{QStringLiteral("n2")});

    // A new text has parameters of its own, in other places.
    command->SetSql(TDbaseCommandKind::Query,
                    QStringLiteral("SELECT NAME FROM T WHERE NAME <> :Name AND ID >= :Id ORDER BY ID"));
    // Id was the first parameter and is now the second. With Id 2 and Name n3, row 1 fails on its
    // number and row 3 on its name, so n2 remains.
    command->ParamByName(QStringLiteral("Id"))->SetAsInteger(2);
    command->ParamByName(QStringLiteral("Name"))->SetAsString(QStringLiteral("n3"));
    EXPECT_EQ(names(), QStringList{QStringLiteral("n2")});

    // So has the text a literal changes.
    command->SetSql(TDbaseCommandKind::Query, QStringLiteral("SELECT NAME FROM T WHERE #Filter ID = :Id"));
    // The literal comes first, because the parameter Name is part of its text and cannot be found
    // until the literal is set.
    command->GetLiteral(QStringLiteral("Filter"))->SetRaw(QStringLiteral("NAME = :Name AND"));
    command->ParamByName(QStringLiteral("Name"))->SetAsString(QStringLiteral("n3"));
    command->ParamByName(QStringLiteral("Id"))->SetAsInteger(3);
    EXPECT_EQ(names(), QStringList{QStringLiteral("n3")});
    command->GetLiteral(QStringLiteral("Filter"))->Clear();
    command->ParamByName(QStringLiteral("Id"))->SetAsInteger(1);
    EXPECT_EQ(names(), QStringList{QStringLiteral("n1")});
    // Clearing the literal took the parameter Name out of the text, so asking for it is an error
    // again and not a leftover of the previous statement.
    EXPECT_THROW(command->ParamByName(QStringLiteral("Name")), EDbaseError);
}

} // namespace
