/*
 * Creates a small certificate authority and the certificates it issues, and writes them as files
 * into one folder for the tests. Everything goes through Issue, which makes the authority on first
 * need, builds and signs a certificate from a specification, exports it and remembers the identity
 * by name. The named methods such as User and TlsServer only fill in a specification, so each
 * certificate is made when first asked for and reused afterwards. The caches are filled without a
 * lock. A failing step throws with OpenSSL's error text.
 */
#include "tests/support/TestPki.h"

#include <QDir>
#include <QFile>
#include <memory>
#include <openssl/bn.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/provider.h>
#include <openssl/rsa.h>
#include <openssl/x509v3.h>
#include <stdexcept>

namespace {

struct TFree
{
    void operator()(X509* p) const { X509_free(p); }
    void operator()(EVP_PKEY* p) const { EVP_PKEY_free(p); }
    void operator()(BIO* p) const { BIO_free(p); }
    void operator()(PKCS12* p) const { PKCS12_free(p); }
    void operator()(BIGNUM* p) const { BN_free(p); }
    void operator()(OSSL_LIB_CTX* p) const { OSSL_LIB_CTX_free(p); }
};
using TX509 = std::unique_ptr<X509, TFree>;
using TKey = std::unique_ptr<EVP_PKEY, TFree>;
using TBio = std::unique_ptr<BIO, TFree>;

[[noreturn]] void Fail(const char* what)
{
    char text[256] = {};
    // Takes the oldest entry of the thread's error queue, cut to the buffer's size.
    ERR_error_string_n(ERR_get_error(), text, sizeof(text));
    throw std::runtime_error(std::string("Test PKI: ") + what + ": " + text);
}

// Covers OpenSSL's different conventions: 1 for success, a positive length or digit count, and 0
// or a negative number for failure. A pointer comparison passed in becomes 1 or 0.
void Check(int result, const char* what)
{
    if (result <= 0)
        Fail(what);
}

TKey NewKey()
{
    TKey key(EVP_RSA_gen(2048));
    if (!key)
        Fail("key generation");
    return key;
}

QByteArray BioBytes(BIO* bio)
{
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio, &data);
    return QByteArray(data, size);
}

void WriteFile(const QString& fileName, const QByteArray& bytes)
{
    QFile file(fileName);
    // A short write counts as a failure too, so a truncated certificate does not go unnoticed.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        throw std::runtime_error("Test PKI: cannot write " + fileName.toStdString());
}

// The value is in OpenSSL's configuration syntax, where a leading "critical," marks the extension
// critical. The certificate needs its public key by now, because the value "hash" is computed from
// it.
void AddExtension(X509* certificate, X509* issuer, int nid, const char* value)
{
    X509V3_CTX context;
    X509V3_set_ctx(&context, issuer, certificate, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
    if (!extension)
        Fail("extension");
    // The certificate receives a copy, placed at the end by -1, so the extension made here has to
    // be freed.
    Check(X509_add_ext(certificate, extension, -1), "adding an extension");
    X509_EXTENSION_free(extension);
}

// Older programs protected the certificates with 40-bit RC2, which today's
// OpenSSL offers only through its legacy provider: a private library
// context, so that the program's own use of OpenSSL is not changed.
OSSL_LIB_CTX* LegacyContext()
{
    static std::unique_ptr<OSSL_LIB_CTX, TFree> context = [] {
        std::unique_ptr<OSSL_LIB_CTX, TFree> made(OSSL_LIB_CTX_new());
        // Loading a provider explicitly turns off the automatic loading of the default one in that
        // context, so both have to be named.
        if (!made || !OSSL_PROVIDER_load(made.get(), "default") || !OSSL_PROVIDER_load(made.get(), "legacy"))
            Fail("legacy provider");
        return made;
    }();
    return context.get();
}

} // namespace

struct TTestPki::TAuthority
{
    TKey Key;
    TX509 Certificate;
};

TTestPki& TTestPki::Instance()
{
    static TTestPki pki;
    return pki;
}

TTestPki::TTestPki()
{
    if (!FFolder.isValid())
        throw std::runtime_error("Test PKI: no temporary folder");
}

TTestPki::~TTestPki() = default;

