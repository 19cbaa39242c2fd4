/*
 * Describes the periods of the benefit-claim form as rows of a kind list, makes kinds and their
 * pages from these rows, and tells whether an opened document belongs to a given period. A row's
 * id picks the document class, the kind class and the period's data, so these choices must agree.
 * Recognition weighs the root element, the version and the namespace. Registration hands over the
 * rows together with the factory and then registers the page classes, once per run of the program.
 */
#include "kinds/social/nempri/NempriKinds.h"

#include "channels/cssz/TCsszOutcomePage2009.h"
#include "channels/cssz/TCsszReceiptPage.h"
#include "filing/authority/FormNamespaces.h"
#include "filing/editor/TCsszMultiTools.h"
#include "filing/kinds/TKindList.h"
#include "filing/pages/TCsszMultiSummaryPage.h"
#include "formengine/BlankPageClasses.h"
#include "kinds/social/nempri/NempriPeriods.h"
#include "kinds/social/nempri/TNempriBlank2010.h"
#include "kinds/social/nempri/TNempriBlank2015.h"
#include "kinds/social/nempri/TNempriBlank2016.h"
#include "kinds/social/nempri/TNempriBlank2018.h"
#include "kinds/social/nempri/TNempriBlank2020.h"
#include "kinds/social/nempri/TNempriDocument2017.h"
#include "kinds/social/nempri/TNempriDocument2018.h"
#include "kinds/social/nempri/TNempriDocument2020.h"
#include "kinds/social/nempri/TNempriDocument2025.h"
#include "kinds/social/nempri/TNempriFrontBlank2025.h"
#include "kinds/social/nempri/TNempriPages2025.h"
#include "kinds/social/nempri/TNempriTools2025.h"
#include "foundation/text/PureFormat.h"

#include <vector>

namespace {

const QString Root = QStringLiteral("NEMPRI");

// Fills in what the periods have in common, while Doc fixes the document class that the row's
// maker creates. The row starts as not offered; the wrappers below switch that on and replace the
// template, titles or tools where their period differs.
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
    // root and the version, or for a period without one its namespace, for
    // the kind list's overview.
    row.Recognition = TSocialRecognition{Root, period.Version.isEmpty() ? QStringLiteral("xmlns") : QStringLiteral("version"),
                                         period.Version, TKindRecognition::NotThisForm};
    row.DocumentMaker = [](TKindFactory* kind) -> PureRef<YDocument> { return PureNew<Doc>(kind); };
    row.ToolsMaker = [] { return PureRef<YKindTools>(PureNew<TCsszMultiTools>()); };
    return row;
}

TKindRow NempriRow2025()
{
    TKindRow row = NempriRow<TNempriDocument2025>(NempriPeriod(NempriKind2025Id));
    row.Title = QStringLiteral("Oznámení zaměstnavatele o žádosti zaměstnance o dávku");
    row.ShortTitle = QStringLiteral("Oznámení žádosti o dávku");
    row.Offered = true;
    row.Template = NempriPeriod(NempriKind2025Id).Template;
    row.AnswerPrefixes = QStringLiteral("NEMPRI:|NEMPRI25:|NEMPRI25_LT:|NEMPRI25_LT_G:");
    row.ToolsMaker = [] { return PureRef<YKindTools>(PureNew<TNempriTools2025>()); };
    return row;
}

// The new-form dialog offers these two periods; those before them are only
// opened.
TKindRow NempriRow2020(const TNempriPeriod& period)
{
    TKindRow row = NempriRow<TNempriDocument2020>(period);
    row.Offered = true;
    row.Template = period.Template;
    return row;
}

TKindRow NempriRow2018(const TNempriPeriod& period)
{
    TKindRow row = NempriRow<TNempriDocument2018>(period);
    row.Offered = true;
    return row;
}

} // namespace

// Keeps the address of the period's entry rather than a copy, so that entry must live at least as
// long as the kind.
TNempriKind2017::TNempriKind2017(const TKindRow& row) : TCsszKind(row), FPeriod(&NempriPeriod(row.Id)) {}

// A registered lookup comes before the fallback. The two namespace methods differ only in that
// fallback: this one requires an entry, while KnownNamespace may come back empty.
QString TNempriKind2017::FormNamespace() const
{
    if (const TNempriNamespaceLookup& lookup = NempriNamespaceService.Find())
        return lookup(FPeriod->NamespaceName);
    return RequiredFormNamespace(FPeriod->NamespaceName);
}

QString TNempriKind2017::KnownNamespace() const
{
    if (const TNempriNamespaceLookup& lookup = NempriNamespaceService.Find())
        return lookup(FPeriod->NamespaceName);
    // The leading :: is needed, since the method FormNamespace would otherwise hide the free
    // function of that name.
    return ::FormNamespace(FPeriod->NamespaceName);
}

