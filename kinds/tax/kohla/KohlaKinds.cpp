/*
 * Describes the control statement as two rows of the kind list, which differ in id, period, manual
 * and range of years but share their document and tools classes. RegisterKohlaKinds hands these
 * rows and the page classes to the registries. It has to run before either instance function,
 * since those look their kind up by id in the master list.
 */
#include "kinds/tax/kohla/KohlaKinds.h"

#include "filing/kinds/TKindList.h"
#include "filing/kinds/TKindRow.h"
#include "formengine/BlankPageClasses.h"
#include "kinds/tax/kohla/TKohlaDocument2016.h"
#include "kinds/tax/kohla/TKohlaHeaderBlank2016.h"
#include "kinds/tax/kohla/TKohlaSectionBlanks2016.h"
#include "kinds/tax/kohla/TKohlaSouhrnBlank2016.h"
#include "kinds/tax/kohla/TKohlaTools2016.h"

#include <array>
#include <limits>

namespace {

const QString Kohla2016 = QStringLiteral("MFDS_KOHLA_2016");
const QString Kohla2024 = QStringLiteral("MFDS_KOHLA_2024");
constexpr int LastYearOf2016Kind = 2023;

TKindRow KohlaRow(const QString& identifier, const QString& period, const QString& manual, int firstYear,
                  int lastYear)
{
    TKindRow row;
    row.Id = identifier;
    row.Family = TKindFamily::Kohla;
    row.Authority = TKindAuthority::Tax;
    row.Title = QStringLiteral("Kontrolní hlášení DPH");
    row.Period = period;
    row.ShortTitle = QStringLiteral("Kontrolní hlášení");
    row.Offered = true;
    row.Manual = manual;
    // A year outside the kind's, or none, is the same form of another kind:
    // the user chooses.
    row.Recognition = TTaxRecognition{QStringLiteral("DPHKH1"), firstYear, lastYear,
                                      TKindRecognition::ThisFormOtherPeriod, TKindRecognition::ThisFormOtherPeriod};
    row.DocumentMaker = [](TKindFactory* kind) -> PureRef<YDocument> { return PureNew<TKohlaDocument2016>(kind); };
    row.ToolsMaker = []() -> PureRef<YKindTools> { return PureNew<TKohlaTools2016>(); };
    return row;
}

} // namespace

std::span<const TKindRow> KohlaKindRows()
{
    // LastYearOf2016Kind is the one boundary between the kinds: 2023 belongs to the 2016 row and
    // 2023 + 1 = 2024 to the other. The int limits leave the outer ends open, so the ranges meet
    // without a gap or an overlap. The array is static because the returned span merely points at
    // it.
    static const std::array<TKindRow, 2> rows{
        KohlaRow(Kohla2024, QStringLiteral(" (od 2024)"), QStringLiteral("MfdsKohla2024.htm"), LastYearOf2016Kind + 1,
                 std::numeric_limits<int>::max()),
        KohlaRow(Kohla2016, QStringLiteral(" (od 2016 do 2023)"), QStringLiteral("MfdsKohla2016.htm"),
                 std::numeric_limits<int>::min(), LastYearOf2016Kind),
    };
    return rows;
}

PureRef<TKind> KohlaKind2016Instance()
{
    return MasterKindList()->KindById(Kohla2016);
}

PureRef<TKind> KohlaKind2024Instance()
{
    return MasterKindList()->KindById(Kohla2024);
}

void RegisterKohlaKinds()
{
    // The initialiser of a local static runs once, even with concurrent callers; if it throws, the
    // next call starts it again from the top.
    static const bool registered = [] {
        // The macro declares a function where it stands, so it must stay in a function outside any
        // namespace.
        Q_INIT_RESOURCE(kohla);
        RegisterKindFamily(KohlaKindRows());
        RegisterBlankClass<TKohlaHeaderBlank2016>();
        RegisterBlankClass<TKohlaOddilA1Blank2016>();
        RegisterBlankClass<TKohlaOddilA2Blank2016>();
        RegisterBlankClass<TKohlaOddilA3Blank2016>();
        RegisterBlankClass<TKohlaOddilA4Blank2016>();
        RegisterBlankClass<TKohlaOddilB1Blank2016>();
        RegisterBlankClass<TKohlaOddilB2Blank2016>();
        RegisterBlankClass<TKohlaSouhrnBlank2016>();
        return true;
    }();
    (void)registered;
}
