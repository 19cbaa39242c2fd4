/*
 * Checks the field validators by tables of texts, options and exact Czech messages. Most tables
 * run the static validation functions through ExpectCases, which treats an empty message as the
 * mark of a valid text. Other tests attach a validator to an edit field and check what the field
 * adds: trimming, stored data, key filtering and exceptions raised when details are asked of an
 * invalid value. Some validators take a country or a year from a callback, and validity has to
 * follow that answer even when the text stays the same.
 */
#include "foundation/text/DateTime.h"
#include "formengine/edits/TBlankValidatedEdit.h"
#include "formengine/validators/TCzechBirthNumberValidator.h"
#include "formengine/validators/TCzechCompanyIdValidator.h"
#include "formengine/validators/TCzechPostCodeValidator.h"
#include "formengine/validators/TEmailValidator.h"
#include "formengine/validators/TEuroVatIdValidator.h"
#include "formengine/validators/TPartialDateValidator.h"

#include <QDate>
#include <gtest/gtest.h>

namespace {

// The friendly name of the field; validators put it into their messages, which is why the expected
// texts read "Položka Pole ...".
const QString Name = QStringLiteral("Pole");

// Options are the validator's bit flags held as an int; the lambdas narrow them to the type the
// validator takes, or ignore them.
struct TCase
{
    const char* Text;
    int Options;
    // Empty for a valid text.
    const char* Message;
};

// Takes the validator as a function, so results of different types can be reduced to a validity
// and a message by the caller's lambda.
void ExpectCases(const std::vector<TCase>& cases,
                 const std::function<TBasicValidationResult(const QString&, int)>& validate)
{
    for (const TCase& c : cases) {
        const TBasicValidationResult result = validate(QString::fromUtf8(c.Text), c.Options);
        // Both sides are checked: a refused text must have a message, and an accepted one must
        // leave it empty.
        EXPECT_EQ(result.Valid, QString::fromUtf8(c.Message).isEmpty()) << c.Text;
        EXPECT_EQ(result.Message, QString::fromUtf8(c.Message)) << c.Text << " options " << c.Options;
    }
}

} // namespace

TEST(Validators, PostCodes)
{
    // The first digit may not be 0, 8 or 9. Option 1 lets blanks through, yet a letter O is still
    // refused, and so are digits outside ASCII. A wrong character is reported ahead of a wrong
    // length, as "110 00" shows with its six characters.
    ExpectCases(
        {
            {"11000", 0, ""},
            {"79401", 0, ""},
            {"01000", 0, "Položka Pole je vyplněna chybně (české poštovní směrovací čislo nemůže začínat číslicí \"0\")."},
            {"80000", 0, "Položka Pole je vyplněna chybně (české poštovní směrovací čislo nemůže začínat číslicí \"8\")."},
            {"90000", 0, "Položka Pole je vyplněna chybně (české poštovní směrovací čislo nemůže začínat číslicí \"9\")."},
            {"110 00", 0, "Položka Pole obsahuje nedovolený znak \" \"."},
            {"110 00", 1, ""},
            {"1100", 0, "Položka Pole nemá správnou délku (české poštovní směrovací číslo musí mít 5 číslic)."},
            {"11O00", 1, "Položka Pole obsahuje nedovolený znak \"O\"."},
            {"١١٠٠٠", 0, "Položka Pole obsahuje nedovolený znak \"١\"."},
        },
        [](const QString& text, int options) {
            return TCzechPostCodeValidator::ValidatePostCode(text, static_cast<std::uint8_t>(options), Name);
        });
}

TEST(Validators, PostCodeWithBlanksKeepsThemInTheData)
{
    TBlankValidatedEdit edit;
    edit.SetFriendlyName(Name);
    TCzechPostCodeValidator validator(nullptr, TCzechPostCodeValidator::IgnoreBlanks);
    edit.SetValidator(&validator);
    // Blanks at the ends are trimmed away, while the inner one, which the option permits, stays in
    // the value.
    edit.SetText(QStringLiteral(" 110 00 "));
    EXPECT_EQ(edit.GetValue(), QStringLiteral("110 00"));
    EXPECT_TRUE(edit.IsValid());
}

