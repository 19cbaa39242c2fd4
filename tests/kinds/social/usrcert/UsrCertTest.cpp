/*
 * Checks the 2009 certificate notice, a form that can still be opened but is no longer offered and
 * whose check ends with an error saying it was replaced. The tests cover recognition and the
 * kind's table row, the document's derived texts, the page's frames and lists, the certificate
 * checks, the handling of the file's password and the golden files. Page values reach the XML only
 * through SaveData, and a second page on the same document then shows what was really stored.
 * Certificates are held either by file, which asks for a password when opened, or by store, which
 * does not.
 */
#include "channels/certificates/TStoredCertificate.h"
#include "channels/data/TDeliveredCertificate.h"
#include "filing/kinds/FormPages.h"
#include "formengine/TBlankButton.h"
#include "formengine/drawing/TBlankLabel.h"
#include "formengine/edits/TBlankDictionaryCombo.h"
#include "foundation/object/Exception.h"
#include "foundation/xml/MsXml.h"
#include "kinds/social/common/TSignCertificateFrame.h"
#include "kinds/social/usrcert/TUsrCertBlank2009.h"
#include "kinds/social/usrcert/TUsrCertDocument2009.h"
#include "kinds/social/usrcert/UsrCertKinds.h"
#include "tests/channels/ChannelsTestSupport.h"
#include "tests/kinds/social/FormsTestPage.h"
#include "tests/kinds/social/GoldenFiles.h"
#include "tests/kinds/social/usrcert/UsrCertTestSupport.h"

#include <QDate>
#include <QDir>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

using TPage = TFormsTestPage<TUsrCertDocument2009, TUsrCertBlank2009>;
const QString KindId = QStringLiteral("CSSZ_USRCERT_2009");
// The error expected at the end of every check of this form; it is compared word for word,
// including the "E: " that marks an error.
const QString Replaced = QStringLiteral("E: Tento formulář již nelze podávat, byl nahrazen novým vzorem. Pro vyplnění "
                                        "nového vzoru zvolte tlačítko Vyplnit v hlavním okně.");

PureRef<TUsrCertDocument2009> NewNotice()
{
    PureRef<TUsrCertDocument2009> document = NewFormsDocument<TUsrCertDocument2009>(KindId);
    document->InitNew();
    return document;
}

// Builds a notice from given text, without the InitNew step that NewNotice() runs, so it contains
// only what the text has.
PureRef<TUsrCertDocument2009> Load(const QString& text)
{
    return LoadFormsDocument<TUsrCertDocument2009>(KindId, text);
}

// Keeps the reports that mention a certificate or the replaced form. The tests leave other fields
// empty, and this filter keeps reports about them out of the comparison.
QStringList CertificateReports(TPage& page)
{
    return page.Reports().filter(QRegularExpression(QStringLiteral("certifikát|nahrazen")));
}

} // namespace

