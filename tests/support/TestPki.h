#pragma once

#include <QList>
#include <QStringList>
#include <QString>
#include <QTemporaryDir>
#include <map>
#include <memory>
#include <utility>

// One holder of the test PKI: the certificate and, unless it was made
// without one, the private key in the forms the program meets.
struct TTestIdentity
{
    // The certificate alone, PEM and DER.
    QString CertificateFile;
    QString DerFile;
    // The key, PEM without a password; empty without a key.
    QString KeyFile;
    // Certificate and key under TTestPki::Password(): AES-256 as written
    // today, and RC2 and triple DES as older programs wrote them.
    QString Pkcs12File;
    QString LegacyPkcs12File;
};

// What a certificate issued for a test is made of.
struct TTestCertificateSpec
{
    // The name's attributes in the order of the encoding, most general
    // first, by OpenSSL's short names: {{"C", "CZ"}, {"O", "..."}, {"CN", "..."}}.
    QList<std::pair<QString, QString>> Subject;
    // Hexadecimal; empty for the next number of the CA.
    QString SerialNumber;
    // Days from now.
    int ValidFromDays = -1;
    int ValidToDays = 365;
    // Key encipherment in place of digital signature and non-repudiation.
    bool Encryption = false;
    bool WithKey = true;
    // A TLS server's names ("IP:127.0.0.1", "DNS:localhost"): the certificate
    // is then one for server authentication.
    QStringList ServerNames;
    // Signed by its own key instead of the CA.
    bool SelfSigned = false;
};

// A small certificate authority made with OpenSSL at test time, in a private
// temporary folder removed at exit. Each identity is made on first request.
// Channel suites and benchmarks share it.
class TTestPki
{
public:
    static TTestPki& Instance();
    ~TTestPki();
    TTestPki(const TTestPki&) = delete;
    TTestPki& operator=(const TTestPki&) = delete;

    // The password of every PKCS#12 file.
    static QString Password() { return QStringLiteral("Test-heslo-2481"); }

    QString Folder() const { return FFolder.path(); }
    // "CN=Testovací certifikační autorita, O=Dokalis Test, C=CZ".
    const TTestIdentity& Ca();
    // The user's signing certificate: "CN=Jan Novák, O="Firma, s.r.o.", C=CZ",
    // serial number 00C3A1B2D4E5F60718, valid from yesterday for a year.
    const TTestIdentity& User();
    // "CN=Petr Starý, O=Firma, C=CZ", valid until yesterday.
    const TTestIdentity& Expired();
    // "CN=Eva Veselá, C=CZ", a certificate without its key.
    const TTestIdentity& NoKey();
    // The authority's encryption certificate: "CN=Podatelna, O=Testovací úřad, C=CZ".
    const TTestIdentity& AuthorityEncryption();
    // The authority's signing certificate: "CN=Potvrzení podání, O=Testovací úřad, C=CZ".
    const TTestIdentity& AuthoritySigning();
    // TLS servers on 127.0.0.1: one the CA issued for "127.0.0.1" and
    // "localhost", one it issued for "other.example" only, and one that
    // signed itself for "127.0.0.1".
    const TTestIdentity& TlsServer();
    const TTestIdentity& TlsServerOfOtherHost();
    const TTestIdentity& UntrustedTlsServer();

    // A further certificate of the CA with a key of its own, its files named
    // after name (made once per name).
    const TTestIdentity& Issue(const QString& name, const TTestCertificateSpec& spec);

private:
    TTestPki();

    struct TAuthority;
    QTemporaryDir FFolder;
    std::unique_ptr<TAuthority> FAuthority;
    std::map<QString, TTestIdentity> FIdentities;
    long FNextSerial = 0x1001;
};
