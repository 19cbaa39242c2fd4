/*
 * Builds the tables that the shared header rules read for the road-tax return: control names,
 * conditions, filling modes and message texts. One builder makes the table for a given period, and
 * the three accessors call it with 2022, 2021 and 2015. The tables differ only in the optional
 * fields of the taxpayer, so a change elsewhere in the builder reaches all three.
 */
#include "kinds/tax/silda/SildaHeaderTable.h"

#include "kinds/tax/common/TaxHeaderConditions.h"

namespace {

// The authorised person signs for a legal person unless a natural person
// signs for it.
bool AuthorisedPersonSigns(const TTaxHeaderMarks& marks)
{
    // A legal person without a signer gives true, and with a natural person as signer false. A
    // signer that is a legal person gives true whatever the taxpayer is.
    return marks.SignerLegalPerson || (marks.LegalPerson && !marks.SignerNaturalPerson);
}

constexpr TFillingMode Mandatory = TFillingMode::fmMandatory;
constexpr TFillingMode Optional = TFillingMode::fmOptionally;
constexpr TFillingMode Empty = TFillingMode::fmEmpty;

// The natural person's birth surname came with 2021; the supplement to a
// legal person's name was asked until 2020.
TTaxHeaderTable MakeTable(int period)
{
    // The %s in these texts is left for the name of the field concerned, so one text serves
    // several rules.
    const QString onlyNatural = QStringLiteral("Položka %s se vyplňuje jen pro fyzickou osobu.");
    const QString onlyNaturalSigner =
        QStringLiteral("Položka %s se vyplňuje pouze pokud je podepisující osobou fyzická osoba.");
    const QString onlyAuthorised =
        QStringLiteral("Položka %s se vyplňuje jen pokud je daňový subjekt nebo zástupce právnickou osobou.");
    TTaxHeaderTable table;
    table.Office = QStringLiteral("cbxCUfoCil");
    table.Workplace = QStringLiteral("cbxCPracufo");
    table.OfficeGroup = QStringLiteral("ufo2013");
    table.WorkplaceGroup = QStringLiteral("pracUfo2013");
    table.LegalPersonMark = QStringLiteral("mrkTypDsP");
    table.NaturalPersonMark = QStringLiteral("mrkTypDsF");
    table.SignerLegalPersonMark = QStringLiteral("mrkZastTypP");
    table.SignerNaturalPersonMark = QStringLiteral("mrkZastTypF");
    const QString onlyLegal = QStringLiteral("Položka %s se vyplňuje jen pro právnickou osobu.");
    QStringList naturalOptional{QStringLiteral("edtTitul")};
    // The tables built with 2015 and 2021 get this field, the one built with 2022 does not.
    if (period <= 2021)
        naturalOptional << QStringLiteral("edtRodnePr");
    // Each rule names its fields, a condition, the mode while the condition holds, the mode
    // otherwise, and the message. For a legal person edtZkrobchjm is mandatory while edtPrijmeni
    // and edtJmeno have to stay empty; for a natural person it is the reverse.
    table.Filling = {
        {{QStringLiteral("edtZkrobchjm")}, LegalPerson, Mandatory, Empty, onlyLegal},
        {{QStringLiteral("edtPrijmeni"), QStringLiteral("edtJmeno")}, NaturalPerson, Mandatory, Empty, onlyNatural},
        {naturalOptional, NaturalPerson, Optional, Empty, onlyNatural},
        {{QStringLiteral("edtZastNazev"), QStringLiteral("edtZastIc")}, SignerLegalPerson, Mandatory, Empty,
         QStringLiteral("Položka %s se vyplňuje pouze pokud je podepisující osobou právnická osoba.")},
        {{QStringLiteral("edtZastPrijmeni"), QStringLiteral("edtZastJmeno")}, SignerNaturalPerson, Mandatory, Empty,
         onlyNaturalSigner},
        {{QStringLiteral("edtZastDatNar"), QStringLiteral("edtZastEvCislo")}, SignerNaturalPerson, Optional, Empty,
         onlyNaturalSigner},
        {{QStringLiteral("edtOprPrijmeni"), QStringLiteral("edtOprJmeno"), QStringLiteral("edtOprPostaveni")},
         AuthorisedPersonSigns, Mandatory, Empty, onlyAuthorised},
        {{QStringLiteral("edtOprTitul")}, AuthorisedPersonSigns, Optional, Empty, onlyAuthorised},
    };
    // Of the three periods in use only 2015 meets this, so edtDodobchjm has no rule in the later
    // tables.
    if (period < 2021)
        table.Filling.append(TTaxFillingRule{{QStringLiteral("edtDodobchjm")}, LegalPerson, Optional, Empty, onlyLegal});
    // The two fields are optional one by one in the filling rules above. The demand that at least
    // one of them is filled belongs to the section, under the same condition.
    table.Sections = {{QStringLiteral("secZastDatNarEvCislo"), SignerNaturalPerson,
                       QStringLiteral("Pokud je podepisující osobou fyzická osoba musí být vyplněno Datum narození "
                                      "nebo Evidenční číslo daňového poradce.")}};
    table.SigningCode = QStringLiteral("cbxZastKod");
    table.SigningCodeMessage = QStringLiteral("Podepisující osobou nemůže být %s pokud je vybrán %s %s: %s.");
    table.SigningCodes = SignerTypeCodeRules();
    table.Dic = QStringLiteral("edtDic");
    // The entries are keyed by the names given above as NaturalPersonMark and LegalPersonMark, so
    // a renamed mark has to change in both places. Codes 2 and 3 are listed for both kinds of
    // taxpayer, 1 only for the natural and 0 and 4 only for the legal person.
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
    table.CancelledWorkplaceMessage = QStringLiteral("Uzemní pracoviště finančního úřadu v %s bylo zrušeno, zvolte "
                                                     "pracoviště pod které daňový subjekt nově spadá");
    return table;
}

} // namespace

// The table is built on the first call and kept until the program ends, so callers may hold the
// reference.
const TTaxHeaderTable& SildaHeaderTable()
{
    static const TTaxHeaderTable table = MakeTable(2022);
    return table;
}

const TTaxHeaderTable& SildaHeaderTable2021()
{
    static const TTaxHeaderTable table = MakeTable(2021);
    return table;
}

// Serves the form of 2015 to 2020, which is why the builder compares periods with 2021 and not
// with single earlier years.
const TTaxHeaderTable& SildaHeaderTable2015()
{
    static const TTaxHeaderTable table = MakeTable(2015);
    return table;
}
