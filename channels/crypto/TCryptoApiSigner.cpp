/*
 * Sign builds the message in stages: an empty structure, then the signer, then the content, which
 * is digested and signed in CMS_final, and last the encoded output. The settings are read at each
 * call, so one object can sign again with others.
 */
#include "channels/crypto/TCryptoApiSigner.h"

#include "foundation/text/PureFormat.h"

namespace {

const EVP_MD* DigestOf(const QString& algorithm)
{
    if (algorithm == Sha256RsaOid)
        return EVP_sha256();
    if (algorithm == Sha1RsaOid)
        return EVP_sha1();
    if (algorithm == Md5Oid)
        return EVP_md5();
    throw ECryptoApiError(PureFormat(QStringLiteral("Hash algorithm \"%s\" is not supported."), algorithm));
}

} // namespace

QByteArray TCryptoApiSigner::Sign(const QByteArray& data) const
{
    if (!SigningCertificate)
        throw ECryptoApiError(QStringLiteral("No signing certificate is set."));
    // Looked up first, so an unsupported algorithm fails before the private key is opened.
    const EVP_MD* digest = DigestOf(HashAlgorithm);
    const TPrivateKeyPtr key = SigningCertificate->OpenPrivateKey();

    // CMS_PARTIAL holds the signing back until CMS_final, so that the signer can be added with the
    // chosen digest.
    const unsigned int flags = CMS_BINARY | CMS_NOATTR | CMS_PARTIAL | (Detached ? CMS_DETACHED : 0);
    const TCmsPtr message(CMS_sign(nullptr, nullptr, nullptr, nullptr, flags));
    // This also fails when the key does not belong to the certificate.
    if (!message || !CMS_add1_signer(message.get(), SigningCertificate->Handle(), key.get(), digest, flags))
        throw ECryptoApiError::FromOpenSsl(QStringLiteral("The signer cannot be added."));
    const TBioPtr content = MemoryBio(data);
    if (!CMS_final(message.get(), content.get(), nullptr, flags))
        throw ECryptoApiError::FromOpenSsl(QStringLiteral("The data cannot be signed."));
    const TBioPtr output = MemoryBio();
    if (!i2d_CMS_bio(output.get(), message.get()))
        throw ECryptoApiError::FromOpenSsl(QStringLiteral("The signed message cannot be written."));
    const QByteArray signedData = BioBytes(output.get());
    if (signedData.isEmpty())
        throw ECryptoApiError(QStringLiteral("Signing output is empty."));
    return signedData;
}
