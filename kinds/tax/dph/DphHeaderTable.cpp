/*
 * Builds the rule tables for the header of the VAT return, by form version: which fields are
 * mandatory, optional or empty, which marks, codes and years go together, and the texts of the
 * messages. Versions with a signing person come from MakeTable, fed with a TDphHeaderVersion; the
 * two oldest come from TableWithoutSigner. What else sets a version apart is changed on the
 * finished table. Each public function builds its table on its first call, keeps it in a static
 * and returns the same constant object from then on.
 */
#include "kinds/tax/dph/DphHeaderTable.h"

#include "kinds/tax/common/TaxHeaderConditions.h"

#include <limits>

namespace {

// True whenever the legal person's mark is not ticked, so also when neither mark is. MakeTable
// pairs it with Optional and then Mandatory: the authorised person is demanded of a legal person
// and left open to others.
bool AuthorisedPersonMaySign(const TTaxHeaderMarks& marks)
{
    return !marks.LegalPerson;
}

// A natural person who signs for a legal person needs no authorised person.
bool SignerStandsForLegalPerson(const TTaxHeaderMarks& marks)
{
    return marks.LegalPerson && marks.SignerNaturalPerson;
}

constexpr TFillingMode Mandatory = TFillingMode::fmMandatory;
constexpr TFillingMode Optional = TFillingMode::fmOptionally;
constexpr TFillingMode Empty = TFillingMode::fmEmpty;

// The texts that name the signing person and the years the form serves.
struct TDphHeaderVersion
{
    // The struct is initialised by position, and the five texts before the flag share one type:
    // two of them swapped would still compile. Each text keeps its number of %s places: one in the
    // first three, two in the section's, four in the signing code's.
    QString SignerLegalOnly;
    QString SignerNaturalOnly;
    QString NaturalSignerExcludesAuthorised;
    QString NaturalSignerSection;
    QString SigningCodeMessage;
    // True from version 19 on; versions 16 to 18 leave it false.
    bool ChecksDicVariant;
    int FirstYear;
    std::optional<int> LastYear;
    QString PeriodMessage;
};

// Fills the table common to the versions with a signing person; only the texts, the DIČ check and
// the years come from version. A caller that needs other fields, groups or rows changes the
// returned table before storing it.
TTaxHeaderTable MakeTable(const TDphHeaderVersion& version)
{
    const QString onlyNatural = QStringLiteral("Položka %s se vyplňuje jen pro fyzickou osobu.");
    const QStringList authorised{QStringLiteral("edtOprPrijmeni"), QStringLiteral("edtOprJmeno"),
                                 QStringLiteral("edtOprPostaveni")};
    TTaxHeaderTable table;
    table.Office = QStringLiteral("cbxCUfo");
    table.Workplace = QStringLiteral("cbxCPracufo");
    table.OfficeGroup = QStringLiteral("ufo2013");
    table.WorkplaceGroup = QStringLiteral("pracUfo2013");
    table.LegalPersonMark = QStringLiteral("mrkTypDsP");
    table.NaturalPersonMark = QStringLiteral("mrkTypDsF");
    table.SignerLegalPersonMark = QStringLiteral("mrkZastTypP");
    table.SignerNaturalPersonMark = QStringLiteral("mrkZastTypF");
    // A row gives its fields, a condition, the mode when the condition holds, the mode when it
    // does not, and a message. With only the legal person's mark ticked, edtZkrobchjm is Mandatory
    // and edtPrijmeni Empty; with neither mark, both are Empty. The fields of authorised stand in
    // two rows: the first alone would demand them of every legal person, the second gives Empty
    // when a natural person signs for one and, with std::nullopt, names no mode otherwise.
    table.Filling = {
        {{QStringLiteral("edtZkrobchjm")}, LegalPerson, Mandatory, Empty,
         QStringLiteral("Položka %s se vyplňuje jen pro právnickou osobu.")},
        {{QStringLiteral("edtPrijmeni"), QStringLiteral("edtJmeno")}, NaturalPerson, Mandatory, Empty, onlyNatural},
        {{QStringLiteral("edtTitul")}, NaturalPerson, Optional, Empty, onlyNatural},
        {{QStringLiteral("edtZastNazev"), QStringLiteral("edtZastIc")}, SignerLegalPerson, Mandatory, Empty,
         version.SignerLegalOnly},
        {{QStringLiteral("edtZastPrijmeni"), QStringLiteral("edtZastJmeno")}, SignerNaturalPerson, Mandatory, Empty,
         version.SignerNaturalOnly},
        {{QStringLiteral("edtZastDatNar"), QStringLiteral("edtZastEvCislo")}, SignerNaturalPerson, Optional, Empty,
         version.SignerNaturalOnly},
        {authorised, AuthorisedPersonMaySign, Optional, Mandatory, QString()},
        {authorised, SignerStandsForLegalPerson, Empty, std::nullopt, version.NaturalSignerExcludesAuthorised},
    };
    // The rows above leave both fields Optional for a natural person who signs; the section's
    // message asks for at least one of them.
    table.Sections = {{QStringLiteral("secZastDatNarEvCislo"), SignerNaturalPerson, version.NaturalSignerSection,
                       {QStringLiteral("edtZastDatNar"), QStringLiteral("edtZastEvCislo")}}};
    table.SigningCode = QStringLiteral("cbxZastKod");
    table.SigningCodeMessage = version.SigningCodeMessage;
    table.SigningCodes = SignerTypeCodeRules();
    table.Dic = QStringLiteral("edtDic");
    // Without the flag the list stays as constructed. The variants 2 and 3 are in both lists; 1 is
    // only a natural person's, 0 and 4 only a legal person's.
    if (version.ChecksDicVariant)
        table.DicVariants = {
        {QStringLiteral("mrkTypDsF"),
         {1, 2, 3},
         QStringLiteral("%s neodpovídá druhu daňového subjektu (DIČ fyzické osoby musí být rodné číslo nebo vlastní "
                        "číslo plátce).")},
        {QStringLiteral("mrkTypDsP"),
         {0, 2, 3, 4},
         QStringLiteral("%s neodpovídá druhu daňového subjektu (DIČ právnické osoby musí být IČ organizace nebo "
                        "vlastní číslo plátce).")},
    };
    table.Year = QStringLiteral("edtRok");
    // Both limits belong to the period: version 19 has 2015 for each.
    table.FirstYear = version.FirstYear;
    table.LastYear = version.LastYear;
    table.PeriodMessage = version.PeriodMessage;
    table.Month = QStringLiteral("edtMesic");
    table.Quarter = QStringLiteral("edtCtvrt");
    table.MonthOrQuarterSection = QStringLiteral("secMesicCtvrt");
    table.MonthAndQuarterMessage = QStringLiteral("Vyplněna může být pouze jedna z položek %s nebo %s.");
    table.FillingDate = QStringLiteral("edtDPoddp");
    table.EarlyFillingMessage = QStringLiteral("%s je před uplynutím zdaňovacího období.");
    // "Uzemní" as the tax administration's own text has it.
    table.CancelledWorkplaceMessage = QStringLiteral("Uzemní pracoviště finančního úřadu v %s bylo zrušeno, zvolte "
                                                     "pracoviště pod které daňový subjekt nově spadá");
    return table;
}

// Read when a table is first built, so the first call of a function that needs it has to come
// after this file's constants are initialised, not from another file's static initialiser.
const QString LegalPersonOnly = QStringLiteral("Položka %s se vyplňuje jen pro právnickou osobu.");

// Versions 15 and 16 add the addendum to the business name; both are a legal
// person's only.
void AddBusinessNameAddendum(TTaxHeaderTable& table)
{
    // Position 1 is right behind the business name's row, which has to be in the list already;
    // both callers add the addendum only after the list is filled.
    table.Filling.insert(1, {{QStringLiteral("edtDodobchjm")}, LegalPerson, Optional, Empty, LegalPersonOnly});
}

// Versions 14 and 15: no signing person, so the authorised person signs for a
// legal person.
TTaxHeaderTable TableWithoutSigner(int firstYear, int lastYear, const QString& periodMessage)
{
    const QString onlyNatural = QStringLiteral("Položka %s se vyplňuje jen pro fyzickou osobu.");
    // What is not set here stays as constructed: the workplace, the signing person's marks and
    // codes, the DIČ variants, the filling date, and the section and message for month and
    // quarter.
    TTaxHeaderTable table;
    table.Office = QStringLiteral("cbxCUfo");
    table.OfficeGroup = QStringLiteral("ufo2009");
    table.LegalPersonMark = QStringLiteral("mrkTypDsP");
    table.NaturalPersonMark = QStringLiteral("mrkTypDsF");
    table.Filling = {
        {{QStringLiteral("edtZkrobchjm")}, LegalPerson, Mandatory, Empty, LegalPersonOnly},
        {{QStringLiteral("edtPrijmeni"), QStringLiteral("edtJmeno")}, NaturalPerson, Mandatory, Empty, onlyNatural},
        {{QStringLiteral("edtTitul")}, NaturalPerson, Optional, Empty, onlyNatural},
        {{QStringLiteral("edtOprPrijmeni"), QStringLiteral("edtOprJmeno"), QStringLiteral("edtOprPostaveni")},
         LegalPerson, Mandatory, Optional, QString()},
    };
    AddBusinessNameAddendum(table);
    table.Dic = QStringLiteral("edtDic");
    table.Year = QStringLiteral("edtRok");
    table.FirstYear = firstYear;
    table.LastYear = lastYear;
    table.PeriodMessage = periodMessage;
    table.Month = QStringLiteral("edtMesic");
    table.Quarter = QStringLiteral("edtCtvrt");
    return table;
}

// Kept apart because two tables use it: version 17 as it is, version 16 from a copy with its own
// year and period message.
const TDphHeaderVersion& Version17Texts()
{
    static const TDphHeaderVersion version{
        QStringLiteral("Položka %s se vyplňuje pouze pokud je zástupce právnická osoba."),
        QStringLiteral("Položka %s se vyplňuje pouze pokud je zástupce fyzická osoba."),
        QStringLiteral("Je-li zástupcem fyzická osoba, tak se položka %s nevyplňuje."),
        QStringLiteral("Pokud je zástupce fyzická osoba musí být vyplněna položka %s nebo %s."),
        QStringLiteral("Zástupce nemůže být %s pokud je vybrán %s %s: %s."),
        false,
        2011,
        2012,
        QStringLiteral("Tento formulář lze použít pouze pro období od 1.1.2011 do 31.12.2012 (pro jiné období zvolte "
                       "odpovídající formulář).")};
    return version;
}

// The signing person's texts of version 19 and later, with the years the
// form serves.
TDphHeaderVersion SigningPersonTexts(int firstYear, std::optional<int> lastYear, const QString& periodMessage)
{
    return {QStringLiteral("Položka %s se vyplňuje pouze pokud je podepisující osobou právnická osoba."),
            QStringLiteral("Položka %s se vyplňuje pouze pokud je podepisující osobou fyzická osoba."),
            QStringLiteral("Je-li podepisující osobou fyzická osoba, tak se položka %s nevyplňuje."),
            QStringLiteral("Pokud je podepisující osobou fyzická osoba musí být vyplněna položka %s nebo %s."),
            QStringLiteral("Podepisující osobou nemůže být %s pokud je vybrán %s %s: %s."),
            true,
            firstYear,
            lastYear,
            periodMessage};
}

// Versions 20 to 22 do not look at cancelled workplaces.
TTaxHeaderTable WithoutCancelledWorkplaces(TTaxHeaderTable table)
{
    table.CancelledWorkplaceMessage.clear();
    return table;
}

} // namespace

