/*
 * Checks the counters and error notes that the program gathers about its own use. They are read
 * from the Statistics element of the settings, changed in memory, and then either written back to
 * the settings or turned into a record of numbered values. The first fixture needs only XML, while
 * the second adds a database, since the record also counts filings and companies. Both hand the
 * statistics a users manager and a connection whose state the record reports.
 */
#include "channels/certificates/TStoredCertificate.h"
#include "channels/inet/TInetConnection.h"
#include "shell/statistics/TApplicationStatistics.h"
#include "shell/users/TUsersManager.h"
#include "tests/shell/ShellDatabaseTest.h"
#include "tests/support/TestPki.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

TXmlNode SettingsRoot(TXmlDocument& document, const QString& xml)
{
    EXPECT_TRUE(document.LoadXml(xml));
    return document.DocumentElement();
}

// Id, kind name and text of each value, in the record's order.
QStringList RecordLines(const TStatisticalRecord& record)
{
    QStringList lines;
    for (const TStatisticalValue& value : record.Values()) {
        // Every kind other than a string is read as an integer.
        const QString text = value.Kind() == TStatisticalValueKind::svkString ? value.StringValue()
                                                                              : QString::number(value.IntegerValue());
        lines.append(QStringLiteral("%1 %2 %3").arg(value.Id()).arg(StatisticalValueKindName(value.Kind()), text));
    }
    return lines;
}

// Ties reading and writing together through FRoot: Statistics loads from it and Written stores
// into it, so a second object built on the same node stands for the next run of the program.
class StatisticsTest : public ::testing::Test
{
protected:
    PureRef<TApplicationStatistics> Statistics(const QString& xml = QStringLiteral("<DokalisSetup/>"))
    {
        FRoot = SettingsRoot(FDocument, xml);
        return PureNew<TApplicationStatistics>(FRoot, FUsers.get(), FConnection.get());
    }
    QString Written(TApplicationStatistics& statistics)
    {
        // Writing takes the place of an earlier Statistics element; writing the same values twice
        // gives the same text.
        statistics.WriteToXml(FRoot);
        return FRoot.SelectSingleNode(QStringLiteral("Statistics")).Xml();
    }

    TXmlDocument FDocument = TXmlDocument::Create();
    TXmlNode FRoot;
    const PureRef<TUsersManager> FUsers = PureNew<TUsersManager>();
    const PureRef<TInetConnection> FConnection = PureNew<TInetConnection>();
};

} // namespace

TEST_F(StatisticsTest, ErrorsBetweenReportsKeepTheFirstAndCountAll)
{
    const PureRef<TApplicationStatistics> statistics = Statistics();
    statistics->RecordErrorAt(QStringLiteral("EConvertError"), QStringLiteral("first"), QStringLiteral("Load"), 12);
    statistics->RecordError(QStringLiteral("EPureError"), QStringLiteral("second"));
    statistics->RecordErrorAt(QStringLiteral("EAbort"), QStringLiteral("third"), QStringLiteral("Save"), 7);
    statistics->RecordSubmissionError(QStringLiteral("MFDS_DPH"), QStringLiteral("refused"));
    statistics->RecordSubmissionError(QStringLiteral("CSSZ_PVPOJ"), QStringLiteral("later"));
    // All three errors are counted, yet the details stay those of the first one, with its
    // procedure and line. Submission errors have a counter and a first entry of their own.
    EXPECT_EQ(statistics->GetCount(StatisticsEvent::ErrorRecorded), 3);
    EXPECT_EQ(statistics->LastError().ExceptionClass, QStringLiteral("EConvertError"));
    EXPECT_EQ(statistics->LastError().Message, QStringLiteral("first"));
    EXPECT_EQ(statistics->LastError().Procedure, QStringLiteral("Load"));
    EXPECT_EQ(statistics->LastError().Line, 12);
    EXPECT_EQ(statistics->GetCount(StatisticsEvent::SendingError), 2);
    EXPECT_EQ(statistics->LastSubmissionError().KindId, QStringLiteral("MFDS_DPH"));

    // What the settings keep reads back the same in the next run.
    statistics->SetAcrobatVersion(TPureVersion::TryFromText(QStringLiteral("11.0.23.4"), QStringLiteral(".")).get());
    const QString written = Written(*statistics);
    // Number 16 is the counter of recorded errors, with the three from above.
    EXPECT_TRUE(written.contains(QStringLiteral("<Counter Id=\"16\" Value=\"3\"/>"))) << written.toStdString();
    EXPECT_TRUE(written.contains(QStringLiteral("<Acrobat Version=\"11.00.023.0004\"/>"))) << written.toStdString();
    // Reads the node that Written has just filled, not the empty settings the test began with.
    const PureRef<TApplicationStatistics> next = PureNew<TApplicationStatistics>(FRoot, FUsers.get(), FConnection.get());
    EXPECT_EQ(next->GetCount(StatisticsEvent::ErrorRecorded), 3);
    EXPECT_EQ(next->LastError().Message, QStringLiteral("first"));
    EXPECT_EQ(next->LastError().Line, 12);
    EXPECT_EQ(next->LastSubmissionError().Message, QStringLiteral("refused"));
    EXPECT_EQ(Written(*next), written);
}

