#include "kinds/social/onz/TOnzDocument2024.h"

#include "filing/document/TLocation.h"
#include "filing/document/TLocationList.h"
#include "kinds/social/onz/TOnzBlank2024.h"

TCsszFormsLayout TOnzDocument2024::PeriodLayout(const QString& version, const QString& templateName,
                                                const TPureObjectClass* pageClass)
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
    layout.PagePath.clear();
    layout.NewFormDatePath = QStringLiteral("@dat");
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

const QString TOnzDocument2024::TemplateName = QStringLiteral("OnzTemplate2024Xml.xml");

TOnzDocument2024::TOnzDocument2024(TKindFactory* kind)
    : TOnzDocument2024(kind, PeriodLayout(QStringLiteral("1.3"), TemplateName, PureClassOf<TOnzBlank2024>()))
{
}

TOnzDocument2024::TOnzDocument2024(TKindFactory* kind, const TCsszFormsLayout& layout) : TOnzDocument(kind, layout) {}

void TOnzDocument2024::CollectLocations(TLocationListMode mode, YLocation* parent, YLocationList* list)
{
    const TXmlNode root = Xml().DocumentElement();
    if (!root)
        return;
    if (parent->GetFullPath().GetText() == RootLocation()->GetFullPath().GetText()) {
        const bool single = root.SelectNodes(Layout().FormElement).size() == 1;
        AddFormLocations(Layout().FormElement, single ? LocationHasChildren | LocationExpanded : LocationHasChildren,
                         list);
        return;
    }
    if (!IsForm(parent) || !parent->GetPagePath().GetText().isEmpty())
        return;
    QList<std::pair<QString, QString>> pages{{QStringLiteral("Page1"), QStringLiteral("Strana 1")},
                                             {QStringLiteral("Page2"), QStringLiteral("Strana 2")}};
    if (mode != lmPrinting)
        pages.append({QStringLiteral("PageAttachments"), QStringLiteral("Přílohy")});
    for (const auto& [path, caption] : pages) {
        const PureRef<TLocation> location = TLocation::CreateCopy(parent);
        location->GetPagePath().AppendName(path);
        location->SetCaption(caption);
        location->SetFlags(0);
        list->Add(location.get());
    }
}

void TOnzDocument2024::LoadXml(const TXmlDocument& document)
{
    TOnzDocument::LoadXml(document);
    if (TXmlNode root = Xml().DocumentElement()) {
        root.RemoveAttribute(QStringLiteral("partialAccept"));
        root.SetAttribute(QStringLiteral("version"), Layout().Version);
    }
}
