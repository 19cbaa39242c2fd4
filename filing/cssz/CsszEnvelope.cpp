/*
 * Turns a form's bytes into a signed and encrypted XML message, and also gives the signature or
 * the encryption alone as Base64 text. BuildCsszEnvelope reads the namespace setting, signs the
 * plain bytes, encrypts the same bytes and only then builds the tree, so an error in one of these
 * steps leaves no half-made document. The cryptography goes through CsszCryptoService, while the
 * namespace and the signing algorithm can be set below SettingsKey. The log gets the certificate,
 * sizes and digests along the way. Nothing is kept between calls.
 */
#include "filing/cssz/CsszEnvelope.h"

#include "filing/authority/FormNamespaces.h"
#include "filing/cssz/CsszCrypto.h"
#include "foundation/data/TPureData.h"
#include "foundation/log/TPureLog.h"
#include "foundation/object/EDisplaingException.h"
#include "foundation/system/MachineSettings.h"
#include "foundation/system/TApplicationVersionInfo.h"

#include <QCryptographicHash>
#include <algorithm>

namespace {

const QString SettingsKey = QStringLiteral("Software\\Orbo\\Dokalis");
// The envelope format names its Base64 texts with these data types.
const QString DataTypesNamespace = QStringLiteral("urn:schemas-microsoft-com:datatypes");

QString EnvelopeNamespace()
{
    // Trimming comes before the test, so a setting of blanks only raises the same error as an
    // empty one.
    const QString value = RegReadStringDef(SettingsKey, CsszEnvelopeNamespaceSetting, FormNamespace(QStringLiteral("cssz.envelope.1_2"))).trimmed();
    if (value.isEmpty())
        throw EDisplaingException::CreateFmtWithDetails(
            QStringLiteral("<b>Obálka podání pro ČSSZ není správně nastavena.</b><br>Obraťte se na správce programu."),
            QStringLiteral("The machine-wide setting \"%s\\%s\" is empty."), {SettingsKey, CsszEnvelopeNamespaceSetting});
    return value;
}

// The filing's data are personal (birth numbers, incomes): the log gets
// their size and digest only.
void LogContent(TLogger* logger, const QString& label, const QByteArray& bytes)
{
    TLogger::WriteFmt(logger, QStringLiteral("%s %d bytes, SHA-256 %s"), label, bytes.size(),
                      QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex()));
}

void LogStart(TLogger* logger, const QString& action, const TCsszContent& content, YEnvelopedCertificate* certificate)
{
    if (content.KindId.isEmpty())
        TLogger::Write(logger, action);
    else
        TLogger::WriteFmt(logger, QStringLiteral("%s document %s"), action, content.KindId);
    TLogger::WriteFmt(logger, QStringLiteral("Certificate %o"), certificate);
}

QString SigningAlgorithm(TLogger* logger)
{
    const QString configured = RegReadStringDef(SettingsKey, CsszSigningAlgorithmSetting, {});
    if (configured.isEmpty())
        return CsszDefaultSigningAlgorithm;
    // Logged only for a configured algorithm: a log without this line means that the default was
    // used.
    TLogger::WriteFmt(logger, QStringLiteral("Explicit signing algorithm: \"%s\""), configured);
    return configured;
}

TXmlNode AppendElement(TXmlDocument& document, TXmlNode parent, const QString& name, const QString& namespaceUri)
{
    return parent.AppendChild(document.CreateElement(name, namespaceUri));
}

void SetBase64Type(TXmlNode element)
{
    // The prefix is declared on the element that uses it, so Signature and Body each carry their
    // own declaration and the root needs none.
    element.SetAttribute(QStringLiteral("xmlns:dt"), DataTypesNamespace);
    element.SetAttribute(QStringLiteral("dt:dt"), QStringLiteral("bin.base64"));
}

} // namespace

QString CsszSignature(TLogger* logger, const TCsszContent& content, YEnvelopedCertificate* signing)
{
    LogStart(logger, QStringLiteral("Signing"), content, signing);
    LogContent(logger, QStringLiteral("DataForSigning:"), content.Bytes);
    const QString algorithm = SigningAlgorithm(logger);
    const QByteArray signature = CsszCryptoService.Get().Sign(signing, algorithm, content.Bytes);
    // Reached only when Sign returns. A signing error leaves by exception, and the log then ends
    // with the certificate and the digest of the data.
    TLogger::Write(logger, QStringLiteral("Signing OK"));
    // A line of 64 characters holds 48 bytes: a signature of 256 bytes becomes 344 characters,
    // five full lines and one of 24.
    return TPureData(signature).EncodeToBase64(64, QStringLiteral("\r\n"));
}

