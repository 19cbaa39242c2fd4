/*
 * Sets up the document for pupils' confirmations of study. Layout2009 tells the TCsszFormsDocument
 * base which elements, page class and sections to work with, and the constructor hands it over.
 * GetSubtitle later reads the root and form names back from that layout, so its path follows a
 * change made there.
 */
#include "kinds/social/pos/TPosDocument2009.h"

#include "filing/document/TLocation.h"
#include "foundation/system/VexCommon.h"
#include "kinds/social/pos/TPosBlank2009.h"

namespace {

TCsszFormsLayout Layout2009()
{
    TCsszFormsLayout layout;
    layout.Root = QStringLiteral("POSTP");
    layout.FormElement = QStringLiteral("pos09");
    layout.Version = QStringLiteral("2009.1");
    layout.EnvelopeType = QStringLiteral("POSTP09");
    layout.MessageClass = QStringLiteral("CSSZ_POSTP");
    layout.NamespaceName = QStringLiteral("POSTP 2009");
    layout.PageClass = PureClassOf<TPosBlank2009>();
    layout.Sections = {
        QStringLiteral("Section1|Identifikace žáka"),
        QStringLiteral("Section2|Průběh studia"),
        QStringLiteral("Section3|Identifikační údaje školy"),
    };
    // An entry pairs a path inside the record with the page field that shows it, so renaming
    // either one means changing its entry too.
    layout.SameOnAllForms = {
        QStringLiteral("comp/@nam, Page/Section3/edtCompNam"),
        QStringLiteral("comp/@id, Page/Section3/edtCompId"),
        QStringLiteral("comp/@vs, Page/Section3/edtCompVs"),
        QStringLiteral("comp/adr/@str, Page/Section3/edtCompAdrStr"),
        QStringLiteral("comp/adr/@num, Page/Section3/edtCompAdrNum"),
        QStringLiteral("comp/adr/@cit, Page/Section3/edtCompAdrCit"),
        QStringLiteral("comp/adr/@pnu, Page/Section3/edtCompAdrPnu"),
    };
    // No schema of this period is public: the order of the record's layout.
    layout.ElementOrder = {
        QStringLiteral("client/name"), QStringLiteral("client/birth"), QStringLiteral("client/adr"),
        QStringLiteral("items/t1"),    QStringLiteral("comp/adr"),
    };
    return layout;
}

} // namespace

TPosDocument2009::TPosDocument2009(TKindFactory* kind) : TCsszFormsDocument(kind, Layout2009()) {}

QString TPosDocument2009::GetSubtitle()
{
    const QList<TXmlNode> forms = Xml().AsNode().SelectNodes(Layout().Root + u'/' + Layout().FormElement);
    // Three pupils are still named one by one; from four on only the count is given.
    if (forms.size() > 3)
        return CzechPlural(static_cast<int>(forms.size()), QStringLiteral("%d žák|%d žáci|%d žáků"), 1);
    QStringList names;
    for (const TXmlNode& form : forms) {
        TLocation location(this);
        CreateFormLocation(form, &location);
        // Only the text up to the first space is used: "NOVÁK Jan" gives "novák", and the raised
        // first letter makes it "Novák".
        QString name = location.GetCaption().section(u' ', 0, 0).trimmed().toLower();
        if (!name.isEmpty())
            name[0] = name[0].toUpper();
        // A record without a name adds an empty entry, so two records of which only the first is
        // named give "Novák, ".
        names.append(name);
    }
    return names.join(QStringLiteral(", "));
}
