#pragma once

#include "formengine/validators/TBlankEditValidator.h"

// The Czech company identification number (IČ): eight digits, the last a
// check digit of the first seven.
class TCzechCompanyIdValidator : public TBlankEditValidator
{
    Q_OBJECT
public:
    explicit TCzechCompanyIdValidator(QObject* owner = nullptr) : TBlankEditValidator(owner) {}

    static TBasicValidationResult ValidateCompanyId(const QString& text, const QString& friendlyName);

    void TextToData(const TBlankCustomEdit& edit, const QString& editText, QString& data,
                    QString& errorMessage) const override;
};
