#pragma once

#include "kinds/social/common/TCsszFormsDocument.h"
#include "kinds/social/cssz2005/Cssz2005Envelope.h"

// A multi-form document of 2004 to 2008 (the pension-insurance records, the
// registrations): its forms are not numbered, its root has no version and
// no namespace, it travels in its own envelope, and the errors of the
// authority's answer name its forms by the employee's birth number.
class TCssz2005Document : public TCsszFormsDocument
{
    PURE_CLASS(TCssz2005Document, TCsszFormsDocument)
public:
    TCssz2005Document(TKindFactory* kind, const TCsszFormsLayout& layout, TCssz2005Envelope envelope);

    // Empties the list, then the location of every form whose "client/@bno"
    // is the number, in document order. The number comes from the answer:
    // it is compared as a text, never put into a query.
    void FindFormsByBirthNumber(const QString& birthNumber, YLocationList* locations);

    // TCsszDocument
    TXmlDocument BuildEnvelope(YEnvelopedCertificate* signing, const QString& mark) override;
    void LocateErrorLocations(const QString& reference, YLocationList* locations) override;

private:
    TCssz2005Envelope FEnvelope;
};