TEST(Validators, CompanyIds)
{
    const char* checksum = "Položka Pole je vyplněna chybně (neodpovídá kontrolní součet).";
    // The check digit is (11 - r) mod 10, where r is the sum of the first seven digits weighted 8
    // down to 2, modulo 11. For 12345679 the sum is 112, r is 2 and the digit is 9. Remainders 0
    // and 1 wrap round to 1 and 0, so each has its own pair of cases.
    ExpectCases(
        {
            {"10000071", 0, ""},  // remainder 0: check digit 1
            {"10000070", 0, checksum},
            {"10000020", 0, ""},  // remainder 1: check digit 0
            {"10000021", 0, checksum},
            {"10000003", 0, ""},  // remainder 8: check digit 3
            {"12345679", 0, ""},
            {"12345678", 0, checksum},
            {"1234567", 0, "Položka Pole nemá správnou délku (IČ musí mít 8 číslic)."},
            {"1234567-", 0, "Položka Pole obsahuje nepřípustný znak \"-\"."},
        },
        [](const QString& text, int) { return TCzechCompanyIdValidator::ValidateCompanyId(text, Name); });
}

TEST(Validators, BirthNumbers)
{
    const char* date = "Položka Pole je vyplněna chybně (datum narození obsažené v rodném čísle je neplatné).";
    const char* checksum = "Položka Pole je vyplněna chybně (neodpovídá kontrolní součet).";
    const char* range =
        "Položka Pole je vyplněna chybně (rok narození obsažený v rodném čísle je mimo povolené rozmezí 1910-2040).";
    // Ten digits must divide by 11, and years below 54 belong to the 2000s; nine digits have no
    // check digit, and years from 54 belong to the 1800s. So 5305151236 is 2053 and 540515123 is
    // 1854, both outside the range unless option 4 lifts it. Months are raised by 50 for women,
    // and from 2004 also by 20 or 70, which is why 0471 passes and 0371 fails. Option 2 allows a
    // day raised by 40, and option 1 a check digit 0 after a remainder of 10.
    const std::vector<TCase> cases = {
        {"7805151233", 0, ""},
        {"7805151234", 0, checksum},
        {"7855151238", 0, ""},
        {"0105151233", 0, ""},
        {"5305151236", 0, range},
        {"5305151236", 4, ""},
        {"200515123", 0, ""},
        {"540515123", 0, range},
        {"540515123", 4, ""},
        {"200515000", 4, "Položka Pole je vyplněna chybně (koncovka devítimístného rodného čísla nesmí být 000)."},
        {"0471151230", 0, ""},
        {"0421151236", 0, ""},
        {"0371151231", 0, date},
        {"0321151237", 0, date},
        {"7805551237", 0, date},
        {"7805551237", 2, ""},
        {"7805151080", 1, ""},
        {"7805151080", 0, checksum},
        {"78051512", 0, "Položka Pole nemá správnou délku (rodné číslo musí mít 9 nebo 10 číslic)."},
        {"780515/1233", 0, "Položka Pole obsahuje nedovolený znak \"/\"."},
    };
    // Drops the birth date and the other details, which have a test of their own.
    ExpectCases(cases, [](const QString& text, int options) {
        const TCzechBirthNumberValidationResult result =
            TCzechBirthNumberValidator::ValidateBirthNumber(text, static_cast<std::uint8_t>(options), Name);
        return TBasicValidationResult{result.Valid, result.Message};
    });
}

TEST(Validators, BirthNumberDetails)
{
    struct TDetails
    {
        const char* Text;
        int Options;
        QDate BirthDate;
        bool Female;
        bool DayPlus40;
    };
    // The month and day come back with their additions removed: month 55 is May of a woman, 71 is
    // January of a woman, 21 is January of a man, and day 55 is the 15th with DayPlus40 set.
    const TDetails cases[] = {
        {"7855151238", 0, QDate(1978, 5, 15), true, false},
        {"0471151230", 0, QDate(2004, 1, 15), true, false},
        {"0421151236", 0, QDate(2004, 1, 15), false, false},
        {"5305151236", 4, QDate(2053, 5, 15), false, false},
        {"540515123", 4, QDate(1854, 5, 15), false, false},
        {"7805551237", 2, QDate(1978, 5, 15), false, true},
    };
    for (const TDetails& c : cases) {
        const TCzechBirthNumberValidationResult result = TCzechBirthNumberValidator::ValidateBirthNumber(
            QString::fromLatin1(c.Text), static_cast<std::uint8_t>(c.Options), Name);
        // Stops the test on a refused number, since the details below mean something only for a
        // valid one.
        ASSERT_TRUE(result.Valid) << c.Text << result.Message.toStdString();
        EXPECT_EQ(DateOf(result.BirthDate), c.BirthDate) << c.Text;
        EXPECT_EQ(result.Female, c.Female) << c.Text;
        EXPECT_EQ(result.DayPlus40, c.DayPlus40) << c.Text;
    }
}