const TTaxHeaderTable& DphHeaderTable()
{
    static const TTaxHeaderTable table = MakeTable(SigningPersonTexts(
        2025, std::nullopt,
        QStringLiteral("Tento formulář lze použít pouze pro zdaňovací období od roku 2025 (pro jiné období zvolte "
                       "odpovídající formulář).")));
    return table;
}

// Serves two kinds, that of 2021 to 2023 and that of 2024, so the span covers both.
const TTaxHeaderTable& DphHeaderTable2022()
{
    static const TTaxHeaderTable table = MakeTable(SigningPersonTexts(
        2021, 2024,
        QStringLiteral("Tento formulář lze použít pouze pro zdaňovací období od roku 2021 do 2024 (pro jiné období "
                       "zvolte odpovídající formulář).")));
    return table;
}

// The first year is an int with no empty state, so its lowest value stands for no lower limit;
// std::nullopt does the same for the upper one.
const TTaxHeaderTable& DphHeaderTable2019()
{
    // No year is out of this form's period.
    static const TTaxHeaderTable table = WithoutCancelledWorkplaces(
        MakeTable(SigningPersonTexts(std::numeric_limits<int>::min(), std::nullopt, QString())));
    return table;
}

// The year 2019 is let through here, though a file of that year is recognised as the next kind,
// whose row begins with 2019.
const TTaxHeaderTable& DphHeaderTable2016()
{
    // The month is not looked at: a return for April 2019 is not warned.
    static const TTaxHeaderTable table = WithoutCancelledWorkplaces(MakeTable(SigningPersonTexts(
        2016, 2019,
        QStringLiteral("Tento formulář lze použít pouze pro zdaňovací období od ledna 2016 do března 2019 (pro jiné "
                       "období zvolte odpovídající formulář)."))));
    return table;
}

