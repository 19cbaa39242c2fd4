/*
 * Runs a shipment, and then the query about it, against the test bench, once over the gateway and
 * once through a data box. A test first scripts what the other side answers, then builds the
 * exchange from a generated report, lets RunToTheEnd drive it to its final state and reads what it
 * holds. In the gateway test the shipment has to finish first, because the identifier it reports
 * is written into the answer scripted for the query. Both exchanges of a test share the fixture's
 * bench, so requests recorded for the shipment are still there when the query runs.
 */
#include "jmhz/JehlaChannels.h"
#include "jmhz/JehlaDocument.h"
#include "jmhz/JehlaQuery.h"
#include "jmhz/JehlaShipment.h"
#include "tests/jmhz/JehlaExchangeTestSupport.h"
#include "tests/support/JehlaReportGenerator.h"

#include <gtest/gtest.h>

namespace {

const QString AuthorityGuid = QStringLiteral("0f8fad5b-d9cb-469f-a165-70867728950e");

PureRef<YJehlaDocument> Report()
{
    TXmlDocument xml = TXmlDocument::Create();
    // A failed load is only recorded here and the code goes on, since a fatal assertion cannot be
    // used in a function that returns a value.
    EXPECT_TRUE(xml.LoadUtf8(GenerateJehlaReport(TJehlaTestReport())));
    return TJehlaDocument::Create(xml);
}

// Sets only the two fields that name the kind of message; a test fills in Comment and Body where
// the reply has to carry a result.
TTestGatewayReply Reply(const QString& function, const QString& qualifier)
{
    TTestGatewayReply reply;
    reply.Function = function;
    reply.Qualifier = qualifier;
    return reply;
}

// The form a protocol names: the first of the generated report.
const QString FirstForm = JehlaTestFormId(0);

class JehlaSending : public ::testing::Test
{
protected:
    void SetUp() override { FCallbacks->Login = TJehlaExchangeBench::CompanyLogin(); }

    // Executes until the exchange is done, at most some steps.
    template <class T>
    void RunToTheEnd(T* object, const std::function<bool()>& done)
    {
        // The condition is asked before each step, so a finished exchange is not executed again,
        // and one that never finishes ends after five steps instead of hanging the test.
        for (int step = 0; step < 5 && !done(); ++step)
            object->Execute(FCallbacks.get(), nullptr);
        // A failure here leaves only this helper and the test body goes on, so the tests still
        // assert the protocol before they use it.
        ASSERT_TRUE(done());
    }

    PureRef<YJehlaQuery> NewQuery(YJehlaChannel* channel, YJehlaDocument* report)
    {
        return TJehlaQuery::Create(report->GetSeason().get(), channel, report->GetTitle(QStringLiteral("dotaz")),
                                   report->GetVariableSymbol());
    }