// Built on the first call. The authority's key is kept in memory only: the identity returned has a
// certificate file but no key file.
const TTestIdentity& TTestPki::Ca()
{
    if (!FAuthority) {
        FAuthority = std::make_unique<TAuthority>();
        FAuthority->Key = NewKey();
        FAuthority->Certificate.reset(X509_new());
        X509* certificate = FAuthority->Certificate.get();
        // The field counts from zero, so 2 means X.509 version 3, the version that allows
        // extensions.
        Check(X509_set_version(certificate, 2), "version");
        Check(ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1), "serial number");
        // Offsets from now in seconds, with 86400 to the day: valid from 30 days ago for another
        // 3650 days.
        X509_gmtime_adj(X509_getm_notBefore(certificate), -86400L * 30);
        X509_gmtime_adj(X509_getm_notAfter(certificate), 86400L * 3650);
        X509_NAME* name = X509_get_subject_name(certificate);
        X509_NAME_add_entry_by_txt(name, "C", MBSTRING_UTF8, reinterpret_cast<const unsigned char*>("CZ"), -1, -1, 0);
        X509_NAME_add_entry_by_txt(name, "O", MBSTRING_UTF8, reinterpret_cast<const unsigned char*>("Dokalis Test"), -1,
                                   -1, 0);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_UTF8,
                                   reinterpret_cast<const unsigned char*>("Testovací certifikační autorita"), -1, -1,
                                   0);
        // The issuer is the certificate's own subject, which makes it a self-signed root.
        Check(X509_set_issuer_name(certificate, name), "issuer");
        Check(X509_set_pubkey(certificate, FAuthority->Key.get()), "public key");
        AddExtension(certificate, certificate, NID_basic_constraints, "critical,CA:TRUE");
        AddExtension(certificate, certificate, NID_key_usage, "critical,keyCertSign,cRLSign");
        AddExtension(certificate, certificate, NID_subject_key_identifier, "hash");
        // The signature covers all fields and extensions, so signing has to be the last change.
        Check(X509_sign(certificate, FAuthority->Key.get(), EVP_sha256()), "signing");

        TTestIdentity& identity = FIdentities[QStringLiteral("ca")];
        const QDir folder(Folder());
        identity.CertificateFile = folder.filePath(QStringLiteral("ca.pem"));
        const TBio pem(BIO_new(BIO_s_mem()));
        Check(PEM_write_bio_X509(pem.get(), certificate), "PEM");
        WriteFile(identity.CertificateFile, BioBytes(pem.get()));
    }
    return FIdentities[QStringLiteral("ca")];
}

