/*
 * Describes the REGZEC and PREZEC kinds to the kind list as rows and turns a row into its kind
 * object. SocialRow fills in what both rows share, and each row function adds its titles, answer
 * prefixes and document maker. RegisterRegzecKinds passes the rows and MakeRegzecKind to the
 * family registration and then registers the page classes and resources, while the two Instance
 * functions look a kind up in the master list by its id. Function statics guard both
 * registrations, so repeated calls add nothing.
 */
#include "kinds/social/regzec/RegzecKinds.h"

#include "filing/editor/TCsszMultiTools.h"
#include "filing/kinds/TKindList.h"
#include "formengine/BlankPageClasses.h"
#include "kinds/social/regzec/TPrezecBlank2026.h"
#include "kinds/social/regzec/TRegzecBlank2026.h"
#include "kinds/social/regzec/TRegzecDocument2026.h"
#include "kinds/social/regzec/TRegzecKind2026.h"

#include <vector>

namespace {

TKindRow SocialRow(const QString& id, TKindFamily family, const QString& root, const QString& templateName)
{
    TKindRow row;
    row.Id = id;
    row.Family = family;
    row.Authority = TKindAuthority::Social;
    row.Period = QStringLiteral(" (od 2026)");
    row.Offered = true;
    row.Template = templateName;
    row.AnswerReportsErrorCode = true;
    // The namespace is the kind's to compare (Recognise); the rule names the
    // root for the kind list's overview.
    row.Recognition = TSocialRecognition{root, QStringLiteral("xmlns"), QString(), TKindRecognition::NotThisForm};
    // A maker and not an object: each call builds a new tools object, so rows can be copied
    // without sharing one.
    row.ToolsMaker = [] { return PureRef<YKindTools>(PureNew<TCsszMultiTools>()); };
    return row;
}

TKindRow RegzecRow2026()
{
    TKindRow row = SocialRow(RegzecKind2026Id, TKindFamily::Regzec, QStringLiteral("REGZEC"), RegzecTemplate2026);
    row.Title = QStringLiteral("Registrace zaměstnance");
    row.ShortTitle = QStringLiteral("Registrace");
    row.Manual = QStringLiteral("CsszRegzec2026.htm");
    row.AnswerPrefixes = QStringLiteral("REGZEC25_LT:|REGZEC25_LT_G:|REGZEC25:|REGZEC:");
    row.DocumentMaker = [](TKindFactory* kind) -> PureRef<YDocument> { return PureNew<TRegzecDocument2026>(kind); };
    return row;
}

TKindRow PrezecRow2026()
{
    TKindRow row = SocialRow(PrezecKind2026Id, TKindFamily::Prezec, QStringLiteral("PREZEC"), PrezecTemplate2026);
    row.Title = QStringLiteral("Předregistrace zaměstnance");
    row.ShortTitle = QStringLiteral("Předregistrace");
    row.Manual = QStringLiteral("CsszPrezec2026.htm");
    row.AnswerPrefixes = QStringLiteral("PREZEC26_LT:|PREZEC26_LT_G:|PREZEC26:|PREZEC:");
    // The same document class as the registration's; the settings passed here make it a
    // pre-registration.
    row.DocumentMaker = [](TKindFactory* kind) -> PureRef<YDocument> {
        return PureNew<TRegzecDocument2026>(kind, PrezecDocumentSettings2026());
    };
    return row;
}

// The name and symbol paths start at "employee", the column paths inside it: "client/@bno" is read
// below a form, "@act" on the form itself.
TCsszTemplateKindLayout RegzecKindLayout()
{
    TCsszTemplateKindLayout layout;
    layout.Root = QStringLiteral("REGZEC");
    layout.NamespaceName = RegzecNamespaceName;
    layout.NamePath = QStringLiteral("employee/comp/@nam");
    layout.VariableSymbolPath = QStringLiteral("employee/comp/@vs");
    layout.PersonColumn = QStringLiteral("Rodné číslo|client/@bno");
    layout.CodeColumn = QStringLiteral("Akce|@act|Regzec2026_Akce");
    return layout;
}

// The registration's layout without the company name a pre-registration
// does not carry.
TCsszTemplateKindLayout PrezecKindLayout()
{
    TCsszTemplateKindLayout layout = RegzecKindLayout();
    layout.Root = QStringLiteral("PREZEC");
    layout.NamespaceName = PrezecNamespaceName;
    layout.NamePath.clear();
    layout.CodeColumn = QStringLiteral("Akce|@act|Prezec2026_Akce");
    return layout;
}

} // namespace

std::span<const TKindRow> RegzecKindRows()
{
    // The rows live in a function static because the caller gets a span that owns nothing; a local
    // vector would leave it dangling.
    static const std::vector<TKindRow> rows{PrezecRow2026(), RegzecRow2026()};
    return rows;
}

PureRef<TKind> RegzecKind2026Instance()
{
    return MasterKindList()->KindById(RegzecKind2026Id);
}

PureRef<TKind> PrezecKind2026Instance()
{
    return MasterKindList()->KindById(PrezecKind2026Id);
}

PureRef<TKindFactory> MakeRegzecKind(const TKindRow& row)
{
    // Any id other than the registration's takes the pre-registration's layout, so a third row
    // needs its own branch here.
    if (row.Id == RegzecKind2026Id)
        return PureNew<TRegzecKind2026>(row, RegzecKindLayout());
    return PureNew<TCsszTemplateKind>(row, PrezecKindLayout());
}

void RegisterRegzecPages()
{
    static const bool registered = [] {
        // Q_INIT_RESOURCE keeps resources linked from a static library from being dropped. The
        // macro declares a function, so it has to be used outside any namespace.
        Q_INIT_RESOURCE(regzec);
        RegisterBlankClass<TRegzecBlank2026>();
        RegisterBlankClass<TPrezecBlank2026>();
        return true;
    }();
    (void)registered;
}

void RegisterRegzecKinds()
{
    static const bool registered = [] {
        RegisterKindFamily(RegzecKindRows(), MakeRegzecKind);
        // Goes through the other function's own guard, so a process that already registered the
        // pages does not register them twice.
        RegisterRegzecPages();
        return true;
    }();
    (void)registered;
}
