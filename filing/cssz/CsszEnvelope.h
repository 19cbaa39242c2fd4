#pragma once

#include "foundation/xml/TXmlDocument.h"
#include "store/ChannelServices.h"

#include <QByteArray>
#include <QString>

class TLogger;

// The hash of the envelope's signature unless the machine sets another.
inline const QString CsszDefaultSigningAlgorithm = QStringLiteral("1.2.840.113549.1.1.11");
// The machine-wide settings of the envelope, values below "Software\Orbo\Dokalis"; the
// namespace defaults to the carried one.
inline const QString CsszSigningAlgorithmSetting = QStringLiteral("VrepSigningAlgorithm");
inline const QString CsszEnvelopeNamespaceSetting = QStringLiteral("CsszEnvelopeNamespace");

// What an envelope signs and encrypts: the document's bytes, and the kind's
// identifier that names it in the log (empty for none).
struct TCsszContent
{
    QByteArray Bytes;
    QString KindId;
};

// The ČSSZ envelope of version 1.2 ("Message" with the form type, the
// detached signature in "Header" and the content encrypted in "Body"). A
// displayable error naming the setting when the envelope's namespace is set
// empty; the channels' certificate error when signing or encrypting fails.
TXmlDocument BuildCsszEnvelope(TLogger* logger, const QString& formType, const TCsszContent& content,
                               YEnvelopedCertificate* encryption, YEnvelopedCertificate* signing);
// The detached signature of the content in Base64, lines of 64 characters
// separated by CR LF.
QString CsszSignature(TLogger* logger, const TCsszContent& content, YEnvelopedCertificate* signing);
// The content enveloped for the certificate, in Base64 without line breaks.
QString CsszEncryption(TLogger* logger, const TCsszContent& content, YEnvelopedCertificate* encryption);
// Appends a comment holding the mark as the last child of the root element,
// when the mark is not empty; answers the same document.
TXmlDocument AddMarkComment(TXmlDocument document, const QString& mark);
