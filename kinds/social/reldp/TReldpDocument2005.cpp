/*
 * Describes the RELDP document to its base class and keeps the organisation's details on the root
 * element. The layout names the elements, page, sections and shared fields. PrepareForSave copies
 * the organisation from the first record that has one to the root, and the subject getters read
 * those root attributes, two of them only when the form has no value.
 */
#include "kinds/social/reldp/TReldpDocument2005.h"

#include "foundation/xml/MsXml.h"
#include "kinds/social/reldp/TReldpBlank2005.h"

#include <array>

namespace {

// Each section entry joins a page section's name and its title with a bar. Each shared field pairs
// a path in the record with the path of its control, which starts with PagePath, as in comp/@vs
// and Page1/Section3/edtCompVs.
TCsszFormsLayout Layout2005()
{
    TCsszFormsLayout layout;
    layout.Root = QStringLiteral("RELDP");
    layout.FormElement = QStringLiteral("reldp");
    layout.MessageClass = QStringLiteral("CSSZ_RELDP");
    layout.OrderAttribute.clear();
    layout.PageClass = PureClassOf<TReldpBlank2005>();
    layout.PagePath = QStringLiteral("Page1");
    layout.Sections = {
        QStringLiteral("Section1|Identifikace pojištěnce"),
        QStringLiteral("Section2|Průběh pojištění v daném roce"),
        QStringLiteral("Section3|Identifikační údaje organizace a podpisy"),
    };
    layout.SameOnAllForms = {
        QStringLiteral("comp/@nam, Page1/Section3/edtCompNam"),
        QStringLiteral("comp/@id, Page1/Section3/edtCompId"),
        QStringLiteral("comp/@vs, Page1/Section3/edtCompVs"),
        QStringLiteral("comp/adr/@str, Page1/Section3/edtCompAdrStr"),
        QStringLiteral("comp/adr/@num, Page1/Section3/edtCompAdrNum"),
        QStringLiteral("comp/adr/@cit, Page1/Section3/edtCompAdrCit"),
        QStringLiteral("comp/adr/@pnu, Page1/Section3/edtCompAdrPnu"),
    };
    // No schema of this period is public: the order of the record's layout.
    layout.ElementOrder = {
        QStringLiteral("client/name"), QStringLiteral("client/birth"), QStringLiteral("client/adr"),
        QStringLiteral("items/t1"),    QStringLiteral("items/t2"),     QStringLiteral("comp/adr"),
    };
    return layout;
}

// Source is a path relative to comp, Attribute the name on the root. Address parts lose their
// level: adr/@cit becomes cit.
struct TRootCopy
{
    const char* Attribute;
    const char* Source;
};

const std::array<TRootCopy, 7> RootCopies{{{"vs", "@vs"},
                                           {"id", "@id"},
                                           {"nam", "@nam"},
                                           {"cit", "adr/@cit"},
                                           {"str", "adr/@str"},
                                           {"num", "adr/@num"},
                                           {"pnu", "adr/@pnu"}}};

} // namespace

TReldpDocument2005::TReldpDocument2005(TKindFactory* kind)
    : TCssz2005Document(kind, Layout2005(), TCssz2005Envelope::Reldp10)
{
}

// The import is deep, so the address comes along, and it is needed because a node must belong to
// the target's document before it is appended. The copy alone loses fro. A source without comp
// leaves the form unchanged.
void TReldpDocument2005::CopyOrganisation(const TXmlNode& source, const TXmlNode& form)
{
    const TXmlNode comp = source.SelectSingleNode(QStringLiteral("comp"));
    if (!comp)
        return;
    TXmlNode copy = TXmlNode(form).AppendChild(form.OwnerDocument().ImportNode(comp, true));
    copy.RemoveAttribute(QStringLiteral("fro"));
}

void TReldpDocument2005::PrepareForSave()
{
    // The base class goes first, so the copying below reads the records as it leaves them.
    TCssz2005Document::PrepareForSave();
    TXmlNode root = Xml().DocumentElement();
    if (!root || root.LocalName() != u"RELDP")
        return;
    const TXmlNode comp = root.SelectSingleNode(QStringLiteral("reldp/comp"));
    if (!comp)
        return;
    for (const TRootCopy& copy : RootCopies) {
        const QString value = XmlGetText(comp, QLatin1String(copy.Source));
        // An emptied field removes its attribute, so no value from an earlier save stays on the
        // root.
        if (value.isEmpty())
            root.RemoveAttribute(QLatin1String(copy.Attribute));
        else
            root.SetAttribute(QLatin1String(copy.Attribute), value);
    }
}

// A document without a root element gives an empty string.
QString TReldpDocument2005::RootValue(const QString& attribute) const
{
    const TXmlNode root = Xml().DocumentElement();
    return root ? root.GetAttribute(attribute).trimmed() : QString();
}

// The form wins over the root, whose copy is only as fresh as the last PrepareForSave.
QString TReldpDocument2005::GetSubjectName()
{
    const QString name = FirstFormValue(QStringLiteral("comp/@nam"));
    return name.isEmpty() ? RootValue(QStringLiteral("nam")) : name;
}

QString TReldpDocument2005::GetSubjectId()
{
    const QString id = FirstFormValue(QStringLiteral("comp/@vs"));
    return id.isEmpty() ? RootValue(QStringLiteral("vs")) : id;
}

// Reads the root only, with no look at the form, so a number just edited shows here after
// PrepareForSave.
void TReldpDocument2005::GetSubjectKey(QString& name, QString& value)
{
    name = QStringLiteral("vars");
    value = RootValue(QStringLiteral("vs"));
}
