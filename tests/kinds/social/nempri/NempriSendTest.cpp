#include "tests/kinds/social/CsszGatewaySend.h"
#include "tests/kinds/social/nempri/NempriTestPage.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

using NempriSend = CsszGatewaySend;

} // namespace

// The three forms of the golden filing sent to the local ČSSZ gateway: the
// envelope of type NEMPRI17 carries them numbered, in the namespace and
// without the program's marks, and the gateway accepts the filing.
TEST_F(NempriSend, TheGatewayAcceptsTheEnvelopeOfAThreeFormFiling)
{
    const PureRef<TPvsSubmission> filing = TPvsSubmission::CreateNew(NempriTestKind().get());
    QFile golden(QStringLiteral(DOKALIS_SOURCE_ROOT "/tests/kinds/social/nempri/golden/CSSZ_NEMPRI_2017-three.xml"));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    TXmlDocument xml = TXmlDocument::Create();
    ASSERT_TRUE(xml.LoadBytes(golden.readAll()));
    filing->GetDocument()->LoadXml(xml);

    Send(filing);

    ASSERT_FALSE(FGateway.Requests().isEmpty());
    EXPECT_EQ(FGateway.Requests().first().Class, QStringLiteral("CSSZ_NEM_PRI"));
    const QByteArray content = FGateway.LastContent();
    EXPECT_TRUE(content.contains(QStringLiteral("<NEMPRI xmlns=\"%1\"").arg(NempriTestNamespace).toUtf8()))
        << content.constData();
    for (const char* number :
         {"<datovaVeta poradoveCislo=\"1\">", "<datovaVeta poradoveCislo=\"2\">", "<datovaVeta poradoveCislo=\"3\">"})
        EXPECT_TRUE(content.contains(number)) << number;
    EXPECT_FALSE(content.contains("meta_")) << content.constData();
    EXPECT_EQ(filing->GetPhase(), TSubmissionPhase::Finished);
    EXPECT_TRUE(filing->GetAccepted());
}
