#include "tests/kinds/tax/silda/SildaTestKinds.h"

#include "foundation/xml/MsXml.h"

#include <map>

PureRef<TKindFactory> SildaTestKind(const QString& identifier)
{
    static std::map<QString, PureRef<TKindFactory>> kinds;
    PureRef<TKindFactory>& kind = kinds[identifier];
    if (!kind)
        for (const TKindRow& row : SildaKindRows())
            if (row.Id == identifier)
                kind = CreateRowKind(row);
    if (!kind)
        throw EPureError(QStringLiteral("No road-tax kind ") + identifier);
    return kind;
}

PureRef<TSildaDocument2022> NewSildaDocument()
{
    return PureNew<TSildaDocument2022>(SildaTestKind(Silda2022).get());
}

PureRef<TSildaDocument2022> LoadSildaDocument(const QString& records)
{
    TXmlDocument xml = GlobalMsXml().CreateDocument();
    if (!xml.LoadXml(QStringLiteral("<Pisemnost><DSLDP3>") + records + QStringLiteral("</DSLDP3></Pisemnost>")))
        throw EXmlParseError(QStringLiteral("The test records make no document: ") + records);
    PureRef<TSildaDocument2022> document = NewSildaDocument();
    document->LoadXml(xml);
    return document;
}

QString SildaVehicles(int count, const QString& attributes)
{
    QString records;
    for (int i = 0; i < count; ++i)
        records += QStringLiteral("<VetaO %1/>").arg(attributes);
    return records;
}

QString SildaValue(const TSildaDocument2022& document, const QString& path)
{
    const TXmlNode node = document.GetFormElement().SelectSingleNode(path);
    return node ? node.Text() : QStringLiteral("(none)");
}
