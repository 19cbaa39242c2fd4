/*
 * Sends 2015 certificate notices to a test gateway and checks who signed them, what arrived and
 * how often a password was asked for. The fixture issues a separate previous certificate and keeps
 * a reference to its PKCS#12 file, while the logged-in user's certificate serves as the new one.
 * Each test fills a notice, queues password answers, calls Send and then compares the gateway's
 * record with the filing's state. The answers have to be queued before Send, because the file is
 * opened during signing.
 */
#include "channels/certificates/CertificateNotice.h"
#include "channels/data/TDeliveredCertificate.h"
#include "channels/data/TRequest.h"
#include "kinds/social/usrcert/TUsrCertDocument2015.h"
#include "kinds/social/usrcert/UsrCertKinds.h"
#include "tests/kinds/social/CsszGatewaySend.h"
#include "tests/kinds/social/FormsTestPage.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

class UsrCert2015Send : public CsszGatewaySend
{
protected:
    void SetUp() override
    {
        CsszGatewaySend::SetUp();
        TTestCertificateSpec spec;
        spec.Subject = {{QStringLiteral("C"), QStringLiteral("CZ")},
                        {QStringLiteral("CN"), QStringLiteral("Jan Dřívější")}};
        // Only the address of the returned identity is kept, so it must stay alive inside the PKI
        // singleton while a test runs.
        FPrevious = &TTestPki::Instance().Issue(QStringLiteral("usrcert2015-previous"), spec);
        FReference = PureNew<TStoredCertificate>(TCertificatePurpose::Signature);
        // The password given here stays with the reference, which is how SaveToXml can later write
        // a Password element for the older notice.
        FReference->LoadFromFile(FPrevious->Pkcs12File, TTestPki::Password());
    }

    // Returns a reference into the filing, so the filing must outlive it. A document of another
    // type throws, since a gtest ASSERT cannot be used in a function that returns a value.
    static TUsrCertDocument2015& Notice(const PureRef<TPvsSubmission>& filing)
    {
        auto* notice = dynamic_cast<TUsrCertDocument2015*>(filing->GetDocument().get());
        if (!notice)
            throw EPureError(QStringLiteral("The filing holds no certificate notice of 2015."));
        return *notice;
    }

    const TTestIdentity* FPrevious = nullptr;
    PureRef<TStoredCertificate> FReference;
};

} // namespace

// The wizard's notice carries both certificates and is signed with the
// previous one, whose file opens with the password the user gives then.
TEST_F(UsrCert2015Send, TheWizardsNoticeIsSignedWithThePreviousCertificate)
{
    const PureRef<YPvsSubmission> created = CreateCertificateNotice(FReference.get(), FLogin.User->Certificate.get());
    // The cast gives null for any other submission type, and the assertion below stops the test
    // before Notice() dereferences it.
    const PureRef<TPvsSubmission> filing = PureRef<TPvsSubmission>(dynamic_cast<TPvsSubmission*>(created.get()));
    ASSERT_TRUE(filing);
    TUsrCertDocument2015& notice = Notice(filing);
    EXPECT_EQ(notice.Xml().DocumentElement().GetAttribute(QStringLiteral("version")), "2015.1");
    const PureRef<TDeliveredCertificate> shown = PureNew<TDeliveredCertificate>(TCertificatePurpose::Signature);
    // The same holder is loaded twice, so the new certificate must be checked before
    // LoadSigningCertificate replaces it with the previous one.
    notice.LoadCertificate(shown.get());
    EXPECT_TRUE(shown->IsSameCertificate(FLogin.User->Certificate.get()));
    notice.LoadSigningCertificate(shown.get());
    EXPECT_TRUE(shown->IsSameCertificate(FReference.get()));
    notice.Xml().AsNode().SelectSingleNode(QStringLiteral("usrcert/client"))
        .SetAttribute(QStringLiteral("bno"), QStringLiteral("7801010019"));
    TTestPasswordQuery password({TTestPki::Password()});

    Send(filing);

    ASSERT_FALSE(FGateway.Requests().isEmpty());
    EXPECT_EQ(FGateway.Requests().first().Class, QStringLiteral("CSSZ_USRCERT"));
    EXPECT_EQ(FGateway.LastSigner(), FileBytes(FPrevious->DerFile));
    EXPECT_EQ(password.Queries.size(), 1);
    const QByteArray content = FGateway.LastContent();
    EXPECT_TRUE(content.contains(QStringLiteral("<usrcert xmlns=\"%1\"").arg(SocialFormsTestNamespace).toUtf8()))
        << content.constData();
    EXPECT_TRUE(content.contains(FLogin.User->Certificate->ExportBase64().toLatin1()));
    // The signing reference is stored under a meta_ element, which must stay out of the signed
    // content.
    EXPECT_FALSE(content.contains("meta_")) << content.constData();
    auto* request = dynamic_cast<TRequest*>(filing->GetRequest().get());
    ASSERT_TRUE(request);
    EXPECT_TRUE(request->SigningCertificate()->IsSameCertificate(FReference.get()));
    EXPECT_TRUE(filing->GetAccepted());
}

