/*
 * Builds the rows and kinds of the premium report from the table of periods and registers them.
 * PvpojRow turns a TPvpojPeriod into a row, with the document class as template parameter, and
 * TPvpojKind later finds the same period again through the row's identifier. RegisterPvpojKinds
 * passes the rows to the kind registry and then registers the pages. The identifiers link the
 * table, the rows and the Instance lookups, so they have to agree letter for letter.
 */
#include "kinds/social/pvpoj/PvpojKinds.h"

#include "channels/cssz/TCsszOutcomePage2009.h"
#include "channels/cssz/TCsszReceiptPage.h"
#include "filing/kinds/TKindList.h"
#include "foundation/text/PureFormat.h"
#include "formengine/BlankPageClasses.h"
#include "kinds/social/pvpoj/PvpojPeriods.h"
#include "kinds/social/pvpoj/TPvpojBlank2009.h"
#include "kinds/social/pvpoj/TPvpojBlank2012L.h"
#include "kinds/social/pvpoj/TPvpojBlank2019.h"
#include "kinds/social/pvpoj/TPvpojBlank2020.h"
#include "kinds/social/pvpoj/TPvpojBlank2021.h"
#include "kinds/social/pvpoj/TPvpojBlank2023.h"
#include "kinds/social/pvpoj/TPvpojBlank2025.h"
#include "kinds/social/pvpoj/TPvpojDocument2012L.h"
#include "kinds/social/pvpoj/TPvpojDocument2016.h"
#include "kinds/social/pvpoj/TPvpojDocument2023.h"
#include "kinds/social/pvpoj/TPvpojDocument2025.h"
#include "kinds/social/pvpoj/TPvpojTools2025.h"
#include "kinds/social/pvpoj/TPvpojZamestnanciBlank2023.h"
#include "kinds/social/pvpoj/TPvpojZamestnanciBlank2025.h"

#include <vector>

namespace {

template <class Doc>
TKindRow PvpojRow(const TPvpojPeriod& period)
{
    // The document class is the one part of the row that depends on the template parameter; the
    // rest is fixed or comes from the period.
    TKindRow row;
    row.Id = period.KindId;
    row.Family = TKindFamily::Pvpoj;
    row.Authority = TKindAuthority::Social;
    row.Title = period.Title;
    row.Period = period.PeriodText;
    row.ShortTitle = QStringLiteral("Přehled pojistného");
    row.Offered = period.Offered;
    row.Manual = period.Manual;
    row.Template = period.Template;
    row.AnswerPrefixes = PvpojAnswerPrefixes(period);
    // The marked periods share their version with another one: 2019 has "2019.0" like 2019B, and
    // 2012L has "2010.1" like 2011 and 2010. Without the mark several kinds would claim the same
    // file.
    if (period.NeverRecognised)
        row.Recognition = TNeverRecognised{};
    else
        row.Recognition = TSocialRecognition{QStringLiteral("pvpoj"), QStringLiteral("prehled/@verze"), period.Version,
                                             TKindRecognition::NotThisForm};
    row.DocumentMaker = [](TKindFactory* kind) -> PureRef<YDocument> { return PureNew<Doc>(kind); };
    return row;
}

// A file in the period's namespace has its elements in it.
TXmlNode ChildByLocalName(const TXmlNode& parent, QLatin1String name)
{
    // Compares the local name, so a namespace prefix makes no difference, and takes the first
    // match. Text and comments between the elements are skipped.
    for (TXmlNode child = parent.FirstChild(); child; child = child.NextSibling())
        if (child.NodeType() == TXmlNodeType::Element && child.LocalName() == name)
            return child;
    return {};
}

} // namespace

// PvpojPeriod throws EPureError when the row's identifier has no period. The stored pointer stays
// valid because the periods lie in a static array.
TPvpojKind::TPvpojKind(const TKindRow& row) : TCsszKind(row), FPeriod(&PvpojPeriod(row.Id)) {}

