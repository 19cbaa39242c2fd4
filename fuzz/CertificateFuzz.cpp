// The certificate readers: a file the user chooses (PKCS#12 under its
// password, or a PEM or DER certificate) and a certificate as Base64 text,
// as stores and answers carry it. Any input either gives a certificate or
// raises the crypto error; a certificate read gives its names, serial number,
// validity, fingerprint and purposes, and its DER and Base64 encodings read
// back as the same certificate. A key read with the file opens again.
//
// Input: the file's bytes; the password is "fuzz". The same bytes are also
// read as Base64 text.

#include "FuzzSupport.h"

#include "channels/certificates/TCertificate.h"

#include <openssl/crypto.h>

namespace {

const QString Password = QStringLiteral("fuzz");

void CheckCertificate(const TCertificate& certificate, const QString& source)
{
    (void)certificate.SubjectName();
    (void)certificate.IssuerName();
    (void)certificate.SerialNumber();
    (void)certificate.ValidFrom();
    (void)certificate.ValidTo();
    (void)certificate.PurposeTexts();
    const QString fingerprint = certificate.Sha256Fingerprint();
    if (TCertificate::FromBytes(certificate.Der())->Sha256Fingerprint() != fingerprint)
        FuzzFailure("the DER encoding reads back as the same certificate", source);
    if (TCertificate::ImportBase64(certificate.ExportBase64())->Sha256Fingerprint() != fingerprint)
        FuzzFailure("the Base64 encoding reads back as the same certificate", source);
    if (certificate.HasPrivateKey() && !certificate.OpenPrivateKey())
        FuzzFailure("a key read with the file opens", source);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // OpenSSL frees its library context at exit, before the leak check runs;
    // the providers the program loads once for its life are then held by
    // nothing and would count as leaked. Without that cleanup they stay
    // reachable, and what an input leaks is still found.
    OPENSSL_init_crypto(OPENSSL_INIT_NO_ATEXIT, nullptr);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes = FuzzInput(data, size);
    const QString fileName = WriteFuzzFile(QStringLiteral("certificate"), bytes);
    try {
        CheckCertificate(*TCertificate::LoadFromFile(fileName, Password), QStringLiteral("file"));
    } catch (const ECryptoApiError& e) {
        if (e.Message().isEmpty())
            FuzzFailure("a certificate that does not read says why");
    }
    try {
        CheckCertificate(*TCertificate::ImportBase64(QString::fromLatin1(bytes)), QStringLiteral("Base64"));
    } catch (const ECryptoApiError& e) {
        if (e.Message().isEmpty())
            FuzzFailure("a certificate that does not read says why");
    }
    return 0;
}
