#include "kinds/social/pvpoj/PvpojKinds.h"

#include "channels/cssz/TCsszOutcomePage2009.h"
#include "channels/cssz/TCsszReceiptPage.h"
#include "filing/kinds/TKindList.h"
#include "formengine/BlankPageClasses.h"
#include "kinds/social/pvpoj/PvpojPeriods.h"
#include "kinds/social/pvpoj/TPvpojBlank2015.h"
#include "kinds/social/pvpoj/TPvpojDocument2015.h"

#include <vector>

namespace {

template <class Doc>
TKindRow PvpojRow(const TPvpojPeriod& period)
{
    TKindRow row;
    row.Id = period.KindId;
    row.Family = TKindFamily::Pvpoj;
    row.Authority = TKindAuthority::Social;
    row.Title = QStringLiteral("Přehled o výši pojistného");
    row.Period = period.PeriodText;
    row.ShortTitle = QStringLiteral("Přehled pojistného");
    row.Offered = true;
    row.Manual = period.Manual;
    row.Template = period.Template;
    row.AnswerPrefixes = PvpojAnswerPrefixes(period);
    row.Recognition = TSocialRecognition{QStringLiteral("pvpoj"), QStringLiteral("prehled/@verze"), period.Version,
                                         TKindRecognition::NotThisForm};
    row.DocumentMaker = [](TKindFactory* kind) -> PureRef<YDocument> { return PureNew<Doc>(kind); };
    return row;
}

} // namespace

std::unique_ptr<TOutcomePage> TPvpojKind::CreateOutcomePage()
{
    return std::make_unique<TCsszOutcomePage2009>();
}

std::unique_ptr<TReceiptPage> TPvpojKind::CreateReceiptPage()
{
    return std::make_unique<TCsszReceiptPage>(true);
}

std::span<const TKindRow> PvpojKindRows()
{
    static const std::vector<TKindRow> rows{PvpojRow<TPvpojDocument2016>(PvpojPeriods()[0]),
                                            PvpojRow<TPvpojDocument2015>(PvpojPeriods()[1])};
    return rows;
}

PureRef<TKind> PvpojKind2016Instance()
{
    return MasterKindList()->KindById(QStringLiteral("CSSZ_PVPOJ_2016"));
}

PureRef<TKind> PvpojKind2015Instance()
{
    return MasterKindList()->KindById(QStringLiteral("CSSZ_PVPOJ_2015"));
}

void RegisterPvpojPages()
{
    static const bool registered = [] {
        Q_INIT_RESOURCE(pvpoj);
        RegisterBlankClass<TPvpojBlank2016>();
        RegisterBlankClass<TPvpojBlank2015>();
        return true;
    }();
    (void)registered;
}

void RegisterPvpojKinds()
{
    static const bool registered = [] {
        RegisterKindFamily(PvpojKindRows(), [](const TKindRow& row) { return PureNew<TPvpojKind>(row); });
        RegisterPvpojPages();
        return true;
    }();
    (void)registered;
}