// The texts are written out here and equal those of Version17Texts: a change of wording meant for
// both versions has to be made in both places.
const TTaxHeaderTable& DphHeaderTable2013()
{
    static const TTaxHeaderTable table = MakeTable(
        {QStringLiteral("Položka %s se vyplňuje pouze pokud je zástupce právnická osoba."),
         QStringLiteral("Položka %s se vyplňuje pouze pokud je zástupce fyzická osoba."),
         QStringLiteral("Je-li zástupcem fyzická osoba, tak se položka %s nevyplňuje."),
         QStringLiteral("Pokud je zástupce fyzická osoba musí být vyplněna položka %s nebo %s."),
         QStringLiteral("Zástupce nemůže být %s pokud je vybrán %s %s: %s."), false, 2013, 2014,
         QStringLiteral("Tento formulář lze použít pouze pro období od 1.1.2013 do 31.12.2014 (pro jiné období zvolte "
                        "odpovídající formulář).")});
    return table;
}

const TTaxHeaderTable& DphHeaderTable2015()
{
    static const TTaxHeaderTable table = MakeTable(SigningPersonTexts(
        2015, 2015,
        QStringLiteral("Tento formulář lze použít pouze pro období od 1.1.2015 do 31.12.2015 (pro jiné období zvolte "
                       "odpovídající formulář).")));
    return table;
}

