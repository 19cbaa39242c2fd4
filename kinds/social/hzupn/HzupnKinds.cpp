#include "kinds/social/hzupn/HzupnKinds.h"

#include "filing/editor/TCsszMultiTools.h"
#include "filing/kinds/TKindList.h"
#include "formengine/BlankPageClasses.h"
#include "kinds/social/common/TCsszTemplateKind.h"
#include "kinds/social/hzupn/THzupnBlank2021.h"
#include "kinds/social/hzupn/THzupnDocument2021.h"

#include <vector>

namespace {

TKindRow Row2021()
{
    TKindRow row;
    row.Id = HzupnKind2021Id;
    row.Family = TKindFamily::Hzupn;
    row.Authority = TKindAuthority::Social;
    row.Title = QStringLiteral("Hlášení zaměstnavatele při ukončení pracovní neschopnosti");
    row.Period = QStringLiteral(" (od 11.2021)");
    row.ShortTitle = QStringLiteral("Ukončení neschopenky");
    row.Offered = true;
    row.Manual = QStringLiteral("CsszHzupn2021.htm");
    row.Template = HzupnTemplate2021;
    row.AnswerPrefixes = QStringLiteral("HZUPN:|HZUPN20:");
    row.AnswerReportsErrorCode = true;
    // The kind compares the namespace too (Recognise); the rule names the
    // root and the version for the kind list's overview.
    row.Recognition = TSocialRecognition{QStringLiteral("PodaniHZUPN"), QStringLiteral("version"),
                                         QStringLiteral("1.1"), TKindRecognition::NotThisForm};
    row.DocumentMaker = [](TKindFactory* kind) -> PureRef<YDocument> { return PureNew<THzupnDocument2021>(kind); };
    row.ToolsMaker = [] { return PureRef<YKindTools>(PureNew<TCsszMultiTools>()); };
    return row;
}

TCsszTemplateKindLayout KindLayout2021()
{
    TCsszTemplateKindLayout layout;
    layout.Root = QStringLiteral("PodaniHZUPN");
    layout.NamespaceName = QStringLiteral("HZUPN 2020 and 2021");
    layout.Version = QStringLiteral("1.1");
    layout.NamePath = QStringLiteral("zamestnani/nazevZamestnavatel");
    layout.CompanyIdPath = QStringLiteral("zamestnani/ICZamestnavatel");
    layout.VariableSymbolPath = QStringLiteral("zamestnani/variabilniSymbol");
    layout.PersonColumn = QStringLiteral("Rodné číslo|pojistenec/rodCislo");
    return layout;
}

} // namespace

std::span<const TKindRow> HzupnKindRows()
{
    static const std::vector<TKindRow> rows{Row2021()};
    return rows;
}

PureRef<TKind> HzupnKind2021Instance()
{
    return MasterKindList()->KindById(HzupnKind2021Id);
}

PureRef<TKindFactory> MakeHzupnKind(const TKindRow& row)
{
    return PureNew<TCsszTemplateKind>(row, KindLayout2021());
}

void RegisterHzupnPages()
{
    static const bool registered = [] {
        Q_INIT_RESOURCE(hzupn);
        RegisterBlankClass<THzupnBlank2021>();
        return true;
    }();
    (void)registered;
}

void RegisterHzupnKinds()
{
    static const bool registered = [] {
        RegisterKindFamily(HzupnKindRows(), MakeHzupnKind);
        RegisterHzupnPages();
        return true;
    }();
    (void)registered;
}
