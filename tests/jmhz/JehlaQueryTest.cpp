/*
 * Checks the query that asks the office how a submission is being processed, from the waiting rule
 * through the message and its answer to storage in the database. A scripted channel plays the
 * office: each Execute takes part in a handling whose states and answers come from Script, and the
 * payloads it receives are recorded. Clock, test-build flag and size limit are replaced through
 * seams, so no test waits or depends on the current time. The status tests read the inner XML
 * directly, while the storage tests go through a real database row and back.
 */
#include "channels/govtalk/GovTalkTypes.h"
#include "foundation/object/NullValues.h"
#include "jmhz/JehlaChannels.h"
#include "jmhz/JehlaQuery.h"
#include "jmhz/JehlaShipment.h"
#include "tests/jmhz/JehlaExchangeTestSupport.h"
#include "tests/jmhz/JehlaScriptedHandling.h"
#include "tests/jmhz/JehlaSubmissionFixture.h"

#include <gtest/gtest.h>
#include <QRegularExpression>
#include <QTimeZone>

#include <ctime>

namespace {

// Keeps the step messages as text for comparison. Signing and the data box login return null
// references, as the scripted exchanges here do not need their results.
class TRecordingCallbacks : public TPureObject, public virtual YJehlaMonitorCallbacks
{
    PURE_CLASS(TRecordingCallbacks, TPureObject, YJehlaMonitorCallbacks)
public:
    void StepBegin(int imageIndex, const QString& text) override
    {
        Steps.append(QStringLiteral("begin %1 %2").arg(imageIndex).arg(text));
    }
    void StepEnd(const QString& text) override { Steps.append(QStringLiteral("end ") + text); }
    PureRef<YPureObject> SignAndEncrypt(const TJehlaHandlingPayload&) override { return {}; }
    PureRef<YPureObject> GetDataBoxLogin() override { return {}; }

    QStringList Steps;
};

// Builds the inner answer. The spaces around code and name are deliberate input: the tests expect
// the trimmed values, such as 5 and "Zpracovává se".
QString StatusXml(const QString& protocols, const QString& code = QStringLiteral("5"))
{
    return QStringLiteral("<DZMHOdpoved xmlns=\"%1\"><stavMH><kod> %2 </kod><nazev> Zpracovává se </nazev></stavMH>"
                          "<protokoly>%3</protokoly></DZMHOdpoved>")
        .arg(JehlaTestStatusNamespace, code, protocols);
}

// The gateway's answer to a status query around the processing result.
QString GovTalkAnswer(const QString& processingResult, const QString& govTalkErrors = QString())
{
    return QString::fromUtf8(JehlaTestDzmhResponse(
        "<Message xmlns=\"urn:test:cssz\"><Body>" + processingResult.toUtf8() + "</Body></Message>", govTalkErrors));
}

// Packs the status as the office does, gzip inside Base64. The error attributes are present even
// with "OK", so an answer that succeeds also shows that they are ignored then.
QString PackedResult(const QByteArray& gzip, const QString& result = QStringLiteral("OK"))
{
    return QStringLiteral("<ProcessingResult result=\"%1\" errMsg=\"chyba\" errNumber=\"12\"><ProcessingResponse>%2"
                          "</ProcessingResponse></ProcessingResult>")
        .arg(result, QString::fromLatin1(gzip.toBase64()));
}

TXmlDocument Document(const QString& xml)
{
    TXmlDocument document = TXmlDocument::Create();
    EXPECT_TRUE(document.LoadXml(xml)) << xml.toStdString();
    return document;
}

const QString SubmissionId = QStringLiteral("0a1b2c3d-4e5f-6789-abcd-ef0123456789");

// The three functions capture their values, so the clock stands still however often it is asked.
// The default limit, 1 << 20, is the 1048576 bytes named in the message for an answer that is too
// large.
TJehlaQuerySeams Seams(QDateTime now, bool testBuild = false, qint64 limit = 1 << 20)
{
    return {[now] { return now; }, [testBuild] { return testBuild; }, [limit] { return limit; }};
}

// The machine's zone for the test: Prague, with its change of summer time.
class TPragueTime
{
public:
    // The old value is read by the initialisers, before the body overwrites it. FHadOld keeps an
    // unset variable apart from an empty one, so the destructor can restore either.
    TPragueTime() : FOld(qgetenv("TZ")), FHadOld(qEnvironmentVariableIsSet("TZ"))
    {
        qputenv("TZ", "Europe/Prague");
        tzset();
    }
    ~TPragueTime()
    {
        if (FHadOld)
            qputenv("TZ", FOld);
        else
            qunsetenv("TZ");
        // The C library keeps the zone it has read; this call makes it take up the restored value.
        tzset();
    }

private:
    const QByteArray FOld;
    const bool FHadOld;
};

// The QDateTime is made without a zone and so means local time. It is Prague time just while a
// TPragueTime exists; elsewhere the tests use it as a plain time value to compare for equality.
TDateTime PragueLocal(int month, int day, int hour, int minute)
{
    return QDateTimeToDateTime(QDateTime(QDate(2025, month, day), QTime(hour, minute)));
}

QDateTime Utc(int month, int day, int hour, int minute)
{
    return QDateTime(QDate(2025, month, day), QTime(hour, minute), QTimeZone::utc());
}

// The channel inside Query receives a pointer to Script. Script is therefore declared first, which
// makes it exist before Query is built and outlive it on destruction.
struct TQueryFixture
{
    TJehlaHandlingScript Script;
    PureRef<YJehlaQuery> Query;
    PureRef<TRecordingCallbacks> Callbacks = PureNew<TRecordingCallbacks>();