TEST(Validators, BirthNumberDetailsOfAFieldRaiseWhenInvalid)
{
    TBlankValidatedEdit edit;
    edit.SetFriendlyName(Name);
    TCzechBirthNumberValidator validator(TCzechBirthNumberValidator::DayPlus40Allowed);
    edit.SetValidator(&validator);
    edit.SetText(QStringLiteral("7805551237"));
    // GetDetails reads the field's current text each time, so the same validator answers for the
    // first number and throws for the next, whose check digit is wrong.
    EXPECT_TRUE(validator.GetDetails(edit).DayPlus40);
    edit.SetText(QStringLiteral("7805151234"));
    EXPECT_THROW(validator.GetDetails(edit), EFieldValidityError);
}

TEST(Validators, FormsAcceptTheCheckDigitZeroOfARemainderOfTen)
{
    struct TFormCase
    {
        const char* Number;
        bool Valid;
    };
    // Real-shaped numbers: issued 1954 to 1985 with the first nine digits
    // leaving 10 modulo 11 and the check digit 0, and later ones divisible by 11.
    const TFormCase cases[] = {
        {"5401011100", true},  {"6107151040", true},  {"7553141080", true},  {"8001011030", true},
        {"8512311050", true},  {"7855153218", true},  {"9962280042", true},  {"0453104124", true},
        {"0253050710", true},  {"520315123", true},   {"7553141081", false}, {"8001011031", false},
        {"7855153217", false}, {"9962280041", false},
    };
    TBlankValidatedEdit field;
    field.SetFriendlyName(Name);
    TCzechBirthNumberValidator validator(TCzechBirthNumberValidator::FormOptions);
    field.SetValidator(&validator);
    for (const TFormCase& c : cases) {
        const QString number = QString::fromLatin1(c.Number);
        field.SetText(number);
        EXPECT_EQ(field.IsValid(), c.Valid) << c.Number;
        // Nine-digit numbers are left out, because the Czech VAT check sorts them into further
        // kinds and can refuse them by other rules.
        if (number.size() != 10)
            continue;
        // A self-employed person's DIČ is their birth number.
        const TEuroVatIdValidationResult vatId = TEuroVatIdValidator::ValidateEuroVatId(QStringLiteral("CZ"), number, Name);
        // Both validators have to agree on each ten-digit number; otherwise a form could accept it
        // as a birth number and refuse it as a DIČ.
        EXPECT_EQ(vatId.Valid, c.Valid) << c.Number;
        if (c.Valid) {
            // Kind 1 is a VAT number that is a birth number.
            EXPECT_EQ(vatId.Details.Kind, 1) << c.Number;
        }
    }
}

TEST(Validators, EuroVatIds)
{
    // The code must be two capital letters and known before the rest is matched against that
    // country's format. GB and XI are accepted too. The Dutch part has exactly twelve characters
    // and may hold + and *, so A+*456789012 passes and the same with one more digit fails. RO1 is
    // the shortest text allowed, at three characters.
    ExpectCases(
        {
            {"DE123456789", 0, ""},
            {"DE1234567890", 0, "Položka Pole je vyplněna chybně (vyplněný údaj neodpovídá formátu VAT ID Německa)."},
            {"QQ123456789", 0, "Položka Pole je vyplněna chybně (kód \"QQ\" nepatří žádnému státu evropské unie)."},
            {"de123456789", 0, "Položka Pole musí začínat kódem státu který je tvořen dvěma velkými písmeny."},
            {"ATU12345678", 0, ""},
            {"AT123456789", 0, "Položka Pole je vyplněna chybně (vyplněný údaj neodpovídá formátu VAT ID Rakouska)."},
            {"FRAB345678901", 0, ""},
            {"FRIB345678901", 0, "Položka Pole je vyplněna chybně (vyplněný údaj neodpovídá formátu VAT ID Francie)."},
            {"NL123456789B12", 0, ""},
            {"NLA+*4567890112", 0, "Položka Pole je vyplněna chybně (vyplněný údaj neodpovídá formátu VAT ID Nizozemska)."},
            {"NLA+*456789012", 0, ""},
            {"GBGD345", 0, ""},
            {"XIHA123", 0, ""},
            {"RO1", 0, ""},
            {"ESX2345678Z", 0, ""},
            {"DE", 0, "Položka Pole nemá správnou délku (položka musí mít nejméně tři znaky)."},
        },
        [](const QString& text, int) {
            const TEuroVatIdValidationResult result = TEuroVatIdValidator::ValidateEuroVatIdText(text, Name);
            return TBasicValidationResult{result.Valid, result.Message};
        });
    // With the code passed separately its length is checked as well, since it is no longer cut
    // from the front of the text.
    EXPECT_EQ(TEuroVatIdValidator::ValidateEuroVatId(QStringLiteral("D"), QStringLiteral("123456789"), Name).Message,
              QStringLiteral("Položka Pole je vyplněna chybně (kód státu musí mít dva znaky)."));
}

