/*
 * Supplies the extract tests with kinds, documents and record XML. EvdTestKind turns a row into a
 * kind, NewEvdDocument makes a document from it, and LoadEvdDocument fills one with records, which
 * EvdLines can generate.
 */
#include "tests/kinds/tax/evd/EvdTestKinds.h"

#include "filing/mfds/TMfdsKind.h"
#include "foundation/xml/MsXml.h"

#include <map>

PureRef<TKindFactory> EvdTestKind(const QString& identifier)
{
    // Kinds are made on first request and shared for the rest of the run, while documents are made
    // anew on each call. An unknown identifier leaves an empty entry, so asking again searches the
    // rows again and throws again.
    static std::map<QString, PureRef<TKindFactory>> kinds;
    PureRef<TKindFactory>& kind = kinds[identifier];
    if (!kind)
        for (const TKindRow& row : EvdKindRows())
            if (row.Id == identifier)
                kind = PureNew<TMfdsKind>(row);
    if (!kind)
        throw EPureError(QStringLiteral("No records extract kind ") + identifier);
    return kind;
}

PureRef<TEvdDocument2011x2012> NewEvdDocument(const QString& identifier)
{
    return PureRef<TEvdDocument2011x2012>(
        EvdTestKind(identifier)->CreateDocument()->AsObject<TEvdDocument2011x2012>());
}

PureRef<TEvdDocument2011x2012> LoadEvdDocument(const QString& records, const QString& identifier)
{
    TXmlDocument xml = GlobalMsXml().CreateDocument();
    // The records are inserted unescaped, so they must be well-formed XML; otherwise this throws
    // before a document is made.
    if (!xml.LoadXml(QStringLiteral("<Pisemnost><DPHEVD>") + records + QStringLiteral("</DPHEVD></Pisemnost>")))
        throw EXmlParseError(QStringLiteral("The test records make no document: ") + records);
    PureRef<TEvdDocument2011x2012> document = NewEvdDocument(identifier);
    document->LoadXml(xml);
    return document;
}

// A count of 0 gives an empty string, which stands for an extract without lines.
QString EvdLines(int count, const QString& attributes)
{
    QString records;
    for (int i = 0; i < count; ++i)
        records += QStringLiteral("<VetaE %1/>").arg(attributes);
    return records;
}

QStringList EvdLineValues(const TEvdDocument2011x2012& document, const QString& attribute)
{
    QStringList values;
    for (const TXmlNode& line : document.GetFormElement().SelectNodes(QStringLiteral("VetaE")))
        values << line.GetAttribute(attribute);
    return values;
}