const TTestIdentity& TTestPki::Issue(const QString& name, const TTestCertificateSpec& spec)
{
    // The name alone is the key. A second call with the same name and a different specification
    // returns the first certificate unchanged.
    if (const auto found = FIdentities.find(name); found != FIdentities.end())
        return found->second;
    // Called for a self-signed certificate too; for the others it makes sure that FAuthority is
    // set before it is used below.
    Ca();
    const TKey key = NewKey();
    const TX509 certificate(X509_new());
    Check(X509_set_version(certificate.get(), 2), "version");
    BIGNUM* serial = nullptr;
    // A serial number is handled as hexadecimal text. One taken from the counter is converted
    // first, so 26 becomes "1a"; one from the specification must already be hexadecimal.
    const QByteArray serialHex = spec.SerialNumber.isEmpty()
                                     ? QByteArray::number(static_cast<qlonglong>(FNextSerial++), 16)
                                     : spec.SerialNumber.toLatin1();
    // Allocates the number because the pointer is null, and returns the count of digits read, with
    // 0 for a failure.
    Check(BN_hex2bn(&serial, serialHex.constData()), "serial number");
    const std::unique_ptr<BIGNUM, TFree> serialOwner(serial);
    Check(BN_to_ASN1_INTEGER(serial, X509_get_serialNumber(certificate.get())) != nullptr, "serial number");
    // Both limits are days from now, and negative ones lie in the past. Expired uses -400 and -1,
    // so its certificate ended a day ago.
    X509_gmtime_adj(X509_getm_notBefore(certificate.get()), 86400L * spec.ValidFromDays);
    X509_gmtime_adj(X509_getm_notAfter(certificate.get()), 86400L * spec.ValidToDays);
    X509_NAME* subject = X509_get_subject_name(certificate.get());
    // Each entry is appended, so the order in the specification is the order in the certificate's
    // name.
    for (const auto& [field, value] : spec.Subject) {
        const QByteArray utf8 = value.toUtf8();
        Check(X509_NAME_add_entry_by_txt(subject, field.toLatin1().constData(), MBSTRING_UTF8,
                                         reinterpret_cast<const unsigned char*>(utf8.constData()), -1, -1, 0),
              "name");
    }
    // A self-signed certificate is its own issuer and signs with its own key. Name, extensions and
    // signature below must all use the same pair, or the chain would not verify.
    X509* issuer = spec.SelfSigned ? certificate.get() : FAuthority->Certificate.get();
    EVP_PKEY* issuerKey = spec.SelfSigned ? key.get() : FAuthority->Key.get();
    Check(X509_set_issuer_name(certificate.get(), X509_get_subject_name(issuer)), "issuer");
    Check(X509_set_pubkey(certificate.get(), key.get()), "public key");
    AddExtension(certificate.get(), issuer, NID_basic_constraints, "CA:FALSE");
    if (!spec.ServerNames.isEmpty()) {
        AddExtension(certificate.get(), issuer, NID_key_usage, "critical,digitalSignature,keyEncipherment");
        AddExtension(certificate.get(), issuer, NID_ext_key_usage, "serverAuth");
        AddExtension(certificate.get(), issuer, NID_subject_alt_name,
                     spec.ServerNames.join(u',').toLatin1().constData());
    } else {
        // Separates the two roles: an encryption certificate may only encipher keys, the other may
        // only sign, and only the latter is also allowed for client authentication.
        AddExtension(certificate.get(), issuer, NID_key_usage,
                     spec.Encryption ? "critical,keyEncipherment" : "critical,digitalSignature,nonRepudiation");
        AddExtension(certificate.get(), issuer, NID_ext_key_usage,
                     spec.Encryption ? "emailProtection" : "emailProtection,clientAuth");
    }
    Check(X509_sign(certificate.get(), issuerKey, EVP_sha256()), "signing");

    TTestIdentity identity;
    const QDir folder(Folder());
    identity.CertificateFile = folder.filePath(name + QStringLiteral(".pem"));
    identity.DerFile = folder.filePath(name + QStringLiteral(".cer"));
    const TBio pem(BIO_new(BIO_s_mem()));
    Check(PEM_write_bio_X509(pem.get(), certificate.get()), "PEM");
    WriteFile(identity.CertificateFile, BioBytes(pem.get()));
    const TBio der(BIO_new(BIO_s_mem()));
    Check(i2d_X509_bio(der.get(), certificate.get()), "DER");
    WriteFile(identity.DerFile, BioBytes(der.get()));

    // Without a key, the names of the key file and of both PKCS#12 files stay empty in the
    // identity.
    if (spec.WithKey) {
        identity.KeyFile = folder.filePath(name + QStringLiteral(".key"));
        const TBio keyPem(BIO_new(BIO_s_mem()));
        // No cipher is given, so the key is written unencrypted and can be read without a
        // password.
        Check(PEM_write_bio_PrivateKey(keyPem.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr), "key PEM");
        WriteFile(identity.KeyFile, BioBytes(keyPem.get()));

        const QByteArray password = Password().toUtf8();
        const QByteArray friendlyName = name.toUtf8();
        // Takes ownership of p12 at once, so it is freed even when encoding or writing throws.
        const auto writePkcs12 = [&](PKCS12* p12, const QString& fileName) {
            const std::unique_ptr<PKCS12, TFree> owner(p12);
            if (!p12)
                Fail("PKCS#12");
            const TBio bytes(BIO_new(BIO_s_mem()));
            Check(i2d_PKCS12_bio(bytes.get(), p12), "PKCS#12 encoding");
            WriteFile(fileName, BioBytes(bytes.get()));
        };
        identity.Pkcs12File = folder.filePath(name + QStringLiteral(".p12"));
        // The zeros select OpenSSL's default algorithms and iteration counts. No further
        // certificates are passed, so the authority's certificate is not included.
        writePkcs12(PKCS12_create(password.constData(), friendlyName.constData(), key.get(), certificate.get(), nullptr,
                                  0, 0, 0, 0, 0),
                    identity.Pkcs12File);
        identity.LegacyPkcs12File = folder.filePath(name + QStringLiteral("-legacy.pfx"));
        // The key is protected with triple DES and the certificate with 40-bit RC2. The latter is
        // why this call needs the context with the legacy provider.
        writePkcs12(PKCS12_create_ex(password.constData(), friendlyName.constData(), key.get(), certificate.get(),
                                     nullptr, NID_pbe_WithSHA1And3_Key_TripleDES_CBC, NID_pbe_WithSHA1And40BitRC2_CBC,
                                     PKCS12_DEFAULT_ITER, 1, 0, LegacyContext(), nullptr),
                    identity.LegacyPkcs12File);
    }
    // Stored only after all files are written, so a failure above leaves no half-made identity to
    // be found later. The reference returned is to the stored copy.
    return FIdentities[name] = identity;
}

