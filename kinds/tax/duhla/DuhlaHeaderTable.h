#pragma once

#include "kinds/tax/common/TTaxHeaderRules.h"

// The header page's fields, code lists and texts for the shared rules of tax
// header pages.
const TTaxHeaderTable& DuhlaHeaderTable();

// The report's own turns of those rules: the payer's cash office ("L")
// leaves the names optional, and a payer that is a legal person signed for by
// a natural person gives no authorised person.
class TDuhlaHeaderRules : public TTaxHeaderRules
{
public:
    explicit TDuhlaHeaderRules(TBlankBox& box);

    void ApplyFillingModes() override;
    // The year differs from the kind's year.
    void CheckYear(TBlankReportList& reports, int kindYear);
};
