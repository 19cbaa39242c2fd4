#pragma once

#include "foundation/object/TServiceSlot.h"
#include "store/ChannelServices.h"

#include <QByteArray>
#include <QString>
#include <functional>

// What the social-security envelopes need of the certificates, which live
// with the channels: they register it at start. Both operations raise the
// channels' displayable certificate error, headed by the failure of signing
// or of encrypting a form, when the certificate, its key or the library fails
// or the result is empty.
struct TCsszCrypto
{
    // PKCS#7 SignedData (DER) of content, detached, with the signer's key and
    // the hash that the signature algorithm's identifier names.
    std::function<QByteArray(YEnvelopedCertificate* signer, const QString& algorithm, const QByteArray& content)> Sign;
    // CMS EnvelopedData (DER) of content for the one recipient, triple DES
    // (des-ede3-cbc).
    std::function<QByteArray(YEnvelopedCertificate* recipient, const QByteArray& content)> Encrypt;

    explicit operator bool() const { return Sign && Encrypt; }
};

inline TServiceSlot<TCsszCrypto> CsszCryptoService("No cryptography of the social-security envelopes is registered.");

// The ČSSZ encryption certificate as the office's settings hold it; nil when
// they hold none. The social-security office's setup registers it.
using TCsszEncryptionCertificateQuery = std::function<PureRef<YEnvelopedCertificate>()>;
inline TServiceSlot<TCsszEncryptionCertificateQuery>
    CsszEncryptionCertificateService("No encryption certificate of the social-security office is registered.");
