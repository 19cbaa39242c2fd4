/*
 * Supplies defaults that apply to every edit and change no key, text or error, so a subclass
 * overrides only the steps it needs.
 */
#include "formengine/validators/TBlankEditValidator.h"

EFieldValidityError::EFieldValidityError(QString message, const TBlankCustomEdit* field)
    : Exception(std::move(message)), FField(field)
{
}

bool TBlankEditValidator::IsApplicable(const TBlankCustomEdit&) const
{
    return true;
}

void TBlankEditValidator::FilterKey(const TBlankCustomEdit&, QChar&) const
{
}

void TBlankEditValidator::DataToText(const TBlankCustomEdit&, const QString&, QString&, QString&) const
{
}

void TBlankEditValidator::TextToData(const TBlankCustomEdit&, const QString&, QString&, QString&) const
{
}

// Compares with "0" to "9" because QChar::isDigit would also accept digits of other scripts. Empty
// text gives false.
bool FindNonDigit(const QString& text, QChar& found)
{
    for (const QChar c : text)
        if (c < u'0' || c > u'9') {
            found = c;
            return true;
        }
    return false;
}
