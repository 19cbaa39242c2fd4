/*
 * Builds the signed and encrypted envelopes of two 2005 document classes and checks them from the
 * receiving side. The fixture fills process-wide service slots before each test and empties them
 * afterwards, so its certificates and recording logger are in place whenever BuildEnvelope runs.
 * Documents come from Records or Registration. Their envelopes are either masked and compared with
 * golden files, or opened with the openssl command line and compared with the document's own
 * sentence. Two more tests cover failures: no signing certificate, and no namespace for the
 * envelope.
 */
#include "channels/CsszEnvelopeCrypto.h"
#include "channels/certificates/CertificateTypes.h"
#include "channels/certificates/TStoredCertificate.h"
#include "channels/data/TRequest.h"
#include "channels/govtalk/TGovTalkRequest.h"
#include "filing/cssz/CsszCrypto.h"
#include "filing/cssz/CsszEnvelope.h"
#include "foundation/log/TPureLog.h"
#include "foundation/object/EDisplaingException.h"
#include "foundation/system/TApplicationVersionInfo.h"
#include "kinds/social/common/SocialNamespace.h"
#include "kinds/social/prihl/TPrihlDocument2005.h"
#include "kinds/social/reldp/TReldpDocument2005.h"
#include "tests/kinds/social/FormsTestPage.h"
#include "tests/kinds/social/GoldenFiles.h"
#include "tests/support/RecordingLogger.h"
#include "tests/support/TestCsszGateway.h"
#include "tests/support/TestFolder.h"
#include "tests/support/TestPki.h"

#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// The same mark goes into BuildEnvelope and into the expected content, so the decrypted bytes can
// be compared exactly.
const QString Mark = QStringLiteral("{0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0}");
const QString Folder = QStringLiteral(DOKALIS_SOURCE_ROOT "/tests/kinds/social/cssz2005/golden/");

// The meta_guid attribute gives the later check for "meta_" in the sent content something to find
// if it were left in.
QString ReldpForm(const QString& surname)
{
    return QStringLiteral("<reldp yer=\"2006\" typ=\"01\" meta_guid=\"{A}\"><client bno=\"7504280003\"><name sur=\"%1\" "
                          "fir=\"Jan\"/></client><comp nam=\"Stavby Benešov\" vs=\"1234567890\"/></reldp>")
        .arg(surname);
}

PureRef<TStoredCertificate> Stored(TCertificatePurpose purpose, const QString& file, const QString& password)
{
    PureRef<TStoredCertificate> certificate = PureNew<TStoredCertificate>(purpose);
    certificate->LoadFromFile(file, password);
    return certificate;
}

// Needs openssl on the search path and waits up to 30 seconds for it. The checks are EXPECT
// because gtest's ASSERT macros can't be used in a function that returns a value, so after a
// failure the caller still goes on with whatever output there is.
QByteArray RunOpenSsl(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral("openssl"), arguments);
    EXPECT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitCode(), 0) << arguments.join(u' ').toStdString() << "\n"
                                     << process.readAllStandardError().toStdString();
    return process.readAllStandardOutput();
}

// The envelope as text, its two Base64 texts masked: what must match the
// authority's format byte for byte.
QByteArray Masked(const TXmlDocument& envelope)
{
    QString text = QString::fromUtf8(envelope.SaveToBytes());
    // Group 1 is the whole opening tag and group 3 the start of the closing one, so <Body
    // a="1">QUJD</Body> becomes <Body a="1">MASKED</Body> and the attributes are still compared.
    // The text must have at least one character: an empty Body stays unmasked and differs from the
    // golden file.
    static const QRegularExpression base64(QStringLiteral("(<(Signature|Body)[^>]*>)[^<]+(</)"));
    text.replace(base64, QStringLiteral("\\1MASKED\\3"));
    return text.toUtf8();
}