const TTaxHeaderTable& DphHeaderTable2011()
{
    static const TTaxHeaderTable table = MakeTable(Version17Texts());
    return table;
}

const TTaxHeaderTable& DphHeaderTable2010()
{
    static const TTaxHeaderTable table = [] {
        // A copy, since Version17Texts returns a shared constant that version 17 reads too.
        TDphHeaderVersion version = Version17Texts();
        version.FirstYear = 2010;
        version.LastYear = 2010;
        version.PeriodMessage =
            QStringLiteral("Tento formulář lze použít pouze pro rok 2010 (pro jiné období zvolte odpovídající formulář).");
        TTaxHeaderTable made = MakeTable(version);
        // Cleared only now, because MakeTable sets the workplace for every version. The office
        // group becomes the one that the tables without a signer use.
        made.Workplace.clear();
        made.WorkplaceGroup.clear();
        made.OfficeGroup = QStringLiteral("ufo2009");
        AddBusinessNameAddendum(made);
        return made;
    }();
    return table;
}

const TTaxHeaderTable& DphHeaderTable2009()
{
    static const TTaxHeaderTable table = TableWithoutSigner(
        2009, 2009,
        QStringLiteral("Tento formulář lze použít pouze pro rok 2009 (pro jiné období zvolte odpovídající formulář)."));
    return table;
}

const TTaxHeaderTable& DphHeaderTable2005()
{
    // The year field itself refuses the years before 2004.
    static const TTaxHeaderTable table = TableWithoutSigner(
        std::numeric_limits<int>::min(), 2008,
        QStringLiteral("Tento formulář lze použít pouze pro období do 31.12.2008 (pro jiné období zvolte odpovídající "
                       "formulář)."));
    return table;
}
