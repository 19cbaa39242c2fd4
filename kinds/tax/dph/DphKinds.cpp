/*
 * Describes the kinds of the VAT return as constant rows and turns a row into a factory on demand.
 * A row joins the identifier, the rule that recognises a file by form code and year, the document
 * class and the manual. RegisterDphKinds registers the pages and then the family, which gets its
 * rows from DphKindRows and its factories from DphKind. The Instance functions go through the same
 * DphKind, whose map keeps one factory for each identifier, so both ways lead to the same object.
 */
#include "kinds/tax/dph/DphKinds.h"

#include "filing/editor/attachments/TMfdsAttachmentTools.h"
#include "formengine/BlankPageClasses.h"
#include "kinds/tax/common/TaxInteger.h"
#include "kinds/tax/dph/TDphBlank2005.h"
#include "kinds/tax/dph/TDphBlank2010.h"
#include "kinds/tax/dph/TDphBlank2011.h"
#include "kinds/tax/dph/TDphBlank2013.h"
#include "kinds/tax/dph/TDphBlank2022.h"
#include "kinds/tax/dph/TDphBlank2025.h"
#include "kinds/tax/dph/TDphDocument2011.h"
#include "kinds/tax/dph/TDphDocument2013.h"
#include "kinds/tax/dph/TDphDocument2022.h"
#include "kinds/tax/dph/TDphDocument2025.h"
#include "kinds/tax/dph/TDphPastDocument.h"

#include <limits>
#include <map>

