/*
 * Checks that a configured PEM file adds its authorities to the system's and does not replace
 * them, and that the log text tells which are in force. SystemContext builds a fresh OpenSSL
 * context, AddTrustedRoots adds the roots of the file last given to SetTrustedRootsFile, and
 * CommonNames and Verifies look into the resulting store. The file setting is global, so both
 * tests end by setting it back to an empty path.
 */
#include "channels/http/TrustedRoots.h"
#include "tests/support/TestFolder.h"
#include "tests/support/TestPki.h"

#include <QFile>
#include <QSet>
#include <curl/curl.h>
#include <gtest/gtest.h>
#include <memory>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

// The channels trust the system's authorities, to which the data-box and the
// ČSSZ hosts chain, and a configured roots file adds its own beside them.

namespace {

using TContextPtr = std::unique_ptr<SSL_CTX, decltype(&SSL_CTX_free)>;

// A TLS context with the authorities libcurl loads by default.
TContextPtr SystemContext()
{
    TContextPtr context(SSL_CTX_new(TLS_client_method()), &SSL_CTX_free);
    // The handle makes no transfer; it is only asked for the default path of the authorities'
    // file.
    const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
    const char* bundle = nullptr;
    EXPECT_EQ(curl_easy_getinfo(curl.get(), CURLINFO_CAINFO, &bundle), CURLE_OK);
    // The path is tested before it is used, as libcurl may have no default file. The test then
    // fails with a message saying so.
    EXPECT_TRUE(bundle && X509_STORE_load_file(SSL_CTX_get_cert_store(context.get()), bundle) == 1)
        << (bundle ? bundle : "libcurl names no authorities' file");
    return context;
}

QSet<QString> CommonNames(SSL_CTX* context)
{
    QSet<QString> names;
    // The list is borrowed: the store keeps owning it and its certificates, so nothing is freed
    // here.
    const STACK_OF(X509_OBJECT)* objects = X509_STORE_get0_objects(SSL_CTX_get_cert_store(context));
    // A store can hold revocation lists as well; for those the certificate pointer is null and the
    // entry is skipped.
    for (int i = 0; i < sk_X509_OBJECT_num(objects); ++i)
        if (X509* certificate = X509_OBJECT_get0_X509(sk_X509_OBJECT_value(objects, i))) {
            char name[256] = {};
            // The call returns a negative number when the subject has no common name, so such
            // certificates are left out of the set.
            if (X509_NAME_get_text_by_NID(X509_get_subject_name(certificate), NID_commonName, name, sizeof name) > 0)
                names.insert(QString::fromUtf8(name));
        }
    return names;
}

bool Verifies(SSL_CTX* context, const QString& certificateFile)
{
    QFile file(certificateFile);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray pem = file.readAll();
    // The BIO reads straight from the byte array without copying it, so the array has to outlive
    // it.
    const std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new_mem_buf(pem.constData(), static_cast<int>(pem.size())),
                                                        &BIO_free);
    const std::unique_ptr<X509, decltype(&X509_free)> certificate(
        PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr), &X509_free);
    // The check refers to the certificate without owning it. Being declared later, it is freed
    // first.
    const std::unique_ptr<X509_STORE_CTX, decltype(&X509_STORE_CTX_free)> check(X509_STORE_CTX_new(),
                                                                                &X509_STORE_CTX_free);
    // No intermediate certificates are passed, so the issuers have to be found in the store
    // itself.
    EXPECT_EQ(X509_STORE_CTX_init(check.get(), SSL_CTX_get_cert_store(context), certificate.get(), nullptr), 1);
    return X509_verify_cert(check.get()) == 1;
}

const QString TestAuthority = QStringLiteral("Testovací certifikační autorita");
// The root of the chains the new data-box hosts and the ČSSZ gateway serve.
const QString PublicRoot = QStringLiteral("DigiCert Global Root G2");

} // namespace

TEST(TrustedRoots, TheConfiguredFileAddsToTheSystemsAuthorities)
{
    TTestPki& pki = TTestPki::Instance();
    const TContextPtr system = SystemContext();
    EXPECT_TRUE(CommonNames(system.get()).contains(PublicRoot));
    // The starting point: the test server's certificate fails with the system's authorities alone,
    // so its later success must come from the added file.
    EXPECT_FALSE(Verifies(system.get(), pki.TlsServer().CertificateFile));

    // Has to precede AddTrustedRoots, which gets only the context and takes the file from this
    // setting.
    SetTrustedRootsFile(pki.Ca().CertificateFile);
    const TContextPtr configured = SystemContext();
    AddTrustedRoots(configured.get());
    const QSet<QString> names = CommonNames(configured.get());
    EXPECT_TRUE(names.contains(PublicRoot));
    EXPECT_TRUE(names.contains(TestAuthority));
    EXPECT_TRUE(Verifies(configured.get(), pki.TlsServer().CertificateFile));

    SetTrustedRootsFile(QString());
    // A new context is needed, because the store of the earlier one keeps the roots already added
    // to it.
    const TContextPtr again = SystemContext();
    AddTrustedRoots(again.get());
    EXPECT_FALSE(CommonNames(again.get()).contains(TestAuthority));
}

TEST(TrustedRoots, TheLogSaysWhichRootsAreInForce)
{
    TestFolder folder;
    const QString notPem = folder.File(QStringLiteral("roots.txt"));
    {
        // The block closes the file, so its text is on disk before the roots are read from it.
        QFile file(notPem);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a certificate\n");
    }
    const QString missing = folder.File(QStringLiteral("missing.pem"));
    const QString ca = TTestPki::Instance().Ca().CertificateFile;
    // An empty path names the system's authorities alone. A usable file is reported with its
    // number of certificates and their names, here 1. A file without a certificate is reported
    // together with the setting it came from and the reason.
    const std::pair<QString, QString> cases[] = {
        {QString(), QStringLiteral("Trusted roots: the system's authorities.")},
        {ca, QStringLiteral("Trusted roots: the system's authorities and 1 of \"%1\": \"%2\".").arg(ca, TestAuthority)},
        {notPem, QStringLiteral("Trusted roots: the system's authorities only; \"%1\" of \"Channels/TrustedRootsFile\" "
                                "gives none: no PEM certificate in it.")
                     .arg(notPem)},
    };
    for (const auto& [file, text] : cases) {
        SetTrustedRootsFile(file);
        EXPECT_EQ(TrustedRootsInForce(), text);
        EXPECT_EQ(TrustedRootsFile(), file);
    }
    SetTrustedRootsFile(missing);
    // Only the beginning is compared; the reason that follows for a file that cannot be opened is
    // left open.
    EXPECT_TRUE(TrustedRootsInForce().startsWith(
        QStringLiteral("Trusted roots: the system's authorities only; \"%1\" of \"Channels/TrustedRootsFile\" gives none: ")
            .arg(missing)))
        << TrustedRootsInForce().toStdString();
    SetTrustedRootsFile(QString());
}