TEST_F(StatisticsTest, LongTextsAreCutWithThreeDots)
{
    // kept is the number of letters left before the dots, or -1 where the text stays whole. The
    // dots count towards the limit, so any text longer than the limit less three is cut: with 200,
    // a text of 198 becomes 197 letters and three dots, while one of 197 stays as it is.
    const struct
    {
        int length;
        int limit;
        int kept;
    } cases[] = {{250, 200, 197}, {199, 200, 197}, {200, 200, 197}, {198, 200, 197}, {197, 200, -1},
                 {51, 50, 47},     {50, 50, 47},    {47, 50, -1},     {0, 100, -1}};
    for (const auto& item : cases) {
        SCOPED_TRACE(item.length);
        QString text;
        // Neighbouring letters differ, so a cut at the wrong place shows in the comparison.
        for (int i = 0; i < item.length; ++i)
            text += QChar(u'a' + i % 26);
        const QString cut = CutStatisticalText(text, item.limit);
        EXPECT_EQ(cut, item.kept < 0 ? text : QString(text.left(item.kept) + QStringLiteral("...")));
        EXPECT_LE(cut.size(), item.limit);
    }
}

TEST_F(StatisticsTest, SettingsWithoutStatisticsStartEmpty)
{
    const PureRef<TApplicationStatistics> statistics = Statistics(QStringLiteral("<DokalisSetup><Other/></DokalisSetup>"));
    EXPECT_EQ(statistics->GetCount(StatisticsEvent::MainWindowStarted), 0);
    EXPECT_TRUE(statistics->LastError().ExceptionClass.isEmpty());
    EXPECT_EQ(statistics->LastError().Line, 0);
    EXPECT_TRUE(statistics->LastSubmissionError().KindId.isEmpty());
    // Counters at zero are not written, and neither are empty error entries; only the empty list
    // remains.
    EXPECT_EQ(Written(*statistics), QStringLiteral("<Statistics><Counters/></Statistics>"));
    statistics->Count(StatisticsEvent::MainWindowStarted);
    statistics->Count(StatisticsEvent::MainWindowStarted);
    EXPECT_EQ(statistics->GetCount(StatisticsEvent::MainWindowStarted), 2);
}

TEST_F(StatisticsTest, SubtractKeepsWhatWasCountedAfterTheSnapshot)
{
    // Counter 1 starts at 4 and counter 9 at 2. The snapshot is taken with these values and one
    // error of each sort.
    const PureRef<TApplicationStatistics> statistics =
        Statistics(QStringLiteral("<DokalisSetup><Statistics><Counters><Counter Id=\"1\" Value=\"4\"/>"
                                  "<Counter Id=\"9\" Value=\"2\"/></Counters></Statistics></DokalisSetup>"));
    statistics->RecordError(QStringLiteral("EPureError"), QStringLiteral("reported"));
    statistics->RecordSubmissionError(QStringLiteral("MFDS_DPH"), QStringLiteral("reported"));
    const PureRef<YApplicationStatistics> snapshot = statistics->Clone();
    statistics->Count(StatisticsEvent::MainWindowStarted);
    statistics->Count(StatisticsEvent::NewFormFiled);
    statistics->RecordError(QStringLiteral("EAbort"), QStringLiteral("after"));
    statistics->Subtract(snapshot.get());
    // Five counted less the four in the snapshot leave 1. Counter 9 had 2 in both and drops to 0,
    // and the new form, unknown to the snapshot, keeps its 1.
    EXPECT_EQ(statistics->GetCount(StatisticsEvent::MainWindowStarted), 1);
    EXPECT_EQ(statistics->GetCount(StatisticsEvent::FormLoaded), 0);
    EXPECT_EQ(statistics->GetCount(StatisticsEvent::NewFormFiled), 1);
    // Errors are cleared, not subtracted: two recorded less one in the snapshot would leave 1, but
    // the count is 0 and the later error's text is gone too.
    EXPECT_EQ(statistics->GetCount(StatisticsEvent::ErrorRecorded), 0);
    EXPECT_EQ(statistics->GetCount(StatisticsEvent::SendingError), 0);
    EXPECT_TRUE(statistics->LastError().Message.isEmpty());
    EXPECT_TRUE(statistics->LastSubmissionError().Message.isEmpty());
    // The snapshot itself is untouched.
    EXPECT_EQ(snapshot->AsObject<TApplicationStatistics>()->GetCount(StatisticsEvent::MainWindowStarted), 4);
}

