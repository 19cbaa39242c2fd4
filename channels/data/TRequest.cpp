/*
 * Converts the record of what was sent between its fields and the XML element "Request".
 * LoadFromData clears the fields and hands the element to ReadFromXml; WriteToDocument builds a
 * new document and lets WriteToXml fill it. The two XML methods mirror each other, so a change to
 * one element's layout needs both. FAssigned tells whether there is a record at all, FModified
 * whether it differs from the stored one.
 */
#include "channels/data/TRequest.h"

#include "foundation/xml/MsXml.h"

namespace {

const QString ApplicationElement = QStringLiteral("Application");
const QString AuthorizationElement = QStringLiteral("Authorization");
const QString SenderIdElement = QStringLiteral("SenderId");
const QString IsdsElement = QStringLiteral("Isds");
const QString VersionAttribute = QStringLiteral("Version");
const QString MethodAttribute = QStringLiteral("Method");

bool HasChildElement(const TXmlNode& node)
{
    for (TXmlNode child = node.FirstChild(); child; child = child.NextSibling())
        if (child.NodeType() == TXmlNodeType::Element)
            return true;
    return false;
}

struct TIsdsAttribute
{
    const char* Name;
    QString TIsdsParties::*Field;
};

// Pairs each attribute of "Isds" with its field; writing and reading both walk this table, so a
// new entry is enough to store another field.
const TIsdsAttribute IsdsAttributes[] = {
    {"SenderId", &TIsdsParties::SenderId},
    {"SenderName", &TIsdsParties::SenderName},
    {"RecipientId", &TIsdsParties::RecipientId},
    {"RecipientName", &TIsdsParties::RecipientName},
};

} // namespace

TRequest::TRequest()
    : FLoginCertificate(PureNew<TDeliveredCertificate>(TCertificatePurpose::Authorization))
    , FSigningCertificate(PureNew<TDeliveredCertificate>(TCertificatePurpose::Signature))
{
}

void TRequest::LoadFromData(const TXmlNode& element)
{
    // ReadFromXml fills only the sender's identifier or the login certificate, depending on the
    // method, so what an earlier record left in the other must go first.
    Clear();
    // An element without child elements is taken as no record: the request stays unassigned.
    if (element && HasChildElement(element)) {
        FAssigned = true;
        ReadFromXml(element);
    }
    // Clear has set the flag, so it is lowered last.
    FModified = false;
}

TXmlDocument TRequest::WriteToDocument()
{
    TXmlDocument document = TXmlDocument::Create();
    WriteToXml(document.AsNode().AppendChild(document.CreateElement(QStringLiteral("Request"))));
    FModified = false;
    return document;
}

void TRequest::Clear()
{
    FVersion = nullptr;
    FSenderId.clear();
    FIsdsParties = TIsdsParties();
    FLoginCertificate->Clear();
    FSigningCertificate->Clear();
    FAssigned = false;
    FModified = true;
}

void TRequest::MarkAssigned()
{
    FAssigned = true;
    FModified = true;
}

void TRequest::AssignSigningCertificate(YEnvelopedCertificate* certificate)
{
    // Mode 0 copies through Base64, so the stored request holds the certificate without the
    // private key that signed.
    if (certificate)
        FSigningCertificate->AssignFrom(certificate->AsObject<TEnvelopedCertificate>(), 0);
    else
        FSigningCertificate->Clear();
}

std::optional<TPageCertificate> TRequest::GetSenderCertificate()
{
    return FSigningCertificate->GetPageCertificate();
}

void TRequest::WriteToXml(const TXmlNode& node)
{
    TXmlNode application = XmlSelectNode(node, ApplicationElement, TXmlSelectMode::Create);
    // The precisions pad the later parts with zeros: 5, 1, 2 and 34 are written as
    // "5.01.002.0034". ReadFromXml parses the text again with "." as the separator.
    if (FVersion)
        application.SetAttribute(VersionAttribute, FVersion->FormatVersion(QStringLiteral("%d.%.2d.%.3d.%.4d")));
    else
        application.RemoveAttribute(VersionAttribute);

    TXmlNode authorization = XmlSelectNode(node, AuthorizationElement, TXmlSelectMode::Create);
    authorization.SetAttribute(MethodAttribute, GovTalkAuthMethodName(FAuthMethod));
    // One proof of identity is kept at a time. The other one's element is removed first, so a node
    // that was filled under another method does not end up with both.
    if (FAuthMethod == TGovTalkAuthMethod::SenderId) {
        RemoveNode(authorization, QStringLiteral("Certificate"));
        XmlSelectNode(authorization, SenderIdElement, TXmlSelectMode::Create).SetText(FSenderId);
    } else {
        RemoveNode(authorization, SenderIdElement);
        FLoginCertificate->SaveToXml(authorization);
    }

    // The signing certificate sits directly under node, while the login certificate sits under
    // "Authorization"; ReadFromXml looks for them in the same places.
    FSigningCertificate->SaveToXml(node);

    // Removed in every case, so parties that have become empty leave no old element behind.
    RemoveNode(node, IsdsElement);
    if (!FIsdsParties.IsEmpty()) {
        TXmlNode isds = XmlSelectNode(node, IsdsElement, TXmlSelectMode::Create);
        for (const TIsdsAttribute& attribute : IsdsAttributes)
            isds.SetAttribute(QString::fromLatin1(attribute.Name), FIsdsParties.*attribute.Field);
    }
}

void TRequest::ReadFromXml(const TXmlNode& node)
{
    const TXmlNode application = node.SelectSingleNode(ApplicationElement);
    // A request without "Application" has no version, and FVersion stays null.
    FVersion = application ? TPureVersion::TryFromText(application.GetAttribute(VersionAttribute), QStringLiteral("."))
                           : nullptr;

    const TXmlNode authorization = node.SelectSingleNode(AuthorizationElement);
    if (authorization) {
        FAuthMethod = ParseGovTalkAuthMethod(authorization.GetAttribute(MethodAttribute));
        if (FAuthMethod == TGovTalkAuthMethod::SenderId)
            FSenderId = XmlGetText(authorization, SenderIdElement);
        else
            FLoginCertificate->LoadFromXml(authorization);
    } else {
        // Requests stored before the authorization methods keep the
        // sender's identifier directly under "Request".
        FAuthMethod = TGovTalkAuthMethod::SenderId;
        FSenderId = XmlGetText(node, SenderIdElement);
    }

    FSigningCertificate->LoadFromXml(node);

    // Emptied first, so a request without "Isds" reads as one that names no data box.
    FIsdsParties = TIsdsParties();
    if (const TXmlNode isds = node.SelectSingleNode(IsdsElement))
        for (const TIsdsAttribute& attribute : IsdsAttributes)
            FIsdsParties.*attribute.Field = isds.GetAttribute(QString::fromLatin1(attribute.Name));
}
