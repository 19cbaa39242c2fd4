/*
 * Describes the registration kind and hooks it into the program. PrihlKindRows supplies the row
 * with its recognition data and makers, MakePrihlKind turns a row into a kind using the paths of
 * KindLayout2005, and RegisterPrihlKinds hands both to the kind registry before adding the page
 * class and the resources. PrihlKind2005Instance makes nothing itself but looks the kind up in the
 * master list.
 */
#include "kinds/social/prihl/PrihlKinds.h"

#include "filing/editor/TCsszMultiTools.h"
#include "filing/kinds/TKindList.h"
#include "formengine/BlankPageClasses.h"
#include "kinds/social/cssz2005/TCssz2005Kind.h"
#include "kinds/social/prihl/TPrihlBlank2005.h"
#include "kinds/social/prihl/TPrihlDocument2005.h"

#include <vector>

namespace {

TKindRow Row2005()
{
    TKindRow row;
    row.Id = QStringLiteral("CSSZ_PRIHL");
    row.Family = TKindFamily::Onz;
    row.Authority = TKindAuthority::Social;
    row.Title = QStringLiteral("Přihlášky k nemocenskému pojištění / odhlášky");
    row.Period = QStringLiteral(" (od 2004 do 2008)");
    row.ShortTitle = QStringLiteral("Přihlášky/Odhlášky");
    row.Offered = true;
    row.Manual = QStringLiteral("CsszPrihl2005.htm");
    // The kind asks for the root alone (Recognise).
    row.Recognition = TSocialRecognition{QStringLiteral("PRIHL"), QStringLiteral("version"), QString(),
                                         TKindRecognition::NotThisForm};
    row.DocumentMaker = [](TKindFactory* kind) -> PureRef<YDocument> {
        return PureNew<TPrihlDocument2005>(kind);
    };
    row.ToolsMaker = [] { return PureRef<YKindTools>(PureNew<TCsszMultiTools>()); };
    return row;
}

TCsszFormsKindLayout KindLayout2005()
{
    TCsszFormsKindLayout layout;
    layout.Root = QStringLiteral("PRIHL");
    layout.FormElement = QStringLiteral("employee");
    layout.NamePath = QStringLiteral("comp/@nam");
    layout.StreetPath = QStringLiteral("comp/@str");
    layout.HouseNumberPath = QStringLiteral("comp/@num");
    layout.TownPath = QStringLiteral("comp/@cit");
    layout.PostCodePath = QStringLiteral("comp/@pnu");
    layout.CompanyIdPath = QStringLiteral("comp/@id");
    layout.VariableSymbolPath = QStringLiteral("comp/@vs");
    // The parts are separated by "|": a caption first, then the path of the value inside the
    // record.
    layout.PersonColumn = QStringLiteral("Rodné číslo|client/@bno");
    layout.CodeColumn = QStringLiteral("Akce|@act|Prihl2005_Akce");
    return layout;
}

} // namespace

std::span<const TKindRow> PrihlKindRows()
{
    // The returned span points into this vector, so it has to be static; a local one would leave
    // the caller with dangling rows.
    static const std::vector<TKindRow> rows{Row2005()};
    return rows;
}

PureRef<TKind> PrihlKind2005Instance()
{
    // Has to equal the Id set in Row2005.
    return MasterKindList()->KindById(QStringLiteral("CSSZ_PRIHL"));
}

PureRef<TKindFactory> MakePrihlKind(const TKindRow& row)
{
    return PureNew<TCssz2005Kind>(row, KindLayout2005(), TCssz2005Recognition::Root);
}

void RegisterPrihlPages()
{
    // A local static is initialised on the first call only, even when threads race, so repeated
    // calls register nothing twice.
    static const bool registered = [] {
        // Q_INIT_RESOURCE cannot be used inside a namespace, so this function has to stay at
        // global scope.
        Q_INIT_RESOURCE(prihl);
        RegisterBlankClass<TPrihlBlank2005>();
        return true;
    }();
    (void)registered;
}

void RegisterPrihlKinds()
{
    static const bool registered = [] {
        RegisterKindFamily(PrihlKindRows(), MakePrihlKind);
        RegisterPrihlPages();
        return true;
    }();
    (void)registered;
}
