/*
 * Makes road-tax documents for the tests without the program's kind list. A kind is built from the
 * family's own row with the given identifier, a document comes from that kind, and the loaders
 * wrap the test's records in the form element before the document reads them. Broken records and
 * unknown identifiers throw.
 */
#include "tests/kinds/tax/silda/SildaTestKinds.h"

#include "foundation/xml/MsXml.h"

#include <map>

PureRef<TKindFactory> SildaTestKind(const QString& identifier)
{
    // One factory per identifier is kept for the whole run. An unknown identifier leaves a null
    // entry behind, so asking for it again searches the rows again and throws again.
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

PureRef<TSildaDocument2022> NewSildaDocument(const QString& identifier)
{
    // The new reference is taken before the temporary one from CreateDocument is released at the
    // end of the statement, so the document stays alive.
    return PureRef<TSildaDocument2022>(
        SildaTestKind(identifier)->CreateDocument()->AsObject<TSildaDocument2022>());
}

PureRef<TSildaDocument2022> LoadSildaDocument(const QString& records)
{
    return LoadSildaDocumentOf(Silda2022, records);
}

PureRef<TSildaDocument2022> LoadSildaDocumentOf(const QString& identifier, const QString& records)
{
    // Any identifier other than those of 2022 and 2021 falls to DSLDP1.
    const QString form = identifier == Silda2022   ? QStringLiteral("DSLDP3")
                         : identifier == Silda2021 ? QStringLiteral("DSLDP2")
                                                   : QStringLiteral("DSLDP1");
    TXmlDocument xml = GlobalMsXml().CreateDocument();
    if (!xml.LoadXml(QStringLiteral("<Pisemnost><%1>%2</%1></Pisemnost>").arg(form, records)))
        throw EXmlParseError(QStringLiteral("The test records make no document: ") + records);
    PureRef<TSildaDocument2022> document = NewSildaDocument(identifier);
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