TEST(TUsrCertKind2009, IsOnlyOpenedAndRecognisesItsVersionAlone)
{
    // The version must be exactly 2009.1 and the root must be usrcert; a right version under
    // another root is refused just like a missing one.
    const std::pair<const char*, TKindRecognition> cases[] = {
        {"<usrcert version=\"2009.1\"><cert/></usrcert>", TKindRecognition::ThisKind},
        {"<usrcert version=\"2015.1\"><cert/></usrcert>", TKindRecognition::NotThisForm},
        {"<usrcert><cert/></usrcert>", TKindRecognition::NotThisForm},
        {"<usrcerts version=\"2009.1\"/>", TKindRecognition::NotThisForm},
    };
    for (const auto& [text, expected] : cases) {
        TXmlDocument xml = TXmlDocument::Create();
        ASSERT_TRUE(xml.LoadXml(QString::fromUtf8(text)));
        EXPECT_EQ(UsrCertKind2009Instance()->RecogniseDocument(xml), expected) << text;
    }
    EXPECT_EQ(UsrCertKind2009Instance()->RecogniseDocument(NewNotice()->Xml()), TKindRecognition::ThisKind);
    const TKindRow& row = UsrCertKindRows()[0];
    EXPECT_EQ(static_cast<int>(row.Family), 508);
    // Not offered for new filings, while the document can still be recognised and opened.
    EXPECT_FALSE(row.Offered);
    EXPECT_TRUE(row.OwnSigningCertificate);
    EXPECT_EQ(row.AnswerPrefixes, "USRCERT:|USRCERT09:");
    EXPECT_EQ(row.Manual, "CsszUsrCert2009.htm");
    EXPECT_EQ(UsrCertKind2009Instance()->GetFullTitle(), "Oznámení kvalifikovaného certifikátu (od 2009 do 7.2020)");
    // The page factories are reached through TKindFactory, so the cast is asserted before they are
    // called. The kind makes an outcome page, but asking for a summary page throws.
    auto* kind = dynamic_cast<TKindFactory*>(UsrCertKind2009Instance().get());
    ASSERT_TRUE(kind);
    EXPECT_TRUE(kind->CreateOutcomePage());
    EXPECT_THROW(kind->CreateSummaryPage(), Exception);
}

TEST(TUsrCertDocument2009, ANewNoticeItsPlacesItsEnvelopeAndItsSubject)
{
    const PureRef<TUsrCertDocument2009> fresh = NewNotice();
    EXPECT_EQ(fresh->Xml().DocumentElement().Xml(),
              "<usrcert version=\"2009.1\"><cert sqnr=\"1\"><emp/><comp/><data/></cert></usrcert>");
    EXPECT_EQ(fresh->FormType(), "USRCERT");
    // The envelope class is empty until the user picks one, because it is stored in the notice
    // itself.
    EXPECT_EQ(fresh->GetMessageClass(), "");
    const std::vector<PureRef<YLocation>> page = FormLocations(*fresh);
    ASSERT_EQ(page.size(), 1u);
    EXPECT_EQ(page[0]->GetPagePath().GetText(), "Page");
    EXPECT_EQ(page[0]->GetCaption(), "Oznámení kvalifikovaného certifikátu");
    // Each section becomes its path and caption joined by a bar, so one list comparison covers the
    // order, the paths and the captions.
    QStringList sections;
    for (const PureRef<YLocation>& section : FormLocations(*fresh, lmContents, page[0].get()))
        sections << section->GetPagePath().GetText() + u'|' + section->GetCaption();
    EXPECT_EQ(sections, (QStringList{"Page/Section1|Identifikace pověřeného pracovníka a organizace",
                                     "Page/Section2|Nový podpisový certifikát",
                                     "Page/Section3|Předchozí podpisový certifikát",
                                     "Page/Section4|Obálka dokumentu"}));
    // The four sections belong to the contents only; in the verification listing the page has
    // nothing below it.
    EXPECT_TRUE(FormLocations(*fresh, lmVerification, FormLocations(*fresh, lmVerification)[0].get()).empty());

    // The surname and the vs number have blanks around them on purpose, to show that the derived
    // texts are trimmed.
    const PureRef<TUsrCertDocument2009> filled =
        Load(QStringLiteral("<usrcert version=\"2009.1\"><cert sqnr=\"1\" meta_ClassId=\"CSSZ_RELDP\">"
                            "<emp sur=\" NOVÁKOVÁ \"/><comp dep=\"220\" vs=\" 12345678 \"/></cert></usrcert>"));
    EXPECT_EQ(filled->GetMessageClass(), "CSSZ_RELDP");
    // The subject's name stays empty even with a surname present; the surname appears in the
    // subtitle instead.
    EXPECT_EQ(filled->GetSubjectName(), "");
    QString name;
    QString value;
    filled->GetSubjectKey(name, value);
    // The value comes from the vs attribute without its surrounding blanks, giving
    // "vars=12345678".
    EXPECT_EQ(name + u'=' + value, "vars=12345678");
    // Office number 220 is looked up in the list of offices and gives the name.
    EXPECT_EQ(filled->GetOfficeName(), "OSSZ Benešov");
    // The capitals of the stored surname are turned into normal case and its blanks dropped, for
    // display only.
    EXPECT_EQ(filled->GetSubtitle(), "Nováková");
    const TXmlNode sent = filled->GetSentence().DocumentElement();
    EXPECT_EQ(sent.NamespaceUri(), SocialFormsTestNamespace);
    // GetAttribute gives an empty text for a missing attribute, so this shows that the envelope's
    // class was left out of the sentence.
    EXPECT_EQ(sent.FirstChild().GetAttribute(QStringLiteral("meta_ClassId")), "");
}