TEST(Validators, CzechVatIdKinds)
{
    struct TKindCase
    {
        const char* Number;
        int Kind;  // -1: refused
        const char* Message;
    };
    // Eight digits are a company number and ten a birth number; nine digits can be any of several
    // kinds. 750123456 reads as 23 January 1875, so like the 1860 case it is refused as unusual
    // and not as wrong. 600100015 holds no date, because its day is 00, and fails on the checksum
    // instead.
    const TKindCase cases[] = {
        {"10000003", 0, ""},
        {"7805151233", 1, ""},
        {"621323456", 2, ""},  // month 13: no birth number whatever the year
        {"699123456", 3, ""},
        {"751323456", 4, ""},
        {"750123456", -1, "Položka Pole je vyplněna neobvyklým údajem (ověřte jeho správnost)."},
        {"600101123", -1, "Položka Pole je vyplněna neobvyklým údajem (ověřte jeho správnost)."},  // 1.1.1860
        {"12345678", -1, "Položka Pole je vyplněna chybně (neodpovídá kontrolní součet pro české DIČ)."},
        {"600100015", -1, "Položka Pole je vyplněna chybně (neodpovídá kontrolní součet pro české DIČ)."},
        {"1234567", -1, "Položka Pole je vyplněna chybně (číselná část českého DIČ musí mít 8 až 10 číslic)."},
        {"1234567X", -1,
         "Položka Pole obsahuje nedovolený znak \"X\" (kmenová část českého DIČ může obsahovat jen číslice)."},
    };
    for (const TKindCase& c : cases) {
        const TEuroVatIdValidationResult result =
            TEuroVatIdValidator::ValidateEuroVatId(QStringLiteral("CZ"), QString::fromLatin1(c.Number), Name);
        EXPECT_EQ(result.Message, QString::fromUtf8(c.Message)) << c.Number;
        // Kind -1 is only the table's mark for a refused number; the details are compared just for
        // accepted ones.
        EXPECT_EQ(result.Valid, c.Kind >= 0) << c.Number;
        if (c.Kind >= 0) {
            EXPECT_EQ(result.Details.Kind, c.Kind) << c.Number;
            EXPECT_EQ(result.Details.CountryCode, QStringLiteral("CZ"));
            EXPECT_EQ(result.Details.Number, QString::fromLatin1(c.Number));
        }
    }
}

TEST(Validators, EuroVatIdInCountryModeNeedsACountry)
{
    TBlankValidatedEdit edit;
    edit.SetFriendlyName(Name);
    // An empty country code puts the validator in the mode where the field holds the number alone
    // and the country comes from OnGetCountry.
    TEuroVatIdValidator validator(QString(), nullptr);
    edit.SetValidator(&validator);
    edit.SetText(QStringLiteral("123456789"));
    // Without a handler there is no country to check against, so even a well-formed number is
    // invalid.
    EXPECT_FALSE(edit.IsValid());
    QString country = QStringLiteral("DE");
    // Captures the variable by reference, so assigning another code later changes the answer
    // without setting a new handler.
    validator.OnGetCountry = [&country](QObject*, const TBlankCustomEdit&, QString& code) { code = country; };
    EXPECT_TRUE(edit.IsValid());
    EXPECT_EQ(validator.GetDetails(edit).CountryCode, QStringLiteral("DE"));
    // The text is untouched, but an Austrian number must start with U, so the field turns invalid
    // as soon as the country changes.
    country = QStringLiteral("AT");
    EXPECT_FALSE(edit.IsValid());
    EXPECT_THROW(validator.GetDetails(edit), EFieldValidityError);
    QChar typed = u'u';
    // The key is changed in place: a small letter becomes a capital while it is being typed.
    validator.FilterKey(edit, typed);
    EXPECT_EQ(typed, u'U');
}

