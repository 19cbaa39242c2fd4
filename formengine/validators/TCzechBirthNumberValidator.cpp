/*
 * Checks a Czech birth number and reads sex and birth date out of it. The checks run in a fixed
 * order and end at the first failure: characters, length, date, check digit, year range. Later
 * steps pick digits by position and rely on the first two having passed. TextToData hands only the
 * message to the field, while GetDetails answers the whole result or throws.
 */
#include "formengine/validators/TCzechBirthNumberValidator.h"

#include "foundation/text/PureFormat.h"
#include "formengine/TBlankCustomEdit.h"

#include <QDate>

namespace {

int TwoDigits(const QString& text, int from)
{
    return text[from].digitValue() * 10 + text[from + 1].digitValue();
}

TCzechBirthNumberValidationResult Failed(const QString& format, const QString& friendlyName)
{
    TCzechBirthNumberValidationResult result;
    result.Valid = false;
    result.Message = PureFormat(format, {friendlyName});
    return result;
}

bool HasValidCheckDigit(const QString& text, std::uint8_t options)
{
    if (text.size() != 10)
        return false;
    // Ten digits can exceed 32 bits, hence the 64-bit number.
    const qint64 number = text.toLongLong();
    if (!(options & TCzechBirthNumberValidator::CheckDigitRemainder10))
        return number % 11 == 0;
    // Here the last digit must equal the first nine modulo 11, with 0 standing in for a remainder
    // of 10. "0000000100" passes, as 10 % 11 is 10 and the last digit is 0, though 100 is not
    // divisible by 11.
    const int remainder = static_cast<int>((number / 10) % 11);
    return text[9].digitValue() == (remainder == 10 ? 0 : remainder);
}

} // namespace

TCzechBirthNumberValidator::TCzechBirthNumberValidator(std::uint8_t options, QObject* owner)
    : TBlankEditValidator(owner), FOptions(options)
{
}

TCzechBirthNumberValidationResult TCzechBirthNumberValidator::ValidateBirthNumber(const QString& text,
                                                                                  std::uint8_t options,
                                                                                  const QString& friendlyName)
{
    QChar wrong;
    if (FindNonDigit(text, wrong)) {
        TCzechBirthNumberValidationResult result;
        result.Valid = false;
        result.Message = PureFormat(QStringLiteral("Položka %s obsahuje nedovolený znak \"%s\"."), {friendlyName, wrong});
        return result;
    }
    if (text.size() != 9 && text.size() != 10)
        return Failed(QStringLiteral("Položka %s nemá správnou délku (rodné číslo musí mít 9 nebo 10 číslic)."),
                      friendlyName);
    const int yy = TwoDigits(text, 0);
    int year = 0;
    if (text.size() == 10) {
        // With ten digits 53 means 2053 and 54 means 1954.
        year = yy < 54 ? 2000 + yy : 1900 + yy;
    } else {
        // With nine digits the same pairs lie a century earlier: 53 is 1953 and 54 is 1854.
        year = yy < 54 ? 1900 + yy : 1800 + yy;
        if (text.endsWith(u"000"))
            return Failed(QStringLiteral("Položka %s je vyplněna chybně (koncovka devítimístného rodného čísla "
                                         "nesmí být 000)."),
                          friendlyName);
    }
    TCzechBirthNumberValidationResult result;
    int month = TwoDigits(text, 2);
    if (month > 50) {
        result.Female = true;
        // From 2004 on, both 55 and 75 mean May. Before 2004, 75 becomes 25 and fails the date
        // check below.
        month -= month > 70 && year >= 2004 ? 70 : 50;
    } else if (month > 20 && year >= 2004) {
        // The male counterpart: 25 is May from 2004 on, while in earlier years it stays 25 and is
        // refused as a date.
        month -= 20;
    }
    int day = TwoDigits(text, 4);
    // Day 45 becomes 5 with the option; without it 45 stays and makes the date invalid.
    if ((options & DayPlus40Allowed) && day > 40) {
        day -= 40;
        result.DayPlus40 = true;
    }
    const QDate birthDate(year, month, day);
    if (!birthDate.isValid())
        return Failed(QStringLiteral("Položka %s je vyplněna chybně (datum narození obsažené v rodném čísle je "
                                     "neplatné)."),
                      friendlyName);
    result.BirthDate = EncodeDateTime(birthDate, QTime(0, 0));
    // Ten digits yield 1954 to 2053 and nine yield 1854 to 1953, so the year test selects exactly
    // the ten-digit numbers, the only ones with a check digit.
    if (year >= 1954 && !HasValidCheckDigit(text, options))
        return Failed(QStringLiteral("Položka %s je vyplněna chybně (neodpovídá kontrolní součet)."), friendlyName);
    // The century rules alone reach from 1854 to 2053, so this cuts off both ends unless AnyYear
    // is set.
    if (!(options & AnyYear) && (year < 1910 || year > 2040))
        return Failed(QStringLiteral("Položka %s je vyplněna chybně (rok narození obsažený v rodném čísle je mimo "
                                     "povolené rozmezí 1910-2040)."),
                      friendlyName);
    return result;
}

void TCzechBirthNumberValidator::TextToData(const TBlankCustomEdit& edit, const QString&, QString& data,
                                            QString& errorMessage) const
{
    // A valid number has an empty message, so this also clears the error; data itself is left
    // unchanged.
    errorMessage = ValidateBirthNumber(data, FOptions, edit.FriendlyName()).Message;
}

TCzechBirthNumberValidationResult TCzechBirthNumberValidator::GetDetails(const TBlankCustomEdit& edit) const
{
    // Validates the edit's current value anew. An empty one fails the length check and so throws
    // as well.
    const TCzechBirthNumberValidationResult result = ValidateBirthNumber(edit.GetValue(), FOptions,
                                                                         edit.FriendlyName());
    if (!result.Valid)
        throw EFieldValidityError(result.Message, &edit);
    return result;
}
