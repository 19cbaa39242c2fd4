/*
 * Supplies the signing and the encryption of social-security envelopes as two functions, which
 * RegisterCsszEnvelopeCrypto puts into CsszCryptoService. Both run their work inside Guarded,
 * which turns crypto errors and an empty output into an ECryptoError under a Czech headline. Both
 * take their certificate from CertificateOf, and nothing is kept from one call to the next.
 */
#include "channels/CsszEnvelopeCrypto.h"

#include "channels/certificates/CertificateTypes.h"
#include "channels/certificates/TEnvelopedCertificate.h"
#include "channels/crypto/TCryptoApiEnveloper.h"
#include "channels/crypto/TCryptoApiSigner.h"
#include "filing/cssz/CsszCrypto.h"

namespace {

const QString SigningFailed = QStringLiteral("<b>Chyba při podepisování formuláře elektronickým podpisem.</b>");
const QString EncryptingFailed = QStringLiteral("<b>Chyba při šifrování formuláře.</b>");

// The certificate or ECryptoError under the headline; a certificate that
// cannot be had raises its own ECryptoError, wrapped the same way.
PureRef<TCertificate> CertificateOf(YEnvelopedCertificate* holder, const QString& headline, const QString& missing)
{
    // The cast gives null for a null holder as well as for one of another class, so both end in
    // the same error as an empty certificate.
    auto* certificate = dynamic_cast<TEnvelopedCertificate*>(holder);
    if (!certificate || certificate->IsEmpty())
        throw ECryptoError::CreateWithDetails(headline, missing);
    return certificate->GetCertificate();
}

template <typename F>
QByteArray Guarded(const QString& headline, const QString& emptyText, F&& operation)
{
    // Exceptions of types other than the two caught below pass through without the headline.
    QByteArray result;
    try {
        result = operation();
    } catch (const ECryptoApiError& e) {
        throw ECryptoError::CreateFromException(headline, e);
    } catch (const ECryptoError& e) {
        throw ECryptoError::CreateFromException(headline, e);
    }
    // Stands after the try block, so this error is not caught and wrapped a second time.
    if (result.isEmpty())
        throw ECryptoError::CreateWithDetails(headline, emptyText);
    return result;
}

QByteArray SignDetached(YEnvelopedCertificate* signer, const QString& algorithm, const QByteArray& content)
{
    return Guarded(SigningFailed, QStringLiteral("Signing output is empty."), [&] {
        TCryptoApiSigner signing;
        signing.HashAlgorithm = algorithm;
        // A detached signature does not contain the signed content, so the receiver needs the same
        // bytes beside it to verify it.
        signing.Detached = true;
        // Evaluated inside the guarded lambda, so an error of CertificateOf is wrapped by Guarded
        // too.
        signing.SigningCertificate =
            CertificateOf(signer, SigningFailed, QStringLiteral("The logged-in user has no signing certificate."));
        return signing.Sign(content);
    });
}

QByteArray EncryptFor(YEnvelopedCertificate* recipient, const QByteArray& content)
{
    return Guarded(EncryptingFailed, QStringLiteral("Encrypting output is empty."), [&] {
        TCryptoApiEnveloper enveloping;
        enveloping.RecipientCertificate =
            CertificateOf(recipient, EncryptingFailed, QStringLiteral("No encryption certificate of the ČSSZ is set."));
        return enveloping.Encrypt(content);
    });
}

} // namespace

void RegisterCsszEnvelopeCrypto()
{
    CsszCryptoService.Set({SignDetached, EncryptFor});
}
