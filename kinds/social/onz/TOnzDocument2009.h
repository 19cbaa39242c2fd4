#pragma once

#include "kinds/social/common/TCsszFormsDocument.h"

// One employer's notices of 2009 to 3.2022: the root "ONZ" holds one
// "employee" per employee and action, numbered in "sqnr", each shown on one
// TOnzBlank2009.
class TOnzDocument2009 : public TCsszFormsDocument
{
    PURE_CLASS(TOnzDocument2009, TCsszFormsDocument)
public:
    explicit TOnzDocument2009(TKindFactory* kind);

protected:
    // The office, the date of filling and the employer go over; the new
    // variable symbol belongs to one employee's transfer and stays behind.
    void CopyOrganisation(const TXmlNode& source, const TXmlNode& form) override;
};
