/*
 * Defines the three kinds of the pension-savings advance report and enters them in the kind list.
 * The Periods table holds what differs between them; DuhlaRow turns an entry into the row the list
 * registers, and DuhlaPeriodOf leads from a kind back to its entry. RegisterDuhlaKinds has to run
 * before the instance functions, which look the kinds up in the master list by their ids.
 */
#include "kinds/tax/duhla/DuhlaKinds.h"

#include "filing/kinds/TKindFactory.h"
#include "filing/kinds/TKindList.h"
#include "formengine/BlankPageClasses.h"
#include "kinds/tax/duhla/TDuhlaDetailBlank2013.h"
#include "kinds/tax/duhla/TDuhlaDocument2013.h"
#include "kinds/tax/duhla/TDuhlaHeaderBlank2013.h"
#include "kinds/tax/duhla/TDuhlaReportBlank2013.h"
#include "kinds/tax/duhla/TDuhlaTools2013.h"

#include <array>
#include <limits>

namespace {

// From 2015 the participants page is that of 2014; only the header differs.
const std::array<TDuhlaPeriod, 3> Periods{{
    {Duhla2013, 2013, false, &PureClassOf<TDuhlaHeaderBlank2013>, &PureClassOf<TDuhlaReportBlank2013>, false, false,
     drHalfPos},
    {Duhla2014, 2014, false, &PureClassOf<TDuhlaHeaderBlank2013>, &PureClassOf<TDuhlaReportBlank2014>, true, true,
     drRndPos},
    {Duhla2015, 2015, true, &PureClassOf<TDuhlaHeaderBlank2015>, &PureClassOf<TDuhlaReportBlank2014>, true, true,
     drRndPos},
}};

TKindRow DuhlaRow(const TDuhlaPeriod& period)
{
    const QString year = QString::number(period.Year);
    TKindRow row;
    row.Id = period.KindId;
    row.Family = TKindFamily::Duhla;
    row.Authority = TKindAuthority::Tax;
    row.Title = QStringLiteral("Hlášení k záloze na pojistné na důchodové spoření");
    // Gives " (za 2013)" for a single year and " (od 2015)" for the open-ended kind; the leading
    // blank separates it from the title.
    row.Period = (period.OpenEnded ? QStringLiteral(" (od ") : QStringLiteral(" (za ")) + year + u')';
    row.ShortTitle = QStringLiteral("Pojistné na důchodové spoření");
    row.Offered = true;
    row.Manual = QStringLiteral("MfdsDuhla") + year + QStringLiteral(".htm");
    // The 2014 kind covers 2014 to 2014, the 2015 kind 2015 up to the largest int. A new period
    // after 2015 needs that entry closed first, or both would claim the same years.
    const int lastYear = period.OpenEnded ? std::numeric_limits<int>::max() : period.Year;
    row.Recognition = TTaxRecognition{QStringLiteral("PDSHL1"), period.Year, lastYear,
                                      TKindRecognition::ThisFormOtherPeriod, TKindRecognition::ThisFormOtherPeriod};
    row.DocumentMaker = [](TKindFactory* kind) -> PureRef<YDocument> { return PureNew<TDuhlaDocument2013>(kind); };
    row.ToolsMaker = []() -> PureRef<YKindTools> { return PureNew<TDuhlaTools2013>(); };
    return row;
}

const std::array<TKindRow, 3>& Rows()
{
    // The span given to the registration points into this array, which therefore has to outlive
    // the call.
    static const std::array<TKindRow, 3> rows{DuhlaRow(Periods[0]), DuhlaRow(Periods[1]), DuhlaRow(Periods[2])};
    return rows;
}

} // namespace

std::span<const TKindRow> DuhlaKindRows()
{
    return Rows();
}

const TDuhlaPeriod& DuhlaPeriodOf(const TKindFactory* kind)
{
    // A null kind matches no entry and ends in the exception below, with an empty id in the
    // message.
    for (const TDuhlaPeriod& period : Periods)
        if (kind && kind->Id() == period.KindId)
            return period;
    throw EPureError(PureFormat(QStringLiteral("The kind \"%s\" is no pension-savings advance report."),
                                kind ? kind->Id() : QString()));
}

PureRef<TKind> DuhlaKind2013Instance()
{
    return MasterKindList()->KindById(Duhla2013);
}

PureRef<TKind> DuhlaKind2014Instance()
{
    return MasterKindList()->KindById(Duhla2014);
}

PureRef<TKind> DuhlaKind2015Instance()
{
    return MasterKindList()->KindById(Duhla2015);
}

void RegisterDuhlaKinds()
{
    // The initialiser of a local static runs on the first call alone, so repeated calls register
    // nothing twice. Should it throw, the next call starts it again from the top.
    static const bool registered = [] {
        Q_INIT_RESOURCE(duhla);
        RegisterKindFamily(DuhlaKindRows());
        RegisterBlankClass<TDuhlaHeaderBlank2013>();
        RegisterBlankClass<TDuhlaHeaderBlank2015>();
        RegisterBlankClass<TDuhlaReportBlank2013>();
        RegisterBlankClass<TDuhlaReportBlank2014>();
        RegisterBlankClass<TDuhlaDetailBlank2013>();
        return true;
    }();
    (void)registered;
}
