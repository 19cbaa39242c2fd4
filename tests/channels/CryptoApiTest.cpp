/*
 * Checks signing and verifying of CMS messages, first by letting TCryptoApiUnsigner read what
 * TCryptoApiSigner wrote, then against OpenSSL itself. Sign builds a message with the test user's
 * key, and FactsOf reads its structure directly through the library, independently of the
 * unsigner. The last test exchanges messages with the openssl program in both directions. An
 * unsigner is reused within several tests because a failed Verify must also clear the result of
 * the one before.
 */
#include "channels/crypto/TCryptoApiSigner.h"
#include "channels/crypto/TCryptoApiUnsigner.h"
#include "tests/channels/ChannelsTestSupport.h"

#include <QProcess>
#include <gtest/gtest.h>

namespace {

// Loaded with its password, so signing with it needs no password query.
PureRef<TCertificate> UserWithKey()
{
    return TCertificate::LoadFromFile(TTestPki::Instance().User().Pkcs12File, TTestPki::Password());
}

// The algorithm is set explicitly because a new signer starts with Md5Oid, as checked below.
QByteArray Sign(const QByteArray& data, bool detached = false, const QString& algorithm = Sha256RsaOid)
{
    TCryptoApiSigner signer;
    signer.SigningCertificate = UserWithKey();
    signer.HashAlgorithm = algorithm;
    signer.Detached = detached;
    return signer.Sign(data);
}

// The digest and the counts of signed attributes and certificates of the
// only signer, read with OpenSSL.
struct TSignerFacts
{
    QString Digest;
    // -1 when the message has no such attributes at all.
    int SignedAttributes = 0;
    int UnsignedAttributes = 0;
    // Starts at a value no test expects. When FactsOf gives up on a message, the comparison with 1
    // fails instead of passing on a default.
    int Certificates = -1;
    bool Detached = false;
};

TSignerFacts FactsOf(const QByteArray& signedData)
{
    TSignerFacts facts;
    // The pointer owns the message. The signers, the algorithm and its object are borrowed from it
    // and are valid only while it lives.
    const TCmsPtr message(d2i_CMS_bio(MemoryBio(signedData).get(), nullptr));
    if (!message)
        return facts;
    STACK_OF(CMS_SignerInfo)* signers = CMS_get0_SignerInfos(message.get());
    // The facts describe a single signer, so a message with none or several gives the defaults.
    if (sk_CMS_SignerInfo_num(signers) != 1)
        return facts;
    CMS_SignerInfo* signer = sk_CMS_SignerInfo_value(signers, 0);
    X509_ALGOR* digest = nullptr;
    CMS_SignerInfo_get0_algs(signer, nullptr, nullptr, &digest, nullptr);
    const ASN1_OBJECT* object = nullptr;
    X509_ALGOR_get0(&object, nullptr, nullptr, digest);
    // Turns the object identifier into OpenSSL's short name, such as SHA256, which the test table
    // lists.
    facts.Digest = QString::fromLatin1(OBJ_nid2sn(OBJ_obj2nid(object)));
    facts.SignedAttributes = CMS_signed_get_attr_count(signer);
    facts.UnsignedAttributes = CMS_unsigned_get_attr_count(signer);
    // Unlike the get0 calls, this one hands over references of its own, so the stack and its
    // certificates are freed below. Without certificates it is null, which counts as -1 and can be
    // freed as well.
    STACK_OF(X509)* certificates = CMS_get1_certs(message.get());
    facts.Certificates = sk_X509_num(certificates);
    sk_X509_pop_free(certificates, X509_free);
    facts.Detached = CMS_is_detached(message.get()) == 1;
    return facts;
}

// The openssl command line; its standard output, or a failure with its errors.
QByteArray RunOpenSsl(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral("openssl"), arguments);
    // Waits up to 60 seconds. A program that cannot be started also ends up here as a failure, and
    // the function still returns whatever output there is.
    EXPECT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return process.readAllStandardOutput();
}

