/*
 * Computes the employer's premiums from three bases, then lets the document refresh the values it
 * derives. Compute fills the rows and posts a message to the page; HandleControlMessage receives
 * it later and runs SaveAndReload, which stores the page and loads it again from the location's
 * node. Verification sets the filling rules by report type before the fields are checked and looks
 * at the period and the date after them.
 */
#include "kinds/social/pvpoj/TPvpojBlank2025.h"

#include "formengine/TBlankBox.h"
#include "formengine/TBlankNumberEdit.h"
#include "formengine/TBlankSection.h"
#include "formengine/numbers/TBlankExpression.h"
#include "kinds/social/pvpoj/PvpojRates.h"
#include "kinds/social/pvpoj/TPvpojDocument2025.h"

#include <array>

namespace {

// The field that computes is still inside its own handler: the page stores
// and reloads itself once that returned.
constexpr int SaveAndReloadCode = 1;

const QString BasesMessage = QStringLiteral(
    "Musí být vyplněna alespoň jedna z kolonek Vyměřovací základ zaměstnavatele (řádky 1, 3, 5)");
const QString SectionDMessage = QStringLiteral(
    "Musí být vyplněny všechny položky oddílu D. Slevy na pojistném zaměstnanců nebo žádná z nich.");

// § 5a (1) b) and c).
constexpr TPvpojRate RatesB[] = {
    {0, TDecimal::FromScaled(288, 1)},
    {2026, TDecimal::FromScaled(298, 1)},
};
// A year takes the last row that does not exceed it: 2025 uses 26.8 percent, 2026 uses 27.8, and
// 2028 or later 29.8.
constexpr TPvpojRate RatesC[] = {
    {0, TDecimal::FromScaled(268, 1)},
    {2026, TDecimal::FromScaled(278, 1)},
    {2027, TDecimal::FromScaled(288, 1)},
    {2028, TDecimal::FromScaled(298, 1)},
};

} // namespace

TPvpojDocument2025* TPvpojBlank2025::GetDocument() const
{
    // Without a location, or with a document of another class, the result is nil and SaveAndReload
    // then does nothing.
    return CurrentLocation() ? dynamic_cast<TPvpojDocument2025*>(CurrentLocation()->GetDocument()) : nullptr;
}

const TPvpojPeriod& TPvpojBlank2025::Period() const
{
    return PvpojPeriod(QStringLiteral("CSSZ_PVPOJ_2025"));
}

void TPvpojBlank2025::Compute()
{
    ComputePremiums();
    PostToBlank(SaveAndReloadCode, &Box());
}

void TPvpojBlank2025::ComputePremiums()
{
    const auto field = [this](const char* name) -> TBlankNumberEdit& {
        return Named<TBlankNumberEdit>(QLatin1String(name));
    };
    auto& year = field("edtRok");
    const bool withYear = year.IsFilledAndValid();
    // Reads the year unchecked, so it may be called only where withYear holds; the conditional
    // expressions below evaluate it just in that case.
    const auto rateOf = [&year](TPvpojRates rates) {
        return PvpojRate(rates, static_cast<int>(year.GetAsInteger()));
    };
    const auto premium = [&field](const char* base, const char* name, const TDecimal& rate) {
        return BlankNumberOfEdit(field(base), QString::fromUtf8(name))
            ->PercentOf(rate, false, QStringLiteral("z toho procentuelně"))
            ->Round(drRndPos, 0);
    };
    field("edtPojistneZamestnavateleA").SetComputed(premium("edtZakladZamestnavateleA", "ř.1", PvpojOrdinaryRate));
    field("edtPojistneZamestnavateleB")
        .SetComputed(withYear ? premium("edtZakladZamestnavateleB", "ř.3", rateOf(RatesB)) : NullBlankNumber());
    field("edtPojistneZamestnavateleC")
        .SetComputed(withYear ? premium("edtZakladZamestnavateleC", "ř.5", rateOf(RatesC)) : NullBlankNumber());
    // Empty rows count as 0 in the sum: 2480 in row 2, nothing in row 4 and 268 in row 6 give 2748
    // in row 7.
    const auto orZero = [&field](const char* name, const char* row) {
        return BlankNumberOfEditDef(field(name), QString::fromUtf8(row), TDecimal(0));
    };
    auto& employer = field("edtPojistneZamestnavateleCelkem");
    employer.SetComputed(orZero("edtPojistneZamestnavateleA", "ř.2")
                             ->Plus(orZero("edtPojistneZamestnavateleB", "ř.4"))
                             ->Plus(orZero("edtPojistneZamestnavateleC", "ř.6"), QStringLiteral("ř.7")));
    // Row 8 gets no zero in its place when it is empty, unlike the rows of the sum above.
    field("edtPojistneCelkem")
        .SetComputed(BlankNumberOfEdit(field("edtPojistneZamestnance"), QStringLiteral("ř.8"))
                         ->Plus(BlankNumberOfEdit(employer, QStringLiteral("ř.7")), QStringLiteral("ř.9")));
}

void TPvpojBlank2025::HandleControlMessage(int code, QObject* control)
{
    if (code == SaveAndReloadCode)
        SaveAndReload();
    else
        TPvpojBlank2016::HandleControlMessage(code, control);
}

// The document derives section C and row 16 from what is stored: the page
// stores itself and shows them.
void TPvpojBlank2025::SaveAndReload()
{
    if (!GetDocument())
        return;
    // The store comes first, since a reload would put the old stored values over what has just
    // been entered.
    SaveData();
    Box().LoadData(CurrentLocation()->GetNode(), false);
}

void TPvpojBlank2025::BeforeVerifyData(TBlankReportList& reports)
{
    const TPvpojReportType type = ReportType();
    SetSectionFilling(type);
    // For the other types the section gets an empty message, which clears one set for an earlier
    // type.
    const bool regularOrCorrective = type == TPvpojReportType::Regular || type == TPvpojReportType::Corrective;
    Named<TBlankSection>(QStringLiteral("secZakladZamestnavatele"))
        .SetEmptyError(regularOrCorrective ? BasesMessage : QString());
    if (regularOrCorrective)
        CheckSectionD(reports);
}

void TPvpojBlank2025::CheckSectionD(TBlankReportList& reports)
{
    const std::array<const char*, 3> rows{"edtSlevyZamestnancuPocetZamestnancu",
                                          "edtSlevyZamestnancuUhrnVymerovacichZakladu",
                                          "edtSlevyZamestnancuPojistneSleva"};
    int filled = 0;
    for (const char* row : rows)
        if (Named<TBlankNumberEdit>(QLatin1String(row)).IsFilled())
            ++filled;
    // None or all three filled is accepted; one or two bring the warning, placed at the section
    // because it concerns the rows together.
    if (filled > 0 && filled < static_cast<int>(rows.size()))
        reports.AddWarning(SectionDMessage, &Named<TBlankSection>(QStringLiteral("secD")));
}

void TPvpojBlank2025::AfterVerifyData(TBlankReportList& reports)
{
    if (!CheckPeriod(reports))
        CheckDateOfFilling(reports);
}
