/*
 * Maintains the VENDOR and SENDER elements of a social-security form and passes its content to the
 * envelope functions. Saving renews both elements and loading only SENDER, by removing the old
 * ones and inserting a new one at the front of the root; smNone skips this. For sending,
 * PrepareOfficeMessage fetches the user's certificate and BuildEnvelope the authority's. Envelope,
 * Sign and Encrypt all take their bytes from MarkedContent, so a separate signature and encryption
 * belong together only when made with the same mark.
 */
#include "filing/cssz/TCsszDocument.h"

#include "filing/cssz/CsszCrypto.h"
#include "filing/kinds/TKindFactory.h"
#include "foundation/log/TPureLog.h"
#include "foundation/system/TApplicationVersionInfo.h"
#include "foundation/system/VexCommon.h"

namespace {

const QString VendorName = QStringLiteral("VENDOR");
const QString SenderName = QStringLiteral("SENDER");

TXmlNode FirstChildElement(const TXmlNode& parent)
{
    for (TXmlNode child = parent.FirstChild(); child; child = child.NextSibling())
        if (child.NodeType() == TXmlNodeType::Element)
            return child;
    return {};
}

TXmlNode NextElement(const TXmlNode& node)
{
    for (TXmlNode sibling = node.NextSibling(); sibling; sibling = sibling.NextSibling())
        if (sibling.NodeType() == TXmlNodeType::Element)
            return sibling;
    return {};
}

void RemoveChildElements(TXmlNode parent, const QString& name)
{
    for (TXmlNode child = FirstChildElement(parent); child;) {
        // Taken before the removal, because a removed node no longer leads to its siblings.
        const TXmlNode next = NextElement(child);
        // The local name is compared, so a prefix or another namespace does not matter, and
        // duplicates go as well.
        if (child.LocalName() == name)
            parent.RemoveChild(child);
        child = next;
    }
}

} // namespace

void TCsszDocument::PrepareOfficeMessage(YGovTalkRequest* request, YRequest*)
{
    const auto& signingCertificate = ChannelServices.Get().LoggedUserSigningCertificate;
    // The reference is held here because BuildEnvelope gets a bare pointer. Without a certificate
    // source the pointer passed on is null.
    const PureRef<YEnvelopedCertificate> signing = signingCertificate ? signingCertificate() : nullptr;
    // The new GUID makes the signed bytes differ on each call, even for an unchanged form.
    request->SetBody(BuildEnvelope(signing.get(), NewGuidText()).DocumentElement());
}

void TCsszDocument::PrepareForSave()
{
    TDocument::PrepareForSave();
    if (FSenderMode == smNone)
        return;
    WriteVendor();
    WriteSender();
}

void TCsszDocument::LoadXml(const TXmlDocument& document)
{
    TDocument::LoadXml(document);
    // VENDOR stays as it was stored, so an opened form still tells which program version saved it
    // until the next save.
    if (FSenderMode != smNone)
        WriteSender();
}

TXmlDocument TCsszDocument::BuildEnvelope(YEnvelopedCertificate* signing, const QString& mark)
{
    const PureRef<YEnvelopedCertificate> encryption = CsszEncryptionCertificateService.Get()();
    return BuildCsszEnvelope(GlobalLogger(), FFormType, MarkedContent(mark), encryption.get(), signing);
}

void TCsszDocument::LocateFormBySequence(const QString&, YLocation* location)
{
    location->Clear();
}

void TCsszDocument::LocateErrorLocations(const QString&, YLocationList* locations)
{
    locations->Clear();
}

QString TCsszDocument::Sign(YEnvelopedCertificate* signing, const QString& mark)
{
    return CsszSignature(GlobalLogger(), MarkedContent(mark), signing);
}

QString TCsszDocument::Encrypt(const QString& mark)
{
    const PureRef<YEnvelopedCertificate> encryption = CsszEncryptionCertificateService.Get()();
    return CsszEncryption(GlobalLogger(), MarkedContent(mark), encryption.get());
}

TCsszContent TCsszDocument::MarkedContent(const QString& mark)
{
    // The mark goes in before the document becomes bytes, so it is both signed and encrypted. A
    // document without a kind gets an empty identifier, and the log then names no document.
    return {DocumentUtf8Content(AddMarkComment(GetOfficeSentence(), mark)),
            Kind() ? Kind()->GetIdentifier() : QString()};
}

void TCsszDocument::WriteVendor()
{
    TXmlNode root = Xml().DocumentElement();
    if (!root)
        return;
    RemoveChildElements(root, VendorName);
    // Looked up after the removal, so that the insertion point is a node still in the tree. A root
    // without another child element gets no VENDOR.
    const TXmlNode first = FirstChildElement(root);
    if (!first)
        return;
    TXmlDocument xml = Xml();
    // Created in the root's namespace, so that it belongs to the same vocabulary as the form
    // around it.
    TXmlNode vendor = xml.CreateElement(VendorName, root.NamespaceUri());
    vendor.SetAttribute(QStringLiteral("productName"), QStringLiteral("Dokalis"));
    vendor.SetAttribute(QStringLiteral("productVersion"),
                        ApplicationVersionInfo()->GetFileVersion()->FormatVersion(QStringLiteral("%d.%.2d.%.3d")));
    root.InsertBefore(vendor, first);
}

void TCsszDocument::WriteSender()
{
    TXmlNode root = Xml().DocumentElement();
    if (!root)
        return;
    RemoveChildElements(root, SenderName);
    TXmlNode before = FirstChildElement(root);
    if (!before)
        return;
    // SENDER goes right after a leading VENDOR, else to the very front. When VENDOR is the only
    // element left, before becomes empty and SENDER is appended.
    if (before.LocalName() == VendorName)
        before = NextElement(before);
    TXmlDocument xml = Xml();
    TXmlNode sender = xml.CreateElement(SenderName, root.NamespaceUri());
    // smNone does not get here, as both callers test for it first.
    sender.SetAttribute(QStringLiteral("ISDSreport"),
                        FSenderMode == smDataBoxReport ? QStringLiteral("3") : QStringLiteral("XML+HTML"));
    if (before)
        root.InsertBefore(sender, before);
    else
        root.AppendChild(sender);
}
