/*
 * Checks characters, then length, then the leading digit, and reports the first rule broken.
 * TextToData applies the options given to the constructor and leaves the data as it was typed.
 */
#include "formengine/validators/TCzechPostCodeValidator.h"

#include "foundation/text/PureFormat.h"
#include "formengine/TBlankCustomEdit.h"

TCzechPostCodeValidator::TCzechPostCodeValidator(QObject* owner, std::uint8_t options)
    : TBlankEditValidator(owner), FOptions(options)
{
}

TBasicValidationResult TCzechPostCodeValidator::ValidatePostCode(const QString& text, std::uint8_t options,
                                                                 const QString& friendlyName)
{
    // Works on a copy, so with IgnoreBlanks "110 00" is checked as "11000" while the caller's text
    // keeps its blank.
    QString code = text;
    if (options & IgnoreBlanks)
        code.remove(u' ');
    QChar wrong;
    if (FindNonDigit(code, wrong))
        return {false, PureFormat(QStringLiteral("Položka %s obsahuje nedovolený znak \"%s\"."), {friendlyName, wrong})};
    if (code.size() != 5)
        return {false, PureFormat(QStringLiteral("Položka %s nemá správnou délku (české poštovní směrovací číslo "
                                                 "musí mít 5 číslic)."),
                                  {friendlyName})};
    // Reading code[0] relies on the length check above, which has already turned away an empty
    // text.
    if (code[0] == u'0' || code[0] == u'8' || code[0] == u'9')
        return {false, PureFormat(QStringLiteral("Položka %s je vyplněna chybně (české poštovní směrovací čislo "
                                                 "nemůže začínat číslicí \"%s\")."),
                                  {friendlyName, code[0]})};
    return {};
}

void TCzechPostCodeValidator::TextToData(const TBlankCustomEdit& edit, const QString&, QString& data,
                                         QString& errorMessage) const
{
    errorMessage = ValidatePostCode(data, FOptions, edit.FriendlyName()).Message;
}
