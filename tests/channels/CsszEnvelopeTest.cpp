/*
 * Builds a ČSSZ envelope around a small premium form and checks it from the receiver's side: the
 * openssl tool opens what the program encrypted and signed. The fixture supplies certificates,
 * settings and a recording logger through the same global services that the channel code reads, so
 * a test changes a fixture member or a setting and then prepares a document. PrepareOfficeMessage
 * yields the envelope as the body of a gateway request, while Sign and Encrypt are also called
 * alone. TearDown has to empty the services again, since their makers point into the fixture.
 */
#include "channels/CsszEnvelopeCrypto.h"
#include "channels/certificates/CertificateTypes.h"
#include "channels/certificates/TStoredCertificate.h"
#include "channels/data/TRequest.h"
#include "channels/govtalk/TGovTalkRequest.h"
#include "filing/cssz/CsszCrypto.h"
#include "foundation/log/TPureLog.h"
#include "foundation/object/EDisplaingException.h"
#include "foundation/system/TApplicationVersionInfo.h"
#include "tests/channels/ChannelsTestSupport.h"
#include "tests/channels/CsszTestKind.h"
#include "tests/support/MachineSettingsOverride.h"
#include "tests/support/RecordingLogger.h"

#include <QProcess>
#include <QRegularExpression>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <functional>
#include <optional>

namespace {

// What a form holds that the log must never show: a birth number and an income.
const QString BirthNumber = QStringLiteral("8451234567");
const QString Income = QStringLiteral("48213");
// The letters outside ASCII and the meta_guid attribute are there on purpose: the first test
// checks that the letters reach the gateway as plain UTF-8 and that the meta_ attribute does not
// reach it.
const QString FormXml = QStringLiteral("<pvpoj xmlns=\"http://schemas.cssz.cz/POJ/PVPOJ2025\" verze=\"2025.0\" "
                                       "meta_guid=\"{AB}\"><zamestnanec rc=\"%1\" obec=\"Třebíč\"><prijmeni>Dvořák</prijmeni>"
                                       "<prijem>%2</prijem></zamestnanec></pvpoj>")
                            .arg(BirthNumber, Income);
// Differs from the namespace that applies without the setting, so a test that finds it in an
// envelope knows that the setting was read.
const QString EnvelopeNamespace = QStringLiteral("urn:test:cssz:envelope:1.2");
const QString SettingsPath = QStringLiteral("Software/Orbo/Dokalis/");

// The recipient of the encrypted body. The program gets just the certificate file, while the key
// file goes to openssl, which plays the gateway.
const TTestIdentity& CsszEncryptionIdentity()
{
    TTestCertificateSpec spec;
    spec.Subject = {{QStringLiteral("C"), QStringLiteral("CZ")},
                    {QStringLiteral("O"), QStringLiteral("Česká správa sociálního zabezpečení")},
                    {QStringLiteral("CN"), QStringLiteral("Šifrování podání ČSSZ")}};
    spec.Encryption = true;
    return TTestPki::Instance().Issue(QStringLiteral("CsszEncrypt"), spec);
}

// The file may be a bare certificate, loaded with an empty password, or a PKCS #12 file that
// brings the private key and needs its password.
PureRef<TStoredCertificate> StoredCertificate(TCertificatePurpose purpose, const QString& file, const QString& password)
{
    PureRef<TStoredCertificate> certificate = PureNew<TStoredCertificate>(purpose);
    certificate->LoadFromFile(file, password);
    return certificate;
}

// The openssl tool's output; the test fails when it does not end well.
QByteArray RunOpenSsl(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral("openssl"), arguments);
    // The limit is in milliseconds, so a hung tool costs at most 30 seconds. The wait also fails
    // when openssl cannot be started, which makes the tool a precondition of these tests.
    EXPECT_TRUE(process.waitForFinished(30000));
    const QByteArray output = process.readAllStandardOutput();
    // The check records a failure but does not stop the test, so callers still get whatever output
    // there was. The tool's error text goes into the message, as the exit code alone would not
    // tell the cause.
    EXPECT_EQ(process.exitCode(), 0) << arguments.join(u' ').toStdString() << "\n"
                                     << process.readAllStandardError().toStdString();
    return output;
}

