#pragma once

#include "foundation/xml/TXmlDocument.h"

#include <cstdint>

class TCsszDocument;
class YEnvelopedCertificate;

// The two envelopes in which the multi-form filings of 2004 to 2008 travel
// instead of the envelope 1.2: the record's 1.0 ("RELDPMessage") and the
// registration's 1.1 ("Message").
enum class TCssz2005Envelope : std::uint8_t {
    Reldp10,
    Prihl11,
};

// The row of the carried namespace table that names the format's namespace.
QString Cssz2005EnvelopeNamespaceName(TCssz2005Envelope format);

// The envelope of the document: its sentence with the mark signed with the
// certificate (Base64 in lines of 64) and enveloped for the ČSSZ encryption
// certificate of the settings (Base64), both over the same bytes, in the
// elements and attribute order of the format. Raises a displayable error
// when the namespace table holds no namespace of the format, and the
// channels' certificate error when signing or encrypting fails: no envelope
// is made then.
TXmlDocument BuildCssz2005Envelope(TCssz2005Envelope format, TCsszDocument& document,
                                   YEnvelopedCertificate* signing, const QString& mark);