TEST_F(StatisticsTest, CountsFromAnyFileStayWithinTheIntegers)
{
    // The counter with the Id x is passed over and the line abc reads as 0, so odd settings do not
    // stop the loading.
    const PureRef<TApplicationStatistics> statistics = Statistics(QStringLiteral(
        "<DokalisSetup><Statistics><Counters><Counter Id=\"13\" Value=\"2147483647\"/><Counter Id=\"x\" Value=\"1\"/>"
        "<Counter Id=\"14\" Value=\"-2147483647\"/></Counters><Error Line=\"abc\"/></Statistics></DokalisSetup>"));
    const PureRef<YApplicationStatistics> snapshot = statistics->Clone();
    statistics->Count(StatisticsEvent::FormPrinted);
    // The counter stands at the largest 32-bit integer already and stays there instead of wrapping
    // round to a negative number.
    EXPECT_EQ(statistics->GetCount(StatisticsEvent::FormPrinted), 2147483647);
    EXPECT_EQ(statistics->LastError().Line, 0);
    // Without a settings node, users or a connection the statistics can still count and subtract.
    const PureRef<TApplicationStatistics> empty = PureNew<TApplicationStatistics>(TXmlNode(), nullptr, nullptr);
    empty->Count(StatisticsEvent::ReceiptPrinted);
    empty->Subtract(snapshot.get());
    // 0 less 2147483647 still fits. For the receipts, 1 less -2147483647 would be 2147483648, one
    // too many, so the result is held at the largest integer.
    EXPECT_EQ(empty->GetCount(StatisticsEvent::FormPrinted), -2147483647);
    EXPECT_EQ(empty->GetCount(StatisticsEvent::ReceiptPrinted), 2147483647);
}

namespace {

// Adds known filings, users and proxy settings to the database of the base class, so the numbers
// in the record can be foretold.
class StatisticalRecordTest : public ShellDatabaseTest
{
protected:
    void SetUp() override
    {
        // Comes first, because AddSubjects needs the connection that it sets up.
        ShellDatabaseTest::SetUp();
        // Storages 1, 2, 3, 1, 2 and 1: three in progress, two archived, one in the bin.
        AddSubjects({{QStringLiteral("Alfa"), 3}, {QStringLiteral("Beta"), 2}, {QStringLiteral("Gama"), 1}});
        FUsers->CreateDefaultUser();
        FUsers->Users().Add().SetName(QStringLiteral("Bára"));
        // The default user has index 0, so index 1 logs in the one just added, who has no
        // certificate yet.
        FUsers->Login(1);
        FConnection->Setup().Proxy.GetProtocol(TProxyProtocolKind::Http).Authentication = true;
    }

    // The transaction is committed before the record is read, so its values must not depend on an
    // open one.
    QStringList Record(TApplicationStatistics& statistics)
    {
        const PureRef<YDbaseTransactionControl> transaction = Connection()->NewTransaction();
        const std::unique_ptr<TStatisticalRecord> record = statistics.BuildStatisticalRecord(transaction.get());
        transaction->Commit();
        EXPECT_EQ(record->TableName(), QStringLiteral("DOKALIS"));
        return RecordLines(*record);
    }

    const PureRef<TUsersManager> FUsers = PureNew<TUsersManager>();
    const PureRef<TInetConnection> FConnection = PureNew<TInetConnection>();
};

} // namespace

