#pragma once

#include "channels/certificates/CertificateTypes.h"
#include "channels/certificates/TCertificate.h"
#include "channels/certificates/TCertificateName.h"
#include "filing/document/PageSources.h"
#include "foundation/object/TServiceSlot.h"
#include "store/ChannelServices.h"

#include <functional>

class QWidget;
class TEnvelopedCertificate;

// Shows a certificate's details in a window of the program over the window of
// control; the channels' windows register it at start.
using TCertificateDisplay = std::function<void(TEnvelopedCertificate* certificate, QWidget* control)>;
inline TServiceSlot<TCertificateDisplay> CertificateDisplayService("No certificate details window is registered.");

// A holder of one certificate of a purpose: a certificate kept in the
// settings (TStoredCertificate) or one that travels inside a filing
// (TDeliveredCertificate).
class TEnvelopedCertificate : public TPureObject, public virtual YEnvelopedCertificate
{
    PURE_CLASS(TEnvelopedCertificate, TPureObject, YEnvelopedCertificate)
public:
    explicit TEnvelopedCertificate(TCertificatePurpose purpose) : FPurpose(purpose) { }

    TCertificatePurpose Purpose() const { return FPurpose; }

    virtual bool IsEmpty() = 0;
    // The certificate can be had, without raising when it cannot.
    virtual bool IsAvailable() = 0;
    virtual const TCertificateName& GetSubjectName() = 0;
    virtual const TCertificateName& GetIssuerName() = 0;
    virtual QString GetSerialNumber() = 0;
    // Raises ECryptoError (EPasswordError for a wrong file password) when the
    // certificate cannot be had.
    virtual PureRef<TCertificate> GetCertificate() = 0;
    QString GetDescription() override;

    // For Encryption the subject's organisation, else its common name; for
    // the other purposes "CN (O)".
    QString GetSubjectDisplayName();
    // The issuer's organisation, else its common name.
    QString GetIssuerDisplayName();
    // The same issuer name and serial number.
    bool IsSameCertificate(TEnvelopedCertificate* other);
    // The details window over the window of control (which may be nil).
    void Display(QWidget* control);
    // The names, serial number and details window a generated page shows;
    // none when the certificate is empty.
    std::optional<TPageCertificate> GetPageCertificate();
    TDateTime GetValidFrom();
    TDateTime GetValidTo();
    bool IsValidAt(TDateTime time);
    bool HasPrivateKey();
    // Empty when the certificate is not available.
    QString ExportBase64();

protected:
    void SetPurpose(TCertificatePurpose purpose) { FPurpose = purpose; }

private:
    TCertificatePurpose FPurpose;
};