namespace {

QByteArray Enveloped(TLogger* logger, const TCsszContent& content, YEnvelopedCertificate* encryption)
{
    LogStart(logger, QStringLiteral("Encrypting"), content, encryption);
    LogContent(logger, QStringLiteral("DataForEncrypting:"), content.Bytes);
    QByteArray enveloped = CsszCryptoService.Get().Encrypt(encryption, content.Bytes);
    TLogger::Write(logger, QStringLiteral("Encrypting OK"));
    return enveloped;
}

// The Base64 of bytes as text nodes of slices of whole three-byte groups,
// which the markup writes as one text: a large content never exists whole
// in Base64 or as one UTF-16 string beside the nodes holding it.
void AppendBase64Text(TXmlDocument& document, TXmlNode element, const QByteArray& bytes)
{
    // 786,432 bytes, which give 1,048,576 characters of Base64. The size must stay a multiple of
    // three: otherwise a slice before the last would end in "=" padding, and the joined text would
    // no longer be the Base64 of the whole.
    constexpr qsizetype Slice = 3 * 256 * 1024;
    // Content of 1,000,000 bytes makes two text nodes, from slices of 786,432 and 213,568 bytes;
    // empty content makes none.
    for (qsizetype offset = 0; offset < bytes.size(); offset += Slice) {
        // fromRawData copies nothing, so the slice is valid only while bytes lives unchanged. It
        // is used up within this pass, as toBase64 makes an array of its own.
        const QByteArray slice = QByteArray::fromRawData(bytes.constData() + offset, std::min(Slice, bytes.size() - offset));
        element.AppendChild(document.CreateTextNode(QString::fromLatin1(slice.toBase64())));
    }
}

} // namespace

QString CsszEncryption(TLogger* logger, const TCsszContent& content, YEnvelopedCertificate* encryption)
{
    // Unlike the envelope's body, the whole Base64 is built here as one string, so a large content
    // needs that memory at once.
    return QString::fromLatin1(Enveloped(logger, content, encryption).toBase64());
}

TXmlDocument BuildCsszEnvelope(TLogger* logger, const QString& formType, const TCsszContent& content,
                               YEnvelopedCertificate* encryption, YEnvelopedCertificate* signing)
{
    TLogger::Write(logger, QStringLiteral("CSSZ Envelope (version 1.2) New"));
    // Read before the certificates are used, so an empty setting stops the work before anything is
    // signed.
    const QString namespaceUri = EnvelopeNamespace();
    const QString signature = CsszSignature(logger, content, signing);
    // The signature covers the plain content, not this encrypted form: a receiver has to decrypt
    // the body before the signature can be checked.
    const QByteArray body = Enveloped(logger, content, encryption);

    TXmlDocument envelope = TXmlDocument::Create();
    envelope.SetDeclaration(QStringLiteral("UTF-8"));
    TXmlNode message = envelope.AsNode().AppendChild(envelope.CreateElement(QStringLiteral("Message"), namespaceUri));
    message.SetAttribute(QStringLiteral("version"), QStringLiteral("1.2"));
    message.SetAttribute(QStringLiteral("eType"), formType);
    TXmlNode header = AppendElement(envelope, message, QStringLiteral("Header"), namespaceUri);
    TXmlNode signatureElement = AppendElement(envelope, header, QStringLiteral("Signature"), namespaceUri);
    SetBase64Type(signatureElement);
    signatureElement.SetText(signature);
    TXmlNode vendor = AppendElement(envelope, header, QStringLiteral("Vendor"), namespaceUri);
    vendor.SetAttribute(QStringLiteral("productName"), QStringLiteral("Dokalis"));
    // The second number takes at least two digits, so 7 is written as 07.
    vendor.SetAttribute(QStringLiteral("version"),
                        ApplicationVersionInfo()->GetFileVersion()->FormatVersion(QStringLiteral("%d.%.2d")));
    TXmlNode bodyElement = AppendElement(envelope, message, QStringLiteral("Body"), namespaceUri);
    bodyElement.SetAttribute(QStringLiteral("encrypted"), QStringLiteral("yes"));
    bodyElement.SetAttribute(QStringLiteral("contentEncoding"), QStringLiteral("raw"));
    SetBase64Type(bodyElement);
    AppendBase64Text(envelope, bodyElement, body);
    return envelope;
}

TXmlDocument AddMarkComment(TXmlDocument document, const QString& mark)
{
    // An empty mark or a document without a root leaves the content as it came. The mark must be
    // text that an XML comment can hold, so without two hyphens in a row; a GUID fits.
    if (!mark.isEmpty())
        if (TXmlNode root = document.DocumentElement())
            root.AppendChild(document.CreateComment(mark));
    return document;
}
