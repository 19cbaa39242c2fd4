/*
 * Describes three kinds of one notice, those of 2009, 2022 and 2024, and registers them with their
 * pages. A row carries the texts, the version to recognise and the makers of the document and the
 * tools; MakeOnzKind turns a row into a kind by adding the XML layout of its version.
 * RegisterOnzKinds passes the rows and that maker on together. The instance functions look a kind
 * up by Id, so their literals have to agree with the rows.
 */
#include "kinds/social/onz/OnzKinds.h"

#include "filing/editor/TCsszMultiTools.h"
#include "filing/kinds/TKindList.h"
#include "formengine/BlankPageClasses.h"
#include "kinds/social/common/TCsszFormsKind.h"
#include "kinds/social/onz/TOnzBlank2009.h"
#include "kinds/social/onz/TOnzDocument.h"
#include "kinds/social/onz/TOnzBlank2022.h"
#include "kinds/social/onz/TOnzBlank2024.h"
#include "kinds/social/onz/TOnzDocument2024.h"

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
    // ONZ: is in the list of Row2024 as well, so that prefix alone does not tell the kinds apart.
    row.AnswerPrefixes = QStringLiteral("ONZ09:|ONZ:");
    row.Recognition = TSocialRecognition{QStringLiteral("ONZ"), QStringLiteral("version"), QStringLiteral("2009.1"),
                                         TKindRecognition::NotThisForm};
    row.DocumentMaker = [](TKindFactory* kind) -> PureRef<YDocument> {
        return PureNew<TOnzDocument>(kind, OnzLayout2009());
    };
    row.ToolsMaker = [] { return PureRef<YKindTools>(PureNew<TCsszMultiTools>()); };
    return row;
}

TKindRow Row2024()
{
    TKindRow row;
    row.Id = QStringLiteral("CSSZ_ONZ_2024");
    row.Family = TKindFamily::Onz;
    row.Authority = TKindAuthority::Social;
    row.Title = QStringLiteral("Oznámení o nástupu do zaměstnání / skončení zaměstnání");
    row.Period = QStringLiteral(" (od 7.2024)");
    row.ShortTitle = QStringLiteral("Nástup/Skončení");
    row.Offered = true;
    row.Manual = QStringLiteral("CsszOnz2024.htm");
    row.Template = OnzTemplate2024;
    row.AnswerPrefixes = QStringLiteral("ONZ22_LT:|ONZ22_LT_G:|ONZ22:|ONZ:");
    row.AnswerReportsErrorCode = true;
    row.Recognition = TSocialRecognition{QStringLiteral("ONZ"), QStringLiteral("version"), QStringLiteral("1.3"),
                                         TKindRecognition::NotThisForm};
    row.DocumentMaker = [](TKindFactory* kind) -> PureRef<YDocument> { return PureNew<TOnzDocument2024>(kind); };
    row.ToolsMaker = [] { return PureRef<YKindTools>(PureNew<TCsszMultiTools>()); };
    return row;
}

// The period before 7.2024: the row of 2024 with its own period, version and
// template, its document that of 2024 over them and its own page.
TKindRow Row2022()
{
    // Starts as a copy, so whatever is not set again below stays that of 2024: the titles, the
    // answer prefixes, the error-code reporting and the tools. A change to Row2024 reaches this
    // row too.
    TKindRow row = Row2024();
    row.Id = QStringLiteral("CSSZ_ONZ_2022");
    row.Period = QStringLiteral(" (od 4.2022)");
    row.Manual = QStringLiteral("CsszOnz2022.htm");
    row.Template = OnzTemplate2022;
    row.Recognition = TSocialRecognition{QStringLiteral("ONZ"), QStringLiteral("version"), QStringLiteral("1.1"),
                                         TKindRecognition::NotThisForm};
    row.DocumentMaker = [](TKindFactory* kind) -> PureRef<YDocument> {
        // The version 1.1 stands here, in the recognition above and in the layout MakeOnzKind
        // gives this row; the three have to stay equal.
        return PureNew<TOnzDocument2024>(kind, QStringLiteral("1.1"), OnzTemplate2022, PureClassOf<TOnzBlank2022>());
    };
    return row;
}

// The paths and columns are the same for all three kinds, down to Onz2009_Akce. Only the version
// differs, and the caller adds the older ones.
TCsszFormsKindLayout KindLayout(const QString& version)
{
    TCsszFormsKindLayout layout;
    layout.Root = QStringLiteral("ONZ");
    layout.Version = version;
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
    // Built at the first call and kept for the life of the process, so the returned span stays
    // valid.
    static const std::vector<TKindRow> rows{Row2009(), Row2024(), Row2022()};
    return rows;
}

PureRef<TKind> OnzKind2009Instance()
{
    return MasterKindList()->KindById(QStringLiteral("CSSZ_ONZ_2009"));
}

PureRef<TKind> OnzKind2024Instance()
{
    return MasterKindList()->KindById(QStringLiteral("CSSZ_ONZ_2024"));
}

PureRef<TKind> OnzKind2022Instance()
{
    return MasterKindList()->KindById(QStringLiteral("CSSZ_ONZ_2022"));
}

PureRef<TKindFactory> MakeOnzKind(const TKindRow& row)
{
    if (row.Id == u"CSSZ_ONZ_2024") {
        TCsszFormsKindLayout layout = KindLayout(QStringLiteral("1.3"));
        // 1.1 is the schema of the period before.
        layout.OlderVersions = {QStringLiteral("1.2")};
        return PureNew<TCsszFormsKind>(row, layout);
    }
    if (row.Id == u"CSSZ_ONZ_2022") {
        TCsszFormsKindLayout layout = KindLayout(QStringLiteral("1.1"));
        layout.OlderVersions = {QStringLiteral("1.0")};
        return PureNew<TCsszFormsKind>(row, layout);
    }
    // Any other Id ends here with the layout of 2009, so a new row needs its own branch above.
    return PureNew<TCsszFormsKind>(row, KindLayout(QStringLiteral("2009.1")));
}

void RegisterOnzPages()
{
    // The static runs the block once, however often it is called and whether directly or through
    // RegisterOnzKinds.
    static const bool registered = [] {
        // Qt requires this macro to be used outside any namespace, so the function cannot move
        // into one.
        Q_INIT_RESOURCE(onz);
        RegisterBlankClass<TOnzBlank2009>();
        RegisterBlankClass<TOnzBlank2024>();
        RegisterBlankClass<TOnzBlank2022>();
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
