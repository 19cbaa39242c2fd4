/*
 * Adds a warning at the birth date field when it disagrees with the date decoded from the birth
 * number by the validator the caller passes in.
 */
#include "kinds/social/common/BirthNumberDate.h"

#include "filing/document/TBlankReportList.h"
#include "formengine/edits/TBlankDateTimeEdit.h"
#include "formengine/validators/TCzechBirthNumberValidator.h"

void CheckBirthNumberDate(const TCzechBirthNumberValidator& validator, const TBlankCustomEdit& number,
                          TBlankDateTimeEdit& birth, TBlankReportList& reports)
{
    // The order of the conditions matters: the number is decoded after both fields have proved
    // filled and valid.
    if (number.IsFilledAndValid() && birth.IsFilledAndValid() &&
        validator.GetDetails(number).BirthDate != birth.GetAsDateTime())
        reports.AddWarning(QStringLiteral("Datum narození se neshoduje s rodným číslem."), &birth);
}
