/*
 * Checks the 2015 certificate notice without sending it: how its kind is recognised and listed,
 * what a new document contains, how the page shows and checks certificates, and whether a golden
 * file saves back unchanged. Data goes from the page's certificate holders through SaveData into
 * the document's XML, and a second page on the same document reads it back. Most page checks
 * therefore look at the reopened page, which shows what was stored and not what the first page
 * still held in memory. Tests that open certificates from files take them from the test PKI, and
 * those that depend on a Windows store set up test stores first.
 */
#include "channels/certificates/TStoredCertificate.h"
#include "channels/data/TDeliveredCertificate.h"
#include "filing/kinds/FormPages.h"
#include "formengine/TBlankButton.h"
#include "foundation/xml/MsXml.h"
#include "kinds/social/common/TSignCertificateFrame.h"
#include "kinds/social/usrcert/TUsrCertBlank2015.h"
#include "kinds/social/usrcert/TUsrCertDocument2015.h"
#include "kinds/social/usrcert/UsrCertKinds.h"
#include "tests/channels/ChannelsTestSupport.h"
#include "tests/kinds/social/FormsTestPage.h"
#include "tests/kinds/social/GoldenFiles.h"
#include "tests/kinds/social/usrcert/UsrCertTestSupport.h"

#include <QDate>
#include <gtest/gtest.h>

namespace {

using TPage = TFormsTestPage<TUsrCertDocument2015, TUsrCertBlank2015>;
const QString KindId = QStringLiteral("CSSZ_USRCERT_2020");

// NewFormsDocument alone does not give the starting content; InitNew is called on it before the
// document is handed out, so each caller gets its own notice.
PureRef<TUsrCertDocument2015> NewNotice()
{
    PureRef<TUsrCertDocument2015> document = NewFormsDocument<TUsrCertDocument2015>(KindId);
    document->InitNew();
    return document;
}

} // namespace

TEST(TUsrCertKind2015, RecognisesItsVersionAndIsOfferedUnderTheStoredIdentifier)
{
    // Both the root name and the exact version decide. A missing version, an older one, or the
    // right version under the root usrcerts all give NotThisForm.
    const std::pair<const char*, TKindRecognition> cases[] = {
        {"<usrcert version=\"2015.1\"><client/><certs/></usrcert>", TKindRecognition::ThisKind},
        {"<usrcert version=\"2009.1\"><cert/></usrcert>", TKindRecognition::NotThisForm},
        {"<usrcert version=\"2009\"><cert/></usrcert>", TKindRecognition::NotThisForm},
        {"<usrcert><certs/></usrcert>", TKindRecognition::NotThisForm},
        {"<usrcerts version=\"2015.1\"/>", TKindRecognition::NotThisForm},
    };
    for (const auto& [text, expected] : cases) {
        TXmlDocument xml = TXmlDocument::Create();
        ASSERT_TRUE(xml.LoadXml(QString::fromUtf8(text)));
        EXPECT_EQ(UsrCertKind2015Instance()->RecogniseDocument(xml), expected) << text;
    }
    // The document that InitNew writes must be recognised by its own kind and refused by the 2009
    // kind, otherwise a saved notice could reopen as the wrong form.
    EXPECT_EQ(UsrCertKind2015Instance()->RecogniseDocument(NewNotice()->Xml()), TKindRecognition::ThisKind);
    EXPECT_EQ(UsrCertKind2009Instance()->RecogniseDocument(NewNotice()->Xml()), TKindRecognition::NotThisForm);
    // The rows are read by position: 0 is the 2009 kind and 1 the 2015 kind, so reordering the
    // table breaks this test and its 2009 counterpart.
    const TKindRow& row = UsrCertKindRows()[1];
    EXPECT_EQ(row.Id, KindId);
    EXPECT_EQ(static_cast<int>(row.Family), 508);
    EXPECT_TRUE(row.Offered);
    EXPECT_TRUE(row.OwnSigningCertificate);
    EXPECT_FALSE(row.AnswerReportsErrorCode);
    EXPECT_EQ(row.AnswerPrefixes, "USRCERT:|USRCERT15:");
    EXPECT_EQ(row.Manual, "CsszUsrCert2015.htm");
    EXPECT_EQ(UsrCertKind2015Instance()->GetFullTitle(), "Oznámení kvalifikovaného certifikátu (od 2015)");
}

