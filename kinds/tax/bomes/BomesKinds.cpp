#include "kinds/tax/bomes/BomesKinds.h"

#include "filing/editor/attachments/TMfdsAttachmentTools.h"
#include "filing/kinds/TKindList.h"
#include "filing/kinds/TKindRow.h"
#include "formengine/BlankPageClasses.h"
#include "foundation/xml/MsXml.h"
#include "kinds/tax/bomes/TBomesBlank2014.h"
#include "kinds/tax/bomes/TBomesDocument2014.h"

#include <array>

namespace {

constexpr int FirstYear = 2012;
constexpr int LastYear = 2014;

TKindRow BomesRow()
{
    TKindRow row;
    row.Id = Bomes2014;
    row.Family = TKindFamily::Bomes;
    row.Authority = TKindAuthority::Tax;
    row.Title = QStringLiteral("Žádost o chybějící měsíční daňový bonus");
    row.Period = QStringLiteral(" (od 2012 do 2014)");
    row.ShortTitle = QStringLiteral("Žádost o měsíční bonus");
    row.Offered = true;
    row.Manual = QStringLiteral("MfdsBomes2014.htm");
    row.Recognition = TTaxRecognition{QStringLiteral("DPZMB1"), FirstYear, LastYear,
                                      TKindRecognition::ThisFormOtherPeriod, TKindRecognition::ThisFormOtherPeriod};
    row.DocumentMaker = [](TKindFactory* kind) -> PureRef<YDocument> { return PureNew<TBomesDocument2014>(kind); };
    row.ToolsMaker = []() -> PureRef<YKindTools> { return PureNew<TMfdsAttachmentTools>(); };
    return row;
}

} // namespace

TKindRecognition TBomesKind2014::Recognise(const TXmlDocument& document)
{
    const TXmlNode header =
        XmlSelectNode(document.AsNode(), QStringLiteral("Pisemnost/DPZMB1/VetaD"), TXmlSelectMode::Find);
    if (!header || header.GetAttribute(QStringLiteral("k_uladis")) != u"DPZ" ||
        header.GetAttribute(QStringLiteral("dokument")) != u"MB1")
        return TKindRecognition::NotThisForm;
    bool isNumber = false;
    const int year = header.GetAttribute(QStringLiteral("bonus_rok")).trimmed().toInt(&isNumber);
    return isNumber && year >= FirstYear && year <= LastYear ? TKindRecognition::ThisKind
                                                             : TKindRecognition::ThisFormOtherPeriod;
}

std::span<const TKindRow> BomesKindRows()
{
    static const std::array<TKindRow, 1> rows{BomesRow()};
    return rows;
}

PureRef<TKind> BomesKind2014Instance()
{
    return MasterKindList()->KindById(Bomes2014);
}

void RegisterBomesKinds()
{
    static const bool registered = [] {
        Q_INIT_RESOURCE(bomes);
        RegisterKindFamily(BomesKindRows(), [](const TKindRow& row) { return PureNew<TBomesKind2014>(row); });
        RegisterBlankClass<TBomesBlank2014>();
        return true;
    }();
    (void)registered;
}
