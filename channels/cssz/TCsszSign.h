#pragma once

#include "channels/crypto/TCryptoApiUnsigner.h"
#include "channels/data/TDeliveredCertificate.h"
#include "foundation/text/DateTime.h"
#include "foundation/xml/TXmlDocument.h"

#include <optional>

// The ČSSZ's electronic mark on an answer: the "Signature" of the answer's
// header with its time stamp and signed value. The signature is verified
// with the certificate it carries, signature only, when the receipt asks for
// the signer: the answer came over the verified TLS peer of the gateway.
class TCsszSign
{
public:
    TCsszSign();

    // The header's child "Signature"; nil or an incomplete one leaves the
    // mark unsigned. ECryptoError "Read sign timestamp error: %s" for a time
    // stamp that does not read.
    void ReadFromXml(const TXmlNode& header);

    bool Signed() const { return FSigned; }
    TDateTime TimeStamp() const { return FTimeStamp; }
    const QString& SignatureValue() const { return FSignatureValue; }

    // The verified signed message, held until the next read; ECryptoError
    // "Verify sign signature error: %s" when it does not verify.
    const TCryptoApiUnsigner& GetSignedData();
    // The signer of the verified message.
    TDeliveredCertificate* GetCertificate();

private:
    bool FSigned = false;
    TDateTime FTimeStamp = 0;
    QString FSignatureValue;
    std::optional<TCryptoApiUnsigner> FSignedData;
    const PureRef<TDeliveredCertificate> FCertificate;
};

// The texts of "date" and "time": "yyyy-mm-dd" or yyyymmdd (blanks
// ignored), and a 24-hour or an AM/PM time. ECryptoError for texts that do
// not read.
TDateTime ReadCsszTimeStamp(const QString& date, const QString& time);
