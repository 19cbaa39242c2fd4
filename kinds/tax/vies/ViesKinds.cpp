/*
 * Describes the periods of the statement as kind rows and registers them together with their page
 * classes. A row carries the titles, the rule that recognises a file and the makers of the
 * document and its tools. MakeViesKind turns a row into a kind object, whose CreateResponse makes
 * the reader of the authority's answers. RegisterViesKinds has to run before the Instance
 * functions can find this family's kinds in the master list.
 */
#include "kinds/tax/vies/ViesKinds.h"

#include "filing/kinds/TKindList.h"
#include "formengine/BlankPageClasses.h"
#include "kinds/tax/common/TaxInteger.h"
#include "kinds/tax/vies/TViesDocument.h"
#include "kinds/tax/vies/TViesDocument2015.h"
#include "kinds/tax/vies/TViesDocument2020.h"
#include "kinds/tax/vies/TViesHeaderBlank2015.h"
#include "kinds/tax/vies/TViesHeaderBlank2005.h"
#include "kinds/tax/vies/TViesHeaderBlank2010.h"
#include "kinds/tax/vies/TViesLinesBlank.h"
#include "kinds/tax/vies/TViesLinesBlank2015.h"
#include "kinds/tax/vies/TViesOddilBlanks2020.h"
#include "kinds/tax/vies/TViesResponse.h"
#include "kinds/tax/vies/TViesSubjektBlank2020.h"
#include "kinds/tax/vies/TViesTools.h"
#include "kinds/tax/vies/TViesTools2015.h"
#include "kinds/tax/vies/TViesTools2020.h"

#include <array>
#include <limits>

namespace {

// Fills in what the rows of all periods have in common. The makers stay unset, and each caller
// must add both before the row is used.
TKindRow ViesBaseRow(const QString& id, const QString& period, const QString& manual, bool offered,
                     const TKindRecognitionRule& recognition)
{
    TKindRow row;
    row.Id = id;
    row.Family = TKindFamily::Vies;
    row.Authority = TKindAuthority::Tax;
    row.Title = QStringLiteral("Souhrnné hlášení k DPH");
    row.Period = period;
    row.ShortTitle = row.Title;
    row.Offered = offered;
    row.Manual = manual;
    row.Recognition = recognition;
    return row;
}

// The rows up to 2014 share the document, the lines page and the tools, and differ in the header
// page given as THeader.
template <class THeader>
TKindRow ViesRow(const QString& id, const QString& period, const QString& manual, bool offered,
                 const TKindRecognitionRule& recognition)
{
    TKindRow row = ViesBaseRow(id, period, manual, offered, recognition);
    // The page classes are handed over as class references, so the document can create its pages
    // later without knowing their types.
    row.DocumentMaker = [](TKindFactory* kind) -> PureRef<YDocument> {
        return PureNew<TViesDocument>(kind, PureClassOf<THeader>(), PureClassOf<TViesLinesBlank>());
    };
    row.ToolsMaker = []() -> PureRef<YKindTools> { return PureNew<TViesTools>(); };
    return row;
}

// The statement's year is read as it stands: " 2010" is a year, "2010 " none.
TTaxRecognition Years(int first, int last)
{
    // The last value turns trimming off; the rows from 2015 pass true there and accept "2010 "
    // with its blank as a number too.
    return {QStringLiteral("DPHSHV"), first, last, TKindRecognition::ThisFormOtherPeriod,
            TKindRecognition::ThisFormOtherPeriod, ReadTaxInteger, false};
}

TKindRow ViesRow2020()
{
    // The year is read trimmed, as the tax kinds from 2015 read it.
    TKindRow row = ViesBaseRow(Vies2020, QStringLiteral(" (od 2020)"), QStringLiteral("MfdsVies2020.htm"), true,
                               TTaxRecognition{QStringLiteral("DPHSHV"), 2020, std::numeric_limits<int>::max(),
                                               TKindRecognition::ThisFormOtherPeriod,
                                               TKindRecognition::ThisFormOtherPeriod, ReadTaxInteger, true});
    // The class of the document fixes its pages here, so unlike ViesRow no page classes are
    // passed.
    row.DocumentMaker = [](TKindFactory* kind) -> PureRef<YDocument> { return PureNew<TViesDocument2020>(kind); };
    row.ToolsMaker = []() -> PureRef<YKindTools> { return PureNew<TViesTools2020>(); };
    return row;
}

// The years of 2015 to 2019 are read trimmed, as from 2020; the authority's
// answers name lines as in the older statements.
TKindRow ViesRow2015()
{
    TKindRow row = ViesBaseRow(Vies2015, QStringLiteral(" (od 2015 do 2019)"), QStringLiteral("MfdsVies2015.htm"), true,
                               TTaxRecognition{QStringLiteral("DPHSHV"), 2015, 2019,
                                               TKindRecognition::ThisFormOtherPeriod,
                                               TKindRecognition::ThisFormOtherPeriod, ReadTaxInteger, true});
    row.DocumentMaker = [](TKindFactory* kind) -> PureRef<YDocument> { return PureNew<TViesDocument2015>(kind); };
    row.ToolsMaker = []() -> PureRef<YKindTools> { return PureNew<TViesTools2015>(); };
    return row;
}

} // namespace

