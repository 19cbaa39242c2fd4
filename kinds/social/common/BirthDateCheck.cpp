/*
 * Compares the birth date the user entered with the one encoded in the birth number and adds a
 * warning when the days differ. The result goes into the caller's report list.
 */
#include "kinds/social/common/BirthDateCheck.h"

#include "filing/document/TBlankReportList.h"
#include "formengine/edits/TBlankDateTimeEdit.h"
#include "formengine/edits/TBlankValidatedEdit.h"
#include "formengine/validators/TCzechBirthNumberValidator.h"
#include "foundation/text/DateTime.h"

#include <QLocale>

void CheckBirthDateOfNumber(const TBlankDateTimeEdit& date, const TBlankValidatedEdit& number, const QObject* target,
                            TBlankReportList& reports)
{
    if (!date.IsFilledAndValid() || !number.IsFilledAndValid())
        return;
    // The number is decoded by the edit's own validator. An edit with another kind of validator,
    // or none, is passed over without a report.
    const auto* validator = dynamic_cast<const TCzechBirthNumberValidator*>(number.Validator());
    if (!validator)
        return;
    // Both values are cut down to days, so a time of day cannot make equal dates differ.
    const QDate entered = DateOf(date.GetAsDateTime());
    const QDate encoded = DateOf(validator->GetDetails(number).BirthDate);
    if (entered == encoded)
        return;
    const QLocale locale;
    reports.AddWarningFmt(
        QStringLiteral("Datum narození %s neodpovídá datu v rodném čísle %s (zkontrolujte oba údaje)."),
        {locale.toString(entered, QLocale::ShortFormat), locale.toString(encoded, QLocale::ShortFormat)}, target);
}
