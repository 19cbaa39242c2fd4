#include "tests/kinds/social/CsszGatewaySend.h"
#include "tests/kinds/social/pvpoj/PvpojTestPage.h"

#include <QFile>
#include <gtest/gtest.h>

// A premium report of 2016 sent to the local ČSSZ gateway: envelope 1.2
// around the report in its namespace; the gateway opens and verifies it and
// accepts the report.

namespace {

using PvpojSend = CsszGatewaySend;

} // namespace

TEST_F(PvpojSend, TheGatewayOpensAndAcceptsAReportInItsNamespace)
{
    const PureRef<TPvsSubmission> filing = TPvsSubmission::CreateNew(PvpojKind2016Instance().get());
    QFile golden(QStringLiteral(DOKALIS_SOURCE_ROOT "/tests/kinds/social/pvpoj/golden/CSSZ_PVPOJ_2016-regular.xml"));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    TXmlDocument report = TXmlDocument::Create();
    ASSERT_TRUE(report.LoadBytes(golden.readAll()));
    filing->GetDocument()->LoadXml(report);

    Send(filing);

    ASSERT_FALSE(FGateway.Requests().isEmpty());
    EXPECT_EQ(FGateway.Requests().first().Class, QStringLiteral("CSSZ_PVPOJ"));
    const QByteArray content = FGateway.LastContent();
    EXPECT_TRUE(content.contains("<pvpoj xmlns=\"http://schemas.cssz.cz/POJ/PVPOJ2016\">")) << content.constData();
    EXPECT_TRUE(content.contains("<pojistneCelkem>12601</pojistneCelkem>")) << content.constData();
    EXPECT_FALSE(content.contains("meta_")) << content.constData();
    EXPECT_EQ(filing->GetPhase(), TSubmissionPhase::Finished);
    EXPECT_TRUE(filing->GetAccepted());
}
