/*
 * Keeps one certificate in FCertificate and moves it between objects, Base64 text and XML. A null
 * FCertificate is the empty state, and the getters answer it with empty values except
 * GetCertificate, which raises. Loading from XML and copying from another certificate both end in
 * ImportBase64, so empty text is handled in one place.
 */
#include "channels/data/TDeliveredCertificate.h"

#include "foundation/xml/MsXml.h"

namespace {

const QString CertificateElement = QStringLiteral("Certificate");
const QString PurposeAttribute = QStringLiteral("Purpose");

} // namespace

const TCertificateName& TDeliveredCertificate::GetSubjectName()
{
    // The text is set anew at each call because the certificate may have been replaced since. The
    // caller gets a reference to the member, so a later call changes what an earlier reference
    // shows.
    FSubjectName.SetText(FCertificate ? FCertificate->SubjectName() : QString());
    return FSubjectName;
}

const TCertificateName& TDeliveredCertificate::GetIssuerName()
{
    FIssuerName.SetText(FCertificate ? FCertificate->IssuerName() : QString());
    return FIssuerName;
}

QString TDeliveredCertificate::GetSerialNumber()
{
    return FCertificate ? FCertificate->SerialNumber() : QString();
}

PureRef<TCertificate> TDeliveredCertificate::GetCertificate()
{
    if (!FCertificate)
        throw ECryptoError::CreateFmt(QStringLiteral("Certificate not assigned (purpose %s)."),
                                      {CertificatePurposeName(Purpose())});
    return FCertificate;
}

void TDeliveredCertificate::AssignCertificate(const PureRef<TCertificate>& certificate)
{
    FCertificate = certificate;
}

void TDeliveredCertificate::AssignFrom(TEnvelopedCertificate* source, int mode)
{
    if (!source || !source->IsAvailable()) {
        Clear();
        return;
    }
    if (mode == 1)
        AssignCertificate(source->GetCertificate());
    else
        ImportBase64(source->ExportBase64());
}

void TDeliveredCertificate::ImportBase64(const QString& text)
{
    // Text of blanks alone counts as empty. FCertificate is assigned only after the import
    // returns, so a text that raises leaves the former certificate in place.
    FCertificate = text.trimmed().isEmpty() ? nullptr : TCertificate::ImportBase64(text);
}

void TDeliveredCertificate::SaveToXml(const TXmlNode& node)
{
    XmlElementWithAttribute(node, CertificateElement, TXmlSelectMode::Recreate, PurposeAttribute,
                            CertificatePurposeName(Purpose()))
        .SetText(ExportBase64());
}

void TDeliveredCertificate::LoadFromXml(const TXmlNode& node)
{
    // The purpose is part of the search, since elements of other purposes may stand under the same
    // node. A nil node or a missing element ends as empty text, which clears.
    const TXmlNode element = node ? XmlElementWithAttribute(node, CertificateElement, TXmlSelectMode::Find,
                                                            PurposeAttribute, CertificatePurposeName(Purpose()))
                                  : TXmlNode();
    ImportBase64(element ? element.Text() : QString());
}