TEST(TUsrCertBlank2009, WithoutCertificatesTheFramesShowDashesAndSavingWritesEmptyData)
{
    TPage page(NewNotice());
    EXPECT_EQ(FrameLines(page, QStringLiteral("frmNewCert")), "--|--|--|--");
    EXPECT_EQ(FrameLines(page, QStringLiteral("frmSignCert")), "--|--|--|--");
    EXPECT_FALSE(page.Field<TBlankButton>(QStringLiteral("btnDisplayNewCert")).IsEnabled());
    EXPECT_FALSE(page.Field<TBlankButton>(QStringLiteral("btnDisplaySignCert")).IsEnabled());
    // Displaying a certificate stays possible when the notice is only viewed, while choosing one
    // needs edit mode.
    EXPECT_FALSE(page.Field<TBlankButton>(QStringLiteral("btnDisplaySignCert")).EditModeOnly());
    EXPECT_TRUE(page.Field<TBlankButton>(QStringLiteral("btnChooseSignCert")).EditModeOnly());

    page.Type(QStringLiteral("cbxCertCompDep"), QStringLiteral("220"));
    EXPECT_EQ(page.Field<TBlankLabel>(QStringLiteral("lblCertCompDepValue")).Caption(), "Benešov");
    // The caption is cleared by hand so that the next change can be seen to write it again;
    // otherwise the old text would satisfy the check by itself.
    page.Field<TBlankLabel>(QStringLiteral("lblCertCompDepValue")).SetCaption(QString());
    page.Type(QStringLiteral("cbxClassId"), QStringLiteral("CSSZ_ONZ"));
    EXPECT_EQ(page.Field<TBlankLabel>(QStringLiteral("lblCertCompDepValue")).Caption(), "Benešov")
        << "the envelope's list refreshes the office's name too";

    page.Page->SaveData();
    // With no certificate chosen, saving leaves the data element empty and does not write the
    // dashes the frame shows.
    EXPECT_EQ(page.Value(QStringLiteral("cert/data")), "");
    EXPECT_EQ(page.Value(QStringLiteral("cert/comp/@dep")), "220");
    EXPECT_EQ(page.Document->GetMessageClass(), "CSSZ_ONZ");

    // A text that holds no certificate shows and stores as none.
    TPage damaged(Load(QStringLiteral("<usrcert version=\"2009.1\"><cert sqnr=\"1\"><data>bm90IGEgY2VydA==</data>"
                                      "</cert></usrcert>")));
    EXPECT_EQ(FrameLines(damaged, QStringLiteral("frmNewCert")), "--|--|--|--");
    damaged.Page->SaveData();
    // Saving a page therefore removes a data text that could not be read as a certificate; it is
    // not carried along unchanged.
    EXPECT_EQ(damaged.Value(QStringLiteral("cert/data")), "");
}

