#include "kinds/social/pvpoj/PvpojKinds.h"

#include "channels/cssz/TCsszOutcomePage2009.h"
#include "channels/cssz/TCsszReceiptPage.h"
#include "filing/kinds/TKindList.h"
#include "foundation/text/PureFormat.h"
#include "formengine/BlankPageClasses.h"
#include "kinds/social/pvpoj/PvpojPeriods.h"
#include "kinds/social/pvpoj/TPvpojBlank2015.h"
#include "kinds/social/pvpoj/TPvpojBlank2025.h"
#include "kinds/social/pvpoj/TPvpojDocument2015.h"
#include "kinds/social/pvpoj/TPvpojDocument2025.h"
#include "kinds/social/pvpoj/TPvpojTools2025.h"
#include "kinds/social/pvpoj/TPvpojZamestnanciBlank2025.h"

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
    static const std::vector<TKindRow> rows = [] {
        TKindRow row2025 = PvpojRow<TPvpojDocument2025>(PvpojPeriod(QStringLiteral("CSSZ_PVPOJ_2025")));
        row2025.ToolsMaker = [] { return PureRef<YKindTools>(PureNew<TPvpojTools2025>()); };
        return std::vector<TKindRow>{row2025,
                                     PvpojRow<TPvpojDocument2016>(PvpojPeriod(QStringLiteral("CSSZ_PVPOJ_2016"))),
                                     PvpojRow<TPvpojDocument2015>(PvpojPeriod(QStringLiteral("CSSZ_PVPOJ_2015")))};
    }();
    return rows;
}

const TKindRow& PvpojKindRow(const QString& identifier)
{
    for (const TKindRow& row : PvpojKindRows())
        if (row.Id == identifier)
            return row;
    throw EPureError(PureFormat(QStringLiteral("No premium report kind is called %s."), identifier));
}

PureRef<TKind> PvpojKind2025Instance()
{
    return MasterKindList()->KindById(QStringLiteral("CSSZ_PVPOJ_2025"));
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
        RegisterBlankClass<TPvpojBlank2025>();
        RegisterBlankClass<TPvpojZamestnanciBlank2025>();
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