// Holds one test's certificates, settings and log. GoogleTest makes a new fixture for each test,
// so a replaced certificate does not carry over into the next one.
class CsszEnvelope : public ::testing::Test
{
protected:
    void SetUp() override
    {
        UseSettings({});
        RegisterCsszEnvelopeCrypto();
        // The maker reads the member at the time of the call, not now. A test can therefore assign
        // another certificate, or nullptr, to Encryption or Signing later and need not register
        // anything again.
        CsszEncryptionCertificateService.Set([this] { return PureRef<YEnvelopedCertificate>(Encryption); });
        ChannelServices.Set({[] { return PureRef<YRequest>(PureNew<TRequest>()); },
                             [this] { return PureRef<YEnvelopedCertificate>(Signing); }});
        // The global logger takes over the ownership. FLog keeps a plain pointer for reading the
        // recorded lines and may be used only while this logger is installed.
        auto logger = std::make_unique<TRecordingLogger>();
        FLog = logger.get();
        SetGlobalLogger(std::move(logger));
    }
    void TearDown() override
    {
        // FLog must not be used from here on. The makers set in SetUp capture this, so they have
        // to go before the fixture is destroyed, or a later test could call into a dead object.
        SetGlobalLogger(nullptr);
        ChannelServices.Set({});
        CsszEncryptionCertificateService.Set({});
        CsszCryptoService.Set({});
    }

    PureRef<TCsszTestDocument> NewDocument()
    {
        const PureRef<TCsszTestDocument> document = PureNew<TCsszTestDocument>(CsszTestKind().get());
        TXmlDocument xml = TXmlDocument::Create();
        EXPECT_TRUE(xml.LoadXml(FormXml));
        document->LoadXml(xml);
        return document;
    }

    // The envelope that the document makes the body of a gateway request.
    TXmlNode Envelope(TCsszTestDocument* document)
    {
        const PureRef<TGovTalkRequest> request = PureNew<TGovTalkRequest>();
        document->PrepareOfficeMessage(request.get(), PureNew<TRequest>().get());
        return request->Body();
    }

    // Writes a file for openssl and returns its path. The local QFile is closed when the method
    // returns, so the bytes are on disk before the tool starts. A second call with the same name
    // replaces the content, which lets loops reuse one name.
    QString Saved(const QString& name, const QByteArray& bytes)
    {
        const QString file = FFolder.File(name);
        QFile out(file);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        return file;
    }

    // The content as the gateway reads it: decrypted with the ČSSZ key, and
    // the detached signature verified over it (the signer's certificate
    // only, as the gateway trusts the user's certificate otherwise).
    QByteArray DecryptedAndVerified(const TXmlNode& envelope)
    {
        // The element's text is the base64 form of a DER message, which openssl wants as raw
        // bytes.
        const QString body = Saved(QStringLiteral("body.der"),
                                   QByteArray::fromBase64(envelope.SelectSingleNode(QStringLiteral("*[local-name()='Body']")).Text().toLatin1()));
        // The signature's text is broken by CR LF. QByteArray::fromBase64 skips characters outside
        // the alphabet by default, so the breaks need not be removed first.
        const QString signature =
            Saved(QStringLiteral("signature.der"),
                  QByteArray::fromBase64(
                      envelope.SelectSingleNode(QStringLiteral("*[local-name()='Header']/*[local-name()='Signature']"))
                          .Text()
                          .toLatin1()));
        const QString content = FFolder.File(QStringLiteral("content.xml"));
        // Has to run before the verification, because it writes the content file that the detached
        // signature is checked against. The -binary option keeps openssl from converting line
        // ends, which would change the signed bytes.
        RunOpenSsl({QStringLiteral("cms"), QStringLiteral("-decrypt"), QStringLiteral("-binary"), QStringLiteral("-inform"),
                    QStringLiteral("DER"), QStringLiteral("-in"), body, QStringLiteral("-recip"),
                    CsszEncryptionIdentity().CertificateFile, QStringLiteral("-inkey"), CsszEncryptionIdentity().KeyFile,
                    QStringLiteral("-out"), content});
        // With -noverify the chain of the signer's certificate is not checked, but the signature
        // over the content still is. A content that differs by one byte ends with a nonzero exit
        // code, which RunOpenSsl reports as a failure.
        RunOpenSsl({QStringLiteral("cms"), QStringLiteral("-verify"), QStringLiteral("-binary"), QStringLiteral("-noverify"),
                    QStringLiteral("-inform"), QStringLiteral("DER"), QStringLiteral("-in"), signature,
                    QStringLiteral("-content"), content, QStringLiteral("-out"), FFolder.File(QStringLiteral("verified"))});
        QFile file(content);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }

