#include "kinds/tax/common/TPayerHeaderRules.h"

#include "formengine/TBlankCustomEdit.h"
#include "formengine/TBlankMark.h"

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

bool NaturalPersonSignsForLegalPerson(const TTaxHeaderMarks& marks)
{
    return marks.LegalPerson && marks.SignerNaturalPerson;
}

// How the rules' texts name the signer: as the subject after "je" and in
// the instrumental after "Je-li".
struct TSignerWords
{
    QString Subject;
    QString Instrumental;
    QString CodeMessage;
};

TSignerWords WordsOf(TPayerSigner signer)
{
    if (signer == TPayerSigner::SigningPerson)
        return {QStringLiteral("podepisující osobou"), QStringLiteral("podepisující osobou"),
                QStringLiteral("Podepisující osobou nemůže být %s pokud je vybrán %s %s: %s.")};
    return {QStringLiteral("zástupce"), QStringLiteral("zástupcem"),
            QStringLiteral("Zástupce nemůže být %s pokud je vybrán %s %s: %s.")};
}

constexpr TFillingMode Mandatory = TFillingMode::fmMandatory;
constexpr TFillingMode Optional = TFillingMode::fmOptionally;
constexpr TFillingMode Empty = TFillingMode::fmEmpty;

const QString CashOfficeMark = QStringLiteral("mrkTypDsL");
const QStringList CashOfficeOptional{QStringLiteral("edtZkrobchjm"), QStringLiteral("edtPrijmeni"),
                                     QStringLiteral("edtJmeno"), QStringLiteral("edtTitul")};
const QStringList AuthorisedPerson{QStringLiteral("edtOprPrijmeni"), QStringLiteral("edtOprJmeno"),
                                   QStringLiteral("edtOprPostaveni")};

} // namespace

TTaxHeaderTable MakePayerHeaderTable(const QString& sectionMessage, TPayerSigner signer)
{
    const TSignerWords words = WordsOf(signer);
    const QString notLegal = QStringLiteral("Položka %s se nevyplňuje pro právnickou osobu.");
    const QString onlyNaturalSigner =
        QStringLiteral("Položka %s se vyplňuje pouze pokud je ") + words.Subject + QStringLiteral(" fyzická osoba.");
    TTaxHeaderTable table;
    table.Office = QStringLiteral("cbxCUfoCil");
    table.Workplace = QStringLiteral("cbxCPracufo");
    table.OfficeGroup = QStringLiteral("ufo2013");
    table.WorkplaceGroup = QStringLiteral("pracUfo2013");
    table.LegalPersonMark = QStringLiteral("mrkTypDsP");
    table.NaturalPersonMark = QStringLiteral("mrkTypDsF");
    table.SignerLegalPersonMark = QStringLiteral("mrkZastTypP");
    table.SignerNaturalPersonMark = QStringLiteral("mrkZastTypF");
    table.Filling = {
        {{QStringLiteral("edtZkrobchjm")}, LegalPerson, Mandatory, Empty,
         QStringLiteral("Položka %s se nevyplňuje pro fyzickou osobu.")},
        {{QStringLiteral("edtPrijmeni"), QStringLiteral("edtJmeno")}, NaturalPerson, Mandatory, Empty, notLegal},
        {{QStringLiteral("edtTitul")}, NaturalPerson, Optional, Empty, notLegal},
        {{QStringLiteral("edtZastNazev"), QStringLiteral("edtZastIc")}, SignerLegalPerson, Mandatory, Empty,
         QStringLiteral("Položka %s se vyplňuje pouze pokud je ") + words.Subject +
             QStringLiteral(" právnická osoba.")},
        {{QStringLiteral("edtZastPrijmeni"), QStringLiteral("edtZastJmeno")}, SignerNaturalPerson, Mandatory, Empty,
         onlyNaturalSigner},
        {{QStringLiteral("edtZastDatNar"), QStringLiteral("edtZastEvCislo")}, SignerNaturalPerson, Optional, Empty,
         onlyNaturalSigner},
        {AuthorisedPerson, LegalPerson, Mandatory, Optional, QString()},
        {AuthorisedPerson, NaturalPersonSignsForLegalPerson, Empty, std::nullopt,
         QStringLiteral("Je-li ") + words.Instrumental +
             QStringLiteral(" fyzická osoba, tak se položka %s nevyplňuje.")},
    };
    table.Sections = {{QStringLiteral("secZastDatNarEvCislo"), SignerNaturalPerson, sectionMessage}};
    if (sectionMessage.contains(QStringLiteral("%s")))
        table.Sections.first().Arguments = {QStringLiteral("edtZastDatNar"), QStringLiteral("edtZastEvCislo")};
    table.SigningCode = QStringLiteral("cbxZastKod");
    table.SigningCodeMessage = words.CodeMessage;
    table.SigningCodes = {{QStringLiteral("mrkZastTypP"), QStringLiteral("Právnická osoba"),
                           {QStringLiteral("1"), QStringLiteral("4b")}},
                          {QStringLiteral("mrkZastTypF"), QStringLiteral("Fyzická osoba"), {QStringLiteral("4c")}}};
    return table;
}

void TPayerHeaderRules::ApplyFillingModes()
{
    TTaxHeaderRules::ApplyFillingModes();
    if (Field<TBlankMark>(CashOfficeMark).Checked())
        for (const QString& name : CashOfficeOptional)
            Field<TBlankCustomEdit>(name).SetFilling(Optional, QString());
}
