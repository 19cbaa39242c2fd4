/*
 * Describes the confirmation of study as one row of data plus a layout of paths, from which a
 * general forms kind is built. The row makes the documents and tools, and the layout tells the
 * kind where a form keeps the school's and the student's data. Registration passes the rows and
 * the kind's maker to the kind list and then registers the page.
 */
#include "kinds/social/pos/PosKinds.h"

#include "filing/editor/TCsszMultiTools.h"
#include "filing/kinds/TKindList.h"
#include "formengine/BlankPageClasses.h"
#include "kinds/social/common/TCsszFormsKind.h"
#include "kinds/social/pos/TPosBlank2009.h"
#include "kinds/social/pos/TPosDocument2009.h"

#include <vector>

namespace {

TKindRow Row2009()
{
    TKindRow row;
    row.Id = QStringLiteral("CSSZ_POS_2009");
    row.Family = TKindFamily::Pos;
    row.Authority = TKindAuthority::Social;
    row.Title = QStringLiteral("Potvrzení o studiu");
    row.Period = QStringLiteral(" (od 2009)");
    row.ShortTitle = QStringLiteral("Potvrzení o studiu");
    row.Offered = true;
    row.Manual = QStringLiteral("CsszPos2009.htm");
    row.AnswerPrefixes = QStringLiteral("POS09:|POS:");
    // The kind compares the form element too (Recognise); the rule names the
    // root and the version for the kind list's overview.
    row.Recognition = TSocialRecognition{QStringLiteral("POSTP"), QStringLiteral("version"),
                                         QStringLiteral("2009.1"), TKindRecognition::NotThisForm};
    row.DocumentMaker = [](TKindFactory* kind) -> PureRef<YDocument> { return PureNew<TPosDocument2009>(kind); };
    // Makes a new tools object at each call, so the row itself holds none.
    row.ToolsMaker = [] { return PureRef<YKindTools>(PureNew<TCsszMultiTools>()); };
    return row;
}

TCsszFormsKindLayout KindLayout2009()
{
    TCsszFormsKindLayout layout;
    // The root here and the version below repeat the texts of the row's recognition rule; the two
    // places have to be changed together.
    layout.Root = QStringLiteral("POSTP");
    layout.FormElement = QStringLiteral("pos09");
    layout.Version = QStringLiteral("2009.1");
    // An "@" marks an attribute: the form keeps these values in attributes, not in the text of
    // elements, and a path without it would select an element.
    layout.NamePath = QStringLiteral("comp/@nam");
    layout.StreetPath = QStringLiteral("comp/adr/@str");
    layout.HouseNumberPath = QStringLiteral("comp/adr/@num");
    layout.TownPath = QStringLiteral("comp/adr/@cit");
    layout.PostCodePath = QStringLiteral("comp/adr/@pnu");
    layout.CompanyIdPath = QStringLiteral("comp/@id");
    layout.VariableSymbolPath = QStringLiteral("comp/@vs");
    // The parts between the bars are the column's caption and the path of its value. The type
    // column has a third part, a name built like the dictionary name Pos2009_Cod that the page
    // checks its codes against.
    layout.PersonColumn = QStringLiteral("Rodné číslo|client/@bno");
    layout.CodeColumn = QStringLiteral("Typ|@typ|Pos2009_Typ");
    return layout;
}

} // namespace

std::span<const TKindRow> PosKindRows()
{
    // Static because the returned span only points at the rows and does not own them.
    static const std::vector<TKindRow> rows{Row2009()};
    return rows;
}

PureRef<TKind> PosKind2009Instance()
{
    // The id is written out a second time here and must stay equal to the one in Row2009, or the
    // lookup asks for a kind the row does not describe.
    return MasterKindList()->KindById(QStringLiteral("CSSZ_POS_2009"));
}

PureRef<TKindFactory> MakePosKind(const TKindRow& row)
{
    // Every row passed in gets the 2009 layout; a row of another version would need its own.
    return PureNew<TCsszFormsKind>(row, KindLayout2009());
}

void RegisterPosPages()
{
    static const bool registered = [] {
        Q_INIT_RESOURCE(pos);
        RegisterBlankClass<TPosBlank2009>();
        return true;
    }();
    (void)registered;
}

void RegisterPosKinds()
{
    static const bool registered = [] {
        // Runs once per process. The pages have their own guard, so an earlier call of
        // RegisterPosPages does no harm.
        RegisterKindFamily(PosKindRows(), MakePosKind);
        RegisterPosPages();
        return true;
    }();
    (void)registered;
}
