#pragma once

#include "channels/certificates/TCertificate.h"

#include <QByteArray>
#include <QString>

// The hash algorithms a signature may use, by the identifiers the callers
// hand over (the signature algorithms name their hash).
inline const QString Sha256RsaOid = QStringLiteral("1.2.840.113549.1.1.11");
inline const QString Sha1RsaOid = QStringLiteral("1.2.840.113549.1.1.5");
inline const QString Md5Oid = QStringLiteral("1.2.840.113549.2.5");

// Makes PKCS#7 SignedData (DER) over bytes with a certificate's private key:
// the signer's certificate included, no signed or unsigned attributes, the
// content inside or, detached, left out.
class TCryptoApiSigner
{
public:
    // MD5 until set.
    QString HashAlgorithm = Md5Oid;
    bool Detached = false;
    // Must have a private key; opened at each signing.
    PureRef<TCertificate> SigningCertificate;

    // ECryptoApiError when the key does not open, the algorithm is none of
    // the three, or the library fails.
    QByteArray Sign(const QByteArray& data) const;
};