TEST(TUsrCertDocument2015, ANewNoticeItsPageItsEnvelopeAndItsSubtitle)
{
    const PureRef<TUsrCertDocument2015> notice = NewNotice();
    EXPECT_EQ(notice->Xml().DocumentElement().Xml(),
              "<usrcert version=\"2015.1\"><client/><certs><cert sqnr=\"1\"/></certs></usrcert>");
    EXPECT_EQ(notice->GetMessageClass(), "CSSZ_USRCERT");
    EXPECT_EQ(notice->FormType(), "USRCERT15");
    EXPECT_FALSE(notice->MarksVerifySuccess()) << "a clean check is never remembered";
    EXPECT_EQ(notice->GetOfficeName(), "ČSSZ");
    EXPECT_EQ(notice->GetSubjectName(), "");
    EXPECT_EQ(notice->GetSubjectId(), "");
    // Both strings start as x to show that GetSubjectKey overwrites them even for an empty notice:
    // the name becomes vars and the value becomes empty, which joins to "vars=".
    QString name = QStringLiteral("x");
    QString value = QStringLiteral("x");
    notice->GetSubjectKey(name, value);
    EXPECT_EQ(name + u'=' + value, "vars=");
    const std::vector<PureRef<YLocation>> page = FormLocations(*notice);
    ASSERT_EQ(page.size(), 1u);
    EXPECT_EQ(page[0]->GetPagePath().GetText(), "Page");
    EXPECT_EQ(page[0]->GetCaption(), "Oznámení kvalifikovaného certifikátu");
    // The page has no sections below it in the contents, unlike the 2009 form, which lists four.
    EXPECT_TRUE(FormLocations(*notice, lmContents, page[0].get()).empty());

    EXPECT_EQ(notice->GetSubtitle(), "");
    notice->SetCertificate(UsrCertFromFile(TTestPki::Instance().User().Pkcs12File).get());
    // The years follow today's date because the test certificate runs from yesterday to 365 days
    // ahead. On 1 January 2027 that is 31 December 2026 to 1 January 2028, so the subtitle ends in
    // 2026-2028.
    EXPECT_EQ(notice->GetSubtitle(), QStringLiteral("Jan Novák - %1-%2")
                                         .arg(QDate::currentDate().addDays(-1).year())
                                         .arg(QDate::currentDate().addDays(365).year()));

    // The previous certificate travels with the notice, never in what is
    // signed and sent.
    notice->SetSigningCertificate(UsrCertFromFile(TTestPki::Instance().Expired().Pkcs12File).get());
    const QString saved = notice->Xml().DocumentElement().Xml();
    EXPECT_TRUE(saved.contains(QStringLiteral("><client/><certs><cert sqnr=\"1\"><data>")))
        << saved.toStdString();
    EXPECT_TRUE(saved.contains(QStringLiteral("<meta_SignCert><Public>")));
    // GetSentence yields the form that is signed: it gains the namespace and loses the meta_
    // elements, while the saved XML above keeps them.
    const QString sentence = notice->GetSentence().DocumentElement().Xml();
    EXPECT_TRUE(sentence.startsWith(QStringLiteral("<usrcert xmlns=\"%1\"").arg(SocialFormsTestNamespace)));
    EXPECT_TRUE(sentence.contains(QStringLiteral("<client/>")));
    EXPECT_FALSE(sentence.contains(QStringLiteral("meta_"))) << sentence.toStdString();
}

TEST(TUsrCertBlank2015, TheFramesShowTheChosenCertificatesAndTheyRoundTripThroughTheDocument)
{
    TTestCertificateStores stores;
    TPage page(NewNotice());
    // FrameLines joins the frame's four lines with a bar, so a frame without a certificate reads
    // as four pairs of dashes.
    EXPECT_EQ(FrameLines(page, QStringLiteral("frmNewCert")), "--|--|--|--");
    EXPECT_FALSE(page.Field<TBlankButton>(QStringLiteral("btnDisplaySignCert")).IsEnabled());
    const PureRef<TStoredCertificate> user = UsrCertFromFile(TTestPki::Instance().User().Pkcs12File);
    // Assigning to the page's holder updates the frame at once, before anything is saved; the
    // document changes only with SaveData below.
    page.Page->NewCertificate()->AssignFrom(user.get(), 0);
    ChoosePrevious(page, UsrCertFromFile(TTestPki::Instance().Expired().Pkcs12File).get());
    page.Type(QStringLiteral("edtCertEmpBno"), QStringLiteral("7801010019"));
    EXPECT_TRUE(FrameLines(page, QStringLiteral("frmNewCert")).startsWith(QStringLiteral("Jan Novák (Firma, s.r.o.)|")));
    EXPECT_TRUE(FrameLines(page, QStringLiteral("frmSignCert")).startsWith(QStringLiteral("Petr Starý (Firma)|")));
    EXPECT_TRUE(page.Field<TBlankButton>(QStringLiteral("btnDisplaySignCert")).IsEnabled());
    page.Page->SaveData();
    EXPECT_EQ(page.Value(QStringLiteral("client/@bno")), "7801010019");

    TPage reopened(page.Document);
    // The two pages are compared with each other, so the test needs no fixed dates although the
    // certificates' validity moves with the day of the run.
    EXPECT_EQ(FrameLines(reopened, QStringLiteral("frmNewCert")), FrameLines(page, QStringLiteral("frmNewCert")));
    EXPECT_EQ(FrameLines(reopened, QStringLiteral("frmSignCert")), FrameLines(page, QStringLiteral("frmSignCert")));
    // For the previous certificate the file's path must survive as well, because signing opens
    // that file again.
    EXPECT_EQ(reopened.Page->SigningCertificateRef()->Location(), TTestPki::Instance().Expired().Pkcs12File);
    EXPECT_TRUE(reopened.Page->NewCertificate()->IsSameCertificate(user.get()));
}