const TTestIdentity& TTestPki::User()
{
    TTestCertificateSpec spec;
    // The comma belongs to the organisation's name. It needs no escaping, as each field is added
    // separately and no name string is parsed.
    spec.Subject = {{"C", "CZ"}, {"O", "Firma, s.r.o."}, {"CN", "Jan Novák"}};
    // The first byte, C3, has its top bit set. DER integers are signed, so these 8 bytes are
    // encoded as 9, with 00 in front to keep the number positive.
    spec.SerialNumber = QStringLiteral("C3A1B2D4E5F60718");
    return Issue(QStringLiteral("user"), spec);
}

const TTestIdentity& TTestPki::Expired()
{
    TTestCertificateSpec spec;
    spec.Subject = {{"C", "CZ"}, {"O", "Firma"}, {"CN", "Petr Starý"}};
    spec.ValidFromDays = -400;
    spec.ValidToDays = -1;
    return Issue(QStringLiteral("expired"), spec);
}

const TTestIdentity& TTestPki::NoKey()
{
    TTestCertificateSpec spec;
    spec.Subject = {{"C", "CZ"}, {"CN", "Eva Veselá"}};
    // The key pair is still generated, since the certificate needs its public half, but the
    // private half is not written anywhere.
    spec.WithKey = false;
    return Issue(QStringLiteral("nokey"), spec);
}

const TTestIdentity& TTestPki::AuthorityEncryption()
{
    TTestCertificateSpec spec;
    spec.Subject = {{"C", "CZ"}, {"O", "Testovací úřad"}, {"CN", "Podatelna"}};
    spec.Encryption = true;
    return Issue(QStringLiteral("authority-encryption"), spec);
}

const TTestIdentity& TTestPki::AuthoritySigning()
{
    TTestCertificateSpec spec;
    spec.Subject = {{"C", "CZ"}, {"O", "Testovací úřad"}, {"CN", "Potvrzení podání"}};
    return Issue(QStringLiteral("authority-signing"), spec);
}

const TTestIdentity& TTestPki::TlsServer()
{
    TTestCertificateSpec spec;
    spec.Subject = {{"C", "CZ"}, {"O", "Testovací úřad"}, {"CN", "127.0.0.1"}};
    // The prefixes give the kind of each name. An address has to be listed as IP for a client that
    // connects by address to match it.
    spec.ServerNames = {QStringLiteral("IP:127.0.0.1"), QStringLiteral("DNS:localhost")};
    return Issue(QStringLiteral("tls-server"), spec);
}

const TTestIdentity& TTestPki::TlsServerOfOtherHost()
{
    TTestCertificateSpec spec;
    spec.Subject = {{"C", "CZ"}, {"O", "Testovací úřad"}, {"CN", "other.example"}};
    spec.ServerNames = {QStringLiteral("DNS:other.example")};
    return Issue(QStringLiteral("tls-server-other-host"), spec);
}

const TTestIdentity& TTestPki::UntrustedTlsServer()
{
    TTestCertificateSpec spec;
    spec.Subject = {{"C", "CZ"}, {"O", "Neznámý"}, {"CN", "127.0.0.1"}};
    spec.ServerNames = {QStringLiteral("IP:127.0.0.1")};
    // The address matches here, but the chain does not lead to the test authority, so a client
    // that trusts only that authority refuses it for its issuer.
    spec.SelfSigned = true;
    return Issue(QStringLiteral("tls-server-untrusted"), spec);
}
