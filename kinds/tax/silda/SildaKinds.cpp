/*
 * Describes the four periods of the road-tax return as rows of the kind list and registers them
 * with their page classes. Each row joins the texts and the recognition rule of a period with
 * makers for its document and its tools. RegisterSildaKinds has to run before the instance
 * functions, which look the kinds up in the master list by identifier. The pages can also be
 * registered alone.
 */
#include "kinds/tax/silda/SildaKinds.h"

#include "filing/kinds/TKindList.h"
#include "formengine/BlankPageClasses.h"
#include "kinds/tax/silda/TSildaDocument2015.h"
#include "kinds/tax/silda/TSildaFileAttachmentsBlank2015.h"
#include "kinds/tax/silda/TSildaFileAttachmentsBlank2021.h"
#include "kinds/tax/silda/TSildaFileAttachmentsBlank2022.h"
#include "kinds/tax/silda/TSildaHeaderBlank2015.h"
#include "kinds/tax/silda/TSildaHeaderBlank2021.h"
#include "kinds/tax/silda/TSildaHeaderBlank2022.h"
#include "kinds/tax/silda/TSildaSummaryBlank2015.h"
#include "kinds/tax/silda/TSildaSummaryBlank2021.h"
#include "kinds/tax/silda/TSildaSummaryBlank2022.h"
#include "kinds/tax/silda/TSildaVozidlaBlank2021.h"
#include "kinds/tax/silda/TSildaVozidlaBlank2022.h"
#include "kinds/tax/silda/TSildaDocument2022.h"
#include "kinds/tax/silda/TSildaTools2022.h"

#include <array>
#include <limits>

namespace {

// The largest int serves as an open upper end of a range of years.
constexpr int AnyYear = std::numeric_limits<int>::max();

// Fills what the four rows have in common; the makers are left to Row, which knows the document
// class.
TKindRow SildaRow(const QString& id, const QString& period, const QString& manual, const TTaxRecognition& recognition)
{
    TKindRow row;
    row.Id = id;
    row.Family = TKindFamily::Silda;
    row.Authority = TKindAuthority::Tax;
    row.Title = QStringLiteral("Přiznání k dani silniční");
    row.Period = period;
    row.ShortTitle = row.Title;
    row.Offered = true;
    row.Manual = manual;
    row.Recognition = recognition;
    return row;
}

// The versions 2 and 3 are one period each: their year is never asked.
TTaxRecognition WholeVersion(const QString& form)
{
    // The range runs from the smallest to the largest int, so no year falls outside it and the
    // form name alone decides.
    return {form, std::numeric_limits<int>::min(), AnyYear, TKindRecognition::ThisKind, TKindRecognition::ThisKind};
}

// Two kinds share this form name, so their ranges must not overlap: 2015 falls only into 2015 to
// 2015, and 2018 only into the range that starts at 2016.
TTaxRecognition Dsldp1Years(int first, int last)
{
    return {QStringLiteral("DSLDP1"), first, last, TKindRecognition::ThisFormOtherPeriod,
            TKindRecognition::ThisFormOtherPeriod};
}

// The line commands and attachments of every period are those of 2022.
template <class TDocumentClass>
TKindRow Row(const QString& id, const QString& period, const QString& manual, const TTaxRecognition& recognition)
{
    TKindRow row = SildaRow(id, period, manual, recognition);
    // The lambda captures nothing; the document class is fixed by the template argument and the
    // kind arrives with the call.
    row.DocumentMaker = [](TKindFactory* kind) -> PureRef<YDocument> { return PureNew<TDocumentClass>(kind); };
    row.ToolsMaker = []() -> PureRef<YKindTools> { return PureNew<TSildaTools2022>(); };
    return row;
}

// The array is static because SildaKindRows hands out a span of it, which owns nothing and must
// not outlive the rows.
const std::array<TKindRow, 4>& Rows()
{
    static const std::array<TKindRow, 4> rows{
        Row<TSildaDocument2022>(Silda2022, QStringLiteral(" (od 2022)"), QStringLiteral("MfdsSilda2022.htm"),
                                WholeVersion(QStringLiteral("DSLDP3"))),
        Row<TSildaDocument2021>(Silda2021, QStringLiteral(" (za 2021)"), QStringLiteral("MfdsSilda2021.htm"),
                                WholeVersion(QStringLiteral("DSLDP2"))),
        Row<TSildaDocument2015>(Silda2016, QStringLiteral(" (od 2016 do 2020)"), QStringLiteral("MfdsSilda2016.htm"),
                                Dsldp1Years(2016, AnyYear)),
        Row<TSildaDocument2015>(Silda2015, QStringLiteral(" (za 2015)"), QStringLiteral("MfdsSilda2015.htm"),
                                Dsldp1Years(2015, 2015)),
    };
    return rows;
}

} // namespace

std::span<const TKindRow> SildaKindRows()
{
    return Rows();
}

// Looks the kind up at each call instead of keeping it, so the result follows what the master list
// holds under the identifier.
PureRef<TKind> SildaKind2022Instance()
{
    return MasterKindList()->KindById(Silda2022);
}

PureRef<TKind> SildaKind2021Instance()
{
    return MasterKindList()->KindById(Silda2021);
}

PureRef<TKind> SildaKind2016Instance()
{
    return MasterKindList()->KindById(Silda2016);
}

PureRef<TKind> SildaKind2015Instance()
{
    return MasterKindList()->KindById(Silda2015);
}

// The static's initialiser runs once, even with calls from several threads, so repeated calls
// register nothing twice.
void RegisterSildaPages()
{
    static const bool registered = [] {
        // Qt requires this macro to be used outside any namespace, so the function cannot move
        // into the unnamed one above.
        Q_INIT_RESOURCE(silda);
        RegisterBlankClass<TSildaHeaderBlank2022>();
        RegisterBlankClass<TSildaVozidlaBlank2022>();
        RegisterBlankClass<TSildaSummaryBlank2022>();
        RegisterBlankClass<TSildaFileAttachmentsBlank2022>();
        RegisterBlankClass<TSildaHeaderBlank2021>();
        RegisterBlankClass<TSildaVozidlaBlank2021>();
        RegisterBlankClass<TSildaSummaryBlank2021>();
        RegisterBlankClass<TSildaFileAttachmentsBlank2021>();
        RegisterBlankClass<TSildaHeaderBlank2015>();
        // The kinds 2015 and 2016 share their other page classes, but each has its own vehicle
        // page.
        RegisterBlankClass<TSildaVozidlaBlank2016>();
        RegisterBlankClass<TSildaVozidlaBlank2015>();
        RegisterBlankClass<TSildaSummaryBlank2015>();
        RegisterBlankClass<TSildaFileAttachmentsBlank2015>();
        return true;
    }();
    (void)registered;
}

// Safe to repeat: the work sits in a static's initialiser. The page registration has its own such
// guard, so it does not matter whether RegisterSildaPages was called earlier.
void RegisterSildaKinds()
{
    static const bool registered = [] {
        RegisterKindFamily(SildaKindRows());
        RegisterSildaPages();
        return true;
    }();
    (void)registered;
}
