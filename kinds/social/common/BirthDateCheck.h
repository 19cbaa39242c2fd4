#pragma once

class QObject;
class TBlankDateTimeEdit;
class TBlankReportList;
class TBlankValidatedEdit;

// When both the birth date and the birth number are filled and valid and the
// date the number holds is another, a warning at the target naming both
// dates in the short format. The number's edit has a birth-number validator.
void CheckBirthDateOfNumber(const TBlankDateTimeEdit& date, const TBlankValidatedEdit& number, const QObject* target,
                            TBlankReportList& reports);
