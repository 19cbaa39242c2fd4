/*
 * Makes statements for the tests from a few XML records. LoadKohlaDocument wraps the records in
 * the form's root elements and loads them into a document of the requested kind, which comes from
 * a cache filled on first use. Unknown kinds and malformed records throw.
 */
#include "tests/kinds/tax/kohla/KohlaTestKinds.h"

#include "filing/kinds/TKindRow.h"
#include "kinds/tax/kohla/KohlaKinds.h"

#include <map>

PureRef<TKindFactory> KohlaTestKind(const QString& identifier)
{
    // Documents of one kind share a factory, and the map holds it until the program ends. An
    // unknown identifier leaves an empty entry, so asking again searches again and throws again.
    static std::map<QString, PureRef<TKindFactory>> kinds;
    PureRef<TKindFactory>& kind = kinds[identifier];
    if (!kind)
        for (const TKindRow& row : KohlaKindRows())
            if (row.Id == identifier)
                kind = CreateRowKind(row);
    if (!kind)
        throw EPureError(QStringLiteral("No control statement kind is ") + identifier);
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