    explicit TQueryFixture(bool dataBox = false)
        : Query(TJehlaQuery::Create(TJehlaSeason::Create(3, 2025).get(),
                                    PureNew<TJehlaScriptedChannel>(&Script, dataBox).get(),
                                    QStringLiteral("Jednotné hlášení 3/2025 - Firma - dotaz"),
                                    QStringLiteral("1234567890")))
    {
    }
    // Gives the implementing class, needed for SetSeams and GetHandling, which the tests call on
    // the object and not through the interface.
    TJehlaQuery* Object() { return Query->AsObject<TJehlaQuery>(); }
};

TEST(JehlaQuery, WaitsSixtyFiveMinutesAfterTheLastAcceptedQueryUnlessATestBuild)
{
    // Must come before the table, whose local times are converted while it is being built.
    TPragueTime prague;
    struct TCase
    {
        const char* Name;
        TDateTime Last;
        QDateTime Now;
        bool TestBuild;
        QStringList Steps;
    };
    const QStringList sent;
    // The wait is 65 minutes; after 64 of them the message announces the one that is left.
    const QStringList waitOne = {QStringLiteral("begin 2 Dotaz na zpracování"),
                                 QStringLiteral("end systém úřadu vyžaduje před odesláním ještě 1 minut")};
    // In March Prague is an hour ahead of UTC: 10:00 there is 09:00 UTC, so 10:04 UTC is 64
    // minutes later and 10:05 UTC is 65. In the last row 23:58 to 01:02 UTC is 64 real minutes,
    // although the wall clocks read 01:58 and 02:02. A last time of 0 means never queried.
    const QList<TCase> cases = {
        {"64 minutes", PragueLocal(3, 10, 10, 0), Utc(3, 10, 10, 4), false, waitOne},
        {"65 minutes", PragueLocal(3, 10, 10, 0), Utc(3, 10, 10, 5), false, sent},
        {"a test build", PragueLocal(3, 10, 10, 0), Utc(3, 10, 9, 1), true, sent},
        {"never queried", 0, Utc(3, 10, 9, 1), false, sent},
        // 01:58 summer time is 23:58 UTC; 02:05 winter time an hour of
        // wall clock later is 01:05 UTC, 67 real minutes on.
        {"67 real minutes over the autumn change", PragueLocal(10, 26, 1, 58), Utc(10, 26, 1, 5), false, sent},
        {"64 real minutes over the autumn change", PragueLocal(10, 26, 1, 58), Utc(10, 26, 1, 2), false, waitOne},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TQueryFixture fixture;
        fixture.Object()->SetSeams(Seams(c.Now, c.TestBuild));
        fixture.Query->Reset(c.Last);
        fixture.Script.Steps = {{TJehlaHandlingState::SentUnconfirmed}};
        fixture.Query->Execute(fixture.Callbacks.get(), nullptr);
        EXPECT_EQ(fixture.Callbacks->Steps, c.Steps);
        // When the wait applies, nothing reaches the channel and the query stays ready for a later
        // try. Otherwise exactly one payload goes out and no step is reported by the query itself.
        EXPECT_EQ(fixture.Script.Payloads.size(), c.Steps.isEmpty() ? 1 : 0);
        EXPECT_EQ(fixture.Query->GetState(),
                  c.Steps.isEmpty() ? TJehlaQueryState::Processing : TJehlaQueryState::ReadyToQuery);
        // Sending alone does not move the time: after SentUnconfirmed the earlier value still
        // stands, so an unconfirmed query does not start a new wait.
        EXPECT_EQ(fixture.Query->GetLastQueryTime(), c.Last);
    }
}

TEST(JehlaQuery, OnceSentTheExchangeGoesOnWithoutTheWaitAndTakesTheSentTime)
{
    TQueryFixture fixture;
    const TDateTime sentTime = PragueLocal(3, 10, 10, 30);
    fixture.Object()->SetSeams(Seams(Utc(3, 10, 9, 0), false));
    // Three calls of Execute use up these three steps in order, within one handling.
    fixture.Script.Steps = {{TJehlaHandlingState::SentUnconfirmed, sentTime},
                            {TJehlaHandlingState::Processing, sentTime},
                            {TJehlaHandlingState::Done, sentTime,
                             GovTalkAnswer(PackedResult(JehlaTestGzip(StatusXml(QString()).toUtf8())))}};
    fixture.Query->Execute(fixture.Callbacks.get(), nullptr);
    // The first step already supplies sentTime, but the query is still unconfirmed, so the time
    // stays 0. It is taken over with the Processing step.
    EXPECT_EQ(fixture.Query->GetLastQueryTime(), 0);
    fixture.Query->Execute(fixture.Callbacks.get(), nullptr);
    EXPECT_EQ(fixture.Query->GetLastQueryTime(), sentTime);
    fixture.Query->Execute(fixture.Callbacks.get(), nullptr);
    // No waiting message appeared, even though the second call had recorded a new last query time
    // before the third one.
    EXPECT_TRUE(fixture.Callbacks->Steps.isEmpty());
    EXPECT_EQ(fixture.Script.Subjects,
              QStringList({QStringLiteral("dotazu"), QStringLiteral("dotazu"), QStringLiteral("dotazu")}));
    EXPECT_EQ(fixture.Query->GetState(), TJehlaQueryState::Done);
    EXPECT_EQ(fixture.Query->GetStatus()->GetState()->ToString(), QStringLiteral("<Processing(5): \"Zpracovává se\">"));
    // Once the query is done, another Execute does not reach the channel: the number of recorded
    // subjects stays at 3.
    fixture.Query->Execute(fixture.Callbacks.get(), nullptr);
    EXPECT_EQ(fixture.Script.Subjects.size(), 3);
}

// Separates the changing part of a message from the fixed one. The GUID stands in a comment that
// is the root's last child; it is returned through guid and removed, so the rest can be compared
// literally. Working on a clone leaves the caller's document whole.
QString Canonical(const TXmlDocument& document, QString& guid)
{
    TXmlDocument copy = document.Clone();
    const TXmlNode comment = copy.DocumentElement().LastChild();
    EXPECT_EQ(comment.NodeType(), TXmlNodeType::Comment);
    guid = comment.Text();
    copy.DocumentElement().RemoveChild(comment);
    return copy.DocumentElement().Xml();
}

TEST(JehlaQuery, MessageCarriesTheSeasonOrTheSubmissionIdentifierAndANewGuid)
{
    const PureRef<YJehlaSeason> season = TJehlaSeason::Create(3, 2025);
    QString firstGuid;
    QString secondGuid;
    // Without a submission identifier the message names the period by month and year.
    EXPECT_EQ(Canonical(BuildJehlaDzmhMessage(QStringLiteral("1234567890"), QString(), season.get()), firstGuid),
              QStringLiteral("<DZMH xmlns=\"%1\" verze=\"2025.0\"><variabilniSymbol>1234567890</variabilniSymbol>"
                             "<mesic>3</mesic><rok>2025</rok></DZMH>")
                  .arg(JehlaTestStatusNamespace));
    // Given both, the identifier replaces month and year, and its letters are written in upper
    // case.
    EXPECT_EQ(Canonical(BuildJehlaDzmhMessage(QStringLiteral("1234567890"), SubmissionId, season.get()), secondGuid),
              QStringLiteral("<DZMH xmlns=\"%1\" verze=\"2025.0\"><variabilniSymbol>1234567890</variabilniSymbol>"
                             "<idPodani>0A1B2C3D-4E5F-6789-ABCD-EF0123456789</idPodani></DZMH>")
                  .arg(JehlaTestStatusNamespace));
    const QRegularExpression upperGuid(QStringLiteral("^[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}$"));
    EXPECT_TRUE(upperGuid.match(firstGuid).hasMatch()) << firstGuid.toStdString();
    // Two messages must not share a GUID, even for the same season and variable symbol.
    EXPECT_NE(firstGuid, secondGuid);

    TQueryFixture fixture;
    fixture.Object()->SetSeams(Seams(Utc(3, 10, 9, 0), true));
    // The second half sends a query through Execute, to check the payload that the channel really
    // receives.
    fixture.Script.Steps = {{TJehlaHandlingState::SentUnconfirmed}};
    fixture.Query->Execute(fixture.Callbacks.get(), nullptr);
    // Fatal, because the next line takes the element at index 0.
    ASSERT_EQ(fixture.Script.Payloads.size(), 1);
    const TJehlaHandlingPayload& payload = fixture.Script.Payloads[0];
    EXPECT_EQ(payload.FormCode, QStringLiteral("DZMH25"));
    EXPECT_EQ(payload.VariableSymbol, QStringLiteral("1234567890"));
    EXPECT_EQ(payload.Title, QStringLiteral("Jednotné hlášení 3/2025 - Firma - dotaz"));
    EXPECT_EQ(payload.FileStem, QStringLiteral("Dotaz"));
    QString guid;
    EXPECT_TRUE(Canonical(payload.Document, guid).contains(QStringLiteral("<mesic>3</mesic><rok>2025</rok>")));
}

TEST(JehlaQuery, EveryUnpackingErrorRaisesItsServerFailureAndRenewsTheHandling)
{
    const QByteArray status = StatusXml(QString()).toUtf8();
    // A gzip stream ends with four bytes of CRC and four of size, so the eighth byte from the end
    // is the first of the CRC. XOR with a value other than zero is certain to change it, while the
    // compressed data stay intact.
    QByteArray wrongCrc = JehlaTestGzip(status);
    wrongCrc[wrongCrc.size() - 8] = static_cast<char>(wrongCrc[wrongCrc.size() - 8] ^ 0x5A);
    struct TCase
    {
        const char* Name;
        QString Answer;
        QString Text;
        QString Detail;
    };
    // The rows follow the unpacking from the outside in. The result must be exactly "OK": "ok"
    // counts as an error and yields errMsg and errNumber as "chyba (12)". The oversized answer
    // inflates to over 2097152 bytes against a limit of 1048576. Empty Text in the last row means
    // that just the raising is checked: a GovTalk error wins over a packed result that could be
    // read.
    const QList<TCase> cases = {
        {"result ok in lower case", GovTalkAnswer(PackedResult(JehlaTestGzip(status), QStringLiteral("ok"))),
         QStringLiteral("Server úřadu vrátil neočekávanou chybu v odpovědi DZMH."), QStringLiteral("chyba (12)")},
        {"no message body", GovTalkAnswer(QString()).replace(QStringLiteral("<Body></Body>"), QString()),
         QStringLiteral("Server úřadu nedpověděl správně v odpovědi DZMH."),
         QStringLiteral("Parsing DZMH answer failed. Missing element GovTalkMessage/Body/Message/Body in response.")},
        {"bad Base64",
         GovTalkAnswer(QStringLiteral("<ProcessingResult result=\"OK\"><ProcessingResponse>*!*</ProcessingResponse>"
                                      "</ProcessingResult>")),
         QStringLiteral("Při dekomprimaci odpovědi DZMH došlo k chybě."), QStringLiteral("EPureError: ")},
        {"a wrong CRC", GovTalkAnswer(PackedResult(wrongCrc)),
         QStringLiteral("Při dekomprimaci odpovědi DZMH došlo k chybě."),
         QStringLiteral("EPureError: CRC or size inconsistency occurred during GZIP decompression.")},
        {"over the cap", GovTalkAnswer(PackedResult(JehlaTestGzip(QByteArray(2 << 20, ' ') + status))),
         QStringLiteral("Při dekomprimaci odpovědi DZMH došlo k chybě."),
         QStringLiteral("EPureError: The answer inflates to more than 1048576 bytes.")},
        {"not XML", GovTalkAnswer(PackedResult(JehlaTestGzip("<DZMHOdpoved>"))),
         QStringLiteral("Nelze načíst data odpovědi DZMH."), QStringLiteral("Parsing XML error: ")},
        {"a GovTalk error",
         GovTalkAnswer(PackedResult(JehlaTestGzip(status)),
                       QStringLiteral("<Error><RaisedBy>Gateway</RaisedBy><Number>1001</Number><Type>fatal</Type>"
                                      "<Text>Chyba</Text></Error>")),
         QString(), QString()},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TQueryFixture fixture;
        fixture.Object()->SetSeams(Seams(Utc(3, 10, 9, 0), true));
        fixture.Script.Steps = {{TJehlaHandlingState::Done, PragueLocal(3, 10, 10, 0), c.Answer}};
        // Taken before Execute and held to the end, so the comparison below is made with a living
        // object whose address cannot have been reused.
        const PureRef<YJehlaHandling> first = fixture.Object()->GetHandling();
        try {
            fixture.Query->Execute(fixture.Callbacks.get(), nullptr);
            // Not fatal, so the checks after the catch still run and show what state the query was
            // left in.
            ADD_FAILURE() << "no error";
        } catch (const EJehlaOperationError& error) {
            const PureRef<YJehlaOperationError> operationError = error.GetError();
            if (!c.Text.isEmpty()) {
                // Compares the beginning alone, since a server failure may have further advice
                // after its own sentence.
                EXPECT_TRUE(operationError->GetText().startsWith(c.Text)) << operationError->GetText().toStdString();
                EXPECT_TRUE(operationError->GetDetails()->Join(QStringLiteral("\n")).contains(c.Detail))
                    << operationError->GetDetails()->Join(QStringLiteral("\n")).toStdString();
            }
        }
        // One handling was made for the query and a second after the failure, so the next Execute
        // can start afresh.
        EXPECT_EQ(fixture.Script.Created, 2);
        EXPECT_FALSE(fixture.Object()->GetHandling()->IsSameObject(first.get()));
        EXPECT_FALSE(fixture.Query->GetStatus());
    }
}

// Puts each error as "code kind text" and joins them with "|", so one string shows count, order
// and content. A missing code prints as NULL, which keeps it apart from a real number.
QString Errors(YJehlaProcessingErrorList* errors)
{
    QStringList lines;
    for (int i = 0; i < errors->GetCount(); ++i) {
        const PureRef<YJehlaProcessingError> error = errors->GetError(i);
        lines.append(QStringLiteral("%1 %2 %3")
                         .arg(error->GetCode() == NullInteger ? QStringLiteral("NULL") : QString::number(error->GetCode()),
                              JehlaName(error->GetKind()), error->GetText()));
    }
    return lines.join(u'|');
}

// Empty arguments still produce their elements, so a test describes a missing value as an empty
// element and not as an absent one.
QString Error(const QString& part, const QString& form, const QString& code, const QString& description)
{
    return QStringLiteral("<chyba><castPodani>%1</castPodani><idFormulare>%2</idFormulare><kod>%3</kod>"
                          "<popis>%4</popis></chyba>")
        .arg(part, form, code, description);
}

TEST(JehlaProcessingStatus, ErrorsGoToTheirFormsWithTheirPermeability)
{
    // The identifier is surrounded by a line break and spaces, and must be found all the same. Of
    // the seven errors, the second repeats code 10 for form F1 and is dropped in favour of the
    // first. The "JINE" error has code 10 too but belongs to no known part, so it goes to the
    // whole protocol. The last one, empty throughout, appears nowhere.
    const QString protocol =
        QStringLiteral("<protokol><idKonkretnihoPodani>\n  %1 </idKonkretnihoPodani><kod>4</kod><nazev>Částečně"
                       "</nazev><chybySeznam>%2</chybySeznam></protokol>")
            .arg(SubmissionId,
                 Error(QStringLiteral("FORM"), QStringLiteral("F1"), QStringLiteral("10"),
                       QStringLiteral("(PROPUSTNOST: PROPUSTNÁ) Chybí datum")) +
                     Error(QStringLiteral("FORM"), QStringLiteral("F1"), QStringLiteral("10"),
                           QStringLiteral("Znovu")) +
                     Error(QStringLiteral("FORM"), QStringLiteral("F1"), QStringLiteral("11"),
                           QStringLiteral("(Propustnost: nepropustná) Špatné číslo")) +
                     Error(QStringLiteral("pvpoj"), QString(), QStringLiteral("12"), QString()) +
                     Error(QStringLiteral("JINE"), QString(), QStringLiteral("10"), QStringLiteral("Celkem")) +
                     Error(QStringLiteral("SOUHRN"), QString(), QStringLiteral("x"), QStringLiteral("Souhrn")) +
                     Error(QString(), QString(), QString(), QString()));
    const PureRef<YJehlaProcessingStatus> status = PureNew<TJehlaProcessingStatus>(Document(StatusXml(protocol)));
    // The beginning of an identifier is not enough; the whole must match.
    EXPECT_FALSE(status->HasProtocol(QStringLiteral("0a1b2c3d")));
    // Quotes and path operators in the argument must be compared as text and not change the
    // search.
    EXPECT_FALSE(status->HasProtocol(QStringLiteral("\"] | //*[\"")));
    ASSERT_TRUE(status->HasProtocol(SubmissionId));
    const PureRef<YJehlaProcessingProtocol> found = status->GetProtocol(SubmissionId);
    EXPECT_EQ(found->GetState()->GetCode(), TJehlaProcessingStateCode::PartialAccepted);
    EXPECT_EQ(Errors(found->GetErrors().get()), QStringLiteral("10 Unknown Celkem"));
    const PureRef<YJehlaComponentReportList> reports = found->GetComponentReports();
    // Reports come in the order in which their parts first appear: form F1, then "pvpoj" as
    // Ensurance, then "SOUHRN" as Summary.
    ASSERT_EQ(reports->GetCount(), 3);
    EXPECT_EQ(reports->GetReport(0)->GetLocator()->GetKey(), QStringLiteral("Employment+F1"));
    // The permeability prefix is read regardless of letter case and cut from the text, leaving
    // "Chybí datum" and "Špatné číslo".
    EXPECT_EQ(Errors(reports->GetReport(0)->GetErrors().get()),
              QStringLiteral("10 Permeable Chybí datum|11 Impermeable Špatné číslo"));
    // One impermeable error is enough to reject the form, although its other error is permeable.
    EXPECT_EQ(reports->GetReport(0)->GetResult(), TJehlaComponentResult::Rejected);
    EXPECT_EQ(reports->GetReport(0)->GetText(),
              QStringLiteral("Formulář byl úřadem <b>zamítnut</b> pro nepropustné chyby v údajích"));
    EXPECT_EQ(reports->GetReport(1)->GetLocator()->GetKey(), QStringLiteral("Ensurance"));
    // An empty description is replaced by a sentence built from the code, here 12.
    EXPECT_EQ(Errors(reports->GetReport(1)->GetErrors().get()),
              QStringLiteral("12 Unknown Chyba 12 - systém úřadu nevrátil popis"));
    // An error of unknown permeability does not reject: the result is partial acceptance.
    EXPECT_EQ(reports->GetReport(1)->GetResult(), TJehlaComponentResult::PartiallyAccepted);
    EXPECT_EQ(reports->GetReport(2)->GetLocator()->GetKey(), QStringLiteral("Summary"));
    // The code "x" is no number, so it becomes NullInteger and the error itself is kept.
    EXPECT_EQ(Errors(reports->GetReport(2)->GetErrors().get()), QStringLiteral("NULL Unknown Souhrn"));
}

TEST(JehlaProcessingStatus, AStateCodeThatIsNoIntegerFailsWhenRead)
{
    // Made outside the EXPECT_THROW, so an exception from the constructor would fail the test. The
    // code is converted when GetState is called.
    const PureRef<YJehlaProcessingStatus> status =
        PureNew<TJehlaProcessingStatus>(Document(StatusXml(QString(), QStringLiteral("pět"))));
    EXPECT_THROW(status->GetState(), EConvertError);
    EXPECT_THROW(TJehlaProcessingStatus::CreateFromData("<nic")->GetState(), EConvertError);
}

class JehlaQueryStorageTest : public JehlaSubmissionTest
{
protected:
    // Returns a null reference when the category has no row for the submission, so callers have to
    // check before use. The transaction is committed after loading, before the object is handed
    // out.
    PureRef<YJehlaQuery> Load(const QString& category)
    {
        const PureRef<YDbaseTransactionControl> transaction = NewTransaction();
        const PureRef<YPureObject> object = JehlaStorer()->LoadFirst(FSubmissionId, category, transaction.get());
        transaction->Commit();
        return object ? object->As<YJehlaQuery>() : PureRef<YJehlaQuery>();
    }

