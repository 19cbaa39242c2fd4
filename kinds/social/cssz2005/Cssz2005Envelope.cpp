/*
 * Wraps a social document in one of two XML envelopes, each carrying a signature and an encrypted
 * body. The build function resolves the namespace and version, turns the document into one block
 * of content, signs and encrypts it, and gives the resulting texts to the builder for the chosen
 * format. The builders only arrange elements and attributes, so all cryptography is finished
 * before any envelope exists.
 */
#include "kinds/social/cssz2005/Cssz2005Envelope.h"

#include "filing/cssz/CsszCrypto.h"
#include "filing/cssz/CsszEnvelope.h"
#include "filing/cssz/TCsszDocument.h"
#include "filing/kinds/TKindFactory.h"
#include "foundation/log/TPureLog.h"
#include "foundation/system/TApplicationVersionInfo.h"
#include "kinds/social/common/SocialNamespace.h"

namespace {

const QString DataTypesNamespace = QStringLiteral("urn:schemas-microsoft-com:datatypes");

// Everything that varies from one envelope to the next; the builders take the signature and body
// as finished text.
struct TEnvelopeTexts
{
    QString NamespaceUri;
    QString Signature;
    QString Body;
    QString VendorVersion;
};

// The namespace is passed for every element because a child does not inherit it in the DOM; one
// created without it would be written as belonging to none.
TXmlNode Append(TXmlDocument& envelope, TXmlNode parent, const QString& name, const QString& namespaceUri)
{
    return parent.AppendChild(envelope.CreateElement(name, namespaceUri));
}

void SetBase64Type(TXmlNode element)
{
    // The prefix is declared before the attribute that uses it. The type only labels the content
    // as base64 and encodes nothing.
    element.SetAttribute(QStringLiteral("xmlns:dt"), DataTypesNamespace);
    element.SetAttribute(QStringLiteral("dt:dt"), QStringLiteral("bin.base64"));
}

void SetVendor(TXmlNode vendor, const TEnvelopeTexts& texts)
{
    vendor.SetAttribute(QStringLiteral("productName"), QStringLiteral("Dokalis"));
    vendor.SetAttribute(QStringLiteral("version"), texts.VendorVersion);
}

TXmlDocument NewEnvelope()
{
    TXmlDocument envelope = TXmlDocument::Create();
    envelope.SetDeclaration(QStringLiteral("UTF-8"));
    return envelope;
}

// This format states its version in a child element, and its header has an Encryption element that
// the other format lacks.
TXmlDocument ReldpEnvelope(const TEnvelopeTexts& texts)
{
    TXmlDocument envelope = NewEnvelope();
    const QString& ns = texts.NamespaceUri;
    TXmlNode message = envelope.AsNode().AppendChild(envelope.CreateElement(QStringLiteral("RELDPMessage"), ns));
    Append(envelope, message, QStringLiteral("EnvelopeVersion"), ns).SetText(QStringLiteral("1.0"));
    TXmlNode header = Append(envelope, message, QStringLiteral("Header"), ns);
    Append(envelope, header, QStringLiteral("Encryption"), ns).SetAttribute(QStringLiteral("version"), QStringLiteral("1.0"));
    TXmlNode signature = Append(envelope, header, QStringLiteral("Signature"), ns);
    signature.SetAttribute(QStringLiteral("version"), QStringLiteral("1.0"));
    SetBase64Type(signature);
    SetVendor(Append(envelope, header, QStringLiteral("Vendor"), ns), texts);
    TXmlNode body = Append(envelope, message, QStringLiteral("Body"), ns);
    SetBase64Type(body);
    signature.SetText(texts.Signature);
    body.SetText(texts.Body);
    return envelope;
}

// Here the version is an attribute of the root, and encryption is declared by attributes on the
// body instead of a header element.
TXmlDocument PrihlEnvelope(const TEnvelopeTexts& texts)
{
    TXmlDocument envelope = NewEnvelope();
    const QString& ns = texts.NamespaceUri;
    TXmlNode message = envelope.AsNode().AppendChild(envelope.CreateElement(QStringLiteral("Message"), ns));
    message.SetAttribute(QStringLiteral("version"), QStringLiteral("1.1"));
    TXmlNode header = Append(envelope, message, QStringLiteral("Header"), ns);
    TXmlNode signature = Append(envelope, header, QStringLiteral("Signature"), ns);
    SetBase64Type(signature);
    signature.SetText(texts.Signature);
    SetVendor(Append(envelope, header, QStringLiteral("Vendor"), ns), texts);
    TXmlNode body = Append(envelope, message, QStringLiteral("Body"), ns);
    SetBase64Type(body);
    body.SetAttribute(QStringLiteral("contentEncoding"), QStringLiteral("raw"));
    body.SetAttribute(QStringLiteral("encrypted"), QStringLiteral("yes"));
    body.SetText(texts.Body);
    return envelope;
}

} // namespace

// Any format other than Reldp10 is treated as the second one, here and in the build function
// alike, so a further format would need its own branch in each place.
QString Cssz2005EnvelopeNamespaceName(TCssz2005Envelope format)
{
    return format == TCssz2005Envelope::Reldp10 ? QStringLiteral("cssz.envelope.reldp.1_0")
                                                : QStringLiteral("cssz.envelope.prihl.1_1");
}

TXmlDocument BuildCssz2005Envelope(TCssz2005Envelope format, TCsszDocument& document,
                                   YEnvelopedCertificate* signing, const QString& mark)
{
    TLogger* logger = GlobalLogger();
    TLogger::WriteSeparator(logger);
    TLogger::WriteObject(logger, &document,
                         format == TCssz2005Envelope::Reldp10 ? QStringLiteral("CSSZ-RELDP2005 Envelope (version 1.0)")
                                                              : QStringLiteral("CSSZ-PRIHL2005 Envelope (version 1.1)"));
    TEnvelopeTexts texts;
    // Raises when the namespace is unknown, which stops the build before anything is signed or
    // encrypted.
    texts.NamespaceUri = SocialFormNamespace(Cssz2005EnvelopeNamespaceName(format));
    // The second number is padded to two digits: 3 and 7 give "3.07".
    texts.VendorVersion = ApplicationVersionInfo()->GetFileVersion()->FormatVersion(QStringLiteral("%d.%.2d"));
    // Made once: the signature and the body cover the same bytes.
    const TCsszContent content{DocumentUtf8Content(AddMarkComment(document.GetSentence(), mark)),
                               document.Kind() ? document.Kind()->GetIdentifier() : QString()};
    // The mark was added to the content beforehand, so the signature covers it too. The caller's
    // certificate is used only here; the body is encrypted for a different one.
    texts.Signature = CsszSignature(logger, content, signing);
    // The service yields a function, and the second pair of parentheses calls it. The reference
    // keeps the certificate alive while the raw pointer is in use below.
    const PureRef<YEnvelopedCertificate> encryption = CsszEncryptionCertificateService.Get()();
    texts.Body = CsszEncryption(logger, content, encryption.get());
    return format == TCssz2005Envelope::Reldp10 ? ReldpEnvelope(texts) : PrihlEnvelope(texts);
}
