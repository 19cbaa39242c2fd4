/*
 * Validates VAT numbers, either with the country code in front or with the country supplied
 * separately. Both ways meet in ValidateEuroVatId, which sends "CZ" to the check digit rules of
 * ValidateCzechVatId and matches other countries against a table of patterns. Validate picks the
 * way by FCountryMode, and both TextToData and GetDetails go through it, so the field's message
 * and its details follow the same rules.
 */
#include "formengine/validators/TEuroVatIdValidator.h"

#include "foundation/text/PureFormat.h"
#include "formengine/TBlankCustomEdit.h"
#include "formengine/validators/TCzechBirthNumberValidator.h"
#include "formengine/validators/TCzechCompanyIdValidator.h"

#include <QHash>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace {

// The formats of a country's numbers: a digit of a pattern stands for any
// digit, "#" for a character of Letters, anything else for itself.
struct TVatIdFormat
{
    // In the genitive, since the format message puts it right after "VAT ID".
    QString Name;
    QStringList Patterns;
    // The characters "#" may stand for; empty where no pattern of the country uses "#".
    QString Letters;
};

// Built on the first call and shared from then on. "CZ" has no entry because ValidateEuroVatId
// handles it before the lookup; a new country needs only a new row here.
const QHash<QString, TVatIdFormat>& VatIdFormats()
{
    static const QString capitals = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    static const QStringList britain = {QStringLiteral("123456789"), QStringLiteral("123456789012"),
                                        QStringLiteral("GD345"), QStringLiteral("HA345")};
    static const QHash<QString, TVatIdFormat> formats = {
        {u"BE"_s, {u"Belgie"_s, {u"1234567890"_s}, {}}},
        {u"BG"_s, {u"Bulharska"_s, {u"123456789"_s, u"1234567890"_s}, {}}},
        {u"DK"_s, {u"Dánska"_s, {u"12345678"_s}, {}}},
        {u"EE"_s, {u"Estonska"_s, {u"123456789"_s}, {}}},
        {u"FI"_s, {u"Finska"_s, {u"12345678"_s}, {}}},
        {u"FR"_s,
         {u"Francie"_s,
          {u"12345678901"_s, u"#2345678901"_s, u"1#345678901"_s, u"##345678901"_s},
          u"ABCDEFGHJKLMNPQRSTUVWXYZ"_s}},
        {u"HR"_s, {u"Chorvatska"_s, {u"12345678901"_s}, {}}},
        {u"IE"_s, {u"Irska"_s, {u"1234567#"_s, u"1#34567#"_s, u"1234567##"_s}, capitals}},
        {u"IT"_s, {u"Italie"_s, {u"12345678901"_s}, {}}},
        {u"CY"_s, {u"Kypru"_s, {u"12345678#"_s}, capitals}},
        {u"LT"_s, {u"Litvy"_s, {u"123456789"_s, u"123456789012"_s}, {}}},
        {u"LV"_s, {u"Lotyšska"_s, {u"12345678901"_s}, {}}},
        {u"LU"_s, {u"Lucemburska"_s, {u"12345678"_s}, {}}},
        {u"HU"_s, {u"Maďarska"_s, {u"12345678"_s}, {}}},
        {u"MT"_s, {u"Malty"_s, {u"12345678"_s}, {}}},
        {u"DE"_s, {u"Německa"_s, {u"123456789"_s}, {}}},
        {u"NL"_s,
         {u"Nizozemska"_s,
          {u"123456789B12"_s, u"##########12"_s},
          u"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789+*"_s}},
        {u"PL"_s, {u"Polska"_s, {u"1234567890"_s}, {}}},
        {u"PT"_s, {u"Portugalska"_s, {u"123456789"_s}, {}}},
        {u"AT"_s, {u"Rakouska"_s, {u"U23456789"_s}, {}}},
        {u"RO"_s,
         {u"Rumunska"_s,
          {u"1234567890"_s, u"123456789"_s, u"12345678"_s, u"1234567"_s, u"123456"_s, u"12345"_s, u"1234"_s,
           u"123"_s, u"12"_s, u"1"_s},
          {}}},
        {u"EL"_s, {u"Řecka"_s, {u"123456789"_s}, {}}},
        {u"SK"_s, {u"Slovenska"_s, {u"1234567890"_s}, {}}},
        {u"SI"_s, {u"Slovinska"_s, {u"12345678"_s}, {}}},
        {u"ES"_s, {u"Španělska"_s, {u"#23456789"_s, u"12345678#"_s, u"#2345678#"_s}, capitals}},
        {u"SE"_s, {u"Švédska"_s, {u"123456789012"_s}, {}}},
        {u"GB"_s, {u"Velké Británie"_s, britain, {}}},
        {u"XI"_s, {u"Severního Irska"_s, britain, {}}},
    };
    return formats;
}

