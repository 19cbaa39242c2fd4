#pragma once

#include "foundation/object/Exception.h"

#include <QByteArray>
#include <QString>
#include <memory>
#include <openssl/bio.h>
#include <openssl/cms.h>
#include <openssl/evp.h>
#include <openssl/pkcs12.h>
#include <openssl/x509.h>

// A failure of the cryptographic library: "%s (%x)", its error text and its
// error code. The callers wrap it into the errors shown to the user.
class ECryptoApiError : public Exception
{
public:
    // A failure of our own, with code 0.
    explicit ECryptoApiError(const QString& message, unsigned long code = 0);
    QString ClassName() const override { return QStringLiteral("ECryptoApiError"); }

    // Takes the most recent error of the calling thread's OpenSSL error queue
    // and empties the queue; the fallback names the call when the queue is empty.
    static ECryptoApiError FromOpenSsl(const QString& fallback);

    unsigned long Code() const { return FCode; }
    // The password of a PKCS#12 file did not open it.
    bool IsWrongPassword() const;

private:
    unsigned long FCode;
};

// Owning handles of the library's objects.
struct TOpenSslFree
{
    void operator()(X509* p) const;
    void operator()(EVP_PKEY* p) const;
    void operator()(BIO* p) const;
    void operator()(PKCS12* p) const;
    void operator()(CMS_ContentInfo* p) const;
};
using TX509Ptr = std::unique_ptr<X509, TOpenSslFree>;
using TPrivateKeyPtr = std::unique_ptr<EVP_PKEY, TOpenSslFree>;
using TBioPtr = std::unique_ptr<BIO, TOpenSslFree>;
using TPkcs12Ptr = std::unique_ptr<PKCS12, TOpenSslFree>;
using TCmsPtr = std::unique_ptr<CMS_ContentInfo, TOpenSslFree>;

// A memory stream reading the bytes (which must outlive it) or, without
// bytes, an empty one to write into.
TBioPtr MemoryBio(const QByteArray& bytes);
TBioPtr MemoryBio();
QByteArray BioBytes(BIO* bio);

// Loads the default and the legacy provider once per process, so that
// PKCS#12 files protected with older algorithms (RC2, 40-bit keys) open.
void UseOpenSslProviders();

// PKCS#12 passwords go to the library in UTF-8.
QByteArray PasswordBytes(const QString& password);