TEST(TUsrCertBlank2015, TheFourChecksOfTheCertificates)
{
    TTestPki& pki = TTestPki::Instance();
    TTestCertificateStores stores;
    // Only the expired certificate is put into the MY store. The user's certificate is assigned to
    // the same store below without being there, which produces the "not in its store" case.
    stores.Put(QStringLiteral("MY"), pki.Expired().CertificateFile);
    const PureRef<TStoredCertificate> expiredInStore = PureNew<TStoredCertificate>(TCertificatePurpose::Signature);
    expiredInStore->AssignFromStore(QStringLiteral("MY"), UsrCertFromFile(pki.Expired().Pkcs12File)->GetCertificate());
    const PureRef<TStoredCertificate> goneFromStore = PureNew<TStoredCertificate>(TCertificatePurpose::Signature);
    goneFromStore->AssignFromStore(QStringLiteral("MY"), UsrCertFromFile(pki.User().Pkcs12File)->GetCertificate());
    const PureRef<TStoredCertificate> valid = UsrCertFromFile(pki.User().Pkcs12File);

    struct TCase
    {
        const char* Name;
        bool NewCertificate;
        // Borrowed from the references above, which must outlive the table; null means that no
        // previous certificate is chosen.
        TStoredCertificate* Previous;
        QStringList Expected;
    };
    // Reports beginning with "E: " are errors and the one without the prefix is a warning.
    // Expected is the complete list, so an additional report fails the case too.
    const TCase cases[] = {
        {"no new certificate: a warning alone", false, valid.get(), {"Nový podpisový certifikát není nastaven."}},
        {"no previous certificate", true, nullptr, {"E: Předchozí podpisový certifikát není nastaven."}},
        {"not in its store", true, goneFromStore.get(),
         {"E: Předchozí podpisový certifikát nebyl nalezen v uložišti \"Osobní certifikáty\"."}},
        {"found, expired", true, expiredInStore.get(),
         {"E: Předchozí podpisový certifikát je v chybném stavu: Doba platnosti certifikátu vypršela."}},
        {"valid", true, valid.get(), {}},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Name);
        // The file certificate is opened by the check with the password the
        // user gives then: the notice does not hold it.
        TTestPasswordQuery password({TTestPki::Password()});
        TPage page(NewNotice());
        // The number is filled in so that the full list of reports concerns the certificates
        // alone.
        page.Type(QStringLiteral("edtCertEmpBno"), QStringLiteral("7801010019"));
        if (test.NewCertificate)
            page.Page->NewCertificate()->AssignFrom(valid.get(), 0);
        if (test.Previous)
            ChoosePrevious(page, test.Previous);
        page.Page->SaveData();
        // The check runs on a page read back from the document, so it works with the stored
        // reference and not with the holder that was assigned above.
        TPage reopened(page.Document);
        EXPECT_EQ(reopened.Reports(), test.Expected);
        // Only the file certificate needs a password. It is used in the first and the last case,
        // which ask once each; the store certificates and the empty choice ask nothing.
        EXPECT_EQ(password.Queries.size(), test.Previous == valid.get() ? 1 : 0);
    }
}

TEST(UsrCert2015Golden, AFilledNoticeSavesBackUnchanged)
{
    TTestCertificateStores stores;
    const QString folder = QStringLiteral(DOKALIS_SOURCE_ROOT "/tests/kinds/social/usrcert/golden/");
    const QString name = QStringLiteral("CSSZ_USRCERT_2020-filled");
    // The second source is the expected output of the first. Loading it must give the same saved
    // file again, which shows that repeated saving changes nothing.
    for (const QString& source : QStringList{name + QStringLiteral(".xml"), name + QStringLiteral(".saved.xml")}) {
        SCOPED_TRACE(source.toStdString());
        const PureRef<TUsrCertDocument2015> document =
            LoadFormsDocument<TUsrCertDocument2015>(KindId, QString::fromUtf8(ReadGoldenFile(folder + source)));
        TPage page(document);
        // This certificate comes from the golden file, so its dates are fixed, unlike those from
        // the test PKI.
        EXPECT_EQ(FrameLines(page, QStringLiteral("frmNewCert")),
                  "Jana Testová (Firma Test)|Firma Test|od  17.12.2026  do  23.11.2126|5A17");
        // The test stores do not contain the previous certificate the file refers to, so this
        // single error is the expected state of the notice.
        EXPECT_EQ(page.Reports(),
                  QStringList{"E: Předchozí podpisový certifikát nebyl nalezen v uložišti \"Osobní certifikáty\"."});
        // SaveData has to come before PrepareForSave and the comparison, because it moves the
        // page's values into the document being compared.
        page.Page->SaveData();
        document->PrepareForSave();
        document->RemoveProvenanceComments(QStringLiteral("Editor"));
        ExpectGoldenFile(document->Xml().SaveToBytes(), folder, name + QStringLiteral(".saved.xml"));
        // The sentence is compared with its own golden file, since it differs from the saved
        // document in the namespace and the meta_ elements.
        ExpectGoldenFile(document->GetSentence().SaveToBytes(), folder, name + QStringLiteral(".sentence.xml"));
    }
}
