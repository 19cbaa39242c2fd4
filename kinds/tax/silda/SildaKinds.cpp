#include "kinds/tax/silda/SildaKinds.h"

#include "filing/kinds/TKindList.h"
#include "formengine/BlankPageClasses.h"
#include "kinds/tax/silda/TSildaFileAttachmentsBlank2022.h"
#include "kinds/tax/silda/TSildaHeaderBlank2022.h"
#include "kinds/tax/silda/TSildaSummaryBlank2022.h"
#include "kinds/tax/silda/TSildaVozidlaBlank2022.h"
#include "kinds/tax/silda/TSildaDocument2022.h"
#include "kinds/tax/silda/TSildaTools2022.h"

#include <array>
#include <limits>

namespace {

constexpr int AnyYear = std::numeric_limits<int>::max();

TKindRow SildaRow(const QString& id, const QString& period, const QString& manual, const TTaxRecognition& recognition)
{
    TKindRow row;
    row.Id = id;
    row.Family = TKindFamily::Silda;
    row.Authority = TKindAuthority::Tax;
    row.Title = QStringLiteral("Přiznání k dani silniční");
    row.Period = period;
    row.ShortTitle = row.Title;
    row.Offered = true;
    row.Manual = manual;
    row.Recognition = recognition;
    return row;
}

// The versions 2 and 3 are one period each: their year is never asked.
TTaxRecognition WholeVersion(const QString& form)
{
    return {form, std::numeric_limits<int>::min(), AnyYear, TKindRecognition::ThisKind, TKindRecognition::ThisKind};
}

TTaxRecognition Dsldp1Years(int first, int last)
{
    return {QStringLiteral("DSLDP1"), first, last, TKindRecognition::ThisFormOtherPeriod,
            TKindRecognition::ThisFormOtherPeriod};
}

TKindRow Row2022()
{
    TKindRow row = SildaRow(Silda2022, QStringLiteral(" (od 2022)"), QStringLiteral("MfdsSilda2022.htm"),
                            WholeVersion(QStringLiteral("DSLDP3")));
    row.DocumentMaker = [](TKindFactory* kind) -> PureRef<YDocument> { return PureNew<TSildaDocument2022>(kind); };
    row.ToolsMaker = []() -> PureRef<YKindTools> { return PureNew<TSildaTools2022>(); };
    return row;
}

// The older periods' documents come with their pages; until then their rows
// make no document and are not registered.
const std::array<TKindRow, 4>& Rows()
{
    static const std::array<TKindRow, 4> rows{
        Row2022(),
        SildaRow(Silda2021, QStringLiteral(" (za 2021)"), QStringLiteral("MfdsSilda2021.htm"),
                 WholeVersion(QStringLiteral("DSLDP2"))),
        SildaRow(Silda2016, QStringLiteral(" (od 2016 do 2020)"), QStringLiteral("MfdsSilda2016.htm"),
                 Dsldp1Years(2016, AnyYear)),
        SildaRow(Silda2015, QStringLiteral(" (za 2015)"), QStringLiteral("MfdsSilda2015.htm"), Dsldp1Years(2015, 2015)),
    };
    return rows;
}

} // namespace

std::span<const TKindRow> SildaKindRows()
{
    return Rows();
}

std::span<const TKindRow> RegisteredSildaKindRows()
{
    return SildaKindRows().first(1);
}

PureRef<TKind> SildaKind2022Instance()
{
    return MasterKindList()->KindById(Silda2022);
}

void RegisterSildaPages()
{
    static const bool registered = [] {
        Q_INIT_RESOURCE(silda);
        RegisterBlankClass<TSildaHeaderBlank2022>();
        RegisterBlankClass<TSildaVozidlaBlank2022>();
        RegisterBlankClass<TSildaSummaryBlank2022>();
        RegisterBlankClass<TSildaFileAttachmentsBlank2022>();
        return true;
    }();
    (void)registered;
}

void RegisterSildaKinds()
{
    static const bool registered = [] {
        RegisterKindFamily(RegisteredSildaKindRows());
        RegisterSildaPages();
        return true;
    }();
    (void)registered;
}
