/*
 * Describes the two periods of one report as rows and turns a row into a kind. The older row is a
 * copy of the newer with some fields replaced, so a change to the shared fields reaches both.
 * Making a kind derives its layout from the row and, where the row names no version, reads it from
 * the carried template, which needs the resources initialised first. Registration hands the rows
 * and the maker to the kind list and then registers the pages.
 */
#include "kinds/social/hzupn/HzupnKinds.h"

#include "filing/editor/TCsszMultiTools.h"
#include "filing/kinds/TKindList.h"
#include "formengine/BlankPageClasses.h"
#include "kinds/social/common/TCsszTemplateKind.h"
#include "filing/cssz/TXmlTemplate.h"
#include "kinds/social/common/TCsszTemplateDocument.h"
#include "kinds/social/hzupn/THzupnBlank2020.h"
#include "kinds/social/hzupn/THzupnBlank2021.h"
#include "kinds/social/hzupn/THzupnDocument2021.h"

#include <vector>

// Outside the unnamed namespace: the macro declares the resource's function
// where it stands.
static void InitHzupnResources()
{
    // The initialiser of a local static runs once even when threads arrive together, so callers
    // need not know whether another came first.
    static const bool initialised = [] {
        Q_INIT_RESOURCE(hzupn);
        return true;
    }();
    (void)initialised;
}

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

// The period of 1.2020: its template without the foreign mark, and the
// version that template holds.
TKindRow Row2020()
{
    TKindRow row = Row2021();
    row.Id = HzupnKind2020Id;
    row.Period = QStringLiteral(" (od 1.2020)");
    row.Manual = QStringLiteral("CsszHzupn2020.htm");
    row.Template = HzupnTemplate2020;
    // An empty value stands for the template's.
    std::get<TSocialRecognition>(row.Recognition).Value.clear();
    // The template and the page class are passed here because the constructor with the kind alone
    // would take those of 11.2021.
    row.DocumentMaker = [](TKindFactory* kind) -> PureRef<YDocument> {
        return PureNew<THzupnDocument2021>(kind, HzupnTemplate2020, PureClassOf<THzupnBlank2020>());
    };
    return row;
}

TCsszTemplateKindLayout KindLayout(const TKindRow& row)
{
    TCsszTemplateKindLayout layout;
    layout.Root = QStringLiteral("PodaniHZUPN");
    layout.NamespaceName = QStringLiteral("HZUPN 2020 and 2021");
    // std::get throws when the row holds another sort of recognition, so only rows with a
    // TSocialRecognition may be passed in.
    const QString& version = std::get<TSocialRecognition>(row.Recognition).Value;
    // The row of 11.2021 gives "1.1" itself; the row of 1.2020 has an empty value, so its version
    // comes from HzupnTemplate2020.
    layout.Version = version.isEmpty() ? HzupnTemplateVersion(row.Template) : version;
    layout.NamePath = QStringLiteral("zamestnani/nazevZamestnavatel");
    layout.CompanyIdPath = QStringLiteral("zamestnani/ICZamestnavatel");
    layout.VariableSymbolPath = QStringLiteral("zamestnani/variabilniSymbol");
    layout.PersonColumn = QStringLiteral("Rodné číslo|pojistenec/rodCislo");
    return layout;
}

} // namespace

std::span<const TKindRow> HzupnKindRows()
{
    // The returned span points into this vector, which is static so that the rows outlive the
    // call.
    static const std::vector<TKindRow> rows{Row2021(), Row2020()};
    return rows;
}

PureRef<TKind> HzupnKind2021Instance()
{
    return MasterKindList()->KindById(HzupnKind2021Id);
}

PureRef<TKind> HzupnKind2020Instance()
{
    return MasterKindList()->KindById(HzupnKind2020Id);
}

QString HzupnTemplateVersion(const QString& templateName)
{
    // RegisterHzupnKinds hands over the maker that leads here before it calls RegisterHzupnPages,
    // so the resources cannot be taken as initialised yet.
    InitHzupnResources();
    TXmlDocument xml = TXmlDocument::Create();
    // The document is a temporary one: the root is built in it from the parts tagged "mandatory",
    // just to read one attribute.
    const TXmlNode root = TCsszTemplateDocument::Template(templateName)
                              .CreateRootElement(xml, TInvolvedElements::WithAnyOfTags({QStringLiteral("mandatory")}).get());
    // A template that yields no root gives an empty version, not an error.
    return root ? root.GetAttribute(QStringLiteral("version")) : QString();
}

PureRef<TKindFactory> MakeHzupnKind(const TKindRow& row)
{
    return PureNew<TCsszTemplateKind>(row, KindLayout(row));
}

void RegisterHzupnPages()
{
    static const bool registered = [] {
        InitHzupnResources();
        RegisterBlankClass<THzupnBlank2021>();
        RegisterBlankClass<THzupnBlank2020>();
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
