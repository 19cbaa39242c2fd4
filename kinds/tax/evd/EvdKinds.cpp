/*
 * Describes the four kinds of the extract as rows and registers them together with their page
 * classes. A row holds the makers of its document and tools, picked by identifier, and the range
 * of years by which a file is recognised. The instance functions look the kinds up in the master
 * list, so they depend on the registration having run.
 */
#include "kinds/tax/evd/EvdKinds.h"

#include "filing/kinds/TKindList.h"
#include "formengine/BlankPageClasses.h"
#include "kinds/tax/evd/TEvdDocument2011x2012.h"
#include "kinds/tax/evd/TEvdHeaderBlank.h"
#include "kinds/tax/evd/TEvdTableBlank.h"
#include "kinds/tax/evd/TEvdTools2011x2012.h"

#include <array>
#include <limits>

namespace {

const QString Title2011 = QStringLiteral("Výpis z evidence pro daňové účely podle §92a zákona o DPH");
const QString Title2015 = QStringLiteral("Výpis z evidence pro účely daně z přidané hodnoty podle §92a zákona o DPH");

// Both years belong to the range, so 2011 to 2011 is a single year.
TTaxRecognition Years(int first, int last)
{
    return {QStringLiteral("DPHEVD"), first, last, TKindRecognition::ThisFormOtherPeriod,
            TKindRecognition::ThisFormOtherPeriod};
}

TKindRow EvdRow(const QString& id, const QString& title, const QString& period, const QString& manual,
                bool offered, const TKindRecognitionRule& recognition)
{
    TKindRow row;
    row.Id = id;
    row.Family = TKindFamily::Evd;
    row.Authority = TKindAuthority::Tax;
    row.Title = title;
    row.Period = period;
    row.ShortTitle = QStringLiteral("Výpis z evidence");
    row.Offered = offered;
    row.Manual = manual;
    row.Recognition = recognition;
    // The version lives in a static of its function, so the document maker can hold the pointer
    // after this call. Every identifier other than Evd2015 and Evd2011 falls to the 2012 version,
    // which Evd2012 and Evd2012B thus share.
    const TEvdVersion* version = id == Evd2015 ? &EvdVersion2015() : id == Evd2011 ? &EvdVersion2011() : &EvdVersion2012();
    if (id == Evd2015) {
        row.DocumentMaker = [](TKindFactory* kind) -> PureRef<YDocument> { return PureNew<TEvdDocument2015>(kind); };
        row.ToolsMaker = []() -> PureRef<YKindTools> { return PureNew<TEvdTools2015>(); };
    } else {
        // The pointer is captured by value, because the local variable is gone when the maker
        // runs.
        row.DocumentMaker = [version](TKindFactory* kind) -> PureRef<YDocument> {
            return PureNew<TEvdDocument2011x2012>(kind, *version);
        };
        row.ToolsMaker = []() -> PureRef<YKindTools> { return PureNew<TEvdTools2011x2012>(); };
    }
    return row;
}

} // namespace

std::span<const TKindRow> EvdKindRows()
{
    // The array is static because the span merely points into it. The recognised years do not
    // overlap: a file for 2012 is taken as Evd2012B, whose range starts in that year, while
    // Evd2012 is neither offered nor recognised.
    static const std::array<TKindRow, 4> rows{
        EvdRow(Evd2015, Title2015, QStringLiteral(" (od 2015)"), QStringLiteral("MfdsEvd2015.htm"), true,
               Years(2015, std::numeric_limits<int>::max())),
        EvdRow(Evd2012B, Title2011, QStringLiteral(" (od 2013 do 2014)"), QStringLiteral("MfdsEvd2012.htm"), true,
               Years(2012, 2014)),
        EvdRow(Evd2012, Title2011, QStringLiteral(" (za 2012)"), QStringLiteral("MfdsEvd2012.htm"), false,
               TNeverRecognised{}),
        EvdRow(Evd2011, Title2011, QStringLiteral(" (za 2011)"), QStringLiteral("MfdsEvd2011.htm"), true,
               Years(2011, 2011)),
    };
    return rows;
}

PureRef<TKind> EvdKind2011Instance()
{
    return MasterKindList()->KindById(Evd2011);
}

PureRef<TKind> EvdKind2012Instance()
{
    return MasterKindList()->KindById(Evd2012);
}

PureRef<TKind> EvdKind2012BInstance()
{
    return MasterKindList()->KindById(Evd2012B);
}

PureRef<TKind> EvdKind2015Instance()
{
    return MasterKindList()->KindById(Evd2015);
}

void RegisterEvdPages()
{
    // The static's initialiser runs once, even with several threads calling, and later calls do
    // nothing.
    static const bool registered = [] {
        // Resources linked in from a static library are not registered by themselves; this call
        // makes sure they are.
        Q_INIT_RESOURCE(evd);
        RegisterBlankClass<TEvdHeaderBlank2011x2012>();
        RegisterBlankClass<TEvdHeaderBlank2015>();
        RegisterBlankClass<TEvdTableBlank2011>();
        RegisterBlankClass<TEvdTableBlank2012>();
        RegisterBlankClass<TEvdTableBlank2015>();
        return true;
    }();
    (void)registered;
}

void RegisterEvdKinds()
{
    static const bool registered = [] {
        // The pages have their own guard, so it does not matter whether they were registered on
        // their own before.
        RegisterEvdPages();
        RegisterKindFamily(EvdKindRows(),
                           [](const TKindRow& row) -> PureRef<TKindFactory> { return PureNew<TMfdsKind>(row); });
        return true;
    }();
    (void)registered;
}
