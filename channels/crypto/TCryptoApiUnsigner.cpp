/*
 * Verify parses the message, checks its signature and only then keeps the signer and the content.
 * As the old results are cleared first, a message that fails the check leaves neither its own
 * content nor an earlier one behind.
 */
#include "channels/crypto/TCryptoApiUnsigner.h"

void TCryptoApiUnsigner::Verify(const QByteArray& signedData)
{
    Clear();
    const TCmsPtr message(d2i_CMS_bio(MemoryBio(signedData).get(), nullptr));
    if (!message)
        throw ECryptoApiError::FromOpenSsl(QStringLiteral("The data are no signed message."));
    const TBioPtr content = MemoryBio();
    // The signature is checked with the signer's certificate from the message;
    // whom it stands for is the caller's matter.
    if (!CMS_verify(message.get(), nullptr, nullptr, nullptr, content.get(), CMS_BINARY | CMS_NO_SIGNER_CERT_VERIFY))
        throw ECryptoApiError::FromOpenSsl(QStringLiteral("The signature does not verify."));
    // The stack is ours to free, its certificates remain the message's. sk_X509_free accepts null.
    STACK_OF(X509)* signers = CMS_get0_signers(message.get());
    if (!signers || sk_X509_num(signers) == 0) {
        sk_X509_free(signers);
        throw ECryptoApiError(QStringLiteral("The signed message names no signer."));
    }
    // With several signers every signature has verified by now, and the first signer is kept.
    FSignerCertificate = PureNew<TCertificate>(sk_X509_value(signers, 0), std::nullopt);
    sk_X509_free(signers);
    FContent = BioBytes(content.get());
}

void TCryptoApiUnsigner::Clear()
{
    FContent.clear();
    FSignerCertificate = nullptr;
}