// A missing or foreign root is refused before any namespace is looked up, so a document of another
// form cannot run into a namespace error here.
TKindRecognition TNempriKind2017::Recognise(const TXmlDocument& document)
{
    const TXmlNode root = document.DocumentElement();
    if (!root || root.LocalName() != Root)
        return TKindRecognition::NotThisForm;
    const QString xmlns = root.GetAttribute(QStringLiteral("xmlns"));
    const bool versioned = static_cast<bool>(root.GetAttributeNode(QStringLiteral("version")));
    if (!FPeriod->Version.isEmpty()) {
        if (root.GetAttribute(QStringLiteral("version")) != FPeriod->Version)
            return TKindRecognition::NotThisForm;
        // While the namespace is unknown the program writes the file without
        // one; a file in some namespace stops the opening with the error
        // naming the entry instead of being left unrecognised.
        if (const QString known = KnownNamespace(); !known.isEmpty())
            return RecognitionFromMatch(xmlns == known);
        // The known namespace is empty on this path. A file without a namespace matches by the
        // first test alone, and FormNamespace is not called for it.
        return RecognitionFromMatch(xmlns.isEmpty() || xmlns == FormNamespace());
    }
    // A period without a version is told by its namespace alone, whatever
    // version a file states. While that namespace is unknown, a file with a
    // version is left to the periods that have one, and one without (which
    // only these periods write) stops with the table's error.
    if (!versioned)
        return RecognitionFromMatch(xmlns == FormNamespace());
    // The test for an empty name matters: without it a file with no namespace would match a period
    // whose namespace is unknown, since both texts are empty.
    const QString known = KnownNamespace();
    return RecognitionFromMatch(!known.isEmpty() && xmlns == known);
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
    page->Column2 = QStringLiteral("Druh dávky|dokument/druhDavky|") + FPeriod->BenefitGroup;
    return page;
}

std::unique_ptr<TSummaryPage> TNempriKind2025::CreateSummaryPage()
{
    std::unique_ptr<TSummaryPage> page = TNempriKind2017::CreateSummaryPage();
    // The cast relies on the base method making a TCsszMultiSummaryPage; if that changes, this
    // line must change with it.
    static_cast<TCsszMultiSummaryPage&>(*page).Column2.clear();
    return page;
}

std::span<const TKindRow> NempriKindRows()
{
    // Built on the first call and kept until the program ends, so the spans and row references
    // handed out stay valid. The 2025 row is put first and kept out of the loop, so it cannot be
    // listed twice. Periods with no case of their own get the 2017 document.
    static const std::vector<TKindRow> rows = [] {
        std::vector<TKindRow> list{NempriRow2025()};
        for (const TNempriPeriod& period : NempriPeriods())
            if (period.KindId == NempriKind2020Id)
                list.push_back(NempriRow2020(period));
            else if (period.KindId == NempriKind2018Id)
                list.push_back(NempriRow2018(period));
            else if (period.KindId != NempriKind2025Id)
                list.push_back(NempriRow<TNempriDocument2017>(period));
        return list;
    }();
    return rows;
}

const TKindRow& NempriKindRow(const QString& identifier)
{
    for (const TKindRow& row : NempriKindRows())
        if (row.Id == identifier)
            return row;
    throw EPureError(PureFormat(QStringLiteral("No benefit-claim kind is called %s."), identifier));
}

// The 2025 kind is returned as its base class. A row with another id gets the 2017 class, whose
// behaviour is steered by the period it looks up from the row.
PureRef<TNempriKind2017> CreateNempriKind(const TKindRow& row)
{
    if (row.Id == NempriKind2025Id)
        return PureNew<TNempriKind2025>(row);
    return PureNew<TNempriKind2017>(row);
}

// Asks the master list for the kind instead of making one, so callers do not get a separate
// instance created here.
PureRef<TKind> NempriKind2025Instance()
{
    return MasterKindList()->KindById(NempriKind2025Id);
}

PureRef<TKind> NempriKind2020Instance()
{
    return MasterKindList()->KindById(NempriKind2020Id);
}

PureRef<TKind> NempriKind2018Instance()
{
    return MasterKindList()->KindById(NempriKind2018Id);
}

PureRef<TKind> NempriKind2017Instance()
{
    return MasterKindList()->KindById(QStringLiteral("CSSZ_NEMPRI_2017"));
}

void RegisterNempriPages()
{
    // The static flag makes further calls do nothing, so this may be called directly as well as
    // through RegisterNempriKinds.
    static const bool registered = [] {
        // Resources linked in from a static library need this explicit call, and Qt allows the
        // macro only outside a namespace, so the function must stay at global scope.
        Q_INIT_RESOURCE(nempri);
        RegisterBlankClass<TNempriBlank2017>();
        RegisterBlankClass<TNempriBlank2018>();
        RegisterBlankClass<TNempriBlank2020>();
        RegisterBlankClass<TNempriBlank2016>();
        RegisterBlankClass<TNempriBlank2015>();
        RegisterBlankClass<TNempriBlank2010>();
        RegisterBlankClass<TNempriFrontBlank2025>();
        RegisterNempriPages2025();
        return true;
    }();
    (void)registered;
}

void RegisterNempriKinds()
{
    static const bool registered = [] {
        RegisterKindFamily(NempriKindRows(), [](const TKindRow& row) { return CreateNempriKind(row); });
        RegisterNempriPages();
        return true;
    }();
    (void)registered;
}