    // Gives openssl's readable listing of a CMS file in DER form. Tests look in it for algorithm
    // names, which needs no key.
    QString Printed(const QString& file)
    {
        return QString::fromLatin1(RunOpenSsl({QStringLiteral("cms"), QStringLiteral("-cmsout"), QStringLiteral("-print"),
                                               QStringLiteral("-inform"), QStringLiteral("DER"), QStringLiteral("-in"), file}));
    }

    TestFolder FFolder;
    // The envelope's namespace and the values given.
    void UseSettings(QVariantMap values)
    {
        // Inserted after the caller's values, so it replaces a namespace given by the caller.
        // Tests that need another namespace, or none, make their own MachineSettingsOverride
        // instead.
        values.insert(SettingsPath + QStringLiteral("CsszEnvelopeNamespace"), EnvelopeNamespace);
        // The old override ends before the new one begins, so two of them are not in force at
        // once.
        FSettings.reset();
        FSettings.emplace(values);
    }

    // Optional, so that a test can end the fixture's settings early and put its own in their
    // place.
    std::optional<MachineSettingsOverride> FSettings;
    // Loaded without a private key, which is enough for encrypting to the office.
    PureRef<TStoredCertificate> Encryption =
        StoredCertificate(TCertificatePurpose::Encryption, CsszEncryptionIdentity().CertificateFile, QString());
    // Comes from a PKCS #12 file because signing needs the user's private key as well.
    PureRef<TStoredCertificate> Signing =
        StoredCertificate(TCertificatePurpose::Signature, TTestPki::Instance().User().Pkcs12File, TTestPki::Password());
    TRecordingLogger* FLog = nullptr;
};

} // namespace

