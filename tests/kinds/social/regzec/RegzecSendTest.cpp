/*
 * Sends one registration through a scripted gateway and follows the answer to the printed receipt.
 * A golden file is loaded into a new submission, the fixture gets its replies, and Send runs the
 * exchange, so the script must be set before it. The request's content, the submission's phase,
 * the response object and the receipt file are then checked in turn.
 */
#include "kinds/social/regzec/TRegzecReceiptPage2026.h"
#include "kinds/social/regzec/TRegzecResponse2026.h"
#include "tests/kinds/social/CsszGatewaySend.h"
#include "tests/kinds/social/GoldenFiles.h"
#include "tests/kinds/social/regzec/RegzecTestForms.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

using RegzecSend = CsszGatewaySend;

} // namespace

// The golden registration sent to the local ČSSZ gateway, which accepts it
// and assigns identifiers: the envelope of type REGZEC25 carries the form
// numbered, in the namespace and without the program's marks, and the
// receipt names the employee with the identifiers of the answer.
TEST_F(RegzecSend, TheGatewaysIdentifiersReachTheReceipt)
{
    const PureRef<TPvsSubmission> filing = TPvsSubmission::CreateNew(RegzecKind2026Instance().get());
    TXmlDocument xml = TXmlDocument::Create();
    ASSERT_TRUE(xml.LoadBytes(ReadGoldenFile(
        QStringLiteral(DOKALIS_SOURCE_ROOT "/tests/kinds/social/regzec/golden/CSSZ_REGZEC_2026-periods.xml"))));
    filing->GetDocument()->LoadXml(xml);
    TTestGatewayReply answer;
    answer.Qualifier = QStringLiteral("response");
    // The identifier packs three values parted by semicolons. The third is read back below as
    // PpvIdentifier, and all three end up in cells of their own on the receipt.
    answer.Body = "<Message xmlns=\"urn:test:cssz:answer\"><Header/><Body><ProcessingResult><Details>"
                  "<Item sqnr=\"1\" result=\"OK\" identifier=\"9004011236;1234567890;202600000123\"/>"
                  "</Details></ProcessingResult></Body></Message>";
    TTestGatewayReply deleted;
    deleted.Function = QStringLiteral("delete");
    deleted.Qualifier = QStringLiteral("response");
    // The replies stand in the order of the exchange: a plain one, the one with the results, and
    // the one to the closing delete.
    FGateway.Script({TTestGatewayReply(), answer, deleted});

    Send(filing);

    ASSERT_FALSE(FGateway.Requests().isEmpty());
    EXPECT_EQ(FGateway.Requests().first().Class, QStringLiteral("CSSZ_REGZEC"));
    const QByteArray content = FGateway.LastContent();
    EXPECT_TRUE(content.contains(QStringLiteral("<REGZEC xmlns=\"%1\"").arg(RegzecNamespace()).toUtf8()))
        << content.constData();
    // The sqnr added here is the number by which the answer's Item refers to the form.
    EXPECT_TRUE(content.contains("<employee act=\"2\" dep=\"220\" dat=\"2026-04-30\" sqnr=\"1\">"))
        << content.constData();
    EXPECT_FALSE(content.contains("meta_")) << content.constData();
    EXPECT_EQ(filing->GetPhase(), TSubmissionPhase::Finished);
    EXPECT_TRUE(filing->GetAccepted());

    const TRegzecRegistrationList& registrations =
        filing->GetResponse()->AsObject<TRegzecResponse2026>()->Registrations();
    ASSERT_EQ(registrations.GetCount(), 1);
    EXPECT_EQ(registrations.Items(0).PpvIdentifier, u"202600000123");
    TRegzecReceiptPage2026 page;
    // The mode and the submission are set before WriteContent, and the file is read from disk only
    // after it.
    page.Mode = TReceiptMode::Print;
    page.Submission = filing;
    page.WriteContent();
    QFile file(page.Folder() + page.FileName());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(AnsiDecode(file.readAll())
                    .contains(QStringLiteral("<tr><td>Dvořák Jan&nbsp;&nbsp;&nbsp;&nbsp;</td><td>9004011236</td>"
                                             "<td>1234567890</td><td>202600000123</td></tr>")));
}
