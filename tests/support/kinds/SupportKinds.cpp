/*
 * Holds a small fixed table of kind rows and makes kinds from it. SupportKind caches one kind per
 * identifier, and RegisterSupportKinds fills the kind list through that same cache, so a suite
 * asking for a kind gets the object the list holds. AdaptedSupportKind bypasses the cache and
 * leaves the table as it is.
 */
#include "tests/support/kinds/SupportKinds.h"

#include "filing/kinds/TKindList.h"
#include "formengine/BlankPageClasses.h"
#include "tests/support/formengine/TestBlank.h"
#include "tests/support/kinds/TSupportBlank.h"

#include <map>

namespace {

PureRef<YDocument> TestFilingDocument(TKindFactory* kind)
{
    return PureNew<TTestFilingDocument>(kind);
}

// The year goes into both the period text and the recognition: 2025 gives " (vzor 2025)" and is
// passed as both year values.
TKindRow TaxRow(const char* id, int year, TKindRecognition otherYears, bool offered)
{
    TKindRow row;
    row.Id = QString::fromLatin1(id);
    row.Family = TKindFamily::Dph;
    row.Authority = TKindAuthority::Tax;
    row.Title = QStringLiteral("Přiznání k DPH");
    row.Period = QStringLiteral(" (vzor %1)").arg(year);
    row.ShortTitle = QStringLiteral("DPH");
    row.Offered = offered;
    row.Recognition = TTaxRecognition{QStringLiteral("DPHDP3"), year, year, otherYears, otherYears};
    row.DocumentMaker = TestFilingDocument;
    return row;
}

TKindRow SocialRow(const char* id, const char* version)
{
    TKindRow row;
    row.Id = QString::fromLatin1(id);
    row.Family = TKindFamily::Pvpoj;
    row.Authority = TKindAuthority::Social;
    row.Title = QStringLiteral("Přehled o výši pojistného");
    row.Period = QStringLiteral(" (verze %1)").arg(QLatin1String(version));
    row.ShortTitle = QStringLiteral("Přehled pojistného");
    row.Offered = true;
    row.AnswerPrefixes = QStringLiteral("PVPOJ:");
    row.Recognition = TSocialRecognition{QStringLiteral("pvpoj"), QStringLiteral("verze"), QString::fromLatin1(version),
                                         TKindRecognition::ThisFormOtherPeriod};
    row.DocumentMaker = TestFilingDocument;
    return row;
}

// Sets no period, recognition or document maker, which keep the defaults of TKindRow.
TKindRow PlainSocialRow()
{
    TKindRow row;
    row.Id = QStringLiteral("CSSZ_OSVC");
    row.Family = TKindFamily::Osvc;
    row.Authority = TKindAuthority::Social;
    row.Title = QStringLiteral("Přehled OSVČ");
    return row;
}

const std::vector<TKindRow>& Rows()
{
    static const std::vector<TKindRow> rows = [] {
        // The recognition TaxRow filled in is replaced next, so the otherYears argument has no
        // effect on this row.
        TKindRow dph2021 = TaxRow("MFDS_DPH_2021", 2021, TKindRecognition::NotThisForm, true);
        dph2021.Recognition = TNeverRecognised{};
        return std::vector<TKindRow>{SocialRow("CSSZ_PVPOJ_2025", "2025.0"),
                                     SocialRow("CSSZ_PVPOJ_2023", "2023.0"),
                                     PlainSocialRow(),
                                     TaxRow("MFDS_DPH_2026", 2026, TKindRecognition::ThisFormOtherPeriod, true),
                                     TaxRow("MFDS_DPH_2025", 2025, TKindRecognition::NotThisForm, false),
                                     TaxRow("MFDS_DPH_2024", 2024, TKindRecognition::ThisFormOtherPeriod, true),
                                     dph2021};
    }();
    return rows;
}

} // namespace

// The span views a static vector, so it stays valid after the call.
std::span<const TKindRow> SupportKindRows()
{
    return Rows();
}

const TKindRow& SupportKindRow(const QString& identifier)
{
    for (const TKindRow& row : Rows())
        if (row.Id == identifier)
            return row;
    throw EPureError(PureFormat(QStringLiteral("No support kind is called \"%s\"."), identifier));
}

PureRef<TKindFactory> SupportKind(const QString& identifier)
{
    static std::map<QString, PureRef<TKindFactory>> kinds;
    // An unknown identifier leaves an empty entry behind when SupportKindRow throws; the next call
    // finds it empty, looks the row up again and throws again.
    PureRef<TKindFactory>& kind = kinds[identifier];
    if (!kind)
        kind = CreateRowKind(SupportKindRow(identifier));
    return kind;
}

PureRef<TKindFactory> AdaptedSupportKind(const QString& identifier, const std::function<void(TKindRow&)>& change)
{
    // A copy, so the change cannot reach the shared table or the cached kind.
    TKindRow row = SupportKindRow(identifier);
    change(row);
    return CreateRowKind(row);
}

void RegisterSupportKinds(const QStringList& leftOut)
{
    // The initializer of a static runs once, so later calls do nothing. Capturing leftOut by
    // reference is enough because the lambda runs within this first call.
    static const bool registered = [&leftOut] {
        // Qt resources linked from a static library need this call to be registered.
        Q_INIT_RESOURCE(kinds);
        std::vector<TKindRow> rows;
        for (const TKindRow& row : SupportKindRows())
            if (!leftOut.contains(row.Id))
                rows.push_back(row);
        // Goes through SupportKind rather than CreateRowKind; otherwise the list would hold other
        // objects than the suites get.
        RegisterKindFamily(rows, [](const TKindRow& row) { return SupportKind(row.Id); });
        RegisterBlankClass<TTestBlank>();
        RegisterBlankClass<TSupportBlank>();
        return true;
    }();
    (void)registered;
}
