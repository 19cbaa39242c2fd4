/*
 * Runs parsed scripts against a test database and checks which statements go to the conversion
 * object and which to the engine. TRecordingConversions only notes the names of the steps asked
 * for, so their order can be compared while the SQL really changes tables. The second test drives
 * the runner on a transaction it holds itself, to look at the state left by a failure.
 */
#include "DbaseScriptFixture.h"

#include "platform/IBError.h"

#include <QUuid>

TEST(DbaseScriptRunnerTest, PerformsToolStepsAndSendsTheRestToTheEngine)
{
    TTestDatabase database;
    // Tool steps are written in odd case here, yet the calls are recorded under one fixed
    // spelling. #NewDbaseGuid stands without quotes, so it must be replaced by a complete SQL
    // value. The ":I" in the block is a variable of the block and has to reach the engine
    // untouched.
    const PureRef<YDbaseScriptTokenList> tokens = ParseScript(QStringLiteral(
        "CREATE TABLE T (G VARCHAR(38), N INTEGER);\r\n"
        "commit;\r\n"
        "convertdatato5_00_092;\r\n"
        "INSERT INTO T (G, N) VALUES (#NewDbaseGuid, 1);\r\n"
        "LABEL 1.00.000;\r\n"
        "SET TERM ^ ;\r\n"
        "EXECUTE BLOCK AS DECLARE I INTEGER = 2; BEGIN INSERT INTO T (G, N) VALUES (#NewDbaseGuid, :I); END^\r\n"
        "SET TERM ; ^\r\n"
        "ENCRYPTISDSLOGIN; ConvertArchiveToDbase -- the last step\r\n;\r\n"
        "Commit;"));

    const PureRef<TRecordingConversions> calls = PureNew<TRecordingConversions>();
    database.RunScript(tokens.get(), 0, calls.get());
    EXPECT_EQ(Lines(calls->Calls), Lines({"ConvertDataTo5_00_092", "EncryptIsdsLogin", "ConvertArchiveToDbase"}));

    // A second run from the label gets a GUID of its own.
    calls->Calls.clear();
    // Starting at the label skips CREATE TABLE, which would fail on a table that exists, and the
    // first INSERT.
    database.RunScript(tokens.get(), tokens->IndexOfLabel(QStringLiteral("1.00.000")), calls.get());
    EXPECT_EQ(Lines(calls->Calls), Lines({"EncryptIsdsLogin", "ConvertArchiveToDbase"}));

    const PureRef<YDbaseTransactionControl> t = database.Connection->NewTransaction();
    const QList<QStringList> rows = QueryRows(t.get(), QStringLiteral("SELECT N, G FROM T ORDER BY N, G"));
    t->Commit();
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0][0], QStringLiteral("1"));
    EXPECT_FALSE(QUuid::fromString(rows[0][1]).isNull()) << rows[0][1].toStdString();
    // With GUID A from the first run and B from the second, the rows are (1, A), (2, A) and (2,
    // B). The order of A and B is random, so the test asks that A occurs exactly once among the
    // last two.
    const QStringList secondRun = {rows[1][1], rows[2][1]};
    EXPECT_TRUE(secondRun.contains(rows[0][1]));
    EXPECT_EQ(secondRun.count(rows[0][1]), 1);
}

TEST(DbaseScriptRunnerTest, StopsAtTheFirstFailingStatement)
{
    TTestDatabase database;
    // The table is created and committed in a run of its own, so the failing script below starts
    // with T in place.
    database.RunScript(ParseScript(QStringLiteral("CREATE TABLE T (N INTEGER); COMMIT;")).get(), 0,
                       PureNew<TRecordingConversions>().get());

    const PureRef<TRecordingConversions> calls = PureNew<TRecordingConversions>();
    const PureRef<YDbaseTransactionControl> t = database.Connection->NewTransaction();
    TDbaseScriptRunner runner(t, calls);
    EXPECT_THROW(runner.Run(ParseScript(QStringLiteral("INSERT INTO T VALUES (1); INSERT INTO MISSING VALUES (2); "
                                                       "EncryptIsdsLogin; INSERT INTO T VALUES (3); COMMIT;"))
                                .get(),
                            0),
                 EIBError);
    EXPECT_TRUE(calls->Calls.isEmpty());
    // The failure leaves the transaction open with the first INSERT still in it; ending it is left
    // to the caller. The value 3 is absent because nothing after the failing statement ran.
    EXPECT_EQ(QueryRows(t.get(), QStringLiteral("SELECT N FROM T")), QList<QStringList>{{"1"}});
    t->Rollback();
}
