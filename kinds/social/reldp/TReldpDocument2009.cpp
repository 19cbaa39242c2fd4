/*
 * Describes the employer's record set from 2009 to the shared forms document: element names,
 * message labels, page class, sections and the rules across forms. The description is built during
 * construction and handed to the base class, which does the work on the forms. The one behaviour
 * added here is in copying an organisation, where the employee's own start is taken off again.
 */
#include "kinds/social/reldp/TReldpDocument2009.h"

#include "kinds/social/reldp/TReldpBlank2009.h"

namespace {

TCsszFormsLayout Layout2009()
{
    TCsszFormsLayout layout;
    layout.Root = QStringLiteral("RELDP");
    layout.FormElement = QStringLiteral("eldp09");
    layout.Version = QStringLiteral("2009.1");
    layout.EnvelopeType = QStringLiteral("ELDP09");
    layout.MessageClass = QStringLiteral("CSSZ_RELDP");
    layout.NamespaceName = QStringLiteral("ELDP 2009");
    layout.PageClass = PureClassOf<TReldpBlank2009>();
    // The name before the bar is used again in the paths of SameOnAllForms ("Page/Section3/..."),
    // so renaming a section means changing both.
    layout.Sections = {
        QStringLiteral("Section1|Identifikace pojištěnce"),
        QStringLiteral("Section2|Průběh pojištění v daném roce"),
        QStringLiteral("Section3|Identifikační údaje zaměstnavatele a podpisy"),
    };
    // The blanks after the commas are the stored texts'; the check trims them.
    layout.SameOnAllForms = {
        QStringLiteral("comp/@nam, Page/Section3/edtCompNam"),
        QStringLiteral("comp/@id,  Page/Section3/edtCompId"),
        QStringLiteral("comp/@vs,  Page/Section3/edtCompVs"),
    };
    // No schema of this period is public: the order of the record's layout.
    layout.ElementOrder = {
        QStringLiteral("client/name"), QStringLiteral("client/birth"), QStringLiteral("client/adr"),
        QStringLiteral("items/t1"),    QStringLiteral("comp"),
    };
    return layout;
}

} // namespace

TReldpDocument2009::TReldpDocument2009(TKindFactory* kind) : TCsszFormsDocument(kind, Layout2009()) {}

void TReldpDocument2009::CopyOrganisation(const TXmlNode& source, const TXmlNode& form)
{
    // The base copies first, because removing the attribute before that would let the copy bring
    // it back. Only the target form is changed.
    TCsszFormsDocument::CopyOrganisation(source, form);
    if (TXmlNode comp = form.SelectSingleNode(QStringLiteral("comp")))
        comp.RemoveAttribute(QStringLiteral("fro"));
}