// Covers the whole path: the envelope's attributes first, then the decrypted content, and last
// that the stored document was left alone.
TEST_F(CsszEnvelope, TheGatewayDecryptsAndVerifiesTheMarkedSentence)
{
    const PureRef<TCsszTestDocument> document = NewDocument();
    // Taken before the envelope is made. The marks are removed and the comment is added for
    // sending only, and the comparison at the end would show it if that touched the document
    // itself.
    const QString storedBefore = document->Xml().Xml();
    const TXmlNode envelope = Envelope(document.get());

    EXPECT_EQ(envelope.LocalName(), QStringLiteral("Message"));
    EXPECT_EQ(envelope.NamespaceUri(), EnvelopeNamespace);
    EXPECT_EQ(envelope.GetAttribute(QStringLiteral("version")), QStringLiteral("1.2"));
    EXPECT_EQ(envelope.GetAttribute(QStringLiteral("eType")), QStringLiteral("PVPOJ25"));
    const TXmlNode vendor = envelope.SelectSingleNode(QStringLiteral("*[local-name()='Header']/*[local-name()='Vendor']"));
    EXPECT_EQ(vendor.GetAttribute(QStringLiteral("productName")), QStringLiteral("Dokalis"));
    EXPECT_EQ(vendor.GetAttribute(QStringLiteral("version")),
              ApplicationVersionInfo()->GetFileVersion()->FormatVersion(QStringLiteral("%d.%.2d")));
    const TXmlNode body = envelope.SelectSingleNode(QStringLiteral("*[local-name()='Body']"));
    EXPECT_EQ(body.GetAttribute(QStringLiteral("encrypted")), QStringLiteral("yes"));
    EXPECT_EQ(body.GetAttribute(QStringLiteral("contentEncoding")), QStringLiteral("raw"));
    // Both binary elements have to declare the dt prefix themselves and name base64 as their data
    // type.
    for (const QString& path : {QStringLiteral("*[local-name()='Body']"),
                                QStringLiteral("*[local-name()='Header']/*[local-name()='Signature']")}) {
        const TXmlNode element = envelope.SelectSingleNode(path);
        EXPECT_EQ(element.GetAttribute(QStringLiteral("xmlns:dt")), QStringLiteral("urn:schemas-microsoft-com:datatypes"));
        EXPECT_EQ(element.GetAttribute(QStringLiteral("dt:dt")), QStringLiteral("bin.base64"));
    }

    // The sentence without the program's marks, its last node the comment
    // with the mark, padded to an even length.
    const QByteArray content = DecryptedAndVerified(envelope);
    EXPECT_TRUE(content.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\r\n<pvpoj "));
    // A sentence of 501 bytes would be sent as 502. The pattern below therefore admits one space
    // after the root's end tag.
    EXPECT_EQ(content.size() % 2, 0);
    // The mark is a GUID in braces with upper-case digits: 32 hexadecimal digits and 4 hyphens
    // make the 36 characters.
    static const QRegularExpression markedEnd(QStringLiteral("</zamestnanec><!--\\{[0-9A-F-]{36}\\}--></pvpoj> ?$"));
    EXPECT_TRUE(markedEnd.match(QString::fromUtf8(content)).hasMatch()) << content.toStdString();
    EXPECT_TRUE(content.contains(QStringLiteral("Dvořák").toUtf8()));
    EXPECT_TRUE(content.contains(QStringLiteral("obec=\"Třebíč\"").toUtf8())) << content.toStdString();
    // Letters such as ř must be written as UTF-8 and not as numeric character references.
    EXPECT_FALSE(content.contains("&#"));
    EXPECT_FALSE(content.contains("meta_"));

    EXPECT_EQ(document->Xml().Xml(), storedBefore);
}

// The two base64 texts follow different rules: the signature is broken into lines, the body is not
// broken at all.
TEST_F(CsszEnvelope, SignatureIsWrappedAtSixtyFourAndTheBodyIsOneTripleDesText)
{
    const PureRef<TCsszTestDocument> document = NewDocument();
    const TXmlNode envelope = Envelope(document.get());
    const QString signature =
        envelope.SelectSingleNode(QStringLiteral("*[local-name()='Header']/*[local-name()='Signature']")).Text();
    const QStringList lines = signature.split(QStringLiteral("\r\n"));
    // With fewer than three lines the loop would say little about the wrapping, so the test stops
    // here.
    ASSERT_GT(lines.size(), 2);
    for (int i = 0; i < lines.size(); ++i) {
        // The text was split at CR LF, so a CR or LF still inside a line would mean a different
        // line end.
        EXPECT_FALSE(lines[i].contains(u'\n') || lines[i].contains(u'\r'));
        // A text of 200 characters gives lines of 64, 64, 64 and 8. Only the last line may be
        // shorter.
        if (i + 1 < lines.size())
            EXPECT_EQ(lines[i].size(), 64) << i;
        else
            EXPECT_LE(lines[i].size(), 64);
    }
    const QString body = envelope.SelectSingleNode(QStringLiteral("*[local-name()='Body']")).Text();
    // The pattern has no place for white space, so it also proves that the body is a single line.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[A-Za-z0-9+/]+=*$")).match(body).hasMatch());
    EXPECT_THAT(Printed(Saved(QStringLiteral("body.der"), QByteArray::fromBase64(body.toLatin1())))
                    .toStdString(),
                ::testing::HasSubstr("des-ede3-cbc"));
}

// Without the setting the digest is SHA-256 and nothing is logged about it. With the setting the
// given identifier decides, and the log has to say so.
TEST_F(CsszEnvelope, SigningAlgorithmComesFromTheMachineAndIsLogged)
{
    struct TCase
    {
        std::optional<QString> Setting;
        const char* Digest;
    };
    for (const TCase& c : {TCase{std::nullopt, "sha256"}, TCase{QStringLiteral("1.2.840.113549.1.1.5"), "sha1"}}) {
        QVariantMap values;
        if (c.Setting)
            values.insert(SettingsPath + QStringLiteral("VrepSigningAlgorithm"), *c.Setting);
        UseSettings(values);
        // Lines of the previous case must not count, as the check below searches the whole log.
        FLog->Lines.clear();
        const QString signature = NewDocument()->Sign(Signing.get(), QStringLiteral("{MARK}"));
        const QString printed = Printed(Saved(QStringLiteral("signature.der"), QByteArray::fromBase64(signature.toLatin1())));
        EXPECT_THAT(printed.toStdString(), ::testing::HasSubstr(std::string("algorithm: ") + c.Digest)) << c.Digest;
        const bool logged = FLog->Lines.contains(QStringLiteral("Explicit signing algorithm: \"%1\"").arg(c.Setting.value_or(QString())));
        EXPECT_EQ(logged, c.Setting.has_value());
    }
}

// A log has to be useful for tracing a filing without giving away what was filed, so the test
// checks both what is there and what is not.
TEST_F(CsszEnvelope, TheLogTellsSizeAndDigestButNoFormContent)
{
    Envelope(NewDocument().get());
    const QString all = FLog->Lines.join(u'\n');
    for (const char* expected : {"CSSZ Envelope (version 1.2) New", "Signing document CSSZ_PVPOJ_2025",
                                 "Encrypting document CSSZ_PVPOJ_2025", "Signing OK", "Encrypting OK"})
        EXPECT_TRUE(FLog->Lines.contains(QString::fromUtf8(expected))) << expected;
    // A SHA-256 digest has 32 bytes and so 64 hexadecimal digits.
    static const QRegularExpression digest(QStringLiteral("^DataFor(Signing|Encrypting): \\d+ bytes, SHA-256 [0-9a-f]{64}$"));
    int digests = 0;
    for (const QString& line : FLog->Lines)
        digests += digest.match(line).hasMatch() ? 1 : 0;
    // One pass signs once and encrypts once, which gives two digest lines.
    EXPECT_EQ(digests, 2);
    // The search is case-sensitive, so the document's name CSSZ_PVPOJ_2025 may appear in the log,
    // while the element name pvpoj would show that form XML got there.
    for (const QString& secret : {BirthNumber, Income, QStringLiteral("Dvořák"), QStringLiteral("pvpoj"),
                                  TTestPki::Password()})
        EXPECT_FALSE(all.contains(secret)) << secret.toStdString();
}

// Each case breaks one thing in a working setup and expects an ECryptoError with the headline of
// the step that failed and a detail naming the cause.
TEST_F(CsszEnvelope, FailuresNameWhatIsMissingAndSendNothing)
{
    struct TCase
    {
        const char* Name;
        std::function<void()> Break;
        QString Headline;
        QString Details;
    };
    const QString signing = QStringLiteral("<b>Chyba při podepisování formuláře elektronickým podpisem.</b>");
    const QString encrypting = QStringLiteral("<b>Chyba při šifrování formuláře.</b>");
    const QList<TCase> cases{
        {"no signing certificate", [this] { Signing = nullptr; }, signing,
         QStringLiteral("The logged-in user has no signing certificate.")},
        {"no encryption certificate", [this] { Encryption = nullptr; }, encrypting,
         QStringLiteral("No encryption certificate of the ČSSZ is set.")},
        {"a signing certificate without its key",
         [this] {
             Signing = StoredCertificate(TCertificatePurpose::Signature, TTestPki::Instance().NoKey().CertificateFile,
                                         QString());
         },
         signing, QStringLiteral("has no private key")},
        {"an unknown signing algorithm",
         [this] { UseSettings({{SettingsPath + QStringLiteral("VrepSigningAlgorithm"), QStringLiteral("1.2.3.4")}}); },
         signing, QStringLiteral("1.2.3.4")},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Settings and both certificates are put back before each case, because the Break of the
        // previous one changed them. Break has to run after this, or its change would be undone.
        UseSettings({});
        Signing = StoredCertificate(TCertificatePurpose::Signature, TTestPki::Instance().User().Pkcs12File,
                                    TTestPki::Password());
        Encryption = StoredCertificate(TCertificatePurpose::Encryption, CsszEncryptionIdentity().CertificateFile, QString());
        c.Break();
        // Made outside the try block, so that its body can be examined after the exception.
        const PureRef<TGovTalkRequest> request = PureNew<TGovTalkRequest>();
        try {
            NewDocument()->PrepareOfficeMessage(request.get(), PureNew<TRequest>().get());
            ADD_FAILURE() << "no error";
        } catch (const ECryptoError& e) {
            EXPECT_TRUE(e.FriendlyText().startsWith(c.Headline)) << e.FriendlyText().toStdString();
            EXPECT_TRUE(e.Details().contains(c.Details)) << e.Details().toStdString();
        }
        // The request must stay without a body, so a failed signing or encryption leaves nothing
        // that could be sent.
        EXPECT_FALSE(request->Body());
    }
}

TEST_F(CsszEnvelope, WithoutTheSettingTheEnvelopeHasTheCarriedNamespace)
{
    // The fixture's override, which sets the namespace, has to end before the empty one starts.
    FSettings.reset();
    const MachineSettingsOverride none({});
    const TXmlNode envelope = Envelope(NewDocument().get());
    EXPECT_EQ(envelope.NamespaceUri(), QStringLiteral("http://www.cssz.cz/XMLSchema/envelope"));
}

TEST_F(CsszEnvelope, AnEmptyNamespaceIsAnErrorNamingTheSetting)
{
    FSettings.reset();
    // The setting is present but empty, unlike in the test above where it is absent. An empty
    // value does not fall back to the carried namespace.
    const MachineSettingsOverride empty({{SettingsPath + QStringLiteral("CsszEnvelopeNamespace"), QString()}});
    try {
        Envelope(NewDocument().get());
        ADD_FAILURE() << "no error";
    } catch (const EDisplaingException& e) {
        EXPECT_TRUE(e.Details().contains(QStringLiteral("CsszEnvelopeNamespace"))) << e.Details().toStdString();
    }
    // The error has to come before the signing is completed.
    EXPECT_FALSE(FLog->Lines.contains(QStringLiteral("Signing OK")));
}

// Calls Encrypt alone, with a mark chosen by the test, so no signature and no envelope are
// involved.
TEST_F(CsszEnvelope, TheOlderBuildingBlocksDecryptToTheMarkedSentence)
{
    const PureRef<TCsszTestDocument> document = NewDocument();
    const QString encrypted = document->Encrypt(QStringLiteral("{MARK-2005}"));
    EXPECT_FALSE(encrypted.contains(u'\n'));
    const QString content = FFolder.File(QStringLiteral("content.xml"));
    RunOpenSsl({QStringLiteral("cms"), QStringLiteral("-decrypt"), QStringLiteral("-binary"), QStringLiteral("-inform"),
                QStringLiteral("DER"), QStringLiteral("-in"),
                Saved(QStringLiteral("old.der"), QByteArray::fromBase64(encrypted.toLatin1())), QStringLiteral("-recip"),
                CsszEncryptionIdentity().CertificateFile, QStringLiteral("-inkey"), CsszEncryptionIdentity().KeyFile,
                QStringLiteral("-out"), content});
    QFile file(content);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The mark given to Encrypt becomes a comment that stands as the last node inside the root
    // element.
    EXPECT_TRUE(file.readAll().contains("<!--{MARK-2005}--></pvpoj>"));
}
