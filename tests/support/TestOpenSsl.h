/*
 * Wraps OpenSSL objects in owning pointers and moves bytes between files, memory BIOs and Qt's
 * byte arrays. The readers load a PEM file whole, put a read-only BIO over it and parse from
 * there; CmsDer goes the other way and encodes into a growing memory BIO.
 */
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <memory>
#include <openssl/bio.h>
#include <openssl/cms.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <stdexcept>

// What the test peers share of OpenSSL: owning pointers, memory BIOs and
// the test PKI's PEM files.

struct TOpenSslFree
{
    void operator()(BIO* p) const { BIO_free(p); }
    void operator()(CMS_ContentInfo* p) const { CMS_ContentInfo_free(p); }
    void operator()(X509* p) const { X509_free(p); }
    void operator()(X509_STORE* p) const { X509_STORE_free(p); }
    void operator()(EVP_PKEY* p) const { EVP_PKEY_free(p); }
    // Frees the certificates along with the stack, so it fits only a stack that owns its
    // certificates, not one that borrows them.
    void operator()(STACK_OF(X509)* p) const { sk_X509_pop_free(p, X509_free); }
};
template <class T>
using TOwned = std::unique_ptr<T, TOpenSslFree>;

// The BIO reads the bytes in place: they must outlive it.
inline TOwned<BIO> MemoryOf(const QByteArray& bytes)
{
    return TOwned<BIO>(BIO_new_mem_buf(bytes.constData(), static_cast<int>(bytes.size())));
}

inline QByteArray BytesOf(BIO* bio)
{
    // The data pointer leads into the BIO's own buffer. The returned array is a copy and outlives
    // the BIO.
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio, &data);
    return QByteArray(data, static_cast<qsizetype>(size));
}

inline QByteArray PeerFileBytes(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("test peer: cannot read " + fileName.toStdString());
    return file.readAll();
}

// Throws when the file cannot be read, but returns an empty pointer when it holds no certificate
// that parses.
inline TOwned<X509> ReadCertificate(const QString& fileName)
{
    const QByteArray pem = PeerFileBytes(fileName);
    const TOwned<BIO> bio = MemoryOf(pem);
    return TOwned<X509>(PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr));
}

inline TOwned<EVP_PKEY> ReadPrivateKey(const QString& fileName)
{
    const QByteArray pem = PeerFileBytes(fileName);
    const TOwned<BIO> bio = MemoryOf(pem);
    return TOwned<EVP_PKEY>(PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr));
}

inline QByteArray CmsDer(CMS_ContentInfo* cms)
{
    const TOwned<BIO> out(BIO_new(BIO_s_mem()));
    // The null test comes first, so the result of a failed CMS call can be passed in directly.
    if (!cms || i2d_CMS_bio(out.get(), cms) != 1)
        throw std::runtime_error("test peer: a CMS message could not be made");
    return BytesOf(out.get());
}
