/*
 * Sends a 2009 certificate notice through the test gateway and checks its envelope class, signer
 * and content. The notice is loaded from XML, given the user's certificate as the new one and a
 * separately issued one as the previous, and then sent with a single password answer queued.
 */
#include "channels/data/TRequest.h"
#include "kinds/social/usrcert/TUsrCertDocument2009.h"
#include "kinds/social/usrcert/UsrCertKinds.h"
#include "tests/kinds/social/CsszGatewaySend.h"
#include "tests/kinds/social/FormsTestPage.h"

#include <gtest/gtest.h>

namespace {

using UsrCertSend = CsszGatewaySend;

} // namespace

// The notice travels in the envelope the user chose and is signed with the
// previous certificate it names, not with the logged-in user's; the file of
// that certificate is opened with the password the user gives then.
TEST_F(UsrCertSend, TheGatewayVerifiesTheSignatureOfThePreviousCertificate)
{
    TTestPki& pki = TTestPki::Instance();
    TTestCertificateSpec spec;
    spec.Subject = {{QStringLiteral("C"), QStringLiteral("CZ")},
                    {QStringLiteral("CN"), QStringLiteral("Jan Dřívější")}};
    // Issued apart from the login's certificate, so that comparing the signer's DER bytes tells
    // the two apart.
    const TTestIdentity& previous = pki.Issue(QStringLiteral("usrcert-previous"), spec);
    const PureRef<TStoredCertificate> reference = PureNew<TStoredCertificate>(TCertificatePurpose::Signature);
    reference->LoadFromFile(previous.Pkcs12File, TTestPki::Password());

    const PureRef<TPvsSubmission> filing = TPvsSubmission::CreateNew(UsrCertKind2009Instance().get());
    auto* notice = dynamic_cast<TUsrCertDocument2009*>(filing->GetDocument().get());
    ASSERT_TRUE(notice);
    TXmlDocument xml = TXmlDocument::Create();
    ASSERT_TRUE(xml.LoadXml(QStringLiteral("<usrcert version=\"2009.1\"><cert sqnr=\"1\" meta_ClassId=\"CSSZ_ONZ\">"
                                           "<emp sur=\"Dřívější\" fir=\"Jan\" bno=\"7801010019\"/>"
                                           "<comp dep=\"220\" vs=\"1234567890\"/><data/></cert></usrcert>")));
    // The load comes first because it brings the document with an empty data element; the two
    // setters then add the certificates to it.
    notice->LoadXml(xml);
    notice->SetCertificate(FLogin.User->Certificate.get());
    notice->SetSigningCertificate(reference.get());
    TTestPasswordQuery password({TTestPki::Password()});

    Send(filing);

    ASSERT_FALSE(FGateway.Requests().isEmpty());
    // The class comes from the meta_ClassId attribute of the loaded notice, here CSSZ_ONZ, and not
    // from a fixed name as in the 2015 form.
    EXPECT_EQ(FGateway.Requests().first().Class, QStringLiteral("CSSZ_ONZ"));
    EXPECT_EQ(FGateway.LastSigner(), FileBytes(previous.DerFile));
    EXPECT_EQ(password.Queries.size(), 1);
    const QByteArray content = FGateway.LastContent();
    EXPECT_TRUE(content.contains(QStringLiteral("<usrcert xmlns=\"%1\"").arg(SocialFormsTestNamespace).toUtf8()))
        << content.constData();
    EXPECT_TRUE(content.contains(FLogin.User->Certificate->ExportBase64().toLatin1()));
    // The attribute that chose the envelope and the signing reference both carry the meta_ prefix
    // and must not reach the gateway.
    EXPECT_FALSE(content.contains("meta_")) << content.constData();
    auto* request = dynamic_cast<TRequest*>(filing->GetRequest().get());
    ASSERT_TRUE(request);
    EXPECT_TRUE(request->SigningCertificate()->IsSameCertificate(reference.get()));
    EXPECT_TRUE(filing->GetAccepted());
}
