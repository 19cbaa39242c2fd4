#include "tests/kinds/tax/vies/ViesTestKinds.h"

#include "foundation/xml/MsXml.h"

#include <map>

PureRef<TKindFactory> ViesTestKind(const QString& identifier)
{
    static std::map<QString, PureRef<TKindFactory>> kinds;
    PureRef<TKindFactory>& kind = kinds[identifier];
    if (!kind)
        for (const TKindRow& row : ViesKindRows())
            if (row.Id == identifier)
                kind = PureNew<TViesKind>(row);
    if (!kind)
        throw EPureError(QStringLiteral("No recapitulative statement kind ") + identifier);
    return kind;
}

PureRef<TViesDocument> NewViesDocument(const QString& identifier)
{
    RegisterViesPages();
    return PureRef<TViesDocument>(ViesTestKind(identifier)->CreateDocument()->AsObject<TViesDocument>());
}

PureRef<TViesDocument> LoadViesDocument(const QString& records, const QString& identifier)
{
    TXmlDocument xml = GlobalMsXml().CreateDocument();
    if (!xml.LoadXml(QStringLiteral("<Pisemnost><DPHSHV>") + records + QStringLiteral("</DPHSHV></Pisemnost>")))
        throw EXmlParseError(QStringLiteral("The test records make no document: ") + records);
    PureRef<TViesDocument> document = NewViesDocument(identifier);
    document->LoadXml(xml);
    return document;
}

QString ViesLines(int count, const QString& attributes)
{
    QString records;
    for (int i = 0; i < count; ++i)
        records += QStringLiteral("<VetaR %1/>").arg(attributes);
    return records;
}

QStringList ViesLineValues(const TViesDocument& document, const QString& attribute)
{
    QStringList values;
    for (const TXmlNode& line : document.GetFormElement().SelectNodes(QStringLiteral("VetaR")))
        values << line.GetAttribute(attribute);
    return values;
}

QString ViesHeaderValue(const TViesDocument& document, const QString& attribute)
{
    const TXmlNode node = document.GetFormElement().SelectSingleNode(QStringLiteral("VetaD/@") + attribute);
    return node ? node.Text() : QStringLiteral("(none)");
}