    // Writes the metadata and data straight into the table, bypassing the query's own Store. This
    // allows rows in states that would otherwise take a whole exchange to reach.
    int StoreRow(const QString& category, const QString& metadata, const QByteArray& data)
    {
        const PureRef<YDbaseTransactionControl> transaction = NewTransaction();
        const int id = JehlaStorer()->Store(NullInteger, FSubmissionId, category, 0, TJehlaQuery::StaticClassName(),
                                            PureNew<TStringTreeNodeList>(metadata).get(),
                                            DataOfByteArray(data).get(), transaction.get());
        transaction->Commit();
        return id;
    }
};

TEST_F(JehlaQueryStorageTest, AQueryStoresItsEightItemsAndComesBackWithItsAnswer)
{
    const PureRef<YJehlaQuery> query =
        TJehlaQuery::Create(TJehlaSeason::Create(3, 2025).get(), JehlaApepChannel().get(),
                            QStringLiteral("Jednotné hlášení 3/2025 - Firma - dotaz"), QStringLiteral("1234567890"));
    // The name serves as the category of the stored row, which is how the SELECT below finds it.
    query->SetName(JehlaCurrentQueryCategory);
    query->Reset(PragueLocal(3, 10, 10, 0));
    {
        const PureRef<YDbaseTransactionControl> transaction = NewTransaction();
        query->Store(FSubmissionId, 0, transaction.get());
        transaction->Commit();
    }
    const QList<QStringList> rows =
        Rows(QStringLiteral("SELECT Metadata, OCTET_LENGTH(Data), ClassName FROM Files WHERE Category = 'CurrentQuery'"));
    ASSERT_EQ(rows.size(), 1);
    const PureRef<YStringTreeNodeList> tree = PureNew<TStringTreeNodeList>();
    tree->Parse(rows[0][0]);
    // Item 0 is the submission identifier, empty here because the query goes by season. Item 4
    // holds the time given to Reset and item 5 tells whether the exchange has been started.
    // Positions matter: the rows written by hand below rely on the same order.
    EXPECT_EQ(JehlaStoredItem(tree.get(), 0), QString());
    EXPECT_EQ(JehlaStoredItem(tree.get(), 1), QStringLiteral("3/2025"));
    EXPECT_EQ(JehlaStoredItem(tree.get(), 2), QStringLiteral("1234567890"));
    EXPECT_EQ(JehlaStoredItem(tree.get(), 3), QStringLiteral("APEP"));
    EXPECT_FALSE(JehlaStoredItem(tree.get(), 4).isEmpty());
    EXPECT_EQ(JehlaStoredItem(tree.get(), 5), QStringLiteral("no"));
    EXPECT_EQ(JehlaStoredItem(tree.get(), 7), QStringLiteral("Jednotné hlášení 3/2025 - Firma - dotaz"));
    // The data column is for the answer; a query that has none stores zero bytes.
    EXPECT_EQ(rows[0][1], QStringLiteral("0"));
    EXPECT_EQ(rows[0][2], QStringLiteral("TJehlaQuery"));

    const PureRef<YJehlaQuery> loaded = Load(JehlaCurrentQueryCategory);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->GetName(), JehlaCurrentQueryCategory);
    EXPECT_EQ(loaded->GetLastQueryTime(), PragueLocal(3, 10, 10, 0));
    EXPECT_EQ(loaded->GetState(), TJehlaQueryState::ReadyToQuery);
    EXPECT_FALSE(loaded->GetStatus());

