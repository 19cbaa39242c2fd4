/*
 * Sets up the paternity page and picks its rules; Prepare comes first because the edit's validator
 * and PrepareObdobi both need controls found by name.
 */
#include "kinds/social/nempri/TNempriOppBlank2025.h"

#include "formengine/edits/TBlankValidatedEdit.h"
#include "formengine/validators/TCzechBirthNumberValidator.h"

// The name leads to the controls "tblPraceVeDnech" and "btnPraceVeDnechNewLine".
TNempriOppBlank2025::TNempriOppBlank2025() : TNempriObdobiBlank2025({{"PraceVeDnech", PraceVeDnechPath}})
{
    Prepare();
    Named<TBlankValidatedEdit>(QStringLiteral("edtDiteRodneCislo"))
        .SetValidator(new TCzechBirthNumberValidator(TCzechBirthNumberValidator::DayPlus40Allowed, &Box()));
    PrepareObdobi();
}

void TNempriOppBlank2025::CollectRules(const TNempriPageValues& values, TNempriPageRules& rules)
{
    PaymentRules(values, rules);
    NempriRemarksRule2025(values, rules);
    NempriPlannedShiftsRule2025(values, rules);
}