// The base decides first, and only its ThisKind is narrowed further by the year in
// prehled/obdobi/rok. Kinds 2011 and 2010 depend on this: a "2010.1" file for 2010 is ThisKind for
// the 2010 kind but ThisFormOtherPeriod for the 2011 kind.
TKindRecognition TPvpojKind::Recognise(const TXmlDocument& document)
{
    const TKindRecognition byVersion = TCsszKind::Recognise(document);
    if (byVersion != TKindRecognition::ThisKind || !FPeriod->RecognisedYears.Any())
        return byVersion;
    TXmlNode year = document.DocumentElement();
    // Once a step is not found, the node stays empty through the remaining steps instead of being
    // searched further.
    for (const char* step : {"prehled", "obdobi", "rok"})
        year = year ? ChildByLocalName(year, QLatin1String(step)) : TXmlNode();
    // A missing, empty or non-numeric year leaves this false, and the file then counts as another
    // period of the form, not as a match.
    bool readable = false;
    const int value = year ? year.Text().trimmed().toInt(&readable) : 0;
    return readable && value >= FPeriod->RecognisedYears.First && value <= FPeriod->RecognisedYears.Last
               ? TKindRecognition::ThisKind
               : TKindRecognition::ThisFormOtherPeriod;
}

std::unique_ptr<TOutcomePage> TPvpojKind::CreateOutcomePage()
{
    return std::make_unique<TCsszOutcomePage2009>();
}

std::unique_ptr<TReceiptPage> TPvpojKind::CreateReceiptPage()
{
    return std::make_unique<TCsszReceiptPage>(true);
}

std::span<const TKindRow> PvpojKindRows()
{
    // The list is built on the first call and kept, so the span and the references given out by
    // PvpojKindRow last for the rest of the process.
    static const std::vector<TKindRow> rows = [] {
        // Takes the row by value, sets its tools maker and returns it; the 2025 and 2023 rows go
        // through here.
        const auto withEmployeeList = [](TKindRow row) {
            row.ToolsMaker = [] { return PureRef<YKindTools>(PureNew<TPvpojTools2025>()); };
            return row;
        };
        std::vector<TKindRow> rows{
            withEmployeeList(PvpojRow<TPvpojDocument2025>(PvpojPeriod(QStringLiteral("CSSZ_PVPOJ_2025")))),
            withEmployeeList(PvpojRow<TPvpojDocument2023>(PvpojPeriod(QStringLiteral("CSSZ_PVPOJ_2023"))))};
        // These eleven periods share one document class and differ through their period data.
        // 2019B stands before 2020 and 2019 because it serves the later months.
        for (const char* id : {"CSSZ_PVPOJ_2021", "CSSZ_PVPOJ_2019B", "CSSZ_PVPOJ_2020", "CSSZ_PVPOJ_2019",
                               "CSSZ_PVPOJ_2016", "CSSZ_PVPOJ_2015", "CSSZ_PVPOJ_2013", "CSSZ_PVPOJ_2012",
                               "CSSZ_PVPOJ_2011", "CSSZ_PVPOJ_2010", "CSSZ_PVPOJ_2009"})
            rows.push_back(PvpojRow<TPvpojDocument2016>(PvpojPeriod(QLatin1String(id))));
        rows.push_back(PvpojRow<TPvpojDocument2012L>(PvpojPeriod(QStringLiteral("CSSZ_PVPOJ_2012L"))));
        return rows;
    }();
    return rows;
}

const TKindRow& PvpojKindRow(const QString& identifier)
{
    // The comparison is exact and case-sensitive.
    for (const TKindRow& row : PvpojKindRows())
        if (row.Id == identifier)
            return row;
    throw EPureError(PureFormat(QStringLiteral("No premium report kind is called %s."), identifier));
}

PureRef<TKind> PvpojKind2025Instance()
{
    // Like the functions below, returns what the master list holds for the identifier and makes no
    // kind of its own.
    return MasterKindList()->KindById(QStringLiteral("CSSZ_PVPOJ_2025"));
}

