#pragma once

#include "channels/certificates/TCertificate.h"

#include <QByteArray>

// Verifies PKCS#7 SignedData with the signer's certificate carried in the
// message and gives its content. Whom the signer stands for is the caller's
// question: no chain of trust is checked here.
class TCryptoApiUnsigner
{
public:
    // ECryptoApiError for a bad signature, a message without its content, or
    // bytes that are no signed message. Releases the previous signer first.
    void Verify(const QByteArray& signedData);
    void Clear();

    const QByteArray& Content() const { return FContent; }
    // Of the last verified message; nil before.
    const PureRef<TCertificate>& SignerCertificate() const { return FSignerCertificate; }

private:
    QByteArray FContent;
    PureRef<TCertificate> FSignerCertificate;
};