TEST(TUsrCertBlank2009, TheFramesShowTheChosenCertificatesAndTheyRoundTripThroughTheDocument)
{
    TTestCertificateStores stores;
    TPage page(NewNotice());
    const PureRef<TStoredCertificate> user = UsrCertFromFile(TTestPki::Instance().User().Pkcs12File);
    page.Page->NewCertificate()->AssignFrom(user.get(), 0);
    ChoosePrevious(page, UsrCertFromFile(TTestPki::Instance().Expired().Pkcs12File).get());
    // The test certificate runs from yesterday to 365 days ahead. On 5 March 2027 the line reads
    // "od  4.3.2027  do  4.3.2028", with two spaces around each part and no leading zeros.
    const QString validity = QStringLiteral("od  %1  do  %2")
                                 .arg(QDate::currentDate().addDays(-1).toString(QStringLiteral("d.M.yyyy")),
                                      QDate::currentDate().addDays(365).toString(QStringLiteral("d.M.yyyy")));
    // The last line is compared with its leading 00, so the frame must not shorten it.
    EXPECT_EQ(FrameLines(page, QStringLiteral("frmNewCert")),
              "Jan Novák (Firma, s.r.o.)|Dokalis Test|" + validity + "|00C3A1B2D4E5F60718");
    EXPECT_TRUE(FrameLines(page, QStringLiteral("frmSignCert")).startsWith(QStringLiteral("Petr Starý (Firma)|")));
    EXPECT_TRUE(page.Field<TBlankButton>(QStringLiteral("btnDisplayNewCert")).IsEnabled());
    page.Page->SaveData();

    TPage reopened(page.Document);
    EXPECT_EQ(FrameLines(reopened, QStringLiteral("frmNewCert")), FrameLines(page, QStringLiteral("frmNewCert")));
    EXPECT_EQ(FrameLines(reopened, QStringLiteral("frmSignCert")), FrameLines(page, QStringLiteral("frmSignCert")));
    // The reference comes back with the file's path, and the new certificate with its full
    // content; the notice stores the two in different ways.
    EXPECT_EQ(reopened.Page->SigningCertificateRef()->Location(), TTestPki::Instance().Expired().Pkcs12File);
    EXPECT_TRUE(reopened.Page->NewCertificate()->IsSameCertificate(user.get()));
}

TEST(TUsrCertBlank2009, EveryCheckEndsWithTheReplacedFormError)
{
    TTestPki& pki = TTestPki::Instance();
    TTestCertificateStores stores;
    // The store gets the expired certificate only, so the user's certificate, assigned to the same
    // store below, cannot be found there.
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
        // Points into the references above and does not own them; null leaves the previous
        // certificate unset.
        TStoredCertificate* Previous;
        QStringList Expected;
    };
    // Replaced closes each list, even for a valid pair of certificates, so this form can never
    // pass its check.
    const TCase cases[] = {
        {"none", false, nullptr,
         {"Nový podpisový certifikát není nastaven.", "E: Předchozí podpisový certifikát není nastaven.", Replaced}},
        {"expired", true, expiredInStore.get(),
         {"E: Předchozí podpisový certifikát je v chybném stavu: Doba platnosti certifikátu vypršela.", Replaced}},
        {"not in its store", true, goneFromStore.get(),
         {"E: Předchozí podpisový certifikát nebyl nalezen v uložišti \"Osobní certifikáty\".", Replaced}},
        {"valid, its file's password asked", true, valid.get(), {Replaced}},
    };
    // Only the file certificate is opened, and only by the check: the saved
    // notice does not hold its password.
    TTestPasswordQuery password({TTestPki::Password()});
    // The password query above is shared by all four cases and holds one answer. Only the last
    // case opens a file, so the total after the loop must be one.
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Name);
        TPage page(NewNotice());
        if (test.NewCertificate)
            page.Page->NewCertificate()->AssignFrom(valid.get(), 0);
        if (test.Previous)
            ChoosePrevious(page, test.Previous);
        // Stored and read back, as the user reopens the notice.
        page.Page->SaveData();
        TPage reopened(page.Document);
        const QStringList reports = CertificateReports(reopened);
        EXPECT_EQ(reports, test.Expected);
        // Looks at the unfiltered list, to show that the replaced form error comes last among all
        // reports and not just among those about certificates.
        EXPECT_EQ(reopened.Reports().constLast(), Replaced);
    }
    EXPECT_EQ(password.Queries.size(), 1);
}