namespace {

const QString Form = QStringLiteral("DPHDP3");

template <class TDocumentClass>
PureRef<YDocument> MakeDocument(TKindFactory* kind)
{
    return PureNew<TDocumentClass>(kind);
}

PureRef<YKindTools> MakeAttachmentTools()
{
    return PureNew<TMfdsAttachmentTools>();
}

// Sets what the VAT kinds share and takes the rest from the arguments. Attachment tools are the
// default; versions 14 to 16 pass nullptr, and the row then keeps ToolsMaker as constructed.
TKindRow DphRow(const char* id, const char* period, TKindRecognitionRule recognition, bool offered,
               const char* manual, PureRef<YDocument> (*documentMaker)(TKindFactory*),
               PureRef<YKindTools> (*toolsMaker)() = MakeAttachmentTools)
{
    TKindRow row;
    row.Id = QString::fromLatin1(id);
    row.Family = TKindFamily::Dph;
    row.Authority = TKindAuthority::Tax;
    row.Title = QStringLiteral("Přiznání k DPH");
    row.ShortTitle = row.Title;
    row.Period = QString::fromUtf8(period);
    row.Offered = offered;
    row.Manual = QLatin1String(manual);
    row.Recognition = std::move(recognition);
    row.DocumentMaker = documentMaker;
    if (toolsMaker)
        row.ToolsMaker = toolsMaker;
    return row;
}

// A year that converts but is not the row's belongs to another kind (1);
// only an unreadable year leaves the period open (2).
TTaxRecognition Years(int first, int last)
{
    // Both limits count: with Years(2021, 2023) a file of 2024 is not this form for that row and
    // is left to the row of 2024.
    return {Form, first, last, TKindRecognition::NotThisForm, TKindRecognition::ThisFormOtherPeriod};
}

constexpr int AnyYear = std::numeric_limits<int>::max();

// Version 14 is the only kind of its form: every year is its own, even one
// that cannot be read.
TTaxRecognition AnyYearOf(const char* form)
{
    return {QLatin1String(form), std::numeric_limits<int>::min(), AnyYear, TKindRecognition::ThisKind,
            TKindRecognition::ThisKind};
}

// The stored year of versions 15 and 16 is read as it stands: a blank behind
// the digits makes it no year (2), one before them does not.
TTaxRecognition UntrimmedYearsFrom(int first)
{
    // Unlike in Years, a year before the first gives ThisFormOtherPeriod: a file of 2009 is still
    // of this form for the row of 2010.
    TTaxRecognition rule{QStringLiteral("DPHDP2"), first, AnyYear, TKindRecognition::ThisFormOtherPeriod,
                         TKindRecognition::ThisFormOtherPeriod};
    rule.ReadYear = ReadTaxInteger;
    // Trimming would take the blank from "2010 " before ReadTaxInteger sees it, and the text would
    // count as a year.
    rule.TrimYear = false;
    return rule;
}

// Version 15 knows its year only as the exact text "2009".
TTaxRecognition ExactYear2009()
{
    // Shares the form code and the untrimmed reading with version 16. The exact text is narrower
    // than the number: " 2009" reads as 2009 but does not equal it.
    TTaxRecognition rule = UntrimmedYearsFrom(2009);
    rule.ExactYear = QStringLiteral("2009");
    return rule;
}

TTaxRecognition TrimmedYears(int first, int last)
{
    TTaxRecognition rule = Years(first, last);
    rule.ReadYear = ReadTaxInteger;
    return rule;
}

// Each of these has to match the Id of a row in Rows letter by letter; RowOf throws for any other
// text, and only when the kind is asked for.
const QString Id2026B = QStringLiteral("MFDS_DPH_2026B");
const QString Id2026 = QStringLiteral("MFDS_DPH_2026");
const QString Id2025 = QStringLiteral("MFDS_DPH_2025");
const QString Id2024 = QStringLiteral("MFDS_DPH_2024");
const QString Id2022 = QStringLiteral("MFDS_DPH_2022");
const QString Id2021 = QStringLiteral("MFDS_DPH_2021");
const QString Id2019 = QStringLiteral("MFDS_DPH_2019");
const QString Id2016 = QStringLiteral("MFDS_DPH_2016");
const QString Id2015 = QStringLiteral("MFDS_DPH_2015");
const QString Id2013 = QStringLiteral("MFDS_DPH_2013");
const QString Id2011B = QStringLiteral("MFDS_DPH_2011B");
const QString Id2011 = QStringLiteral("MFDS_DPH_2011");
const QString Id2010 = QStringLiteral("MFDS_DPH_2010");
const QString Id2009 = QStringLiteral("MFDS_DPH_2009");
const QString Id2005 = QStringLiteral("MFDS_DPH");

// The year spans of the DPHDP3 rows join without gap or overlap from 2011 on, so a readable year
// matches at most one of them. A new row has to take its years from a neighbour, and a second row
// for the same years gets TNeverRecognised, as those of 2025, 2021 and 2011 have. The vector does
// not change once built, so references and spans to it stay valid.
const std::vector<TKindRow>& Rows()
{
    static const std::vector<TKindRow> rows{
        DphRow("MFDS_DPH_2026B", " (vzor 26 / od 2026)", Years(2026, std::numeric_limits<int>::max()), true,
               "MfdsDph2025.htm", MakeDocument<TDphDocument2025>),
        DphRow("MFDS_DPH_2026", " (vzor 25b / za 2025)", Years(2025, 2025), true, "MfdsDph2025.htm",
               MakeDocument<TDphDocument2025>),
        // Vzor 25 files carry the year 2025 as well: only "meta_KindId"
        // reopens one as this kind, so they go to vzor 25b otherwise.
        DphRow("MFDS_DPH_2025", " (vzor 25 / od 1.2025 do 11.2025)", TNeverRecognised{}, false, "MfdsDph2025.htm",
               MakeDocument<TDphDocument2025>),
        DphRow("MFDS_DPH_2024", " (vzor 24 / za 2024)", Years(2024, 2024), true, "MfdsDph2024.htm",
               MakeDocument<TDphDocument2022>),
        DphRow("MFDS_DPH_2022", " (vzor 23 / od 10.2021 do 12.2023)", Years(2021, 2023), true, "MfdsDph2022.htm",
               MakeDocument<TDphDocument2022>),
        // Vzor 22 files carry the years of vzor 23: only "meta_KindId"
        // reopens one as this kind.
        DphRow("MFDS_DPH_2021", " (vzor 22 / od 1.2021 do 9.2021)", TNeverRecognised{}, true, "MfdsDph2021.htm",
               MakeDocument<TDphDocument2019>),
        DphRow("MFDS_DPH_2019", " (vzor 21 / od 4.2019 do 12.2020)", Years(2019, 2020), true, "MfdsDph2019.htm",
               MakeDocument<TDphDocument2019>),
        DphRow("MFDS_DPH_2016", " (vzor 20 / od 2016 do 3.2019)", Years(2016, 2018), true, "MfdsDph2016.htm",
               MakeDocument<TDphDocument2016>),
        DphRow("MFDS_DPH_2015", " (vzor 19 / za 2015)", Years(2015, 2015), true, "MfdsDph2015.htm",
               MakeDocument<TDphDocument2015>),
        DphRow("MFDS_DPH_2013", " (vzor 18 / od 2013 do 2014)", Years(2013, 2014), true, "MfdsDph2013.htm",
               MakeDocument<TDphDocument2013>),
        DphRow("MFDS_DPH_2011B", " (vzor 17 / od 2011 do 2012)", TrimmedYears(2011, 2012), true, "MfdsDph2011.htm",
               MakeDocument<TDphDocument2011>),
        // The same form before the offices merged: its files carry the same
        // years, so only "meta_KindId" reopens one as this kind.
        DphRow("MFDS_DPH_2011", " (vzor 17 / od 2011 do 2012)", TNeverRecognised{}, false, "MfdsDph2011.htm",
               MakeDocument<TDphDocument2011>),
        DphRow("MFDS_DPH_2010", " (vzor 16 / za 2010)", UntrimmedYearsFrom(2010), true, "MfdsDph2010.htm",
               MakeDocument<TDphDocument2010>, nullptr),
        DphRow("MFDS_DPH_2009", " (vzor 15 / za 2009)", ExactYear2009(), true, "MfdsDph2009.htm",
               MakeDocument<TDphDocument2009>, nullptr),
        DphRow("MFDS_DPH", " (vzor 14 / do 2008)", AnyYearOf("DPHDP1"), true, "MfdsDph2005.htm",
               MakeDocument<TDphDocument2005>, nullptr),
    };
    return rows;
}

const TKindRow& RowOf(const QString& identifier)
{
    for (const TKindRow& row : Rows())
        if (row.Id == identifier)
            return row;
    throw EPureError(PureFormat(QStringLiteral("The VAT return has no kind \"%s\"."), identifier));
}

PureRef<TKindFactory> DphKind(const QString& identifier)
{
    static std::map<QString, PureRef<TKindFactory>> kinds;
    // operator[] adds an empty entry for a new identifier. When RowOf throws, the entry stays
    // empty and the next call tries again. References into a std::map survive later insertions.
    PureRef<TKindFactory>& kind = kinds[identifier];
    if (!kind)
        kind = CreateRowKind(RowOf(identifier));
    return kind;
}

} // namespace

