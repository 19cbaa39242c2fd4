#include "kinds/social/nempri/NempriKinds.h"

#include "channels/cssz/TCsszOutcomePage2009.h"
#include "channels/cssz/TCsszReceiptPage.h"
#include "filing/authority/FormNamespaces.h"
#include "filing/editor/TCsszMultiTools.h"
#include "filing/kinds/TKindList.h"
#include "filing/pages/TCsszMultiSummaryPage.h"
#include "formengine/BlankPageClasses.h"
#include "kinds/social/nempri/NempriPeriods.h"
#include "kinds/social/nempri/TNempriBlank2017.h"
#include "kinds/social/nempri/TNempriDocument2017.h"

#include <vector>

namespace {

const QString Root = QStringLiteral("NEMPRI");

template <class Doc>
TKindRow NempriRow(const TNempriPeriod& period)
{
    TKindRow row;
    row.Id = period.KindId;
    row.Family = TKindFamily::Nempri;
    row.Authority = TKindAuthority::Social;
    row.Title = QStringLiteral("Příloha k žádosti o dávku");
    row.Period = period.PeriodText;
    row.ShortTitle = row.Title;
    row.Offered = false;
    row.Manual = period.Manual;
    row.AnswerPrefixes = QStringLiteral("NEMPRI:");
    row.AnswerReportsErrorCode = true;
    // The namespace is the kind's to compare (Recognise); the rule names the
    // root and the version for the kind list's overview.
    row.Recognition =
        TSocialRecognition{Root, QStringLiteral("version"), period.Version, TKindRecognition::NotThisForm};
    row.DocumentMaker = [](TKindFactory* kind) -> PureRef<YDocument> { return PureNew<Doc>(kind); };
    row.ToolsMaker = [] { return PureRef<YKindTools>(PureNew<TCsszMultiTools>()); };
    return row;
}

} // namespace

TNempriKind2017::TNempriKind2017(const TKindRow& row) : TCsszKind(row), FPeriod(&NempriPeriod(row.Id)) {}

QString TNempriKind2017::FormNamespace() const
{
    if (const TNempriNamespaceLookup& lookup = NempriNamespaceService.Find())
        return lookup(FPeriod->NamespaceName);
    return RequiredFormNamespace(FPeriod->NamespaceName);
}

TKindRecognition TNempriKind2017::Recognise(const TXmlDocument& document)
{
    const TXmlNode root = document.DocumentElement();
    if (!root || root.LocalName() != Root || root.GetAttribute(QStringLiteral("version")) != FPeriod->Version)
        return TKindRecognition::NotThisForm;
    // Only a file that is this period's in all else needs the namespace: an
    // unknown one then stops the opening with its error instead of leaving
    // the file unrecognised.
    return RecognitionFromMatch(root.GetAttribute(QStringLiteral("xmlns")) == FormNamespace());
}

std::unique_ptr<TOutcomePage> TNempriKind2017::CreateOutcomePage()
{
    return std::make_unique<TCsszOutcomePage2009>();
}

std::unique_ptr<TReceiptPage> TNempriKind2017::CreateReceiptPage()
{
    return std::make_unique<TCsszReceiptPage>(true);
}

std::unique_ptr<TSummaryPage> TNempriKind2017::CreateSummaryPage()
{
    auto page = std::make_unique<TCsszMultiSummaryPage>();
    page->NamePath = QStringLiteral("zamestnani/nazevZamestnavatel");
    page->CompanyIdPath = QStringLiteral("zamestnani/ICZamestnavatel");
    page->VariableSymbolPath = QStringLiteral("zamestnani/VSZamestnavatel");
    page->Column1 = QStringLiteral("Rodné číslo|pojistenec/rodneCislo");
    page->Column2 = QStringLiteral("Druh dávky|dokument/druhDavky|Nempri2017_DruhDavky");
    return page;
}

std::span<const TKindRow> NempriKindRows()
{
    static const std::vector<TKindRow> rows{NempriRow<TNempriDocument2017>(NempriPeriods()[0])};
    return rows;
}

PureRef<TKind> NempriKind2017Instance()
{
    return MasterKindList()->KindById(QStringLiteral("CSSZ_NEMPRI_2017"));
}

void RegisterNempriPages()
{
    static const bool registered = [] {
        Q_INIT_RESOURCE(nempri);
        RegisterBlankClass<TNempriBlank2017>();
        return true;
    }();
    (void)registered;
}

void RegisterNempriKinds()
{
    static const bool registered = [] {
        RegisterKindFamily(NempriKindRows(), [](const TKindRow& row) { return PureNew<TNempriKind2017>(row); });
        RegisterNempriPages();
        return true;
    }();
    (void)registered;
}