// A notice saved by an older version carries the file's password in the
// reference: the file still opens only with the password the user gives,
// and without it nothing is sent.
TEST_F(UsrCert2015Send, AnOlderNoticesPasswordIsNeverUsed)
{
    struct TCase
    {
        const char* Name;
        // An empty optional stands for a cancelled prompt; a string is the password typed in.
        QList<std::optional<QString>> Answers;
        bool Sent;
    };
    const TCase cases[] = {
        {"the user gives it", {TTestPki::Password()}, true},
        {"the user cancels", {std::nullopt}, false},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Name);
        const PureRef<TPvsSubmission> filing = TPvsSubmission::CreateNew(UsrCertKind2015Instance().get());
        TUsrCertDocument2015& notice = Notice(filing);
        TXmlDocument xml = TXmlDocument::Create();
        ASSERT_TRUE(xml.LoadXml(QStringLiteral("<usrcert version=\"2015.1\"><client bno=\"7801010019\"/><certs>"
                                               "<cert sqnr=\"1\"><data/></cert></certs>"
                                               "<meta_SignCert><Private/></meta_SignCert></usrcert>")));
        // SaveToXml writes the reference with its password. The assertion that follows guards the
        // premise: without a Password element the case would prove nothing.
        FReference->SaveToXml(xml.AsNode().SelectSingleNode(QStringLiteral("usrcert/meta_SignCert/Private")));
        ASSERT_TRUE(xml.DocumentElement().Xml().contains(QStringLiteral("<Password")));
        notice.LoadXml(xml);
        // Set after LoadXml, because the loaded text brings an empty data element where the new
        // certificate belongs.
        notice.SetCertificate(FLogin.User->Certificate.get());
        // The gateway is shared by both cases and still holds the first case's request in the
        // second, so growth is tested rather than emptiness.
        const int before = static_cast<int>(FGateway.Requests().size());
        TTestPasswordQuery password(test.Answers);

        bool failed = false;
        try {
            Send(filing);
        } catch (const ECryptoError&) {
            failed = true;
        }

        EXPECT_EQ(failed, !test.Sent) << "a cancelled prompt fails the signing";
        ASSERT_EQ(password.Queries.size(), 1);
        EXPECT_TRUE(password.Queries.first().first.contains(QDir::toNativeSeparators(FReference->Location())))
            << "the prompt names the file: " << password.Queries.first().first.toStdString();
        EXPECT_EQ(static_cast<int>(FGateway.Requests().size()) > before, test.Sent);
        EXPECT_EQ(filing->GetAccepted(), test.Sent);
        const PureRef<TStoredCertificate> reference = PureNew<TStoredCertificate>(TCertificatePurpose::Signature);
        // Reading the reference and setting it again rewrites its element in the notice, and the
        // password from the loaded text must not survive that.
        notice.LoadSigningCertificateRef(reference.get());
        notice.SetSigningCertificate(reference.get());
        EXPECT_FALSE(notice.Xml().DocumentElement().Xml().contains(QStringLiteral("Password")))
            << "dropped at the next save";
    }
}