    const QString answer = StatusXml(QString());
    // Same item order, separated by "|": no identifier, season 3/2025, channel ISDS, started. With
    // an answer in the data, loading gives a status at once and the state is Completing, not Done.
    StoreRow(JehlaPreviousQueryCategory, QStringLiteral("|3/2025|1|ISDS||yes||T"), answer.toUtf8());
    const PureRef<YJehlaQuery> previous = Load(JehlaPreviousQueryCategory);
    ASSERT_TRUE(previous->GetStatus());
    EXPECT_EQ(previous->GetStatus()->GetState()->GetCode(), TJehlaProcessingStateCode::Processing);
    EXPECT_EQ(previous->GetState(), TJehlaQueryState::Completing);
}

TEST_F(JehlaQueryStorageTest, RestoredRowsWithEmptyDataFollowTheirStartedFlagAndMaySkipTheSeason)
{
    // The two rows differ in the started flag alone. With no data, "yes" resumes as Processing and
    // "no" as ReadyToQuery. The season is left empty, which loading must accept.
    StoreRow(JehlaCurrentQueryCategory, QStringLiteral("ABC||1|APEP||yes||T"), QByteArray());
    StoreRow(JehlaPreviousQueryCategory, QStringLiteral("ABC||1|APEP||no||T"), QByteArray());
    const PureRef<YJehlaQuery> started = Load(JehlaCurrentQueryCategory);
    EXPECT_EQ(started->GetState(), TJehlaQueryState::Processing);
    EXPECT_EQ(Load(JehlaPreviousQueryCategory)->GetState(), TJehlaQueryState::ReadyToQuery);

    TJehlaHandlingPayload payload;
    // Called directly, so the message can be checked without any exchange. The missing season does
    // no harm, as the identifier "ABC" takes its place in the message.
    started->AsObject<TJehlaQuery>()->PreparePayload(payload);
    QString guid;
    EXPECT_TRUE(Canonical(payload.Document, guid).contains(QStringLiteral("<idPodani>ABC</idPodani></DZMH>")));
}

} // namespace
