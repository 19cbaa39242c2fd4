#pragma once

#include "formengine/validators/TBlankEditValidator.h"

#include <functional>

// (validator, field, country code): lets the page name the country at each use.
using TGetCountryEvent = std::function<void(QObject*, const TBlankCustomEdit&, QString&)>;

// The VAT identification number of a member state of the European Union,
// the Czech DIČ included. In country mode the field holds the number and the
// country comes from elsewhere; in prefix mode the field holds both.
class TEuroVatIdValidator : public TBlankEditValidator
{
    Q_OBJECT
public:
    // Prefix mode.
    explicit TEuroVatIdValidator(QObject* owner = nullptr);
    // Country mode; the code may be empty when OnGetCountry supplies it.
    TEuroVatIdValidator(const QString& countryCode, QObject* owner);

    static TEuroVatIdValidationResult ValidateEuroVatId(const QString& countryCode, const QString& number,
                                                        const QString& friendlyName);
    static TEuroVatIdValidationResult ValidateEuroVatIdText(const QString& text, const QString& friendlyName);
    static TEuroVatIdValidationResult ValidateCzechVatId(const QString& number, const QString& friendlyName);

    QString CountryCode() const { return FCountryCode; }
    void SetCountryCode(const QString& value) { FCountryCode = value; }
    TGetCountryEvent OnGetCountry;
    QString GetCountry(const TBlankCustomEdit& edit) const;

    bool IsApplicable(const TBlankCustomEdit& edit) const override;
    void FilterKey(const TBlankCustomEdit& edit, QChar& key) const override;
    void TextToData(const TBlankCustomEdit& edit, const QString& editText, QString& data,
                    QString& errorMessage) const override;
    // The details of the field's value; raises EFieldValidityError when it
    // is no valid VAT id.
    TEuroVatIdDetails GetDetails(const TBlankCustomEdit& edit) const;

private:
    TEuroVatIdValidationResult Validate(const TBlankCustomEdit& edit, const QString& data) const;

    bool FCountryMode;
    QString FCountryCode;
};
