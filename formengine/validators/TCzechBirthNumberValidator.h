#pragma once

#include "formengine/validators/TBlankEditValidator.h"

// The Czech birth number (rodné číslo): the birth date with the woman's
// month raised by 50 (by 20 or 70 from 2004 on), then a serial number and,
// from 1954 on, a check digit.
class TCzechBirthNumberValidator : public TBlankEditValidator
{
    Q_OBJECT
public:
    // A remainder of 10 is written as the check digit 0.
    static constexpr std::uint8_t CheckDigitRemainder10 = 1;
    // The day may be raised by 40.
    static constexpr std::uint8_t DayPlus40Allowed = 2;
    // Any year of birth, not only 1910 to 2040.
    static constexpr std::uint8_t AnyYear = 4;
    // What a form field accepts: numbers issued from 1954 to 1985 whose first
    // nine digits leave 10 modulo 11 were given the check digit 0, and real
    // people carry them.
    static constexpr std::uint8_t FormOptions = CheckDigitRemainder10 | DayPlus40Allowed;

    explicit TCzechBirthNumberValidator(std::uint8_t options, QObject* owner = nullptr);

    static TCzechBirthNumberValidationResult ValidateBirthNumber(const QString& text, std::uint8_t options,
                                                                 const QString& friendlyName);

    void TextToData(const TBlankCustomEdit& edit, const QString& editText, QString& data,
                    QString& errorMessage) const override;
    // The details of the field's value; raises EFieldValidityError when it
    // is no valid birth number.
    TCzechBirthNumberValidationResult GetDetails(const TBlankCustomEdit& edit) const;

private:
    std::uint8_t FOptions;
};