bool IsAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// The digits in a pattern only mark places, their values do not matter: "U23456789" takes a "U"
// and any eight digits, "GD345" takes "GD" and any three. A literal digit therefore cannot be
// demanded by a pattern.
bool FitsPattern(const QString& number, const QString& pattern, const QString& letters)
{
    // Equal lengths make it valid to index number by the pattern's positions below.
    if (number.size() != pattern.size())
        return false;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar expected = pattern[i];
        const bool fits = IsAsciiDigit(expected) ? IsAsciiDigit(number[i])
                          : expected == u'#'     ? letters.contains(number[i])
                                                 : number[i] == expected;
        if (!fits)
            return false;
    }
    return true;
}

TEuroVatIdValidationResult Failed(const QString& message)
{
    TEuroVatIdValidationResult result;
    result.Valid = false;
    result.Message = message;
    return result;
}

} // namespace

// The mode is fixed by the constructor chosen; SetCountryCode changes the code but does not switch
// a prefix mode validator to country mode.
TEuroVatIdValidator::TEuroVatIdValidator(QObject* owner) : TBlankEditValidator(owner), FCountryMode(false) {}

TEuroVatIdValidator::TEuroVatIdValidator(const QString& countryCode, QObject* owner)
    : TBlankEditValidator(owner), FCountryMode(true), FCountryCode(countryCode)
{
}

TEuroVatIdValidationResult TEuroVatIdValidator::ValidateEuroVatIdText(const QString& text,
                                                                      const QString& friendlyName)
{
    // Two characters of country code and at least one of number; "CZ12345679" is split into "CZ"
    // and "12345679".
    if (text.size() < 3)
        return Failed(PureFormat(QStringLiteral("Položka %s nemá správnou délku (položka musí mít nejméně tři "
                                                "znaky)."),
                                 {friendlyName}));
    return ValidateEuroVatId(text.left(2), text.mid(2), friendlyName);
}

TEuroVatIdValidationResult TEuroVatIdValidator::ValidateEuroVatId(const QString& countryCode, const QString& number,
                                                                  const QString& friendlyName)
{
    if (countryCode.size() != 2)
        return Failed(PureFormat(QStringLiteral("Položka %s je vyplněna chybně (kód státu musí mít dva znaky)."),
                                 {friendlyName}));
    // The test covers all Unicode capitals, so "ČZ" gets past it and is turned away by the table
    // lookup instead.
    for (const QChar c : countryCode)
        if (!c.isLetter() || !c.isUpper())
            return Failed(PureFormat(QStringLiteral("Položka %s musí začínat kódem státu který je tvořen dvěma "
                                                    "velkými písmeny."),
                                     {friendlyName}));
    // The table branch never sets Valid, so a fitting pattern leaves the default result, which
    // counts as success.
    TEuroVatIdValidationResult result;
    if (countryCode == u"CZ") {
        result = ValidateCzechVatId(number, friendlyName);
    } else {
        const auto format = VatIdFormats().constFind(countryCode);
        if (format == VatIdFormats().constEnd())
            return Failed(PureFormat(QStringLiteral("Položka %s je vyplněna chybně (kód \"%s\" nepatří žádnému "
                                                    "státu evropské unie)."),
                                     {friendlyName, countryCode}));
        // One fitting pattern is enough. The patterns of a country differ in length or in where
        // letters may stand, as with the French "12345678901" and "#2345678901".
        const auto fits = [&](const QString& pattern) { return FitsPattern(number, pattern, format->Letters); };
        if (std::none_of(format->Patterns.begin(), format->Patterns.end(), fits))
            return Failed(PureFormat(QStringLiteral("Položka %s je vyplněna chybně (vyplněný údaj neodpovídá "
                                                    "formátu VAT ID %s)."),
                                     {friendlyName, format->Name}));
    }
    // Adds the country and number to the details, keeping the Kind that the Czech check may have
    // set. A direct caller of ValidateCzechVatId gets the Kind without these two.
    if (result.Valid) {
        result.Details.CountryCode = countryCode;
        result.Details.Number = number;
    }
    return result;
}

