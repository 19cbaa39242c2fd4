/*
 * Builds the table that drives the shared header rules on payer forms, and adds two cases on top
 * of it. MakePayerHeaderTable pairs field names with conditions on the ticked marks, and the base
 * class evaluates them. ApplyFillingModes runs that pass and then overwrites the modes of some
 * fields, so its order of steps decides the result. The table copies the signer texts it needs,
 * while the rules object keeps a reference to its set, which has to outlive it.
 */
#include "kinds/tax/common/TPayerHeaderRules.h"

#include "formengine/TBlankCustomEdit.h"
#include "formengine/TBlankMark.h"
#include "kinds/tax/common/TaxHeaderConditions.h"

namespace {

// False for two different cases, no legal person and a legal person with a natural signer;
// ApplyFillingModes tells them apart afterwards.
bool AuthorisedPersonSigns(const TTaxHeaderMarks& marks)
{
    return marks.LegalPerson && !marks.SignerNaturalPerson;
}

constexpr TFillingMode Mandatory = TFillingMode::fmMandatory;
constexpr TFillingMode Optional = TFillingMode::fmOptionally;
constexpr TFillingMode Empty = TFillingMode::fmEmpty;

// TTaxHeaderMarks has no member for this mark, so the table's conditions cannot see it and it is
// read from the page directly.
const QString CashOfficeMark = QStringLiteral("mrkTypDsL");
const QStringList CashOfficeOptional{QStringLiteral("edtZkrobchjm"), QStringLiteral("edtPrijmeni"),
                                     QStringLiteral("edtJmeno"), QStringLiteral("edtTitul")};
const QStringList AuthorisedPerson{QStringLiteral("edtOprPrijmeni"), QStringLiteral("edtOprJmeno"),
                                   QStringLiteral("edtOprPostaveni")};

} // namespace

const TPayerSignerTexts& RepresentativeTexts()
{
    // The code message takes its four "%s" in the order CheckSigningCode passes them: the mark's
    // caption, the code's friendly name, the key and the entry's text. A reworded text has to keep
    // that order.
    static const TPayerSignerTexts texts{
        QStringLiteral("Položka %s se vyplňuje pouze pokud je zástupce právnická osoba."),
        QStringLiteral("Položka %s se vyplňuje pouze pokud je zástupce fyzická osoba."),
        QStringLiteral("Zástupce nemůže být %s pokud je vybrán %s %s: %s."),
        QStringLiteral("Je-li zástupcem fyzická osoba, tak se položka %s nevyplňuje.")};
    return texts;
}

const TPayerSignerTexts& SigningPersonTexts()
{
    static const TPayerSignerTexts texts{
        QStringLiteral("Položka %s se vyplňuje pouze pokud je podepisující osobou právnická osoba."),
        QStringLiteral("Položka %s se vyplňuje pouze pokud je podepisující osobou fyzická osoba."),
        QStringLiteral("Podepisující osoba nemůže být %s pokud je vybrán %s %s: %s."),
        QStringLiteral("Je-li podepisující osobou fyzická osoba, tak se položka %s nevyplňuje.")};
    return texts;
}

TTaxHeaderTable MakePayerHeaderTable(const QString& sectionMessage, const TPayerSignerTexts& texts)
{
    const QString notLegal = QStringLiteral("Položka %s se nevyplňuje pro právnickou osobu.");
    const QString& onlyNaturalSigner = texts.NaturalSignerOnly;
    TTaxHeaderTable table;
    table.Office = QStringLiteral("cbxCUfoCil");
    table.Workplace = QStringLiteral("cbxCPracufo");
    table.OfficeGroup = QStringLiteral("ufo2013");
    table.WorkplaceGroup = QStringLiteral("pracUfo2013");
    table.LegalPersonMark = QStringLiteral("mrkTypDsP");
    table.NaturalPersonMark = QStringLiteral("mrkTypDsF");
    table.SignerLegalPersonMark = QStringLiteral("mrkZastTypP");
    table.SignerNaturalPersonMark = QStringLiteral("mrkZastTypF");
    // A rule lists the mode while its condition holds, then the mode otherwise. With neither
    // signer mark ticked, the edtZast fields therefore all end up as fmEmpty.
    table.Filling = {
        {{QStringLiteral("edtZkrobchjm")}, LegalPerson, Mandatory, Empty,
         QStringLiteral("Položka %s se nevyplňuje pro fyzickou osobu.")},
        {{QStringLiteral("edtPrijmeni"), QStringLiteral("edtJmeno")}, NaturalPerson, Mandatory, Empty, notLegal},
        {{QStringLiteral("edtTitul")}, NaturalPerson, Optional, Empty, notLegal},
        {{QStringLiteral("edtZastNazev"), QStringLiteral("edtZastIc")}, SignerLegalPerson, Mandatory, Empty,
         texts.LegalSignerOnly},
        {{QStringLiteral("edtZastPrijmeni"), QStringLiteral("edtZastJmeno")}, SignerNaturalPerson, Mandatory, Empty,
         onlyNaturalSigner},
        {{QStringLiteral("edtZastDatNar"), QStringLiteral("edtZastEvCislo")}, SignerNaturalPerson, Optional, Empty,
         onlyNaturalSigner},
        {AuthorisedPerson, AuthorisedPersonSigns, Mandatory, Optional, QString()},
    };
    table.Sections = {{QStringLiteral("secZastDatNarEvCislo"), SignerNaturalPerson, sectionMessage}};
    // Arguments are set only for a message with placeholders; without them the base class uses the
    // text unformatted.
    if (sectionMessage.contains(QStringLiteral("%s")))
        table.Sections.first().Arguments = {QStringLiteral("edtZastDatNar"), QStringLiteral("edtZastEvCislo")};
    table.SigningCode = QStringLiteral("cbxZastKod");
    table.SigningCodeMessage = texts.SigningCodeMessage;
    table.SigningCodes = SignerTypeCodeRules();
    return table;
}

void TPayerHeaderRules::ApplyFillingModes()
{
    // The shared pass has to come first. With only the cash office ticked it sets edtZkrobchjm to
    // fmEmpty, and the loop below then makes it optional; in the reverse order the table's mode
    // would win.
    TTaxHeaderRules::ApplyFillingModes();
    const TTaxHeaderMarks marks = Marks();
    if (Field<TBlankMark>(CashOfficeMark).Checked())
        for (const QString& name : CashOfficeOptional)
            Field<TBlankCustomEdit>(name).SetFilling(Optional, QString());
    // The authorised person is mandatory for a legal person without a natural signer, empty here,
    // and optional when there is no legal person. The table alone has left the fields optional in
    // this case.
    if (marks.LegalPerson && marks.SignerNaturalPerson)
        for (const QString& name : AuthorisedPerson)
            Field<TBlankCustomEdit>(name).SetFilling(Empty, FTexts.AuthorisedPersonEmpty);
}
