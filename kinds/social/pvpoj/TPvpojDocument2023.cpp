/*
 * Keeps the 2023 report in its own element order while taking the table, the recomputation and the
 * locations from TPvpojDocument2025. The constructor hands Paths2023 to the parent, whose
 * Recompute then fills "sleva" and "pojistneUhrada" from the employee list. InitNew builds the
 * report from the period's template, and PrepareForSave prunes the derived elements and moves them
 * by named anchors. Both overrides skip the parent's version and call a class further up.
 */
#include "kinds/social/pvpoj/TPvpojDocument2023.h"

#include "filing/cssz/TXmlTemplate.h"
#include "foundation/xml/MsXml.h"
#include "kinds/social/pvpoj/TPvpojBlank2023.h"
#include "kinds/social/pvpoj/TPvpojZamestnanciBlank2023.h"

#include <QDate>

namespace {

// Starts with the root element, so it is selected from the document node, not from the root.
const QString Report = QStringLiteral("pvpoj/prehled");

// EmployeesDiscount stays empty, so Recompute subtracts a single discount. The lock of
// "sleva/pojistneSleva" is "meta_locked_pojistneSleva".
TPvpojListPaths Paths2023()
{
    TPvpojListPaths paths;
    paths.Count = QStringLiteral("sleva/pocetZamestnancu");
    paths.Bases = QStringLiteral("sleva/uhrnVymerovacichZakladu");
    paths.Discount = QStringLiteral("sleva/pojistneSleva");
    paths.Total = QStringLiteral("pojistne/pojistneCelkem");
    paths.ToPay = QStringLiteral("pojistneUhrada");
    paths.LockByLastStep = true;
    paths.EmployeesCaption = TPvpojDocument2023::EmployeesCaption;
    return paths;
}

TXmlNode ChildElement(const TXmlNode& parent, const QString& name)
{
    for (TXmlNode child = parent.FirstChild(); child; child = child.NextSibling())
        if (child.NodeType() == TXmlNodeType::Element && child.NodeName() == name)
            return child;
    return {};
}

TXmlNode NextElement(const TXmlNode& node)
{
    for (TXmlNode next = node.NextSibling(); next; next = next.NextSibling())
        if (next.NodeType() == TXmlNodeType::Element)
            return next;
    return {};
}

// Moves the element right after the first of the anchors the report has, or
// leaves it where it is when it has none.
void MoveAfter(TXmlNode report, const QString& name, const QStringList& anchors)
{
    TXmlNode element = ChildElement(report, name);
    if (!element)
        return;
    for (const QString& anchorName : anchors) {
        const TXmlNode anchor = ChildElement(report, anchorName);
        if (!anchor)
            continue;
        // Taken out before the next sibling is sought: an element already standing right after the
        // anchor would otherwise be found as its own neighbour.
        report.RemoveChild(element);
        if (const TXmlNode next = NextElement(anchor))
            report.InsertBefore(element, next);
        else
            report.AppendChild(element);
        return;
    }
}

} // namespace

TPvpojDocument2023::TPvpojDocument2023(TKindFactory* kind) : TPvpojDocument2025(kind, Paths2023()) {}

const TPureObjectClass* TPvpojDocument2023::PageClass() const
{
    return PureClassOf<TPvpojBlank2023>();
}

const TPureObjectClass* TPvpojDocument2023::EmployeePageClass() const
{
    return PureClassOf<TPvpojZamestnanciBlank2023>();
}

void TPvpojDocument2023::InitNew()
{
    // The parent's InitNew would append a root made from the 2025 template.
    TCsszDocument::InitNew();
    TXmlDocument xml = Xml();
    const PureRef<YInvolvedElements> filter =
        TInvolvedElements::WithoutAnyOfTags({QStringLiteral("automatic"), QStringLiteral("SlevaZamestnanci")});
    xml.AsNode().AppendChild(ReportTemplate().CreateRootElement(xml, filter.get()));
    XmlSelectNode(xml.AsNode(), Report + QStringLiteral("/datumVyplneni"), TXmlSelectMode::Create)
        .SetText(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    Changed(ChangeKeepsEdited);
}

// The derived elements may have been written last: each goes where the
// authority's order wants it, and an empty one goes altogether.
void TPvpojDocument2023::PrepareForSave()
{
    TPvpojDocument2016::PrepareForSave();
    const TXmlNode root = Xml().DocumentElement();
    TXmlNode report = root ? XmlSelectNode(Xml().AsNode(), Report, TXmlSelectMode::Find) : TXmlNode();
    if (!report)
        return;
    TXmlTemplate& source = ReportTemplate();
    // "sleva" is settled before "pojistneUhrada", whose first anchor it is. From zamestnavatel,
    // pojistneUhrada, pojistne, sleva the two moves give zamestnavatel, pojistne, sleva,
    // pojistneUhrada.
    source.Prune(report, TInvolvedElements::WithAnyOfTags({QStringLiteral("Sleva")}).get(), true);
    MoveAfter(report, QStringLiteral("sleva"), {QStringLiteral("pojistne"), QStringLiteral("zamestnavatel")});
    source.Prune(report, TInvolvedElements::WithAnyOfTags({QStringLiteral("PojistneUhrada")}).get(), true);
    MoveAfter(report, QStringLiteral("pojistneUhrada"),
              {QStringLiteral("sleva"), QStringLiteral("pojistne"), QStringLiteral("zamestnavatel")});
    TXmlNode employees = ChildElement(report, QStringLiteral("slevaZamestnanci"));
    if (!employees)
        return;
    // Detached first and put back only if it holds at least one employee: before the note, or at
    // the end when there is none.
    report.RemoveChild(employees);
    if (!ChildElement(employees, QStringLiteral("zamestnanec")))
        return;
    if (const TXmlNode note = ChildElement(report, QStringLiteral("poznamka")))
        report.InsertBefore(employees, note);
    else
        report.AppendChild(employees);
}
