/*
 * Describes the notices from 2022 on and adapts the shared document to them. PeriodLayout holds
 * what the periods have in common and takes the version, template and page class as arguments.
 * Locations are collected for forms of two pages, and a loaded document is brought to the layout's
 * version, so the constructor's choice of version also decides what is saved.
 */
#include "kinds/social/onz/TOnzDocument2024.h"

#include "kinds/social/common/PagedFormLocations.h"
#include "kinds/social/onz/OnzKinds.h"
#include "kinds/social/onz/TOnzBlank2024.h"

namespace {

TCsszFormsLayout PeriodLayout(const QString& version, const QString& templateName, const TPureObjectClass* pageClass)
{
    TCsszFormsLayout layout;
    layout.Root = QStringLiteral("ONZ");
    layout.FormElement = QStringLiteral("employee");
    layout.Version = version;
    layout.EnvelopeType = QStringLiteral("ONZ22");
    layout.MessageClass = QStringLiteral("CSSZ_ONZ");
    layout.SenderMode = smDataBoxReport;
    layout.NamespaceName = QStringLiteral("ONZ 2022 and 2024");
    layout.PageClass = pageClass;
    // No single page is named, as CollectLocations lists the pages of each form itself.
    layout.PagePath.clear();
    layout.NewFormDatePath = QStringLiteral("@dat");
    // Unlike in the layout of 2009, the office code "@dep" is also kept the same on all forms.
    layout.SameOnAllForms = {
        QStringLiteral("@dep,      Page1/cbxDep"),
        QStringLiteral("comp/@nam, Page1/Section5/edtCompNam"),
        QStringLiteral("comp/@id,  Page1/Section5/edtCompId"),
        QStringLiteral("comp/@vs,  Page1/Section5/edtCompVs"),
    };
    // The template's order.
    layout.ElementOrder = {
        QStringLiteral("client/name"), QStringLiteral("client/birth"), QStringLiteral("client/stat"),
        QStringLiteral("client/adr"),  QStringLiteral("client/fdr"),   QStringLiteral("client/cdr"),
        QStringLiteral("comp"),        QStringLiteral("job"),          QStringLiteral("forin"),
        QStringLiteral("pens"),        QStringLiteral("insh"),         QStringLiteral("inso"),
        QStringLiteral("insp"),        QStringLiteral("unemplcomp"),   QStringLiteral("attachs"),
    };
    layout.Template = templateName;
    return layout;
}

} // namespace

TOnzDocument2024::TOnzDocument2024(TKindFactory* kind)
    : TOnzDocument2024(kind, QStringLiteral("1.3"), OnzTemplate2024, PureClassOf<TOnzBlank2024>())
{
}

TOnzDocument2024::TOnzDocument2024(TKindFactory* kind, const QString& version, const QString& templateName,
                                   const TPureObjectClass* pageClass)
    : TOnzDocument(kind, PeriodLayout(version, templateName, pageClass))
{
}

void TOnzDocument2024::CollectLocations(TLocationListMode mode, YLocation* parent, YLocationList* list)
{
    // The 2 is the number of pages of a form; IsForm picks the locations that stand for a form.
    CollectPagedFormLocations(
        *this, Layout().FormElement, 2, [this](YLocation* location) { return IsForm(location); }, mode, parent, list);
}

void TOnzDocument2024::LoadXml(const TXmlDocument& document)
{
    // The base loads first, as the root changed below is that of the document's own XML, not of
    // the argument.
    TOnzDocument::LoadXml(document);
    if (TXmlNode root = Xml().DocumentElement()) {
        root.RemoveAttribute(QStringLiteral("partialAccept"));
        // The version read is overwritten: with a layout of version 1.1, a file of 1.0 carries 1.1
        // from here on. An empty document has no root and is left alone.
        root.SetAttribute(QStringLiteral("version"), Layout().Version);
    }
}