TEST(TUsrCertBlank2009, APreviousCertificateGoneFromItsStoreKeepsTheCopyTheNoticeCarries)
{
    TTestCertificateStores stores;
    const PureRef<TStoredCertificate> gone = PureNew<TStoredCertificate>(TCertificatePurpose::Signature);
    // The certificate is taken from a file and assigned to a store that was never given it, which
    // imitates one that has been removed since.
    gone->AssignFromStore(QStringLiteral("MY"), UsrCertFromFile(TTestPki::Instance().User().Pkcs12File)->GetCertificate());
    TPage page(NewNotice());
    ChoosePrevious(page, gone.get());
    page.Page->SaveData();
    // Taken from the page where the certificate was chosen; both reopened pages below must show
    // the same text.
    const QString shown = FrameLines(page, QStringLiteral("frmSignCert"));
    ASSERT_TRUE(shown.startsWith(QStringLiteral("Jan Novák"))) << shown.toStdString();
    // Two rounds are needed: the first shows that the copy is read back, the second that saving a
    // page whose reference is unavailable did not lose it.
    for (int save = 0; save < 2; ++save) {
        TPage reopened(page.Document);
        EXPECT_FALSE(reopened.Page->SigningCertificateRef()->IsAvailable());
        EXPECT_EQ(FrameLines(reopened, QStringLiteral("frmSignCert")), shown);
        reopened.Page->SaveData();
    }
}

TEST(TUsrCertDocument2009, TheReferenceToTheSigningCertificateCarriesNoPassword)
{
    TTestPki& pki = TTestPki::Instance();
    const PureRef<TUsrCertDocument2009> document = NewNotice();
    // The reference is made with the password known, yet the notice must store only the file's
    // path.
    document->SetSigningCertificate(UsrCertFromFile(pki.User().Pkcs12File).get());
    const QString saved = document->Xml().DocumentElement().Xml();
    EXPECT_FALSE(saved.contains(QStringLiteral("Password"))) << saved.toStdString();
    EXPECT_TRUE(saved.contains(pki.User().Pkcs12File));

    // A notice saved by an older version kept the password: never used,
    // and dropped on the next save.
    TXmlDocument old = TXmlDocument::Create();
    ASSERT_TRUE(old.LoadXml(QStringLiteral("<usrcert version=\"2009.1\"><cert sqnr=\"1\"><emp/><comp/><data/>"
                                           "<meta_SignCert><Private/></meta_SignCert></cert></usrcert>")));
    // SaveToXml writes the full reference, password included, which gives the shape of an older
    // notice. The assertion after it makes sure there is a password to ignore.
    UsrCertFromFile(pki.User().Pkcs12File)
        ->SaveToXml(old.AsNode().SelectSingleNode(QStringLiteral("usrcert/cert/meta_SignCert/Private")));
    ASSERT_TRUE(old.DocumentElement().Xml().contains(QStringLiteral("<Password")));
    const PureRef<TUsrCertDocument2009> older = NewFormsDocument<TUsrCertDocument2009>(KindId);
    older->LoadXml(old);
    const PureRef<TStoredCertificate> reference = PureNew<TStoredCertificate>(TCertificatePurpose::Signature);
    older->LoadSigningCertificateRef(reference.get());
    // The password is dropped when the reference is read, while the path next to it is kept.
    EXPECT_EQ(reference->FilePassword(), "");
    EXPECT_EQ(reference->Location(), pki.User().Pkcs12File);
    // Opening the page and saving it is enough to rewrite the reference without the password the
    // loaded text had.
    TPage page(older);
    page.Page->SaveData();
    EXPECT_FALSE(older->Xml().DocumentElement().Xml().contains(QStringLiteral("Password")));

    // Without it, whoever signs with the reference is asked.
    const PureRef<TStoredCertificate> named = PureNew<TStoredCertificate>(TCertificatePurpose::Signature);
    // Read from the first document, which never stored a password, so opening the file has to ask.
    document->LoadSigningCertificateRef(named.get());
    EXPECT_EQ(named->FilePassword(), "");
    {
        // The inner block ends the cancelling query before the next one is set up. A cancelled
        // prompt must raise ECryptoError and not return an empty certificate.
        TTestPasswordQuery cancelled({std::nullopt});
        EXPECT_THROW(named->GetCertificate(), ECryptoError);
    }
    // The first answer is wrong and the second right, so a failed attempt must lead to another
    // question and not to an error.
    TTestPasswordQuery query({QStringLiteral("spatne"), TTestPki::Password()});
    const PureRef<TCertificate> opened = named->GetCertificate();
    EXPECT_TRUE(opened->HasPrivateKey());
    EXPECT_NO_THROW(opened->OpenPrivateKey());
    ASSERT_EQ(query.Queries.size(), 2);
    // Each query is recorded as its text and a flag. The text names the holder and the file in
    // native path form; the flag is false for the first question and true when it is repeated
    // after a wrong password.
    EXPECT_EQ(query.Queries[0],
              std::make_pair(QStringLiteral("Jan Novák (Firma, s.r.o.), soubor %1").arg(QDir::toNativeSeparators(
                                 named->Location())),
                             false));
    EXPECT_TRUE(query.Queries[1].second);
    TXmlDocument again = TXmlDocument::Create();
    ASSERT_TRUE(again.LoadXml(QStringLiteral("<x/>")));
    // Written after the file was opened with a password, to show that SaveReferenceToXml leaves it
    // out even then.
    named->SaveReferenceToXml(again.DocumentElement());
    EXPECT_FALSE(again.DocumentElement().Xml().contains(QStringLiteral("Password")));
}

