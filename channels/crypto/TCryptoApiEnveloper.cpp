/*
 * Encrypt puts the one recipient into a stack, lets OpenSSL build the message from a memory stream
 * and returns the encoded bytes. Each failing step throws, so no partial output reaches the
 * caller.
 */
#include "channels/crypto/TCryptoApiEnveloper.h"

#include <openssl/x509.h>

namespace {

// Frees the stack alone: pushing takes no reference, and the certificate still belongs to
// RecipientCertificate.
struct TX509StackFree
{
    void operator()(STACK_OF(X509) * stack) const { sk_X509_free(stack); }
};

} // namespace

QByteArray TCryptoApiEnveloper::Encrypt(const QByteArray& data) const
{
    if (!RecipientCertificate)
        throw ECryptoApiError(QStringLiteral("No recipient certificate is set."));
    const std::unique_ptr<STACK_OF(X509), TX509StackFree> recipients(sk_X509_new_null());
    if (!recipients || !sk_X509_push(recipients.get(), RecipientCertificate->Handle()))
        throw ECryptoApiError::FromOpenSsl(QStringLiteral("The recipient cannot be added."));
    const TBioPtr content = MemoryBio(data);
    // CMS_BINARY keeps the bytes as they are; without it line ends would be converted as in text.
    const TCmsPtr message(CMS_encrypt(recipients.get(), content.get(), EVP_des_ede3_cbc(), CMS_BINARY));
    if (!message)
        throw ECryptoApiError::FromOpenSsl(QStringLiteral("The data cannot be encrypted."));
    const TBioPtr output = MemoryBio();
    if (!i2d_CMS_bio(output.get(), message.get()))
        throw ECryptoApiError::FromOpenSsl(QStringLiteral("The enveloped message cannot be written."));
    return BioBytes(output.get());
}