PureRef<TKind> PvpojKind2023Instance()
{
    return MasterKindList()->KindById(QStringLiteral("CSSZ_PVPOJ_2023"));
}

PureRef<TKind> PvpojKind2021Instance()
{
    return MasterKindList()->KindById(QStringLiteral("CSSZ_PVPOJ_2021"));
}

PureRef<TKind> PvpojKind2019BInstance()
{
    return MasterKindList()->KindById(QStringLiteral("CSSZ_PVPOJ_2019B"));
}

PureRef<TKind> PvpojKind2020Instance()
{
    return MasterKindList()->KindById(QStringLiteral("CSSZ_PVPOJ_2020"));
}

PureRef<TKind> PvpojKind2019Instance()
{
    return MasterKindList()->KindById(QStringLiteral("CSSZ_PVPOJ_2019"));
}

PureRef<TKind> PvpojKind2016Instance()
{
    return MasterKindList()->KindById(QStringLiteral("CSSZ_PVPOJ_2016"));
}

PureRef<TKind> PvpojKind2015Instance()
{
    return MasterKindList()->KindById(QStringLiteral("CSSZ_PVPOJ_2015"));
}

PureRef<TKind> PvpojKind2013Instance()
{
    return MasterKindList()->KindById(QStringLiteral("CSSZ_PVPOJ_2013"));
}

PureRef<TKind> PvpojKind2012Instance()
{
    return MasterKindList()->KindById(QStringLiteral("CSSZ_PVPOJ_2012"));
}

PureRef<TKind> PvpojKind2012LInstance()
{
    return MasterKindList()->KindById(QStringLiteral("CSSZ_PVPOJ_2012L"));
}

PureRef<TKind> PvpojKind2011Instance()
{
    return MasterKindList()->KindById(QStringLiteral("CSSZ_PVPOJ_2011"));
}

PureRef<TKind> PvpojKind2010Instance()
{
    return MasterKindList()->KindById(QStringLiteral("CSSZ_PVPOJ_2010"));
}

PureRef<TKind> PvpojKind2009Instance()
{
    return MasterKindList()->KindById(QStringLiteral("CSSZ_PVPOJ_2009"));
}

void RegisterPvpojPages()
{
    // The guard keeps a second call from registering anything again. The period table names page
    // classes as text, such as "TPvpojBlank2023", so a new page named there needs its line here as
    // well.
    static const bool registered = [] {
        Q_INIT_RESOURCE(pvpoj);
        RegisterBlankClass<TPvpojBlank2016>();
        RegisterBlankClass<TPvpojBlank2015>();
        RegisterBlankClass<TPvpojBlank2013>();
        RegisterBlankClass<TPvpojBlank2012>();
        RegisterBlankClass<TPvpojBlank2012L>();
        RegisterBlankClass<TPvpojBlank2011>();
        RegisterBlankClass<TPvpojBlank2010>();
        RegisterBlankClass<TPvpojBlank2009>();
        RegisterBlankClass<TPvpojBlank2025>();
        RegisterBlankClass<TPvpojZamestnanciBlank2025>();
        RegisterBlankClass<TPvpojBlank2023>();
        RegisterBlankClass<TPvpojZamestnanciBlank2023>();
        RegisterBlankClass<TPvpojBlank2021>();
        RegisterBlankClass<TPvpojBlank2020>();
        RegisterBlankClass<TPvpojBlank2019>();
        return true;
    }();
    (void)registered;
}

void RegisterPvpojKinds()
{
    // RegisterPvpojPages has a guard of its own, so it does no harm if the pages were registered
    // alone beforehand.
    static const bool registered = [] {
        RegisterKindFamily(PvpojKindRows(), [](const TKindRow& row) { return PureNew<TPvpojKind>(row); });
        RegisterPvpojPages();
        return true;
    }();
    (void)registered;
}
