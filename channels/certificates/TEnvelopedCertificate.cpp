/*
 * Answers the common questions about a certificate from the few virtual methods that its
 * subclasses supply. Names and serial number come from their getters, while validity, private key
 * and export go through GetCertificate, which raises when the certificate cannot be had.
 */
#include "channels/certificates/TEnvelopedCertificate.h"

#include "foundation/system/VexCommon.h"

QString TEnvelopedCertificate::GetDescription()
{
    return PureFormat(QStringLiteral("Subject: \"%s\", Issuer: \"%s\" (%s), Empty: %s, Available: %s"),
                      GetSubjectName().GetCommonName(), GetIssuerName().GetCommonName(), GetSerialNumber(),
                      BoolToText(IsEmpty()), BoolToText(IsAvailable()));
}

QString TEnvelopedCertificate::GetSubjectDisplayName()
{
    const TCertificateName& subject = GetSubjectName();
    return FPurpose == TCertificatePurpose::Encryption ? subject.GetOrganizationOrCommonName()
                                                       : subject.GetDisplayName();
}

QString TEnvelopedCertificate::GetIssuerDisplayName()
{
    return GetIssuerName().GetOrganizationOrCommonName();
}

bool TEnvelopedCertificate::IsSameCertificate(TEnvelopedCertificate* other)
{
    // Both are needed, as a serial number is unique only within its issuer. other must not be
    // null.
    return GetIssuerName().SameAs(other->GetIssuerName()) && GetSerialNumber() == other->GetSerialNumber();
}

void TEnvelopedCertificate::Display(QWidget* control)
{
    CertificateDisplayService.Get()(this, control);
}

std::optional<TPageCertificate> TEnvelopedCertificate::GetPageCertificate()
{
    if (IsEmpty())
        return std::nullopt;
    // The callback holds a reference of its own, so the certificate outlives its other holders for
    // as long as the page may still display it.
    const PureRef<TEnvelopedCertificate> self(this);
    return TPageCertificate{GetSubjectName().GetCommonName(), GetIssuerName().GetOrganization(), GetSerialNumber(),
                            [self](QWidget* control) { self->Display(control); }};
}

TDateTime TEnvelopedCertificate::GetValidFrom()
{
    return GetCertificate()->ValidFrom();
}

TDateTime TEnvelopedCertificate::GetValidTo()
{
    return GetCertificate()->ValidTo();
}

bool TEnvelopedCertificate::IsValidAt(TDateTime time)
{
    // Fetched once, so both limits come from the same certificate. Both ends count as valid.
    const PureRef<TCertificate> certificate = GetCertificate();
    return certificate->ValidFrom() <= time && time <= certificate->ValidTo();
}

bool TEnvelopedCertificate::HasPrivateKey()
{
    return GetCertificate()->HasPrivateKey();
}

QString TEnvelopedCertificate::ExportBase64()
{
    return IsAvailable() ? GetCertificate()->ExportBase64() : QString();
}
