#pragma once

#include <QString>

// A new GUID as the reports write it: 36 characters, no braces, upper case.
QString NewUpperGuid();

// Whether value is a GUID of 36 hexadecimal digits and hyphens with the
// hyphens at the 9th, 14th, 19th and 24th places. Otherwise message says why,
// beginning with name and a blank; the first failed check of empty, illegal
// character, length and separators gives it. Never raises.
bool ValidateGuid(const QString& value, const QString& name, QString& message);
