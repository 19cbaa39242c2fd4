#include "kinds/tax/dph/DphHeaderTable.h"

#include "kinds/tax/common/TaxHeaderConditions.h"

namespace {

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
    QString SignerLegalOnly;
    QString SignerNaturalOnly;
    QString NaturalSignerExcludesAuthorised;
    QString NaturalSignerSection;
    QString SigningCodeMessage;
    bool ChecksDicVariant;
    int FirstYear;
    std::optional<int> LastYear;
    QString PeriodMessage;
};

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
    table.Sections = {{QStringLiteral("secZastDatNarEvCislo"), SignerNaturalPerson, version.NaturalSignerSection,
                       {QStringLiteral("edtZastDatNar"), QStringLiteral("edtZastEvCislo")}}};
    table.SigningCode = QStringLiteral("cbxZastKod");
    table.SigningCodeMessage = version.SigningCodeMessage;
    table.SigningCodes = SignerTypeCodeRules();
    table.Dic = QStringLiteral("edtDic");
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

} // namespace

const TTaxHeaderTable& DphHeaderTable()
{
    static const TTaxHeaderTable table = MakeTable(
        {QStringLiteral("Položka %s se vyplňuje pouze pokud je podepisující osobou právnická osoba."),
         QStringLiteral("Položka %s se vyplňuje pouze pokud je podepisující osobou fyzická osoba."),
         QStringLiteral("Je-li podepisující osobou fyzická osoba, tak se položka %s nevyplňuje."),
         QStringLiteral("Pokud je podepisující osobou fyzická osoba musí být vyplněna položka %s nebo %s."),
         QStringLiteral("Podepisující osobou nemůže být %s pokud je vybrán %s %s: %s."), true, 2025, std::nullopt,
         QStringLiteral("Tento formulář lze použít pouze pro zdaňovací období od roku 2025 (pro jiné období zvolte "
                        "odpovídající formulář).")});
    return table;
}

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
    static const TTaxHeaderTable table = MakeTable(
        {QStringLiteral("Položka %s se vyplňuje pouze pokud je podepisující osobou právnická osoba."),
         QStringLiteral("Položka %s se vyplňuje pouze pokud je podepisující osobou fyzická osoba."),
         QStringLiteral("Je-li podepisující osobou fyzická osoba, tak se položka %s nevyplňuje."),
         QStringLiteral("Pokud je podepisující osobou fyzická osoba musí být vyplněna položka %s nebo %s."),
         QStringLiteral("Podepisující osobou nemůže být %s pokud je vybrán %s %s: %s."), true, 2015, 2015,
         QStringLiteral("Tento formulář lze použít pouze pro období od 1.1.2015 do 31.12.2015 (pro jiné období zvolte "
                        "odpovídající formulář).")});
    return table;
}