void WriteBytes(const QString& fileName, const QByteArray& bytes)
{
    QFile file(fileName);
    // A failed assertion leaves only this helper, not the calling test. On return the file is
    // closed and so written out, which the openssl program reading it afterwards depends on.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

TEST(CryptoApiSignerTest, SignaturesCarryTheSignerAndNoAttributes)
{
    // The literal keeps its full length, so the zero byte and the byte after it are signed too.
    // Content cut at a zero byte would fail the comparison below.
    const QByteArray data = QByteArrayLiteral("PK\x03\x04 Formular.zip \x00\xFF");
    const struct
    {
        QString Algorithm;
        QString Digest;
    } cases[] = {{Sha256RsaOid, QStringLiteral("SHA256")},
                 {Sha1RsaOid, QStringLiteral("SHA1")},
                 {Md5Oid, QStringLiteral("MD5")}};
    for (const auto& item : cases) {
        const QByteArray signedData = Sign(data, false, item.Algorithm);
        const TSignerFacts facts = FactsOf(signedData);
        EXPECT_EQ(facts.Digest, item.Digest);
        // Expects -1 and not 0: the attributes have to be absent, not present as an empty set.
        EXPECT_EQ(facts.SignedAttributes, -1);
        EXPECT_EQ(facts.UnsignedAttributes, -1);
        EXPECT_EQ(facts.Certificates, 1);
        EXPECT_FALSE(facts.Detached);

        TCryptoApiUnsigner unsigner;
        unsigner.Verify(signedData);
        EXPECT_EQ(unsigner.Content(), data);
        EXPECT_EQ(unsigner.SignerCertificate()->SerialNumber(), QStringLiteral("00C3A1B2D4E5F60718"));
    }
    TCryptoApiSigner signer;
    EXPECT_EQ(signer.HashAlgorithm, Md5Oid);
    EXPECT_FALSE(signer.Detached);
    // No certificate is set yet, which alone makes signing fail. Below, the certificate is there
    // and only the algorithm is one the signer does not accept.
    EXPECT_THROW(signer.Sign(data), ECryptoApiError);
    signer.SigningCertificate = UserWithKey();
    signer.HashAlgorithm = QStringLiteral("1.2.840.113549.1.1.13");
    EXPECT_THROW(signer.Sign(data), ECryptoApiError);
}

TEST(CryptoApiSignerTest, EmptyAndDetachedContent)
{
    TCryptoApiUnsigner unsigner;
    unsigner.Verify(Sign(QByteArray()));
    EXPECT_TRUE(unsigner.Content().isEmpty());
    // Empty content is a valid thing to sign, so the signer's certificate and not the content
    // tells whether a verification succeeded.
    EXPECT_TRUE(unsigner.SignerCertificate());

    const QByteArray data(4096, 'x');
    const QByteArray detached = Sign(data, true);
    EXPECT_TRUE(FactsOf(detached).Detached);
    // The content is one repeated letter, so finding 64 of them in the message would mean that it
    // was carried along after all.
    EXPECT_FALSE(detached.contains(data.left(64)));
    // Verify gets the message alone and has no content to check it against, so it refuses. The
    // signer found by the verification above has to be gone afterwards.
    EXPECT_THROW(unsigner.Verify(detached), ECryptoApiError);
    EXPECT_TRUE(unsigner.Content().isEmpty());
    EXPECT_FALSE(unsigner.SignerCertificate());
}

TEST(CryptoApiSignerTest, KeysWithoutAKnownPasswordAreAskedFor)
{
    TTestPki& pki = TTestPki::Instance();
    TTestCertificateStores stores;
    TCertificateFolderStore my(QStringLiteral("MY"));
    my.AddWithPrivateKey(pki.User().Pkcs12File, TTestPki::Password());
    TCryptoApiSigner signer;
    // Comes from the store's files, so the signer does not have the password and has to ask for
    // it.
    signer.SigningCertificate = my.Certificates().at(0);
    signer.HashAlgorithm = Sha256RsaOid;
    {
        TTestPasswordQuery query({TTestPki::Password()});
        TCryptoApiUnsigner unsigner;
        unsigner.Verify(signer.Sign("data"));
        EXPECT_EQ(unsigner.Content(), QByteArray("data"));
        // One signature asks once. The next block signs with the same certificate and is asked
        // again, otherwise cancelling could not make it fail.
        EXPECT_EQ(query.Queries.size(), 1);
    }
    {
        // Cancelling the query is the signing's failure.
        TTestPasswordQuery query({std::nullopt});
        EXPECT_THROW(signer.Sign("data"), ECryptoApiError);
    }
    signer.SigningCertificate = TCertificate::LoadFromFile(pki.NoKey().DerFile, QString());
    EXPECT_THROW(signer.Sign("data"), ECryptoApiError);
}

TEST(CryptoApiUnsignerTest, WhatIsNoGoodSignatureIsRefused)
{
    TCryptoApiUnsigner unsigner;
    unsigner.Verify(Sign("first"));
    const PureRef<TCertificate> first = unsigner.SignerCertificate();

    QByteArray tampered = Sign("Pisemnost 1000 Kč");
    // The content stands unciphered in the message, so the amount can be found and 1000 made into
    // 9000. The length stays the same and the structure intact, which leaves the signature as the
    // only thing that no longer fits.
    const qsizetype at = tampered.indexOf("1000");
    ASSERT_GT(at, 0);
    tampered[at] = '9';
    // In order: no CMS message at all, changed content, no bytes, and a message cut off after 100
    // bytes.
    const QByteArray cases[] = {QByteArrayLiteral("<?xml version=\"1.0\"?><Pisemnost/>"), tampered, QByteArray(),
                                Sign("x").left(100)};
    for (const QByteArray& signedData : cases) {
        try {
            unsigner.Verify(signedData);
            ADD_FAILURE() << signedData.toStdString();
        } catch (const ECryptoApiError& e) {
            EXPECT_FALSE(e.Message().isEmpty());
        }
        // Stands after the catch block so that it is checked following the failure: no earlier
        // signer may remain.
        EXPECT_FALSE(unsigner.SignerCertificate());
    }
    // The previous signer was let go at the second verification.
    EXPECT_EQ(first->RefCount(), 1);

    TCryptoApiSigner signer;
    signer.SigningCertificate =
        TCertificate::LoadFromFile(TTestPki::Instance().AuthoritySigning().Pkcs12File, TTestPki::Password());
    signer.HashAlgorithm = Sha256RsaOid;
    // The same unsigner has to work again after the failures, and now with another signer than
    // before.
    unsigner.Verify(signer.Sign("second"));
    EXPECT_EQ(TCertificateName(unsigner.SignerCertificate()->SubjectName()).GetCommonName(),
              QStringLiteral("Potvrzení podání"));
    unsigner.Clear();
    EXPECT_FALSE(unsigner.SignerCertificate());
    EXPECT_TRUE(unsigner.Content().isEmpty());
}

TEST(CryptoApiInteroperabilityTest, TheOpenSslCommandLineReadsOursAndWeReadItsOwn)
{
    TTestPki& pki = TTestPki::Instance();
    TestFolder folder;
    // Line ends, a zero byte and accented letters would show any conversion of the content as
    // text.
    const QByteArray data = QByteArrayLiteral("<Pisemnost>Žluťoučký kůň\r\n\x00\x01</Pisemnost>");
    const QString dataFile = folder.File(QStringLiteral("data.bin"));
    WriteBytes(dataFile, data);

    const QString ours = folder.File(QStringLiteral("ours.p7s"));
    WriteBytes(ours, Sign(data));
    // The -binary option keeps line ends as they are. With -noverify the signer's certificate is
    // not checked against trusted authorities, which do not include the test's own, while the
    // signature itself still is.
    EXPECT_EQ(RunOpenSsl({QStringLiteral("cms"), QStringLiteral("-verify"), QStringLiteral("-binary"),
                          QStringLiteral("-noverify"), QStringLiteral("-inform"), QStringLiteral("DER"),
                          QStringLiteral("-in"), ours}),
              data);

    const QString theirs = folder.File(QStringLiteral("theirs.p7s"));
    // The content must be inside the message, as Verify refuses detached ones, hence -nodetach.
    // With -noattr the message has no signed attributes, like those the signer writes.
    RunOpenSsl({QStringLiteral("cms"), QStringLiteral("-sign"), QStringLiteral("-nodetach"), QStringLiteral("-noattr"),
                QStringLiteral("-binary"), QStringLiteral("-md"), QStringLiteral("sha256"), QStringLiteral("-signer"),
                pki.AuthoritySigning().CertificateFile, QStringLiteral("-inkey"), pki.AuthoritySigning().KeyFile,
                QStringLiteral("-outform"), QStringLiteral("DER"), QStringLiteral("-in"), dataFile,
                QStringLiteral("-out"), theirs});
    TCryptoApiUnsigner unsigner;
    unsigner.Verify(FileBytes(theirs));
    EXPECT_EQ(unsigner.Content(), data);
    EXPECT_EQ(TCertificateName(unsigner.SignerCertificate()->SubjectName()).GetOrganization(),
              QStringLiteral("Testovací úřad"));
}

} // namespace
