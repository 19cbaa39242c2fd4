/*
 * Defines the tax-bonus application as three kinds that share one form and differ in the years
 * they accept. A row carries the year range and the maker of its document; Recognise reads the
 * range back from the row, so the derived kinds need no recognition of their own. The Instance
 * functions find a kind only after RegisterBomesKinds has filled the master list.
 */
#include "kinds/tax/bomes/BomesKinds.h"

#include "filing/editor/attachments/TMfdsAttachmentTools.h"
#include "filing/kinds/TKindList.h"
#include "filing/kinds/TKindRow.h"
#include "formengine/BlankPageClasses.h"
#include "foundation/xml/MsXml.h"
#include "kinds/tax/bomes/TBomesBlank2014.h"
#include "kinds/tax/bomes/TBomesDocument2016.h"
#include "kinds/tax/bomes/TBomesBlank2016.h"

#include <array>
#include <limits>

namespace {

// Fills what the periods have in common; the maker of the document is still missing and comes from
// the overload below.
TKindRow BomesRow(const QString& id, const QString& period, const QString& manual, int firstYear, int lastYear)
{
    TKindRow row;
    row.Id = id;
    row.Family = TKindFamily::Bomes;
    row.Authority = TKindAuthority::Tax;
    row.Title = QStringLiteral("Žádost o chybějící měsíční daňový bonus");
    row.Period = period;
    row.ShortTitle = QStringLiteral("Žádost o měsíční bonus");
    row.Offered = true;
    row.Manual = manual;
    row.Recognition = TTaxRecognition{QStringLiteral("DPZMB1"), firstYear, lastYear,
                                      TKindRecognition::ThisFormOtherPeriod, TKindRecognition::ThisFormOtherPeriod};
    row.ToolsMaker = []() -> PureRef<YKindTools> { return PureNew<TMfdsAttachmentTools>(); };
    return row;
}

template <class TDocumentClass>
TKindRow BomesRow(const QString& id, const QString& period, const QString& manual, int firstYear, int lastYear)
{
    // Calls the plain function above: the template's argument cannot be deduced from the
    // parameters, so this is no recursion.
    TKindRow row = BomesRow(id, period, manual, firstYear, lastYear);
    row.DocumentMaker = [](TKindFactory* kind) -> PureRef<YDocument> { return PureNew<TDocumentClass>(kind); };
    return row;
}

} // namespace

// First settles whether the file is this form at all, then whether its year belongs to this row.
// For the row of 2012 to 2014, "2013" gives ThisKind and "2015" gives ThisFormOtherPeriod.
TKindRecognition TBomesKind2014::Recognise(const TXmlDocument& document)
{
    const TXmlNode header =
        XmlSelectNode(document.AsNode(), QStringLiteral("Pisemnost/DPZMB1/VetaD"), TXmlSelectMode::Find);
    if (!header || header.GetAttribute(QStringLiteral("k_uladis")) != u"DPZ" ||
        header.GetAttribute(QStringLiteral("dokument")) != u"MB1")
        return TKindRecognition::NotThisForm;
    // Relies on the row holding a TTaxRecognition, as BomesRow sets it; std::get throws for
    // another alternative.
    const auto& years = std::get<TTaxRecognition>(Row().Recognition);
    bool isNumber = false;
    const int year = header.GetAttribute(QStringLiteral("bonus_rok")).trimmed().toInt(&isNumber);
    // A missing or unreadable year also counts as another period, because the header has already
    // identified the form.
    return isNumber && year >= years.FirstYear && year <= years.LastYear ? TKindRecognition::ThisKind
                                                               : TKindRecognition::ThisFormOtherPeriod;
}

std::span<const TKindRow> BomesKindRows()
{
    // The ranges adjoin without overlapping, so a year from 2012 on matches exactly one row: 2014
    // the last, 2015 the middle and 2020 the first. Keep that when a period is added.
    static const std::array<TKindRow, 3> rows{
        BomesRow<TBomesDocument2016>(Bomes2016, QStringLiteral(" (od 2016)"), QStringLiteral("MfdsBomes2016.htm"), 2016,
                                     std::numeric_limits<int>::max()),
        BomesRow<TBomesDocument2015>(Bomes2015, QStringLiteral(" (za 2015)"), QStringLiteral("MfdsBomes2015.htm"), 2015,
                                     2015),
        BomesRow<TBomesDocument2014>(Bomes2014, QStringLiteral(" (od 2012 do 2014)"),
                                     QStringLiteral("MfdsBomes2014.htm"), 2012, 2014)};
    return rows;
}

PureRef<TKind> BomesKind2016Instance()
{
    return MasterKindList()->KindById(Bomes2016);
}

PureRef<TKind> BomesKind2015Instance()
{
    return MasterKindList()->KindById(Bomes2015);
}

PureRef<TKind> BomesKind2014Instance()
{
    return MasterKindList()->KindById(Bomes2014);
}

void RegisterBomesPages()
{
    static const bool registered = [] {
        Q_INIT_RESOURCE(bomes);
        RegisterBlankClass<TBomesBlank2016>();
        RegisterBlankClass<TBomesBlank2015>();
        RegisterBlankClass<TBomesBlank2014>();
        return true;
    }();
    (void)registered;
}

void RegisterBomesKinds()
{
    static const bool registered = [] {
        RegisterBomesPages();
        RegisterKindFamily(BomesKindRows(), [](const TKindRow& row) -> PureRef<TKindFactory> {
            if (row.Id == Bomes2016)
                return PureNew<TBomesKind2016>(row);
            if (row.Id == Bomes2015)
                return PureNew<TBomesKind2015>(row);
            // Every identifier not named above ends as the 2014 class, so a new row with a class
            // of its own needs a branch here.
            return PureNew<TBomesKind2014>(row);
        });
        return true;
    }();
    (void)registered;
}
