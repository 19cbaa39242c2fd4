/*
 * Checks how a filing's request and response are written as XML, read back and kept through the
 * database. The first tests drive a request, a delivered certificate and a response on their own,
 * with XML built by the helpers Xml and Reply and a certificate loaded from the test PKI. The
 * later ones go through RegisterChannels, which fills process-wide services, so they set those
 * services back to empty at their end. The last test joins the parts: a submission prepares a
 * request, takes two replies, is saved in one transaction and loaded again in another.
 */
#include "channels/RegisterChannels.h"
#include "channels/data/TRequest.h"
#include "channels/data/TResponse.h"
#include "channels/govtalk/TGovTalkRequest.h"
#include "channels/govtalk/TGovTalkResponse.h"
#include "database/TDbase.h"
#include "foundation/xml/MsXml.h"
#include "store/TPvsSubmission.h"
#include "store/TSubject.h"
#include "tests/channels/ChannelsTestSupport.h"
#include "tests/database/DbaseScriptFixture.h"
#include "tests/store/TTestSubjectsManager.h"
#include "tests/store/TestKinds.h"

#include <gtest/gtest.h>

namespace {

// Each call loads the PKCS#12 file into a new object. Results of two calls can be compared by
// exported text or serial number, but not by pointer.
PureRef<TStoredCertificate> UserCertificate()
{
    PureRef<TStoredCertificate> certificate = PureNew<TStoredCertificate>(TCertificatePurpose::Signature);
    certificate->LoadFromFile(TTestPki::Instance().User().Pkcs12File, TTestPki::Password());
    return certificate;
}

// A parse error is recorded with EXPECT because the ASSERT macros return without a value and
// cannot stand in a function that returns one. The caller therefore goes on with the document
// after a failure.
TXmlDocument Xml(const QString& text)
{
    TXmlDocument document = TXmlDocument::Create();
    EXPECT_TRUE(document.LoadXml(text)) << text.toStdString();
    return document;
}

// Both arguments are pasted into the envelope as raw XML. The rest must be well-formed siblings of
// Header, such as GovTalkDetails and Body, or empty for a bare reply.
PureRef<TGovTalkResponse> Reply(const QString& qualifier, const QString& rest)
{
    PureRef<TGovTalkResponse> reply = PureNew<TGovTalkResponse>();
    reply->LoadFromText(QStringLiteral("<GovTalkMessage xmlns=\"http://www.govtalk.gov.uk/CM/envelope\"><Header>"
                                       "<MessageDetails><Qualifier>") +
                        qualifier +
                        QStringLiteral("</Qualifier><Function>submit</Function><CorrelationID>T-1</CorrelationID>"
                                       "</MessageDetails></Header>") +
                        rest + QStringLiteral("</GovTalkMessage>"));
    return reply;
}

TEST(RequestTest, TheXmlOfEachWayOfAuthorization)
{
    const PureRef<TRequest> request = PureNew<TRequest>();
    EXPECT_FALSE(request->IsAssigned());
    EXPECT_FALSE(request->IsModified());
    EXPECT_EQ(request->AuthMethod(), TGovTalkAuthMethod::None);

    request->SetVersion(PureNew<TPureVersion>(6, 10, 200, 7));
    request->SetAuthMethod(TGovTalkAuthMethod::SenderId);
    request->SetSenderId(QStringLiteral("ABC123"));
    // The login certificate is set although the method is SenderId. Its absence from the XML below
    // shows that the method, not the data at hand, decides which credential is written.
    request->LoginCertificate()->AssignFrom(UserCertificate().get(), 1);
    request->AssignSigningCertificate(UserCertificate().get());
    request->MarkAssigned();
    EXPECT_TRUE(request->IsModified());
    const TXmlDocument document = request->WriteToDocument();
    // Writing the document is what clears the modified flag, so a caller must ask IsModified
    // before it writes.
    EXPECT_FALSE(request->IsModified());
    const TXmlNode root = document.DocumentElement();
    EXPECT_EQ(root.NodeName(), QStringLiteral("Request"));
    // The fourth part is padded to four digits in the XML, 7 becoming 0007, and is read back below
    // as the plain number 7.
    EXPECT_EQ(root.SelectSingleNode(QStringLiteral("Application/@Version")).Text(), QStringLiteral("6.10.200.0007"));
    EXPECT_EQ(root.SelectSingleNode(QStringLiteral("Authorization/@Method")).Text(), QStringLiteral("SenderId"));
    EXPECT_EQ(XmlGetText(root, QStringLiteral("Authorization/SenderId")), QStringLiteral("ABC123"));
    EXPECT_FALSE(root.SelectSingleNode(QStringLiteral("Authorization/Certificate")));
    EXPECT_EQ(XmlGetText(root, QStringLiteral("Certificate[@Purpose='Signature']")), UserCertificate()->ExportBase64());
    EXPECT_FALSE(root.SelectSingleNode(QStringLiteral("Isds")));

    // The sender id is still set on the request, but under this method only the certificate goes
    // below Authorization.
    request->SetAuthMethod(TGovTalkAuthMethod::Certificate);
    // With no parties set the Isds element was left out above. One non-empty value is enough for
    // all four attributes to be written, the empty ones included.
    request->SetIsdsParties({QStringLiteral("abc7def"), QString(), QString(), QString()});
    const TXmlNode withCertificate = request->WriteToDocument().DocumentElement();
    EXPECT_FALSE(withCertificate.SelectSingleNode(QStringLiteral("Authorization/SenderId")));
    EXPECT_EQ(XmlGetText(withCertificate, QStringLiteral("Authorization/Certificate[@Purpose='Authorization']")),
              UserCertificate()->ExportBase64());
    const TXmlNode isds = withCertificate.SelectSingleNode(QStringLiteral("Isds"));
    // Stops the test here, since the next checks read from this node.
    ASSERT_TRUE(isds);
    EXPECT_EQ(isds.Attributes().size(), 4);
    EXPECT_EQ(isds.GetAttribute(QStringLiteral("SenderId")), QStringLiteral("abc7def"));

    const PureRef<TRequest> read = PureNew<TRequest>();
    read->LoadFromData(withCertificate);
    // Loading marks the request as assigned but not as modified, so a stored request that was only
    // read does not look changed.
    EXPECT_TRUE(read->IsAssigned());
    EXPECT_FALSE(read->IsModified());
    EXPECT_EQ(read->Version()->FormatVersion(QStringLiteral("%d.%d.%d.%d")), QStringLiteral("6.10.200.7"));
    EXPECT_EQ(read->AuthMethod(), TGovTalkAuthMethod::Certificate);
    EXPECT_EQ(read->LoginCertificate()->GetSerialNumber(), QStringLiteral("00C3A1B2D4E5F60718"));
    EXPECT_EQ(read->SigningCertificate()->GetSubjectName().GetCommonName(), QStringLiteral("Jan Novák"));
    EXPECT_EQ(read->IsdsParties().SenderId, QStringLiteral("abc7def"));
    EXPECT_EQ(read->IsdsParties().RecipientName, QString());
}

TEST(RequestTest, OlderAndEmptyStoredRequests)
{
    const PureRef<TRequest> request = PureNew<TRequest>();
    // The older form has no Authorization element: SenderId stands directly under Request, and the
    // method is derived from it. A two-part version is accepted, 5.1 giving the minor number 1,
    // and a Certificate element without text gives an empty certificate instead of an error.
    request->LoadFromData(Xml(QStringLiteral("<Request><Application Version=\"5.1\"/><SenderId>OLD-9</SenderId>"
                                             "<Certificate Purpose=\"Signature\"/></Request>"))
                              .DocumentElement());
    EXPECT_TRUE(request->IsAssigned());
    EXPECT_EQ(request->AuthMethod(), TGovTalkAuthMethod::SenderId);
    EXPECT_EQ(request->SenderId(), QStringLiteral("OLD-9"));
    EXPECT_TRUE(request->SigningCertificate()->IsEmpty());
    EXPECT_EQ(request->Version()->GetMinor(), 1);

    // A root without child elements counts as no request, even with text in it. The same object is
    // loaded again on purpose of the check: the version 5.1 and the sender id OLD-9 from above
    // must be gone, not merely left unset.
    for (const QString& text : {QStringLiteral("<Request/>"), QStringLiteral("<Request>text</Request>")}) {
        request->LoadFromData(Xml(text).DocumentElement());
        EXPECT_FALSE(request->IsAssigned()) << text.toStdString();
        EXPECT_FALSE(request->IsModified());
        EXPECT_FALSE(request->Version());
        EXPECT_TRUE(request->SenderId().isEmpty());
    }
    // A null node is accepted like an empty root and leaves the request unassigned.
    request->LoadFromData(TXmlNode());
    EXPECT_FALSE(request->IsAssigned());

    // An unknown method name is an error; it is not read as None.
    EXPECT_THROW(request->LoadFromData(
                     Xml(QStringLiteral("<Request><Authorization Method=\"Heslo\"/></Request>")).DocumentElement()),
                 EConvertError);

    request->SetSenderId(QStringLiteral("X"));
    request->MarkAssigned();
    // Clearing counts as a change, so the request ends up unassigned yet modified. The method
    // afterwards is SenderId, whereas a newly created request starts with None.
    request->Clear();
    EXPECT_FALSE(request->IsAssigned());
    EXPECT_TRUE(request->IsModified());
    EXPECT_TRUE(request->SenderId().isEmpty());
    EXPECT_EQ(request->AuthMethod(), TGovTalkAuthMethod::SenderId);
}

TEST(DeliveredCertificateTest, SharedOrCopiedThroughBase64)
{
    const PureRef<TStoredCertificate> source = UserCertificate();
    const PureRef<TDeliveredCertificate> shared = PureNew<TDeliveredCertificate>(TCertificatePurpose::Signature);
    // With 1 as the second argument both sides hold the same certificate object, and the private
    // key stays reachable through it.
    shared->AssignFrom(source.get(), 1);
    EXPECT_EQ(shared->GetCertificate().get(), source->GetCertificate().get());
    EXPECT_TRUE(shared->HasPrivateKey());

    const PureRef<TDeliveredCertificate> copied = PureNew<TDeliveredCertificate>(TCertificatePurpose::Signature);
    // With 0 the certificate passes through its Base64 text. The result is a separate object with
    // the same certificate but without the private key.
    copied->AssignFrom(source.get(), 0);
    EXPECT_NE(copied->GetCertificate().get(), source->GetCertificate().get());
    EXPECT_FALSE(copied->HasPrivateKey());
    EXPECT_TRUE(copied->IsSameCertificate(source.get()));
    // Emptying the source must not touch the copy, which still gives its serial number.
    source->Clear();
    EXPECT_EQ(copied->GetSerialNumber(), QStringLiteral("00C3A1B2D4E5F60718"));

    // The source is empty by now, so assigning it empties the copy too. The descriptive getters
    // then return empty values, while GetCertificate throws because it has nothing to return.
    copied->AssignFrom(source.get(), 0);
    EXPECT_TRUE(copied->IsEmpty());
    EXPECT_TRUE(copied->GetSubjectName().Names().isEmpty());
    EXPECT_EQ(copied->GetSerialNumber(), QString());
    EXPECT_THROW(copied->GetCertificate(), ECryptoError);

    // The element already holds text. Saving an empty certificate blanks that element and does not
    // add a second one beside it.
    TXmlDocument document =
        Xml(QStringLiteral("<Request><Certificate Purpose=\"Signature\">x</Certificate></Request>"));
    copied->SaveToXml(document.DocumentElement());
    EXPECT_EQ(document.Xml(), QStringLiteral("<Request><Certificate Purpose=\"Signature\"/></Request>\n"));
    // Line breaks and spaces alone count as no certificate, so an indented empty element loads
    // without an error.
    copied->LoadFromXml(
        Xml(QStringLiteral("<R><Certificate Purpose=\"Signature\">\r\n  </Certificate></R>")).DocumentElement());
    EXPECT_TRUE(copied->IsEmpty());
    // Any other text has to yield a certificate; when it does not, loading throws and does not
    // fall back to an empty one.
    EXPECT_THROW(
        copied->LoadFromXml(
            Xml(QStringLiteral("<R><Certificate Purpose=\"Signature\">QUJD</Certificate></R>")).DocumentElement()),
        ECryptoApiError);
}

TEST(ResponseTest, TheReplysErrorsAndBodyAreKept)
{
    const PureRef<TResponse> response = PureNew<TResponse>();
    EXPECT_FALSE(response->HasContent());
    EXPECT_FALSE(response->IsModified());
    // The root element exists even before any reply was loaded, so callers need no null check on
    // it.
    EXPECT_EQ(response->GetRoot().NodeName(), QStringLiteral("Response"));

    response->LoadFromGovTalk(Reply(QStringLiteral("response"),
                                    QStringLiteral("<GovTalkDetails><GovTalkErrors><Error><Number>3001</Number></Error>"
                                                   "<Error><Number>3000</Number></Error></GovTalkErrors>"
                                                   "</GovTalkDetails><Body><Protokol>přijato</Protokol></Body>"))
                                  .get());
    EXPECT_TRUE(response->IsModified());
    EXPECT_EQ(response->GovTalkErrors().GetCount(), 2);
    // The error code stays 0 although the reply lists 3001 and 3000; the listed errors are reached
    // through GovTalkErrors.
    EXPECT_EQ(response->GetErrorCode(), 0);
    EXPECT_EQ(response->GetBody().Text(), QStringLiteral("přijato"));
    // Only the errors and the body are kept, in this order and directly under the root. The
    // envelope's header and the GovTalkDetails wrapper are dropped.
    QStringList children;
    for (const TXmlNode& child : response->GetRoot().ChildNodes())
        children.append(child.LocalName());
    EXPECT_EQ(children, (QStringList{QStringLiteral("GovTalkErrors"), QStringLiteral("Body")}));

    // Stored and loaded again, as a filing keeps it.
    const TXmlDocument stored = Xml(response->GetDocument().Xml());
    // GetDocument has cleared the modified flag, as writing does for a request.
    EXPECT_FALSE(response->IsModified());
    const PureRef<TResponse> loaded = PureNew<TResponse>();
    loaded->LoadFromElement(stored.DocumentElement());
    EXPECT_FALSE(loaded->IsModified());
    // The order of the errors survives storage: 3001 is at index 0 and 3000 at index 1.
    EXPECT_EQ(loaded->GovTalkErrors().GetItem(1).Number, 3000);
    // A null node brings the response back to an empty Response root and drops the errors loaded
    // before.
    loaded->LoadFromElement(TXmlNode());
    EXPECT_EQ(loaded->GovTalkErrors().GetCount(), 0);
    EXPECT_EQ(loaded->GetRoot().NodeName(), QStringLiteral("Response"));
    EXPECT_FALSE(loaded->HasContent());

    // A reply without errors and body leaves an empty root, still modified.
    response->LoadFromGovTalk(Reply(QStringLiteral("acknowledgement"), QString()).get());
    EXPECT_FALSE(response->HasContent());
    EXPECT_TRUE(response->IsModified());
    EXPECT_EQ(response->GovTalkErrors().GetCount(), 0);
    EXPECT_FALSE(response->GetBody());

    // Called only to clear the modified flag, so that the check below proves that Reset sets it.
    response->GetDocument();
    response->Reset();
    EXPECT_TRUE(response->IsModified());
}

TEST(ChannelRegistrationTest, TheLoggedInUsersCertificateSignsRequests)
{
    TestFolder data;
    RegisterChannels(data.Path());
    EXPECT_EQ(CertificateStoresFolderService.Get()(), data.File(QStringLiteral("CertificateStores")));
    const PureRef<YRequest> request = ChannelServices.Get().CreateRequest();
    EXPECT_TRUE(request->IsInstanceOf<TRequest>());

    {
        // The block ends the use of this callback and destroys the login before the services are
        // emptied below.
        const auto& signingCertificate = ChannelServices.Get().LoggedUserSigningCertificate;
        // No certificate comes back in three states: without a login object, with nobody logged
        // in, and with a user who has no certificate. The callback looks at the user on each call,
        // so a certificate set later is found without registering again.
        EXPECT_FALSE(signingCertificate());
        TTestLogin login;
        EXPECT_FALSE(signingCertificate());
        const PureRef<TTestLoggedUser> user = login.LogIn();
        EXPECT_FALSE(signingCertificate());
        user->Certificate = UserCertificate();
        // The callback hands out the user's own object, not a copy, hence the comparison of
        // pointers through the common base type.
        EXPECT_EQ(signingCertificate().get(), static_cast<YEnvelopedCertificate*>(user->Certificate.get()));
    }
    // The services outlive the test, while the folder they point to is removed with it.
    ChannelServices.Set({});
    CertificateStoresFolderService.Set({});
}

// A filing of the stored model with the real request and answer, sent and
// answered, saved and loaded again.
class ChannelsWithStoredFilingsTest : public ::testing::Test
{
protected:
    // The database script runs first, because the subject at the end is already saved through this
    // connection.
    void SetUp() override
    {
        FDatabase.RunWholeScript();
        Dbase()->SetConnection(FDatabase.Connection.get());
        SubjectsManagerService.Set(PureNew<TTestSubjectsManager>());
        RegisterChannels(FData.Path());
        // The test kind is made to create a real TResponse; the cast of the loaded answer in the
        // test below relies on it.
        FFiling.SocialKind->CreateResponseHook = [] { return PureRef<YReceivedData>(PureNew<TResponse>()); };
        FSubject = PureNew<TSubject>();
        FSubject->SetName(QStringLiteral("Firma"));
        Commit([this](YDbaseTransaction* transaction) { FSubject->Save(transaction); });
    }
    // Runs before the members are destroyed, so no global service is left pointing to the
    // connection or the folder when they go.
    void TearDown() override
    {
        ChannelServices.Set({});
        CertificateStoresFolderService.Set({});
        SubjectsManagerService.Set(nullptr);
        Dbase()->SetConnection(nullptr);
    }