    TJehlaExchangeBench FBench;
    const PureRef<TTestJehlaCallbacks> FCallbacks = PureNew<TTestJehlaCallbacks>();
};

TEST_F(JehlaSending, AShipmentOverTheGatewayGetsItsProtocolAndTheQueryFindsItByTheCorrelationId)
{
    const PureRef<YJehlaDocument> report = Report();
    const PureRef<YJehlaShipment> shipment =
        TJehlaShipment::Create(0, JehlaApepChannel().get(), report.get(), JehlaShipmentCapacity);
    TTestGatewayReply response = Reply(QStringLiteral("submit"), QStringLiteral("response"));
    response.Comment = TestJehlaProtocolComment(QStringLiteral("Podání bylo přijato"), AuthorityGuid);
    response.Body = TestCsszResultBody({});
    // The exchange consumes three replies in this order: the acknowledgement, the response with
    // the result, and the answer to the deletion.
    FBench.Gateway().Script({Reply(QStringLiteral("submit"), QStringLiteral("acknowledgement")), response,
                             Reply(QStringLiteral("delete"), QStringLiteral("response"))});
    RunToTheEnd(shipment.get(), [&] { return shipment->GetHandlingState() == TJehlaHandlingState::Done; });
    ASSERT_TRUE(shipment->GetProtocol());
    EXPECT_FALSE(shipment->GetProtocol()->IsRejected());
    EXPECT_TRUE(shipment->GetProtocol()->HasOutcome()) << shipment->GetProtocol()->GetXmlText().left(600).toStdString();
    const QString identifier = shipment->GetSubmissionIdentifier();
    EXPECT_FALSE(identifier.isEmpty());
    EXPECT_EQ(FBench.Gateway().Requests().value(0).RecordKind, QStringLiteral("JMHZ25"));

    const PureRef<YJehlaQuery> query = NewQuery(JehlaApepChannel().get(), report.get());
    TTestGatewayReply answer = Reply(QStringLiteral("submit"), QStringLiteral("response"));
    // The answer names the identifier taken from the shipment, with state 4, expected below as
    // PartialAccepted, and one error placed on the first form, which must come back as the single
    // component report.
    answer.Body = JehlaTestDzmhBody(JehlaTestStatusAnswer(
        {{identifier, QStringLiteral("4"), QStringLiteral("Přijato s chybami"),
          QStringLiteral("<chyba><castPodani>FORM</castPodani><idFormulare>%1</idFormulare><kod>7</kod><popis>"
                         "(Propustnost: propustná) Opravte</popis></chyba>")
              .arg(FirstForm)}}));
    FBench.Gateway().Script({Reply(QStringLiteral("submit"), QStringLiteral("acknowledgement")), answer,
                             Reply(QStringLiteral("delete"), QStringLiteral("response"))});
    RunToTheEnd(query.get(), [&] { return query->GetState() == TJehlaQueryState::Done; });
    // The shipment's requests come earlier in the same record, so the query's has to be looked up
    // from the end.
    EXPECT_EQ(FBench.Gateway().Requests().last().Class, QStringLiteral("CSSZ_DZMH"));
    const PureRef<YJehlaProcessingProtocol> protocol = query->GetStatus()->GetProtocol(identifier);
    ASSERT_TRUE(protocol);
    EXPECT_EQ(protocol->GetState()->GetCode(), TJehlaProcessingStateCode::PartialAccepted);
    ASSERT_EQ(protocol->GetComponentReports()->GetCount(), 1);
    EXPECT_EQ(protocol->GetComponentReports()->GetReport(0)->GetLocator()->GetId(), FirstForm);
    EXPECT_NE(query->GetLastQueryTime(), 0);
}

TEST_F(JehlaSending, AShipmentThroughADataBoxGetsItsProtocolAndTheQueryItsAnswer)
{
    // One script serves both exchanges: the protocol answers the shipment and the status answer,
    // which names the same identifier, answers the query.
    FBench.Isds().SetScript(JehlaAuthorityAnswers(
        JehlaAcceptedProtocol(AuthorityGuid,
                              "<Item sqnr=\"" + FirstForm.toUtf8() + "\" identifier=\"111;222\"/>"),
        JehlaTestStatusAnswer({{AuthorityGuid}}, QStringLiteral("1"))));

    const PureRef<YJehlaDocument> report = Report();
    const PureRef<YJehlaShipment> shipment =
        TJehlaShipment::Create(0, JehlaIsdsChannel().get(), report.get(), JehlaShipmentCapacity);
    RunToTheEnd(shipment.get(), [&] { return shipment->GetHandlingState() == TJehlaHandlingState::Done; });
    ASSERT_TRUE(shipment->GetProtocol());
    EXPECT_EQ(shipment->GetSubmissionIdentifier(), AuthorityGuid);
    const PureRef<YJehlaEmploymentIdentificationList> identifications =
        shipment->GetProtocol()->GetEmploymentIdentifications();
    ASSERT_EQ(identifications->GetCount(), 1);
    // The identifier "111;222" is split at the semicolon, and the second part is the one expected
    // here.
    EXPECT_EQ(identifications->GetIdentification(0)->GetIdPpv(), QStringLiteral("222"));

    const PureRef<YJehlaQuery> query = NewQuery(JehlaIsdsChannel().get(), report.get());
    RunToTheEnd(query.get(), [&] { return query->GetState() == TJehlaQueryState::Done; });
    EXPECT_EQ(query->GetStatus()->GetState()->GetCode(), TJehlaProcessingStateCode::Complete);
    EXPECT_TRUE(query->GetStatus()->HasProtocol(AuthorityGuid));
}

} // namespace
