#pragma once

#include "channels/certificates/TStoredCertificate.h"

// A common name in the form in which two names of one person compare equal:
// the Czech and Slovak accented letters replaced by their plain letters, then
// lower case.
QString HolderComparisonName(const QString& commonName);

// Whether both certificates were issued to the same person: their subjects'
// common names equal up to accents and case.
bool IsSameHolder(TEnvelopedCertificate* a, TEnvelopedCertificate* b);

// Whether renewed looks like the renewal of previous that the social-security
// administration should be told of: both in order now, renewed valid from a
// later time, and issued to the same person.
bool IsRenewalOf(TStoredCertificate* renewed, TStoredCertificate* previous);
