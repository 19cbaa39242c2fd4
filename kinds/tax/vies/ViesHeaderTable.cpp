/*
 * Builds the tables that tell the shared tax header rules which fields a header page has, when
 * each is to be filled and what to say otherwise. CommonTable gives the part every period uses,
 * and SignerTable adds the signer and the month or quarter. The Make functions add the years, the
 * texts and the checks of one period, and the table of 2015 is derived from that of 2020. Each
 * public function builds its table at its first call and then returns the same one.
 */
#include "kinds/tax/vies/ViesHeaderTable.h"

#include "kinds/tax/common/TaxHeaderConditions.h"

namespace {

// Looks at the legal person's mark alone, so it also holds while neither kind of subject is
// marked.
bool NotLegalPerson(const TTaxHeaderMarks& marks)
{
    return !marks.LegalPerson;
}

// A natural person who represents a legal person signs in place of the
// authorised person.
bool RepresentativeSignsForLegalPerson(const TTaxHeaderMarks& marks)
{
    return marks.LegalPerson && marks.SignerNaturalPerson;
}

// Short names that keep the rows of the Filling lists readable.
constexpr TFillingMode Mandatory = TFillingMode::fmMandatory;
constexpr TFillingMode Optional = TFillingMode::fmOptionally;
constexpr TFillingMode Empty = TFillingMode::fmEmpty;

// The %s is the place of the item's name; a text that loses it can no longer say which item is
// meant.
const QString OnlyLegal = QStringLiteral("Položka %s se vyplňuje jen pro právnickou osobu.");
const QString OnlyNatural = QStringLiteral("Položka %s se vyplňuje jen pro fyzickou osobu.");

// The three fields of the authorised person share their rules, so each rule names them as one
// group.
const QStringList Authorised{QStringLiteral("edtOprPrijmeni"), QStringLiteral("edtOprJmeno"),
                             QStringLiteral("edtOprPostaveni")};

// What both periods share: the office, the subject's marks and names, the year.
TTaxHeaderTable CommonTable()
{
    TTaxHeaderTable table;
    table.Office = QStringLiteral("cbxCUfo");
    table.Workplace = QStringLiteral("cbxCPracufo");
    table.OfficeGroup = QStringLiteral("ufo2013");
    table.WorkplaceGroup = QStringLiteral("pracUfo2013");
    table.LegalPersonMark = QStringLiteral("mrkTypDsP");
    table.NaturalPersonMark = QStringLiteral("mrkTypDsF");
    // Each row gives its fields, a condition, the mode while the condition holds, the mode while
    // it does not, and the message. For a legal person edtZkrobchjm is thus Mandatory and
    // edtPrijmeni Empty; for a natural person it is the other way round.
    table.Filling = {
        {{QStringLiteral("edtZkrobchjm")}, LegalPerson, Mandatory, Empty, OnlyLegal},
        {{QStringLiteral("edtDodobchjm")}, LegalPerson, Optional, Empty, OnlyLegal},
        {{QStringLiteral("edtPrijmeni"), QStringLiteral("edtJmeno")}, NaturalPerson, Mandatory, Empty, OnlyNatural},
        {{QStringLiteral("edtTitul")}, NaturalPerson, Optional, Empty, OnlyNatural},
    };
    table.Year = QStringLiteral("edtRok");
    return table;
}

// The texts of the signer's rules: the representative until 2014, the
// signing person from 2020.
struct TSignerTexts
{
    // The texts are passed as a plain braced list, so their order there must be the order of these
    // fields. All are strings, and the compiler would accept two of them swapped.
    QString OnlyLegalSigner;
    QString OnlyNaturalSigner;
    QString AuthorisedNotWanted;
    QString BirthDateOrAdviserNumber;
    QString SigningCode;
};

// The signer's marks, names, dates and code, and the authorised person who
// signs for a legal person instead of a natural-person signer.
TTaxHeaderTable SignerTable(const TSignerTexts& texts)
{
    TTaxHeaderTable table = CommonTable();
    table.SignerLegalPersonMark = QStringLiteral("mrkZastTypP");
    table.SignerNaturalPersonMark = QStringLiteral("mrkZastTypF");
    // Appended to the rows of CommonTable, which stay in front; a plain assignment would lose the
    // rules for the subject's names. For a legal person the first row of Authorised asks for
    // Mandatory. When a natural person signs, the second asks for Empty, and its nullopt names no
    // mode for the remaining cases.
    table.Filling += {
        {{QStringLiteral("edtZastNazev"), QStringLiteral("edtZastIc")}, SignerLegalPerson, Mandatory, Empty,
         texts.OnlyLegalSigner},
        {{QStringLiteral("edtZastPrijmeni"), QStringLiteral("edtZastJmeno")}, SignerNaturalPerson, Mandatory, Empty,
         texts.OnlyNaturalSigner},
        {{QStringLiteral("edtZastDatNar"), QStringLiteral("edtZastEvCislo")}, SignerNaturalPerson, Optional, Empty,
         texts.OnlyNaturalSigner},
        {Authorised, NotLegalPerson, Optional, Mandatory, QString()},
        {Authorised, RepresentativeSignsForLegalPerson, Empty, std::nullopt, texts.AuthorisedNotWanted},
    };
    // Both fields are Optional by the rows above, so the demand for at least one of them, the
    // birth date or the number, rests on this section.
    table.Sections = {{QStringLiteral("secZastDatNarEvCislo"), SignerNaturalPerson, texts.BirthDateOrAdviserNumber,
                       {QStringLiteral("edtZastDatNar"), QStringLiteral("edtZastEvCislo")}}};
    table.SigningCode = QStringLiteral("cbxZastKod");
    table.SigningCodeMessage = texts.SigningCode;
    table.SigningCodes = SignerTypeCodeRules();
    // The month and quarter are set here and not in CommonTable, so the table up to 2009 has a
    // year only.
    table.Month = QStringLiteral("edtMesic");
    table.Quarter = QStringLiteral("edtCtvrt");
    table.MonthOrQuarterSection = QStringLiteral("secObdobi");
    table.MonthAndQuarterMessage = QStringLiteral("Vyplněna může být pouze jedna z položek %s nebo %s.");
    return table;
}

// The signer is called the representative in these texts; the rules themselves are those
// SignerTable also gives to 2020.
TTaxHeaderTable MakeTable2010()
{
    TTaxHeaderTable table =
        SignerTable({QStringLiteral("Položka %s se vyplňuje pouze pokud je zástupce právnická osoba."),
                     QStringLiteral("Položka %s se vyplňuje pouze pokud je zástupce fyzická osoba."),
                     QStringLiteral("Je-li zástupcem fyzická osoba, tak se položka %s nevyplňuje."),
                     QStringLiteral("Pokud je zástupce fyzická osoba musí být vyplněna položka %s nebo %s."),
                     QStringLiteral("Zástupce nemůže být %s pokud je vybrán %s %s: %s.")});
    table.FirstYear = 2010;
    table.LastYear = 2014;
    table.PeriodMessage = QStringLiteral("Tento formulář lze použít pouze pro období od roku 2010 do 2014 (pro jiné "
                                         "období zvolte odpovídající formulář).");
    return table;
}

// From 2020 the subject's DIČ must fit its kind and the statement is dated
// after its period.
TTaxHeaderTable MakeTable2020()
{
    TTaxHeaderTable table = SignerTable(
        {QStringLiteral("Položka %s se vyplňuje pouze pokud je podepisující osobou právnická osoba."),
         QStringLiteral("Položka %s se vyplňuje pouze pokud je podepisující osobou fyzická osoba."),
         QStringLiteral("Je-li podepisující osobou fyzická osoba, tak se položka %s nevyplňuje."),
         QStringLiteral("Pokud je podepisující osobou fyzická osoba musí být vyplněna položka %s nebo %s."),
         QStringLiteral("Podepisující osobou nemůže být %s pokud je vybrán %s %s: %s.")});
    table.Dic = QStringLiteral("edtDic");
    // Each kind of subject has its own list of accepted variants: 2 and 3 appear in both, 1 only
    // for a natural person, 0 and 4 only for a legal one.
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
    // No LastYear is set, as the period has no end yet. MakeTable2015 has to set one on its copy.
    table.FirstYear = 2020;
    table.PeriodMessage = QStringLiteral("Tento formulář lze použít pouze pro období od 1.1.2020 (pro jiné období "
                                         "zvolte odpovídající formulář).");
    table.FillingDate = QStringLiteral("edtDPoddp");
    table.EarlyFillingMessage = QStringLiteral("%s je před uplynutím zdaňovacího období.");
    table.CancelledWorkplaceMessage = QStringLiteral("Uzemní pracoviště finančního úřadu v %s bylo zrušeno, zvolte "
                                                     "pracoviště pod které daňový subjekt nově spadá");
    return table;
}

// Starts from the finished table of 2020 and replaces only the years and their message. A rule
// added to MakeTable2020, such as another DIČ variant, therefore applies to 2015 to 2019 as well.
TTaxHeaderTable MakeTable2015()
{
    TTaxHeaderTable table = MakeTable2020();
    table.FirstYear = 2015;
    table.LastYear = 2019;
    table.PeriodMessage = QStringLiteral("Tento formulář lze použít pouze pro období od roku 2015 do 2019 (pro jiné "
                                         "období zvolte odpovídající formulář).");
    return table;
}

// There is no signer in this period, so one row is enough for the authorised person: Mandatory for
// a legal person, Optional otherwise. Only the last year is set, which leaves the start of the
// period open.
TTaxHeaderTable MakeTable2005()
{
    TTaxHeaderTable table = CommonTable();
    table.Filling += {{Authorised, LegalPerson, Mandatory, Optional, QString()}};
    table.LastYear = 2009;
    table.PeriodMessage = QStringLiteral("Tento formulář lze použít pouze pro období do 31.12.2009 (pro jiné období "
                                         "zvolte odpovídající formulář).");
    return table;
}

} // namespace

const TTaxHeaderTable& ViesHeaderTable2010()
{
    // A local static is built once, even when threads call together, and lives until the program
    // ends, so callers may keep the reference.
    static const TTaxHeaderTable table = MakeTable2010();
    return table;
}

const TTaxHeaderTable& ViesHeaderTable2005()
{
    static const TTaxHeaderTable table = MakeTable2005();
    return table;
}

const TTaxHeaderTable& ViesHeaderTable2020()
{
    static const TTaxHeaderTable table = MakeTable2020();
    return table;
}

const TTaxHeaderTable& ViesHeaderTable2015()
{
    static const TTaxHeaderTable table = MakeTable2015();
    return table;
}
