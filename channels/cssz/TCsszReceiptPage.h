#pragma once

#include "filing/document/TActivePage.h"

class TEnvelopedCertificate;

// The receipt of a social-security filing: the plain receipt and, when the
// ČSSZ's answer carries its electronic mark, the mark's time stamp and the
// certificate that signed it. The signature is verified when the page is
// written, before the certificate is shown.
class TCsszReceiptPage : public TReceiptPage
{
public:
    // The time stamp is followed by " GMT".
    explicit TCsszReceiptPage(bool showGmt) : ShowGmt(showGmt) { }

    const bool ShowGmt;

protected:
    void Finish() override;
    void HandleLink(QString& link, bool& handled) override;
    // The authority's sections after the receipt's own: its electronic mark.
    virtual void WriteAuthoritySections();

private:
    // The answer's signer; nil when the answer carries no mark.
    TEnvelopedCertificate* MarkCertificate();
    void WriteCertificateRows(const QString& caption, const QString& linkName, TEnvelopedCertificate* certificate);
};
