#pragma once

#include "channels/certificates/TCertificate.h"

#include <QByteArray>

// Makes CMS EnvelopedData (DER) of bytes for one recipient's certificate:
// the content key is triple DES (des-ede3-cbc), as the authorities' older
// gateways decrypt it, and travels encrypted with the recipient's RSA key.
class TCryptoApiEnveloper
{
public:
    PureRef<TCertificate> RecipientCertificate;

    // ECryptoApiError without a recipient or when the library fails.
    QByteArray Encrypt(const QByteArray& data) const;
};
