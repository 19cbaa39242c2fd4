#pragma once

#include "channels/data/TDeliveredCertificate.h"
#include "foundation/text/DateTime.h"
#include "foundation/xml/TXmlDocument.h"

// The tax administration's signed receipt of a filing. Its signature is
// checked with the certificate the receipt carries each time it is read,
// whether it has just arrived or comes from storage.
class TMfdsReceipt
{
public:
    TMfdsReceipt();

    // Nil drops the receipt and its certificate. Otherwise the node's text is
    // the signed receipt in Base64: ECryptoError when its signature does not
    // hold, EXmlParseError when its content is no XML.
    void LoadFromXml(const TXmlNode& node);
    bool IsAssigned() const { return static_cast<bool>(FDocument); }
    // The receipt's values; empty texts and a date of 0 when missing.
    QString GetNumber() const;
    // The code given with the filing.
    QString GetPassword() const;
    // Time of receipt; milliseconds and a zone are dropped.
    TDateTime GetDate() const;
    QString GetFileName() const;
    // The control number.
    QString GetKC() const;
    // Drops the document; the certificate stays.
    void Clear() { FDocument = TXmlDocument(); }
    // The signer of the receipt.
    TDeliveredCertificate* Certificate() const { return FCertificate.get(); }
    const TXmlDocument& Document() const { return FDocument; }

private:
    QString Value(const QString& path) const;

    TXmlDocument FDocument;
    const PureRef<TDeliveredCertificate> FCertificate;
};

// "yyyy-mm-ddThh:nn:ss" with any of "-", "T", ":", ".", "+" between the
// fields; 0 when the text does not give a valid time.
TDateTime ReadReceiptDate(const QString& text);
