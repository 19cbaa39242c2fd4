#include "kinds/social/onz/OnzKinds.h"

#include "filing/editor/TCsszMultiTools.h"
#include "filing/kinds/TKindList.h"
#include "formengine/BlankPageClasses.h"
#include "kinds/social/common/TCsszFormsKind.h"
#include "kinds/social/onz/TOnzBlank2009.h"
#include "kinds/social/onz/TOnzDocument2009.h"

#include <vector>

namespace {

TKindRow Row2009()
{
    TKindRow row;
    row.Id = QStringLiteral("CSSZ_ONZ_2009");
    row.Family = TKindFamily::Onz;
    row.Authority = TKindAuthority::Social;
    row.Title = QStringLiteral("Oznámení o nástupu do zaměstnání / skončení zaměstnání");
    row.Period = QStringLiteral(" (od 2009 do 3.2022)");
    row.ShortTitle = QStringLiteral("Nástup/Skončení");
    row.Offered = true;
    row.Manual = QStringLiteral("CsszOnz2009.htm");
    row.AnswerPrefixes = QStringLiteral("ONZ09:|ONZ:");
    row.Recognition = TSocialRecognition{QStringLiteral("ONZ"), QStringLiteral("version"), QStringLiteral("2009.1"),
                                         TKindRecognition::NotThisForm};
    row.DocumentMaker = [](TKindFactory* kind) -> PureRef<YDocument> { return PureNew<TOnzDocument2009>(kind); };
    row.ToolsMaker = [] { return PureRef<YKindTools>(PureNew<TCsszMultiTools>()); };
    return row;
}

TCsszFormsKindLayout KindLayout2009()
{
    TCsszFormsKindLayout layout;
    layout.Root = QStringLiteral("ONZ");
    layout.Version = QStringLiteral("2009.1");
    layout.NamePath = QStringLiteral("comp/@nam");
    layout.CompanyIdPath = QStringLiteral("comp/@id");
    layout.VariableSymbolPath = QStringLiteral("comp/@vs");
    layout.PersonColumn = QStringLiteral("Rodné číslo|client/@bno");
    layout.CodeColumn = QStringLiteral("Akce|@act|Onz2009_Akce");
    return layout;
}

} // namespace

std::span<const TKindRow> OnzKindRows()
{
    static const std::vector<TKindRow> rows{Row2009()};
    return rows;
}

PureRef<TKind> OnzKind2009Instance()
{
    return MasterKindList()->KindById(QStringLiteral("CSSZ_ONZ_2009"));
}

PureRef<TKindFactory> MakeOnzKind(const TKindRow& row)
{
    return PureNew<TCsszFormsKind>(row, KindLayout2009());
}

void RegisterOnzPages()
{
    static const bool registered = [] {
        Q_INIT_RESOURCE(onz);
        RegisterBlankClass<TOnzBlank2009>();
        return true;
    }();
    (void)registered;
}

void RegisterOnzKinds()
{
    static const bool registered = [] {
        RegisterKindFamily(OnzKindRows(), MakeOnzKind);
        RegisterOnzPages();
        return true;
    }();
    (void)registered;
}
