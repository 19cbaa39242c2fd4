#pragma once

#include "formengine/validators/TBlankEditValidator.h"

// The Czech post code (PSČ): five digits, the first of them 1 to 7.
class TCzechPostCodeValidator : public TBlankEditValidator
{
    Q_OBJECT
public:
    // Blanks are removed before checking; the data keeps them.
    static constexpr std::uint8_t IgnoreBlanks = 1;

    explicit TCzechPostCodeValidator(QObject* owner = nullptr, std::uint8_t options = 0);

    static TBasicValidationResult ValidatePostCode(const QString& text, std::uint8_t options,
                                                   const QString& friendlyName);

    void TextToData(const TBlankCustomEdit& edit, const QString& editText, QString& data,
                    QString& errorMessage) const override;

private:
    std::uint8_t FOptions;
};
