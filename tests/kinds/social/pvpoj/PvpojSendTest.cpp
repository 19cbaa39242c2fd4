/*
 * Loads a stored report for each kind into a new submission, sends it through the CsszGatewaySend
 * fixture and then checks both ends: the content that the gateway received and the state in which
 * the submission was left.
 */
#include "tests/kinds/social/CsszGatewaySend.h"
#include "tests/kinds/social/GoldenFiles.h"
#include "tests/kinds/social/pvpoj/PvpojTestPage.h"

#include <gtest/gtest.h>

// A premium report of 2016 and one of 2025 sent to the local ČSSZ gateway:
// envelope 1.2 around the report in its namespace; the gateway opens and
// verifies it and accepts the report.

namespace {

using PvpojSend = CsszGatewaySend;

} // namespace

TEST_F(PvpojSend, TheGatewayOpensAndAcceptsAReportOfEachPeriodInItsNamespace)
{
    struct TCase
    {
        PureRef<TKind> Kind;
        const char* Golden;
        const char* Root;
        const char* Sender;
        const char* Total;
    };
    // Both kinds are sent under the same class but differ in namespace, in the SENDER value and in
    // the element that holds the amount.
    const QList<TCase> cases = {
        {PvpojKind2016Instance(), "CSSZ_PVPOJ_2016-regular.xml",
         "<pvpoj xmlns=\"http://schemas.cssz.cz/POJ/PVPOJ2016\">", "<SENDER ISDSreport=\"XML+HTML\"/>",
         "<pojistneCelkem>12601</pojistneCelkem>"},
        {PvpojKind2025Instance(), "CSSZ_PVPOJ_2025-regular.xml",
         "<pvpoj xmlns=\"http://schemas.cssz.cz/POJ/PVPOJ2025\">", "<SENDER ISDSreport=\"3\"/>",
         "<pojistneUhrada>1689</pojistneUhrada>"},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Golden);
        const PureRef<TPvsSubmission> filing = TPvsSubmission::CreateNew(test.Kind.get());
        TXmlDocument report = TXmlDocument::Create();
        // An unreadable file ends the whole test here, before anything is sent.
        ASSERT_TRUE(report.LoadBytes(ReadGoldenFile(
            QStringLiteral(DOKALIS_SOURCE_ROOT "/tests/kinds/social/pvpoj/golden/") + QLatin1String(test.Golden))));
        filing->GetDocument()->LoadXml(report);

        Send(filing);

        // Asserted because last() must not be called on an empty list.
        ASSERT_FALSE(FGateway.Requests().isEmpty());
        EXPECT_EQ(FGateway.Requests().last().Class, QStringLiteral("CSSZ_PVPOJ"));
        const QByteArray content = FGateway.LastContent();
        // The parts are matched byte for byte, including quotes and attribute order.
        for (const char* part : {test.Root, test.Sender, test.Total})
            EXPECT_TRUE(content.contains(part)) << part << "\n" << content.constData();
        EXPECT_FALSE(content.contains("meta_")) << content.constData();
        // Reaching the final phase does not by itself show acceptance, so both are checked.
        EXPECT_EQ(filing->GetPhase(), TSubmissionPhase::Finished);
        EXPECT_TRUE(filing->GetAccepted());
    }
}
