#include "kinds/tax/dph/DphHeaderTable.h"

namespace {

bool LegalPerson(const TTaxHeaderMarks& marks)
{
    return marks.LegalPerson;
}

bool NaturalPerson(const TTaxHeaderMarks& marks)
{
    return marks.NaturalPerson;
}

bool SignerLegalPerson(const TTaxHeaderMarks& marks)
{
    return marks.SignerLegalPerson;
}

bool SignerNaturalPerson(const TTaxHeaderMarks& marks)
{
    return marks.SignerNaturalPerson;
}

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

TTaxHeaderTable MakeTable()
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
         QStringLiteral("Položka %s se vyplňuje pouze pokud je podepisující osobou právnická osoba.")},
        {{QStringLiteral("edtZastPrijmeni"), QStringLiteral("edtZastJmeno")}, SignerNaturalPerson, Mandatory, Empty,
         QStringLiteral("Položka %s se vyplňuje pouze pokud je podepisující osobou fyzická osoba.")},
        {{QStringLiteral("edtZastDatNar"), QStringLiteral("edtZastEvCislo")}, SignerNaturalPerson, Optional, Empty,
         QStringLiteral("Položka %s se vyplňuje pouze pokud je podepisující osobou fyzická osoba.")},
        {authorised, AuthorisedPersonMaySign, Optional, Mandatory, QString()},
        {authorised, SignerStandsForLegalPerson, Empty, std::nullopt,
         QStringLiteral("Je-li podepisující osobou fyzická osoba, tak se položka %s nevyplňuje.")},
    };
    table.Sections = {{QStringLiteral("secZastDatNarEvCislo"), SignerNaturalPerson,
                       QStringLiteral("Pokud je podepisující osobou fyzická osoba musí být vyplněna položka %s nebo %s."),
                       {QStringLiteral("edtZastDatNar"), QStringLiteral("edtZastEvCislo")}}};
    table.SigningCode = QStringLiteral("cbxZastKod");
    table.SigningCodeMessage = QStringLiteral("Podepisující osobou nemůže být %s pokud je vybrán %s %s: %s.");
    table.SigningCodes = {{QStringLiteral("mrkZastTypP"), QStringLiteral("Právnická osoba"),
                           {QStringLiteral("1"), QStringLiteral("4b")}},
                          {QStringLiteral("mrkZastTypF"), QStringLiteral("Fyzická osoba"), {QStringLiteral("4c")}}};
    table.Dic = QStringLiteral("edtDic");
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
    table.FirstYear = 2025;
    table.PeriodMessage = QStringLiteral("Tento formulář lze použít pouze pro zdaňovací období od roku 2025 (pro jiné "
                                         "období zvolte odpovídající formulář).");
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
    static const TTaxHeaderTable table = MakeTable();
    return table;
}
