/*
 * Defines the document of registrations. Layout2005 names the record elements, the page and the
 * sections, and the constructor passes it to the TCssz2005Document base together with the envelope
 * Prihl11. Two things are added to the base: the date travels with the organisation's data, and
 * the office name comes from the first form's code.
 */
#include "kinds/social/prihl/TPrihlDocument2005.h"

#include "filing/dictionaries/OfficeDictionaries.h"
#include "kinds/social/prihl/TPrihlBlank2005.h"

namespace {

TCsszFormsLayout Layout2005()
{
    TCsszFormsLayout layout;
    layout.Root = QStringLiteral("PRIHL");
    layout.FormElement = QStringLiteral("employee");
    layout.MessageClass = QStringLiteral("CSSZ_PRIHL");
    layout.OrderAttribute.clear();
    layout.PageClass = PureClassOf<TPrihlBlank2005>();
    // The field paths in SameOnAllForms start with this name, so the two have to change together.
    layout.PagePath = QStringLiteral("Page1");
    layout.NewFormDatePath = QStringLiteral("@dat");
    layout.Sections = {
        QStringLiteral("Section1|Základní identifikace pojištěnce"),
        QStringLiteral("Section2|Adresa trvalého pobytu a doplňující identifikační údaje pojištěnce"),
        QStringLiteral("Section3|Adresa pobytu v ČR, je-li trvalý pobyt mimo ČR"),
        QStringLiteral("Section4|Identifikace zaměstnavatele a informace o zaměstnání"),
        QStringLiteral("Section5|Informace o důchodu"),
        QStringLiteral("Section6|Identifikace posledního cizozemského nositele pojištění"),
        QStringLiteral("Section7|Registrace k Okresní (Pražské) správě sociálního zabezpečení"),
        QStringLiteral("Section8|Podpisy a razítka"),
    };
    // The issuing country is shared along with the number edtCompId, because the page picks the
    // number's validator by that country. Sharing the number alone could have a foreign one
    // checked as Czech.
    layout.SameOnAllForms = {
        QStringLiteral("comp/@nam, Page1/Section4/edtCompNam"), QStringLiteral("comp/@vs, Page1/Section4/edtCompVs"),
        QStringLiteral("comp/@str, Page1/Section4/edtCompStr"), QStringLiteral("comp/@num, Page1/Section4/edtCompNum"),
        QStringLiteral("comp/@id, Page1/Section4/edtCompId"),   QStringLiteral("comp/@cit, Page1/Section4/edtCompCit"),
        QStringLiteral("comp/@pnu, Page1/Section4/edtCompPnu"), QStringLiteral("comp/@cni, Page1/Section4/cbxCompCni"),
        QStringLiteral("comp/@cnt, Page1/Section4/cbxCompCnt"),
    };
    // No schema of this period is public: the order of the form's layout.
    layout.ElementOrder = {
        QStringLiteral("client/name"), QStringLiteral("client/birth"), QStringLiteral("client/adr"),
        QStringLiteral("client/stat"), QStringLiteral("client/fdr"),   QStringLiteral("comp"),
        QStringLiteral("job"),         QStringLiteral("pens"),         QStringLiteral("forin"),
    };
    return layout;
}

} // namespace

TPrihlDocument2005::TPrihlDocument2005(TKindFactory* kind)
    : TCssz2005Document(kind, Layout2005(), TCssz2005Envelope::Prihl11)
{
}

// The base copies first and the date is added afterwards. A source without a date leaves "dat" as
// it stands after the base call, so no empty attribute is written here.
void TPrihlDocument2005::CopyOrganisation(const TXmlNode& source, const TXmlNode& form)
{
    TCssz2005Document::CopyOrganisation(source, form);
    const QString date = source.GetAttribute(QStringLiteral("dat"));
    // The form is const, so the attribute is set through a temporary TXmlNode made from it.
    if (!date.isEmpty())
        TXmlNode(form).SetAttribute(QStringLiteral("dat"), date);
}

QString TPrihlDocument2005::GetOfficeName()
{
    // Formats the "Ossz2005" entry for the first form's "@dep" with "OSSZ " in front; the codes of
    // later forms are not consulted.
    return CsszDictionary().FormatEntry(QStringLiteral("Ossz2005"), FirstFormValue(QStringLiteral("@dep")), QString(),
                                        QStringLiteral("OSSZ %1:s"));
}