    // Runs the work in a transaction of its own and commits it afterwards. If the work throws,
    // Commit is not reached.
    void Commit(const std::function<void(YDbaseTransaction*)>& work)
    {
        const PureRef<YDbaseTransactionControl> transaction = FDatabase.Connection->NewTransaction();
        work(transaction.get());
        transaction->Commit();
    }

    // Declared first and thus destroyed last, after the subject and the services that may still
    // use it.
    TTestDatabase FDatabase;
    TestFolder FData;
    TTestFilingServices FFiling;
    TTestLogin FLogin;
    PureRef<YSubject> FSubject;
};

TEST_F(ChannelsWithStoredFilingsTest, RequestAndAnswerSurviveStorage)
{
    // Must come before PrepareRequest: the logged-in user's certificate is the one expected in the
    // stored request.
    FLogin.LogIn()->Certificate = UserCertificate();
    const PureRef<TPvsSubmission> submission = TPvsSubmission::CreateNew(FFiling.SocialKind.get());
    // The id given here is expected below as the message's key dic.
    submission->GetDocument()->LoadXml(Xml(QStringLiteral("<PVPOJ period=\"2025\" id=\"1234567890\"/>")));
    submission->SetSubject(FSubject.get());

    const PureRef<TGovTalkRequest> message = PureNew<TGovTalkRequest>();
    submission->PrepareRequest(message.get());
    EXPECT_EQ(message->MessageClass(), QStringLiteral("TEST_CLASS"));
    EXPECT_EQ(message->Keys().GetValue(QStringLiteral("dic")), QStringLiteral("1234567890"));
    // The acknowledgement carries neither errors nor body, so what is found after loading must
    // come from the second reply.
    submission->ProcessResponse(Reply(QStringLiteral("acknowledgement"), QString()).get());
    submission->ProcessResponse(
        Reply(QStringLiteral("response"),
              QStringLiteral("<GovTalkDetails><GovTalkErrors><Error><Number>3001</Number><Text>Chybí údaj</Text>"
                             "</Error></GovTalkErrors></GovTalkDetails><Body><Protokol/></Body>"))
            .get());
    // Saved and committed first, since the load below finds the filing by its header's id.
    Commit([&submission](YDbaseTransaction* transaction) { submission->Save(transaction); });

    PureRef<TPvsSubmission> loaded;
    // A second transaction and a new object make sure that the checks see what the database holds,
    // not the submission in memory.
    Commit([&](YDbaseTransaction* transaction) {
        loaded = TPvsSubmission::Load(TOldSubmissionHeader::Load(submission->GetHeader()->GetId(), transaction).get(),
                                      transaction);
    });
    // This pointer and the one to the response own nothing; they are good only as long as the
    // loaded submission lives.
    const TRequest* request = loaded->GetRequest()->AsObject<TRequest>();
    EXPECT_TRUE(loaded->GetRequest()->IsAssigned());
    EXPECT_EQ(request->SigningCertificate()->GetSerialNumber(), QStringLiteral("00C3A1B2D4E5F60718"));
    // The user's certificate came with its private key, but only the certificate itself goes into
    // storage.
    EXPECT_FALSE(request->SigningCertificate()->HasPrivateKey());
    EXPECT_TRUE(request->Version());
    const TResponse* response = loaded->GetResponse()->AsObject<TResponse>();
    ASSERT_EQ(response->GovTalkErrors().GetCount(), 1);
    EXPECT_EQ(response->GovTalkErrors().GetItem(0).Text, QStringLiteral("Chybí údaj"));
    // An empty Protokol element is still a body, unlike a reply that has none.
    EXPECT_TRUE(response->GetBody());
}

} // namespace
