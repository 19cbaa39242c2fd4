#pragma once

#include "formengine/validators/TBlankEditValidator.h"

// An e-mail address: a local part of atoms or quoted texts, "@" and a domain
// of at least two labels, at most 100 characters.
class TEmailValidator : public TBlankEditValidator
{
    Q_OBJECT
public:
    static constexpr int MaxLength = 100;

    explicit TEmailValidator(QObject* owner = nullptr) : TBlankEditValidator(owner) {}

    static TBasicValidationResult ValidateEmail(const QString& text, const QString& friendlyName);

    void TextToData(const TBlankCustomEdit& edit, const QString& editText, QString& data,
                    QString& errorMessage) const override;
};
