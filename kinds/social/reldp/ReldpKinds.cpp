/*
 * Describes the two kinds of pension-insurance records, to 2008 and from 2009, and registers them
 * with their pages. Each kind has a row with its titles, recognition and makers, and a layout with
 * the XML paths to its data. RegisterReldpKinds hands the rows and MakeReldpKind to the kind list,
 * and MakeReldpKind then joins a row with the layout of its period. The instance functions look a
 * kind up by its identifier, so they need the registration to have run.
 */
#include "kinds/social/reldp/ReldpKinds.h"

#include "filing/editor/TCsszMultiTools.h"
#include "filing/kinds/TKindList.h"
#include "formengine/BlankPageClasses.h"
#include "kinds/social/common/TCsszFormsKind.h"
#include "kinds/social/cssz2005/TCssz2005Kind.h"
#include "kinds/social/reldp/TReldpBlank2005.h"
#include "kinds/social/reldp/TReldpBlank2009.h"
#include "kinds/social/reldp/TReldpDocument2005.h"
#include "kinds/social/reldp/TReldpDocument2009.h"

#include <vector>

namespace {

TKindRow Row2009()
{
    TKindRow row;
    row.Id = QStringLiteral("CSSZ_RELDP_2009");
    row.Family = TKindFamily::Reldp;
    row.Authority = TKindAuthority::Social;
    row.Title = QStringLiteral("Evidenční listy důchodového pojištění");
    row.Period = QStringLiteral(" (od 2009)");
    row.ShortTitle = QStringLiteral("Evidenční listy");
    row.Offered = true;
    row.Manual = QStringLiteral("CsszReldp2009.htm");
    // Two prefixes parted by "|"; the row for the earlier period sets none.
    row.AnswerPrefixes = QStringLiteral("ELDP09:|ELDP:");
    // The kind compares the form element too (Recognise); the rule names the
    // root and the version for the kind list's overview.
    row.Recognition = TSocialRecognition{QStringLiteral("RELDP"), QStringLiteral("version"),
                                         QStringLiteral("2009.1"), TKindRecognition::NotThisForm};
    row.DocumentMaker = [](TKindFactory* kind) -> PureRef<YDocument> {
        return PureNew<TReldpDocument2009>(kind);
    };
    row.ToolsMaker = [] { return PureRef<YKindTools>(PureNew<TCsszMultiTools>()); };
    return row;
}

TKindRow Row2005()
{
    TKindRow row;
    row.Id = QStringLiteral("CSSZ_RELDP");
    row.Family = TKindFamily::Reldp;
    row.Authority = TKindAuthority::Social;
    row.Title = QStringLiteral("Evidenční listy důchodového pojištění");
    row.Period = QStringLiteral(" (od 2004 do 2008)");
    row.ShortTitle = QStringLiteral("Evidenční listy");
    row.Offered = true;
    row.Manual = QStringLiteral("CsszReldp2005.htm");
    // The kind asks only for a form element below the root (Recognise).
    row.Recognition = TSocialRecognition{QStringLiteral("RELDP"), QStringLiteral("version"), QString(),
                                         TKindRecognition::NotThisForm};
    row.DocumentMaker = [](TKindFactory* kind) -> PureRef<YDocument> {
        return PureNew<TReldpDocument2005>(kind);
    };
    row.ToolsMaker = [] { return PureRef<YKindTools>(PureNew<TCsszMultiTools>()); };
    return row;
}

// Leaves Version unset, as this period is recognised by its form element. Unlike the later layout
// it also gives the paths of the employer's address.
TCsszFormsKindLayout KindLayout2005()
{
    TCsszFormsKindLayout layout;
    layout.Root = QStringLiteral("RELDP");
    layout.FormElement = QStringLiteral("reldp");
    layout.NamePath = QStringLiteral("comp/@nam");
    layout.StreetPath = QStringLiteral("comp/adr/@str");
    layout.HouseNumberPath = QStringLiteral("comp/adr/@num");
    layout.TownPath = QStringLiteral("comp/adr/@cit");
    layout.PostCodePath = QStringLiteral("comp/adr/@pnu");
    layout.CompanyIdPath = QStringLiteral("comp/@id");
    layout.VariableSymbolPath = QStringLiteral("comp/@vs");
    layout.PersonColumn = QStringLiteral("Rodné číslo|client/@bno");
    layout.CodeColumn = QStringLiteral("Typ|@typ|Eldp2005_Typ");
    return layout;
}

// The root is the same as in the earlier period, so the form element "eldp09" and the version are
// what tell the two apart.
TCsszFormsKindLayout KindLayout2009()
{
    TCsszFormsKindLayout layout;
    layout.Root = QStringLiteral("RELDP");
    layout.FormElement = QStringLiteral("eldp09");
    layout.Version = QStringLiteral("2009.1");
    layout.NamePath = QStringLiteral("comp/@nam");
    layout.CompanyIdPath = QStringLiteral("comp/@id");
    layout.VariableSymbolPath = QStringLiteral("comp/@vs");
    layout.PersonColumn = QStringLiteral("Rodné číslo|client/@bno");
    layout.CodeColumn = QStringLiteral("Typ|@typ|Eldp2009_Typ");
    return layout;
}

} // namespace

// The rows are built at the first call and live as long as the process, so the returned span stays
// valid. A span over a local vector would dangle.
std::span<const TKindRow> ReldpKindRows()
{
    static const std::vector<TKindRow> rows{Row2009(), Row2005()};
    return rows;
}

PureRef<TKind> ReldpKind2005Instance()
{
    // The text must equal the Id set in Row2005, and MakeReldpKind compares with it as well; a
    // change has to be made in all three places.
    return MasterKindList()->KindById(QStringLiteral("CSSZ_RELDP"));
}

PureRef<TKind> ReldpKind2009Instance()
{
    return MasterKindList()->KindById(QStringLiteral("CSSZ_RELDP_2009"));
}

PureRef<TKindFactory> MakeReldpKind(const TKindRow& row)
{
    // Only this identifier is tested. Any other row gets the layout from 2009, so a row for a
    // further period needs its own branch here.
    if (row.Id == u"CSSZ_RELDP")
        return PureNew<TCssz2005Kind>(row, KindLayout2005(), TCssz2005Recognition::RootWithForm);
    return PureNew<TCsszFormsKind>(row, KindLayout2009());
}

void RegisterReldpPages()
{
    // The initialiser of a local static runs once, so later calls register nothing again.
    // RegisterReldpKinds uses the same means, and either function may be called first or both.
    static const bool registered = [] {
        // Resources linked from a static library have to be initialised by name before they can be
        // found.
        Q_INIT_RESOURCE(reldp);
        RegisterBlankClass<TReldpBlank2005>();
        RegisterBlankClass<TReldpBlank2009>();
        return true;
    }();
    (void)registered;
}

void RegisterReldpKinds()
{
    static const bool registered = [] {
        RegisterKindFamily(ReldpKindRows(), MakeReldpKind);
        RegisterReldpPages();
        return true;
    }();
    (void)registered;
}