// Tries the readings of a Czech number in turn: company number, birth number, then three ranges of
// nine-digit numbers. The first that fits sets Kind, from 0 to 4, so the order of the tests
// decides the result. The messages of failed tries are dropped, as a later reading may still
// succeed.
TEuroVatIdValidationResult TEuroVatIdValidator::ValidateCzechVatId(const QString& number,
                                                                   const QString& friendlyName)
{
    QChar wrong;
    if (FindNonDigit(number, wrong))
        return Failed(PureFormat(QStringLiteral("Položka %s obsahuje nedovolený znak \"%s\" (kmenová část "
                                                "českého DIČ může obsahovat jen číslice)."),
                                 {friendlyName, wrong}));
    if (number.size() < 8 || number.size() > 10)
        return Failed(PureFormat(QStringLiteral("Položka %s je vyplněna chybně (číselná část českého DIČ musí mít "
                                                "8 až 10 číslic)."),
                                 {friendlyName}));
    TEuroVatIdValidationResult result;
    // Only eight-digit numbers can succeed here; 12345679 passes its check digit and gets Kind 0.
    if (TCzechCompanyIdValidator::ValidateCompanyId(number, friendlyName).Valid) {
        result.Details.Kind = 0;
        return result;
    }
    // A person's DIČ is their birth number, the check digit 0 of a remainder of 10 included.
    if (TCzechBirthNumberValidator::ValidateBirthNumber(number, TCzechBirthNumberValidator::CheckDigitRemainder10,
                                                        friendlyName)
            .Valid) {
        result.Details.Kind = 1;
        return result;
    }
    // At most ten digits are left by now, so the conversion cannot overflow. The size is tested
    // along with the value because a ten-digit text with a leading zero could have a value in the
    // same ranges.
    const qint64 value = number.toLongLong();
    // The ranges do not overlap: 698999999 gets Kind 2 and 699000000 gets Kind 3, while 700000000
    // lies between the last two ranges and fails.
    if (number.size() == 9 && value >= 600100016 && value <= 698999999)
        result.Details.Kind = 2;
    else if (number.size() == 9 && value >= 699000000 && value <= 699999999)
        result.Details.Kind = 3;
    else if (number.size() == 9 && value >= 700100016 && value <= 799999999)
        result.Details.Kind = 4;
    else
        return Failed(PureFormat(QStringLiteral("Položka %s je vyplněna chybně (neodpovídá kontrolní součet pro "
                                                "české DIČ)."),
                                 {friendlyName}));
    // A number in one of the ranges that also reads as a birth number once any year is allowed is
    // ambiguous, and is refused with a request to verify it. The earlier birth number test did not
    // allow any year, so such a number can get this far.
    if (TCzechBirthNumberValidator::ValidateBirthNumber(number, TCzechBirthNumberValidator::AnyYear, friendlyName)
            .Valid)
        return Failed(PureFormat(QStringLiteral("Položka %s je vyplněna neobvyklým údajem (ověřte jeho správnost)."),
                                 {friendlyName}));
    return result;
}

// The handler starts with the stored code and may replace it or leave it. It is asked anew on each
// call, so the country can change between two checks of the same field.
QString TEuroVatIdValidator::GetCountry(const TBlankCustomEdit& edit) const
{
    QString country = FCountryCode;
    if (OnGetCountry)
        OnGetCountry(const_cast<TEuroVatIdValidator*>(this), edit, country);
    return country;
}

// In country mode the field applies only while a country is known; in prefix mode it always does.
bool TEuroVatIdValidator::IsApplicable(const TBlankCustomEdit& edit) const
{
    return !FCountryMode || !GetCountry(edit).isEmpty();
}

// Country codes and the letters in the table are capitals and are compared exactly, so typed small
// letters would otherwise be refused.
void TEuroVatIdValidator::FilterKey(const TBlankCustomEdit&, QChar& key) const
{
    key = key.toUpper();
}

TEuroVatIdValidationResult TEuroVatIdValidator::Validate(const TBlankCustomEdit& edit, const QString& data) const
{
    if (FCountryMode)
        return ValidateEuroVatId(GetCountry(edit), data, edit.FriendlyName());
    return ValidateEuroVatIdText(data, edit.FriendlyName());
}

void TEuroVatIdValidator::TextToData(const TBlankCustomEdit& edit, const QString&, QString& data,
                                     QString& errorMessage) const
{
    // Without a country there is nothing to check against, so data and message stay untouched.
    // Going on would report a country code of the wrong length, which the user cannot mend in this
    // field.
    if (FCountryMode && GetCountry(edit).isEmpty())
        return;
    errorMessage = Validate(edit, data).Message;
}

// Unlike TextToData, this makes no exception for a missing country: in country mode an empty code
// fails the length test and raises the error.
TEuroVatIdDetails TEuroVatIdValidator::GetDetails(const TBlankCustomEdit& edit) const
{
    const TEuroVatIdValidationResult result = Validate(edit, edit.GetValue());
    if (!result.Valid)
        throw EFieldValidityError(result.Message, &edit);
    return result.Details;
}