std::span<const TKindRow> DphKindRows()
{
    return Rows();
}

void RegisterDphKinds()
{
    // The static's initialiser runs once, however often the function is called; if it throws, the
    // next call runs it again.
    static const bool registered = [] {
        RegisterDphPages();
        RegisterKindFamily(DphKindRows(), [](const TKindRow& row) { return DphKind(row.Id); });
        return true;
    }();
    (void)registered;
}

void RegisterDphPages()
{
    static const bool registered = [] {
        // Q_INIT_RESOURCE has to be used outside any namespace, so this function cannot move into
        // the unnamed one above. It is needed where resources come from a static library, whose
        // own initialiser the linker may drop.
        Q_INIT_RESOURCE(dph);
        RegisterBlankClass<TDphBlank2025>();
        RegisterBlankClass<TDphBlank2022>();
        RegisterBlankClass<TDphBlank2019>();
        RegisterBlankClass<TDphBlank2016>();
        RegisterBlankClass<TDphBlank2013>();
        RegisterBlankClass<TDphBlank2015>();
        RegisterBlankClass<TDphBlank2011>();
        RegisterBlankClass<TDphBlank2010>();
        RegisterBlankClass<TDphBlank2009>();
        RegisterBlankClass<TDphBlank2005>();
        return true;
    }();
    (void)registered;
}

// This function and those below build their factory on the first call and register nothing; the
// pages still need RegisterDphPages.
PureRef<TKindFactory> DphKind2026BInstance()
{
    return DphKind(Id2026B);
}

PureRef<TKindFactory> DphKind2026Instance()
{
    return DphKind(Id2026);
}

PureRef<TKindFactory> DphKind2025Instance()
{
    return DphKind(Id2025);
}

PureRef<TKindFactory> DphKind2024Instance()
{
    return DphKind(Id2024);
}

PureRef<TKindFactory> DphKind2022Instance()
{
    return DphKind(Id2022);
}

PureRef<TKindFactory> DphKind2021Instance()
{
    return DphKind(Id2021);
}

PureRef<TKindFactory> DphKind2019Instance()
{
    return DphKind(Id2019);
}

PureRef<TKindFactory> DphKind2016Instance()
{
    return DphKind(Id2016);
}

PureRef<TKindFactory> DphKind2015Instance()
{
    return DphKind(Id2015);
}

PureRef<TKindFactory> DphKind2013Instance()
{
    return DphKind(Id2013);
}

PureRef<TKindFactory> DphKind2011BInstance()
{
    return DphKind(Id2011B);
}

// Differs from the kind of 2011B by its row only: not offered and never recognised, with the same
// document class and manual.
PureRef<TKindFactory> DphKind2011Instance()
{
    return DphKind(Id2011);
}

PureRef<TKindFactory> DphKind2010Instance()
{
    return DphKind(Id2010);
}

PureRef<TKindFactory> DphKind2009Instance()
{
    return DphKind(Id2009);
}

// Its identifier, "MFDS_DPH", begins all the others, so identifiers have to be compared whole, as
// RowOf does.
PureRef<TKindFactory> DphKind2005Instance()
{
    return DphKind(Id2005);
}
