#pragma once

#include "kinds/social/common/TCsszFormsDocument.h"

// What the employment notices of every period share: one "employee" per
// employee and action below the root "ONZ", and a new form that takes over
// the office, the date of filling and the employer of the form shown.
class TOnzDocument : public TCsszFormsDocument
{
    PURE_CLASS(TOnzDocument, TCsszFormsDocument)
public:
    TOnzDocument(TKindFactory* kind, const TCsszFormsLayout& layout);

protected:
    // The office, the date of filling and the employer go over; the new
    // variable symbol belongs to one employee's transfer and stays behind.
    void CopyOrganisation(const TXmlNode& source, const TXmlNode& form) override;
};

// The notices of 2009 to 3.2022 (their row's maker makes TOnzDocument over
// it): the root "ONZ" holds one "employee" per employee and action, numbered
// in "sqnr", each shown on one TOnzBlank2009.
TCsszFormsLayout OnzLayout2009();