class Cssz2005Envelope : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterCsszEnvelopeCrypto();
        // The lambda reads Encryption through this at the time of the call, so it must be removed
        // before the fixture is destroyed; TearDown does that.
        CsszEncryptionCertificateService.Set([this] { return PureRef<YEnvelopedCertificate>(Encryption); });
        auto logger = std::make_unique<TRecordingLogger>();
        // The pointer is taken before ownership moves to the global logger, so that tests can
        // still read the recorded lines.
        FLog = logger.get();
        SetGlobalLogger(std::move(logger));
    }
    void TearDown() override
    {
        // FLog doesn't own the logger and must not be read after this point.
        SetGlobalLogger(nullptr);
        CsszEncryptionCertificateService.Set({});
        CsszCryptoService.Set({});
        // Only the golden file test sets a version. Clearing it here means that it can't reach the
        // next test even if that one ends early.
        SetApplicationVersionInfo(nullptr);
    }

    // Surnames are numbered from zero, so Records(3) holds Novák0, Novák1 and Novák2 as three
    // sibling forms under one root.
    static PureRef<TReldpDocument2005> Records(int count)
    {
        QString forms;
        for (int i = 0; i < count; ++i)
            forms += ReldpForm(QStringLiteral("Novák%1").arg(i));
        return LoadFormsDocument<TReldpDocument2005>(QStringLiteral("CSSZ_RELDP"),
                                                     QStringLiteral("<RELDP>%1</RELDP>").arg(forms));
    }
    static PureRef<TPrihlDocument2005> Registration()
    {
        return LoadFormsDocument<TPrihlDocument2005>(
            QStringLiteral("CSSZ_PRIHL"),
            QStringLiteral("<PRIHL><employee act=\"1\"><client bno=\"7504280003\"/></employee></PRIHL>"));
    }

    // What the gateway reads: the body decrypted with the office's key, and
    // the detached signature verified over the same bytes.
    QByteArray DecryptedAndVerified(const TXmlDocument& envelope)
    {
        const TXmlNode root = envelope.DocumentElement();
        // Decodes the text into a file and returns its path. QByteArray::fromBase64 skips
        // characters outside the alphabet, so the line breaks in the text do no harm. The file is
        // closed when the lambda returns, which flushes it before openssl reads it.
        const auto save = [this](const QString& name, const QString& base64) {
            QFile file(FFolder.File(name));
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(QByteArray::fromBase64(base64.toLatin1()));
            return file.fileName();
        };
        // The elements are matched by local name because a plain name in XPath finds only elements
        // without a namespace.
        const QString body = save(QStringLiteral("body.der"), root.SelectSingleNode(QStringLiteral("*[local-name()='Body']")).Text());
        const QString signature = save(
            QStringLiteral("signature.der"),
            root.SelectSingleNode(QStringLiteral("*[local-name()='Header']/*[local-name()='Signature']")).Text());
        const QString content = FFolder.File(QStringLiteral("content.xml"));
        // Decryption has to come first, since its output is the content that the signature is
        // checked against. The -binary option keeps openssl from converting line ends, which would
        // change the signed bytes.
        RunOpenSsl({"cms", "-decrypt", "-binary", "-inform", "DER", "-in", body, "-recip",
                    TestCsszEncryption().CertificateFile, "-inkey", TestCsszEncryption().KeyFile, "-out", content});
        // The signature doesn't contain the data, so -content supplies it. With -noverify the
        // signer's certificate chain isn't checked, but the signature itself still is.
        RunOpenSsl({"cms", "-verify", "-binary", "-noverify", "-inform", "DER", "-in", signature, "-content", content,
                    "-out", FFolder.File(QStringLiteral("verified"))});
        QFile file(content);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }

    TestFolder FFolder;
    PureRef<TStoredCertificate> Encryption =
        Stored(TCertificatePurpose::Encryption, TestCsszEncryption().CertificateFile, QString());
    PureRef<TStoredCertificate> Signing =
        Stored(TCertificatePurpose::Signature, TTestPki::Instance().User().Pkcs12File, TTestPki::Password());
    TRecordingLogger* FLog = nullptr;
};

} // namespace