TEST_F(StatisticalRecordTest, TheRecordTellsCountsStoragesCompaniesUsersAndSetup)
{
    TXmlDocument settings = TXmlDocument::Create();
    const TXmlNode root = SettingsRoot(
        settings, QStringLiteral("<DokalisSetup><Statistics><Counters><Counter Id=\"1\" Value=\"5\"/>"
                                 "<Counter Id=\"3\" Value=\"77\"/></Counters></Statistics></DokalisSetup>"));
    const PureRef<TApplicationStatistics> statistics = PureNew<TApplicationStatistics>(root, FUsers.get(), FConnection.get());
    // The class name has 61 letters and a limit of 50, so E, 46 more letters and the dots remain.
    // The message of 250 is cut to 197 letters and the dots.
    statistics->RecordErrorAt(QStringLiteral("E") + QString(60, u'x'), QString(250, u'm'), QString(), 0);
    statistics->RecordSubmissionError(QStringLiteral("MFDS_DPH"), QStringLiteral("Odmítnuto"));
    // In the record the version is one number: 11 times 1000000, plus 2 times 10000, plus 23,
    // which gives 11020023.
    statistics->SetAcrobatVersion(TPureVersion::TryFromText(QStringLiteral("11.2.23"), QStringLiteral(".")).get());

    const QStringList record = Record(*statistics);
    // The counters come first in the dictionary's order; storage 1's count
    // takes the place of the counter 3.
    QStringList counters = record.mid(0, 4);
    // Sorted as text, not by number, which puts 16 and 28 before 3 in the expected list.
    counters.sort();
    EXPECT_EQ(counters, (QStringList{QStringLiteral("1 Integer 5"), QStringLiteral("16 Integer 1"),
                                     QStringLiteral("28 Integer 1"), QStringLiteral("3 Integer 3")}));
    // From here on the order is fixed. Values 4 and 5 are storages 2 and 3, value 2 the three
    // companies, 6 the two users, 7 the missing certificate and 31 the proxy's authentication.
    EXPECT_EQ(record.mid(4), (QStringList{
                                 QStringLiteral("4 Integer 2"),
                                 QStringLiteral("5 Integer 1"),
                                 QStringLiteral("2 Integer 3"),
                                 QStringLiteral("6 Integer 2"),
                                 QStringLiteral("7 Integer 1"),
                                 QStringLiteral("17 String E") + QString(46, u'x') + QStringLiteral("..."),
                                 QStringLiteral("18 String ") + QString(197, u'm') + QStringLiteral("..."),
                                 QStringLiteral("29 String MFDS_DPH"),
                                 QStringLiteral("30 String Odmítnuto"),
                                 QStringLiteral("26 Integer 11020023"),
                                 QStringLiteral("31 Integer 1"),
                             }));
}

TEST_F(StatisticalRecordTest, TheLoggedUsersCertificateStateIsOneValue)
{
    // One object serves all the cases, so each record has to take the user's state at the time it
    // is built.
    const PureRef<TApplicationStatistics> statistics = PureNew<TApplicationStatistics>(TXmlNode(), FUsers.get(), FConnection.get());
    const struct
    {
        const char* name;
        const TTestIdentity* identity;
        const char* expected;
    } cases[] = {{"none", nullptr, "7 Integer 1"},
                 {"valid", &TTestPki::Instance().User(), "7 Integer 0"},
                 {"expired", &TTestPki::Instance().Expired(), "7 Integer 2"}};
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        // Without an identity the certificate stays empty, and the record treats that as having
        // none.
        const auto certificate = PureNew<TStoredCertificate>(TCertificatePurpose::Signature);
        if (item.identity)
            certificate->LoadFromFile(item.identity->Pkcs12File, TTestPki::Password());
        FUsers->GetLoggedUser()->SetSigningCertificate(certificate.get());
        const QStringList record = Record(*statistics);
        // The space in the pattern keeps 17 and the like out. Comparing with a list of one also
        // checks that the value appears just once.
        EXPECT_EQ(record.filter(QRegularExpression(QStringLiteral("^7 "))), QStringList{QString::fromLatin1(item.expected)});
    }
    FUsers->Logout();
    FConnection->Setup().Proxy.GetProtocol(TProxyProtocolKind::Http).Authentication = false;
    const QStringList record = Record(*statistics);
    // With nobody logged in the value is left out altogether, not given as 0, which would mean a
    // valid certificate.
    EXPECT_TRUE(record.filter(QRegularExpression(QStringLiteral("^7 "))).isEmpty());
    // The proxy's state is always the last value, and it is written even when authentication is
    // off.
    EXPECT_EQ(record.last(), QStringLiteral("31 Integer 0"));
}
