/*
 * Gives the users of OpenSSL memory streams, handles that free themselves and errors built from
 * the library's error queue. FromOpenSsl belongs directly after the failed call and on the same
 * thread, because the queue is kept per thread and later calls may change it. Output written to a
 * memory stream is copied out with BioBytes while the stream still exists.
 */
#include "channels/crypto/OpenSsl.h"

#include "foundation/log/TPureLog.h"
#include "foundation/text/PureFormat.h"

#include <mutex>
#include <openssl/err.h>
#include <openssl/provider.h>

ECryptoApiError::ECryptoApiError(const QString& message, unsigned long code) : Exception(message), FCode(code)
{
}

ECryptoApiError ECryptoApiError::FromOpenSsl(const QString& fallback)
{
    // Read before the queue is emptied; emptying it keeps this failure from being reported again
    // as the cause of a later one.
    const unsigned long code = ERR_peek_last_error();
    ERR_clear_error();
    if (code == 0)
        return ECryptoApiError(fallback);
    char text[256];
    ERR_error_string_n(code, text, sizeof(text));
    return ECryptoApiError(PureFormat(QStringLiteral("%s (%x)"), QString::fromUtf8(text), code), code);
}

bool ECryptoApiError::IsWrongPassword() const
{
    // Reason numbers repeat between libraries, so both parts are compared. Code 0 never matches.
    return ERR_GET_LIB(FCode) == ERR_LIB_PKCS12 && ERR_GET_REASON(FCode) == PKCS12_R_MAC_VERIFY_FAILURE;
}

void TOpenSslFree::operator()(X509* p) const
{
    X509_free(p);
}

void TOpenSslFree::operator()(EVP_PKEY* p) const
{
    EVP_PKEY_free(p);
}

void TOpenSslFree::operator()(BIO* p) const
{
    BIO_free(p);
}

void TOpenSslFree::operator()(PKCS12* p) const
{
    PKCS12_free(p);
}

void TOpenSslFree::operator()(CMS_ContentInfo* p) const
{
    CMS_ContentInfo_free(p);
}

TBioPtr MemoryBio(const QByteArray& bytes)
{
    TBioPtr bio(BIO_new_mem_buf(bytes.constData(), static_cast<int>(bytes.size())));
    if (!bio)
        throw std::bad_alloc();
    return bio;
}

TBioPtr MemoryBio()
{
    TBioPtr bio(BIO_new(BIO_s_mem()));
    if (!bio)
        throw std::bad_alloc();
    return bio;
}

QByteArray BioBytes(BIO* bio)
{
    char* data = nullptr;
    // data points into the stream's own buffer; the QByteArray copies it, so the result outlives
    // the stream.
    const long size = BIO_get_mem_data(bio, &data);
    return size > 0 ? QByteArray(data, static_cast<qsizetype>(size)) : QByteArray();
}

void UseOpenSslProviders()
{
    static std::once_flag once;
    std::call_once(once, [] {
        // Loading a provider by name ends the automatic loading of the
        // default one, so both are named.
        if (!OSSL_PROVIDER_load(nullptr, "default"))
            AppLog()->Warning(QStringLiteral("OpenSSL's default provider did not load."));
        if (!OSSL_PROVIDER_load(nullptr, "legacy"))
            AppLog()->Warning(QStringLiteral("OpenSSL's legacy provider did not load: older PKCS#12 files will not "
                                             "open."));
        // Errors left by a failed load would otherwise show up as the cause of some later failure.
        ERR_clear_error();
    });
}

QByteArray PasswordBytes(const QString& password)
{
    return password.toUtf8();
}