// Serves every period before 2020, because MakeViesKind gives them all this class.
PureRef<YReceivedData> TViesKind::CreateResponse()
{
    return PureNew<TViesResponse>();
}

PureRef<YReceivedData> TViesKind2020::CreateResponse()
{
    return PureNew<TViesResponse2020>();
}

std::span<const TKindRow> ViesKindRows()
{
    // The recognised years run up to 2009, from 2010 to 2014, from 2015 to 2019 and from 2020 on,
    // without gap or overlap, so moving one bound means moving its neighbour. Vies2010 has the
    // same pages as Vies2010B but is neither offered nor recognised. The array is static because
    // the returned span and the references from ViesKindRow point into it.
    static const std::array<TKindRow, 5> rows{
        ViesRow2020(),
        ViesRow2015(),
        ViesRow<TViesHeaderBlank2010>(Vies2010B, QStringLiteral(" (od 2010 do 2014)"), QStringLiteral("MfdsVies2010.htm"),
                                      true, Years(2010, 2014)),
        ViesRow<TViesHeaderBlank2010>(Vies2010, QStringLiteral(" (od 2010 do 2013)"), QStringLiteral("MfdsVies2010.htm"),
                                      false, TNeverRecognised{}),
        ViesRow<TViesHeaderBlank2005>(Vies2005, QStringLiteral(" (od 2004 do 2009)"), QStringLiteral("MfdsVies2005.htm"),
                                      true, Years(std::numeric_limits<int>::min(), 2009)),
    };
    return rows;
}

PureRef<TKindFactory> MakeViesKind(const TKindRow& row)
{
    // Only the identifier of 2020 is tested; a row with any other identifier becomes a TViesKind.
    if (row.Id == Vies2020)
        return PureNew<TViesKind2020>(row);
    return PureNew<TViesKind>(row);
}

const TKindRow& ViesKindRow(const QString& identifier)
{
    // The comparison is exact, including case, and the reference returned stays valid because the
    // rows are static.
    for (const TKindRow& row : ViesKindRows())
        if (row.Id == identifier)
            return row;
    throw EPureError(QStringLiteral("No recapitulative statement kind ") + identifier);
}

PureRef<TKind> ViesKind2020Instance()
{
    // Asks the master list for whatever kind it holds under the identifier, which need not come
    // from this family if another was registered there.
    return MasterKindList()->KindById(Vies2020);
}

PureRef<TKind> ViesKind2015Instance()
{
    return MasterKindList()->KindById(Vies2015);
}

PureRef<TKind> ViesKind2005Instance()
{
    return MasterKindList()->KindById(Vies2005);
}

PureRef<TKind> ViesKind2010Instance()
{
    return MasterKindList()->KindById(Vies2010);
}

PureRef<TKind> ViesKind2010BInstance()
{
    return MasterKindList()->KindById(Vies2010B);
}

void RegisterViesPages()
{
    // The lambda runs while the static is initialised, so its body is done once however often the
    // function is called, and a second thread waits for it to finish.
    static const bool registered = [] {
        // Resources in a static library can be dropped by the linker unless they are named like
        // this, and the pages would then lack their layouts.
        Q_INIT_RESOURCE(vies);
        RegisterBlankClass<TViesHeaderBlank2010>();
        RegisterBlankClass<TViesHeaderBlank2005>();
        RegisterBlankClass<TViesLinesBlank>();
        RegisterBlankClass<TViesSubjektBlank2020>();
        RegisterBlankClass<TViesOddilBBlank2020>();
        RegisterBlankClass<TViesOddilCBlank2020>();
        RegisterBlankClass<TViesHeaderBlank2015>();
        RegisterBlankClass<TViesLinesBlank2015>();
        return true;
    }();
    (void)registered;
}

void RegisterViesKinds()
{
    static const bool registered = [] {
        // The page classes come first, so they are known before any kind that makes a document
        // with them. If the pages were registered earlier on their own, this call does nothing.
        RegisterViesPages();
        RegisterKindFamily(ViesKindRows(), &MakeViesKind);
        return true;
    }();
    (void)registered;
}