TEST(Validators, Emails)
{
    const char* wrong = "Položka Pole je vyplněna chybně.";
    // 89 letters and the 11 characters of the domain make exactly 100, the longest address
    // allowed; one more letter goes over.
    const QString longest = QString(89, u'a') + QStringLiteral("@example.cz");
    ASSERT_EQ(longest.size(), 100);
    // Named arrays keep the bytes alive while the table holds only pointers to them.
    const QByteArray fits = longest.toLatin1();
    const QByteArray tooLong = (u'a' + longest).toLatin1();
    // The domain needs a dot, and its labels may not start with a digit or end with a hyphen. A
    // quoted local part may hold a blank or an escaped quote, but only a dot may follow the
    // closing quote before more text. The empty text is refused here too.
    ExpectCases(
        {
            {"jan.novak@example.cz", 0, ""},
            {"jan@mail.ex-ample.cz", 0, ""},
            {"jan@localhost", 0, wrong},
            {"jan@1example.cz", 0, wrong},
            {"jan@example.1cz", 0, wrong},
            {"jan..novak@example.cz", 0, wrong},
            {".jan@example.cz", 0, wrong},
            {"jan/novak@example.cz", 0, wrong},
            {"jan@example.cz.", 0, wrong},
            {"jan@example-.cz", 0, wrong},
            {"\"jan\\\"novak\"@example.cz", 0, ""},
            {"\"jan novak\".x@example.cz", 0, ""},
            {"\"jan\"x@example.cz", 0, wrong},
            {"jan@", 0, wrong},
            {"", 0, wrong},
            {fits.constData(), 0, ""},
            {tooLong.constData(), 0, "Položka Pole je příliš dlouhá (maximální povolená délka je 100 znaků)."},
        },
        [](const QString& text, int) { return TEmailValidator::ValidateEmail(text, Name); });
}

TEST(Validators, PartialDates)
{
    TBlankValidatedEdit edit;
    edit.SetFriendlyName(Name);
    TPartialDateValidator validator;
    edit.SetValidator(&validator);
    std::optional<int> year;
    // Sets both outputs on each call, so the validator can tell a missing year from a year of 0.
    validator.OnGetYear = [&year](QObject*, const TBlankCustomEdit&, int& value, bool& available) {
        available = year.has_value();
        value = year.value_or(0);
    };
    struct TDateCase
    {
        const char* Text;
        std::optional<int> Year;
        const char* Data;  // nullptr: refused
    };
    // Without a year the data are the day and month with blanks removed and the final dot added;
    // with one they become an ISO date. The year also decides whether the day exists: 29.2. fails
    // for 2023. A text with its own year is refused.
    const TDateCase cases[] = {
        {"24.12", std::nullopt, "24.12."},  {"24.12.", std::nullopt, "24.12."}, {" 4 . 7 . ", std::nullopt, "4.7."},
        {"24.12", 2024, "2024-12-24"},      {"24.12.", 2024, "2024-12-24"},     {"29.2.", 2023, nullptr},
        {"24", std::nullopt, nullptr},      {"24.12.2024", 2024, nullptr},      {"32.1.", std::nullopt, nullptr},
        {"1.13.", std::nullopt, nullptr},   {"a.1.", std::nullopt, nullptr},
    };
    for (const TDateCase& c : cases) {
        year = c.Year;
        // Data goes in holding the trimmed text and is replaced by the call, so the first check
        // below sees the converted form and not the input.
        QString data = QString::fromLatin1(c.Text).trimmed();
        QString error;
        validator.TextToData(edit, QString::fromLatin1(c.Text), data, error);
        if (c.Data) {
            EXPECT_EQ(data, QString::fromLatin1(c.Data)) << c.Text;
            EXPECT_EQ(error, QString()) << c.Text;
        } else {
            EXPECT_EQ(error, QStringLiteral("Položka Pole je vyplněna chybně.")) << c.Text;
        }
    }
    // The field shows a stored or typed full date as its day and month.
    year.reset();
    edit.SetText(u"24.12.2024"_qs);
    EXPECT_EQ(edit.Text(), u"24.12."_qs);
    edit.SetText(u"24.12"_qs);
    EXPECT_EQ(edit.GetValue(), u"24.12."_qs);
    year = 2024;
    // The stored full date shows as day and month, and GetAsDate gives the whole date back while
    // the year is available.
    edit.SetValue(QStringLiteral("2024-12-24"));
    EXPECT_EQ(edit.Text(), QStringLiteral("24.12."));
    EXPECT_EQ(DateOf(validator.GetAsDate(edit)), QDate(2024, 12, 24));
    // Once the year is withdrawn, the stored full date no longer passes, and GetAsDate throws
    // instead of returning a date with a guessed year.
    year.reset();
    EXPECT_FALSE(edit.IsValid());
    EXPECT_THROW(validator.GetAsDate(edit), EConvertError);
}
