/*
 * Registers the income report as a kind: its table row, its page class and its resources. The kind
 * needs no class of its own, since TCsszTemplateKind is driven by the layout built here.
 * RegisterVpdppKinds has to run before VpdppKind2024Instance, which looks the kind up in the
 * master list.
 */
#include "kinds/social/vpdpp/VpdppKinds.h"

#include "filing/editor/TCsszMultiTools.h"
#include "filing/kinds/TKindList.h"
#include "formengine/BlankPageClasses.h"
#include "kinds/social/common/TCsszTemplateKind.h"
#include "kinds/social/vpdpp/TVpdppBlank2024.h"
#include "kinds/social/vpdpp/TVpdppDocument2024.h"

#include <vector>

namespace {

TKindRow Row2024()
{
    TKindRow row;
    // The same constant serves the lookup in VpdppKind2024Instance, so the two cannot drift apart.
    row.Id = VpdppKind2024Id;
    row.Family = TKindFamily::Vpdpp;
    row.Authority = TKindAuthority::Social;
    row.Title = QStringLiteral("Výkaz příjmů zaměstnanců činných na základě dohody o provedení práce");
    row.Period = QStringLiteral(" (od 8.2024)");
    row.ShortTitle = QStringLiteral("Výkaz příjmů DPP");
    row.Offered = true;
    row.Manual = QStringLiteral("CsszVpdpp2024.htm");
    // The page and the document layout use this constant too; all of them must work from one
    // template.
    row.Template = VpdppTemplate2024;
    // The bars separate the alternative prefixes.
    row.AnswerPrefixes = QStringLiteral("VPDPP:|VPDPP24:|VPDPP24_LT:|VPDPP24_LT_G:");
    row.AnswerReportsErrorCode = true;
    // The namespace is the kind's to compare (Recognise); the rule names the
    // root for the kind list's overview.
    row.Recognition = TSocialRecognition{QStringLiteral("podaniVpdpp"), QStringLiteral("xmlns"), QString(),
                                         TKindRecognition::NotThisForm};
    row.DocumentMaker = [](TKindFactory* kind) -> PureRef<YDocument> { return PureNew<TVpdppDocument2024>(kind); };
    row.ToolsMaker = [] { return PureRef<YKindTools>(PureNew<TCsszMultiTools>()); };
    return row;
}

TCsszTemplateKindLayout KindLayout2024()
{
    TCsszTemplateKindLayout layout;
    // Root and namespace repeat the literals of Layout2024 in TVpdppDocument2024.cpp and must
    // change together with them, or the kind and its document would expect different files.
    layout.Root = QStringLiteral("podaniVpdpp");
    layout.NamespaceName = QStringLiteral("VPDPP 2024");
    layout.NamePath = QStringLiteral("zamestnavatel/nazev");
    layout.CompanyIdPath = QStringLiteral("zamestnavatel/ico");
    layout.VariableSymbolPath = QStringLiteral("zamestnavatel/vs");
    // The column's caption stands before the bar, the path of its value after it.
    layout.PersonColumn = QStringLiteral("Rodné číslo|zamestnanec/rodneCislo");
    return layout;
}

} // namespace

std::span<const TKindRow> VpdppKindRows()
{
    // Static, because the returned span does not own the rows.
    static const std::vector<TKindRow> rows{Row2024()};
    return rows;
}

PureRef<TKind> VpdppKind2024Instance()
{
    return MasterKindList()->KindById(VpdppKind2024Id);
}

PureRef<TKindFactory> MakeVpdppKind(const TKindRow& row)
{
    return PureNew<TCsszTemplateKind>(row, KindLayout2024());
}

void RegisterVpdppPages()
{
    // Guards the page registration separately, so it runs once whether a process calls it
    // directly, through RegisterVpdppKinds, or both ways.
    static const bool registered = [] {
        Q_INIT_RESOURCE(vpdpp);
        RegisterBlankClass<TVpdppBlank2024>();
        return true;
    }();
    (void)registered;
}

void RegisterVpdppKinds()
{
    static const bool registered = [] {
        RegisterKindFamily(VpdppKindRows(), MakeVpdppKind);
        RegisterVpdppPages();
        return true;
    }();
    (void)registered;
}
