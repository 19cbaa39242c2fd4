/*
 * Computes the premiums of ordinary employees and rescuers, sets the filling rules and rebuilds
 * the stored report before saving. ComputePremiums replaces the rows of the 2025 sheet, whose
 * Compute calls it and then posts the save and reload. On saving, BeforePlaceData swaps the report
 * for a fresh one from the template and puts the stored employee list back in its place.
 */
#include "kinds/social/pvpoj/TPvpojBlank2023.h"

#include "filing/cssz/TXmlTemplate.h"
#include "formengine/TBlankNumberEdit.h"
#include "formengine/TBlankSection.h"
#include "formengine/numbers/TBlankExpression.h"
#include "foundation/xml/MsXml.h"
#include "kinds/social/common/TCsszTemplateDocument.h"
#include "kinds/social/pvpoj/PvpojRates.h"

namespace {

const QString BasesMessage =
    QStringLiteral("Není vyplněna žádná z položek pro úhrn vyměřovacích základů zaměstnanců.");
const QString Report = QStringLiteral("prehled");
const QString EmployeeList = QStringLiteral("slevaZamestnanci");

constexpr TPvpojRate RescuersRates[] = {
    {0, TDecimal::FromScaled(268, 1)},
    {2024, TDecimal::FromScaled(278, 1)},
    {2025, TDecimal::FromScaled(288, 1)},
    {2026, TDecimal::FromScaled(298, 1)},
};

} // namespace

const TPvpojPeriod& TPvpojBlank2023::Period() const
{
    return PvpojPeriod(QStringLiteral("CSSZ_PVPOJ_2023"));
}

void TPvpojBlank2023::ComputePremiums()
{
    const auto field = [this](const char* name) -> TBlankNumberEdit& {
        return Named<TBlankNumberEdit>(QLatin1String(name));
    };
    auto& year = field("edtRok");
    const bool withYear = year.IsFilledAndValid();
    const auto premium = [&field](const char* base, const char* row, const TDecimal& rate) {
        return BlankNumberOfEdit(field(base), QString::fromUtf8(row))
            ->PercentOf(rate, false, QStringLiteral("z toho procentuelně"))
            ->Round(drRndPos, 0);
    };
    field("edtPojistneZamestnavateleBezni")
        .SetComputed(premium("edtUhrnVymerovacichZakladuBezni", "ř.1", PvpojOrdinaryRate));
    // The rescuers' rate depends on the year, so without a valid year this premium is emptied,
    // while the ordinary one needs no year. A base of 10010 in 2023 gives 2682.68, rounded up to
    // 2683.
    field("edtPojistneZamestnavateleZachranari")
        .SetComputed(withYear ? premium("edtUhrnVymerovacichZakladuZachranari", "ř.3",
                                      PvpojRate(RescuersRates, static_cast<int>(year.GetAsInteger())))
                              : NullBlankNumber());
    // An employer may have only one of the groups: an empty row counts as 0, so an empty row 2 and
    // 2683 in row 4 still give 2683 in row 5.
    const auto orZero = [&field](const char* name, const char* row) {
        return BlankNumberOfEditDef(field(name), QString::fromUtf8(row), TDecimal(0));
    };
    auto& employer = field("edtPojistneZamestnavateleCelkem");
    employer.SetComputed(orZero("edtPojistneZamestnavateleBezni", "ř.2")
                             ->Plus(orZero("edtPojistneZamestnavateleZachranari", "ř.4"), QStringLiteral("ř.5")));
    field("edtPojistneCelkem")
        .SetComputed(BlankNumberOfEdit(field("edtPojistneZamestnance"), QStringLiteral("ř.6"))
                         ->Plus(BlankNumberOfEdit(employer, QStringLiteral("ř.5")), QStringLiteral("ř.7")));
}

void TPvpojBlank2023::BeforeVerifyData(TBlankReportList&)
{
    const TPvpojReportType type = ReportType();
    SetSectionFilling(type);
    const bool regularOrCorrective = type == TPvpojReportType::Regular || type == TPvpojReportType::Corrective;
    Named<TBlankSection>(QStringLiteral("secUhrnVymerovacichZakladu"))
        .SetEmptyError(regularOrCorrective ? BasesMessage : QString());
}

// The employee list belongs to its own pages: it survives the rebuild as it
// stands, or is not there at all.
void TPvpojBlank2023::BeforePlaceData(const TXmlNode& root, bool& process, TXmlNode& node)
{
    process = false;
    // The list is taken out of the tree before the reset, which would otherwise drop it with the
    // old content.
    TXmlNode kept = XmlSelectNode(root, Report + u'/' + EmployeeList, TXmlSelectMode::Find);
    if (kept)
        kept.ParentNode().RemoveChild(kept);
    TCsszTemplateDocument::ResetFromTemplate(TCsszTemplateDocument::Template(Period().Template), root,
                                             TInvolvedElements::WithoutAnyOfTags({QStringLiteral("automatic")}).get());
    node = XmlSelectNode(root, Report, TXmlSelectMode::Find);
    const TXmlNode fresh = XmlSelectNode(node, EmployeeList, TXmlSelectMode::Find);
    if (!fresh)
        return;
    // The template's own list marks the right position: the stored one goes before it, then the
    // placeholder is removed whether or not there was a list to keep.
    if (kept)
        node.InsertBefore(kept, fresh);
    node.RemoveChild(fresh);
}
