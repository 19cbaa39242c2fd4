#include "tests/kinds/tax/kohla/KohlaTestKinds.h"

#include "filing/kinds/TKindRow.h"

#include <map>

namespace {

TKindRow KohlaRow(const QString& identifier)
{
    const bool later = identifier == Kohla2024;
    TKindRow row;
    row.Id = identifier;
    row.Family = TKindFamily::Kohla;
    row.Authority = TKindAuthority::Tax;
    row.Title = QStringLiteral("Kontrolní hlášení DPH");
    row.Period = later ? QStringLiteral(" (od 2024)") : QStringLiteral(" (od 2016 do 2023)");
    row.ShortTitle = QStringLiteral("Kontrolní hlášení");
    row.Recognition = TTaxRecognition{QStringLiteral("DPHKH1"), later ? 2024 : 2016, later ? 9999 : 2023,
                                      TKindRecognition::ThisFormOtherPeriod, TKindRecognition::ThisFormOtherPeriod};
    row.DocumentMaker = [](TKindFactory* kind) -> PureRef<YDocument> { return PureNew<TKohlaDocument2016>(kind); };
    return row;
}

} // namespace

PureRef<TKindFactory> KohlaTestKind(const QString& identifier)
{
    static std::map<QString, PureRef<TKindFactory>> kinds;
    PureRef<TKindFactory>& kind = kinds[identifier];
    if (!kind)
        kind = CreateRowKind(KohlaRow(identifier));
    return kind;
}

PureRef<TKohlaDocument2016> NewKohlaDocument(const QString& identifier)
{
    return PureNew<TKohlaDocument2016>(KohlaTestKind(identifier).get());
}

PureRef<TKohlaDocument2016> LoadKohlaDocument(const QString& records, const QString& identifier)
{
    TXmlDocument xml = GlobalMsXml().CreateDocument();
    if (!xml.LoadXml(QStringLiteral("<Pisemnost><DPHKH1>") + records + QStringLiteral("</DPHKH1></Pisemnost>")))
        throw EXmlParseError(QStringLiteral("The test records make no document: ") + records);
    PureRef<TKohlaDocument2016> document = NewKohlaDocument(identifier);
    document->LoadXml(xml);
    return document;
}

QString FormValue(TKohlaDocument2016& document, const QString& path)
{
    const TXmlNode node = document.GetFormElement().SelectSingleNode(path);
    return node ? node.Text() : QStringLiteral("(none)");
}
