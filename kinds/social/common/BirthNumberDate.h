#pragma once

class TBlankCustomEdit;
class TBlankDateTimeEdit;
class TBlankReportList;
class TCzechBirthNumberValidator;

// A birth number carries its holder's date of birth: when both fields are
// filled and valid and the dates differ, "Datum narození se neshoduje s
// rodným číslem." on the date of birth.
void CheckBirthNumberDate(const TCzechBirthNumberValidator& validator, const TBlankCustomEdit& number,
                          TBlankDateTimeEdit& birth, TBlankReportList& reports);
