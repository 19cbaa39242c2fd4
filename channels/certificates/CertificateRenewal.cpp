/*
 * Recognises a renewed certificate by comparing the holders' names and the validity of the two
 * certificates.
 */
#include "channels/certificates/CertificateRenewal.h"

namespace {

// Both strings must match position by position: the index found in the first picks the letter in
// the second.
const QString AccentedLetters = QStringLiteral("áäčďéěíĺľňóôöřšťúůýžÁÄČĎÉĚÍĹĽŇÓÔÖŘŠŤÚŮÝŽ");
const QString PlainLetters = QStringLiteral("aacdeeillnooorstuuyzAACDEEILLNOOORSTUUYZ");

} // namespace

QString HolderComparisonName(const QString& commonName)
{
    QString name = commonName;
    for (QChar& c : name) {
        const qsizetype at = AccentedLetters.indexOf(c);
        if (at >= 0)
            c = PlainLetters[at];
    }
    // Lower case comes last, so "Č" first becomes "C" and then "c".
    return name.toLower();
}

bool IsSameHolder(TEnvelopedCertificate* a, TEnvelopedCertificate* b)
{
    return HolderComparisonName(a->GetSubjectName().GetCommonName()) ==
           HolderComparisonName(b->GetSubjectName().GetCommonName());
}

bool IsRenewalOf(TStoredCertificate* renewed, TStoredCertificate* previous)
{
    // The later start is compared strictly, so a certificate is no renewal of itself.
    return renewed->GetStatus().Ok && previous->GetStatus().Ok &&
           renewed->GetValidFrom() > previous->GetValidFrom() && IsSameHolder(renewed, previous);
}