TEST_F(Cssz2005Envelope, BothFormatsKeepTheirElementsAndAttributesInOrder)
{
    // A fixed version keeps the golden files independent of the build. Version 3.5 is written as
    // 3.05, with the minor number padded to two digits.
    SetApplicationVersionInfo(
        PureNew<TApplicationVersionInfo>(PureNew<TPureVersion>(3, 5, 0, 0), TFileVersionFlags()));
    const TXmlDocument reldp = Records(1)->BuildEnvelope(Signing.get(), Mark);
    ExpectGoldenFile(Masked(reldp), Folder, QStringLiteral("reldp-1.0.envelope.xml"));
    const TXmlDocument prihl = Registration()->BuildEnvelope(Signing.get(), Mark);
    ExpectGoldenFile(Masked(prihl), Folder, QStringLiteral("prihl-1.1.envelope.xml"));
    // The XML declaration is checked on the unmasked bytes of both envelopes.
    for (const TXmlDocument* envelope : {&reldp, &prihl}) {
        EXPECT_TRUE(envelope->SaveToBytes().startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
        EXPECT_EQ(envelope->DocumentElement().SelectSingleNode(QStringLiteral("*/*[local-name()='Vendor']/@version")).Text(),
                  "3.05");
    }
    EXPECT_TRUE(FLog->Lines.contains(QStringLiteral("CSSZ-RELDP2005 Envelope (version 1.0)")));
    EXPECT_TRUE(FLog->Lines.contains(QStringLiteral("CSSZ-PRIHL2005 Envelope (version 1.1)")));
}

TEST_F(Cssz2005Envelope, ThreeFormsTravelUnderOneSignatureAndOneBodyThatOpenToTheSentence)
{
    const PureRef<TReldpDocument2005> document = Records(3);
    const TXmlDocument envelope = document->BuildEnvelope(Signing.get(), Mark);
    const TXmlNode root = envelope.DocumentElement();
    EXPECT_EQ(root.SelectNodes(QStringLiteral("//*[local-name()='Signature']")).size(), 1);
    EXPECT_EQ(root.SelectNodes(QStringLiteral("//*[local-name()='Body']")).size(), 1);
    const QString signature =
        root.SelectSingleNode(QStringLiteral("*[local-name()='Header']/*[local-name()='Signature']")).Text();
    // The Base64 text is broken by CRLF after 64 characters, which is 48 bytes a line. Only the
    // first two lines are measured, because the last one may be shorter.
    for (const QString& line : signature.split(QStringLiteral("\r\n")).mid(0, 2))
        EXPECT_EQ(line.size(), 64);

    const QByteArray content = DecryptedAndVerified(envelope);
    // The expected bytes are rebuilt from the document's sentence plus the mark comment, so both
    // the content and its encoding must agree.
    EXPECT_EQ(content, DocumentUtf8Content(AddMarkComment(document->GetSentence(), Mark)));
    // The search is case-sensitive and includes the space, so it counts the three forms and not
    // the RELDP root.
    EXPECT_EQ(content.count("<reldp "), 3);
    EXPECT_FALSE(content.contains("meta_"));
    EXPECT_FALSE(content.contains("sqnr"));

    const QByteArray registration = DecryptedAndVerified(Registration()->BuildEnvelope(Signing.get(), Mark));
    EXPECT_TRUE(registration.contains("<PRIHL><employee act=\"1\">"));
}

TEST_F(Cssz2005Envelope, ASigningFailureRaisesItsTextAndNoEnvelopeIsUsed)
{
    const PureRef<TReldpDocument2005> document = Records(1);
    const PureRef<TGovTalkRequest> request = PureNew<TGovTalkRequest>();
    // The first service supplies requests as usual; the second returns a null certificate, which
    // makes signing fail with ECryptoError.
    ChannelServices.Set({[] { return PureRef<YRequest>(PureNew<TRequest>()); },
                         [] { return PureRef<YEnvelopedCertificate>(); }});
    try {
        document->PrepareOfficeMessage(request.get(), PureNew<TRequest>().get());
        ADD_FAILURE() << "no error";
    } catch (const ECryptoError& e) {
        EXPECT_TRUE(e.FriendlyText().startsWith(
            QStringLiteral("<b>Chyba při podepisování formuláře elektronickým podpisem.</b>")))
            << e.FriendlyText().toStdString();
    }
    // TearDown doesn't reset these services, so the test has to.
    ChannelServices.Set({});
    EXPECT_FALSE(request->Body());
}

TEST_F(Cssz2005Envelope, AnEnvelopeWithoutAKnownNamespaceIsRefused)
{
    // The carried table holds no namespace of either envelope: the suite's
    // fixture stands aside, and the table's own answer is an error.
    const TSocialNamespaceLookup fixture = SocialNamespaceService.Get();
    SocialNamespaceService.Set({});
    // Loading and building both happen inside the closure, so each document gets its own check.
    // The explicit std::function gives the two lambdas the common type that the initializer list
    // needs.
    for (const auto& build : {std::function<void()>([this] { Records(1)->BuildEnvelope(Signing.get(), Mark); }),
                              std::function<void()>([this] { Registration()->BuildEnvelope(Signing.get(), Mark); })}) {
        EXPECT_THROW(build(), EDisplaingException);
    }
    // TearDown leaves the namespace lookup alone, so without this line later tests would run
    // without the fixture.
    SocialNamespaceService.Set(fixture);
}