TEST(UsrCertGolden, AFilledNoticeSavesBackUnchanged)
{
    TTestCertificateStores stores;
    const QString folder = QStringLiteral(DOKALIS_SOURCE_ROOT "/tests/kinds/social/usrcert/golden/");
    const QString name = QStringLiteral("CSSZ_USRCERT_2009-filled");
    // The saved file is used both as the second source and as the expected output, so saving a
    // notice again must change nothing.
    for (const QString& source : QStringList{name + QStringLiteral(".xml"), name + QStringLiteral(".saved.xml")}) {
        SCOPED_TRACE(source.toStdString());
        const PureRef<TUsrCertDocument2009> document = Load(QString::fromUtf8(ReadGoldenFile(folder + source)));
        TPage page(document);
        // The certificate comes from the golden file, so its validity can be written out as fixed
        // dates.
        EXPECT_EQ(FrameLines(page, QStringLiteral("frmNewCert")),
                  "Jana Testová (Firma Test)|Firma Test|od  17.12.2026  do  23.11.2126|5A17");
        // The stores set up here do not contain the previous certificate, hence the first error;
        // the second is the one every 2009 notice ends with.
        EXPECT_EQ(CertificateReports(page),
                  (QStringList{"E: Předchozí podpisový certifikát nebyl nalezen v uložišti \"Osobní certifikáty\".",
                               Replaced}));
        // The page's values must be in the document before it is prepared and its provenance
        // comments are removed; only then are the bytes compared.
        page.Page->SaveData();
        document->PrepareForSave();
        document->RemoveProvenanceComments(QStringLiteral("Editor"));
        ExpectGoldenFile(document->Xml().SaveToBytes(), folder, name + QStringLiteral(".saved.xml"));
        ExpectGoldenFile(document->GetSentence().SaveToBytes(), folder, name + QStringLiteral(".sentence.xml"));
    }
}
